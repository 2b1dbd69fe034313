// The payment side of a new invoice without a window: the term options the
// save reads (a promissory-note plan, one open-account item, one cheque, or
// nothing tracked), the instalment plan that turns the open amount into
// dated shares, and the checks of its preview.
//
// The plan adds up to the open amount: every share is read back through
// the currency's edit mask and the last one takes what is left, so the
// stored rows and the preview show the same figures.
#pragma once

#include "accounts/due_dated.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace invoices {

// The term kinds (vadeli_islem_sekli's values).
namespace term {
inline constexpr int Note = 17;           // SENET: the only kind with a plan
inline constexpr int OpenAccount = 2;     // AÇIK HESAP
inline constexpr int FirmCheque = 4;      // ÇEK (FİRMA)
inline constexpr int CustomerCheque = 20; // ÇEK (MÜŞTERİ)
inline constexpr int Untracked = -1;      // BAĞINTISIZ
}
// The page of the term options window a kind shows.
enum class TermPage { Plan, OpenAccount, Cheque, Untracked };
TermPage termPageOf(int kind);

// The description box's two items; any other text is taken as typed.
inline const QString kDescribeByInvoice = QStringLiteral("#Fatura Numara ve Tarih Bilgisini Yaz");
inline const QString kDescribeByNumber = QStringLiteral("#Taksit Numarasını Yaz ( 1. Taksit, 2.... )");

// What the term options window holds when the invoice is saved.
struct TermChoices {
    int kind = term::Untracked;
    QString countText = QStringLiteral("0");  // SpinEdit2 as typed
    QString description;                      // Edit1
    // page taksit
    QDate firstDate;  // DateTimePicker2
    bool monthly = true;
    int days = 1;  // "x Günlük"
    bool numbered = false;   // chkevrakno
    QString series;          // txtseri
    int startNumber = 0;     // spevrakno
    bool sameNumber = false; // chkesit
    bool fractionsToLast = false;  // chkkusurat
    bool notesAfterSave = false;   // chkSenet
    // page acik_hesap
    QString openDocumentNo;  // Edit3
    QDate openDue;           // DateTimePicker4
    // page cek
    QString chequeNo;  // _CEK_NO
    QDate chequeDue;   // DateTimePicker3
};

// The count text as a whole number; 0 when it is not one.
int instalmentCount(const QString &countText);

struct PlanRequest {
    Money total;     // general total
    Money cashPart;  // paid at once
    int count = 0;
    int currency = 1;  // PTID: its edit mask rounds the shares
    QString invoiceNumber;
    QDate invoiceDate;
    TermChoices choices;
};

struct Instalment {
    QDate date;
    Money amount;
    QString documentNo;
    QString description;
};

// count instalments of the open amount (total − cash part), the first on
// choices.firstDate; empty when count is below 1.
QList<Instalment> buildInstalments(const PlanRequest &request);

// The number spevrakno keeps after a saved plan of count rows.
int nextDocumentNumber(const TermChoices &choices, int count);

// The preview's faults, one line each ending CR LF, in their fixed order;
// empty when the plan can be built.
QString planFaults(const PlanRequest &request, bool kindChosen);

// The term options window's remembered choices, section taksitsecenek of
// Ayarlar.ini: the plan options it shares with the due-dated records, and
// two of its own.
struct TermOptions {
    duedated::PlanOptions shared;  // chkevrakno, txtseri, spevrakno, chkesit, chkkusurat, chkSenet
    int kindIndex = 3;             // vadeli_islem_sekli, the list position
    bool saveInvoice = false;      // chkFatKaydet
};
// kindIndex: its default where the key is missing.
TermOptions readTermOptions(int kindIndex);
bool writeTermOptions(const TermOptions &options);
bool writeTermKindIndex(int kindIndex);

} // namespace invoices

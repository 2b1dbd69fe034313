// Due-dated records (a promissory note, a cheque, an open-account amount
// with a due date, an instalment plan) without a window: the plan that
// turns a total into dated instalments, the plan options of Ayarlar.ini,
// the save of a record with its down payment, and the corrections of one
// instalment or one payment.
//
// Every save is one unit of work: its ids and rows are all written or none
// is, and its messages show after the unit has ended.
#pragma once

#include "accounts/movement_postings.h"
#include "books/books.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class DataModule;

namespace duedated {

// The kind box of the entry window, in its order (the index is stored).
inline constexpr int kKinds[4] = {movements::kinds::Note, movements::kinds::OpenAccount,
                                  movements::kinds::FirmCheque, movements::kinds::CustomerCheque};
QString kindText(int kind);  // "SENET", "AÇIK HESAP", ...

enum class Page { Plan, Cheque, OpenAccount };
Page pageOf(int kind);

// The down payment's kinds.
namespace payment {
inline constexpr int Cash = 14;      // NAKİT
inline constexpr int Card = 11;      // KREDİ KARTI
inline constexpr int Transfer = 8;   // HAVALE
}

// Section taksitsecenek of Ayarlar.ini; the invoices share the numbering.
struct PlanOptions {
    bool toCash = true;           // chkKasa
    bool numbered = false;        // chkevrakno
    QString series;               // txtseri
    int nextNumber = 0;           // spevrakno
    bool sameNumber = false;      // chkesit
    bool fractionsToLast = false; // chkkusurat
    bool notesAfterSave = false;  // chkSenet
    int kindIndex = 0;            // ComboBox1
    int sideIndex = 0;            // drpHareketTuru: 0 Borç, 1 Alacak
    bool oneWay = false;          // chkKayitTuru
};
PlanOptions readPlanOptions();
// Every key, in the order the save writes them.
bool writePlanOptions(const PlanOptions &options);

// --- the plan ---

struct PlanInput {
    qint32 accountId = -1;
    QDate date;
    QString description;
    int kind = 0;  // 0: none chosen
    Money total;
    Money downPayment;
    bool byAmount = false;   // "Taksit Tutarı Belirt"
    QString countText;       // the count box as typed
    Money instalmentAmount;  // the amount box
    QDate firstDue;
    bool monthly = true;
    int days = 1;  // "x Günlük"
    bool numbered = false;
    QString series;
    int startNumber = 0;
    bool sameNumber = false;
    bool fractionsToLast = false;
};

struct PlanRow {
    QDate date;
    Money amount;  // two decimals, as stored
    QString documentNo;
};

struct Plan {
    bool ok = false;
    // Shown under "Dikkat" when not empty: the first checks alone, or the
    // later ones gathered; each line ends CR LF.
    QString warning;
    bool focusTotal = false;
    bool countReset = false;  // the count box goes back to "1"
    QString series;           // trimmed
    int nextNumber = 0;       // the start number the box keeps
    QList<PlanRow> rows;      // the plan page only
};

// preview keeps the start number; a save moves it past the last number used.
Plan makePlan(const PlanInput &input, bool preview);

// --- the save ---

struct Record {
    movements::Account account;
    QDate date;
    int sideIndex = 0;  // 0 Borç, 1 Alacak
    bool oneWay = false;
    QString description;
    int kind = movements::kinds::Note;
    Money total;
    Money downPayment;
    int currency = 1;
    // page "cek"
    QString bank, branch, accountNo, holder, chequeNo;
    QDate chequeDue;
    // page "acik_hesap"
    QString documentNo;
    QDate openDue;
    // page "taksit"
    QDate firstDue;
    QString guarantorName, guarantorPhone, guarantorAddress;
    QList<PlanRow> rows;
    // the down payment
    bool transfer = true;
    int paymentKind = payment::Cash;
    QString paymentBank, paymentBranch, paymentAccountNo, paymentHolder;
};

struct Sides {
    int main = 1;     // S: the main movement
    int counter = 2;  // C: the instalments and the down payment
};
Sides sides(int sideIndex, bool oneWay);

// The record's id (HAR_ID), or nullopt when nothing was written (the
// reason was shown).
std::optional<qint64> save(const Record &record);

// --- corrections ---

struct InstalmentEdit {
    qint64 ref = -1;  // TAKSREF; -1 (or 0) a new instalment
    qint64 recordId = 0;
    int currency = 1;
    int headerSide = 1;  // the header's A_S
    qint32 accountId = 0;
    QDate date;  // invalid: NULL
    Money amount;
    QString documentNo;
    QString description;
};
// False when nothing was written (the reason was shown).
bool saveInstalment(const InstalmentEdit &edit);

struct PaymentEdit {
    qint64 ref = 0;  // ODEMEREF
    QDate dueDate;   // invalid: NULL
    QDate paymentDate;
    Money amount;
    QString documentNo, description, description2;
    int currency = 1;
    int side = 1;
    int paymentKind = payment::Cash;
    // The values the dialog opened with.
    QDate openedPaymentDate;
    Money openedAmount;
    QString openedDocumentNo;
};
// False when nothing was written (the reason was shown).
bool savePayment(const PaymentEdit &edit);

// The payment row of what was paid at once ("PEŞİN ÖDENEN") on day, of
// kind and side, posted by movementId, as a due-dated record and an open
// invoice write it.
books::TermPayment downPayment(qint64 ref, qint64 recordId, const QDate &day, Money amount, int currency, int kind,
                               int side, qint64 movementId);

// --- lists ---

// The account's instalments for the due-date pick (SQL_VDLRC), the
// promissory notes of a record (TSENET_PREW), and the payment's posting
// (TaksOd2HarID, Md2BankaID).
void addDueDatedDatasets(DataModule &m);

} // namespace duedated

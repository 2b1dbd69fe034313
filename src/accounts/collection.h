// Collecting or paying one instalment of a due-dated record, without a
// window: the instalment with its record and account (getTaksBlg), the
// record's open amount (SQL_TAKS_T), and the save: the payment row, its
// movement, its cash or bank row, a customer cheque's state with its
// endorsement, and the instalments lowered or deleted.
//
// The save is one unit: the rights, then the amount, re-read inside the
// unit against what is open now (another program may have paid
// meanwhile), every id and row; a failure leaves nothing written. Its
// messages show after the unit has ended.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class DataModule;

namespace collection {

// A customer cheque's states offered when it is collected.
inline const QString kCollected = QStringLiteral("TAHSİL EDİLDİ");
inline const QString kReturned = QStringLiteral("İADE EDİLDİ");
inline const QString kBounced = QStringLiteral("KARŞILIĞI YOK");
inline const QString kEndorsed = QStringLiteral("CİRO EDİLDİ");
QStringList chequeStates();
// The payment description a state proposes.
QString chequeStateDescription(const QString &state);

// One row of getTaksBlg.
struct Instalment {
    qint64 ref = 0;        // TAKSREF
    qint64 recordId = 0;   // CHID (_chID1)
    qint32 accountId = 0;  // RCN (_cariID)
    QString accountCode, accountTitle, address1, address2, city, district, contact;
    QString invoiceNo;
    QDate invoiceDate;
    int headerSide = 0;  // A_S
    qint64 groupId = 0;  // CHRKT_GRP_ID (_GRP_ID)
    int invoice = 0;     // FTR (_FTR)
    QDate due;           // invalid: none
    Money amount;        // TAKSIT_TUTAR
    QString documentNo, description;
    int currency = 1;  // PTID
    int kind = 0;      // HAREKET_CINSI
    int side = 1;      // HAREKET_TURU
};
// nullopt unless the instalment is there exactly once (a failed read is
// reported).
std::optional<Instalment> readInstalment(qint64 ref);
// The record's open amount; nullopt after a failed read (reported).
std::optional<Money> openTotal(qint64 recordId);

// The four description templates filled: "%CariNo", "%CariUnvani",
// "%OdemeAciklamasi", "%OdemeSekli", "%EvrakNo", in this order, every
// occurrence, in this letter case only.
QString fillPaymentTemplate(QString text, const QString &code, const QString &title, const QString &description,
                            const QString &kindText, const QString &documentNo);

// What the window holds of one payment.
struct Payment {
    QDate date;
    QString documentNo;
    QString description;      // "Ödeme Açıklama"
    int kind = 14;            // NAKİT, KREDİ KARTI, HAVALE
    QString kindText;
    bool kindEnabled = true;  // off for a returned, bounced or endorsed cheque
    QString bank, branch, accountNo, holder;
    Money amount;
    int currency = 1;          // the currency box
    QString currencyText;
    QString chequeState;       // a customer cheque's; empty otherwise
    qint32 endorseeId = 0;
    QString endorseeCode;
    QString endorseeText;      // code + "#" + title
    bool carryRest = false;    // "Kalan tutarı bir sonraki taksit'e ekle"
    bool carryMonth = false;   // "Tek bir taksit kalmış ise, ..."
};

enum class Refusal { None, Rights, Amount, Endorsee, EndorseeIsOwner, OverTotal, Failed };

struct Outcome {
    Refusal refusal = Refusal::None;
    qint64 paymentRef = 0;
    qint64 movementId = 0;
    QString paidAt;  // ODEME_SAATI, "hh:mm"
};

// The owner of the cheque may not take it by endorsement: false after the
// message.
bool endorseeAllowed(const Instalment &instalment, qint32 endorseeId);

// Refusals and failures are told before it returns.
Outcome collect(const Instalment &instalment, const Payment &payment);

// getTaksBlg, getTaksBlg2, SQL_TAKS2, SQL_TAKS_T, SQLtaksList, SQL_ODM2,
// SQL_ODM_T in the table data module.
void addCollectionDatasets(DataModule &m);

} // namespace collection

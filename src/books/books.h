// The one writer of the shared books' rows: cash rows (Kasam), bank rows
// (banka), account movements (cari_hareketleri), personnel payments
// (personel_alt), types (Turler) and the term records: their headers
// (cari_hareketleri_araci), instalments (cari_taksitler) and payments
// (cari_taksit_odemeler). Every subsystem that posts into these books
// builds one of the records below and hands it here, so that a row looks
// the same whoever writes it: texts cleaned once (CleanSqlText), empty
// texts stored as '' never NULL, the defaults filled, every column named
// once.
//
// Each function works inside the caller's open db::Transaction and refuses
// (false or -1) when none is open; an id left 0 is taken here, inside that
// unit. A failing statement shows the error window under the step given.
// A function writing one row by its key is told what to expect of it
// (db::Expect): a writer of the record it read expects One.
#pragma once

#include "core/money.h"
#include "core/records.h"
#include "platform/db/statement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace books {

using Amounts = std::array<Money, 3>;  // TL, EUR, USD

struct CashRow {
    qint64 sn = 0;  // 0: the next ref_Kasam
    QDate date;
    QString type;
    Amounts income{};
    Amounts expense{};
    QString description;
    QString documentNo;  // SIRA_NO
    qint64 movementId = 0;  // CRHID
};

struct BankSide {
    Money amount;
    int currency = 1;
};

struct BankRow {
    qint64 recId = 0;  // 0: the next ref_banka
    QDate date;
    QString operationNo;  // ISL_NO
    QString slipNo;       // FIS_NO
    QString bank;
    std::optional<BankSide> in;   // GIRIS/GTIP; NULL when absent
    std::optional<BankSide> out;  // CIKIS/CTIP; NULL when absent
    QString description;
    // The posting module ("KA", "FTR") and its row; without one both stay
    // NULL, as on a row typed into the bank book.
    QString module;
    qint64 moduleId = 0;
};

struct Movement {
    qint64 id = 0;  // 0: the next ref_cari_hareketleri
    qint64 accountId = 0;  // MRID
    QDate date;
    QString documentNo;
    int kind = 0;  // HAREKET_CINSI
    int side = 1;  // HAREKET_TURU: 1 debit, 2 credit
    QString description;
    Money amount;
    int currency = 1;  // PTID
    qint64 linkedId = 0;  // CAHAID
    qint64 groupId = 0;
    qint64 cashId = 0;
    qint64 bankId = -1;
    // The entry window's further columns; other writers leave them empty.
    QDate dueDate;  // VADE_TARIHI: NULL when invalid
    QString chequeStatus;  // CEK_DURUMU
    QString endorsement;   // CIRO_EDEN
    QString bank;
    QString branch;
    QString accountNo;
    QString holder;
    Money quantity;
    QString unit;
    Money unitPrice;
    QString specialCode1;
    QString specialCode2;
    QString notes;
    // A due-dated record's links: the payment it posts (TAKS_OD_ID) and the
    // record it belongs to (VDL_ID); -1 for none.
    qint64 paymentId = -1;
    qint64 dueRecordId = -1;
    qint64 invoiceId = -1;  // FATURA_ID: the invoice a payment of it belongs to
};

struct Payment {
    qint64 cardSn = 0;  // ALT_NO
    QDate date;
    Money amount;
    QString type;  // ODEME_TURU
    QString description;
    bool posted = true;  // DURUM
    // DISTRIBUTED: written by a distribution, which knows by it the cards
    // it paid; set when the payment is written, and no change takes it.
    bool distributed = false;
};

// Typed texts are cleaned; a row coming back as it was stored (the recycle
// bin, a sheet of the book's own export) keeps its texts, only never NULL.
enum class Texts { Typed, AsStored };

// Each returns the row's id, or -1.
qint64 insertCashRow(const CashRow &row, const QString &step = QStringLiteral("Kasam"),
                     Texts texts = Texts::Typed);
qint64 insertBankRow(const BankRow &row, const QString &step = QStringLiteral("tbanka"),
                     Texts texts = Texts::Typed);
// The whole row of that id (sn, recId) written again, its texts as typed.
bool updateCashRow(const CashRow &row, db::Expect expect, const QString &step);
bool updateBankRow(const BankRow &row, db::Expect expect, const QString &step);
// Whether a new movement gets its audit row (cari_hareketleri_hareket):
// the windows that post a movement of their own say so; the postings made
// by a collection, an endorsement, an invoice or an import do not.
enum class Audit { Logged, None };
qint64 insertMovement(const Movement &m, Audit audit, const QString &step = QStringLiteral("c_carihareket"));
// *sn, when asked, gets the new payment's SN.
bool insertPayment(const Payment &p, const QString &step = QStringLiteral("TALT"), qint64 *sn = nullptr);
// kind: "GELIR", "GIDER" or '' (either side).
bool insertType(const QString &name, const QString &kind, const QString &step);

// Cash rows. A day's kept sums (cash_day_totals) stay inside the range:
// every writer below refuses a write that would take one past it, naming
// the day, the currency and the amount, and writes nothing. cashRowFits
// asks it of a new row without saying it (an import names the row by its
// line): false with *refusal, or with it empty after a failed read.
bool cashRowFits(const CashRow &row, const QString &step, QString *refusal);
bool setCashDate(qint64 sn, const QDate &day, db::Expect expect, const QString &step);
bool moveCashDay(const QDate &day, const QDate &target, const QString &step);
bool deleteCashRow(qint64 sn, db::Expect expect, const QString &step);
// Rows typed in another letter case count as the type.
bool renameCashType(const QString &oldName, const QString &newName, const QString &step);
// column: TUR, ACIKLAMA or SIRA_NO.
bool replaceCashText(const QString &column, const QString &from, const QString &to, const QString &step);
// The row with id from takes id to, its movement's and bank row's links with it.
// A row gone meanwhile fails the unit.
bool renumberCashRow(qint64 from, qint64 to, const QString &step);
// Cash and invoice bank rows let go of an account's movements, posted or archived.
bool unlinkAccountMovements(qint64 accountId, const QString &step);

// Bank rows.
bool deleteBankRow(qint64 recId, db::Expect expect, const QString &step);
bool linkBankRow(qint64 recId, const QString &module, qint64 moduleId, db::Expect expect, const QString &step);

// Account movements.
bool deleteMovement(qint64 id, db::Expect expect, const QString &step);
bool unlinkMovementFromCash(qint64 id, db::Expect expect, const QString &step);
bool deleteAccountMovements(qint64 accountId, const QString &step);

// Personnel payments.
bool updatePayment(qint64 sn, const Payment &p, db::Expect expect, const QString &step);
bool deletePayment(qint64 sn, db::Expect expect, const QString &step);
bool markPaymentPosted(qint64 sn, db::Expect expect, const QString &step);
bool deletePayments(qint64 cardSn, const QString &step);
// Rewrites a card's payments in date order (new SNs), dropping those up to lastSn.
bool reorderPayments(qint64 cardSn, qint64 lastSn, const QString &step);

// Payments into the archive (personel_arsiv) and back, by column name (the
// two tables order ODENEN and ODEME_TURU differently); condition, from the
// program, selects the rows with its values bound.
bool archivePayments(const QString &condition, const QVariantList &bound, const QString &step);
bool unarchivePayments(const QString &condition, const QVariantList &bound, const QString &step);

// Types.
bool updateType(const QString &oldName, const QString &name, const QString &kind, db::Expect expect,
                const QString &step);
bool renameType(const QString &oldName, const QString &name, db::Expect expect, const QString &step);
bool deleteType(const QString &name, db::Expect expect, const QString &step);

// Stock movements (stokhareketi). MODUL "STOK" with MODUL_ID -1 for the
// stock windows' own rows; the second unit is the invoices'.
struct StockMovement {
    qint64 id = 0;  // REFID; 0: the next ref_stokhareketi
    qint64 cardId = 0;  // STOK_REFID
    QDate date;
    QString counterparty;  // ISLEMYAPILAN
    QString description;  // ACIKLAMA1
    QString documentNo;  // EVRAKNO
    Money in, out;  // GIREN, CIKAN
    QString unit;
    Money price, total, discountRate, vatRate;  // FIYAT, TUTAR, ISKONTO, KDV
    QString specialNo;  // OZELNO
    Money discount, vat;  // ISK_TUT, KDV_TUT
    QString module = QStringLiteral("STOK");
    qint64 moduleId = -1;
    int currency = 1;  // PTID
    qint64 warehouse = 0;  // DEPO_ID
    QString unit2;
    Money in2, out2;
};

// The row's id, or -1.
qint64 insertStockMovement(const StockMovement &m, const QString &step = QStringLiteral("InsertSQL"));
// Everything but the card, the module and the second unit, by m.id.
bool updateStockMovement(const StockMovement &m, db::Expect expect,
                         const QString &step = QStringLiteral("Update_SQL_"));
// A document's line (an invoice's, a dispatch note's): its card and second
// unit too, which the document may change; its counterparty, description
// and currency stay.
bool updateDocumentStockMovement(const StockMovement &m, db::Expect expect,
                                 const QString &step = QStringLiteral("Update_SQL_"));
bool deleteStockMovement(qint64 id, db::Expect expect, const QString &step = QStringLiteral("DELETE_RECORD_"));

// Account movements corrected and closed by their windows, and the cash or
// bank row a movement posted.

// The columns a correction may change (all but the id, the account, the
// links and the group), and its audit row (changed).
bool updateMovement(const Movement &m, db::Expect expect, const QString &step);
struct MovementClosing {
    qint64 id = 0;
    QString chequeStatus;
    int side = 1;
    QString description;
    QString notes;
    qint64 cashId = 0;
    QString documentNo;
};
// The six columns closing sets; no audit row.
bool closeMovement(const MovementClosing &c, db::Expect expect, const QString &step);
// The posted cash row's day, type, six amounts and description (its number
// and link stay).
bool updateMovementCashRow(const CashRow &row, db::Expect expect, const QString &step);
// The posted bank row's day, both sides and description (its bank, numbers
// and link stay).
bool updateMovementBankRow(const BankRow &row, db::Expect expect, const QString &step);
// Account movements deleted with what was posted from them: the cash rows
// pointing at them (CRHID) and the bank rows the invoice module wrote for
// them ('FTR', MODUL_ID). One statement a table, whatever the count.
bool deleteCashRowsOfMovements(const QList<qint64> &movementIds, const QString &step);
bool deleteInvoiceBankRowsOfMovements(const QList<qint64> &movementIds, const QString &step);
bool deleteMovements(const QList<qint64> &ids, const QString &step);

// A due-dated payment corrected: the movements posting it (TAKS_OD_ID)
// take its day, document number and amount; the cash row a movement posted
// (CRHID) its day and the amount of its side (1 expense, else income) in
// its currency; a bank row its day and the amount of its side.
bool updatePaymentMovements(qint64 paymentId, const QDate &day, const QString &documentNo, Money amount,
                            const QString &step);
bool setMovementCashDayAndAmount(qint64 movementId, const QDate &day, int side, int currency, Money amount,
                                 const QString &step);
bool setBankRowDayAndAmount(qint64 recId, const QDate &day, bool in, Money amount, db::Expect expect,
                            const QString &step);
// One account movement into the archive (cari_hareketleri_arsiv) or back,
// whole with its id: its 29 columns copied as stored, then deleted where
// it was. False when the row is not there or a statement fails (the caller
// takes back what its save point holds).
bool archiveMovement(qint64 id, const QString &step);
bool restoreMovement(qint64 id, const QString &step);
// A customer cheque's state and endorsee, on its record's main movement.
bool setMovementChequeStatus(qint64 id, const QString &status, const QString &endorsement, db::Expect expect,
                             const QString &step);

// A saved invoice changed: its movement (and a closed one's payment) takes
// the posting day, number, description and amount; the cash row a movement
// posted (CRHID) its day, the amount of its side, description and number;
// the bank row its day, bank text and the amount of its side; the stock
// movements of the document (MODUL, MODUL_ID) its day and number.
bool setInvoiceMovement(qint64 id, const QDate &day, const QString &documentNo, const QString &description,
                        Money amount, db::Expect expect, const QString &step);
bool setInvoiceCashRow(qint64 movementId, const QDate &day, int side, int currency, Money amount,
                       const QString &description, const QString &documentNo, const QString &step);
bool setInvoiceBankRow(qint64 recId, const QDate &day, const QString &bank, bool in, Money amount, db::Expect expect,
                       const QString &step);
bool setDocumentStockMovements(const QString &module, qint64 moduleId, const QDate &day, const QString &documentNo,
                               const QString &step);
// Every stock movement of a document.
bool deleteDocumentStockMovements(const QString &module, qint64 moduleId, const QString &step);

// Term records: what a due-dated record or an open invoice keeps of its
// terms. Texts are cut to their columns.

// The columns an invoice header and a dispatch-note header (cari_irsaliye)
// share, as the record holds them: texts cleaned, amounts exact, empty
// dates NULL.
db::Values documentHeaderValues(const TBelgeUstBlg &h);
// Whether every amount of those columns is inside the range, asked before
// a save so that its refusal is the one thing said.
bool documentHeaderFits(const TBelgeUstBlg &h);
// A record's header, whole; its id (CHID, 0: the next ref_cari_hareketleri)
// or -1.
qint64 insertTermHeader(const TFaturaUstBlg &h, const QString &step);
// What a changed invoice rewrites: all but its account, time, kind,
// currency, posting group, day of entry and FTR.
bool updateTermHeader(const TFaturaUstBlg &h, db::Expect expect, const QString &step);
bool deleteTermHeader(qint64 recordId, db::Expect expect, const QString &step);

struct Instalment {
    qint64 ref = 0;  // TAKSREF; 0: the next ref_cari_taksitler
    qint64 recordId = 0;  // CHID
    QDate due;  // TAKSIT_TARIH: NULL when invalid
    Money amount;
    QString documentNo;  // EVRAKNO
    QString description;
    int currency = 1;  // PTID
    int kind = 0;  // HAREKET_CINSI
    int side = 1;  // HAREKET_TURU
    qint64 accountId = 0;  // CRID
};

// The instalment's ref, or -1.
qint64 insertInstalment(const Instalment &i, const QString &step, Texts texts = Texts::Typed);
// Its day, amount, document number and description, by i.ref.
bool updateInstalment(const Instalment &i, db::Expect expect, const QString &step);
// What a collection leaves open of an instalment: its amount, and when
// given its description and day.
struct InstalmentRest {
    qint64 ref = 0;
    Money amount;
    std::optional<QString> description;
    std::optional<QDate> due;  // an invalid day: NULL
};
bool updateInstalmentRest(const InstalmentRest &r, db::Expect expect, const QString &step);
bool deleteInstalment(qint64 ref, db::Expect expect, const QString &step);
// Every instalment of a record.
bool deleteInstalments(qint64 recordId, const QString &step);

struct TermPayment {
    qint64 ref = 0;  // ODEMEREF; 0: the next ref_cari_taksit_odemeler
    qint64 recordId = 0;  // CHID
    QDate due;  // TAKSIT_TARIH: NULL when invalid
    QDate paidOn;  // ODEME_TARIHI: NULL when invalid
    QString paidAt;  // ODEME_SAATI, "hh:mm"
    Money amount;  // TAKSIT_TUTAR
    QString documentNo;  // EVRAKNO
    QString description;  // ACIKLAMA: the instalment's
    QString description2;  // ACIKLAMA2: the payment's
    int currency = 1;  // PTID
    int kind = 0;  // HAREKET_CINSI
    int side = 1;  // HAREKET_TURU
    int paymentKind = 0;  // ODEME_SEKLI
    bool downPayment = false;  // PESIN_ODENEN
    qint64 movementId = 0;  // CHAR_ID
    QString extra;  // EK_BILGI
};

// The payment's ref, or -1.
qint64 insertTermPayment(const TermPayment &p, const QString &step);
// Its due day, day paid, amount, document number and both descriptions, by p.ref.
bool updateTermPayment(const TermPayment &p, db::Expect expect, const QString &step);
bool deleteTermPayment(qint64 ref, db::Expect expect, const QString &step);
// Every payment of a record.
bool deleteTermPayments(qint64 recordId, const QString &step);

} // namespace books

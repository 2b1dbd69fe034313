// The save of one account movement with its posting into the cash book or
// the bank book, without a window: the entry window uses it, and the other
// writers of movements (due-dated records, collections, invoices) reuse it.
//
// A save is one unit of work: its ids, the movement, its audit row and its
// posting are all written or none is. Rights are tested before any id is
// taken; every message shows after the unit has ended. Open cash and bank
// books follow the change notice.
#pragma once

#include "core/money.h"
#include "core/records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class DataModule;
namespace db {
class Dataset;
}

namespace movements {

// The transfer box's entries.
enum class Transfer { None = 0, Cash = 1, Bank = 2 };

// The operation kinds with a meaning of their own.
namespace kinds {
inline constexpr int OpenAccount = 2;   // AÇIK HESAP
inline constexpr int FirmCheque = 4;    // ÇEK (FİRMA)
inline constexpr int Carryover = 6;     // DEVİR
inline constexpr int Cash = 14;         // NAKİT
inline constexpr int Note = 17;         // SENET
inline constexpr int Instalment = 18;   // TAKSİT
inline constexpr int CustomerCheque = 20;  // ÇEK (MÜŞTERİ)
// Entered as due-dated movements, not offered for a new one.
inline const QString dueDated = QStringLiteral("4,20,17,18");
}

// What the entry window holds of one movement.
struct Entry {
    QDate date;
    QString documentNo;
    QDate dueDate;  // invalid: none (NULL)
    int kind = 0;   // 0: none chosen
    QString kindName;
    int side = 1;   // 1 debit, 2 credit
    QString description;
    QString bank;
    QString branch;
    QString accountNo;
    QString holder;
    bool chequeStatusShown = false;
    QString chequeStatus;
    QString endorsement;
    Money quantity;
    QString unit;
    Money unitPrice;
    Money amount;
    QString specialCode1;
    QString specialCode2;
    QString notes;
    int currency = 1;  // 1 TL, 2 EUR, 3 USD
};

// The columns an edit form shows through its field table.
template <class R, class F>
void forEachColumn(R &r, F &&f)
{
    f(QStringLiteral("KTARIHI"), r.date);
    f(QStringLiteral("VADE_TARIHI"), r.dueDate);
    f(QStringLiteral("EVRAK_NO"), r.documentNo);
    f(QStringLiteral("ACIKLAMA"), r.description);
    f(QStringLiteral("BANKA"), r.bank);
    f(QStringLiteral("SUBE"), r.branch);
    f(QStringLiteral("HESAP_NO"), r.accountNo);
    f(QStringLiteral("HESAP_SAHIBI"), r.holder);
    f(QStringLiteral("CIRO_EDEN"), r.endorsement);
    f(QStringLiteral("OZEL_KOD_1"), r.specialCode1);
    f(QStringLiteral("OZEL_KOD_2"), r.specialCode2);
    f(QStringLiteral("MIKTAR"), r.quantity);
    f(QStringLiteral("BIRIM_FIYAT"), r.unitPrice);
    f(QStringLiteral("TUTAR"), r.amount);
    f(QStringLiteral("BIRIM"), r.unit);
    f(QStringLiteral("NOTLAR"), r.notes);
}

// A stored movement: its values (every text at its column's full width)
// and its links.
struct Stored {
    bool found = false;
    qint32 accountId = 0;
    Entry entry;
    qint64 linkedId = 0;  // CAHAID
    qint64 groupId = 0;
    qint64 cashId = 0;
    qint64 bankId = -1;
};
// nullopt after a failed read (reported).
std::optional<Stored> read(qint64 id);

struct Account {
    qint32 id = -1;
    QString code;
    QString title;
};
Account account(qint32 id);

// The amount a quantity and a unit price make: their product to four
// decimals when the quantity is not 0, else the price; out of range
// (inRange() false) past the range, which check() refuses.
Money lineAmount(Money quantity, Money unitPrice);

// Readies the entry for saving: the amount from a quantity, the description
// cleaned and trimmed. Returns the warning's lines, each ending CR LF;
// empty when the entry may be saved.
QString check(Entry &entry);

// Where the posting goes: the entry the box shows, whether the user may
// change it, the posting a loaded movement already has, and the firm's
// bank account chosen for a bank row.
struct TransferBox {
    Transfer shown = Transfer::None;
    bool enabled = true;
    qint64 rememberedId = 0;
    QString bank;
    QString branch;
};

struct Save {
    TRECTYPE mode = NEW__;
    Account account;
    qint64 movementId = -1;  // the movement corrected (EDIT__)
    qint64 reversedId = 0;   // CAHAID of a new movement
    qint64 groupId = 0;      // 0: taken by the save
    Entry entry;             // checked
    TransferBox transfer;
};

struct Saved {
    qint64 movementId = 0;
    qint64 groupId = 0;
    qint64 cashId = 0;
    qint64 bankId = -1;
};

// nullopt when nothing was written (the reason was shown); view mode
// writes nothing.
std::optional<Saved> save(const Save &request);

// --- the entry window's lists ---

using Choices = QList<std::pair<QString, QVariant>>;  // text, value

// The account's descriptions so far, in Turkish order.
QStringList descriptions(qint32 accountId);
// Sets list (the data module's SQLCariGelenListe) to every movement's
// description and opens it, for the description picker.
bool openAllDescriptions(db::Dataset &list);
// The firm's bank accounts: "bank \\ branch", valued by the branch.
Choices bankAccounts();
// The units by name, valued by their id.
Choices units();
// The operation kinds by name, valued by id; without the due-dated kinds
// for a new movement.
Choices operationKinds(bool withDueDated);
QString kindName(int kind);
// The cheque types of the firm's cheques (fct) or the customers' (mct).
QStringList chequeStatuses(bool firm);

// --- closing a movement ---

struct ClosingView {
    bool found = false;
    Account account;
    int kind = 0;
    QString kindName;
    int side = 1;  // as stored, 1 to 4
    QString description;
    QString notes;
    QString documentNo;
    QString chequeStatus;
    Money amount;
    int currency = 1;
    qint64 cashId = 0;
};
std::optional<ClosingView> readForClosing(qint64 id);

struct Closing {
    qint64 movementId = 0;
    int side = 1;  // 1 "Borç", 2 "Alacak"
    QString description;
    QString notes;
    QString documentNo;
    bool chequeStatusShown = false;
    QString chequeStatus;
    bool toCash = false;
    QDate cashDate;
};
// The movement updated and, when asked, its cash row on the chosen day, in
// one unit. False when nothing was written (the reason was shown).
bool close(const Closing &closing, const ClosingView &view);

// --- change history ---

// Adds the change history's dataset (CaHaDetay) to the global data module.
void addMovementHistoryDataset(DataModule &m);

} // namespace movements

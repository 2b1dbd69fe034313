// The cash entry wizard's logic, without widgets: the lists its pages
// offer, the checks an entry must pass, and the postings of each kind of
// entry into the cash book, the bank book, the account movements (with
// their audit rows) and the personnel payments.
//
// Each posting is one unit of work: its ids, type row and rows are all
// written or none is, and its messages show once the unit has ended. The
// open cash book, bank book and personnel window follow the change notice.
#pragma once

#include "cash/receipts.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Dataset;
}

namespace entry_wizard {

// The nine kinds of entry, in the order of their keys F1 to F9.
enum class Kind {
    CashIncome = 1,
    CashExpense,
    PersonnelPayment,
    BankWithdrawal,     // cash in
    BankDeposit,        // cash out
    AccountCollection,  // the account's credit, cash or bank in
    AccountPayment,     // the account's debit, cash or bank out
    OffsetDebitFirst,   // debit row, then credit row; cash or bank in
    OffsetCreditFirst,  // credit row, then debit row; cash or bank out
};

// The user's insert right for the kind.
bool allowed(Kind kind);

using Amounts = std::array<Money, 3>;  // TL, EUR, USD

// Currency codes: 1 TL, 2 EUR, 3 USD.
// The first amount other than 0 and its code; code 0 when all are 0.
receipts::Amount firstAmount(const Amounts &amounts);

// The three receipt boxes (mak_1, mak_2, mak_3) kept in Ayarlar.ini
// [sihirbaz]; false for a missing key. Saving is false when the file could
// not be written.
std::array<bool, 3> receiptBoxes();
bool saveReceiptBoxes(const std::array<bool, 3> &boxes);

// --- the pages' lists ---

// The type list of the income and expense page: 1 income types, 2 expense
// types, 3 both, 4 the types the cash book already uses.
QStringList typeList(int which);
// Descriptions used in the cash book so far.
QStringList cashDescriptions();
// Personnel payment types (odeme_d), in table order.
QStringList paymentTypes();
// Employees by name: name and id.
std::vector<std::pair<QString, int>> employees();
// The firm's bank accounts as "bank / branch".
QStringList bankAccountNames();
// Descriptions of the account's movements so far.
QStringList accountDescriptions(int accountId);
// Sets list (the data module's SQLCariGelenListe) to every movement
// description and opens it, for the description picker.
bool openAllAccountDescriptions(db::Dataset &list);
// Due-dated credit records of the account's movements; -1 after a failure.
int termCreditCount(int accountId);

// --- entries as the pages hold them; texts are trimmed by the checks ---

struct CashEntry {  // CashIncome, CashExpense
    Kind kind = Kind::CashIncome;
    QDate date;
    QString type;
    QString description;
    Amounts amounts{};
    QString documentNo;
};

struct PersonnelEntry {
    QDate date;
    QString paymentType;
    QString employeeName;   // the list's text
    QString employeeValue;  // the chosen item's value (the employee's id)
    bool employeeChosen = false;
    Amounts amounts{};
    QString documentNo;
};

struct BankEntry {  // BankWithdrawal, BankDeposit
    Kind kind = Kind::BankWithdrawal;
    QDate date;
    QString bank;
    QString description;
    Amounts amounts{};
    QString slipNo;
    QString operationNo;
};

struct Account {
    int id = 0;        // cari_ustblg.RCN
    QString code;
    QString title;
};

// Where the cash side of an account entry goes: the cash book, or the
// bank account chosen in the bank-account picker.
struct Transfer {
    bool toBank = false;
    QString bank;
    QString branch;
};

struct AccountLine {
    QString kindText;  // payment kind as shown
    QVariant kindValue;
    bool kindChosen = false;
    QString description;
    Money amount;
    int currency = 1;
};

struct AccountEntry {  // AccountCollection, AccountPayment
    Kind kind = Kind::AccountCollection;
    Account account;
    QDate date;
    QString documentNo;
    AccountLine line;
    Transfer transfer;
};

struct OffsetEntry {  // OffsetDebitFirst, OffsetCreditFirst
    Kind kind = Kind::OffsetDebitFirst;
    Account account;
    QDate date;
    QString documentNo;
    AccountLine first;
    AccountLine second;
    Transfer transfer;
};

// The second block takes what it leaves empty from the first: the
// description, and the amount with its currency. True when anything changed.
bool fillSecondFromFirst(OffsetEntry &entry);

// The checks: the failed lines in order, each ended by CR LF; empty when the
// entry may be posted. They trim the entry's texts first.
QString check(CashEntry &entry);
QString check(PersonnelEntry &entry);
QString check(BankEntry &entry);
QString check(AccountEntry &entry);
QString check(OffsetEntry &entry);

// --- postings; nothing when nothing was written (the reason was shown) ---

struct Posted {
    int cashId = 0;         // Kasam.SN, 0 without a cash row
    int bankId = -1;        // banka.REC_ID, -1 without a bank row
    int movementId = 0;     // the (first) account movement
    int secondMovementId = 0;
    int groupId = 0;
};

std::optional<Posted> post(const CashEntry &entry);
// A personnel payment with an employee value that is no whole number is
// refused with its warning.
std::optional<Posted> post(const PersonnelEntry &entry);
std::optional<Posted> post(const BankEntry &entry);
std::optional<Posted> post(const AccountEntry &entry);
std::optional<Posted> post(const OffsetEntry &entry);

// The receipt after a posting: its kind, amount and text from the stored
// template. type is what "%kasayapilanislem" shows.
struct Receipt {
    receipts::Kind kind = receipts::Kind::Collection;
    receipts::Amount amount;
    QString text;
};
Receipt receipt(receipts::Kind kind, const receipts::Amount &amount, const QString &description,
                const QString &type, const QString &documentNo, const QDate &date);

} // namespace entry_wizard

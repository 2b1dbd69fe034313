// The cash entry wizard's lists, checks and postings; see entry_wizard.h.
#include "cash/entry_wizard.h"

#include "books/books.h"
#include "books/posting_text.h"
#include "cash/transaction_types.h"
#include "core/globals.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/turkish.h"
#include "platform/inifile.h"
#include "platform/prompt.h"


#include <initializer_list>

namespace entry_wizard {

namespace {

// Supplies the wizard's pick lists, checks and tidies what was entered, and posts it to the cash,
// bank, personnel and account books. A check overload trims its entry in place and returns the
// failed rules as text, empty when all hold; the post overloads take the entry as it then stands.
// Each post runs inside inUnit, which tests the user's right, opens one transaction and commits
// only if every step succeeded. Within it ids are taken from counters before the rows that refer
// to them are written, and the ids come back in Posted.
const QString kDikkat = QStringLiteral("Dikkat");
const QString kStep = QStringLiteral("Tkasa_kayit_sihirbazi");

// A failure under "Dikkat" (it waits for the unit to end).
void attention(const QString &text, prompt::Icon icon = prompt::Icon::Error)
{
    prompt::messageBox(kDikkat, text, icon);
}

// The next id of a counter; -1 after its message.
int takeId(const QString &counter)
{
    // Only the wording of the failure message depends on the counter; a name not listed here, such
    // as ref_cari_hareketleri, gets the account movement wording.
    const QString what = counter == QLatin1String("ref_Kasam")    ? QStringLiteral("Kasa Referans numarası")
                         : counter == QLatin1String("ref_banka")  ? QStringLiteral("Banka Referans numarası")
                         : counter == QLatin1String("ref_grup")   ? QStringLiteral("Grup referans numarası")
                                                                  : QStringLiteral("Cari Hareket Referans numarası");
    return int(
        takeRecId(counter, QStringLiteral("Hata oluştu. %1 alınamadı. kayıt İşlemine devam edilemiyor.").arg(what)));
}


QStringList column(const QString &sql, const QVariantList &bound = {})
{
    db::Select q(sql, bound, kStep);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// One amount in its currency's column, the others 0.
Amounts inColumn(const Money &value, int currency)
{
    Amounts a{};
    // Currencies count from 1 and the array from 0, so currency 2 fills a[1]. A currency outside 1
    // to 3 leaves all the amounts at zero. firstAmount does the reverse.
    if (currency >= 1 && currency <= 3)
        a[size_t(currency - 1)] = value;
    return a;
}

bool insertCash(int sn, books::CashRow row, const QString &failText)
{
    // row is a copy, so the number set here does not reach the caller's row.
    row.sn = sn;
    // A day the row would take past the range is the one thing said.
    QString refusal;
    // Only a refusal that carries a text stops here, with that text in place of failText. A row
    // that does not fit but has no text goes on to the insert, whose own failure is then reported.
    if (!books::cashRowFits(row, QStringLiteral("Kasam"), &refusal) && !refusal.isEmpty()) {
        prompt::messageDlg(refusal, prompt::DlgType::Warning);
        return false;
    }
    const bool ok = books::insertCashRow(row) >= 0;
    if (!ok)
        attention(failText);
    return ok;
}

bool insertBank(int recId, books::BankRow row, const QString &failText)
{
    row.recId = recId;
    const bool ok = books::insertBankRow(row) >= 0;
    if (!ok)
        attention(failText);
    return ok;
}

// The movement of one account line and its audit row.
books::Movement movement(int accountId, const QDate &date, const QString &documentNo, const AccountLine &line,
                         int side, int linkedId, int groupId, int cashId, int bankId)
{
    // side is 1 for debit and 2 for credit. linkedId names the movement this one answers, 0 when
    // there is none, and groupId is shared by the movements of one entry.
    return {.accountId = accountId, .date = date, .documentNo = documentNo, .kind = line.kindValue.toInt(),
            .side = side, .description = line.description, .amount = line.amount, .currency = line.currency,
            .linkedId = linkedId, .groupId = groupId, .cashId = cashId, .bankId = bankId};
}

bool insertMovement(int id, books::Movement m, const QString &failText)
{
    m.id = id;
    // A negative result means failure, as with the cash and bank rows; the message is given here,
    // so callers only have to stop.
    const bool ok = books::insertMovement(m, books::Audit::Logged) >= 0;
    if (!ok)
        attention(failText);
    return ok;
}

// The type row a cash row of F1 to F5 needs.
bool ensureType(const QString &type, const QString &kind)
{
    // The type name goes through CleanSqlText for this call only; the cash row later stores the
    // name as entered.
    if (cash_types::ensure(CleanSqlText(type), kind))
        return true;
    attention(QStringLiteral("\r\nİşlem Tür Kayıt işlemi gerçekleştirilemedi."));
    return false;
}

// Runs write in one unit; the open books follow once it has committed,
// through the change notice.
template <class Write>
std::optional<Posted> inUnit(Kind kind, Write write)
{
    // The right is tested before the transaction opens, so a refused user takes no id and writes
    // no row.
    if (!allowed(kind)) {
        prompt::messageDlg(QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::DlgType::Warning);
        return std::nullopt;
    }
    // Declared outside the inner block so that the result outlives the transaction object, which
    // is gone before the caller gets the ids.
    std::optional<Posted> posted;
    {
        db::Transaction unit;
        if (!unit.isActive())
            return std::nullopt;
        posted = write();
        // write has failed at one of its steps, so the function leaves without reaching commit and
        // none of the rows already written is kept.
        if (!posted)
            return std::nullopt;
        // Ids in posted count only once this succeeds; after a failed commit the caller gets
        // nothing, although write had filled them in.
        if (!unit.commit()) {
            attention(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
            return std::nullopt;
        }
    }
    return posted;
}

int filledCount(const Amounts &amounts)
{
    // Counts amounts that are not zero, negative ones included. The checks use it both for "at
    // least one" (not 0) and for "exactly one" (not 1).
    int n = 0;
    for (const Money &m : amounts)
        n += m.isZero() ? 0 : 1;
    return n;
}

// The check lines: the date's, then the line of each rule that fails, in order.
QString failedLines(const QDate &date, std::initializer_list<std::pair<bool, QString>> rules)
{
    // The conditions are already evaluated when they arrive, so every failing rule adds its line
    // and the user sees them all at once. An empty result means the entry passed.
    QString text = date.isValid() ? QString() : QStringLiteral("* Geçerli bir tarih seçiniz.\r\n");
    for (const auto &[failed, line] : rules)
        if (failed)
            text += line;
    return text;
}

const QString kTypeEmpty = QStringLiteral("* Kasa işlem türü boş olamaz.\r\n");
const QString kNoFirmBank =
    QStringLiteral("* Banka, firma banka hesaplarından biri olmalı. [ Tanımlar / Firma Banka Tanımları ]\r\n");
const QString kKindEmpty = QStringLiteral("* İşlem şekli boş olamaz.\r\n");
const QString kSomeAmount = QStringLiteral("* Sayısal değer alanlarından en az biri dolu olmalı.\r\n");
const QString kOneAmount = QStringLiteral("* Sayısal değer alanlarından birtanesi dolu olmalı.\r\n");

bool kindMissing(const AccountLine &line)
{
    // A text typed into the box is not enough: the kind must have been picked and must carry a
    // value, because movement stores the value as a number and not the text.
    return !line.kindChosen || !line.kindValue.isValid() || line.kindValue.toString().trimmed().isEmpty();
}

void trim(AccountLine &line)
{
    line.kindText = line.kindText.trimmed();
    line.description = line.description.trimmed();
}

} // namespace

bool allowed(Kind kind)
{
    switch (kind) {
    case Kind::CashIncome:
    case Kind::CashExpense: return Rights_kasa.Insx;
    case Kind::PersonnelPayment: return Rights_personel.Insx;
    case Kind::BankWithdrawal:
    case Kind::BankDeposit: return Rights_banka.Insx;
    // The remaining kinds, the account entries and the offsets, write account movements and so
    // follow the account movement right.
    default: return Rights_cari_hareket.Insx;
    }
}

std::array<bool, 3> receiptBoxes()
{
    const IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    std::array<bool, 3> boxes{};
    // The keys run from mak_1 to mak_3 while the array starts at 0; a key that is absent reads as
    // unticked. saveReceiptBoxes must keep the same section and key names.
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = ini.readBool(QStringLiteral("sihirbaz"), QStringLiteral("mak_%1").arg(i + 1), false);
    return boxes;
}

bool saveReceiptBoxes(const std::array<bool, 3> &boxes)
{
    IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    // The boxes are gathered in one batch, and the result of closing it is what tells the caller
    // whether the settings were saved.
    ini.beginBatch();
    for (size_t i = 0; i < boxes.size(); ++i)
        ini.writeBool(QStringLiteral("sihirbaz"), QStringLiteral("mak_%1").arg(i + 1), boxes[i]);
    return ini.endBatch();
}

receipts::Amount firstAmount(const Amounts &amounts)
{
    // The first filled amount wins and its position becomes the currency: 0, 50, 0 gives 50 in
    // currency 2. With nothing filled a default Amount comes back.
    for (size_t c = 0; c < amounts.size(); ++c)
        if (!amounts[c].isZero())
            return {amounts[c], int(c) + 1};
    return {};
}

QStringList typeList(int which)
{
    const QString order = QStringLiteral(" ORDER BY ") + db::turkishOrder(QStringLiteral("TUR_ADI"));
    switch (which) {
    case 1:
        // Income types are found by leaving out the expense ones, so types with no kind appear
        // here and in the expense list alike. COALESCE is needed because a comparison with NULL is
        // never true and would drop them.
        return column(QStringLiteral("SELECT TUR_ADI FROM Turler WHERE CINSI <> ? OR COALESCE(CINSI, '') = ''")
                          + order,
                      {cash_types::kExpense});
    case 2:
        return column(QStringLiteral("SELECT TUR_ADI FROM Turler WHERE CINSI <> ? OR COALESCE(CINSI, '') = ''")
                          + order,
                      {cash_types::kIncome});
    case 3: return column(QStringLiteral("SELECT TUR_ADI FROM Turler") + order);
    default:
        // Any other number lists the types actually used in the cash rows, whether or not they are
        // still defined in Turler. The alias lets the shared ORDER BY work on this table too.
        return column(QStringLiteral("SELECT DISTINCT TUR AS TUR_ADI FROM Kasam WHERE TUR IS NOT NULL") + order);
    }
}

QStringList cashDescriptions()
{
    return column(QStringLiteral("SELECT ACIKLAMA FROM cash_descriptions ORDER BY ")
                  + db::turkishOrder(QStringLiteral("ACIKLAMA")));
}

QStringList paymentTypes()
{
    // Kept in the table's own row order, unlike the other lists, which are sorted by the Turkish
    // alphabet.
    return column(QStringLiteral("SELECT TUR FROM odeme_d ORDER BY rowid"));
}

std::vector<std::pair<QString, int>> employees()
{
    db::Select q(QStringLiteral("SELECT SN, ADI_SOYADI FROM personel_bilgi ORDER BY ")
                     + db::turkishOrder(QStringLiteral("ADI_SOYADI")),
                 {}, QStringLiteral("PQPERS"));
    std::vector<std::pair<QString, int>> out;
    while (q.next())
        out.emplace_back(q.value(QStringLiteral("ADI_SOYADI")).toString(), q.value(QStringLiteral("SN")).toInt());
    return out;
}

QStringList bankAccountNames()
{
    // The "bank / branch" form is shared: check compares a bank entry with these names, and
    // insertCashSide joins a transfer's bank and branch in the same way. Changing the separator
    // means changing it there as well.
    return column(QStringLiteral("SELECT (BANKA_ADI || ' / ' || SUBE_ADI) AS BANKABLG FROM Firma_Banka_Bilgileri "
                                 "ORDER BY ")
                  + db::turkishOrder(QStringLiteral("BANKABLG")));
}

QStringList accountDescriptions(int accountId)
{
    return column(QStringLiteral("SELECT DISTINCT ACIKLAMA FROM cari_hareketleri WHERE MRID = ? ORDER BY ")
                      + db::turkishOrder(QStringLiteral("ACIKLAMA")),
                  {accountId});
}

bool openAllAccountDescriptions(db::Dataset &list)
{
    // The caller owns the dataset and may pass it while it is open, so it is closed before its
    // statement is replaced. The result column is named CRLST.
    list.close();
    list.setSql(QStringLiteral("SELECT DISTINCT ACIKLAMA AS CRLST FROM cari_hareketleri ORDER BY ")
                + db::turkishOrder(QStringLiteral("ACIKLAMA")));
    return list.open();
}

int termCreditCount(int accountId)
{
    // Instalments hang on movements, not on the account, so the account's movements are looked up
    // first. A count that could not be obtained gives -1, which keeps it apart from a true 0.
    return int(db::count(QStringLiteral("SELECT COUNT(*) FROM cari_taksitler WHERE HAREKET_TURU = 2 AND CHID IN "
                                        "(SELECT ID FROM cari_hareketleri WHERE MRID = ?)"),
                         {accountId}, QStringLiteral("chkVadeliAlacak"))
                   .value_or(-1));
}

bool fillSecondFromFirst(OffsetEntry &entry)
{
    bool changed = false;
    // Only an empty second description is filled, so a text the user typed there stays. A first
    // description made of blanks counts as empty and is not copied.
    if (entry.second.description.trimmed().isEmpty() && !entry.first.description.trimmed().isEmpty()) {
        entry.second.description = entry.first.description;
        changed = true;
    }
    // Amount and currency are copied together; a copied amount left with the second line's old
    // currency would change its worth. A second amount that is already filled keeps both.
    if (entry.second.amount.isZero() && !entry.first.amount.isZero()) {
        entry.second.amount = entry.first.amount;
        entry.second.currency = entry.first.currency;
        changed = true;
    }
    return changed;
}

QString check(CashEntry &entry)
{
    entry.type = entry.type.trimmed();
    entry.description = entry.description.trimmed();
    entry.documentNo = entry.documentNo.trimmed();
    return failedLines(entry.date,
                       {{entry.type.isEmpty(), kTypeEmpty}, {filledCount(entry.amounts) == 0, kSomeAmount}});
}

QString check(PersonnelEntry &entry)
{
    entry.paymentType = entry.paymentType.trimmed();
    entry.documentNo = entry.documentNo.trimmed();
    // The name must come with a value and an actual choice from the list, because post turns the
    // value into the employee's number and stores the name as the cash row's description.
    const bool noEmployee =
        entry.employeeName.trimmed().isEmpty() || entry.employeeValue.trimmed().isEmpty() || !entry.employeeChosen;
    return failedLines(entry.date,
                       {{entry.paymentType.isEmpty(), kTypeEmpty},
                        {noEmployee, QStringLiteral("* Kasa açıklama alanından PERSONEL seçimi yapınız !\r\n")},
                        {filledCount(entry.amounts) == 0, kSomeAmount}});
}

QString check(BankEntry &entry)
{
    entry.bank = entry.bank.trimmed();
    entry.description = entry.description.trimmed();
    entry.slipNo = entry.slipNo.trimmed();
    entry.operationNo = entry.operationNo.trimmed();
    // The row's bank links it to a firm account: the one the box offers,
    // spelt as defined, never a text that names none.
    bool known = false;
    // Matching goes through db::trUpper, so a name typed in another case is accepted and replaced
    // by the defined spelling. That spelling then becomes the type of the cash row and the bank of
    // the bank row.
    for (const QString &account : bankAccountNames())
        if (db::trUpper(account) == db::trUpper(entry.bank)) {
            entry.bank = account;
            known = true;
        }
    // An empty bank reports only the empty line, not the unknown account line as well. Exactly one
    // amount is required because the bank row holds a single amount with its currency.
    return failedLines(entry.date, {{entry.bank.isEmpty(), kTypeEmpty},
                                    {!entry.bank.isEmpty() && !known, kNoFirmBank},
                                    {filledCount(entry.amounts) != 1, kOneAmount}});
}

QString check(AccountEntry &entry)
{
    trim(entry.line);
    entry.documentNo = entry.documentNo.trimmed();
    return failedLines(entry.date, {{kindMissing(entry.line), kKindEmpty}, {entry.line.amount.isZero(), kOneAmount}});
}

QString check(OffsetEntry &entry)
{
    trim(entry.first);
    trim(entry.second);
    entry.documentNo = entry.documentNo.trimmed();
    // Has to run before the rules below: a second line left without an amount passes when the
    // first has one, since it is filled from it. The kind is not copied, so both lines need their
    // own.
    fillSecondFromFirst(entry);
    return failedLines(entry.date, {{kindMissing(entry.first) || kindMissing(entry.second), kKindEmpty},
                                    {entry.first.amount.isZero() || entry.second.amount.isZero(),
                                     QStringLiteral("* Sayısal değer alanları dolu olmalı.\r\n")}});
}

std::optional<Posted> post(const CashEntry &entry)
{
    const bool income = entry.kind == Kind::CashIncome;
    return inUnit(entry.kind, [&]() -> std::optional<Posted> {
        // The type row comes first, ahead of the counter, so a type that cannot be saved ends the
        // entry before a cash number is taken.
        if (!ensureType(entry.type, income ? cash_types::kIncome : cash_types::kExpense))
            return std::nullopt;
        Posted p;
        p.cashId = takeId(QStringLiteral("ref_Kasam"));
        if (p.cashId < 0)
            return std::nullopt;
        books::CashRow row{.date = entry.date, .type = entry.type, .description = entry.description,
                           .documentNo = entry.documentNo};
        (income ? row.income : row.expense) = entry.amounts;
        if (!insertCash(p.cashId, row, QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi.")))
            return std::nullopt;
        return p;
    });
}

std::optional<Posted> post(const PersonnelEntry &entry)
{
    bool whole = false;
    const int employee = entry.employeeValue.trimmed().toInt(&whole);
    // The employee's number is read before the unit opens. Text that is not a whole number, an
    // empty one included, ends the posting with a warning and no transaction.
    if (!whole) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nGeçersiz personel referans numarası !"),
                           prompt::Icon::Warning);
        return std::nullopt;
    }
    return inUnit(Kind::PersonnelPayment, [&]() -> std::optional<Posted> {
        if (!ensureType(entry.paymentType, cash_types::kExpense))
            return std::nullopt;
        // The payment on the employee's card and the cash expense below share one unit, so a
        // failing cash row takes the payment back with it.
        if (!books::insertPayment({.cardSn = employee, .date = entry.date,
                                   .amount = firstAmount(entry.amounts).value, .type = entry.paymentType})) {
            attention(QStringLiteral("\r\nPersonel Kayıt işlemi gerçekleştirilemedi."));
            return std::nullopt;
        }
        Posted p;
        p.cashId = takeId(QStringLiteral("ref_Kasam"));
        if (p.cashId < 0)
            return std::nullopt;
        const books::CashRow row{.date = entry.date, .type = entry.paymentType, .expense = entry.amounts,
                                 .description = entry.employeeName, .documentNo = entry.documentNo};
        if (!insertCash(p.cashId, row, QStringLiteral("\r\nKasa Kayıt işlemi gerçekleştirilemedi.")))
            return std::nullopt;
        return p;
    });
}

std::optional<Posted> post(const BankEntry &entry)
{
    // A withdrawal takes money out of the bank and into the cash box, so it is the bank row's out
    // side and the cash row's income; a deposit is the reverse on both.
    const bool withdrawal = entry.kind == Kind::BankWithdrawal;
    const receipts::Amount one = firstAmount(entry.amounts);
    return inUnit(entry.kind, [&]() -> std::optional<Posted> {
        // The bank's name serves as the cash type. It gets no kind because the same name is used
        // for withdrawals, which are income, and deposits, which are expense.
        if (!ensureType(entry.bank, QString()))
            return std::nullopt;
        Posted p;
        p.cashId = takeId(QStringLiteral("ref_Kasam"));
        if (p.cashId < 0)
            return std::nullopt;
        p.bankId = takeId(QStringLiteral("ref_banka"));
        if (p.bankId < 0)
            return std::nullopt;
        // The bank row points at the cash row through moduleId, so the cash number must be known
        // already although the cash row is written only afterwards.
        books::BankRow bank{.date = entry.date, .operationNo = entry.operationNo, .slipNo = entry.slipNo,
                            .bank = entry.bank, .description = entry.description, .module = QStringLiteral("KA"),
                            .moduleId = p.cashId};
        (withdrawal ? bank.out : bank.in) = books::BankSide{one.value, one.currency};
        if (!insertBank(p.bankId, bank, QStringLiteral("\r\nBanka Kayıt işlemi gerçekleştirilemedi.")))
            return std::nullopt;
        books::CashRow cash{.date = entry.date, .type = entry.bank, .description = entry.description,
                            .documentNo = entry.slipNo};
        (withdrawal ? cash.income : cash.expense) = inColumn(one.value, one.currency);
        if (!insertCash(p.cashId, cash, QStringLiteral("\r\nKasa Kayıt işlemi gerçekleştirilemedi.")))
            return std::nullopt;
        return p;
    });
}

namespace {

// The wizard gives no document number to its templates.
QString expandTemplate(const QString &text, const Account &account, const AccountLine &line)
{
    return books::expandPostingText(text, {.accountCode = account.code, .accountTitle = account.title,
                                           .description = line.description, .kindName = line.kindText});
}

// The cash or bank row that carries line of an account entry, with the
// settings' templates expanded.
bool insertCashSide(const Posted &p, bool income, const Account &account, const AccountLine &line,
                    const QDate &date, const QString &documentNo, const Transfer &transfer, int movementId)
{
    const Settings &s = settings();
    // Just one of the two rows is written. The bank row refers to the movement by module and
    // moduleId, the cash row by its movementId.
    if (transfer.toBank) {
        books::BankRow bank{.date = date, .slipNo = documentNo,
                            .bank = transfer.bank + QStringLiteral(" / ") + transfer.branch,
                            .description = expandTemplate(s.text(u"banka_aciklama"), account, line),
                            .module = QStringLiteral("FTR"), .moduleId = movementId};
        (income ? bank.in : bank.out) = books::BankSide{line.amount, line.currency};
        return insertBank(p.bankId, bank, QStringLiteral("\r\nBanka kayıt işlemi gerçekleştirilemedi."));
    }
    books::CashRow cash{.date = date, .type = expandTemplate(s.text(u"kasa_islem_turu"), account, line),
                        .description = expandTemplate(s.text(u"kasa_aciklama"), account, line),
                        .documentNo = documentNo, .movementId = movementId};
    (income ? cash.income : cash.expense) = inColumn(line.amount, line.currency);
    return insertCash(p.cashId, cash, QStringLiteral("\r\nKasa kayıt işlemi gerçekleştirilemedi."));
}

// The ids of an account entry in their order: the row of the transfer's
// side (bank or cash), the movement(s), the group.
bool takeAccountIds(const Transfer &transfer, bool twoMovements, Posted &p)
{
    const QString movements = QStringLiteral("ref_cari_hareketleri");
    // Only the counter of the side in use is drawn; the other id keeps its default from Posted.
    // The parentheses make each branch assign first and compare after, so a failed counter is
    // caught at once.
    if (transfer.toBank ? (p.bankId = takeId(QStringLiteral("ref_banka"))) < 0
                        : (p.cashId = takeId(QStringLiteral("ref_Kasam"))) < 0)
        return false;
    if ((p.movementId = takeId(movements)) < 0)
        return false;
    if (twoMovements && (p.secondMovementId = takeId(movements)) < 0)
        return false;
    p.groupId = takeId(QStringLiteral("ref_grup"));
    return p.groupId >= 0;
}


} // namespace

std::optional<Posted> post(const AccountEntry &entry)
{
    const bool income = entry.kind == Kind::AccountCollection;
    return inUnit(entry.kind, [&]() -> std::optional<Posted> {
        Posted p;
        if (!takeAccountIds(entry.transfer, false, p))
            return std::nullopt;
        // A collection credits the account (side 2) and brings money in; a payment debits it (side
        // 1) and takes money out. A single movement has no partner, hence the 0 for linkedId.
        const books::Movement m = movement(entry.account.id, entry.date, entry.documentNo, entry.line,
                                           income ? 2 : 1, 0, p.groupId, p.cashId, p.bankId);
        // The steps run from left to right and stop at the first failure, so the user sees one
        // message, and the cash or bank row is tried only after its movement is in.
        if (!insertMovement(p.movementId, m, QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."))
            || !insertCashSide(p, income, entry.account, entry.line, entry.date, entry.documentNo, entry.transfer,
                               p.movementId))
            return std::nullopt;
        return p;
    });
}

std::optional<Posted> post(const OffsetEntry &entry)
{
    const bool debitFirst = entry.kind == Kind::OffsetDebitFirst;
    return inUnit(entry.kind, [&]() -> std::optional<Posted> {
        Posted p;
        if (!takeAccountIds(entry.transfer, true, p))
            return std::nullopt;
        const auto sideText = [](int side) {
            return side == 1 ? QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi. (Borç)")
                             : QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi. (Alacak)");
        };
        const int firstSide = debitFirst ? 1 : 2;
        // Gives the opposite side: 3 - 1 = 2 and 3 - 2 = 1.
        const int secondSide = 3 - firstSide;
        // The first movement stands apart from the transfer: it has no linked movement, and 0 and
        // -1 are passed for its cash and bank ids. The second names the first as its partner and
        // carries the transfer's ids.
        const books::Movement first = movement(entry.account.id, entry.date, entry.documentNo, entry.first,
                                               firstSide, 0, p.groupId, 0, -1);
        const books::Movement second = movement(entry.account.id, entry.date, entry.documentNo, entry.second,
                                                secondSide, p.movementId, p.groupId, p.cashId, p.bankId);
        // The cash or bank row follows the second line. With the debit first, the second movement
        // is the credit, which means money in as for a collection, so debitFirst doubles as the
        // income flag.
        if (!insertMovement(p.movementId, first, sideText(firstSide))
            || !insertMovement(p.secondMovementId, second, sideText(secondSide))
            || !insertCashSide(p, debitFirst, entry.account, entry.second, entry.date, entry.documentNo,
                               entry.transfer, p.secondMovementId))
            return std::nullopt;
        return p;
    });
}

Receipt receipt(receipts::Kind kind, const receipts::Amount &amount, const QString &description,
                const QString &type, const QString &documentNo, const QDate &date)
{
    receipts::Row row;
    row.description = description;
    row.type = type;
    row.documentNo = documentNo;
    // The entry's own date goes in as the book day, while the current time is passed to fill
    // separately, so a receipt for an earlier day keeps the two apart.
    row.bookDay = date;
    return {kind, amount, receipts::fill(receipts::storedTemplate(kind), row, amount, Clock::now())};
}

} // namespace entry_wizard

// Due-dated records: plan, options, save and corrections; see due_dated.h.
#include "accounts/due_dated.h"

#include "books/books.h"
#include "books/posting_text.h"
#include "core/applog.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/ids.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

namespace duedated {

namespace {

const QString kDikkat = QStringLiteral("Dikkat");
const QString kStep = QStringLiteral("InsertSQL");
const QString kUpdateStep = QStringLiteral("Update_SQL_");
const QString kSection = QStringLiteral("taksitsecenek");
const QString kNotSaved = QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi.");
const QString kNotChanged = QStringLiteral("\r\nKayıt değiştirme işlemi gerçekleştirilemedi.");
const QString kTooSmall = QStringLiteral("-Taksit tutarı birden küçük olamaz.");

// The named :ID is for the datasets added at the end; savePayment() puts a positional mark in its
// place before running the statement.
const QString kMovementOfPayment = QStringLiteral("SELECT ID FROM cari_hareketleri WHERE TAKS_OD_ID = :ID");
const QString kBankOfMovement =
    QStringLiteral("SELECT REC_ID FROM banka WHERE MODUL = 'FTR' AND MODUL_ID = :ID");

void attention(const QString &text, prompt::Icon icon = prompt::Icon::Error)
{
    prompt::messageBox(kDikkat, text, icon);
}

Money roundTo2(Money m) { return Money::fromRaw(roundHalfEven(static_cast<long double>(m.raw()) / 100) * 100); }

// A counter's next id inside the open unit; -1 after the message.
qint64 takeId(const QString &counter)
{
    return takeRecId(counter,
                  QStringLiteral("Hata oluştu. Referans numarası alınamadı. kayıt İşlemine devam edilemiyor."));
}

// A negative result has already been reported through the text given to takeRecId(), so callers
// return without a message of their own.
qint64 takeInstalmentId()
{
    return takeRecId(QStringLiteral("ref_cari_taksitler"),
                  QStringLiteral("Hata oluştu. Taksit referans numarası alınamadı. kayıt İşlemine devam edilemiyor."));
}

QString hourMinute() { return Clock::now().time().toString(QStringLiteral("hh:mm")); }

books::Instalment instalment(qint64 ref, qint64 recordId, const QDate &due, Money amount,
                             const QString &documentNo, const QString &description, int currency, int kind, int side,
                             qint64 accountId)
{
    return {.ref = ref, .recordId = recordId, .due = due, .amount = amount, .documentNo = documentNo,
            .description = description, .currency = currency, .kind = kind, .side = side, .accountId = accountId};
}

} // namespace

// Besides naming the kind for posting texts, the result starts the description of planned
// instalments, such as "SENET (1)". A kind not listed gives an empty text.
QString kindText(int kind)
{
    switch (kind) {
    case movements::kinds::Note: return QStringLiteral("SENET");
    case movements::kinds::OpenAccount: return QStringLiteral("AÇIK HESAP");
    case movements::kinds::FirmCheque: return QStringLiteral("ÇEK (FİRMA)");
    case movements::kinds::CustomerCheque: return QStringLiteral("ÇEK (MÜŞTERİ)");
    default: return {};
    }
}

// Decides which shape a record takes in makePlan() and save(). A kind not listed counts as a plan,
// 0 included, which lets makePlan() reach its own check for a kind that was not chosen.
Page pageOf(int kind)
{
    switch (kind) {
    case movements::kinds::FirmCheque:
    case movements::kinds::CustomerCheque: return Page::Cheque;
    case movements::kinds::OpenAccount: return Page::OpenAccount;
    default: return Page::Plan;
    }
}

// A key missing from the settings file gives the default passed here. The key names must match
// those in writePlanOptions(), or an option would be lost between two runs.
PlanOptions readPlanOptions()
{
    const IniFile ini(AppDir + QLatin1String(Settings::kSettingsFile));
    PlanOptions o;
    o.toCash = ini.readBool(kSection, QStringLiteral("chkKasa"), true);
    o.numbered = ini.readBool(kSection, QStringLiteral("chkevrakno"), false);
    o.series = ini.readString(kSection, QStringLiteral("txtseri"));
    o.nextNumber = ini.readInteger(kSection, QStringLiteral("spevrakno"), 0);
    o.sameNumber = ini.readBool(kSection, QStringLiteral("chkesit"), false);
    o.fractionsToLast = ini.readBool(kSection, QStringLiteral("chkkusurat"), false);
    o.notesAfterSave = ini.readBool(kSection, QStringLiteral("chkSenet"), false);
    // The stored indexes are clamped to the range the options use, 0 to 3 here and 0 to 1 below,
    // so a file holding 7 gives 3 and one holding -1 gives 0.
    o.kindIndex = qBound(0, ini.readInteger(kSection, QStringLiteral("ComboBox1"), 0), 3);
    o.sideIndex = qBound(0, ini.readInteger(kSection, QStringLiteral("drpHareketTuru"), 0), 1);
    o.oneWay = ini.readBool(kSection, QStringLiteral("chkKayitTuru"), false);
    return o;
}

// The writes are chained, so the first failure ends the chain: the keys after it aren't attempted
// and the result is false.
bool writePlanOptions(const PlanOptions &o)
{
    IniFile ini(AppDir + QLatin1String(Settings::kSettingsFile));
    return ini.writeBool(kSection, QStringLiteral("chkevrakno"), o.numbered)
           && ini.writeString(kSection, QStringLiteral("txtseri"), o.series)
           && ini.writeInteger(kSection, QStringLiteral("spevrakno"), o.nextNumber)
           && ini.writeBool(kSection, QStringLiteral("chkesit"), o.sameNumber)
           && ini.writeBool(kSection, QStringLiteral("chkkusurat"), o.fractionsToLast)
           && ini.writeBool(kSection, QStringLiteral("chkSenet"), o.notesAfterSave)
           && ini.writeInteger(kSection, QStringLiteral("ComboBox1"), o.kindIndex)
           && ini.writeBool(kSection, QStringLiteral("chkKasa"), o.toCash)
           && ini.writeInteger(kSection, QStringLiteral("drpHareketTuru"), o.sideIndex)
           && ini.writeBool(kSection, QStringLiteral("chkKayitTuru"), o.oneWay);
}

// Turns the input into dated amounts without touching the database. A first group of checks
// returns at once; the later ones collect their messages, so the user sees them together. Rows are
// built just when there is no warning, and ok is set on success alone.
Plan makePlan(const PlanInput &in, bool preview)
{
    Plan plan;
    plan.series = in.series.trimmed();
    plan.nextNumber = in.startNumber;
    const Money one = Money::fromWhole(1);
    const Money rest = in.total - in.downPayment;
    const auto line = [](QString &text, const QString &message) { text += message + QStringLiteral("\r\n"); };

    // The first checks stop on their own.
    if (!Rights_cari_hareket.Insx)
        line(plan.warning, QStringLiteral("Yetkiniz Yetersiz !"));
    if (in.total < one) {
        line(plan.warning, QStringLiteral("Toplam tutar geçerli bir değer içermiyor !"));
        plan.focusTotal = true;
    }
    if (rest < one)
        line(plan.warning, QStringLiteral("Kalan tutar geçerli bir değer içermiyor !"));
    if (in.accountId < 1)
        line(plan.warning, QStringLiteral("Cari Referans Numarası bekleniyordu !"));
    // Past this point the total and the rest are at least one whole unit, which the calculations
    // below rely on.
    if (!plan.warning.isEmpty())
        return plan;
    // A cheque or open account has no plan: it succeeds with an empty row list, and save() writes
    // a single instalment for the rest.
    if (pageOf(in.kind) != Page::Plan) {
        plan.ok = true;
        return plan;
    }

    // The amounts of rows 1 to n - 1 and of the last row; the stored rows
    // add up to the rest exactly.
    qint64 n = 0;
    Money each, last;
    bool extraRow = false;
    if (!in.byAmount) {
        bool number = false;
        n = in.countText.trimmed().toLongLong(&number);
        if (!number || n == 0) {
            // An unreadable or zero count is replaced by 1, and countReset tells the caller so. A
            // negative count is kept and meets the warning below.
            n = 1;
            plan.countReset = true;
        }
        if (n < 1)
            line(plan.warning, QStringLiteral("-Taksit sayısı birden küçük olamaz."));
        else if (in.total < Money::fromWhole(n))
            line(plan.warning, QStringLiteral("-Toplam tutar taksit tutarından küçük olamaz."));
        else {
            // The rest is divided into equal parts, rounded to two decimals, and the last row
            // takes what remains. A rest of 100 over 3 rows gives 33.33, 33.33 and 33.34.
            Money instalment = Money::fromRaw(roundHalfEven(static_cast<long double>(rest.raw()) / n));
            // Cutting the part below one whole unit moves the fractions to the last row: the same
            // 100 over 3 rows becomes 33, 33 and 34.
            if (in.fractionsToLast)
                instalment -= Money::fromRaw(instalment.raw() % Money::Scale);
            each = roundTo2(instalment);
            // The product is formed in a wider type and then checked for range, so it can't
            // overflow unnoticed. Taking the last amount by subtraction is what keeps the sum
            // equal to the rest.
            last = rest - exact::inRange(exact::Wide(each.raw()) * (n - 1)).value_or(Money::outOfRange());
            // Rounding up can use more than the rest. With a total of 100, 99 paid down and 60
            // rows, the rest of 1 gives 0.02 a row; 59 rows take 1.18 and the last would be -0.18.
            if (each <= Money() || last <= Money())
                line(plan.warning, kTooSmall);
        }
    } else {
        const Money a = roundTo2(in.instalmentAmount);
        // Checked before the division below, which would otherwise divide by zero for an empty
        // amount.
        if (a < one) {
            line(plan.warning, kTooSmall);
        } else {
            // As many full instalments as fit, with the remainder in an extra last row: a rest of
            // 250 at 100 each gives n = 2 and rows of 100, 100 and 50. Without a remainder the
            // last row is a full one.
            n = rest.raw() / a.raw();
            const Money remainder = Money::fromRaw(rest.raw() % a.raw());
            // An amount above the rest fits zero times, so no full row could be made.
            if (n < 1)
                line(plan.warning, kTooSmall);
            // Compared with the total before the down payment, so a single amount equal to the
            // whole total is refused here.
            if (a >= in.total)
                line(plan.warning, QStringLiteral("-Toplam tutar taksit ödeme tutarından küçük yada eşit olamaz."));
            each = last = a;
            if (remainder > Money()) {
                extraRow = true;
                last = remainder;
            }
        }
    }
    if (!in.date.isValid())
        line(plan.warning, QStringLiteral("-İşlem tarihi belirtilmemiş."));
    if (!in.firstDue.isValid())
        line(plan.warning, QStringLiteral("-İlk taksit tarihi belirtilmemiş."));
    if (in.description.trimmed().isEmpty())
        line(plan.warning, QStringLiteral("-Açıklama belirtilmemiş."));
    if (in.kind == 0)
        line(plan.warning, QStringLiteral("-İşlem şekli seçilmemiş."));
    if (in.downPayment < Money())
        line(plan.warning, QStringLiteral("-Peşin ödenen tutar sıfırdan küçük olamaz."));
    if (in.downPayment >= in.total)
        line(plan.warning, QStringLiteral("-Peşin ödenen tutar Toplam tutardan büyük olamaz."));
    // n may still be 0 or negative when a check failed, so the rows must not be built before this
    // return.
    if (!plan.warning.isEmpty())
        return plan;

    const qint64 rows = n + (extraRow ? 1 : 0);
    int number = in.startNumber;
    QDate date = in.firstDue;
    for (qint64 i = 0; i < rows; ++i) {
        PlanRow row;
        row.date = date;
        // With a single row the last amount applies at once, and that is the whole rest.
        row.amount = i == rows - 1 ? last : each;
        if (in.numbered) {
            // With series "A" and start number 7 the rows are numbered "A 7", "A 8" and so on;
            // sameNumber gives them all "A 7". Without a series the number stands alone.
            row.documentNo = plan.series.isEmpty() ? QString::number(number)
                                                   : plan.series + QLatin1Char(' ') + QString::number(number);
            if (!in.sameNumber)
                ++number;
        }
        plan.rows << row;
        // The step starts from the previous row's date, so a day shortened by a short month
        // carries on: 31 January, 28 February, 28 March outside a leap year. At least one day is
        // added, so zero or negative days can't make the dates stand still.
        date = in.monthly ? date.addMonths(1) : date.addDays(qMax(1, in.days));
    }
    // A preview must not use up document numbers. Otherwise the next free one is returned: 10
    // after three numbered rows from 7, or still 7 when the rows share a number.
    plan.nextNumber = preview ? in.startNumber : number;
    plan.ok = true;
    return plan;
}

// A one-way record swaps the pair. Index 0 two-way and index 1 one-way give {1, 2}; the other two
// combinations give {2, 1}.
Sides sides(int sideIndex, bool oneWay)
{
    const bool debit = sideIndex == 0;
    return debit != oneWay ? Sides{1, 2} : Sides{2, 1};
}

// Writes a whole record in one transaction: the main movement or its audit row, the header, the
// down payment with its postings, then the instalments. They are tied together by id, which is the
// movement's id, the header's CHID and the instalments' record id. The amounts and rows are taken
// as given, so the caller must have had them accepted by makePlan() first.
std::optional<qint64> save(const Record &r)
{
    using movements::kinds::CustomerCheque;
    using movements::kinds::FirmCheque;
    const Page page = pageOf(r.kind);
    const bool cheque = page == Page::Cheque;
    const Sides s = sides(r.sideIndex, r.oneWay);
    const Money rest = r.total - r.downPayment;
    const QString kindName = kindText(r.kind);
    const books::PostingTextValues values{.accountCode = r.account.code, .accountTitle = r.account.title,
                                          .description = r.description, .kindName = kindName,
                                          .documentNo = QString()};
    const Settings &settingsNow = settings();
    const QString cashType = books::expandPostingText(settingsNow.text(u"kasa_islem_turu"), values);
    const QString cashDescription = books::expandPostingText(settingsNow.text(u"kasa_aciklama"), values);
    const QString bankDescription = books::expandPostingText(settingsNow.text(u"banka_aciklama"), values);
    // The header's due date depends on the page: the cheque's date, the first instalment's date or
    // the open account's date.
    const QDate dueDate = page == Page::Cheque ? r.chequeDue : page == Page::Plan ? r.firstDue : r.openDue;

    db::Transaction unit;
    if (!unit.isActive())
        return std::nullopt;
    const qint64 id = takeId(QStringLiteral("ref_cari_hareketleri"));
    // takeId() has shown its message by now, so these returns bypass failed(), which would add a
    // second one.
    if (id < 0)
        return std::nullopt;
    const qint64 group = takeId(QStringLiteral("ref_grup"));
    if (group < 0)
        return std::nullopt;
    // -1 marks an id that was not drawn. m is also stored as the header's CHID2, so a record
    // without a down payment carries -1 there.
    qint64 m = -1, o = -1, n = -1, b = -1;
    const bool down = r.downPayment > Money();
    // The down payment's ids are drawn before the inserts, since its movement, payment row and
    // cash or bank row name each other.
    if (down) {
        if ((m = takeId(QStringLiteral("ref_cari_hareketleri"))) < 0
            || (o = takeId(QStringLiteral("ref_cari_taksit_odemeler"))) < 0)
            return std::nullopt;
        // Without transfer the down payment is booked to the account alone. With it, a cash
        // payment takes a cash id and another payment kind takes a bank id, so at most one of n
        // and b is drawn.
        if (r.transfer) {
            if (r.paymentKind == payment::Cash && (n = takeId(QStringLiteral("ref_Kasam"))) < 0)
                return std::nullopt;
            if (r.paymentKind != payment::Cash && (b = takeId(QStringLiteral("ref_banka"))) < 0)
                return std::nullopt;
        }
    }

    const auto failed = [] {
        attention(kNotSaved);
        return std::nullopt;
    };
    // A one-way record has no main movement, only its audit row.
    if (r.oneWay) {
        if (!AddCariHareketLog(qint32(id), 1))
            return failed();
    } else {
        // Carries the full total, with the down payment booked against it as a movement of its
        // own. A cheque starts with a status, in the portfolio for a customer's and unpaid for the
        // firm's; other kinds have none.
        books::Movement main{.id = id, .accountId = r.account.id, .date = r.date,
                             .documentNo = cheque ? r.chequeNo : QString(), .kind = r.kind, .side = s.main,
                             .description = r.description, .amount = r.total, .currency = r.currency,
                             .linkedId = 0, .groupId = group, .cashId = -1, .bankId = -1,
                             .dueDate = cheque ? r.chequeDue : QDate(),
                             .chequeStatus = r.kind == CustomerCheque ? QStringLiteral("PORTFÖYDE")
                                             : r.kind == FirmCheque   ? QStringLiteral("ÖDENMEDİ")
                                                                      : QString()};
        if (cheque) {
            main.bank = r.bank;
            main.branch = r.branch;
            main.accountNo = r.accountNo;
            main.holder = r.holder;
        }
        // The movement points to its own record, as the two share one number.
        main.dueRecordId = id;
        if (books::insertMovement(main, books::Audit::Logged, kStep) < 0)
            return failed();
    }

    TFaturaUstBlg header;
    header.CHID = qint32(id);
    header.CID = r.account.id;
    header.FATURA_TARIHI = r.date;
    header.FATURA_SAATI = hourMinute();
    header.KDV_DAHIL = "E";
    header.KAPALI_FATURI = "H";
    header.GENEL_TOPLAM = r.total;
    // The header stores the side opposite to the main movement. saveInstalment() later derives the
    // side of an added instalment from a header side handed to it.
    header.A_S = qint16(s.main == 1 ? 2 : 1);
    header.PESINODENEN = r.downPayment;
    header.PTID = qint16(r.currency);
    header.KEFIL_ADSOYAD = r.guarantorName;
    header.KEFIL_TEL = r.guarantorPhone;
    header.KEFIL_ADRES = r.guarantorAddress;
    header.BANKA = r.bank;
    header.SUBE = r.branch;
    header.HESAP_NO = r.accountNo;
    header.HESAP_SAHIBI = r.holder;
    header.VADE_TARIHI = dueDate;
    header.ODM_TURU = qint16(r.kind);
    header.CHRKT_GRP_ID = qint32(group);
    header.CHID2 = qint32(m);
    header.KYTR = Clock::today();
    if (books::insertTermHeader(header, kStep) < 0)
        return failed();

    if (down) {
        // Booked on the counter side, so it works against the main movement, and tied to it by
        // linkedId and the shared group.
        books::Movement dp{.id = m, .accountId = r.account.id, .date = r.date, .kind = r.paymentKind,
                           .side = s.counter, .description = r.description + QStringLiteral(" (Peşinat)"),
                           .amount = r.downPayment, .currency = r.currency, .linkedId = id, .groupId = group,
                           .cashId = n, .bankId = b, .bank = r.paymentBank, .branch = r.paymentBranch,
                           .accountNo = r.paymentAccountNo, .holder = r.paymentHolder};
        dp.paymentId = o;
        dp.dueRecordId = id;
        if (books::insertMovement(dp, books::Audit::Logged, kStep) < 0)
            return failed();
        const bool paid =
            books::insertTermPayment(downPayment(o, id, r.date, r.downPayment, r.currency, r.paymentKind, s.counter, m),
                                     kStep)
            >= 0;
        if (!paid)
            return failed();
        // The ids drawn above decide which posting follows; both are still -1 when no transfer was
        // asked for.
        if (n > 0) {
            books::CashRow cash{.sn = n, .date = r.date, .type = cashType, .description = cashDescription,
                                .movementId = m};
            // The currency numbers 1 to 3 become array slots 0 to 2, and another currency must not
            // index the arrays. Counter side 2 is money coming in.
            if (r.currency >= 1 && r.currency <= 3)
                (s.counter == 2 ? cash.income : cash.expense)[size_t(r.currency - 1)] = r.downPayment;
            if (books::insertCashRow(cash, kStep) < 0)
                return failed();
        } else if (b > 0) {
            // savePayment() looks this row up by its module "FTR" and the movement id, so these
            // two values must stay in step with kBankOfMovement.
            books::BankRow bank{.recId = b, .date = r.date,
                                .bank = r.paymentBank + QStringLiteral(" / ") + r.paymentBranch,
                                .description = bankDescription, .module = QStringLiteral("FTR"), .moduleId = m};
            (s.counter == 2 ? bank.in : bank.out) = books::BankSide{r.downPayment, r.currency};
            if (books::insertBankRow(bank, kStep) < 0)
                return failed();
        }
    }

    if (page == Page::Plan) {
        // Rows are stored in plan order with a number in the description, "SENET (1)", "SENET (2)"
        // and so on, and sit on the counter side. Each one draws its own id inside the open
        // transaction.
        for (qsizetype i = 0; i < r.rows.size(); ++i) {
            const PlanRow &row = r.rows[i];
            const qint64 ref = takeInstalmentId();
            if (ref < 0)
                return std::nullopt;
            if (books::insertInstalment(instalment(ref, id, row.date, row.amount, row.documentNo,
                                                   kindName + QStringLiteral(" (") + QString::number(i + 1)
                                                       + QLatin1Char(')'),
                                                   r.currency, r.kind, s.counter, r.account.id),
                                        kStep)
                < 0)
                return failed();
        }
    } else {
        // A cheque or an open account is a single instalment for the total less the down payment;
        // a cheque brings its own date and number.
        const qint64 ref = takeInstalmentId();
        if (ref < 0)
            return std::nullopt;
        if (books::insertInstalment(instalment(ref, id, cheque ? r.chequeDue : r.openDue, rest,
                                               cheque ? r.chequeNo : r.documentNo, r.description, r.currency, r.kind,
                                               s.counter, r.account.id),
                                    kStep)
            < 0)
            return failed();
    }
    if (!unit.commit())
        return failed();
    return id;
}

// Serves both adding and correcting: a ref of 0 or below inserts a new instalment, another ref
// updates that row. Just the one instalment is written; the record's header and movements stay as
// they are.
bool saveInstalment(const InstalmentEdit &e)
{
    if (e.amount.isZero()) {
        attention(QStringLiteral("\r\nGeçerli bir tutar giriniz."), prompt::Icon::Warning);
        return false;
    }
    db::Transaction unit;
    if (!unit.isActive())
        return false;
    if (e.ref <= 0) {
        const qint64 ref = takeInstalmentId();
        if (ref < 0)
            return false;
        // The new row is of the general instalment kind, and a header side other than 2 is stored
        // as side 1.
        if (books::insertInstalment(instalment(ref, e.recordId, e.date, e.amount, e.documentNo, e.description,
                                               e.currency, movements::kinds::Instalment, e.headerSide == 2 ? 2 : 1,
                                               e.accountId),
                                    kStep)
                < 0
            || !unit.commit()) {
            attention(kNotSaved);
            return false;
        }
        return true;
    }
    // A correction covers the date, amount, document number and description; currency, kind and
    // side are not passed on.
    if (!books::updateInstalment({.ref = e.ref, .due = e.date, .amount = e.amount, .documentNo = e.documentNo,
                                  .description = e.description},
                                 db::Expect::One, kUpdateStep)
        || !unit.commit()) {
        // Rolled back before the message, so the transaction isn't held open while the box waits
        // for the user. The general text is left out when the row is gone.
        unit.rollback();
        if (!unit.rowGone())
            attention(kNotChanged);
        return false;
    }
    return true;
}

// Corrects a payment and whatever was posted from it: the payment row first, then its movement,
// then the cash or bank row found through that movement. All of it shares one transaction, so a
// failed step also undoes the earlier ones.
bool savePayment(const PaymentEdit &e)
{
    if (e.amount.isZero()) {
        attention(QStringLiteral("\r\nGeçerli bir tutar giriniz."), prompt::Icon::Warning);
        return false;
    }
    db::Transaction unit;
    if (!unit.isActive())
        return false;
    const auto fail = [&unit](const QString &text) {
        if (!unit.rowGone())
            attention(text);
        return false;
    };
    if (!books::updateTermPayment({.ref = e.ref, .due = e.dueDate, .paidOn = e.paymentDate, .amount = e.amount,
                                   .documentNo = e.documentNo, .description = e.description,
                                   .description2 = e.description2},
                                  db::Expect::One, kUpdateStep))
        return fail(kNotChanged);
    // The document number, date and amount are what the movement shares with the payment. When
    // none of them differs from the opened values, the linked rows are left alone, the payment's
    // due date and descriptions are committed, and the message says the movement wasn't changed.
    // The result is still true.
    if (e.documentNo == e.openedDocumentNo && e.paymentDate == e.openedPaymentDate && e.amount == e.openedAmount) {
        if (!unit.commit())
            return fail(kNotChanged);
        attention(QStringLiteral("\r\nCari Hareket kaydı değiştirilemedi."));
        return true;
    }
    if (!books::updatePaymentMovements(e.ref, e.paymentDate, e.documentNo, e.amount, kUpdateStep))
        return fail(kNotChanged);
    // The payment row was updated by its own id, but the cash and bank rows are tied to the
    // movement, so the movement's id is needed next.
    const std::optional<QVariant> movement =
        db::value(QString(kMovementOfPayment).replace(QStringLiteral(":ID"), QStringLiteral("?")), {e.ref},
                  QStringLiteral("TaksOd2HarID"));
    if (!movement)
        return fail(kNotChanged);
    const qint64 movementId = movement->toLongLong();
    bool bankMissing = false;
    // Cash goes through the movement id directly, while a card or transfer needs its bank row
    // looked up first. Another payment kind has no further row to correct here.
    if (e.paymentKind == payment::Cash) {
        if (!books::setMovementCashDayAndAmount(movementId, e.paymentDate, e.side, e.currency, e.amount,
                                                kUpdateStep))
            return fail(QStringLiteral("\r\nKasa kaydı değiştirilemedi."));
    } else if (e.paymentKind == payment::Card || e.paymentKind == payment::Transfer) {
        const std::optional<QList<qint64>> found =
            db::ids(QString(kBankOfMovement).replace(QStringLiteral(":ID"), QStringLiteral("?")), {movementId},
                    QStringLiteral("Md2BankaID"));
        if (!found)
            return fail(kNotChanged);
        // With no bank row or several, it isn't clear which one belongs to the payment, so none is
        // changed. The rest is still saved, and the user is told after the commit.
        if (found->size() != 1)
            bankMissing = true;
        else if (!books::setBankRowDayAndAmount(found->first(), e.paymentDate, e.side == 2, e.amount, db::Expect::One,
                                                kUpdateStep))
            return fail(QStringLiteral("\r\nBanka kaydı değiştirilemedi."));
    }
    if (!unit.commit())
        return fail(kNotChanged);
    if (bankMissing)
        attention(QStringLiteral("\r\nBanka kaydına ulaşılamadı !"));
    return true;
}

// Builds the payment row that save() stores for a down payment. It is due and paid on the same
// day, and one kind fills both the instalment kind and the payment kind, since no instalment
// stands behind it.
books::TermPayment downPayment(qint64 ref, qint64 recordId, const QDate &day, Money amount, int currency, int kind,
                               int side, qint64 movementId)
{
    return {.ref = ref, .recordId = recordId, .due = day, .paidOn = day, .paidAt = hourMinute(), .amount = amount,
            .description = QStringLiteral("PEŞİN ÖDENEN"), .currency = currency, .kind = kind, .side = side,
            .paymentKind = kind, .downPayment = true, .movementId = movementId};
}

// Registers the statements under the names used elsewhere. The :ID of SQL_VDLRC is an account and
// lists the due dates of its records, while that of TSENET_PREW is one record.
void addDueDatedDatasets(DataModule &m)
{
    db::Dataset *dueDates = m.addDataset(QStringLiteral("SQL_VDLRC"));
    dueDates->setSqlLines({QStringLiteral("SELECT cari_taksitler.TAKSIT_TARIH, cari_taksitler.EVRAKNO, "
                                          "cari_taksitler.ACIKLAMA"),
                           QStringLiteral("FROM cari_taksitler JOIN cari_hareketleri_araci "
                                          "ON cari_hareketleri_araci.CHID = cari_taksitler.CHID"),
                           QStringLiteral("WHERE cari_hareketleri_araci.CID = :ID"),
                           QStringLiteral("/*Order By*/")});
    // The sort is set apart from the statement lines, whose last line is just an SQL comment.
    dueDates->setOrderBy(QStringLiteral("ORDER BY cari_taksitler.TAKSIT_TARIH"));
    dueDates->setCaption(QStringLiteral("TAKSIT_TARIH"), QStringLiteral("Taksit Tarihi"));
    dueDates->setCaption(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"));
    dueDates->setCaption(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    db::Dataset *notes = m.addDataset(QStringLiteral("TSENET_PREW"));
    notes->setSqlLines({QStringLiteral("SELECT cari_ustblg.UNVANI, cari_ustblg.ADRES1, cari_ustblg.IL, "
                                       "cari_ustblg.ILCE, cari_ustblg.IADI_SOYADI, cari_ustblg.VERGI_NO, "
                                       "cari_ustblg.VERGI_DR, cari_hareketleri_araci.PTID, "
                                       "cari_hareketleri_araci.KEFIL_ADSOYAD, cari_hareketleri_araci.KEFIL_TEL, "
                                       "cari_hareketleri_araci.KEFIL_ADRES, cari_taksitler.TAKSIT_TARIH, "
                                       "cari_taksitler.TAKSIT_TUTAR, cari_taksitler.EVRAKNO"),
                        QStringLiteral("FROM cari_taksitler JOIN cari_hareketleri_araci "
                                       "ON cari_hareketleri_araci.CHID = cari_taksitler.CHID"),
                        QStringLiteral("JOIN cari_ustblg ON cari_ustblg.RCN = cari_hareketleri_araci.CID"),
                        QStringLiteral("WHERE cari_taksitler.CHID = :ID"),
                        QStringLiteral("/*Order By*/")});
    // The notes in the order they fall due.
    notes->setOrderBy(QStringLiteral("ORDER BY cari_taksitler.TAKSIT_TARIH, cari_taksitler.TAKSREF"));
    // The same texts savePayment() runs directly, under the same names it passes as labels.
    m.addDataset(QStringLiteral("TaksOd2HarID"))->setSql(kMovementOfPayment);
    m.addDataset(QStringLiteral("Md2BankaID"))->setSql(kBankOfMovement);
}

} // namespace duedated

// The cash book's rules; see cash_book.h.
#include "cash/cash_book.h"

#include "books/books.h"
#include "core/applog.h"
#include "core/rights.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"


namespace cash_book {
namespace {

// amountKey() compares these with a type's kind exactly, capitals and the dotted İ included, so
// they must match the stored text letter for letter.
const QString kIncome = QStringLiteral("GELİR");
const QString kExpense = QStringLiteral("GİDER");
// Income in TL, euro and dollars, then expense in the same order.
const QStringList kAmounts = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD"),
                              QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};

// ISO dates sort as text in calendar order, which lets the statements below compare them with =
// and <.
QString iso(const QDate &day) { return day.toString(Qt::ISODate); }

// Takes the right itself and answers the opposite: true means the right is missing, the user has
// been told and the caller must stop without a further message.
bool refused(bool right)
{
    if (right)
        return false;
    prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                       prompt::Icon::Warning, prompt::Ok);
    return true;
}

void failed(const QString &text)
{
    prompt::messageBox(QStringLiteral("Dikkat"), text, prompt::Icon::Error, prompt::Ok);
}

// A sum that is no figure is passed through, so its conversions do not pose as 0; a missing rate
// or a failed conversion does give 0. The rate service counts currencies from 1, so euro to TL,
// here 1 to 0, is asked for as 2 to 1.
Money converted(Money sum, int from, int to, const std::optional<rates::RateRow> &rate)
{
    if (from == to || !sum.isFigure())
        return sum;
    if (!rate)
        return {};
    return rates::convertSum(sum, from + 1, to + 1, *rate).value_or(Money());
}

const QString kNotMoved = QStringLiteral("\r\nKayıt Güncelleme işlemi gerçekleştirilemedi.");

} // namespace

std::optional<DaySums> daySums(const QDate &day)
{
    // The text does not depend on the day, so it is put together on the first call and kept; only
    // the date is bound anew.
    static const QString sql = [] {
        QString s = QStringLiteral("SELECT COUNT(*) AS DAY_ROWS");
        for (const QString &c : kAmounts)
            s += QStringLiteral(", ") + db::exactSum(c) + QStringLiteral(" AS ") + c;
        return s + QStringLiteral(" FROM Kasam WHERE TARIH = ?");
    }();
    db::Select q(sql, {iso(day)}, QStringLiteral("KasaATP"));
    if (!q)
        return std::nullopt;
    DaySums sums;
    // An aggregate without GROUP BY returns one row even for a day without entries. The count is
    // then 0, and a NULL sum reads as 0 through toLongLong().
    if (q.next()) {
        sums.rows = q.value(QStringLiteral("DAY_ROWS")).toLongLong();
        for (int c = 0; c < 3; ++c) {
            sums.income[c] = Money::fromRaw(q.value(kAmounts.at(c)).toLongLong());
            sums.expense[c] = Money::fromRaw(q.value(kAmounts.at(3 + c)).toLongLong());
        }
    }
    return sums;
}

// Adds up one net per day and currency rather than the book's single rows. The comparison is
// strict, so the day asked for is not part of its own carry-over.
std::optional<Amounts> carryOver(const QDate &day)
{
    // The per-day sums the schema keeps (see its upgrade step 2).
    static const QString nets[] = {QStringLiteral("NET_TL"), QStringLiteral("NET_EUR"), QStringLiteral("NET_USD")};
    static const QString sql = [] {
        QStringList sums;
        for (const QString &n : nets)
            sums << db::wholeSum(n) + QStringLiteral(" AS ") + n;
        return QStringLiteral("SELECT ") + sums.join(QStringLiteral(", "))
               + QStringLiteral(" FROM cash_day_totals WHERE DAY < ?");
    }();
    db::Select q(sql, {iso(day)}, QStringLiteral("SQL_DEVIR"));
    if (!q)
        return std::nullopt;
    Amounts carry;
    if (q.next())
        for (int c = 0; c < 3; ++c)
            carry[c] = Money::fromRaw(q.value(nets[c]).toLongLong());
    return carry;
}

// Sides of 1, -1 and 0 give res1, res2 and res5, each currency with its own picture. The shared
// pictures need a count of 3, so a single unknown side leaves the other two as they are.
std::array<Indicator, 3> indicators(const std::array<std::optional<int>, 3> &sides)
{
    std::array<Indicator, 3> out{};
    int above = 0, below = 0, zero = 0;
    for (int c = 0; c < 3; ++c) {
        if (!sides[c]) {
            out[c] = Indicator::none;
        } else if (*sides[c] == 0) {
            out[c] = Indicator::res5;
            ++zero;
        } else if (*sides[c] < 0) {
            out[c] = Indicator::res2;
            ++below;
        } else {
            out[c] = Indicator::res1;
            ++above;
        }
    }
    if (above == 3)
        out.fill(Indicator::res6);
    else if (below == 3)
        out.fill(Indicator::res3);
    else if (zero == 3)
        out.fill(Indicator::res4);
    return out;
}

// Activating the day's rate is a lasting effect: it comes first and stays even when one of the
// sums fails and nothing is returned.
std::optional<DayFigures> dayFigures(const QDate &day, bool withoutCarryOver)
{
    DayFigures f;
    f.rate = rates::activateForDay(day);
    const std::optional<DaySums> sums = daySums(day);
    const std::optional<Amounts> carry = carryOver(day);
    if (!sums || !carry)
        return std::nullopt;
    f.sums = *sums;
    f.carryOver = *carry;
    // The sides are worked out from the parts and not from the finished result, because a result
    // past 64 bits no longer tells on which side of 0 it lies.
    std::array<std::optional<int>, 3> sides;
    for (int c = 0; c < 3; ++c) {
        const Money net = f.sums.income[c] - f.sums.expense[c];
        // Past one amount's range a figure still; past 64 bits none, which
        // its own box says, the other figures shown.
        f.result[c] = withoutCarryOver ? net : f.carryOver[c] + net;
        // A sum of income past 64 bits lies above 0, one of expense below;
        // a carry-over past 64 bits on a side not known.
        sides[c] = exact::sideOf({{f.sums.income[c], 1},
                                  {-f.sums.expense[c], -1},
                                  {withoutCarryOver ? Money() : f.carryOver[c], 0}});
        for (int t = 0; t < 3; ++t) {
            f.incomeIn[c][t] = converted(f.sums.income[c], c, t, f.rate);
            f.expenseIn[c][t] = converted(f.sums.expense[c], c, t, f.rate);
        }
    }
    f.indicators = indicators(sides);
    return f;
}

// The order of the tests decides. With the kind GİDER, an H in an income cell gives WrongSide;
// with GELİR it opens the calculator. A row without type stops only the star, and a type whose
// kind is unknown lets every key through as typed. A kind that is neither of the two words passes
// the side test and still gets H and the star.
AmountKey amountKey(const QString &type, const std::optional<QString> &kind, bool incomeCell,
                    QChar key)
{
    if (type.trimmed().isEmpty())
        return key == QLatin1Char('*') ? AmountKey::NoType : AmountKey::Type;
    if (!kind)
        return AmountKey::Type;
    const QString &other = incomeCell ? kExpense : kIncome;
    if (*kind == other)
        return AmountKey::WrongSide;
    if (key == QLatin1Char('H') || key == QLatin1Char('h'))
        return AmountKey::Calculator;
    if (key == QLatin1Char('*'))
        return AmountKey::Convert;
    return AmountKey::Type;
}

QString wrongSideMessage(bool incomeCell)
{
    return incomeCell ? QStringLiteral("\r\nAktif İşlem Türü GİDER için tanımlanmış.\r\n\r\n"
                                       "Bilgi Girişi Yapmaya Çalıştığınız Alan GELİR.")
                      : QStringLiteral("\r\nAktif İşlem Türü GELİR için tanımlanmış.\r\n\r\n"
                                       "Bilgi Girişi Yapmaya Çalıştığınız Alan GİDER.");
}

// Expect::One makes the move fail unless exactly one row is changed.
bool moveRow(qint64 sn, const QDate &target)
{
    if (refused(Rights_kasa.Updx))
        return false;
    db::Transaction t;
    if (t.isActive() && books::setCashDate(sn, target, db::Expect::One, QStringLiteral("Update_SQL_")) && t.commit())
        return true;
    // The transaction object lives until the function returns, so it is ended by hand before the
    // message box waits for the user. A row that is gone does not get the general message here.
    t.rollback();
    if (!t.rowGone())
        failed(kNotMoved);
    return false;
}

bool moveDay(const QDate &day, const QDate &target)
{
    if (refused(Rights_kasa.Updx))
        return false;
    // The lambda limits the life of the transaction, so it is over before failed() opens its box.
    const bool moved = [&] {
        db::Transaction t;
        if (!t.isActive())
            return false;
        return books::moveCashDay(day, target, QStringLiteral("TKASA")) && t.commit();
    }();
    if (!moved)
        failed(kNotMoved);
    return moved;
}

bool deleteRow(qint64 sn, LinkedMovement linked)
{
    if (refused(Rights_kasa.Delx))
        return false;
    // All the database work sits in the lambda, which ends the transaction before a message is
    // shown. Every step returns false on failure and so never reaches the commit, which undoes the
    // archive copy together with the rest.
    const auto archived = [&] {
        db::Transaction t;
        if (!t.isActive())
            return false;
        db::Select q(QStringLiteral("SELECT TARIH, TUR, ") + kAmounts.join(QStringLiteral(", "))
                         + QStringLiteral(", ACIKLAMA, SIRA_NO, CRHID FROM Kasam WHERE SN = ?"),
                     {sn}, QStringLiteral("kasa_silinen"));
        // Covers a failed query and a row that no longer exists: both end in the same message,
        // with nothing archived.
        if (!q.next())
            return false;
        db::Values archive;
        for (const QString &c :
             {QStringLiteral("TARIH"), QStringLiteral("TUR"), QStringLiteral("ACIKLAMA"), QStringLiteral("SIRA_NO")})
            archive.append({c, q.value(c)});
        for (const QString &c : kAmounts)
            archive.append({c, Money::fromVariant(q.value(c)).toDouble()});
        archive.append({QStringLiteral("SILINME_TARIHI"),
                        formatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), Clock::now())});
        // Read before the query is closed, as the row's values are needed from it. A NULL link
        // reads as 0, the same as no link.
        const qint64 crhid = q.value(QStringLiteral("CRHID")).toLongLong();
        q.close();
        // The archive row keeps the SN of the cash row, and it is written before anything is
        // deleted.
        if (!db::insertRow(QStringLiteral("kasa_silinen"), {QStringLiteral("SN"), sn}, archive,
                           QStringLiteral("InsertSQL")))
            return false;
        // Expect::Any lets the cash row be deleted even if the linked movement no longer exists.
        // With LinkedMovement::None neither this step nor the next runs, and a linked movement
        // stays untouched.
        if (crhid != 0 && linked == LinkedMovement::Delete
            && !books::deleteMovement(crhid, db::Expect::Any, QStringLiteral("DELETE_RECORD_")))
            return false;
        if (crhid != 0 && linked == LinkedMovement::Unlink
            && !books::unlinkMovementFromCash(crhid, db::Expect::Any, QStringLiteral("Update_SQL_")))
            return false;
        return books::deleteCashRow(sn, db::Expect::One, QStringLiteral("TKASA")) && t.commit();
    }();
    if (!archived) {
        failed(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
        return false;
    }
    const char *line = linked == LinkedMovement::Delete ? "10" : linked == LinkedMovement::Unlink ? "11" : "12";
    // Logged only after the commit, so a failed delete leaves no line claiming it happened.
    WriteAppLog(QLatin1String(line) + QStringLiteral(":Delete from Kasam where SN = ") + QString::number(sn));
    return true;
}

} // namespace cash_book

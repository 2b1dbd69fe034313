// The tracking window's logic; see cheque_tracking.h.
#include "cheques/cheque_tracking.h"

#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace cheques {

namespace {

const QString kStep = QStringLiteral("VADESI_DOLANLAR_SQL");

// Dates are bound as yyyy-MM-dd text. In that form alphabetical order is date order, so the = of
// the due counts and the < and > of applySearch work on text too.
QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

// Each book has its own reminder setting, so a change for firm cheques leaves the customer page's
// reminder day alone.
int reminderDaysOf(Kind kind)
{
    return settings().number(kind == Kind::Firm ? u"x_cek_firma" : u"x_cek_musteri");
}

struct SearchField {
    const char *name;
    const char *column;
};

// The position in these lists is the contract between searchFieldNames, which fills the choice,
// and searchColumn, which turns the chosen index back into a column. Reordering moves both
// together. The state column differs by book: CEK_DURUMU for firm, CEK_DURUM for customer cheques.
const QList<SearchField> &fieldsOf(Kind kind)
{
    static const QList<SearchField> firm = {
        {"Para Türü", "PARATURU"},       {"Çeki Alan", "CEKI_ALAN"},     {"Banka Adı", "BANKA_ADI"},
        {"Banka Şubesi", "BANKA_SUBESI"}, {"Hesap Num.", "HESAP_NUMARASI"}, {"Çek Numarası", "CEK_NUMARASI"},
        {"Çek Durumu", "CEK_DURUMU"}};
    static const QList<SearchField> customer = {
        {"Para Türü", "PARATURU"},       {"Hesap Sahibi", "HESAPSAHIBI"}, {"Bankası", "BANKASI"},
        {"Şubesi", "SUBESI"},            {"Hesap No", "HESAPNO"},         {"Çek Numarası", "CEK_NUMARASI"},
        {"Çek Durumu", "CEK_DURUM"},     {"Ciro Eden", "CIRO_EDEN"},      {"Kime Ciro", "KIME_CIRO"},
        {"Tahsil Banka", "TAHSIL_BANKA"}, {"Tahsil Şube", "TAHSIL_SUBE"}, {"Kesideci", "KESIDECI"},
        {"Çek Takip No", "CEK_TAKIP_NO"}};
    return kind == Kind::Firm ? firm : customer;
}

} // namespace

std::optional<DueCounts> dueCounts(Kind kind, int reminderDays)
{
    // One statement with a positional placeholder serves both counts; only the bound day differs.
    const QString sql = dueCountSql(kind, QStringLiteral("?"));
    const QDate today = Clock::today();
    const std::optional<qint64> a = db::count(sql, {iso(today)}, kStep);
    if (!a)
        return std::nullopt;
    DueCounts counts{.today = *a};
    // With 0 reminder days the second count would repeat today's cheques, so it is skipped and
    // reminder stays 0.
    if (reminderDays > 0) {
        const std::optional<qint64> b = db::count(sql, {iso(today.addDays(reminderDays))}, kStep);
        if (!b)
            return std::nullopt;
        counts.reminder = *b;
    }
    return counts;
}

QString dueLabel(const DueCounts &c)
{
    // Both counts at zero give an empty label, so the heading does not stand without a number
    // after it.
    if (c.today <= 0 && c.reminder <= 0)
        return {};
    QString label = QStringLiteral("Vadesi Dolan Çek Sayısı >> ");
    if (c.today > 0)
        label += QStringLiteral(" Bugün : ") + QString::number(c.today);
    if (c.reminder > 0)
        label += QStringLiteral(" Uyarı Sistemine Göre : ") + QString::number(c.reminder);
    return label;
}

QString dueListCaption(Kind kind, const QString &rows, const QDate &due)
{
    return (kind == Kind::Firm ? QStringLiteral("Vadesi Dolan Firma Çekleri") : QStringLiteral("Vadesi Dolan Müşteri Çekleri"))
           + QStringLiteral(" [ Kayıt Sayısı : ") + rows + QStringLiteral(" | Vade Tarihi : ")
           + shortDate(due) + QStringLiteral(" ]");
}

RowColours rowColours(Kind kind)
{
    const Settings &s = settings();
    return {.dueColours = s.flag(u"CheckBox1"),
            .doneColours = s.flag(u"CheckBox4"),
            .dueText = s.colour(u"Panel1"),
            .dueBackground = s.colour(u"Panel2"),
            .doneBackground = s.colour(u"Panel3"),
            .doneText = s.colour(u"Panel4"),
            .reminderDays = reminderDaysOf(kind)};
}

std::optional<CellColours> colourOf(Kind kind, const RowColours &c, const QString &state, const QDate &due,
                                    const QDate &today)
{
    const Book &b = book(kind);
    // The done state is tested first, but a done row with doneColours off does not turn up in the
    // due colours either, as those ask for the open state.
    if (c.doneColours && state == b.doneState)
        return CellColours{c.doneBackground, c.doneText};
    // Only the two exact days match, not the days between. With today 10 March and 3 reminder
    // days, cheques due on 10 and 13 March are coloured, those of 11 and 12 March are not. With 0
    // days both tests name today.
    if (c.dueColours && state == b.openState && due.isValid()
        && (due == today || due == today.addDays(c.reminderDays)))
        return CellColours{c.dueBackground, c.dueText};
    return std::nullopt;
}

QStringList searchFieldNames(Kind kind)
{
    QStringList names;
    for (const SearchField &f : fieldsOf(kind))
        names << QString::fromUtf8(f.name);
    return names;
}

QString searchColumn(Kind kind, int index)
{
    const QList<SearchField> &fields = fieldsOf(kind);
    // An index outside the list, such as the -1 of an empty selection, falls back to the first
    // field, PARATURU.
    return QLatin1String(fields.value(index < 0 || index >= fields.size() ? 0 : index).column);
}

void settleRange(Kind kind, Search &s)
{
    if (kind != Kind::Firm)
        return;
    if (!s.start.isValid())
        s.start = Clock::today();
    if (!s.end.isValid())
        s.end = Clock::today();
    // This comes after both defaults because they can create the reversed range: start 20 May, end
    // empty and today 10 May first give end 10 May, which is then raised to 20 May.
    if (s.end < s.start)
        s.end = s.start;
}

void applySearch(db::Dataset &list, Kind kind, const Search &s)
{
    QStringList parts;
    // Trimming only decides whether there is a search text; the pattern is built from the text as
    // typed.
    if (!s.text.trimmed().isEmpty()) {
        parts << QStringLiteral("(") + db::likeCondition(searchColumn(kind, s.field), QStringLiteral(":S_TEXT"))
                     + QStringLiteral(")");
        list.setParam(QStringLiteral("S_TEXT"), db::likePattern(s.text, db::Match::Prefix));
    }
    switch (s.op) {
    case DateOperator::None: break;
    case DateOperator::Between:
        parts << QStringLiteral("((VADE_TARIHI >= :S_START) AND (VADE_TARIHI <= :S_END))");
        break;
    case DateOperator::After: parts << QStringLiteral("(VADE_TARIHI > :S_START)"); break;
    case DateOperator::Before: parts << QStringLiteral("(VADE_TARIHI < :S_START)"); break;
    }
    if (s.op != DateOperator::None) {
        // An empty date goes in as a null value. A comparison with SQL NULL is not true, so a
        // customer search with an operator but no date matches no rows instead of dropping the
        // condition.
        list.setParam(QStringLiteral("S_START"), s.start.isValid() ? QVariant(iso(s.start)) : QVariant());
        list.setParam(QStringLiteral("S_END"), s.end.isValid() ? QVariant(iso(s.end)) : QVariant());
    }
    // Each part carries its own brackets, so joining them with "and" cannot change how the AND
    // inside the Between part binds.
    list.setWhere(parts.isEmpty() ? QString() : QStringLiteral("WHERE ") + parts.join(QStringLiteral(" and ")));
}

void applyOrder(db::Dataset &list, const QString &field)
{
    list.setOrderBy(QStringLiteral("ORDER BY ") + field);
}

bool deleteCheque(Kind kind, qint32 id)
{
    db::Transaction t(chequeGone());
    // The chain stops at the first failure: no delete without an active transaction, and no commit
    // after a failed delete.
    return t.isActive()
           && db::deleteRow(book(kind).table, {QStringLiteral("OTO_SN"), id}, db::Expect::One, book(kind).dataset)
           && t.commit();
}

std::optional<bool> chequeExists(Kind kind, qint32 id)
{
    const std::optional<qint64> n = db::count(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OTO_SN = ?").arg(book(kind).table), {id}, book(kind).dataset);
    // A failed read must not pass for a missing cheque. Callers have to test the optional before
    // its value, since an optional holding false still tests as true.
    if (!n)
        return std::nullopt;
    return *n > 0;
}

} // namespace cheques

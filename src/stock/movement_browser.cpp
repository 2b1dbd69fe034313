// The stock movement browser's list logic; see movement_browser.h.
#include "stock/movement_browser.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/sqlformat.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"

#include <QSqlError>

namespace movement_browser {

namespace {

// Builds the SQL of the movement list, its totals and its grouped reports, and keeps the browser's
// options in the ini file. whereLine turns a filter into one WHERE line; the list holds it at a
// fixed position, and listWhere reads it back so that totalsRead can put the same condition on the
// totals. Totals are prepared in two stages: the statement text is composed at once, and the
// returned function runs it when called. The positions of the SQL lines are therefore shared
// knowledge between addDatasets, listWhere and totalsRead.
const QString kSection = QStringLiteral("STOK_HAREKET");
// Zero-based place of the blank line after the last join in HAREKET_SORGU. Adding or removing a
// line above it in addDatasets means changing this number too.
constexpr int kWhereLine = 8;

QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// The joins of the totals and the grouped reports: the list's, so that a
// condition on any of its columns holds there too.
const QStringList &reportJoins()
{
    static const QStringList lines{
        QStringLiteral("FROM         anastokgirisi INNER JOIN"),
        QStringLiteral("stokhareketi ON stokhareketi.STOK_REFID = anastokgirisi.REFID INNER JOIN"),
        QStringLiteral("depolar ON stokhareketi.DEPO_ID = depolar.GRP_ID INNER JOIN pt ON stokhareketi.PTID = pt.PTID")};
    return lines;
}

const QString kGrouped = QStringLiteral(
    "SELECT     anastokgirisi.STOK_KODU, anastokgirisi.CINSI, SUM(stokhareketi.GIREN) AS GIREN, "
    "SUM(stokhareketi.CIKAN) AS CIKAN, SUM(stokhareketi.GIREN - stokhareketi.CIKAN) AS FARK");
const QString kGroupedByCounterparty = QStringLiteral(
    "SELECT     anastokgirisi.STOK_KODU, anastokgirisi.CINSI, stokhareketi.ISLEMYAPILAN, "
    "SUM(stokhareketi.GIREN) AS GIREN, SUM(stokhareketi.CIKAN) AS CIKAN, "
    "SUM(stokhareketi.GIREN - stokhareketi.CIKAN) AS FARK");

// The SELECT and the GROUP BY are chosen by the same flag because the plain columns of the one
// have to appear in the other. The two placeholders are SQL comments, so the statement stays valid
// while they are unfilled.
QStringList groupedLines(bool byCounterparty)
{
    QStringList lines{byCounterparty ? kGroupedByCounterparty : kGrouped};
    lines << reportJoins();
    lines << QStringLiteral("/*Where*/")
          << (byCounterparty ? QStringLiteral("GROUP BY anastokgirisi.STOK_KODU, anastokgirisi.CINSI, "
                                              "stokhareketi.ISLEMYAPILAN")
                             : QStringLiteral("GROUP BY anastokgirisi.STOK_KODU, anastokgirisi.CINSI"))
          << QStringLiteral("/*Order By*/");
    return lines;
}

} // namespace

// The column text goes into the SQL unquoted, and whereLine accepts a filter column only if it
// equals one of these entries exactly, including its case.
const QList<SearchColumn> &searchColumns()
{
    static const QList<SearchColumn> columns{
        {1, QStringLiteral("Stok No"), QStringLiteral("Anastokgirisi.STOK_KODU")},
        {2, QStringLiteral("Stok Adı"), QStringLiteral("Anastokgirisi.CINSI")},
        {3, QStringLiteral("Stok Grubu"), QStringLiteral("Anastokgirisi.GRUBU")},
        {4, QStringLiteral("Satıcı / Müşteri"), QStringLiteral("Stokhareketi.ISLEMYAPILAN")},
        {5, QStringLiteral("Açıklama"), QStringLiteral("Stokhareketi.ACIKLAMA1")},
        {6, QStringLiteral("Evrak No"), QStringLiteral("Stokhareketi.EVRAKNO")},
        {7, QStringLiteral("Özel No"), QStringLiteral("Stokhareketi.OZELNO")},
    };
    return columns;
}

const SearchColumn &searchColumnByTag(int tag)
{
    for (const SearchColumn &c : searchColumns())
        if (c.tag == tag)
            return c;
    // An unknown tag falls back to the second entry, the stock name. The reference stays valid
    // because the list is static.
    return searchColumns().at(1);
}

// Each condition is written with a trailing AND, so that any combination can be chained without
// knowing which comes first. With only currency 1 the text is "( Stokhareketi.PTID = 1) AND ", and
// the result is "WHERE ( Stokhareketi.PTID = 1)".
QString whereLine(const Filter &f)
{
    QString text;
    bool known = false;
    for (const SearchColumn &c : searchColumns())
        known = known || c.column == f.column;
    // A typed % or _ is a character; an apostrophe is doubled.
    if (known && !f.text.isEmpty()) {
        // Match 1 looks for the text anywhere, 2 at the start and 3 for equality; another value
        // adds no text condition.
        if (f.match == 1 || f.match == 2) {
            const QString pattern = db::likePattern(f.text, f.match == 1 ? db::Match::Contains : db::Match::Prefix);
            text += QStringLiteral("( ") + db::likeCondition(f.column, SqlQuoted(pattern)) + QStringLiteral(") AND ");
        } else if (f.match == 3) {
            text += QStringLiteral("( ") + f.column + QStringLiteral(" = ") + SqlQuoted(f.text) + QStringLiteral(") AND ");
        }
    }
    // BETWEEN includes both end dates, and a start later than the end matches no row.
    if (f.dated)
        text += QStringLiteral("( Stokhareketi.TARIHI BETWEEN ") + SqlDate(f.start) + QStringLiteral(" AND ") +
                SqlDate(f.end) + QStringLiteral(") AND ");
    if (f.currency != -1)
        text += QStringLiteral("( Stokhareketi.PTID = ") + SqlInt(f.currency) + QStringLiteral(") AND ");
    if (f.warehouse != -1)
        text += QStringLiteral("( Stokhareketi.DEPO_ID = ") + SqlInt(f.warehouse) + QStringLiteral(") AND ");
    if (f.direction == 1)
        text += QStringLiteral("( Stokhareketi.GIREN <> 0 ) AND ");
    else if (f.direction == 2)
        text += QStringLiteral("( Stokhareketi.CIKAN <> 0 ) AND ");
    text = text.trimmed();
    // A single blank instead of an empty text fills the list's condition line just as addDatasets
    // first sets it.
    if (text.isEmpty())
        return QStringLiteral(" ");
    // After the trim the text ends in " AND", which is four characters with its leading space.
    // Changing the ending of the conditions above means changing this count.
    text.chop(4);
    return QStringLiteral("WHERE ") + text;
}

// The field is placed in the statement as it stands, so it has to be a column name the list's
// SELECT knows.
QString titleOrder(const QString &field) { return QStringLiteral("ORDER BY ") + field + QStringLiteral(" ASC;"); }

// The id after the date gives movements of the same day a fixed order between one reading and the
// next.
QString defaultOrder() { return QStringLiteral("ORDER BY Stokhareketi.TARIHI, Stokhareketi.REFID"); }

void addDatasets(DataModule &m)
{
    db::Dataset *list = m.addDataset(QStringLiteral("HAREKET_SORGU"));
    // The order of these lines matters: the blank one has to stay at kWhereLine, directly after
    // the joins and before the ordering line.
    list->setSqlLines({
        QStringLiteral("SELECT Anastokgirisi.REFID AS STOK_ID, Anastokgirisi.STOK_KODU, Anastokgirisi.CINSI, "
                       "Anastokgirisi.GRUBU, Stokhareketi.REFID AS HARID, Stokhareketi.TARIHI, "
                       "Stokhareketi.ISLEMYAPILAN, Stokhareketi.ACIKLAMA1, Stokhareketi.EVRAKNO, Stokhareketi.GIREN, "
                       "Stokhareketi.CIKAN, Stokhareketi.BIRIMI, Stokhareketi.FIYAT, Stokhareketi.TUTAR, "
                       "Stokhareketi.OZELNO, Stokhareketi.MODUL, Stokhareketi.MODUL_ID, Pt.PTVAL, Depolar.GRUPADI, "
                       "Stokhareketi.ISKONTO, Stokhareketi.KDV, Stokhareketi.ISK_TUT, Stokhareketi.KDV_TUT, "
                       "Stokhareketi.PTID, Stokhareketi.DEPO_ID"),
        QStringLiteral("FROM Anastokgirisi"),
        QStringLiteral("   INNER JOIN Stokhareketi"),
        QStringLiteral("   ON  (Stokhareketi.STOK_REFID = Anastokgirisi.REFID)  "),
        QStringLiteral("   INNER JOIN Pt"),
        QStringLiteral("   ON  (Stokhareketi.PTID = Pt.PTID)  "),
        QStringLiteral("   INNER JOIN Depolar"),
        QStringLiteral("   ON  (Stokhareketi.DEPO_ID = Depolar.GRP_ID) "),
        QStringLiteral(" "),
        QStringLiteral("/*Order By*/"),
    });
    list->setOrderBy(defaultOrder());
    list->setRowKey(QStringLiteral("Stokhareketi.REFID"));
    static const std::pair<const char *, const char *> captions[] = {
        {"GIREN", "Giren Miktar"}, {"CIKAN", "Çıkan Miktar"}, {"BIRIMI", "Birimi"}, {"STOK_KODU", "Stok Kodu"},
        {"CINSI", "Cinsi"}, {"TARIHI", "Tarihi"}, {"ISLEMYAPILAN", "Satıcı/Müşteri"}, {"ACIKLAMA1", "Açıklama"},
        {"EVRAKNO", "Evrak No"}, {"FIYAT", "Fiyat"}, {"TUTAR", "Tutar"}, {"KDV", "KDV"}, {"ISKONTO", "İskonto"},
        {"OZELNO", "Özel No"}, {"GRUBU", "Stok Grubu"}, {"GRUPADI", "Depo"}, {"ISK_TUT", "İsk.Tutarı"},
        {"KDV_TUT", "KDV Tutarı"}, {"MODUL", "Modül"}, {"PTVAL", "PT"}};
    for (const auto &[field, caption] : captions)
        list->setCaption(QLatin1String(field), QString::fromUtf8(caption));
    // These ids stay in the result and can be read by code; only their columns are not shown.
    for (const char *hidden : {"STOK_ID", "HARID", "MODUL_ID", "PTID", "DEPO_ID"})
        list->setFieldVisible(QLatin1String(hidden), false);

    // The count and both sums in one pass over the rows the list's condition passes.
    // The sums in whole ten-thousandths, exact.
    QStringList top{
        QStringLiteral("SELECT COUNT(*) AS SAYI, %1 AS GTUTAR, %2 AS CTUTAR")
            .arg(db::exactSum(QStringLiteral("CASE WHEN stokhareketi.GIREN <> 0 THEN stokhareketi.TUTAR END")),
                 db::exactSum(QStringLiteral("CASE WHEN stokhareketi.CIKAN <> 0 THEN stokhareketi.TUTAR END")))};
    top << reportJoins() << QStringLiteral("/*Where*/");
    m.addDataset(QStringLiteral("HARTOP"))->setSqlLines(top);
    m.addDataset(QStringLiteral("HARRAP1"))->setSqlLines(groupedLines(false));
    m.addDataset(QStringLiteral("HARRAP2"))->setSqlLines(groupedLines(true));
}

QString listWhere(const db::Dataset &list)
{
    const QStringList lines = list.sqlLines();
    return lines.size() > kWhereLine ? lines.at(kWhereLine) : QStringLiteral(" ");
}

// Composes the statement now and returns a function that runs it later. The function holds only
// the text and the direction, not the datasets, so a change to the list in between does not alter
// what it counts. It returns nothing when the totals dataset was not available or the read failed.
std::function<std::optional<Totals>()> totalsRead(const db::Dataset &list, int direction)
{
    db::Dataset *top = DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("HARTOP")) : nullptr;
    if (top)
        top->setSqlLine(4, listWhere(list));
    return [sql = top ? top->statement() : QString(), direction]() -> std::optional<Totals> {
        if (sql.isEmpty())
            return std::nullopt;
        db::Select top(sql, {}, QStringLiteral("HARTOP"));
        if (!top)
            return std::nullopt;
        Totals t;
        if (top.next()) {
            t.rows = top.value(QStringLiteral("SAYI")).toLongLong();
            // A direction's own condition already holds only its side.
            if (direction != 2)
                t.in = Money::fromRaw(top.value(QStringLiteral("GTUTAR")).toLongLong());
            if (direction != 1)
                t.out = Money::fromRaw(top.value(QStringLiteral("CTUTAR")).toLongLong());
        }
        return t;
    };
}

QStringList statusTexts(const std::optional<Totals> &t)
{
    // Without totals all four texts show the counting text. The default Totals below only lets the
    // same calls be made and its figures are never displayed then.
    const auto shown = [&t](Money m) { return t ? formatCurr(DefaultDisplayFormat, m.raw()) : db::countingText(); };
    const Totals v = t.value_or(Totals{});
    return {QStringLiteral(" Kayıt Sayısı : ") + (t ? QString::number(v.rows) : db::countingText()),
            QStringLiteral("Giriş Toplamı: ") + shown(v.in), QStringLiteral("Çıkış Toplamı: ") + shown(v.out),
            QStringLiteral("Bakiye: ") + shown(v.balance())};
}

// The default currency index is used only when none is stored. Both indexes come back as stored,
// without a check against the length of the lists they select from.
Options readOptions(int defaultCurrencyIndex)
{
    const IniFile ini(settingsFile());
    Options o;
    o.live = ini.readBool(kSection, QStringLiteral("ckgz_esanlisorgula"), false);
    o.dated = ini.readBool(kSection, QStringLiteral("chktarih"), false);
    o.currencyIndex = ini.readInteger(kSection, QStringLiteral("drp_pt"), defaultCurrencyIndex);
    o.warehouseIndex = ini.readInteger(kSection, QStringLiteral("drpDepolar"), 0);
    o.match = ini.readInteger(kSection, QStringLiteral("sh_Gezgin_olcut"), 2);
    // A match outside 1 to 3 would make whereLine ignore the typed text, so it becomes 2, the
    // prefix search.
    if (o.match < 1 || o.match > 3)
        o.match = 2;
    return o;
}

// The match is not among the keys written here; it is stored by writeMatch alone. The chain stops
// at the first failed write.
bool writeOptions(const Options &o)
{
    IniFile ini(settingsFile());
    return ini.writeBool(kSection, QStringLiteral("ckgz_esanlisorgula"), o.live)
           && ini.writeBool(kSection, QStringLiteral("chktarih"), o.dated)
           && ini.writeInteger(kSection, QStringLiteral("drp_pt"), o.currencyIndex)
           && ini.writeInteger(kSection, QStringLiteral("drpDepolar"), o.warehouseIndex);
}

bool writeMatch(int match)
{
    return IniFile(settingsFile()).writeInteger(kSection, QStringLiteral("sh_Gezgin_olcut"), match);
}

bool writeLive(bool on)
{
    return IniFile(settingsFile()).writeBool(kSection, QStringLiteral("ckgz_esanlisorgula"), on);
}

// Prepares the list's statement on its own connection without opening the list. An empty text
// means the engine accepted it, otherwise the engine's message comes back.
QString statementFault(const db::Dataset &list)
{
    QSqlError error;
    if (db::preparedStatement(list.statement(), list.database(), &error))
        return {};
    return db::engineMessage(error);
}

// The conditions are taken unchanged and must not be empty, since a bare WHERE is no valid
// statement.
QString builderWhere(const QString &conditions) { return QStringLiteral("WHERE ") + conditions; }

// The lines are set first because they replace the whole statement; a condition or order set
// before them would be lost. The condition may name any column of the list's tables, as the report
// uses the same joins.
bool openGroupedReport(db::Dataset &report, bool byCounterparty, const QString &where)
{
    report.close();
    report.setSqlLines(groupedLines(byCounterparty));
    report.setWhere(where);
    report.setOrderBy(byCounterparty
                          ? QStringLiteral("ORDER BY anastokgirisi.STOK_KODU, anastokgirisi.CINSI, stokhareketi.ISLEMYAPILAN")
                          : QStringLiteral("ORDER BY anastokgirisi.STOK_KODU, anastokgirisi.CINSI"));
    return report.open();
}

namespace {
// Returns -1 when the count could not be read, which keeps a failure apart from 0, no such row.
int rowsWith(const QString &sql, qint32 id)
{
    const auto n = db::count(sql, {id}, QStringLiteral("SQLFILTER"));
    return n ? int(*n) : -1;
}
} // namespace

int movementsWithId(qint32 refid)
{
    return rowsWith(QStringLiteral("SELECT COUNT(*) FROM stokhareketi WHERE REFID = ?"), refid);
}

// As with movementsWithId, a test for nonzero alone would take the -1 of a failed read for a found
// row; compare with greater than 0.
int invoicesWithId(qint32 chid)
{
    return rowsWith(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri_araci WHERE CHID = ?"), chid);
}

} // namespace movement_browser

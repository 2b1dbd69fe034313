// The cheque reports; see cheque_reports.h.
#include "cheques/cheque_reports.h"

#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

namespace cheque_reports {

namespace {

// Builds printable cheque lists with a total per currency. Each report function composes a WHERE
// text, gets the totals from totalsText and the rows from reportDataset, and gives both to
// layoutOf; customReport can hand out the opened rows instead. An empty optional means there is
// nothing to show, either because a read failed or because the user was told there are no cheques.
// The datasets belong to GlobalDataMod and are shared, one per kind for rows and one for totals,
// so a later report replaces the SQL of an earlier one.
const QString kAmountMask = QStringLiteral("#,###0.00");
// The order the cheques were entered in.
const QString kEntryOrder = QStringLiteral("ORDER BY OTO_SN");

// One printed column. The title is read as UTF-8 for its Turkish letters; the field must name a
// column of the kind's table, as the rows come from SELECT *.
struct Column {
    const char *title;
    const char *field;
    double width;
};

// Quotes each name and joins them with commas for an IN list. No names give empty text, so callers
// must see to that case.
QString listOf(const QStringList &names)
{
    QStringList quoted;
    for (const QString &n : names)
        quoted << SqlQuoted(n);
    return quoted.join(QStringLiteral(", "));
}

QString datasetOf(Kind kind) { return kind == Kind::Firm ? QStringLiteral("FIRMA_SQL") : QStringLiteral("MUSTERI_SQL"); }

void warn(const QString &message) { prompt::messageDlg(message, prompt::DlgType::Warning); }

// The firm's first layout adds up to 690 in widths and is printed upright; the other three come to
// 960 or 970 and go on a landscape page. Weigh a wider or added column against the orientation
// chosen in layoutOf.
QList<Column> columnsOf(Kind kind, Layout layout)
{
    if (kind == Kind::Firm && layout == Layout::First)
        return {{"VADE TARİHİ", "VADE_TARIHI", 80},  {"ÇEK TUTARI", "CEK_TUTARI", 100},
                {"PT", "PARATURU", 30},              {"ÇEK DURUMU", "CEK_DURUMU", 100},
                {"ÇEK NUMARASI", "CEK_NUMARASI", 110}, {"ÇEKİ ALAN", "CEKI_ALAN", 270}};
    if (kind == Kind::Firm)
        return {{"VADE TARİHİ", "VADE_TARIHI", 80},      {"ÇEK TUTARI", "CEK_TUTARI", 100},
                {"PT", "PARATURU", 30},                  {"ÇEK NUMARASI", "CEK_NUMARASI", 110},
                {"BANKA ADI", "BANKA_ADI", 150},         {"BANKA HESAP NUM.", "HESAP_NUMARASI", 150},
                {"ÇEKİ ALAN", "CEKI_ALAN", 230},         {"ÇEK DURUMU", "CEK_DURUMU", 120}};
    if (layout == Layout::First)
        return {{"VADE TA.", "VADE_TARIHI", 75},         {"ÇEKİN TUTARI", "CEK_TUTARI", 95},
                {"PT", "PARATURU", 30},                  {"ÇEKİN DURUMU", "CEK_DURUM", 100},
                {"BANKA ADI", "BANKASI", 110},           {"ÇEKİ VEREN", "KESIDECI", 130},
                {"TAHSİLE VERD. BANKA", "TAHSIL_BANKA", 130}, {"ÇEKİ CİRO EDEN", "CIRO_EDEN", 130},
                {"ÇEKİ CİRO ETTİĞİMİZ KİŞİ", "KIME_CIRO", 170}};
    return {{"HESAP SAHİBİ", "HESAPSAHIBI", 170}, {"BANKA ADI", "BANKASI", 120},
            {"BANKA ŞUBESİ", "SUBESI", 110},      {"HESAP NUMARASI", "HESAPNO", 120},
            {"ÇEK NUMARASI", "CEK_NUMARASI", 110}, {"VADE TA.", "VADE_TARIHI", 75},
            {"ÇEKİN TUTARI", "CEK_TUTARI", 95},   {"PT", "PARATURU", 30},
            {"ÇEK TAKİP NUMARASI", "CEK_TAKIP_NO", 130}};
}

void pageBands(report::Report &r, const QString &title)
{
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 46;
    auto &t = header.addLabel(title, 0, 2, 500, 22, QStringLiteral("Baslik"));
    t.font = report::Font::pixels(17, true);
    auto &printed = header.add<report::SystemText>(QStringLiteral("RaporTarihi"));
    printed.prefix = QStringLiteral("Rapor Tarihi : ");
    printed.value = report::SystemValue::Date;
    printed.setRect(0, 26, 220, 17);
    auto &page = header.add<report::SystemText>(QStringLiteral("SayfaNo"));
    page.prefix = QStringLiteral("Sayfa No: ");
    page.value = report::SystemValue::PageNumber;
    page.alignment = Qt::AlignRight;
    // The date and the page number are both placed at left 0, top 26, so the page number depends
    // on being aligned right against the band to stay clear of the date.
    page.alignToBand = true;
    page.setRect(0, 26, 120, 17);
}

} // namespace

QStringList currencyNames()
{
    return cheques::fileCurrencyNames().value_or(QStringList{QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")});
}

// Runs one sum per currency, in the order given. The where text must be empty or start with WHERE,
// and its conditions must be joined by AND: a bare OR would let the added currency test apply to
// only part of it.
std::optional<QString> totalsText(Kind kind, const QString &where, const QStringList &currencies)
{
    db::Dataset *sums = GlobalDataMod->ds(QStringLiteral("SQL_CEKTOP"));
    sums->setSqlLines({QStringLiteral("Select %1 AS TUTAR From %2")
                           .arg(db::exactSum(QStringLiteral("CEK_TUTARI")), cheques::book(kind).table),
                       where.isEmpty() ? QStringLiteral("WHERE PARATURU = ?") : where + QStringLiteral(" AND (PARATURU = ?)")});
    QString text;
    for (const QString &name : currencies) {
        const std::optional<QVariant> sum = db::value(sums->statement(), {name}, sums->objectName());
        // One failed sum drops the whole text, so a report never shows totals for only some of the
        // currencies.
        if (!sum)
            return std::nullopt;
        // A null sum reads as 0, so a currency without cheques still gets its line. layoutOf
        // relies on the \r\n ending to split the lines.
        text += name + QStringLiteral("\t: ") + formatCurr(TLDispMask, sum->toLongLong()) + QStringLiteral("\r\n");
    }
    return text;
}

// Takes open cheques due on exactly this day; older unpaid ones are not included.
QString dueWhere(Kind kind, const QDate &day)
{
    const cheques::Book &b = cheques::book(kind);
    return QStringLiteral("WHERE (%1 = %2) AND (VADE_TARIHI = %3)").arg(b.stateColumn, SqlQuoted(b.openState), SqlDate(day));
}

// " 15 " gives 15 and "-3" gives -3, while empty text, "abc" or "1.5" give 0. A result of 0
// therefore does not tell a typed zero from an unreadable answer.
int daysOf(const QString &answer)
{
    bool ok = false;
    const int n = answer.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The position of each item is the sortIndex that customOrder looks up, so both lists must change
// together. For a firm, item 6, "Kayit Tarihi", matches KAYIT_TARIHI; for a customer that is item
// 8.
QStringList sortItems(Kind kind)
{
    if (kind == Kind::Firm)
        return {"(yok)", "Vade Tarihi", "Çek Tutari", "Çek Durumu", "Çek Numarasi", "Çeki Alan", "Kayit Tarihi"};
    return {"(yok)",        "Vade Tarihi",  "Çek Tutari", "Çek Durumu",  "Çek Numarasi",
            "Hesap Sahibi", "Ciro Eden",    "Kime Ciro",  "Kayit Tarihi"};
}

// An empty choice sets no condition, so no states chosen means all states. The parties are bank
// names for firm cheques but account holders for customer cheques. Each condition stands in
// brackets and is joined by AND, as totalsText and withCurrencies add theirs behind it.
QString customWhere(Kind kind, const Custom &c)
{
    QStringList conditions;
    if (!c.states.isEmpty())
        conditions << QStringLiteral("(%1 IN (%2))").arg(cheques::book(kind).stateColumn, listOf(c.states));
    if (!c.parties.isEmpty())
        conditions << QStringLiteral("(%1 IN (%2))")
                          .arg(kind == Kind::Firm ? QStringLiteral("BANKA_ADI") : QStringLiteral("HESAPSAHIBI"),
                               listOf(c.parties));
    // BETWEEN includes both end days; a start later than the end matches nothing.
    if (c.range)
        conditions << QStringLiteral("(%1 BETWEEN %2 AND %3)")
                          .arg(c.recordDate ? QStringLiteral("KAYIT_TARIHI") : QStringLiteral("VADE_TARIHI"),
                               SqlDate(c.start), SqlDate(c.end));
    return conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// Needs at least one currency, since an empty list would leave nothing inside IN ().
QString withCurrencies(const QString &where, const QStringList &currencies)
{
    const QString in = QStringLiteral("(PARATURU IN (") + listOf(currencies) + QStringLiteral("))");
    return where.isEmpty() ? QStringLiteral("WHERE ") + in : where + QStringLiteral(" AND ") + in;
}

QString customOrder(Kind kind, int sortIndex, bool descending)
{
    static const QStringList firm = {{}, "VADE_TARIHI", "CEK_TUTARI", "CEK_DURUMU", "CEK_NUMARASI", "CEKI_ALAN",
                                     "KAYIT_TARIHI"};
    static const QStringList customer = {{},          "VADE_TARIHI", "CEK_TUTARI", "CEK_DURUM",   "CEK_NUMARASI",
                                         "HESAPSAHIBI", "CIRO_EDEN",   "KIME_CIRO",  "KAYIT_TARIHI"};
    // value() gives empty text for an index outside the list, so -1 or a too large index means no
    // sorting, just like item 0.
    const QString column = (kind == Kind::Firm ? firm : customer).value(sortIndex);
    if (column.isEmpty())
        return {};
    return QStringLiteral("ORDER BY ") + column + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

// Only sets the SQL; the rows are read later by countRows, open or layoutOf. The pointer stays
// owned by the data module, and the next call for the same kind changes the dataset behind it.
db::Dataset *reportDataset(Kind kind, const QString &where, const QString &order)
{
    db::Dataset *rows = GlobalDataMod->ds(datasetOf(kind));
    rows->close();
    rows->setSqlLines({QStringLiteral("SELECT * FROM ") + cheques::book(kind).table, where, order});
    return rows;
}

std::optional<report::Document> layoutOf(Kind kind, Layout layout, const QString &title, const QString &totals,
                                         const db::Dataset &rows)
{
    const bool firm = kind == Kind::Firm;
    report::Report r;
    r.title = firm ? QStringLiteral("FİRMA ÇEKLERİ") : QStringLiteral("ALINAN ÇEKLER");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = firm && layout == Layout::First ? report::PageSetup::Orientation::Portrait
                                                         : report::PageSetup::Orientation::Landscape;
    r.printIfEmpty = true;
    pageBands(r, title);
    report::Band &heads = r.band(report::BandType::ColumnHeader);
    heads.height = 20;
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 17;
    double left = 0;
    // Heading and cell take the same left and width, which keeps them in line, with a gap of 4
    // between columns. The firm's first layout starts its columns at 0, 84, 188 and so on.
    for (const Column &c : columnsOf(kind, layout)) {
        auto &head = heads.addLabel(QString::fromUtf8(c.title), left, 2, c.width);
        head.frame.bottom = true;
        auto &cell = detail.addData(QLatin1String(c.field), left, 0, c.width, 17, QLatin1String(c.field));
        // Only the amount is right-aligned and masked; other fields print as they come.
        if (QLatin1String(c.field) == QLatin1String("CEK_TUTARI")) {
            head.alignment = Qt::AlignRight;
            cell.alignment = Qt::AlignRight;
            cell.mask = kAmountMask;
        }
        left += c.width + 4;
    }
    // The totals text ends with a line break, so empty parts are skipped; otherwise a blank line
    // would add to the height. Three currencies give a band of 30 + 51 = 81 and a memo 53 high.
    const QStringList lines = totals.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 30 + 17 * lines.size();
    summary.frame.top = true;
    summary.addLabel(QStringLiteral("Toplamlar :"), 0, 4, 100);
    auto &memo = summary.add<report::Memo>(
        QStringLiteral("%1_top_%2").arg(firm ? QStringLiteral("firma") : QStringLiteral("musteri")).arg(layout == Layout::First ? 1 : 2));
    memo.lines = lines;
    memo.setRect(104, 4, 300, 17 * lines.size() + 2);
    auto &count = summary.addExpression(QStringLiteral("'Listelenen Kayıt Sayısı : ' + COUNT"), 420, 4, 280, 17,
                                        QStringLiteral("KayitSayisi"));
    count.alignment = Qt::AlignRight;

    // Runs the dataset's statement as a select of its own, so the dataset need not be open. A
    // failed read returns before any layout is made.
    db::Select select(rows.statement(), QVariantList{}, rows.objectName());
    if (!select)
        return std::nullopt;
    report::SqlRowSource source(std::move(select));
    return r.layout(source);
}

std::optional<report::Document> allReport(Kind kind, bool gridHasRows)
{
    // Relies on the caller's word that its grid has rows instead of counting them, and then
    // reports the whole table, not the grid's selection.
    if (!gridHasRows) {
        warn(QStringLiteral("\r\nRaporlanacak kayıt yok."));
        return std::nullopt;
    }
    const std::optional<QString> totals = totalsText(kind, {}, currencyNames());
    if (!totals)
        return std::nullopt;
    const QString title = kind == Kind::Firm ? QStringLiteral("FİRMA ÇEK RAPORU") : QStringLiteral("MÜŞTERİ ÇEK RAPORU");
    return layoutOf(kind, Layout::First, title, *totals, *reportDataset(kind, {}, kEntryOrder));
}

std::optional<report::Document> dueReport(Kind kind, const QDate &day, const QString &emptyMessage)
{
    const QString where = dueWhere(kind, day);
    const db::Dataset *rows = reportDataset(kind, where, kEntryOrder);
    // Counting first lets an empty day end with the caller's message before any totals are read. A
    // negative count is a failed read and ends without a message here.
    const int n = rows->countRows();
    if (n < 0)
        return std::nullopt;
    if (n == 0) {
        warn(emptyMessage);
        return std::nullopt;
    }
    // Uses the same where text as the rows, so the totals cover exactly the listed cheques if
    // currencyNames holds all their currencies. The sums run on another dataset and leave the SQL
    // in rows intact.
    const std::optional<QString> totals = totalsText(kind, where, currencyNames());
    if (!totals)
        return std::nullopt;
    const QString title = kind == Kind::Firm ? QStringLiteral("FİRMA ÇEK RAPORU") : QStringLiteral("MÜŞTERİ ÇEK RAPORU");
    return layoutOf(kind, Layout::First, title, *totals, *rows);
}

std::optional<CustomResult> customReport(Kind kind, const Custom &c)
{
    const QString where = customWhere(kind, c);
    // The totals get the where text without the currency list, because totalsText adds its own
    // test for each currency; the rows below need the list added.
    const std::optional<QString> totals = totalsText(kind, where, c.currencies);
    if (!totals)
        return std::nullopt;
    db::Dataset *rows = reportDataset(kind, withCurrencies(where, c.currencies), customOrder(kind, c.sortIndex, c.descending));
    const int n = rows->countRows();
    if (n < 0)
        return std::nullopt;
    if (n == 0) {
        warn(QStringLiteral("\r\nBelirlediğiniz Kriterlere Uyan Çek Kaydı Bulunamadı."));
        return std::nullopt;
    }
    if (c.output == Output::Export) {
        // An export returns the opened dataset itself, without a document. The caller must finish
        // with it before another report of this kind, as reportDataset closes it.
        if (!rows->open())
            return std::nullopt;
        return CustomResult{.exportRows = rows};
    }
    std::optional<report::Document> doc =
        layoutOf(kind, c.output == Output::First ? Layout::First : Layout::Second, c.title, *totals, *rows);
    if (!doc)
        return std::nullopt;
    return CustomResult{.document = std::move(doc)};
}

} // namespace cheque_reports

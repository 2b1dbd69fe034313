// The stock browser's list logic; see stock_browser.h.
#include "stock/stock_browser.h"

#include "core/globals.h"
#include "core/readers.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "stock/stock_picker.h"

namespace stock_browser {

namespace {

const QString kAyarlar = QStringLiteral("AYARLAR");
// A marker for the search menu; conditionLine turns it into a test on STOK_KODU.
const QString kBarcode = QStringLiteral("BARKOD");
const QString kSelect = QStringLiteral("SELECT * FROM AnaStokgirisi");
// One sum per card read, through the stock sums index led by STOK_REFID,
// inside the list's own statement.
const QString kSelectWithBalance =
    QStringLiteral("SELECT AnaStokgirisi.*, (SELECT SUM(GIREN - CIKAN) FROM stokhareketi "
                   "WHERE stokhareketi.STOK_REFID = AnaStokgirisi.REFID) AS BKY FROM AnaStokgirisi");

// AppDir is joined as it stands, so it has to end with a separator.
QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// The value as a LIKE pattern that matches only itself.
QString exactPattern(const QString &value)
{
    QString p = value;
    // The backslash goes first; done later, it would double the backslashes added for % and _. The
    // value 50%_a becomes 50\%\_a.
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    p.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    p.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return p;
}

} // namespace

// The list is built once and the reference stays valid. It also serves conditionLine as the set of
// columns it accepts.
const QList<SearchField> &searchFields()
{
    static const QList<SearchField> fields{
        {QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU")},
        {QStringLiteral("Barkod No"), kBarcode},
        {QStringLiteral("Stok Adı"), QStringLiteral("CINSI")},
        {QStringLiteral("Açıklama 1"), QStringLiteral("ACIKLAMA1")},
        {QStringLiteral("Açıklama 2"), QStringLiteral("ACIKLAMA2")},
        {QStringLiteral("Özel Kod-1"), QStringLiteral("OZELKOD1")},
        {QStringLiteral("Özel Kod-2"), QStringLiteral("OZELKOD2")},
        {QStringLiteral("Raf No"), QStringLiteral("RAFNO")},
        {QStringLiteral("Göz No"), QStringLiteral("GOZNO")},
    };
    return fields;
}

// An index into searchFields(), counted from 0, so reordering that list changes the default.
int defaultSearchField() { return 2; }

QString conditionLine(const Query &q)
{
    const QString lists = stock::tickedListsCondition(q.units, q.classes, q.groups);
    QString search;
    const QString value = q.value.trimmed();
    if (!value.isEmpty()) {
        if (q.column == kBarcode) {
            // The barcode is first translated to a stock code, and the list is then searched for
            // exactly that code.
            const QString code = GetBar2StokNo(value);
            if (!code.isEmpty())
                search = QStringLiteral("(STOK_KODU = ") + SqlQuoted(code) + QLatin1Char(')');
        } else {
            // The column name enters the statement as plain text, so it must be one of
            // searchFields(); with another name no search condition is built.
            bool known = false;
            for (const SearchField &f : searchFields())
                known = known || f.column == q.column;
            if (known) {
                // Escaped before the wildcards are added, so that only those act as wildcards.
                // With joker "kalem" becomes "kalem%", with inside as well "%kalem%", and without
                // joker it stays "kalem".
                QString pattern = exactPattern(value);
                if (q.joker)
                    pattern = q.inside ? QLatin1Char('%') + pattern + QLatin1Char('%') : pattern + QLatin1Char('%');
                search = QLatin1Char('(') + db::likeCondition(q.column, SqlQuoted(pattern)) + QLatin1Char(')');
            }
        }
    }
    if (!lists.isEmpty() && !search.isEmpty())
        return QStringLiteral("Where ") + lists + QStringLiteral(" and ") + search;
    // At most one of the two is filled here, so joining them yields just that one.
    if (!lists.isEmpty() || !search.isEmpty())
        return QStringLiteral("Where ") + lists + search;
    return QStringLiteral(" ");
}

QString orderLine(const QString &column, bool descending)
{
    return QStringLiteral("Order By ") + column + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

QString naturalOrder() { return QStringLiteral("Order By REFID ASC"); }

bool refusedInSearch(QChar c)
{
    return QStringView(u"!\"%'*;^").contains(c);
}

// A missing key gives the default passed here, which matches the initial values in Options.
Options readOptions()
{
    const IniFile ini(settingsFile());
    Options o;
    o.joker = ini.readBool(kAyarlar, QStringLiteral("stokjoker"), false);
    o.live = ini.readBool(kAyarlar, QStringLiteral("seask"), false);
    o.inside = ini.readBool(kAyarlar, QStringLiteral("icerisinde_ara"), false);
    o.loadAll = ini.readBool(kAyarlar, QStringLiteral("chkKartListe"), true);
    o.descending = ini.readBool(kAyarlar, QStringLiteral("szasirala"), false);
    return o;
}

// The key must be spelled as in readOptions, or the stored value is not read back.
bool writeOption(const QString &key, bool on)
{
    return IniFile(settingsFile()).writeBool(kAyarlar, key, on);
}

void setUpListStatement(db::Dataset &list)
{
    list.setSqlLines({kSelect, QStringLiteral(" "), QStringLiteral("/*Order By*/")});
    list.setOrderBy(naturalOrder());
    // BKY is the raw sum of the statement; the user sees it through the calculated column BAKIYE,
    // so the raw column stays hidden.
    list.setFieldVisible(QStringLiteral("BKY"), false);
    list.setFieldVisible(QStringLiteral("REFID"), false);
    // The main window switches the balance on and off; the statement
    // follows that switch when the list opens.
    list.setBeforeOpen([](db::Dataset &d) {
        d.setSqlLine(0, d.autoCalcFields() ? kSelectWithBalance : kSelect);
        // Without the balance the column would stand empty.
        d.setFieldVisible(QStringLiteral("BAKIYE"), d.autoCalcFields());
    });
    list.setOnCalcFields([](db::Dataset &d, int row) {
        d.setCalculated(row, QStringLiteral("BAKIYE"), d.value(row, QStringLiteral("BKY")));
    });
    static const std::pair<const char *, const char *> captions[] = {
        {"STOK_KODU", "Stok No"}, {"CINSI", "Stok Adı"}, {"BIRIMI", "Birimi"}, {"SINIFI", "Sınıfı"},
        {"GRUBU", "Grubu"}, {"ACIKLAMA1", "Açıklama 1"}, {"ACIKLAMA2", "Açıklama 2"},
        {"AF_KDV_DAHIL", "Alış Fiyat KDV Dahil"}, {"SF_KDV_DAHIL", "Satış Fiyat KDV Dahil"},
        {"KRITIK", "Kritik Miktar"}, {"KDV", "KDV Oranı"}, {"ISKONTO", "İskonto Oranı"},
        {"OZELKOD1", "Özel Kod 1"}, {"OZELKOD2", "Özel Kod 2"}, {"RAFNO", "Raf No"}, {"GOZNO", "Göz No"},
        {"KYTR", "Kayıt Tarihi"}, {"BAKIYE", "BAKİYE"}};
    // Field names are plain ASCII, but the captions hold Turkish letters and must be read as
    // UTF-8.
    for (const auto &[field, caption] : captions)
        list.setCaption(QLatin1String(field), QString::fromUtf8(caption));
    for (const char *f : {"AFIY1", "SFIY1", "AFIY2", "SFIY2", "AFIY3", "SFIY3"})
        list.setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, QStringLiteral("#,###0.00")});
}

std::optional<qint64> cardCount()
{
    return db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi"), {}, QStringLiteral("RCRD_CNT"));
}

// 0 means the card is gone, which the caller can tell from the -1 of a failed read.
int cardsWithId(qint32 refid)
{
    const auto n = db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi WHERE REFID = ?"), {refid},
                             QStringLiteral("SQLFILTER"));
    return n ? int(*n) : -1;
}

Listing listingOf(const db::Dataset &list)
{
    Listing l;
    const QStringList lines = list.sqlLines();
    if (lines.size() > 1)
        l.where = lines.at(1).trimmed();
    l.order = list.orderBy().trimmed();
    // A closing ";" would end a statement that goes on after the order, so it is cut off.
    if (l.order.endsWith(QLatin1Char(';')))
        l.order.chop(1);
    // Tested after the cut, so an order consisting of just ";" also falls back to the natural one.
    if (l.order.isEmpty())
        l.order = naturalOrder();
    return l;
}

} // namespace stock_browser

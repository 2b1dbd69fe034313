// The account windows' printed layouts; see account_layouts.h.
#include "accounts/account_layouts.h"

#include "platform/report/report.h"

#include <QHash>

namespace account_layouts {

namespace {

using report::Band;
using report::BandType;

// One mask for the amount cells and for the SUM totals under them, so that a column and its total
// print in the same form.
const QString kAmount = QStringLiteral("#,###0.00");
// Height of the detail band and of the row-number cell. setRowHeight() may replace it on a
// finished report.
constexpr double kRowHeight = 17;

// The kind picks the element listLayout() makes: Expression hands the field over as a formula,
// RowNumber ignores it, the rest bind it as a data field. Amount alone adds right alignment and
// the kAmount mask; Date is laid out just as Text is.
enum class Kind { Text, Date, Amount, Expression, RowNumber };

// Filled by position, both in the helpers below and in bare braces, so a new member belongs at the
// end with a default.
struct Column {
    QString caption;
    QString field;  // the expression for Expression
    // The next column starts at this width plus a gap of 4.
    double width;
    Kind kind = Kind::Text;
    // Left empty, the column title gets no name and keeps the caption given here.
    QString titleName;  // a caller-filled title's element name
};

// What a list layout holds besides its columns.
struct Design {
    // Goes both into the report's title and into the label "Baslik" at the head of the page.
    QString title;
    bool landscape = false;
    // listLayout() does not read this; callers get it through datasetOf() and bind the data
    // themselves.
    QString dataset;
    QList<Column> columns;
    // Entries are compared with Column::field, so a name that matches no column prints no total.
    QStringList sums;            // summed under "ALT TOPLAMLAR"
    bool rowCount = false;       // "Kayıt Sayısı : "
    bool account = false;        // "CARİ NO", "CARİ TİCARİ ÜNVANI"
    bool accountGroup = false;   // and "CARİ GRUBU"
    // Drawn beside the account lines and read only where account is set.
    bool balanceBlock = false;   // BORÇ / ALACAK / BAKİYE / RİSK by TL, €, $
    // Moves the page number from the header to a footer band, which also frees its line in the
    // header unless another heading needs it.
    bool footerPageNumber = false;
    bool reportDate = false;     // "Rapor Tarihi : " date and time
    bool termHeader = false;     // "Tarih Aralığı", "İşlem Şekli"
    bool totalsLabel = false;    // one caller-filled label under the list
    bool nineValueTable = false; // Borç / Alacak / Bakiye by TL, EURO, USD
    // The header panel needs account as well; the summary part does not.
    bool wizard = false;         // rpt_cari_ha2's balance panel and summary
};

// Captions hold Turkish letters and are read as UTF-8, while field names are read as Latin-1 and
// so must stay plain ASCII.
Column text(const char *caption, const char *field, double width)
{
    return {QString::fromUtf8(caption), QLatin1String(field), width};
}
// Dates share one fixed width, and no mask is set for them here or in listLayout().
Column date(const char *caption, const char *field)
{
    return {QString::fromUtf8(caption), QLatin1String(field), 62, Kind::Date};
}
// A titleName such as "BaslikTL" lets the caller find the column title and write another caption
// into it. Without one the title label has an empty name.
Column amount(const char *caption, const char *field, double width = 78, const char *titleName = "")
{
    return {QString::fromUtf8(caption), QLatin1String(field), width, Kind::Amount, QLatin1String(titleName)};
}
// The caption is empty, but the title label is still made, so the underline of the heading row
// runs on over this column.
Column currency() { return {QString(), QStringLiteral("PTVAL"), 30}; }

// Built once, on the first call, and kept until the program ends, so the reference and what it
// holds stay valid. "rpt_cari" is absent because make() builds that card by code of its own.
const QHash<QString, Design> &designs()
{
    static const QHash<QString, Design> all = [] {
        QHash<QString, Design> d;
        const QList<Column> harlistColumns = {date("İşlem Tarihi", "KTARIHI"), text("Açıklama", "ACIKLAMA", 200),
                                              text("İşlem Şekli", "GRUPADI", 110), amount("Borç", "BORC"),
                                              amount("Alacak", "ALACAK"), amount("Bakiye", "BAKIYE1"), currency()};
        // The named initializers must follow the order in which Design declares its members; those
        // left out keep their defaults. The row-number column is written in braces because no
        // helper makes that kind, and its field is empty as nothing is read for it.
        d.insert(QStringLiteral("rpt_cari_ba"),
                 {.title = QStringLiteral("CARİ B/A LİSTESİ"),
                  .dataset = QStringLiteral("CaribaLst"),
                  .columns = {{QStringLiteral("SN"), QString(), 30, Kind::RowNumber}, text("CARİ NO", "CARIKODU", 80),
                              text("CARİ TİCARİ ÜNVANI", "UNVANI", 200), text("GSM", "GSM", 80),
                              amount("TL BAKİYE", "TL_BAKIYE", 78, "BaslikTL"),
                              amount("€ BAKİYE", "EU_BAKIYE", 78, "BaslikEUR"),
                              amount("$ BAKİYE", "US_BAKIYE", 78, "BaslikUSD")},
                  .sums = {QStringLiteral("TL_BAKIYE"), QStringLiteral("EU_BAKIYE"), QStringLiteral("US_BAKIYE")},
                  .rowCount = true});
        // Column positions follow from the widths: 62, 190, 100, 62, 78, 78 and 30 with gaps of 4
        // start at 0, 66, 260, 364, 430, 512 and 594, and end at 624. With the page number in the
        // footer and no other heading line, the account block starts at 28, right under the title.
        d.insert(QStringLiteral("rpt_cari_ha"),
                 {.title = QStringLiteral("CARİ HAREKET LİSTESİ"),
                  .dataset = QStringLiteral("RCAHA"),
                  .columns = {date("İşlem Tarihi", "KTARIHI"), text("Açıklama", "ACIKLAMA", 190),
                              text("İşlem Şekli", "GRUPADI", 100), date("Vade Tarihi", "VADE_TARIHI"),
                              amount("Borç", "BORC"), amount("Alacak", "ALACAK"), currency()},
                  .account = true,
                  .balanceBlock = true,
                  .footerPageNumber = true});
        // No sums, label or table is asked for, so listLayout() makes no summary band at all.
        d.insert(QStringLiteral("rpt_cari_tlf"),
                 {.title = QStringLiteral("CARİ TELEFON LİSTESİ"),
                  .dataset = QStringLiteral("CKSOR"),
                  .columns = {text("Cari No", "CARIKODU", 80), text("Cari Ünvanı", "UNVANI", 220),
                              text("Telefon 1", "TEL1", 95), text("Telefon 2", "TEL2", 95), text("Faks", "FAKS", 95),
                              text("GSM", "GSM", 95)}});
        // The six columns end at 1040 units, which takes the landscape page. The two address
        // columns share a caption and differ by field.
        d.insert(QStringLiteral("rpt_cari_adres"),
                 {.title = QStringLiteral("CARİ ADRES LİSTESİ"),
                  .landscape = true,
                  .dataset = QStringLiteral("CKSOR"),
                  .columns = {text("Cari No", "CARIKODU", 80), text("Cari Ünvanı", "UNVANI", 220), text("İl", "IL", 90),
                              text("İlçe", "ILCE", 90), text("Adres", "ADRES1", 270), text("Adres", "ADRES2", 270)}});
        // Prints like rpt_cari_ba but reads other field names from another dataset. The title
        // names are the same in both, so one piece of caller code can fill either.
        d.insert(QStringLiteral("rpt_cari_ba_list"),
                 {.title = QStringLiteral("CARİ B/A LİSTESİ"),
                  .dataset = QStringLiteral("CKSOR"),
                  .columns = {text("CARİ NO", "CARIKODU", 80), text("CARİ TİCARİ ÜNVANI", "UNVANI", 220),
                              text("GSM", "GSM", 90), amount("TL BAKİYE", "CBAKIYE1", 78, "BaslikTL"),
                              amount("€ BAKİYE", "CBAKIYE2", 78, "BaslikEUR"),
                              amount("$ BAKİYE", "CBAKIYE3", 78, "BaslikUSD")},
                  .sums = {QStringLiteral("CBAKIYE1"), QStringLiteral("CBAKIYE2"), QStringLiteral("CBAKIYE3")}});
        d.insert(QStringLiteral("rpt_cari_harlist"),
                 {.title = QStringLiteral("CARİ HAREKET LİSTESİ"),
                  .dataset = QStringLiteral("SQL_CaHa"),
                  .columns = harlistColumns,
                  .account = true,
                  .accountGroup = true,
                  .balanceBlock = true});
        // The three text columns come first; the loop below appends nine amounts after them, and
        // the sums rely on that order.
        QList<Column> ba2 = {text("CARİ NO", "CARIKODU", 70), text("CARİ TİCARİ ÜNVANI", "UNVANI", 170),
                             text("GSM", "GSM", 80)};
        // Currency is the outer loop, so the three sides of one currency stand together: TL debit,
        // credit and balance, then those of EU, then those of US.
        for (const char *c : {"TL", "EU", "US"})
            for (const char *side : {"BORC", "ALACAK", "BAKIYE"}) {
                const QString currency = QLatin1String(c) == QLatin1String("TL")   ? QStringLiteral("TL")
                                         : QLatin1String(c) == QLatin1String("EU") ? QStringLiteral("€")
                                                                                  : QStringLiteral("$");
                const QString sideCaption = QLatin1String(side) == QLatin1String("BORC")     ? QStringLiteral("BORÇ")
                                            : QLatin1String(side) == QLatin1String("ALACAK") ? QStringLiteral("ALACAK")
                                                                                            : QStringLiteral("BAKİYE");
                // The field keeps the short code while the title's name takes the long one: "EU"
                // with "BORC" gives the caption "€ BORÇ", the field EU_BORC and the title name
                // BaslikEUR_BORC. Callers that fill titles must use the long form.
                const QString name = QStringLiteral("Baslik%1_%2")
                                         .arg(QLatin1String(c) == QLatin1String("TL")   ? QStringLiteral("TL")
                                              : QLatin1String(c) == QLatin1String("EU") ? QStringLiteral("EUR")
                                                                                       : QStringLiteral("USD"),
                                              QLatin1String(side));
                ba2 << Column{currency + QLatin1Char(' ') + sideCaption,
                              QLatin1String(c) + QLatin1Char('_') + QLatin1String(side), 76, Kind::Amount, name};
            }
        QStringList ba2Sums;
        // Starts at 3 to pass over the text columns, so that each of the nine amounts is summed.
        // Another column put in front of the loop's needs this index raised with it.
        for (int i = 3; i < ba2.size(); ++i)
            ba2Sums << ba2[i].field;
        d.insert(QStringLiteral("rpt_cari_ba2"), {.title = QStringLiteral("CARİ B/A LİSTESİ"),
                                                  .landscape = true,
                                                  .dataset = QStringLiteral("CaribaLst"),
                                                  .columns = ba2,
                                                  .sums = ba2Sums});
        // balanceBlock stays off here, since the wizard panel takes the same right-hand part of
        // the header, from the same top, and the two would print over each other.
        d.insert(QStringLiteral("rpt_cari_ha2"),
                 {.title = QStringLiteral("CARİ HAREKET LİSTESİ"),
                  .dataset = QStringLiteral("SQL_CaHa_Rap"),
                  .columns = {date("İşlem Tarihi", "KTARIHI"), text("Açıklama", "ACIKLAMA", 230),
                              text("İşlem Şekli", "GRUPADI", 120), amount("Borç", "BORC", 90),
                              amount("Alacak", "ALACAK", 90), currency()},
                  .account = true,
                  .footerPageNumber = true,
                  .wizard = true});
        // The report date stands at the left of the first heading line and the page number at the
        // right of the same line, so the two cost one line together.
        d.insert(QStringLiteral("cari_bab_rap"),
                 {.title = QStringLiteral("CARİ   BORÇ | ALACAK | BAKİYE   LİSTESİ"),
                  .dataset = QStringLiteral("Caribablist"),
                  .columns = {text("Cari No", "CARIKODU", 80), text("Ticari Ünvanı", "UNVANI", 230),
                              amount("Borç", "BORC", 80), amount("Alacak", "ALACAK", 80),
                              amount("Bakiye", "BAKIYE", 80), amount("Risk", "RISK", 80)},
                  .sums = {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"),
                           QStringLiteral("RISK")},
                  .reportDate = true});

        // Quantity and unit price are amounts too, so they are right-aligned and carry the
        // two-decimal mask; their width comes from the report library's constant.
        d.insert(QStringLiteral("rpt_cari_harlist2"),
                 {.title = QStringLiteral("CARİ HAREKET LİSTESİ"),
                  .landscape = true,
                  .dataset = QStringLiteral("SQL_CaHa"),
                  .columns = {date("İşlem Tarihi", "KTARIHI"), text("Açıklama", "ACIKLAMA", 220),
                              text("İşlem Şekli", "GRUPADI", 110), date("Vade Tarihi", "VADE_TARIHI"),
                              amount("Miktarı", "MIKTAR", report::kAmountFieldUnits), text("Birimi", "BIRIM", 50),
                              amount("Birim Fiyatı", "BIRIM_FIYAT", report::kAmountFieldUnits),
                              amount("Borç", "BORC"),
                              amount("Alacak", "ALACAK"), amount("Bakiye", "BAKIYE1"), currency()},
                  .account = true,
                  .accountGroup = true,
                  .balanceBlock = true,
                  .footerPageNumber = true});
        // Makes the four term lists from two choices: landscape adds three columns, paid swaps the
        // date field and the dataset. No sums are set; the totals come as one text that the caller
        // writes into the label "Toplamlar".
        const auto term = [](bool landscape, bool paid) {
            const Column day = paid ? date(landscape ? "Ödeme Trh." : "Ödeme Tarihi", "ODEME_TARIHI")
                                    : date("Vade Tarihi", "TAKSIT_TARIH");
            QList<Column> columns = {text("Cari No", "CARIKODU", 70), text("Ticari Ünvanı", "UNVANI", 170),
                                     text("Telefon 1", "TEL1", 80), text("Telefon 2", "TEL2", 80),
                                     text("GSM", "GSM", 80), day};
            // Put in before the amount, so that the amount and its currency end the row in both
            // forms. The columns end at 678 units without these three and at 1000 with them.
            if (landscape)
                columns << text("Evrak No", "EVRAKNO", 70) << text("İşlem Türü", "GRUPADI", 90)
                        << text("Açıklama", "ACIKLAMA", 150);
            columns << amount("Toplam Tutar", "TAKSIT_TUTAR") << currency();
            return Design{.title = QStringLiteral("VADELİ CARİ HAREKET LİSTESİ"),
                          .landscape = landscape,
                          .dataset = paid ? QStringLiteral("SQL_KapaliListe") : QStringLiteral("SQL_VadeliListe"),
                          .columns = columns,
                          .termHeader = true,
                          .totalsLabel = true};
        };
        // In the four names "2" stands for landscape and a closing "x" for the paid list; dataset
        // and columns follow from the two flags.
        d.insert(QStringLiteral("rpt_vadeli_rap"), term(false, false));
        d.insert(QStringLiteral("rpt_vadeli_rap2"), term(true, false));
        d.insert(QStringLiteral("rpt_vadeli_rapx"), term(false, true));
        d.insert(QStringLiteral("rpt_vadeli_rap2x"), term(true, true));

        // The totals by currency are empty named labels in the summary, not SUM expressions, so
        // they stay blank until the caller fills them.
        d.insert(QStringLiteral("rpt_hareketler1"),
                 {.title = QStringLiteral("CARİ HAREKET RAPORU"),
                  .landscape = true,
                  .dataset = QStringLiteral("SQL_CCH"),
                  .columns = {date("İşlem Trh.", "KTARIHI"), text("Cari No", "CARIKODU", 70),
                              text("Ticari Unvanı", "UNVANI", 190), text("Açıklama", "ACIKLAMA", 200),
                              text("İşlem Şekli", "GRUPADI", 110), date("Vade Tarihi", "VADE_TARIHI"),
                              amount("Borç", "BORC", 90), amount("Alacak", "ALACAK", 90), currency()},
                  .nineValueTable = true});
        // The bank column has no field of its own: its text is a formula, so the dataset must
        // carry BANKA, SUBE and HESAP_NO under just these names.
        d.insert(QStringLiteral("rpt_hareketler2"),
                 {.title = QStringLiteral("CARİ HAREKET RAPORU"),
                  .landscape = true,
                  .dataset = QStringLiteral("SQL_CCH"),
                  .columns = {text("Ticari Unvanı", "UNVANI", 170), text("Açıklama", "ACIKLAMA", 160),
                              text("İşlem Şekli", "GRUPADI", 90), date("Vade Tarihi", "VADE_TARIHI"),
                              text("Çek Drm.", "CEK_DURUMU", 70),
                              {QStringLiteral("Banka / Şb. /Hes. No"),
                               QStringLiteral("BANKA + ' ' + SUBE + ' ' + HESAP_NO"), 170, Kind::Expression},
                              text("Hesap Sahibi", "HESAP_SAHIBI", 100), amount("Borç", "BORC"),
                              amount("Alacak", "ALACAK"), currency()},
                  .nineValueTable = true});
        return d;
    }();
    return all;
}

// The returned reference is to the element inside the band, so the caller can go on changing it.
// The left and width given are both 0, as the label is aligned to the band.
report::Label &centred(Band &band, const QString &text, double top, const QString &name, bool bold = false)
{
    report::Label &l = band.addLabel(text, 0, top, 0, 20, name);
    l.alignment = Qt::AlignHCenter;
    l.alignToBand = true;
    if (bold)
        l.font = report::Font::points(12, true);
    return l;
}

// listLayout() calls this once for a report, for the header or the footer, so the name "SayfaNo"
// stays unique in it.
void pageNumber(Band &band, double top)
{
    auto &page = band.add<report::SystemText>(QStringLiteral("SayfaNo"));
    page.prefix = QStringLiteral("Sayfa No : ");
    page.value = report::SystemValue::PageNumber;
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;
    page.top = top;
    page.width = 110;
}

// Makes an empty label that the caller fills later by its name. The name is therefore a contract
// with the calling code: after a change here the value would no longer be found.
report::Label &value(Band &band, const QString &name, double left, double top, double width, bool right = false)
{
    report::Label &l = band.addLabel(QString(), left, top, width, 17, name);
    if (right)
        l.alignment = Qt::AlignRight;
    return l;
}

// "BORÇ :", "ALACAK :", "BAKİYE :", "RİSK :" by TL, € and $: twelve values
// named <row>_<currency>.
double balanceBlock(Band &band, double top)
{
    // The codes go into element names, the captions into print; both arrays must keep the same
    // order.
    const QString currencies[] = {QStringLiteral("TL"), QStringLiteral("EUR"), QStringLiteral("USD")};
    const QString captions[] = {QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")};
    // The headings stand at 380, 490 and 600, right-aligned over values of the same left and
    // width. They are named BaslikTL and so on, the names some amount columns give their titles,
    // so a design should not use both.
    for (int c = 0; c < 3; ++c)
        band.addLabel(captions[c], 380 + c * 110, top, 100, 17, QStringLiteral("Baslik") + currencies[c]).alignment =
            Qt::AlignRight;
    const std::pair<QString, QString> rows[] = {{QStringLiteral("BORÇ :"), QStringLiteral("BORC")},
                                                {QStringLiteral("ALACAK :"), QStringLiteral("ALACAK")},
                                                {QStringLiteral("BAKİYE :"), QStringLiteral("BAKIYE")},
                                                {QStringLiteral("RİSK :"), QStringLiteral("RISK")}};
    // One heading line and four rows of 18 put the returned bottom at top + 90: a block begun at
    // 46 ends at 136.
    double y = top + 18;
    for (const auto &[caption, row] : rows) {
        band.addLabel(caption, 300, y, 75);
        // The row comes first in the name, as in BORC_TL or RISK_USD.
        for (int c = 0; c < 3; ++c)
            value(band, row + QLatin1Char('_') + currencies[c], 380 + c * 110, y, 100, true);
        y += 18;
    }
    return y;
}

// Returns no height: listLayout() counts 18 for each line itself, so the step here and the 36 or
// 54 there must change together.
void accountLines(Band &band, double top, bool withGroup)
{
    const std::pair<QString, QString> lines[] = {{QStringLiteral("CARİ NO"), QStringLiteral("CariNo")},
                                                 {QStringLiteral("CARİ TİCARİ ÜNVANI"), QStringLiteral("CariUnvan")},
                                                 {QStringLiteral("CARİ GRUBU"), QStringLiteral("CariGrubu")}};
    // The group is last in the array, so leaving it out just shortens the loop.
    for (int i = 0; i < (withGroup ? 3 : 2); ++i) {
        band.addLabel(lines[i].first, 0, top + i * 18, 120);
        band.addLabel(QStringLiteral(":"), 122, top + i * 18, 8);
        value(band, lines[i].second, 132, top + i * 18, 160);
    }
}

// A label pair "<caption>" and its value under name, one line of a block.
void labelled(Band &band, const QString &caption, const QString &name, double left, double top, double width = 150)
{
    // The caption is 85 wide and the value begins 88 to the right, so a longer caption has no room
    // to grow.
    band.addLabel(caption, left, top, 85);
    value(band, name, left + 88, top, width);
}

// Builds the single card in a title band alone, with no detail rows. Its values are empty labels
// named after the card's fields, to be filled by name.
std::unique_ptr<report::Report> cardLayout()
{
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("DETAYLI CARİ KART RAPORU");
    // There is no detail data to print from, so the report must print even when it is empty.
    r->printIfEmpty = true;
    Band &band = r->band(BandType::Title);
    centred(band, r->title, 2, QStringLiteral("Baslik"), true);
    auto &picture = band.add<report::Picture>(QStringLiteral("RESIM"));
    // Takes 598 to 718 across and 30 to 150 down. The values beside it end at 488, so the picture
    // covers no text.
    picture.setRect(598, 30, 120, 120);
    picture.stretch = picture.keepAspect = true;
    double y = 34;
    // Captions may repeat, as with the two addresses and the two telephones, but the names must
    // differ, since the caller fills the values by them.
    const std::pair<const char *, const char *> first[] = {
        {"Kayıt Tarihi", "KART_TRH"}, {"Cari Numarası", "CARIKODU"}, {"Cari Ünvanı", "UNVANI"},
        {"Cari Grubu", "GRUPADI"},    {"Adres", "ADRES1"},           {"Adres", "ADRES2"},
        {"Semt", "SEMT"},             {"İl", "IL"},                  {"İlçe", "ILCE"},
        {"Ülke", "ULKE"},             {"Posta Kodu", "POSTA_KODU"},  {"Faks No", "FAKS"},
        {"Telefon No", "TEL1"},       {"Telefon No", "TEL2"},        {"GSM", "GSM"},
        {"Adı, Soyadı", "IADI_SOYADI"}, {"Ünvanı", "IUNVANI"},       {"E-posta", "EPOSTA"},
        {"Web", "WWW"},               {"Vergi No", "VERGI_NO"},      {"Vergi Dairesi", "VERGI_DAIRESI"},
    };
    // The 21 lines run from 34 in steps of 18 and leave y at 412, so a pair added above pushes the
    // rest of the card down by itself.
    for (const auto &[caption, name] : first) {
        labelled(band, QString::fromUtf8(caption), QLatin1String(name), 0, y, 400);
        y += 18;
    }
    y += 6;
    band.addLabel(QStringLiteral("Banka Adı"), 0, y, 200);
    band.addLabel(QStringLiteral("Şube Adı"), 210, y, 200);
    band.addLabel(QStringLiteral("Hesap No"), 420, y, 200);
    for (int i = 1; i <= 2; ++i) {
        y += 18;
        value(band, QStringLiteral("BANKA%1").arg(i), 0, y, 200);
        value(band, QStringLiteral("SUBE%1").arg(i), 210, y, 200);
        value(band, QStringLiteral("HESAP%1").arg(i), 420, y, 200);
    }
    y += 24;
    band.addLabel(QStringLiteral("Açıklama / Notlar"), 0, y, 200);
    value(band, QStringLiteral("NOTLAR1"), 0, y + 18, 700);
    value(band, QStringLiteral("NOTLAR2"), 0, y + 36, 700);
    y += 60;
    labelled(band, QStringLiteral("Özel Kod 1"), QStringLiteral("OZELKOD1"), 0, y);
    labelled(band, QStringLiteral("Özel Kod 2"), QStringLiteral("OZELKOD2"), 300, y);
    // Set last, when y is known: the special codes stand at 538, so the band is 562 high.
    band.height = y + 24;
    return r;
}

// Draws the header from top to bottom with y as the running edge, then the detail cells, then a
// summary and a footer if the design asks for them. Elements are placed by position, so each block
// must move y past itself before the next.
std::unique_ptr<report::Report> listLayout(const Design &d)
{
    auto r = std::make_unique<report::Report>();
    r->title = d.title;
    // A list without rows still prints its heading.
    r->printIfEmpty = true;
    r->page.paper = report::PageSetup::Paper::A4;
    r->page.orientation =
        d.landscape ? report::PageSetup::Orientation::Landscape : report::PageSetup::Orientation::Portrait;

    Band &header = r->band(BandType::PageHeader);
    centred(header, d.title, 2, QStringLiteral("Baslik"), true);
    double y = 28;
    // Does not move y, because the row count, the report date or the first term line may share
    // this line at the left.
    if (!d.footerPageNumber)
        pageNumber(header, y);
    // Row count, report date and term lines all start at the left of the same line, so a design
    // may ask for one of them at most.
    if (d.rowCount)
        labelled(header, QStringLiteral("Kayıt Sayısı : "), QStringLiteral("KayitSayisi"), 0, y, 100);
    if (d.reportDate) {
        auto &now = header.add<report::SystemText>(QStringLiteral("RaporTarihi"));
        now.prefix = QStringLiteral("Rapor Tarihi : ");
        now.value = report::SystemValue::DateTime;
        now.setRect(0, y, 260, 17);
    }
    // Takes two lines, at 28 and 46; the step here covers the first and the common step below
    // covers the second.
    if (d.termHeader) {
        labelled(header, QStringLiteral("Tarih Aralığı :"), QStringLiteral("TarihAraligi"), 0, y, 250);
        y += 18;
        labelled(header, QStringLiteral("İşlem Şekli :"), QStringLiteral("IslemSekli"), 0, y, 250);
    }
    // What prints under the title is a line of its own, above what follows.
    if (!d.footerPageNumber || d.rowCount || d.reportDate || d.termHeader)
        y += 18;
    if (d.account) {
        accountLines(header, y, d.accountGroup);
        // The taller of the blocks side by side decides where the columns start. For
        // rpt_cari_harlist y is 46: the three account lines end at 100 and the balance block at
        // 136, so the column titles stand at 142.
        double end = y + (d.accountGroup ? 54 : 36);
        if (d.balanceBlock)
            end = std::max(end, balanceBlock(header, y));
        if (d.wizard) {
            // The panel's heading is filled by the caller, as are its four values; unlike
            // balanceBlock() it shows one set of figures and not three.
            value(header, QStringLiteral("BakiyeBaslik"), 420, y, 290, true);
            const std::pair<QString, QString> rows[] = {{QStringLiteral("BORÇ :"), QStringLiteral("BakiyeBORC")},
                                                        {QStringLiteral("ALACAK :"), QStringLiteral("BakiyeALACAK")},
                                                        {QStringLiteral("BAKİYE :"), QStringLiteral("BakiyeBAKIYE")},
                                                        {QStringLiteral("RİSK :"), QStringLiteral("BakiyeRISK")}};
            double by = y + 18;
            for (const auto &[caption, name] : rows) {
                header.addLabel(caption, 500, by, 80);
                value(header, name, 580, by, 110, true);
                by += 18;
            }
            // y + 54 is the third of the four rows, so the sign stands right after the balance,
            // whose value ends at 690.
            value(header, QStringLiteral("BakiyeIsaret"), 692, y + 54, 26);
            end = std::max(end, by);
        }
        y = end;
    }
    y += 6;
    // Column titles.
    double left = 0;
    // The titles, the cells and the sums each walk the columns with the same step of width + 4.
    // All three must keep it, or the figures drift away from their headings.
    for (const Column &c : d.columns) {
        report::Label &title = header.addLabel(c.caption, left, y, c.width, 17, c.titleName);
        title.frame.bottom = true;
        if (c.kind == Kind::Amount)
            title.alignment = Qt::AlignRight;
        left += c.width + 4;
    }
    // The title row is 17 high and leaves 5 units before the first detail row.
    header.height = y + 22;

    Band &detail = r->band(BandType::Detail);
    detail.height = kRowHeight;
    left = 0;
    for (const Column &c : d.columns) {
        // Each branch makes another type of element; the shared base lets the amount settings
        // below apply to whichever was made.
        report::TextElement *cell = nullptr;
        if (c.kind == Kind::Expression) {
            cell = &detail.addExpression(c.field, left, 0, c.width);
        } else if (c.kind == Kind::RowNumber) {
            // add() is given no place, so the rectangle is set by hand, with the band's own
            // height.
            auto &n = detail.add<report::SystemText>();
            n.value = report::SystemValue::DetailNumber;
            n.setRect(left, 0, c.width, kRowHeight);
            cell = &n;
        } else {
            cell = &detail.addData(c.field, left, 0, c.width);
        }
        // Decided by kind and not by field, so a number declared as text or expression stays at
        // the left without a mask.
        if (c.kind == Kind::Amount) {
            cell->alignment = Qt::AlignRight;
            cell->mask = kAmount;
        }
        left += c.width + 4;
    }

    // The band is made only when something will stand in it; a plain list such as rpt_cari_tlf has
    // none.
    if (!d.sums.isEmpty() || d.totalsLabel || d.nineValueTable || d.wizard) {
        Band &summary = r->band(BandType::Summary);
        // Enough for one line of totals; the two tables below raise it to 80.
        summary.height = 26;
        if (!d.sums.isEmpty()) {
            summary.addLabel(QStringLiteral("ALT TOPLAMLAR"), 0, 4, 150);
            double x = 0;
            for (const Column &c : d.columns) {
                // For the field TL_BORC this adds SUM(TL_BORC) under the name ToplamTL_BORC, at
                // the place and width of its column.
                if (d.sums.contains(c.field)) {
                    auto &sum = summary.addExpression(QStringLiteral("SUM(%1)").arg(c.field), x, 4, c.width, 17,
                                                      QStringLiteral("Toplam") + c.field);
                    sum.alignment = Qt::AlignRight;
                    sum.mask = kAmount;
                }
                // Outside the test on purpose: columns without a total must move x on too.
                x += c.width + 4;
            }
        }
        if (d.totalsLabel)
            value(summary, QStringLiteral("Toplamlar"), 0, 4, 700);
        // The names follow the scheme of balanceBlock(), such as BORC_TL, so a design with both
        // would hold two elements of one name.
        if (d.nineValueTable) {
            const QString currencies[] = {QStringLiteral("TL"), QStringLiteral("EUR"), QStringLiteral("USD")};
            const QString captions[] = {QStringLiteral("TL"), QStringLiteral("EURO"), QStringLiteral("USD")};
            const std::pair<QString, QString> rows[] = {{QStringLiteral("Borç"), QStringLiteral("BORC")},
                                                        {QStringLiteral("Alacak"), QStringLiteral("ALACAK")},
                                                        {QStringLiteral("Bakiye"), QStringLiteral("BAKIYE")}};
            for (int c = 0; c < 3; ++c)
                summary.addLabel(captions[c], 100 + c * 110, 4, 100).alignment = Qt::AlignRight;
            // Rows stand at 22, 40 and 58, and the last ends at 75, within the height of 80.
            for (int i = 0; i < 3; ++i) {
                summary.addLabel(rows[i].first, 0, 22 + i * 18, 90);
                for (int c = 0; c < 3; ++c)
                    value(summary, rows[i].second + QLatin1Char('_') + currencies[c], 100 + c * 110, 22 + i * 18,
                          100, true);
            }
            summary.height = 80;
        }
        // Two halves share the band: the report's own totals from 420 on, and at the left the
        // earlier balance, which starts disabled and is turned on by setPreviousBalanceShown().
        if (d.wizard) {
            summary.addLabel(QStringLiteral("RAPOR ALT TOPLAMI"), 420, 4, 290).alignment = Qt::AlignRight;
            const std::pair<QString, QString> rows[] = {{QStringLiteral("BORÇ :"), QStringLiteral("BORC")},
                                                        {QStringLiteral("ALACAK :"), QStringLiteral("ALACAK")},
                                                        {QStringLiteral("BAKİYE :"), QStringLiteral("BAKIYE")}};
            for (int i = 0; i < 3; ++i) {
                summary.addLabel(rows[i].first, 500, 22 + i * 18, 80);
                value(summary, QStringLiteral("AltToplam") + rows[i].second, 580, 22 + i * 18, 110, true);
                // This caption has no name; setPreviousBalanceShown() knows it by the empty name
                // and a left below 400. The unnamed labels of the other half stand at 420 and 500
                // and so are left alone.
                auto &before = summary.addLabel(rows[i].first, 0, 22 + i * 18, 80);
                before.enabled = false;
                value(summary, QStringLiteral("Onceki") + rows[i].second, 80, 22 + i * 18, 110, true).enabled = false;
            }
            // 58 is the third row, the balance, as it is for the "OncekiPT" label on the other
            // side.
            value(summary, QStringLiteral("AltToplamIsaret"), 692, 58, 26);
            auto &caption = summary.addLabel(QStringLiteral("12.12.2010 ÖNCESİ CARİ BAKİYE BİLGİLERİ"), 0, 4, 380,
                                             17, QStringLiteral("OncekiBaslik"));
            caption.enabled = false;
            value(summary, QStringLiteral("OncekiPT"), 192, 58, 40).enabled = false;
            // The line stands at 400, just outside the test by position, so it depends on its name
            // beginning with "Onceki" to be switched with the rest.
            summary.addLine(report::Shape::Type::VerticalLine, 400, 4, 2, 72, QStringLiteral("OncekiCizgi")).enabled =
                false;
            summary.height = 80;
        }
    }
    if (d.footerPageNumber) {
        Band &footer = r->band(BandType::PageFooter);
        footer.height = 20;
        pageNumber(footer, 2);
    }
    return r;
}

} // namespace

// These lists are kept by hand beside designs(): a new design can be made by name at once but is
// not listed until it is added to one of the three. "rpt_cari" is listed here although make()
// treats it apart.
QStringList raporlar()
{
    return {QStringLiteral("rpt_cari"),       QStringLiteral("rpt_cari_ba"),      QStringLiteral("rpt_cari_ha"),
            QStringLiteral("rpt_cari_tlf"),   QStringLiteral("rpt_cari_adres"),   QStringLiteral("rpt_cari_ba_list"),
            QStringLiteral("rpt_cari_harlist"), QStringLiteral("rpt_cari_ba2"),   QStringLiteral("rpt_cari_ha2"),
            QStringLiteral("cari_bab_rap")};
}

QStringList raporlar2()
{
    return {QStringLiteral("rpt_cari_harlist2"), QStringLiteral("rpt_vadeli_rap"), QStringLiteral("rpt_vadeli_rap2"),
            QStringLiteral("rpt_vadeli_rapx"), QStringLiteral("rpt_vadeli_rap2x")};
}

QStringList hareketRaporlari()
{
    return {QStringLiteral("rpt_hareketler1"), QStringLiteral("rpt_hareketler2")};
}

// Each call builds a new report that the caller owns, so filling labels or changing heights does
// not touch the stored designs. An unknown name gives null, which the caller must test for.
std::unique_ptr<report::Report> make(const QString &name)
{
    if (name == QLatin1String("rpt_cari"))
        return cardLayout();
    const auto it = designs().constFind(name);
    return it == designs().constEnd() ? nullptr : listLayout(*it);
}

// An unknown name falls back to a default Design and so to an empty string. "rpt_cari" gives an
// empty string too, having no entry in the table.
QString datasetOf(const QString &name)
{
    return designs().value(name).dataset;
}

// Changes the finished report and not the design, so it must be called again for each report made.
// Where no detail band is found nothing happens.
void setRowHeight(report::Report &r, int height)
{
    if (Band *detail = r.findBand(BandType::Detail)) {
        detail->height = height;
        // The cells must follow the band, or they would keep the height they were made with while
        // the rows grew or shrank around them.
        for (const auto &e : detail->elements())
            e->height = detail->height;
    }
}

// Meant for rpt_cari_ha2, whose left half of the summary it shows or hides as one. Elements are
// matched by the "Onceki" prefix or, for the unnamed captions, by a left below 400, so a new
// unnamed label placed there would be switched along with them.
void setPreviousBalanceShown(report::Report &r, bool shown)
{
    if (Band *summary = r.findBand(BandType::Summary))
        for (const auto &e : summary->elements())
            if (e->name.startsWith(QLatin1String("Onceki")) || (e->name.isEmpty() && e->left < 400))
                e->enabled = shown;
}

} // namespace account_layouts

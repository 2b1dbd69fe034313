// Currency formats from the company's file, the three numberings kept
// apart, and captions set on report layouts by their tags.
#include "core/currency_format.h"

#include "platform/report/report.h"
#include "support/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns the folder with its trailing slash, since the tests hand LoadCurrencyFormats a folder
// and not the path of the ini. The loop in SymbolsShownOrHidden writes three times into one folder
// and relies on the newest content being the one loaded.
QString writeFormats(const ProgramFolder &folder, const QByteArray &content)
{
    folder.writeFile("firma/currency_format.ini", content);
    return folder.file("firma/");
}

} // namespace

TEST(CurrencyFormat, MissingFileIsWrittenFromTheDefault)
{
    ProgramFolder folder;
    const QString dir = folder.file("firma/");
    // Only the folder is made, so the ini found after the load can have come from nowhere but the
    // load itself.
    QDir().mkpath(dir);
    LoadCurrencyFormats(dir);
    EXPECT_TRUE(QFile::exists(dir + "currency_format.ini"));
    EXPECT_TRUE(HideCurrencySymbols);
    EXPECT_EQ(TLDisplayFormat, QStringLiteral("#,###0.00"));
    EXPECT_EQ(TLEditFormat, QStringLiteral("###0.00"));
    EXPECT_EQ(EURSymbol, QStringLiteral("€"));
    EXPECT_EQ(USDSymbol, QStringLiteral("$"));
    EXPECT_EQ(EURShortName, QStringLiteral("EUR"));
    EXPECT_EQ(USDShortName, QStringLiteral("USD"));
    EXPECT_EQ(TLShortName, QStringLiteral("TL"));

    // a folder that cannot take the file leaves every name and mask empty
    folder.writeFile("dosya", "not a folder");
    // "dosya" is a plain file, so no path below it can be read or created. The first load has
    // filled the globals, so the empty values checked next also show that a failed load clears
    // them instead of keeping the old ones.
    LoadCurrencyFormats(folder.file("dosya/"));
    EXPECT_TRUE(TLDisplayFormat.isEmpty());
    EXPECT_TRUE(EURSymbol.isEmpty());
    EXPECT_TRUE(HideCurrencySymbols);
}

TEST(CurrencyFormat, SymbolsShownOrHidden)
{
    ProgramFolder folder;
    // The three currencies have different decimals (TL 0.00, EUR 0.000, USD .##), so a mask given
    // to the wrong currency is noticed. The second section is spelt format_g here and FORMAT_G in
    // ReportElementsByTag, and both spellings have to be read.
    const QString base = QStringLiteral(
        "[FORMAT_N]\r\nnor_TLdisp=#,###0.00\r\nnor_TLedit=###0.00\r\nnor_EURdisp=#,###0.000\r\n"
        "nor_EURedit=###0.000\r\nnor_USDdisp=#,###.##\r\nnor_USDedit=###\r\n"
        "[format_g]\r\ngel_TLdisp=TL\r\ngel_EURdisp=€\r\ngel_USDdisp=$\r\n"
        "gel_TLdisp_lng=TL\r\ngel_EURdisp_lng=EURO\r\ngel_USDdisp_lng=DOLAR\r\n");
    // The tail is appended to the base text; eur and usd are the display masks expected from the
    // two together.
    struct Case { QString tail; bool hide; QString eur, usd; };
    const Case cases[] = {
        {QStringLiteral("[AYARLAR]\r\nBIRIMLER=0\r\n"), false, QStringLiteral("#,###0.000 €"), QStringLiteral("#,###.## $")},
        {QStringLiteral("[AYARLAR]\r\nBIRIMLER=1\r\n"), true, QStringLiteral("#,###0.000"), QStringLiteral("#,###.##")},
        {QString(), true, QStringLiteral("#,###0.000"), QStringLiteral("#,###.##")},  // no section: hidden
    };
    for (const Case &c : cases) {
        LoadCurrencyFormats(writeFormats(folder, (base + c.tail).toUtf8()));
        EXPECT_EQ(HideCurrencySymbols, c.hide);
        // With BIRIMLER=0 the symbol follows the mask after one space, "#,###0.000" becoming
        // "#,###0.000 €"; with 1 the mask stays as written in the file.
        EXPECT_EQ(EURDisplayFormat, c.eur);
        EXPECT_EQ(USDDisplayFormat, c.usd);
        EXPECT_EQ(EUREditFormat, QStringLiteral("###0.000"));  // edit formats never carry symbols
    }

    // lookups by table code: 1 TL, 2 EUR, 3 USD
    EXPECT_EQ(GetParaTuruAdi(1), QStringLiteral("TL"));
    // The last case left the symbols hidden, yet the name lookup still returns them: hiding
    // concerns the masks alone.
    EXPECT_EQ(GetParaTuruAdi(2), QStringLiteral("€"));
    EXPECT_EQ(GetParaTuruAdi(3), QStringLiteral("$"));
    // A code outside 1 to 3 gives an empty string, checked here above the range and below with 0.
    EXPECT_EQ(GetParaTuruAdi(4), QString());
    EXPECT_EQ(GetParaTuruFormat(2, true), QStringLiteral("#,###0.000"));
    // The second argument picks the mask: true the display one, false the edit one, which for USD
    // is "###" and not "#,###.##".
    EXPECT_EQ(GetParaTuruFormat(3, false), QStringLiteral("###"));
    EXPECT_EQ(GetParaTuruFormat(0, true), QString());

    // SetFieldCurrencyFormat counts 0 TL, 1 USD, 2 EUR
    FieldFormat f;
    // The first 1 means USD here, while for GetParaTuruAdi it means TL. The second 1 asks for the
    // label, built from the prefix and gel_USDdisp_lng: "Tutar " + "DOLAR".
    SetFieldCurrencyFormat(f, 1, 1, QStringLiteral("Tutar "));
    EXPECT_EQ(f.displayFormat, USDDisplayFormat);
    EXPECT_EQ(f.editFormat, QStringLiteral("###"));
    EXPECT_EQ(f.displayLabel, QStringLiteral("Tutar DOLAR"));
    // EUR is 2 in both numberings but USD is 3 in one and 1 in the other, so a table code has to
    // go through toFieldCurrency and not be passed on as a number.
    SetFieldCurrencyFormat(f, toFieldCurrency(ParaTuru::EUR), 0, QStringLiteral("x"));
    EXPECT_EQ(f.displayFormat, EURDisplayFormat);
    EXPECT_EQ(f.displayLabel, QStringLiteral("Tutar DOLAR"));  // WithLabel 0 leaves the label
    FieldFormat untouched;
    // 3 is USD as a table code but lies outside 0 to 2 here, so neither mask nor label is written,
    // although the label was asked for.
    SetFieldCurrencyFormat(untouched, 3, 1, QStringLiteral("x"));
    EXPECT_TRUE(untouched.displayFormat.isEmpty());
    EXPECT_TRUE(untouched.displayLabel.isEmpty());

    EXPECT_EQ(toWordsCurrency(ParaTuru::USD), WordsCurrency::Dollar);
    EXPECT_EQ(toWordsCurrency(ParaTuru::EUR), WordsCurrency::Euro);
    EXPECT_EQ(toFieldCurrency(ParaTuru::USD), FieldCurrency::USD);
    // 0 is TL for SetFieldCurrencyFormat but no table code, hence the empty optional.
    EXPECT_FALSE(paraTuruFromCode(0).has_value());

    // report captions by tag
    struct Tag { int tag; QString caption; };
    // A tag repeats one digit: the digit gives the currency (1 TL, 2 EUR, 3 USD) and the number of
    // digits the wording. So 22 is GİDER with EURO, 222 is the KALAN caption of EURO, and five
    // digits give the bare currency name.
    const Tag tags[] = {
        {1, QStringLiteral("GELİR TL")}, {22, QStringLiteral("GİDER EURO")}, {222, QStringLiteral("EURO KALAN :")},
        {111, QStringLiteral("TL KALAN :")}, {3333, QStringLiteral("DOLAR DÖNÜŞÜM")}, {11111, QStringLiteral("TL")},
    };
    // The "?" turns a missing caption into an ordinary mismatch that prints the tag.
    for (const Tag &t : tags)
        EXPECT_EQ(currencyReportLabelCaption(t.tag).value_or(QStringLiteral("?")), t.caption) << t.tag;
    EXPECT_FALSE(currencyReportLabelCaption(4).has_value());
    // 2223 has the length of a valid tag, but its digits differ, so it gets no caption.
    EXPECT_FALSE(currencyReportLabelCaption(2222 + 1).has_value());
}

TEST(CurrencyFormat, ReportElementsByTag)
{
    ProgramFolder folder;
    // The EUR name has a blank on either side; the captions expected below show that it must be
    // trimmed. BIRIMLER=0 makes the masks carry their symbols.
    LoadCurrencyFormats(writeFormats(folder, "[FORMAT_N]\r\nnor_TLdisp=#,###0.00\r\nnor_USDdisp=#,###.##\r\n"
                                             "[FORMAT_G]\r\ngel_TLdisp=TL\r\ngel_USDdisp=$\r\n"
                                             "gel_TLdisp_lng=TL\r\ngel_EURdisp_lng= EUR \r\n"
                                             "gel_USDdisp_lng=USD\r\n[AYARLAR]\r\nBIRIMLER=0\r\n"));
    report::Report layout;
    report::Band &header = layout.band(report::BandType::ColumnHeader);
    report::Band &detail = layout.band(report::BandType::Detail);
    header.addLabel(QStringLiteral("x"), 0, 0, 0, 17, QStringLiteral("gelirTL"));
    header.addLabel(QStringLiteral("x"), 0, 0, 0, 17, QStringLiteral("giderEUR"));
    header.addLabel(QStringLiteral("x"), 0, 0, 0, 17, QStringLiteral("kalanEUR"));
    header.child().addLabel(QStringLiteral("x"), 0, 0, 0, 17, QStringLiteral("donusumUSD"));
    header.addLabel(QStringLiteral("dokunma"), 0, 0, 0, 17, QStringLiteral("etiket"));
    detail.addData(QStringLiteral("GELIR_TL"), 0, 0, 60, 17, QStringLiteral("veriTL"));
    layout.addGroup(QStringLiteral("TARIH"), 17, 17).groupFooter->addExpression(
        QStringLiteral("SUM(GIDER_USD)"), 0, 0, 60, 17, QStringLiteral("toplamUSD"));
    // On labels the tag chooses a caption, on data and expression elements a mask, so veriTL and
    // the label gelirTL can share tag 1. The label etiket is left out and must keep its text.
    const QHash<QString, int> tags{{QStringLiteral("gelirTL"), 1},    {QStringLiteral("giderEUR"), 22},
                                   {QStringLiteral("kalanEUR"), 222}, {QStringLiteral("donusumUSD"), 3333},
                                   {QStringLiteral("veriTL"), 1},     {QStringLiteral("toplamUSD"), 3}};
    auto caption = [&](const char *name) { return layout.elementAs<report::Label>(QLatin1String(name))->caption; };
    auto mask = [&](const char *name) { return layout.elementAs<report::TextElement>(QLatin1String(name))->mask; };

    ApplyCurrencyCaptions(layout, tags, true, false, false);  // expressions only
    EXPECT_EQ(mask("toplamUSD"), QStringLiteral("#,###.## $"));
    EXPECT_TRUE(mask("veriTL").isEmpty());
    EXPECT_EQ(caption("gelirTL"), QStringLiteral("x"));

    // The same layout is used again with the other two switches on, so the data mask and the
    // captions still unset after the first call now change.
    ApplyCurrencyCaptions(layout, tags, false, true, true);
    EXPECT_EQ(mask("veriTL"), QStringLiteral("#,###0.00 TL"));
    EXPECT_EQ(caption("gelirTL"), QStringLiteral("GELİR TL"));
    EXPECT_EQ(caption("giderEUR"), QStringLiteral("GİDER EUR"));
    EXPECT_EQ(caption("kalanEUR"), QStringLiteral("EUR KALAN :"));
    EXPECT_EQ(caption("donusumUSD"), QStringLiteral("USD DÖNÜŞÜM"));  // in a child band
    EXPECT_EQ(caption("etiket"), QStringLiteral("dokunma"));
}

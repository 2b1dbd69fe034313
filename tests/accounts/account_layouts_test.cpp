// The account report layouts laid out into pages: each with its title and
// orientation, empty and over rows, its sums, the wizard's hidden previous
// balance, and the movement list printed twice with the same balances.
#include "accounts/account_layouts.h"
#include "accounts/accounts.h"
#include "accounts/statement.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "support/data_module_fixture.h"
#include "support/printed_texts.h"

namespace {

using report::PageSetup;

// GoogleTest constructs the fixture before it calls SetUp, so setting registerSubsystem in the
// constructor puts it in place before any set-up code of the base class runs there.
struct AccountLayouts : DataModuleFixture {
    AccountLayouts() { registerSubsystem = registerAccounts; }
};

// The data fields a layout prints, in its order.
QStringList fieldsOf(const report::Report &r)
{
    // The result doubles as the column list of the TableRowSource in the tests below, so a row's
    // values must follow this order. Elements of the Detail band that are not DataText are
    // skipped, a field printed twice is listed twice, and a layout without a Detail band gives an
    // empty list.
    QStringList fields;
    if (report::Band *detail = r.findBand(report::BandType::Detail))
        for (const auto &e : detail->elements())
            if (auto *d = dynamic_cast<report::DataText *>(e.get()))
                fields << d->field;
    return fields;
}

} // namespace

TEST_F(AccountLayouts, EveryLayoutHasItsTitleAndPageAndPrintsWhenEmpty)
{
    // One row for each layout. The sums flag defaults to false, so only the three B/A lists that
    // print "ALT TOPLAMLAR" name it. The empty dataset of rpt_cari is itself an expectation:
    // datasetOf must return an empty name for it.
    struct Case {
        const char *name;
        const char *title;
        bool landscape;
        const char *dataset;
        bool sums = false;
    } const cases[] = {
        {"rpt_cari", "DETAYLI CARİ KART RAPORU", false, ""},
        {"rpt_cari_ba", "CARİ B/A LİSTESİ", false, "CaribaLst", true},
        {"rpt_cari_ha", "CARİ HAREKET LİSTESİ", false, "RCAHA"},
        {"rpt_cari_tlf", "CARİ TELEFON LİSTESİ", false, "CKSOR"},
        {"rpt_cari_adres", "CARİ ADRES LİSTESİ", true, "CKSOR"},
        {"rpt_cari_ba_list", "CARİ B/A LİSTESİ", false, "CKSOR", true},
        {"rpt_cari_harlist", "CARİ HAREKET LİSTESİ", false, "SQL_CaHa"},
        {"rpt_cari_ba2", "CARİ B/A LİSTESİ", true, "CaribaLst", true},
        {"rpt_cari_ha2", "CARİ HAREKET LİSTESİ", false, "SQL_CaHa_Rap"},
        {"cari_bab_rap", "CARİ   BORÇ | ALACAK | BAKİYE   LİSTESİ", false, "Caribablist"},
        {"rpt_cari_harlist2", "CARİ HAREKET LİSTESİ", true, "SQL_CaHa"},
        {"rpt_vadeli_rap", "VADELİ CARİ HAREKET LİSTESİ", false, "SQL_VadeliListe"},
        {"rpt_vadeli_rap2", "VADELİ CARİ HAREKET LİSTESİ", true, "SQL_VadeliListe"},
        {"rpt_vadeli_rapx", "VADELİ CARİ HAREKET LİSTESİ", false, "SQL_KapaliListe"},
        {"rpt_vadeli_rap2x", "VADELİ CARİ HAREKET LİSTESİ", true, "SQL_KapaliListe"},
        {"rpt_hareketler1", "CARİ HAREKET RAPORU", true, "SQL_CCH"},
        {"rpt_hareketler2", "CARİ HAREKET RAPORU", true, "SQL_CCH"},
    };
    // Ties the table to the layouts on offer: the three lists together must hold as many names as
    // there are cases, 17 now. A layout added to a list without a case here fails at this line.
    // Only the numbers are compared, not the names.
    EXPECT_EQ(account_layouts::raporlar().size() + account_layouts::raporlar2().size()
                  + account_layouts::hareketRaporlari().size(),
              std::size(cases));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<report::Report> r = account_layouts::make(QLatin1String(c.name));
        // An ASSERT leaves the whole test, so a null report is never dereferenced below, but the
        // cases after it do not run either.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->page.paper, PageSetup::Paper::A4);
        EXPECT_EQ(r->page.orientation == PageSetup::Orientation::Landscape, c.landscape);
        EXPECT_TRUE(r->printIfEmpty);
        EXPECT_EQ(account_layouts::datasetOf(QLatin1String(c.name)), QLatin1String(c.dataset));
        // This source has the layout's columns and no rows. The title and the sum caption must
        // therefore print without any data behind them.
        report::TableRowSource none(fieldsOf(*r));
        const report::Document empty = r->layout(none);
        // Checked with ASSERT because front() below needs at least one page.
        ASSERT_EQ(empty.pageCount(), 1);
        EXPECT_TRUE(empty.pages.front().findText(QString::fromUtf8(c.title)));
        if (c.sums)
            EXPECT_TRUE(empty.pages.front().findText(QStringLiteral("ALT TOPLAMLAR")));
    }
    // An unknown name yields a null pointer rather than an empty report.
    EXPECT_FALSE(account_layouts::make(QStringLiteral("rpt_yok")));
}

TEST_F(AccountLayouts, ABalanceListSumsItsColumnsAndShowsItsCaptions)
{
    const std::unique_ptr<report::Report> r = account_layouts::make(QStringLiteral("rpt_cari_ba"));
    report::TableRowSource rows(fieldsOf(*r));
    // The rows below are filled by position, so the field order is pinned here first. A column
    // moved in the layout then shows up at this line and not as a puzzling sum.
    EXPECT_EQ(rows.columns(), (QStringList{"CARIKODU", "UNVANI", "GSM", "TL_BAKIYE", "EU_BAKIYE", "US_BAKIYE"}));
    // The TL column adds 1234.5 and 10 to "1.244,50", a figure that stands in neither row, so
    // finding it proves the sum was printed. The empty QString is the GSM value.
    rows.addRow({QStringLiteral("C1"), QStringLiteral("ALFA"), QString(), 1234.5, 0.0, -2.0});
    rows.addRow({QStringLiteral("C2"), QStringLiteral("BETA"), QString(), 10.0, 5.25, 0.0});
    // Captions are set on the report before layout, which copies them into the document's texts.
    // The name and the element type must both match the layout, as the result is used without a
    // check.
    r->elementAs<report::Label>(QStringLiteral("KayitSayisi"))->caption = QStringLiteral("2");
    r->elementAs<report::Label>(QStringLiteral("BaslikEUR"))->caption = QStringLiteral("EURO BAKİYE");
    const report::Document doc = r->layout(rows);
    const QStringList texts = doc.pages.front().textList();
    // contains compares whole texts, so "2" is found only where it stands alone, as in the
    // KayitSayisi label, and not inside some longer figure.
    for (const char *t : {"1.244,50", "5,25", "-2,00", "ALFA", "2", "EURO BAKİYE", "ALT TOPLAMLAR"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

TEST_F(AccountLayouts, TheMovementListPrintsTheSameBalancesTwice)
{
    // Types 2 and 4 both lower the balance here: 100 less 30.5 gives 69.5, and less 10 gives 59.5.
    // All three rows carry MRID 5, the account the list is opened for.
    exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, ACIKLAMA) VALUES "
         "(1, 5, '2026-03-01', 14, 1, 100, 1, 'a'), (2, 5, '2026-03-02', 14, 2, 30.5, 1, 'b'), "
         "(3, 5, '2026-03-03', 14, 4, 10, 1, 'c')");
    db::Dataset &list = ds("SQL_CaHa");
    ASSERT_TRUE(statement::openList(list, statement::accountWhere(5)));
    for (const char *name : {"rpt_cari_harlist", "rpt_cari_harlist2"}) {
        const std::unique_ptr<report::Report> r = account_layouts::make(QLatin1String(name));
        r->elementAs<report::Label>(QStringLiteral("CariNo"))->caption = QStringLiteral("C005");
        // Both rounds and both layouts share one open list. If a running balance survived a round,
        // the next would run 159,50, 129,50 and 119,50, and the expected "69,50" and "59,50" would
        // be missing.
        for (int round = 0; round < 2; ++round) {
            const std::optional<report::Document> doc = report::layoutList(
                list, QStringLiteral("SQL_CaHa"), [&](report::RowSource &rows) { return r->layout(rows); });
            ASSERT_TRUE(doc);
            const QStringList texts = doc->pages.front().textList();
            EXPECT_TRUE(texts.contains("C005")) << name;
            for (const char *t : {"100,00", "69,50", "59,50", "30,50"})
                EXPECT_TRUE(texts.contains(QLatin1String(t))) << name << " " << t;
        }
    }
    list.close();
}

// An amount at the range's edge on the printed term lists prints inside
// its column, never over "Vade Tarihi" beside it.
TEST_F(AccountLayouts, ATermAmountAtTheRangesEdgePrintsInsideItsColumn)
{
    for (const char *name : {"rpt_vadeli_rap", "rpt_vadeli_rap2", "rpt_vadeli_rapx", "rpt_vadeli_rap2x"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<report::Report> r = account_layouts::make(QLatin1String(name));
        report::TableRowSource rows(fieldsOf(*r));
        // Both signs are tried because the minus makes the negative figure one character wider,
        // which is the tighter fit in the column.
        for (const double amount : {499999999999.99, -499999999999.99}) {
            std::vector<QVariant> row;
            // Values are chosen by field name, so one loop serves four layouts whatever their
            // column order. Fields ending in TARIH get a date and the others a short filler,
            // leaving the amount as the only wide text.
            for (const QString &field : rows.columns())
                row.push_back(field == QLatin1String("TAKSIT_TUTAR")      ? QVariant(amount)
                              : field.endsWith(QLatin1String("TARIH")) ? QVariant(QStringLiteral("2026-03-01"))
                                                                       : QVariant(QStringLiteral("X")));
            rows.addRow(row);
        }
        const report::Document doc = r->layout(rows);
        int figures = 0;
        // The predicate picks out the two amounts for overprints and counts them on the way. The
        // count keeps the test from passing emptily: if the amounts were not printed in this form,
        // no overprint would be reported, but figures would not reach 2.
        const auto edge = [&figures](const report::PageItem &t) {
            const bool figure = t.text.startsWith(QStringLiteral("499.9")) || t.text.startsWith(QStringLiteral("-499.9"));
            figures += figure ? 1 : 0;
            return figure;
        };
        EXPECT_EQ(overprints(doc, doc.pages.front(), edge), std::vector<std::string>());
        EXPECT_EQ(figures, 2);
    }
}

TEST_F(AccountLayouts, TheWizardLayoutHidesThePreviousBalanceUntilAsked)
{
    const std::unique_ptr<report::Report> r = account_layouts::make(QStringLiteral("rpt_cari_ha2"));
    report::TableRowSource none(fieldsOf(*r));
    const QString caption = QStringLiteral("12.12.2010 ÖNCESİ CARİ BAKİYE BİLGİLERİ");
    EXPECT_FALSE(r->layout(none).pages.front().findText(caption));
    // The switch acts on a report already made, so the same object is laid out before and after
    // it. The caption missing first and found later shows that the switch, not the layout's text,
    // decides.
    account_layouts::setPreviousBalanceShown(*r, true);
    none.rewind();
    EXPECT_TRUE(r->layout(none).pages.front().findText(caption));
    EXPECT_TRUE(r->layout(none).pages.front().findText(QStringLiteral("RAPOR ALT TOPLAMI")));
}

// What a caller fills in prints on its own line of the page header: the
// filters of the term lists ("İşlem Şekli : <Tüm Türler>") over nothing,
// least of all the column titles.
TEST_F(AccountLayouts, NoHeaderTextPrintsOverAnother)
{
    QStringList names = account_layouts::raporlar() + account_layouts::raporlar2();
    names += account_layouts::hareketRaporlari();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<report::Report> r = account_layouts::make(name);
        report::Band *header = r->findBand(report::BandType::PageHeader);
        if (!header)
            continue;  // the card report has none
        // An empty caption on a named label marks a place a caller can fill, since callers reach
        // labels by name. Those get a sample text, while captions the layout sets itself stay as
        // they are.
        for (const auto &e : header->elements())
            if (auto *l = dynamic_cast<report::Label *>(e.get()); l && l->caption.isEmpty() && !l->name.isEmpty())
                l->caption = QStringLiteral("<Tüm Türler>");
        report::TableRowSource none(fieldsOf(*r));
        const report::Document doc = r->layout(none);
        std::vector<const report::PageItem *> texts;
        for (const report::PageItem *t : doc.pages.front().texts())
            if (t->rect.bottom() <= header->height + report::mmToUnits(r->page.marginsMm.top()) && !t->text.isEmpty())
                texts.push_back(t);
        // Starting j at i + 1 compares each pair once and never a text with itself; four texts
        // make six pairs.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i]->rect.intersects(texts[j]->rect))
                    << texts[i]->text.toStdString() << " over " << texts[j]->text.toStdString();
    }
}

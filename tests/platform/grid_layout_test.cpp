// Grid column layouts in GridAyarlari.ini, with a real grid over a dataset.
#include "platform/grid_layout.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/inifile.h"
#include "support/cell_fits.h"
#include "support/program_folder.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

struct GridLayoutFixture : ::testing::Test {
    ProgramFolder folder;
    db::Session session{QStringLiteral("grid-layout-test")};
    std::unique_ptr<db::Dataset> ds;
    QString file;

    void SetUp() override
    {
        const QString root = folder.file(QStringLiteral("dbs/"));
        ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
        ASSERT_TRUE(session.open(root, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(session.createCompany(root + "01/"));
        QSqlQuery(session.connection()).exec("CREATE TABLE Stok (STOKNO INTEGER, CINSI TEXT, BAKIYE NUMERIC)");
        ds = std::make_unique<db::Dataset>(nullptr, session.connection());
        ds->setSql("SELECT STOKNO, CINSI, BAKIYE FROM Stok ORDER BY STOKNO");
        ASSERT_TRUE(ds->open());
        file = folder.file("GridAyarlari.ini");
    }
    QStringList order(const QTableView &v) const
    {
        QStringList fields;
        for (int i = 0; i < v.horizontalHeader()->count(); ++i)
            fields << ds->fieldNames()[v.horizontalHeader()->logicalIndex(i)];
        return fields;
    }
};

} // namespace

TEST_F(GridLayoutFixture, OrderWidthsAndHiddenColumnsRoundTrip)
{
    GridLayoutStore store(file);
    QTableView saved;
    saved.setModel(ds.get());
    saved.horizontalHeader()->moveSection(2, 0);
    saved.horizontalHeader()->resizeSection(1, GridLayoutStore::widthFor(&saved, 25));
    saved.setColumnHidden(0, true);
    ASSERT_TRUE(store.save(&saved, "StokKayitGezgini"));

    QTableView loaded;
    loaded.setModel(ds.get());
    ASSERT_TRUE(store.load(&loaded, "StokKayitGezgini"));
    EXPECT_EQ(order(loaded), QStringList({"BAKIYE", "STOKNO", "CINSI"}));
    EXPECT_EQ(loaded.columnWidth(1), GridLayoutStore::widthFor(&loaded, 25));
    EXPECT_TRUE(loaded.isColumnHidden(0));
    EXPECT_FALSE(loaded.isColumnHidden(1));

    // A hidden column keeps the width it was stored with.
    const int hiddenWidth = store.read("StokKayitGezgini")[1].width;
    ASSERT_TRUE(store.save(&loaded, "StokKayitGezgini"));
    EXPECT_EQ(store.read("StokKayitGezgini")[1].width, hiddenWidth);
    // Stored in whole characters: back within half a character.
    EXPECT_NEAR(GridLayoutStore::widthFor(&saved, store.read("StokKayitGezgini")[0].width), saved.columnWidth(2),
                saved.fontMetrics().averageCharWidth() / 2 + 1);
}

TEST_F(GridLayoutFixture, ReadsTheHintsFormAndKeepsItsFlags)
{
    IniFile(file).writeString("StokKayitGezgini", "BAKIYE", "10;;Bakiye;;F");
    GridLayoutStore store(file);
    QTableView view;
    view.setModel(ds.get());
    ASSERT_TRUE(store.load(&view, "StokKayitGezgini"));
    EXPECT_EQ(order(view), QStringList({"BAKIYE", "STOKNO", "CINSI"}));  // the others follow
    EXPECT_EQ(view.columnWidth(2), GridLayoutStore::widthFor(&view, 10));
    EXPECT_EQ(ds->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Bakiye");

    view.setColumnHidden(2, true);
    ASSERT_TRUE(store.save(&view, "StokKayitGezgini"));
    EXPECT_EQ(IniFile(file).readString("StokKayitGezgini", "BAKIYE"), "10;;Bakiye;;F;;H");
    view.setColumnHidden(2, false);
    ASSERT_TRUE(store.save(&view, "StokKayitGezgini"));
    EXPECT_EQ(IniFile(file).readString("StokKayitGezgini", "BAKIYE"), "10;;Bakiye;;F");
}

// Nothing stored (the reset command deleted the file, or the window never
// saved this grid): the grid keeps the widths its window gave it.
TEST_F(GridLayoutFixture, NothingStoredLeavesTheGridAsItIs)
{
    GridLayoutStore store(file);
    QTableView view;
    view.setModel(ds.get());
    view.setColumnWidth(1, 123);
    ASSERT_TRUE(store.save(&view, "Baska"));
    EXPECT_FALSE(store.load(&view, "StokKayitGezgini"));
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(store.load(&view, "Baska"));
    EXPECT_EQ(view.columnWidth(1), 123);
    EXPECT_EQ(order(view), QStringList({"STOKNO", "CINSI", "BAKIYE"}));
}

// A column is never laid out narrower than its whole caption ("İşlem No"
// once showed as "ılem N"); a wider one keeps its width.
TEST_F(GridLayoutFixture, AColumnShowsItsWholeCaption)
{
    QTableView view;
    view.setModel(ds.get());
    struct Case {
        const char *field;
        int width;  // characters
        const char *caption;
    };
    const Case cases[] = {
        {"STOKNO", 2, "İşlem No"},
        {"CINSI", 4, "Giriş (Yatırılan)"},
        {"BAKIYE", 40, "Bakiye"},
    };
    QList<GridColumnLayout> columns;
    for (const Case &c : cases)
        columns.append({QString::fromLatin1(c.field), c.width, QString::fromUtf8(c.caption), {}});
    GridLayoutStore::apply(&view, columns);
    const QFontMetrics header(view.horizontalHeader()->font());
    for (const Case &c : cases) {
        const int column = ds->fieldIndex(QString::fromLatin1(c.field));
        EXPECT_EQ(ds->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8(c.caption));
        const int width = view.columnWidth(column);
        EXPECT_GE(width, header.horizontalAdvance(QString::fromUtf8(c.caption))) << c.field;
        EXPECT_GE(width, GridLayoutStore::widthFor(&view, c.width)) << c.field;
    }
    EXPECT_EQ(view.columnWidth(ds->fieldIndex("BAKIYE")), GridLayoutStore::widthFor(&view, 40));
}

// A date given fewer characters than it has (or exactly its ten, which
// the cell's margins and the grid line cut) still shows whole.
TEST_F(GridLayoutFixture, ADateShowsWhole)
{
    QSqlQuery(session.connection()).exec("CREATE TABLE Hareket (TARIH DATE)");
    QSqlQuery(session.connection()).exec("INSERT INTO Hareket VALUES ('2026-12-14')");
    db::Dataset dates(nullptr, session.connection());
    dates.setSql("SELECT TARIH FROM Hareket");
    ASSERT_TRUE(dates.open());
    QTableView view;
    view.setModel(&dates);
    ASSERT_TRUE(view.showGrid());
    for (int width : {4, 10}) {
        GridLayoutStore::apply(&view, {{"TARIH", width, "T", {}}});
        EXPECT_EQ(dates.data(dates.index(0, 0), Qt::DisplayRole).toString(), "14.12.2026");
        EXPECT_TRUE(cellFits(&view, dates.index(0, 0))) << width;
    }
}

// A grid no layout places, its lines drawn or not when it is fitted and
// drawn after (the settings turn them on at each show): an amount holds
// the range's widest figure whole, an exact sum "Tutar çok büyük" too; a
// rate keeps the width it was given.
TEST_F(GridLayoutFixture, AmountsHoldTheirWidestFigureWhole)
{
    QSqlQuery(session.connection()).exec("CREATE TABLE Satir (ORAN NUMERIC, TUTAR NUMERIC, TOPLAM NUMERIC)");
    // The sum in whole ten-thousandths; the smallest: one past 64 bits.
    QSqlQuery(session.connection()).exec("INSERT INTO Satir VALUES (18, 999999999.99, 9999999999900), "
                                         "(18, 0, -9223372036854775808)");
    db::Dataset lines(nullptr, session.connection());
    lines.setSql("SELECT ORAN, TUTAR, TOPLAM FROM Satir ORDER BY TUTAR DESC");
    lines.setColumnFormat("ORAN", {.kind = db::ColumnKind::Float, .amount = false});
    lines.setColumnFormat("TOPLAM", {.kind = db::ColumnKind::Float, .wholeTenThousandths = true});
    ASSERT_TRUE(lines.open());
    for (const bool linesWhenFitted : {false, true}) {
        SCOPED_TRACE(linesWhenFitted);
        QTableView view;
        view.setModel(&lines);
        for (int c = 0; c < lines.columnCount(); ++c)
            view.setColumnWidth(c, 30);
        view.setShowGrid(linesWhenFitted);
        GridLayoutStore::fitFigures(&view);
        view.setShowGrid(true);
        EXPECT_EQ(view.columnWidth(0), 30);
        for (const QModelIndex &cell : {lines.index(0, 1), lines.index(0, 2)}) {
            EXPECT_EQ(cell.data().toString(), "999.999.999,99");
            EXPECT_TRUE(cellFits(&view, cell)) << cell.column();
        }
        const QModelIndex tooLarge = lines.index(1, 2);
        EXPECT_EQ(tooLarge.data().toString(), "Tutar çok büyük");
        EXPECT_TRUE(cellFits(&view, tooLarge));
    }
}

// The layout a window gives by default names only the columns it shows; a
// field the dataset keeps out of sight stays hidden after it.
TEST_F(GridLayoutFixture, AnInvisibleFieldStaysHiddenThoughNoLayoutNamesIt)
{
    QTableView view;
    view.setModel(ds.get());
    ds->setFieldVisible(QStringLiteral("STOKNO"), false);
    GridLayoutStore::apply(&view, {{QStringLiteral("CINSI"), 20, QString(), {}}});
    EXPECT_TRUE(view.isColumnHidden(ds->fieldIndex("STOKNO")));
    EXPECT_FALSE(view.isColumnHidden(ds->fieldIndex("CINSI")));
    EXPECT_FALSE(view.isColumnHidden(ds->fieldIndex("BAKIYE")));
}

// The export dialog driven through its buttons: the file is chosen through
// the prompt service, a failure is reported there, the settings survive a
// save and a load, and a grid hands over the columns it shows.
#include "platform/export/export_dialog.h"

#include "platform/db/dataset.h"
#include "platform/spreadsheet/spreadsheet_reader.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace dataexport;

namespace {

// One row and two columns are enough for each export. The dialog is given a pointer to the model
// and is declared after it, so it is destroyed first, while the model still exists.
struct DialogFixture {
    DialogFixture()
    {
        model.setColumnCount(2);
        model.appendRow({new QStandardItem(QString::fromUtf8("Çay")), new QStandardItem(QStringLiteral("12.5"))});
        // The item was made from a string; this replaces it with a double, since QStandardItem
        // keeps one value for the edit and display roles. The currency mask then has a number to
        // format.
        model.item(0, 1)->setData(12.5, Qt::EditRole);
        dialog.setDataset(&model, {{0, "AD", "Ad", ValueKind::Text, {}},
                                   {1, "TUTAR", "Tutar", ValueKind::Currency, {}}});
    }
    QPushButton *button(const char *name) { return dialog.findChild<QPushButton *>(QLatin1String(name)); }

    QTemporaryDir dir;
    QStandardItemModel model;
    ExportDialog dialog;
};

} // namespace

TEST(ExportDialog, ExportButtonAsksForTheFileAndWritesIt)
{
    DialogFixture f;
    ScriptedPrompts prompts;
    // The name has no extension, and the file is looked for as "liste.csv" below, so the dialog
    // has to add the format's own.
    const QString path = f.dir.filePath(QStringLiteral("liste"));
    prompts.answerText(path);
    f.dialog.setFormat(Format::Text);
    f.dialog.show();
    QTest::mouseClick(f.button("exportButton"), Qt::LeftButton);

    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::SaveFile);
    EXPECT_EQ(prompts.last().filter, QStringLiteral("Metin (csv) (*.csv)"));
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    QFile file(path + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll().mid(3)), QString::fromUtf8("Ad;Tutar\r\nÇay;12,50\r\n"));
}

TEST(ExportDialog, AFileThatCannotBeWrittenIsReportedAndTheDialogStays)
{
    DialogFixture f;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    f.dialog.setFormat(Format::Xlsx);
    // The folder yok is never created, so the file cannot be written. The extension agrees with
    // the format, which leaves the failure message as the single prompt.
    f.dialog.setFileName(f.dir.filePath(QStringLiteral("yok/liste.xlsx")));
    f.dialog.show();
    QTest::mouseClick(f.button("exportButton"), Qt::LeftButton);

    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Dikkat"));
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("\r\nDosya yazılamadı.")));
    EXPECT_TRUE(f.dialog.isVisible());
    EXPECT_FALSE(f.dialog.lastResult().ok);

    // Backing out of the file choice writes nothing and asks nothing more.
    f.dialog.setFileName({});
    // With no name set, the click asks for one first. The prompts of both clicks add up, so a
    // count of two means one failure message and one file choice, with no report after the cancel.
    prompts.cancel();
    QTest::mouseClick(f.button("exportButton"), Qt::LeftButton);
    EXPECT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(f.dialog.isVisible());
}

// A name whose extension is another format's is written in that format,
// whatever was chosen; one of no format asks, No writing nothing.
TEST(ExportDialog, TheFormatFollowsTheFileNamesExtension)
{
    // Each case starts from Format::Text, so a different written format shows that the extension
    // won. In the cases with an answer, Yes writes cari.txt as text, and No leaves cari.dat
    // unwritten and the dialog open.
    const struct {
        const char *name;
        Format written;
        // In the text cases the UTF-8 mark is a literal of its own, since the A of "Ad" would
        // otherwise be read as another hex digit of \xBF.
        QByteArray start;  // the file's first bytes, empty: none written
        std::vector<prompt::Button> answers;
    } cases[] = {
        {"cari.dbf", Format::Dbf, "\x03", {}},
        {"cari.XML", Format::Xml, "<?xml", {}},
        {"cari.sql", Format::Sql, "CREATE TABLE", {}},
        {"cari.csv", Format::Text, "\xEF\xBB\xBF" "Ad;Tutar", {}},
        {"cari.txt", Format::Text, "\xEF\xBB\xBF" "Ad;Tutar", {prompt::Yes}},
        {"cari.dat", Format::Text, {}, {prompt::No}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        ScriptedPrompts prompts;
        for (prompt::Button answer : c.answers)
            prompts.answer(answer);
        f.dialog.setFormat(Format::Text);
        const QString path = f.dir.filePath(QString::fromLatin1(c.name));
        f.dialog.setFileName(path);
        f.dialog.show();
        QTest::mouseClick(f.button("exportButton"), Qt::LeftButton);

        // Extensions of a known format must ask nothing, so the prompts have to equal the queued
        // answers: 0 for cari.dbf, 1 for cari.txt.
        EXPECT_EQ(prompts.asked().size(), c.answers.size());
        EXPECT_EQ(f.dialog.format(), c.written);
        EXPECT_EQ(f.dialog.isVisible(), c.start.isEmpty());
        QFile file(path);
        if (c.start.isEmpty()) {
            EXPECT_FALSE(file.exists());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(c.start));
    }
}

TEST(ExportDialog, SettingsAreSavedAndLoaded)
{
    DialogFixture f;
    f.dialog.setSettingsButtonsVisible(true);
    f.dialog.show();
    EXPECT_TRUE(f.button("saveSettingsButton")->isVisible());

    // The defaults are checked before they are changed, because the later checks prove something
    // only if the saved values differ from them.
    Options o = f.dialog.options();
    EXPECT_EQ(o.separator, QStringLiteral(";"));
    EXPECT_EQ(o.currencyMask, QStringLiteral("#,###,##0.00"));
    EXPECT_EQ(o.sheetTitle, QStringLiteral("Sheet 1"));
    EXPECT_EQ(o.tableName, QStringLiteral("EXPORT_TABLE"));

    // The format is set apart from the options, yet it has to come back from the same settings
    // file.
    f.dialog.setFormat(Format::Dbf);
    o.withTitles = false;
    o.separator = QStringLiteral("|");
    o.currencyMask = QStringLiteral("0.000");
    f.dialog.setOptions(o);
    const QString settings = f.dir.filePath(QStringLiteral("aktar.ini"));
    ScriptedPrompts prompts;
    prompts.answerText(settings);
    QTest::mouseClick(f.button("saveSettingsButton"), Qt::LeftButton);

    // A second dialog begins with the defaults, so what it holds after loading can come only from
    // the file.
    ExportDialog other;
    prompts.answerText(settings);
    // click() works on a button that is not on screen, which matters here because this dialog is
    // never shown.
    other.findChild<QPushButton *>(QStringLiteral("loadSettingsButton"))->click();
    EXPECT_EQ(other.format(), Format::Dbf);
    EXPECT_FALSE(other.options().withTitles);
    EXPECT_EQ(other.options().separator, QStringLiteral("|"));
    EXPECT_EQ(other.options().currencyMask, QStringLiteral("0.000"));

    // Two answers are needed: the name of a file that does not exist, and Ok for the report that
    // it could not be read.
    prompts.answerText(f.dir.filePath(QStringLiteral("yok.ini"))).answer(prompt::Ok);
    other.findChild<QPushButton *>(QStringLiteral("loadSettingsButton"))->click();
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("\r\nAyarlar okunamadı.")));
}

// A list window's grid: only its shown columns go out, in the order shown,
// under their captions, with the dataset's display formats; amounts without
// a format of their own take the dialog's currency format.
TEST(ExportDialog, ExportsTheColumnsAGridShows)
{
    QTemporaryDir dir;
    {
        // The inner block destroys the dataset, the query and the handle before removeDatabase
        // drops the connection they use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grid_export"));
        db.setDatabaseName(dir.filePath(QStringLiteral("t.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE kasa (SN INTEGER, TARIH DATE, ACIKLAMA VARCHAR(20),"
                                          " TUTAR REAL, ORAN REAL, GIZLI VARCHAR(5), SAAT TIME)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO kasa VALUES (1, '2024-03-01', 'kira', 1234.5, 0.125, 'x', '10:30:00')")));

        db::Dataset kasa(nullptr, db);
        kasa.setSql(QStringLiteral("SELECT * FROM kasa ORDER BY SN"));
        kasa.setCaption(QStringLiteral("ACIKLAMA"), QString::fromUtf8("Açıklama"));
        // ORAN and TUTAR are both REAL. The format given here keeps ORAN at three decimals, 0.125
        // as 0,125, while TUTAR has none and falls back on the dialog's mask, 1234.5 as 1.234,50.
        kasa.setColumnFormat(QStringLiteral("ORAN"), {db::ColumnKind::Float, QStringLiteral("0.000")});
        ASSERT_TRUE(kasa.open());
        QTableView grid;
        grid.setModel(&kasa);
        grid.setColumnHidden(5, true);
        // moveSection takes visual positions: ACIKLAMA goes from third to first, giving ACIKLAMA,
        // SN, TARIH, TUTAR, ORAN, SAAT with GIZLI hidden. That is why columns[3] below is TUTAR.
        grid.horizontalHeader()->moveSection(2, 0);

        const std::vector<Column> columns = visibleColumns(grid);
        ASSERT_EQ(columns.size(), 6u);
        EXPECT_EQ(columns[0].field, QStringLiteral("ACIKLAMA"));
        EXPECT_EQ(columns[0].title, QString::fromUtf8("Açıklama"));
        EXPECT_EQ(columns[3].kind, ValueKind::Currency);

        ExportDialog dialog;
        dialog.setDataset(&kasa, columns);
        dialog.setFormat(Format::Text);
        const QString csv = dir.filePath(QStringLiteral("kasa.csv"));
        dialog.setFileName(csv);
        ASSERT_TRUE(dialog.exportNow());
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll().mid(3)),
                  QString::fromUtf8("Açıklama;SN;TARIH;TUTAR;ORAN;SAAT\r\nkira;1;01.03.2024;1.234,50;0,125;10:30:00\r\n"));

        // The file name was set as kasa.csv and the result is read from kasa.xlsx, so choosing
        // another format must also change the extension of the name already entered.
        dialog.setFormat(Format::Xlsx);
        ASSERT_TRUE(dialog.exportNow());
        const auto read = spreadsheet::readFirstSheet(dir.filePath(QStringLiteral("kasa.xlsx")));
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        // Row 1 holds the headings and row 2 the data, with columns in the order shown: 3 is
        // TARIH, 4 TUTAR, 6 SAAT. The values must arrive typed and unrounded, not as formatted
        // text.
        EXPECT_EQ(read.sheet.cell(2, 3).date, QDate(2024, 3, 1));
        EXPECT_EQ(read.sheet.cell(2, 4).number, 1234.5);
        EXPECT_EQ(read.sheet.cell(2, 6).type, spreadsheet::CellType::Time);
        EXPECT_EQ(read.sheet.cell(2, 6).time, QTime(10, 30));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("grid_export"));
}

// A column the dataset calculates is not in its statement: the list goes out
// through the dataset, every row calculated, beyond the pages it holds too.
TEST(ExportDialog, ACalculatedColumnGoesOutWithEveryRow)
{
    QTemporaryDir dir;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("calc_export"));
        db.setDatabaseName(dir.filePath(QStringLiteral("t.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE form (RID INTEGER, FDRUMU INTEGER)")));
        // One page more than the dataset holds, and three rows over, so the rows cannot all be
        // held together and the last page is partly filled. With 100 rows a page and 4 held pages
        // this would be 503.
        const int rows = db::Dataset::kPageRows * (db::Dataset::kHeldPages + 1) + 3;
        // The recursive query counts from 1 to rows, and i % 2 makes FDRUMU alternate 1, 0, 1, so
        // neighbouring rows get different calculated texts.
        ASSERT_TRUE(q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                          "INSERT INTO form SELECT i, i % 2 FROM n")
                               .arg(rows)));
        db::Dataset form(nullptr, db);
        form.setSql(QStringLiteral("SELECT * FROM form ORDER BY RID"));
        form.addCalculatedField(QStringLiteral("DURUM"));
        // Reads FDRUMU, which the grid below hides, so a hidden field must still be there for the
        // calculation.
        form.setOnCalcFields([](db::Dataset &d, int row) {
            d.setCalculated(row, QStringLiteral("DURUM"),
                            d.value(row, QStringLiteral("FDRUMU")).toInt() == 1 ? QStringLiteral("Açık")
                                                                                : QStringLiteral("Kapalı"));
        });
        ASSERT_TRUE(form.open());
        QTableView grid;
        grid.setModel(&form);
        grid.setColumnHidden(1, true);
        grid.horizontalHeader()->moveSection(2, 0);

        ExportDialog dialog;
        dialog.setDataset(&form, visibleColumns(grid));
        dialog.setFormat(Format::Text);
        const QString csv = dir.filePath(QStringLiteral("form.csv"));
        dialog.setFileName(csv);
        ASSERT_TRUE(dialog.exportNow());
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), rows + 2);  // the heading, the rows, the last line end
        EXPECT_EQ(lines[0], "DURUM;RID");
        EXPECT_EQ(lines[1], QString::fromUtf8("Açık;1"));
        // lines[0] is the heading, so lines[rows] is the last data row, with RID equal to rows;
        // its parity picks the text as the calculation does.
        EXPECT_EQ(lines[rows], QStringLiteral("%1;%2").arg(rows % 2 ? QString::fromUtf8("Açık") : QString::fromUtf8("Kapalı")).arg(rows));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("calc_export"));
}

// Typed as a fast typist types: a format chosen first never exports at
// once; Enter in the file name exports, as in a save dialog, and the
// options under it are walked with Enter, the last one exporting.
TEST(ExportDialog, EnterExportsFromTheFileNameAndTheLastOption)
{
    struct Case {
        const char *what;
        std::vector<const char *> walk;  // the options Enter goes through after the file name
    };
    const Case cases[] = {
        {"from the file name", {}},
        {"through the options", {"titlesCheck", "separatorEdit", "currencyMaskEdit"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogFixture f;
        ScriptedPrompts prompts;
        f.dialog.setFormat(Format::Text);
        f.dialog.show();
        f.dialog.activateWindow();
        // Keyboard focus needs an active window; without one focusWidget() could be null and the
        // key presses would have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.dialog));
        f.dialog.findChild<QComboBox *>("formatCombo")->setFocus();
        // Looks the focus up at each press, so the key goes wherever the previous Enter led.
        const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
        enter();
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "fileEdit");
        const QString path = f.dir.filePath(QStringLiteral("liste.csv"));
        QTest::keyClicks(QApplication::focusWidget(), path);
        // The first option is focused directly, because Enter in the file name would already
        // export.
        if (!c.walk.empty())
            f.dialog.findChild<QWidget *>(c.walk.front())->setFocus();
        // Starts at 1 since the first option already has the focus. In the second case two presses
        // lead to separatorEdit and currencyMaskEdit, and the press after the loop exports; with
        // an empty walk that press comes from the file name.
        for (size_t i = 1; i < c.walk.size(); ++i) {
            enter();
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.walk[i]);
        }
        EXPECT_TRUE(f.dialog.isVisible());
        enter();
        EXPECT_TRUE(prompts.asked().empty());
        EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll().mid(3)), QString::fromUtf8("Ad;Tutar\r\nÇay;12,50\r\n"));
    }
}

// The dialog kept for the run opens each time with the keyboard in the file
// name: a name typed at once and Enter export, even after the last use
// ended on "Aktar"; the name left from then is replaced, not appended to.
TEST(ExportDialog, OpensWithTheKeyboardInTheFileName)
{
    // One dialog serves both rounds, so the second starts with the first round's name and focus
    // left in it.
    DialogFixture f;
    ScriptedPrompts prompts;
    f.dialog.setFormat(Format::Text);
    for (const char *name : {"ilk.csv", "ikinci.csv"}) {
        SCOPED_TRACE(name);
        f.dialog.show();
        f.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.dialog));
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "fileEdit");
        const QString path = f.dir.filePath(QString::fromLatin1(name));
        // In the second round the typed path must take the place of the old one. Appended to it,
        // the two would form a single wrong path, and ikinci.csv would not be found below.
        QTest::keyClicks(QApplication::focusWidget(), path);
        f.button("exportButton")->setFocus();  // put away from "Aktar"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(prompts.asked().empty());
        EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(QFile::exists(path));
    }
}

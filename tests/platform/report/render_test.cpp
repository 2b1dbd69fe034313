// Painting a report: a PDF read back with pdftotext, printing to a printer
// that writes a file, the preview window with its PDF button, and a long
// report whose later pages wait in a file until they are painted.
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QTest>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace report;

namespace {

// Returns an empty string when the program cannot be started or takes longer than 20 seconds. The
// exit code is not looked at, so a missing pdftotext appears as a text that was not found.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A collection receipt on A5 transverse over rows of a real query.
Document receipt(RowSource &rows)
{
    // The layout covers the cases the PDF test measures: a label placed by its band's edge, a
    // masked amount and a long memo in the summary band.
    Report r;
    r.title = "Tahsilat Makbuzu";
    r.page.paper = PageSetup::Paper::A5Transverse;
    Band &header = r.band(BandType::PageHeader);
    header.height = 60;
    Label &title = header.addLabel("TAHSİLAT MAKBUZU", 0, 0, 0, 22, "baslik");
    title.alignment = Qt::AlignRight;
    // Ties the label to the band instead of its own rectangle, so with right alignment the x of 0
    // given above does not matter and the text ends at the right margin.
    title.alignToBand = true;
    Font bold = Font::pixels(19, true);
    bold.underline = true;
    title.font = bold;
    header.add<SystemText>("tarih").value = SystemValue::Date;
    r.band(BandType::Detail).height = 20;
    r.band(BandType::Detail).addData("ACIKLAMA", 0, 0, 300, 17);
    r.band(BandType::Detail).addData("TUTAR", 400, 0, 150, 17).mask = "#,###0.00";
    r.band(BandType::Summary).height = 40;
    Memo &words = r.band(BandType::Summary).add<Memo>("yazi");
    words.lines = {"Yalnız Bin İkiyüz Elli Türk Lirası Elli Kuruş##"};
    words.setRect(0, 0, 700, 36);
    // A fixed print time makes the date in the header predictable: the PDF must show 12.12.2026
    // whatever the day of the run.
    r.printTime = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
    return r.layout(rows);
}

} // namespace

// Gives each test a small SQLite file with two rows and a folder for its output. makeReceipt runs
// the query and lays the receipt out, and the tests then paint the finished document in different
// ways.
class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = QSqlDatabase::addDatabase("QSQLITE", "report_output");
        m_db.setDatabaseName(m_folder.file("rapor.db"));
        ASSERT_TRUE(m_db.open());
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec("CREATE TABLE satir (ACIKLAMA VARCHAR(100), TUTAR REAL)"));
        ASSERT_TRUE(q.exec("INSERT INTO satir VALUES ('Kira tahsilatı', 1000.5), ('Aidat', 250)"));
    }
    void TearDown() override
    {
        m_db.close();
        // Resetting the member releases the last handle to the connection; removeDatabase would
        // otherwise warn that it is still in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase("report_output");
    }
    Document makeReceipt()
    {
        QSqlQuery q(m_db);
        // Must be set before exec. The rows can then be read only once from first to last, which
        // is how the layout has to take them.
        q.setForwardOnly(true);
        EXPECT_TRUE(q.exec("SELECT ACIKLAMA, TUTAR FROM satir ORDER BY TUTAR DESC"));
        SqlRowSource rows(std::move(q));
        return receipt(rows);
    }

    // Declared before m_db and so destroyed after it, which keeps the folder in place for as long
    // as the database object exists.
    ProgramFolder m_folder;
    QSqlDatabase m_db;
};

TEST_F(ReportOutput, PdfHoldsTheTextsOnTheRightPaper)
{
    const Document doc = makeReceipt();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_NE(doc.pages[0].findText("1.000,50"), nullptr);
    const QString file = m_folder.file("makbuz.pdf");
    ASSERT_TRUE(savePdf(doc, file));

    const QString text = run("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(text.contains("TAHSİLAT MAKBUZU")) << text.toStdString();
    EXPECT_TRUE(text.contains("12.12.2026"));
    EXPECT_TRUE(text.contains("Kira tahsilatı"));
    EXPECT_TRUE(text.contains("1.000,50"));
    EXPECT_TRUE(text.contains("250,00"));
    EXPECT_TRUE(text.contains("Elli Kuruş##"));
    // 210 x 148 mm is 595 x 420 points.
    const QString info = run("pdfinfo", {file});
    // A point is 1/72 inch, so 148 mm is 148 / 25.4 * 72 = 419.5 points. The pattern takes 419 and
    // 420 because the printed size may be rounded either way.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 4(19|20)(\\.\\d+)? pts")))
        << info.toStdString();

    // Texts land where the page model put them: the title's right edge on the
    // right margin (200 mm), the first row's left edge on the left one (10 mm).
    const QString boxes = run("pdftotext", {"-bbox", file, "-"});
    // Finds the first box of a word in the pdftotext output and converts its corners from points
    // to millimetres. The word is escaped for use in the pattern. A word that is not there gives a
    // null rectangle, which the ASSERTs below catch before any position is compared.
    auto wordBox = [&](const QString &word) {
        const QRegularExpression re(QString("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                            "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">%1</word>")
                                        .arg(QRegularExpression::escape(word)));
        const QRegularExpressionMatch m = re.match(boxes);
        const double mmPerPoint = 25.4 / 72;
        return m.hasMatch() ? QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * mmPerPoint,
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * mmPerPoint)
                            : QRectF();
    };
    const QRectF title = wordBox("MAKBUZU");
    const QRectF row = wordBox("Kira");
    ASSERT_FALSE(title.isNull()) << boxes.toStdString();
    ASSERT_FALSE(row.isNull());
    EXPECT_NEAR(title.right(), 200, 1);
    EXPECT_NEAR(row.left(), 10, 1);
    EXPECT_NEAR(row.top(), rectMm(doc.pages[0].findText("Kira tahsilatı")->rect).top(), 1.5);
}

TEST_F(ReportOutput, PdfPagesTakeThePaperOfThePageSetup)
{
    struct Case { PageSetup::Paper paper; PageSetup::Orientation orientation; QSizeF mm; };
    // The custom size is wider than it is high. Portrait takes it as given, 210.1 x 85.7, and
    // landscape swaps the two sides, so for custom paper the orientation does not sort them by
    // length.
    const Case cases[] = {
        {PageSetup::Paper::A4, PageSetup::Orientation::Landscape, {297, 210}},
        {PageSetup::Paper::A5, PageSetup::Orientation::Portrait, {148, 210}},
        {PageSetup::Paper::Custom, PageSetup::Orientation::Portrait, {210.1, 85.7}},
        {PageSetup::Paper::Custom, PageSetup::Orientation::Landscape, {85.7, 210.1}},
    };
    const QRegularExpression size("Page size:\\s+([\\d.]+) x ([\\d.]+) pts");
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        Report r;
        r.page.paper = c.paper;
        r.page.orientation = c.orientation;
        r.page.customSizeMm = {210.1, 85.7};
        r.band(BandType::Title).height = 20;
        r.band(BandType::Title).addLabel("SAYFA", 0, 0);
        const QString file = m_folder.file(QString("kagit%1.pdf").arg(n++));
        ASSERT_TRUE(savePdf(r.layout(), file));
        const QRegularExpressionMatch m = size.match(run("pdfinfo", {file}));
        ASSERT_TRUE(m.hasMatch());
        // Converts the points reported by pdfinfo back to millimetres. Half a millimetre is
        // allowed for rounding to whole points.
        EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, c.mm.width(), 0.5);
        EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, c.mm.height(), 0.5);
    }
}

TEST_F(ReportOutput, NothingToPrintAndUnwritableTargets)
{
    // A report without pages feeds no sheet and reports no failure.
    const QString blank = m_folder.file("bos.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(blank);
    EXPECT_TRUE(print(Document(), printer));
    EXPECT_FALSE(QFile::exists(blank));

    // A file that cannot be written is a failure, never a silent success.
    const Document doc = makeReceipt();
    const QString missing = m_folder.file("yok/klasor/makbuz.pdf");
    EXPECT_FALSE(savePdf(doc, missing));
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(missing);
    ScriptedPrompts prompts;
    // Declines the offer to open the preview after the failed print.
    prompts.answer(prompt::No);
    EXPECT_FALSE(print(doc, broken));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.contains(missing));
    // Starts the record afresh, so the count below covers only exportPdf: one prompt for the file
    // name and one for the error.
    prompts.clear();

    PreviewDialog dialog(doc);
    prompts.answerText(missing).answer(prompt::Ok);
    EXPECT_FALSE(dialog.exportPdf());
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked().at(1).icon, prompt::Icon::Error);
    EXPECT_TRUE(prompts.asked().at(1).text.contains(missing));
}

TEST_F(ReportOutput, APrinterThatCannotBeReachedIsToldAndOffersThePreview)
{
    const Document doc = makeReceipt();
    // Both answers run through the same steps. print returns false even when the preview is
    // opened, because nothing was printed.
    for (const prompt::Button answer : {prompt::No, prompt::Yes}) {
        SCOPED_TRACE(answer == prompt::Yes ? "preview" : "no preview");
        ScriptedPrompts prompts;
        prompts.answer(answer);
        bool previewed = false;
        // Queued before print is called, since the preview would hold the test until it is closed.
        // When it fires, it looks for a visible preview, notes that it shows the single page, and
        // rejects it.
        QTimer::singleShot(0, [&previewed] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<PreviewDialog *>(w); d && d->isVisible()) {
                    previewed = d->document().pageCount() == 1;
                    d->reject();
                }
        });
        EXPECT_FALSE(print(doc, QStringLiteral("Olmayan Yazıcı")));
        // After No, no window opens and the timer may still be pending. It has to run here,
        // because it writes to previewed, which ends with this round of the loop.
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().caption, "Yazdırma");
        EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
        EXPECT_EQ(prompts.last().text, "\r\nBelge yazdırılamadı, yazıcıya ulaşılamıyor:\r\nOlmayan Yazıcı"
                                       "\r\n\r\nBelge önizlemede açılsın mı?");
        EXPECT_EQ(prompts.last().defaultButton, prompt::Yes);
        EXPECT_EQ(previewed, answer == prompt::Yes);
    }
}

TEST_F(ReportOutput, PrintsCopiesAndFeedToAFilePrinter)
{
    Document doc = makeReceipt();
    doc.page.copies = 2;
    doc.page.feed = PageSetup::Feed::Tractor;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = m_folder.file("yazici.pdf");
    printer.setOutputFileName(file);
    ASSERT_TRUE(print(doc, printer));
    // The copies and the feed were set on the document alone, so finding them on the printer shows
    // that print hands the page setup over.
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_EQ(printer.paperSource(), QPrinter::Tractor);
    EXPECT_TRUE(run("pdftotext", {file, "-"}).contains("Aidat"));
}

TEST_F(ReportOutput, PreviewOpensAtPageWidthAndSavesPdfThroughThePrompt)
{
    Document doc = makeReceipt();
    // Keeps the window at its normal size for the test.
    doc.previewMaximized = false;
    PreviewDialog dialog(doc);
    dialog.show();
    QApplication::processEvents();
    ASSERT_NE(dialog.previewWidget(), nullptr);
    EXPECT_EQ(dialog.previewWidget()->zoomMode(), PageView::Zoom::PageWidth);
    EXPECT_EQ(dialog.previewWidget()->pageCount(), 1);
    EXPECT_EQ(dialog.windowTitle(), "Tahsilat Makbuzu");
    ASSERT_NE(dialog.printAction(), nullptr);
    ASSERT_NE(dialog.pdfAction(), nullptr);

    const QString file = m_folder.file("onizleme.pdf");
    ScriptedPrompts prompts;
    // The first trigger takes the cancel and the second the file name, so one dialog goes through
    // both outcomes.
    prompts.cancel().answerText(file);
    dialog.pdfAction()->trigger();  // cancelled: nothing written
    EXPECT_FALSE(QFile::exists(file));
    dialog.pdfAction()->trigger();
    EXPECT_EQ(prompts.asked().at(0).kind, prompt::Kind::SaveFile);
    EXPECT_TRUE(run("pdftotext", {file, "-"}).contains("TAHSİLAT MAKBUZU"));
    dialog.close();
}

namespace {

// A report of many pages: a numbered row per line, the page number in the
// footer, and a picture on every page.
Document longReport(int rows, int &expectedPages)
{
    Report r;
    r.title = "Uzun Rapor";
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    Band &header = r.band(BandType::PageHeader);
    header.height = 30;
    header.add<Picture>("logo").image = logo;
    r.band(BandType::Detail).height = 20;
    r.band(BandType::Detail).addData("N", 0, 0, 200, 17, "satir");
    Band &footer = r.band(BandType::PageFooter);
    footer.height = 20;
    footer.add<SystemText>("sayfaNo").prefix = "Sayfa : ";
    TableRowSource source({"N"});
    for (int i = 1; i <= rows; ++i)
        source.addRow({QString("Satır %1").arg(i)});
    // The header takes 30 units and the footer 20, and the rest holds whole rows of 20. If the
    // content were 1050 units high, that would be 50 rows a page and 100 pages for 5000 rows.
    // Rounding up counts a partly filled last page.
    const double perPage = std::floor((r.page.contentUnits().height() - 30 - 20) / 20);
    expectedPages = int(std::ceil(rows / perPage));
    return r.layout(source);
}

} // namespace

// A long report keeps only its first pages in memory; the rest come back
// from the file whole, however they are read: by index, in order, as items
// held across pages, printed into a PDF and shown in the preview.
// F12 closes the preview as it closes every window of the program, and Esc
// as in any dialog, from its pages as from its tool bar.
TEST_F(ReportOutput, F12AndEscCloseThePreview)
{
    const Document doc = makeReceipt();
    for (const Qt::Key key : {Qt::Key_F12, Qt::Key_Escape}) {
        // A new dialog for each key, because the first key already closes the one it is sent to.
        PreviewDialog dialog(doc);
        dialog.show();
        dialog.activateWindow();
        // Until the window is active, focusWidget may be null or belong to another window, and the
        // key would miss the preview.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.previewWidget()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(dialog.isVisible()) << key;
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST_F(ReportOutput, LongReportPagesComeBackFromTheirFile)
{
    int expected = 0;
    const Document doc = longReport(5000, expected);
    ASSERT_EQ(doc.pageCount(), expected);
    // The checks below mean something only if the report outgrows both the pages kept in memory
    // and the cache. This stops the test if those limits are raised past its length.
    ASSERT_GT(doc.pages.size(), PageList::kKeptPages + 2 * PageList::kCachedPages);
    // One page more than kKeptPages stays out of the file.
    EXPECT_EQ(doc.pages.spilledPages(), doc.pages.size() - PageList::kKeptPages - 1);

    int rows = 0;
    size_t index = 0;
    // rows runs on across the pages, so a page that is lost, repeated or read back in the wrong
    // order breaks the numbering of its rows. The pixel check does the same for the picture data.
    for (const Page &page : doc.pages) {
        ++index;
        SCOPED_TRACE(index);
        ASSERT_NE(page.findElement("sayfaNo"), nullptr);
        EXPECT_EQ(page.findElement("sayfaNo")->text, QString("Sayfa : %1").arg(index));
        const PageItem *logo = page.findElement("logo");
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->picture.pixelColor(3, 3), QColor(Qt::red));
        for (const PageItem *item : page.itemsOf("satir"))
            EXPECT_EQ(item->text, QString("Satır %1").arg(++rows));
    }
    EXPECT_EQ(rows, 5000);
    // Out of order, and a page held while many others are read.
    const Page &last = doc.pages.back();
    // The index starts at 0 and the printed number at 1. The reference taken above must still be
    // valid after this read and show the last page on the next line.
    EXPECT_EQ(doc.pages[40].findElement("sayfaNo")->text, "Sayfa : 41");
    EXPECT_EQ(last.findElement("sayfaNo")->text, QString("Sayfa : %1").arg(expected));
    const auto numbers = doc.itemsOf("sayfaNo");
    // One entry a page means that items of many pages are held at the same time, more than the
    // cache has room for, and each must still show its own page's text.
    ASSERT_EQ(numbers.size(), doc.pages.size());
    for (const auto &[page, item] : numbers)
        EXPECT_EQ(item->text, QString("Sayfa : %1").arg(page));
    EXPECT_THROW(doc.pages.at(doc.pages.size()), std::out_of_range);

    const QString pdf = m_folder.file("uzun.pdf");
    ASSERT_TRUE(savePdf(doc, pdf));
    // The word boundary keeps a longer number from matching: without it, 10 would also be found in
    // 100.
    EXPECT_TRUE(run("pdfinfo", {pdf}).contains(QRegularExpression(QString("Pages:\\s+%1\\b").arg(expected))));
    const QString lastText =
        run("pdftotext", {"-f", QString::number(expected), "-l", QString::number(expected), pdf, "-"});
    // Only the last page was extracted, so finding row 5000 shows that the final row was painted
    // on the page where it belongs.
    EXPECT_TRUE(lastText.contains("Satır 5000")) << lastText.toStdString();

    // The preview paints the pages in view, not the whole report.
    PreviewDialog dialog(doc);
    dialog.resize(800, 600);
    dialog.show();
    QApplication::processEvents();
    PageView *view = dialog.previewWidget();
    EXPECT_EQ(view->pageCount(), expected);
    // grab makes the view paint at once, so the number of painted pages can be read right after
    // it.
    view->grab();
    EXPECT_GE(view->paintedPages(), 1);
    EXPECT_LE(view->paintedPages(), 8);
    view->setCurrentPage(expected - 1);
    EXPECT_EQ(view->currentPage(), expected - 1);
    view->grab();
    // Jumping to the last page may paint the few pages around it, but not the ones passed over on
    // the way.
    EXPECT_LE(view->paintedPages(), 16);
    dialog.close();
}

// The printing windows typed into as a user does: the layout designer
// (save, reload, hide flags on the sample page, a print that leaves its
// unsaved edits alone), a print after the save without its printer, the
// copies dialog, the dispatch-note receipt, the receipt page settings and
// the label options with the label export.
#include "invoice_fixture.h"

#include "core/globals.h"
#include "core/ui/amount_box.h"
#include "invoices/invoice_layout.h"
#include "invoices/receipt_print.h"
#include "invoices/ui/frm_fatura_dizayn.h"
#include "invoices/ui/frm_fatura_yazdir.h"
#include "invoices/ui/frm_irsaliye_makbuz_yazdir.h"
#include "invoices/ui/frm_tahsilat_tediye_tasarim.h"
#include "invoices/ui/frm_urun_barkod_basimi2.h"
#include "invoices/ui/line_commands.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/report/document.h"
#include "platform/report/render.h"
#include "stock/barcode_labels.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

using PrintingWindows = InvoiceTest;

// The ASSERT returns from this helper only, so a caller whose dialog never becomes active still
// goes on to its next step.
void activate(QWidget &d)
{
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

// Ctrl+A selects what the field holds, so the typed text replaces it: "-25" typed over 55 leaves
// -25. The window must already be active, since setFocus() gives the keyboard only within an
// active window.
void typeInto(QWidget *w, const QString &text)
{
    w->setFocus();
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), text);
}

TEST_F(PrintingWindows, DesignerSavesWhatIsTypedAndReloadsIt)
{
    ScriptedPrompts prompts;
    // The answer is queued first because the save's message comes up, and is answered, while
    // click() is still running.
    prompts.answer(prompt::Ok);
    Tfatura_dizayn w;
    showActive(w);
    EXPECT_EQ(w.spin("UNVANI_SS")->value(), 55);
    typeInto(w.spin("UNVANI_SS"), "-25");
    ASSERT_EQ(focused(), w.spin("UNVANI_SS"));
    QTest::keyClick(focused(), Qt::Key_Return);  // Enter moves on
    EXPECT_NE(focused(), w.spin("UNVANI_SS"));
    typeInto(w.caption("tutari"), "Genel Toplam");
    // The caption typed into "tutari" shows at once as the text of the flag Label12, before
    // anything is saved.
    EXPECT_EQ(w.flag("Label12")->text(), "Genel Toplam");
    // A checked flag means a hidden item. The starting state is asserted because Space only
    // toggles: from unchecked it would hide the item, and the hidden() check below would fail for
    // the wrong reason.
    ASSERT_TRUE(w.flag("Label34x")->isChecked());
    w.flag("Label34x")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Space);
    w.MBtn1->click();
    EXPECT_EQ(prompts.last().text, "\r\nAyarlar kayıt edildi.");
    EXPECT_EQ(prompts.last().caption, "Fatura Tasarım");
    // The layout is read afresh from where it is stored, so these checks do not depend on what the
    // open window holds.
    const invoices::InvoiceLayout saved = invoices::InvoiceLayout::read();
    EXPECT_EQ(saved.value("UNVANI_SS"), -25);
    EXPECT_EQ(saved.text("tutari"), "Genel Toplam");
    EXPECT_FALSE(saved.hidden("Label34x"));
    EXPECT_EQ(saved.value("FATURA_NO_SS"), 464);  // untouched keys written as they were
    w.hide();
    // This 1 is set while the window is hidden and is never saved. Showing the window must read
    // the layout again, so -25 comes back, not 1.
    w.spin("UNVANI_SS")->setValue(1);
    showActive(w);
    EXPECT_EQ(w.spin("UNVANI_SS")->value(), -25);
    EXPECT_FALSE(w.flag("Label34x")->isChecked());
}

TEST_F(PrintingWindows, DesignerOpensWithTheBuiltInLayoutWithoutAFile)
{
    // Asserting the removal proves that the company did have a layout file, and that the window
    // below opens without one.
    ASSERT_TRUE(QFile::remove(invoices::layoutFile()));
    Tfatura_dizayn w;
    showActive(w);
    EXPECT_EQ(w.spin("FATURA_NO_SS")->value(), 464);
    EXPECT_EQ(w.spin("FATURA_NO_UA")->value(), 5);
    EXPECT_EQ(w.spin("UNVANI_SS")->value(), 55);
    EXPECT_EQ(w.caption("lblAraToplam")->text(), "Ara Toplam");
    EXPECT_EQ(w.caption("toplam_turar")->text(), "Toplam");
    // The built-in layout hides some items from the start: Label34x is flagged, Label40 is not.
    EXPECT_FALSE(w.flag("Label40")->isChecked());
    EXPECT_TRUE(w.flag("Label34x")->isChecked());
}

TEST_F(PrintingWindows, HiddenItemsAreGreyOnTheSampleAndAbsentFromThePreview)
{
    Tfatura_dizayn w;
    showActive(w);
    // Label1 is the flag of the item UNVANIX. One Space hides it, and ADRES1X stays as the
    // unhidden item to compare with.
    w.flag("Label1")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Space);
    const report::Document &sample = w.samplePage();
    const auto title = sample.itemsOf("UNVANIX");
    // A fatal check, because front() on an empty list is undefined.
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(sample.fontOf(*title.front().second).colour, QColor(Qt::gray));
    EXPECT_EQ(sample.fontOf(*sample.itemsOf("ADRES1X").front().second).colour, QColor(Qt::black));
    // F5 goes to the window itself, not to the field with the focus. It builds the output page and
    // brings up the second of the lower tabs.
    QTest::keyClick(&w, Qt::Key_F5);
    ASSERT_TRUE(w.outputPage());
    EXPECT_TRUE(w.outputPage()->itemsOf("UNVANIX").empty());
    EXPECT_FALSE(w.outputPage()->itemsOf("ADRES1X").empty());
    EXPECT_EQ(w.lowerTabs->currentIndex(), 1);
}

TEST_F(PrintingWindows, APrintLeavesTheDesignersUnsavedEdits)
{
    // CHID 1 is the document printed below. It belongs to account 3, which the fixture inserts.
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, PTID, A_S, GENEL_TOPLAM) VALUES "
                     "(1, 3, 'F-1', 1, 2, 10)"));
    Tfatura_dizayn w;
    showActive(w);
    // 300 is typed but never saved, so the print has to go by the stored 55.
    typeInto(w.spin("UNVANI_SS"), "300");
    Tcari_fatura_yazdir printer;
    const auto d = printer.document(1, false);
    ASSERT_TRUE(d);
    // The left edge is 10 mm in report units plus the stored offset of 55. Had the print picked up
    // the unsaved 300, the item would lie 245 units further right.
    EXPECT_NEAR(d->itemsOf("UNVANIX").front().second->rect.left(), report::mmToUnits(10) + 55, 0.01);
    EXPECT_EQ(w.spin("UNVANI_SS")->value(), 300);
    EXPECT_EQ(printer._DIS_FR, TLDispMask);
}

TEST_F(PrintingWindows, APrintAfterTheSaveWithoutItsPrinterIsToldAndOffersThePreview)
{
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, PTID, A_S, GENEL_TOPLAM) VALUES "
                     "(1, 3, 'F-1', 1, 2, 10)"));
    Tcari_fatura_yazdir printer;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    bool previewed = false;
    // Queued before the call because the preview is modal: the timer fires inside its event loop,
    // and reject() ends that loop so that the call can return. If another window is up, or none,
    // previewed stays false and the check below fails.
    QTimer::singleShot(0, [&previewed] {
        if (auto *d = qobject_cast<report::PreviewDialog *>(QApplication::activeModalWidget())) {
            previewed = !d->document().itemsOf("FATURA_NOX").empty();
            d->reject();
        }
    });
    // The result tells whether the document was printed, so it is false even though the preview
    // was opened.
    EXPECT_FALSE(printer.yazdirKayitSonrasi(1, false, 2, QStringLiteral("Olmayan Yazıcı")));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Olmayan Yazıcı")));
    EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("Belge önizlemede açılsın mı?")));
    EXPECT_TRUE(previewed);
}

TEST_F(PrintingWindows, CopiesDialogTakesOneToTenAndCancelsOnBreakOnly)
{
    Tfatura_yazdir_mik w;
    // The steps are set up before exec(), which does not return until the dialog closes. They run
    // inside it, and the last key has to close the dialog or the test would hang.
    whenUp<Tfatura_yazdir_mik>([](Tfatura_yazdir_mik &d) {
        activate(d);
        EXPECT_EQ(focusedName(), "yz_adet");
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), "3");
        QTest::keyClick(focused(), Qt::Key_Escape);  // not a cancel here
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(focused(), Qt::Key_Return);
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(w.yz_adet(), 3);
    // The same object is run a second time, so the 3 accepted above must still be there.
    whenUp<Tfatura_yazdir_mik>([](Tfatura_yazdir_mik &d) {
        activate(d);
        EXPECT_EQ(d.yz_adet(), 3);  // kept between uses
        // A disabled printer list must say that no printer was found. Where the list is enabled
        // the check is skipped, so the test does not depend on the machine's printers.
        if (!d.prnList->isEnabled())
            EXPECT_EQ(d.prnList->currentText(), "<Yazıcı Bulunamadı>");
        // Key_Pause is the Break key, the one that rejects this dialog.
        QTest::keyClick(focused(), Qt::Key_Pause);
    });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
}

TEST_F(PrintingWindows, ReceiptWindowRemembersWhatWasTyped)
{
    {
        // This window is gone at the end of the block, so the one opened later starts anew and can
        // show only what was stored.
        Tirsaliye_makbuz_yazdir w;
        w.addLine("KALEM", "Kurşun kalem", Money::fromWhole(2), "ADET-BÜYÜK-KUTU", Money::fromWhole(10),
                  Money::fromWhole(20));
        w.addLine("SİLGİ", "Silgi", Money::fromWhole(1), "ADET", Money::fromWhole(5), Money::fromWhole(5));
        whenUp<Tirsaliye_makbuz_yazdir>([](Tirsaliye_makbuz_yazdir &d) {
        activate(d);
            EXPECT_EQ(focusedName(), "yz_adet");
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focused(), "3");
            d.Edit1->setFocus();
            QTest::keyClicks(focused(), "Ali Veli");
            QTest::keyClick(focused(), Qt::Key_Return);  // Enter moves on
            EXPECT_EQ(focusedName(), "Edit2");
            QTest::keyClicks(focused(), "Depo Sorumlusu");
            // The receipt is built from the window as it stands, so the name just typed is on it
            // before anything is stored.
            const report::Document doc = d.document();
            // The unit is cut to fit: of the 15 characters of "ADET-BÜYÜK-KUTU" the first 10 are
            // printed.
            EXPECT_EQ(doc.itemsOf("BIRIMI").front().second->text, "ADET-BÜYÜK");
            // The total is the sum of the line amounts, 20 + 5, written with a decimal comma.
            EXPECT_EQ(doc.itemsOf("Toplam").front().second->text, "25,00");
            EXPECT_EQ(doc.itemsOf("Edit1").front().second->text, "Ali Veli");
            d.Button2->click();
        });
        w.exec();
    }
    const invoices::ReceiptMemory m = invoices::ReceiptMemory::read();
    EXPECT_EQ(m.copies, 3);
    // The texts are kept in the order of the edits: 0 is Edit1, 1 is Edit2.
    EXPECT_EQ(m.texts.value(0), "Ali Veli");
    EXPECT_EQ(m.texts.value(1), "Depo Sorumlusu");
    Tirsaliye_makbuz_yazdir again;
    whenUp<Tirsaliye_makbuz_yazdir>([](Tirsaliye_makbuz_yazdir &d) {
        activate(d);
        EXPECT_EQ(d.yz_adet->value(), 3);
        EXPECT_EQ(d.Edit1->text(), "Ali Veli");
        QTest::keyClick(focused(), Qt::Key_F12);
    });
    again.exec();
}

TEST_F(PrintingWindows, PageSettingsSaveOneSectionAndShowTheSizeOnlyAfterAChoice)
{
    const IniFile before(invoices::receiptSettingsFile());
    // A value from another section of the same file, read before the save so that the end of the
    // test can show it was left alone.
    const QString accountsPaper = before.readString("ayarlar", "syukseklik");
    {
        Ttahsilat_tediye_tasarim w;
        // The key chooses whose page settings the window edits, so it is set before the window
        // comes up.
        w._anahtar = invoices::kDispatchReceipt;
        whenUp<Ttahsilat_tediye_tasarim>([](Ttahsilat_tediye_tasarim &d) {
        activate(d);
            EXPECT_EQ(d.windowTitle(), "İrsaliye Makbuz Sayfa Ayarları");
            EXPECT_EQ(d.sayfaTipi->currentIndex(), 1);
            EXPECT_EQ(d.drpOutputBin->currentText(), "Otomatik");
            EXPECT_FALSE(d.sgenislik->isVisible());
            EXPECT_EQ(focusedName(), "SAYFA_UST_BOSLUK");
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focused(), "-4");
            d.sayfaTipi->setFocus();
            // Down moves the page type from 1 to 2. The width field, hidden until now, appears
            // with this choice.
            QTest::keyClick(focused(), Qt::Key_Down);
            EXPECT_EQ(d.sayfaTipi->currentIndex(), 2);
            EXPECT_TRUE(d.sgenislik->isVisible());
            d.sgenislik->setFocus();
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            // Typed with a decimal comma, the width is read back below as 150.5.
            QTest::keyClicks(focused(), "150,5");
            d.RzButton1->click();
            EXPECT_TRUE(d.isVisible());  // no message, still open
            QTest::keyClick(focused(), Qt::Key_F12);
        });
        w.exec();
    }
    // Kept as the baseline: after the refused save the stored page must still equal this one.
    const invoices::ReceiptPage saved = invoices::ReceiptPage::read(invoices::kDispatchReceipt);
    // Margins that leave nothing of the paper to print on are refused in
    // words, the first margin focused, and nothing is written.
    {
        // The answers are used in the order given. The refused 99999 is still unsaved when F12 is
        // pressed, which is why a second question follows the refusal.
        ScriptedPrompts refusal;
        refusal.answer(prompt::Ok).answer(prompt::Yes);  // the refusal, then letting the typing go
        Ttahsilat_tediye_tasarim w;
        w._anahtar = invoices::kDispatchReceipt;
        whenUp<Ttahsilat_tediye_tasarim>([](Ttahsilat_tediye_tasarim &d) {
            activate(d);
            d.SAYFA_SOL_BOSLUK->setFocus();
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focused(), "99999");
            d.RzButton1->click();
            EXPECT_EQ(focusedName(), "SAYFA_UST_BOSLUK");
            QTest::keyClick(focused(), Qt::Key_F12);
        });
        w.exec();
        EXPECT_EQ(refusal.texts(), (QStringList{report::PageSetup::kNoPrintableArea, TypedWork::formChanged().text}));
    }
    EXPECT_EQ(invoices::ReceiptPage::read(invoices::kDispatchReceipt), saved);
    EXPECT_EQ(saved.paper, 2);
    EXPECT_EQ(saved.top, -4);
    EXPECT_DOUBLE_EQ(saved.widthMm, 150.5);
    // The length was never typed, so saving the other fields must leave it at 85.7.
    EXPECT_DOUBLE_EQ(saved.lengthMm, 85.7);
    const IniFile after(invoices::receiptSettingsFile());
    EXPECT_EQ(after.keys("irsaliye_makbuz").size(), 8);
    EXPECT_EQ(after.readString("ayarlar", "syukseklik"), accountsPaper);

    // "Çıkış" after another page type is chosen asks first, and letting
    // the choice go writes nothing.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    Ttahsilat_tediye_tasarim again;
    again._anahtar = invoices::kDispatchReceipt;
    whenUp<Ttahsilat_tediye_tasarim>([](Ttahsilat_tediye_tasarim &d) {
        activate(d);
        EXPECT_EQ(d.sayfaTipi->currentText(), "Özel (210,1mm x 85,7mm)");
        // The size stays hidden although the stored type is already 2: it takes a choice made in
        // this window to show it.
        EXPECT_FALSE(d.sgenislik->isVisible());
        d.sayfaTipi->setFocus();
        // Up moves the type from 2 to 1 and leaves it unsaved, which is what makes the way out
        // ask.
        QTest::keyClick(focused(), Qt::Key_Up);
        d.MBtn1->click();
    });
    again.exec();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, TypedWork::formChanged().text);
    // The default is No, so the typing is let go only by a deliberate Yes.
    EXPECT_EQ(prompts.last().defaultButton, prompt::No);
    EXPECT_EQ(invoices::ReceiptPage::read(invoices::kDispatchReceipt).paper, 2);
}

TEST_F(PrintingWindows, CancelledLabelOptionsAreKeptAndWriteNoFile)
{
    ScriptedPrompts prompts;
    // A label file left from before would spoil the check that none was written. The result is not
    // checked because there may be no such file.
    QFile::remove(barcode_labels::labelFile());
    whenUp<Turun_barkod_basimi2>([](Turun_barkod_basimi2 &d) {
        activate(d);
        EXPECT_EQ(focusedName(), "ComboBox3");
        // One Down here sets priceOnNewLine, and the two Downs in ComboBox1 take the price choice
        // from 0 to 2.
        QTest::keyClick(focused(), Qt::Key_Down);
        d.ComboBox1->setFocus();
        QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(focused(), Qt::Key_Down);
        d.Vazgec->click();
    });
    // Cancelling makes the export return false, yet the choices made in the dialog are stored.
    EXPECT_FALSE(invoices::exportLineLabels(1, "TL", invoices::invoiceLines().table()));
    const invoices::LabelOptions o = invoices::LabelOptions::read();
    EXPECT_TRUE(o.priceOnNewLine);
    EXPECT_EQ(o.price, 2);
    EXPECT_FALSE(QFile::exists(barcode_labels::labelFile()));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(PrintingWindows, LabelExportWritesTheFileAndStartsTheLabelProgram)
{
    ScriptedPrompts prompts;
    ASSERT_TRUE(invoices::invoiceLines().recreate());
    // A quantity of 2.5 gives two labels: the fraction is dropped, so the file holds exactly two
    // records.
    ASSERT_TRUE(db::insertRow(invoices::invoiceLines().table(), {},
                              {{"STOK_KODU", "KALEM"}, {"CINSI", "Kurşun kalem"}, {"MIKTAR", 2.5}, {"DRM", 1}}, "test"));
    // The label program is a script that records its arguments.
    const QString script = AppDir + "Dravin.exe";
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\necho \"$@\" > '" + AppDir + "dravin.args'\n").toUtf8());
    // Closed before it is run: the text has to reach the disk, and Linux refuses to execute a file
    // that is still open for writing.
    f.close();
    // setPermissions() replaces the whole set, so the execute right is added to the existing ones.
    // Without it the script could not be started.
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    whenUp<Turun_barkod_basimi2>([](Turun_barkod_basimi2 &d) { d.Tamam->click(); });
    EXPECT_TRUE(invoices::exportLineLabels(1, "TL", invoices::invoiceLines().table()));
    QFile labels(barcode_labels::labelFile());
    ASSERT_TRUE(labels.open(QIODevice::ReadOnly));
    EXPECT_EQ(labels.size(), 2 * barcode_labels::kRecordBytes);
    QFile args(AppDir + "dravin.args");
    // The label program runs as a process of its own and may finish after the export returns, so
    // its output is awaited for up to 100 × 20 ms, two seconds.
    for (int i = 0; i < 100 && !args.exists(); ++i)
        QTest::qWait(20);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().trimmed(), "0");
}

TEST_F(PrintingWindows, SampleSheetMissingIsTold)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    QFile::remove(AppDir + "Örnek Fatura Stok.xls");
    invoices::openSampleSheet();
    EXPECT_EQ(prompts.last().text, "\r\nDosya bulunamadı.\r\n\r\nÖrnek Fatura Stok.xls");
}

TEST_F(PrintingWindows, ImportAsksAndReadsTheSheet)
{
    ScriptedPrompts prompts;
    ASSERT_TRUE(invoices::invoiceLines().recreate());
    // The first answer is the path asked for, the second closes the message that the file is not
    // there. Nothing is imported, so the count is 0.
    prompts.answerText(AppDir + "yok.xls").answer(prompt::Ok);
    EXPECT_EQ(invoices::importLinesFromSheet({}, invoices::invoiceLines()), 0);
    EXPECT_EQ(prompts.last().text, "\r\nDosya bulunamadı.");
    prompts.clear();
    const QString sample = QStringLiteral(NORVAN_SAMPLE_DIR) + "/Örnek Fatura Stok.xls";
    // With a real sheet the import still asks before it starts. No gives 0 lines, and the same
    // sheet with Yes below gives 2.
    prompts.answerText(sample).answer(prompt::No);
    EXPECT_EQ(invoices::importLinesFromSheet({}, invoices::invoiceLines()), 0);
    EXPECT_EQ(prompts.last().text, "\r\nAktarım işlemi başlatılacak.\r\ndevam edilsin mi?");
    EXPECT_EQ(prompts.last().defaultButton, prompt::No);
    prompts.answerText(sample).answer(prompt::Yes);
    EXPECT_EQ(invoices::importLinesFromSheet({}, invoices::invoiceLines()), 2);
    // The imported rows carry DRM = 1, as unsaved lines do; a saved line has 0.
    EXPECT_EQ(value("SELECT COUNT(*) FROM work.fatura_alt_bilgi WHERE DRM = 1 AND GIZLI_NO = -1").toInt(), 2);
    EXPECT_EQ(invoices::invoiceLines().dataset()->count(), 2);  // the grid shows them
}

} // namespace

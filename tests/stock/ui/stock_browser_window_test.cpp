// The stock browser window and its dialogs, typed into as a user types:
// the search field, the pricing choices, the group choice, the label
// options and the import's grid, each read back from the database or the
// file the window writes.
#include "stock_fixture.h"

#include "core/command_statements.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "stock/barcode_labels.h"
#include "stock/stock_import.h"
#include "stock/ui/frm_stok_karti.h"
#include "stock/ui/stock_browser_dialogs.h"
#include "stock/ui/tininex.h"
#include "core/ui/entry_grid.h"
#include "support/rows_left.h"
#include "support/test_main.h"
#include "support/window_steps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Works the stock browser and its dialogs through focus and key events, then checks the result in
// the database, in the written file or in the remembered options. The fixture opens one browser
// window over a small stock of two cards, and its prompts member answers the questions in the
// order they were scripted. Modal dialogs are handled by a whenModal callback armed before the
// call that opens them. The typing helper sends each character as a key press that carries just
// its text, so Turkish letters need no key code of their own.
void typeInto(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

class BrowserWindow : public StockTest {
protected:
    void SetUp() override
    {
        // The base fixture makes the cards that the updates below change.
        StockTest::SetUp();
        // The balance report and the import write to these work tables, so they have to exist
        // before a test starts.
        ASSERT_TRUE(IsTablosuKur(QStringLiteral("bakiyerporu"), isTablosuSql(QStringLiteral("bakiyerporu"))));
        ASSERT_TRUE(IsTablosuKur(QStringLiteral("StokTMP"), isTablosuSql(QStringLiteral("StokTMP"))));
        // 118 is 100 plus 18 percent VAT, which the pricing test takes out again; the sale price
        // of 50 must stay as it is.
        exec("UPDATE anastokgirisi SET AFIY1 = 118, SFIY1 = 50");
        // The two entries offered by the group choice dialog.
        exec("INSERT INTO gruplar (GRUPADI) VALUES ('BAĞLANTI'), ('HIRDAVAT')");
        browser = dynamic_cast<Tstok_karti *>(WindowRegistry::instance().autoCreated(keys::Tstok_karti.name()));
        ASSERT_NE(browser, nullptr);
        browser->show();
        // Key events are sent to the focus widget, which needs an active window.
        QApplication::setActiveWindow(browser);
        ASSERT_NE(browser->KAYIT_SORGULA, nullptr);
    }
    void TearDown() override
    {
        browser->close();
        StockTest::TearDown();
    }
    // A closed list gives no codes, the same as an open one without rows; tests that care check
    // isOpen() as well.
    QStringList listed()
    {
        QStringList codes;
        db::Dataset *l = browser->KAYIT_SORGULA;
        if (l->isOpen())
            for (int r = 0; r < l->count(); ++r)
                codes << l->value(r, QStringLiteral("STOK_KODU")).toString();
        return codes;
    }

    Tstok_karti *browser = nullptr;
    // One script for the whole test: asked texts pile up until clear(), so a test that looks for
    // silence clears it first.
    ScriptedPrompts prompts;
};

TEST_F(BrowserWindow, TypingASearchListsTheCards)
{
    EXPECT_EQ(listed(), (QStringList{"VİDA", "SOMUN"}));
    // The cards are counted beside the list, never on the window thread.
    browser->hide();
    // Showing the window again starts a new count.
    browser->show();
    // Checked at once, before events run: the number can arrive only while qWaitFor below is
    // turning the event loop.
    EXPECT_EQ(browser->StokSayisi->text(), db::countingText());
    EXPECT_TRUE(QTest::qWaitFor([this] { return browser->StokSayisi->text() == QStringLiteral("2"); }, 5000))
        << browser->StokSayisi->text().toStdString();
    QWidget *field = QApplication::focusWidget();
    // The window gives the focus to the search field by itself.
    ASSERT_EQ(field, browser->Aranan);
    typeInto(field, QStringLiteral("SOM%UN M'5"));
    EXPECT_EQ(browser->Aranan->currentText(), QStringLiteral("SOMUN M5"));  // % and ' refused
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList{"SOMUN"});
    // Escape empties the search and lists both cards again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(browser->Aranan->currentText().isEmpty());
    EXPECT_EQ(listed(), (QStringList{"VİDA", "SOMUN"}));
    // Down in the search field moves the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // The list starts on row 0, so one Down gives row 1 while the focus stays in the field.
    EXPECT_EQ(browser->KAYIT_SORGULA->currentRow(), 1);
}

// The list shows the card's columns in their order with whole captions:
// no key, no second-unit fields, flags as ticks; a search keeps it so.
TEST_F(BrowserWindow, TheListShowsTheCardsColumnsAndFlagsAsTicks)
{
    exec("UPDATE anastokgirisi SET AF_KDV_DAHIL = 1");
    // The second pass reopens the list, which must not bring back hidden columns or another order.
    for (int search = 0; search < 2; ++search) {
        browser->KAYIT_SORGULA->close();
        ASSERT_TRUE(browser->KAYIT_SORGULA->open());
        db::Dataset *l = browser->KAYIT_SORGULA;
        QHeaderView *header = browser->DBGrid1->horizontalHeader();
        // logicalIndex(0) is the column standing first on screen, whatever its place in the query.
        EXPECT_EQ(header->logicalIndex(0), l->fieldIndex(QStringLiteral("STOK_KODU")));
        for (const char *field : {"REFID", "BIRIMI2", "BIRIMI2_CARPAN", "BIRIMI2_BOLEN", "RESADI"})
            EXPECT_TRUE(browser->DBGrid1->isColumnHidden(l->fieldIndex(QLatin1String(field)))) << field;
        const int flag = l->fieldIndex(QStringLiteral("AF_KDV_DAHIL"));
        EXPECT_FALSE(browser->DBGrid1->isColumnHidden(flag));
        // A section at least as wide as its hint shows its caption uncut.
        EXPECT_GE(header->sectionSize(flag), header->sectionSizeHint(flag));
        // The flag is drawn as a tick, so its display text is empty and its state comes from the
        // check role.
        EXPECT_EQ(l->data(l->index(0, flag), Qt::DisplayRole).toString(), QString());
        EXPECT_EQ(l->data(l->index(0, flag), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }
}

// The balance column stands only while the balance is read.
TEST_F(BrowserWindow, TheBalanceColumnFollowsItsSwitch)
{
    db::Dataset *l = browser->KAYIT_SORGULA;
    // Off, on and off again, so that hiding the column is tested after it has been visible too.
    for (bool on : {false, true, false}) {
        // Closed first, so that the open below reads the rows under the new setting.
        l->close();
        l->setAutoCalcFields(on);
        ASSERT_TRUE(l->open());
        EXPECT_EQ(browser->DBGrid1->isColumnHidden(l->fieldIndex(QStringLiteral("BAKIYE"))), !on) << on;
    }
}

TEST_F(BrowserWindow, ARefusedConditionLeavesTheListClosed)
{
    // The failing query logs an error, which is expected here.
    testmain::ExpectedErrorLogs errors;
    prompts.answer(prompt::Ok);
    browser->KAYIT_SORGULA->close();
    browser->KAYIT_SORGULA->setSqlLine(1, QStringLiteral("Where (YOKBOYLEALAN = 1)"));
    browser->KAYIT_SORGULA->open();
    EXPECT_FALSE(browser->KAYIT_SORGULA->isOpen());
    prompts.answer(prompt::Ok);
    // With the list closed there is nothing to print, and the report says so instead of opening.
    browser->ListPrintout(stock_reports::Printout::Standard, 1);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("\r\nRaporlanabilecek kayıt yok !"));
}

TEST_F(BrowserWindow, PricingTypedIntoItsDialog)
{
    // Answers the confirmation asked before the prices are changed.
    prompts.answer(prompt::Yes);
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<Tstok_fiyatlandirma_sec2 *>(w);
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        // From the target past the discount to "% Kdv İçerir", as a user tabs.
        d->Target->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d->VatIn);
        typeInto(QApplication::focusWidget(), QStringLiteral("18"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        EXPECT_TRUE(d->drm);
        // A dialog that did not accept F11 is reported and closed here, or the modal call would
        // keep the test waiting.
        if (d->isVisible()) {
            ADD_FAILURE() << "still open; focus on " << QApplication::focusWidget()->objectName().toStdString();
            d->reject();
        }
    });
    browser->StokFiyatlandir();
    // 118 / 1.18 = 100, on both cards.
    EXPECT_DOUBLE_EQ(value("SELECT AFIY1 FROM anastokgirisi WHERE REFID = 1").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(value("SELECT AFIY1 FROM anastokgirisi WHERE REFID = 2").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(value("SELECT SFIY1 FROM anastokgirisi WHERE REFID = 1").toDouble(), 50.0);
    // The percentage typed into the dialog is also remembered as the choice for the next time.
    EXPECT_EQ(bulk_pricing::readChoice().vatIncluded, Money::fromWhole(18));
}

TEST_F(BrowserWindow, GroupChoiceTickedWithTheKeyboard)
{
    // The group is written to the current card, so the list is put on card 1.
    browser->KAYIT_SORGULA->first();
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<Tcoklu_secim *>(w);
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        QWidget *list = QApplication::focusWidget();
        ASSERT_EQ(list, d->List);
        // The second entry is ticked before the first; the stored text still follows the order of
        // the list.
        d->List->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Space);
        d->List->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_F1);
    });
    browser->KayitGrupDegistir();
    EXPECT_EQ(value("SELECT GRUBU FROM anastokgirisi WHERE REFID = 1").toString(), QStringLiteral("BAĞLANTI ; HIRDAVAT"));
}

TEST_F(BrowserWindow, GroupChoiceAtItsLengthLimit)
{
    // "A ; " joins: names making 120 characters in all pass, 121 do not.
    const QString a = QString(58, QLatin1Char('A'));
    // 58 + 3 + 59 = 120 passes; one more B makes 121.
    const QString b = QString(59, QLatin1Char('B'));
    // The dialog is shown without a modal call here, so Tamam_F1 can be called and its result read
    // straight away.
    auto *choice = WindowRegistry::instance().autoCreated(keys::Tcoklu_secim);
    auto *d = dynamic_cast<Tcoklu_secim *>(choice);
    ASSERT_NE(d, nullptr);
    for (const auto &[second, accepted] : {std::pair{b, true}, std::pair{b + QLatin1Char('B'), false}}) {
        d->setItems({a, second});
        d->show();
        for (int i = 0; i < 2; ++i)
            d->List->item(i)->setCheckState(Qt::Checked);
        if (!accepted)
            prompts.answer(prompt::Ok);
        d->Tamam_F1();
        // The refused case follows the accepted one, so it also shows that fdrm does not keep its
        // earlier true.
        EXPECT_EQ(d->fdrm, accepted) << second.size();
        if (accepted)
            EXPECT_EQ(d->secilenler.size(), 120);
        else
            EXPECT_EQ(prompts.texts().last(),
                      QStringLiteral("\r\nSeçilen türler fazla. maksimum 120 karakterlik tür seçebilirsiniz."));
        d->hide();
    }
    // Nothing ticked: an empty choice.
    d->setItems({a});
    d->show();
    d->Tamam_F1();
    EXPECT_TRUE(d->fdrm);
    EXPECT_TRUE(d->secilenler.isEmpty());
    d->hide();
}

TEST_F(BrowserWindow, LabelOptionsTypedAndTheFileWritten)
{
    // One movement in 2003 and one in 2010, so that a period can leave out the second.
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, PTID, DEPO_ID) VALUES "
         "(1, 1, '2003-02-14', 2, 0, 1, 1), (2, 2, '2010-01-01', 5, 0, 1, 1)");
    // A file left by an earlier run could otherwise pass for this one's.
    QFile::remove(barcode_labels::labelFile());
    prompts.answer(prompt::Ok);  // no Dravin.exe beside the tests
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<Turun_barkod_basimi *>(w);
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        // The period offered starts at the oldest movement.
        EXPECT_EQ(d->Start->date(), QDate(2003, 2, 14));
        // Ticks the period option; readOptions() below shows that it was kept.
        d->CheckBox1->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        d->End->setFocus();
        // The date typed next replaces the one standing in the box.
        d->End->selectAll();
        typeInto(QApplication::focusWidget(), QStringLiteral("31.12.2003"));
        d->Tamam->click();
    });
    browser->LabelExport();
    QFile f(barcode_labels::labelFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Only the movement inside the period counts: two labels of VİDA.
    ASSERT_EQ(bytes.size(), 2 * barcode_labels::kRecordBytes);
    EXPECT_EQ(bytes.left(barcode_labels::kRecordBytes), barcode_labels::record(QStringLiteral("VİDA"), QStringLiteral("VİDA M5")));
    EXPECT_TRUE(barcode_labels::readOptions().period);
}

TEST_F(BrowserWindow, BalanceReportPreviewedFromItsOptions)
{
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, PTID, DEPO_ID) VALUES "
         "(1, 1, '2026-01-01', 3, 1, 1, 1)");
    bool previewed = false;
    whenModal([&previewed](QWidget *w) {
        ASSERT_NE(qobject_cast<StockReportOptions *>(w), nullptr);
        QApplication::setActiveWindow(w);
        // Queued before the keys are sent: the preview runs its own event loop and would block
        // this callback, so the timer checks for it and closes it from inside that loop. The
        // options dialog itself does not count as a preview.
        QTimer::singleShot(0, [&previewed] {
            QWidget *preview = QApplication::activeModalWidget();
            previewed = preview && !qobject_cast<StockReportOptions *>(preview);
            if (preview)
                preview->close();
        });
        // Enter through the options to "Tamam", which it presses.
        for (int i = 0; i < 10 && w->isVisible() && QApplication::focusWidget(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    browser->BalanceReport(stock_reports::Kind::Balance);
    EXPECT_TRUE(previewed);
    // The balance kept in whole ten-thousandths.
    EXPECT_EQ(value("SELECT STOKKODU || '|' || BAKIYE FROM work.bakiyerporu").toString(), QStringLiteral("VİDA|20000"));
}

TEST_F(BrowserWindow, ImportGridTypedAndTransferred)
{
    // The code is staged in lower case; the transfer is expected to store it as YENİ.
    ASSERT_TRUE(stock_import::stage({{QStringLiteral("yeni"), {}, QStringLiteral("Ad"), {}, {}, {}, {}, {}, {}, {}, {}}}));
    auto *window = dynamic_cast<Tininex *>(WindowRegistry::instance().onDemand(keys::Tininex.name()));
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::setActiveWindow(window);
    window->DBGrid1->setFocus();
    window->DBGrid1->setCurrentIndex(window->TSTOKTMP->index(0, window->TSTOKTMP->fieldIndex(QStringLiteral("CINSI"))));
    // F2 opens the cell's editor, which takes the focus from the grid; the check below relies on
    // that.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, window->DBGrid1);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    typeInto(editor, QStringLiteral("Düzeltilmiş Ad"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Writes the edited row to the work table, where the next line reads it, before transfer is
    // called.
    window->saveRow();
    EXPECT_EQ(value("SELECT CINSI FROM work.StokTMP").toString(), QStringLiteral("Düzeltilmiş Ad"));
    // Yes starts the transfer, Ok closes its closing message.
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    window->transfer();
    EXPECT_EQ(value("SELECT CINSI FROM anastokgirisi WHERE STOK_KODU = 'YENİ'").toString(), QStringLiteral("Düzeltilmiş Ad"));
    // The staged row stays in the list, with the code as stored and its status.
    EXPECT_EQ(value("SELECT STOK_KODU || '|' || DRM FROM work.StokTMP").toString(), QStringLiteral("YENİ|Eklendi..."));
    EXPECT_EQ(prompts.last().text, "\r\nİşlem tamamlandı.");

    // A row that cannot be written is counted at the end, never told as done.
    ASSERT_TRUE(stock_import::clearStaging());
    ASSERT_TRUE(stock_import::stage({{QStringLiteral("ikinci"), {}, QStringLiteral("Ad"), {}, {}, {}, {}, {}, {}, {}, {}}}));
    // The staging was changed behind the window, so its list has to be read again.
    window->TSTOKTMP->refresh();
    // Makes the database refuse each new card, which lets the transfer run and fail on the write.
    ASSERT_TRUE(exec("CREATE TRIGGER refuse BEFORE INSERT ON anastokgirisi BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Drops the answers and texts of the first transfer, so the script below starts clean.
    prompts.clear();
    prompts.answer(prompt::Yes).answer(prompt::Ok).answer(prompt::Ok);
    window->transfer();
    EXPECT_EQ(prompts.last().text, "\r\nHiçbir kayıt aktarılmadı.\r\n\r\nAktarılan kayıt : 0"
                                   "\r\nAktarılamayan kayıt : 1 (listede eklenen 1 satır)"
                                   "\r\n\r\nAktarılmayan kayıtlar listede durumlarıyla bırakıldı.")
        << prompts.texts().join('|').toStdString();

    // Staged rows that cannot be read are said so: nothing was transferred.
    ASSERT_TRUE(exec("DROP TRIGGER refuse"));
    // The transfer needs this column; under another name the staged rows cannot be read.
    ASSERT_TRUE(exec("ALTER TABLE work.StokTMP RENAME COLUMN MIKTAR TO MIKTAR_X"));
    prompts.clear();
    prompts.answer(prompt::Yes).answer(prompt::Ok).answer(prompt::Ok);
    {
        // Expected for this one transfer only; the block ends the allowance before the checks that
        // follow.
        testmain::ExpectedErrorLogs errors;
        window->transfer();
    }
    EXPECT_EQ(prompts.last().text, "\r\nAktarılacak kayıtlar okunamadı.\r\n\r\nHiçbir kayıt aktarılmadı.")
        << prompts.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = 'İKİNCİ'").toInt(), 0);
    prompts.answer(prompt::Yes);  // the row waiting in the list
    window->close();
}

// The rows a transfer leaves in the list wait there until the next opening
// makes it anew: Esc, F12 and the close box ask first, and No keeps the
// window with its rows. Rows that all went in, or none, close it unasked.
TEST_F(BrowserWindow, RowsLeftInTheImportListAreAskedForBeforeTheWindowCloses)
{
    // Fills the code and the name and leaves the other nine fields empty.
    const auto row = [](const char *code, const char *name) {
        return stock_import::Row{QString::fromUtf8(code), {}, QString::fromUtf8(name), {}, {}, {}, {}, {}, {}, {}, {}};
    };
    // A new code without a name waits in the list for its name.
    ASSERT_TRUE(stock_import::stage({row("YENİ", "Ad"), row("ADSIZ", "")}));
    auto *window = dynamic_cast<Tininex *>(WindowRegistry::instance().onDemand(keys::Tininex.name()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(showActive(*window));
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    window->transfer();
    EXPECT_TRUE(prompts.last().text.contains("Aktarılmayan kayıt (stok adı boş) : 1")) << prompts.last().text.toStdString();
    expectEveryWayOutAsksOverRowsLeft(*window, prompts);
    // Both rows are still there: the one that was written stays in the list beside the one that
    // waits.
    EXPECT_EQ(window->TSTOKTMP->count(), 2);
    prompts.clear();
    // This time the question is answered with Yes, and the window goes.
    prompts.answer(prompt::Yes);
    typeSteps({"Esc"});
    EXPECT_FALSE(window->isVisible());

    // Given its name, the row goes in: the list holds only rows written.
    ASSERT_TRUE(exec("UPDATE work.StokTMP SET CINSI = 'Pul' WHERE STOK_KODU = 'ADSIZ'"));
    ASSERT_TRUE(showActive(*window));
    prompts.clear();
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    window->transfer();
    EXPECT_EQ(prompts.last().text, "\r\nİşlem tamamlandı.");
    // Cleared so that the empty asked() below speaks of the closing alone.
    prompts.clear();
    typeSteps({"Esc"});
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompts.asked().empty());

    // The last case: a list without rows closes unasked too.
    ASSERT_TRUE(stock_import::clearStaging());
    ASSERT_TRUE(showActive(*window));
    typeSteps({"Esc"});
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(BrowserWindow, MissingSampleIsTold)
{
    auto *window = dynamic_cast<Tininex *>(WindowRegistry::instance().onDemand(keys::Tininex.name()));
    ASSERT_NE(window, nullptr);
    // Makes sure the sample is missing; removing a file that is not there does no harm.
    QFile::remove(stock_import::sampleFile());
    prompts.answer(prompt::Ok);
    window->openSample();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("\r\nDosya bulunamadı.\r\n\r\nörnek dosya.xls"));
}

} // namespace

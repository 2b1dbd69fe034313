// The stock movement browser, its filter builder, the critical-level list
// and the in/out chart as a user works them: typed searches, the combos,
// the links to the editors, the builder's dialog typed into, each read
// back from the list the window shows.
#include "stock_fixture.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "core/ui/date_box.h"
#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "stock/stock_reports.h"
#include "stock/ui/frm_kritik_seviye.h"
#include "stock/ui/frm_stok_cikis_grafik.h"
#include "stock/ui/frm_stok_hareket_sorgula.h"
#include "stock/ui/frm_stok_hareketleri.h"
#include "stock/ui/frm_yeni_stok_hareketi.h"
#include "stock/ui/stock_widgets.h"
#include "support/test_main.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QRadioButton>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Goes through Money and the display format, so an expected figure is built from the amount in
// currency units and not from a fixed string: a change of DefaultDisplayFormat moves both sides of
// the comparison together.
QString shown(double v) { return formatCurr(DefaultDisplayFormat, Money::fromDouble(v).raw()); }

// Keys carrying their text, Turkish letters too, to the focused control.
void typeInto(QWidget *w, const QString &text)
{
    // One press per character, with the character as the event's text and no usable key code.
    // QTest::keyClicks narrows its characters to Latin-1, which has no "İ" or "ş", so Turkish
    // searches have to come through here.
    for (const QChar c : text) {
        // sendEvent delivers before it returns and takes no ownership, which is why the event can
        // live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// ISO text, the form the TARIHI literals take in the SQL below. It counts from Clock::today(), the
// same day the tests compare against, so rows dated this way stay inside a window of recent days
// whenever the tests run.
QString daysAgo(int n) { return Clock::today().addDays(-n).toString(Qt::ISODate); }

// Four movements on two cards, chosen so that currency, warehouse, direction, party and module
// each split them differently; a test can tell from the ids alone which filter was applied. The
// tests name movements by these ids, so changing a row here changes the expected lists and sums
// throughout.
class MovementWindows : public StockTest {
protected:
    // The base set-up comes first because the statements below change rows it must already have
    // made. All of this is written before a window is opened, so the first list a test sees
    // already holds it.
    void SetUp() override
    {
        StockTest::SetUp();
        // Movement 3 refers to this warehouse as DEPO_ID 2, so the row has to receive id 2.
        exec("INSERT INTO depolar (GRUPADI) VALUES ('DEPO2')");
        // VİDA has 10 - 6 = 4 on hand, one below this level, which puts it on the critical list;
        // SOMUN has 4 - 2 = 2.
        exec("UPDATE anastokgirisi SET KRITIK = 5 WHERE REFID = 1");
        // VİDA: 10 in, 6 out (TL); SOMUN: 4 in (EUR, DEPO2), 2 out on an invoice.
        movement(1, 1, 10, 0, 100, 1, 1, "2024-03-01", "ACME");
        movement(2, 1, 0, 6, 90, 1, 1, "2024-03-05", "ACME");
        movement(3, 2, 4, 0, 40, 2, 2, "2024-03-04", "O'NE");
        movement(4, 2, 0, 2, 30, 2, 1, "2024-03-10", "ACME");
        // movement() writes module 'STOK' with id -1 for each row, so the invoice link is set
        // afterwards.
        exec("UPDATE stokhareketi SET MODUL = 'IFAT', MODUL_ID = 77 WHERE REFID = 4");
    }
    // Windows still open are closed before the base class takes its set-up down, so their closing
    // steps run while the database is there. A test must leave its editors unchanged, or closing
    // may ask a question nobody answers.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        StockTest::TearDown();
    }

    // The text is put together by hand: the party is quoted, the day goes in as given.
    // QString::number keeps six significant digits of a double, so 1234.567 would be stored as
    // 1234.57; amounts here should stay short.
    void movement(int id, int card, double in, double out, double amount, int currency, int warehouse,
                  const QString &day, const QString &party)
    {
        exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, TUTAR, PTID, DEPO_ID, ISLEMYAPILAN, "
             "MODUL, MODUL_ID) VALUES (" +
             QString::number(id) + ", " + QString::number(card) + ", '" + day + "', " + QString::number(in) + ", " +
             QString::number(out) + ", " + QString::number(amount) + ", " + QString::number(currency) + ", " +
             QString::number(warehouse) + ", " + SqlQuotedForTest(party) + ", 'STOK', -1)");
    }
    // Doubles apostrophes, so O'NE becomes 'O''NE' in the statement. The parameter is a copy
    // because replace() changes the string in place.
    static QString SqlQuotedForTest(QString s) { return "'" + s.replace("'", "''") + "'"; }

    // Fetches the browser without showing it, which leaves its list closed until show(). The check
    // is EXPECT_NE because gtest's ASSERT macros need a void function; after a failed cast the
    // caller still gets the null pointer.
    Tstok_hareketleri *browser()
    {
        auto *w = dynamic_cast<Tstok_hareketleri *>(WindowRegistry::instance().onDemand(keys::Tstok_hareketleri.name()));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Shown over every currency unless told (the default currency, TL, otherwise).
    Tstok_hareketleri *shownBrowser(bool allCurrencies = true)
    {
        Tstok_hareketleri *b = browser();
        b->show();
        // Key presses in the tests go to QApplication::focusWidget(), which needs an active
        // window.
        QApplication::setActiveWindow(b);
        if (allCurrencies)
            b->drp_pt->setCurrentIndex(3);
        return b;
    }
    // Movement ids in the order the list holds them, so comparisons check sorting as well as
    // filtering. A missing or closed dataset also gives an empty list, so an empty result alone
    // does not prove that a query ran.
    static QList<int> listed(Tstok_hareketleri *b)
    {
        QList<int> ids;
        db::Dataset *l = b->HAREKET_SORGU;
        if (l && l->isOpen())
            for (int r = 0; r < l->count(); ++r)
                ids << l->value(r, QStringLiteral("HARID")).toInt();
        return ids;
    }
    // The figures, once read beside the window.
    static QStringList status(Tstok_hareketleri *b)
    {
        // qWaitFor runs the event loop, without which the background answer could not reach the
        // labels. It watches the record count alone and takes the other three labels as filled at
        // the same moment; after 5 seconds it records a failure and returns whatever is shown.
        EXPECT_TRUE(QTest::qWaitFor([b] { return !b->KayitSayisi->text().contains(db::countingText()); }, 5000));
        return {b->KayitSayisi->text(), b->GirisToplami->text(), b->CikisToplami->text(), b->Bakiye->text()};
    }

    // Answers are queued before the step that asks, and the questions asked pile up over the whole
    // test, hence the use of texts().last(). As a fixture member it outlives TearDown(), so it is
    // still there while the windows close.
    ScriptedPrompts prompts;
};

// Follows one browser through default currency, all currencies, search and direction, each step
// adding to the filter before it. In TL the sums are 100 in and 90 out, balance 10; over all
// currencies 100 + 40 = 140 in and 90 + 30 = 120 out, balance 20, with no conversion between TL
// and EUR.
TEST_F(MovementWindows, TypingASearchListsTheMovementsWithTheirTotals)
{
    Tstok_hareketleri *b = shownBrowser(false);
    EXPECT_EQ(b->drp_pt->currentText(), TLSymbol);
    EXPECT_EQ(listed(b), (QList<int>{1, 2}));
    EXPECT_EQ(status(b), (QStringList{" Kayıt Sayısı : 2", "Giriş Toplamı: " + shown(100),
                                      "Çıkış Toplamı: " + shown(90), "Bakiye: " + shown(10)}));
    b->drp_pt->setCurrentIndex(3);  // <Tümü>: the totals add TL and EUR
    EXPECT_EQ(listed(b), (QList<int>{1, 3, 2, 4}));  // every movement, by date
    EXPECT_EQ(status(b), (QStringList{" Kayıt Sayısı : 4", "Giriş Toplamı: " + shown(140),
                                      "Çıkış Toplamı: " + shown(120), "Bakiye: " + shown(20)}));
    b->Aranan->setFocus();
    EXPECT_EQ(b->AramaAlani->text(), QStringLiteral("Aranan Bilgi [Stok Adı]"));
    QWidget *field = QApplication::focusWidget();
    ASSERT_EQ(field, b->Aranan);
    // Mixed case on purpose: the stored name is in capitals and must still be found.
    typeInto(field, QStringLiteral("vİda"));
    EXPECT_EQ(listed(b), (QList<int>{1, 3, 2, 4}));  // no live search: nothing yet
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(listed(b), (QList<int>{1, 2}));
    EXPECT_EQ(status(b).first(), QStringLiteral(" Kayıt Sayısı : 2"));

    // "Çıkışlar": receipts 0, a negative balance.
    b->drpHareket->setCurrentIndex(2);
    // The search for VİDA still applies. Movement 4 is an issue too, but of SOMUN, so it stays
    // out; the balance is 0 - 90.
    EXPECT_EQ(listed(b), QList<int>{2});
    EXPECT_EQ(status(b), (QStringList{" Kayıt Sayısı : 1", "Giriş Toplamı: " + shown(0), "Çıkış Toplamı: " + shown(90),
                                      "Bakiye: " + shown(-90)}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(b->Aranan->currentText().isEmpty());
}

// The footer says it is counting until its figures come; a filter changed
// again before they came drops them: only the last filter's figures, the
// engine's own sums, ever show.
TEST_F(MovementWindows, TheFooterCountsBesideTheListAndShowsOnlyTheLastFiltersFigures)
{
    Tstok_hareketleri *b = shownBrowser(false);
    // Waits out the count started by show(), so that the counting text seen below comes from the
    // filter changes alone.
    status(b);
    b->drp_pt->setCurrentIndex(3);  // every currency
    EXPECT_EQ(b->HAREKET_SORGU->count(), 4);  // the list is there at once
    const QStringList counting{" Kayıt Sayısı : " + db::countingText(), "Giriş Toplamı: " + db::countingText(),
                               "Çıkış Toplamı: " + db::countingText(), "Bakiye: " + db::countingText()};
    EXPECT_EQ(QStringList({b->KayitSayisi->text(), b->GirisToplami->text(), b->CikisToplami->text(),
                           b->Bakiye->text()}),
              counting);
    // No event loop has run since the currency was changed, so the answer for four rows cannot
    // have been delivered yet. This second change has to make that answer void.
    b->drpHareket->setCurrentIndex(2);  // issues only, before the first figures came

    // Seen at once, before the answer can come: the figures are being counted.
    QSet<QString> seen{b->KayitSayisi->text()};
    // Runs for the full second instead of stopping at the first figure: an outdated answer might
    // arrive after the right one, and it would then be caught in the set of texts seen.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        seen << b->KayitSayisi->text();
    }
    const qint64 rows = db::count("SELECT COUNT(*) FROM stokhareketi WHERE CIKAN <> 0", {}, "test").value_or(-1);
    const double out = db::value("SELECT SUM(TUTAR) FROM stokhareketi WHERE CIKAN <> 0", {}, "test")->toDouble();
    // Exactly two texts may have appeared, the counting text and the final count. A passing "
    // Kayıt Sayısı : 4" from the dropped filter would add a third and fail the comparison.
    EXPECT_EQ(seen, (QSet<QString>{counting.first(), " Kayıt Sayısı : " + QString::number(rows)}));
    EXPECT_EQ(status(b), (QStringList{" Kayıt Sayısı : " + QString::number(rows), "Giriş Toplamı: " + shown(0),
                                      "Çıkış Toplamı: " + shown(out), "Bakiye: " + shown(-out)}));
}

// The apostrophe has to survive both the typing and the query text. No Enter follows the typing,
// so a list narrowed to movement 3 proves that the live search ran.
TEST_F(MovementWindows, LiveSearchAndTheCounterpartyWithAnApostrophe)
{
    Tstok_hareketleri *b = shownBrowser();
    b->EsAnli->trigger();
    // A fresh IniFile reads the setting back, which shows that the choice was written when the
    // action was triggered and not at closing.
    EXPECT_TRUE(IniFile(AppDir + "Ayarlar.ini").readBool("STOK_HAREKET", "ckgz_esanlisorgula", false));
    for (QAction *a : b->Sutunlar->actions())
        if (a->text() == QStringLiteral("Satıcı / Müşteri"))
            a->trigger();
    for (QAction *a : b->Olcut->actions())
        if (a->data().toInt() == 3)
            a->trigger();
    EXPECT_EQ(IniFile(AppDir + "Ayarlar.ini").readInteger("STOK_HAREKET", "sh_Gezgin_olcut", 0), 3);
    // Goes to whatever holds the focus after the menu actions, so it also checks that choosing a
    // column and a criterion leaves the keyboard in the search field.
    typeInto(QApplication::focusWidget(), QStringLiteral("O'NE"));
    EXPECT_EQ(listed(b), QList<int>{3});
}

// Two kinds of reopening: closing and showing keeps the warehouse and the date tick, while a
// search asked for by another window through stok_har_sor_lis() clears both, so that the card's
// movements are not hidden by an old filter.
TEST_F(MovementWindows, WarehouseAndDateChoicesAreKeptAcrossCloseAndShow)
{
    Tstok_hareketleri *b = shownBrowser();
    b->drpDepolar->setCurrentIndex(2);  // DEPO2
    EXPECT_EQ(listed(b), QList<int>{3});
    b->chktarih->setChecked(true);
    b->close();
    b = shownBrowser();
    EXPECT_EQ(b->drpDepolar->currentIndex(), 2);
    EXPECT_TRUE(b->chktarih->isChecked());
    // The start date is the first of the current month, and the movements are from March 2024, so
    // ticking the date empties the list.
    EXPECT_EQ(b->Baslangic->date(), QDate(Clock::today().year(), Clock::today().month(), 1));
    EXPECT_TRUE(listed(b).isEmpty());  // this month holds none of them

    // Typed dates run the list with Enter.
    b->Baslangic->setFocus();
    b->Baslangic->selectAll();
    // Digits alone, day, month, year: the field supplies the separators. With the start at 1
    // January 2024 movement 3 of 4 March is back in range, still under the DEPO2 filter.
    QTest::keyClicks(b->Baslangic, "01012024");
    QTest::keyClick(b->Baslangic, Qt::Key_Return);
    EXPECT_EQ(listed(b), QList<int>{3});

    b->stok_har_sor_lis(QStringLiteral("VİDA"));
    EXPECT_EQ(b->AramaAlani->text(), QStringLiteral("Aranan Bilgi [ Stok No ]"));
    EXPECT_FALSE(b->chktarih->isChecked());
    EXPECT_EQ(b->drpDepolar->currentIndex(), 0);
    EXPECT_EQ(listed(b), (QList<int>{1, 2}));
}

TEST_F(MovementWindows, AMovementWrittenElsewhereShowsWithItsTotals)
{
    // SOMUN stands at 2, above a level of 0, so the critical list begins with VİDA alone.
    exec("UPDATE anastokgirisi SET KRITIK = 0 WHERE REFID = 2");
    Tstok_hareketleri *b = shownBrowser();
    auto *critical = dynamic_cast<Tkritikseviyedekistoklar *>(
        WindowRegistry::instance().onDemand(keys::Tkritikseviyedekistoklar.name()));
    critical->show();
    ASSERT_EQ(critical->KTIKLISTE->count(), 1);
    // Written through db::execute, after which both open windows show the new row without being
    // asked. The fixture's exec() would not do here: in the test that deletes a movement, the list
    // keeps its old rows after it. SOMUN falls to 2 - 5 = -3, and the issues total 120 + 50 = 170.
    ASSERT_TRUE(db::execute("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, TUTAR, PTID, DEPO_ID, "
                            "MODUL, MODUL_ID) VALUES (9, 2, '2024-03-20', 0, 5, 50, 1, 1, 'STOK', -1)",
                            {}, QStringLiteral("test")));
    EXPECT_EQ(listed(b), (QList<int>{1, 3, 2, 4, 9}));
    EXPECT_EQ(status(b), (QStringList{" Kayıt Sayısı : 5", "Giriş Toplamı: " + shown(140),
                                      "Çıkış Toplamı: " + shown(170), "Bakiye: " + shown(-30)}));
    EXPECT_EQ(critical->KTIKLISTE->count(), 2);  // SOMUN now below its level of 0
}

TEST_F(MovementWindows, TitleClickOrdersAscendingAndKeepsIt)
{
    Tstok_hareketleri *b = shownBrowser();
    const int tutar = b->HAREKET_SORGU->fieldIndex("TUTAR");
    b->DBGrid1->horizontalHeader()->sectionClicked(tutar);
    EXPECT_EQ(b->HAREKET_SORGU->orderBy(), QStringLiteral("ORDER BY TUTAR ASC;"));
    // A second click on the same title does not turn the order round: amounts 30, 40, 90, 100
    // still give movements 4, 3, 2, 1.
    b->DBGrid1->horizontalHeader()->sectionClicked(tutar);
    EXPECT_EQ(listed(b), (QList<int>{4, 3, 2, 1}));
}

TEST_F(MovementWindows, ShowingAMovementChecksItIsThereAndTheEditorIsUnchanged)
{
    Tstok_hareketleri *b = shownBrowser();
    b->HAREKET_SORGU->setCurrentRow(0);
    // Removes the row behind the browser's back. The list still holds it, so the lookup made by
    // KaydiGoster() is what finds it gone, and row 1 below is still movement 3.
    exec("DELETE FROM stokhareketi WHERE REFID = 1");
    prompts.answer(prompt::Ok);
    b->KaydiGoster();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("\r\nStok Hareket kaydı bulunamadı..."));

    b->HAREKET_SORGU->setCurrentRow(1);  // movement 3
    QTest::keyClick(b->DBGrid1, Qt::Key_F3);
    auto *editor = dynamic_cast<Tyeni_stok_hareketi *>(WindowRegistry::instance().kept(keys::Tyeni_stok_hareketi.name()));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->HCRD.REFID, 3);
    EXPECT_EQ(editor->Q4->text(), QStringLiteral("O'NE"));

    // Following the list while the editor is unchanged.
    b->Navigate(1);
    EXPECT_EQ(editor->HCRD.REFID, 2);
    // An edited field blocks the move to another record: the editor must stay on movement 2 and
    // the user is told, or the typed text would be lost.
    editor->Q5->setText(QStringLiteral("değişti"));
    prompts.answer(prompt::Ok);
    b->KaydiGoster();
    EXPECT_TRUE(prompts.texts().last().startsWith(QStringLiteral("\r\nStok Hareket kaydına geçişi yapılamadı.")));
    EXPECT_EQ(editor->HCRD.REFID, 2);
    // Puts the loaded text back, so the editor counts as unchanged when TearDown() closes it.
    editor->Q5->setText(editor->HCRD.ACIKLAMA1);
}

TEST_F(MovementWindows, InvoiceDetailsOnlyOnInvoiceRows)
{
    Tstok_hareketleri *b = shownBrowser();
    // Opening the context menu is what decides whether the entry is offered for the current row.
    // The state is read after the menu has closed, so it is the entry's own setting and not
    // whether it is on screen.
    const auto offered = [&](int row) {
        b->HAREKET_SORGU->setCurrentRow(row);
        emit b->DBGrid1->customContextMenuRequested(QPoint(2, 2));
        b->GridMenu->close();
        return b->FaturaDetay->isVisible();
    };
    EXPECT_FALSE(offered(0));  // STOK
    EXPECT_TRUE(offered(3));   // IFAT 77
    // No invoice editor in this program: nothing opens, the user is told.
    prompts.answer(prompt::Ok);
    // Acts on the row left current by the last offered() call, the invoice movement.
    b->FaturaDetayari();
    EXPECT_EQ(prompts.asked().size(), 1u);
}

TEST_F(MovementWindows, BuilderTypedIntoFiltersTheListAndItsTotals)
{
    Tstok_hareketleri *b = shownBrowser();
    auto *builder = qobject_cast<Tstok_hareket_sorgula *>(
        WindowRegistry::instance().autoCreated(keys::Tstok_hareket_sorgula.name()));
    ASSERT_NE(builder, nullptr);
    // The handler has to be in place before F1 is pressed: that key press opens the dialog and
    // does not return until it is closed. The same holds for each whenModal() in these tests.
    whenModal([builder](QWidget *w) {
        ASSERT_EQ(w, builder);
        EXPECT_EQ(builder->sorgu_alanlar->currentText(), QStringLiteral("STOK CİNSİ"));
        builder->sorgu_alanlar->setCurrentIndex(4);  // SATICI/MÜŞTERİ
        builder->OLCUT1->setCurrentIndex(1);         // eşittir
        QApplication::setActiveWindow(builder);
        ASSERT_EQ(QApplication::focusWidget(), builder->SART1);
        type(builder->SART1, QStringLiteral("O'NE"));
        builder->SorguEkle->click();
        ASSERT_EQ(builder->kosullar_listesi->count(), 1);
        // The apostrophe is doubled inside the condition, so the list shows the text as it goes
        // into the query.
        EXPECT_EQ(builder->kosullar_listesi->item(0)->text(), QStringLiteral("(Stokhareketi.ISLEMYAPILAN='O''NE')"));
        // An OR pair beside it: SOMUN's ACME movement 4 matches the pair
        // alone and must stay out.
        builder->sorgu_alanlar->setCurrentIndex(1);  // STOK CİNSİ
        builder->OLCUT1->setCurrentIndex(7);         // ile başlar
        builder->OLCUT2->setCurrentIndex(7);
        builder->Veya->setChecked(true);
        builder->SART1->setFocus();
        type(qobject_cast<QLineEdit *>(QApplication::focusWidget()), QStringLiteral("Vİ"));
        builder->SART2->setFocus();
        type(qobject_cast<QLineEdit *>(QApplication::focusWidget()), QStringLiteral("SOM"));
        builder->SorguEkle->click();
        ASSERT_EQ(builder->kosullar_listesi->count(), 2);
        // The outer parentheses matter: conditions are joined by AND, which binds tighter than OR.
        // Without them "party AND Vİ OR SOM" would let in movement 4; with them only SOMUN's
        // movement from O'NE, number 3, fits both conditions.
        EXPECT_EQ(builder->kosullar_listesi->item(1)->text(),
                  QStringLiteral("((Anastokgirisi.CINSI LIKE 'Vİ%' ESCAPE '\\') OR (Anastokgirisi.CINSI LIKE 'SOM%' "
                                 "ESCAPE '\\'))"));
        builder->ComboBox1->setCurrentIndex(1);  // STOK NUMARASI
        builder->SorguCalistir->click();
    });
    QTest::keyClick(b->Aranan, Qt::Key_F1);
    EXPECT_EQ(listed(b), QList<int>{3});
    EXPECT_EQ(b->HAREKET_SORGU->orderBy(), QStringLiteral("ORDER BY Anastokgirisi.STOK_KODU"));
    EXPECT_EQ(status(b), (QStringList{" Kayıt Sayısı : 1", "Giriş Toplamı: " + shown(40), "Çıkış Toplamı: " + shown(0),
                                      "Bakiye: " + shown(40)}));
    EXPECT_TRUE(b->SihirbazDuzelt->isVisible());

    // The correction keeps the conditions; a condition the engine refuses
    // brings a new query and the error window.
    whenModal([builder](QWidget *) {
        EXPECT_EQ(builder->kosullar_listesi->count(), 2);
        // Added straight to the list, past the builder's own composing, to get a condition that
        // names no real column into the query.
        builder->kosullar_listesi->addItem(QStringLiteral("(NOSUCH = 1)"));
        builder->SorguCalistir->click();
    });
    prompts.answer(prompt::Ok);
    b->SihirbazDuzelt->trigger();
    ASSERT_FALSE(prompts.asked().empty());
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("NOSUCH")));
    // The new query reads the kept options again: the default currency.
    EXPECT_EQ(listed(b), (QList<int>{1, 2}));
    EXPECT_EQ(status(b).first(), QStringLiteral(" Kayıt Sayısı : 2"));
}

// The marks a user types into "içerir" and "ile başlar" are characters: as
// wildcards "_" and "%" would list every movement.
TEST_F(MovementWindows, BuilderTakesTypedWildcardMarksAsCharacters)
{
    Tstok_hareketleri *b = shownBrowser();
    auto *builder = qobject_cast<Tstok_hareket_sorgula *>(
        WindowRegistry::instance().autoCreated(keys::Tstok_hareket_sorgula.name()));
    ASSERT_NE(builder, nullptr);
    struct Case {
        int op;
        const char *typed;
        QList<int> listed;
    };
    const Case cases[] = {
        {11, "%", {}},   // içerir
        {7, "_", {}},    // ile başlar
        {11, "'", {3}},  // O'NE
    };
    // Each round expects its own result, so F1 must start from an empty set of conditions: were
    // the first two kept, the apostrophe case could never find movement 3.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        whenModal([builder, &c](QWidget *) {
            builder->sorgu_alanlar->setCurrentIndex(4);  // SATICI/MÜŞTERİ
            builder->OLCUT1->setCurrentIndex(c.op);
            QApplication::setActiveWindow(builder);
            ASSERT_EQ(QApplication::focusWidget(), builder->SART1);
            type(qobject_cast<QLineEdit *>(QApplication::focusWidget()), QString::fromUtf8(c.typed));
            builder->SorguEkle->click();
            builder->SorguCalistir->click();
        });
        // The dialog was made the active window inside the handler, so the browser is made active
        // again before the key press.
        QApplication::setActiveWindow(b);
        QTest::keyClick(b->Aranan, Qt::Key_F1);
        EXPECT_EQ(listed(b), c.listed);
    }
}

TEST_F(MovementWindows, BuilderRefusesAnEmptyListAndABadDate)
{
    shownBrowser();
    auto *builder = qobject_cast<Tstok_hareket_sorgula *>(
        WindowRegistry::instance().autoCreated(keys::Tstok_hareket_sorgula.name()));
    // Both entries stand for the date column, so the value typed is checked as a date: 2024-03-05
    // is refused because day.month.year is wanted, and no condition is added.
    builder->reset({"A", "B"}, {"Stokhareketi.TARIHI", "Stokhareketi.TARIHI"});
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    builder->SorguCalistirClick();
    builder->SART1->setText("2024-03-05");
    builder->SorguEkleClick();
    // Gives the list an entry without a selection, so the refusal to delete comes from the missing
    // choice and not from an empty list. The entry must still be there at the end.
    builder->kosullar_listesi->addItem("X");
    builder->kosullar_listesi->clearSelection();
    builder->kosullar_listesi->setCurrentItem(nullptr);
    builder->SorguSilClick();
    EXPECT_EQ(prompts.texts(), (QStringList{
                                   "\r\nHiçbir koşul belirtilmemiş.\r\nkoşul ekle komutunu kullanarak seçtiğiniz koşulları "
                                   "listeye ekleyin.",
                                   "\r\nTarih formatınız geçersiz.\r\ngün.ay.yıl şeklinde giriniz.",
                                   "\r\nSilmek istediğiniz koşulu seçiniz..."}));
    EXPECT_FALSE(builder->fdrm);
    EXPECT_EQ(builder->kosullar_listesi->count(), 1);
}

TEST_F(MovementWindows, ReportsRefuseAClosedListAndPreviewAnOpenOne)
{
    // Fetched but not shown, so there is no open list to report on.
    Tstok_hareketleri *b = browser();
    prompts.answer(prompt::Ok);
    b->Rapor(stock_reports::MovementReport::List1);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("\r\nListelenebilecek kayıt yok !"));
    b = shownBrowser();
    for (auto kind : {stock_reports::MovementReport::Detailed, stock_reports::MovementReport::ByCounterparty}) {
        // If no preview came up the handler would simply not run, and its checks with it; the flag
        // turns that into a failure.
        bool previewed = false;
        whenModal([&previewed](QWidget *w) {
            previewed = true;
            w->close();
        });
        b->Rapor(kind);
        EXPECT_TRUE(previewed);
    }
}

TEST_F(MovementWindows, CriticalListFollowsItsChoicesAndOpensTheMovements)
{
    auto *w = dynamic_cast<Tkritikseviyedekistoklar *>(
        WindowRegistry::instance().onDemand(keys::Tkritikseviyedekistoklar.name()));
    ASSERT_NE(w, nullptr);
    w->show();
    const auto codes = [w] {
        QStringList out;
        for (int r = 0; r < w->KTIKLISTE->count(); ++r)
            out << w->KTIKLISTE->value(r, "STOK_KODU").toString();
        return out;
    };
    EXPECT_EQ(codes(), QStringList{"VİDA"});  // 4 on hand at 5; SOMUN 2 at 0
    w->ListelemeKriteri->setCurrentIndex(1);
    w->SiralamaAlani->setCurrentIndex(1);
    w->Sirala->setCurrentIndex(1);
    EXPECT_EQ(codes(), (QStringList{"VİDA", "SOMUN"}));
    w->DEPO->setCurrentIndex(2);  // DEPO2: only SOMUN moved there
    EXPECT_EQ(codes(), QStringList{"SOMUN"});
    w->close();
    w->show();
    // The warehouse goes back to the first entry on reopening, while the listing choice is kept,
    // unlike in the movement browser, which keeps its warehouse.
    EXPECT_EQ(w->DEPO->currentIndex(), 0);
    EXPECT_EQ(w->ListelemeKriteri->currentIndex(), 1);

    w->KTIKLISTE->setCurrentRow(0);
    w->StokHareketleri();
    Tstok_hareketleri *b = browser();
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->Aranan->currentText(), QStringLiteral("VİDA"));
    EXPECT_EQ(listed(b), (QList<int>{1, 2}));

    w->Grafik();
    auto *chart = dynamic_cast<Tstok_cikis_grafik *>(WindowRegistry::instance().kept(keys::Tstok_cikis_grafik.name()));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->Stok->currentData().toInt(), 1);
}

TEST_F(MovementWindows, ChartDrawsOnePointADayOverTheChosenDays)
{
    // A series' quantity on a day, -1 when it has no point there.
    const auto on = [](QLineSeries *s, int daysAgo) {
        // Points lie at local midnight in milliseconds. Both sides are whole numbers that a double
        // holds exactly, so comparing with == is sound.
        const qreal x = qreal(Clock::today().addDays(-daysAgo).startOfDay().toMSecsSinceEpoch());
        for (const QPointF &p : s->points())
            if (p.x() == x)
                return p.y();
        return -1.0;
    };
    exec("UPDATE stokhareketi SET TARIHI = '" + daysAgo(3) + "' WHERE REFID = 1");
    // One day with an issue of VİDA (6) and a receipt of SOMUN (4): the chart of VİDA must show 0
    // received that day, the chart of all cards 4.
    exec("UPDATE stokhareketi SET TARIHI = '" + daysAgo(5) + "' WHERE REFID IN (2, 3)");
    movement(5, 1, 2, 0, 10, 1, 1, daysAgo(7), "ACME");
    stock_ui::showChartOf(1, QStringLiteral("VİDA M5"));
    auto *chart = dynamic_cast<Tstok_cikis_grafik *>(WindowRegistry::instance().kept(keys::Tstok_cikis_grafik.name()));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Stok->currentText(), QStringLiteral("VİDA M5"));
    // The last 15 days and today, in order, the days without movements at 0.
    ASSERT_EQ(chart->Girisler->count(), 16);
    ASSERT_EQ(chart->Cikislar->count(), 16);
    // Strictly rising times rule out two points for one day, which the count of 16 alone would
    // not.
    for (int i = 1; i < 16; ++i)
        EXPECT_LT(chart->Girisler->at(i - 1).x(), chart->Girisler->at(i).x());
    EXPECT_EQ(on(chart->Girisler, 7), 2);
    EXPECT_EQ(on(chart->Girisler, 5), 0);
    EXPECT_EQ(on(chart->Girisler, 3), 10);
    EXPECT_EQ(on(chart->Cikislar, 5), 6);
    EXPECT_EQ(on(chart->Cikislar, 0), 0);
    chart->close();
    // Closing forgets the chosen card, so the plain show that follows draws the movements of all
    // cards.
    EXPECT_EQ(chart->stok_id, -1);
    chart->show();
    EXPECT_EQ(chart->Stok->currentIndex(), 0);
    EXPECT_EQ(on(chart->Girisler, 5), 4);  // every card in the last 15 days
    EXPECT_EQ(on(chart->Girisler, 3), 10);
    // "<Stok Seç>" twice: both cards stay, the later one chosen.
    for (const auto &[id, name] : {std::pair{1, "VİDA M5"}, std::pair{2, "SOMUN M5"}}) {
        whenModal([id, name](QWidget *w) {
            auto *picker = dynamic_cast<contracts::Tstok_sorgulama_listesi *>(w);
            ASSERT_NE(picker, nullptr);
            // Fills in what the picker's caller reads after the dialog ends: the flag that a card
            // was chosen, its id and its name. Hiding the window ends the modal run.
            picker->StokSecimDrm = true;
            picker->stokvalues.REFID = id;
            picker->stokvalues.CINSI = QString::fromUtf8(name);
            w->hide();
        });
        // Emits the signal a user's choice would send; the entry at index 1 opens the picker.
        chart->Stok->activated(1);
    }
    // Two fixed entries and the two cards: the card picked second is added beside the first and
    // does not replace it.
    EXPECT_EQ(chart->Stok->count(), 4);
    EXPECT_EQ(chart->Stok->currentText(), QStringLiteral("SOMUN M5"));
    EXPECT_EQ(on(chart->Girisler, 5), 4);  // SOMUN's one receipt of the last 15 days
    EXPECT_EQ(on(chart->Girisler, 3), 0);
    // An end typed before the start moves the start to it.
    QApplication::setActiveWindow(chart);
    chart->Bitis->setFocus();
    chart->Bitis->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), Clock::today().addDays(-20).toString("ddMMyyyy"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The start stood 15 days back, later than the new end 20 days back, so it is pulled to the
    // same day and the range shrinks to a single point, at 0 because nothing moved then.
    EXPECT_EQ(chart->Baslangic->date(), Clock::today().addDays(-20));
    ASSERT_EQ(chart->Girisler->count(), 1);
    EXPECT_EQ(on(chart->Girisler, 20), 0);
}

} // namespace

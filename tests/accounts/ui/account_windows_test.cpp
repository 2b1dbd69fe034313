// The account windows on a real company and the data module: the card
// editor's modes and change test, the finder judged by the rows it lists,
// the quick card, the balance popup, the customers' bank data and the
// value-list picker.
#include "accounts/account_finder.h"
#include "accounts/accounts.h"
#include "accounts/customer_banks.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_cari_bakiye_gostergesi.h"
#include "accounts/ui/frm_cari_genel_tur_secimi.h"
#include "accounts/ui/frm_cari_krt.h"
#include "accounts/ui/frm_hizli_cari_bul.h"
#include "accounts/ui/frm_hizli_yeni_cari_karti.h"
#include "accounts/ui/frm_musteritanimi.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own company, registered windows and data module. Tests take most windows from
// the registry and read what they list through the module's datasets, so a window and the test
// look at the same rows.
struct AccountWindows : CompanyTest {
    AccountWindows() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;

    void SetUp() override
    {
        CompanyTest::SetUp();
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
    }
    void TearDown() override
    {
        // The windows go before the module, since they show its datasets. The other order would
        // leave a window holding datasets that no longer exist.
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
    // A new card shown and active, the keyboard in its code box.
    Tcari_krt *openNewCard()
    {
        auto *w = static_cast<Tcari_krt *>(WindowRegistry::instance().onDemand(keys::Tcari_krt));
        // The mode is set before show(), because the window takes its title and its open or locked
        // boxes from it as it appears.
        w->CKKDRM = NEW__;
        w->show();
        w->activateWindow();
        // The wait is needed because QApplication::focusWidget() answers for the active window. It
        // is an EXPECT since an ASSERT would need a function that returns nothing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->boxes.code()->setFocus();
        return w;
    }
    void card(int rcn, const QString &code, const QString &title, int group = 1, int state = 0, bool fvr = false) const
    {
        // The row goes straight into the table, past the editor and its checks. The defaults give
        // a card of state 0 in group 1, and rcn must not be taken yet.
        exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, KART_TRH, FVR) "
             "VALUES (?, ?, ?, ?, ?, '2026-01-01', ?)",
             {rcn, code, title, state, group, fvr ? 1 : 0});
        // The counter is raised but never lowered, so cards may be added in any order: card 7
        // leaves it at 7, and a card 2 added later would leave it there.
        exec("UPDATE ref_cari_ustblg SET REC_ID = MAX(REC_ID, ?)", {rcn});
    }
    db::Dataset *ds(const char *name) const { return module->ds(QLatin1String(name)); }
    // The values of one column of a dataset, in its order.
    static QStringList column(db::Dataset *d, const QString &field)
    {
        // An empty dataset gives an empty list, so a search without hits compares equal to {}.
        QStringList out;
        for (int row = 0; row < d->count(); ++row)
            out << d->value(row, field).toString();
        return out;
    }
};

// Types text as a user does, one key at a time (QTest's key clicks take
// ASCII only).
void type(QWidget *w, const QString &text)
{
    // The key code is 0 and the character travels as the event's text, so this suits text boxes
    // but not keys known by their code. Enter, F2 or Esc go through QTest::keyClick instead. An
    // empty text sends nothing.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Runs fn on the next modal dialog once it is up.
void whenModal(std::function<void(QWidget *)> fn)
{
    // The timer fires in the next event loop to run, which is the dialog's own while it is up. So
    // whenModal() must be called before the blocking call that opens the dialog.
    QTimer::singleShot(0, [fn] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        fn(w);
    });
}

} // namespace

// One registry window passes through three modes: a new card, the same card being edited after its
// save, and the card reopened only to be looked at.
TEST_F(AccountWindows, CardEditorCreatesEditsAndLocks)
{
    ScriptedPrompts prompts;
    auto *krt = WindowRegistry::instance().onDemand(keys::Tcari_krt);
    ASSERT_NE(krt, nullptr);
    auto *w = static_cast<Tcari_krt *>(krt);
    w->CKKDRM = NEW__;
    w->show();
    EXPECT_EQ(w->windowTitle(), "Yeni Cari Kartı");
    type(w->boxes.code(), "ab-ış");
    EXPECT_EQ(w->boxes.code()->text(), "AB-IŞ");  // capitals as typed
    type(w->boxes.title(), "Ali'nin \"dükkanı\"");
    // Unlike the code box, the title box leaves letter case and both kinds of quote as they were
    // typed.
    EXPECT_EQ(w->boxes.title()->text(), "Ali'nin \"dükkanı\"");
    w->boxes.groups()->setCurrentIndex(w->boxes.groups()->findText("SATICI"));
    w->MBtn1Click();
    EXPECT_EQ(w->windowTitle(), "Cari Kartı [ AB-IŞ ]");
    // The first save turns the new card into one under edit in the same window, and what was just
    // saved now counts as unchanged.
    EXPECT_EQ(w->CKKDRM, EDIT__);
    EXPECT_TRUE(w->hasNoUnsavedChanges());

    // A group chosen in the drop-down is a change only once a save takes it.
    w->boxes.groups()->setCurrentIndex(w->boxes.groups()->findText("DİĞER"));
    // CModif_() is true as soon as the box shows another group. The table holds the new group, 4,
    // only after the MBtn1Click() that follows.
    EXPECT_TRUE(w->CModif_());
    w->MBtn1Click();
    EXPECT_EQ(value("SELECT MGRP_ID FROM cari_ustblg WHERE RCN = 1").toInt(), 4);
    w->close();
    EXPECT_FALSE(w->isVisible());
    // This covers the whole test so far: neither of the two saves nor the close of a saved card
    // may ask anything.
    EXPECT_TRUE(prompts.asked().empty());

    // Mode and card number are both set before show(), which loads the card. The number is 1
    // because the card saved above was the first in an empty table.
    w->CKKDRM = LOOK__;
    w->CCRD.RCN = 1;
    w->show();
    EXPECT_EQ(w->windowTitle(), "Cari Kart İncele");
    EXPECT_TRUE(w->boxes.code()->isReadOnly());
    for (QToolButton *b : {w->ToolButton1, w->MBtn1, w->ToolButton3, w->ToolButton4})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    w->close();
}

// A title typed with an apostrophe is stored as typed and found by a
// search that holds the apostrophe.
TEST_F(AccountWindows, ATitleWithAnApostropheIsStoredAndFoundAsTyped)
{
    ScriptedPrompts prompts;
    auto *w = openNewCard();
    // Keys go to whatever has the focus, not to a named box, so the test also fails if Enter leads
    // somewhere other than the title.
    type(QApplication::focusWidget(), "ak1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->boxes.title());
    type(QApplication::focusWidget(), "Ahmet'in Bakkalı");
    w->boxes.groups()->setCurrentIndex(w->boxes.groups()->findText("SATICI"));
    w->MBtn1Click();
    EXPECT_EQ(value("SELECT UNVANI FROM cari_ustblg WHERE CARIKODU = 'AK1'").toString(), "Ahmet'in Bakkalı");
    w->close();
    // This card differs from the first by the apostrophe alone. A search that dropped the
    // apostrophe would list B2, so finding just AK1 shows that it counts.
    card(2, "B2", "Ahmetin Bakkalı");

    auto *f = static_cast<Thizli_cari_bul *>(WindowRegistry::instance().onDemand(keys::Thizli_cari_bul));
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The kind of match is chosen before the text, as typing alone refreshes the list here and
    // liste_sorgula() is not called.
    f->AramaTuru->setCurrentIndex(kMatchContains);
    ASSERT_EQ(QApplication::focusWidget(), f->Aranan);
    type(QApplication::focusWidget(), "Ahmet'in");
    EXPECT_EQ(column(ds("HCKSOR"), "CARIKODU"), QStringList{"AK1"});
    f->close();
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
}

// Enter walks the card in reading order: from the card state on to the
// address, never to the tool bar (whose "Yeni" would ask to drop the card).
TEST_F(AccountWindows, EnterMovesFromTheCardStateToTheAddress)
{
    ScriptedPrompts prompts;
    auto *w = openNewCard();
    QTest::keyClicks(QApplication::focusWidget(), "K1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->boxes.title());
    QTest::keyClicks(QApplication::focusWidget(), "Kirtasiye");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->boxes.groups());
    // A new card has no group chosen yet, so one step down lands on the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // the first group
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->KART_DRM);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->boxes.box(QStringLiteral("ADRES1")));
    QTest::keyClicks(QApplication::focusWidget(), "Ataturk Cad. 5");
    // F2 is pressed with the address box still focused, so the save must take the text of the box
    // being typed in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(prompts.asked().empty());
    // The query has no WHERE because this card is the only one in the table.
    EXPECT_EQ(value("SELECT CARIKODU || '|' || UNVANI || '|' || ADRES1 FROM cari_ustblg").toString(),
              "K1|Kirtasiye|Ataturk Cad. 5");
    w->close();
}

// A group name typed into the drop-down and saved with F2 at once, with no
// Enter to confirm it: the group the box shows is the card's, in any
// letter case; a name no group has is named and nothing is written.
TEST_F(AccountWindows, F2TakesTheGroupTheBoxShows)
{
    struct Case {
        const char *typed;
        int group;            // MGRP_ID stored; 0: nothing written
        const char *refusal;  // the warning then
    };
    const Case cases[] = {
        {"SATICI", 2, nullptr},
        {"satıcı", 2, nullptr},
        {"satici", 2, nullptr},  // as the list completes it
        {"TOPTAN", 0, "-\"TOPTAN\" adlı Cari Grubu bulunamadı.\r\n"},
        {"", 0, "-Cari Grubu belirtilmemiş.\r\n"},
    };
    auto *w = static_cast<Tcari_krt *>(WindowRegistry::instance().onDemand(keys::Tcari_krt));
    // Each case types its own code, K1 to K5, so the lookup below cannot find a card that an
    // earlier case stored.
    int code = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompts prompts;
        // An answer is queued just for the cases that should warn. The others must save without
        // asking.
        if (c.refusal)
            prompts.answer(prompt::Ok);
        w->CKKDRM = NEW__;
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->boxes.code()->setFocus();
        type(w->boxes.code(), QStringLiteral("K%1").arg(++code));
        QTest::keyClick(w->boxes.code(), Qt::Key_Return);
        type(w->boxes.title(), QStringLiteral("Kırtasiye %1").arg(code));
        QTest::keyClick(w->boxes.title(), Qt::Key_Return);
        // For the empty case this sends no keys, and the box is left without a group.
        type(w->boxes.groups(), QString::fromUtf8(c.typed));
        QTest::keyClick(w->boxes.groups(), Qt::Key_F2);
        const QVariant stored = value("SELECT MGRP_ID FROM cari_ustblg WHERE CARIKODU = ?", {QStringLiteral("K%1").arg(code)});
        if (c.group) {
            EXPECT_TRUE(prompts.asked().empty());
            EXPECT_EQ(stored.toInt(), c.group);
        } else {
            // A query that finds no row gives an invalid value. That tells a card that was not
            // written from one stored with group 0.
            EXPECT_FALSE(stored.isValid());
            EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.refusal)});
        }
        // The window is hidden, not closed: after a refused save it still holds typed text, and
        // closing would ask about it.
        w->hide();
    }
}

TEST_F(AccountWindows, CardEditorAsksBeforeDroppingChanges)
{
    card(1, "A1", "BİRİNCİ");
    auto *w = static_cast<Tcari_krt *>(WindowRegistry::instance().onDemand(keys::Tcari_krt));
    w->CKKDRM = EDIT__;
    w->CCRD.RCN = 1;
    w->show();
    EXPECT_EQ(w->windowTitle(), "Cari Kart Düzelt");
    EXPECT_EQ(w->boxes.groups()->currentText(), "ALICI");
    ScriptedPrompts prompts;
    // Answers are used in the order queued: Ok for the notice that nothing changed, No for the
    // first close, Yes for the second.
    prompts.answer(prompt::Ok).answer(prompt::No).answer(prompt::Yes);
    w->ToolButton3Click();  // nothing changed: it only informs
    w->boxes.box("IL")->setText("Bursa");
    w->close();
    // The answer No cancels the close, so the window stays up and the second close() has the same
    // change to ask about.
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(prompts.texts().first(), "\r\nHerhangi bir değişiklik olmamış.");
    // Question 0 is the notice, so 1 is the first close. No is its default button, so a hasty
    // Enter keeps the work.
    EXPECT_EQ(prompts.asked()[1].defaultButton, prompt::No);
}

// Esc closes the card as F12 does: with a code typed it asks first, and the
// answer that keeps the work keeps the window with what was typed.
TEST_F(AccountWindows, EscClosesTheCardAskingFirstWhenTyped)
{
    auto *w = openNewCard();
    QTest::keyClicks(QApplication::focusWidget(), "K9");
    ScriptedPrompts prompts;
    // No keeps the window and the typed code, Yes lets the second Esc drop them.
    prompts.answer(prompt::No).answer(prompt::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].defaultButton, prompt::No);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->boxes.code()->text(), "K9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(prompts.asked().size(), 2u);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(AccountWindows, StarProposesTheNextCodeWithoutTakingIt)
{
    // Card 7 also puts the counter at 7, so the star must propose 8.
    card(7, "A7", "YEDİ");
    auto *w = static_cast<Tcari_krt *>(WindowRegistry::instance().onDemand(keys::Tcari_krt));
    w->show();
    QTest::keyClicks(w->boxes.code(), "*");
    EXPECT_EQ(w->boxes.code()->text(), "8");
    // The counter still stands at 7: a proposed code uses up no number while the card is unsaved.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_cari_ustblg").toInt(), 7);
    w->hide();
}

TEST(FinderFilterLine, AsTheListExpects)
{
    // The filter's values are state, group, favourites, text and match. State 2, group 0 and an
    // empty text add no condition, and a filter left at its defaults gives a single space. The
    // searched text never appears in the line, which holds the parameter :ARA in its place.
    const struct {
        FinderFilter filter;
        const char *line;
    } cases[] = {
        {{}, " "},
        {{1, 0, true, "", kMatchBeginsWith}, "Where cari_ustblg.KART_DRM = 1 AND (cari_ustblg.FVR = True)"},
        {{0, 3, false, "", kMatchBeginsWith}, "Where (KART_DRM = 0) and (MGRP_ID = 3)"},
        {{2, 3, true, "x", kMatchEquals},
         "Where MGRP_ID = 3 AND (cari_ustblg.FVR = True) and ((CARIKODU = :ARA) or (UNVANI = :ARA))"},
        {{2, 0, false, "x", kMatchContains},
         "Where ((CARIKODU LIKE :ARA ESCAPE '\\') or (UNVANI LIKE :ARA ESCAPE '\\'))"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(finderFilterLine(c.filter), QString::fromUtf8(c.line));
}

TEST_F(AccountWindows, FinderListsByItsChoices)
{
    // The four cards differ in state, group, favourite mark and spelling, so that each choice
    // below leaves a different set. X2 is found by its title and AB'4 by its code for the same
    // search "ab".
    card(1, "AB1", "ALİ", 1, 0);
    card(2, "X2", "abdi ışık", 2, 1, true);
    card(3, "Y3", "Kabir", 1, 0);
    card(4, "AB'4", "O'NEİL", 2, 0, true);
    auto *f = static_cast<Thizli_cari_bul *>(WindowRegistry::instance().onDemand(keys::Thizli_cari_bul));
    // A number left from an earlier choice must not survive: show() sets it back to -1, which
    // means that no card is chosen.
    f->scID = 9;
    f->show();
    EXPECT_EQ(f->scID, -1);
    db::Dataset *list = ds("HCKSOR");
    EXPECT_EQ(column(list, "CARIKODU"), (QStringList{"AB'4", "AB1", "X2", "Y3"}));
    const struct {
        const char *name;
        int state, group;
        bool favourites;
        const char *text;
        int match;
        QStringList codes;
    } cases[] = {
        {"begins with, Turkish case", kAllStates, 0, false, "ab", kMatchBeginsWith, {"AB'4", "AB1", "X2"}},
        {"contains", kAllStates, 0, false, "ABİ", kMatchContains, {"Y3"}},
        {"equals is exact", kAllStates, 0, false, "alİ", kMatchEquals, {}},
        {"apostrophe in the text", kAllStates, 0, false, "AB'", kMatchBeginsWith, {"AB'4"}},
        {"a typed % is a character", kAllStates, 0, false, "%", kMatchContains, {}},
        {"a typed _ is a character", kAllStates, 0, false, "_", kMatchBeginsWith, {}},
        {"out of use", 1, 0, false, "", kMatchBeginsWith, {"X2"}},
        {"group and favourites", kAllStates, 2, true, "", kMatchBeginsWith, {"AB'4", "X2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        f->KartDurumlari->setCurrentRow(c.state);
        // The list is set by row, not by group number, so the row is looked up by its text. The
        // cases use no group other than 0 and 2, which is why SATICI can stand for any number but
        // 0.
        f->CariGruplari->setCurrentRow(c.group == 0 ? 0 : f->CariGruplari->row(f->CariGruplari->findItems("SATICI", Qt::MatchExactly).first()));
        f->AramaTuru->setCurrentIndex(c.match);
        {
            // With its signals blocked, setting the box sets off no query while the other choices
            // are half made. liste_sorgula() below runs once all of them stand.
            const QSignalBlocker quiet(f->SikKullanilanlar);
            f->SikKullanilanlar->setChecked(c.favourites);
        }
        f->Aranan->setText(QString::fromUtf8(c.text));
        f->liste_sorgula();
        EXPECT_EQ(column(list, "CARIKODU"), c.codes);
    }
    // Esc in a box holding text lists every card while the choices stay shown.
    f->Aranan->setText(QStringLiteral("ABİ"));
    f->liste_sorgula();
    // The last case left group 2 and the favourites chosen, which would list two cards. Four rows
    // show that Esc drops those conditions and not just the text.
    QTest::keyClick(f->Aranan, Qt::Key_Escape);
    EXPECT_EQ(list->count(), 4);
    EXPECT_TRUE(f->SikKullanilanlar->isChecked());

    f->AramaTuru->setCurrentIndex(kMatchContains);
    QTest::keyClick(f, Qt::Key_F12);
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(f->scID, -1);
    // The kind of match is remembered even though the finder was left without a choice.
    EXPECT_EQ(storedFinderMatch(), kMatchContains);
}

TEST_F(AccountWindows, FinderChoosesARowAndWarnsOnAnEmptyList)
{
    card(1, "AB1", "ALİ");
    auto *f = static_cast<Thizli_cari_bul *>(WindowRegistry::instance().onDemand(keys::Thizli_cari_bul));
    f->show();
    f->Aranan->setText("ZZZ");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // No card matches "ZZZ", so there is no row to choose: the finder warns and stays open with
    // its result unset.
    f->TamamClick();
    EXPECT_EQ(prompts.last().text, "\r\nCari Kart seçimi yapınız !");
    EXPECT_TRUE(f->isVisible());
    // With text in the box, Esc clears the search and keeps the finder open. The card is listed
    // again, and Enter then takes it.
    QTest::keyClick(f->Aranan, Qt::Key_Escape);
    QTest::keyClick(f->Aranan, Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->scID, 1);
    EXPECT_EQ(f->scCK, "AB1");
    EXPECT_EQ(f->scCU, "ALİ");
}

TEST_F(AccountWindows, QuickCardFromTheFinderIsListedAndChosen)
{
    auto *f = static_cast<Thizli_cari_bul *>(WindowRegistry::instance().onDemand(keys::Thizli_cari_bul));
    f->show();
    // This is set up before YeniCariClick(), which does not return until the quick card closes.
    // KaydetClick() inside ends that wait.
    whenModal([](QWidget *w) {
        auto *q = qobject_cast<Thizli_yeni_cari_karti *>(w);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->boxes.groups()->currentText(), "ALICI");  // the first group
        // The code is typed so that the box turns it to capitals the Turkish way, yeni1 to YENİ1.
        // The title needs no such change and is set directly.
        QTest::keyClicks(q->boxes.code(), "yeni1");
        q->boxes.title()->setText("Yeni Müşteri");
        q->KaydetClick();
    });
    f->YeniCariClick();
    EXPECT_EQ(f->Aranan->text(), "YENİ1");
    EXPECT_EQ(column(ds("HCKSOR"), "CARIKODU"), QStringList{"YENİ1"});
    // In SQL, joining with a NULL makes the whole result NULL. Getting "0/1/" therefore proves
    // that the fields left out were stored as empty text.
    EXPECT_EQ(value("SELECT KART_DRM || '/' || MGRP_ID || '/' || POSTAKODU || EPOSTA || BANKA1_AD FROM cari_ustblg")
                  .toString(),
              "0/1/");
    QTest::keyClick(f->Aranan, Qt::Key_Return);
    EXPECT_EQ(f->scCK, "YENİ1");
}

TEST_F(AccountWindows, QuickCardClosedWithoutSaving)
{
    Thizli_yeni_cari_karti q;
    // The result fields start with an old card, so the test shows that leaving with F12 clears
    // them and the caller cannot take it for a new one.
    q._cr_id = 5;
    q._cr_kd = "ESKİ";
    q.presetCode = "abc";
    q.show();
    // A preset code is shown as given. Letters are turned to capitals when typed, not here.
    EXPECT_EQ(q.boxes.code()->text(), "abc");
    QTest::keyClick(&q, Qt::Key_F12);
    EXPECT_EQ(q._cr_id, -1);
    EXPECT_TRUE(q._cr_kd.isEmpty());
}

TEST_F(AccountWindows, BalancePopupCountsChequesOnly)
{
    // The mask is a program-wide setting that shapes the amounts shown, so it is set before a
    // popup opens.
    TLDispMask = "#,##0.00";
    card(1, "A1", "ÇEKLİ");
    card(2, "B2", "BOŞ");
    // Both rows are alike but for HAREKET_CINSI and the amount. The 1000 of kind 20 counts and the
    // 500 of kind 2 does not, or the popup would show 1.500,00.
    exec("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, HAREKET_CINSI, HAREKET_TURU, CRID) "
         "VALUES (1, 1, '2026-06-01', 1000, 1, 20, 1, 1), (2, 1, '2026-06-01', 500, 1, 2, 1, 1)");
    const struct {
        int rcn;
        const char *borc, *bakiye, *risk, *marker;
    } cases[] = {{1, "1.000,00", "1.000,00", "1.000,00", "-B-"}, {2, "0,00", "0,00", "0,00", "-K-"}};
    for (const auto &c : cases) {
        // The popup is made with new because it deletes itself when closed. One on the stack would
        // be freed twice.
        auto *p = new Tcari_bakiye_gostergesi;
        p->rcID = c.rcn;
        p->show();
        EXPECT_EQ(p->Borc->text(), c.borc);
        EXPECT_EQ(p->Alacak->text(), "0,00");
        EXPECT_EQ(p->Bakiye->text(), c.bakiye);
        EXPECT_EQ(p->Risk->text(), c.risk);
        EXPECT_EQ(p->Durum->text(), c.marker);
        QPointer<Tcari_bakiye_gostergesi> gone(p);
        p->close();
        // Without a running event loop the deletion would stay queued. Sending that kind of event
        // by hand carries it out now, and the guarded pointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gone.isNull());
    }
}

TEST_F(AccountWindows, BalancePopupPeriodIncludesBothBoundsTheRightWayRound)
{
    TLDispMask = "#,##0.00";
    card(1, "A1", "DÖNEM");
    // Kind 1 is a debit and kind 2 a credit. With no period the first currency gives 10 - 20 + 40
    // = 30, and the 7 in currency 2 stays out.
    exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, TUTAR, PTID, HAREKET_TURU) VALUES "
         "(1, 1, '2026-05-01', 10, 1, 1), (2, 1, '2026-05-31', 20, 1, 2), (3, 1, '2026-06-01', 40, 1, 1), "
         "(4, 1, '2026-05-15', 7, 2, 1)");
    Tcari_bakiye_gostergesi p;
    p.rcID = 1;
    // This popup lives on the stack, so its deletion on close is turned off.
    p.setAttribute(Qt::WA_DeleteOnClose, false);
    p.show();
    EXPECT_EQ(p.Bakiye->text(), "30,00");
    p.TarihAraligi->setChecked(true);
    // The bounds are given the wrong way round, and hesapla() swaps them. The 10 on 1 May and the
    // 20 on 31 May both count, the 40 on 1 June does not: 10 - 20 = -10, marked -A-.
    p.Baslangic->setDate(QDate(2026, 5, 31));
    p.Bitis->setDate(QDate(2026, 5, 1));
    p.hesapla();
    EXPECT_EQ(p.Baslangic->date(), QDate(2026, 5, 1));
    EXPECT_EQ(p.Borc->text(), "10,00");
    EXPECT_EQ(p.Alacak->text(), "20,00");
    EXPECT_EQ(p.Durum->text(), "-A-");
    // Choosing a currency recalculates at once with the period still on, and 15 May lies within
    // it.
    p.paraBirimiSec(2);
    EXPECT_EQ(p.Borc->text(), "7,00");
}

TEST_F(AccountWindows, CustomerBanksFindRefuseAndPick)
{
    exec("INSERT INTO musteri_bilgileri (ADI_SOYADI, BANKA_ADI, SUBESI, HESAP_NO) VALUES "
         "('BORA', 'ZİRAAT', 'MERKEZ', '1'), ('Ayşe', 'HALK', 'KONAK', '2'), ('AYŞE', 'VAKIF', 'KONAK', '3')");
    // The first match wins, in any letter case, and -1 means none. The result is a position in the
    // list, not a stored number: once the first match is deleted, the next one answers at the same
    // position. A typed % is an ordinary character.
    EXPECT_EQ(customerBankRowOf("ay"), 1);
    EXPECT_EQ(customerBankRowOf("AYŞE"), 1);
    EXPECT_EQ(customerBankRowOf("a%"), -1);
    exec("DELETE FROM musteri_bilgileri WHERE HESAP_NO = '2'");
    EXPECT_EQ(customerBankRowOf("ay"), 1);

    Tmusteritanimi editor;
    editor.show();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    db::Dataset *t = ds("TMUS_BLG");
    editor.EkleClick();
    t->setValue("ADI_SOYADI", "CAN");
    t->setValue("BANKA_ADI", "HALK");
    // The row has no branch yet, so it is refused but stays pending, and the lines below go on
    // filling it.
    editor.KaydetClick();
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nBanka adı ve şube bilgisi boş bırakılamaz !"});
    t->setValue("BANKA_ADI", "ZİRAAT");
    t->setValue("SUBESI", "MERKEZ");
    // ZİRAAT with MERKEZ is already there under BORA. The bank and branch count as defined even
    // though the name is another, so the two stored rows stay two.
    editor.reject();  // closing stores the pending row: refused
    EXPECT_EQ(prompts.last().text, "\r\nBanka tanımlı !");
    EXPECT_EQ(value("SELECT COUNT(*) FROM musteri_bilgileri").toInt(), 2);

    Tmusteritanimi picker;
    // Any text in srecx before show() opens the window for picking instead of editing. It is
    // emptied at once, so a window left without a choice returns nothing.
    picker.srecx = "s";
    picker.show();
    EXPECT_TRUE(picker.srecx.isEmpty());
    EXPECT_FALSE(picker.Ekle->isVisible());
    EXPECT_TRUE(picker.Sec->isVisible());
    prompts.answerText("ay");
    picker.KayitBulClick();
    QTest::keyClick(picker.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(QStringList({picker.srecx, picker.srecx_banka, picker.srecx_sube, picker.srecx_no}),
              (QStringList{"AYŞE", "VAKIF", "KONAK", "3"}));
}

// A bank, Tab, a branch, Tab, an account number typed as the tester did:
// whichever cell is still open, "Kaydet", F12 and the close box store the
// row as typed.
TEST_F(AccountWindows, CustomerBanksStoreTheCellLeftOpen)
{
    struct Case {
        const char *what;
        QStringList steps;
        std::function<void(Tmusteritanimi &)> save;
        const char *stored;
    };
    // The click goes to the window at the button's place, so Qt finds the button and moves the
    // focus as for a real mouse. Calling KaydetClick() would skip that and not test the open cell.
    const auto kaydet = [](Tmusteritanimi &w) {
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.Kaydet->mapTo(&w, w.Kaydet->rect().center()));
    };
    const auto f12 = [](Tmusteritanimi &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12); };
    const auto closeBox = [](Tmusteritanimi &w) { w.windowHandle()->close(); };
    // A step starting with = types the text after it, the others press a key. The first five steps
    // stop in the branch, so that case stores no account number.
    const QStringList all = {"=CAN", "Tab", "=HALK", "Tab", "=KONAK", "Tab", "=TR12"};
    const Case cases[] = {
        {"the number open, Kaydet", all, kaydet, "CAN|HALK|KONAK|TR12"},
        {"the branch open, Kaydet", all.mid(0, 5), kaydet, "CAN|HALK|KONAK|"},
        {"the number open, F12", all, f12, "CAN|HALK|KONAK|TR12"},
        {"the number open, the close box", all, closeBox, "CAN|HALK|KONAK|TR12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case compares the whole table with one row, so the row of the case before must go.
        exec("DELETE FROM musteri_bilgileri");
        Tmusteritanimi w;
        ASSERT_TRUE(showActive(w));
        typeSteps(c.steps);
        ScriptedPrompts prompts;
        c.save(w);
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
        EXPECT_EQ(rows("SELECT ADI_SOYADI, BANKA_ADI, SUBESI, COALESCE(HESAP_NO, '') FROM musteri_bilgileri"),
                  c.stored);
        w.done(QDialog::Rejected);
    }
}

// Without the insert right, a customer bank row typed into the empty list
// is refused in words on its first key; nothing is written.
TEST_F(AccountWindows, CustomerBanksWithoutTheInsertRightSayWhy)
{
    exec("DELETE FROM musteri_bilgileri");
    // The right is taken away after the login has granted all, and before the first key asks for
    // it.
    Rights_tanimlar.Insx = false;
    Tmusteritanimi w;
    ASSERT_TRUE(showActive(w));
    ScriptedPrompts prompts;
    // One answer is queued though more keys follow: the refusal comes once, on the first key, and
    // the later steps must not bring it up again.
    prompts.answer(prompt::Ok);
    typeSteps({"=CAN", "Enter", "=HALK"});
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nYetkiniz Yetersiz !"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM musteri_bilgileri"), "0");
    w.done(QDialog::Rejected);
}

TEST_F(AccountWindows, ValueListPickerModes)
{
    exec("INSERT INTO cari_hareketleri (ID, MRID, ACIKLAMA) VALUES (1, 1, 'A'), (2, 1, 'B'), (3, 1, 'C'), "
         "(4, 1, 'çay'), (5, 1, 'ÇAYIR')");
    db::Dataset *list = ds("SQLCariGelenListe");
    // The picker lists whatever this dataset holds, so the query is replaced while it is closed
    // and reopened before the window is made. setUp runs before show() and act after it. The two
    // results are returned as copies, since the window ends with the call.
    auto pick = [&](const QString &sql, auto setUp, auto act) {
        list->close();
        list->setSql(sql);
        list->open();
        Tcari_genel_tur_secimi p;
        setUp(p);
        p.show();
        act(p);
        return std::pair{p._stx, p._idx};
    };
    const QString descriptions = "SELECT DISTINCT ACIKLAMA AS CRLST FROM cari_hareketleri ORDER BY ACIKLAMA";
    const auto multi = pick(
        descriptions,
        [](Tcari_genel_tur_secimi &p) {
            p._ch = true;
            p._multiSelect = true;
        },
        [](Tcari_genel_tur_secimi &p) {
            auto *s = p.DBGrid1->selectionModel();
            // C is selected before A, yet the result is "A ; C ; ": the rows are joined in list
            // order, each followed by the separator.
            s->select(p.DBGrid1->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            s->select(p.DBGrid1->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            p.TamamClick();
        });
    EXPECT_EQ(multi.first, "A ; C ; ");

    const auto filtered = pick(
        descriptions, [](Tcari_genel_tur_secimi &p) { p._ch = true; },
        [](Tcari_genel_tur_secimi &p) {
            // Typing narrows the list to çay and ÇAYIR whatever the letter case. Enter returns one
            // value as it is, without the separator that a multiple choice adds.
            type(p.Edit1, "ÇA");
            EXPECT_EQ(p.DBGrid1->model()->rowCount(), 2);
            QTest::keyClick(p.Edit1, Qt::Key_Return);
        });
    EXPECT_EQ(filtered.first, "ÇAYIR");

    const auto ids = pick(
        "SELECT GRUPADI || ' !' || GRP_ID AS CRLST FROM cari_gruplari ORDER BY GRP_ID",
        [](Tcari_genel_tur_secimi &p) { p._hnt = true; },
        [](Tcari_genel_tur_secimi &p) {
            EXPECT_FALSE(p.TumunuEkle->isVisible());
            // Each row reads like "ALICI !1": the part before " !" goes to the names and the part
            // after it to the numbers. Adding the same row twice keeps it twice, so both lists
            // stay in step, 1,1,2 beside ALICI,ALICI,SATICI.
            p.EkleClick();
            p.EkleClick();
            // Down pressed in the text box moves the row in the list, so the next EkleClick() adds
            // SATICI.
            QTest::keyClick(p.Edit1, Qt::Key_Down);
            p.EkleClick();
            p.TamamClick();
        });
    EXPECT_EQ(ids.first, "ALICI,ALICI,SATICI,");
    EXPECT_EQ(ids.second, "1,1,2,");
}

// The rates window and the rate picker over a real company: typed rows and
// their checks, the rights, deleting all but the last row, the pin driving
// the active rate, the download button's refusals, and the picker handing
// back the chosen rates.
#include "cash/active_rate.h"
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "cash/ui/frm_doviz_kur.h"
#include "cash/ui/kur_secc.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/typed_work.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

class RatesWindow : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        Rights_kurtakip = {true, true, true, true, true};
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru")));
        registerCash();
        module = std::make_unique<TGlobalDataMod>();
    }
    void TearDown() override { module.reset(); }

    qint64 add(const QDate &day, double dm, double usd)
    {
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES (?, ?, ?)"),
                         {day.toString(Qt::ISODate), dm, usd}));
        return value(QStringLiteral("SELECT max(SN) FROM Para_Kuru")).toLongLong();
    }
    int rows() const { return value(QStringLiteral("SELECT count(*) FROM Para_Kuru")).toInt(); }
    db::Dataset *kurlar() const { return module->ds(QStringLiteral("TKURLAR")); }

    std::unique_ptr<TGlobalDataMod> module;
    const QDate today{2025, 3, 10};
};

TEST_F(RatesWindow, SavesTypedRatesAndIgnoresAZeroRate)
{
    Tdoviz_kur w;
    w.show();
    EXPECT_EQ(w.RzEdit3->date(), today);
    w.RzEdit2->setAmount(Money::fromDouble(35.5));
    w.RzEdit1->setAmount(Money::fromDouble(0));
    w.saveButton->click();  // a rate of 0: nothing, silently
    EXPECT_EQ(rows(), 0);

    w.RzEdit1->setAmount(Money::fromDouble(32.25));
    w.RzEdit3->setDate(today.addDays(-1));
    w.saveButton->click();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT KAYIT_TARIHI || '|' || DM || '|' || USD FROM Para_Kuru")).toString(),
              QStringLiteral("2025-03-09|35.5|32.25"));
    EXPECT_EQ(w.RzEdit2->amount(), Money());
    EXPECT_EQ(w.RzEdit1->amount(), Money());
    EXPECT_EQ(kurlar()->count(), 1);

    // A second row for the same day is allowed.
    w.RzEdit2->setAmount(Money::fromDouble(36));
    w.RzEdit1->setAmount(Money::fromDouble(33));
    w.saveButton->click();
    EXPECT_EQ(rows(), 2);
}

// Typed at once into the window just opened, Enter after each box: the
// first box's "0,0000" is typed over, not appended to.
TEST_F(RatesWindow, TypedStraightAfterOpening)
{
    Tdoviz_kur w;
    ASSERT_TRUE(showActive(w));
    ASSERT_EQ(QApplication::focusWidget(), w.RzEdit2);
    typeSteps({QStringLiteral("=36,5"), QStringLiteral("Enter"), QStringLiteral("=32,1234"), QStringLiteral("Enter"),
               QStringLiteral("=13032025"), QStringLiteral("Enter"), QStringLiteral("Enter")});
    EXPECT_EQ(value(QStringLiteral("SELECT KAYIT_TARIHI || '|' || DM || '|' || USD FROM Para_Kuru")).toString(),
              QStringLiteral("2025-03-13|36.5|32.1234"));
}

// Typed as a user types: "Yeni Kayıt", the EUR rate, Tab, the USD rate,
// "Kayıt Kaydet". A text that is no rate is refused naming the field, the
// focus goes back to it, and the earlier rate is not saved in its place.
TEST_F(RatesWindow, TypedRatesReachTheTableOrAreRefused)
{
    struct Case {
        const char *eur;
        const char *stored;  // DM of the newest row afterwards
        bool refused;
    };
    const Case cases[] = {
        {"35,5", "35.5", false},
        {"-1", "35.5", true},
        {"abc", "35.5", true},
        {"1.234,5678", "1234.5678", false},
    };
    Tdoviz_kur w;
    ASSERT_TRUE(showActive(w));
    int expectedRows = 0;
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        if (c.refused)
            prompts.answer(prompt::Ok);
        w.newButton->click();
        ASSERT_EQ(QApplication::focusWidget(), w.RzEdit2) << c.eur;
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.eur));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("32,25"));
        w.saveButton->click();
        QTest::qWait(10);  // a check left behind by the Tab runs now
        if (!c.refused)
            ++expectedRows;
        EXPECT_EQ(rows(), expectedRows) << c.eur;
        EXPECT_EQ(value(QStringLiteral("SELECT DM || '|' || USD FROM Para_Kuru ORDER BY SN DESC LIMIT 1")).toString(),
                  QString::fromLatin1(c.stored) + QStringLiteral("|32.25"))
            << c.eur;
        if (c.refused) {
            ASSERT_EQ(prompts.asked().size(), 1u) << c.eur;
            EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("1 EURO"))) << c.eur;
            EXPECT_EQ(QApplication::focusWidget(), w.RzEdit2) << c.eur;
        } else {
            EXPECT_TRUE(prompts.asked().empty()) << c.eur;
        }
    }
}

// The day typed as a user types: the rates, Tab, the day, Tab to "Kayıt
// Kaydet" and Space. A typed day is stored as that day, an empty one as
// today; a day that does not exist is refused naming the field as Tab
// leaves it, and no row is written.
TEST_F(RatesWindow, TypedDayReachesTheTableOrIsRefused)
{
    struct Case {
        const char *day;
        const char *stored;  // KAYIT_TARIHI of the new row; nullptr: refused
    };
    const Case cases[] = {
        {"09.03.2025", "2025-03-09"},
        {"08032025", "2025-03-08"},
        {"", "2025-03-10"},
        {"31.02.2025", nullptr},
    };
    Tdoviz_kur w;
    ASSERT_TRUE(showActive(w));
    int expectedRows = 0;
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        if (!c.stored)
            prompts.answer(prompt::Ok);
        w.newButton->click();
        ASSERT_EQ(QApplication::focusWidget(), w.RzEdit2) << c.day;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("35,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("32,25"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.RzEdit3) << c.day;
        if (*c.day)
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.day));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (c.stored) {
            ASSERT_EQ(QApplication::focusWidget(), w.saveButton) << c.day;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::qWait(10);  // a check left behind by the Tab runs now
            EXPECT_TRUE(prompts.asked().empty()) << c.day;
            EXPECT_EQ(rows(), ++expectedRows) << c.day;
            EXPECT_EQ(value(QStringLiteral("SELECT KAYIT_TARIHI FROM Para_Kuru ORDER BY SN DESC LIMIT 1")).toString(),
                      QString::fromLatin1(c.stored))
                << c.day;
        } else {
            // Refused as Tab would leave it, the box keeps the keyboard; a
            // save clicked then refuses it again.
            ASSERT_EQ(prompts.asked().size(), 1u) << c.day;
            EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Kayit Tarihi : \"31.02.2025\""))) << c.day;
            ASSERT_EQ(QApplication::focusWidget(), w.RzEdit3) << c.day;
            prompts.answer(prompt::Ok);
            w.saveButton->click();
            QTest::qWait(10);
            EXPECT_EQ(prompts.asked().size(), 2u) << c.day;
            EXPECT_EQ(QApplication::focusWidget(), w.RzEdit3) << c.day;
            EXPECT_EQ(rows(), expectedRows) << c.day;
        }
    }
}

// A stored row corrected in the grid as a user types: the cell, Down to the
// next row saves it. A typed day or rate is stored; a rate below 0 is
// refused naming it and Esc Esc gives the row up unchanged.
TEST_F(RatesWindow, RowsCorrectedInTheGrid)
{
    struct Case {
        const char *field;
        const char *typed;
        const char *stored;  // KAYIT_TARIHI|DM|USD of the first row afterwards
        const char *refusal;  // nullptr: none
    };
    const Case cases[] = {
        {"DM", "36,5", "2025-03-09|36.5|32.5", nullptr},
        {"USD", "-1", "2025-03-09|36.5|32.5", "1 DOLAR"},
        {"KAYIT_TARIHI", "08032025", "2025-03-08|36.5|32.5", nullptr},
        {"USD", "32,1234", "2025-03-08|36.5|32.1234", nullptr},
    };
    const qint64 first = add(today.addDays(-1), 35.5, 32.5);
    add(today, 36, 33);
    Tdoviz_kur w;
    ASSERT_TRUE(showActive(w));
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        if (c.refusal)
            prompts.answer(prompt::Ok);
        ASSERT_TRUE(kurlar()->setCurrentRow(0));
        w.DBGrid1->focusField(QString::fromLatin1(c.field));
        typeSteps({QStringLiteral("=") + QString::fromLatin1(c.typed), QStringLiteral("Down")});
        if (c.refusal) {
            ASSERT_EQ(prompts.asked().size(), 1u) << c.typed;
            EXPECT_TRUE(prompts.last().text.contains(QString::fromLatin1(c.refusal))) << c.typed;
            typeSteps({QStringLiteral("Esc")});
        } else {
            EXPECT_TRUE(prompts.asked().empty()) << c.typed;
        }
        EXPECT_EQ(kurlar()->state(), db::Dataset::Browse) << c.typed;
        EXPECT_EQ(value(QStringLiteral("SELECT KAYIT_TARIHI || '|' || DM || '|' || USD FROM Para_Kuru WHERE SN = ?"),
                        {first})
                      .toString(),
                  QString::fromLatin1(c.stored))
            << c.typed;
        EXPECT_EQ(rows(), 2) << c.typed;
    }
    // Every rate shows its four decimals: a column never mixes "36,5" with "32,1234".
    EXPECT_EQ(kurlar()->displayText(0, QStringLiteral("DM")), QStringLiteral("36,5000"));
    EXPECT_EQ(kurlar()->displayText(0, QStringLiteral("USD")), QStringLiteral("32,1234"));
}

// Esc puts the window away as F12 does; in a grid cell being typed it
// first gives up what was typed there.
TEST_F(RatesWindow, EscClosesTheWindowOnceNothingIsBeingTyped)
{
    add(today, 36, 33);
    Tdoviz_kur w;
    ASSERT_TRUE(showActive(w));
    w.DBGrid1->focusField(QStringLiteral("DM"));
    typeSteps({QStringLiteral("=37"), QStringLiteral("Esc")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value(QStringLiteral("SELECT DM FROM Para_Kuru")).toDouble(), 36);
    typeSteps({QStringLiteral("Esc")});
    EXPECT_FALSE(w.isVisible());
}

TEST_F(RatesWindow, EveryPostNeedsADateAndRatesAboveZero)
{
    struct Case {
        const char *what;
        QVariant day;
        double dm;
        double usd;
        QString lines;
    };
    const Case cases[] = {
        {"no date", QVariant(), 35.5, 32.25, QStringLiteral("* Geçerli bir tarih seçiniz.\r\n")},
        {"EUR 0, USD below 0", QDate(2025, 3, 10), 0, -1,
         QStringLiteral("* EURO kuru sıfırdan büyük olmalı.\r\n* DOLAR kuru sıfırdan büyük olmalı.\r\n")},
    };
    kurlar()->open();
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        ASSERT_TRUE(kurlar()->append());
        kurlar()->setValue(QStringLiteral("KAYIT_TARIHI"), c.day);
        kurlar()->setValue(QStringLiteral("DM"), c.dm);
        kurlar()->setValue(QStringLiteral("USD"), c.usd);
        EXPECT_FALSE(kurlar()->post()) << c.what;
        kurlar()->cancel();
        ASSERT_EQ(prompts.asked().size(), 1u) << c.what;
        EXPECT_EQ(prompts.last().caption, QStringLiteral("Dikkat"));
        EXPECT_EQ(prompts.last().text, c.lines) << c.what;
        EXPECT_EQ(rows(), 0) << c.what;
    }
}

TEST_F(RatesWindow, UpdateRightWithoutInsertSavesAndDownloadsButCannotStartANewRow)
{
    Rights_kurtakip = {true, false, false, true, false};
    Tdoviz_kur w;
    w.show();
    EXPECT_FALSE(w.newButton->isEnabled());
    EXPECT_TRUE(w.saveButton->isEnabled());
    EXPECT_TRUE(w.downloadButton->isEnabled());
    EXPECT_FALSE(w.deleteButton->isEnabled());
    w.RzEdit2->setAmount(Money::fromDouble(35.5));
    w.RzEdit1->setAmount(Money::fromDouble(32.25));
    w.saveButton->click();
    EXPECT_EQ(rows(), 1);
}

TEST_F(RatesWindow, DeletesTheSelectedRowButNeverTheLast)
{
    add(today.addDays(-1), 35, 32);
    add(today, 36, 33);
    Tdoviz_kur w;
    w.show();
    ScriptedPrompts prompts;
    prompts.answer(prompt::No).answer(prompt::Yes).answer(prompt::Ok);
    ASSERT_TRUE(kurlar()->setCurrentRow(0));
    w.deleteButton->click();  // No
    EXPECT_EQ(rows(), 2);
    w.deleteButton->click();  // Yes
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(KAYIT_TARIHI) FROM Para_Kuru")).toString(),
              QStringLiteral("2025-03-10"));
    w.deleteButton->click();  // the last row: refused
    EXPECT_EQ(rows(), 1);
    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[0].caption, QStringLiteral("SİL"));
    EXPECT_EQ(prompts.asked()[0].text, QStringLiteral("AKTİF KAYIT SİLİNECEK. ONAYLIYORMUSUNUZ."));
    EXPECT_EQ(prompts.asked()[0].defaultButton, prompt::No);
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("\r\nEn az bir kur kaydı olması gerekiyor.\r\n\r\nAktif kur kaydı silinemedi!"));
}

TEST_F(RatesWindow, PinnedSelectionIsTheRateOfEveryDay)
{
    const qint64 early = add(today.addDays(-60), 20, 18);
    add(today, 36, 33);
    Tdoviz_kur w;
    // The table moving while the window is hidden chooses no rate.
    ASSERT_TRUE(kurlar()->open());
    ASSERT_TRUE(kurlar()->setCurrentRow(0));
    EXPECT_EQ(rates::active()->DM, Money::fromWhole(36));
    w.show();
    // The window opens on the active row.
    EXPECT_EQ(kurlar()->value(QStringLiteral("SN")).toLongLong(), rates::active()->sn);
    ASSERT_TRUE(kurlar()->setCurrentRow(0));
    w.Sabitlenlan->setChecked(true);
    EXPECT_EQ(rates::activateForDay(today)->sn, early);
    EXPECT_EQ(rates::activateForDay(today.addDays(3))->sn, early);
    w.Sabitlenlan->setChecked(false);
    EXPECT_EQ(rates::activateForDay(today)->DM, Money::fromWhole(36));
}

// The pin is in force from the tick, so closing asks nothing for it and
// the pin stays; rates typed and let go at the question are gone, as it
// says, and the window shown again saves none of them.
TEST_F(RatesWindow, ClosingAsksOnlyForTypedRatesAndTheirQuestionHolds)
{
    const qint64 early = add(today.addDays(-60), 20, 18);
    add(today, 36, 33);
    Tdoviz_kur w;
    ASSERT_TRUE(showActive(w));
    ASSERT_TRUE(kurlar()->setCurrentRow(0));
    w.Sabitlenlan->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    typeSteps({QStringLiteral("Esc")});
    ASSERT_TRUE(w.Sabitlenlan->isChecked());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rates::activateForDay(today)->sn, early);

    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    ASSERT_TRUE(showActive(w));
    ASSERT_EQ(QApplication::focusWidget(), w.RzEdit2);
    typeSteps({QStringLiteral("=37"), QStringLiteral("Tab"), QStringLiteral("=34"), QStringLiteral("Esc")});
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, TypedWork::formChanged().text);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rates::activateForDay(today)->sn, early);

    w.show();
    EXPECT_EQ(w.RzEdit2->amount(), Money());
    EXPECT_EQ(w.RzEdit1->amount(), Money());
    w.saveButton->click();
    EXPECT_EQ(rows(), 2);
}

TEST_F(RatesWindow, DownloadButtonWarnsWhenSwitchedOffAndKeepsAnExistingDay)
{
    add(today, 36, 33);
    Tdoviz_kur w;
    w.show();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    settings().setValue(QStringLiteral("kur_islem_turu_v2"), 4);
    w.downloadButton->click();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nDiğer İşlemler > Genel Ayarlar menüsünden, <Döviz Kurları "
                                                  "İçin Güncelleme Kapalı>  seçeneğini değiştiriniz."));
    // Today has its row: nothing is loaded (no address would answer) or written.
    settings().setValue(QStringLiteral("kur_islem_turu_v2"), 1);
    w.downloadButton->click();
    EXPECT_EQ(rows(), 1);
}

TEST_F(RatesWindow, PickerHandsBackTheChosenRowOnlyOnTamam)
{
    add(today.addDays(-1), 35, 32);
    add(today, 36.5, 33.25);
    registerCashWindows();
    for (const bool ok : {true, false}) {
        QTimer::singleShot(0, [ok] {
            auto *picker = qobject_cast<TKUR_SECC *>(QApplication::activeModalWidget());
            ASSERT_TRUE(picker);
            picker->tkursec->setCurrentRow(1);
            (ok ? picker->Tamam : picker->Vazgec)->click();
        });
        bool accepted = false;
        Money dm, usd;
        WindowRegistry::instance().runModal(keys::TKUR_SECC, {}, [&](contracts::TKUR_SECC &k, int) {
            accepted = k.chosen;
            dm = k.DM;
            usd = k.USD;
        });
        EXPECT_EQ(accepted, ok);
        if (ok) {
            EXPECT_EQ(dm, Money::fromDouble(36.5));
            EXPECT_EQ(usd, Money::fromDouble(33.25));
        }
        EXPECT_FALSE(module->ds(QStringLiteral("tkursec"))->isOpen());
    }
}

} // namespace

// The currency converter: its arithmetic, what it books, and its window.
#include "cash/cash.h"
#include "cash/currency_converter.h"
#include "cash/ui/frm_parahesaplama.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/ui/amount_box.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

namespace {

const Money kEur = Money::fromDouble(35.5);
const Money kUsd = Money::fromDouble(32.25);

TEST(CurrencyConverter, ConvertsAsTheUserChecksByHand)
{
    struct Case {
        int source;
        double amount;
        int firstCurrency;
        double first;
        int secondCurrency;
        double second;
    };
    const Case cases[] = {
        {1, 2000, 2, 56.338, 3, 62.0155},
        {2, 100, 1, 3550, 3, 110.0775}, // USD from the TL as rounded
        {3, 10, 1, 322.5, 2, 9.0845},
    };
    for (const Case &c : cases) {
        const auto r = converter::convert(c.source, Money::fromDouble(c.amount), kEur, kUsd);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->firstCurrency, c.firstCurrency);
        EXPECT_EQ(r->first, Money::fromDouble(c.first)) << c.source;
        EXPECT_EQ(r->secondCurrency, c.secondCurrency);
        EXPECT_EQ(r->second, Money::fromDouble(c.second)) << c.source;
    }
    EXPECT_FALSE(converter::convert(1, Money::fromWhole(5), Money(), kUsd));
    EXPECT_FALSE(converter::convert(1, Money::fromWhole(5), kEur, Money::fromDouble(-1)));
}

class ConverterBooking : public CompanyTest {
protected:
    ConverterBooking() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
    }
    // The cash book open, as "Kasaya Kaydet" needs it.
    static void openBook(TGlobalDataMod &module)
    {
        db::Dataset *kasa = module.ds(QStringLiteral("TKASA"));
        kasa->setParam(QStringLiteral("TRH"), QDate(2024, 3, 10));
        ASSERT_TRUE(kasa->open());
    }
};

// The booking works the converted amount out from its own amount and rates,
// read as the target's display format shows it; a rate not above 0 or a
// result of 0 is refused in words and writes nothing.
TEST_F(ConverterBooking, BooksWhatItsOwnAmountAndRatesComeToAsShown)
{
    const QDate day(2024, 3, 10);
    const QString rateRefused = QStringLiteral("\r\nKur değeri sıfır ya da eksi olamaz.");
    const QString zero = QStringLiteral("\r\nDeğer sıfır dışında olmalı !");
    struct Case {
        const char *what;
        converter::Exchange exchange;
        const char *row;      // TUR|TARIH|GIDER_TL|GELUR_DM|GELIR_USD of the row written; nullptr: none
        QString refusal;
    };
    const Case cases[] = {
        {"thousands separator in the shown EUR", {1, Money::fromWhole(100000), kEur, kUsd, 2},
         "DÖVİZ DEĞİŞİM|2024-03-10|100000.0|2816.9|0.0", {}},
        {"USD from the TL as rounded", {2, Money::fromWhole(100), kEur, kUsd, 3}, "DÖVİZ DEĞİŞİM|2024-03-10|0.0|0.0|110.08", {}},
        {"EUR rate 0", {1, Money::fromWhole(100), Money(), kUsd, 2}, nullptr, rateRefused},
        {"USD rate below 0, booked into EUR", {1, Money::fromWhole(100), kEur, -kUsd, 2}, nullptr, rateRefused},
        {"nothing to convert", {1, Money(), kEur, kUsd, 2}, nullptr, zero},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        if (!c.row)
            prompts.answer(prompt::Ok);
        const int before = value(QStringLiteral("SELECT count(*) FROM Kasam")).toInt();
        EXPECT_EQ(converter::book(c.exchange, day), c.row != nullptr);
        EXPECT_EQ(prompts.texts(), c.row ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Kasam")).toInt(), before + (c.row ? 1 : 0));
        if (c.row)
            EXPECT_EQ(value(QStringLiteral("SELECT TUR || '|' || TARIH || '|' || GIDER_TL || '|' || GELUR_DM || '|'"
                                           " || GELIR_USD FROM Kasam ORDER BY SN DESC LIMIT 1")),
                      QString::fromUtf8(c.row));
    }
}

TEST_F(ConverterBooking, WindowRefusesWithoutAnOpenBookOrAResult)
{
    registerCash();
    TGlobalDataMod module;
    Tfrm_parahesaplama window;
    window.setRates(Money::fromWhole(40), Money::fromWhole(30)); // the cash book's active rate
    window.show();
    EXPECT_EQ(window.A_DM->amount(), Money::fromWhole(40));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    window.book();
    openBook(module);
    window.book();
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("\r\nKayıt işlemi için kasa veri giriş formu açık olmalı !"),
                                            QStringLiteral("\r\nDeğer sıfır dışında olmalı !")}));

    window.setRates(kEur, kUsd);
    window.page[1].amount->setText(QStringLiteral("100"));
    window.calculate(1);
    EXPECT_EQ(window.page[1].first->text(), QStringLiteral("3.550,00 "));
    window.page[1].toSecond->setChecked(true);
    window.book();
    EXPECT_EQ(value(QStringLiteral("SELECT GIDER_DM || '|' || GELIR_USD FROM Kasam")), QStringLiteral("100.0|110.08"));
}

// Typed as a user does: an amount and Enter converts it, the keyboard stays
// in the amount for the next one; text that is no amount is refused naming
// the box, never converted or booked as 0; F2 books what the panel shows.
TEST_F(ConverterBooking, AmountsTypedAndBooked)
{
    registerCash();
    TGlobalDataMod module;
    openBook(module);
    Tfrm_parahesaplama window;
    window.setRates(kEur, kUsd);
    ASSERT_TRUE(showActive(window));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(window.page[0].amount));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Çıkış tutarı"))) << prompts.last().text.toStdString();
    EXPECT_EQ(window.page[0].first->text(), QStringLiteral("0 "));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(window.page[0].amount));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.page[0].first->text(), QStringLiteral("56,34 "));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(window.page[0].amount));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("SELECT GIDER_TL || '|' || GELUR_DM FROM Kasam")), QStringLiteral("2000.0|56.34"));
    EXPECT_EQ(prompts.asked().size(), 1u);
}

// 100 TL converted with Enter at 1,81 shows 55,25 EUR; then the screen
// changes without Enter: the rate typed as 0, the rate typed as 2 and left
// by Tab, the amount typed again. F2 books what the amount and rates on
// screen come to, shown again in the panel, or refuses the rate.
TEST_F(ConverterBooking, F2BooksTheScreenNotTheLastEnter)
{
    registerCash();
    TGlobalDataMod module;
    openBook(module);
    struct Case {
        const char *what;
        bool rate;           // typed into the EUR rate and left by Tab; otherwise the amount retyped
        const char *typed;
        const char *row;     // GIDER_TL|GELUR_DM of the row F2 writes; nullptr: refused
        const char *panel;   // the EUR panel afterwards
    };
    const Case cases[] = {
        {"rate 0", true, "0", nullptr, "0 "},
        {"rate 2", true, "2", "100.0|50.0", "50,00 "},
        {"amount 200", false, "200", "200.0|110.5", "110,50 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tfrm_parahesaplama window;
        window.setRates(Money::fromDouble(1.81), kUsd);
        ASSERT_TRUE(showActive(window));
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(window.page[0].amount));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(window.page[0].first->text(), QStringLiteral("55,25 "));
        if (c.rate)
            window.A_DM->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        if (c.rate)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ScriptedPrompts prompts;
        if (!c.row)
            prompts.answer(prompt::Ok);
        const int before = value(QStringLiteral("SELECT count(*) FROM Kasam")).toInt();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(prompts.texts(), c.row ? QStringList()
                                         : QStringList{QStringLiteral("\r\nKur değeri sıfır ya da eksi olamaz.")});
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Kasam")).toInt(), before + (c.row ? 1 : 0));
        if (c.row)
            EXPECT_EQ(value(QStringLiteral("SELECT GIDER_TL || '|' || GELUR_DM FROM Kasam ORDER BY SN DESC LIMIT 1")),
                      QString::fromLatin1(c.row));
        EXPECT_EQ(window.page[0].first->text(), QString::fromLatin1(c.panel));
    }
}

} // namespace

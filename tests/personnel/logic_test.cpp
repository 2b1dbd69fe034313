// The personnel logic on a real company: the pay period as a table, the
// period totals, the carry-over arithmetic and its writes, the cash
// posting, the distribution with a failing employee and its rerun after a
// stop, the deletes, re-sort and archive moves, the payment types, the
// range totals and the payment table.
#include "personnel/distribution.h"
#include "books/books.h"
#include "core/schema.h"
#include "personnel/payment_types.h"
#include "personnel/postings.h"
#include "personnel/reports.h"
#include "personnel/summaries.h"
#include "personnel/totals.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "personnel/personnel.h"
#include "personnel_fixture.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "support/another_program.h"
#include "support/scripted_prompts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace personnel;

namespace {

QDate d(int day, int month, int year = 2024) { return QDate(year, month, day); }

} // namespace

TEST(PaymentPeriod, Table)
{
    struct Case {
        int P;
        QDate day;
        Period period;
    };
    const Case cases[] = {
        {15, d(10, 3), {d(15, 2), d(15, 3)}},
        {15, d(15, 3), {d(15, 2), d(15, 3)}},
        {15, d(16, 3), {d(15, 3), d(15, 4)}},
        {31, d(10, 3), {d(29, 2), d(31, 3)}},
        {31, d(10, 3, 2023), {d(28, 2, 2023), d(31, 3, 2023)}},
        {30, d(31, 1), {d(30, 1), d(29, 2)}},
        {1, d(1, 5), {d(1, 4), d(1, 5)}},
        {1, d(2, 5), {d(1, 5), d(1, 6)}},
        {15, d(20, 12), {d(15, 12), d(15, 1, 2025)}},
        {15, d(5, 1), {d(15, 12, 2023), d(15, 1)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaymentPeriod(c.day, c.P), c.period) << c.P << " " << c.day.toString().toStdString();
}

TEST(PaymentPeriod, PayDayOutsideTheMonthIsOne)
{
    for (const auto &[setting, day] : {std::pair{0, 1}, {32, 1}, {-5, 1}, {1, 1}, {31, 31}, {15, 15}})
        EXPECT_EQ(payDayFrom(setting), day) << setting;
}

TEST(CarryOver, Arithmetic)
{
    struct Case {
        double rest, borc, alacak;
        bool net;
        double borcAfter, alacakAfter;
    };
    const Case cases[] = {
        {-120, 30, 0, true, 150, 0},  {200, 50, 10, true, 0, 160}, {40, 100, 10, true, 50, 0},
        {40, 100, 10, false, 100, 50}, {0, 70, 20, true, 70, 20},  {25, 0, 5, true, 0, 30},
    };
    for (const Case &c : cases) {
        const Balances after =
            carryOver(Money::fromDouble(c.rest), {Money::fromDouble(c.borc), Money::fromDouble(c.alacak)}, c.net);
        EXPECT_EQ(after, (Balances{Money::fromDouble(c.borcAfter), Money::fromDouble(c.alacakAfter)}))
            << c.rest << " " << c.borc << " " << c.alacak << " " << c.net;
    }
}

using PersonnelLogic = PersonnelTest;

TEST_F(PersonnelLogic, PeriodTotals)
{
    const int sn = card("ALİ VELİ", 1000, 100, 30);
    pay(sn, d(15, 2), "AVANS", 150.50);
    pay(sn, d(10, 3), "MAAŞ", 300);
    pay(sn, d(15, 3), "SSK", 200);
    pay(sn, d(14, 2), "MAAŞ", 999);
    pay(card("BAŞKA", 500), d(1, 3), "MAAŞ", 77);  // another card's payment counts nowhere here

    const Period period = currentPeriod();
    const std::optional<CardPeriod> c = readCardPeriod(sn, period);
    ASSERT_TRUE(c);
    const TotalsTexts t = totalsTexts(*c, period);
    EXPECT_EQ(t.paid, "450,50 ");
    EXPECT_EQ(t.rest, "549,50 ");
    EXPECT_EQ(t.due, "479,50 ");
    EXPECT_EQ(t.pastCaption, "Geçmişten Kalan ( BORÇ )");
    EXPECT_EQ(t.past, "70,00 ");
    EXPECT_EQ(t.other, "200,00 ");
    EXPECT_EQ(t.month, "Aktif Ay » Şubat");
    EXPECT_EQ(CalcPeriodBalance(sn, period.start, period.end), Money::fromDouble(549.50));
}

// A balance an older version stored past the range is no figure: the past
// caption takes the side of the one past it, never a debt by default, and
// none when both are past.
TEST_F(PersonnelLogic, PastCaptionBySideOfABalancePastTheRange)
{
    const double past = 1e15;
    const struct {
        double borc, alacak;
        const char *caption;
    } cases[] = {
        {0, past, "Geçmişten Kalan ( ALACAK )"},
        {30, past, "Geçmişten Kalan ( ALACAK )"},
        {past, 30, "Geçmişten Kalan ( BORÇ )"},
        {past, past, "Geçmişten Kalan"},
    };
    const Period period = currentPeriod();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        const TotalsTexts t = totalsTexts(*readCardPeriod(card("ESKİ", 0, c.borc, c.alacak), period), period);
        EXPECT_EQ(t.pastCaption, QString::fromUtf8(c.caption));
        EXPECT_EQ(t.past, "Tutar çok büyük");
    }
}

TEST_F(PersonnelLogic, TotalsWithoutPaymentsAndEqualBalances)
{
    const int sn = card("AYŞE", 0, 40, 40);
    const Period period = currentPeriod();
    const TotalsTexts t = totalsTexts(*readCardPeriod(sn, period), period);
    EXPECT_EQ(t.paid, "0 ");
    EXPECT_EQ(t.rest, "0 ");
    EXPECT_EQ(t.other, "0 ");
    EXPECT_EQ(t.pastCaption, "Geçmişten Kalan ( YOK )");
    EXPECT_EQ(t.past, "0,00 ");
    const TotalsTexts e = emptyTotals();
    EXPECT_EQ(e.month, "Aktif Ay » ");
    EXPECT_EQ(e.paid, "0 ");
}

TEST_F(PersonnelLogic, CarryOverPersonWritesAndArchivesThePeriod)
{
    const int sn = card("ALİ", 100, 30, 0);
    pay(sn, d(15, 2), "MAAŞ", 200);  // on the start: in the period
    pay(sn, d(15, 3), "MAAŞ", 20);   // on the end: in the period
    pay(sn, d(16, 3), "MAAŞ", 5);    // after it
    ASSERT_TRUE(CarryOverPerson(sn, true, true, currentPeriod()));
    EXPECT_DOUBLE_EQ(number("SELECT BORC FROM personel_bilgi WHERE SN = ?", {sn}), 150);
    EXPECT_EQ(count("personel_alt"), 1);
    EXPECT_EQ(count("personel_arsiv"), 2);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(ODENEN) FROM personel_arsiv WHERE ODEME_TURU = 'MAAŞ' AND ALT_NO = ?", {sn}),
                     220);

    const int none = card("ÖDEMESİZ", 1000, 5, 0);  // no payments: untouched
    ASSERT_TRUE(CarryOverPerson(none, true, true, currentPeriod()));
    EXPECT_DOUBLE_EQ(number("SELECT ALACAK FROM personel_bilgi WHERE SN = ?", {none}), 0);
    EXPECT_DOUBLE_EQ(number("SELECT BORC FROM personel_bilgi WHERE SN = ?", {none}), 5);
}

TEST_F(PersonnelLogic, CashPosting)
{
    const int sn = card("ALİ", 1000);
    const int payment = pay(sn, d(1, 3), "PRİM", 250);
    ASSERT_TRUE(postPaymentToCash(payment, {d(1, 3), "PRİM", "ALİ", ExpenseColumn::USD, Money::fromWhole(250)}));
    EXPECT_EQ(count("Kasam", "GIDER_USD = 250 AND GIDER_TL = 0 AND GIDER_DM = 0 AND GELIR_TL = 0 AND GELUR_DM = 0 "
                             "AND GELIR_USD = 0 AND CRHID = 0 AND TUR = 'PRİM' AND ACIKLAMA = 'ALİ' "
                             "AND TARIH = '2024-03-01'"),
              1);
    EXPECT_EQ(count("Turler", "TUR_ADI = 'PRİM' AND CINSI = ''"), 1);
    EXPECT_EQ(count("personel_alt", "DURUM = 1"), 1);

    Rights_personel.Updx = false;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    const int second = pay(sn, d(2, 3), "MAAŞ", 10);
    EXPECT_FALSE(postPaymentToCash(second, {d(2, 3), "MAAŞ", "ALİ", ExpenseColumn::TL, Money::fromWhole(10)}));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nYetkiniz Yetersiz !"});
    EXPECT_EQ(count("Kasam"), 1);
    EXPECT_EQ(count("personel_alt", "DURUM = 1"), 1);
}

TEST_F(PersonnelLogic, CashPostingFailureLeavesNothing)
{
    const int payment = pay(card("ALİ", 1000), d(1, 3), "YENİ TÜR", 250);
    exec("CREATE TRIGGER refuse BEFORE INSERT ON Kasam BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(postPaymentToCash(payment, {d(1, 3), "YENİ TÜR", "ALİ", ExpenseColumn::TL, Money::fromWhole(250)}));
    EXPECT_TRUE(prompts.texts().contains("\r\nKayıt işlemi gerçekleştirilemedi."));
    EXPECT_EQ(count("Turler", "TUR_ADI = 'YENİ TÜR'"), 0);
    EXPECT_EQ(count("personel_alt", "DURUM = 1"), 0);
}

TEST_F(PersonnelLogic, APaymentAnotherProgramDeletedIsNotPostedToCash)
{
    const int payment = pay(card("ALİ", 1000), d(1, 3), "PRİM", 250);
    ASSERT_TRUE(asAnotherProgram("DELETE FROM personel_alt"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(postPaymentToCash(payment, {d(1, 3), "PRİM", "ALİ", ExpenseColumn::TL, Money::fromWhole(250)}));
    EXPECT_EQ(prompts.texts(), QStringList{"Kayıt bulunamadı."});
    EXPECT_EQ(count("Kasam"), 0);
    EXPECT_EQ(count("Turler", "TUR_ADI = 'PRİM'"), 0);
}

TEST_F(PersonnelLogic, Distribution)
{
    const int a = card("ALİ", 1000, 50, 0);
    pay(a, d(1, 3), "AVANS", 300);
    pay(a, d(2, 3), "SSK", 200);
    const int none = card("BORÇLU", 100, 500, 0);
    const int b = card("VELİ", 400);

    DistributionOptions options;
    options.range = currentPeriod();
    options.past = false;
    ASSERT_EQ(fillDistribution(options), 3);
    EXPECT_DOUBLE_EQ(number("SELECT TUTAR FROM work.pers_oto_kayit WHERE SN = ?", {a}), 700 * 10000.0);
    options.past = true;
    ASSERT_EQ(fillDistribution(options), 2);
    EXPECT_DOUBLE_EQ(number("SELECT TUTAR FROM work.pers_oto_kayit WHERE SN = ?", {a}), 650 * 10000.0);
    EXPECT_EQ(count("work.pers_oto_kayit", QStringLiteral("SN = %1").arg(none)), 0);
    EXPECT_EQ(count("work.pers_oto_kayit", "ISLEM_TURU = 'MAAŞ' AND TUTAR_TUR = 'TL' AND KASATARIHI = '2024-03-10'"), 2);
    exec("UPDATE work.pers_oto_kayit SET TUTAR_TUR = '$' WHERE SN = ?", {b});

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_EQ(distribute(options), 2);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nİŞLEM TAMAMLANDI."});
    EXPECT_EQ(count("personel_alt", QStringLiteral("ALT_NO = %1 AND ODENEN = 650 AND DURUM = 1 AND ODEME_TURU = 'MAAŞ' "
                                                   "AND ACIKLAMA = 'Ödeme Türü TL'").arg(a)),
              0);  // archived with the period
    EXPECT_EQ(count("personel_arsiv", QStringLiteral("ALT_NO = %1").arg(a)), 3);
    EXPECT_EQ(count("personel_bilgi", QStringLiteral("SN = %1 AND BORC = 0 AND ALACAK = 0").arg(a)), 1);
    EXPECT_EQ(count("personel_bilgi", QStringLiteral("SN = %1 AND BORC = 500").arg(none)), 1);
    EXPECT_EQ(count("Kasam", "GIDER_TL = 650 AND ACIKLAMA = 'ALİ' AND CRHID = 0"), 1);
    EXPECT_EQ(count("Kasam", "GIDER_USD = 400 AND GIDER_TL = 0 AND ACIKLAMA = 'VELİ'"), 1);
    EXPECT_EQ(count("personel_arsiv", QStringLiteral("ALT_NO = %1 AND ACIKLAMA = 'Ödeme Türü $'").arg(b)), 1);
}

// A distribution stopped part way (killed after its third card, and a card
// it could not post), then run again, with and without the past balance
// (the period archived by the distribution or by the carry-over): the
// rerun pays only the cards not paid, the list leaves the paid ones out
// and says so, and no card is paid twice for the period.
TEST_F(PersonnelLogic, ADistributionStoppedPartWayIsFinishedByARerun)
{
    struct Case {
        const char *name;
        bool past;
        QString cash;  // the Kasam rows in the end, each card once
    };
    const Case cases[] = {
        {"past balance cleared", true, "ALİ|950\nVELİ|400\nAYŞE|700\nMEHMET|250\nFATMA|300"},
        {"carried over", false, "ALİ|1000\nVELİ|400\nAYŞE|700\nMEHMET|250\nFATMA|300"},
    };
    for (const Case &c : cases) {
        for (const char *table : {"personel_bilgi", "personel_alt", "personel_arsiv", "Kasam"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        card("ALİ", 1000, 50);
        card("VELİ", 400);
        card("AYŞE", 700);
        card("MEHMET", 250);
        card("FATMA", 300);
        DistributionOptions options;
        options.past = c.past;
        options.range = currentPeriod();
        ASSERT_EQ(fillDistribution(options), 5) << c.name;

        // Killed after the third card: the two after it never written.
        exec("DELETE FROM work.pers_oto_kayit WHERE rowid > 3");
        exec("CREATE TRIGGER refuse BEFORE INSERT ON Kasam WHEN NEW.ACIKLAMA = 'AYŞE' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        {
            ScriptedPrompts prompts;
            prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);  // the error, its words, the end
            EXPECT_EQ(distribute(options), 2) << c.name;
            EXPECT_EQ(prompts.last().text, "\r\n2 personelin alacağı dağıtıldı.\r\n\r\nAlacağı dağıtılamayan "
                                           "personel (1):\r\n\r\nAYŞE : Kayıt işlemi gerçekleştirilemedi")
                << c.name;
        }
        exec("DROP TRIGGER refuse");

        // "Dağıt" again over the same list: the paid cards are left out, named.
        {
            ScriptedPrompts prompts;
            prompts.answer(prompt::Ok);
            EXPECT_EQ(distribute(options), 1) << c.name;
            EXPECT_EQ(prompts.texts(),
                      QStringList{"\r\n1 personelin alacağı dağıtıldı.\r\n\r\nAlacağı dağıtılamayan personel (2):"
                                  "\r\n\r\nALİ : Bu dönemin ödemesi daha önce dağıtılmış\r\n"
                                  "VELİ : Bu dönemin ödemesi daha önce dağıtılmış"})
                << c.name;
        }
        EXPECT_EQ(count("Kasam", QStringLiteral("ACIKLAMA = 'AYŞE'")), 1) << c.name;

        // The list made again holds the rest only, and says whom it leaves out.
        ASSERT_EQ(fillDistribution(options), 2) << c.name;
        EXPECT_EQ(rows("SELECT ACIKLAMA, TUTAR / 10000 FROM work.pers_oto_kayit ORDER BY rowid"), "MEHMET|250\nFATMA|300")
            << c.name;
        std::optional<QList<EarlierPayment>> earlier = earlierDistribution(options.range);
        ASSERT_TRUE(earlier);
        const QString paid = QStringLiteral("\r\n15.02.2024 - 15.03.2024 dönemi için alacağı daha önce dağıtılmış "
                                            "personel listede yok (3):\r\n\r\nALİ : %1 TL\r\nVELİ : 400,00 TL\r\n"
                                            "AYŞE : 700,00 TL\r\n")
                                 .arg(c.past ? "950,00" : "1.000,00");
        EXPECT_EQ(distributionNote(options.range, 2, *earlier), paid) << c.name;
        {
            ScriptedPrompts prompts;
            prompts.answer(prompt::Ok);
            EXPECT_EQ(distribute(options), 2) << c.name;
            EXPECT_EQ(prompts.texts(), QStringList{"\r\nİŞLEM TAMAMLANDI."}) << c.name;
        }
        EXPECT_EQ(rows("SELECT ACIKLAMA, GIDER_TL FROM Kasam ORDER BY SN"), c.cash) << c.name;
        EXPECT_EQ(rows("SELECT ALT_NO, COUNT(*) FROM (SELECT ALT_NO FROM personel_alt UNION ALL "
                       "SELECT ALT_NO FROM personel_arsiv) GROUP BY ALT_NO HAVING COUNT(*) <> 1"),
                  "")
            << c.name;

        // Once every card is paid there is nothing to list, and that is said.
        ASSERT_EQ(fillDistribution(options), 0) << c.name;
        earlier = earlierDistribution(options.range);
        ASSERT_TRUE(earlier);
        EXPECT_EQ(earlier->size(), 5) << c.name;
        EXPECT_TRUE(distributionNote(options.range, 0, *earlier)
                        .startsWith("\r\nÖdeme yapılabilecek kayıt bulunamadı.\r\n\r\n15.02.2024 - 15.03.2024"))
            << c.name;
    }
}

// A distribution's payment is known by its mark, never by its description:
// a rerun after the currency symbol was emptied or changed, or after the
// payment's text was edited, pays nobody again, kept or archived.
TEST_F(PersonnelLogic, ARerunPaysNoCardTwiceWhateverTheSymbolHasBecome)
{
    const struct {
        const char *first, *then;
        bool archive;
    } cases[] = {
        {"TL", "", false},
        {"", "", true},
        {"TL", "₺", false},
        {"", "TL", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " > " + c.then + (c.archive ? " archived" : " kept"));
        for (const char *table : {"personel_bilgi", "personel_alt", "personel_arsiv", "Kasam"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        card("ALİ", 1000);
        card("VELİ", 400);
        TLSymbol = QString::fromUtf8(c.first);
        const DistributionOptions options{.archive = c.archive, .range = currentPeriod()};
        ASSERT_EQ(fillDistribution(options), 2);
        {
            ScriptedPrompts prompts;
            prompts.answer(prompt::Ok);
            EXPECT_EQ(distribute(options), 2);
            EXPECT_EQ(prompts.texts(), QStringList{"\r\nİŞLEM TAMAMLANDI."});
        }
        if (!c.archive) {  // the payment window's edit keeps the mark
            db::Transaction t;
            for (const int sn : {value("SELECT MIN(SN) FROM personel_alt").toInt(),
                                 value("SELECT MAX(SN) FROM personel_alt").toInt()})
                ASSERT_TRUE(books::updatePayment(sn, {.cardSn = value("SELECT ALT_NO FROM personel_alt WHERE SN = ?",
                                                                      {sn}).toInt(),
                                                      .date = d(10, 3), .amount = Money::fromWhole(1), .type = "MAAŞ",
                                                      .description = "Elden"},
                                                 db::Expect::One, "TALT"));
            ASSERT_TRUE(t.commit());
        }
        TLSymbol = QString::fromUtf8(c.then);

        // "Dağıt" again over the same list, and the list made again.
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_EQ(distribute(options), 0);
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nAlacağı dağıtılamayan personel (2):\r\n\r\n"
                                               "ALİ : Bu dönemin ödemesi daha önce dağıtılmış\r\n"
                                               "VELİ : Bu dönemin ödemesi daha önce dağıtılmış"});
        EXPECT_EQ(fillDistribution(options), 0);
        EXPECT_EQ(count("personel_alt") + count("personel_arsiv"), 2);
        EXPECT_EQ(rows("SELECT ACIKLAMA, GIDER_TL FROM Kasam ORDER BY SN"), "ALİ|1000\nVELİ|400");
    }
}

// The payments earlier versions distributed carry no mark: the upgrade
// knows them by their description, with a symbol or without, kept or
// archived, and a payment of the card's own is no distribution's.
TEST_F(PersonnelLogic, PaymentsDistributedByEarlierVersionsAreKnownAfterTheUpgrade)
{
    const int a = card("ALİ", 1000);
    const int b = card("VELİ", 400);
    const int c = card("AYŞE", 700);
    const int own = card("MEHMET", 250);
    for (const char *table : {"personel_alt", "personel_arsiv"})
        ASSERT_TRUE(exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN DISTRIBUTED").arg(QLatin1String(table))));
    ASSERT_TRUE(exec(QStringLiteral("PRAGMA user_version = %1").arg(schema::LatestVersion() - 1)));
    const QString old = QStringLiteral("INSERT INTO %1 (ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM) "
                                       "VALUES (?, '2024-03-01', ?, 'MAAŞ', ?, 1)");
    ASSERT_TRUE(exec(old.arg("personel_alt"), {a, 1000, "Ödeme Türü TL"}));
    ASSERT_TRUE(exec(old.arg("personel_arsiv"), {b, 400, "Ödeme Türü $"}));
    ASSERT_TRUE(exec(old.arg("personel_alt"), {c, 700, "Ödeme Türü"}));  // distributed with an empty symbol
    ASSERT_TRUE(exec(old.arg("personel_alt"), {own, 100, "Ödeme"}));

    ASSERT_TRUE(schema::UpgradeCompany(db::connection()));
    EXPECT_EQ(schema::SchemaVersion(db::connection()), schema::LatestVersion());
    const DistributionOptions options{.range = currentPeriod()};
    ASSERT_EQ(fillDistribution(options), 1);
    EXPECT_EQ(rows("SELECT ACIKLAMA, TUTAR / 10000 FROM work.pers_oto_kayit"), "MEHMET|150");
    const std::optional<QList<EarlierPayment>> earlier = earlierDistribution(options.range);
    ASSERT_TRUE(earlier);
    EXPECT_EQ(distributionNote(options.range, 1, *earlier),
              "\r\n15.02.2024 - 15.03.2024 dönemi için alacağı daha önce dağıtılmış personel listede yok (3):\r\n\r\n"
              "ALİ : 1.000,00 TL\r\nVELİ : 400,00 $\r\nAYŞE : 700,00 \r\n");
}

// Many employees left out are counted, the first of them named and the
// rest told as a number, so that the message fits the screen; the work
// tells its progress after every card.
TEST_F(PersonnelLogic, AMessageNamesTheFirstOfManyEmployeesAndCountsTheRest)
{
    for (int i = 1; i <= 25; ++i)
        card(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), 100);
    const DistributionOptions options{.range = currentPeriod()};
    ASSERT_EQ(fillDistribution(options), 25);
    QList<std::pair<int, int>> told;
    const auto progress = [&told](int done, int total) { told.append({done, total}); };
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(distribute(options, progress), 25);
    ASSERT_EQ(told.size(), 25);
    EXPECT_EQ(told.first(), std::pair(1, 25));
    EXPECT_EQ(told.last(), std::pair(25, 25));

    EXPECT_EQ(distribute(options), 0);
    QStringList named;
    for (int i = 1; i <= 20; ++i)
        named << QStringLiteral("P%1 : Bu dönemin ödemesi daha önce dağıtılmış").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(prompts.last().text, "\r\nAlacağı dağıtılamayan personel (25):\r\n\r\n"
                                       + named.join("\r\n") + "\r\nve 5 personel daha");

    ASSERT_EQ(fillDistribution(options), 0);
    const std::optional<QList<EarlierPayment>> earlier = earlierDistribution(options.range);
    ASSERT_TRUE(earlier);
    const QString note = distributionNote(options.range, 0, *earlier);
    EXPECT_TRUE(note.contains("personel listede yok (25):\r\n\r\nP01 : 100,00 TL\r\n")) << note.toStdString();
    EXPECT_TRUE(note.endsWith("\r\nP20 : 100,00 TL\r\nve 5 personel daha\r\n")) << note.toStdString();
}

// A payment dated outside the range would not count for it, and the range
// could be paid again: the list dates its rows inside the range (today, or
// the range's nearest end), and a row moved out of it is left out, named.
TEST_F(PersonnelLogic, ADistributionPaysOnlyInsideItsRange)
{
    card("ALİ", 1000);
    card("VELİ", 400);
    const struct {
        Period range;
        const char *dated;
    } lists[] = {
        {currentPeriod(), "2024-03-10"},           // today
        {{d(15, 1), d(15, 2)}, "2024-02-15"},      // a range gone by
        {{d(15, 4), d(15, 5)}, "2024-04-15"},      // one to come
    };
    for (const auto &l : lists) {
        ASSERT_EQ(fillDistribution({.range = l.range}), 2);
        EXPECT_EQ(rows("SELECT DISTINCT KASATARIHI FROM work.pers_oto_kayit"), l.dated);
        ASSERT_EQ(distributionRowsOutsideRange(l.range), QStringList{});
    }

    DistributionOptions options;
    options.range = currentPeriod();
    ASSERT_EQ(fillDistribution(options), 2);
    exec("UPDATE work.pers_oto_kayit SET KASATARIHI = '2024-03-16' WHERE ACIKLAMA = 'VELİ'");
    EXPECT_EQ(distributionRowsOutsideRange(options.range), QStringList{"VELİ : 16.03.2024"});
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_EQ(distribute(options), 1);
    EXPECT_EQ(prompts.last().text, "\r\n1 personelin alacağı dağıtıldı.\r\n\r\nAlacağı dağıtılamayan personel (1):"
                                   "\r\n\r\nVELİ : Ödeme tarihi dönem dışında");
    EXPECT_EQ(rows("SELECT ACIKLAMA, TARIH FROM Kasam"), "ALİ|2024-03-10");
    EXPECT_EQ(fillDistribution(options), 1);  // VELİ is still due
}

// A distribution of another type (a bonus) is no wage: the wage is still
// listed, but the same bonus is not paid twice for the period.
TEST_F(PersonnelLogic, ADistributionOfAnotherTypeIsPaidOnceForItself)
{
    card("ALİ", 1000);
    DistributionOptions options;
    options.range = currentPeriod();
    struct Step {
        const char *type;
        int written;
    };
    for (const Step &step : {Step{"İKRAMİYE", 1}, Step{"İKRAMİYE", 0}, Step{"MAAŞ", 1}}) {
        ASSERT_EQ(fillDistribution(options), 1) << step.type;  // the wage, whatever bonus went
        ASSERT_TRUE(setAllDistributionTypes(QString::fromUtf8(step.type)));
        ASSERT_TRUE(setAllDistributionAmounts(Money::fromWhole(100)));
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_EQ(distribute(options), step.written) << step.type;
    }
    EXPECT_EQ(rows("SELECT ODEME_TURU, ODENEN FROM personel_arsiv ORDER BY SN"), "İKRAMİYE|100\nMAAŞ|100");
    EXPECT_EQ(count("Kasam"), 2);
    EXPECT_EQ(fillDistribution(options), 0);
}

TEST_F(PersonnelLogic, DistributionWithoutPastCarriesOverEvenWithoutCarryBox)
{
    const int a = card("ALİ", 1000, 100, 0);
    DistributionOptions options{.past = false, .carry = false, .net = true, .archive = false, .range = currentPeriod()};
    ASSERT_EQ(fillDistribution(options), 1);
    exec("UPDATE work.pers_oto_kayit SET TUTAR = 9000000");  // 900: the user pays less, the rest of 100 nets the debt
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_EQ(distribute(options), 1);
    EXPECT_EQ(count("personel_bilgi", QStringLiteral("SN = %1 AND BORC = 0 AND ALACAK = 0").arg(a)), 1);
    EXPECT_EQ(count("personel_alt", QStringLiteral("ALT_NO = %1 AND ODENEN = 900").arg(a)), 1);
}

// A card the distribution cannot post is left out, his rows undone, and
// the cards after him are posted and archived all the same: the end names
// the ones left out and why, and never says the work was done.
TEST_F(PersonnelLogic, DistributionPostsEveryCardItCanAndNamesTheOthers)
{
    const int a = card("ALİ", 1000);
    const int large = card("BÜYÜK", 500);
    const int refused = card("VELİ", 2000);
    const int gone = card("SİLİNEN", 300);
    const int last = card("MEHMET", 250);
    DistributionOptions options;
    options.range = currentPeriod();
    ASSERT_EQ(fillDistribution(options), 5);
    exec("UPDATE work.pers_oto_kayit SET TUTAR = ? WHERE SN = ?", {Money::OutOfRangeRaw, large});
    exec("CREATE TRIGGER refuse BEFORE INSERT ON Kasam WHEN NEW.ACIKLAMA = 'VELİ' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_TRUE(asAnotherProgram(QStringLiteral("DELETE FROM personel_bilgi WHERE SN = %1").arg(gone)));
    const int counter = value("SELECT REC_ID FROM ref_Kasam").toInt();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(distribute(options), 2);
    ASSERT_EQ(prompts.texts().size(), 3) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(prompts.texts()[1], "\r\nKayıt işlemi gerçekleştirilemedi.");
    EXPECT_EQ(prompts.texts()[2], "\r\n2 personelin alacağı dağıtıldı.\r\n\r\n"
                                  "Alacağı dağıtılamayan personel (3):\r\n\r\nBÜYÜK : Tutar çok büyük\r\n"
                                  "VELİ : Kayıt işlemi gerçekleştirilemedi\r\nSİLİNEN : Kayıt bulunamadı");
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
    EXPECT_EQ(rows("SELECT ACIKLAMA, GIDER_TL FROM Kasam ORDER BY SN"), "ALİ|1000\nMEHMET|250");
    for (const int posted : {a, last})
        EXPECT_EQ(count("personel_arsiv", QStringLiteral("ALT_NO = %1").arg(posted)), 1) << posted;
    for (const int left : {large, refused})
        EXPECT_EQ(count("personel_alt", QStringLiteral("ALT_NO = %1").arg(left))
                      + count("personel_arsiv", QStringLiteral("ALT_NO = %1").arg(left)),
                  0)
            << left;
    EXPECT_EQ(value("SELECT REC_ID FROM ref_Kasam").toInt(), counter + 2);
}

// The carry-over of every card goes past a card it cannot carry over (paid
// past 64 bits, a refused write) and names it at the end.
TEST_F(PersonnelLogic, CarryOverOfEveryCardGoesPastTheOnesItCannotDo)
{
    const int a = card("ALİ", 100, 30, 0);
    const int large = card("BÜYÜK", 100);
    const int refused = card("VELİ", 100);
    const int last = card("MEHMET", 100, 0, 10);
    for (const int sn : {a, large, refused, last})
        pay(sn, d(1, 3), "MAAŞ", 220);
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
                     "INSERT INTO personel_alt (ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM) "
                     "SELECT ?, '2024-03-01', 499999999999.99, 'AVANS', '', 0 FROM n",
                     {large}));
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON personel_bilgi WHEN OLD.ADI_SOYADI = 'VELİ' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(carryOverAll({{a, "ALİ"}, {large, "BÜYÜK"}, {refused, "VELİ"}, {last, "MEHMET"}}, true, true,
                           currentPeriod()),
              2);
    ASSERT_EQ(prompts.texts().size(), 2) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(prompts.last().text, "\r\nDevir işlemi yapılamayan personel (2):\r\n\r\nBÜYÜK : Tutar çok büyük\r\n"
                                   "VELİ : Kayıt işlemi gerçekleştirilemedi");
    EXPECT_EQ(rows("SELECT ADI_SOYADI, BORC, ALACAK FROM personel_bilgi ORDER BY SN"),
              "ALİ|150|0\nBÜYÜK|0|0\nVELİ|0|0\nMEHMET|120|10");
    EXPECT_EQ(count("personel_arsiv"), 2);

    // Every card done: said so.
    exec("DROP TRIGGER refuse");
    prompts.clear();
    prompts.answer(prompt::Ok);
    EXPECT_EQ(carryOverAll({{refused, "VELİ"}}, true, true, currentPeriod()), 0);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nİŞLEM TAMAMLANDI."});
}

TEST_F(PersonnelLogic, DistributionNeedsInsertAndUpdateRights)
{
    card("ALİ", 1000);
    DistributionOptions options;
    options.range = currentPeriod();
    ASSERT_EQ(fillDistribution(options), 1);
    Rights_personel.Insx = false;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_EQ(distribute(options), 0);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nYetkiniz Yetersiz !"});
    EXPECT_EQ(count("personel_alt") + count("Kasam"), 0);
}

TEST_F(PersonnelLogic, DeleteEmployeeIsAllOrNothing)
{
    const int a = card("ALİ", 1000);
    pay(a, d(1, 3), "MAAŞ", 1);
    exec("INSERT INTO personel_arsiv (ALT_NO, ODEME_TARIHI, ODEME_TURU, ODENEN) VALUES (?, '2024-01-01', 'SSK', 3)", {a});
    exec("CREATE TRIGGER refuse BEFORE DELETE ON personel_bilgi BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(deleteEmployee(a));
    EXPECT_EQ(count("personel_alt") + count("personel_arsiv") + count("personel_bilgi"), 3);
    exec("DROP TRIGGER refuse");
    prompts.clear();
    EXPECT_TRUE(deleteEmployee(a));
    EXPECT_EQ(count("personel_alt") + count("personel_arsiv") + count("personel_bilgi"), 0);
}

TEST_F(PersonnelLogic, ResortNumbersPaymentsByDate)
{
    const int a = card("ALİ", 1000);
    const int other = card("VELİ", 1000);
    exec("UPDATE personel_alt SET DISTRIBUTED = 1 WHERE SN = ?", {pay(a, d(5, 3), "MAAŞ", 5, true)});
    pay(other, d(9, 3), "SSK", 9);
    pay(a, d(1, 3), "AVANS", 1);
    pay(a, d(3, 3), "SSK", 3);
    ASSERT_TRUE(resortPayments(a));
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ODEME_TARIHI, ODEME_TURU, ODENEN, DURUM, DISTRIBUTED FROM personel_alt "
                                      "WHERE ALT_NO = %1 ORDER BY SN").arg(a)));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(q.value(0).toString(), q.value(1).toString(),
                                                     q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
    EXPECT_EQ(rows, (QStringList{"2024-03-01 AVANS 1 0 0", "2024-03-03 SSK 3 0 0", "2024-03-05 MAAŞ 5 1 1"}));
    EXPECT_EQ(count("personel_alt", QStringLiteral("ALT_NO = %1").arg(other)), 1);
}

// The card list's quick search: the row of the first name that begins with
// the typed text, a typed "%" or "_" being a character of the name.
TEST_F(PersonnelLogic, CardRowByTypedPrefix)
{
    card("ALİ", 1);
    card("%10 PRİMLİ", 1);
    card("İSMAİL", 1);
    card("A_B", 1);
    const struct {
        const char *typed;
        std::optional<int> row;
    } cases[] = {
        {"ali", 0}, {"is", 2}, {"%", 1}, {"%1", 1}, {"_", std::nullopt}, {"a_", 3}, {"yok", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cardRowByPrefix(QString::fromUtf8(c.typed)), c.row) << c.typed;
}

TEST_F(PersonnelLogic, ArchiveMovesAndRestore)
{
    const int a = card("ALİ", 1000);
    const int b = card("VELİ", 1000);
    const int p = pay(a, d(1, 3), "MAAŞ", 12.5, true);
    exec("UPDATE personel_alt SET DISTRIBUTED = 1 WHERE SN = ?", {p});  // a distribution's mark goes with it
    pay(a, d(2, 3), "SSK", 3);
    pay(b, d(2, 3), "SSK", 4);
    ASSERT_TRUE(archivePayment(p));
    EXPECT_EQ(count("personel_arsiv", "ODEME_TURU = 'MAAŞ' AND ODENEN = 12.5 AND DURUM = 1 AND ODEME_TARIHI = '2024-03-01' "
                                      "AND DISTRIBUTED = 1"),
              1);
    const int archived = value("SELECT SN FROM personel_arsiv").toInt();
    ASSERT_TRUE(restoreArchived(archived));
    EXPECT_EQ(count("personel_arsiv"), 0);
    EXPECT_GT(value("SELECT SN FROM personel_alt WHERE ODENEN = 12.5 AND DURUM = 1 AND DISTRIBUTED = 1").toInt(),
              p);  // a new number
    ASSERT_TRUE(archiveAllPayments(a));
    EXPECT_EQ(count("personel_alt"), 1);
    ASSERT_TRUE(archiveEveryCard());
    EXPECT_EQ(count("personel_alt"), 0);
    EXPECT_EQ(count("personel_arsiv"), 3);
}

TEST_F(PersonnelLogic, PaymentTypes)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_EQ(addPaymentType("mesai"), AddTypeResult::Exists);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nGirmeye çalıştığınız tür tanımlı."});
    EXPECT_EQ(addPaymentType("   "), AddTypeResult::Empty);
    EXPECT_EQ(addPaymentType("  yol parası ve yemek ücreti  "), AddTypeResult::Added);
    EXPECT_EQ(count("odeme_d", "TUR = 'yol parası ve yemek '"), 1);  // trimmed, then cut
    for (const char *t : {"AVANS", "BAĞKUR", "MAAŞ", "SSK", "İKRAMİYE", "DİĞER KESİNTİLER"})
        EXPECT_TRUE(isBuiltInType(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(isBuiltInType("MESAİ"));
    EXPECT_FALSE(isBuiltInType("maaş"));
}

TEST_F(PersonnelLogic, RangeTotals)
{
    const int a = card("ALİ", 1000);
    const int b = card("VELİ", 1000);
    pay(a, d(1, 3), "AVANS", 100.50);
    pay(a, d(2, 3), "MAAŞ", 200);
    pay(b, d(2, 3), "MAAŞ", 1000);
    pay(a, d(2, 4), "MAAŞ", 7);  // outside the range
    EXPECT_EQ(paymentTypesInUse(), (QStringList{"AVANS", "MAAŞ"}));
    const Period march{d(1, 3), d(31, 3)};
    const QString rule = "\r\n______________________________________________________________\r\n";
    EXPECT_EQ(rangeTotalsText({"AVANS", "MAAŞ"}, march, a),
              "AVANS TOPLAMI -> 100,50 \r\nMAAŞ TOPLAMI -> 200,00 " + rule + "TOPLAM -> 300,50 ");
    EXPECT_EQ(rangeTotalsText({"MAAŞ", "SSK"}, march, std::nullopt),
              "MAAŞ TOPLAMI -> 1.200,00 \r\nSSK TOPLAMI -> 0,00 " + rule + "TOPLAM -> 1.200,00 ");
}

TEST_F(PersonnelLogic, PaymentTable)
{
    const int a = card("ALİ", 1000, 100, 0);
    pay(a, d(1, 3), "AVANS", 200);
    pay(a, d(2, 2), "DİĞER KESİNTİLER", 50);
    pay(a, d(3, 3), "SSK", 70);
    card("VELİ", 300);
    ASSERT_TRUE(fillPaymentTable(true));
    // Kept in whole ten-thousandths.
    const auto due = [this](const QString &name) {
        return Money::fromRaw(value("SELECT ODENECEK FROM work.pers_ozetrapor WHERE ADI_SOYADI = ?", {name}).toLongLong());
    };
    EXPECT_EQ(due("ALİ"), Money::fromWhole(650));
    EXPECT_EQ(due("VELİ"), Money::fromWhole(300));
    ASSERT_TRUE(fillPaymentTable(false));  // March only, no past balances
    EXPECT_EQ(due("ALİ"), Money::fromWhole(800));
    EXPECT_EQ(count("work.pers_ozetrapor", "DIGER_KESINTI = 0 AND GBORC = 0"), 2);
}

TEST_F(PersonnelLogic, ReportsPrintTheirRowsAndSums)
{
    const int a = card("ALİ", 1000, 100, 0);
    pay(a, d(1, 3), "AVANS", 200);
    pay(a, d(2, 3), "DİĞER KESİNTİLER", 50);
    pay(a, d(5, 3), "SSK", 70);
    card("VELİ", 300);
    ASSERT_TRUE(fillPaymentTable(true));
    const report::Document table = paymentTableReport();
    ASSERT_EQ(table.pageCount(), 1);
    const QStringList texts = table.pages[0].textList();
    EXPECT_TRUE(texts.contains("650,00")) << texts.join('|').toStdString();  // ALİ's amount due
    EXPECT_TRUE(texts.contains("950,00"));                                    // its sum in "ALT TOPLAM"
    EXPECT_TRUE(texts.contains("ALT TOPLAM"));

    const QStringList person = personReport(a, Period{d(2, 3), d(31, 3)}).pages[0].textList();
    EXPECT_TRUE(person.contains("ALİ"));
    EXPECT_TRUE(person.contains("DİĞER KESİNTİLER"));
    EXPECT_FALSE(person.contains("AVANS"));  // before the range
    EXPECT_TRUE(person.contains("120,00"));  // the sum of the two in range
    EXPECT_EQ(summaryReport1().pages[0].itemsOf("KayitSayisi").front()->text, "2");
}

// A card whose advances sum past 64 bits (1,900 near the top of the range)
// reads "Tutar çok büyük" in every figure made of that sum: the window's
// totals, the range totals, the payment table's cells and sums and the
// distribution's review list, where the card is listed beside the other;
// its other figures and the other card's are shown, and nothing is said
// until a carry-over or a distribution would post that rest.
TEST_F(PersonnelLogic, ACardPaidPast64BitsSaysSoInItsOwnFigures)
{
    const int a = card("ALİ", 1000, 100, 0);
    pay(a, d(1, 3), "SSK", 70);
    pay(a, d(2, 3), "MAAŞ", 200);
    pay(card("VELİ", 300), d(2, 3), "AVANS", 50);
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
                     "INSERT INTO personel_alt (ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM) "
                     "SELECT ?, '2024-03-01', 499999999999.99, 'AVANS', '', 0 FROM n",
                     {a}));
    ScriptedPrompts prompts;
    const QString tooLarge = QStringLiteral("Tutar çok büyük");

    const Period period = currentPeriod();
    const TotalsTexts t = totalsTexts(*readCardPeriod(a, period), period);
    EXPECT_EQ(QStringList({t.paid, t.rest, t.due, t.pastCaption, t.past, t.other}),
              QStringList({tooLarge, tooLarge, tooLarge, "Geçmişten Kalan ( BORÇ )", "100,00 ", "70,00 "}));

    const QString rule = "\r\n______________________________________________________________\r\n";
    EXPECT_EQ(rangeTotalsText({"AVANS", "MAAŞ", "SSK"}, {d(1, 3), d(31, 3)}, a),
              "AVANS TOPLAMI -> " + tooLarge + "\r\nMAAŞ TOPLAMI -> 200,00 \r\nSSK TOPLAMI -> 70,00 " + rule
                  + "TOPLAM -> " + tooLarge);

    ASSERT_TRUE(fillPaymentTable(true));
    const QStringList texts = paymentTableReport().pages[0].textList();
    const QString shown = texts.join('|');
    // ALİ's advances and amount due, and the sums of those two columns,
    // cut to their columns' width.
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^Tutar çok (büyük|b?…)$"))).size(), 4)
        << shown.toStdString();
    for (const char *figure : {"1.000,00", "200,00", "100,00", "300,00", "50,00", "250,00", "1.300,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(figure))) << figure << " in " << shown.toStdString();

    registerPersonnel();
    TGlobalDataMod module;
    const DistributionOptions options{.range = period};
    ASSERT_EQ(fillDistribution(options), 2);
    db::Dataset *review = module.ds("TOTOKAY");
    ASSERT_TRUE(review->open());
    ASSERT_EQ(review->count(), 2);
    EXPECT_EQ(QStringList({review->displayText(0, "ACIKLAMA"), review->displayText(0, "TUTAR"),
                           review->displayText(1, "ACIKLAMA"), review->displayText(1, "TUTAR")}),
              QStringList({"ALİ", tooLarge, "VELİ", "250,00"}));
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join('|').toStdString();

    // No rest to carry over or pay: said in words, the card's balances as
    // they were, nothing posted.
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(CarryOverPerson(a, true, false, period));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nTutar çok büyük: Kalan"});
    EXPECT_EQ(rows(QStringLiteral("SELECT BORC, ALACAK FROM personel_bilgi WHERE SN = %1").arg(a)), "100|0");
    prompts.clear();
    prompts.answer(prompt::Ok);
    EXPECT_EQ(distribute(options), 1);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\n1 personelin alacağı dağıtıldı.\r\n\r\n"
                                           "Alacağı dağıtılamayan personel (1):\r\n\r\nALİ : Tutar çok büyük"});
    EXPECT_EQ(count("personel_alt", QStringLiteral("ALT_NO = %1 AND ACIKLAMA LIKE 'Ödeme Türü%%'").arg(a)), 0);
    EXPECT_EQ(rows("SELECT ACIKLAMA, GIDER_TL FROM Kasam"), "VELİ|250");
}

// A payment row left without its date counts in no pay period, and the
// review list's date becomes the payment's and the cash row's: a new row
// or a row whose date was emptied is refused naming the date, nothing
// written and the typed row kept; with a date it is written.
TEST_F(PersonnelLogic, PaymentRowsNeedTheirDate)
{
    struct Case {
        const char *dataset;
        const char *dateField;
        const char *table;
        bool newRow;
        QDate day;
    };
    const Case cases[] = {
        {"TALT", "ODEME_TARIHI", "personel_alt", true, d(5, 3)},
        {"TALT", "ODEME_TARIHI", "personel_alt", false, d(6, 3)},
        {"TOTOKAY", "KASATARIHI", "work.pers_oto_kayit", false, d(7, 3)},
    };
    registerPersonnel();
    TGlobalDataMod module;
    pay(card("ALİ", 1000), d(1, 3), "MAAŞ", 100);
    ASSERT_EQ(fillDistribution({.past = false, .range = currentPeriod()}), 1);
    ASSERT_TRUE(module.ds("TBILGI")->open());
    for (const Case &c : cases) {
        db::Dataset *rows = module.ds(c.dataset);
        ASSERT_TRUE(rows->open()) << c.dataset;
        const int before = count(c.table);
        if (c.newRow) {
            ASSERT_TRUE(rows->append());
            rows->setValue("ODENEN", 250);
        } else {
            rows->first();
            rows->setValue(c.dateField, QVariant());
        }
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(rows->post()) << c.dataset << c.newRow;
        EXPECT_EQ(prompts.texts(), QStringList{"İŞLEM DURDURULDU.\r\n\r\nİŞLEM TARİHİNİ GİRMEK ZORUNDASINIZ."})
            << c.dataset << c.newRow;
        EXPECT_EQ(count(c.table), before) << c.dataset << c.newRow;
        EXPECT_EQ(count(c.table, QStringLiteral("%1 IS NULL").arg(c.dateField)), 0) << c.dataset << c.newRow;
        EXPECT_NE(rows->state(), db::Dataset::Browse) << c.dataset << c.newRow;

        rows->setValue(c.dateField, c.day);
        ASSERT_TRUE(rows->post()) << c.dataset << c.newRow;
        EXPECT_EQ(count(c.table), before + (c.newRow ? 1 : 0)) << c.dataset << c.newRow;
        EXPECT_EQ(count(c.table, QStringLiteral("%1 = '%2'").arg(c.dateField, c.day.toString(Qt::ISODate))), 1)
            << c.dataset << c.newRow;
    }
}

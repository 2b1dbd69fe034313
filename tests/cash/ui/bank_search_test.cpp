// The bank search, its list report and the summaries across banks, on a
// real company: the prefix search in any letter case and the totals per
// currency, the search window handing a row back, the per-bank summary
// through banka_ozet, the rows by bank, and the per-bank totals list.
#include "cash/bank_reports.h"
#include "cash/bank_search.h"
#include "cash/cash.h"
#include "cash/ui/banka_hizli_ozet.h"
#include "cash/ui/cash_windows.h"
#include "cash/ui/frm_banka_bul.h"
#include "platform/db/background_read.h"
#include "cash/ui/tarihx.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/inifile.h"
#include "platform/report/rowsource.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

const QDate kToday(2026, 3, 10);
const QString kLongBank = QStringLiteral("TÜRKİYE CUMHURİYETİ ZİRAAT BANKASI / KIZILAY ŞUBESİ");

struct BankSearch : CompanyTest {
    BankSearch() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;

    // "bank|currency|deposits|withdrawals|balance" as the list shows them.
    static QStringList shownRows(const db::Dataset &list, const char *currency)
    {
        QStringList rows;
        for (int r = 0; r < list.count(); ++r)
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(list.value(r, "BANKA").toString(), list.value(r, QLatin1String(currency)).toString(),
                             list.displayText(r, "GIRIS"), list.displayText(r, "CIKIS"), list.displayText(r, "BAKIYE"));
        return rows;
    }

    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kToday, QTime(9, 0)));
        TLDispMask = QStringLiteral("#,###0.00");
        registerCash();
        registerCashWindows();
        module = std::make_unique<TGlobalDataMod>();
        ASSERT_TRUE(schema::RecreateWorkTable("banka_ozet", db::connection()));
        // Deposits count in GTIP's currency, withdrawals in CTIP's; code 4
        // counts nowhere.
        ASSERT_TRUE(exec(
            "INSERT INTO banka (REC_ID, TARIH, FIS_NO, ISL_NO, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA) VALUES "
            "(1, '2026-03-01', 'AB12', 'İ1', 'ZİRAAT / MERKEZ', 100, 1, NULL, NULL, 'kira'),"
            "(2, '2026-03-05', 'ab34', 'İ2', 'ZİRAAT / MERKEZ', NULL, NULL, 30.5, 1, 'çek'),"
            "(3, '2026-03-07', 'XAB', 'İ3', 'HALK / ULUS', 50, 2, NULL, NULL, 'döviz'),"
            "(4, '2026-02-20', 'AC1', 'İ4', 'HALK / ULUS', NULL, NULL, 20, 3, 'iade'),"
            "(5, '2026-03-08', 'AB9', 'İ5', 'HALK / ULUS', 7, 4, NULL, NULL, 'bilinmeyen'),"
            "(6, '2026-03-09', 'F6', 'İ6', ?, NULL, NULL, 40, 2, 'uzun')",
            {kLongBank}));
    }
    void TearDown() override { module.reset(); }

    QList<int> found(const bank_search::Request &r) const
    {
        db::Dataset ds;
        bank_search::open(ds, bank_search::condition(r));
        QList<int> ids;
        for (int row = 0; row < ds.count(); ++row)
            ids << ds.value(row, "REC_ID").toInt();
        return ids;
    }
};

TEST_F(BankSearch, PrefixInAnyCaseWithinTheRange)
{
    using F = bank_search::Field;
    struct Case {
        F field;
        QString text;
        std::optional<QDate> from, to;
        QList<int> ids;  // in date order
    } cases[] = {
        {F::FisNo, "ab", {}, {}, {1, 2, 5}},
        {F::FisNo, "AB", QDate(2026, 3, 2), QDate(2026, 3, 8), {2, 5}},
        {F::FisNo, "  ", {}, {}, {4, 1, 2, 3, 5, 6}},
        {F::FisNo, "%", {}, {}, {}},
        {F::IslNo, "i1", {}, {}, {1}},
        {F::Banka, "zir", {}, {}, {1, 2}},
        {F::Banka, "türkiye", {}, {}, {6}},
        {F::Aciklama, "ÇE", {}, {}, {2}},
        {F::Aciklama, "", QDate(2026, 2, 1), QDate(2026, 2, 28), {4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found({c.field, c.text, c.from, c.to}), c.ids) << c.text.toStdString();
}

TEST_F(BankSearch, TotalsCountEachSideInItsCurrency)
{
    const auto t = bank_search::totals(bank_search::condition({bank_search::Field::FisNo, "a", {}, {}}));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->in[0], Money::fromDouble(100));
    EXPECT_EQ(t->out[0], Money::fromDouble(30.5));
    EXPECT_EQ(t->out[2], Money::fromDouble(20));
    EXPECT_EQ(t->rest(0), Money::fromDouble(69.5));
    EXPECT_EQ(t->in[1], Money());  // "XAB" does not begin with "a"
    EXPECT_EQ(t->in[2], Money());  // code 4 counts nowhere
}

// The totals are read beside the list.
static void waitForTotals(const Tfrm_banka_bul &search)
{
    EXPECT_TRUE(QTest::qWaitFor([&search] { return search.totals[2][2]->text() != db::countingText(); }, 5000));
}

TEST_F(BankSearch, WindowSearchesTotalsReportsAndHandsTheRowBack)
{
    IniFile(AppDir + "Ayarlar.ini").writeBool("banka", "CheckBox1", false);
    Tfrm_banka_bul search;
    search.show();
    EXPECT_FALSE(search.BankaBulDrm);
    EXPECT_FALSE(search.t1->isEnabled());
    EXPECT_EQ(search.sql_rap->count(), 6);
    waitForTotals(search);
    EXPECT_EQ(search.totals[0][0]->text(), "100,00");

    search.Edit1->setEditText("ab");
    search.runSearch();
    EXPECT_EQ(search.sql_rap->count(), 3);
    waitForTotals(search);
    EXPECT_EQ(search.totals[0][2]->text(), "69,50");
    EXPECT_EQ(search.totals[1][0]->text(), "0,00");
    EXPECT_EQ(search.sql_rap->value("xx2").toString(), QString());

    // The list report prints the rows found and the figures as shown.
    const report::Document doc = search.report();
    EXPECT_TRUE(doc.pages.front().textList().contains("BANKA RAPORU"));
    EXPECT_TRUE(doc.pages.front().textList().contains("Kayıt Sayısı : 3"));
    EXPECT_EQ(doc.itemsOf("GIRIS").size(), 3u);
    ASSERT_EQ(doc.itemsOf("a3").size(), 1u);
    EXPECT_EQ(doc.itemsOf("a3").front().second->text, "69,50");
    const auto kinds = doc.itemsOf("xx1");
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds.front().second->text, "TL");

    // A range ending before it starts is refused and the list stays.
    search.CheckBox1->setChecked(true);
    search.t1->setDate(kToday);
    search.t2->setDate(kToday.addDays(-1));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    search.runSearch();
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nbaşlangıç tarihi bitiş tarihinden büyük olamaz."});
    EXPECT_EQ(search.sql_rap->count(), 3);

    // Going to a row hands it back and closes; the choices are kept.
    search.cbsorgu->setCurrentIndex(2);
    search.sql_rap->setCurrentRow(1);
    search.goToRow();
    EXPECT_TRUE(search.BankaBulDrm);
    EXPECT_EQ(search.BankaBulRecID, 2);
    EXPECT_EQ(search.BankaBulTarih, QDate(2026, 3, 5));
    EXPECT_FALSE(search.isVisible());
    EXPECT_FALSE(search.sql_rap->isOpen());
    IniFile ini(AppDir + "Ayarlar.ini");
    EXPECT_TRUE(ini.readBool("banka", "CheckBox1", false));
    EXPECT_EQ(ini.readInteger("banka", "cbsorgu", 0), 2);

    // The automatic value list offers the field's distinct values.
    ini.writeBool("banka", "banka_bul_oto_aktar", true);
    search.show();
    EXPECT_FALSE(search.BankaBulDrm);
    EXPECT_EQ(search.cbsorgu->currentIndex(), 2);
    EXPECT_EQ(search.Edit1->count(), 3);
    search.close();
}

// Typed as users search: text and Enter in the box runs the search; a start
// date typed either way is taken, a day that does not exist is refused
// naming the field, with the focus back in it and the list as it was.
TEST_F(BankSearch, TypedIntoTheSearchBoxAndTheRange)
{
    IniFile(AppDir + "Ayarlar.ini").writeBool("banka", "CheckBox1", false);
    Tfrm_banka_bul search;
    search.show();
    search.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&search));
    search.Edit1->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(search.sql_rap->count(), 3);

    struct Case {
        const char *typed;
        QDate taken;  // invalid: refused
    };
    const Case cases[] = {
        {"01.01.2020", QDate(2020, 1, 1)},
        {"02012020", QDate(2020, 1, 2)},
        {"31.02.2026", {}},
    };
    search.CheckBox1->setChecked(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompts prompts;
        if (!c.taken.isValid())
            prompts.answer(prompt::Ok);
        search.t1->setFocus();
        search.t1->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        search.Edit1->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (c.taken.isValid()) {
            EXPECT_TRUE(prompts.asked().empty());
            EXPECT_EQ(search.t1->date(), c.taken);
            EXPECT_EQ(search.t1->text(), c.taken.toString("dd.MM.yyyy"));
        } else {
            ASSERT_EQ(prompts.asked().size(), 1u);
            EXPECT_TRUE(prompts.last().text.contains("baslangiç tarihi"));
            EXPECT_EQ(QApplication::focusWidget(), search.t1);
            EXPECT_EQ(search.sql_rap->count(), 3);
        }
    }
    search.close();
}

TEST_F(BankSearch, SummaryPerBankAndCurrency)
{
    // Every bank over every date: one row per bank and currency carried.
    ASSERT_TRUE(bank_reports::fillSummary({}));
    db::Dataset &ozet = *module->ds("sql_ozet");
    ASSERT_TRUE(bank_reports::openSummary(ozet));
    EXPECT_EQ(shownRows(ozet, "TIPG"), (QStringList{"HALK / ULUS|EUR|50,00||50,00", "HALK / ULUS|USD||20,00|-20,00",
                                                    "TÜRKİYE CUMHURİYETİ ZİRAAT BANKASI / KIZ|EUR||40,00|-40,00",
                                                    "ZİRAAT / MERKEZ|TL|100,00|30,50|69,50"}));
    ozet.close();

    // The long bank chosen alone still finds its row, though the table cuts
    // its name; a range leaves the other days out.
    ASSERT_TRUE(bank_reports::fillSummary({kLongBank, {}, {}}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM work.banka_ozet").toInt(), 1);
    ASSERT_TRUE(bank_reports::fillSummary({{}, QDate(2026, 3, 1), QDate(2026, 3, 1)}));
    EXPECT_EQ(value("SELECT BANKA || '|' || GIRIS FROM work.banka_ozet").toString(), "ZİRAAT / MERKEZ|1000000");

    ASSERT_TRUE(bank_reports::openSummary(ozet));
    report::ModelRowSource source(&ozet, ozet.fieldNames(), Qt::EditRole);
    const report::Document doc = bank_reports::summaryReport(source, 1);
    EXPECT_TRUE(doc.pages.front().textList().contains("BANKA ÖZET RAPORU"));
    ASSERT_EQ(doc.itemsOf("BAKIYE").size(), 1u);
    EXPECT_EQ(doc.itemsOf("BAKIYE").front().second->text, "100,00");
}

TEST_F(BankSearch, SummaryReportDialogRowsByBankWithTheirTotals)
{
    exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI) VALUES ('HALK', 'ULUS'), ('ZİRAAT', 'MERKEZ')");
    auto options = std::make_unique<Ttarihx>();
    ScriptedPrompts prompts;
    // The end before the start is refused even with the range switched off.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(options->ListBox1->count(), 3);
        EXPECT_EQ(options->ListBox1->currentRow(), 0);
        options->chk1->setChecked(true);
        options->BA->setDate(kToday);
        options->BI->setDate(kToday.addDays(-1));
        options->Tamam->click();
    });
    prompts.answer(prompt::Ok);
    options->bankaOzetRaporu();
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."});

    // Not grouped: the rows of one bank, the footer TL, USD, EUR.
    db::Dataset rows;
    const bank_reports::SummaryRequest halk{"HALK / ULUS", {}, {}};
    ASSERT_TRUE(bank_reports::openRows(rows, halk));
    EXPECT_EQ(rows.count(), 3);
    const auto totals = bank_search::totals(bank_reports::summaryCondition(halk));
    ASSERT_TRUE(totals);
    const bank_reports::Footer footer = bank_reports::summaryFooter(*totals);
    EXPECT_EQ(footer[1].name, USDShortName);
    EXPECT_EQ(footer[1].out, "20,00");
    EXPECT_EQ(footer[2].in, "50,00");

    // An empty book says so.
    exec("DELETE FROM banka");
    prompts.clear();
    QTimer::singleShot(0, [&] { options->Tamam->click(); });
    prompts.answer(prompt::Ok);
    options->bankaOzetRaporu();
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nBanka Kaydı bulunamadı."});
}

TEST_F(BankSearch, PerBankTotalsMergeDepositsAndWithdrawals)
{
    Tbanka_hizli_ozet window;
    window.show();
    db::Dataset &list = *window.banka_ozet_liste;
    QStringList rows;
    for (int row = 0; row < list.count(); ++row)
        rows << QStringLiteral("%1|%2|%3|%4|%5").arg(list.value(row, "BANKA").toString(),
                                                      list.value(row, "GIRIS").toString(),
                                                      list.value(row, "GIPT").toString(),
                                                      list.value(row, "CIKIS").toString(),
                                                      list.value(row, "CIPT").toString());
    // A bank with withdrawals only in a currency has no deposit there; a
    // deposit of an unknown code has no currency name.
    EXPECT_EQ(rows, (QStringList{"HALK / ULUS|50|€||", "HALK / ULUS|||20|$", "HALK / ULUS|7|||",
                                 kLongBank + "|||40|€", "ZİRAAT / MERKEZ|100|TL|30.5|TL"}));
    exec("DELETE FROM banka WHERE BANKA = 'HALK / ULUS'");
    window.Yenile->click();
    EXPECT_EQ(list.count(), 2);
    window.close();
    EXPECT_FALSE(list.isOpen());
}

// A bank whose deposits sum past 64 bits (1,900 near the top of the range)
// shows "Tutar çok büyük" in its own cells of the summary, its report and
// the per-bank list; the other banks keep their figures, one past 2^53
// ten-thousandths (YAPI, 900.000.000.000.000,99) to the kuruş, and
// nothing is said.
TEST_F(BankSearch, ABankPast64BitsSaysSoInItsOwnCells)
{
    for (const auto &[first, rows, bank] : {std::tuple(100, 1900, "ANA / MERKEZ"), std::tuple(10000, 1800, "YAPI / KREDİ")})
        ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "INSERT INTO banka (REC_ID, TARIH, BANKA, GIRIS, GTIP) SELECT %2 + i, "
                                        "date('2020-01-01', '+' || i || ' days'), '%3', 499999999999.99, 1 FROM n")
                             .arg(rows)
                             .arg(first)
                             .arg(QString::fromUtf8(bank))));
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, BANKA, GIRIS, GTIP) VALUES (20000, '2026-03-01', "
                     "'YAPI / KREDİ', 18.99, 1)"));
    const QString exact = QStringLiteral("YAPI / KREDİ|TL|900.000.000.000.000,99||900.000.000.000.000,99");
    ScriptedPrompts prompts;
    const QString tooLarge = QStringLiteral("Tutar çok büyük");
    ASSERT_TRUE(bank_reports::fillSummary({}));
    db::Dataset &ozet = *module->ds("sql_ozet");
    ASSERT_TRUE(bank_reports::openSummary(ozet));
    Tbanka_hizli_ozet window;
    window.show();
    const struct {
        db::Dataset *list;
        const char *currency;
        QString first, last;
    } cases[] = {
        {&ozet, "TIPG", "ANA / MERKEZ|TL|" + tooLarge + "||" + tooLarge, "ZİRAAT / MERKEZ|TL|100,00|30,50|69,50"},
        {window.banka_ozet_liste, "GIPT", "ANA / MERKEZ|TL|" + tooLarge + "||" + tooLarge,
         "ZİRAAT / MERKEZ|TL|100,00|30,50|69,50"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.currency);
        const QStringList rows = shownRows(*c.list, c.currency);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), c.first);
        EXPECT_EQ(rows.value(rows.size() - 2), exact);
        EXPECT_EQ(rows.last(), c.last);
    }
    report::ModelRowSource source(&ozet, ozet.fieldNames(), Qt::EditRole);
    const report::Document doc = bank_reports::summaryReport(source, ozet.count());
    ASSERT_FALSE(doc.itemsOf("GIRIS").empty());
    EXPECT_EQ(doc.itemsOf("GIRIS").front().second->text, tooLarge);
    EXPECT_EQ(doc.itemsOf("BAKIYE").back().second->text, "69,50");
    window.close();
    ozet.close();
    EXPECT_TRUE(prompts.texts().isEmpty());
}

} // namespace

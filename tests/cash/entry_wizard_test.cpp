// The cash entry wizard's postings on a real company: every table each
// kind of entry touches, with its ids and links; a failure late in a
// posting leaves nothing behind; the gathered check lines; the templates.
#include "cash/entry_wizard.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace entry_wizard;

const QDate kDay(2026, 3, 10);

// Whole units of whichever currency the place in an Amounts or a line's currency number gives; the
// tests use it for EUR and USD too.
Money tl(qint64 whole) { return Money::fromWhole(whole); }

// A company with one account and one employee, and a text dump for each table a posting may touch.
// The tests post an entry and compare whole dumps, so a surplus row fails as surely as a missing
// or wrong one. The table dumps sort by row number, which keeps the text steady from run to run.
struct EntryWizard : CompanyTest {
    EntryWizard() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kDay, QTime(9, 0)));
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        ASSERT_TRUE(exec("INSERT INTO personel_bilgi (ADI_SOYADI) VALUES ('AHMET YILMAZ')"));
    }

    // Every row of the statement, its values joined by "|", rows by "\n".
    QString rows(const QString &sql) const
    {
        QSqlQuery q(db::connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList values;
            // A NULL turns into an empty text, so two bars side by side stand for NULL or empty
            // alike. An empty table gives an empty string.
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            out << values.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    // Reads as income in TL, EUR, USD, then expense in the same order. The last value is the ID of
    // the linked account movement, 0 without one.
    QString cash() const
    {
        return rows("SELECT SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, "
                    "ACIKLAMA, SIRA_NO, CRHID FROM Kasam ORDER BY SN");
    }
    // GIRIS and GTIP hold an amount coming in and its currency number, CIKIS and CTIP one going
    // out; the pair not used is empty. For an account entry MODUL is FTR and MODUL_ID the
    // movement's ID.
    QString bank() const
    {
        return rows("SELECT REC_ID, TARIH, ISL_NO, FIS_NO, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA, MODUL, "
                    "MODUL_ID FROM banka ORDER BY REC_ID");
    }
    // The due date is reduced to 1 for NULL or 0 for set. PTID carries the currency number, 1 TL,
    // 2 EUR, 3 USD; CAHAID is the ID of the offset's first movement, set on the second. A cash
    // link left out is 0, a bank link left out is -1.
    QString movements() const
    {
        return rows("SELECT ID, MRID, KTARIHI, EVRAK_NO, VADE_TARIHI IS NULL, CEK_DURUMU, HAREKET_CINSI, "
                    "HAREKET_TURU, ACIKLAMA, MIKTAR, TUTAR, CAHAID, HAREKET_GRUP, KASA_ID, PTID, FATURA_ID, "
                    "TAKS_OD_ID, VDL_ID, BANKA_ID FROM cari_hareketleri ORDER BY ID");
    }
    QString audit() const
    {
        return rows("SELECT CHID, KTARIHI, KAYIT_KULLANICI, KAYIT_DURUMU FROM cari_hareketleri_hareket "
                    "ORDER BY RECID");
    }
    QString payments() const
    {
        return rows("SELECT ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM FROM personel_alt ORDER BY SN");
    }
    // The last ids handed out, for cash, bank, movement and group, in that order. They show
    // whether a posting that failed gave its ids back.
    QString counters() const
    {
        return rows("SELECT (SELECT REC_ID FROM ref_Kasam), (SELECT REC_ID FROM ref_banka), "
                    "(SELECT REC_ID FROM ref_cari_hareketleri), (SELECT REC_ID FROM ref_grup)");
    }
};

const Account kAccount{5, QStringLiteral("C005"), QStringLiteral("ALFA LTD")};

AccountLine lineOf(const QString &kind, int value, const QString &description, Money amount, int currency)
{
    return {kind, value, true, description, amount, currency};
}

// An empty transfer makes it a cash entry and a filled one a bank entry; all else stays the same,
// so the two postings can be compared field by field.
AccountEntry collection(Transfer transfer)
{
    return {Kind::AccountCollection, kAccount, kDay, QStringLiteral("E1"),
            lineOf(QStringLiteral("NAKİT"), 14, QStringLiteral("Tahsilat"), tl(100), 1), transfer};
}

TEST_F(EntryWizard, EachKindWritesItsRowsAndLinks)
{
    struct Case {
        const char *name;
        // Kept as a function so that the posting runs inside the loop, after the tables are
        // emptied, and not while the list is built.
        std::function<std::optional<Posted>()> post;
        QString cash, bank, movements, audit, payments;
    };
    const Transfer ziraat{true, QStringLiteral("ZİRAAT"), QStringLiteral("MERKEZ")};
    // The links are the point of the expected rows. A cash collection gives cash row 1 the
    // movement's ID and the movement KASA_ID 1; by bank there is no cash row, KASA_ID is 0 and
    // BANKA_ID 1. In the offset both movements share group 1, the second has CAHAID 1, and the
    // cash row points to movement 2.
    const std::vector<Case> cases = {
        {"F6 cash collection of 100 TL from account 5", [] { return post(collection({})); },
         "1|2026-03-10|ALFA LTD (C005)|100|0|0|0|0|0|Tahsilat|E1|1", "",
         "1|5|2026-03-10|E1|1||14|2|Tahsilat|0|100|0|1|1|1|-1|-1|-1|-1", "1|2026-03-10|ADMIN|1", ""},
        {"F6 by bank transfer", [&] { return post(collection(ziraat)); }, "",
         "1|2026-03-10||E1|ZİRAAT / MERKEZ|100|1|||ALFA LTD|FTR|1",
         "1|5|2026-03-10|E1|1||14|2|Tahsilat|0|100|0|1|0|1|-1|-1|-1|1", "1|2026-03-10|ADMIN|1", ""},
        {"F4 100 EUR from the bank into the cash book",
         [] {
             return post(BankEntry{Kind::BankWithdrawal, kDay, QStringLiteral("ZİRAAT / MERKEZ"),
                                   QStringLiteral("Çekim"), {Money(), tl(100), Money()}, QStringLiteral("F1"),
                                   QStringLiteral("I1")});
         },
         "1|2026-03-10|ZİRAAT / MERKEZ|0|100|0|0|0|0|Çekim|F1|0",
         "1|2026-03-10|I1|F1|ZİRAAT / MERKEZ|||100|2|Çekim|KA|1", "", "", ""},
        {"F8 debit then credit, the cash row carrying the second",
         [] {
             return post(OffsetEntry{Kind::OffsetDebitFirst, kAccount, kDay, QStringLiteral("M1"),
                                     lineOf(QStringLiteral("PEŞİN SATIŞ"), 22, QStringLiteral("Satış"), tl(250), 1),
                                     lineOf(QStringLiteral("NAKİT"), 14, QStringLiteral("Tahsil"), tl(80), 3),
                                     {}});
         },
         "1|2026-03-10|ALFA LTD (C005)|0|0|80|0|0|0|Tahsil|M1|2", "",
         "1|5|2026-03-10|M1|1||22|1|Satış|0|250|0|1|0|1|-1|-1|-1|-1\n"
         "2|5|2026-03-10|M1|1||14|2|Tahsil|0|80|1|1|1|3|-1|-1|-1|-1",
         "1|2026-03-10|ADMIN|1\n2|2026-03-10|ADMIN|1", ""},
        {"F3 personnel payment in EUR",
         [] {
             return post(PersonnelEntry{kDay, QStringLiteral("MAAŞ"), QStringLiteral("AHMET YILMAZ"),
                                        QStringLiteral("1"), true, {Money(), tl(750), Money()},
                                        QStringLiteral("P1")});
         },
         "1|2026-03-10|MAAŞ|0|0|0|0|750|0|AHMET YILMAZ|P1|0", "", "", "", "1|2026-03-10|750|MAAŞ||1"},
    };
    for (const Case &c : cases) {
        // Turler is not emptied, as the types added by the postings are looked up after the loop.
        for (const char *table : {"Kasam", "banka", "cari_hareketleri", "cari_hareketleri_hareket", "personel_alt",
                                  "cash_descriptions", "cash_day_totals"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        // With the counters back at 0 each case starts from id 1, whatever ran before it.
        ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 0"));
        ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 0"));
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 0"));
        ASSERT_TRUE(exec("UPDATE ref_grup SET REC_ID = 0"));
        ASSERT_TRUE(c.post()) << c.name;
        EXPECT_EQ(cash(), c.cash) << c.name;
        EXPECT_EQ(bank(), c.bank) << c.name;
        EXPECT_EQ(movements(), c.movements) << c.name;
        EXPECT_EQ(audit(), c.audit) << c.name;
        EXPECT_EQ(payments(), c.payments) << c.name;
    }
    // The bank text and the payment type became types; the account kinds add none.
    EXPECT_EQ(rows("SELECT TUR_ADI, CINSI FROM Turler WHERE TUR_ADI IN ('ZİRAAT / MERKEZ', 'MAAŞ', "
                   "'ALFA LTD (C005)') ORDER BY TUR_ADI"),
              "MAAŞ|GİDER\nZİRAAT / MERKEZ|");
}

TEST_F(EntryWizard, IdsComeInTheirOrder)
{
    // F9 by bank: the bank id, both movement ids, then the group id.
    ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 40"));
    // Different starts keep the ids apart: bank 41, movements 11 and 12, group 8. Were they all to
    // start at 0, a swapped link could pass unseen.
    ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 10"));
    ASSERT_TRUE(exec("UPDATE ref_grup SET REC_ID = 7"));
    const std::optional<Posted> p =
        post(OffsetEntry{Kind::OffsetCreditFirst, kAccount, kDay, QStringLiteral("M2"),
                         lineOf(QStringLiteral("PEŞİN ALIŞ"), 21, QStringLiteral("Alış"), tl(60), 2),
                         lineOf(QStringLiteral("NAKİT"), 14, QStringLiteral("Ödeme"), tl(60), 2),
                         {true, QStringLiteral("VAKIF"), QStringLiteral("ŞUBE")}});
    ASSERT_TRUE(p);
    // The credit comes first as 11; the debit 12 points back to it through CAHAID and alone
    // carries the bank id.
    EXPECT_EQ(rows("SELECT ID, HAREKET_TURU, CAHAID, HAREKET_GRUP, KASA_ID, BANKA_ID FROM cari_hareketleri ORDER BY ID"),
              "11|2|0|8|0|-1\n12|1|11|8|0|41");
    // The second line is a debit, so the 60 EUR leave the bank and stand in CIKIS; the bank row
    // links to movement 12, not 11.
    EXPECT_EQ(bank(), "41|2026-03-10||M2|VAKIF / ŞUBE|||60|2|ALFA LTD|FTR|12");
    EXPECT_EQ(cash(), "");
    EXPECT_EQ(counters(), "0|41|12|8");
}

TEST_F(EntryWizard, AFailureLateInAPostingLeavesNothing)
{
    // F6: the movement and its audit row are written, then the cash row is refused.
    ASSERT_TRUE(exec("CREATE TRIGGER no_cash BEFORE INSERT ON Kasam BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    ScriptedPrompts prompts;
    // Two prompts are expected: the database error, then the wizard's own notice.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(post(collection({})));
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked().front().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, "Dikkat");
    EXPECT_EQ(prompts.last().text, "\r\nKasa kayıt işlemi gerçekleştirilemedi.");
    // A posting's writes stand or fall together: the movement and its audit row went in before the
    // refusal and must be gone, and the counters must be back at 0, so no id is used up.
    EXPECT_EQ(movements(), "");
    EXPECT_EQ(audit(), "");
    EXPECT_EQ(counters(), "0|0|0|0");

    // F3: the payment is written, then the cash row is refused.
    prompts.clear();
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    // The trigger is still in place. The type is a new one, to show that it does not stay in
    // Turler either.
    EXPECT_FALSE(post(PersonnelEntry{kDay, QStringLiteral("YENİ ÖDEME"), QStringLiteral("AHMET YILMAZ"),
                                     QStringLiteral("1"), true, {tl(5), Money(), Money()}, QString()}));
    EXPECT_EQ(prompts.last().text, "\r\nKasa Kayıt işlemi gerçekleştirilemedi.");
    EXPECT_EQ(payments(), "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Turler WHERE TUR_ADI = 'YENİ ÖDEME'").toInt(), 0);
}

// A cash row that would take its day's kept sum past the range: the user is
// told the day, the currency and the amount, that alone, and nothing of the
// posting stays.
TEST_F(EntryWizard, ACashRowTakingItsDayPastTheRangeIsRefusedByName)
{
    ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GIDER_DM) "
                     "VALUES (1, '2026-03-10', 'SATIŞ', 499999999950, 499999999500)"));
    // The row put in directly counts in the kept day sums too, so both are compared before and
    // after.
    const QString before = cash() + rows("SELECT DAY, NET_TL, NET_EUR FROM cash_day_totals");
    struct Case {
        const char *what;
        std::function<bool()> post;
        QStringList said;
    };
    const Case cases[] = {
        {"F6 cash collection of 100 TL", [] { return post(collection({})).has_value(); },
         {"\r\nTutar çok büyük: 10.03.2026 günü 100,00 TL\r\n\r\nKasanın o günkü TL toplamı 499.999.999.950,00; "
          "bu tutarla günün toplamı 500.000.000.000 sınırını aşıyor. İşlem yapılmadı."}},
        {"F3 personnel payment of 750 EUR",
         [] {
             return post(PersonnelEntry{kDay, QStringLiteral("MAAŞ"), QStringLiteral("AHMET YILMAZ"),
                                        QStringLiteral("1"), true, {Money(), tl(750), Money()}, QString()})
                 .has_value();
         },
         {"\r\nTutar çok büyük: 10.03.2026 günü -750,00 EUR\r\n\r\nKasanın o günkü EUR toplamı "
          "-499.999.999.500,00; bu tutarla günün toplamı -500.000.000.000 sınırını aşıyor. İşlem yapılmadı."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(c.post());
        EXPECT_EQ(prompts.texts(), c.said);
        EXPECT_EQ(cash() + rows("SELECT DAY, NET_TL, NET_EUR FROM cash_day_totals"), before);
        EXPECT_EQ(movements(), "");
        EXPECT_EQ(payments(), "");
    }
}

TEST_F(EntryWizard, ARefusedSideOfAnOffsetNamesIt)
{
    // Only credits are refused. With the debit first, a movement is already written when the
    // refusal comes; with the credit first, none is. Both orders must name the credit side and
    // leave the table empty.
    ASSERT_TRUE(exec("CREATE TRIGGER no_credit BEFORE INSERT ON cari_hareketleri WHEN NEW.HAREKET_TURU = 2 "
                     "BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    for (Kind kind : {Kind::OffsetDebitFirst, Kind::OffsetCreditFirst}) {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok).answer(prompt::Ok);
        const AccountLine l = lineOf(QStringLiteral("NAKİT"), 14, QStringLiteral("x"), tl(1), 1);
        EXPECT_FALSE(post(OffsetEntry{kind, kAccount, kDay, QString(), l, l, {}}));
        EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi gerçekleştirilemedi. (Alacak)");
        EXPECT_EQ(movements(), "");
    }
}

TEST_F(EntryWizard, ChecksGatherEveryFailedLine)
{
    // check() returns its lines joined in a fixed order, each with its own line break, and an
    // empty string when nothing is wrong; so the expected texts are built by adding these up.
    const QString date = "* Geçerli bir tarih seçiniz.\r\n";
    const QString type = "* Kasa işlem türü boş olamaz.\r\n";
    // Cash and personnel entries need at least one amount; a bank entry takes exactly one, and an
    // account line without an amount is refused with that same wording.
    const QString atLeastOne = "* Sayısal değer alanlarından en az biri dolu olmalı.\r\n";
    const QString exactlyOne = "* Sayısal değer alanlarından birtanesi dolu olmalı.\r\n";
    const QString kindLine = "* İşlem şekli boş olamaz.\r\n";
    const Amounts none{};
    const Amounts two{tl(1), Money(), -tl(2)};

    CashEntry cashEntry{Kind::CashIncome, QDate(), "  ", "", none, ""};
    EXPECT_EQ(check(cashEntry), date + type + atLeastOne);
    cashEntry = {Kind::CashExpense, kDay, " KİRA ", "", two, ""};
    EXPECT_EQ(check(cashEntry), "");  // two amounts are fine here, a negative one counts
    // check() works on the entry itself and trims the type in place.
    EXPECT_EQ(cashEntry.type, "KİRA");

    PersonnelEntry person{kDay, "MAAŞ", "AHMET YILMAZ", "", false, none, ""};
    EXPECT_EQ(check(person), "* Kasa açıklama alanından PERSONEL seçimi yapınız !\r\n" + atLeastOne);

    BankEntry bankEntry{Kind::BankDeposit, kDay, "", "", two, "", ""};
    EXPECT_EQ(check(bankEntry), type + exactlyOne);

    AccountEntry account{Kind::AccountPayment, kAccount, kDay, "", {"", {}, false, "", Money(), 1}, {}};
    EXPECT_EQ(check(account), kindLine + exactlyOne);

    // The second block is filled from the first before the checks.
    OffsetEntry offset{Kind::OffsetDebitFirst, kAccount, kDay, "",
                       lineOf("PEŞİN SATIŞ", 22, "Satış", tl(40), 3), {"NAKİT", 14, true, "", Money(), 1}, {}};
    EXPECT_EQ(check(offset), "");
    EXPECT_EQ(offset.second.description, "Satış");
    EXPECT_EQ(offset.second.amount, tl(40));
    // The currency comes along with the amount: the second block had 1 and now has 3.
    EXPECT_EQ(offset.second.currency, 3);
    // The filling goes one way only. Here the first block is the empty one, so its kind stays
    // missing and both amounts stay zero.
    offset = {Kind::OffsetCreditFirst, kAccount, kDay, "", {"", {}, false, "", Money(), 1},
              {"NAKİT", 14, true, "", Money(), 1}, {}};
    EXPECT_EQ(check(offset), kindLine + "* Sayısal değer alanları dolu olmalı.\r\n");

    // An employee value that is no whole number is refused before anything is written.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(post(PersonnelEntry{kDay, "MAAŞ", "AHMET YILMAZ", "1a", true, {tl(1)}, ""}));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nGeçersiz personel referans numarası !"});
    EXPECT_EQ(payments(), "");
}

TEST_F(EntryWizard, RightsPerKind)
{
    // Only the right to insert cash rows is left. Kinds 1 and 2 need no more than that; the other
    // seven are refused.
    Rights_kasa = {};
    Rights_personel = {};
    Rights_banka = {};
    Rights_cari_hareket = {};
    Rights_kasa.Insx = true;
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(allowed(Kind(k)), k <= 2) << k;
    // A posting without the right writes nothing.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(post(collection({})));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nYetkiniz Yetersiz !"});
    EXPECT_EQ(movements(), "");
}

TEST_F(EntryWizard, TextsTemplatesAndAmounts)
{
    settings().setValues({{"kasa_islem_turu", "%CariNo-%cariunvani-%IslemSekli"},
                          {"kasa_aciklama", "%HareketAciklamasi %HareketAciklamasi"}});
    AccountEntry e = collection({});
    // The amount is kept to four decimals, so 1.23456 is stored as 1.2346.
    e.line.amount = Money::fromDouble(1.23456);
    ASSERT_TRUE(post(e));
    // Placeholders in another letter case stay as typed.
    EXPECT_EQ(rows("SELECT TUR, ACIKLAMA, GELIR_TL FROM Kasam"), "C005-%cariunvani-NAKİT|Tahsilat Tahsilat|1.2346");

    // The type keeps what the cash row keeps: apostrophes and the like as typed in both.
    ASSERT_TRUE(post(CashEntry{Kind::CashIncome, kDay, " O'NEIL \"KİRA\"", "a;b", {tl(3), Money(), tl(4)}, "7"}));
    EXPECT_EQ(rows("SELECT TUR, ACIKLAMA, GELIR_TL, GELIR_USD FROM Kasam WHERE SN = 2"), "O'NEIL \"KİRA\"|a;b|3|4");
    // The doubled apostrophe is SQL's way to write one inside quotes. An income entry files its
    // new type under GELİR.
    EXPECT_EQ(rows("SELECT CINSI FROM Turler WHERE TUR_ADI = 'O''NEIL \"KİRA\"'"), "GELİR");
}

TEST_F(EntryWizard, ListsAndReceipt)
{
    // An empty CINSI puts a type in both lists, income (1) and expense (2).
    ASSERT_TRUE(exec("INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('ZZ GELİR', 'GELİR'), ('ZZ GİDER', 'GİDER'), "
                     "('ZZ İKİSİ', '')"));
    const auto has = [](const QStringList &list, const char *name) { return list.contains(QString::fromUtf8(name)); };
    const QStringList income = typeList(1);
    EXPECT_TRUE(has(income, "ZZ GELİR") && has(income, "ZZ İKİSİ") && !has(income, "ZZ GİDER"));
    const QStringList expense = typeList(2);
    EXPECT_TRUE(!has(expense, "ZZ GELİR") && has(expense, "ZZ İKİSİ") && has(expense, "ZZ GİDER"));
    ASSERT_TRUE(post(CashEntry{Kind::CashExpense, kDay, "ZZ GİDER", "kira", {tl(1)}, ""}));
    EXPECT_EQ(typeList(4), QStringList{"ZZ GİDER"});
    EXPECT_EQ(cashDescriptions(), QStringList{"kira"});
    EXPECT_EQ(employees().size(), 1u);

    // Put in before the movement it names. CHID 1 will be the first movement's ID, as the expense
    // above wrote none; so the count is 0 now and 1 after the collection.
    ASSERT_TRUE(exec("INSERT INTO cari_taksitler (TAKSREF, CHID, HAREKET_TURU) VALUES (1, 1, 2)"));
    EXPECT_EQ(termCreditCount(5), 0);
    ASSERT_TRUE(post(collection({})));
    EXPECT_EQ(termCreditCount(5), 1);
    EXPECT_EQ(accountDescriptions(5), QStringList{"Tahsilat"});

    ASSERT_TRUE(IniFile(AppDir + "TahsilatTediteAyar.ini")
                    .writeString("MAKBUZLAR", "TahsilatMakbuzu", "%KasaAciklama/%kasayapilanislem/%tutar"));
    // firstAmount passes over the two zero amounts and takes the third, 5 with currency 3.
    const Receipt r = receipt(receipts::Kind::Collection, firstAmount({Money(), Money(), tl(5)}), "Tahsilat",
                              "ALFA LTD", "E1", kDay);
    EXPECT_EQ(r.amount.currency, 3);
    EXPECT_TRUE(r.text.startsWith("Tahsilat/ALFA LTD/5")) << r.text.toStdString();
}

} // namespace

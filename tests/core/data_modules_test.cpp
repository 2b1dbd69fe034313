// The data modules' dataset rules against a real company database: rights
// and keys before posts (no warning up while a post holds the write lock),
// defaults, the bank-branch check, rows of the name lists told apart, the calls into
// registered windows and the bulk-write flag, calculated columns, the
// modules' export dialogs.
#include "core/balances.h"
#include "core/core_hooks.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/schema.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/export/export_dialog.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString kYetki = QStringLiteral("\r\nYetkiniz Yetersiz !");

struct DataModules : ::testing::Test {
    ProgramFolder folder;
    CompanyFixture company{folder};
    std::unique_ptr<TGlobalDataMod> global;
    std::unique_ptr<TDATA_TABLOLAR> tablolar;
    std::unique_ptr<TDATALAR> datalar;

    void SetUp() override
    {
        ASSERT_TRUE(company.ok()) << company.error().toStdString();
        for (const char *sql : {
                 "UPDATE ref_Kasam SET REC_ID = 10",
                 "UPDATE ref_banka SET REC_ID = 20",
                 "INSERT INTO Kasam (SN, TARIH, ACIKLAMA, CRHID) VALUES (5, '2024-03-01', 'eski', 0)",
                 "INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI) VALUES ('Ziraat''in', 'Merkez')",
                 "INSERT INTO musteri_bilgileri (BANKA_ADI, SUBESI) VALUES ('Ziraat''in', 'Merkez')",
             })
            exec(sql);
        Rights_kasa = Rights_banka = Rights_personel = ModuleRights{true, true, true, true, true};
        global = std::make_unique<TGlobalDataMod>();
        tablolar = std::make_unique<TDATA_TABLOLAR>();
        datalar = std::make_unique<TDATALAR>();
    }
    void TearDown() override
    {
        datalar.reset();
        tablolar.reset();
        global.reset();
        ClearUserRights();
    }

    static void exec(const QString &sql)
    {
        QSqlQuery q(db::connection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    }
    static QVariant scalar(const QString &sql)
    {
        QSqlQuery q(db::connection());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    db::Dataset &ds(const QString &name) { return *global->ds(name); }
};

// Fails the test on a prompt shown while a post holds its transaction, and
// with it the shared database's write lock.
struct UnlockedPrompts : ScriptedPrompts {
    using ScriptedPrompts::answer;
    prompt::Answer answer(const prompt::Request &request) override
    {
        EXPECT_FALSE(db::Transaction::inProgress(db::connection())) << request.text.toStdString();
        return ScriptedPrompts::answer(request);
    }
};

struct CashBook : contracts::TFRM_KASA {
    int totals = 0;
    CashBook() { registerCashBook(this); }
    ~CashBook() override { unregisterCashBook(this); }
    void TKASA_Yenile() override {}
    void SQL_ACIKLAMA_Yenile() override {}
    void TTURLER_Yenile() override {}
    void GUNLUK_ALT_TOPLAM_AL() override { ++totals; }
};

struct BankBook : contracts::TBanka_modul {
    bool open = true;
    QDate day{2024, 5, 6};
    QList<int> totals;
    BankBook() { registerBankBook(this); }
    ~BankBook() override { unregisterBankBook(this); }
    void tbankaYenile() override {}
    bool FOPEN() const override { return open; }
    QDate NOWX() const override { return day; }
    void GunlukAltToplam(int prmx) override { totals << prmx; }
};

struct Personnel : contracts::PersonnelTotals {
    int calls = 0;
    Personnel() { registerPersonnel(this); }
    ~Personnel() override { unregisterPersonnel(this); }
    void TOPLAMLARXXX() override { ++calls; }
};

} // namespace

TEST_F(DataModules, CashRowsNeedTheirRightAndTakeKeyAndDefaults)
{
    struct Case {
        const char *name;
        bool insx, updx, newRow, accepted;
    } cases[] = {
        {"new row with insert right", true, false, true, true},
        {"new row without insert right", false, true, true, false},
        {"change with only the insert right", true, false, false, false},
        {"change with the update right", false, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rights_kasa = ModuleRights{true, c.insx, true, c.updx, true};
        db::Dataset &kasa = ds("TKASA");
        kasa.setParam("TRH", QDate(2024, 3, 1));  // as the cash book sets it
        ASSERT_TRUE(kasa.open());
        const int rows = kasa.count();
        if (c.newRow)
            kasa.append();
        kasa.setValue("ACIKLAMA", "kira");
        UnlockedPrompts prompts;
        if (!c.accepted)
            prompts.answer(prompt::Ok);
        EXPECT_EQ(kasa.post(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(prompts.texts(), QStringList{kYetki});
            EXPECT_EQ(kasa.state(), c.newRow ? db::Dataset::Insert : db::Dataset::Edit);
            EXPECT_EQ(kasa.value("ACIKLAMA").toString(), "kira");
            kasa.cancel();
        } else if (c.newRow) {
            EXPECT_EQ(kasa.value("SN").toInt(), 11);
            EXPECT_EQ(kasa.value("CRHID").toInt(), 0);
            EXPECT_EQ(kasa.value("TARIH").toString(), "2024-03-01");
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Kasam WHERE SN = 11 AND TARIH = '2024-03-01'"
                             " AND CRHID = 0").toInt(),
                      1);
            EXPECT_EQ(kasa.count(), rows + 1);
            exec("DELETE FROM Kasam WHERE SN = 11");
            exec("UPDATE ref_Kasam SET REC_ID = 10");
        }
        EXPECT_EQ(scalar("SELECT REC_ID FROM ref_Kasam").toInt(), 10);
        kasa.close();
    }
}

TEST_F(DataModules, RowWithoutACounterIsRefusedNotSavedWithKeyMinusOne)
{
    struct Case {
        const char *dataset, *counter, *table;
        int rowsBefore;
    } cases[] = {{"TKASA", "ref_Kasam", "Kasam", 1}, {"tbanka", "ref_banka", "banka", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataset);
        exec(QStringLiteral("DELETE FROM ") + c.counter);
        db::Dataset &d = ds(c.dataset);
        d.setParam("TRH", "2024-03-01");
        ASSERT_TRUE(d.open());
        d.append();
        d.setValue("ACIKLAMA", "kira");
        UnlockedPrompts prompts;
        prompts.answer(prompt::Ok);  // the error window
        EXPECT_FALSE(d.post());
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().caption, "GetRecID");
        EXPECT_EQ(d.state(), db::Dataset::Insert);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.table).toInt(), c.rowsBefore);
        d.cancel();
        d.close();
    }
}

TEST_F(DataModules, CashPostsAndDeletesRefreshTheDayUnlessABulkWriteRuns)
{
    CashBook book;
    db::Dataset &kasa = ds("TKASA");
    db::Dataset &aciklama = ds("SQL_ACIKLAMA");
    kasa.setParam("TRH", "2024-03-01");
    ASSERT_TRUE(kasa.open());
    kasa.append();
    kasa.setValue("ACIKLAMA", "yeni");
    ASSERT_TRUE(kasa.post());
    EXPECT_EQ(book.totals, 1);
    ASSERT_TRUE(aciklama.isOpen());
    EXPECT_EQ(aciklama.count(), 2);  // "eski" and "yeni"

    {
        SuanHesaplamaYapmaScope bulk;
        kasa.append();
        kasa.setValue("ACIKLAMA", "toplu");
        ASSERT_TRUE(kasa.post());
        ASSERT_TRUE(kasa.remove());
    }
    EXPECT_EQ(book.totals, 1);
    EXPECT_EQ(aciklama.count(), 2);
    EXPECT_FALSE(SUANHESAPLAMAYAPMA);

    ASSERT_TRUE(kasa.remove());
    EXPECT_EQ(book.totals, 2);
}

TEST_F(DataModules, BulkFlagIsPutBackWhenTheLoopFails)
{
    try {
        SuanHesaplamaYapmaScope bulk;
        EXPECT_TRUE(SUANHESAPLAMAYAPMA);
        {
            SuanHesaplamaYapmaScope inner;  // a nested bulk write keeps it set
        }
        EXPECT_TRUE(SUANHESAPLAMAYAPMA);
        throw std::runtime_error("loop failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(SUANHESAPLAMAYAPMA);
}

TEST_F(DataModules, BankRowsTakeCurrencyTypeDateAndKey)
{
    BankBook book;
    db::Dataset &banka = ds("tbanka");
    ASSERT_TRUE(banka.open());
    banka.append();
    banka.setValue("GIRIS", 100.0);
    ASSERT_TRUE(banka.post());
    EXPECT_EQ(banka.value("REC_ID").toInt(), 21);
    EXPECT_EQ(banka.value("GTIP").toInt(), 1);
    EXPECT_TRUE(banka.isNull("CTIP"));
    EXPECT_EQ(banka.value("TARIH").toString(), "2024-05-06");
    EXPECT_EQ(book.totals, QList<int>{1});

    banka.append();
    banka.setValue("CIKIS", 5.0);
    banka.setValue("TARIH", "2024-01-02");
    book.open = false;
    ASSERT_TRUE(banka.post());
    EXPECT_EQ(banka.value("CTIP").toInt(), 1);
    EXPECT_EQ(banka.value("TARIH").toString(), "2024-01-02");
    EXPECT_EQ(book.totals, QList<int>{1});  // the closed book is not recomputed
}

TEST_F(DataModules, BankRowRefusals)
{
    struct Case {
        const char *name;
        ModuleRights rights;
        double gtip, ctip;
        QString message;
    } cases[] = {
        {"two currencies", {true, true, true, true, true}, 2, 3,
         QStringLiteral("\r\nAktif satırda farklı para birimleri kullanamazsınız !")},
        {"no insert right", {true, false, true, true, true}, 1, 1, kYetki},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rights_banka = c.rights;
        db::Dataset &banka = ds("tbanka");
        ASSERT_TRUE(banka.open());
        banka.append();
        banka.setValue("GIRIS", 10.0);
        banka.setValue("GTIP", c.gtip);
        banka.setValue("CIKIS", 10.0);
        banka.setValue("CTIP", c.ctip);
        UnlockedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(banka.post());
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
        EXPECT_EQ(banka.state(), db::Dataset::Insert);
        EXPECT_EQ(banka.value("CTIP").toInt(), int(c.ctip));
        EXPECT_EQ(scalar("SELECT REC_ID FROM ref_banka").toInt(), 20);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM banka").toInt(), 0);
        banka.cancel();
    }
}

TEST_F(DataModules, BankBranchMustBeGivenAndUnique)
{
    struct Case {
        const char *dataset;
        const char *branchField;
        QString bank, branch;
        bool newRow;
        QString message;  // empty: accepted
    } cases[] = {
        {"tbanka_tanim", "SUBE_ADI", "Ziraat'in", "Merkez", true, "\r\nBanka tanımlı !"},
        {"tbanka_tanim", "SUBE_ADI", "  ", "Merkez", true,
         "\r\nBanka adı ve şube bilgisi boş bırakılamaz !"},
        {"tbanka_tanim", "SUBE_ADI", "Ziraat'in", "", true,
         "\r\nBanka adı ve şube bilgisi boş bırakılamaz !"},
        {"tbanka_tanim", "SUBE_ADI", "Ziraat'in", "Merkez", false, ""},
        {"tbanka_tanim", "SUBE_ADI", "Ziraat'in", "Kadıköy", true, ""},
        {"TMUS_BLG", "SUBESI", "Ziraat'in", "Merkez", true, "\r\nBanka tanımlı !"},
        {"TMUS_BLG", "SUBESI", "Ziraat'in", "Merkez", false, ""},
        {"TMUS_BLG", "SUBESI", "Halk", " ", true,
         "\r\nBanka adı ve şube bilgisi boş bırakılamaz !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dataset) + " " + c.bank.toStdString() + "/"
                     + c.branch.toStdString());
        db::Dataset &d = ds(c.dataset);
        ASSERT_TRUE(d.open());
        if (c.newRow)
            d.append();
        d.setValue("BANKA_ADI", c.bank);
        d.setValue(c.branchField, c.branch);
        UnlockedPrompts prompts;
        if (!c.message.isEmpty())
            prompts.answer(prompt::Ok);
        EXPECT_EQ(d.post(), c.message.isEmpty());
        EXPECT_EQ(prompts.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            EXPECT_NE(d.state(), db::Dataset::Browse);
            d.cancel();
        } else if (c.newRow) {
            ASSERT_TRUE(d.remove());
        }
        d.close();
    }
}

TEST_F(DataModules, NameListsTellRowsOfTheSameNameApart)
{
    struct Case {
        const char *dataset, *table, *column;
    } cases[] = {{"TFIRMA_CEKTURLERI", "fct", "CEK_ADI"},
                 {"TMUSTERI_CEKTURLERI", "mct", "CEK_ADI"},
                 {"TTUR", "odeme_d", "TUR"},
                 {"TKULTAN", "kullanicitanimlari", "ISIM"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataset);
        const QString names = QStringLiteral("SELECT group_concat(%1, '|') FROM (SELECT %1 FROM %2 "
                                             "ORDER BY rowid)")
                                  .arg(QLatin1String(c.column), QLatin1String(c.table));
        exec(QStringLiteral("DELETE FROM ") + c.table);
        db::Dataset &d = ds(c.dataset);
        ASSERT_TRUE(d.open());
        for (const char *name : {"AYNI", "AYNI", "AYNI"}) {
            ASSERT_TRUE(d.append());
            d.setValue(c.column, name);
            ASSERT_TRUE(d.post());
        }
        ASSERT_TRUE(d.setCurrentRow(1));
        d.setValue(c.column, "DEĞİŞTİ");
        ASSERT_TRUE(d.post());
        EXPECT_EQ(scalar(names).toString(), "AYNI|DEĞİŞTİ|AYNI");
        ASSERT_TRUE(d.last());
        ASSERT_TRUE(d.remove());
        EXPECT_EQ(scalar(names).toString(), "AYNI|DEĞİŞTİ");
        ASSERT_TRUE(d.open());  // in the order the rows were added
        EXPECT_EQ(d.value(1, c.column).toString(), "DEĞİŞTİ");
        d.close();
    }
}

TEST_F(DataModules, PersonnelRowsNeedRightsAndCleanAmounts)
{
    Personnel window;
    db::Dataset &bilgi = ds("TBILGI");
    ASSERT_TRUE(bilgi.open());
    bilgi.append();
    bilgi.setValue("ADI_SOYADI", "Ayşe");
    bilgi.setValue("BORC", -5.0);
    ASSERT_TRUE(bilgi.post());
    EXPECT_EQ(scalar("SELECT BORC FROM personel_bilgi").toDouble(), 0.0);
    EXPECT_FALSE(scalar("SELECT ALACAK FROM personel_bilgi").isNull());
    EXPECT_EQ(window.calls, 1);

    Rights_personel.Updx = false;
    bilgi.setValue("BORC", 3.0);
    UnlockedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(bilgi.post());
    bilgi.cancel();

    db::Dataset &alt = ds("TALT");
    ASSERT_TRUE(alt.open());  // an empty table: no row to scroll to
    Rights_personel.Insx = false;
    alt.append();
    alt.setValue("ODENEN", 1.0);
    EXPECT_FALSE(alt.post());
    EXPECT_EQ(prompts.texts(), (QStringList{kYetki, kYetki}));
    alt.cancel();
    EXPECT_EQ(window.calls, 1);

    Rights_personel.Insx = true;
    alt.append();
    alt.setValue("ODENEN", 1.0);
    ASSERT_TRUE(alt.post());
    ASSERT_TRUE(alt.remove());
    EXPECT_EQ(window.calls, 3);  // after the post and after the delete

    // Deleting a person shows the totals of the person now current.
    ASSERT_TRUE(bilgi.remove());
    EXPECT_EQ(window.calls, 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM personel_bilgi").toInt(), 0);
}

TEST_F(DataModules, AccountMovementsSplitAndRunningBalanceRestartsOnReopen)
{
    exec("INSERT INTO cari_hareketleri (ID, HAREKET_TURU, TUTAR) VALUES (1, 1, 100), (2, 2, 30),"
         " (3, 1, 5.5)");
    db::Dataset &caha = ds("SQL_CaHa");
    caha.setSql("SELECT ID, HAREKET_TURU, TUTAR FROM cari_hareketleri ORDER BY ID");
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(caha.open());
        const double borc[] = {100, 0, 5.5}, alacak[] = {0, 30, 0}, bakiye[] = {100, 70, 75.5};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(caha.value(r, "BORC").toDouble(), borc[r]);
            EXPECT_EQ(caha.value(r, "ALACAK").toDouble(), alacak[r]);
            EXPECT_EQ(caha.value(r, "BAKIYE1").toDouble(), bakiye[r]);
        }
        EXPECT_EQ(global->_bakiye1, Money::fromDouble(75.5));
        caha.close();
    }
}

TEST_F(DataModules, StatusTexts)
{
    exec("CREATE TABLE t (RCN INTEGER, FDRUMU INTEGER, FATURAID INTEGER)");
    exec("INSERT INTO t VALUES (1, 1, 5), (2, 2, 0), (3, 3, -1), (4, 9, 0)");
    struct Case {
        db::Dataset *d;
        const char *field;
        QStringList texts;
    } cases[] = {
        {datalar->ds("SQL_TEKLIFs"), "TMPFDRM", {"Beklemede", "S.Dönüştürülmüş", "İptal", ""}},
        {datalar->ds("SQL_SPARISs"), "TMPFDRM", {"Beklemede", "Bitti", "İptal", ""}},
        {datalar->ds("TTESLIM"), "RECST", {"F", "-", "İ", "-"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.d->objectName().toStdString());
        c.d->setSql("SELECT * FROM t ORDER BY RCN");
        ASSERT_TRUE(c.d->open());
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(c.d->value(r, c.field).toString(), c.texts[r]);
    }
}

TEST_F(DataModules, BankReportShowsTheShortCurrencyNames)
{
    TLShortName = "TL";
    EURShortName = "EUR";
    USDShortName = "USD";
    exec("INSERT INTO banka (REC_ID, GTIP, CTIP) VALUES (1, 1, 3), (2, 2, NULL), (3, 9, 0)");
    db::Dataset &rap = ds("sql_rap");
    rap.setSql("select * from banka ORDER BY REC_ID");
    ASSERT_TRUE(rap.open());
    const QStringList xx1{"TL", "EUR", ""}, xx2{"USD", "", ""};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rap.value(r, "xx1").toString(), xx1[r]) << r;
        EXPECT_EQ(rap.value(r, "xx2").toString(), xx2[r]) << r;
    }
    TLShortName = EURShortName = USDShortName = QString();
}

// The export reads each account's TL balance from its movements and cheque
// items.
TEST_F(DataModules, AccountBalancesOfTheExport)
{
    exec("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_TURU, PTID, TUTAR) VALUES"
         " (1, 1, 1, 1, 50), (2, 1, 1, 3, 150), (3, 2, 2, 1, 20), (4, 2, 1, 2, 0.5)");
    exec("INSERT INTO Cari_taksitler (TAKSREF, CRID, HAREKET_TURU, PTID, HAREKET_CINSI, TAKSIT_TUTAR)"
         " VALUES (1, 1, 2, 1, 20, 10)");
    exec("CREATE TABLE t (RCN INTEGER)");
    exec("INSERT INTO t VALUES (1), (2), (3)");
    db::Dataset &ihrac = ds("CKEXPORT");
    ihrac.setSql("SELECT RCN FROM t ORDER BY RCN");
    ASSERT_TRUE(ihrac.open());
    const double borc[] = {40, 0, 0}, alacak[] = {0, 20, 0};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(ihrac.value(r, "TL_BORC").toDouble(), borc[r]) << r;
        EXPECT_EQ(ihrac.value(r, "TL_ALACAK").toDouble(), alacak[r]) << r;
    }
}

// The account list joins each account's three balances into its statement;
// they must be what GetCariBakiye gives for the same account.
TEST_F(DataModules, AccountListBalancesComeFromItsStatement)
{
    exec("INSERT INTO cari_ustblg (RCN, CARIKODU) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')");
    exec("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_TURU, PTID, TUTAR) VALUES"
         " (1, 1, 1, 1, 50), (2, 1, 1, 3, 150), (3, 2, 2, 1, 20), (4, 2, 1, 2, 0.5),"
         " (5, 1, 2, 1, 0.1), (6, 1, 3, 1, 999), (7, 4, 1, 1, 1e9)");  // side 3 counts nowhere
    exec("INSERT INTO Cari_taksitler (TAKSREF, CRID, HAREKET_TURU, PTID, HAREKET_CINSI, TAKSIT_TUTAR) VALUES"
         " (1, 1, 2, 1, 20, 10), (2, 2, 1, 3, 4, 7.25),"
         " (3, 1, 1, 1, 5, 500)");  // not a cheque: no part of the balance
    db::Dataset &liste = ds("CKSOR");
    liste.setSqlLine(1, "WHERE RCN <> 3");
    ASSERT_TRUE(liste.open());
    ASSERT_EQ(liste.count(), 3);
    for (int r = 0; r < liste.count(); ++r)
        for (int c = 1; c <= 3; ++c) {
            const QString f = "CBAKIYE" + QString::number(c);
            const std::optional<Money> b = GetCariBakiye(liste.value(r, "RCN").toInt(), qint16(c));
            ASSERT_TRUE(b);
            EXPECT_EQ(liste.value(r, f).toDouble(), b->toDouble()) << r << " " << f.toStdString();
        }
    EXPECT_EQ(liste.displayText(0, "CBAKIYE1"), "39,90");
    EXPECT_EQ(liste.displayText(2, "CBAKIYE1"), "1.000.000.000,00");

    qint64 rows = 0;
    QVector<double> sums;
    ASSERT_TRUE(liste.totals({"CBAKIYE1", "CBAKIYE3"}, rows, sums));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(sums, QVector<double>({1000000019.9, 157.25}));

    // Balances are summed per account read, through the balance indexes:
    // grouping every movement made each open grow with the whole company.
    QSqlQuery plan(db::connection());
    ASSERT_TRUE(plan.exec("EXPLAIN QUERY PLAN " + liste.statement()));
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    const QString shown = steps.join(u'|');
    EXPECT_TRUE(shown.contains("CORRELATED SCALAR SUBQUERY")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("SEARCH cari_hareketleri USING COVERING INDEX")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("SEARCH cari_taksitler USING COVERING INDEX", Qt::CaseInsensitive))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("GROUP BY")) << shown.toStdString();

    // A balance that cannot be summed leaves the list unopened after the
    // error window, rather than showing 0.
    exec("DROP TABLE Cari_taksitler");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(liste.open());
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(liste.count(), 0);
}

TEST_F(DataModules, StockBalances)
{
    exec("INSERT INTO depolar (GRP_ID, GRUPADI) VALUES (2, 'ŞUBE')");  // beside the company's DEPO1
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, DEPO_ID, GIREN, CIKAN) VALUES"
         " (1, 7, 1, 10, 2.5), (2, 7, 1, 1, 0), (3, 8, 2, 4, 0)");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    tablolar->msggenel_bakiye_durumu(7, "VİDA");
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, "Bakiye Durumu");
    EXPECT_EQ(prompts.last().text,
              "\r\n== ŞİRKETLER İÇİN BAKİYE DURUMU =========\r\n"
              "================================\r\n"
              "Stok Cinsi : VİDA\r\n"
              "================================\r\n"
              "DEPO1\t: 8,5\r\n"
              "ŞUBE\t: 0\r\n");

    // The stock list's balance column is filled only while the list
    // calculates automatically (off until the settings ask for it).
    exec("INSERT INTO anastokgirisi (REFID, STOK_KODU) VALUES (7, 'V1'), (8, 'V2'), (9, 'V3')");
    db::Dataset &liste = *tablolar->ds("KAYIT_SORGULA");
    liste.setSql("SELECT REFID, STOK_KODU FROM anastokgirisi ORDER BY REFID");
    ASSERT_TRUE(liste.open());
    EXPECT_TRUE(liste.value(0, "BAKIYE").isNull());
    liste.setAutoCalcFields(true);
    ASSERT_TRUE(liste.open());
    EXPECT_EQ(liste.value(0, "BAKIYE").toDouble(), 8.5);
    EXPECT_EQ(liste.value(1, "BAKIYE").toDouble(), 4.0);
    EXPECT_TRUE(liste.value(2, "BAKIYE").isNull());  // no movements
}

TEST_F(DataModules, RecipeLinesFollowTheCurrentRecipe)
{
    exec("INSERT INTO recete2stok (Recete_id, Stok_id) VALUES (1, 10), (2, 20), (2, 21)");
    db::Dataset &receteler = *tablolar->ds("receteListesi");
    db::Dataset &satirlar = *tablolar->ds("stok2recete");
    satirlar.setSql("SELECT * FROM recete2stok WHERE Recete_id = :ID ORDER BY Rid");
    ASSERT_TRUE(receteler.open());
    EXPECT_FALSE(satirlar.isOpen());
    exec("INSERT INTO Receteler (REC_ID, RECETE) VALUES (1, 'B'), (2, 'A')");
    ASSERT_TRUE(receteler.open());
    EXPECT_EQ(satirlar.count(), 2);  // "A" first: recipe 2
    receteler.next();
    EXPECT_EQ(satirlar.count(), 1);
    exec("DELETE FROM Receteler");
    ASSERT_TRUE(receteler.open());
    EXPECT_FALSE(satirlar.isOpen());  // no lines of a recipe no longer listed
}

TEST_F(DataModules, QuickMovementSumsFollowEveryChange)
{
    ASSERT_TRUE(schema::RecreateWorkTable("HizliHarket", db::connection()));
    TDATAMOD_TMP tmp;
    db::Dataset &hizli = *tmp.ds("thzhareket");
    db::Dataset &toplam = *tmp.ds("sql_hes");
    ASSERT_TRUE(hizli.open());
    ASSERT_TRUE(toplam.isOpen());
    EXPECT_TRUE(toplam.value("TUTAR").isNull());
    hizli.append();
    hizli.setValue("TUTAR", 10.0);
    hizli.setValue("KDV_TUT", 1.8);
    ASSERT_TRUE(hizli.post());
    EXPECT_EQ(toplam.value("TUTAR").toDouble(), 10.0);
    hizli.append();
    hizli.setValue("TUTAR", 5.5);
    ASSERT_TRUE(hizli.post());
    EXPECT_EQ(toplam.value("TUTAR").toDouble(), 15.5);
    ASSERT_TRUE(hizli.remove());
    EXPECT_EQ(toplam.value("TUTAR").toDouble(), 10.0);
    EXPECT_EQ(toplam.value("KDV_TUT").toDouble(), 1.8);
}

TEST_F(DataModules, ExportDialogsOfTheModules)
{
    struct Case {
        DataModule *module;
        bool settingsButtons;
        QString currencyMask;
    } cases[] = {
        {global.get(), true, "#,###,##0.00"},
        {tablolar.get(), true, "#,###,##0.00"},
        {datalar.get(), false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.module->objectName().toStdString());
        dataexport::ExportDialog *d = c.module->EXPORTX();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), "EXPORTX");
        EXPECT_EQ(d->options().currencyMask, c.currencyMask);
        EXPECT_EQ(d->options().separator, ";");
        EXPECT_EQ(d->options().sheetTitle, "Sheet 1");
        EXPECT_EQ(d->options().tableName, "EXPORT_TABLE");
        EXPECT_EQ(!d->findChild<QPushButton *>("saveSettingsButton")->isHidden(), c.settingsButtons);
        EXPECT_EQ(!d->findChild<QPushButton *>("loadSettingsButton")->isHidden(), c.settingsButtons);
    }
    EXPECT_EQ(TDATAMOD_TMP().EXPORTX(), nullptr);
}

TEST_F(DataModules, LaterSubsystemsAddTheirDatasets)
{
    DataModule::addExtension("TDATALAR", [](DataModule &m) {
        m.addDataset("SQListe")->setSql("SELECT 1 AS X");
    });
    EXPECT_NE(datalar->ds("SQListe"), nullptr);  // the existing module at once
    datalar.reset();
    datalar = std::make_unique<TDATALAR>();  // and every module made later
    EXPECT_NE(datalar->ds("SQListe"), nullptr);
    EXPECT_EQ(DATALAR, datalar.get());
    DataModule::clearExtensions();
}

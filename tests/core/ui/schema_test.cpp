// The built-in scripts on real databases: a new company holds exactly the
// tables, indexes and seed rows of its script in the declared column
// orders, both run orders build it, the shared database ships its rights
// keys and is never overwritten, and work tables are replaced empty.
#include "core/schema.h"

#include "core/company_create.h"
#include "core/ui/company_progress.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/globals.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// First column of the first row. A failed statement and an empty result both record a test
// failure, so the invalid QVariant returned, which toInt() reads as 0, cannot pass for a real
// count of 0 unnoticed.
QVariant scalar(const QString &sql)
{
    QSqlQuery q(db::connection());
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return QVariant();
    }
    return q.value(0);
}

// First column of all rows as text. Unlike scalar(), no rows is a valid answer here and gives an
// empty list; only a failed statement is recorded as a failure, after which next() returns false
// and the list is empty too.
QStringList column(const QString &sql)
{
    QStringList out;
    QSqlQuery q(db::connection());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Reads the columns in declared order by sorting on cid. SQLite returns no rows for a table it
// does not know, so a missing table shows up as an empty list and not as an error. The schema name
// picks the attached database: main, sys or work.
QStringList columnsOf(const QString &table, const QString &schemaName = QStringLiteral("main"))
{
    return column(QStringLiteral("SELECT name FROM pragma_table_info('%1', '%2') ORDER BY cid").arg(table, schemaName));
}

// The column names as the script's own CREATE TABLE declares them, to set against what columnsOf()
// reads back from the database.
QStringList neutralColumns(const db::DdlTable &t)
{
    QStringList out;
    for (const auto &c : t.columns)
        out << c.name;
    return out;
}

// Works in both directions: the totals catch objects the script does not explain, and the walk
// through the script catches objects that are missing or differ. A new upgrade step that adds a
// table, an index or a column has to be reflected in the counts or in the added map.
TEST(CompanyScript, NewCompanyHoldsExactlyTheScriptsObjectsInColumnOrder)
{
    ProgramFolder folder;
    CompanyFixture company(folder);
    ASSERT_TRUE(company.ok()) << company.error().toStdString();

    // substr() and not LIKE, since the underscore is a wildcard in LIKE. SQLite reserves the
    // sqlite_ prefix for its own tables, which are left out.
    const QStringList tables = column(QStringLiteral(
        "SELECT name FROM main.sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"));
    // The script's 71 and the cash book's per-day sums and description list
    // of the third upgrade step.
    EXPECT_EQ(tables.size(), 73);
    // The script's 33, the three balance indexes of the first upgrade step,
    // the two cash-row link indexes of the second, the bank book's date
    // index of the sixth, the stock balance index of the ninth, the two
    // cheque due-date indexes of the tenth, the two stock movement total
    // indexes of the eleventh, the barcode index of the twelfth, the two
    // payment-link indexes of the thirteenth, the five invoice-link and
    // invoice-date indexes of the fourteenth, the movement date index of
    // the fifteenth, the dispatch-note date index of the sixteenth, the
    // statement's index by account and date of the seventeenth and the
    // term-records list's index of the nineteenth.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'index' "
                                    "AND name NOT LIKE 'sqlite_autoindex%'")).toInt(),
              56);
    int rows = 0;
    for (const QString &t : tables)
        rows += scalar(QStringLiteral("SELECT count(*) FROM main.%1").arg(t)).toInt();
    // Sum over all tables, so a stray row in a table that the script does not seed is noticed; the
    // per-table counts further down look only at seeded ones.
    EXPECT_EQ(rows, 76);

    // Amounts must never get NUMERIC affinity: SQLite would store 2.0 as the
    // integer 2 and divide integers.
    const auto engineType = [](const db::DdlColumn &c) {
        // The width survives in the type name: a CHAR of width 10 is expected as VARCHAR(10).
        if (c.type == QLatin1String("CHAR"))
            return QStringLiteral("VARCHAR(%1)").arg(c.width);
        if (c.type == QLatin1String("NUMERIC") || c.type == QLatin1String("MONEY")
            || c.type == QLatin1String("FLOAT"))
            return QStringLiteral("REAL");
        if (c.type == QLatin1String("SMALLINT") || c.type == QLatin1String("AUTOINC"))
            return QStringLiteral("INTEGER");
        // Types not named above are expected unchanged.
        return c.type;
    };
    // The columns upgrade steps add after the script's own: the
    // distribution's mark of the twentieth.
    const QHash<QString, QStringList> added = {{QStringLiteral("personel_alt"), {QStringLiteral("DISTRIBUTED")}},
                                               {QStringLiteral("personel_arsiv"), {QStringLiteral("DISTRIBUTED")}}};
    int created = 0;
    QHash<QString, int> seeded;
    for (const QString &s : schema::CompanyScript()) {
        // A statement is tried as a table, then as an index; whatever is neither is taken for a
        // seed row's INSERT.
        if (const auto t = db::parseCreateTable(s)) {
            ++created;
            // value() gives an empty list for a table that is not in the map, so only the two
            // personel tables expect a column after the script's own.
            EXPECT_EQ(columnsOf(t->name), neutralColumns(*t) + added.value(t->name)) << t->name.toStdString();
            QStringList expected;
            for (const auto &c : t->columns)
                expected << engineType(c);
            // One BOOLEAN for each added column, in step with the names expected above:
            // personel_alt gets one, a table without additions none.
            expected += QStringList(added.value(t->name).size(), QStringLiteral("BOOLEAN"));
            EXPECT_EQ(column(QStringLiteral("SELECT upper(type) FROM pragma_table_info('%1') ORDER BY cid")
                                 .arg(t->name)),
                      expected)
                << t->name.toStdString();
        } else if (const auto i = db::parseCreateIndex(s)) {
            // The index name in the database is built from the table and the script's index name,
            // because SQLite wants index names unique across a whole database, not just within a
            // table.
            const QString name = db::DdlDialect::indexName(i->table, i->name);
            EXPECT_EQ(column(QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(name)),
                      i->columns)
                << name.toStdString();
            // "unique" is quoted because it is an SQL keyword; unquoted, it would be a syntax
            // error.
            EXPECT_EQ(scalar(QStringLiteral("SELECT \"unique\" FROM pragma_index_list('%1') WHERE name = '%2'")
                                 .arg(i->table, name))
                          .toBool(),
                      i->unique)
                << name.toStdString();
        } else {
            // Counts INSERT statements by table. Split at single spaces, "INSERT INTO mct ..." has
            // the words INSERT, INTO and mct at 0, 1 and 2, so a second space between them would
            // break the lookup. The check below then expects one row per statement.
            ++seeded[s.section(QLatin1Char(' '), 2, 2)];
        }
    }
    EXPECT_EQ(created, 71);
    for (auto it = seeded.cbegin(); it != seeded.cend(); ++it)
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM main.%1").arg(it.key())).toInt(), it.value())
            << it.key().toStdString();

    // Positional copies between these tables rely on equal column orders.
    EXPECT_EQ(columnsOf(QStringLiteral("cari_hareketleri")), columnsOf(QStringLiteral("cari_hareketleri_arsiv")));
    QStringList araci = columnsOf(QStringLiteral("cari_hareketleri_araci"));
    QStringList irsaliye = columnsOf(QStringLiteral("cari_irsaliye"));
    // Checked before the removal, so that remove(2, 3) is known to cut inside both lists.
    ASSERT_EQ(araci.size(), 43);
    ASSERT_EQ(irsaliye.size(), 43);
    // Drops the columns at positions 2, 3 and 4, where the two tables may differ. The first two
    // columns and the 38 after the gap must agree in name and order.
    araci.remove(2, 3);
    irsaliye.remove(2, 3);
    EXPECT_EQ(araci, irsaliye);
    EXPECT_EQ(columnsOf(QStringLiteral("Kasam")),
              QStringList({"SN", "TARIH", "TUR", "GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM",
                           "GIDER_USD", "ACIKLAMA", "SIRA_NO", "CRHID"}));
    // The same two columns stand in opposite order in personel_alt and personel_arsiv. A copy by
    // position between these tables would swap them, so such a copy has to name its columns.
    EXPECT_EQ(columnsOf(QStringLiteral("personel_alt")).mid(3, 2), QStringList({"ODENEN", "ODEME_TURU"}));
    EXPECT_EQ(columnsOf(QStringLiteral("personel_arsiv")).mid(3, 2), QStringList({"ODEME_TURU", "ODENEN"}));
}

TEST(CompanyScript, SeedRowsAndKeys)
{
    ProgramFolder folder;
    CompanyFixture company(folder);
    ASSERT_TRUE(company.ok()) << company.error().toStdString();

    // Joined into one text so that a single comparison covers all four columns of the table's only
    // row.
    EXPECT_EQ(column(QStringLiteral("SELECT KAYIT_TARIHI || ' ' || DM || ' ' || USD || ' ' || SN FROM Para_Kuru")),
              QStringList{QStringLiteral("2008-09-16 1.81 1.27 1")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM islem_gruplari")).toInt(), 20);
    // Ids 1 and 5 are not used, so the 20 rows do not carry the ids 1 to 20.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM islem_gruplari WHERE GRP_ID IN (1, 5)")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GRUPADI FROM islem_gruplari WHERE GRP_ID = 20")).toString(),
              QStringLiteral("ÇEK (MÜŞTERİ)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT REC_ID FROM ref_islem_gruplari")).toInt(), 23);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ref_cari_har_iade_dty WHERE REC_ID = 0")).toInt(), 1);
    // Each entry is the id followed by the name: "1KG" is id 1 with the name KG.
    EXPECT_EQ(column(QStringLiteral("SELECT GRP_ID || GRUPADI FROM birimler ORDER BY GRP_ID")),
              QStringList({"1KG", "2ADET", "3KOLİ", "4KUTU"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GRP_ID FROM depolar WHERE GRUPADI = 'DEPO1'")).toInt(), 1);
    // Sorted by rowid, that is in the order the rows were inserted, which is what this check pins.
    EXPECT_EQ(column(QStringLiteral("SELECT CEK_ADI FROM mct ORDER BY rowid")),
              QStringList({"PORTFÖYDE", "TAHSİL EDİLDİ", "İADE EDİLDİ", "BANKA TAHSİLDE", "KARŞILIĞI YOK",
                           "CİRO EDİLDİ"}));
    EXPECT_EQ(column(QStringLiteral("SELECT PTVAL FROM pt ORDER BY PTID")), QStringList({"TL", "€", "$"}));
    // The expected order is numeric; sorted as text, -1 would come before -2.
    EXPECT_EQ(column(QStringLiteral("SELECT FTID FROM fatura_turleri ORDER BY FTID")),
              QStringList({"-2", "-1", "1", "2"}));
    for (const char *empty : {"Kasam", "banka", "Turler", "Notlar", "firmablg", "cari_ustblg", "anastokgirisi"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(empty))).toInt(), 0) << empty;

    // A positional insert into Kasam takes its 12 values; the unique codes hold.
    QSqlQuery q(db::connection());
    // The values fall on the columns by position: 1.5 is the fourth and lands in GELIR_TL, the
    // five zeros after it fill GELUR_DM to GIDER_USD, and the last 0 is CRHID. A column added to
    // Kasam would make such an insert fail.
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO Kasam VALUES (1, '2024-01-02', 'TAHSİLAT', 1.5, 0, 0, 0, 0, 0, "
                                      "'açıklama', 'A-1', 0)")));
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU) VALUES (1, 'C1')")));
    // RCN differs from the row before, so the refusal can come only from the repeated CARIKODU;
    // the STOK_KODU pair below works the same way.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU) VALUES (2, 'C1')")));
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO anastokgirisi (REFID, STOK_KODU) VALUES (1, 'S1')")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO anastokgirisi (REFID, STOK_KODU) VALUES (2, 'S1')")));
    // 30 characters go in and 25 come back. SQLite does not enforce a declared width by itself, so
    // this shows that the limit is applied all the same.
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO kasa_silinen (SN, SILINME_TARIHI) VALUES (1, '%1')")
                           .arg(QString(30, QLatin1Char('x')))));
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(SILINME_TARIHI) FROM kasa_silinen")).toInt(), 25);
}

TEST(CompanyScript, BothRunOrdersCreateEveryObjectBeforeItIsUsed)
{
    for (const schema::Order order : {schema::Order::CompanyCreation, schema::Order::FirstRun}) {
        // Sorted, the run order must equal 1 to 180: each statement number occurs exactly once,
        // with none left out or run twice.
        QVector<int> sorted = schema::RunOrder(order);
        std::sort(sorted.begin(), sorted.end());
        QVector<int> all(180);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(sorted, all);

        // Grows in run order, so an index or a seed row that comes before its table's CREATE finds
        // the name missing here.
        QStringList made;
        for (const QString &s : schema::CompanyStatements(order)) {
            if (const auto t = db::parseCreateTable(s)) {
                made << t->name;
            } else if (const auto i = db::parseCreateIndex(s)) {
                EXPECT_TRUE(made.contains(i->table)) << s.toStdString();
            } else {
                const QString table = s.section(QLatin1Char(' '), 2, 2);
                EXPECT_TRUE(made.contains(table)) << s.toStdString();
            }
        }
    }
    // The first run creates ref_banka right after ref_Kasam and the dispatch
    // note tables just before the movement change log.
    const QStringList first = schema::CompanyStatements(schema::Order::FirstRun);
    // Position of the first statement with this prefix, or -1. The prefixes end in a space so that
    // a longer table name starting the same way does not match.
    const auto at = [&](const QString &prefix) {
        for (int i = 0; i < first.size(); ++i)
            if (first[i].startsWith(prefix))
                return i;
        return -1;
    };
    // Comparing with "+ 1" also catches absent statements: if both were missing, -1 would be set
    // against 0 and the check would fail.
    EXPECT_EQ(at(QStringLiteral("CREATE TABLE ref_banka ")), at(QStringLiteral("CREATE TABLE ref_Kasam ")) + 1);
    EXPECT_EQ(at(QStringLiteral("CREATE TABLE cari_irsaliye_detay ")),
              at(QStringLiteral("CREATE TABLE irsaliye_numara ")) + 1);
    EXPECT_EQ(at(QStringLiteral("INSERT INTO ref_irsaliye ")) + 1,
              at(QStringLiteral("CREATE TABLE cari_hareketleri_hareket ")));

    ProgramFolder folder;
    ASSERT_TRUE(CompanyFixture::openDataRoot());
    // The number is used twice: to create the company and then to find its directory for opening.
    QString no = QStringLiteral("2"), ad = QStringLiteral("İLK");
    EXPECT_EQ(sirket::YeniSirketOlustur(no, ad, schema::Order::FirstRun), sirket::Sonuc::Tamam);
    ASSERT_TRUE(db::session().openCompany(sirket::SirketDizini(no)));
    // The same 73 tables as a company made in the other order, upgrade steps included.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' "
                                    "AND substr(name, 1, 7) <> 'sqlite_'")).toInt(),
              73);
    // The session is shared by the whole program and no fixture owns it here, so the test closes
    // it itself before the folder goes.
    db::session().close();
}

TEST(SchemaVersion, ACompanyOfAnOlderVersionIsUpgradedOnOpen)
{
    ProgramFolder folder;
    CompanyFixture company(folder);
    ASSERT_TRUE(company.ok()) << company.error().toStdString();
    const QSqlDatabase conn = db::connection();
    // With a latest version of 0, setting user_version to 0 below would not make the company old
    // and the test would prove nothing.
    ASSERT_GE(schema::LatestVersion(), 1);
    EXPECT_EQ(schema::SchemaVersion(conn), schema::LatestVersion());  // a new company starts there

    const QString balanceIndexes = QStringLiteral(
        "SELECT count(*) FROM main.sqlite_master WHERE type = 'index' AND name IN "
        "('IX_cari_hareketleri_bakiye', 'IX_cari_taksitler_bakiye', 'IX_stokhareketi_miktar')");
    // Takes the company back to version 0 by dropping the first step's indexes. What later steps
    // made stays in place, so the upgrade must also cope with objects that already exist. The
    // drops are not checked one by one; the count at the end covers them.
    auto makeOld = [&] {
        QSqlQuery q(conn);
        for (const char *index : {"IX_cari_hareketleri_bakiye", "IX_cari_taksitler_bakiye", "IX_stokhareketi_miktar"})
            q.exec(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(index));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 0")));
        ASSERT_EQ(scalar(balanceIndexes).toInt(), 0);
    };

    // The main window's open of the company.
    makeOld();
    // Goes through the program's own entry point, which may show the busy window, hence the check
    // that it is hidden again afterwards.
    EXPECT_TRUE(UpgradeOpenCompany());
    EXPECT_EQ(schema::SchemaVersion(conn), schema::LatestVersion());
    EXPECT_EQ(scalar(balanceIndexes).toInt(), 3);
    EXPECT_FALSE(busyWindow()->isVisible());

    // An earlier program may have made the indexes already; the step keeps them.
    ASSERT_TRUE(QSqlQuery(conn).exec(QStringLiteral("PRAGMA user_version = 0")));
    // Counts calls of the start callback. Going from version 0 to the latest runs many steps, yet
    // the count must be 1: it is called once per upgrade, not once per step.
    int starts = 0;
    EXPECT_TRUE(schema::UpgradeCompany(conn, [&] { ++starts; }));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(scalar(balanceIndexes).toInt(), 3);
    // Up to date, or made by a newer program: nothing runs.
    for (int version : {schema::LatestVersion(), schema::LatestVersion() + 1}) {
        ASSERT_TRUE(QSqlQuery(conn).exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
        EXPECT_TRUE(schema::UpgradeCompany(conn, [&] { ++starts; }));
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(schema::SchemaVersion(conn), version);
    }

    // A failing step is rolled back whole and keeps the version before it.
    makeOld();
    // With this table gone, the step that builds the three balance indexes cannot finish. The two
    // indexes on other tables must not remain either, which is why the count is 0 at the end.
    ASSERT_TRUE(QSqlQuery(conn).exec(QStringLiteral("DROP TABLE stokhareketi")));
    ScriptedPrompts prompts;
    // The failure is reported in a message box, so its answer has to be ready before the upgrade
    // runs.
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(schema::UpgradeCompany(conn));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("UpgradeCompany"));
    EXPECT_EQ(schema::SchemaVersion(conn), 0);
    EXPECT_EQ(scalar(balanceIndexes).toInt(), 0);
}

TEST(SystemDb, HoldsTheSharedTablesAndIsNeverOverwritten)
{
    ProgramFolder folder;
    const QString path = DbDir + QStringLiteral("system.db");
    QString error;
    ASSERT_EQ(schema::WriteSystemDb(path, &error), schema::SystemDbResult::Created) << error.toStdString();
    ASSERT_TRUE(db::session().open(DbDir, TmpDir));
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM sys.sqlite_master WHERE type = 'table' "
                                    "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name")),
              QStringList({"Kblg", "UserForms", "UserRights", "Users", "ref_Users", "users2kblg"}));
    // The same 18 keys that the rights test uses, in insertion order: the two ts_ keys follow the
    // alphabetical ones.
    EXPECT_EQ(column(QStringLiteral("SELECT FormName FROM sys.UserForms ORDER BY rowid")),
              QStringList({"ayarlar", "banka", "cari", "cari_hareket", "cek", "fatura", "kasa", "kayit_sihirbazi",
                           "kurtakip", "notlar", "personel", "tanimlar", "vadeli_islemler", "veriaktar",
                           "yeni_stok_hareketi", "yeni_stok_karti", "ts_teklif", "ts_siparis"}));
    EXPECT_EQ(column(QStringLiteral("SELECT REC_ID FROM sys.ref_Users")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sys.Users")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sys.Kblg")).toInt(), 0);
    // The positional INSERT into Users below passes six values, so it works only while the table
    // has exactly six columns.
    EXPECT_EQ(columnsOf(QStringLiteral("Users"), QStringLiteral("sys")).size(), 6);
    EXPECT_EQ(columnsOf(QStringLiteral("UserRights"), QStringLiteral("sys")),
              QStringList({"User_ID", "FormName", "Enterx", "Insx", "Delx", "Updx", "Repx"}));

    // The first run's statements, and the keys that keep two creations apart.
    QSqlQuery q(db::connection());
    EXPECT_TRUE(q.exec(QStringLiteral("Insert Into sys.Users Values(1,'ADMIN','ABC',null,False,True)")));
    // Only the name differs from the row before, so it is the repeated id 1 that gets refused.
    EXPECT_FALSE(q.exec(QStringLiteral("Insert Into sys.Users Values(1,'BAŞKA','ABC',null,False,True)")));
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO sys.Kblg (KOD,AD) VALUES('7','A')")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO sys.Kblg (KOD,AD) VALUES('7','B')")));
    // Releases the statement, so that it no longer holds on to the connection when the session is
    // closed.
    q.finish();
    db::session().close();

    // The file now holds a user and a company. Besides the result Existed, those rows must still
    // be there when it is opened again, which is the actual proof that nothing was rewritten.
    EXPECT_EQ(schema::WriteSystemDb(path), schema::SystemDbResult::Existed);
    ASSERT_TRUE(db::session().open(DbDir, TmpDir));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sys.Users")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sys.Kblg")).toInt(), 1);
    db::session().close();
}

TEST(WorkTables, AreReplacedEmptyInTheWorkDatabase)
{
    ProgramFolder folder;
    ASSERT_TRUE(CompanyFixture::openDataRoot());
    QStringList names = schema::WorkTableNames();
    EXPECT_EQ(names.size(), 15);
    // Some names are patterns with a %1 to fill in; here they become VTbl_1. The loop needs real
    // table names.
    names.replaceInStrings(QStringLiteral("%1"), QStringLiteral("VTbl_1"));
    for (const QString &name : std::as_const(names)) {
        // Made once, given a row and made again. The count of 0 shows that the second call
        // replaced the table, since one that was merely kept would still have its row.
        ASSERT_TRUE(schema::RecreateWorkTable(name, db::connection())) << name.toStdString();
        QSqlQuery q(db::connection());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO work.%1 DEFAULT VALUES").arg(name))) << name.toStdString();
        // SQLite refuses to drop a table while a statement on the connection is still active, so
        // the insert is finished before the table is replaced.
        q.finish();
        ASSERT_TRUE(schema::RecreateWorkTable(name, db::connection()));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM work.%1").arg(name)).toInt(), 0) << name.toStdString();
        // The table must exist in the work database alone, not in main as well.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = '%1'").arg(name)).toInt(), 0);
    }
    EXPECT_EQ(columnsOf(QStringLiteral("rapor1"), QStringLiteral("work")),
              QStringList({"TUR", "TARIH", "GELIR_TL", "GELIR_USD", "GELIR_EUR", "GIDER_TL", "GIDER_USD", "GIDER_EUR"}));
    // Position 5 is the sixth column. value() gives an empty string if there are fewer, so a short
    // table fails the comparison and does not stop the program.
    EXPECT_EQ(columnsOf(QStringLiteral("VTbl_1"), QStringLiteral("work")).value(5), QStringLiteral("MIKTAR"));
    {
        // A name with no definition must return false. The failure brings up a prompt, and the
        // block keeps its scripted answer limited to this one call.
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(schema::RecreateWorkTable(QStringLiteral("yok_boyle"), db::connection()));
    }
    db::session().close();
}

} // namespace

// The balance list of accounts and the SMS hand-off on a real company: the
// kinds over movements and cheque items (equal to GetCariBakiyeDetay), the
// totals, the filter with its counts, and the recipient file with a
// scripted sender recording its arguments.
#include "accounts/accounts.h"
#include "accounts/balance_list.h"
#include "accounts/sms_handoff.h"
#include "core/balances.h"
#include "core/globals.h"
#include "support/data_module_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTest>

namespace {

// The helpers write the books straight into the tables with SQL, so a test decides exactly which
// rows a build finds.
struct BalanceList : DataModuleFixture {
    BalanceList() { registerSubsystem = registerAccounts; }

    // Text goes between SQL quotes as given, so a quote in a title must come doubled, as in
    // "O''Brien". The defaults make a card of group 1 and state 0 without a phone number.
    static void card(int rcn, const char *code, const char *title, const char *gsm = "", int group = 1, int state = 0)
    {
        exec(QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, GSM, MGRP_ID, KART_DRM) VALUES (%1, '%2', "
                            "'%3', '%4', %5, %6)")
                 .arg(rcn)
                 .arg(QLatin1String(code), QString::fromUtf8(title), QLatin1String(gsm))
                 .arg(group)
                 .arg(state));
    }
    // Side 1 is counted as debit and side 2 as credit. The amount is passed as text so that it
    // reaches the SQL digit for digit, without a trip through a double.
    static void movement(int account, int side, const char *amount, int currency = 1)
    {
        // The counter lives as long as the process and is not reset between tests, so IDs start at
        // 1001 and do not repeat.
        static int id = 0;
        exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                            "VALUES (%1, %2, '2026-03-01', 14, %3, %4, %5)")
                 .arg(++id + 1000)
                 .arg(account)
                 .arg(side)
                 .arg(QLatin1String(amount))
                 .arg(currency));
    }
    // The arguments are bound in column order, not parameter order: amount, currency, kind, side,
    // account. The account goes into CRID here, while a movement keeps it in MRID.
    static void item(int account, int side, const char *amount, int kind, int currency = 1)
    {
        static int id = 0;
        exec(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, HAREKET_CINSI, "
                            "HAREKET_TURU, CRID) VALUES (%1, 1, '2026-04-01', %2, %3, %4, %5, %6)")
                 .arg(++id + 1000)
                 .arg(QLatin1String(amount))
                 .arg(currency)
                 .arg(kind)
                 .arg(side)
                 .arg(account));
    }
    // Codes come in the list's current row order, so comparing them checks the sorting as well as
    // the selection.
    QStringList codes(db::Dataset &list)
    {
        QStringList out;
        for (int r = 0; r < list.count(); ++r)
            out << list.value(r, "CARIKODU").toString();
        return out;
    }

    // Debtor 1 in TL and creditor in USD; 2 closed by a cheque; 3 owed in
    // EUR through a customer cheque only (an instalment of kind 18 and a
    // side-3 movement do not count); 4 without movements.
    void mixedBooks()
    {
        // Account 1 ends at 150 - 50 = 100 in TL and -20 in USD, account 2 at zero and account 3
        // at 7.5 in EUR. The groups, states and Turkish titles also feed the filter test.
        card(1, "C1", "Ali", "0532 1", 1);
        card(2, "C2", "iş bankası", " ", 2);
        card(3, "C3", "İŞÇİ", "0533 3", 2, 1);
        card(4, "C4", "Bora", "0534 4", 1);
        movement(1, 1, "150");
        movement(1, 2, "50");
        movement(1, 2, "20", 3);
        movement(2, 1, "10.0001");
        // The two sides cancel only when all four decimals are kept, so this account is closed
        // only if the build does not round.
        item(2, 2, "10.0001", kIslemGrubuCekFirma);
        item(3, 1, "7.5", kIslemGrubuCekMusteri, 2);
        item(3, 1, "99", 18, 2);
        movement(3, 3, "99", 2);
    }
};

} // namespace

TEST_F(BalanceList, KindsTotalsAndSumsEqualTheBalanceHelper)
{
    mixedBooks();
    db::Dataset &list = ds("CaribaLst");
    // A kind is judged currency by currency, which is why C1 appears among both debtors and
    // creditors. Kind 9 is no known kind: the build still succeeds and leaves an empty list.
    const struct {
        qint16 kind;
        QStringList codes;
    } cases[] = {{balance_list::Debtors, {"C1", "C3"}},
                 {balance_list::Creditors, {"C1"}},
                 {balance_list::Open, {"C1", "C3"}},
                 {balance_list::Closed, {"C2", "C4"}},
                 {9, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        balance_list::Totals t;
        ASSERT_TRUE(balance_list::build(c.kind, t));
        // State 2 with no groups and no title keeps every built row: C3 has state 1 and still
        // shows.
        ASSERT_TRUE(balance_list::applyFilter(list, 2, {}, {}));
        EXPECT_EQ(codes(list), c.codes);
        EXPECT_EQ(t.rows, c.codes.size());
        for (int r = 0; r < list.count(); ++r) {
            const int rcn = list.value(r, "RCN").toInt();
            const char *prefix[] = {"TL", "EU", "US"};
            // Currency ids run from 1 to 3 and the prefixes from 0, hence pt - 1. List values are
            // turned into Money first, so both sides are compared in the same type.
            for (int pt = 1; pt <= 3; ++pt) {
                Money b, a, bakiye, risk;
                ASSERT_TRUE(GetCariBakiyeDetay(rcn, pt, b, a, bakiye, risk));
                const QString p = QLatin1String(prefix[pt - 1]);
                EXPECT_EQ(Money::fromDouble(list.value(r, p + "_BORC").toDouble()), b) << rcn << " " << pt;
                EXPECT_EQ(Money::fromDouble(list.value(r, p + "_ALACAK").toDouble()), a) << rcn << " " << pt;
                EXPECT_EQ(Money::fromDouble(list.value(r, p + "_BAKIYE").toDouble()), bakiye) << rcn << " " << pt;
            }
        }
    }
    balance_list::Totals t;
    ASSERT_TRUE(balance_list::build(balance_list::Open, t));
    // bakiye takes a currency id, while alacak is indexed from zero, so alacak[0] is TL. It holds
    // only C1's 50, as the 10.0001 of the closed C2 is not part of this build.
    EXPECT_EQ(t.bakiye(1), Money::fromWhole(100));
    EXPECT_EQ(t.bakiye(2), Money::fromDouble(7.5));
    EXPECT_EQ(t.bakiye(3), Money::fromWhole(-20));
    EXPECT_EQ(t.alacak[0], Money::fromWhole(50));
}

TEST_F(BalanceList, FilterByStateGroupsAndTitlePrefixCountsTheRowsItKeeps)
{
    mixedBooks();
    db::Dataset &list = ds("CaribaLst");
    balance_list::Totals t;
    ASSERT_TRUE(balance_list::build(balance_list::Closed, t));
    card(5, "C5", "late", "", 1);  // a card made after the build is not listed
    // The doubled quote stores O'Brien. The filter later receives a single quote in "o'b" and must
    // still find C6, so it has to cope with quotes itself.
    card(6, "C6", "O''Brien", "", 3);
    ASSERT_TRUE(balance_list::build(balance_list::Closed, t));
    // State 1 gives nothing because C3, the only such card, is not closed. "İŞ" must find "iş
    // bankası", so the prefix ignores case for Turkish letters too. "%" has to be taken literally;
    // as a wildcard it would return all four rows.
    const struct {
        int state;
        QList<int> groups;
        QString title;
        QStringList codes;
    } cases[] = {{2, {}, {}, {"C2", "C4", "C5", "C6"}},
                 {2, {0, 2}, {}, {"C2"}},
                 {2, {1, 2}, {}, {"C2", "C4", "C5"}},
                 {0, {1}, {}, {"C4", "C5"}},
                 {1, {}, {}, {}},
                 {2, {}, QStringLiteral("İŞ"), {"C2"}},
                 {2, {}, QStringLiteral("bo"), {"C4"}},
                 {2, {}, QStringLiteral("o'b"), {"C6"}},
                 {2, {}, QStringLiteral("%"), {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + std::to_string(c.state));
        ASSERT_TRUE(balance_list::applyFilter(list, c.state, c.groups, c.title));
        EXPECT_EQ(codes(list), c.codes);
        EXPECT_EQ(list.countRows(), c.codes.size());
    }
    EXPECT_EQ(t.rows, 4);  // the totals stay those of the build
}

namespace {

struct SmsHandoff : BalanceList {
    void SetUp() override
    {
        BalanceList::SetUp();
        writeSender();
    }
    void writeSender()
    {
        folder.writeFile("Pelsor.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
                                       "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
        // Without the execute permission the system would refuse to start the script.
        QFile::setPermissions(folder.file("Pelsor.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The sender runs as its own process, so its output is polled for up to 100 times 20 ms, about
    // two seconds. After that the text comes back empty and the comparison fails. The file is
    // removed so that the next call sees only the next start.
    QString argsSeen()
    {
        const QString out = AppDir + "args.txt";
        for (int i = 0; i < 100 && !QFile::exists(out); ++i)
            QTest::qWait(20);
        QFile f(out);
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        f.close();
        QFile::remove(out);
        return text;
    }
    // Cells are joined in the table's column order, with "-" for null so that it differs from an
    // empty string. The inner block destroys the query and the connection object before
    // removeDatabase, which Qt requires for a connection to be dropped cleanly.
    QStringList fileRows()
    {
        QStringList rows;
        {
            QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "sms_check");
            file.setDatabaseName(sms_handoff::filePath());
            EXPECT_TRUE(file.open());
            QSqlQuery q(file);
            EXPECT_TRUE(q.exec("SELECT * FROM sms_listesi"));
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
                rows << values.join('|');
            }
        }
        QSqlDatabase::removeDatabase("sms_check");
        return rows;
    }
};

} // namespace

TEST_F(SmsHandoff, BalanceListRowsWithAGsmReachTheFileAndTheSenderStarts)
{
    mixedBooks();
    card(5, "C5", "Çok uzun bir unvan ki otuz karakteri aşıyor", "0535", 1);
    balance_list::Totals t;
    ASSERT_TRUE(balance_list::build(balance_list::Debtors, t));
    db::Dataset &list = ds("CaribaLst");
    ASSERT_TRUE(balance_list::applyFilter(list, 2, {}, {}));
    ASSERT_TRUE(sms_handoff::ready(!list.isEmpty()));
    // The 2 selects the EUR column: C1 owes 100 in TL but is written with amount 0, and C3 with
    // 7.5.
    ASSERT_TRUE(sms_handoff::send(balance_list::smsRows(list, 2)));
    EXPECT_EQ(argsSeen(), "[sms@borc]\n");
    EXPECT_EQ(fileRows(), QStringList({"-|C1|Ali|Ali|0532 1|-|0|-|-|-|-", "-|C3|İŞÇİ|İŞÇİ|0533 3|-|7.5|-|-|-|-"}));

    // A filtered list hands over its rows only; a long title is cut in
    // SOYADI_ADI alone; the term list's writer adds the due date.
    ASSERT_TRUE(sms_handoff::ready(true));
    // The phone number arrives trimmed, and C6 is dropped because its number is blank. The title
    // is cut to 30 characters by the caller, here ending in "kar", while send writes both texts as
    // given.
    ASSERT_TRUE(sms_handoff::send({{.code = "C5", .title = "Çok uzun bir unvan ki otuz karakteri aşıyor",
                                    .name = QString("Çok uzun bir unvan ki otuz karakteri aşıyor").left(30),
                                    .gsm = " 0535 ", .paymentDate = QDate(2026, 4, 1),
                                    .amount = Money::fromDouble(12.25)},
                                   {.code = "C6", .gsm = "  "}}));
    EXPECT_EQ(argsSeen(), "[sms@borc]\n");
    const QStringList rows = fileRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toStdString(), "-|C5|Çok uzun bir unvan ki otuz karakteri aşıyor|Çok uzun bir unvan ki otuz kar|"
                                     "0535|-|12.25|2026-04-01|-|-|-");
}

TEST_F(SmsHandoff, StopsBeforeWritingWhenTheSenderIsMissingOrTheOldFileStays)
{
    ScriptedPrompts prompts;
    // An empty list stops silently.
    EXPECT_FALSE(sms_handoff::ready(false));
    EXPECT_TRUE(prompts.texts().isEmpty());

    QFile::remove(folder.file("Pelsor.exe"));
    // Answers are queued before the call that asks, since the prompt appears inside it.
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(sms_handoff::ready(true));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nDosya bulunamadı.\r\n\r\nPelsor.exe"});
    EXPECT_FALSE(QFile::exists(sms_handoff::filePath()));

    // An old file that does not go (here a folder of that name) stays, and is told.
    writeSender();
    // A folder with something in it cannot be deleted as a file, so the removal fails on any
    // platform.
    QDir().mkpath(sms_handoff::filePath() + "/held");
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(sms_handoff::ready(true));
    // The recorded texts add up over the test, so this message is the second; value returns an
    // empty string if it never came.
    EXPECT_EQ(prompts.texts().value(1), "Dosya silinemedi. \"\\sms_listesi.db\"\r\nSMS Gönderme formu açık olabilir.");
    EXPECT_TRUE(QFileInfo::exists(sms_handoff::filePath() + "/held"));
    // The path must be free again, or the check after the failed send would find this folder.
    QDir(sms_handoff::filePath()).removeRecursively();

    // A file that cannot be written starts nothing and leaves no file.
    const QString tmp = TmpDir;
    // TmpDir is global and now names a folder that was never made, so creating the file fails. It
    // is put back below for whatever runs later.
    TmpDir = folder.file("missing/");
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(sms_handoff::send({{.code = "C1", .gsm = "0532"}}));
    EXPECT_EQ(prompts.texts().last(), "\r\nSMS için Geçici dosya oluşturulamadı !");
    EXPECT_FALSE(QFile::exists(sms_handoff::filePath()));
    TmpDir = tmp;
    // A sender started by mistake would run beside the test, so it gets a moment to leave its
    // output before the absence of args.txt is checked.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(AppDir + "args.txt"));
}

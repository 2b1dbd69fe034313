// Account cards from a spreadsheet on a real company: what is staged from
// a sheet (codeless rows, numbering across files, cut texts, amounts in
// cells and typed), and what the import writes (groups found by the
// beginning of their names or made once, existing codes, opening amounts
// as carried-over movements, a failing movement taking its card back); an
// .xls and an .xlsx of the same rows give the same cards.
#include "accounts/account_import.h"
#include "platform/datetime.h"
#include "platform/export/xlsx_api.h"
#include "platform/spreadsheet/biff_writer.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_main.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using account_import::Staging;

namespace {

const QDate kToday(2026, 4, 6);

// A sheet row: the 22 columns, a number where a double is given.
using Line = QVariantList;

Line row(const QString &code, const QString &title, const QString &group, const QVariant &debit = {},
         const QVariant &credit = {})
{
    Line l{code, title, group};
    for (int c = 4; c <= 20; ++c)
        l << QStringLiteral("%1-%2").arg(code).arg(c);
    l << debit << credit;
    return l;
}

const Line kHeader = [] {
    Line l;
    for (int c = 1; c <= 22; ++c)
        l << QStringLiteral("Başlık %1").arg(c);
    return l;
}();

bool writeXls(const QString &path, const QList<Line> &lines)
{
    testxls::BiffWorkbook book;
    testxls::BiffSheet &sheet = book.addSheet(QStringLiteral("Cari"));
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size(); ++c) {
            const QVariant &v = lines[r][c];
            if (v.typeId() == QMetaType::Double)
                sheet.number(r, c, v.toDouble());
            else if (!v.toString().isEmpty())
                sheet.text(r, c, v.toString());
        }
    return book.save(path);
}

bool writeXlsx(const QString &path, const QList<Line> &lines)
{
    const XlsxApi *x = xlsxApi();
    if (!x)
        return false;
    lxw_workbook *book = x->workbook_new_opt(path.toUtf8().constData(), nullptr);
    lxw_worksheet *sheet = x->workbook_add_worksheet(book, "Cari");
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size(); ++c) {
            const QVariant &v = lines[r][c];
            if (v.typeId() == QMetaType::Double)
                x->worksheet_write_number(sheet, r, c, v.toDouble(), nullptr);
            else if (!v.toString().isEmpty())
                x->worksheet_write_string(sheet, r, c, v.toString().toUtf8().constData(), nullptr);
        }
    return x->workbook_close(book) == LXW_NO_ERROR;
}

struct AccountImport : CompanyTest {
    AccountImport() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kToday, QTime(11, 0)));
    }

    spreadsheet::Sheet sheet(const QList<Line> &lines, bool xlsx = false)
    {
        const QString path = folder.path() + QStringLiteral("/cari%1.%2").arg(++m_files).arg(xlsx ? "xlsx" : "xls");
        QList<Line> all{kHeader};
        all += lines;
        EXPECT_TRUE(xlsx ? writeXlsx(path, all) : writeXls(path, all));
        const spreadsheet::ReadResult read = spreadsheet::readFirstSheet(path);
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        return read.sheet;
    }
    QStringList rows(const QString &sql) const
    {
        QSqlQuery q(db::connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList statuses(const Staging &s) const
    {
        QStringList out;
        for (const auto &r : s.rows())
            out << r.status;
        return out;
    }
    QStringList cards() const { return rows("SELECT CARIKODU, UNVANI, MGRP_ID FROM cari_ustblg ORDER BY RCN"); }
    QStringList movements() const
    {
        return rows("SELECT MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, printf('%.2f', TUTAR), PTID, "
                    "CAHAID, KASA_ID, BANKA_ID, FATURA_ID, TAKS_OD_ID, VDL_ID, EVRAK_NO, VADE_TARIHI IS NULL "
                    "FROM cari_hareketleri ORDER BY ID");
    }
    int m_files = 0;
};

} // namespace

// An amount that is no amount or beyond the range refuses its row by its
// sheet line; such a cell once became a carry-over of 0.
TEST_F(AccountImport, AmountsThatAreNoAmountRefuseTheirRowByLine)
{
    Staging s;
    EXPECT_EQ(s.stage(sheet({row("C1", "Bir", "G", 499999999999.99), row("C2", "İki", "G", QStringLiteral("abc")),
                             row("C3", "Üç", "G", 1e20), row("C4", "Dört", "G", 0, 1e15),
                             row("C5", "Beş", "G", QStringLiteral("inf")), row("C6", "Altı", "G", QStringLiteral("NaN")),
                             row("C7", "Yedi", "G", 0, QStringLiteral("-Infinity")), row("C8", "Sekiz", "G", 1)})),
              2);
    EXPECT_EQ(s.leftOut().text(), "\r\nAlınmayan satır (tutarı geçerli bir sayı olmayan ya da sınırı aşan) : 6 "
                                  "(satır 3, 4, 5, 6, 7, 8)");
    ASSERT_EQ(s.rows().size(), 2);
    EXPECT_EQ(s.rows()[0].debit, *Money::parse("499999999999.99"));
    EXPECT_EQ(s.rows()[1].code(), "C8");
}

TEST_F(AccountImport, StagingSkipsCodelessRowsAndNumbersOnAcrossFiles)
{
    Staging s;
    const QString longTitle(60, QLatin1Char('A'));
    EXPECT_EQ(s.stage(sheet({row("C1", longTitle, "G", 100.5, QStringLiteral("1.234,5")), row("", "Kodsuz", "G"),
                             row("  ", "Boşluk", "G"), row("C2", "İki", "G", QVariant(), -7.25)})),
              2);
    EXPECT_EQ(s.leftOut().text(), "\r\nAlınmayan satır (cari kodu boş) : 2 (satır 3, 4)");
    ASSERT_EQ(s.rows().size(), 2);
    EXPECT_EQ(s.rows()[0].rcid, 1);
    EXPECT_EQ(s.rows()[1].rcid, 2);
    EXPECT_EQ(s.rows()[0].title(), QString(50, QLatin1Char('A')));  // cut to the staging width
    EXPECT_EQ(s.rows()[0].debit, Money::fromDouble(100.5));
    EXPECT_EQ(s.rows()[0].credit, Money::fromDouble(1234.5));  // typed in the program's format
    EXPECT_EQ(s.rows()[1].debit, Money());                     // empty: 0
    EXPECT_EQ(s.rows()[1].credit, Money::fromDouble(-7.25));
    EXPECT_EQ(s.rows()[1].texts[19], "C2-20");

    // A second file appended goes on numbering; emptied, the number still goes on.
    s.stage(sheet({row("C3", "Üç", "G")}, true));
    ASSERT_EQ(s.rows().size(), 3);
    EXPECT_EQ(s.rows()[2].rcid, 3);
    s.clear();
    s.stage(sheet({row("C4", "Dört", "G")}));
    ASSERT_EQ(s.rows().size(), 1);
    EXPECT_EQ(s.rows()[0].rcid, 4);
}

// Every sheet row that does not become a card is named at the end by its
// line and reason, and the end is then no "done"; a NUL in a text is
// dropped, never stored inside a code or a title.
TEST_F(AccountImport, EveryRowLeftIsNamedByLineAndReason)
{
    exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, KART_TRH, FVR) "
         "VALUES (1, 'VAR', 'Eski', 0, 1, '2026-01-01', 0)");
    exec("UPDATE ref_cari_ustblg SET REC_ID = 1");
    const QString nul(QChar(0));
    Staging s;
    s.stage(sheet({
        row("N" + nul + "1", "Ad" + nul + "ı", "GRUP" + nul, 10.0),  // line 2: written, without the NULs
        row("", "Kodsuz", "GRUP", 50.0),                              // 3: no code, an amount
        row("T1", "", "GRUP"),                                        // 4: no title
        row("VAR", "Yine", "GRUP"),                                   // 5: the code is defined
        row("A1", "Tutar", "GRUP", QStringLiteral("beş")),            // 6: no amount
        Line(22),                                                     // 7: nothing: no row
        row("OK", "İyi", "GRUP"),                                     // 8: written
    }));
    EXPECT_EQ(sheet_amounts::loadEndText("İşlem Tamamlandı..", s.leftOut()),
              "İşlem Tamamlandı..\r\n"
              "\r\nAlınmayan satır (cari kodu boş) : 1 (satır 3)"
              "\r\nAlınmayan satır (tutarı geçerli bir sayı olmayan ya da sınırı aşan) : 1 (satır 6)");
    const account_import::ImportResult r = s.importRows();
    EXPECT_FALSE(r.end.complete());
    EXPECT_EQ(sheet_amounts::importEndText("\r\nVeri aktarma işlemi tamamlandı.", r.end),
              "\r\nKayıtların bir kısmı aktarılmadı.\r\n\r\nAktarılan kayıt : 2"
              "\r\nAktarılmayan kayıt (ünvanı boş) : 1 (satır 4)"
              "\r\nAktarılmayan kayıt (cari kodu tanımlı) : 1 (satır 5)");
    EXPECT_EQ(cards(), (QStringList{"VAR|Eski|1", "N1|Adı|5", "OK|İyi|5"}));
    EXPECT_EQ(value("SELECT GRUPADI FROM cari_gruplari WHERE GRP_ID = 5").toString(), "GRUP");
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_ustblg WHERE instr(CARIKODU || UNVANI || ADRES1 || VERGI_DR, char(0)) > 0")
                  .toInt(),
              0);
}

TEST_F(AccountImport, CardsGroupsAndCarriedOverAmounts)
{
    exec("INSERT INTO cari_gruplari (GRP_ID, GRUPADI) VALUES (10, 'TOPTANCILAR'), (11, 'TOPTAN MÜŞTERİ'), "
         "(12, 'toptan')");
    exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, KART_TRH, FVR) "
         "VALUES (1, 'VAR', 'Eski', 0, 10, '2026-01-01', 0)");
    exec("UPDATE ref_cari_ustblg SET REC_ID = 1");
    Staging s;
    s.stage(sheet({
        row("A1", "Borçlu", "MÜŞTERİ", 100.0),                // new group, debit only
        row("A2", "İki yanlı", "MÜŞTERİ", 50.0, 20.0),        // the group made above, both sides
        row("A3", "Önek", "TOP"),                             // first group beginning with TOP
        row("VAR", "Kayıtlı", "YENİ GRUP", 5.0),              // code taken: nothing written
        row("A4", "", "MÜŞTERİ", 5.0),                        // no title: left alone
        row("A5", "Grupsuz", " "),                            // no group: left alone
        row(" a6", "Eksi", "MÜŞTERİ", -30.0),                 // code as staged, negative amount
        row("A7", "Küçük", "top"),                            // case counts
    }));
    EXPECT_EQ(s.rowsLeft(), 8);
    const account_import::ImportResult r = s.importRows();
    EXPECT_EQ(r.added, 5);
    EXPECT_EQ(r.defined, 1);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(statuses(s), (QStringList{"Eklendi", "Eklendi", "Eklendi", "Tanımlı", "", "", "Eklendi", "Eklendi"}));
    // The rows not made into cards are left for the user.
    EXPECT_EQ(s.rowsLeft(), 3);
    // Every row left is named by its sheet line and why.
    EXPECT_EQ(r.end.written, 5);
    EXPECT_EQ(r.end.left.text(), "\r\nAktarılmayan kayıt (cari kodu tanımlı) : 1 (satır 5)"
                                 "\r\nAktarılmayan kayıt (ünvanı boş) : 1 (satır 6)"
                                 "\r\nAktarılmayan kayıt (grubu boş) : 1 (satır 7)");
    EXPECT_EQ(rows("SELECT GRP_ID, GRUPADI FROM cari_gruplari WHERE GRP_ID >= 10 ORDER BY GRP_ID"),
              (QStringList{"10|TOPTANCILAR", "11|TOPTAN MÜŞTERİ", "12|toptan", "13|MÜŞTERİ"}));
    EXPECT_EQ(cards(), (QStringList{"VAR|Eski|10", "A1|Borçlu|13", "A2|İki yanlı|13", "A3|Önek|10", " a6|Eksi|13",
                                    "A7|Küçük|12"}));
    EXPECT_EQ(rows("SELECT KART_DRM, ADRES1, VERGI_DR, OZELKOD1, BANKA1_AD, ACIKLAMA2, KART_TRH, FVR "
                   "FROM cari_ustblg WHERE RCN = 2"),
              QStringList{"0|A1-4|A1-20||||2026-04-06|0"});
    EXPECT_EQ(movements(), (QStringList{
                               "2|2026-04-06|6|1|BORÇ DEVİR TUTARI|100.00|1|-1|-1|-1|-1|-1|-1||1",
                               "3|2026-04-06|6|1|BORÇ DEVİR TUTARI|50.00|1|-1|-1|-1|-1|-1|-1||1",
                               "3|2026-04-06|6|2|ALACAK DEVİR TUTARI|20.00|1|-1|-1|-1|-1|-1|-1||1",
                               "5|2026-04-06|6|1|BORÇ DEVİR TUTARI|-30.00|1|-1|-1|-1|-1|-1|-1||1",
                           }));
    // Each movement its own posting group.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT HAREKET_GRUP) FROM cari_hareketleri WHERE HAREKET_GRUP > 0").toInt(), 4);
    // A carried-over amount is no movement anyone typed: no audit row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_hareketleri_hareket").toInt(), 0);
}

TEST_F(AccountImport, AFailingMovementTakesItsRowBackAndNoMore)
{
    ASSERT_TRUE(exec("CREATE TRIGGER no_credit BEFORE INSERT ON cari_hareketleri WHEN NEW.HAREKET_TURU = 2 "
                     "BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    Staging s;
    s.stage(sheet({row("B1", "Önce", "YENİ", 10.0), row("B2", "Bozuk", "BAŞKA", 10.0, 5.0),
                   row("B3", "Sonra", "YENİ", 1.0)}));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    const account_import::ImportResult r = s.importRows();
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(statuses(s), (QStringList{"Eklendi", "!Başarısız", "Eklendi"}));
    EXPECT_EQ(s.rowsLeft(), 1);
    EXPECT_EQ(r.end.left.text(), "\r\nAktarılamayan kayıt : 1 (satır 3)");
    // The failed row's group, card, debit movement and ids went back with it.
    EXPECT_EQ(rows("SELECT c.CARIKODU, g.GRUPADI FROM cari_ustblg c JOIN cari_gruplari g ON g.GRP_ID = c.MGRP_ID "
                   "ORDER BY c.RCN"),
              (QStringList{"B1|YENİ", "B3|YENİ"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_gruplari WHERE GRUPADI = 'BAŞKA'").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_hareketleri").toInt(), 2);
    EXPECT_EQ(rows("SELECT RCN FROM cari_ustblg ORDER BY RCN"), (QStringList{"1", "2"}));
}

// A code that cannot be looked up is a row not written, never one already
// defined: the import then says what it left out.
TEST_F(AccountImport, ACodeThatCannotBeLookedUpIsCountedAsNotWritten)
{
    Staging s;
    s.stage(sheet({row("C1", "Bir", "GRUP", 1.0)}));
    ASSERT_TRUE(exec("ALTER TABLE cari_ustblg RENAME COLUMN CARIKODU TO CARIKODU_X"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    account_import::ImportResult r;
    {
        testmain::ExpectedErrorLogs errors;
        r = s.importRows();
    }
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.defined, 0);
    EXPECT_EQ(statuses(s), QStringList{"!Başarısız"});
}

// A unit that cannot start writes nothing, and every row says so.
TEST_F(AccountImport, AUnitThatCannotStartMarksEveryRowNotWritten)
{
    Staging s;
    s.stage(sheet({row("D1", "Bir", "GRUP", 1.0), row("D2", "İki", "GRUP")}));
    ASSERT_TRUE(exec("BEGIN"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    account_import::ImportResult r;
    {
        testmain::ExpectedErrorLogs errors;
        r = s.importRows();
    }
    ASSERT_TRUE(exec("ROLLBACK"));
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(statuses(s), (QStringList{"!Başarısız", "!Başarısız"}));
    EXPECT_TRUE(r.end.failed);
    EXPECT_EQ(r.end.left.text(), "\r\nAktarılamayan kayıt : 2 (satır 2, 3)");
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_ustblg WHERE CARIKODU LIKE 'D%'").toInt(), 0);
}

TEST_F(AccountImport, XlsAndXlsxOfTheSameRowsGiveTheSameCards)
{
    const QList<Line> lines = {row("X1", "Bir", "GRUP", 12.5, QStringLiteral("3,25")), row("X2", "İki", "GRUP")};
    QStringList made[2];
    for (int xlsx = 0; xlsx < 2; ++xlsx) {
        exec("DELETE FROM cari_ustblg");
        exec("DELETE FROM cari_hareketleri");
        Staging s;
        s.stage(sheet(lines, xlsx == 1));
        s.importRows();
        made[xlsx] = rows("SELECT c.CARIKODU, c.UNVANI, c.ADRES1, c.VERGI_DR, group_concat(CASE WHEN m.ID IS NOT NULL THEN printf('%.2f', m.TUTAR) END) "
                          "FROM cari_ustblg c LEFT JOIN cari_hareketleri m ON m.MRID = c.RCN "
                          "GROUP BY c.RCN ORDER BY c.RCN");
    }
    EXPECT_EQ(made[0], (QStringList{"X1|Bir|X1-4|X1-20|12.50,3.25", "X2|İki|X2-4|X2-20|"}));
    EXPECT_EQ(made[0], made[1]);
}

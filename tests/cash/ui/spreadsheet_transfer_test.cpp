// Spreadsheet transfer of the cash and bank books on a real company: the
// books' own export read back into the same rows, a sheet with the rows
// that used to go wrong (no date, an empty type, "bank / branch" texts, an
// unknown currency code), a failing row written alone, and a damaged file
// refused with nothing written.
#include "cash/spreadsheet_transfer.h"
#include "cash/ui/eximport.h"
#include "cash/ui/tarih_secim.h"
#include "core/globals.h"
#include "core/money.h"
#include "core/schema.h"
#include "core/sheet_amounts.h"
#include "core/ui/main_commands.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/export/exporter.h"
#include "cash_windows_fixture.h"
#include "support/key_steps.h"
#include "support/opened_urls.h"
#include "support/rows_left.h"
#include "support/scripted_prompts.h"
#include "support/test_main.h"
#include "support/window_steps.h"
#include "core/ui/entry_grid.h"

#include <QApplication>
#include <QCheckBox>
#include "core/ui/date_box.h"
#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTimer>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <memory>

namespace {

using spreadsheet_transfer::Book;
// Each test runs the same road: exportBook or sheet makes an .xlsx file, stageFile puts its lines
// into work.exim (cash) or work.exim2 (bank), write moves them on into Kasam or banka, and rows
// and value read back what arrived. The window tests take the same road through load and
// writeRows, with their messages answered by ScriptedPrompts.
struct Transfer : CashWindowsTest {
    void SetUp() override
    {
        CashWindowsTest::SetUp();
        // exim stages the cash book and exim2 the bank book. Both are made anew so that no staged
        // row of an earlier test counts here; an ASSERT that fails in SetUp also keeps the test
        // body from running.
        for (const char *table : {"exim", "exim2"})
            ASSERT_TRUE(schema::RecreateWorkTable(QLatin1String(table), db::connection()));
    }

    // Only joins the name to the fixture's folder; the file need not exist yet.
    QString path(const QString &name) const { return folder.path() + QLatin1Char('/') + name; }

    // Rows of a statement as "a|b|c" texts.
    QStringList rows(const QString &sql) const
    {
        // The same connection reads the books and the staging tables, which statements here reach
        // under the schema name work.
        QSqlQuery q(db::connection());
        // EXPECT, not ASSERT, because a gtest ASSERT cannot stand in a function that returns a
        // value. A statement that fails is reported with its text and gives an empty list.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            // A NULL cell becomes an empty text, just like ''. Statements that must tell the two
            // apart therefore wrap the column in COALESCE(x, '-').
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The main window's export, its dialog answered with an .xlsx file.
    void exportBook(Book book, const QString &file)
    {
        // Queued before the dialog opens, since the call below does not return while its modal
        // dialog is up; the dialog's own event loop then fires this. The file name is captured by
        // value.
        QTimer::singleShot(0, [file] {
            auto *dialog = qobject_cast<dataexport::ExportDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->setFormat(dataexport::Format::Xlsx);
            dialog->setFileName(file);
            EXPECT_TRUE(dialog->exportNow());
            // Without this the modal dialog would stay up and the call that opened it would never
            // come back.
            dialog->close();
        });
        // true with two empty bounds asks for the whole book: the tests that read an export back
        // expect each of its rows.
        if (book == Book::Cash)
            ASSERT_TRUE(AktarimDialogu("Kasa2Excel", KasaAktarimSql(true, {}, {}), KasaAktarimAlanlari()));
        else
            ASSERT_TRUE(AktarimDialogu("tbanka", BankaAktarimSql(true, {}, {}), BankaAktarimAlanlari()));
        // A failed ASSERT leaves only this helper, not the test that called it; the test then
        // fails again when it reads the file.
        ASSERT_TRUE(QFile::exists(file));
    }

    // Both windows come back as their common base, so a test can loop over the two books with one
    // body. The caller owns the window.
    static std::unique_ptr<EximportWindow> importWindow(Book book)
    {
        if (book == Book::Cash)
            return std::make_unique<Teximport>();
        return std::make_unique<Teximport2>();
    }

    // Stages a file without the window, so no question about rows already staged is asked. Stage
    // adds to the table and does not empty it: the amounts test calls this once for each case and
    // finds the accepted rows together at the end.
    spreadsheet_transfer::StageResult stageFile(Book book, const QString &file)
    {
        const spreadsheet::ReadResult read = spreadsheet::readFirstSheet(file);
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        return spreadsheet_transfer::stage(book, read.sheet);
    }

    // A sheet of texts as a user would type them, the first line its
    // heading; a null QString leaves the cell empty.
    QString sheet(const QString &name, const QList<QStringList> &lines)
    {
        // The heading line sets the number of columns, so it has to be as wide as the rows under
        // it.
        QStandardItemModel model(0, int(lines.front().size()));
        for (const QStringList &line : lines) {
            QList<QStandardItem *> items;
            for (const QString &cell : line)
                items << (cell.isNull() ? new QStandardItem : new QStandardItem(cell));
            model.appendRow(items);
        }
        std::vector<dataexport::Column> columns;
        // The field names and titles are fillers: titles are switched off below, and the heading
        // the import meets is the first line of the model.
        for (int c = 0; c < model.columnCount(); ++c)
            columns.push_back({c, QStringLiteral("C%1").arg(c), QStringLiteral("Başlık %1").arg(c),
                               dataexport::ValueKind::Text, {}});
        const QString file = path(name);
        dataexport::Options options;
        options.withTitles = false;
        EXPECT_TRUE(dataexport::exportTo(dataexport::Format::Xlsx, model, columns, file, options).ok);
        return file;
    }
};

// The rows are picked to be hard to carry: four decimals, the smallest amount of 0.01, quotes and
// a semicolon in a text, Turkish letters, amounts in several currencies on one row, and a missing
// number and description.
TEST_F(Transfer, CashExportReadsBackAsTheSameRows)
{
    ASSERT_TRUE(exec(
        "INSERT INTO Kasam (SN, TARIH, SIRA_NO, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, "
        "ACIKLAMA, CRHID) VALUES "
        "(1, '2026-01-31', '12', 'KİRA', 1234.5678, NULL, NULL, NULL, NULL, NULL, 'Ocak kirası; \"ön\" ödeme', 7),"
        "(2, '2026-02-01', 'A-3', 'MAAŞ', NULL, NULL, NULL, 0.01, 250, NULL, 'Ali''nin maaşı', 0),"
        "(3, '2026-02-01', NULL, 'DÖVİZ', NULL, 99.99, 1500, NULL, NULL, 42, NULL, 0)"));
    // The counter holds the last id given out. The rows above brought their own SN, so it is moved
    // to 3 by hand; otherwise the write would start at an id that is taken.
    ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 3"));
    // Amounts left NULL here come back from the import as 0, and so compare equal only through
    // COALESCE. SN and CRHID are left out because the import changes them on purpose.
    const QString columns = "TARIH, COALESCE(SIRA_NO, ''), TUR, COALESCE(GELIR_TL, 0), COALESCE(GELUR_DM, 0), "
                            "COALESCE(GELIR_USD, 0), COALESCE(GIDER_TL, 0), COALESCE(GIDER_DM, 0), "
                            "COALESCE(GIDER_USD, 0), COALESCE(ACIKLAMA, '')";
    // Read before the export so that the imported copies are compared with the book as it was.
    const QStringList before = rows("SELECT " + columns + " FROM Kasam ORDER BY SN");
    const QString file = path("kasa.xlsx");
    exportBook(Book::Cash, file);

    const auto staged = stageFile(Book::Cash, file);
    EXPECT_TRUE(staged.ok);
    EXPECT_EQ(staged.staged, 3);
    // true asks write to define types that Turler lacks; for the bank book the same argument
    // defines accounts.
    const auto written = spreadsheet_transfer::write(Book::Cash, true);
    EXPECT_EQ(written.end.written, 3);
    EXPECT_TRUE(written.end.complete());

    // New ids, no links to account movements, the same values.
    EXPECT_EQ(rows("SELECT " + columns + " FROM Kasam WHERE SN > 3 ORDER BY SN"), before);
    // The counter stood at 3, so the copies take 4, 5 and 6. The first row's CRHID of 7 must not
    // come along, or the copy would hang on the same account movement as its source.
    EXPECT_EQ(rows("SELECT SN || '|' || CRHID FROM Kasam WHERE SN > 3 ORDER BY SN"),
              (QStringList{"4|0", "5|0", "6|0"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM work.exim").toInt(), 0);
    // Each new type takes the import's kind: empty, usable on either side.
    EXPECT_EQ(rows("SELECT TUR_ADI || '|' || IFNULL(CINSI, 'NULL') FROM Turler "
                   "WHERE TUR_ADI IN ('KİRA', 'MAAŞ', 'DÖVİZ') ORDER BY TUR_ADI"),
              (QStringList{"DÖVİZ|", "KİRA|", "MAAŞ|"}));

    // Written rows left the staging table: a second press writes nothing.
    EXPECT_EQ(spreadsheet_transfer::write(Book::Cash, true).end.written, 0);
    // Three rows from the start and three copies; the second write added none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 6);
}

// The bank book's round trip, with an account name of 51 characters that has to arrive uncut, and
// one deposit and one withdrawal, each with its own currency code.
TEST_F(Transfer, BankExportReadsBackAsTheSameRows)
{
    const QString longBank = "TÜRKİYE CUMHURİYETİ ZİRAAT BANKASI / KIZILAY ŞUBESİ";
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, FIS_NO, ISL_NO, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA, "
                     "MODUL, MODUL_ID) VALUES "
                     "(1, '2026-03-01', 'F1', '001', ?, 1000.25, 1, NULL, NULL, 'yatan', 'KA', 9),"
                     "(2, '2026-03-02', 'F2', '002', 'HALK / ULUS', NULL, NULL, 300, 3, 'çekilen', NULL, NULL)",
                     {longBank}));
    // As for the cash book, the counter follows the ids inserted by hand, so the copies start at
    // 3.
    ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 2"));
    // MODUL and MODUL_ID stay out of the comparison: the import drops them, which is checked
    // separately below.
    const QString columns = "TARIH, FIS_NO, ISL_NO, BANKA, COALESCE(GIRIS, 0), COALESCE(GTIP, 0), "
                            "COALESCE(CIKIS, 0), COALESCE(CTIP, 0), ACIKLAMA";
    const QStringList before = rows("SELECT " + columns + " FROM banka ORDER BY REC_ID");
    const QString file = path("banka.xlsx");
    exportBook(Book::Bank, file);

    EXPECT_EQ(stageFile(Book::Bank, file).staged, 2);
    const auto written = spreadsheet_transfer::write(Book::Bank, false);
    EXPECT_EQ(written.end.written, 2);
    // Ordering by the new ids matches the old order only because rows are written in the order
    // they were staged.
    EXPECT_EQ(rows("SELECT " + columns + " FROM banka WHERE REC_ID > 2 ORDER BY REC_ID"), before);
    // The first row came from module 'KA', yet its copy carries no module and so is not tied to
    // that module's record.
    EXPECT_EQ(rows("SELECT COALESCE(MODUL, '-') FROM banka WHERE REC_ID > 2"), (QStringList{"-", "-"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Firma_Banka_Bilgileri").toInt(), 0);  // not asked to define
}

// A row without a date on the sheet (its date cell empty, or a text that
// is no date) is staged with its other cells, named by its line, and goes
// in once the user gives it a date; a row that holds nothing is no row.
TEST_F(Transfer, CashSheetWithoutDatesAndTypes)
{
    // A null text, which sheet turns into a cell without a value; "" would make a text cell that
    // holds an empty text.
    const QString blank;
    const QString file = sheet("kasa_el.xlsx", {
        {"Tarih", "No", "Tür", "Gelir TL", "Gelir Euro", "Gelir USD", "Gider TL", "Gider Euro", "Gider Usd", "Açıklama"},
        {"01.03.2026", "1", "kira", "1.234,56", "0", "", "", "", "", "elle yazılmış"},
        {blank, "2", "BOŞ", "5", "", "", "", "", "", "ilk hücresi boş"},
        {"31.02.2026", "3", "KİRA", "7", "", "", "", "", "", "tarihsiz"},
        {blank, blank, blank, blank, blank, blank, blank, blank, blank, blank},
        {"2.3.2026", "4", "  ", "", "", "", "8", "", "", "türü boş"},
    });
    // A type already defined, in capitals and with a kind of its own, to be matched by the sheet's
    // small-letter "kira".
    ASSERT_TRUE(exec("INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('KİRA', 'GİDER')"));
    const auto staged = stageFile(Book::Cash, file);
    EXPECT_EQ(staged.staged, 4);
    EXPECT_EQ(staged.left.text(), "\r\nTarihi okunamayan satır (tarihsiz alındı; tarihi girilince aktarılır) : 2 "
                                  "(satır 3, 4)");
    // A zero amount stays empty.
    EXPECT_EQ(rows("SELECT COALESCE(TARIH, '-'), TUR, COALESCE(GELIR_TL, '-'), COALESCE(GELUR_DM, '-'), SHEET_LINE "
                   "FROM work.exim ORDER BY SN"),
              (QStringList{"2026-03-01|kira|1234.56|-|2", "-|BOŞ|5|-|3", "-|KİRA|7|-|4", "2026-03-02||-|-|6"}));

    auto written = spreadsheet_transfer::write(Book::Cash, true);
    EXPECT_EQ(written.end.written, 2);
    EXPECT_EQ(written.end.left.text(), "\r\nAktarılmayan kayıt (tarihi boş) : 2 (satır 3, 4)");
    // In SQL, joining with || gives NULL as soon as one part is NULL, so full texts here also
    // prove that empty amounts were written as 0 and not as NULL.
    EXPECT_EQ(rows("SELECT TARIH || '|' || TUR || '|' || GELIR_TL || '|' || GELUR_DM || '|' || GIDER_TL FROM Kasam "
                   "ORDER BY SN"),
              (QStringList{"2026-03-01|kira|1234.56|0.0|0.0", "2026-03-02||0.0|0.0|8.0"}));
    // "kira" is "KİRA" already; an empty type, or one of a row left, is never offered.
    EXPECT_EQ(rows("SELECT TUR_ADI FROM Turler ORDER BY TUR_ADI"), QStringList{"KİRA"});

    // Given its date in the list, the row goes in whole; the other still waits.
    ASSERT_TRUE(exec("UPDATE work.exim SET TARIH = '2026-03-05' WHERE SHEET_LINE = 4"));
    written = spreadsheet_transfer::write(Book::Cash, true);
    EXPECT_EQ(written.end.written, 1);
    EXPECT_EQ(written.end.left.text(), "\r\nAktarılmayan kayıt (tarihi boş) : 1 (satır 3)");
    // Ids 1 and 2 went to the rows of the first write, so the row that waited takes 3.
    EXPECT_EQ(rows("SELECT TARIH || '|' || TUR || '|' || GELIR_TL || '|' || ACIKLAMA FROM Kasam WHERE SN = 3"),
              QStringList{"2026-03-05|KİRA|7.0|tarihsiz"});
    EXPECT_EQ(rows("SELECT ACIKLAMA FROM work.exim"), QStringList{"ilk hücresi boş"});
}

// Covers how a "bank / branch" text becomes an account: one already defined, one used by two rows,
// one without a branch, one whose bank part is empty, and rows that miss a date or a bank
// altogether.
TEST_F(Transfer, BankSheetSplitsAccountsAndKeepsThemUnique)
{
    const QString file = sheet("banka_el.xlsx", {
        {"Tarih", "Fiş No", "İşlem No", "Banka", "Giriş", "Tür", "Çıkış", "Tür", "Açıklama"},
        {"01.03.2026", "F1", "1", "ZİRAAT / MERKEZ", "100", "1", "", "", "var olan hesap"},
        {"02.03.2026", "F2", "2", "Halk / Ulus", "", "", "50", "4", "bilinmeyen kod"},
        {"03.03.2026", "F3", "3", "Halk / Ulus", "5", "2", "", "", "aynı hesap"},
        {"04.03.2026", "F4", "4", "VAKIF", "5", "3", "", "", "şubesiz"},
        {"tarih yok", "F5", "5", "DENİZ / KADIKÖY", "5", "1", "", "", "tarihsiz: staged without a date"},
        {"05.03.2026", "F6", "6", "   ", "5", "1", "", "", "bankasız"},
        {"06.03.2026", "F7", "7", " / Şube", "5", "1", "", "", "banka adı boş"},
    });
    // The account of F1 is there beforehand, so the import must find it instead of adding it
    // again.
    ASSERT_TRUE(exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI) VALUES ('ZİRAAT', 'MERKEZ')"));
    EXPECT_EQ(stageFile(Book::Bank, file).staged, 7);
    // Currency code 4 is not known: the row is staged with that code left empty, and it is not
    // refused.
    EXPECT_EQ(value("SELECT COALESCE(CTIP, '-') FROM work.exim2 WHERE FIS_NO = 'F2'").toString(), "-");

    const auto written = spreadsheet_transfer::write(Book::Bank, true);
    // F1 to F4 and F7. A text with a branch but no bank name, as in F7, is not an empty bank and
    // its row goes in.
    EXPECT_EQ(written.end.written, 5);
    EXPECT_EQ(written.end.left.text(), "\r\nAktarılmayan kayıt (tarihi boş) : 1 (satır 6)"
                                       "\r\nAktarılmayan kayıt (bankası boş) : 1 (satır 7)");
    // The unknown code arrives in the book as 0, with the amount of 50 untouched.
    EXPECT_EQ(value("SELECT CAST(CTIP AS INTEGER) || '|' || CIKIS FROM banka WHERE FIS_NO = 'F2'").toString(),
              "0|50.0");
    // "Halk / Ulus" stands on two rows but is defined once, and " / Şube" defines nothing. VAKIF
    // gets an empty branch, not NULL, or "-" would show here. DENİZ comes from F5, the row that
    // still waits for its date.
    EXPECT_EQ(rows("SELECT BANKA_ADI || '|' || COALESCE(SUBE_ADI, '-') FROM Firma_Banka_Bilgileri ORDER BY RID"),
              (QStringList{"ZİRAAT|MERKEZ", "Halk|Ulus", "VAKIF|", "DENİZ|KADIKÖY"}));
    // The rows left wait for a date or a bank.
    EXPECT_EQ(value("SELECT COUNT(*) FROM banka WHERE FIS_NO = 'F6' OR FIS_NO IS NULL").toInt(), 0);
    EXPECT_EQ(rows("SELECT FIS_NO FROM work.exim2 ORDER BY REC_ID"), (QStringList{"F5", "F6"}));

    using Pair = std::pair<QString, QString>;
    // The cut is made at the first slash that stands apart: "A / B / C" gives "A" and "B / C". A
    // slash with no space around it belongs to the name, so "A/B" stays whole, while one at the
    // very start or end leaves that side empty.
    const std::pair<QString, Pair> splits[] = {
        {"A / B / C", {"A", "B / C"}}, {"VAKIF /", {"VAKIF", ""}}, {"/ Şube", {"", "Şube"}},
        {"A/B", {"A/B", ""}},          {" / ", {"", ""}},
    };
    for (const auto &[text, parts] : splits)
        EXPECT_EQ(spreadsheet_transfer::splitAccount(text), parts) << text.toStdString();
}

// One write is one unit. The second of three rows is refused by the database, and the first,
// already inserted by then, has to go back as well.
TEST_F(Transfer, AFailureInTheMiddleLeavesNothingWrittenAndEveryRowStaged)
{
    // RAISE(ABORT) undoes only the statement that hit it, not the inserts before it. An empty
    // Kasam afterwards therefore shows that write itself rolled back.
    ASSERT_TRUE(exec("CREATE TRIGGER refuse_one BEFORE INSERT ON Kasam WHEN NEW.ACIKLAMA = 'bozuk' "
                     "BEGIN SELECT RAISE(ABORT, 'bozuk satır'); END"));
    for (const char *text : {"bir", "bozuk", "üç"})
        ASSERT_TRUE(exec("INSERT INTO work.exim (TARIH, TUR, GELIR_TL, ACIKLAMA) VALUES ('2026-03-01', 'YENİ', 1, ?)",
                         {QString::fromUtf8(text)}));
    ScriptedPrompts prompts;
    // One answer, for the error message that write shows by itself.
    prompts.answer(prompt::Ok);
    const auto written = spreadsheet_transfer::write(Book::Cash, true);
    EXPECT_EQ(written.end.written, 0);
    EXPECT_TRUE(written.end.failed);
    // These rows were inserted without a SHEET_LINE, so the message counts them as rows added in
    // the list and names no line numbers.
    EXPECT_EQ(written.end.left.text(), "\r\nAktarılamayan kayıt : 3 (listede eklenen 3 satır)");
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked().front().kind, prompt::Kind::Error);
    // The unit went back whole: no row, no new type, nothing taken out of
    // the staging table, and the id counter where it was.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Turler WHERE TUR_ADI = 'YENİ'").toInt(), 0);
    // Had the counter kept its step, the later write would leave a gap in the ids.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_Kasam").toInt(), 0);
    EXPECT_EQ(rows("SELECT ACIKLAMA FROM work.exim ORDER BY SN"), (QStringList{"bir", "bozuk", "üç"}));

    // Once the cause is gone the same rows go in together, once.
    ASSERT_TRUE(exec("DROP TRIGGER refuse_one"));
    // Forgets the error already shown, so that the last check speaks of the second write alone.
    prompts.clear();
    EXPECT_EQ(spreadsheet_transfer::write(Book::Cash, true).end.written, 3);
    // Ids begin at 1 because the failed attempt used none up.
    EXPECT_EQ(rows("SELECT SN || '|' || ACIKLAMA FROM Kasam ORDER BY SN"), (QStringList{"1|bir", "2|bozuk", "3|üç"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM work.exim").toInt(), 0);
    EXPECT_TRUE(prompts.asked().empty());
}

// A staged row that would take its day's kept cash sum past the range is
// named by its line on the sheet (blank lines before it) at the end and
// stays staged, its new type with it; the rows before and after it go in.
TEST_F(Transfer, ARowTakingItsDayPastTheRangeIsNamedByLineAndTheOthersGoIn)
{
    // The day starts 1000 below 500,000,000,000, so 500 more still fits and a further 600 does
    // not.
    ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL) VALUES (1, '2026-03-01', 'KİRA', 499999999000)"));
    ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 1"));
    const QString blank;
    const QString file = sheet("gun_siniri.xlsx", {
        {"Tarih", "No", "Tür", "Gelir TL", "Gelir Euro", "Gelir USD", "Gider TL", "Gider Euro", "Gider Usd", "Açıklama"},
        {blank, blank, blank, blank, blank, blank, blank, blank, blank, blank},
        {"01.03.2026", blank, "KİRA", "500", blank, blank, blank, blank, blank, "bir"},
        {blank, blank, blank, blank, blank, blank, blank, blank, blank, blank},
        {"01.03.2026", blank, "YENİ", "600", blank, blank, blank, blank, blank, "iki"},
        {"02.03.2026", blank, "KİRA", "600", blank, blank, blank, blank, blank, "üç"},
        {"01.03.2026", blank, "KİRA", blank, blank, blank, "100", blank, blank, "dört"},
    });
    ASSERT_EQ(stageFile(Book::Cash, file).staged, 4);
    Teximport window;
    window.show();
    ScriptedPrompts prompts;
    // Yes to the question before the write, Ok to the message at its end.
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    window.writeRows();
    EXPECT_EQ(prompts.last().text, "\r\nKayıtların bir kısmı aktarılmadı.\r\n\r\nAktarılan kayıt : 3"
                                   "\r\nAktarılmayan kayıt (günün kasa toplamı sınırı aşar) : 1 (satır 5)"
                                   "\r\n\r\nAktarılmayan kayıtlar listede bırakıldı.");
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
    EXPECT_EQ(prompts.asked().size(), 2u);
    // "üç" has id 3, directly after "bir", so the row left behind used no id. "dört" is an
    // expense, hence -100.
    EXPECT_EQ(rows("SELECT SN, TARIH, ACIKLAMA, GELIR_TL - GIDER_TL FROM Kasam WHERE SN > 1 ORDER BY SN"),
              (QStringList{"2|2026-03-01|bir|500", "3|2026-03-02|üç|600", "4|2026-03-01|dört|-100"}));
    // The totals are kept in ten-thousandths: 499,999,999,000 + 500 - 100 = 499,999,999,400, which
    // is stored as 4999999994000000. The 600 of the other day is stored as 6000000.
    EXPECT_EQ(rows("SELECT DAY, NET_TL FROM cash_day_totals ORDER BY DAY"),
              (QStringList{"2026-03-01|4999999994000000", "2026-03-02|6000000"}));
    EXPECT_EQ(rows("SELECT ACIKLAMA FROM work.exim"), QStringList{"iki"});
    // YENİ is used by the waiting row alone, so it must not be defined yet.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Turler WHERE TUR_ADI = 'YENİ'").toInt(), 0);
    // "iki" is still in the list, so closing asks first.
    prompts.answer(prompt::Yes);
    window.close();
}

// Sheet cells that are no amount, or one beyond Money's range, refuse
// their row by its sheet line; the book and its day totals never see them.
TEST_F(Transfer, AmountsThatAreNoAmountRefuseTheirRowByLine)
{
    // The kind of value in cell matters: a double is exported as a number cell and a QString as a
    // text cell, so both ways of reading an amount are covered.
    struct Case {
        QVariant cell;
        const char *staged;  // GELIR_TL as staged, nullptr: refused
    };
    // In texts the dot groups and the comma starts the decimals: "1.234,56" is 1234.56, while
    // "1,234.56" is refused instead of guessed at. 500000000000.0 is already out of range. An
    // empty cell is no error and is staged without an amount. The index of a case serves as its
    // SIRA_NO, so adding one in the middle shifts the numbers expected below.
    const QList<Case> cases = {
        {QStringLiteral("inf"), nullptr},
        {QStringLiteral("NaN"), nullptr},
        {QStringLiteral("1,234.56"), nullptr},
        {QStringLiteral("on beş lira"), nullptr},
        {1e20, nullptr},
        {QStringLiteral("1e20"), nullptr},
        {-9.5e14, nullptr},
        {QStringLiteral("99.999.999.999.999,99"), nullptr},  // once stored as ...,96
        {500000000000.0, nullptr},
        {QStringLiteral("1.234,56"), "1234.56"},
        {QStringLiteral("12.345,5"), "12345.5"},
        {499999986419.93, "499999986419.93"},  // the day at the top of the range
        {-12.25, "-12.25"},
        {QString(), "-"},
    };
    const QStringList heading = {"Tarih", "No", "Tür", "Gelir TL", "Gelir Euro", "Gelir USD",
                                 "Gider TL", "Gider Euro", "Gider Usd", "Açıklama"};
    // Gathers "index|amount" for the accepted cases as the loop goes, to be compared with the
    // whole staging table after it.
    QStringList expected;
    for (int i = 0; i < cases.size(); ++i) {
        // One sheet a case, its amount a number cell or a text cell.
        const QVariant cell = cases.at(i).cell;
        QStandardItemModel model(0, 10);
        QList<QStandardItem *> items;
        for (const QVariant &v : QVariantList{QStringLiteral("01.03.2026"), QString::number(i), QStringLiteral("KİRA"),
                                              cell, QString(), QString(), QString(), QString(), QString(),
                                              QStringLiteral("satır %1").arg(i)}) {
            auto *item = new QStandardItem;
            if (!v.isNull())
                item->setData(v, Qt::EditRole);
            items << item;
        }
        model.appendRow(items);
        std::vector<dataexport::Column> columns;
        // Only the amount column, index 3, can be a number column, and only in the cases that hold
        // a double; the others are exported as text.
        for (int c = 0; c < 10; ++c)
            columns.push_back({c, QStringLiteral("C%1").arg(c), heading.at(c),
                               c == 3 && cell.typeId() == QMetaType::Double ? dataexport::ValueKind::Number
                                                                            : dataexport::ValueKind::Text,
                               {}});
        const QString file = path(QStringLiteral("tutar%1.xlsx").arg(i));
        ASSERT_TRUE(dataexport::exportTo(dataexport::Format::Xlsx, model, columns, file, {}).ok);

        // The table is not emptied between the cases, so the accepted rows pile up in the order of
        // the list.
        const auto staged = stageFile(Book::Cash, file);
        EXPECT_TRUE(staged.ok);
        EXPECT_EQ(staged.left.text(),
                  cases.at(i).staged ? QString()
                                     : "\r\nAlınmayan satır (tutarı geçerli bir sayı olmayan ya da sınırı aşan) : 1 "
                                       "(satır 2)")
            << i;
        EXPECT_EQ(staged.staged, cases.at(i).staged ? 1 : 0) << i;
        if (cases.at(i).staged)
            expected << QStringLiteral("%1|%2").arg(i).arg(QString::fromUtf8(cases.at(i).staged));
    }
    EXPECT_EQ(rows("SELECT SIRA_NO || '|' || COALESCE(GELIR_TL, '-') FROM work.exim ORDER BY SN"), expected);

    const auto written = spreadsheet_transfer::write(Book::Cash, false);
    // Five cases: the four with an amount and the one whose cell was empty, which is written as 0.
    EXPECT_EQ(written.end.written, int(expected.size()));
    EXPECT_TRUE(written.end.complete());
    // The condition drops the row with the empty amount, number 13.
    EXPECT_EQ(rows("SELECT SIRA_NO || '|' || GELIR_TL FROM Kasam WHERE GELIR_TL <> 0 ORDER BY SN"),
              (QStringList{"9|1234.56", "10|12345.5", "11|499999986419.93", "12|-12.25"}));
    // Adding in Money keeps the sum exact and in the unit NET_TL uses. The first three amounts
    // make 499,999,999,999.99, one hundredth below the refused 500,000,000,000; the -12.25 then
    // brings the day to 499,999,999,987.74.
    EXPECT_EQ(value("SELECT NET_TL FROM cash_day_totals WHERE DAY = '2026-03-01'").toLongLong(),
              (Money::fromDouble(1234.56) + Money::fromDouble(12345.5) + Money::fromDouble(499999986419.93)
               - Money::fromDouble(12.25))
                  .raw());
}

// A staged amount the user made into something else in the grid is
// refused by its row's sheet line and stays staged; the others go in.
TEST_F(Transfer, StagedAmountsAreCheckedBeforeAnythingIsWritten)
{
    // The flag tells whether the row goes in. A single comma or dot before the decimals is
    // accepted, and an empty amount is allowed.
    const QList<std::pair<QVariant, bool>> cases = {
        {QStringLiteral("12,5"), true}, {QStringLiteral("on"), false}, {1e20, false},
        {QStringLiteral("7.25"), true}, {QStringLiteral("inf"), false}, {QVariant(), true},
    };
    for (int i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(exec("INSERT INTO work.exim2 (TARIH, FIS_NO, BANKA, GIRIS, GTIP, SHEET_LINE) "
                         "VALUES ('2026-03-01', ?, 'HALK', ?, 1, ?)",
                         {QString::number(i), cases.at(i).first, 10 + 2 * i}));
    const auto written = spreadsheet_transfer::write(Book::Bank, false);
    EXPECT_EQ(written.end.written, 3);
    EXPECT_EQ(written.end.left.text(), "\r\nAktarılmayan kayıt (tutarı geçerli bir sayı olmayan ya da sınırı aşan) : 3 "
                                       "(satır 12, 14, 18)");
    // "12,5" was text in the staging table and reaches the book as the number 12.5; the empty
    // amount reads as 0.00.
    EXPECT_EQ(rows("SELECT printf('%s|%.2f', FIS_NO, COALESCE(GIRIS, 0)) FROM banka ORDER BY REC_ID"),
              (QStringList{"0|12.50", "3|7.25", "5|0.00"}));
    EXPECT_EQ(rows("SELECT FIS_NO FROM work.exim2 ORDER BY REC_ID"), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(sheet_amounts::linesText({2, 3, 5}), "2, 3, 5");
    QList<int> many;
    for (int i = 1; i <= 25; ++i)
        many << i;
    // A long list is cut after 20 lines and the rest is only counted: of 25 lines, 5 are summed
    // up.
    EXPECT_TRUE(sheet_amounts::linesText(many).endsWith("19, 20 ve 5 satır daha"));
}

// "Örnek Dosya" opens the sheet the program folder ships for each book, and
// that sheet is one the import takes whole: its columns are the import's.
TEST_F(Transfer, SampleSheetsAreFoundAndImportWhole)
{
    struct Case {
        Book book;
        const char *file;
        int rows;
        const char *check;  // a statement over what was written
        QStringList written;
    };
    // rows is both the number staged and the number written, so a sample sheet may not hold a line
    // that the import leaves out. The two books use separate tables, so the second round is not
    // disturbed by the first.
    const Case cases[] = {
        {Book::Cash, "Örnek Kasa.xls", 5,
         "SELECT TARIH || '|' || TUR || '|' || printf('%.2f', ifnull(GELIR_TL, 0)) || '|' || "
         "printf('%.2f', ifnull(GIDER_TL, 0)) FROM Kasam ORDER BY SN",
         {"2024-01-02|SATIŞ|1250.50|0.00", "2024-01-02|KİRA|0.00|7500.00", "2024-01-03|TAHSİLAT|0.00|0.00",
          "2024-01-03|ELEKTRİK|0.00|842.35", "2024-01-04|İHRACAT|0.00|0.00"}},
        {Book::Bank, "Örnek Banka.xls", 4,
         "SELECT TARIH || '|' || BANKA || '|' || printf('%.2f', ifnull(GIRIS, 0)) || '|' || "
         "printf('%.2f', ifnull(CIKIS, 0)) FROM banka ORDER BY REC_ID",
         {"2024-01-02|ZİRAAT BANKASI / MERKEZ|15000.00|0.00", "2024-01-03|ZİRAAT BANKASI / MERKEZ|0.00|2500.00",
          "2024-01-04|İŞ BANKASI / ÇARŞI|1000.00|0.00", "2024-01-05|İŞ BANKASI / ÇARŞI|0.00|300.00"}},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.file);
        SCOPED_TRACE(c.file);
        const QString shipped = QStringLiteral(NORVAN_SAMPLE_DIR "/") + name;
        ASSERT_TRUE(QFile::exists(shipped));
        // QFile::copy does not overwrite, so a copy left by an earlier run would make the next
        // step fail.
        QFile::remove(AppDir + name);
        ASSERT_TRUE(QFile::copy(shipped, AppDir + name));

        OpenedUrls opened;
        // Takes over file addresses so that the click is recorded in opened and no outside program
        // starts.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        const std::unique_ptr<EximportWindow> window = importWindow(c.book);
        window->show();
        ScriptedPrompts prompts;
        window->RzButton2->click();
        // opened lives only for this round of the loop, so the handler is removed before it goes;
        // a later file address would otherwise be sent to a dead object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        EXPECT_TRUE(prompts.asked().empty());
        // The window must open the copy beside the program, not the folder the sample was taken
        // from.
        EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(AppDir + name)});
        window->close();

        // From here on the import works on the same sheet without the window.
        const spreadsheet_transfer::StageResult staged = stageFile(c.book, shipped);
        EXPECT_TRUE(staged.ok);
        EXPECT_EQ(staged.staged, c.rows);
        EXPECT_TRUE(staged.left.isEmpty());
        const spreadsheet_transfer::WriteResult written = spreadsheet_transfer::write(c.book, true);
        EXPECT_EQ(written.end.written, c.rows);
        EXPECT_TRUE(written.end.complete());
        EXPECT_EQ(rows(QString::fromUtf8(c.check)), c.written)
            << rows(QString::fromUtf8(c.check)).join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Transfer, WindowRefusesADamagedFileAndSaysWhatItWrote)
{
    // One row is enough for a good file, which then also serves to make the damaged one.
    ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL) VALUES (1, '2026-02-01', 'KİRA', 10)"));
    ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 1"));
    const QString good = path("iyi.xlsx");
    exportBook(Book::Cash, good);
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString damaged = path("bozuk.xlsx");
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // An .xlsx file is a zip archive with its directory at the end, so the first half alone cannot
    // be opened as one.
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    // A row already waiting, to show that a file which cannot be read does not cost the user the
    // list.
    ASSERT_TRUE(exec("INSERT INTO work.exim (TARIH, TUR) VALUES ('2026-03-01', 'BEKLEYEN')"));

    Teximport window;
    window.show();
    ScriptedPrompts prompts;
    // Only the error is answered. The file has to be read before the window asks about replacing
    // the staged rows.
    prompts.answer(prompt::Ok);
    window.load(damaged);
    ASSERT_EQ(prompts.asked().size(), 1u);  // no question about the staged rows
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);
    EXPECT_EQ(rows("SELECT TUR FROM work.exim"), QStringList{"BEKLEYEN"});

    // A good file: the staged row is replaced when the user says so.
    prompts.clear();
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    window.load(good);
    EXPECT_EQ(prompts.texts(), (QStringList{"\r\nveri tabanında kayıt var.\r\n\r\nyeni kayıtları üzerine aktarılmadan "
                                            "silinmesini ister misiniz?",
                                            "İşlem Tamamlandı."}));
    // BEKLEYEN is gone and the one row of the exported book has taken its place.
    EXPECT_EQ(window.staging->count(), 1);
    EXPECT_EQ(window.staging->value("TUR").toString(), "KİRA");

    prompts.clear();
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    window.writeRows();
    EXPECT_EQ(prompts.asked().front().caption, "Uyarı");
    EXPECT_EQ(prompts.last().text, "\r\nVeri aktarma işlemi tamamlandı.\r\n\r\nAktarılan kayıt : 1");
    EXPECT_EQ(window.staging->count(), 0);
    // The row from the start and its imported copy.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 2);

    // Nothing staged: nothing asked.
    prompts.clear();
    window.writeRows();
    EXPECT_TRUE(prompts.asked().empty());

    // A sheet with an amount that is no number: both end messages name it.
    const QString odd = sheet("tuhaf.xlsx", {
        {"Tarih", "No", "Tür", "Gelir TL", "Gelir Euro", "Gelir USD", "Gider TL", "Gider Euro", "Gider Usd", "Açıklama"},
        {"01.03.2026", "1", "KİRA", "5", "", "", "", "", "", "iyi"},
        {"01.03.2026", "2", "KİRA", "beş", "", "", "", "", "", "sayı değil"},
    });
    prompts.clear();
    // The write above emptied the list, so this load has nothing to replace and shows only its end
    // message.
    prompts.answer(prompt::Ok);
    window.load(odd);
    EXPECT_EQ(prompts.texts(), QStringList{"İşlem Tamamlandı.\r\n\r\nAlınmayan satır (tutarı geçerli bir sayı olmayan "
                                           "ya da sınırı aşan) : 1 (satır 3)"});
    // The row staged from the sheet's line 2, made into no amount in the
    // list, is named by that line.
    ASSERT_TRUE(exec("UPDATE work.exim SET GELIR_TL = 'yanlış'"));
    // The change was made past the window's own dataset, which has to read the table again to see
    // it.
    window.staging->refresh();
    prompts.clear();
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    window.writeRows();
    // With nothing written but no failure either, the message says that no record went in, which
    // differs from both the complete and the partial ending.
    EXPECT_EQ(prompts.last().text, "\r\nHiçbir kayıt aktarılmadı.\r\n\r\nAktarılan kayıt : 0"
                                   "\r\nAktarılmayan kayıt (tutarı geçerli bir sayı olmayan ya da sınırı aşan) : 1 "
                                   "(satır 2)"
                                   "\r\n\r\nAktarılmayan kayıtlar listede bırakıldı.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM work.exim").toInt(), 1);
    // The refused row is still staged, so the window asks before it closes.
    prompts.answer(prompt::Yes);
    window.close();
}

// A write that took nothing in is never told as done: the failed unit, and
// staged rows that cannot be read.
TEST_F(Transfer, TheWindowNeverTellsAWriteThatTookNothingInAsDone)
{
    ASSERT_TRUE(exec("INSERT INTO work.exim (TARIH, TUR, GELIR_TL, ACIKLAMA) VALUES ('2026-03-01', 'KİRA', 1, 'bozuk')"));
    // No WHEN here, so each insert into Kasam is refused.
    ASSERT_TRUE(exec("CREATE TRIGGER refuse_one BEFORE INSERT ON Kasam BEGIN SELECT RAISE(ABORT, 'bozuk satır'); END"));
    Teximport window;
    window.show();
    window.staging->refresh();
    ScriptedPrompts prompts;
    // Three answers: Yes to start, Ok to the error that write shows itself, and Ok to the window's
    // end message.
    prompts.answer(prompt::Yes).answer(prompt::Ok).answer(prompt::Ok);
    window.writeRows();
    EXPECT_EQ(prompts.last().text, "\r\nVeri aktarma işlemi yapılamadı.\r\n\r\nAktarılan kayıt : 0"
                                   "\r\nAktarılamayan kayıt : 1 (listede eklenen 1 satır)"
                                   "\r\n\r\nAktarılmayan kayıtlar listede bırakıldı.");
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);

    ASSERT_TRUE(exec("DROP TRIGGER refuse_one"));
    // With the column renamed, reading the staged rows fails before a single one can be written.
    // This is another path than the insert refused above.
    ASSERT_TRUE(exec("ALTER TABLE work.exim RENAME COLUMN ACIKLAMA TO ACIKLAMA_X"));
    prompts.clear();
    prompts.answer(prompt::Yes).answer(prompt::Ok).answer(prompt::Ok);
    {
        // Lives only for this one write, so that the error logs it provokes are expected here and
        // nowhere else.
        testmain::ExpectedErrorLogs errors;
        window.writeRows();
    }
    EXPECT_EQ(prompts.last().text, "\r\nAktarılacak kayıtlar okunamadı.\r\n\r\nHiçbir kayıt aktarılmadı.");
    // Neither the refused insert nor the failed read left anything in the book.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 0);
    prompts.answer(prompt::Yes);
    window.close();
}

// The rows an import leaves in the list wait there: Esc, F12 and the close
// box ask first, and No keeps the window with its rows.
TEST_F(Transfer, RowsLeftInTheListAreAskedForBeforeTheWindowCloses)
{
    for (Book book : {Book::Cash, Book::Bank}) {
        const bool cash = book == Book::Cash;
        SCOPED_TRACE(cash ? "cash" : "bank");
        // The undated row stays.
        ASSERT_TRUE(exec(cash ? "INSERT INTO work.exim (TARIH, TUR, GELIR_TL, SHEET_LINE) "
                                "VALUES ('2026-03-01', 'KİRA', 5, 2), (NULL, 'KİRA', 6, 3)"
                              : "INSERT INTO work.exim2 (TARIH, FIS_NO, BANKA, GIRIS, GTIP, SHEET_LINE) "
                                "VALUES ('2026-03-01', 'F1', 'ZİRAAT', 5, 1, 2), (NULL, 'F2', 'ZİRAAT', 6, 1, 3)"));
        const std::unique_ptr<EximportWindow> window = importWindow(book);
        // The keys typed below go to whatever has the focus, so the window has to be the active
        // one first.
        ASSERT_TRUE(showActive(*window));
        ScriptedPrompts prompts;
        prompts.answer(prompt::Yes).answer(prompt::Ok);
        window->writeRows();
        EXPECT_TRUE(prompts.last().text.endsWith("Aktarılmayan kayıtlar listede bırakıldı.")) << prompts.last().text.toStdString();
        // The dated row was written, and the one without a date is what the window has to ask
        // about.
        EXPECT_EQ(window->staging->count(), 1);

        expectEveryWayOutAsksOverRowsLeft(*window, prompts);
        // Answering No on each way out may not touch the row either.
        EXPECT_EQ(window->staging->count(), 1);
        prompts.clear();
        // This time Yes, which lets Esc close the window.
        prompts.answer(prompt::Yes);
        typeSteps({"Esc"});
        EXPECT_FALSE(window->isVisible());

        // Once the list is empty, nothing is asked.
        ASSERT_TRUE(exec(cash ? "DELETE FROM work.exim" : "DELETE FROM work.exim2"));
        // Closing only hid the window, so the same object can be shown again.
        ASSERT_TRUE(showActive(*window));
        prompts.clear();
        typeSteps({"Esc"});
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(prompts.asked().empty());
    }
}

// Corrections typed into the staging grid of either import, on whatever has
// the focus, then the staged rows read back: the grid takes no new row and
// never reaches the keys.
TEST_F(Transfer, TypingIntoTheStagingGrid)
{
    // The untouched row as it is read back. The empty place is a NULL amount on the other side:
    // GIDER_TL for cash, CIKIS for the bank.
    const QString cashRow = "1|2026-03-01|7|KİRA|5||ilk";
    const QString bankRow = "1|2026-03-01|F1|ZİRAAT|100|1||nakit";
    struct Case {
        const char *what;
        Book book;
        const char *first;  // the cell the cursor starts on
        // A step that starts with "=" types the text after it; the others are key names.
        QStringList steps;
        QStringList rows;   // cash SN|TARIH|SIRA_NO|TUR|GELIR_TL|GIDER_TL|ACIKLAMA, bank REC_ID|TARIH|FIS_NO|BANKA|GIRIS|GTIP|CIKIS|ACIKLAMA
        QStringList asked;  // a piece of each refusal shown, answered Ok
    };
    // Enter moves on to the next cell: from FIS_NO three of them pass ISL_NO and BANKA and reach
    // GIRIS, and a "U" in the currency cell is stored as 3. After a refusal Esc drops the typed
    // text, so F12 can close the window with the old value kept.
    const Case cases[] = {
        {"a corrected type and amount are saved on closing", Book::Cash, "TUR",
         {"=MAAŞ", "Enter", "=12,50", "Enter", "F12"}, {"1|2026-03-01|7|MAAŞ|12.5||ilk"}},
        {"Enter past the last row's last cell adds no row", Book::Cash, "ACIKLAMA",
         {"=son", "Enter", "Enter", "F12"}, {"1|2026-03-01|7|KİRA|5||son"}},
        {"an amount that is no number is refused, never stored", Book::Cash, "GIDER_TL",
         {"=abc", "Enter", "Esc", "F12"}, {cashRow}, {"\"abc\""}},
        {"a bank row's number, amount and currency", Book::Bank, "FIS_NO",
         {"=F9", "Enter", "Enter", "Enter", "=250", "Enter", "=U", "Enter", "F12"},
         {"1|2026-03-01|F9|ZİRAAT|250|3||nakit"}},
        {"a deposit typed with a minus is refused", Book::Bank, "GIRIS",
         {"=-5", "Enter", "Esc", "F12"}, {bankRow}, {"eksi"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool cash = c.book == Book::Cash;
        // Each case inserts its row with id 1, so the row of the case before has to be gone.
        ASSERT_TRUE(exec("DELETE FROM work.exim"));
        ASSERT_TRUE(exec("DELETE FROM work.exim2"));
        ASSERT_TRUE(exec(cash ? "INSERT INTO work.exim (SN, TARIH, SIRA_NO, TUR, GELIR_TL, ACIKLAMA) "
                                "VALUES (1, '2026-03-01', '7', 'KİRA', 5, 'ilk')"
                              : "INSERT INTO work.exim2 (REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, ACIKLAMA) "
                                "VALUES (1, '2026-03-01', 'F1', 'ZİRAAT', 100, 1, 'nakit')"));
        const std::unique_ptr<EximportWindow> window = importWindow(c.book);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The key column must be out of reach of the cursor, since a changed key would no longer
        // point at the staged row.
        const QStringList reachable = window->grid->reachableFields();
        EXPECT_FALSE(reachable.contains(cash ? "SN" : "REC_ID"));
        EXPECT_TRUE(reachable.contains("TARIH"));
        window->grid->focusField(QLatin1String(c.first));
        {
            ScriptedPrompts prompts;
            // Answers are used in the order given: first one Ok for each refusal, then the Yes for
            // the question on closing.
            for (int i = 0; i < int(c.asked.size()); ++i)
                prompts.answer(prompt::Ok);
            prompts.answer(prompt::Yes);  // the row waiting in the list
            typeSteps(c.steps);
            const QStringList shown = prompts.texts();
            // ASSERT, because the loop below reads shown by index and may not run past its end.
            ASSERT_EQ(shown.size(), c.asked.size() + 1);
            for (int i = 0; i < c.asked.size(); ++i)
                EXPECT_TRUE(shown[i].contains(c.asked[i])) << shown[i].toStdString();
            EXPECT_EQ(shown.last(), kRowsLeftQuestion);
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(rows(cash ? "SELECT SN, TARIH, SIRA_NO, TUR, GELIR_TL, GIDER_TL, ACIKLAMA FROM work.exim ORDER BY SN"
                            : "SELECT REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, CIKIS, ACIKLAMA FROM work.exim2 "
                              "ORDER BY REC_ID"),
                  c.rows);
    }
}

// Checks the range dialog that the exports use: a refusal keeps it open and unconfirmed, and
// choosing all records makes the two dates irrelevant.
TEST_F(Transfer, RangeDialogRefusesAnEndBeforeTheStart)
{
    Ttarih_secim dialog;
    dialog.show();
    EXPECT_FALSE(dialog.onaylandi);
    EXPECT_EQ(dialog.DateTimePicker1->date(), kToday);
    // The start stays on kToday, so the range now ends one day before it begins.
    dialog.DateTimePicker2->setDate(kToday.addDays(-1));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    dialog.Tamam->click();
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."});
    EXPECT_FALSE(dialog.onaylandi);
    EXPECT_TRUE(dialog.isVisible());
    // The dates are still the wrong way round; with all records chosen they are not checked, and
    // the same button now confirms and closes the dialog.
    dialog.CheckBox1->setChecked(true);
    dialog.Tamam->click();
    EXPECT_TRUE(dialog.onaylandi);
    EXPECT_TRUE(dialog.tumKayitlar);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace

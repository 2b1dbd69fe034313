// The first run from the login window's panel on an empty data root: the
// rows it writes, its refusals, and a failed schema that leaves nothing
// behind so that the first run can be tried again.
#include "core/first_run.h"
#include "core/ui/frm_sifre.h"
#include "core/globals.h"
#include "core/login.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives a test its own program folder, an empty data root inside it and scripted answers for the
// prompts. The folder is declared before the root because the root is built from it. The tests
// fill the window's panel, then compare what was asked with the rows in the sys schema and the
// directories under DbDir.
struct FirstRun : ::testing::Test {
    ProgramFolder folder;
    CompanyFixture root{folder, {.dataRootOnly = true}};
    ScriptedPrompts prompts;

    // A fatal failure in SetUp skips the test body, so no test runs its checks against a data root
    // that was not built.
    void SetUp() override { ASSERT_TRUE(root.ok()) << root.error().toStdString(); }
    // The schema runner is set through a namespace function and outlives the test that set it. An
    // empty function brings back the one that makes the real tables; without this reset a failing
    // runner would leak into the next test.
    void TearDown() override { first_run::setSchemaRunner({}); }

    // Overwrites all five fields, so one window can be filled again after a refusal. The click is
    // delivered synchronously: when this returns, the attempt is over and its prompts have been
    // answered, which is why answers have to be queued before the call.
    void fill(Tfrmsifre &w, const QString &sno, const QString &sadi, const QString &kadi, const QString &p1,
              const QString &p2)
    {
        w.qsno->setText(sno);
        w.qsadi->setText(sadi);
        w.qkadi->setText(kadi);
        w.qparola->setText(p1);
        w.qparola2->setText(p2);
        QTest::mouseClick(w.btnTamam, Qt::LeftButton);
    }
    // The table name becomes part of the SQL text, since a name cannot be bound as a parameter.
    // Pass it without the schema; "sys." is added here.
    int count(const char *table) const
    {
        return root.value(QStringLiteral("SELECT count(*) FROM sys.%1").arg(QString::fromLatin1(table))).toInt();
    }
};

TEST_F(FirstRun, MakesTheCompanyAndTheAdministrator)
{
    Tfrmsifre w;
    w.show();
    ASSERT_TRUE(w.qpnl1->isVisible());
    // QWidget::focusWidget() gives the child that last asked for focus within this window, so the
    // check holds even when the window is not the active one.
    EXPECT_EQ(w.focusWidget(), w.qsno);
    EXPECT_FALSE(w.edtUname->isEnabled());
    EXPECT_FALSE(w.edtUPass->isEnabled());
    EXPECT_FALSE(w.grid->isEnabled());
    // The first five main buttons are off; "HAKKINDA" stays.
    for (const char *button : {"btnGiris", "btnVazgec", "btnSirketIslemleri", "btnKullaniciIslemleri",
                               "btnDigerIslemler", "btnHakkinda"})
        EXPECT_EQ(w.findChild<QWidget *>(QString::fromLatin1(button))->isEnabled(),
                  QByteArray(button) == "btnHakkinda")
            << button;

    // The stray blanks and apostrophes are the point of this input. " 007 " is stored as "007",
    // trimmed but with its zeros, so the number is kept as text. The company name loses its outer
    // blanks and keeps its quotes, while the user name loses both: " yön'etici " becomes
    // "yönetici".
    fill(w, QStringLiteral(" 007 "), QStringLiteral(" Deneme 'Ticaret' "), QStringLiteral(" yön'etici "),
         QStringLiteral("Şifre 1"), QStringLiteral("Şifre 1"));
    // No answer was queued, so a successful run must not ask anything. The texts are printed to
    // show what was asked if it did.
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w.qpnl1->isVisible());
    EXPECT_TRUE(w.edtUname->isEnabled());
    EXPECT_EQ(w.edtUname->text(), QStringLiteral("yönetici"));
    EXPECT_EQ(w.focusWidget(), w.edtUPass);
    EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("btnGiris"))->isEnabled());

    // The counter row has moved to 1, and the same number is the new user's ID below.
    EXPECT_EQ(root.value(QStringLiteral("SELECT REC_ID FROM sys.ref_Users")).toInt(), 1);
    // The row is read by position, so these checks also fix the column order of sys.Users: ID,
    // name, MD5 hex of the password exactly as typed, then NULL, 0 and 1.
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM sys.Users")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("yönetici"));
    EXPECT_EQ(q.value(2).toString(), MD5HexString(QStringLiteral("Şifre 1")));
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_EQ(q.value(4).toInt(), 0);
    EXPECT_EQ(q.value(5).toInt(), 1);
    // Compares two counts rather than a fixed number, so adding a form does not break the test.
    // Only rows with all five rights set are counted, so one missing right makes the counts
    // differ. Both being zero is ruled out, because a run without forms is refused.
    EXPECT_EQ(root.value(QStringLiteral("SELECT count(*) FROM sys.UserRights WHERE User_ID = 1 AND Enterx = 1 "
                                        "AND Insx = 1 AND Delx = 1 AND Updx = 1 AND Repx = 1"))
                  .toInt(),
              root.value(QStringLiteral("SELECT count(*) FROM sys.UserForms")).toInt());
    EXPECT_EQ(root.value(QStringLiteral("SELECT AD FROM sys.Kblg WHERE KOD = '007'")).toString(),
              QStringLiteral("Deneme 'Ticaret'"));
    // No row links the administrator to the company, yet the company is still listed and can be
    // logged in to below.
    EXPECT_EQ(count("users2kblg"), 0);
    EXPECT_TRUE(QFileInfo::exists(DbDir + QStringLiteral("007/company.db")));
    {
        // The company holds the whole schema, not just an empty database.
        QSqlDatabase company = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first_run_company"));
        company.setDatabaseName(DbDir + QStringLiteral("007/company.db"));
        ASSERT_TRUE(company.open());
        const QStringList tables = company.tables();
        // Two table names stand for the whole schema. They are compared without regard to case, as
        // SQLite treats table names.
        for (const char *table : {"Kasam", "cari_hareketleri"})
            EXPECT_TRUE(tables.contains(QString::fromLatin1(table), Qt::CaseInsensitive)) << table;
        company.close();
    }
    // Has to come after the block above: removeDatabase() warns and leaves queries broken while a
    // QSqlDatabase copy of that connection is still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("first_run_company"));
    // The login below needs a company in the list, so the test stops here if there is none.
    ASSERT_EQ(w.companyCount(), 1);

    // The administrator logs in to the new company.
    w.edtUPass->setText(QStringLiteral("Şifre 1"));
    // Enter in the password field performs the login, and the result can be read from the window
    // and from the global CompanyCode straight afterwards.
    QTest::keyClick(w.edtUPass, Qt::Key_Return);
    EXPECT_TRUE(w.klnc_SDR);
    EXPECT_EQ(CompanyCode, QStringLiteral("007"));
}

TEST_F(FirstRun, WithoutACounterRowTheUserIsOne)
{
    // With the counter row gone there is nothing to count up from. The user still gets ID 1, and
    // the run does not put the row back, so the table stays empty.
    root.exec(QStringLiteral("DELETE FROM sys.ref_Users"));
    Tfrmsifre w;
    w.show();
    fill(w, QStringLiteral("1"), QStringLiteral("Bir"), QStringLiteral("admin"), QStringLiteral("x"),
         QStringLiteral("x"));
    EXPECT_EQ(root.value(QStringLiteral("SELECT UserID FROM sys.Users")).toInt(), 1);
    EXPECT_EQ(count("ref_Users"), 0);
}

TEST_F(FirstRun, RefusalsKeepThePanelAndWriteNothing)
{
    // Builds the expected text around the character that is named. It takes UTF-8 because the
    // emoji needs two UTF-16 units and must appear whole. Only the first unusable character is
    // named: "пароль" gives "п", and "şifre😀" gives "😀" because "ş" is accepted.
    const auto unencodable = [](const char *character) {
        return QStringLiteral("\r\nParolada kullanılamayan bir karakter var: \"%1\"\r\n\r\nParola yalnızca "
                              "Türkçe harfler, rakamlar ve klavyedeki işaretlerden oluşabilir.")
            .arg(QString::fromUtf8(character));
    };
    const QString numeric = QStringLiteral("\r\nŞirket No geçerli bir sayısal değer içermeli.");
    // Each row breaks one rule and names the message and the field that gets the focus. The user
    // name " ' " counts as empty once the apostrophe and blanks are removed. "x" and "x " count as
    // different, so passwords are not trimmed before they are compared.
    const struct {
        const char *sno, *sadi, *kadi, *p1, *p2;
        QString message;
        const char *focus;
    } cases[] = {
        {"1", "A", " ' ", "x", "x", QStringLiteral("\r\nYönetici kullanıcı adı değer içermeli."), "qkadi"},
        {"1", "A", "admin", "x", "", QStringLiteral("\r\nYönetici kullanıcı parolası bir değer içermeli."),
         "qparola"},
        {"1", "A", "admin", "x", "x ",
         QStringLiteral("\r\nYönetici kullanıcı parolası ve paroal doğrulması eşit olmalı!"), "qparola"},
        {"-1", "A", "admin", "x", "x", numeric, "qsno"},
        {"abc", "A", "admin", "x", "x", numeric, "qsno"},
        {"1", "  ", "admin", "x", "x", QStringLiteral("\r\nŞirket için bir isim belirtilmemiş."), "qsadi"},
        // Each of these would be digested as "?".
        {"1", "A", "admin", "пароль", "пароль", unencodable("п"), "qparola"},
        {"1", "A", "admin", "şifre😀", "şifre😀", unencodable("😀"), "qparola"},
    };
    // One window serves all the rows, which works only because a refusal keeps the panel open and
    // usable.
    Tfrmsifre w;
    w.show();
    for (const auto &c : cases) {
        // Drops the prompts of the previous row, so that the list compared below holds this row's
        // alone.
        prompts.clear();
        prompts.answer(prompt::Ok);
        fill(w, QString::fromUtf8(c.sno), QString::fromUtf8(c.sadi), QString::fromUtf8(c.kadi),
             QString::fromUtf8(c.p1), QString::fromUtf8(c.p2));
        // Comparing the whole list also proves that there was exactly one prompt; a second message
        // would fail here.
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.sno << c.kadi;
        EXPECT_TRUE(w.qpnl1->isVisible());
        // The null check turns a lost focus into a readable mismatch instead of a crash.
        EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focus));
    }
    // The mismatch clears both password fields.
    prompts.answer(prompt::Ok);
    fill(w, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("admin"), QStringLiteral("x"),
         QStringLiteral("y"));
    EXPECT_TRUE(w.qparola->text().isEmpty());
    EXPECT_TRUE(w.qparola2->text().isEmpty());
    // Checked once, after all nine refusals, so a row written by any of them would show up here.
    EXPECT_EQ(count("Users"), 0);
    EXPECT_EQ(count("Kblg"), 0);
    EXPECT_FALSE(QFileInfo::exists(DbDir + QStringLiteral("1")));
}

TEST_F(FirstRun, NoFormsOrAFailedSchemaLeavesNothingSoItCanBeTriedAgain)
{
    // Without forms there are no rights to give. The run reports that first and then its general
    // failure, hence the two queued answers.
    root.exec(QStringLiteral("DELETE FROM sys.UserForms"));
    Tfrmsifre w;
    w.show();
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    fill(w, QStringLiteral("5"), QStringLiteral("Beş"), QStringLiteral("admin"), QStringLiteral("x"),
         QStringLiteral("x"));
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("\r\nYetki verilebilecek form bulunamadı!"),
                                            QStringLiteral("\r\nTablo oluşturma işlemi başarısız !")}));
    EXPECT_FALSE(QFileInfo::exists(DbDir + QStringLiteral("5")));

    // One form is enough to get past the first refusal, so the next failure can come from the
    // schema runner alone.
    root.exec(QStringLiteral("INSERT INTO sys.UserForms VALUES ('kasa')"));
    // Makes the directory it is given before it reports failure, so there is something on disk to
    // clean up. A runner that only returned false would not exercise the removal checked below.
    first_run::setSchemaRunner([](const QString &dir) {
        QDir().mkpath(dir);
        return false;
    });
    prompts.clear();
    prompts.answer(prompt::Ok);
    fill(w, QStringLiteral("5"), QStringLiteral("Beş"), QStringLiteral("admin"), QStringLiteral("x"),
         QStringLiteral("x"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("\r\nTablo oluşturma işlemi başarısız !")});
    EXPECT_EQ(count("Users"), 0);
    EXPECT_EQ(count("UserRights"), 0);
    EXPECT_EQ(count("Kblg"), 0);
    // The counter is back at 0 too, so a repeated run starts from the same number as a first one.
    EXPECT_EQ(root.value(QStringLiteral("SELECT REC_ID FROM sys.ref_Users")).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(DbDir + QStringLiteral("5")));
    EXPECT_TRUE(w.qpnl1->isVisible());

    // The third attempt uses the same window and the same number 5 with the real runner. It would
    // be refused or collide if the failed attempts had left a row or a directory behind.
    first_run::setSchemaRunner({});
    prompts.clear();
    fill(w, QStringLiteral("5"), QStringLiteral("Beş"), QStringLiteral("admin"), QStringLiteral("x"),
         QStringLiteral("x"));
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(count("Users"), 1);
    EXPECT_EQ(count("Kblg"), 1);
}

// Records whether the panel was busy at each prompt.
struct BusyAtPrompts : ScriptedPrompts {
    // Must be set before the first prompt, because answer() reads the window's widgets through it.
    const Tfrmsifre *window = nullptr;
    // One entry for each prompt, in the order asked. The inherited clear() does not know this
    // list, so it is emptied separately.
    QList<bool> busy;
    // Looks at the panel before handing the request on, so the state is the one at the moment the
    // prompt appears. The using line below keeps the base class's other answer() overloads
    // callable; this override would otherwise hide them, including the one that queues replies.
    prompt::Answer answer(const prompt::Request &request) override
    {
        // Either sign is enough to count as busy: the waiting label still showing or the button
        // still disabled.
        busy << (window->lblBekle->isVisible() || !window->btnTamam->isEnabled());
        return ScriptedPrompts::answer(request);
    }
    using ScriptedPrompts::answer;
};

TEST(FirstRunBusy, OnlyTheWritingIsBusyAndAFailureIsToldAfterIt)
{
    ProgramFolder folder;
    CompanyFixture root{folder, {.dataRootOnly = true}};
    Tfrmsifre w;
    w.show();
    BusyAtPrompts prompts;
    prompts.window = &w;
    // Varies only the user name: an empty one is refused before any writing, "admin" gets through
    // to it.
    auto fill = [&w](const char *kadi) {
        w.qsno->setText(QStringLiteral("4"));
        w.qsadi->setText(QStringLiteral("Dört"));
        w.qkadi->setText(QString::fromLatin1(kadi));
        w.qparola->setText(QStringLiteral("x"));
        w.qparola2->setText(QStringLiteral("x"));
        QTest::mouseClick(w.btnTamam, Qt::LeftButton);
    };

    // A refusal before the writing starts leaves the panel as it was.
    prompts.answer(prompt::Ok);
    fill("");
    EXPECT_EQ(prompts.busy, QList<bool>{false});

    // The writing is busy; a failed write is rolled back, and once the
    // panel is free again the error window shows, then the failure message.
    bool busyWhileWriting = false;
    // Samples the panel in the middle of the writing, then drops sys.Users and reports success.
    // The failure therefore comes from the later insert of the user, not from the schema step.
    first_run::setSchemaRunner([&](const QString &dir) {
        busyWhileWriting = w.lblBekle->isVisible() && !w.qsno->isEnabled();
        root.exec(QStringLiteral("DROP TABLE sys.Users"));
        return QDir().mkpath(dir);
    });
    // The runner captures locals by reference. This guard is declared after them and so is
    // destroyed first, which removes the runner while they still exist, also when the ASSERT below
    // leaves the test early.
    const auto restore = qScopeGuard([] { first_run::setSchemaRunner({}); });
    prompts.clear();
    prompts.busy.clear();
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    fill("admin");
    EXPECT_TRUE(busyWhileWriting);
    // Has to be an ASSERT, since the next lines index both entries.
    ASSERT_EQ(prompts.asked().size(), 2u) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompts.asked()[0].caption, QStringLiteral("InsertUser"));
    EXPECT_EQ(prompts.asked()[1].text, QStringLiteral("\r\nTablo oluşturma işlemi başarısız !"));
    EXPECT_EQ(prompts.busy, (QList<bool>{false, false}));
    EXPECT_TRUE(w.qpnl1->isVisible());
    // The counter was raised within the failed write, so 0 shows that it was rolled back with the
    // rest.
    EXPECT_EQ(root.value(QStringLiteral("SELECT REC_ID FROM sys.ref_Users")).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(DbDir + QStringLiteral("4")));
}

// The panel typed as a user types it: Enter walks the fields and makes the
// company from the last one; or Tab through them and Enter on "Tamam".
TEST(FirstRunTyped, WithEnterOrTabAndTamam)
{
    // "between" is the key pressed to leave a field; "enterOnTamam" says whether the focus must
    // have reached the button before the final Enter.
    const struct {
        const char *what;
        Qt::Key between;
        bool enterOnTamam;
    } cases[] = {
        {"Enter after each field", Qt::Key_Return, false},
        {"Tab after each field, Enter on Tamam", Qt::Key_Tab, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh data root, because the panel is only for a root without a
        // company.
        ProgramFolder folder;
        CompanyFixture root{folder, {.dataRootOnly = true}};
        ASSERT_TRUE(root.ok()) << root.error().toStdString();
        ScriptedPrompts prompts;
        Tfrmsifre w;
        // QApplication::focusWidget() is null unless a window of the program is active, so showing
        // the window is not enough here.
        ASSERT_TRUE(showActive(w));
        ASSERT_EQ(QApplication::focusWidget(), w.qsno);
        // The list order is the focus order the panel must follow.
        const QList<QLineEdit *> fields{w.qsno, w.qsadi, w.qkadi, w.qparola, w.qparola2};
        const QStringList typed{"12", "Klavye Ticaret", "kasiyer", "gizli", "gizli"};
        for (int i = 0; i < fields.size(); ++i) {
            ASSERT_EQ(QApplication::focusWidget(), fields[i]) << typed[i].toStdString();
            // Types into whatever has the focus, as a keyboard does, and not into fields[i]; the
            // line above has made sure that they are the same.
            QTest::keyClicks(QApplication::focusWidget(), typed[i]);
            // With Enter, the key after the fifth field is held back, since it is the one that
            // submits (4 + 1 < 5 is false). With Tab, the fifth press is needed to move on to the
            // button.
            if (i + 1 < fields.size() || c.between == Qt::Key_Tab)
                QTest::keyClick(QApplication::focusWidget(), c.between);
        }
        if (c.enterOnTamam)
            ASSERT_EQ(QApplication::focusWidget(), w.btnTamam);
        // The same key submits both ways: from the last password field in the first case, from the
        // button in the second.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(w.qpnl1->isVisible());
        EXPECT_EQ(root.value(QStringLiteral("SELECT AD FROM sys.Kblg WHERE KOD = '12'")).toString(),
                  QStringLiteral("Klavye Ticaret"));
        EXPECT_EQ(root.value(QStringLiteral("SELECT UserName FROM sys.Users")).toString(),
                  QStringLiteral("kasiyer"));
        EXPECT_EQ(QApplication::focusWidget(), w.edtUPass);
    }
}

} // namespace

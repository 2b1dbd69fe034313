// The first run's checks and writes. Every statement binds its values; the
// rows of the shared tables commit together or not at all.
#include "core/first_run.h"

#include "core/company_create.h"
#include "core/globals.h"
#include "core/login.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QDir>
#include <QSqlQuery>
#include <QStringList>

namespace first_run {

namespace {

// Turns the panel's five fields into a first company and its administrator, in steps that each
// depend on the one before. Run checks the fields and reads the list of forms without writing
// anything, then builds the company folder through runSchema and puts it into place. After that it
// inserts the user, the rights and the company's row in one transaction on sys, and only a commit
// makes the folder permanent. g_runner is the only state kept between calls; when set, it replaces
// the schema step.
SchemaRunner g_runner;

const QString kDikkat = QStringLiteral("Dikkat");

void warn(const QString &text)
{
    prompt::messageBox(kDikkat, text, prompt::Icon::Warning);
}

void failureMessage()
{
    prompt::messageBox(sirket::kTabloHatasiBaslik, sirket::kTabloHatasi, prompt::Icon::Error);
}

// The settings files and the whole company script in the first-run order.
bool realSchema(const QString &companyDir)
{
    return sirket::SirketTablolariniKur(companyDir, schema::Order::FirstRun) == sirket::Sonuc::Tamam;
}

} // namespace

void setSchemaRunner(SchemaRunner runner)
{
    g_runner = std::move(runner);
}

// An empty std::function tests false, so passing {} to setSchemaRunner brings the real schema
// back.
bool runSchema(const QString &companyDir)
{
    return g_runner ? g_runner(companyDir) : realSchema(companyDir);
}

Result Run(Input &in, const std::function<void(bool)> &busy)
{
    // Calling an empty std::function throws, and busy is empty by default, so the reports go
    // through this wrapper.
    auto setBusy = [&busy](bool on) {
        if (busy)
            busy(on);
    };
    Result r;
    // The cleaned values go back into the caller's input, so the checks below and the rows written
    // later use the same text.
    sirket::GirdileriDuzenle(in.sno, in.sadi);
    in.kadi = login::CleanName(in.kadi);

    if (in.kadi.isEmpty()) {
        warn(QStringLiteral("\r\nYönetici kullanıcı adı değer içermeli."));
        r.focus = Focus::Kadi;
        return r;
    }
    if (in.parola.isEmpty() || in.parola2.isEmpty()) {
        warn(QStringLiteral("\r\nYönetici kullanıcı parolası bir değer içermeli."));
        r.focus = Focus::Parola;
        return r;
    }
    if (in.parola != in.parola2) {
        warn(QStringLiteral("\r\nYönetici kullanıcı parolası ve paroal doğrulması eşit olmalı!"));
        r.focus = Focus::Parola;
        r.clearPasswords = true;
        return r;
    }
    if (!login::PasswordCharactersOk(in.parola)) {
        r.focus = Focus::Parola;
        r.clearPasswords = true;
        return r;
    }
    switch (sirket::SirketDenetle(in.sno, in.sadi)) {
    case sirket::Sonuc::Tamam: break;
    case sirket::Sonuc::NoGecersiz: r.focus = Focus::Sno; return r;
    case sirket::Sonuc::AdBos: r.focus = Focus::Sadi; return r;
    default: return r;
    }

    QSqlDatabase conn = db::connection();
    QStringList forms;
    {
        // The names are copied out and the query destroyed at the end of this block, so no read on
        // sys is still open when the build starts.
        QSqlQuery q(conn);
        q.setForwardOnly(true);
        if (!db::run(q, QStringLiteral("Select FormName From sys.UserForms ORDER BY rowid"),
                     QStringLiteral("OpenApForms"))) {
            failureMessage();
            return r;
        }
        while (q.next())
            forms << q.value(0).toString();
    }
    // With no forms the rights loop would insert nothing, so the run stops here, before a folder
    // is made.
    if (forms.isEmpty()) {
        warn(QStringLiteral("\r\nYetki verilebilecek form bulunamadı!"));
        failureMessage();
        return r;
    }

    sirket::CompanyBuild build(in.sno);
    if (!build.ok())
        return r;
    setBusy(true);
    // From here a failure takes the folder back out (the build does that).
    auto undo = [&] {
        // The company is closed before the build object leaves scope and removes the folder, so
        // that company.db is not held open then.
        db::session().closeCompany();
        setBusy(false);
        failureMessage();
    };
    // The result is kept in a variable so that the company is closed after success and failure
    // alike, and before place() runs.
    const bool built = runSchema(build.dir());
    db::session().closeCompany();
    // Into place just before the rows that register it are written (its
    // warning never shows while they hold the lock); a failed write takes
    // it out again.
    if (!built || build.place() != sirket::Sonuc::Tamam) {
        undo();
        return r;
    }
    conn = db::connection();

    bool written = false;
    {
        db::Transaction unit(conn, QStringLiteral("sys"));
        if (unit.isActive()) {
            // No row yet counts from 0.
            const std::optional<QVariant> last =
                db::value(QStringLiteral("Select REC_ID from sys.ref_Users"), {}, QStringLiteral("GetUserRecID"), conn);
            bool ok = last && db::execute(QStringLiteral("Update sys.ref_Users Set REC_ID = REC_ID + 1"), {},
                                          QStringLiteral("GetUserRecID"), conn);
            // A stored 7 is raised to 8 in the table and the user gets 8. A failed read also
            // computes 1 here, but ok is already false and nothing is inserted.
            const int userId = (last ? last->toInt() : 0) + 1;
            if (ok)
                ok = db::execute(QStringLiteral("Insert Into sys.Users Values(?,?,?,null,0,1)"),
                                 {userId, in.kadi, MD5HexString(in.parola)}, QStringLiteral("InsertUser"), conn);
            for (const QString &form : forms) {
                if (!ok)
                    break;
                ok = db::execute(QStringLiteral("Insert Into sys.UserRights (User_ID,FormName,Enterx,Insx,Delx,"
                                                "Updx,Repx) Values(?,?,1,1,1,1,1)"),
                                 {userId, form}, QStringLiteral("InsertRights"), conn);
            }
            if (ok)
                ok = sirket::SirketKaydet(in.sno, in.sadi);
            // After a failed step commit() is not called, and the unit leaves scope uncommitted.
            written = ok && unit.commit();
            if (!written)
                setBusy(false);  // before the error window, which shows as the unit ends
        }
    }
    if (!written) {
        undo();
        return r;
    }
    build.keep();
    setBusy(false);
    r.done = true;
    return r;
}

} // namespace first_run

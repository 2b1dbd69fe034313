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
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

namespace first_run {

namespace {

SchemaRunner g_runner;

const QString kDikkat = QStringLiteral("Dikkat");

void warn(const QString &text)
{
    prompt::messageBox(kDikkat, text, prompt::Icon::Warning);
}

void failureMessage()
{
    prompt::messageBox(QStringLiteral("Hata oluştu"), QStringLiteral("\r\nTablo oluşturma işlemi başarısız !"),
                       prompt::Icon::Error);
}

// The settings files and the whole company script in the first-run order.
bool realSchema(const QString &companyDir)
{
    const QString no = QDir(companyDir).dirName();
    return sirket::SirketTablolariniKur(no, schema::Order::FirstRun) == sirket::Sonuc::Tamam;
}

} // namespace

void setSchemaRunner(SchemaRunner runner)
{
    g_runner = std::move(runner);
}

bool runSchema(const QString &companyDir)
{
    return g_runner ? g_runner(companyDir) : realSchema(companyDir);
}

Result Run(Input &in)
{
    Result r;
    in.sno = in.sno.trimmed();
    in.sadi = login::CleanName(in.sadi);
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
    bool numeric = false;
    const int number = in.sno.toInt(&numeric);
    if (!numeric || number == -1 || !login::IsCompanyCode(in.sno)) {
        warn(QStringLiteral("\r\nŞirket No geçerli bir sayısal değer içermeli."));
        r.focus = Focus::Sno;
        return r;
    }
    if (in.sadi.isEmpty()) {
        warn(QStringLiteral("\r\nŞirket için bir isim belirtilmemiş."));
        r.focus = Focus::Sadi;
        return r;
    }

    QSqlDatabase conn = db::connection();
    {
        QSqlQuery q(conn);
        q.prepare(QStringLiteral("Select Count(*) as CNT From sys.Kblg Where KOD = ?"));
        q.addBindValue(in.sno);
        if (!db::runPrepared(q, QStringLiteral("UserCnt")) || !q.next())
            return r;
        if (q.value(0).toInt() != 0) {
            warn(QStringLiteral("\r\nŞirket No tanımlı!"));
            return r;
        }
    }
    const QString folder = DbDir + in.sno;
    if (QFileInfo::exists(folder)) {
        warn(QStringLiteral("\r\nGirdiğiniz Şirket No yazılımın kök dizininde dizin olarak mevcut !"));
        return r;
    }

    QStringList forms;
    {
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
    if (forms.isEmpty()) {
        warn(QStringLiteral("\r\nYetki verilebilecek form bulunamadı!"));
        failureMessage();
        return r;
    }

    if (!QDir().mkpath(folder)) {
        warn(QStringLiteral("\r\nVeri dosyaları için dizin oluşturulamadı!"));
        return r;
    }
    // From here a failure takes the folder back out: this run made it.
    auto undo = [&] {
        db::session().closeCompany();
        QDir(folder).removeRecursively();
        failureMessage();
    };
    const QString companyDir = folder + QLatin1Char('/');
    if (!runSchema(companyDir)) {
        undo();
        return r;
    }
    db::session().closeCompany();
    conn = db::connection();

    bool written = false;
    {
        db::Transaction unit(conn);
        if (unit.isActive()) {
            QSqlQuery q(conn);
            q.setForwardOnly(true);
            int last = 0;
            bool ok = db::run(q, QStringLiteral("Select REC_ID from sys.ref_Users"),
                              QStringLiteral("GetUserRecID"));
            if (ok && q.next())
                last = q.value(0).toInt();
            q.finish();
            ok = ok && db::run(q, QStringLiteral("Update sys.ref_Users Set REC_ID = REC_ID + 1"),
                               QStringLiteral("GetUserRecID"));
            const int userId = last + 1;
            if (ok) {
                q.prepare(QStringLiteral("Insert Into sys.Users Values(?,?,?,null,0,1)"));
                q.addBindValue(userId);
                q.addBindValue(in.kadi);
                q.addBindValue(MD5HexString(in.parola));
                ok = db::runPrepared(q, QStringLiteral("InsertUser"));
            }
            for (const QString &form : forms) {
                if (!ok)
                    break;
                q.prepare(QStringLiteral("Insert Into sys.UserRights (User_ID,FormName,Enterx,Insx,Delx,"
                                         "Updx,Repx) Values(?,?,1,1,1,1,1)"));
                q.addBindValue(userId);
                q.addBindValue(form);
                ok = db::runPrepared(q, QStringLiteral("InsertRights"));
            }
            if (ok) {
                q.prepare(QStringLiteral("INSERT INTO sys.Kblg (KOD,AD) VALUES(?,?)"));
                q.addBindValue(in.sno);
                q.addBindValue(in.sadi);
                ok = db::runPrepared(q, QStringLiteral("InsUsr"));
            }
            written = ok && unit.commit();
        }
    }
    if (!written) {
        undo();
        return r;
    }
    r.done = true;
    return r;
}

} // namespace first_run

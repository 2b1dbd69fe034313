// The steps of company creation over the engine session.
#include "core/company_create.h"

#include "core/builtin_files.h"
#include "core/globals.h"
#include "core/login.h"
#include "core/sqlformat.h"
#include "core/utilities.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <limits>

bool ExecUserSql(const QString &sql, const QSqlDatabase &db)
{
    QSqlQuery q(db.isValid() ? db : db::connection());
    if (q.exec(sql))
        return true;
    db::reportError(QStringLiteral("ExecUserSql"), q.lastError(), sql);
    return false;
}

namespace sirket {

namespace {

const QString kDikkat = QStringLiteral("Dikkat");

} // namespace

bool SirketNoGecerli(const QString &no)
{
    // The login opens only codes of this form; a "+7" made here could
    // never be opened.
    if (!login::IsCompanyCode(no))
        return false;
    // Kblg keeps ten characters: a longer code would be cut there and then
    // name another company's folder.
    if (no.size() > kSirketNoGenisligi)
        return false;
    bool ok = false;
    const qlonglong value = no.toLongLong(&ok);
    return ok && value >= std::numeric_limits<qint32>::min()
           && value <= std::numeric_limits<qint32>::max() && value != -1;
}

QString SirketDizini(const QString &no)
{
    return DbDir + no + QLatin1Char('/');
}

void GirdileriDuzenle(QString &no, QString &ad)
{
    no = no.trimmed();
    ad = CleanSqlText(ad);
}

Sonuc SirketDenetle(const QString &no, const QString &ad, const QString &countStep)
{
    if (!SirketNoGecerli(no)) {
        prompt::warning(kDikkat, QStringLiteral("\r\nŞirket No geçerli bir sayısal değer içermeli."));
        return Sonuc::NoGecersiz;
    }
    if (ad.isEmpty()) {
        prompt::warning(kDikkat, QStringLiteral("\r\nŞirket için bir isim belirtilmemiş."));
        return Sonuc::AdBos;
    }
    {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("Select Count(*) as CNT From sys.Kblg Where KOD = ?"));
        q.addBindValue(no);
        if (!db::runPrepared(q, countStep))
            return Sonuc::SayimHatasi;
        if (q.next() && q.value(0).toLongLong() != 0) {
            prompt::warning(kDikkat, QStringLiteral("\r\nŞirket No tanımlı!"));
            return Sonuc::NoTanimli;
        }
    }
    if (QFileInfo::exists(DbDir + no)) {
        prompt::warning(kDikkat, QStringLiteral("\r\nGirdiğiniz Şirket No yazılımın kök dizininde dizin olarak mevcut !"));
        return Sonuc::DizinMevcut;
    }
    return Sonuc::Tamam;
}

Sonuc SirketDiziniOlustur(const QString &no)
{
    // mkdir, not mkpath, on the last step: of two creations of one number
    // at the same moment only one gets the folder.
    if (!QDir().mkpath(DbDir) || !QDir(DbDir).mkdir(no)) {
        prompt::warning(kDikkat, QStringLiteral("\r\nVeri dosyaları için dizin oluşturulamadı!"));
        return Sonuc::DizinOlusmadi;
    }
    return Sonuc::Tamam;
}

void SirketDizininiKaldir(const QString &no)
{
    if (!SirketNoGecerli(no))
        return;
    DeleteFolderTree(DbDir + no);
}

Sonuc SirketTablolariniKur(const QString &no, schema::Order order, const QStringList &statements)
{
    const QString dir = SirketDizini(no);
    QString error;
    if (!WriteCompanySettingsFiles(dir, &error)) {
        prompt::showError(QStringLiteral("ExtractResourceFile"), error);
        SirketDizininiKaldir(no);
        return Sonuc::DosyaHatasi;
    }

    db::Session &session = db::session();
    if (!session.createCompany(dir)) {
        prompt::showError(QStringLiteral("CreateCompany"), session.lastError());
        SirketDizininiKaldir(no);
        return Sonuc::TabloHatasi;
    }
    bool ok = false;
    {
        const QSqlDatabase conn = db::connection();
        const auto dialect = db::DdlDialect::forDriver(conn.driverName());
        const QStringList script = statements.isEmpty() ? schema::CompanyStatements(order) : statements;
        db::Transaction unit(conn);
        ok = unit.isActive() && dialect;
        for (const QString &neutral : script) {
            if (!ok)
                break;
            for (const QString &sql : dialect->translate(neutral)) {
                if (!ExecUserSql(sql, conn)) {
                    ok = false;
                    break;
                }
            }
        }
        ok = ok && unit.commit();
    }
    session.closeCompany();
    if (!ok) {
        SirketDizininiKaldir(no);
        return Sonuc::TabloHatasi;
    }
    return Sonuc::Tamam;
}

bool SirketKaydet(const QString &no, const QString &ad)
{
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("INSERT INTO sys.Kblg (KOD,AD) VALUES(?,?)"));
    q.addBindValue(no);
    q.addBindValue(ad);
    return db::runPrepared(q, QStringLiteral("InsUsr"));
}

Sonuc YeniSirketOlustur(QString &no, QString &ad, schema::Order order, const QStringList &statements)
{
    GirdileriDuzenle(no, ad);
    if (const Sonuc s = SirketDenetle(no, ad); s != Sonuc::Tamam)
        return s;
    if (const Sonuc s = SirketDiziniOlustur(no); s != Sonuc::Tamam)
        return s;
    if (const Sonuc s = SirketTablolariniKur(no, order, statements); s != Sonuc::Tamam)
        return s;
    // An unregistered company folder would block its number for good.
    if (!SirketKaydet(no, ad)) {
        SirketDizininiKaldir(no);
        return Sonuc::KayitHatasi;
    }
    return Sonuc::Tamam;
}

} // namespace sirket

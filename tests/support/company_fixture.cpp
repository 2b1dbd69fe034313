#include "support/company_fixture.h"

#include "core/company_create.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/db/session.h"

CompanyFixture::CompanyFixture(const ProgramFolder &folder, const QString &code, const QString &name)
    : m_code(code)
{
    Q_UNUSED(folder);  // its globals point the data root into it
    if (!openDataRoot(&m_error))
        return;
    QString no = code;
    QString ad = name;
    if (sirket::YeniSirketOlustur(no, ad) != sirket::Sonuc::Tamam) {
        m_error = QStringLiteral("company creation failed");
        return;
    }
    if (!db::session().openCompany(dir())) {
        m_error = db::session().lastError();
        return;
    }
    CompanyCode = code;
    CompanyName = name;
    m_ok = true;
}

CompanyFixture::~CompanyFixture()
{
    db::session().close();
    CompanyCode.clear();
    CompanyName.clear();
}

QString CompanyFixture::dir() const
{
    return DbDir + m_code + QLatin1Char('/');
}

bool CompanyFixture::openDataRoot(QString *error)
{
    if (schema::WriteSystemDb(DbDir + QStringLiteral("system.db"), error) == schema::SystemDbResult::Failed)
        return false;
    if (!db::session().open(DbDir, TmpDir)) {
        if (error)
            *error = db::session().lastError();
        return false;
    }
    return true;
}

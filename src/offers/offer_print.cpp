#include "offers/offer_print.h"

#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"

#include <QFileInfo>

namespace offers {

namespace {

QString settingsFile()
{
    return AppDir + QStringLiteral("Ayarlar.ini");
}

const QString kSection = QStringLiteral("tmbk");

} // namespace

Approver readApprover()
{
    const IniFile ini(settingsFile());
    return {ini.readString(kSection, QStringLiteral("v9")), ini.readString(kSection, QStringLiteral("v9y"))};
}

void writeApprover(const Approver &a)
{
    IniFile ini(settingsFile());
    ini.beginBatch();
    ini.writeString(kSection, QStringLiteral("v9"), a.name);
    ini.writeString(kSection, QStringLiteral("v9y"), a.title);
    ini.endBatch();
}

QStringList companyFooter()
{
    static const QString step = QStringLiteral("tf_blg1");
    const auto n = db::count(QStringLiteral("SELECT COUNT(*) FROM firmablg"), {}, step);
    if (!n || *n != 1)
        return {};
    db::Select r(QStringLiteral("SELECT FIRMA_ADI, FIRMAADRESI, FIRMAADRESI2, FIRMA_TEL1, FIRMA_TEL2, FIRMA_TEL3, FAX1,"
                                " FAX2, EPOSTA, WEBSITE FROM firmablg"),
                 {}, step);
    if (!r || !r.next())
        return {};
    const auto v = [&r](int i) { return r.value(i).toString(); };
    const QString gap = QStringLiteral("   ");
    return {v(0), v(1) + QLatin1Char(' ') + v(2),
            QStringLiteral("Telefon : ") + v(3) + gap + v(4) + gap + v(5) + gap + QStringLiteral("Faks: ") + v(6) + gap
                + v(7),
            QStringLiteral("E-Posta: ") + v(8) + QStringLiteral("    Web: ") + v(9)};
}

QString logoFile()
{
    const QString path = AppDir + CompanyCode + QStringLiteral(".bmp");
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace offers

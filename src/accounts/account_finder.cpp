// The quick account finder's list and its filter line.
#include "accounts/account_finder.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kSearch = QStringLiteral("ARA");

QString searchCondition(int match)
{
    if (match == kMatchEquals)
        return QStringLiteral("((CARIKODU = :ARA) or (UNVANI = :ARA))");
    const QString ara = QStringLiteral(":ARA");
    return QStringLiteral("((") + db::likeCondition(QStringLiteral("CARIKODU"), ara) + QStringLiteral(") or (")
           + db::likeCondition(QStringLiteral("UNVANI"), ara) + QStringLiteral("))");
}

QString searchValue(const FinderFilter &f)
{
    switch (f.match) {
    case kMatchEquals: return f.text;
    case kMatchContains: return db::likePattern(f.text, db::Match::Contains);
    default: return db::likePattern(f.text, db::Match::Prefix);
    }
}

} // namespace

QString finderFilterLine(const FinderFilter &f)
{
    const QString s = QString::number(f.state);
    const QString g = QString::number(f.groupId);
    QString base;
    if (f.groupId == 0 && f.state <= 1)
        base = QStringLiteral("Where cari_ustblg.KART_DRM = ") + s;
    else if (f.groupId != 0 && f.state != kAllStates)
        base = QStringLiteral("Where (KART_DRM = ") + s + QStringLiteral(") and (MGRP_ID = ") + g + QStringLiteral(")");
    else if (f.groupId != 0)
        base = QStringLiteral("Where MGRP_ID = ") + g;
    if (f.favourites)
        base = base.isEmpty() ? QStringLiteral("Where (cari_ustblg.FVR = True)")
                              : base + QStringLiteral(" AND (cari_ustblg.FVR = True)");
    if (f.text.isEmpty())
        return base.isEmpty() ? kBlank : base;
    const QString search = searchCondition(f.match);
    return base.isEmpty() ? QStringLiteral("Where ") + search : base + QStringLiteral(" and ") + search;
}

bool runFinderList(db::Dataset &list, const FinderFilter &f)
{
    list.close();
    list.setSqlLine(1, finderFilterLine(f));
    list.setParam(kSearch, searchValue(f));
    return list.open();
}

bool listEveryCard(db::Dataset &list)
{
    list.close();
    list.setSqlLine(1, kBlank);
    return list.open();
}

int storedFinderMatch()
{
    const int m = IniFile(AppDir + QStringLiteral("Ayarlar.ini"))
                      .readInteger(QStringLiteral("AYARLAR"), QStringLiteral("HizliCariSorgu1"), kMatchBeginsWith);
    return m >= kMatchEquals && m <= kMatchContains ? m : kMatchBeginsWith;
}

void storeFinderMatch(int match)
{
    IniFile(AppDir + QStringLiteral("Ayarlar.ini"))
        .writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("HizliCariSorgu1"), match);
}

void addAccountDatasets()
{
    DataModule::addExtension(QStringLiteral("TGlobalDataMod"), [](DataModule &m) {
        db::Dataset *finder = m.addDataset(QStringLiteral("HCKSOR"));
        finder->setSqlLines({QStringLiteral("SELECT RCN, CARIKODU, UNVANI, IADI_SOYADI, KART_DRM, MGRP_ID, FVR "
                                            "FROM cari_ustblg"),
                             kBlank, QStringLiteral("/*Order By*/")});
        // In the placeholder, so that the engine counts the list without sorting it.
        finder->setOrderBy(QStringLiteral("Order By CARIKODU ASC"));
        finder->setCaption(QStringLiteral("CARIKODU"), QStringLiteral("Cari Kodu"));
        finder->setCaption(QStringLiteral("UNVANI"), QStringLiteral("Ticari Ünvanı"));
        finder->setCaption(QStringLiteral("IADI_SOYADI"), QStringLiteral("Yetkili"));
        for (const char *hidden : {"RCN", "KART_DRM", "MGRP_ID", "FVR"})
            finder->setFieldVisible(QLatin1String(hidden), false);
        m.addDataset(QStringLiteral("SQLCariGelenListe"))
            ->setSql(QStringLiteral("SELECT DISTINCT ACIKLAMA AS CRLST FROM cari_hareketleri"));
    });
}

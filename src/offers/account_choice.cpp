#include "offers/account_choice.h"

#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"

namespace offers {

// State 0 with group 5 gives "Where (KART_DRM = 0) and (MGRP_ID = 5)", and favourites add an AND
// part. State 2 with group 0 and no favourites gives an empty line, so each later condition must
// check whether it has to bring its own "Where".
QString accountListWhere(int state, int group, bool favourites)
{
    const QString s = QString::number(state);
    const QString g = QString::number(group);
    QString line;
    if (state != 2 && group == 0)
        line = QStringLiteral("Where cari_ustblg.KART_DRM = ") + s;
    else if (state != 2)
        line = QStringLiteral("Where (KART_DRM = ") + s + QStringLiteral(") and (MGRP_ID = ") + g + QLatin1Char(')');
    else if (group != 0)
        line = QStringLiteral("Where MGRP_ID = ") + g;
    if (favourites) {
        const QString fav = QStringLiteral("(cari_ustblg.FVR = ") + SqlBool(true) + QLatin1Char(')');
        line = line.isEmpty() ? QStringLiteral("Where ") + fav : line + QStringLiteral(" AND ") + fav;
    }
    return line;
}

bool filterAccountList(db::Dataset &list, int state, int group, bool favourites, const QString &search)
{
    QString where = accountListWhere(state, group, favourites);
    const QString typed = TrUpperCase(search.trimmed());
    if (!typed.isEmpty()) {
        // Both conditions share the one parameter :ARA. The outer brackets hold the OR together;
        // without them a contact match would get past the state and group filter.
        const QString match = QLatin1Char('(') + db::likeCondition(QStringLiteral("UNVANI"), QStringLiteral(":ARA"))
                              + QStringLiteral(" OR ")
                              + db::likeCondition(QStringLiteral("IADI_SOYADI"), QStringLiteral(":ARA"))
                              + QLatin1Char(')');
        where = where.isEmpty() ? QStringLiteral("Where ") + match : where + QStringLiteral(" AND ") + match;
        list.setParam(QStringLiteral("ARA"), db::likePattern(typed, db::Match::Prefix));
    }
    // Written even when empty, so that the filter of an earlier call does not stay in the
    // statement.
    list.setSqlLine(1, where);
    list.close();
    return list.open();
}

TFirmaValueAllOf firmOfAccount(const db::Dataset &list)
{
    const auto v = [&list](const char *f) { return list.value(QLatin1String(f)).toString(); };
    TFirmaValueAllOf f;
    f.RID = list.value(QStringLiteral("RCN")).toInt();
    f.CARINO = v("CARIKODU");
    f.FIRMA = v("UNVANI");
    f.ILGILI = v("IADI_SOYADI");
    f.UNVAN = v("IUNVAN");
    f.ADRES = v("ADRES1");
    f.ADRES2 = v("ADRES2");
    f.TELEFON = v("TEL1");
    f.FAKS = v("FAKS");
    return f;
}

int accountRow(const db::Dataset &list, qint32 rcn)
{
    for (int row = 0; row < list.count(); ++row)
        if (list.value(row, QStringLiteral("RCN")).toInt() == rcn)
            return row;
    return -1;
}

QString accountCardRefusal(qint32 rcn)
{
    if (rcn <= 0)
        return QStringLiteral("\r\nGeçersiz Cari Numarası.");
    const auto n = db::count(QStringLiteral("SELECT COUNT(*) FROM cari_ustblg WHERE RCN = ?"), {rcn},
                             QStringLiteral("OpenCariKart"));
    // A count that failed gets the same text as a missing card: the card is not opened on an
    // unknown answer.
    if (!n)
        return QStringLiteral("\r\nCari kaydı bulunamadı...");
    if (*n == 0)
        return QStringLiteral("\r\nCari kaydı bulunamadı...");
    if (*n > 1)
        return QStringLiteral("\r\nBirden fazla cari kaydı bulundu...");
    return {};
}

} // namespace offers

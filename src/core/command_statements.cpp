// The statements of the main window's commands; see command_statements.h.
#include "core/command_statements.h"

#include "core/money.h"
#include "core/schema.h"
#include "core/sqlformat.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QSqlError>
#include <QSqlQuery>


namespace {

// Builds the SQL for the export lists, the VAT sums and the work tables. The export functions and
// isTablosuSql only return text, while KDV_TOP and IsTablosuKur run statements on the open
// connection. The cash and bank exports share one builder, which adds the date condition, both
// days included, only when not all records are wanted.
QStringList aktarimSatirlari(const char *select, const char *where, const char *order, bool tum,
                                const QDate &ilk, const QDate &son)
{
    QStringList lines{QString::fromLatin1(select)};
    if (!tum)
        lines << QString::fromLatin1(where) + QStringLiteral(" (TARIH >= ") + SqlDate(ilk) +
                     QStringLiteral(") and (TARIH <= ") + SqlDate(son) + QStringLiteral(")");
    // In key order, as the book's own table gave its rows.
    lines << QString::fromLatin1(order);
    return lines;
}

} // namespace

QStringList KasaAktarimSql(bool tumKayitlar, const QDate &ilk, const QDate &son)
{
    return aktarimSatirlari("Select * from Kasam", "Where", "ORDER BY SN", tumKayitlar, ilk, son);
}

QStringList BankaAktarimSql(bool tumKayitlar, const QDate &ilk, const QDate &son)
{
    return aktarimSatirlari("select * from banka", "WHERE", "ORDER BY REC_ID", tumKayitlar, ilk, son);
}

QString CariAktarimSql()
{
    // The left join keeps accounts whose group does not exist; their GRUPADI is NULL. RCN settles
    // the order of cards with equal codes.
    return QStringLiteral(
        "SELECT C.*, G.GRUPADI FROM cari_ustblg C LEFT JOIN cari_gruplari G ON G.GRP_ID = C.MGRP_ID "
        "ORDER BY C.CARIKODU, C.RCN");
}

bool KDV_TOP(const QDate &ba, const QDate &bi, KdvToplamlari &t)
{
    const QString sql = QStringLiteral("SELECT %1 AS KDVTX  FROM cari_hareketleri_araci\n"
                                       "WHERE (FTR = 1) AND (FATURA_TARIHI BETWEEN :BA AND :BI) AND (A_S = :ASX)")
                            .arg(db::exactSum(QStringLiteral("KDV")));
    // The two arrays run in step, so their order must match: index 1 pairs -1 with alisIade, index
    // 2 pairs 2 with satis.
    Money *hedef[] = {&t.alis, &t.alisIade, &t.satis, &t.satisIade};
    const int turler[] = {1, -1, 2, -2};
    for (int i = 0; i < 4; ++i) {
        db::Select rows(sql,
                        db::Select::ByName({{QStringLiteral(":BA"), ba.toString(Qt::ISODate)},
                                            {QStringLiteral(":BI"), bi.toString(Qt::ISODate)},
                                            {QStringLiteral(":ASX"), turler[i]}}),
                        QStringLiteral("KDV_TOP"));
        // The kinds before the failing one are already filled: a failure at index 2 leaves alis
        // and alisIade new and the others as they were. Use t only after true.
        if (!rows)
            return false;
        // A sum over no rows is NULL, which is 0 here.
        *hedef[i] = rows.next() ? Money::fromRaw(rows.value(0).toLongLong()) : Money();
    }
    return true;
}

QStringList isTablosuSql(const QString &table)
{
    return schema::WorkTableSql(table, db::connection());
}

bool IsTablosuKur(const QString &tablo, const QStringList &statements)
{
    QSqlDatabase db = db::connection();
    {
        // The block ends the query, and with it its hold on the table, before the creation
        // statements run.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("DROP TABLE IF EXISTS work.") + tablo)) {
            prompt::messageDlg(QStringLiteral("\r\nGeçici dosya silinemedi.\r\n") + tablo +
                                   QStringLiteral(".db"),
                               prompt::DlgType::Error);
            return false;
        }
    }
    // Stops at the first failure without undoing the statements before it; the drop at the start
    // of the next call clears what they left.
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            prompt::messageDlg(db::engineMessage(q.lastError()) + QStringLiteral("\r\n\r\n") + sql,
                               prompt::DlgType::Error);
            return false;
        }
    }
    return true;
}

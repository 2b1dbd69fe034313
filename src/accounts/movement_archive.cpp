// The movement archive; see movement_archive.h.
#include "accounts/movement_archive.h"

#include "books/books.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "platform/db/dataset.h"
#include "platform/db/ids.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

namespace movement_archive {

namespace {

// Keeps the archive's list and moves movements in and out of it. addArchiveDataset defines the
// list once, openList reopens it with a given filter and order, and listedIds reads the ids of
// what it shows, ready to be handed to archive or other callers. The row moves themselves are done
// by the books functions; the code here decides how they are grouped in transactions and what the
// user is told. kStep names the step in those calls and equals the dataset's name.
const QString kStep = QStringLiteral("SQL_ACaHa");

void tellNotSaved()
{
    prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."),
                       prompt::Icon::Error);
}

} // namespace

void addArchiveDataset(DataModule &m)
{
    // The side names hold only debit and credit: a due-dated movement is
    // listed too, its side left blank.
    db::Dataset *list = m.addDataset(QStringLiteral("SQL_ACaHa"));
    // Left joins keep a movement in the list when its kind, side or currency has no matching row;
    // that name is then null. The two marker lines are plain SQL comments, so the statement is
    // also valid without a filter or an order.
    list->setSqlLines({
        QStringLiteral("SELECT cari_hareketleri_arsiv.ID, cari_hareketleri_arsiv.MRID, cari_hareketleri_arsiv.KTARIHI, "
                       "cari_hareketleri_arsiv.EVRAK_NO, cari_hareketleri_arsiv.VADE_TARIHI,"),
        QStringLiteral("  cari_hareketleri_arsiv.CIRO_EDEN, Hareket_turleri.TUR_ADI, Islem_gruplari.GRUPADI, "
                       "cari_hareketleri_arsiv.CEK_DURUMU, cari_hareketleri_arsiv.ACIKLAMA,"),
        QStringLiteral("  cari_hareketleri_arsiv.BANKA, cari_hareketleri_arsiv.SUBE, cari_hareketleri_arsiv.HESAP_NO, "
                       "cari_hareketleri_arsiv.HESAP_SAHIBI, cari_hareketleri_arsiv.MIKTAR,"),
        QStringLiteral("  cari_hareketleri_arsiv.BIRIM, cari_hareketleri_arsiv.BIRIM_FIYAT, cari_hareketleri_arsiv.TUTAR, "
                       "cari_hareketleri_arsiv.OZEL_KOD_1, cari_hareketleri_arsiv.OZEL_KOD_2,"),
        QStringLiteral("  cari_hareketleri_arsiv.NOTLAR, pt.PTVAL"),
        QStringLiteral("FROM cari_hareketleri_arsiv"),
        QStringLiteral("   LEFT JOIN Hareket_turleri ON (cari_hareketleri_arsiv.HAREKET_TURU = Hareket_turleri.TID)"),
        QStringLiteral("   LEFT JOIN Islem_gruplari ON (cari_hareketleri_arsiv.HAREKET_CINSI = Islem_gruplari.GRP_ID)"),
        QStringLiteral("   LEFT JOIN pt ON (cari_hareketleri_arsiv.PTID = pt.PTID)"),
        QString(),
        QStringLiteral("/*Where*/"),
        QStringLiteral("/*Order By*/"),
    });
    list->setOrderBy(defaultOrder());
}

// The account is an integer, so only digits can enter the text: 12 gives "Where
// (cari_hareketleri_arsiv.MRID = 12)".
QString accountWhere(qint32 account)
{
    return QStringLiteral("Where (cari_hareketleri_arsiv.MRID = %1)").arg(account);
}

// The three joined names need their own table's prefix; any other field is taken as a column of
// the archive. TUTAR, descending, gives "Order By cari_hareketleri_arsiv.TUTAR DESC". A new joined
// column in the list needs a branch here.
QString orderBy(const QString &field, bool ascending)
{
    QString column;
    if (field == QLatin1String("TUR_ADI"))
        column = QStringLiteral("Hareket_turleri.TUR_ADI");
    else if (field == QLatin1String("GRUPADI"))
        column = QStringLiteral("islem_gruplari.GRUPADI");
    else if (field == QLatin1String("PTVAL"))
        column = QStringLiteral("pt.PTVAL");
    else
        column = QStringLiteral("cari_hareketleri_arsiv.") + field;
    return QStringLiteral("Order By ") + column + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

QString defaultOrder()
{
    return QStringLiteral("Order By cari_hareketleri_arsiv.ID");
}

bool openList(db::Dataset &list, const QString &where, const QString &order)
{
    list.close();
    list.setWhere(where);
    list.setOrderBy(order);
    return list.open();
}

QList<qint64> listedIds(const db::Dataset &list)
{
    // A failed read is reported under kStep and archives nothing.
    return db::ids(QStringLiteral("SELECT ID FROM (%1)").arg(list.statement()), {}, kStep).value_or(QList<qint64>());
}

// With ids 5, 6, 7 and a failure at 6, the result is moved = 1 and failed = true: 5 is still
// committed and 7 is not tried. An empty list commits an empty unit and returns 0 without failure.
Walk archive(const QList<qint64> &ids)
{
    Walk walk;
    {
        db::Transaction unit;
        if (!unit.isActive())
            return {0, true};
        for (qint64 id : ids) {
            db::SavePoint point;
            if (!point.isActive() || !books::archiveMovement(id, kStep)) {
                walk.failed = true;
                break;
            }
            // Reached only after the move succeeded; a failing row leaves the loop with its point
            // not kept.
            point.keep();
            ++walk.moved;
        }
        // A failed commit means none of the counted moves took hold, so the count goes back to 0.
        if (!unit.commit())
            walk = {0, true};
    }
    // Stands outside the block so that the unit has ended before the message box waits for the
    // user.
    if (walk.failed)
        tellNotSaved();
    return walk;
}

bool restore(qint64 id)
{
    db::Transaction unit;
    if (unit.isActive() && books::restoreMovement(id, kStep) && unit.commit())
        return true;
    // The unit is still in scope here, so it is ended by hand before the message box opens.
    unit.rollback();
    tellNotSaved();
    return false;
}

bool remove(qint64 id)
{
    if (!Rights_cari_hareket.Delx)
        return false;
    db::Transaction unit;
    // The chain stops at the first failure, so commit is reached only when the delete has met
    // Expect::One.
    return unit.isActive()
           && db::deleteRow(QStringLiteral("cari_hareketleri_arsiv"), {QStringLiteral("ID"), id}, db::Expect::One,
                            kStep)
           && unit.commit();
}

} // namespace movement_archive

// The movement archive: movements moved whole, with their ids, from
// cari_hareketleri into cari_hareketleri_arsiv and back, and the archive's
// list (SQL_ACaHa). A move copies the row's 29 columns as stored (texts to
// their last character, amounts exact) and deletes it from where it was;
// each row moves behind its own save point, so no row is ever in both
// tables or in neither. Cash and bank rows, due-dated records and audit
// rows stay where they are.
#pragma once

#include <QList>
#include <QString>

class DataModule;
namespace db {
class Dataset;
}

namespace movement_archive {

// SQL_ACaHa: an account's archived movements, every side, with their kind,
// side and currency names where those exist.
void addArchiveDataset(DataModule &m);
QString accountWhere(qint32 account);
// The ORDER BY line of a column of the list, ascending or not.
QString orderBy(const QString &field, bool ascending);
QString defaultOrder();
bool openList(db::Dataset &list, const QString &where, const QString &order);

// The ids of a list's rows in its order.
QList<qint64> listedIds(const db::Dataset &list);

struct Walk {
    int moved = 0;
    bool failed = false;  // a move failed; the walk stopped there
};
// Moves the movements in order, in one unit, stopping at the first that
// fails ("Kayıt işlemi gerçekleştirilemedi." after the unit).
Walk archive(const QList<qint64> &ids);
// Back into the account's movements; false (told) when it cannot go back,
// as when a movement with its id exists: the archived row stays.
bool restore(qint64 id);
// Gone for good; needs the delete right of the movements.
bool remove(qint64 id);

} // namespace movement_archive

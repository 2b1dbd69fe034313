// "Arşiv Cari Hareketleri": one account's archived movements (the data
// module's SQL_ACaHa, movement_archive.h), sorted and filtered by their
// column titles, deleted for good or restored. Modal, one use.
#pragma once

#include "core/contracts/cari.h"

#include <QDialog>

class QAction;
class QTableView;
namespace db {
class Dataset;
}

class Tcari_hareketleri_arsiv : public QDialog, public contracts::Tcari_hareketleri_arsiv {
    Q_OBJECT
public:
    explicit Tcari_hareketleri_arsiv(QWidget *parent = nullptr);
    ~Tcari_hareketleri_arsiv() override;

    void Yenile();        // the default order again, the filter kept
    void yukle();         // the account as at show, every filter gone
    void arsivSil();
    void geriYukle();     // also a double-click
    void veriAktar();
    // A plain click on a title sorts by it (again: the other way round),
    // Ctrl + click filters by it.
    void baslikTiklandi(const QString &field, bool ctrl);
    void alanFiltrele(const QString &field);

    QTableView *grid;
    QAction *actFiltreKaldir;
    QAction *actSil;
    db::Dataset *list;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QString m_sorted;  // the column sorted last
    bool m_ascending = false;
};

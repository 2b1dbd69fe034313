// The offer, order and due-delivery lists ("Kayıtlı Teklif Formları",
// "Kayıtlı Sipariş Formları", "Ürün Teslim Edilecek Firmalar"): one window
// class with a criteria panel, a tool bar and the result grid, each made
// on first use and kept. The due-delivery list is read anew at each show.
#pragma once

#include "core/records.h"
#include "offers/form_lists.h"

#include <QWidget>

class DateBox;
struct ModuleRights;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class FormListWindow : public QWidget {
    Q_OBJECT
public:
    FormListWindow(offers::FormList list, QWidget *parent = nullptr);

    QComboBox *form_drm;
    QLineEdit *Edit1, *Edit2, *Edit7, *Edit3, *Edit4, *Edit5, *Edit6;
    QLabel *lblCari;
    DateBox *dt1, *dt1x, *dt2, *dt2x, *dt3, *dt3x;
    QCheckBox *chk1, *chk2, *chk3;
    QComboBox *ComboBox2, *ComboBox3, *Liste__, *styp;
    QComboBox *tesdrmx = nullptr;     // due deliveries only
    QCheckBox *loadAllrec = nullptr;  // offers and orders only
    QTableView *DBGrid1;
    QToolButton *SorguCalistir, *YeniSorgu, *Incele, *Duzelt, *Kopyala = nullptr, *Teslimat = nullptr, *DisaAktar,
        *Kapat;
    db::Dataset *list;

    void SorguCalistirClick();  // F8
    void YeniSorguClick();      // F9
    void openRecord(TRECTYPE mode, bool copy = false);
    void openDeliveries();
    void chooseAccount();
    void exportList();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    offers::FormCriteria criteria() const;
    void resetCriteria();
    void runList(const offers::FormCondition &condition);
    void openList();
    qint32 currentRecord();
    const ModuleRights &reportRights() const;
    QString loadAllKey() const;
    QString matchKey() const;
    offers::FormList m_list;
};

class Tteklif_formlari : public FormListWindow {
    Q_OBJECT
public:
    explicit Tteklif_formlari(QWidget *parent = nullptr) : FormListWindow(offers::FormList::Offers, parent) {}
};

class Tsparis_formlari : public FormListWindow {
    Q_OBJECT
public:
    explicit Tsparis_formlari(QWidget *parent = nullptr) : FormListWindow(offers::FormList::Orders, parent) {}
};

class Tteslim_edilecekler : public FormListWindow {
    Q_OBJECT
public:
    explicit Tteslim_edilecekler(QWidget *parent = nullptr)
        : FormListWindow(offers::FormList::DueDeliveries, parent)
    {
    }
};

// The firm's bank accounts window: an editor of the data module's
// tbanka_tanim (the save rules are its post check) and, with srecx set to
// "s" before the show, a read-only picker that hands back the chosen
// account through the contract's fields.
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class EntryGrid;
class QStatusBar;
class QToolButton;
namespace db {
class Dataset;
}
namespace report {
class Document;
}

class Tbanka_tanimlari : public QDialog, public contracts::Tbanka_tanimlari {
    Q_OBJECT
public:
    explicit Tbanka_tanimlari(QWidget *parent = nullptr);
    ~Tbanka_tanimlari() override;

    db::Dataset *tbanka_tanim;  // the data module's
    EntryGrid *grdx1;  // the accounts typed in; read-only while picking
    QToolButton *ToolButton5;   // "Ekle"
    QToolButton *ToolButton6;   // "Kaydet"
    QToolButton *ToolButton8;   // "İptal"
    QToolButton *ToolButton7;   // "Sil"
    QToolButton *ToolButton11;  // "Raporla"
    QToolButton *ToolButton2;   // "Çıkış"
    QToolButton *ToolButton3;   // "Seç"
    QToolButton *ToolButton4;   // "Vazgeç"

    bool picking() const { return m_picking; }

    void ToolButton5Click();
    bool ToolButton6Click();
    void ToolButton7Click();
    void ToolButton3Click();
    // The list report qrp1: one line per account.
    report::Document qrp1() const;

    // Closing posts a pending change; a refused post keeps the window open.
    void reject() override;
    // Showing reads srecx: "s" makes the window a picker.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void leave();
    bool m_picking = false;
    QList<QAction *> m_editorItems;
    QList<QAction *> m_pickerItems;  // "Seç", "Vazgeç"
};

// The account card editor: one card created, edited, viewed or deleted in
// three modes, kept for the program's life and shown modeless. Its save and
// delete are the logic library's (account_cards.h); the window loads, shows,
// locks and compares. The balance panel, picture, special-code pickers and
// movement links belong beside it and are not built yet.
#pragma once

#include "accounts/ui/card_boxes.h"
#include "core/contracts/cari.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;

class Tcari_krt : public QWidget, public contracts::Tcari_krt {
    Q_OBJECT
public:
    explicit Tcari_krt(QWidget *parent = nullptr);
    ~Tcari_krt() override;

    bool hasNoUnsavedChanges() const override;
    void GooCRecord__(qint32 RecID___) override;

    void yeni_kart_hazirla();
    void kart_goster();
    // The boxes into CCRD with that RCN; KART_TRH and FVR stay.
    void kart_oku(qint32 rcn);
    void kart_kilitle(bool Locked);

    void ToolButton1Click();  // Yeni
    void MBtn1Click();        // Kaydet
    void ToolButton3Click();  // İptal
    void ToolButton4Click();  // Cari Sil

    CardBoxes boxes;
    QComboBox *KART_DRM;
    QLabel *KART_TRH;
    QTabWidget *PageControl1;
    QToolButton *ToolButton1;
    QToolButton *MBtn1;
    QToolButton *ToolButton3;
    QToolButton *ToolButton4;
    QToolButton *Cikis;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The group id shown with the card, or taken by the last save attempt.
    qint32 m_groupId = 0;
};

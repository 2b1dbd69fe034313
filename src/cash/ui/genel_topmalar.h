// The cash general totals ("Genel Toplamlar"): the cash book's income and
// expense per currency over a date range and what remains of each. Kept
// once made; callers set the range (contract) before showing it, and each
// show computes at once. Start-of-month dates can be made the default.
#pragma once

#include "core/ui/date_box.h"
#include "core/contracts/kasa.h"

#include <QDialog>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

class Tgenel_topmalar : public QDialog, public contracts::Tgenel_topmalar {
    Q_OBJECT
public:
    explicit Tgenel_topmalar(QWidget *parent = nullptr);

    DateBox *baEdit;  // objectName "ba"
    DateBox *biEdit;  // objectName "bi"
    QToolButton *Hesapla;  // F9
    QToolButton *TarihSec;
    QMenu *TarihMenu;
    QAction *AyBasi;  // "Tarih, Ay Başı Olarak Gelsin"
    // Income TL, EUR, USD (TL1, EUR1, USD1) and expense (TL2, EUR2, USD2).
    std::array<QLabel *, 3> income{};
    std::array<QLabel *, 3> expense{};
    std::array<QLabel *, 3> remainder{};

    // "Hesapla": refuses an end before the start, then computes.
    void calculate();
    // Sets the range and computes: the date menu's commands.
    void setRange(const QDate &start, const QDate &end);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void compute();
    std::array<QLabel *, 3> incomeCaption{};
    std::array<QLabel *, 3> expenseCaption{};
};

// The kind chooser.
#include "invoices/ui/frm_cari_fatura_turu.h"

#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "invoices/editor_keys.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user pick the kind of a new invoice or dispatch note and leaves it in _ftx: 2 for a
// sale, 1 for a purchase, and the same number negated for the return. The buttons and F5 to F8
// take one path, because a key clicks its button and the button calls choose(). showEvent() words
// and focuses the window from _iIrsaliye and _KNM, and done() resets both, so they must be set
// again before each showing that needs them.
Tcari_fatura_turu::Tcari_fatura_turu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_fatura_turu"));
    SatisBtn = namedButton(this, QStringLiteral("SatisBtn"), {});
    AlisBtn = namedButton(this, QStringLiteral("AlisBtn"), {});
    SatisIade = namedButton(this, QStringLiteral("SatisIade"), QStringLiteral("Satış'dan İade ( F7 )"));
    AlisIade = namedButton(this, QStringLiteral("AlisIade"), QStringLiteral("Alış'dan İade ( F8 )"));
    fatYeniCrsec = new QCheckBox(QStringLiteral("Yeni &Cari Seçimi Yap"), this);
    fatYeniCrsec->setObjectName(QStringLiteral("fat_yeni_crsec"));
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(SatisBtn), static_cast<QWidget *>(AlisBtn),
                       static_cast<QWidget *>(SatisIade), static_cast<QWidget *>(AlisIade),
                       static_cast<QWidget *>(fatYeniCrsec)})
        layout->addWidget(w);
    connect(SatisBtn, &QPushButton::clicked, this, [this] { choose(2); });
    connect(AlisBtn, &QPushButton::clicked, this, [this] { choose(1); });
    connect(SatisIade, &QPushButton::clicked, this, [this] { choose(-2); });
    connect(AlisIade, &QPushButton::clicked, this, [this] { choose(-1); });
    new WindowKeys(this, F12Key::Rejects);
    resize(260, 190);
    ApplyStyleWidth(this);
}

bool Tcari_fatura_turu::fat_yeni_crsec() const { return fatYeniCrsec->isChecked(); }

void Tcari_fatura_turu::setNewAccountChoiceEnabled(bool enabled) { fatYeniCrsec->setEnabled(enabled); }

void Tcari_fatura_turu::choose(qint16 kind)
{
    _ftx = kind;
    accept();
}

void Tcari_fatura_turu::showEvent(QShowEvent *event)
{
    setWindowTitle(_iIrsaliye ? QStringLiteral("Yeni İrsaliye") : QStringLiteral("Yeni Fatura"));
    SatisBtn->setText(_iIrsaliye ? QStringLiteral("Yeni Satış İrsaliyesi ( F5 )")
                                 : QStringLiteral("Yeni Satış Faturası ( F5 )"));
    AlisBtn->setText(_iIrsaliye ? QStringLiteral("Yeni Alış İrsaliyesi ( F6 )")
                                : QStringLiteral("Yeni Alış Faturası ( F6 )"));
    fatYeniCrsec->setChecked(invoices::readNewAccountChoice());
    QDialog::showEvent(event);
    // _KNM does not use the numbers of choose(): 1 focuses the sale button, which gives kind 2,
    // and 2 focuses the purchase button, which gives kind 1.
    if (_KNM == 1 || _KNM == 2) {
        (_KNM == 1 ? SatisBtn : AlisBtn)->setFocus();
        // Overrides the remembered choice read above, and an untouched tick is then stored by
        // done().
        fatYeniCrsec->setChecked(true);
    } else {
        SatisBtn->setFocus();
    }
}

void Tcari_fatura_turu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5: SatisBtn->click(); return;
    case Qt::Key_F6: AlisBtn->click(); return;
    case Qt::Key_F7: SatisIade->click(); return;
    case Qt::Key_F8: AlisIade->click(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void Tcari_fatura_turu::done(int result)
{
    // accept() and reject() both end in done(), so the tick is remembered even when the window is
    // cancelled.
    invoices::writeNewAccountChoice(fatYeniCrsec->isChecked());
    _iIrsaliye = false;
    _KNM = -1;
    QDialog::done(result);
}

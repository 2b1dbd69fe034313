// The personnel window's dialogs: the distribution options and the
// carry-over question (both kept with their boxes and range), the review
// list of a distribution, the cash posting of one payment and the range of
// the per-type totals. The kept ones are made at start-up; a window that
// finds one missing makes its own (keptDialog).
#pragma once

#include "core/ui/typed_work.h"
#include "core/window_registry.h"
#include "personnel/distribution.h"
#include "personnel/postings.h"

#include <QDialog>

class AmountBox;
class DateBox;
class EntryGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;
namespace db {
class Dataset;
}

// The payment types of odeme_d by name, as the type lists offer them.
QStringList paymentTypeList();

// The kept instance of a start-up dialog, or one the owner makes and keeps
// when the program did not make it at start-up.
template <class T, class Contract>
T *keptDialog(WindowKey<Contract> key, QWidget *owner)
{
    if (auto *made = qobject_cast<T *>(WindowRegistry::instance().autoCreated(key.name())))
        return made;
    if (auto *own = owner->findChild<T *>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    return new T(owner);
}

// The range button of both period dialogs: BTAR - STAR, changed through
// the two-date dialog.
class PeriodButton : public QObject {
    Q_OBJECT
public:
    PeriodButton(QDialog *dialog, QDate &start, QDate &end);
    QPushButton *button;
    void refresh();
    void change();

private:
    QDate &m_start;
    QDate &m_end;
};

// What the options and the carry-over dialogs share: the confirm flag, the
// range with its button, and the net and archive boxes (ticked at start,
// kept between uses).
class PeriodDialog : public QDialog {
    Q_OBJECT
public:
    bool DURUM = false;
    QDate BTAR;
    QDate STAR;
    QCheckBox *chkHes;
    QCheckBox *chkArsivle;
    PeriodButton *range;
    QPushButton *Tamam = nullptr;

protected:
    explicit PeriodDialog(QWidget *parent);
    void showEvent(QShowEvent *event) override;
};

class Tpersdevirsecenekler : public PeriodDialog {
    Q_OBJECT
public:
    explicit Tpersdevirsecenekler(QWidget *parent = nullptr);
    QCheckBox *chkgecmis;
    QCheckBox *chkDevir;
    personnel::DistributionOptions options() const;
};

class Tpers_devir_q : public PeriodDialog {
    Q_OBJECT
public:
    explicit Tpers_devir_q(QWidget *parent = nullptr);
};

// The review list over the data module's TOTOKAY, made for one distribution.
class TPERSONEL_ODEMEGEC : public QDialog {
    Q_OBJECT
public:
    explicit TPERSONEL_ODEMEGEC(QWidget *parent = nullptr);
    bool result = false;
    // The distribution's range: a payment dated outside it is refused.
    personnel::Period range;
    db::Dataset *TOTOKAY;
    EntryGrid *grid;
    QPushButton *Dagit;
    QPushButton *Vazgec;
    QPushButton *SatirSil;
    QPushButton *IslemTuru;  // "Kasa işlem Türü"
    QPushButton *Tutar;      // "Ödeme Tutarı"
    void setAllTypes(const QString &type);
    void TutarClick();
    void SatirSilClick();
    void DagitClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// The cash posting of the active payment ("Kasaya Kaydet (Gider)").
class Tpers2kasa : public QDialog {
    Q_OBJECT
public:
    explicit Tpers2kasa(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    int paymentSn = -1;
    bool posted = false;
    DateBox *tarih;
    QComboBox *TURLER;
    QLineEdit *RzEdit5;
    QComboBox *ComboBox1;
    AmountBox *price_x;
    QPushButton *Kaydet;
    QPushButton *Vazgec;
    Money amount;
    void KaydetClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// The range and types of "Özel Toplam".
class Tpersonel_t_aralik : public QDialog {
    Q_OBJECT
public:
    explicit Tpersonel_t_aralik(QWidget *parent = nullptr);
    bool result = false;
    DateBox *BA;
    DateBox *BI;
    QListWidget *sec;
    QRadioButton *tumKayitlar;
    QRadioButton *aktifKayit;
    QPushButton *Tamam;
    QStringList ticked() const;
    void TamamClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// The two cheque entry windows: "FİRMA ÇEK GİRİŞİ" (Tfirmacekgirisi) and
// "MÜŞTERİ ÇEK GİRİŞİ" (Tmustericekgirisi). They share the due date with
// its menu, the amount and currency, the state and its picker, the
// description and the commands; each adds its own fields. One use, modal:
// the caller sets mrid and cKD.
#pragma once

#include "cheques/cheque_books.h"
#include "core/contracts/cek.h"
#include "core/records.h"
#include "core/ui/field_table.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class AmountBox;
class DateBox;
class QComboBox;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class ChequeEntryWindow : public QDialog, public contracts::CekGirisi {
    Q_OBJECT
public:
    DateBox *dueDate;
    QPushButton *dueMenuButton;
    QMenu *dueMenu;
    AmountBox *amount;
    QComboBox *paramt;
    QLineEdit *state;
    QPushButton *statePicker;
    QPlainTextEdit *DBMemo1;
    QPushButton *Kaydet;
    QPushButton *YeniKayit;
    QPushButton *KASAYAISLE;
    QPushButton *Cikis;

    void KaydetClick();
    void YeniKayitClick();
    void KASAYAISLEClick();
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    // A due-date menu item by its caption.
    void dueShortcut(const QString &caption);
    void pickState();

protected:
    explicit ChequeEntryWindow(cheques::Kind kind, QWidget *parent);
    // Lays out the shared controls and the subclass's rows, in reading order.
    void finish(QGridLayout *fields);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The subclass's record: shown, read back, saved, and its posting's values.
    virtual void clearRecord() = 0;
    virtual bool loadRecord() = 0;  // rcData from mrid into the fields
    virtual bool saveRecord() = 0;  // the fields saved; mrid set after an insert
    virtual void fillLists() = 0;
    virtual void afterStateChange() {}
    virtual QString partyText() const = 0;
    virtual QString chequeNumberText() const = 0;
    virtual bool posted() const = 0;  // rcData.DRM
    virtual void postedAs(const QString &state, qint32 cashId) = 0;
    virtual QString captionText() const = 0;  // "FİRMA ÇEK GİRİŞİ"
    // F1 in a field of the bank group: its picker.
    virtual bool bankField(QObject *watched) const = 0;
    virtual void pickBank() = 0;

    void chooseCurrency(const QString &stored);
    // The steps both records take alike, over the subclass's rcData.
    template <class Record> void clearAs(Record &rc);
    template <class Record> bool loadAs(Record &rc, bool (*read)(qint32, Record &));
    template <class Record> bool saveAs(Record &rc);

    cheques::Kind m_kind;
    FieldTable fields;

private:
    void setMode();
};

class Tfirmacekgirisi : public ChequeEntryWindow {
    Q_OBJECT
public:
    explicit Tfirmacekgirisi(QWidget *parent = nullptr);
    QLineEdit *DBEdit3;  // bank
    QLineEdit *DBEdit4;  // branch
    QLineEdit *DBEdit5;  // account number
    QPushButton *bankButton;
    QLineEdit *DBEdit6;  // cheque number
    QComboBox *DBEdit7;  // payee

protected:
    void clearRecord() override;
    bool loadRecord() override;
    bool saveRecord() override;
    void fillLists() override;
    QString partyText() const override;
    QString chequeNumberText() const override;
    bool posted() const override { return rcData.DRM; }
    void postedAs(const QString &state, qint32 cashId) override;
    QString captionText() const override { return QStringLiteral("FİRMA ÇEK GİRİŞİ"); }
    bool bankField(QObject *watched) const override;
    void pickBank() override;

private:
    TFirma_Cek rcData;
};

class Tmustericekgirisi : public ChequeEntryWindow {
    Q_OBJECT
public:
    explicit Tmustericekgirisi(QWidget *parent = nullptr);
    QCheckBox *DBCheckBox1;  // endorsed to the firm
    QWidget *endorserRow;
    QComboBox *DBEdit1;      // endorser
    QLineEdit *DBEdit4;      // cheque number
    QWidget *collectionPanel;
    QLineEdit *DBEdit10;     // collection bank
    QLineEdit *DBEdit11;     // collection branch
    QWidget *endorsementPanel;
    QComboBox *DBEdit12;     // endorsed to
    QPushButton *holderButton;
    QLineEdit *DBEdit5;      // holder
    QLineEdit *DBEdit6;      // bank
    QLineEdit *DBEdit7;      // branch
    QLineEdit *DBEdit8;      // account number
    QComboBox *DBEdit13;     // drawer
    QPushButton *drawerNote;
    QLineEdit *DBEdit14;     // tracking number

    void setPanels(bool focus);

protected:
    void clearRecord() override;
    bool loadRecord() override;
    bool saveRecord() override;
    void fillLists() override;
    void afterStateChange() override { setPanels(true); }
    QString partyText() const override;
    QString chequeNumberText() const override;
    bool posted() const override { return rcData.DRM; }
    void postedAs(const QString &state, qint32 cashId) override;
    QString captionText() const override { return QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ"); }
    bool bankField(QObject *watched) const override;
    void pickBank() override;

private:
    TMusteri_Cek rcData;
};

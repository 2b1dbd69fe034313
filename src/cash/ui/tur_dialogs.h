// The two small dialogs of the transaction-type list: a type's name and
// side (new and edit), and the new name of a type renamed everywhere. Each
// clears drm when shown and sets it when its input passed the checks.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class Ttur_ekle_degis : public QDialog {
    Q_OBJECT
public:
    explicit Ttur_ekle_degis(QWidget *parent = nullptr);

    int drm = 0;
    QLineEdit *Edit2;   // "İşlem Türü"
    QComboBox *Edit3;   // "İşlem Cinsi": empty, "GELİR", "GİDER"
    QPushButton *Kaydet;
    QPushButton *Vazgec;

    // The name as checked and stored, and the side's text.
    QString name() const { return m_name; }
    QString kind() const;
    // The side's item of a stored kind.
    static int itemOfKind(const QString &kind);

    void KaydetClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_name;
};

class Ttur_degistir_genel : public QDialog {
    Q_OBJECT
public:
    explicit Ttur_degistir_genel(QWidget *parent = nullptr);

    int drm = 0;
    QLineEdit *Edit1;     // "Mevcut Tür", read-only
    QLineEdit *Edit2;     // "Yeni Tür"
    QCheckBox *CheckBox1; // only the cash rows
    QPushButton *Kaydet;
    QPushButton *Vazgec;

    QString name() const { return m_name; }

    void KaydetClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_name;
};

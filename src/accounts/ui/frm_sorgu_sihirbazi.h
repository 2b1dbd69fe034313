// "Sorgu Sihirbazı": conditions on the recorded movements' columns, kept
// between uses; its caller adds the columns and reads txsql when drm.
#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QListWidget;
class QRadioButton;

class Tsorgu_sihirbazi : public QDialog {
    Q_OBJECT
public:
    explicit Tsorgu_sihirbazi(QWidget *parent = nullptr);

    void addField(const QString &caption, const QString &typedId);
    void alanSecildi();
    void sorguEkle();  // also F1
    void sorguSil();
    void yeniSorgu();
    void sablon(int side);
    void sorguCalistir();

    bool drm = false;
    QString txsql;
    QListWidget *alanlar;       // "Sorgulama Alanı"; the typed ids as item data
    QComboBox *islem1, *islem2;
    QComboBox *deger1, *deger2;
    QRadioButton *ve, *veya;
    QListWidget *kosullar;      // "İŞLETİLECEK KOŞULLAR :"; the SQL as item data

protected:
    void showEvent(QShowEvent *event) override;
};

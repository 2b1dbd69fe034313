// "Cari Hareketleri": the movements of every account (SQL_CCH), narrowed by
// date, card state, account group, operation group, a field filter and a
// template, sorted by a clicked title, with the listed debits and credits
// in one currency. Kept, non-modal; F8 of the main window.
#pragma once

#include "accounts/recorded_movements.h"
#include "core/records.h"

#include <QWidget>

#include <memory>

class BalancePanel;
class QAction;
class Tsorgu_sihirbazi;
class QCheckBox;
class QLabel;
class QListWidget;
class QTableView;
class QToolButton;
class DateBox;
namespace db {
class Dataset;
}

class Tkayitli_cari_hareketleri : public QWidget {
    Q_OBJECT
public:
    explicit Tkayitli_cari_hareketleri(QWidget *parent = nullptr);
    ~Tkayitli_cari_hareketleri() override;

    void listele();         // the WHERE line again, the list and totals
    void Yenile();          // the ordering gone, the filters kept
    void filtreKaldir();    // "Filtrelemeyi ve Sıralamayı Kaldır"
    void sablon(int side);  // "Borçlu…" 1, "Alacaklı…" 2
    void sorguSihirbazi();  // F1; its conditions replace a template
    Tsorgu_sihirbazi *sihirbaz();  // kept, its columns added once
    void baslikTiklandi(const QString &field, bool ctrl);
    void alanFiltrele(const QString &field);
    void setCurrency(int ptid);

    void hareketDuzelt();
    void hareketIncele();
    void yeniHareket();
    void yeniVadeliHareket();
    void hareketSil();
    void hareketKapat();
    void tersKayit();
    void cariHareketleri();
    void rapor(const QString &name);  // rpt_hareketler1 or 2, as the output choice says

    QTableView *grid;
    QCheckBox *tarihKutusu;
    DateBox *baslangic;
    DateBox *bitis;
    QListWidget *islemGruplari;
    QListWidget *kartDurumlari;
    QListWidget *cariGruplari;
    QLabel *kayitSayisi;
    BalancePanel *footer;
    QAction *actFiltreKaldir;
    db::Dataset *list;
    QList<QAction *> outputChoices;
    QString tQu;
    QString vfQ;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    recorded_movements::Filters filters() const;
    void reread();
    void showCount();
    bool accountChosen() const;  // else "Hareket yapılacak cari seçimi yapınız!"
    bool runEntry(TRECTYPE mode, Money proposed = {});
    QString m_sorted;
    bool m_ascending = false;
    bool m_sqlDisable = false;
    int m_ptid = 1;
    std::unique_ptr<Tsorgu_sihirbazi> m_wizard;
};

// The due-dated page of one account's statement ("Vadeli Cari Hareketleri"):
// the account's open instalments or the payments made against them, with
// their filters, totals and count (accounts/due_dated_tab.h), and the
// collection, the term-record detail and the instalment delete.
#pragma once

#include "accounts/due_dated_tab.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

class DueDatedPage : public QWidget {
    Q_OBJECT
public:
    explicit DueDatedPage(QWidget *parent = nullptr);

    // The account shown; computes the page when it is shown.
    void setAccount(qint32 account);
    // The lists, the totals and the count again from the filters; nothing
    // while the page is not shown.
    void compute();

    void collect();          // "Tahsilat Yap" / "Ödeme Yap", F3
    void details();          // "Kayıt Detayları"
    void deleteInstalment(); // "Sil", Ctrl+Del

    QComboBox *drp_pt;         // "P. Türü :"
    QComboBox *drp_hareket;    // "Hareket Türü :"
    QComboBox *drp_islem;      // "İşlem Şekli :"
    QComboBox *drp_liste;      // "Liste Türü :"
    QPushButton *btnTahsilat;
    QPushButton *btnDetay;
    QTableView *gridVadeli;    // the open instalments
    QTableView *gridKapali;    // the payments
    QLabel *lblKayitSayisi;
    QLabel *lblToplam;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    due_tab::Filter filter() const;
    void openDetail();
    void listKindChanged();
    void filterChanged();
    qint64 current(const char *field) const;

    qint32 m_account = -1;
    bool m_building = false;
};

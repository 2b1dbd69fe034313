// The cash entry wizard "Kasa Kayıt Sihirbazı": a first page where the user
// picks one of nine kinds of entry, then the input page of that kind. The
// window reads its inputs into the logic's entries (cash/entry_wizard.h),
// shows the gathered check lines, and posts; it only fills lists, resets
// pages and opens the side windows. Made at start-up, kept, shown modeless.
#pragma once

#include "cash/entry_wizard.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/typed_work.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

class Tkasa_kayit_sihirbazi : public QWidget {
    Q_OBJECT
public:
    using Kind = entry_wizard::Kind;

    explicit Tkasa_kayit_sihirbazi(QWidget *parent = nullptr);

    // "İleri >": the page of the checked kind.
    void kayit_sayfasina_gec();
    void geri();  // "< Geri"
    // The "Kaydet" of each page; true when the entry was posted.
    bool Button5Click();   // F1, F2
    bool Button8Click();   // F3
    bool Button11Click();  // F4, F5
    bool Button14Click();  // F6, F7
    bool Button18Click();  // F8, F9
    // The account tools of the account pages.
    void cariKartiSec();
    void cariBakiye();
    void cariHareketleri();
    // The type list of the income and expense page (1 to 4, the menu's tags).
    void turListesiYukle(int which);

    Kind checkedKind() const;
    QRadioButton *radio(Kind kind) const { return radios[size_t(int(kind) - 1)]; }

    int scID = 0;
    QString scCK;
    QString scCU;

    QLabel *Label1;
    QLabel *Image1;
    QStackedWidget *Notebook1;
    QWidget *Giris;
    QWidget *kasa_gelir_gider;
    QWidget *pesonel_odeme;
    QWidget *banka_gi_ci;
    QWidget *cari_gi_ci;
    QWidget *cari_mahsup;
    std::array<QRadioButton *, 9> radios{};
    QPushButton *Ileri;

    // Income and expense.
    QComboBox *TUR_LISTESI;
    QComboBox *LOOK_ACIKLAMA;
    std::array<AmountBox *, 3> amounts1{};  // RzNumericEdit0..2
    std::array<QLabel *, 3> captions1{};
    DateBox *Kasa_Tarihi;
    QLineEdit *txtevrakno4;
    QCheckBox *mak_2;
    QMenu *turMenu;
    QPushButton *Button5;

    // Personnel payment.
    QComboBox *TUR_LISTESI2;
    QComboBox *LOOK_ACIKLAMA2;
    std::array<AmountBox *, 3> amounts2{};  // RzNumericEdit3..5
    std::array<QLabel *, 3> captions2{};
    DateBox *Kasa_Tarihi2;
    QLineEdit *txtevrakno3;
    QCheckBox *mak_3;
    QPushButton *Button8;

    // Bank in and out.
    QComboBox *TUR_LISTESI3;
    QLineEdit *LOOK_ACIKLAMA3;
    std::array<AmountBox *, 3> amounts3{};  // RzNumericEdit6..8
    std::array<QLabel *, 3> captions3{};
    DateBox *Kasa_Tarihi3;
    QLineEdit *txtfis;
    QLineEdit *txtislem;
    QPushButton *Button11;

    // Account collection and payment.
    QLabel *lblcariNo;
    QLabel *lblcariUnvani;
    QComboBox *TUR_LISTESI4;
    QComboBox *LOOK_ACIKLAMA4 = nullptr;
    AmountBox *RzNumericEdit9;
    QLabel *Label43;
    QComboBox *drp_pt;
    DateBox *Kasa_Tarihi4;
    QLineEdit *txtevrakno;
    QComboBox *chkKasax;
    QCheckBox *mak_1;
    QPushButton *Button14;

    // Account offset.
    QLabel *lblcariNo2;
    QLabel *lblcariUnvani2;
    QLabel *lblBlock1;
    QLabel *lblBlock2;
    QComboBox *TUR_LISTESI4x;
    QComboBox *LOOK_ACIKLAMA4x;
    AmountBox *RzNumericEdit9x;
    QComboBox *drp_pt2;
    QComboBox *TUR_LISTESI4y;
    QComboBox *LOOK_ACIKLAMA4y;
    AmountBox *RzNumericEdit9y;
    QComboBox *drp_pt3;
    DateBox *Kasa_Tarihi4x;
    QLineEdit *txtevrakno2;
    QComboBox *chkKasa;
    QLabel *Label67;
    QPushButton *Button18;

    // The chosen bank account of a bank transfer.
    QFrame *pnl_Banka;
    QLineEdit *_BANKA;
    QLineEdit *_SUBE;
    QLineEdit *_HESAP_NO;
    QLineEdit *_HESAP_SAHIBI;

    QMenu *cariMenu;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *inputPage(QWidget *page, const QString &name, QPushButton *&save, const QString &saveName);
    void showHeader(const QString &title, const QString &picture);
    void prepareCashPage(bool income);
    void preparePersonnelPage();
    void fillEmployees();  // keeps what the box shows
    void prepareBankPage(bool withdrawal);
    bool prepareAccountPage(bool collection);
    bool prepareOffsetPage(bool debitFirst);
    bool chooseAccount();
    void showAccount();
    QWidget *firstBox(Kind kind) const;  // where the entry of a kind starts
    void fillPaymentKinds(QComboBox *list, const QString &first, int value);
    void transferChanged(QComboBox *list);
    void pickBank(QComboBox *list);
    void clearBankPanel();
    void pickDescription();
    void showHelp();
    entry_wizard::Transfer transfer(QComboBox *list) const;
    entry_wizard::AccountLine line(QComboBox *kind, QComboBox *description, AmountBox *amount,
                                   QComboBox *currency) const;
    void refreshBalances();
    void showReceipt(const entry_wizard::Receipt &receipt);

    bool fLoad = true;
    Kind m_leftKind = Kind(0);  // the kind whose page "< Geri" left, its entry kept
    QList<QPointer<QWidget>> m_balances;  // balance windows opened here
    TypedWork *m_work;
};

// The main window: the menu bar and the tool bar that open every
// subsystem's windows, the first show that opens the company once a user
// has logged in, the automatic opening of a module, and the close that goes
// through the exit dialog, asks every other window to close and only then
// closes the company and may back it up.
//
// Menu items and tool buttons carry their names as objectNames, their kind
// selector in the dynamic property "Tag". What each of them and each
// function key does lives in main_commands (AnaKomutlar) and the key
// dispatcher; a command whose window belongs to a subsystem that is not
// built yet says so through the window registry. The subsystems' share of
// the first show (rates, cash captions, the alert page) is called through
// their windows' typed keys and does nothing while they are not built.
#pragma once

#include "core/contracts/ana_pencere.h"
#include "platform/db/background_read.h"

#include <QHash>
#include <QMainWindow>

class AnaKomutlar;
class QDate;
class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class Tcikiss;
class Tkayit_sayi_kontrol;

// The settings the first show reads, from the settings object.
struct AnaPencereAyarlari {
    bool kur_oto_guncelle = false;
    bool app_vers_check = false;
    bool eski_cek_aktif = false;
    bool chk_kayit_sayi_goster = false;
    bool chkbakiye = false;
    int f_auto_open = 0;
    int rerow_height = 25;
};
AnaPencereAyarlari AnaPencereAyarlariniOku();

// "NORVAN Zavided v3.4.9  [ Aktif Şirket : <name> #<code> ] [ <user> ]"
QString AnaPencereBasligi();

class Tmain_form : public QMainWindow, public contracts::Tmain_form {
    Q_OBJECT
public:
    explicit Tmain_form(QWidget *parent = nullptr);
    ~Tmain_form() override;

    // Every menu item (submenus included) and tool button by objectName.
    QAction *item(const QString &name) const { return m_items.value(name); }
    QMenu *menu(const QString &name) const { return m_menus.value(name); }
    QToolButton *toolButton(const QString &name) const { return m_buttons.value(name); }
    QAction *toolBarSeparator(const QString &name) const { return m_separators.value(name); }

    QWidget *CoolBar1 = nullptr;
    QMenuBar *ANA_MENU = nullptr;  // shown in ToolBar1
    QToolBar *ToolBar1 = nullptr;
    QToolBar *ToolBar2 = nullptr;

    // The first show's work; runs once, and again after a failed open.
    void FormShow();
    // The first activation's automatic opening of a module.
    void FormActivate();
    bool ilkGosterimTamam() const { return fdrmx; }

    // Hides the menus and tool buttons of switched-off modules.
    void ApplyModuleVisibility();
    // A module switch (already toggled): stores it under [moduller] and
    // applies the visibility.
    void ModulAnahtari(QAction *sw) override;
    // The row height and the stock balance, after the settings window.
    void ayarlariUygula() override;
    void paraBirimleriniUygula() override;
    // Closes the alert page and builds it again.
    void uyariSistemi() override;

    // The commands of the items, buttons and keys.
    AnaKomutlar *komutlar() const { return m_komutlar; }

    // The unread notes due on date__ (the alert page's note links).
    void iletileri_goster_(const QDate &date__);

    // The row height of the account report layouts (rerow_height).
    void ApplyReportRowHeight();
    // The stock browser's balance column (chkbakiye): computed and shown
    // only when set.
    void ApplyStockBalance();
    // Currency formats and captions of the cash amount fields of the data
    // module, then the cash book window's own (its contract).
    void SetupCashBookCurrencyCaptions();

    // The exit dialog and the record-count popup: the auto-created ones,
    // or the window's own when start-up did not make them.
    Tcikiss *cikisPenceresi();
    Tkayit_sayi_kontrol *kayitSayiPenceresi();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption, int tag = 0,
                     const QKeySequence &key = {});
    struct MenuItem {
        const char *name;
        const char *caption;
        int tag = 0;
        const char *key = nullptr;
    };
    void addItems(QMenu *menu, std::initializer_list<MenuItem> items);
    void kurSutunBasliklari();
    void kurlariIndir(const AnaPencereAyarlari &ayarlar);
    void uyariSayfasi(bool asked);
    void kayitSayilariniGoster();
    void kapat();

    QHash<QString, QAction *> m_items;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QToolButton *> m_buttons;
    QHash<QString, QAction *> m_separators;
    AnaKomutlar *m_komutlar = nullptr;
    bool fdrmx = false;
    bool m_kapaniyor = false;
    bool m_kapandi = false;
    Tcikiss *m_cikis = nullptr;
    Tkayit_sayi_kontrol *m_kayitSayi = nullptr;
    db::BackgroundRead m_dayCheck;  // the company's day's check, read beside the window
};

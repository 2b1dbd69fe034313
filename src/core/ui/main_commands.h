// The main window's commands: what every menu item, tool button and
// function key does. The jobs of the application core (rate check, account
// group check, bank book size, exports, import work tables, VAT summary,
// grid reset, open-windows check, outside programs, the maker's pages) are
// plain functions here, testable without a window; AnaKomutlar ties them
// and the windows of the other subsystems to the items by objectName.
//
// The main window makes one call after building its menus and tool bar:
//     AnaKomutlariBagla(this);
// It connects every item and tool button it finds by name and installs the
// key dispatcher. Windows of other subsystems are reached through the window
// registry by their typed keys (core/contracts); a missing one says "not
// available" through the registry.
#pragma once

#include "core/command_statements.h"
#include "core/contracts/window_key.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QAction;
class QMainWindow;
namespace contracts {
struct BelgeDuzenleyici;
struct Tmain_form;
}
class QWidget;
class TusDagitici;

// --- Jobs of the core -------------------------------------------------------

// True when Para_Kuru has a row. Otherwise warns "Kayıtlı hiçbir kur yok..."
// and shows the rates window Tdoviz_kur instead; false.
bool KurKontrolu();

// True when cari_gruplari has a row. Otherwise warns, runs grupEditoru (the
// account group editor) and counts again.
bool CariGrupKontrolu(const std::function<void()> &grupEditoru);

// The code table editor of table n (1 the account groups), modal.
void runCodeTable(int n);

// Every "Yeni Cari Kartı": with no account group the group editor comes
// first; the card opens as a new one, refused while it is open.
void openNewAccountCard();

// The bank book's remembered size from Ayarlar.ini [banka] banka_he/banka_we
// (514 and 810 by default); an invalid size when it is not to be applied
// (height 510 or less, or width 800 or less).
QSize BankaPencereBoyutu();

// The exported fields in order with their titles: the sheet layouts the
// cash and bank imports read back by position.
using AktarimAlanlari = QList<QPair<QString, QString>>;
const AktarimAlanlari &KasaAktarimAlanlari();
const AktarimAlanlari &BankaAktarimAlanlari();
// Opens the data module's dataset of that name on lines (its own statement
// when lines is empty), runs the export dialog EXPORTX on the fields (every
// field when empty) and closes the dataset. False when it did not open.
bool AktarimDialogu(const QString &dataset, const QStringList &lines,
                    const AktarimAlanlari &alanlar = {});

QString KdvOzetMetni(const KdvToplamlari &t);

// The grid-layout reset: asks, then deletes GridAyarlari.ini.
void GridAyarlariniSifirla();

// False (after the warning) while any window other than mainWindow is
// visible.
bool AcikFormKontrolu(const QWidget *mainWindow, const QString &uyari);

// Outside programs of the program folder, arguments as a list.
bool SmsAyarlari();
bool SonTopluSmsGonderisi();
bool Hakkinda();

// The four lines of "VT Yol".
QString VtYolMetni();

// Opens a web page, or a folder, with the desktop's program for it. When
// none can be started (no browser) nothing would show: the user is told,
// and false is returned.
bool AdresiAc(const QUrl &url);

// The user's documents folder, opened in the file manager.
bool BelgelerimiAc();

// The maker's pages of the help menu by item name, the contact form and
// the live help included; empty when none.
QUrl UreticiSayfasi(const QString &itemName);

// --- The commands -----------------------------------------------------------

class AnaKomutlar : public QObject {
public:
    // ana: the main window's own part of the commands (module switches,
    // settings, the alert page); without it those commands do nothing.
    AnaKomutlar(QMainWindow *window, contracts::Tmain_form *ana);

    // Runs the command of an item, tool button or drop-down item by
    // objectName, or "kapat" (close the main window). False for an unknown
    // name.
    bool calistir(const QString &name);
    bool komutVar(const QString &name) const;
    // Every name that has a command.
    QStringList komutlar() const;

    TusDagitici *tuslar() const { return m_tuslar; }

    // Connects the items and tool buttons found in the window; called once.
    void bagla();
    // Shows or hides the cheque items of the old cheque module.
    void cekOgeleriniGoster(bool goster);

private:
    using Komut = std::function<void()>;
    void tanimla();
    QAction *oge(const QString &name) const;
    // The "item" guard: false, with "Yetkiniz Yetersiz !", for a disabled item.
    bool etkin(const QString &name) const;
    int etiket(const QString &name) const;

    void yeniBelge(WindowKey<contracts::BelgeDuzenleyici> editor, int tag);
    bool cariBul(qint32 &id, QString &kod, QString &unvan);
    void kodTablosu(int n);
    void yeniCariKart();
    void yeniStokHareketi(int tag);
    void topluStok(int tip);
    void stokKarti();
    void bankaDefteri();
    void aktarim(bool banka);
    void iceAktarim(const QString &tablo);
    void kdvOzeti();
    void genelAyarlar();

    QPointer<QMainWindow> m_window;
    contracts::Tmain_form *m_ana = nullptr;
    QHash<QString, Komut> m_komutlar;
    QHash<QString, int> m_etiketler;
    TusDagitici *m_tuslar = nullptr;
};

// The one call of the main window. Returns the commands object (a child of
// the window).
AnaKomutlar *AnaKomutlariBagla(QMainWindow *window, contracts::Tmain_form *ana = nullptr);

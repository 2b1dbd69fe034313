// The main window; see frm_main.h.
#include "core/frm_main.h"

#include "core/backup.h"
#include "core/balances.h"
#include "core/builtin_files.h"
#include "core/contracts/cari.h"
#include "core/data_modules.h"
#include "core/frm_cikis.h"
#include "core/frm_genel_ayarlar.h"
#include "core/frm_kayit_sayi_kontrol.h"
#include "core/globals.h"
#include "core/key_dispatcher.h"
#include "core/main_commands.h"
#include "core/rights.h"
#include "core/startup.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Runs the main window from its construction to the backup at exit. The constructor builds the
// menus and buttons, files them by object name in lookup maps and applies the rights; the first
// show reads the settings, opens the company, loads the user's rights and then sets fdrmx. That
// flag opens the shortcut keys, lets the first activation open the chosen window and keeps later
// shows from repeating the work. Closing asks through the exit window, then closes the tables and
// the session and makes the backup if wanted. The module switches find their targets by object
// name, so a renamed item must be renamed in their table too.
QString ayarlarIni() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// The platform's day number: days since 30.12.1899.
double gunNumarasi(const QDate &date)
{
    // 31.12.1899 gives 1 and 1.1.1900 gives 2; a date before the base gives a negative number.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

// Module switches: item, [moduller] key, what they hide.
struct ModulAnahtar {
    // Object name of the checkable item, looked up in m_items; its check mark is the switch's
    // current state.
    const char *item;
    // Must equal the status tip buildMenus gives the same item: ModulAnahtari writes under the
    // tip, FormShow reads under this key.
    const char *key;
    // Object name of the top menu that is hidden as a whole, looked up in m_menus.
    const char *menu;
    QStringList buttons;  // tool buttons and named separators
};

// Each list with a separator names the one standing before its group on the bar, so that hiding
// the module does not leave two separators side by side. ToolButton10 stands among the offer
// buttons but goes with the stock module.
const QList<ModulAnahtar> &modulAnahtarlari()
{
    static const QList<ModulAnahtar> list = {
        {"Kasa1", "kasa", "mnkasaisl", {QStringLiteral("ToolButton1")}},
        {"Stok1", "stok", "Stoklemleri1",
         {QStringLiteral("ToolButton10"), QStringLiteral("ToolButton33"),
          QStringLiteral("ToolButton22"), QStringLiteral("ToolButton32"),
          QStringLiteral("ToolButton21"), QStringLiteral("ToolButton12")}},
        {"Cari1", "cari", "KAYITLAR1",
         {QStringLiteral("ToolButton5"), QStringLiteral("ToolButton7"),
          QStringLiteral("ToolButton4"), QStringLiteral("ToolButton2"),
          QStringLiteral("ToolButton9"), QStringLiteral("ToolButton3")}},
        {"Fatura3", "fatura", "Fatura2",
         {QStringLiteral("ToolButton31"), QStringLiteral("ToolButton27"),
          QStringLiteral("ToolButton30"), QStringLiteral("ToolButton24")}},
        {"teksip1", "teksip1", "elif1", {}},
    };
    return list;
}

// The rates, the transaction types and the saved report queries: open from
// the first show to the exit, the cash book taking the active rate from the
// current row of TKURLAR.
const char *const kAcikTablolar[] = {"TTURLER", "TKURLAR", "TKULTAN"};

// Opening and closing walk the same list, and an absent data module or dataset is skipped. That
// lets kapat call this even when the tables were never opened.
void acikTablolar(bool ac)
{
    if (!GlobalDataMod)
        return;
    for (const char *name : kAcikTablolar)
        if (db::Dataset *d = GlobalDataMod->ds(QString::fromLatin1(name))) {
            if (ac)
                d->open();
            else
                d->close();
        }
}

} // namespace

// The static is made on the first call, so a hook can be set from anywhere without depending on
// the order in which globals are initialised. The code here tests each hook before calling it, so
// one that is left empty is skipped.
AnaPencereKancalari &anaPencereKancalari()
{
    static AnaPencereKancalari hooks;
    return hooks;
}

// The settings come from the window's controls while it exists and from the file otherwise. A
// caller that asks again after a change in the window therefore sees the new value, saved or not.
AnaPencereAyarlari AnaPencereAyarlariniOku()
{
    AnaPencereAyarlari a;
    // The settings window's controls are the live settings once it exists.
    if (const Tgenel_ayarlar_formu *f = genel_ayarlar_formu) {
        a.kur_oto_guncelle = f->kur_oto_guncelle->isChecked();
        a.app_vers_check = f->app_vers_check->isChecked();
        a.eski_cek_aktif = f->eski_cek_aktif->isChecked();
        a.chk_kayit_sayi_goster = f->chk_kayit_sayi_goster->isChecked();
        a.chkbakiye = f->chkbakiye->isChecked();
        a.f_auto_open = f->f_auto_open->currentIndex();
        a.rerow_height = f->rerow_height->value();
        return a;
    }
    // The defaults stand in for absent keys: every switch off, no window opened at the start (0)
    // and a row height of 25.
    const IniFile ini(ayarlarIni());
    const QString s = QStringLiteral("AYARLAR");
    a.kur_oto_guncelle = ini.readBool(s, QStringLiteral("kur_oto_guncelle"), false);
    a.app_vers_check = ini.readBool(s, QStringLiteral("app_vers_check"), false);
    a.eski_cek_aktif = ini.readBool(s, QStringLiteral("eski_cek_aktif"), false);
    a.chk_kayit_sayi_goster = ini.readBool(s, QStringLiteral("chk_kayit_sayi_goster"), false);
    a.chkbakiye = ini.readBool(s, QStringLiteral("chkbakiye"), false);
    a.f_auto_open = ini.readInteger(s, QStringLiteral("f_auto_open"), 0);
    a.rerow_height = ini.readInteger(s, QStringLiteral("rerow_height"), 25);
    return a;
}

// Composed from the globals as they are at the call, so it has to be set again after the company
// or the user changes. FormShow uses it only once the company is open; until then the window keeps
// the plain title from the constructor.
QString AnaPencereBasligi()
{
    return QStringLiteral("NORVAN Zavided v3.4.9 ") + QStringLiteral(" [ Aktif Şirket : ")
           + CompanyName + QStringLiteral(" #") + CompanyCode + QStringLiteral(" ] [ ")
           + CurrentUserName + QStringLiteral(" ]");
}

// The order of the calls matters: the toolbar's drop-down menus use the same maps as the main
// menus, and the rights and the commands are applied to a window whose items already exist.
Tmain_form::Tmain_form(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main_form"));
    setWindowTitle(QStringLiteral("NORVAN Zavided"));

    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ANA_MENU = new QMenuBar(ToolBar1);
    ANA_MENU->setObjectName(QStringLiteral("ANA_MENU"));
    // On a desktop with a global menu bar Qt would otherwise move the menus there, and they would
    // be gone from ToolBar1.
    ANA_MENU->setNativeMenuBar(false);
    // 0 means the window to open at the start has not been dealt with yet; FormActivate changes it
    // to 1.
    ANA_MENU->setProperty("Tag", 0);
    ToolBar1->addWidget(ANA_MENU);
    ToolBar2 = new QToolBar(CoolBar1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(CoolBar1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(ToolBar2);
    setCentralWidget(CoolBar1);

    buildMenus();
    buildToolBar();
    // Until the first show has loaded them every rights-driven item is off.
    ApplyUserRights(this);

    m_komutlar = AnaKomutlariBagla(this);
    KomutKancalari &k = m_komutlar->kancalar;
    // The item itself is passed on, since its status tip and check mark are all that ModulAnahtari
    // needs.
    k.modulAnahtari = [this](QAction *sw) { ModulAnahtari(sw); };
    k.ayarlariUygula = [this] { ApplyReportRowHeight(); };
    k.ozelSmsGonder = [] { RunSendSms(QString()); };
    // An open warning window is closed before its page is built again. When the registry gives
    // nothing or something that is not a widget, the cast yields null and only the rebuild runs.
    k.uyariSistemi = [this] {
        if (auto *w = qobject_cast<QWidget *>(
                WindowRegistry::instance().autoCreated(QStringLiteral("Tcek_uyari_sistemi_uyari"))))
            w->close();
        uyariSayfasi();
    };
    // Until the company is open only F12 (closing) works.
    m_komutlar->tuslar()->acik = [this] { return fdrmx; };
}

Tmain_form::~Tmain_form()
{
    // These two windows are made without a parent, so Qt would not delete them. A window taken
    // from the registry is never stored in these members, so it is not deleted here; a null member
    // is harmless to delete.
    delete m_cikis;
    delete m_kayitSayi;
}

// Creates a menu entry and files it in m_items under its object name. The names must be unique
// across all menus, the drop-downs included, because a second insert under the same name replaces
// the first. The tag is a number for entries that share a kind of command, such as 1 for a
// purchase invoice and 2 for a sales invoice.
QAction *Tmain_form::addItem(QMenu *menu, const QString &name, const QString &caption, int tag,
                             const QKeySequence &key)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(name);
    action->setProperty("Tag", tag);
    if (!key.isEmpty()) {
        // Shown in the menu; the key dispatcher runs it.
        action->setShortcut(key);
        // With this context Qt does not fire the action from anywhere in the window, so a key is
        // not handled twice. Ctrl+F6 and Ctrl+F7 also stand on two items each, which Qt could
        // treat as ambiguous under a window-wide context.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    menu->addAction(action);
    m_items.insert(name, action);
    return action;
}

// Builds the menus in the order they appear. The object names are what the rest of the class looks
// up, while the captions are only shown and can change freely.
void Tmain_form::buildMenus()
{
    // The menu and its action get the same object name. The map holds the menu, and whoever wants
    // to hide it goes on to menuAction().
    auto topMenu = [this](const QString &name, const QString &caption) {
        QMenu *m = ANA_MENU->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        m_menus.insert(name, m);
        return m;
    };
    auto subMenu = [this](QMenu *parent, const QString &name, const QString &caption) {
        QMenu *m = parent->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        m_menus.insert(name, m);
        // Unlike a top menu, a submenu is also an entry of its parent, so its action is filed
        // among the items as well.
        m_items.insert(name, m->menuAction());
        return m;
    };
    auto key = [](const char *text) { return QKeySequence(QString::fromLatin1(text)); };

    QMenu *m = topMenu(QStringLiteral("mnkasaisl"), QStringLiteral("Kasa İşlemleri"));
    addItem(m, QStringLiteral("KasaKaytSihirbaz1"), QStringLiteral("Kasa Kayıt Sihirbazı"), 0, key("F1"));
    addItem(m, QStringLiteral("KasaGiriklemleri1"), QStringLiteral("Kasa Giriş / Çıkış İşlemleri"), 0, key("F5"));
    addItem(m, QStringLiteral("KasaRaporSihirbaz1"), QStringLiteral("Kasa Rapor Sihirbazı"), 0, key("Ctrl+F5"));
    addItem(m, QStringLiteral("KasaKrZarar1"), QStringLiteral("Kasa Kâr-Zarar"));
    addItem(m, QStringLiteral("KasaGeriDnmKutusu1"), QStringLiteral("Kasa Geri Dönüşüm Kutusu"));
    addItem(m, QStringLiteral("BankaKasazet1"), QStringLiteral("Banka + Kasa Özet"));
    addItem(m, QStringLiteral("Bankazet1"), QStringLiteral("Banka Özet"));
    addItem(m, QStringLiteral("Kasazet1"), QStringLiteral("Kasa Özet"));
    addItem(m, QStringLiteral("KasaGrafik1"), QStringLiteral("Kasa Grafik"));
    addItem(m, QStringLiteral("KasaAklamalarnDzenle1"), QStringLiteral("Kasa Açıklamalarını Düzenle"), 1);
    addItem(m, QStringLiteral("KasaYaplanlemleriDzenle1"), QStringLiteral("Kasa Yapılan İşlemleri Düzenle"), 2);

    m = topMenu(QStringLiteral("Stoklemleri1"), QStringLiteral("Stok İşlemleri"));
    addItem(m, QStringLiteral("YeniStokKart1"), QStringLiteral("Yeni Stok Kartı"));
    addItem(m, QStringLiteral("HzlStokk1"), QStringLiteral("Hızlı Stok Çıkışı"));
    addItem(m, QStringLiteral("YeniStokHareketiGiri1"), QStringLiteral("Yeni Stok Hareketi (Giriş)"), 1);
    addItem(m, QStringLiteral("YeniStokHareketik1"), QStringLiteral("Yeni Stok Hareketi (Çıkış)"), 2);
    addItem(m, QStringLiteral("opluStokGirii1"), QStringLiteral("Toplu Stok Girişi"));
    addItem(m, QStringLiteral("opluStokk1"), QStringLiteral("Toplu Stok Çıkışı"));
    // In a caption "&&" shows one ampersand; a single "&" would turn the next character into a
    // mnemonic.
    addItem(m, QStringLiteral("KaytlStoklarStokRaporlar1"), QStringLiteral("Kayıtlı Stoklar && Stok Raporları"));
    addItem(m, QStringLiteral("KaytlStokHareketleriRaporlar1"), QStringLiteral("Kayıtlı Stok Hareketleri && Raporlar"));
    addItem(m, QStringLiteral("KritikSeviyedekiStoklar1"), QStringLiteral("Kritik Seviyedeki Stoklar"));
    addItem(m, QStringLiteral("StokGirikGrafik1"), QStringLiteral("Stok Giriş / Çıkış Grafik"));

    m = topMenu(QStringLiteral("KAYITLAR1"), QStringLiteral("Cari İşlemleri"));
    addItem(m, QStringLiteral("YeniCariKart1"), QStringLiteral("Yeni Cari Kartı"), 0, key("F6"));
    addItem(m, QStringLiteral("YeniCariHareketiTahsilat1"), QStringLiteral("Yeni Cari Hareketi (Tahsilat)"), 2);
    addItem(m, QStringLiteral("YeniCariHareketiTediye1"), QStringLiteral("Yeni Cari Hareketi (Tediye)"), 3);
    addItem(m, QStringLiteral("YeniCariHareketi1"), QStringLiteral("Yeni Cari Hareketi (Diğer)"), 0, key("Ctrl+F6"));
    addItem(m, QStringLiteral("YeniCariHareketitaksitli1"), QStringLiteral("Yeni Vadeli Cari Hareketi"), 0, key("Ctrl+F7"));
    addItem(m, QStringLiteral("KaytlCarikartlar1"), QStringLiteral("Cari Kartları"), 0, key("F7"));
    addItem(m, QStringLiteral("KaytlCariHareketleri1"), QStringLiteral("Cari Hareketleri"), 0, key("F8"));
    addItem(m, QStringLiteral("CarizetRaporVadeli1"), QStringLiteral("Vadeli Cari Hareketleri"));
    addItem(m, QStringLiteral("GrupluCariRaporu1"), QStringLiteral("Cari Özet Rapor"), 0, key("Ctrl+F8"));
    addItem(m, QStringLiteral("CariRaporSihirbaz1"), QStringLiteral("Cari Rapor Sihirbazı"));
    QMenu *s = subMenu(m, QStringLiteral("DigerCariRaporlari1"), QStringLiteral("Diğer Cari Raporları"));
    // Tags 1 to 4 stand for debtors, creditors, open and closed accounts. The drop-down of
    // ToolButton4 repeats them under other item names, so the two sets must be kept in step.
    addItem(s, QStringLiteral("BorluCariler2"), QStringLiteral("Borçlu Cariler"), 1);
    addItem(s, QStringLiteral("AlacaklCariler2"), QStringLiteral("Alacaklı Cariler"), 2);
    addItem(s, QStringLiteral("AkCariler2"), QStringLiteral("Açık Cariler (B/A Cariler)"), 3);
    addItem(s, QStringLiteral("KapalCariler2"), QStringLiteral("Kapalı Cariler (Bakiye = 0)"), 4);
    s->addSeparator();
    // The numbering starts again at 1 for the cheques, so a tag means something only together with
    // its item's name.
    addItem(s, QStringLiteral("denecekFirmaekleri1"), QStringLiteral("Ödenecek Firma Çekleri"), 1);
    addItem(s, QStringLiteral("denmiFirmaekleri1"), QStringLiteral("Ödenmiş Firma Çekleri"), 2);
    addItem(s, QStringLiteral("ahsilEdilecekMteriekleri1"), QStringLiteral("Tahsil Edilecek Müşteri Çekleri"), 3);
    addItem(s, QStringLiteral("ahsilEdilmiMteriekleri1"), QStringLiteral("Tahsil Edilmiş Müşteri Çekleri"), 4);

    m = topMenu(QStringLiteral("Fatura2"), QStringLiteral("Fatura"));
    addItem(m, QStringLiteral("YeniAlFaturas1"), QStringLiteral("Yeni Alış Faturası"), 1);
    addItem(m, QStringLiteral("YeniSatFaturas1"), QStringLiteral("Yeni Satış Faturası"), 2);
    // A return carries the negative of the invoice it reverses: -1 for a purchase, -2 for a sale.
    addItem(m, QStringLiteral("AladeFaturas1"), QStringLiteral("Yeni Alış İade Faturası"), -1);
    addItem(m, QStringLiteral("YeniSatadeFaturas1"), QStringLiteral("Yeni Satış İade Faturası"), -2);
    addItem(m, QStringLiteral("YenirsaliyeSat1"), QStringLiteral("Yeni Alış İrsaliye"), 1);
    addItem(m, QStringLiteral("YeniSatrsaliyesi1"), QStringLiteral("Yeni Satış İrsaliyesi"), 2);
    addItem(m, QStringLiteral("KaytlFaturalar1"), QStringLiteral("Kayıtlı Faturalar"));
    addItem(m, QStringLiteral("Kaytlrsaliyeler1"), QStringLiteral("Kayıtlı İrsaliyeler"));
    addItem(m, QStringLiteral("KDVTutarlar1"), QStringLiteral("KDV Tutarları"));

    m = topMenu(QStringLiteral("elif1"), QStringLiteral("Teklif ve Sipariş"));
    addItem(m, QStringLiteral("YeniTeklifHazrla1"), QStringLiteral("Yeni Teklif Hazırla"));
    addItem(m, QStringLiteral("KaytlTeklifFormlar1"), QStringLiteral("Kayıtlı Teklif Formları"));
    addItem(m, QStringLiteral("KaytlSpariler1"), QStringLiteral("Kayıtlı Siparişler"));
    addItem(m, QStringLiteral("rnTeslimTakibi1"), QStringLiteral("Sipariş Teslimat Takibi"));

    m = topMenu(QStringLiteral("FATURA1"), QStringLiteral("Ek Modüller"));
    addItem(m, QStringLiteral("ekTakibiFirmaMteri1"), QStringLiteral("Çek Takibi ( Firma / Müşteri )"), 0, key("F9"));
    addItem(m, QStringLiteral("YeniFirmaeki1"), QStringLiteral("Yeni Firma Çeki"), 0, key("Ctrl+F9"));
    addItem(m, QStringLiteral("YeniMterieki1"), QStringLiteral("Yeni Müşteri Çeki"), 0, key("Ctrl+F10"));
    // addItem makes only ordinary entries, so this separator is named and filed by hand to be
    // reachable through m_items.
    QAction *n7 = m->addSeparator();
    n7->setObjectName(QStringLiteral("N7"));
    m_items.insert(QStringLiteral("N7"), n7);
    addItem(m, QStringLiteral("PersonelTakibi1"), QStringLiteral("Personel Takibi"), 0, key("F11"));
    addItem(m, QStringLiteral("BankaGirik1"), QStringLiteral("Banka Giriş / Çıkış"));
    addItem(m, QStringLiteral("NotlarAklamalar1"), QStringLiteral("Notlar / Açıklamalar"));
    addItem(m, QStringLiteral("KurTakibi1"), QStringLiteral("Kur Takibi"));
    // The entry is built and filed like the others but starts hidden, so a lookup by its name
    // still finds it.
    addItem(m, QStringLiteral("DetaylKurTakibi1"), QStringLiteral("Detaylı Kur Takibi"))->setVisible(false);
    addItem(m, QStringLiteral("SerbestDvizDnm1"), QStringLiteral("Serbest Döviz Dönüşümü"));

    m = topMenu(QStringLiteral("SATICILEMLER1"), QStringLiteral("Tanımlar"));
    addItem(m, QStringLiteral("FirmaBilgileri1"), QStringLiteral("Firma Bilgileri"));
    addItem(m, QStringLiteral("CariKartGruplar1"), QStringLiteral("Cari Kart Grupları"));
    addItem(m, QStringLiteral("CariHareketlemTrleri1"), QStringLiteral("Cari Hareket İşlem Türleri"));
    addItem(m, QStringLiteral("CarizelKodlar1"), QStringLiteral("Cari Özel Kodlar"));
    addItem(m, QStringLiteral("PersoneldemeTrTanmlar1"), QStringLiteral("Personel Ödeme Tür Tanımları"));
    addItem(m, QStringLiteral("FirmaekTrler1"), QStringLiteral("Firma Çek Türleri"));
    addItem(m, QStringLiteral("MteriekTrleri1"), QStringLiteral("Müşteri Çek Türleri"));
    addItem(m, QStringLiteral("BankaTanmlar1"), QStringLiteral("Firma Banka Tanımları"));
    addItem(m, QStringLiteral("MteriBankaTanmlar1"), QStringLiteral("Müşteri Banka Tanımları"));
    addItem(m, QStringLiteral("BirimTanmlar1"), QStringLiteral("Stok Birim Tanımları"));
    addItem(m, QStringLiteral("StokSnfTanmlar1"), QStringLiteral("Stok Sınıf Tanımları"));
    addItem(m, QStringLiteral("StokGrupTanmlar1"), QStringLiteral("Stok Grup Tanımları"));
    addItem(m, QStringLiteral("StokReeteTanmlar1"), QStringLiteral("Stok Reçete Tanımları"));
    addItem(m, QStringLiteral("StokDepoTanmlar1"), QStringLiteral("Stok Depo Tanımları"));
    addItem(m, QStringLiteral("KasailemTrleri1"), QStringLiteral("Kasa işlem Türleri"));
    addItem(m, QStringLiteral("ListeTanmlar1"), QStringLiteral("Liste Tanımları"));

    m = topMenu(QStringLiteral("VeriTabanlemleri1"), QStringLiteral("Veri Aktarım İşlemleri"));
    addItem(m, QStringLiteral("KasaKaytlarnKaydetVeriTransferiiin1"), QStringLiteral("Kasa Verilerini Excel'e aktar (veri transferi için)"));
    addItem(m, QStringLiteral("ExceldenVerialimport1"), QStringLiteral("Kasa için Excel'den Verial... (import)"));
    addItem(m, QStringLiteral("BankaKaytlarnKaydetVeriTransferiiin1"), QStringLiteral("Banka Verilerini Excel'e aktar (veri transferi için)"));
    addItem(m, QStringLiteral("BankadanBankayaVeriTransferi1"), QStringLiteral("Banka için Excel'den Verial... (import)"));
    addItem(m, QStringLiteral("CariiinExceldenVerialimport1"), QStringLiteral("Cari için Excel'den Verial... (import)"));
    addItem(m, QStringLiteral("CariVerileriniExceleaktarveritransferiiin1"), QStringLiteral("Cari Verilerini Excel'e aktar (veri transferi için)"));
    addItem(m, QStringLiteral("StokiinExceldenVerialimport1"), QStringLiteral("Stok için Excel'den Verial... (import)"));

    m = topMenu(QStringLiteral("Ayarlar1"), QStringLiteral("Diğer İşlemler"));
    addItem(m, QStringLiteral("UyarSistemi1"), QStringLiteral("Genel Ayarlar"));
    addItem(m, QStringLiteral("FaturaTasarm1"), QStringLiteral("Fatura Tasarımı"));
    addItem(m, QStringLiteral("ahsilatTediyeTasarm1"), QStringLiteral("Tahsilat / Tediye Ayarları"));
    addItem(m, QStringLiteral("rsaliyeMakbuzAyarlar1"), QStringLiteral("İrsaliye Makbuz Ayarları"));
    addItem(m, QStringLiteral("KasaParaBirimveFormatAyarlar1"), QStringLiteral("Para Birimi ve Format Ayarları"));
    addItem(m, QStringLiteral("ParolaDeitir1"), QStringLiteral("Parola Değiştir"));
    addItem(m, QStringLiteral("GridAyarlarnSfrla1"), QStringLiteral("Grid Ayarlarını Sıfırla"));
    addItem(m, QStringLiteral("SMSAyarlar1"), QStringLiteral("SMS Ayarları"));
    addItem(m, QStringLiteral("zelSMSGnder1"), QStringLiteral("Özel SMS Gönder"));
    addItem(m, QStringLiteral("SonTopluSMSGnderisi1"), QStringLiteral("Son Toplu SMS Gönderisi"));
    addItem(m, QStringLiteral("emalar1"), QStringLiteral("TEMA Seç"));
    s = subMenu(m, QStringLiteral("Modller1"), QStringLiteral("Modüller"));
    const struct { const char *name, *caption, *key; } switches[] = {
        {"Stok1", "Stok", "stok"}, {"Cari1", "Cari", "cari"}, {"Fatura3", "Fatura", "fatura"},
        {"Kasa1", "Kasa", "kasa"}, {"teksip1", "Teklif ve Sipariş", "teksip1"}};
    for (const auto &sw : switches) {
        // The captions hold Turkish letters and need fromUtf8; the names are plain ASCII, for
        // which fromLatin1 is enough.
        QAction *a = addItem(s, QString::fromLatin1(sw.name), QString::fromUtf8(sw.caption));
        a->setCheckable(true);
        // The mark stands only until FormShow sets it from the settings file.
        a->setChecked(true);
        a->setStatusTip(QString::fromLatin1(sw.key));  // the Hint: its [moduller] key
    }

    m = topMenu(QStringLiteral("YARDIM1"), QStringLiteral("Yardım"));
    addItem(m, QStringLiteral("Tembrik1"), QStringLiteral("Tembrik"));
    addItem(m, QStringLiteral("TembrikForum1"), QStringLiteral("Tembrik Forum"));
    addItem(m, QStringLiteral("Hatalarvezmleri1"), QStringLiteral("Hatalar ve Çözümleri"));
    addItem(m, QStringLiteral("SrmYenilikleri1"), QStringLiteral("Sürüm Yenilikleri"));
    addItem(m, QStringLiteral("s1"), QStringLiteral("Yazılımın Network (ağ) ortamında kullanımı"));
    addItem(m, QStringLiteral("ALVENAnlatmVideolar1"), QStringLiteral("ALVEN Anlatım Videoları"));
    addItem(m, QStringLiteral("UzakMasastbalantProgram1"), QStringLiteral("Uzak Masa Üstü Bağlantı Programı"));
    addItem(m, QStringLiteral("BirsteimnerimSorunumvar1"), QStringLiteral("Bir İsteğim, Önerim, Sorunum var"));
    addItem(m, QStringLiteral("Onlineyardm1"), QStringLiteral("Online Yardım"));
    addItem(m, QStringLiteral("VTYOl1"), QStringLiteral("VT Yol"));
    addItem(m, QStringLiteral("HAKKINDA1"), QStringLiteral("Hakkında"));
}

void Tmain_form::buildToolBar()
{
    // The order of the rows is the order on the bar. A leading "|" marks a separator, which has no
    // hint; the mark is cut off before the name is stored, so "|ToolButton12" is found as
    // ToolButton12.
    const struct { const char *name; const char *hint; } buttons[] = {
        {"ToolButton29", "Belgelerim..."},
        {"ToolButton6", "Kasa Kayıt Sihirbazı"},
        {"ToolButton1", "Kasa Giriş/Çıkış"},
        {"|ToolButton12", nullptr},
        {"ToolButton33", "Stok Hareketleri"},
        {"ToolButton22", "Toplu Stok Giriş"},
        {"ToolButton32", "Toplu Stok Çıkışı"},
        {"ToolButton21", "Hızlı Stok Kontrol"},
        {"|ToolButton3", nullptr},
        {"ToolButton5", "Yeni Cari Kartı"},
        {"ToolButton7", "Yeni Cari Hareketi"},
        {"ToolButton4", "Kayıtlı Cari Kartları"},
        {"ToolButton2", "Kayıtlı Cari Hareketleri"},
        {"ToolButton9", "Vadeli İşlemler"},
        {"|ToolButton24", nullptr},
        {"ToolButton31", "Kayıtlı Faturalar"},
        {"ToolButton27", "Yeni Alış Faturası"},
        {"ToolButton30", "Yeni Satış Faturası"},
        {"|ToolButton8", nullptr},
        {"ToolButton11", "Yeni Teklif Hazırla"},
        {"ToolButton37", "Sipariş Ürün Teslimat Takibi"},
        {"ToolButton10", "Stok Kritik Seviye / Bakiye Listesi"},
        {"|ToolButton14", nullptr},
        {"ToolButton26", "Uyarı sistemini çalıştır"},
        {"ToolButton20", "Notlar"},
        {"ToolButton13", "Özel SMS Gönder"},
        {"ToolButton17", "Ekran Kilitle [ Ctrl + L ]"},
        {"ToolButton34", "Tema Seç..."},
        {"|ToolButton15", nullptr},
        {"ToolButton19", "Çıkış"},
    };
    for (const auto &b : buttons) {
        const QString name = QString::fromLatin1(b.name);
        // Separators must leave the loop here, as they have neither a hint nor a button. They go
        // into a map of their own because they are actions and not widgets.
        if (name.startsWith(QLatin1Char('|'))) {
            QAction *sep = ToolBar2->addSeparator();
            sep->setObjectName(name.mid(1));
            m_separators.insert(name.mid(1), sep);
            continue;
        }
        auto *button = new QToolButton(ToolBar2);
        button->setObjectName(name);
        const QString hint = QString::fromUtf8(b.hint);
        button->setText(hint);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        // A toolbar shows and hides a widget through the action addWidget returns; hiding the
        // button itself does not work. The suffix keeps the action's name apart from the button's
        // when objects are searched by name.
        QAction *holder = ToolBar2->addWidget(button);
        holder->setObjectName(name + QStringLiteral("_yer"));
        // Stored as a QObject pointer and read back as one in ApplyModuleVisibility, which has
        // only the button at hand and needs its action.
        button->setProperty("toolBarAction", QVariant::fromValue(static_cast<QObject *>(holder)));
        m_buttons.insert(name, button);
    }
    // uyariSayfasi turns this button on once the warning page has been built. The lookup result is
    // used without a test, so the name must stay in the table above.
    m_buttons.value(QStringLiteral("ToolButton26"))->setEnabled(false);

    // The drop-down menus of two buttons.
    auto *mnhar = new QMenu(this);
    mnhar->setObjectName(QStringLiteral("mnhar"));
    m_menus.insert(QStringLiteral("mnhar"), mnhar);
    // These two repeat entries of the accounts menu. They need names of their own, or they would
    // push the originals out of m_items.
    addItem(mnhar, QStringLiteral("YeniCariHareketi2"), QStringLiteral("Yeni Cari Hareketi"), 0,
            QKeySequence(QStringLiteral("Ctrl+F6")));
    addItem(mnhar, QStringLiteral("YeniVadeliCariHareketi1"), QStringLiteral("Yeni Vadeli Cari Hareketi"), 0,
            QKeySequence(QStringLiteral("Ctrl+F7")));
    m_buttons.value(QStringLiteral("ToolButton7"))->setMenu(mnhar);
    // In this mode the button itself still clicks as usual and only its arrow opens the menu.
    m_buttons.value(QStringLiteral("ToolButton7"))->setPopupMode(QToolButton::MenuButtonPopup);

    auto *mncalist = new QMenu(this);
    mncalist->setObjectName(QStringLiteral("mncalist"));
    m_menus.insert(QStringLiteral("mncalist"), mncalist);
    addItem(mncalist, QStringLiteral("CariKartlar2"), QStringLiteral("Cari Kartları"));
    addItem(mncalist, QStringLiteral("BorluCariler1"), QStringLiteral("Borçlu Cariler"), 1);
    addItem(mncalist, QStringLiteral("AlacaklCariler1"), QStringLiteral("Alacaklı Cariler"), 2);
    addItem(mncalist, QStringLiteral("AkCariler1"), QStringLiteral("Açık Cariler"), 3);
    addItem(mncalist, QStringLiteral("KapalCariler1"), QStringLiteral("Kapalı Cariler"), 4);
    m_buttons.value(QStringLiteral("ToolButton4"))->setMenu(mncalist);
    m_buttons.value(QStringLiteral("ToolButton4"))->setPopupMode(QToolButton::MenuButtonPopup);
}

// Works from the check marks alone, so FormShow has to set them from the file before calling it.
// With Kasa1 unchecked, the menu mnkasaisl and ToolButton1 disappear and the other modules stay as
// their own marks say. The item and menu names must exist, as they are used without a test; a
// button name found in neither map is skipped.
void Tmain_form::ApplyModuleVisibility()
{
    for (const ModulAnahtar &sw : modulAnahtarlari()) {
        const bool on = m_items.value(QString::fromLatin1(sw.item))->isChecked();
        // A menu leaves the menu bar through its action; the QMenu object is only the popup.
        m_menus.value(QString::fromLatin1(sw.menu))->menuAction()->setVisible(on);
        for (const QString &b : sw.buttons) {
            // The lists mix buttons and separators, so the name is tried as a separator first and
            // as a button after that.
            if (QAction *sep = m_separators.value(b))
                sep->setVisible(on);
            else if (QToolButton *button = m_buttons.value(b))
                qobject_cast<QAction *>(button->property("toolBarAction").value<QObject *>())
                    ->setVisible(on);
        }
    }
}

// Saves the one switch that was clicked, then applies all of them again. Unchecking Kasa1 writes
// false under "kasa" in [moduller], which the first show of the next start reads back.
void Tmain_form::ModulAnahtari(QAction *sw)
{
    // The check mark has already toggled: the switch is a checkable action.
    IniFile(ayarlarIni()).writeBool(QStringLiteral("moduller"), sw->statusTip(), sw->isChecked());
    ApplyModuleVisibility();
}

// Gives -1 when the query fails or yields no number, which keeps a failure apart from the 0 of an
// empty table. COUNT on a field leaves out the rows where that field is null. The three arguments
// become part of the SQL as they are, so they must be fixed text from the code, as they are in
// kayitSayilariniGoster.
int Tmain_form::CountRecords(const QString &Table, const QString &Field, const QString &Where)
{
    QSqlQuery q(db::connection());
    const QString sql = QStringLiteral("SELECT COUNT(") + Field + QStringLiteral(") as RECCNT FROM ")
                        + Table + QLatin1Char(' ') + Where;
    if (!q.exec(sql) || !q.next())
        return -1;
    bool ok = false;
    const int n = q.value(0).toInt(&ok);
    return ok ? n : -1;
}

// A window the registry already made is preferred; otherwise one is created on the first call and
// kept. closeEvent and kapat both come through here, and kapat relies on getting the window the
// user has just answered, because it reads the backup check box from it.
Tcikiss *Tmain_form::cikisPenceresi()
{
    if (auto *made = WindowRegistry::instance().autoCreatedAs<Tcikiss>(QStringLiteral("Tcikiss")))
        return made;
    if (!m_cikis)
        m_cikis = new Tcikiss;
    return m_cikis;
}

// Follows the same scheme as cikisPenceresi, so a repeated count reuses one popup.
Tkayit_sayi_kontrol *Tmain_form::kayitSayiPenceresi()
{
    if (auto *made = WindowRegistry::instance().autoCreatedAs<Tkayit_sayi_kontrol>(
            QStringLiteral("Tkayit_sayi_kontrol")))
        return made;
    if (!m_kayitSayi)
        m_kayitSayi = new Tkayit_sayi_kontrol;
    return m_kayitSayi;
}

// Qt sends this event at every show, also after hiding. Testing fdrmx runs FormShow until it has
// succeeded once, so an opening that failed is tried again at the next show.
void Tmain_form::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!fdrmx)
        FormShow();
}

void Tmain_form::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The event comes both when the window gains activation and when it loses it, hence the
    // isActiveWindow test. Waiting for fdrmx makes sure the rights that FormActivate checks have
    // been loaded.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && fdrmx)
        FormActivate();
}

// Settings and module switches come first because they need no database. Then the session and the
// company are opened, and after them everything that reads company tables. When the opening fails
// the method leaves halfway, with fdrmx still false.
void Tmain_form::FormShow()
{
    if (fdrmx)
        return;

    // Docked along the top of the screen, as tall as its bars.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(area.x(), area.y(), area.width(), sizeHint().height());
    }

    IniFile ini(ayarlarIni());
    // An absent key counts as on, so a module shows until someone switches it off.
    for (const ModulAnahtar &sw : modulAnahtarlari())
        m_items.value(QString::fromLatin1(sw.item))
            ->setChecked(ini.readBool(QStringLiteral("moduller"), QString::fromLatin1(sw.key), true));

    // Has to run before the settings are read below, so that they reflect whatever this hook has
    // loaded.
    if (anaPencereKancalari().ayarlariYukle)
        anaPencereKancalari().ayarlariYukle();
    // One reading serves the rest of this method, so its decisions agree with each other even if a
    // control changes meanwhile.
    const AnaPencereAyarlari ayarlar = AnaPencereAyarlariniOku();
    if (ayarlar.app_vers_check) {
        const double today = gunNumarasi(Clock::today());
        const double last = ini.readFloat(QStringLiteral("AYARLAR"), QStringLiteral("lapp_vers_check"), 0);
        // Only the whole days are compared. With 45000 stored and 45001 today the new number is
        // written; a second start on the same day finds them equal and leaves the file alone.
        if (static_cast<long long>(last) != static_cast<long long>(today))
            ini.writeFloat(QStringLiteral("AYARLAR"), QStringLiteral("lapp_vers_check"), today);
    }

    ApplyReportRowHeight();
    ApplyModuleVisibility();
    if (anaPencereKancalari().kasaParaBirimleri)
        anaPencereKancalari().kasaParaBirimleri();

    db::Session &session = db::session();
    const QString companyDb = CompanyDir() + QStringLiteral("company.db");
    // A session that is already open is reused, and openCompany is called only when the attached
    // company is another one or none. The paths are compared as text, so CompanyDir() must end
    // with a slash, as the file name is appended directly.
    bool opened = session.isOpen() || session.open(DbDir, TmpDir);
    if (opened && session.companyDbPath() != companyDb)
        opened = session.openCompany(CompanyDir());
    if (!opened) {
        // CoolBar1 holds both bars, so this disables the menus and the buttons together. As fdrmx
        // stays false, the shortcut keys remain off too, apart from F12.
        CoolBar1->setEnabled(false);
        prompt::showError(QStringLiteral("dbs.Open"), session.lastError());
        return;
    }
    // Lifts the disabling that an earlier failed show may have left behind.
    CoolBar1->setEnabled(true);
    // Companies made before the balance indexes get them here; without them
    // every balance reads all of the account's movements.
    EnsureBalanceIndexes();

    if (ayarlar.chk_kayit_sayi_goster)
        kayitSayilariniGoster();

    firmaBasligiOku();
    // Comes before acikTablolar, so that the rates dataset is opened after any rows the download
    // has added by then.
    kurlariIndir(ayarlar);
    if (anaPencereKancalari().kasaHazirla)
        anaPencereKancalari().kasaHazirla();
    acikTablolar(true);

    setWindowTitle(AnaPencereBasligi());

    uyariSayfasi();
    // Replaces the rights state the constructor applied with the user's own. It needs the menus
    // and buttons in place, which is the case from the constructor on.
    LoadUserRights(this);
    m_komutlar->cekOgeleriniGoster(ayarlar.eski_cek_aktif);

    // Stays the last step: it lets the shortcut keys through and allows FormActivate to run. Set
    // earlier, a key could start a command on a company that is only half opened.
    fdrmx = true;
}

void Tmain_form::uyariSayfasi()
{
    // Off while the page is built; on only once it was.
    QToolButton *button = m_buttons.value(QStringLiteral("ToolButton26"));
    button->setEnabled(false);
    const auto &kur = anaPencereKancalari().uyariSayfasiniKur;
    // An empty hook makes the test false before the call, so the button simply stays off; a hook
    // that returns false has the same effect.
    button->setEnabled(kur && kur());
}

// Reads the setting itself instead of taking a parameter, so FormShow and the settings command can
// both call it as it is. The cast asks whether the window implements the row height contract; a
// window that is absent or does not is passed over.
void Tmain_form::ApplyReportRowHeight()
{
    const int height = AnaPencereAyarlariniOku().rerow_height;
    // The layouts belong to the accounts subsystem; until it is built there
    // is nothing to size.
    for (const char *cls : {"Tcari_raporlar", "Tcari_raporlar2"})
        if (auto *layouts = dynamic_cast<contracts::RaporSatirYuksekligi *>(
                WindowRegistry::instance().autoCreated(QString::fromLatin1(cls))))
            layouts->setRowHeight(height);
}

void Tmain_form::kayitSayilariniGoster()
{
    Tkayit_sayi_kontrol *popup = kayitSayiPenceresi();
    // A count that failed appears as -1 in the popup.
    popup->lblkasa->setText(QString::number(CountRecords(QStringLiteral("Kasam"), QStringLiteral("SN"), {})));
    popup->lblstok->setText(
        QString::number(CountRecords(QStringLiteral("anastokgirisi"), QStringLiteral("REFID"), {})));
    popup->lblcari->setText(
        QString::number(CountRecords(QStringLiteral("cari_ustblg"), QStringLiteral("RCN"), {})));
    // The only count with a condition: just the rows with FTR = 1 are taken.
    popup->lblfatura->setText(QString::number(CountRecords(
        QStringLiteral("cari_hareketleri_araci"), QStringLiteral("CHID"), QStringLiteral("WHERE (FTR = 1)"))));
    popup->show();
    // Moved after show(), when the popup has its real size. With a main window 1920 wide at y 0
    // and a popup of 300 by 120, it lands at x 1620 and y 133.
    popup->move(width() - popup->width(), y() + popup->height() + 13);
}

// The globals are emptied first, so that a failed query or an empty table leaves blanks and not
// the details read before. If the table has several rows, the one with the lowest rowid counts.
void Tmain_form::firmaBasligiOku()
{
    FirmaAdi.clear();
    FirmaAdresi.clear();
    FirmaAdresi2.clear();
    FirmaTel1.clear();
    QSqlQuery q(db::connection());
    if (q.exec(QStringLiteral("SELECT FIRMA_ADI, FIRMAADRESI, FIRMAADRESI2, FIRMA_TEL1 FROM firmablg "
                              "ORDER BY rowid LIMIT 1"))
        && q.next()) {
        FirmaAdi = q.value(0).toString();
        FirmaAdresi = q.value(1).toString();
        FirmaAdresi2 = q.value(2).toString();
        FirmaTel1 = q.value(3).toString();
    }
}

// Leaves the rates alone at weekends and when the automatic update is off, before any query is
// made.
void Tmain_form::kurlariIndir(const AnaPencereAyarlari &ayarlar)
{
    const int day = Clock::today().dayOfWeek();
    if (day == Qt::Saturday || day == Qt::Sunday || !ayarlar.kur_oto_guncelle)
        return;
    // A row for today means the day's rates are already in: no download.
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Para_Kuru WHERE KAYIT_TARIHI = ?"));
    // The date is compared in ISO form, such as 2024-03-05, so KAYIT_TARIHI has to hold it in
    // exactly that form to match.
    q.addBindValue(Clock::today().toString(Qt::ISODate));
    // A query that fails is treated like a count of 0 and goes on to the download.
    if (q.exec() && q.next() && q.value(0).toInt() > 0)
        return;
    if (anaPencereKancalari().kurBilgileriniGetir)
        anaPencereKancalari().kurBilgileriniGetir();
}

// Opens the window chosen in the settings, once per run. The tag is set before the choice and the
// rights are examined, so a blank or refused choice is not tried again each time the window
// becomes active.
void Tmain_form::FormActivate()
{
    if (ANA_MENU->property("Tag").toInt() == 1)
        return;
    ANA_MENU->setProperty("Tag", 1);
    const int index = AnaPencereAyarlariniOku().f_auto_open;
    // Indexed by the setting itself, so the order must match the cases below: 1 the cash book, 2
    // the cheques, 3 the bank, 4 the accounts, 5 their movements. The null at 0 is never followed,
    // because an index below 1 returns first.
    const ModuleRights *const rights[] = {nullptr, &Rights_kasa, &Rights_cek, &Rights_banka,
                                          &Rights_cari, &Rights_cari_hareket};
    if (index < 1 || index > 5 || !rights[index]->Enterx)
        return;
    WindowRegistry &reg = WindowRegistry::instance();
    // Case 3 goes through the menu command and therefore opens the bank window just as a click on
    // BankaGirik1 would.
    switch (index) {
    case 1: reg.showAutoCreated(QStringLiteral("TFRM_KASA")); break;
    case 2: reg.showAutoCreated(QStringLiteral("Tcekformu")); break;
    case 3: m_komutlar->calistir(QStringLiteral("BankaGirik1")); break;
    case 4: reg.showOnDemand(QStringLiteral("Tcari_sorguf")); break;
    case 5: reg.showOnDemand(QStringLiteral("Tkayitli_cari_hareketleri")); break;
    }
}

// Two flags steer this. m_kapaniyor is on only while the exit window is up, and m_kapandi stays on
// once the closing work is done.
void Tmain_form::closeEvent(QCloseEvent *event)
{
    // A further close event after the work is done passes straight through, without a second
    // question or a second backup.
    if (m_kapandi) {
        event->accept();
        return;
    }
    if (m_kapaniyor) {  // a second close while the dialog is up
        event->ignore();
        return;
    }
    m_kapaniyor = true;
    Tcikiss *dialog = cikisPenceresi();
    // exec() runs an event loop of its own, so further close events can arrive before it returns.
    const int result = dialog->exec();
    m_kapaniyor = false;
    // Any answer but acceptance keeps the program running; nothing has been closed up to this
    // point.
    if (result != QDialog::Accepted) {
        event->ignore();
        return;
    }
    // The tables, the session and the backup are finished before the event is accepted and startup
    // is told.
    kapat();
    m_kapandi = true;
    event->accept();
    startup::MainWindowClosed();
}

// Works out first whether a backup is wanted, while the session can still say if it has a company.
// The datasets are then closed before the session they read through.
void Tmain_form::kapat()
{
    db::Session &session = db::session();
    // A company that never opened is not backed up.
    const bool yedekle = cikisPenceresi()->CheckBox1->isChecked() && session.hasCompany();
    acikTablolar(false);
    session.close();
    if (!yedekle)
        return;
    // With the session closed the backup reads the database through a
    // connection of its own, still as a snapshot.
    backup::Request request;
    // The request is filled from globals and not from the session, which is already closed here.
    request.companyDir = CompanyDir();
    request.companyCode = CompanyCode;
    request.backupDir = BackupDir;
    request.iniPath = ayarlarIni();
    backup::BackupCompanyWithProgress(request);
}

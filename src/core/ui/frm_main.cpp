// The main window; see frm_main.h.
#include "core/ui/frm_main.h"

#include "core/builtin_files.h"
#include "core/company_health.h"
#include "core/schema.h"
#include "core/ui/company_progress.h"
#include "core/contracts/cari.h"
#include "core/contracts/cek.h"
#include "core/contracts/core_windows.h"
#include "core/contracts/kasa.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/ui/frm_cikis.h"
#include "core/ui/frm_kayit_sayi_kontrol.h"
#include "core/ui/frm_listelenen_iletiler.h"
#include "core/company_info.h"
#include "core/globals.h"
#include "core/sqlhelpers.h"
#include "core/ui/key_dispatcher.h"
#include "core/ui/main_commands.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/startup.h"
#include "core/ui/window_keys.h"
#include "core/ui/window_placement.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// A tool button's place on ToolBar2. The button is handed to the bar as a
// made widget, not as the action's default one, so that a button the bar has
// no room for still shows in the bar's overflow menu, under its text, and a
// click there clicks the button.
class ToolButtonPlace : public QWidgetAction {
public:
    // Copies the button's tool tip and icon as they are now, so both must be set before the place
    // is made. Choosing the entry in the overflow menu arrives as triggered() and is passed on as
    // a click. The event filter lets eventFilter() see the button being switched on or off.
    ToolButtonPlace(QToolButton *button, QObject *parent) : QWidgetAction(parent), m_button(button)
    {
        setText(button->toolTip());
        setIcon(button->icon());
        connect(this, &QAction::triggered, button, &QToolButton::click);
        button->installEventFilter(this);
    }

protected:
    // Hands out the one button a single time, and only to a tool bar. A second request, or one
    // from a menu, gets null, upon which Qt shows the action as a plain entry.
    QWidget *createWidget(QWidget *parent) override
    {
        if (m_verildi || !qobject_cast<QToolBar *>(parent))
            return nullptr;  // a menu shows the action itself
        m_verildi = true;
        return m_button;
    }
    void deleteWidget(QWidget *) override {}  // the button belongs to the bar
    bool event(QEvent *event) override
    {
        // A hidden action counts as disabled, and QWidgetAction would pass
        // that to the button, where it outlives the module switch that hid
        // it. The rights alone switch the button.
        if (event->type() == QEvent::ActionChanged)
            return QAction::event(event);
        return QWidgetAction::event(event);
    }
    // WA_ForceDisabled is set by the button's own setEnabled(false), not by a disabled parent. So
    // when FormShow() disables the whole CoolBar1 the action keeps its state, and only a button
    // switched off by itself takes its menu entry along.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The rights switch the button; the menu entry follows it (and the
        // action, passing its state back to the button, must not undo it).
        if (watched == m_button && event->type() == QEvent::EnabledChange)
            setEnabled(!m_button->testAttribute(Qt::WA_ForceDisabled));
        // The filter only watches; true would swallow the event before the button gets it.
        return false;
    }

private:
    QToolButton *m_button;
    bool m_verildi = false;
};

// Joined without a separator, so AppDir has to end with one. The path is put together at each call
// and follows a later change of AppDir.
QString ayarlarIni() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// The platform's day number: days since 30.12.1899.
double gunNumarasi(const QDate &date)
{
    // 30.12.1899 itself gives 0, 01.01.1900 gives 2 and 01.01.2000 gives 36526. The result is a
    // whole number, kept as a double because the ini file stores it as a float.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

// Module switches: item, [moduller] key, what they hide.
struct ModulAnahtar {
    // Object name of the check item, looked up in m_items.
    const char *item;
    // Must equal the status tip that buildMenus() gives the item: FormShow() reads the switch
    // under this key, and ModulAnahtari() writes it under the status tip.
    const char *key;
    // Name of the top menu, looked up in m_menus.
    const char *menu;
    QStringList buttons;  // tool buttons and named separators
};

const QList<ModulAnahtar> &modulAnahtarlari()
{
    // The item and menu names are used without a null check in ApplyModuleVisibility(), so they
    // must match buildMenus() exactly. The separators listed here, ToolButton12, ToolButton3 and
    // ToolButton24, are those in front of the stock, account and invoice buttons, so hiding a
    // module leaves no double line on the bar.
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

// Opens the three tables for true and closes them for false. FormShow() calls it once the company
// is open, and kapat() before the session closes. Without a data module, or for a name it does not
// know, nothing happens.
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

// Takes a snapshot of the main window's settings out of settings(), which FormShow() loads first.
// The callers outside FormShow() take a new snapshot each time, so a changed setting counts from
// the next call without a restart.
AnaPencereAyarlari AnaPencereAyarlariniOku()
{
    const Settings &s = settings();
    AnaPencereAyarlari a;
    a.kur_oto_guncelle = s.flag(u"kur_oto_guncelle");
    a.app_vers_check = s.flag(u"app_vers_check");
    a.eski_cek_aktif = s.flag(u"eski_cek_aktif");
    a.chk_kayit_sayi_goster = s.flag(u"chk_kayit_sayi_goster");
    a.chkbakiye = s.flag(u"chkbakiye");
    a.f_auto_open = s.number(u"f_auto_open");
    a.rerow_height = s.number(u"rerow_height");
    return a;
}

// Reads the company and user globals at the moment of the call; a title set earlier does not
// follow them, which is why FormShow() sets it after the company has been opened.
QString AnaPencereBasligi()
{
    return QStringLiteral("NORVAN Zavided v3.4.9 ") + QStringLiteral(" [ Aktif Şirket : ")
           + CompanyName + QStringLiteral(" #") + CompanyCode + QStringLiteral(" ] [ ")
           + CurrentUserName + QStringLiteral(" ]");
}

// Builds the window without touching the database: bars, menus, buttons and commands. Opening the
// company and loading the settings and rights wait for FormShow() at the first show. The menus and
// buttons come before ApplyUserRights() and AnaKomutlariBagla(), which are handed the finished
// window.
Tmain_form::Tmain_form(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main_form"));
    setWindowTitle(QStringLiteral("NORVAN Zavided"));
    WindowKeys::keepEscape(this, "the main window: the program ends through its exit question, never by a stray Esc");

    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ANA_MENU = new QMenuBar(ToolBar1);
    ANA_MENU->setObjectName(QStringLiteral("ANA_MENU"));
    // The menu bar sits inside ToolBar1; on a desktop with a global menu bar Qt would otherwise
    // take it out of the window.
    ANA_MENU->setNativeMenuBar(false);
    // FormActivate() uses this as its mark: 0 until the automatic opening has been dealt with,
    // then 1.
    ANA_MENU->setProperty("Tag", 0);
    ToolBar1->addWidget(ANA_MENU);
    ToolBar2 = new QToolBar(CoolBar1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar2->setIconSize(QSize(24, 24));
    // The layouts' narrow Arial (Liberation Sans) one point smaller: with it
    // the captions of all 24 buttons fit a 1366 pixel screen.
    QFont captions(QStringLiteral("Arial"));
    captions.setPointSizeF(ToolBar2->font().pointSizeF() - 1);
    ToolBar2->setFont(captions);
    auto *layout = new QVBoxLayout(CoolBar1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(ToolBar2);
    layout->addStretch();  // the bars stay at the top of the maximised window
    setCentralWidget(CoolBar1);
    new WindowPlacement(this);

    buildMenus();
    buildToolBar();
    // Until the first show has loaded them every rights-driven item is off.
    ApplyUserRights(this);

    m_komutlar = AnaKomutlariBagla(this, this);
    // Until the company is open only F12 (closing) works.
    m_komutlar->tuslar()->acik = [this] { return fdrmx; };
}

// Both windows are made without a parent, so Qt does not delete them along with this one. The
// members hold only what cikisPenceresi() and kayitSayiPenceresi() made themselves; a window that
// came from the registry is not stored in them and not deleted here.
Tmain_form::~Tmain_form()
{
    delete m_cikis;
    delete m_kayitSayi;
}

// Adds an action to the menu and enters it in m_items under its name. Names must be unique over
// the menus, as a repeated one would replace the earlier entry in the map. The tag separates
// variants of one kind of command: 1 and 2 are the purchase and the sales invoice, -1 and -2 their
// returns.
QAction *Tmain_form::addItem(QMenu *menu, const QString &name, const QString &caption, int tag,
                             const QKeySequence &key)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(name);
    action->setProperty("Tag", tag);
    if (!key.isEmpty()) {
        // Shown in the menu; the key dispatcher runs it.
        action->setShortcut(key);
        // In this context Qt fires the shortcut only while the menu itself has the focus, so a key
        // is not run twice, by Qt and by the dispatcher. It also lets two items show the same key:
        // Ctrl+F6 stands on YeniCariHareketi1 and YeniCariHareketi2, which Qt would otherwise
        // report as ambiguous.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    menu->addAction(action);
    m_items.insert(name, action);
    return action;
}

// Adds the entries in the order given. Captions are read as UTF-8 for the Turkish letters, names
// and keys as Latin-1, so these two must stay plain. An entry with a null key gets no shortcut.
void Tmain_form::addItems(QMenu *menu, std::initializer_list<MenuItem> items)
{
    for (const MenuItem &i : items)
        addItem(menu, QString::fromLatin1(i.name), QString::fromUtf8(i.caption), i.tag,
                i.key ? QKeySequence(QString::fromLatin1(i.key)) : QKeySequence());
}

void Tmain_form::buildMenus()
{
    // Gives the menu and its action the same name and enters the menu in m_menus, where
    // ApplyModuleVisibility() finds it. The action is what gets hidden, since it is the menu's
    // entry in the bar.
    auto named = [this](QMenu *m, const QString &name) {
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        m_menus.insert(name, m);
        return m;
    };
    auto topMenu = [this, named](const QString &name, const QString &caption) {
        return named(ANA_MENU->addMenu(caption), name);
    };
    // Unlike a top menu, a submenu is also entered in m_items, so it can be looked up by name like
    // an ordinary item.
    auto subMenu = [this, named](QMenu *parent, const QString &name, const QString &caption) {
        QMenu *m = named(parent->addMenu(caption), name);
        m_items.insert(name, m->menuAction());
        return m;
    };

    QMenu *m = topMenu(QStringLiteral("mnkasaisl"), QStringLiteral("Kasa İşlemleri"));
    addItems(m, {
        {"KasaKaytSihirbaz1", "Kasa Kayıt Sihirbazı", 0, "F1"},
        {"KasaGiriklemleri1", "Kasa Giriş / Çıkış İşlemleri", 0, "F5"},
        {"KasaRaporSihirbaz1", "Kasa Rapor Sihirbazı", 0, "Ctrl+F5"},
        {"KasaKrZarar1", "Kasa Kâr-Zarar"},
        {"KasaGeriDnmKutusu1", "Kasa Geri Dönüşüm Kutusu"},
        {"BankaKasazet1", "Banka + Kasa Özet"},
        {"Bankazet1", "Banka Özet"},
        {"Kasazet1", "Kasa Özet"},
        {"KasaGrafik1", "Kasa Grafik"},
        {"KasaAklamalarnDzenle1", "Kasa Açıklamalarını Düzenle", 1},
        {"KasaYaplanlemleriDzenle1", "Kasa Yapılan İşlemleri Düzenle", 2},
    });

    m = topMenu(QStringLiteral("Stoklemleri1"), QStringLiteral("Stok İşlemleri"));
    // A doubled && in a caption shows one ampersand; a single & would be taken by Qt as the mark
    // of an access key.
    addItems(m, {
        {"YeniStokKart1", "Yeni Stok Kartı"},
        {"HzlStokk1", "Hızlı Stok Çıkışı"},
        {"YeniStokHareketiGiri1", "Yeni Stok Hareketi (Giriş)", 1},
        {"YeniStokHareketik1", "Yeni Stok Hareketi (Çıkış)", 2},
        {"opluStokGirii1", "Toplu Stok Girişi"},
        {"opluStokk1", "Toplu Stok Çıkışı"},
        {"KaytlStoklarStokRaporlar1", "Kayıtlı Stoklar && Stok Raporları"},
        {"KaytlStokHareketleriRaporlar1", "Kayıtlı Stok Hareketleri && Raporlar"},
        {"KritikSeviyedekiStoklar1", "Kritik Seviyedeki Stoklar"},
        {"StokGirikGrafik1", "Stok Giriş / Çıkış Grafik"},
    });

    m = topMenu(QStringLiteral("KAYITLAR1"), QStringLiteral("Cari İşlemleri"));
    addItems(m, {
        {"YeniCariKart1", "Yeni Cari Kartı", 0, "F6"},
        {"YeniCariHareketiTahsilat1", "Yeni Cari Hareketi (Tahsilat)", 2},
        {"YeniCariHareketiTediye1", "Yeni Cari Hareketi (Tediye)", 3},
        {"YeniCariHareketi1", "Yeni Cari Hareketi (Diğer)", 0, "Ctrl+F6"},
        {"YeniCariHareketitaksitli1", "Yeni Vadeli Cari Hareketi", 0, "Ctrl+F7"},
        {"KaytlCarikartlar1", "Cari Kartları", 0, "F7"},
        {"KaytlCariHareketleri1", "Cari Hareketleri", 0, "F8"},
        {"CarizetRaporVadeli1", "Vadeli Cari Hareketleri"},
        {"GrupluCariRaporu1", "Cari Özet Rapor", 0, "Ctrl+F8"},
        {"CariRaporSihirbaz1", "Cari Rapor Sihirbazı"},
    });
    QMenu *s = subMenu(m, QStringLiteral("DigerCariRaporlari1"), QStringLiteral("Diğer Cari Raporları"));
    // The tags 1 to 4 stand for debtors, creditors, open and closed accounts. The drop-down list
    // of ToolButton4 uses the same numbers for the same four lists, so change them in both places.
    addItems(s, {
        {"BorluCariler2", "Borçlu Cariler", 1},
        {"AlacaklCariler2", "Alacaklı Cariler", 2},
        {"AkCariler2", "Açık Cariler (B/A Cariler)", 3},
        {"KapalCariler2", "Kapalı Cariler (Bakiye = 0)", 4},
    });
    s->addSeparator();
    // The numbering starts again at 1 for the cheque lists, so a tag means something only together
    // with its item's name.
    addItems(s, {
        {"denecekFirmaekleri1", "Ödenecek Firma Çekleri", 1},
        {"denmiFirmaekleri1", "Ödenmiş Firma Çekleri", 2},
        {"ahsilEdilecekMteriekleri1", "Tahsil Edilecek Müşteri Çekleri", 3},
        {"ahsilEdilmiMteriekleri1", "Tahsil Edilmiş Müşteri Çekleri", 4},
    });

    m = topMenu(QStringLiteral("Fatura2"), QStringLiteral("Fatura"));
    addItems(m, {
        {"YeniAlFaturas1", "Yeni Alış Faturası", 1},
        {"YeniSatFaturas1", "Yeni Satış Faturası", 2},
        {"AladeFaturas1", "Yeni Alış İade Faturası", -1},
        {"YeniSatadeFaturas1", "Yeni Satış İade Faturası", -2},
        {"YenirsaliyeSat1", "Yeni Alış İrsaliye", 1},
        {"YeniSatrsaliyesi1", "Yeni Satış İrsaliyesi", 2},
        {"KaytlFaturalar1", "Kayıtlı Faturalar"},
        {"Kaytlrsaliyeler1", "Kayıtlı İrsaliyeler"},
        {"KDVTutarlar1", "KDV Tutarları"},
    });

    m = topMenu(QStringLiteral("elif1"), QStringLiteral("Teklif ve Sipariş"));
    addItems(m, {
        {"YeniTeklifHazrla1", "Yeni Teklif Hazırla"},
        {"KaytlTeklifFormlar1", "Kayıtlı Teklif Formları"},
        {"KaytlSpariler1", "Kayıtlı Siparişler"},
        {"rnTeslimTakibi1", "Sipariş Teslimat Takibi"},
    });

    m = topMenu(QStringLiteral("FATURA1"), QStringLiteral("Ek Modüller"));
    addItems(m, {
        {"ekTakibiFirmaMteri1", "Çek Takibi ( Firma / Müşteri )", 0, "F9"},
        {"YeniFirmaeki1", "Yeni Firma Çeki", 0, "Ctrl+F9"},
        {"YeniMterieki1", "Yeni Müşteri Çeki", 0, "Ctrl+F10"},
    });
    QAction *n7 = m->addSeparator();
    // Named and entered in m_items, so that this separator can be shown or hidden by name like an
    // item.
    n7->setObjectName(QStringLiteral("N7"));
    m_items.insert(QStringLiteral("N7"), n7);
    addItems(m, {
        {"PersonelTakibi1", "Personel Takibi", 0, "F11"},
        {"BankaGirik1", "Banka Giriş / Çıkış"},
        {"NotlarAklamalar1", "Notlar / Açıklamalar"},
        {"KurTakibi1", "Kur Takibi"},
        {"DetaylKurTakibi1", "Detaylı Kur Takibi"},
        {"SerbestDvizDnm1", "Serbest Döviz Dönüşümü"},
    });
    // The item is created, and can be found by its name, but does not show in the menu.
    m_items.value(QStringLiteral("DetaylKurTakibi1"))->setVisible(false);

    m = topMenu(QStringLiteral("SATICILEMLER1"), QStringLiteral("Tanımlar"));
    addItems(m, {
        {"FirmaBilgileri1", "Firma Bilgileri"},
        {"CariKartGruplar1", "Cari Kart Grupları"},
        {"CariHareketlemTrleri1", "Cari Hareket İşlem Türleri"},
        {"CarizelKodlar1", "Cari Özel Kodlar"},
        {"PersoneldemeTrTanmlar1", "Personel Ödeme Tür Tanımları"},
        {"FirmaekTrler1", "Firma Çek Türleri"},
        {"MteriekTrleri1", "Müşteri Çek Türleri"},
        {"BankaTanmlar1", "Firma Banka Tanımları"},
        {"MteriBankaTanmlar1", "Müşteri Banka Tanımları"},
        {"BirimTanmlar1", "Stok Birim Tanımları"},
        {"StokSnfTanmlar1", "Stok Sınıf Tanımları"},
        {"StokGrupTanmlar1", "Stok Grup Tanımları"},
        {"StokReeteTanmlar1", "Stok Reçete Tanımları"},
        {"StokDepoTanmlar1", "Stok Depo Tanımları"},
        {"KasailemTrleri1", "Kasa işlem Türleri"},
        {"ListeTanmlar1", "Liste Tanımları"},
    });

    m = topMenu(QStringLiteral("VeriTabanlemleri1"), QStringLiteral("Veri Aktarım İşlemleri"));
    addItems(m, {
        {"KasaKaytlarnKaydetVeriTransferiiin1", "Kasa Verilerini Excel'e aktar (veri transferi için)"},
        {"ExceldenVerialimport1", "Kasa için Excel'den Verial... (import)"},
        {"BankaKaytlarnKaydetVeriTransferiiin1", "Banka Verilerini Excel'e aktar (veri transferi için)"},
        {"BankadanBankayaVeriTransferi1", "Banka için Excel'den Verial... (import)"},
        {"CariiinExceldenVerialimport1", "Cari için Excel'den Verial... (import)"},
        {"CariVerileriniExceleaktarveritransferiiin1", "Cari Verilerini Excel'e aktar (veri transferi için)"},
        {"StokiinExceldenVerialimport1", "Stok için Excel'den Verial... (import)"},
    });

    m = topMenu(QStringLiteral("Ayarlar1"), QStringLiteral("Diğer İşlemler"));
    addItems(m, {
        {"UyarSistemi1", "Genel Ayarlar"},
        {"FaturaTasarm1", "Fatura Tasarımı"},
        {"ahsilatTediyeTasarm1", "Tahsilat / Tediye Ayarları"},
        {"rsaliyeMakbuzAyarlar1", "İrsaliye Makbuz Ayarları"},
        {"KasaParaBirimveFormatAyarlar1", "Para Birimi ve Format Ayarları"},
        {"ParolaDeitir1", "Parola Değiştir"},
        {"GridAyarlarnSfrla1", "Grid Ayarlarını Sıfırla"},
        {"SMSAyarlar1", "SMS Ayarları"},
        {"zelSMSGnder1", "Özel SMS Gönder"},
        {"SonTopluSMSGnderisi1", "Son Toplu SMS Gönderisi"},
        {"emalar1", "TEMA Seç"},
    });
    s = subMenu(m, QStringLiteral("Modller1"), QStringLiteral("Modüller"));
    const struct { const char *name, *caption, *key; } switches[] = {
        {"Stok1", "Stok", "stok"}, {"Cari1", "Cari", "cari"}, {"Fatura3", "Fatura", "fatura"},
        {"Kasa1", "Kasa", "kasa"}, {"teksip1", "Teklif ve Sipariş", "teksip1"}};
    for (const auto &sw : switches) {
        QAction *a = addItem(s, QString::fromLatin1(sw.name), QString::fromUtf8(sw.caption));
        a->setCheckable(true);
        // A module counts as switched on until FormShow() reads the ini file, and stays on if its
        // key is missing there.
        a->setChecked(true);
        a->setStatusTip(QString::fromLatin1(sw.key));  // the Hint: its [moduller] key
    }

    m = topMenu(QStringLiteral("YARDIM1"), QStringLiteral("Yardım"));
    addItems(m, {
        {"Tembrik1", "Tembrik"},
        {"TembrikForum1", "Tembrik Forum"},
        {"Hatalarvezmleri1", "Hatalar ve Çözümleri"},
        {"SrmYenilikleri1", "Sürüm Yenilikleri"},
        {"s1", "Yazılımın Network (ağ) ortamında kullanımı"},
        {"ALVENAnlatmVideolar1", "ALVEN Anlatım Videoları"},
        {"UzakMasastbalantProgram1", "Uzak Masa Üstü Bağlantı Programı"},
        {"BirsteimnerimSorunumvar1", "Bir İsteğim, Önerim, Sorunum var"},
        {"Onlineyardm1", "Online Yardım"},
        {"VTYOl1", "VT Yol"},
        {"HAKKINDA1", "Hakkında"},
    });
}

void Tmain_form::buildToolBar()
{
    // Each button shows its picture over a short caption of at most two
    // lines, so that the whole bar fits a 1366 pixel screen; the hint keeps
    // the full name (tool tip, overflow menu, messages).
    const struct { const char *name; const char *caption; const char *hint; } buttons[] = {
        {"ToolButton29", "Belgeler", "Belgelerim..."},
        {"ToolButton6", "Kasa\nSihirbazı", "Kasa Kayıt Sihirbazı"},
        {"ToolButton1", "Kasa\nGiriş/Çıkış", "Kasa Giriş/Çıkış"},
        {"|ToolButton12", nullptr, nullptr},
        {"ToolButton33", "Stok\nHareket", "Stok Hareketleri"},
        {"ToolButton22", "Toplu\nGiriş", "Toplu Stok Giriş"},
        {"ToolButton32", "Toplu\nÇıkış", "Toplu Stok Çıkışı"},
        {"ToolButton21", "Hızlı Stok\nKontrol", "Hızlı Stok Kontrol"},
        {"|ToolButton3", nullptr, nullptr},
        {"ToolButton5", "Yeni\nCari Kart", "Yeni Cari Kartı"},
        {"ToolButton7", "Yeni\nHareket", "Yeni Cari Hareketi"},
        {"ToolButton4", "Cari\nKartlar", "Kayıtlı Cari Kartları"},
        {"ToolButton2", "Cari\nHareket", "Kayıtlı Cari Hareketleri"},
        {"ToolButton9", "Vadeli\nİşlemler", "Vadeli İşlemler"},
        {"|ToolButton24", nullptr, nullptr},
        {"ToolButton31", "Kayıtlı\nFaturalar", "Kayıtlı Faturalar"},
        {"ToolButton27", "Alış\nFaturası", "Yeni Alış Faturası"},
        {"ToolButton30", "Satış\nFaturası", "Yeni Satış Faturası"},
        {"|ToolButton8", nullptr, nullptr},
        {"ToolButton11", "Yeni\nTeklif", "Yeni Teklif Hazırla"},
        {"ToolButton37", "Teslimat\nTakibi", "Sipariş Ürün Teslimat Takibi"},
        {"ToolButton10", "Kritik\nStoklar", "Stok Kritik Seviye / Bakiye Listesi"},
        {"|ToolButton14", nullptr, nullptr},
        {"ToolButton26", "Uyarı\nSistemi", "Uyarı sistemini çalıştır"},
        {"ToolButton20", "Notlar", "Notlar"},
        {"ToolButton13", "Özel\nSMS", "Özel SMS Gönder"},
        {"ToolButton17", "Ekranı\nKilitle", "Ekran Kilitle [ Ctrl + L ]"},
        {"ToolButton34", "Tema\nSeç", "Tema Seç..."},
        {"|ToolButton15", nullptr, nullptr},
        {"ToolButton19", "Çıkış", "Çıkış"},
    };
    for (const auto &b : buttons) {
        const QString name = QString::fromLatin1(b.name);
        // A leading bar marks a separator and is cut off: "|ToolButton12" is entered as
        // ToolButton12, the form the module table uses. Separators and buttons go into maps of
        // their own.
        if (name.startsWith(QLatin1Char('|'))) {
            QAction *sep = ToolBar2->addSeparator();
            sep->setObjectName(name.mid(1));
            m_separators.insert(name.mid(1), sep);
            continue;
        }
        auto *button = new QToolButton(ToolBar2);
        button->setObjectName(name);
        button->setText(QString::fromUtf8(b.caption));
        button->setToolTip(QString::fromUtf8(b.hint));
        // The build copies the pictures beside the program (icons/); never
        // from the system's icon themes.
        const QString picture = AppDir + QStringLiteral("icons/") + name + QStringLiteral(".svg");
        // Without its picture the button still gets its caption and works.
        if (QFileInfo::exists(picture))
            button->setIcon(QIcon(picture));
        // The bar sets these only on buttons it makes itself, and under a
        // theme's style sheet a button keeps only a font of its own.
        button->setFont(ToolBar2->font());
        button->setIconSize(ToolBar2->iconSize());
        button->setToolButtonStyle(ToolBar2->toolButtonStyle());
        button->setAutoRaise(true);
        // Made after the tool tip and the icon are set, because its constructor copies them for
        // the overflow menu.
        auto *holder = new ToolButtonPlace(button, ToolBar2);
        holder->setObjectName(name + QStringLiteral("_yer"));
        // Adding the action makes the bar call createWidget(), which hands over the button made
        // above.
        ToolBar2->addAction(holder);
        // The way back from the button to its action, for ApplyModuleVisibility(). A tool bar
        // controls the visibility of its widgets through their actions, so hiding the button
        // directly would not last. It is stored as a QObject pointer because it is read back as
        // exactly that type.
        button->setProperty("toolBarAction", QVariant::fromValue(static_cast<QObject *>(holder)));
        m_buttons.insert(name, button);
    }
    // Stays off until uyariSayfasi() has built the warning page.
    m_buttons.value(QStringLiteral("ToolButton26"))->setEnabled(false);

    // The drop-down menus of two buttons.
    auto *mnhar = new QMenu(this);
    mnhar->setObjectName(QStringLiteral("mnhar"));
    m_menus.insert(QStringLiteral("mnhar"), mnhar);
    addItem(mnhar, QStringLiteral("YeniCariHareketi2"), QStringLiteral("Yeni Cari Hareketi"), 0,
            QKeySequence(QStringLiteral("Ctrl+F6")));
    addItem(mnhar, QStringLiteral("YeniVadeliCariHareketi1"), QStringLiteral("Yeni Vadeli Cari Hareketi"), 0,
            QKeySequence(QStringLiteral("Ctrl+F7")));
    m_buttons.value(QStringLiteral("ToolButton7"))->setMenu(mnhar);
    // In this mode a click on the button runs its own command, and the arrow beside it opens the
    // menu.
    m_buttons.value(QStringLiteral("ToolButton7"))->setPopupMode(QToolButton::MenuButtonPopup);

    auto *mncalist = new QMenu(this);
    mncalist->setObjectName(QStringLiteral("mncalist"));
    m_menus.insert(QStringLiteral("mncalist"), mncalist);
    addItem(mncalist, QStringLiteral("CariKartlar2"), QStringLiteral("Cari Kartları"));
    // The tags match those of the items with the same captions under DigerCariRaporlari1.
    addItem(mncalist, QStringLiteral("BorluCariler1"), QStringLiteral("Borçlu Cariler"), 1);
    addItem(mncalist, QStringLiteral("AlacaklCariler1"), QStringLiteral("Alacaklı Cariler"), 2);
    addItem(mncalist, QStringLiteral("AkCariler1"), QStringLiteral("Açık Cariler"), 3);
    addItem(mncalist, QStringLiteral("KapalCariler1"), QStringLiteral("Kapalı Cariler"), 4);
    m_buttons.value(QStringLiteral("ToolButton4"))->setMenu(mncalist);
    m_buttons.value(QStringLiteral("ToolButton4"))->setPopupMode(QToolButton::MenuButtonPopup);
}

// Brings the menus and the bar in line with the check marks, which must be up to date before the
// call. With Stok1 unchecked, the menu Stoklemleri1, five buttons and the separator ToolButton12
// disappear. The result depends on the marks alone, so the call can be repeated.
void Tmain_form::ApplyModuleVisibility()
{
    for (const ModulAnahtar &sw : modulAnahtarlari()) {
        const bool on = m_items.value(QString::fromLatin1(sw.item))->isChecked();
        m_menus.value(QString::fromLatin1(sw.menu))->menuAction()->setVisible(on);
        for (const QString &b : sw.buttons) {
            // The table mixes separators and buttons; a name is found in one of the two maps, and
            // one that is in neither is skipped.
            if (QAction *sep = m_separators.value(b))
                sep->setVisible(on);
            else if (QToolButton *button = m_buttons.value(b))
                qobject_cast<QAction *>(button->property("toolBarAction").value<QObject *>())
                    ->setVisible(on);
        }
    }
}

// Saves the switch under the key in its status tip, then applies the marks again. FormShow() reads
// the same key at the next start.
void Tmain_form::ModulAnahtari(QAction *sw)
{
    // The check mark has already toggled: the switch is a checkable action.
    IniFile(ayarlarIni()).writeBool(QStringLiteral("moduller"), sw->statusTip(), sw->isChecked());
    ApplyModuleVisibility();
}

// Prefers the window the registry made and otherwise makes one of its own, which it keeps. Keeping
// it matters: closeEvent() runs the dialog, and kapat() later reads CheckBox1 from the same
// instance to learn whether a backup is wanted.
Tcikiss *Tmain_form::cikisPenceresi()
{
    if (auto *made = WindowRegistry::instance().autoCreated(keys::Tcikiss))
        return made;
    if (!m_cikis)
        m_cikis = new Tcikiss;
    return m_cikis;
}

// Follows the same rule as cikisPenceresi(): the registry's window first, else one made here on
// first need and deleted in the destructor.
Tkayit_sayi_kontrol *Tmain_form::kayitSayiPenceresi()
{
    if (auto *made = WindowRegistry::instance().autoCreated(keys::Tkayit_sayi_kontrol))
        return made;
    if (!m_kayitSayi)
        m_kayitSayi = new Tkayit_sayi_kontrol;
    return m_kayitSayi;
}

void Tmain_form::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow() sets fdrmx only when it has run to its end, so after a failed opening the next
    // show tries again, while a later show of a running program skips it.
    if (!fdrmx)
        FormShow();
}

void Tmain_form::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The event comes both when the window gains and when it loses activation, hence the test for
    // isActiveWindow(). With fdrmx still false there is no company yet whose windows could be
    // opened.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && fdrmx)
        FormActivate();
}

// Runs the first show in a fixed order: window size, module switches and settings, then the
// session and the company, the schema upgrade, the tables and at last the rights. What reads
// company data must stay behind the opening. If the opening fails the method returns early with
// fdrmx still false, which keeps the keys locked.
void Tmain_form::FormShow()
{
    if (fdrmx)
        return;

    // Maximised within the screen's free area, its frame inside it too, so
    // that the caption and the window buttons can be reached; the geometry
    // holds where no window manager maximises.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The thickness of the frame on each side, from the distance between the inner and the
        // outer rectangle: contents at (8, 31) in a frame at (0, 0) give left 8 and top 31.
        const QMargins frame(geometry().left() - frameGeometry().left(),
                             geometry().top() - frameGeometry().top(),
                             frameGeometry().right() - geometry().right(),
                             frameGeometry().bottom() - geometry().bottom());
        move(area.topLeft());  // the frame's corner
        // resize() sets the size without the frame, so the frame is taken off first: 1920 x 1040
        // with margins of 8, 31, 8 and 8 leaves 1904 x 1001.
        resize(area.size().shrunkBy(frame));
    }
    setWindowState(windowState() | Qt::WindowMaximized);

    IniFile ini(ayarlarIni());
    for (const ModulAnahtar &sw : modulAnahtarlari())
        m_items.value(QString::fromLatin1(sw.item))
            ->setChecked(ini.readBool(QStringLiteral("moduller"), QString::fromLatin1(sw.key), true));

    // Must come before the next line, which reads the loaded values.
    settings().load(AppDir);
    const AnaPencereAyarlari ayarlar = AnaPencereAyarlariniOku();
    if (ayarlar.app_vers_check) {
        const double today = gunNumarasi(Clock::today());
        const double last = ini.readFloat(QStringLiteral("AYARLAR"), QStringLiteral("lapp_vers_check"), 0);
        // Compares whole days, so a stored fraction does not count: 45000.7 and 45000 are the same
        // day. A missing entry reads as 0 and is always written.
        if (static_cast<long long>(last) != static_cast<long long>(today))
            ini.writeFloat(QStringLiteral("AYARLAR"), QStringLiteral("lapp_vers_check"), today);
    }

    ApplyReportRowHeight();
    ApplyStockBalance();
    ApplyModuleVisibility();
    SetupCashBookCurrencyCaptions();

    db::Session &session = db::session();
    const QString companyDb = CompanyDir() + QStringLiteral("company.db");
    // The session may already be open when the window is first shown; it is then used as it is.
    bool opened = session.isOpen() || session.open(DbDir, TmpDir);
    // The company is opened only if the session does not yet stand on this very file.
    if (opened && session.companyDbPath() != companyDb)
        opened = session.openCompany(CompanyDir());
    if (!opened) {
        // Menus and buttons would act on a company that is not there, so both bars go off together
        // through their parent; the line after this block turns them on again when a later show
        // succeeds.
        CoolBar1->setEnabled(false);
        prompt::showError(QStringLiteral("dbs.Open"), session.lastError());
        return;
    }
    CoolBar1->setEnabled(true);
    // A company of an older schema version is brought up to date first,
    // then checked.
    const bool upgrading = schema::SchemaVersion(db::connection()) < schema::LatestVersion();
    // The version was compared before this call, because afterwards the company would no longer
    // count as an old one and the day's check would not learn of the upgrade.
    UpgradeOpenCompany();
    // The day's check reads beside the window: the user works at once.
    m_dayCheck.start(company_health::DayCheckRead(ayarlarIni(), CompanyCode, upgrading),
                     [ini = ayarlarIni(), code = CompanyCode](const company_health::DayCheck &found) {
                         // Works on the path and the code captured by value at the start, not on
                         // the globals, which may have changed by the time the result arrives.
                         company_health::SettleDayCheck(ini, code, found);
                     });

    // Counts rows, so it needs the company open and upgraded.
    if (ayarlar.chk_kayit_sayi_goster)
        kayitSayilariniGoster();

    FirmaBilgileriniYukle();
    kurSutunBasliklari();
    // Stands before acikTablolar() opens TKURLAR, so rates stored by then are read with the table.
    kurlariIndir(ayarlar);
    if (auto *kasa = WindowRegistry::instance().autoCreated(keys::TFRM_KASA))
        kasa->kasaHazirla();
    acikTablolar(true);

    setWindowTitle(AnaPencereBasligi());

    uyariSayfasi(false);
    // Replaces the state from the constructor, in which the rights-driven items were off.
    LoadUserRights(this);
    m_komutlar->cekOgeleriniGoster(ayarlar.eski_cek_aktif);

    // Stays last: showEvent(), changeEvent() and the key dispatcher take this flag as the sign
    // that the company is ready.
    fdrmx = true;
}

// asked tells the page whether the user called for it: FormShow() passes false, uyariSistemi()
// true. The button ends up on only if the page exists and uyariSayfasiniKur() returned true.
void Tmain_form::uyariSayfasi(bool asked)
{
    // Off while the page is built; on only once it was.
    QToolButton *button = m_buttons.value(QStringLiteral("ToolButton26"));
    button->setEnabled(false);
    auto *sayfa = WindowRegistry::instance().autoCreated(keys::Tcek_uyari_sistemi_uyari);
    button->setEnabled(sayfa && sayfa->uyariSayfasiniKur(asked));
}

// Closes a page that is still open before it is built again, so the user does not go on looking at
// the old one in the meantime.
void Tmain_form::uyariSistemi()
{
    if (QWidget *w = WindowRegistry::widgetOf(
            WindowRegistry::instance().autoCreated(keys::Tcek_uyari_sistemi_uyari)))
        w->close();
    uyariSayfasi(true);
}

// Applies the settings that can take effect while the program runs; both calls read the values
// anew.
void Tmain_form::ayarlariUygula()
{
    ApplyReportRowHeight();
    ApplyStockBalance();
}

void Tmain_form::ApplyReportRowHeight()
{
    const int height = AnaPencereAyarlariniOku().rerow_height;
    // The layouts belong to the accounts subsystem; until it is built there
    // is nothing to size.
    for (const auto key : {keys::Tcari_raporlar, keys::Tcari_raporlar2})
        if (auto *layouts = WindowRegistry::instance().autoCreated(key))
            layouts->setRowHeight(height);
}

// The leading :: picks the free function of the same name; without it the method would call itself
// without end.
void Tmain_form::iletileri_goster_(const QDate &date__)
{
    ::iletileri_goster_(date__);
}

void Tmain_form::ApplyStockBalance()
{
    // Neither the module nor the dataset is taken for granted; if one is missing the setting is
    // left for a later call.
    db::Dataset *liste = DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("KAYIT_SORGULA")) : nullptr;
    if (!liste)
        return;
    const bool on = AnaPencereAyarlariniOku().chkbakiye;
    // One setting drives both the automatic calculation and the column, so BAKIYE is not on view
    // while its calculation is switched off.
    liste->setAutoCalcFields(on);
    liste->setFieldVisible(QStringLiteral("BAKIYE"), on);
}

// Fills the four labels with row counts and then shows the popup. Three tables are counted whole;
// for cari_hareketleri_araci only the rows with FTR = 1 count, under the caption "Fatura".
void Tmain_form::kayitSayilariniGoster()
{
    Tkayit_sayi_kontrol *popup = kayitSayiPenceresi();
    popup->lblkasa->setText(QString::number(CountRecords(QStringLiteral("Kasam"), QStringLiteral("SN"), {})));
    popup->lblstok->setText(
        QString::number(CountRecords(QStringLiteral("anastokgirisi"), QStringLiteral("REFID"), {})));
    popup->lblcari->setText(
        QString::number(CountRecords(QStringLiteral("cari_ustblg"), QStringLiteral("RCN"), {})));
    popup->lblfatura->setText(QString::number(CountRecords(
        QStringLiteral("cari_hareketleri_araci"), QStringLiteral("CHID"), QStringLiteral("WHERE (FTR = 1)"))));
    popup->show();
    // Puts the popup at the right edge, below the top of the window. In a window 1366 wide at y =
    // 0, a popup of 180 x 100 goes to (1186, 113). The main window must already have its final
    // size, which FormShow() sees to at its start.
    popup->move(width() - popup->width(), y() + popup->height() + 13);
}

// Sets number formats and captions on the datasets, then lets the cash book window do its own
// part. The two halves are independent: a missing data module does not keep the window from being
// updated, nor the other way round. It runs at the first show and again through
// paraBirimleriniUygula().
void Tmain_form::SetupCashBookCurrencyCaptions()
{
    if (GlobalDataMod) {
        const QString gelir = QStringLiteral("GELİR "), gider = QStringLiteral("GİDER ");
        // Kind of an amount by the currency part of its name: 0 TL, 1 USD, 2 DM (EUR).
        const auto kind = [](const QString &currency) -> quint8 {
            return currency == QLatin1String("TL") ? 0 : currency == QLatin1String("USD") ? 1 : 2;
        };
        // An empty prefix sets the formats only.
        const auto apply = [](const char *dataset, const QString &field, quint8 k,
                              const QString &prefix) {
            db::Dataset *ds = GlobalDataMod->ds(QString::fromLatin1(dataset));
            // Leaves just this field out; the loops go on with the next dataset.
            if (!ds)
                return;
            FieldFormat f;
            SetFieldCurrencyFormat(f, k, prefix.isEmpty() ? 0 : 1, prefix);
            ds->setColumnFormat(field, {db::ColumnKind::Float, f.displayFormat});
            if (!prefix.isEmpty())
                ds->setCaption(field, f.displayLabel);
        };
        // These strings are both parts of the field names and the input of kind(). "TL" + "_GE_" +
        // "USD" gives TL_GE_USD with kind 1, since a converted amount takes the format of the
        // currency it was turned into.
        const QStringList kinds = {QStringLiteral("TL"), QStringLiteral("USD"),
                                   QStringLiteral("DM")};

        // The day's rows of the cash book and its copies ("GELUR_DM" is the
        // table's own spelling).
        for (const char *ds : {"TKAYIT", "TKASA", "SQL_ALANLAR", "Bul_TKASA"})
            for (const QString &c : kinds) {
                const QString income = c == QLatin1String("DM") ? QStringLiteral("GELUR_")
                                                                : QStringLiteral("GELIR_");
                apply(ds, income + c, kind(c), gelir);
                apply(ds, QStringLiteral("GIDER_") + c, kind(c), gider);
            }
        // Income and expense of each currency turned into each currency.
        for (const char *ds : {"KasaATP", "SQK_KAR_ZARAR"})
            for (const QString &from : kinds)
                for (const char *side : {"_GE_", "_GI_"})
                    for (const QString &to : kinds)
                        apply(ds, from + QLatin1String(side) + to, kind(to), {});
        for (const QString &c : kinds)
            apply("KasaATP", c + QStringLiteral("_KZ"), kind(c), {});
        // The carried-over totals of old books: the difference is headed
        // like the expense.
        for (const QString &c : kinds) {
            // The names here have no underscore and the regular spelling, such as GELIRDM, unlike
            // GELUR_DM above.
            apply("select_old_kasa", QStringLiteral("GELIR") + c, kind(c), gelir);
            apply("select_old_kasa", QStringLiteral("GIDER") + c, kind(c), gider);
            apply("select_old_kasa", QStringLiteral("FARK") + c, kind(c), gider);
        }
    }
    // The cash book window's own part: its query, labels, search list and hints.
    if (auto *kasa = WindowRegistry::instance().autoCreated(keys::TFRM_KASA))
        kasa->kasaParaBirimleri();
}

// Puts the names from the currency settings into the cash book and the rate table again; both
// parts also run in FormShow().
void Tmain_form::paraBirimleriniUygula()
{
    SetupCashBookCurrencyCaptions();
    kurSutunBasliklari();
}

void Tmain_form::kurSutunBasliklari()
{
    // The rate table keeps its old column names; the user sees the
    // currencies' names as set in the currency settings.
    if (!GlobalDataMod)
        return;
    if (db::Dataset *kurlar = GlobalDataMod->ds(QStringLiteral("TKURLAR"))) {
        kurlar->setCaption(QStringLiteral("DM"), EURShortName);
        kurlar->setCaption(QStringLiteral("USD"), USDShortName);
    }
}

// Fetches the rates at most when it is a weekday, the setting allows it and today has no row yet.
// The two conditions that need no database come first. Without a cash book window, which does the
// fetching, nothing happens.
void Tmain_form::kurlariIndir(const AnaPencereAyarlari &ayarlar)
{
    const int day = Clock::today().dayOfWeek();
    if (day == Qt::Saturday || day == Qt::Sunday || !ayarlar.kur_oto_guncelle)
        return;
    // A row for today means the day's rates are already in: no download.
    if (HasRatesFor(Clock::today()))
        return;
    if (auto *kasa = WindowRegistry::instance().autoCreated(keys::TFRM_KASA))
        kasa->kurBilgileriniGetir();
}

// Opens the window chosen in f_auto_open, once per run. 1 to 5 select the cash book, the cheques,
// the bank, the accounts and the account movements; another value, such as 0, opens nothing, and
// so does a missing Enterx right.
void Tmain_form::FormActivate()
{
    if (ANA_MENU->property("Tag").toInt() == 1)
        return;
    // Set before anything is opened: the new window takes the activation, and on the way back this
    // method is called again. As it also stands before the checks below, a refused opening is not
    // tried a second time.
    ANA_MENU->setProperty("Tag", 1);
    const int index = AnaPencereAyarlariniOku().f_auto_open;
    // The null at index 0 lets the setting serve directly as the index. The range test further
    // down stands before the lookup in the same condition, so neither the null entry nor one past
    // the end is read.
    const ModuleRights *const rights[] = {nullptr, &Rights_kasa, &Rights_cek, &Rights_banka,
                                          &Rights_cari, &Rights_cari_hareket};
    if (index < 1 || index > 5 || !rights[index]->Enterx)
        return;
    WindowRegistry &reg = WindowRegistry::instance();
    switch (index) {
    case 1: reg.showAutoCreated(keys::TFRM_KASA); break;
    case 2: reg.showAutoCreated(keys::Tcekformu); break;
    case 3: m_komutlar->calistir(QStringLiteral("BankaGirik1")); break;
    case 4: reg.showOnDemand(keys::Tcari_sorguf); break;
    case 5: reg.showOnDemand(keys::Tkayitli_cari_hareketleri); break;
    }
}

// A first close asks through the exit dialog, and only after a yes are the other windows asked,
// since && stops at a refusal. If both agree, kapat() closes the books. Two flags cover further
// close events: m_kapaniyor while the question is open, m_kapandi once it is all done.
void Tmain_form::closeEvent(QCloseEvent *event)
{
    if (m_kapandi) {
        event->accept();
        return;
    }
    if (m_kapaniyor) {  // a second close while the dialog is up
        event->ignore();
        return;
    }
    m_kapaniyor = true;
    // Only once every other window has agreed are the books closed and
    // backed up: one holding unsaved work asks now and may keep the
    // program running, its work still savable.
    const bool kapanir = cikisPenceresi()->exec() == QDialog::Accepted && startup::closeOtherWindows(this);
    // Cleared whatever the answer was, so that after a refusal the user can close the window again
    // later.
    m_kapaniyor = false;
    if (!kapanir) {
        event->ignore();
        return;
    }
    kapat();
    // From here on another close event is accepted at once, without a second question and without
    // running kapat() twice.
    m_kapandi = true;
    event->accept();
    startup::MainWindowClosed();
}

// Closes the tables and the session and makes the backup if the exit dialog's check box asks for
// one. Whether a company was open is read at the start, because the session is closed before the
// backup begins.
void Tmain_form::kapat()
{
    db::Session &session = db::session();
    // A company that never opened is not backed up.
    const bool yedekle = cikisPenceresi()->CheckBox1->isChecked() && session.hasCompany();
    // A day's check still reading is left for the next open; the backup
    // checks the file itself.
    m_dayCheck.cancel();
    // The datasets read through the session, so they are closed before it.
    acikTablolar(false);
    session.close();
    if (!yedekle)
        return;
    // With the session closed the backup reads the database through a
    // connection of its own, still as a snapshot.
    backup::Request request;
    // Filled from the program's globals, not from the session, which is closed by now.
    request.companyDir = CompanyDir();
    request.companyCode = CompanyCode;
    request.backupDir = BackupDir;
    request.iniPath = ayarlarIni();
    // closeEvent() goes on to accept the close only when this call has returned.
    backup::BackupCompanyWithProgress(request);
}

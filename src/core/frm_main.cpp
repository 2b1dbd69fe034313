// The main window; see frm_main.h.
#include "core/frm_main.h"

#include "core/backup.h"
#include "core/frm_cikis.h"
#include "core/frm_ekran_kilit.h"
#include "core/frm_kayit_sayi_kontrol.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/startup.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/inifile.h"
#include "platform/launcher.h"
#include "platform/prompt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcMain, "norvan.main")

QString ayarlarIni() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// The platform's day number: days since 30.12.1899.
double gunNumarasi(const QDate &date)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

// Module switches: item, [moduller] key, what they hide.
struct ModulAnahtar {
    const char *item;
    const char *key;
    const char *menu;
    QStringList buttons;  // tool buttons and named separators
};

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

// Keys the menu takes first: exact key and modifiers.
struct MenuTusu {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *item;
};
const MenuTusu kMenuTuslari[] = {
    {Qt::Key_F1, Qt::NoModifier, "KasaKaytSihirbaz1"},
    {Qt::Key_F5, Qt::NoModifier, "KasaGiriklemleri1"},
    {Qt::Key_F5, Qt::ControlModifier, "KasaRaporSihirbaz1"},
    {Qt::Key_F6, Qt::NoModifier, "YeniCariKart1"},
    {Qt::Key_F6, Qt::ControlModifier, "YeniCariHareketi1"},
    {Qt::Key_F7, Qt::ControlModifier, "YeniCariHareketitaksitli1"},
    {Qt::Key_F7, Qt::NoModifier, "KaytlCarikartlar1"},
    {Qt::Key_F8, Qt::NoModifier, "KaytlCariHareketleri1"},
    {Qt::Key_F8, Qt::ControlModifier, "GrupluCariRaporu1"},
    {Qt::Key_F11, Qt::NoModifier, "PersonelTakibi1"},
};

// The window's own key table; the first matching row wins. ctrl: exactly
// Control; otherwise any modifiers.
struct PencereTusu {
    int key;
    bool ctrl;
    const char *command;
};
const PencereTusu kPencereTuslari[] = {
    {Qt::Key_F12, false, "ToolButton19"},
    {Qt::Key_F5, true, "KasaRaporSihirbaz1"},
    {Qt::Key_F1, false, "KasaKaytSihirbaz1"},
    {Qt::Key_F5, false, "KasaGiriklemleri1"},
    {Qt::Key_F6, true, "YeniCariHareketi1"},
    {Qt::Key_F7, true, "YeniCariHareketitaksitli1"},
    {Qt::Key_F6, false, "YeniCariKart1"},
    {Qt::Key_F7, false, "KaytlCarikartlar1"},
    {Qt::Key_F8, true, "GrupluCariRaporu1"},
    {Qt::Key_F8, false, "KaytlCariHareketleri1"},
    {Qt::Key_F9, true, "YeniFirmaeki1"},
    {Qt::Key_F10, true, "YeniMterieki1"},
    {Qt::Key_F9, false, "ekTakibiFirmaMteri1"},
    {Qt::Key_F11, false, "PersonelTakibi1"},
    // The lock's tool button promises this key.
    {Qt::Key_L, true, "ToolButton17"},
};

} // namespace

AnaPencereKancalari &anaPencereKancalari()
{
    static AnaPencereKancalari hooks;
    return hooks;
}

AnaPencereAyarlari AnaPencereAyarlariniOku()
{
    const IniFile ini(ayarlarIni());
    const QString s = QStringLiteral("AYARLAR");
    AnaPencereAyarlari a;
    a.kur_oto_guncelle = ini.readBool(s, QStringLiteral("kur_oto_guncelle"), false);
    a.app_vers_check = ini.readBool(s, QStringLiteral("app_vers_check"), false);
    a.eski_cek_aktif = ini.readBool(s, QStringLiteral("eski_cek_aktif"), false);
    a.chk_kayit_sayi_goster = ini.readBool(s, QStringLiteral("chk_kayit_sayi_goster"), false);
    a.chkbakiye = ini.readBool(s, QStringLiteral("chkbakiye"), false);
    a.f_auto_open = ini.readInteger(s, QStringLiteral("f_auto_open"), 0);
    a.rerow_height = ini.readInteger(s, QStringLiteral("rerow_height"), 25);
    return a;
}

QString AnaPencereBasligi()
{
    return QStringLiteral("NORVAN Zavided v3.4.9 ") + QStringLiteral(" [ Aktif Şirket : ")
           + CompanyName + QStringLiteral(" #") + CompanyCode + QStringLiteral(" ] [ ")
           + CurrentUserName + QStringLiteral(" ]");
}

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
    ANA_MENU->setNativeMenuBar(false);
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
    bindCommands();

    qApp->installEventFilter(this);
}

Tmain_form::~Tmain_form()
{
    qApp->removeEventFilter(this);
    delete m_cikis;
    delete m_kayitSayi;
}

QAction *Tmain_form::addItem(QMenu *menu, const QString &name, const QString &caption, int tag,
                             const QKeySequence &key)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(name);
    action->setProperty("Tag", tag);
    if (!key.isEmpty()) {
        // Shown in the menu; the window's key handling runs it (see TusIsle).
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    menu->addAction(action);
    m_items.insert(name, action);
    connect(action, &QAction::triggered, this, [this, name] { Calistir(name); });
    return action;
}

void Tmain_form::buildMenus()
{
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
    addItem(s, QStringLiteral("BorluCariler2"), QStringLiteral("Borçlu Cariler"), 1);
    addItem(s, QStringLiteral("AlacaklCariler2"), QStringLiteral("Alacaklı Cariler"), 2);
    addItem(s, QStringLiteral("AkCariler2"), QStringLiteral("Açık Cariler (B/A Cariler)"), 3);
    addItem(s, QStringLiteral("KapalCariler2"), QStringLiteral("Kapalı Cariler (Bakiye = 0)"), 4);
    s->addSeparator();
    addItem(s, QStringLiteral("denecekFirmaekleri1"), QStringLiteral("Ödenecek Firma Çekleri"), 1);
    addItem(s, QStringLiteral("denmiFirmaekleri1"), QStringLiteral("Ödenmiş Firma Çekleri"), 2);
    addItem(s, QStringLiteral("ahsilEdilecekMteriekleri1"), QStringLiteral("Tahsil Edilecek Müşteri Çekleri"), 3);
    addItem(s, QStringLiteral("ahsilEdilmiMteriekleri1"), QStringLiteral("Tahsil Edilmiş Müşteri Çekleri"), 4);

    m = topMenu(QStringLiteral("Fatura2"), QStringLiteral("Fatura"));
    addItem(m, QStringLiteral("YeniAlFaturas1"), QStringLiteral("Yeni Alış Faturası"), 1);
    addItem(m, QStringLiteral("YeniSatFaturas1"), QStringLiteral("Yeni Satış Faturası"), 2);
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
    QAction *n7 = m->addSeparator();
    n7->setObjectName(QStringLiteral("N7"));
    m_items.insert(QStringLiteral("N7"), n7);
    addItem(m, QStringLiteral("PersonelTakibi1"), QStringLiteral("Personel Takibi"), 0, key("F11"));
    addItem(m, QStringLiteral("BankaGirik1"), QStringLiteral("Banka Giriş / Çıkış"));
    addItem(m, QStringLiteral("NotlarAklamalar1"), QStringLiteral("Notlar / Açıklamalar"));
    addItem(m, QStringLiteral("KurTakibi1"), QStringLiteral("Kur Takibi"));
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
        QAction *a = addItem(s, QString::fromLatin1(sw.name), QString::fromUtf8(sw.caption));
        a->setCheckable(true);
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
        QAction *holder = ToolBar2->addWidget(button);
        holder->setObjectName(name + QStringLiteral("_yer"));
        button->setProperty("toolBarAction", QVariant::fromValue(static_cast<QObject *>(holder)));
        m_buttons.insert(name, button);
        connect(button, &QToolButton::clicked, this, [this, name] { Calistir(name); });
    }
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

void Tmain_form::calismiyor(const QString &name)
{
    // A job of a subsystem that is not built yet: said once, like a window.
    WindowRegistry::instance().reportNotAvailable(name);
}

void Tmain_form::bindCommands()
{
    WindowRegistry &reg = WindowRegistry::instance();
    auto guarded = [this](const QString &item) {
        QAction *a = m_items.value(item);
        return a && a->isEnabled();
    };
    auto show = [&reg](const QString &cls) { return [&reg, cls] { reg.showAutoCreated(cls); }; };
    auto open = [&reg](const QString &cls) { return [&reg, cls] { reg.showOnDemand(cls); }; };
    auto modal = [&reg](const QString &cls) { return [&reg, cls] { reg.runModal(cls); }; };
    auto notYet = [this](const QString &name) { return [this, name] { calismiyor(name); }; };
    auto withTag = [&reg](const QString &cls, int tag) {
        return [&reg, cls, tag] {
            reg.runModal(cls, [tag](QWidget *w) { w->setProperty("Tag", tag); });
        };
    };
    auto codeTable = [&reg](int n) {
        return [&reg, n] {
            reg.runModal(QStringLiteral("Tmusteri_grup_tanimlari"),
                         [n](QWidget *w) { w->setProperty("isCariGrup", n); });
        };
    };
    auto onlyIf = [guarded](const QString &item, std::function<void()> f) {
        return [guarded, item, f] {
            if (guarded(item))
                f();
        };
    };
    auto c = [this](const QString &name, std::function<void()> f) { m_commands.insert(name, f); };

    // Kasa İşlemleri
    c(QStringLiteral("KasaKaytSihirbaz1"), [this, show] {
        if (kurKontrol())
            show(QStringLiteral("Tkasa_kayit_sihirbazi"))();
    });
    c(QStringLiteral("KasaGiriklemleri1"), [this, show] {
        if (kurKontrol())
            show(QStringLiteral("TFRM_KASA"))();
    });
    c(QStringLiteral("KasaRaporSihirbaz1"), show(QStringLiteral("Tfrm_detayli_raporlama")));
    c(QStringLiteral("KasaKrZarar1"), open(QStringLiteral("Tkasa_kar_zarar")));
    c(QStringLiteral("KasaGeriDnmKutusu1"), open(QStringLiteral("Tgeri_donusunformu")));
    c(QStringLiteral("BankaKasazet1"), open(QStringLiteral("Tbanka_kasa_ozet")));
    c(QStringLiteral("Bankazet1"), open(QStringLiteral("Tbanka_hizli_ozet")));
    c(QStringLiteral("Kasazet1"), open(QStringLiteral("Tgenel_topmalar")));
    c(QStringLiteral("KasaGrafik1"), open(QStringLiteral("Tkasa_grafil")));
    c(QStringLiteral("KasaAklamalarnDzenle1"), withTag(QStringLiteral("Tkasa_aciklamalarini_duzelt"), 1));
    c(QStringLiteral("KasaYaplanlemleriDzenle1"), withTag(QStringLiteral("Tkasa_aciklamalarini_duzelt"), 2));

    // Stok İşlemleri
    c(QStringLiteral("YeniStokKart1"), onlyIf(QStringLiteral("YeniStokKart1"), open(QStringLiteral("Tyeni_stok_karti"))));
    c(QStringLiteral("HzlStokk1"), onlyIf(QStringLiteral("HzlStokk1"), open(QStringLiteral("Thizli_stok_cik"))));
    c(QStringLiteral("YeniStokHareketiGiri1"), onlyIf(QStringLiteral("YeniStokHareketiGiri1"), open(QStringLiteral("Tyeni_stok_hareketi"))));
    c(QStringLiteral("YeniStokHareketik1"), onlyIf(QStringLiteral("YeniStokHareketik1"), open(QStringLiteral("Tyeni_stok_hareketi"))));
    c(QStringLiteral("opluStokGirii1"), open(QStringLiteral("Tyeni_hizli_hareket")));
    c(QStringLiteral("opluStokk1"), open(QStringLiteral("Tyeni_hizli_hareket")));
    c(QStringLiteral("KaytlStoklarStokRaporlar1"), onlyIf(QStringLiteral("KaytlStoklarStokRaporlar1"), show(QStringLiteral("Tstok_karti"))));
    c(QStringLiteral("KaytlStokHareketleriRaporlar1"), open(QStringLiteral("Tstok_hareketleri")));
    c(QStringLiteral("KritikSeviyedekiStoklar1"), open(QStringLiteral("Tkritikseviyedekistoklar")));
    c(QStringLiteral("StokGirikGrafik1"), open(QStringLiteral("Tstok_cikis_grafik")));

    // Cari İşlemleri
    c(QStringLiteral("YeniCariKart1"), onlyIf(QStringLiteral("YeniCariKart1"), open(QStringLiteral("Tcari_krt"))));
    for (const char *n : {"YeniCariHareketiTahsilat1", "YeniCariHareketiTediye1", "YeniCariHareketi1"})
        c(QString::fromLatin1(n), onlyIf(QStringLiteral("YeniCariHareketi1"), open(QStringLiteral("Thizli_cari_bul"))));
    c(QStringLiteral("YeniCariHareketitaksitli1"), onlyIf(QStringLiteral("YeniCariHareketitaksitli1"), open(QStringLiteral("Thizli_cari_bul"))));
    c(QStringLiteral("KaytlCarikartlar1"), onlyIf(QStringLiteral("KaytlCarikartlar1"), open(QStringLiteral("Tcari_sorguf"))));
    c(QStringLiteral("KaytlCariHareketleri1"), onlyIf(QStringLiteral("KaytlCariHareketleri1"), open(QStringLiteral("Tkayitli_cari_hareketleri"))));
    c(QStringLiteral("CarizetRaporVadeli1"), show(QStringLiteral("Tcari_gruplu_rapor_vadeli")));
    c(QStringLiteral("GrupluCariRaporu1"), show(QStringLiteral("Tcari_gruplu_rapor")));
    c(QStringLiteral("CariRaporSihirbaz1"), open(QStringLiteral("Thizli_cari_bul")));
    for (const char *n : {"BorluCariler2", "AlacaklCariler2", "AkCariler2", "KapalCariler2",
                          "BorluCariler1", "AlacaklCariler1", "AkCariler1", "KapalCariler1"})
        c(QString::fromLatin1(n), show(QStringLiteral("Tcari_listesi_b_a")));
    for (const char *n : {"denecekFirmaekleri1", "denmiFirmaekleri1", "ahsilEdilecekMteriekleri1",
                          "ahsilEdilmiMteriekleri1"})
        c(QString::fromLatin1(n), show(QStringLiteral("Tcari_gruplu_rapor_vadeli")));

    // Fatura
    for (const char *n : {"YeniAlFaturas1", "YeniSatFaturas1", "AladeFaturas1", "YeniSatadeFaturas1"})
        c(QString::fromLatin1(n), show(QStringLiteral("Tcari_fatura_detay")));
    for (const char *n : {"YenirsaliyeSat1", "YeniSatrsaliyesi1"})
        c(QString::fromLatin1(n), show(QStringLiteral("Tcari_irsaliye_detay")));
    c(QStringLiteral("KaytlFaturalar1"), show(QStringLiteral("Tcari_faturalar")));
    c(QStringLiteral("Kaytlrsaliyeler1"), show(QStringLiteral("Tcari_irsaliyeler")));
    c(QStringLiteral("KDVTutarlar1"), modal(QStringLiteral("Ttarih_secimi_3")));

    // Teklif ve Sipariş
    c(QStringLiteral("YeniTeklifHazrla1"), show(QStringLiteral("Tyeni_teklif_1")));
    c(QStringLiteral("KaytlTeklifFormlar1"), open(QStringLiteral("Tteklif_formlari")));
    c(QStringLiteral("KaytlSpariler1"), open(QStringLiteral("Tsparis_formlari")));
    c(QStringLiteral("rnTeslimTakibi1"), open(QStringLiteral("Tteslim_edilecekler")));

    // Ek Modüller
    c(QStringLiteral("ekTakibiFirmaMteri1"), onlyIf(QStringLiteral("ekTakibiFirmaMteri1"), show(QStringLiteral("Tcekformu"))));
    c(QStringLiteral("YeniFirmaeki1"), onlyIf(QStringLiteral("YeniFirmaeki1"), modal(QStringLiteral("Tfirmacekgirisi"))));
    c(QStringLiteral("YeniMterieki1"), onlyIf(QStringLiteral("YeniMterieki1"), modal(QStringLiteral("Tmustericekgirisi"))));
    c(QStringLiteral("PersonelTakibi1"), onlyIf(QStringLiteral("PersonelTakibi1"), [&reg] {
        QWidget *w = reg.onDemand(QStringLiteral("TFRM_PERSONEL"));
        if (w && !w->isVisible())
            w->show();
    }));
    c(QStringLiteral("BankaGirik1"), [this] { bankaDefteri(); });
    c(QStringLiteral("NotlarAklamalar1"), open(QStringLiteral("Tfrm_notlar")));
    c(QStringLiteral("KurTakibi1"), show(QStringLiteral("Tdoviz_kur")));
    c(QStringLiteral("DetaylKurTakibi1"), [] {});
    c(QStringLiteral("SerbestDvizDnm1"), [open] {
        if (CountRecords(QStringLiteral("Para_Kuru"), QStringLiteral("*"), {}) > 0)
            open(QStringLiteral("Tfrm_parahesaplama"))();
        else
            prompt::messageDlg(QStringLiteral("\r\nTanımlı hiç bir kur kaydı yok."),
                               prompt::DlgType::Warning);
    });

    // Tanımlar
    c(QStringLiteral("FirmaBilgileri1"), modal(QStringLiteral("Tf_blg")));
    c(QStringLiteral("CariKartGruplar1"), codeTable(1));
    c(QStringLiteral("CariHareketlemTrleri1"), codeTable(0));
    c(QStringLiteral("CarizelKodlar1"), codeTable(2));
    c(QStringLiteral("PersoneldemeTrTanmlar1"), modal(QStringLiteral("Tpersonel_durumtanimlari")));
    c(QStringLiteral("FirmaekTrler1"), [&reg] {
        reg.runModal(QStringLiteral("Tfirma_cek_turleri"), [](QWidget *w) { w->setProperty("fct", true); });
    });
    c(QStringLiteral("MteriekTrleri1"), [&reg] {
        reg.runModal(QStringLiteral("Tfirma_cek_turleri"), [](QWidget *w) { w->setProperty("fct", false); });
    });
    c(QStringLiteral("BankaTanmlar1"), modal(QStringLiteral("Tbanka_tanimlari")));
    c(QStringLiteral("MteriBankaTanmlar1"), modal(QStringLiteral("Tmusteritanimi")));
    c(QStringLiteral("BirimTanmlar1"), codeTable(3));
    c(QStringLiteral("StokSnfTanmlar1"), codeTable(6));
    c(QStringLiteral("StokGrupTanmlar1"), codeTable(4));
    c(QStringLiteral("StokReeteTanmlar1"), show(QStringLiteral("TreceteTanimlari")));
    c(QStringLiteral("StokDepoTanmlar1"), codeTable(5));
    c(QStringLiteral("KasailemTrleri1"), open(QStringLiteral("Tkasa_islem_turleri")));
    c(QStringLiteral("ListeTanmlar1"), show(QStringLiteral("Tlist_")));

    // Veri Aktarım İşlemleri: jobs of the cash, bank, account and stock
    // subsystems.
    for (const char *n : {"KasaKaytlarnKaydetVeriTransferiiin1", "ExceldenVerialimport1",
                          "BankaKaytlarnKaydetVeriTransferiiin1", "BankadanBankayaVeriTransferi1",
                          "CariiinExceldenVerialimport1", "CariVerileriniExceleaktarveritransferiiin1",
                          "StokiinExceldenVerialimport1"})
        c(QString::fromLatin1(n), notYet(m_items.value(QString::fromLatin1(n))->text()));

    // Diğer İşlemler
    c(QStringLiteral("UyarSistemi1"), onlyIf(QStringLiteral("UyarSistemi1"), [this, &reg] {
        if (!AcikFormYok(QStringLiteral("\r\nGenel ayarlara geçmeden önce açık olan\r\nkayıt "
                                        "formlarını lütfen kapayınız.")))
            return;
        if (auto *d = qobject_cast<QDialog *>(reg.onDemand(QStringLiteral("Tgenel_ayarlar_formu")))) {
            d->exec();
            const AnaPencereAyarlari a = AnaPencereAyarlariniOku();
            for (const char *n : {"ekTakibiFirmaMteri1", "YeniFirmaeki1", "YeniMterieki1", "N7"})
                m_items.value(QString::fromLatin1(n))->setVisible(a.eski_cek_aktif);
        }
    }));
    c(QStringLiteral("FaturaTasarm1"), show(QStringLiteral("Tfatura_dizayn")));
    c(QStringLiteral("ahsilatTediyeTasarm1"), [&reg] {
        reg.runModal(QStringLiteral("Ttahsilat_tediye_tasarim"),
                     [](QWidget *w) { w->setProperty("_anahtar", QStringLiteral("ayarlar")); });
    });
    c(QStringLiteral("rsaliyeMakbuzAyarlar1"), [&reg] {
        reg.runModal(QStringLiteral("Ttahsilat_tediye_tasarim"),
                     [](QWidget *w) { w->setProperty("_anahtar", QStringLiteral("irsaliye_makbuz")); });
    });
    c(QStringLiteral("KasaParaBirimveFormatAyarlar1"), modal(QStringLiteral("Tpara_birimi_ayarlari")));
    c(QStringLiteral("ParolaDeitir1"), modal(QStringLiteral("Tparola_degistir")));
    c(QStringLiteral("GridAyarlarnSfrla1"), [] {
        if (prompt::messageBox(QStringLiteral("Dikkat"),
                               QStringLiteral("\r\nVeri listelerinin bulunduğu sütun sıralama ce "
                                              "hızalama ayarları sıfırlanacak.\r\n\r\nİşleme devam "
                                              "eilsin mi?"),
                               prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
            != prompt::Yes)
            return;
        const QString file = AppDir + QStringLiteral("GridAyarlari.ini");
        if (QFile::exists(file) && QFile::remove(file))
            prompt::messageBox(QStringLiteral("Bilgi:"),
                               QStringLiteral("\r\nAyar dosyası silindi. Programı kapatıp tekrar açınız."),
                               prompt::Icon::Information);
    });
    c(QStringLiteral("SMSAyarlar1"), [] {
        launchProgram(AppDir, QStringLiteral("Pelsor.exe"), {QStringLiteral("sms@ayar")});
    });
    c(QStringLiteral("zelSMSGnder1"), notYet(QStringLiteral("Özel SMS Gönder")));
    c(QStringLiteral("SonTopluSMSGnderisi1"), [] {
        const QString last = IniFile(ayarlarIni())
                                 .readString(QStringLiteral("AYARLAR"), QStringLiteral("sms_son_oturum"));
        if (last.isEmpty()) {
            prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nOturum bilgisi yok !"),
                               prompt::Icon::Warning);
            return;
        }
        launchProgram(AppDir, QStringLiteral("Pelsor.exe"), QProcess::splitCommand(last));
    });
    c(QStringLiteral("emalar1"), onlyIf(QStringLiteral("emalar1"), [this, show] {
        if (AcikFormYok(QStringLiteral("\r\nStil seçim formuna geçmeden önce açık olan\r\nkayıt "
                                       "formlarını lütfen kapayınız.")))
            show(QStringLiteral("Tstyle_list1"))();
    }));
    for (const ModulAnahtar &sw : modulAnahtarlari()) {
        const QString name = QString::fromLatin1(sw.item);
        c(name, [this, name] { ModulAnahtari(m_items.value(name)); });
    }

    // Yardım
    for (const char *n : {"Tembrik1", "TembrikForum1", "Hatalarvezmleri1", "SrmYenilikleri1", "s1",
                          "ALVENAnlatmVideolar1", "UzakMasastbalantProgram1"})
        c(QString::fromLatin1(n), notYet(m_items.value(QString::fromLatin1(n))->text()));
    c(QStringLiteral("BirsteimnerimSorunumvar1"), show(QStringLiteral("Tiletisim_formu")));
    c(QStringLiteral("Onlineyardm1"), show(QStringLiteral("Tiletisim_formu")));
    c(QStringLiteral("VTYOl1"), [] {
        prompt::messageBox(QStringLiteral("NORVAN Zavided"),
                           QStringLiteral("myses.PrivateDir : ") + PrivateDir + QStringLiteral("\r\n")
                               + QStringLiteral("myses.NetFileDir : ") + NetFileDir + QStringLiteral("\r\n")
                               + QStringLiteral("PrivateDir : ") + PrivateDir + QStringLiteral("\r\n")
                               + QStringLiteral("NetFileDir : ") + NetFileDir);
    });
    c(QStringLiteral("HAKKINDA1"), [] {
        launchProgram(AppDir, QStringLiteral("Sarvo.exe"),
                      {QFileInfo(QCoreApplication::applicationFilePath()).fileName()});
    });

    // The tool bar: each button runs its item's command.
    c(QStringLiteral("ToolButton29"), [] {
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (docs.isEmpty() || !QDir(docs).exists()) {
            prompt::messageBox(QStringLiteral("Hata"), QStringLiteral("Belgelerim klasör yolu bulunamadı!"),
                               prompt::Icon::Error);
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(docs));
    });
    const struct { const char *button, *item; } same[] = {
        {"ToolButton6", "KasaKaytSihirbaz1"}, {"ToolButton1", "KasaGiriklemleri1"},
        {"ToolButton33", "KaytlStokHareketleriRaporlar1"}, {"ToolButton22", "opluStokGirii1"},
        {"ToolButton32", "opluStokk1"}, {"ToolButton5", "YeniCariKart1"},
        {"ToolButton7", "YeniCariHareketi1"}, {"YeniCariHareketi2", "YeniCariHareketi1"},
        {"YeniVadeliCariHareketi1", "YeniCariHareketitaksitli1"},
        {"ToolButton4", "KaytlCarikartlar1"}, {"CariKartlar2", "KaytlCarikartlar1"},
        {"ToolButton2", "KaytlCariHareketleri1"}, {"ToolButton9", "CarizetRaporVadeli1"},
        {"ToolButton31", "KaytlFaturalar1"}, {"ToolButton27", "YeniAlFaturas1"},
        {"ToolButton30", "YeniSatFaturas1"}, {"ToolButton11", "YeniTeklifHazrla1"},
        {"ToolButton37", "rnTeslimTakibi1"}, {"ToolButton10", "KritikSeviyedekiStoklar1"},
        {"ToolButton20", "NotlarAklamalar1"}, {"ToolButton13", "zelSMSGnder1"},
        {"ToolButton34", "emalar1"},
    };
    for (const auto &s : same)
        c(QString::fromLatin1(s.button), m_commands.value(QString::fromLatin1(s.item)));
    c(QStringLiteral("ToolButton21"), show(QStringLiteral("Tstok_bakiye_durumu")));
    c(QStringLiteral("ToolButton26"), notYet(QStringLiteral("Uyarı sistemini çalıştır")));
    c(QStringLiteral("ToolButton17"), [this] { ekranKilitle(); });
    c(QStringLiteral("ToolButton19"), [this] { close(); });
}

void Tmain_form::Calistir(const QString &name)
{
    const auto command = m_commands.value(name);
    if (command)
        command();
    else
        qCWarning(lcMain) << "no command for" << name;
}

bool Tmain_form::kurKontrol()
{
    if (CountRecords(QStringLiteral("Para_Kuru"), QStringLiteral("*"), {}) > 0)
        return true;
    prompt::messageBox(QStringLiteral("Dikkat"),
                       QStringLiteral("Kayıtlı hiçbir kur yok.\r\n\r\nYeni kur kaydı için kur giriş "
                                      "sayfasına geçilecek."),
                       prompt::Icon::Warning);
    WindowRegistry::instance().showAutoCreated(QStringLiteral("Tdoviz_kur"));
    return false;
}

void Tmain_form::bankaDefteri()
{
    if (CountRecords(QStringLiteral("Firma_Banka_Bilgileri"), QStringLiteral("*"), {}) == 0) {
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nFirma banka tanımı yapılmamış !\r\n\r\n[ Tanımlar / "
                                          "Firma Banka Tanımları ]"),
                           prompt::Icon::Warning);
        return;
    }
    QWidget *w = WindowRegistry::instance().onDemand(QStringLiteral("TBanka_modul"));
    if (!w)
        return;
    const IniFile ini(ayarlarIni());
    const int he = ini.readInteger(QStringLiteral("banka"), QStringLiteral("banka_he"), 514);
    const int we = ini.readInteger(QStringLiteral("banka"), QStringLiteral("banka_we"), 810);
    if (he > 510 && we > 800)
        w->resize(we, he);
    w->show();
    w->raise();
}

void Tmain_form::ekranKilitle()
{
    Tekran_kilit kilit;
    kilit.exec();
}

bool Tmain_form::AcikFormYok(const QString &uyari)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || !w->isWindow())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            continue;
        prompt::messageBox(QStringLiteral("Dikkat"), uyari, prompt::Icon::Warning);
        return false;
    }
    return true;
}

void Tmain_form::ApplyModuleVisibility()
{
    for (const ModulAnahtar &sw : modulAnahtarlari()) {
        const bool on = m_items.value(QString::fromLatin1(sw.item))->isChecked();
        m_menus.value(QString::fromLatin1(sw.menu))->menuAction()->setVisible(on);
        for (const QString &b : sw.buttons) {
            if (QAction *sep = m_separators.value(b))
                sep->setVisible(on);
            else if (QToolButton *button = m_buttons.value(b))
                qobject_cast<QAction *>(button->property("toolBarAction").value<QObject *>())
                    ->setVisible(on);
        }
    }
}

void Tmain_form::ModulAnahtari(QAction *sw)
{
    // The check mark has already toggled: the switch is a checkable action.
    IniFile(ayarlarIni()).writeBool(QStringLiteral("moduller"), sw->statusTip(), sw->isChecked());
    ApplyModuleVisibility();
}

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

Tcikiss *Tmain_form::cikisPenceresi()
{
    if (auto *made = WindowRegistry::instance().autoCreatedAs<Tcikiss>(QStringLiteral("Tcikiss")))
        return made;
    if (!m_cikis)
        m_cikis = new Tcikiss;
    return m_cikis;
}

Tkayit_sayi_kontrol *Tmain_form::kayitSayiPenceresi()
{
    if (auto *made = WindowRegistry::instance().autoCreatedAs<Tkayit_sayi_kontrol>(
            QStringLiteral("Tkayit_sayi_kontrol")))
        return made;
    if (!m_kayitSayi)
        m_kayitSayi = new Tkayit_sayi_kontrol;
    return m_kayitSayi;
}

void Tmain_form::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!fdrmx)
        FormShow();
}

void Tmain_form::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && fdrmx)
        FormActivate();
}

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
    for (const ModulAnahtar &sw : modulAnahtarlari())
        m_items.value(QString::fromLatin1(sw.item))
            ->setChecked(ini.readBool(QStringLiteral("moduller"), QString::fromLatin1(sw.key), true));

    if (anaPencereKancalari().ayarlariYukle)
        anaPencereKancalari().ayarlariYukle();
    const AnaPencereAyarlari ayarlar = AnaPencereAyarlariniOku();
    if (ayarlar.app_vers_check) {
        const double today = gunNumarasi(Clock::today());
        const double last = ini.readFloat(QStringLiteral("AYARLAR"), QStringLiteral("lapp_vers_check"), 0);
        if (static_cast<long long>(last) != static_cast<long long>(today))
            ini.writeFloat(QStringLiteral("AYARLAR"), QStringLiteral("lapp_vers_check"), today);
    }

    ApplyModuleVisibility();

    db::Session &session = db::session();
    const QString companyDb = CompanyDir() + QStringLiteral("company.db");
    bool opened = session.isOpen() || session.open(DbDir, TmpDir);
    if (opened && session.companyDbPath() != companyDb)
        opened = session.openCompany(CompanyDir());
    if (!opened) {
        CoolBar1->setEnabled(false);
        prompt::showError(QStringLiteral("dbs.Open"), session.lastError());
        return;
    }
    CoolBar1->setEnabled(true);

    if (ayarlar.chk_kayit_sayi_goster)
        kayitSayilariniGoster();

    firmaBasligiOku();
    kurlariIndir(ayarlar);

    setWindowTitle(AnaPencereBasligi());

    const bool uyari = anaPencereKancalari().uyariSayfasiniKur
                           ? anaPencereKancalari().uyariSayfasiniKur()
                           : false;
    m_buttons.value(QStringLiteral("ToolButton26"))->setEnabled(uyari);

    LoadUserRights(this);

    for (const char *n : {"ekTakibiFirmaMteri1", "YeniFirmaeki1", "YeniMterieki1", "N7"})
        m_items.value(QString::fromLatin1(n))->setVisible(ayarlar.eski_cek_aktif);

    fdrmx = true;
}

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
    popup->move(width() - popup->width(), y() + popup->height() + 13);
}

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

void Tmain_form::kurlariIndir(const AnaPencereAyarlari &ayarlar)
{
    const int day = Clock::today().dayOfWeek();
    if (day == Qt::Saturday || day == Qt::Sunday || !ayarlar.kur_oto_guncelle)
        return;
    // A row for today means the day's rates are already in: no download.
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Para_Kuru WHERE KAYIT_TARIHI = ?"));
    q.addBindValue(Clock::today().toString(Qt::ISODate));
    if (q.exec() && q.next() && q.value(0).toInt() > 0)
        return;
    if (anaPencereKancalari().kurBilgileriniGetir)
        anaPencereKancalari().kurBilgileriniGetir();
}

void Tmain_form::FormActivate()
{
    if (ANA_MENU->property("Tag").toInt() == 1)
        return;
    ANA_MENU->setProperty("Tag", 1);
    const int index = AnaPencereAyarlariniOku().f_auto_open;
    const ModuleRights *const rights[] = {nullptr, &Rights_kasa, &Rights_cek, &Rights_banka,
                                          &Rights_cari, &Rights_cari_hareket};
    if (index < 1 || index > 5 || !rights[index]->Enterx)
        return;
    WindowRegistry &reg = WindowRegistry::instance();
    switch (index) {
    case 1: reg.showAutoCreated(QStringLiteral("TFRM_KASA")); break;
    case 2: reg.showAutoCreated(QStringLiteral("Tcekformu")); break;
    case 3: bankaDefteri(); break;
    case 4: reg.showOnDemand(QStringLiteral("Tcari_sorguf")); break;
    case 5: reg.showOnDemand(QStringLiteral("Tkayitli_cari_hareketleri")); break;
    }
}

bool Tmain_form::TusIsle(int key, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    // Until the company is open only closing is possible.
    if (!fdrmx && key != Qt::Key_F12)
        return false;
    for (const MenuTusu &k : kMenuTuslari) {
        if (k.key == key && k.modifiers == modifiers) {
            QAction *a = m_items.value(QString::fromLatin1(k.item));
            if (a && a->isEnabled())
                Calistir(a->objectName());
            return true;
        }
    }
    for (const PencereTusu &k : kPencereTuslari) {
        if (k.key != key)
            continue;
        if (k.ctrl && modifiers != Qt::ControlModifier)
            continue;
        Calistir(QString::fromLatin1(k.command));
        return true;
    }
    return false;
}

bool Tmain_form::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: the window sees key presses before its controls.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (TusIsle(key->key(), key->modifiers()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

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
    Tcikiss *dialog = cikisPenceresi();
    const int result = dialog->exec();
    m_kapaniyor = false;
    if (result != QDialog::Accepted) {
        event->ignore();
        return;
    }
    kapat();
    m_kapandi = true;
    event->accept();
    startup::MainWindowClosed();
}

void Tmain_form::kapat()
{
    db::Session &session = db::session();
    // The snapshot for the backup is taken through the session while the
    // company is still open; a company that never opened is not backed up.
    const bool yedekle = cikisPenceresi()->CheckBox1->isChecked() && session.hasCompany();
    if (yedekle) {
        backup::Request request;
        request.companyDir = CompanyDir();
        request.companyCode = CompanyCode;
        request.backupDir = BackupDir;
        request.iniPath = ayarlarIni();
        request.connection = session.connection();
        backup::BackupCompanyWithProgress(request);
    }
    session.close();
}

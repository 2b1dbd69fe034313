// The general settings window: its layout, showing the settings object's
// values in the controls named by its key table, and the save.
#include "core/ui/frm_genel_ayarlar.h"

#include "core/code_tables.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "core/recid.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Turns a literal holding UTF-8 into a QString. The Turkish captions go through it because their
// letters lie outside Latin-1, while the object names in this file are plain ASCII and use
// fromLatin1.
QString u(const char *s) { return QString::fromUtf8(s); }

// Sets every key-backed control to the value valueOf gives for its key.
template <class ValueOf>
void showValues(QWidget *form, ValueOf valueOf)
{
    // The key table drives the loop, and the cast results are used unchecked. A key therefore
    // needs a control below form whose object name equals k.control and whose class matches
    // k.kind; with the wrong name or class the call would go through a null pointer.
    for (const SettingKey &k : settingKeys()) {
        QObject *c = form->findChild<QObject *>(QString::fromLatin1(k.control));
        const QVariant v = valueOf(k);
        switch (k.kind) {
        case SettingKind::Check: qobject_cast<QCheckBox *>(c)->setChecked(v.toBool()); break;
        // A list setting is kept as the bare item index, so the order in which the items were
        // added is part of the stored format.
        case SettingKind::List: qobject_cast<QComboBox *>(c)->setCurrentIndex(v.toInt()); break;
        // QSpinBox clamps to its range, so a stored number outside it shows as the nearest bound,
        // and that bound goes back to the settings at the next applyToSettings. With the range 15
        // to 150, a stored 10 would show as 15.
        case SettingKind::Number: qobject_cast<QSpinBox *>(c)->setValue(v.toInt()); break;
        case SettingKind::Decimal: qobject_cast<AmountBox *>(c)->setValue(v); break;
        case SettingKind::Text: qobject_cast<QLineEdit *>(c)->setText(v.toString()); break;
        case SettingKind::Colour: qobject_cast<RenkPaneli *>(c)->setRenk(v.value<QColor>()); break;
        case SettingKind::Template: qobject_cast<QPlainTextEdit *>(c)->setPlainText(v.toString()); break;
        case SettingKind::Warehouse:
        case SettingKind::WarehouseId: break;  // filled from the company at every show
        }
    }
}

// The values the controls hold, by control name.
QVariantHash controlValues(const Tgenel_ayarlar_formu *form)
{
    // Starts empty and gets an entry only for what a control really holds. A key left out here is
    // simply not passed to setValues.
    QVariantHash values;
    // With no warehouse there is nothing to choose: the stored one stays.
    if (form->sk_depo->currentIndex() >= 0) {
        // The item text is the name, a tab and the id, as FormShow builds it. Cutting at the first
        // tab turns "Merkez<tab>3" into "Merkez".
        values.insert(QStringLiteral("sk_depo"), form->sk_depo->currentText().section(QLatin1Char('\t'), 0, 0));
        // The id comes from the item data, not from the text, so it does not depend on how the
        // name is written.
        values.insert(QStringLiteral("sk_depo_id"), form->sk_depo->currentData().toInt());
    }
    // The reverse of the switch in showValues: each kind must be read with the same widget class
    // and the same meaning as it was shown with, so a new kind needs a case in both.
    for (const SettingKey &k : settingKeys()) {
        QObject *c = form->findChild<QObject *>(QString::fromLatin1(k.control));
        QVariant v;
        switch (k.kind) {
        case SettingKind::Check: v = qobject_cast<QCheckBox *>(c)->isChecked(); break;
        case SettingKind::List: v = qobject_cast<QComboBox *>(c)->currentIndex(); break;
        case SettingKind::Number: v = qobject_cast<QSpinBox *>(c)->value(); break;
        case SettingKind::Decimal: v = qobject_cast<AmountBox *>(c)->value(); break;
        case SettingKind::Text: v = qobject_cast<QLineEdit *>(c)->text(); break;
        case SettingKind::Colour: v = qobject_cast<RenkPaneli *>(c)->renk(); break;
        case SettingKind::Template: v = qobject_cast<QPlainTextEdit *>(c)->toPlainText(); break;
        // The warehouse pair was handled before the loop. It needs continue, not break: after
        // break the insert below would run with an empty QVariant and could replace the values
        // just stored.
        case SettingKind::Warehouse:
        case SettingKind::WarehouseId: continue;
        }
        values.insert(QString::fromLatin1(k.control), v);
    }
    return values;
}

} // namespace

// The flat look and the filled background let the button appear as a plain area of colour. No
// colour is set here, so renk() returns an invalid QColor until the first setRenk.
RenkPaneli::RenkPaneli(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setAutoFillBackground(true);
    setMinimumSize(60, 22);
}

// m_renk is the value that gets read back; the style sheet only displays it. QColor::name() gives
// "#rrggbb", so an alpha part would stay in m_renk but not be seen on the swatch.
void RenkPaneli::setRenk(const QColor &renk)
{
    m_renk = renk;
    setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(renk.name()));
}

// The order matters: varsayilanlariKoy looks the controls up by object name, so buildLayout must
// have made them first. No settings file is read here; that happens in AyarlariYukle.
Tgenel_ayarlar_formu::Tgenel_ayarlar_formu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("genel_ayarlar_formu"));
    setWindowTitle(QStringLiteral("Genel Ayarlar"));
    buildLayout();
    varsayilanlariKoy();
    resize(640, 560);
    ApplyStyleWidth(this);
}

Tgenel_ayarlar_formu::~Tgenel_ayarlar_formu() = default;

void registerGenelAyarlar()
{
    WindowRegistry::instance().add<Tgenel_ayarlar_formu>(QStringLiteral("Tgenel_ayarlar_formu"));
}

namespace {

// Creates a control owned by parent and gives it the object name by which showValues and
// controlValues find it. For a control backed by a setting, ad must match the key table exactly;
// renaming the member alone changes nothing, renaming the string cuts the link.
template <class W>
W *yeni(QWidget *parent, const char *ad)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(ad));
    return w;
}

// Unlike liste, sayac and metin, this one also puts its control into the layout, so the order of
// the calls is the order on the page. In a caption "&&" shows as one ampersand, since a single one
// would mark a shortcut letter.
QCheckBox *onay(QWidget *sayfa, QLayout *yerlesim, const char *ad, const char *baslik)
{
    auto *c = yeni<QCheckBox>(sayfa, ad);
    c->setText(u(baslik));
    yerlesim->addWidget(c);
    return c;
}

// Adds the items in the given order, and the index is what gets stored. New choices belong at the
// end: one put in the middle would shift the meaning of the indexes already saved.
QComboBox *liste(QWidget *sayfa, const char *ad, std::initializer_list<const char *> ogeler)
{
    auto *c = yeni<QComboBox>(sayfa, ad);
    for (const char *o : ogeler)
        c->addItem(u(o));
    return c;
}

// Both bounds are inclusive. They limit typing as well as values set from code, so a range too
// narrow for a stored value changes that value when it is shown.
QSpinBox *sayac(QWidget *sayfa, const char *ad, int en_az, int en_cok)
{
    auto *s = yeni<QSpinBox>(sayfa, ad);
    s->setRange(en_az, en_cok);
    return s;
}

// A length of 0 leaves the limit of QLineEdit as it is. With a positive one, longer text is cut,
// also when setText brings it from the settings.
QLineEdit *metin(QWidget *sayfa, const char *ad, int uzunluk = 0)
{
    auto *e = yeni<QLineEdit>(sayfa, ad);
    if (uzunluk > 0)
        e->setMaxLength(uzunluk);
    return e;
}

QPlainTextEdit *not_(QWidget *sayfa, const char *ad, bool salt_okunur = false)
{
    auto *m = yeni<QPlainTextEdit>(sayfa, ad);
    m->setReadOnly(salt_okunur);
    return m;
}

// A read-only box with one parameter per line. The user cannot edit it but can still select a name
// and copy it into the text beside it.
QPlainTextEdit *parametreler(QWidget *sayfa, const char *ad, std::initializer_list<const char *> satirlar)
{
    auto *m = not_(sayfa, ad, true);
    QStringList s;
    for (const char *x : satirlar)
        s << u(x);
    m->setPlainText(s.join(QLatin1Char('\n')));
    return m;
}

QLabel *etiket(QWidget *sayfa, const char *metin_)
{
    return new QLabel(u(metin_), sayfa);
}

// The receipt texts beside the parameters they may hold.
QGridLayout *makbuzIzgarasi(QWidget *sayfa, QPlainTextEdit *tahsilat, QPlainTextEdit *tediye,
                            QPlainTextEdit *parametreler_)
{
    auto *g = new QGridLayout;
    g->addWidget(etiket(sayfa, "Tahsilat Yazı :"), 0, 0);
    g->addWidget(tahsilat, 1, 0);
    g->addWidget(etiket(sayfa, "Tediye Yazı :"), 2, 0);
    g->addWidget(tediye, 3, 0);
    g->addWidget(etiket(sayfa, "Parametreler :"), 0, 1);
    // Starts in row 1 and spans three rows, so the parameter list runs beside both texts and the
    // second heading.
    g->addWidget(parametreler_, 1, 1, 3, 1);
    return g;
}

} // namespace

// Runs once, from the constructor. Each tab is built in its own block, so the short local names
// for page and layout can be reused. After the tabs come the buttons, the keyboard and closing
// helpers, the confirmation label and the currency items.
void Tgenel_ayarlar_formu::buildLayout()
{
    auto *ana = new QVBoxLayout(this);
    PageControl1 = yeni<QTabWidget>(this, "PageControl1");
    // All ten tabs stay in sight: the window grows to the tab row.
    PageControl1->setUsesScrollButtons(false);
    ana->addWidget(PageControl1);

    // "Genel Ayarlar"
    {
        // Made without a parent; addTab below hands it to the tab widget. From then on the form
        // owns it, and the recursive findChild search from the form reaches the controls on it.
        auto *s = new QWidget;
        auto *v = new QVBoxLayout(s);
        kur_oto_guncelle = onay(s, v, "kur_oto_guncelle", "Açılışta kur güncellemesi yap");
        // Index 0 to 3 chooses which of the four rates is saved after an update, and index 4 is
        // the entry for updating switched off.
        kur_islem_turu_v2 = liste(s, "kur_islem_turu_v2",
            {"Kur Güncelleme sonrası \"döviz alış tutarını\" otomatik Kaydet",
             "Kur Güncelleme sonrası \"döviz satış tutarını\" otomatik Kaydet",
             "Kur Güncelleme sonrası \"efektif döviz alış tutarını\" otomatik Kaydet",
             "Kur Güncelleme sonrası \"efektif döviz satış tutarını\" otomatik Kaydet",
             "<Döviz Kurları İçin Güncelleme Kapalı>"});
        v->addWidget(kur_islem_turu_v2);
        auto *ayrac = new QHBoxLayout;
        ayrac->addWidget(etiket(s, "TCMB Kur Ayracı :"));
        // Limited to one character, so a longer stored text would be cut to its first one.
        txtKurAyraclari_v2 = metin(s, "txtKurAyraclari_v2", 1);
        txtKurAyraclari_v2->setMaximumWidth(40);
        ayrac->addWidget(txtKurAyraclari_v2);
        ayrac->addStretch();
        v->addLayout(ayrac);
        app_vers_check = onay(s, v, "app_vers_check",
                              "Açılışta yeni sürüm kontrolü yap ( haftada bir defa )");
        hes_mak = onay(s, v, "hes_mak",
                       "Sayısal alanlar için *Hesap Makinesi* özelliği aktif (Kısayol:F4 && Alt+Down)");
        // Index 0 opens no window after login; 1 to 5 name the module to go to.
        f_auto_open = liste(s, "f_auto_open",
            {"< Kullanıcı girişi sonrası herhangi bir form çalıştırma >",
             "Kullanıcı girişi sonrası KASA modülüne geçiş yap",
             "Kullanıcı girişi sonrası ÇEK modülüne geçiş yap",
             "Kullanıcı girişi sonrası BANKA modülüne geçiş yap",
             "Kullanıcı girişi sonrası CARİ modülüne geçiş yap",
             "Kullanıcı girişi sonrası CARİ HAREKETLERİ modülüne geçiş yap"});
        v->addWidget(f_auto_open);
        chkrowLines = onay(s, v, "chkrowLines",
                           "Kayıt Listelerinde (Veri Giriş Alanları) satır çizgisi kullan");
        auto *f = new QFormLayout;
        serow_height = sayac(s, "serow_height", 90, 150);
        f->addRow(etiket(s, "Veri Giriş Satır Yüksekliği :"), serow_height);
        rerow_height = sayac(s, "rerow_height", 15, 150);
        f->addRow(etiket(s, "Rapor Satır Yüksekliği :"), rerow_height);
        odemegunu = sayac(s, "odemegunu", 1, 31);
        odemegunu->setToolTip(u("1 ile 27 arası rakam girişi yapınız..."));
        f->addRow(etiket(s, "Personel Maaş Ödeme Günü :"), odemegunu);
        // Left empty here and filled at the end of this method, which is still before
        // varsayilanlariKoy selects an index in it.
        drp_pt = yeni<QComboBox>(s, "drp_pt");
        f->addRow(etiket(s, "Varsayılan Para Birimi :"), drp_pt);
        v->addLayout(f);
        eski_cek_aktif = onay(s, v, "eski_cek_aktif",
                              "Eski sürümde bulunan ÇEK modülünü aktif hale getir (Ek Modüller)");
        chk_kayit_sayi_goster = onay(s, v, "chk_kayit_sayi_goster",
                                     "Girişte kayıt sayılarını göster (8 sn)");
        v->addStretch();
        PageControl1->addTab(s, u("Genel Ayarlar"));
    }

    // "Uyar Sistemi"
    {
        auto *s = new QWidget;
        auto *g = new QGridLayout(s);
        const char *gunIpucu = "Kaç gün önceden uyarılmak istersiniz? * Sıfırdan büyük olmalı";
        // Describes one warning row: a check box and the number of days that goes with it. The
        // double pointers hold the addresses of the form's members, so the loop can store the new
        // controls in them.
        struct Satir { QCheckBox **onay_; const char *ad; const char *baslik; QSpinBox **gun; const char *gunAd; };
        // Each entry ties two members to their object names. The first one, for example, sets
        // bugun_cek_musteri and x_cek_musteri and puts both controls in grid row 0. A further
        // warning needs only a line here, its members and its keys.
        const Satir satirlar[] = {
            {&bugun_cek_musteri, "bugun_cek_musteri", "Vadesi dolan müşteri çekleri", &x_cek_musteri, "x_cek_musteri"},
            {&bugun_cek_firma, "bugun_cek_firma", "Vadesi dolan firma çekleri", &x_cek_firma, "x_cek_firma"},
            {&bugun_senet, "bugun_senet", "Vadesi dolan senetler", &x_senet, "x_senet"},
            {&bugun_taksit, "bugun_taksit", "Vadesi dolan taksitler", &x_taksit, "x_taksit"},
            {&bugun_notlar, "bugun_notlar", "Notlar && Açıklamalar", &x_notlar, "x_notlar"},
            {&bugun_diger_vadeli, "bugun_diger_vadeli", "Diğer Vadeli İşlemler", &x_diger_vadeli, "x_diger_vadeli"},
        };
        int r = 0;
        for (const Satir &x : satirlar) {
            auto *c = yeni<QCheckBox>(s, x.ad);
            c->setText(u(x.baslik));
            *x.onay_ = c;
            auto *sp = sayac(s, x.gunAd, 0, 99);
            sp->setToolTip(u(gunIpucu));
            *x.gun = sp;
            g->addWidget(c, r, 0);
            g->addWidget(sp, r, 1);
            ++r;
        }
        // After the loop r is one past the last row, here 6. Giving that empty row the stretch
        // keeps the six filled rows together at the top.
        g->setRowStretch(r, 1);
        PageControl1->addTab(s, u("Uyar Sistemi"));
    }

    // "Senet Ayarları"
    {
        auto *s = new QWidget;
        auto *f = new QFormLayout(s);
        txtmahkeme = metin(s, "txtmahkeme");
        f->addRow(etiket(s, "Senet için Mahkeme Adı :"), txtmahkeme);
        txtbedeli = metin(s, "txtbedeli");
        f->addRow(etiket(s, "Senet için Bedeli...........  :"), txtbedeli);
        PageControl1->addTab(s, u("Senet Ayarları"));
    }

    // "Müşteri/Firma Çek"
    {
        auto *s = new QWidget;
        auto *v = new QVBoxLayout(s);
        CheckBox1 = onay(s, v, "CheckBox1", "Vadesi dolan çekleri renklendir");
        // Makes one line with a caption and two swatches, first text colour, then background. The
        // swatch parameters are references to the form's member pointers, so the assignments
        // inside fill Panel1 to Panel4.
        auto renkSatiri = [&](const char *baslik, RenkPaneli *&a, const char *aAd, RenkPaneli *&b,
                              const char *bAd) {
            auto *h = new QHBoxLayout;
            h->addWidget(etiket(s, baslik));
            a = yeni<RenkPaneli>(s, aAd);
            b = yeni<RenkPaneli>(s, bAd);
            h->addWidget(a);
            h->addWidget(b);
            h->addStretch();
            v->addLayout(h);
            // The capture copies the pointer as it is now, so the swatch must already be assigned.
            // The click can then use it long after this lambda and its references are gone.
            connect(a, &QPushButton::clicked, this, [this, a] { Panel1Click(a); });
            connect(b, &QPushButton::clicked, this, [this, b] { Panel1Click(b); });
        };
        renkSatiri("Vadesi Dolan Çeklerin Yazı Rengi / Zemin rengi", Panel1, "Panel1", Panel2, "Panel2");
        CheckBox3 = onay(s, v, "CheckBox3", "Çek kayıt aramalarında eş anlı sorgulama kullan");
        CheckBox4 = onay(s, v, "CheckBox4", "Tahsil Edimiş / Ödenmiş Çek kayıtlarını renklendir");
        renkSatiri("Tahsil Edilmiş / Ödenmiş Çeklerin Yazı / Zemin Rengi", Panel3, "Panel3", Panel4, "Panel4");
        musteri_blg_oto = onay(s, v, "musteri_blg_oto",
                               "Müşteri Çek Kayıt Sonrası, Tanımsız banka Bilgilerini Otomatik Tanımla");
        cek_kasa_sis_tar = onay(s, v, "cek_kasa_sis_tar",
                                "Çek kasa kayıt işleminde, varsayılan olarak sistem tarihi gelsin");
        v->addStretch();
        PageControl1->addTab(s, u("Müşteri/Firma Çek"));
    }

    // "Kasa"
    {
        auto *s = new QWidget;
        auto *v = new QVBoxLayout(s);
        // The index is the stored choice: 0 warns about an undefined type, 1 defines it
        // automatically and 2 never warns.
        islem_tur_secim = liste(s, "islem_tur_secim",
            {"KASA - Tanımsız tür olduğunda tanımlanması için beni uyar",
             "KASA - Tanımsız tür olduğunda otomatik olarak tanımla (g/g)",
             "KASA - Hiçbir zaman tür tanımı için beni uyarma"});
        v->addWidget(islem_tur_secim);
        ksr_gnlk_dvr_gst = onay(s, v, "ksr_gnlk_dvr_gst",
                                "Günlük kasa raporu altında devir miktarlarını göster");
        ksr_trh_rap_dev = onay(s, v, "ksr_trh_rap_dev",
                               "Kasa Detaylı Raporlama / Tarihe Dayalı / Rapor için DEVİR kayıtları oluştur");
        kasa_devir_gizle = onay(s, v, "kasa_devir_gizle", "Kasa giriş formunda DEVİR alanını gizle");
        kasa_23_Gizle = onay(s, v, "kasa_23_Gizle",
                             "İkinci ve Üçüncü Para Birimlerini Kasa Veri Giriş Ekranından Kaldır");
        txtTahsilatMakbuzu2 = not_(s, "txtTahsilatMakbuzu2");
        txtTediyeMakbuzu2 = not_(s, "txtTediyeMakbuzu2");
        TahsilatParametreler2 = parametreler(s, "TahsilatParametreler2",
            {"%kasaaciklama", "%kasayapilanislem", "%kasaislemno", "%sistemtarihi",
             "%sistemtarihvesaati", "%kasatarihi", "%tutar"});
        // No stretch follows this grid as it does on most pages: the text boxes grow and take up
        // the spare height themselves.
        v->addLayout(makbuzIzgarasi(s, txtTahsilatMakbuzu2, txtTediyeMakbuzu2, TahsilatParametreler2));
        PageControl1->addTab(s, u("Kasa"));
    }

    // "Cari"
    {
        auto *s = new QWidget;
        auto *v = new QVBoxLayout(s);
        hareket_2_kaka2 = onay(s, v, "hareket_2_kaka2",
            "Yeni Cari Hareket kaydı açıldığında, \"Kasa Kayıt\" seçeneği pasif gelsin (A)");
        hareket_2_kaka1 = onay(s, v, "hareket_2_kaka1",
            "Yeni Cari Hareket kaydı açıldığında, \"Kasa Kayıt\" seçeneği pasif gelsin (B)");
        caha_alacaksec = onay(s, v, "caha_alacaksec",
                              "Yeni Cari Hareket Kaydı \"ALACAK\" seçeneği seçili olarak gelsin");
        cari_hareket_mesaj = onay(s, v, "cari_hareket_mesaj",
                                  "Cari hareket kayıt sonrası kayıt mesajı gösterme");
        hareket_banka_sectir = onay(s, v, "hareket_banka_sectir",
            "Vadeli Cari Hareket formunda, BANKA ödemelerinde otomatik BANKA seçtir");
        vd_lis = onay(s, v, "vd_lis", "Vadeli Cari Hareket Tahsilat Tarihini Sabitle (Sistem Tarihi)");
        auto *g = new QGridLayout;
        kasa_islem_turu = metin(s, "kasa_islem_turu");
        kasa_aciklama = metin(s, "kasa_aciklama");
        banka_aciklama = metin(s, "banka_aciklama");
        g->addWidget(etiket(s, "Kasa İşlem Türüne;"), 0, 0);
        g->addWidget(kasa_islem_turu, 0, 1);
        g->addWidget(etiket(s, "Kasa Açıklamasına;"), 1, 0);
        g->addWidget(kasa_aciklama, 1, 1);
        g->addWidget(etiket(s, "Banka Açıklamasına;"), 2, 0);
        g->addWidget(banka_aciklama, 2, 1);
        Memo1 = parametreler(s, "Memo1", {"%CariNo", "%CariUnvani ", "%HareketAciklamasi", "%IslemSekli"});
        g->addWidget(etiket(s, "Parametreler :"), 0, 2);
        // Spans rows 1 to 3 although the edits end in row 2; the extra row gives the list more
        // height.
        g->addWidget(Memo1, 1, 2, 3, 1);
        v->addLayout(g);
        vd_fmcek = onay(s, v, "vd_fmcek",
            "Yeni Vadeli Cari Hareket'de, \"Firma Çeki\" seçiminde Alacak Aktif, \"Müşteri Çeki\" Borç Aktif");
        v->addStretch();
        PageControl1->addTab(s, u("Cari"));
    }

    // "Fatura"
    {
        auto *s = new QWidget;
        auto *v = new QVBoxLayout(s);
        AY4 = onay(s, v, "AY4", "Kayıtsız stoklar için uyarı verme ( Otomatik Stok Kaydı )");
        fat_kdv_dhl = onay(s, v, "fat_kdv_dhl", "Yeni fatura kaydı \"KDV Dahil\" olarak gelsin");
        fat_kapali = onay(s, v, "fat_kapali", "Yeni fatura kaydı \"Kapalı Fatura\" olarak gelsin");
        fat_otonum = onay(s, v, "fat_otonum",
                          "Satış Faturası Sonrası Fatura Numarası ve Tarihi Otomatik Doldurulsun");
        fat_taksit = onay(s, v, "fat_taksit",
                          "Fatura kayıt sonrası \"Taksitlendirme Seçenekleri\" formuna geçiş yap");
        auto *f = new QFormLayout;
        // The upper bound has to be given because a QSpinBox stops at 99 by default, far too low
        // for a document number. The lower bound -1 matches m_okunanFaturaNo before the first
        // show, and Button1Click never writes a negative number.
        fat_num = sayac(s, "fat_num", -1, std::numeric_limits<int>::max());
        f->addRow(etiket(s, "Fatura Numarası"), fat_num);
        // Built directly because yeni passes only a parent and this box also takes its rule: two
        // decimals, and no empty value. The object name must therefore be set by hand, or the key
        // table could not find the control.
        fat_kdv = new AmountBox(AmountRule{.caption = u("KDV Oranı"), .decimals = 2, .emptyAllowed = false}, s);
        fat_kdv->setObjectName(QStringLiteral("fat_kdv"));
        f->addRow(etiket(s, "KDV Oranı"), fat_kdv);
        v->addLayout(f);
        fat_sistar = onay(s, v, "fat_sistar",
            "Fatura Hareket Kayıtları için sistem tarihini Kullan (aksi durumda fatura tarihi kullanılacak)");
        fat_barkod = onay(s, v, "fat_barkod",
            "Yeni kayıt'da, barkod sorgu formu otomatik açılsın / barkod formuna konumlan");
        fat_cari_sec = onay(s, v, "fat_cari_sec", "Yeni fatura kaydında CARİ SEÇİMİ yaptır");
        fat_stksil_ss = onay(s, v, "fat_stksil_ss",
                             "Yeni fatura kaydında, stok silme işlemi için soru sorma");
        auto *f2 = new QFormLayout;
        // Same range as the invoice number and the same handling: read in FormShow, written only
        // by Button1Click when changed.
        irs_num = sayac(s, "irs_num", -1, std::numeric_limits<int>::max());
        f2->addRow(etiket(s, "İrsaliye Num."), irs_num);
        v->addLayout(f2);
        irs_otonum = onay(s, v, "irs_otonum",
                          "Satış İrsaliyesi Sonrası İrsaliye Numarası ve Tarihi Otomatik Doldurulsun");
        fat_irs_fatgrp = onay(s, v, "fat_irs_fatgrp",
                              "İrsaliye Fatura dönüşümünde, benzer ürünleri grupla");
        sip_fatgrp = onay(s, v, "sip_fatgrp", "Sipariş Fatura dönüşümünde, benzer ürünleri grupla");
        auto *h = new QHBoxLayout;
        h->addWidget(etiket(s, "Fatura'dan Cariye Geçiş: Açıklama Alanı"));
        fa2carAciklama = metin(s, "fa2carAciklama");
        h->addWidget(fa2carAciklama);
        SpeedButton1 = yeni<QPushButton>(s, "SpeedButton1");
        SpeedButton1->setText(QStringLiteral("?"));
        SpeedButton1->setMaximumWidth(28);
        connect(SpeedButton1, &QPushButton::clicked, this, &Tgenel_ayarlar_formu::SpeedButton1Click);
        h->addWidget(SpeedButton1);
        v->addLayout(h);
        mik2aktif = onay(s, v, "mik2aktif", "Miktar2 doluysa, hesaplamada \"Miktar2\" kullan");
        v->addStretch();
        PageControl1->addTab(s, u("Fatura"));
    }

    // "Tahsilat & Tediye"
    {
        auto *s = new QWidget;
        auto *v = new QVBoxLayout(s);
        auto *f = new QFormLayout;
        tah_kasaisl = metin(s, "tah_kasaisl");
        f->addRow(etiket(s, "Kasa İşlem Türüne"), tah_kasaisl);
        tah_kasaack = metin(s, "tah_kasaack");
        f->addRow(etiket(s, "Kasa Açıklamasına"), tah_kasaack);
        tah_bankaack = metin(s, "tah_bankaack");
        f->addRow(etiket(s, "Banka Açıklamasına"), tah_bankaack);
        tah_cariharack = metin(s, "tah_cariharack");
        f->addRow(etiket(s, "Cari Hareket Açıklama"), tah_cariharack);
        // The only payment text with a length limit, 50 characters. As its tooltip says,
        // parameters are not replaced in it.
        tah_odeme_ack = metin(s, "tah_odeme_ack", 50);
        tah_odeme_ack->setToolTip(u("Bu bölüm parametre kabul etmemektedir"));
        f->addRow(etiket(s, "Ödeme Açıklaması *"), tah_odeme_ack);
        v->addLayout(f);
        tate_konumlan = onay(s, v, "tate_konumlan",
                             "Tahsilat formuna geçildiğinde,  ÖDENEN TUTAR alanına konumlan");
        txtTahsilatMakbuzu = not_(s, "txtTahsilatMakbuzu");
        txtTediyeMakbuzu = not_(s, "txtTediyeMakbuzu");
        TahsilatParametreler = parametreler(s, "TahsilatParametreler",
            {"%CariNo", "%CariUnvani ", "%OdemeAciklamasi", "%OdemeSekli", "%EvrakNo",
             "## Tahsilat / Tediye için ##", "%Tutar", "%ParaTuru", "%TaksitTarihi",
             "%SistemTarihi", "%SistemTarihSaati", "%OdemeTarihi", "%OdemeTarihSaati"});
        v->addLayout(makbuzIzgarasi(s, txtTahsilatMakbuzu, txtTediyeMakbuzu, TahsilatParametreler));
        PageControl1->addTab(s, u("Tahsilat && Tediye"));
    }

    // "Stok"
    {
        auto *s = new QWidget;
        auto *v = new QVBoxLayout(s);
        auto *f = new QFormLayout;
        // Stays empty until FormShow, which fills it from the warehouse table at each show. Before
        // that its index is -1, and controlValues leaves the stored warehouse alone.
        sk_depo = yeni<QComboBox>(s, "sk_depo");
        f->addRow(etiket(s, "Varsayılan Depo"), sk_depo);
        v->addLayout(f);
        ZA5 = onay(s, v, "ZA5", "Rapor satırları çizgili olsun");
        bugune_git = onay(s, v, "bugune_git", "Kayıtlı stok hareketlerine girildiğinde bügüne git");
        chkbakiye = onay(s, v, "chkbakiye", "Stok Kayıt Gezgini formunda BAKİYE alanı ekle");
        chkbakiye->setToolTip(u("GridAyarlari.ini  DOSYASINA EKLENMELİ:\n\n[StokKayitGezgini]\nBAKIYE=10;;Bakiye;;F"));
        chkdepoaktarcikis = onay(s, v, "chkdepoaktarcikis",
                                 "Toplu stok çıkış formunda, alıcı bölümüne depoları aktar");
        stok_devir_soru = onay(s, v, "stok_devir_soru",
                               "Stok kart kayıt sonrası devir miktarı girişi sorusunu görüntüle");
        carpanbolenters = onay(s, v, "carpanbolenters", "Çarpan ve Bölen hesaplamaları ters işlesin");
        carpanbolenters->setToolTip(
            u("Normali: Çarpan dolu olduğunda bölme yapılır.\nBölen dolu olduğunda çarpma yapılır"));
        v->addStretch();
        PageControl1->addTab(s, u("Stok"));
    }

    // "Teklif ve Sipariş"
    {
        auto *s = new QWidget;
        auto *v = new QVBoxLayout(s);
        yeni_teklif_sonrasi = onay(s, v, "yeni_teklif_sonrasi",
                                   "Yeni Teklif, cari seçimi sonrası, seçim formunu kapat");
        v->addStretch();
        PageControl1->addTab(s, u("Teklif ve Sipariş"));
    }
    PageControl1->setCurrentIndex(0);

    auto *altSatir = new QHBoxLayout;
    altSatir->addStretch();
    Button1 = yeni<QPushButton>(this, "Button1");
    Button1->setText(QStringLiteral("Kaydet"));
    Button1->setToolTip(u("Ayarları Kaydet (F2)"));
    // A button in a QDialog is auto-default, so Enter could press it. Here Enter is meant to move
    // to the next control, as the WindowKeys below is told, and must not save by accident.
    Button1->setAutoDefault(false);
    Button2 = yeni<QPushButton>(this, "Button2");
    Button2->setText(QStringLiteral("Kapat"));
    Button2->setAutoDefault(false);
    altSatir->addWidget(Button1);
    altSatir->addWidget(Button2);
    ana->addLayout(altSatir);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &Tgenel_ayarlar_formu::Button2Click);
    // F2 takes the same path as the button, so the checks and the confirmation are identical. The
    // returned bool is not needed in either case.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] { Button1Click(); });
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    // Closing keeps the typed settings for the run, but a counter is set
    // only by "Kaydet": one typed and not saved is asked about.
    new TypedWork(this,
                  {QStringLiteral("Uyarı"),
                   QStringLiteral("\r\nYazılan Fatura / İrsaliye numarası kaydedilmedi. Değişiklik İPTAL "
                                  "EDİLECEKTİR!\r\n\r\nForm kapatılsın mı?"),
                   prompt::Icon::Question},
                  [this] { return fat_num->value() != m_okunanFaturaNo || irs_num->value() != m_okunanIrsaliyeNo; });
    new WindowDrag(this, {this});

    // Floats over the tabs, outside any layout.
    Panel5 = yeni<QLabel>(this, "Panel5");
    // The text never changes; Button1Click only shows the label and hides it again.
    Panel5->setText(u("Değişiklikler kaydedilmiştir."));
    Panel5->setAlignment(Qt::AlignCenter);
    Panel5->setFrameShape(QFrame::Panel);
    Panel5->setAutoFillBackground(true);
    Panel5->resize(300, 60);
    Panel5->hide();

    // Display names of currencies 1, 2 and 3; the stored index is code - 1.
    drp_pt->addItem(GetParaTuruAdi(1), 1);
    drp_pt->addItem(GetParaTuruAdi(2), 2);
    drp_pt->addItem(GetParaTuruAdi(3), 3);
    drp_pt->setCurrentIndex(0);
}

// Must run after buildLayout. The special text is set after showValues because the loop could
// otherwise overwrite it, and the next showSettings replaces it with the value from the settings
// object.
void Tgenel_ayarlar_formu::varsayilanlariKoy()
{
    // Until the settings are loaded the controls hold what a missing file
    // gives.
    showValues(this, [](const SettingKey &k) { return settingDefault(k); });
    // The one edit whose text before loading is not its default.
    banka_aciklama->setText(QStringLiteral("%HareketAciklamasi"));
}

// Reads the files into the shared settings object first and then copies from there to the
// controls. The warehouse list and the two counters are not part of this; FormShow brings them.
void Tgenel_ayarlar_formu::AyarlariYukle()
{
    settings().load(AppDir);
    showSettings();
}

// Reads the settings object in memory, not the files. Changes kept from an earlier closing without
// saving therefore appear again.
void Tgenel_ayarlar_formu::showSettings()
{
    showValues(this, [](const SettingKey &k) { return settings().value(QString::fromLatin1(k.control)); });
}

// Changes only the object in memory. The files are written by the save call in Button1Click alone.
void Tgenel_ayarlar_formu::applyToSettings()
{
    settings().setValues(controlValues(this));
}

void Tgenel_ayarlar_formu::FormShow()
{
    // The stored id decides which warehouse goes to the top of the list built below.
    const int depoId = settings().number(u"sk_depo_id");
    sk_depo->clear();
    // Puts the stored warehouse first and keeps the others in table order. With a stored id of 3
    // and the entries 1, 3, 5 the list becomes 3, 1, 5. If the id is not in the table, the first
    // entry ends up selected, and the next applyToSettings stores that one.
    for (const auto &[id, name] : codeTableEntries(QStringLiteral("depolar"))) {
        // The tab is what controlValues cuts at to get the name back, so both places must keep the
        // same separator.
        const QString oge = name + QLatin1Char('\t') + QString::number(id);
        if (id == depoId)
            sk_depo->insertItem(0, oge, id);
        else
            sk_depo->addItem(oge, id);
    }
    // Needed even though the box selects its first item by itself: an item inserted in front
    // pushes that selection down to index 1. With no warehouses the index stays -1, which
    // controlValues takes as nothing chosen.
    if (sk_depo->count() > 0)
        sk_depo->setCurrentIndex(0);

    // The value 0 as second argument reads a counter, while the save passes 1; the last argument
    // picks invoice (false) or delivery note (true). The numbers read are kept as the baseline for
    // both the save and the question at closing.
    m_okunanFaturaNo = GetFaturaNumarasi(0, 0, false);
    m_okunanIrsaliyeNo = GetFaturaNumarasi(0, 0, true);
    // The boxes get the same values as the baseline, so a freshly shown window does not count as
    // changed.
    fat_num->setValue(m_okunanFaturaNo);
    irs_num->setValue(m_okunanIrsaliyeNo);

    Panel5->hide();
    // Centred across the window, 140 pixels from the top. At a width of 640 the 300 pixel label
    // starts at (640 - 300) / 2 = 170. The label is in no layout, so it does not follow a later
    // resize by itself.
    Panel5->move((width() - Panel5->width()) / 2, 140);

    showSettings();
}

// Saves in a fixed order: typed values accepted, then the two counters, then the settings object,
// then the files. A false result can come from the first step or from the file save; in the latter
// case, counters already written stay written.
bool Tgenel_ayarlar_formu::Button1Click()
{
    if (!acceptTypedValues(this))
        return false;
    // A counter written back unchanged would set back the numbers issued
    // since the window was shown, and the next document would repeat one.
    const int faturaNo = fat_num->value();
    // Writes only a changed, non-negative number, and moves the baseline only if the call returns
    // that same number. With 120 read and 150 typed, 150 is written and becomes the baseline, so
    // closing no longer asks. If another number comes back, the baseline stays at 120, the box
    // still counts as unsaved, and a second save tries again.
    if (faturaNo != m_okunanFaturaNo && faturaNo >= 0
        && GetFaturaNumarasi(faturaNo, 1, false) == faturaNo)
        m_okunanFaturaNo = faturaNo;
    const int irsaliyeNo = irs_num->value();
    // Same rule for the delivery note counter, checked on its own: one counter can be written
    // while the other is left alone.
    if (irsaliyeNo != m_okunanIrsaliyeNo && irsaliyeNo >= 0
        && GetFaturaNumarasi(irsaliyeNo, 1, true) == irsaliyeNo)
        m_okunanIrsaliyeNo = irsaliyeNo;

    // The object must take over the controls before save, or the files would get the previous
    // values. If saving fails, the new values still hold for the run and no confirmation is shown.
    applyToSettings();
    QString error;
    if (!settings().save(AppDir, &error)) {
        prompt::error(QStringLiteral("Hata"), error);
        return false;
    }

    // The confirmation stays for a second without blocking the window.
    Panel5->raise();
    Panel5->show();
    // With Panel5 as the receiver, Qt drops the call if the label is destroyed before the second
    // is over.
    QTimer::singleShot(1000, Panel5, &QWidget::hide);
    return true;
}

// Goes through close() and not hide(), because QDialog answers a close with reject(), and that is
// where unsaved counters are asked about.
void Tgenel_ayarlar_formu::Button2Click()
{
    close();
}

// Esc and the closing of a visible QDialog both end here, so one override is enough for the
// question to be asked on each of these ways out.
void Tgenel_ayarlar_formu::reject()
{
    TypedWork::reject(this);
}

// Starts the colour dialog with the swatch's present colour. An invalid result leaves the swatch
// as it was; a valid one changes only the swatch, and the settings object gets it at the next
// applyToSettings.
void Tgenel_ayarlar_formu::Panel1Click(RenkPaneli *panel)
{
    const QColor c = prompt::colour(panel->renk());
    if (c.isValid())
        panel->setRenk(c);
}

// Lists the parameters for the text in fa2carAciklama beside the button. It only informs and
// changes no control.
void Tgenel_ayarlar_formu::SpeedButton1Click()
{
    prompt::messageBox(u("Ortam Değişkemleri:"),
                       u("\r\nFatura'dan Cariye Geçiş Ortam Değişkenleri:\r\n\r\n%FaturaNo\r\n"
                         "%FaturaTarihi\r\n%FaturaTuru"),
                       prompt::Icon::Information);
}

// Refreshes the controls at each show, so the window can be kept and reused: numbers issued and
// settings changed in the meantime are picked up here and not in the constructor.
void Tgenel_ayarlar_formu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Also runs after a successful save, when it just stores the same values again. The counters are
// not written here; a typed number that was not saved ends with the window.
void Tgenel_ayarlar_formu::hideEvent(QHideEvent *event)
{
    // Closed without saving, the changes still hold for the run.
    applyToSettings();
    QDialog::hideEvent(event);
}

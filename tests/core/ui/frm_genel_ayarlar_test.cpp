// The settings window on a real company: loading with defaults, the save's
// keys and their order, keys of others kept, the counters, the warehouses.
#include "core/ui/frm_genel_ayarlar.h"

#include "core/currency_format.h"
#include "core/ui/amount_box.h"
#include "core/ui/frm_main.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/window_registry.h"
#include "platform/db/session.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// Opened without the Text flag, so "\r\n" stays as it is in the file and line endings can be
// compared. A file that cannot be opened gives an empty text.
QString fileText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The keys of a file in file order, as "SECTION/key".
QStringList keysInOrder(const QString &path)
{
    QStringList out;
    QString section;
    // Splitting at "\n" leaves a "\r" on the line, which trimmed() removes. "[AYARLAR]" has 9
    // characters, so mid(1, 7) gives "AYARLAR"; a following "AY4=1" is then listed as
    // "AYARLAR/AY4". Lines starting with ";" are comments even when they contain "=".
    for (QString line : fileText(path).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char(';')))
            out << section + QLatin1Char('/') + line.left(line.indexOf(QLatin1Char('=')));
    }
    return out;
}

// The tab that holds box is the one shown.
void showPageOf(QWidget *box)
{
    // Climbs from the box to the window. Wherever the parent is a stacked widget, the widget
    // reached is one of its pages and is brought to the front; nested stacks are handled on the
    // same climb. A box on a hidden page could not take the keyboard focus.
    for (QWidget *w = box; w->parentWidget(); w = w->parentWidget())
        if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
            pages->setCurrentWidget(w);
}

int counter(const QString &table)
{
    QSqlQuery q(db::connection());
    q.exec(QStringLiteral("SELECT REC_ID FROM ") + table);
    // -99 stands for a failed query or an empty table. It differs from the -1 the window shows for
    // an unreadable counter, so the two cannot be mixed up.
    return q.next() ? q.value(0).toInt() : -99;
}

void setCounter(const QString &table, int value)
{
    QSqlQuery q(db::connection());
    // The UPDATE changes a row that is already there and creates none. A failing ASSERT leaves
    // just this helper, not the test that called it.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE %1 SET REC_ID = %2").arg(table).arg(value)));
}

class GenelAyarlarTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a company
    // that could not be created.
    void SetUp() override { ASSERT_TRUE(company.ok()) << company.error().toStdString(); }

    // AppDir is joined to the name without a separator, so it has to end in one.
    QString ayarlarIni() const { return AppDir + QStringLiteral("Ayarlar.ini"); }
    QString makbuzIni() const { return AppDir + QStringLiteral("TahsilatTediteAyar.ini"); }

    // The order of these members matters: the company is built from the folder, so the folder must
    // be constructed first and, as members are destroyed in reverse, goes last.
    ProgramFolder folder;
    CompanyFixture company{folder};
    ScriptedPrompts prompts;
};

TEST_F(GenelAyarlarTest, MissingKeysGiveTheDefaults)
{
    // Without the file no key can be found, so the values below are the fallbacks of the load.
    QFile::remove(ayarlarIni());
    Tgenel_ayarlar_formu f;
    f.AyarlariYukle();
    EXPECT_FALSE(f.kur_oto_guncelle->isChecked());
    EXPECT_EQ(f.kur_islem_turu_v2->currentIndex(), 4);
    EXPECT_EQ(f.txtKurAyraclari_v2->text(), QStringLiteral("."));
    EXPECT_EQ(f.f_auto_open->currentIndex(), 0);
    EXPECT_EQ(f.serow_height->value(), 110);
    EXPECT_EQ(f.rerow_height->value(), 25);
    EXPECT_EQ(f.odemegunu->value(), 1);
    EXPECT_EQ(f.drp_pt->currentIndex(), 0);
    EXPECT_TRUE(f.bugun_notlar->isChecked());
    EXPECT_EQ(f.x_diger_vadeli->value(), 2);
    EXPECT_EQ(f.txtmahkeme->text(), QStringLiteral(" ........................ "));
    EXPECT_EQ(f.txtbedeli->text(), u("Bedeli ........... ahzolunmuştur."));
    EXPECT_TRUE(f.CheckBox1->isChecked());  // RENK_DURUMU: on when missing
    EXPECT_EQ(f.Panel1->renk(), QColor(Qt::blue));
    EXPECT_EQ(f.Panel2->renk(), QColor(Qt::yellow));
    EXPECT_EQ(f.Panel3->renk(), QColor(Qt::white));
    EXPECT_EQ(f.Panel4->renk(), QColor(0x80, 0x80, 0x80));
    EXPECT_TRUE(f.ksr_gnlk_dvr_gst->isChecked());
    EXPECT_EQ(f.banka_aciklama->text(), QStringLiteral("%CariUnvani"));
    EXPECT_EQ(f.kasa_aciklama->text(), QStringLiteral("%HareketAciklamasi"));
    EXPECT_TRUE(f.vd_fmcek->isChecked());
    EXPECT_TRUE(f.fat_kdv_dhl->isChecked());
    EXPECT_TRUE(f.fat_kapali->isChecked());
    EXPECT_TRUE(f.fat_cari_sec->isChecked());
    EXPECT_DOUBLE_EQ(f.fat_kdv->amount()->toDouble(), 18.0);
    EXPECT_EQ(f.fa2carAciklama->text(), QStringLiteral("%FaturaTarihi Tarihli %FaturaTuru"));
    EXPECT_EQ(f.tah_bankaack->text(), QStringLiteral("%CariUnvani ( %CariNo )"));
    EXPECT_EQ(f.tah_odeme_ack->text(), u("TAKSİT ÖDEMESİ"));
    EXPECT_TRUE(f.stok_devir_soru->isChecked());
    EXPECT_FALSE(f.yeni_teklif_sonrasi->isChecked());
}

TEST_F(GenelAyarlarTest, CreationGivesTheTabsInOrderAndTheCurrencyList)
{
    LoadCurrencyFormats(company.dir());  // as the login does before any window is made
    Tgenel_ayarlar_formu f;
    QStringList tabs;
    for (int i = 0; i < f.PageControl1->count(); ++i)
        tabs << f.PageControl1->tabText(i);
    // The doubled "&&" is how a tab text spells a visible "&"; a single one would mark the next
    // letter as a shortcut.
    EXPECT_EQ(tabs, QStringList({u("Genel Ayarlar"), u("Uyar Sistemi"), u("Senet Ayarları"),
                                 u("Müşteri/Firma Çek"), u("Kasa"), u("Cari"), u("Fatura"),
                                 u("Tahsilat && Tediye"), u("Stok"), u("Teklif ve Sipariş")}));
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    ASSERT_EQ(f.drp_pt->count(), 3);
    // Currency codes start at 1 and list rows at 0, so code 2 is found in row 1, shown as "€". The
    // code itself travels as the item's data.
    for (int code = 1; code <= 3; ++code) {
        EXPECT_EQ(f.drp_pt->itemText(code - 1), GetParaTuruAdi(code));
        EXPECT_EQ(f.drp_pt->itemData(code - 1).toInt(), code);
    }
    EXPECT_EQ(f.drp_pt->itemText(0), QStringLiteral("TL"));
    EXPECT_EQ(f.drp_pt->itemText(1), u("€"));
    EXPECT_EQ(f.drp_pt->currentIndex(), 0);
    // isHidden() tells whether the panel itself was hidden. isVisible() would be false for any
    // child here, because the window is not shown.
    EXPECT_TRUE(f.Panel5->isHidden());
}

TEST_F(GenelAyarlarTest, EveryTabIsInSightWithoutScrolling)
{
    Tgenel_ayarlar_formu f;
    f.show();
    // The tab rectangles are compared after show(), once the layout has given the bar its real
    // width. A tab reaching past the bar's own rectangle would need the scroll arrows.
    const QTabBar *bar = f.PageControl1->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
    EXPECT_LE(f.width(), 1024);  // still fits a 1024-pixel screen
}

TEST_F(GenelAyarlarTest, BankDescriptionShowsItsOwnTextUntilLoaded)
{
    QFile::remove(ayarlarIni());
    Tgenel_ayarlar_formu f;
    // The text set on creation and the fallback of the load differ on purpose in this check: a
    // missing key replaces "%HareketAciklamasi" with "%CariUnvani", so a window that was never
    // loaded shows a different description.
    EXPECT_EQ(f.banka_aciklama->text(), QStringLiteral("%HareketAciklamasi"));
    f.AyarlariYukle();
    EXPECT_EQ(f.banka_aciklama->text(), QStringLiteral("%CariUnvani"));
}

TEST_F(GenelAyarlarTest, DamagedListIndexGivesTheDefault)
{
    IniFile ini(ayarlarIni());
    // 7 and -3 lie outside their lists and become 0 and 4, the same values a missing key gives.
    // The 5 for f_auto_open is a real entry and is kept, so a stored index is not thrown away
    // merely for differing from the default.
    ini.writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("drp_pt"), 7);
    ini.writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("kur_islem_turu_v2"), -3);
    ini.writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("f_auto_open"), 5);
    Tgenel_ayarlar_formu f;
    f.AyarlariYukle();
    EXPECT_EQ(f.drp_pt->currentIndex(), 0);
    EXPECT_EQ(f.kur_islem_turu_v2->currentIndex(), 4);
    EXPECT_EQ(f.f_auto_open->currentIndex(), 5);
}

// Moves every key-backed control off its current value.
void changeEverything(Tgenel_ayarlar_formu &f)
{
    for (QCheckBox *c : f.findChildren<QCheckBox *>())
        c->setChecked(!c->isChecked());
    // A box at its maximum goes to its minimum, any other to its maximum. The two counters are
    // left out because they live in database tables, not in the settings file.
    for (QSpinBox *s : f.findChildren<QSpinBox *>())
        if (s != f.fat_num && s != f.irs_num)
            s->setValue(s->value() == s->maximum() ? s->minimum() : s->maximum());
    // The last entry is chosen, or the first if the last is already current: drp_pt goes from 0 to
    // 2, which the save test finds in the file. sk_depo is left out because its entries come from
    // the database.
    for (QComboBox *c : f.findChildren<QComboBox *>())
        if (c != f.sk_depo)
            c->setCurrentIndex(c->count() - 1 == c->currentIndex() ? 0 : c->count() - 1);
    for (QLineEdit *e : f.findChildren<QLineEdit *>()) {
        // A spin box has a line edit of its own inside; writing text there would disturb the
        // number set above.
        if (e->parent() && qobject_cast<QAbstractSpinBox *>(e->parent()))
            continue;
        // A box limited to one character gets a comma. The others get leading spaces, a Turkish
        // letter and their own name, so trimming, a wrong encoding or two swapped keys would show
        // up after the reload.
        e->setText(e->maxLength() == 1 ? QStringLiteral(",") : u("  değişti ") + e->objectName());
    }
    f.fat_kdv->setValue(8.5);
    f.Panel1->setRenk(QColor(0x12, 0x34, 0x56));
    f.Panel2->setRenk(Qt::red);
    f.Panel3->setRenk(Qt::black);
    f.Panel4->setRenk(QColor(0xFE, 0xDC, 0xBA));
    // A line break in the first memo and an empty text in the last are the values a one-line key
    // loses most easily, or that a default could wrongly replace.
    f.txtTahsilatMakbuzu->setPlainText(u("Birinci satır\nİkinci satır"));
    f.txtTediyeMakbuzu->setPlainText(u("tediye"));
    f.txtTahsilatMakbuzu2->setPlainText(u("kasa tahsilat"));
    f.txtTediyeMakbuzu2->setPlainText(QString());
}

// The casts are tried in order, with AmountBox ahead of QLineEdit so that an amount is compared by
// its value and not by its text. Other widgets give an invalid QVariant, which the caller uses to
// skip labels and containers.
QVariant valueOf(QObject *o)
{
    if (auto *c = qobject_cast<QCheckBox *>(o)) return c->isChecked();
    if (auto *s = qobject_cast<QSpinBox *>(o)) return s->value();
    if (auto *d = qobject_cast<AmountBox *>(o)) return d->value();
    if (auto *c = qobject_cast<QComboBox *>(o)) return c->currentIndex();
    if (auto *e = qobject_cast<QLineEdit *>(o)) return e->text();
    if (auto *p = qobject_cast<RenkPaneli *>(o)) return p->renk();
    if (auto *m = qobject_cast<QPlainTextEdit *>(o)) return m->toPlainText();
    return {};
}

TEST_F(GenelAyarlarTest, SaveAndReloadKeepsEverySetting)
{
    QFile::remove(ayarlarIni());
    Tgenel_ayarlar_formu f;
    f.AyarlariYukle();
    // Called directly, FormShow fills the counters and the warehouse list without putting the
    // window on the screen. AyarlariYukle comes first, so the changes below start from loaded
    // values.
    f.FormShow();
    changeEverything(f);
    ASSERT_TRUE(f.Button1Click());

    // A second window reads back what the first one wrote, so a value that survived merely in the
    // controls of f would not pass.
    Tgenel_ayarlar_formu g;
    g.AyarlariYukle();
    g.FormShow();
    int compared = 0;
    for (QWidget *w : f.findChildren<QWidget *>()) {
        const QString n = w->objectName();
        // Unnamed widgets cannot be looked up in the other window, and names starting with "qt_"
        // belong to Qt's inner parts, such as the edit inside a spin box.
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) || !valueOf(w).isValid())
            continue;
        QWidget *other = g.findChild<QWidget *>(n);
        ASSERT_NE(other, nullptr) << n.toStdString();
        EXPECT_EQ(valueOf(w), valueOf(other)) << n.toStdString();
        ++compared;
    }
    // Guards against a loop that skips nearly everything and passes without comparing much.
    EXPECT_GT(compared, 80);

    // Stored forms: Booleans as 1/0, lists as their index, colours by name.
    const IniFile ini(ayarlarIni());
    // Both flags were flipped from their defaults: fat_kdv_dhl is on when missing and is now 0,
    // kur_oto_guncelle is off when missing and is now 1.
    EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("fat_kdv_dhl")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("kur_oto_guncelle")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("drp_pt")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("fat_kdv")), QStringLiteral("8,5"));
    EXPECT_EQ(ini.readString(QStringLiteral("CEK_AYARLARI"), QStringLiteral("SECILEN")), QStringLiteral("clRed"));
    EXPECT_EQ(ini.readString(QStringLiteral("CEK_AYARLARI"), QStringLiteral("TAHSIL_YAZI")), QStringLiteral("clBlack"));
    // A colour without a name is written as hexadecimal with blue first: red 0x12, green 0x34 and
    // blue 0x56 become "$00563412".
    EXPECT_EQ(ini.readString(QStringLiteral("CEK_AYARLARI"), QStringLiteral("VADEDOL")), QStringLiteral("$00563412"));
    EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR_STOK"), QStringLiteral("sk_depo")), QStringLiteral("DEPO1"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("AYARLAR_STOK"), QStringLiteral("sk_depo_id")), 1);
}

TEST_F(GenelAyarlarTest, SaveWritesTheKeysInTheirOrder)
{
    // Both files are removed because a save leaves existing lines in their place; an old file
    // would impose its own order on the result.
    QFile::remove(ayarlarIni());
    QFile::remove(makbuzIni());
    Tgenel_ayarlar_formu f;
    f.AyarlariYukle();
    f.FormShow();
    ASSERT_TRUE(f.Button1Click());

    QStringList expected;
    // Splits the keys at single spaces and puts the section before each: "sk_depo sk_depo_id"
    // under AYARLAR_STOK gives two entries. The literals below are joined by the language, so each
    // piece that is followed by another must end in a space, or two keys would merge into one.
    auto add = [&](const char *section, const char *keys) {
        for (const QString &k : QString::fromLatin1(keys).split(QLatin1Char(' ')))
            expected << QString::fromLatin1(section) + QLatin1Char('/') + k;
    };
    // A new file groups each section's keys where the section first appears.
    add("AYARLAR",
        "chk_kayit_sayi_goster eski_cek_aktif yeni_teklif_sonrasi chkbakiye vd_fmcek vd_lis "
        "hareket_banka_sectir AY4 fa2carAciklama sip_fatgrp fat_irs_fatgrp mik2aktif "
        "fat_stksil_ss fat_kdv_dhl fat_kapali fat_otonum irs_otonum fat_taksit fat_kdv "
        "fat_sistar fat_barkod fat_cari_sec carpanbolenters stok_devir_soru ZA5 "
        "chkdepoaktarcikis bugune_git drp_pt hareket_2_kaka1 hareket_2_kaka2 cek_kasa_sis_tar "
        "caha_alacaksec odemegunu rerow_height serow_height chkrowLines f_auto_open hes_mak "
        "app_vers_check kur_oto_guncelle islem_tur_secim kur_islem_turu_v2 txtKurAyraclari_v2 "
        "kasa_islem_turu kasa_aciklama banka_aciklama cari_hareket_mesaj SENET_MAHKEME "
        "SENET_BEDELI bugun_cek_musteri bugun_cek_firma bugun_senet bugun_taksit bugun_notlar "
        "bugun_diger_vadeli x_cek_musteri x_cek_firma x_senet x_taksit x_notlar x_diger_vadeli");
    add("AYARLAR_STOK", "sk_depo sk_depo_id");
    add("AYARLAR_KASA", "ksr_gnlk_dvr_gst ksr_trh_rap_dev kasa_devir_gizle kasa_23_Gizle");
    add("TAHSILAT", "tah_kasaisl tah_kasaack tah_bankaack tah_cariharack tah_odeme_ack tate_konumlan");
    add("CEK_AYARLARI",
        "RENK_DURUMU ES_ANLI_SORGULA TAHSIL_RENK musteri_blg_oto VADEDOL SECILEN TAHSIL_YAZI "
        "TAHSIL_ZEMIN");
    EXPECT_EQ(keysInOrder(ayarlarIni()), expected);

    EXPECT_EQ(keysInOrder(makbuzIni()),
              QStringList({"CariHareketMakbuz/TahsilatMakbuzu", "CariHareketMakbuz/TediyeMakbuzu",
                           "MAKBUZLAR/TahsilatMakbuzu", "MAKBUZLAR/TediyeMakbuzu"}));
    // Templates never saved read with these defaults into the memos.
    const IniFile makbuz(makbuzIni());
    EXPECT_EQ(makbuz.readString(QStringLiteral("MAKBUZLAR"), QStringLiteral("TediyeMakbuzu")),
              u("%kasayapilanislem , #%tutar# ödenmiştir. %sistemtarihi"));

    // The confirmation shows and goes away by itself after a second.
    EXPECT_FALSE(f.Panel5->isHidden());
    // qWait keeps the event loop running, without which the panel's timer could not fire. The 300
    // ms beyond the second are slack for a slow machine.
    QTest::qWait(1300);
    EXPECT_TRUE(f.Panel5->isHidden());
}

TEST_F(GenelAyarlarTest, SaveKeepsTheLinesOfOthers)
{
    const QByteArray ayarlar =
        "; yorum satırı\r\n[dbs]\r\ndbpath=.\r\n[AYARLAR]\r\nsms_son_oturum=abc\r\nAY4=1\r\n"
        "[banka]\r\nbanka_he=600\r\n";
    // The file mixes a comment, foreign sections and a foreign key with AY4, which belongs to the
    // window. That shows whether the save edits single keys or rewrites whole sections.
    folder.writeFile(QStringLiteral("Ayarlar.ini"), ayarlar);
    folder.writeFile(QStringLiteral("TahsilatTediteAyar.ini"),
                      "[Yetkililer]\r\nYetkili1=Ali\r\n[Ayarlar]\r\nx=1\r\n");
    Tgenel_ayarlar_formu f;
    f.AyarlariYukle();
    EXPECT_TRUE(f.AY4->isChecked());
    f.FormShow();
    ASSERT_TRUE(f.Button1Click());

    const QString text = fileText(ayarlarIni());
    // The text is compared as one piece up to AY4, so the comment, the order, the "\r\n" endings
    // and the place of AY4 must all be unchanged. The newly written keys may follow after it.
    EXPECT_TRUE(text.startsWith(u("; yorum satırı\r\n[dbs]\r\ndbpath=.\r\n[AYARLAR]\r\nsms_son_oturum=abc\r\nAY4=1\r\n")))
        << text.left(200).toStdString();
    const IniFile ini(ayarlarIni());
    EXPECT_EQ(ini.readInteger(QStringLiteral("banka"), QStringLiteral("banka_he")), 600);
    const IniFile makbuz(makbuzIni());
    EXPECT_EQ(makbuz.readString(QStringLiteral("Yetkililer"), QStringLiteral("Yetkili1")), QStringLiteral("Ali"));
    EXPECT_EQ(makbuz.readString(QStringLiteral("Ayarlar"), QStringLiteral("x")), QStringLiteral("1"));
}

TEST_F(GenelAyarlarTest, CountersAreWrittenOnlyWhenChanged)
{
    setCounter(QStringLiteral("fatura_numara"), 7);
    setCounter(QStringLiteral("irsaliye_numara"), 3);
    Tgenel_ayarlar_formu f;
    f.AyarlariYukle();
    f.FormShow();
    EXPECT_EQ(f.fat_num->value(), 7);
    EXPECT_EQ(f.irs_num->value(), 3);

    // Numbers issued while the window is open are not set back.
    setCounter(QStringLiteral("fatura_numara"), 9);
    setCounter(QStringLiteral("irsaliye_numara"), 5);
    ASSERT_TRUE(f.Button1Click());
    EXPECT_EQ(counter(QStringLiteral("fatura_numara")), 9);
    EXPECT_EQ(counter(QStringLiteral("irsaliye_numara")), 5);

    // A number the user typed is written; the other counter is left alone.
    f.fat_num->setValue(20);
    setCounter(QStringLiteral("irsaliye_numara"), 6);
    ASSERT_TRUE(f.Button1Click());
    EXPECT_EQ(counter(QStringLiteral("fatura_numara")), 20);
    EXPECT_EQ(counter(QStringLiteral("irsaliye_numara")), 6);

    // Saving again does not repeat the write.
    setCounter(QStringLiteral("fatura_numara"), 21);
    ASSERT_TRUE(f.Button1Click());
    EXPECT_EQ(counter(QStringLiteral("fatura_numara")), 21);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(GenelAyarlarTest, UnreadableCounterShowsMinusOneAndTheSaveGoesOn)
{
    QSqlQuery q(db::connection());
    // With the row gone, the read finds no number and the later UPDATE has no row to change; both
    // are reported as errors.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM fatura_numara")));
    setCounter(QStringLiteral("irsaliye_numara"), 4);
    QFile::remove(ayarlarIni());
    Tgenel_ayarlar_formu f;
    // The error is raised inside FormShow, so the answer has to be queued before the call.
    prompts.answer(prompt::Ok);
    f.FormShow();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("GetFaturaNumarasi"));
    EXPECT_EQ(f.fat_num->value(), -1);
    EXPECT_EQ(f.irs_num->value(), 4);

    // A typed number cannot be set either: the error shows, the files are
    // still written and the confirmation still appears.
    f.fat_num->setValue(12);
    f.irs_num->setValue(8);
    prompts.answer(prompt::Ok);
    EXPECT_TRUE(f.Button1Click());
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("\r\r\nUpdate fatura_numara SET REC_ID = 12")))
        << prompts.last().text.toStdString();
    // The failure on the first counter does not hold back the second: irsaliye_numara goes from 4
    // to 8.
    EXPECT_EQ(counter(QStringLiteral("irsaliye_numara")), 8);
    EXPECT_TRUE(QFile::exists(ayarlarIni()));
    EXPECT_TRUE(QFile::exists(makbuzIni()));
    EXPECT_FALSE(f.Panel5->isHidden());
}

TEST_F(GenelAyarlarTest, KeysAndTheHelpButton)
{
    // Removed first, so that finding the file after F2 proves that the key ran the save.
    QFile::remove(ayarlarIni());
    Tgenel_ayarlar_formu f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Enter moves on from an edit, but gives a receipt memo its new line.
    f.PageControl1->setCurrentWidget(f.tah_kasaisl->parentWidget());
    f.tah_kasaisl->setFocus();
    QTest::keyClick(f.tah_kasaisl, Qt::Key_Return);
    EXPECT_FALSE(f.tah_kasaisl->hasFocus());
    f.txtTahsilatMakbuzu->setPlainText(QStringLiteral("a"));
    f.txtTahsilatMakbuzu->setFocus();
    // setPlainText leaves the cursor at the start, where Enter would give "\na" instead of "a\n".
    f.txtTahsilatMakbuzu->moveCursor(QTextCursor::End);
    QTest::keyClick(f.txtTahsilatMakbuzu, Qt::Key_Return);
    EXPECT_EQ(f.txtTahsilatMakbuzu->toPlainText(), QStringLiteral("a\n"));

    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_TRUE(QFile::exists(ayarlarIni()));

    prompts.answer(prompt::Ok);
    f.SpeedButton1->click();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, u("Ortam Değişkemleri:"));
    EXPECT_EQ(prompts.last().text,
              u("\r\nFatura'dan Cariye Geçiş Ortam Değişkenleri:\r\n\r\n%FaturaNo\r\n%FaturaTarihi\r\n%FaturaTuru"));
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Information);
    f.close();
}

TEST_F(GenelAyarlarTest, StoredWarehouseComesFirst)
{
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO depolar (GRUPADI) VALUES ('ANA DEPO')")));
    const int anaId = q.lastInsertId().toInt();
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO depolar (GRUPADI) VALUES ('ZEMİN')")));
    const int zeminId = q.lastInsertId().toInt();

    struct Case {
        int storedId;
        QStringList order;
        int savedId;
    };
    // A list entry is the name, a tab and the id, so "DEPO1" with id 1 reads "DEPO1\t1". The ids
    // of the two new rows are taken from the database and not assumed.
    const QString ana = u("ANA DEPO\t") + QString::number(anaId);
    const QString zemin = u("ZEMİN\t") + QString::number(zeminId);
    const QString depo1 = u("DEPO1\t1");
    const Case cases[] = {
        {zeminId, {zemin, ana, depo1}, zeminId},
        {1, {depo1, ana, zemin}, 1},
        {999, {ana, depo1, zemin}, anaId},  // unknown id: first by name
    };
    for (const Case &c : cases) {
        // The id goes straight into the file, so the settings held in memory must be loaded again
        // before a window is made. A new window per case keeps the order of the previous case from
        // carrying over.
        IniFile(ayarlarIni()).writeInteger(QStringLiteral("AYARLAR_STOK"), QStringLiteral("sk_depo_id"), c.storedId);
        settings().load(AppDir);  // as the login does
        Tgenel_ayarlar_formu f;
        f.FormShow();
        QStringList shown;
        for (int i = 0; i < f.sk_depo->count(); ++i)
            shown << f.sk_depo->itemText(i);
        EXPECT_EQ(shown, c.order) << c.storedId;
        ASSERT_TRUE(f.Button1Click());
        const IniFile ini(ayarlarIni());
        // Saving writes the entry selected at the top. With the unknown 999 that is ANA DEPO, so
        // the save also replaces the useless id with a real one.
        EXPECT_EQ(ini.readInteger(QStringLiteral("AYARLAR_STOK"), QStringLiteral("sk_depo_id")), c.savedId);
        // The name is stored, without the id the list shows beside it.
        EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR_STOK"), QStringLiteral("sk_depo")),
                  c.order.first().section(QLatin1Char('\t'), 0, 0));
    }
}

TEST_F(GenelAyarlarTest, NoWarehouseLeavesTheStoredOne)
{
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM depolar")));
    IniFile ini(ayarlarIni());
    ini.writeString(QStringLiteral("AYARLAR_STOK"), QStringLiteral("sk_depo"), QStringLiteral("ESKİ"));
    ini.writeInteger(QStringLiteral("AYARLAR_STOK"), QStringLiteral("sk_depo_id"), 4);
    Tgenel_ayarlar_formu f;
    f.FormShow();
    // An empty list has no selected entry to store. The save then leaves both warehouse keys alone
    // instead of writing an empty name and a zero id.
    EXPECT_EQ(f.sk_depo->count(), 0);
    ASSERT_TRUE(f.Button1Click());
    EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR_STOK"), QStringLiteral("sk_depo")), u("ESKİ"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("AYARLAR_STOK"), QStringLiteral("sk_depo_id")), 4);
}

TEST_F(GenelAyarlarTest, UnwritableSettingsFileStopsTheSave)
{
    QFile::remove(ayarlarIni());
    // A folder of that name cannot be opened as a file for writing, whatever rights the user
    // running the tests has.
    ASSERT_TRUE(QDir().mkpath(ayarlarIni()));  // a folder where the file should be
    Tgenel_ayarlar_formu f;
    f.FormShow();
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(f.Button1Click());
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);
    // The settings file is written before the receipt file, and its failure ends the save, so
    // neither the receipts nor the confirmation follow.
    EXPECT_FALSE(QFile::exists(makbuzIni()));
    EXPECT_TRUE(f.Panel5->isHidden());
}

TEST_F(GenelAyarlarTest, ColourPanelTakesTheChosenColour)
{
    Tgenel_ayarlar_formu f;
    // The two answers are used up in order: green for the first click, cancel for the second.
    prompts.answerColour(QColor(Qt::green)).cancel();
    f.Panel3->click();
    EXPECT_EQ(f.Panel3->renk(), QColor(Qt::green));
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Colour);
    f.Panel3->click();  // cancelled: the colour stays
    EXPECT_EQ(f.Panel3->renk(), QColor(Qt::green));
}

TEST_F(GenelAyarlarTest, ClosedWindowKeepsTheChangesForTheRun)
{
    Tgenel_ayarlar_formu f;
    f.AyarlariYukle();
    // The spy starts after the load, so it counts what happens from here on. The closing hands the
    // controls over to the settings with a single signal, not one per changed control.
    QSignalSpy changed(&settings(), &Settings::changed);
    f.show();
    f.fat_kdv_dhl->setChecked(false);
    f.Button2Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(settings().flag(u"fat_kdv_dhl"));
    EXPECT_EQ(changed.count(), 1);
    // F12 closes it the same way; a show puts the settings back in sight.
    settings().setValue(QStringLiteral("fat_kdv_dhl"), true);
    f.show();
    EXPECT_TRUE(f.fat_kdv_dhl->isChecked());
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(QFile::exists(makbuzIni()));  // nothing written
}

// A counter is set only by "Kaydet": one typed into the window and not saved
// is asked about however the window closes, the default keeping it.
TEST_F(GenelAyarlarTest, ATypedCounterIsAskedAboutBeforeItIsLetGo)
{
    setCounter(QStringLiteral("fatura_numara"), 7);
    Tgenel_ayarlar_formu f;
    f.AyarlariYukle();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    showPageOf(f.fat_num);
    f.fat_num->setFocus();
    // Selecting the old number makes the typed "25" replace the 7 instead of being added to it.
    f.fat_num->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "25");
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F12}) {
        prompts.answer(prompt::No);
        QTest::keyClick(QApplication::focusWidget(), key);
        // Fatal, because the next key needs a window that is still open. With the answer No, the
        // typed 25 must also still be in the box.
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(prompts.last().defaultButton, prompt::No);
        EXPECT_EQ(f.fat_num->value(), 25);
    }
    prompts.answer(prompt::Yes);
    f.Button2->click();
    EXPECT_FALSE(f.isVisible());
    // Yes lets the typed number go: the table keeps its 7. The three questions came from Esc, F12
    // and the button, one each.
    EXPECT_EQ(counter(QStringLiteral("fatura_numara")), 7);
    EXPECT_EQ(prompts.asked().size(), 3u);
}

TEST_F(GenelAyarlarTest, StartUpMakesTheWindowFromTheRegistry)
{
    registerGenelAyarlar();
    WindowRegistry &registry = WindowRegistry::instance();
    registry.createAutoCreated();
    EXPECT_TRUE(qobject_cast<Tgenel_ayarlar_formu *>(registry.autoCreated(QStringLiteral("Tgenel_ayarlar_formu"))));
    // The registry is shared by the whole process. The window is destroyed before its entry is
    // removed, and while the company it was made for still exists, so later tests find neither.
    registry.destroyAll();
    registry.remove(QStringLiteral("Tgenel_ayarlar_formu"));
}

// The VAT rate typed into the real window and saved with "Kaydet": a text
// that is no rate is refused naming the field and leaves the stored rate.
TEST_F(GenelAyarlarTest, TypedVatRate)
{
    struct Case {
        const char *typed;
        bool saved;
        const char *stored;  // fat_kdv in the file afterwards
    };
    // The cases depend on their order, as they share one window and one file: 8,5 is saved, then
    // "-1", a number but no rate, and "abc", no number at all, must both leave it there until 20
    // replaces it.
    const Case cases[] = {
        {"8,5", true, "8,5"},
        {"-1", false, "8,5"},
        {"abc", false, "8,5"},
        {"20", true, "20"},
    };
    Tgenel_ayarlar_formu f;
    f.AyarlariYukle();
    f.FormShow();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    showPageOf(f.fat_kdv);
    for (const Case &c : cases) {
        // Hides the fixture's prompts on purpose of counting: a new object per case starts at
        // zero, so asked() gives 0 for a saved rate and 1 for a refused one.
        ScriptedPrompts prompts;
        if (!c.saved)
            prompts.answer(prompt::Ok);
        f.fat_kdv->setFocus();
        f.fat_kdv->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        EXPECT_EQ(f.Button1Click(), c.saved) << c.typed;
        const IniFile ini(ayarlarIni());
        EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("fat_kdv")), QString::fromLatin1(c.stored))
            << c.typed;
        EXPECT_EQ(prompts.asked().size(), c.saved ? 0u : 1u) << c.typed;
        if (!c.saved) {
            EXPECT_TRUE(prompts.last().text.contains(u("KDV Oranı"))) << c.typed;
            // After a refusal the focus is in the field at fault, so the user can correct the rate
            // at once.
            EXPECT_EQ(QApplication::focusWidget(), f.fat_kdv) << c.typed;
        }
    }
}

} // namespace

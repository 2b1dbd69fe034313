// The main window's commands on a small window of the items' names: the
// fields and calls each command makes on windows registered here under the
// later subsystems' class names, and the core jobs on a real database.
#include "core/ui/main_commands.h"

#include "core/contracts/cari.h"
#include "core/contracts/cek.h"
#include "core/contracts/core_windows.h"
#include "core/contracts/fatura.h"
#include "core/contracts/kasa.h"
#include "core/contracts/personel.h"
#include "core/contracts/stok.h"
#include "core/data_modules.h"
#include "core/settings.h"
#include "core/ui/frm_kayit_sayi_kontrol.h"
#include "core/ui/frm_tanimlar.h"
#include "core/ui/frm_tarih_secimi_3.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/program_folder.h"
#include "support/opened_urls.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QApplication>
#include "core/ui/date_box.h"
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The windows and dialogs below append here in the order they act, and the cases compare the whole
// list, so a missing, extra or misplaced event fails. Cases clear it between steps.
QStringList olaylar;  // what the test windows saw

// " *" for an instance the test marked as start-up's own.
QString isaret(const QObject *o)
{
    return o->property("isaret").toBool() ? QStringLiteral(" *") : QString();
}

// Stands in for the browser: the pages the program asked for.
class Pencere : public QWidget {
public:
    explicit Pencere(const char *name) : m_name(QString::fromLatin1(name)) {}

protected:
    // The public fields as the window sees them when shown.
    virtual QString alanlar() const { return {}; }
    void showEvent(QShowEvent *) override
    {
        olaylar << QStringLiteral("show ") + m_name + alanlar() + isaret(this);
    }

private:
    QString m_name;
};

// The registry is given a type and no constructor arguments, so the class name has to be part of
// the type. One instantiation per name serves windows whose commands set no field that is checked
// here.
template <const char *Name>
class Basit : public Pencere {
public:
    Basit() : Pencere(Name) {}
};

// Named arrays, because a string literal cannot itself be a template argument; an array with
// static storage can.
constexpr char kDovizKur[] = "Tdoviz_kur";
constexpr char kTininex[] = "Tininex";
constexpr char kStokKarti[] = "Tstok_karti";
constexpr char kIslemTurleri[] = "Tkasa_islem_turleri";

class Kasa : public Pencere, public contracts::TFRM_KASA {
public:
    Kasa() : Pencere("TFRM_KASA") {}
    // Deliberately records nothing: the override is there because the contract's function is
    // virtual, and a call to it would not appear in olaylar.
    void GUNLUK_ALT_TOPLAM_AL() override {}
};

class Banka : public Pencere, public contracts::TBanka_modul {
public:
    Banka() : Pencere("TBanka_modul") {}
    // Fixed answers: FOPEN is false and NOWX a null date whether or not the window is showing. The
    // cases that depend on an open bank book show the widget itself.
    bool FOPEN() const override { return false; }
    QDate NOWX() const override { return {}; }
    void GunlukAltToplam(int) override {}
};

class Personel : public Pencere, public contracts::PersonnelTotals {
public:
    Personel() : Pencere("TFRM_PERSONEL") {}
    void TOPLAMLARXXX() override {}
};

class StokKarti : public Pencere, public contracts::Tyeni_stok_karti {
public:
    // Starts at EDIT__, so that the state recorded on showing has to come from the command. A
    // command that left RECSTATUS alone would record the value of EDIT__ instead of the 0 the
    // cases expect.
    StokKarti() : Pencere("Tyeni_stok_karti") { RECSTATUS = EDIT__; }
    QString alanlar() const override { return QStringLiteral(" %1").arg(int(RECSTATUS)); }
};

class StokHareketi : public Pencere, public contracts::Tyeni_stok_hareketi {
public:
    StokHareketi() : Pencere("Tyeni_stok_hareketi") { RECSTATUS = EDIT__; }
    // Tag tells the two stock movement items apart, since both open this one window:
    // YeniStokHareketiGiri1 gives "Tag 1 0" and YeniStokHareketik1 gives "Tag 2 0", the last
    // number being the record state.
    QString alanlar() const override
    {
        return QStringLiteral(" Tag %1 %2").arg(Tag).arg(int(RECSTATUS));
    }
};

class BakiyeListesi : public Pencere, public contracts::Tcari_listesi_b_a {
public:
    BakiyeListesi() : Pencere("Tcari_listesi_b_a") {}
    QString alanlar() const override { return QStringLiteral(" %1").arg(tstag); }
    // Recorded as its own event, so the cases can tell that the list is prepared before the window
    // shows: BorluCariler1 gives "prepareList 1 0" and then "show Tcari_listesi_b_a 1". The bool
    // is printed as 0 or 1.
    void prepareList(qint16 stag, bool isThis) override
    {
        olaylar << QStringLiteral("prepareList %1 %2").arg(stag).arg(isThis);
    }
};

class VadeliListe : public Pencere, public contracts::Tcari_gruplu_rapor_vadeli {
public:
    VadeliListe() : Pencere("Tcari_gruplu_rapor_vadeli") {}
    QString alanlar() const override { return QStringLiteral(" %1").arg(_pfstatus); }
    // Seen when the window is already open: the command then rebuilds the list with the new kind
    // instead of showing the window. On a first opening the kind is read from _pfstatus in the
    // show line.
    void ppListx(qint16 ltype) override { olaylar << QStringLiteral("ppListx %1").arg(ltype); }
    void list_cr_vadeli(const QDate &, int, int) override {}
};

class RaporSihirbazi : public Pencere, public contracts::Tcari_rapor_sihirbazi {
public:
    RaporSihirbazi() : Pencere("Tcari_rapor_sihirbazi") {}
    QString alanlar() const override { return QStringLiteral(" %1").arg(rcID); }

protected:
    // The event keeps its default accepted state, so close() goes on to hide the widget, and the
    // reopening that follows produces a new show event. Ignoring the event here would leave the
    // window visible and lose that second line.
    void closeEvent(QCloseEvent *) override { olaylar << QStringLiteral("close Tcari_rapor_sihirbazi"); }
};

class GenelToplamlar : public Pencere, public contracts::Tgenel_topmalar {
public:
    GenelToplamlar() : Pencere("Tgenel_topmalar") {}
    // ISO dates keep the expected text independent of the locale. The case for Kasazet1 expects
    // today's date in both places.
    QString alanlar() const override
    {
        return QLatin1Char(' ') + ba.toString(Qt::ISODate) + QLatin1Char(' ') + bi.toString(Qt::ISODate);
    }
};

// A one-use dialog that records its class name and what fields() gives.
class KayitDialogu : public QDialog {
public:
    explicit KayitDialogu(const char *name) : m_name(QString::fromLatin1(name)) {}
    // Returns at once without an event loop, so a modal command runs straight through in a test.
    // The fields are recorded here, which means the command must have set them before calling
    // exec().
    int exec() override
    {
        olaylar << m_name + alanlar() + isaret(this);
        return Accepted;
    }

protected:
    virtual QString alanlar() const { return {}; }

private:
    QString m_name;
};

template <const char *Name>
class BasitDialog : public KayitDialogu {
public:
    BasitDialog() : KayitDialogu(Name) {}
};

template <const char *Name>
class CekGirisi : public KayitDialogu, public contracts::CekGirisi {
public:
    // Both start values differ from what a new cheque needs: the cases expect "-1 0", so a command
    // that skipped mrid or cKD would show 7 or the value of EDIT__.
    CekGirisi() : KayitDialogu(Name) { cKD = EDIT__; mrid = 7; }
    QString alanlar() const override { return QStringLiteral(" %1 %2").arg(mrid).arg(int(cKD)); }
};

class CekTurleri : public KayitDialogu, public contracts::Tfirma_cek_turleri {
public:
    CekTurleri() : KayitDialogu("Tfirma_cek_turleri") {}
    // One dialog serves both cheque type items, and fct tells them apart: 1 for FirmaekTrler1 and
    // 0 for MteriekTrleri1.
    QString alanlar() const override { return QStringLiteral(" %1").arg(fct); }
};

class MakbuzTasarim : public KayitDialogu, public contracts::Ttahsilat_tediye_tasarim {
public:
    MakbuzTasarim() : KayitDialogu("Ttahsilat_tediye_tasarim") {}
    // The key chooses which design is edited: "ayarlar" for ahsilatTediyeTasarm1 and
    // "irsaliye_makbuz" for rsaliyeMakbuzAyarlar1.
    QString alanlar() const override { return QLatin1Char(' ') + _anahtar; }
};

class AciklamaDuzelt : public KayitDialogu, public contracts::Tkasa_aciklamalarini_duzelt {
public:
    AciklamaDuzelt() : KayitDialogu("Tkasa_aciklamalarini_duzelt") {}
    QString alanlar() const override { return QStringLiteral(" %1").arg(Tag); }
};

// A case fills this before running an export command. SetUp resets it to a default value, because
// a global outlives the fixture and would carry one case's range into the next.
contracts::Ttarih_secim aktarimAraligi;  // what the range dialog answers
class AktarimAraligi : public KayitDialogu, public contracts::Ttarih_secim {
public:
    AktarimAraligi() : KayitDialogu("Ttarih_secim") {}
    int exec() override
    {
        // The cast assigns just the contract's part of the object, leaving the QDialog part alone.
        // It replaces whatever the command had set in these fields, as if the user had entered the
        // values, before the base class records the call.
        static_cast<contracts::Ttarih_secim &>(*this) = aktarimAraligi;
        return KayitDialogu::exec();
    }
};

constexpr char kFirmaCek[] = "Tfirmacekgirisi";
constexpr char kMusteriCek[] = "Tmustericekgirisi";
constexpr char kEximport[] = "Teximport";
constexpr char kEximport2[] = "Teximport2";
constexpr char kTexim[] = "TEXIM";
constexpr char kTexim2[] = "TEXIM2";

// An import window, which finds its staging table open.
template <const char *Name, const char *Tablo>
class IceAktarim : public KayitDialogu {
public:
    IceAktarim() : KayitDialogu(Name) {}
    QString alanlar() const override
    {
        // Looked up at exec time, so " açık" proves the order of the command: work table made,
        // dataset opened on it, then the window.
        const bool acik = GlobalDataMod && GlobalDataMod->ds(QString::fromLatin1(Tablo))->isOpen();
        return acik ? QStringLiteral(" açık") : QString();
    }
};

class CariKrt : public Pencere, public contracts::Tcari_krt {
public:
    // Starts as an edit, so that the later check for NEW__ can be met just by the command setting
    // the field.
    CariKrt() : Pencere("Tcari_krt") { CKKDRM = EDIT__; }
    bool hasNoUnsavedChanges() const override { return true; }
    void GooCRecord__(qint32) override {}
};

// The account the finder reports; -1 stands for leaving it without a choice.
qint32 secilecekCari = -1;
class CariBul : public QDialog, public contracts::Thizli_cari_bul {
public:
    // The result is Accepted even when no account was chosen, so a command has to look at scID and
    // not at the dialog's result. The number and name are fixed and reach the instalment entry in
    // the same call.
    int exec() override
    {
        scID = secilecekCari;
        scCK = QStringLiteral("120.01");
        scCU = QStringLiteral("ÇELİK A.Ş.");
        olaylar << QStringLiteral("cari bul");
        return Accepted;
    }
};

class CariHareketEkle : public QDialog, public contracts::Tcarihareketekle {
public:
    // The three values are the account, the record state and the kind of movement, so "42 0 2" is
    // account 42, state 0, kind 2.
    int exec() override
    {
        olaylar << QStringLiteral("Tcarihareketekle %1 %2 %3").arg(cariID).arg(int(cKD)).arg(islSekli);
        return Accepted;
    }
};

class CariHareketEkle2 : public QDialog, public contracts::Tcarihareketekle2 {
public:
    int exec() override
    {
        // The two texts are filled in by one arg() call, so a percent sign in the account's number
        // could not be taken for the place of its name.
        olaylar << QStringLiteral("Tcarihareketekle2 %1 %2 %3").arg(cID).arg(cNum, cTU);
        return Accepted;
    }
};

bool grupEkle = false;
// Derives from the program's own editor, not from a contract, and replaces just its exec(). The
// optional insert happens while the editor is "open", so the command passes only if it looks at
// cari_gruplari again after the editor returns.
class GrupEditoru : public Tmusteri_grup_tanimlari {
public:
    int exec() override
    {
        olaylar << QStringLiteral("kod tablosu %1").arg(isCariGrup);
        if (grupEkle)
            QSqlQuery(db::connection()).exec("INSERT INTO cari_gruplari (GRUPADI) VALUES ('TOPTAN')");
        return Accepted;
    }
};

// What degisti_mi() returns. True stands for an invoice without changes: the invoice case sets
// false and expects the question about unsaved changes.
bool degisiklikYok = true;
class FaturaDetay : public Pencere, public contracts::BelgeDuzenleyici {
public:
    FaturaDetay() : Pencere("Tcari_fatura_detay") {}
    bool degisti_mi() override { return degisiklikYok; }
    // The first value is the account, or -1 for none, and the last is the invoice kind, the same
    // number the command puts into _A_S. The call is recorded when the editor is already visible;
    // a hidden editor is shown instead.
    void yeni_fatura_kaydi(qint32 c, bool k, bool s, qint16 t) override
    {
        olaylar << QStringLiteral("yeni_fatura_kaydi %1 %2 %3 %4").arg(c).arg(k).arg(s).arg(t);
    }
};

// A null kdvBas makes the range dialog answer Rejected, which is how a case cancels it. SetUp
// leaves both dates null, so cancelling is the default.
QDate kdvBas, kdvBit;
class TarihSecimi3 : public Ttarih_secimi_3 {
public:
    // Writes into the real dialog's own date boxes, so the command reads the range back the way it
    // would after a user's entry.
    int exec() override
    {
        ba->setDate(kdvBas);
        bi->setDate(kdvBit);
        olaylar << QStringLiteral("Ttarih_secimi_3") + isaret(this);
        return kdvBas.isValid() ? Accepted : Rejected;
    }
};

class HizliHareket : public QDialog, public contracts::Tyeni_hizli_hareket {
public:
    int exec() override
    {
        // Kind, window title and label in that order, since these three are what distinguish bulk
        // entry from bulk issue in the one dialog class.
        olaylar << QStringLiteral("%1 %2 %3").arg(hareket_tipi).arg(windowTitle(), label3Text);
        return Accepted;
    }
};

// TearDown removes registrations by this list. A class added in SetUp needs its name here too, or
// its registration stays behind for the cases that follow.
const QStringList kSiniflar = {
    "Tdoviz_kur", "TFRM_KASA", "TBanka_modul", "Tcari_krt", "Thizli_cari_bul", "Tcarihareketekle",
    "Tcarihareketekle2", "Tmusteri_grup_tanimlari", "Tcari_fatura_detay", "Ttarih_secimi_3",
    "Tyeni_hizli_hareket", "Tkasa_kayit_sihirbazi", "Tyeni_stok_karti", "Tyeni_stok_hareketi",
    "Tcari_listesi_b_a", "Tcari_gruplu_rapor_vadeli", "Tcari_rapor_sihirbazi", "Tgenel_topmalar",
    "TFRM_PERSONEL", "Tininex", "Tstok_karti", "Tfirmacekgirisi",
    "Tmustericekgirisi", "Tfirma_cek_turleri", "Ttahsilat_tediye_tasarim",
    "Tkasa_aciklamalarini_duzelt", "Ttarih_secim", "Teximport", "Teximport2", "Tkasa_islem_turleri"};

// The order of the members matters: the company database is built in the program folder, and
// destruction runs backwards, so the main window goes first and the folder last.
struct MainCommands : ::testing::Test {
    ProgramFolder folder;
    CompanyFixture company{folder};
    ScriptedPrompts prompts;
    QMainWindow window;
    AnaKomutlar *komutlar = nullptr;

    // A failed ASSERT returns from this helper alone; the calling case is marked failed but goes
    // on to its next line.
    static void exec(const QString &sql)
    {
        QSqlQuery q(db::connection());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    void SetUp() override
    {
        ASSERT_TRUE(company.ok()) << company.error().toStdString();
        // The cases start from no rates and no account groups.
        exec("DELETE FROM Para_Kuru");
        exec("DELETE FROM cari_gruplari");

        auto &reg = WindowRegistry::instance();
        // Clears instances left from before, so that the windows made below come from the test
        // classes registered here.
        reg.destroyAll();
        reg.add<Basit<kDovizKur>>(keys::Tdoviz_kur);
        reg.add<Kasa>(keys::TFRM_KASA);
        reg.add<Banka>(keys::TBanka_modul);
        reg.add<StokKarti>(keys::Tyeni_stok_karti);
        reg.add<StokHareketi>(keys::Tyeni_stok_hareketi);
        reg.add<BakiyeListesi>(keys::Tcari_listesi_b_a);
        reg.add<VadeliListe>(keys::Tcari_gruplu_rapor_vadeli);
        reg.add<RaporSihirbazi>(keys::Tcari_rapor_sihirbazi);
        reg.add<GenelToplamlar>(keys::Tgenel_topmalar);
        reg.add<Personel>(keys::TFRM_PERSONEL);
        reg.add<Basit<kTininex>>(keys::Tininex);
        reg.add<Basit<kStokKarti>>(keys::Tstok_karti);
        reg.add<Basit<kIslemTurleri>>(keys::Tkasa_islem_turleri);
        reg.add<CekGirisi<kFirmaCek>>(keys::Tfirmacekgirisi);
        reg.add<CekGirisi<kMusteriCek>>(keys::Tmustericekgirisi);
        reg.add<CekTurleri>(keys::Tfirma_cek_turleri);
        reg.add<MakbuzTasarim>(keys::Ttahsilat_tediye_tasarim);
        reg.add<AciklamaDuzelt>(keys::Tkasa_aciklamalarini_duzelt);
        reg.add<AktarimAraligi>(keys::Ttarih_secim);
        reg.add<IceAktarim<kEximport, kTexim>>(keys::Teximport);
        reg.add<IceAktarim<kEximport2, kTexim2>>(keys::Teximport2);
        reg.add<CariKrt>(keys::Tcari_krt);
        reg.add<CariBul>(keys::Thizli_cari_bul);
        reg.add<CariHareketEkle>(keys::Tcarihareketekle);
        reg.add<CariHareketEkle2>(keys::Tcarihareketekle2);
        reg.add<GrupEditoru>(keys::Tmusteri_grup_tanimlari);
        reg.add<FaturaDetay>(keys::Tcari_fatura_detay);
        reg.add<TarihSecimi3>(keys::Ttarih_secimi_3);
        reg.add<HizliHareket>(keys::Tyeni_hizli_hareket);
        // Must follow the registrations: it makes the start-up instances that auto_() hands out
        // later, and a class added afterwards would not be among them.
        reg.createAutoCreated();

        // The items the guards look at, by the main window's names.
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Cari İşlemleri"));
        // The object name is the key by which the cases find an item again, and the text is set to
        // the same string. Tool buttons such as ToolButton5 have no action here; their commands
        // are refused through the matching menu item.
        for (const char *name : {"YeniCariKart1", "YeniCariHareketi1", "YeniCariHareketiTahsilat1",
                                 "YeniCariHareketiTediye1", "YeniCariHareketitaksitli1", "YeniFirmaeki1"})
            menu->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
        komutlar = AnaKomutlariBagla(&window);
        // The switches below are globals shared by all cases, so each case starts from the same
        // answers: no account chosen, no group added, no unsaved changes, no range.
        olaylar.clear();
        secilecekCari = -1;
        grupEkle = false;
        degisiklikYok = true;
        kdvBas = kdvBit = QDate();
        aktarimAraligi = {};
    }

    // Hides every window but the main one, so that the next show is seen.
    void hepsiniGizle()
    {
        // A window left visible would get no new show event and might be refused as already open,
        // so the cases that open several windows in turn call this between the steps.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &window)
                w->hide();
    }

    void TearDown() override
    {
        auto &reg = WindowRegistry::instance();
        // Instances go first, then the classes they were made from, and the database last, so no
        // test window is left when the connection closes.
        reg.destroyAll();
        for (const QString &name : kSiniflar)
            reg.remove(name);
        db::session().close();
    }

    // Gives the instance made at start-up, not a new one. The result is null when there is none or
    // when it is not a widget, so a case that needs it should check before use.
    QWidget *auto_(const char *cls) { return qobject_cast<QWidget *>(WindowRegistry::instance().autoCreated(cls)); }
};

// An empty Para_Kuru turns the command aside to the rates window after a warning; a single row is
// enough to let it through. SetUp has emptied the table, so the first half needs no preparation.
TEST_F(MainCommands, RateCheckOpensTheRatesWindowWhileParaKuruIsEmpty)
{
    prompts.answer(prompt::Ok);
    ASSERT_TRUE(komutlar->calistir(QStringLiteral("ToolButton1")));  // same as F5's item
    EXPECT_EQ(prompts.last().caption, "Dikkat");
    EXPECT_EQ(prompts.last().text, "Kayıtlı hiçbir kur yok.\r\n\r\nYeni kur kaydı için kur giriş "
                                   "sayfasına geçilecek.");
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
    EXPECT_EQ(olaylar, QStringList{"show Tdoviz_kur"});
    // The converter is refused too, with its own words.
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("SerbestDvizDnm1"));
    EXPECT_EQ(prompts.last().text, "\r\nTanımlı hiç bir kur kaydı yok.");
    // Empties the record of questions, so that the check at the end proves the cash book opened
    // without a further message.
    prompts.clear();

    exec("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES ('2026-12-11', 36.5, 34.2)");
    olaylar.clear();
    komutlar->calistir(QStringLiteral("KasaGiriklemleri1"));
    EXPECT_EQ(olaylar, QStringList{"show TFRM_KASA"});
    EXPECT_TRUE(prompts.asked().empty());
}

// Follows one command through its conditions: the right, an existing account group, and a card
// window that is not yet open.
TEST_F(MainCommands, NewCardWaitsForAnAccountGroup)
{
    // No group and none added in the editor: no card window.
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("ToolButton5"));
    EXPECT_EQ(prompts.last().text, "\r\nMüşteri Grubu tanımlanmamış.\r\n\r\nTanım formuna otomatik "
                                   "geçiş yapılacak.");
    EXPECT_EQ(olaylar, QStringList{"kod tablosu 1"});

    // A group added in the editor: the card opens as a new one.
    olaylar.clear();
    grupEkle = true;
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("YeniCariKart1"));
    EXPECT_EQ(olaylar, (QStringList{"kod tablosu 1", "show Tcari_krt"}));
    auto *kart = dynamic_cast<CariKrt *>(WindowRegistry::instance().onDemand(QStringLiteral("Tcari_krt")));
    ASSERT_TRUE(kart);
    // The constructor set EDIT__, so NEW__ here shows both that the command set the state and that
    // the registry returned the very window the command opened.
    EXPECT_EQ(kart->CKKDRM, NEW__);

    // Already open: refused, and a disabled item opens nothing.
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("YeniCariKart1"));
    EXPECT_EQ(prompts.last().text, "\r\nYENİ CARİ FORMU AÇIK.");
    // The card is still open at this point, yet the message is about the right and not about the
    // open form: the right is checked first. The tool button has no action of its own and follows
    // this item.
    window.findChild<QAction *>(QStringLiteral("YeniCariKart1"))->setEnabled(false);
    olaylar.clear();
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("ToolButton5"));
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz Yetersiz !");
    EXPECT_TRUE(olaylar.isEmpty());
}

TEST_F(MainCommands, MovementEntriesTakeTheChosenAccountAndTheirKind)
{
    // Nothing chosen in the finder: no entry window.
    komutlar->calistir(QStringLiteral("YeniCariHareketi1"));
    EXPECT_EQ(olaylar, QStringList{"cari bul"});

    secilecekCari = 42;
    // The finder's line comes first in each case, as the account must be known before the entry
    // window opens. The instalment item uses another dialog and also passes on the number and name
    // the finder returned.
    const struct { const char *item; const char *seen; } cases[] = {
        {"ToolButton7", "Tcarihareketekle 42 0 0"},  // the tool button is kind 0, "Diğer"
        {"YeniCariHareketi2", "Tcarihareketekle 42 0 0"},
        {"YeniCariHareketiTahsilat1", "Tcarihareketekle 42 0 2"},
        {"YeniCariHareketiTediye1", "Tcarihareketekle 42 0 3"},
        {"YeniCariHareketitaksitli1", "Tcarihareketekle2 42 120.01 ÇELİK A.Ş."},
    };
    for (const auto &c : cases) {
        olaylar.clear();
        komutlar->calistir(QString::fromLatin1(c.item));
        EXPECT_EQ(olaylar, (QStringList{"cari bul", QString::fromUtf8(c.seen)})) << c.item;
    }

    // The three movement items share the guard of "Yeni Cari Hareketi (Diğer)".
    window.findChild<QAction *>(QStringLiteral("YeniCariHareketi1"))->setEnabled(false);
    olaylar.clear();
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("YeniCariHareketiTediye1"));
    // Not even the finder was shown, so the right is checked before the user is asked for an
    // account.
    EXPECT_TRUE(olaylar.isEmpty());
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz Yetersiz !");
}

TEST_F(MainCommands, AUserWithoutTheRightIsToldAtEveryRefusedKeyAndItem)
{
    // No right to add account movements or cheques; the cheque items are
    // hidden with their module, their keys still reach them.
    window.findChild<QAction *>(QStringLiteral("YeniCariHareketi1"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+F6")));
    window.findChild<QAction *>(QStringLiteral("YeniFirmaeki1"))->setVisible(false);
    ApplyUserRights(&window);
    for (const char *name : {"YeniCariHareketi1", "YeniCariHareketiTahsilat1", "YeniCariHareketiTediye1"})
        EXPECT_FALSE(window.findChild<QAction *>(QString::fromLatin1(name))->isEnabled()) << name;
    // Key presses reach shortcuts only in an active window, so the main window has to be shown and
    // activated before the simulated keys.
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    secilecekCari = 42;
    // One answer for each of the four refusals below: two keys and two items.
    for (int i = 0; i < 4; ++i)
        prompts.answer(prompt::Ok);
    // Qt does not trigger the shortcut of a disabled action, so the message checked below cannot
    // come from the action itself.
    QTest::keyClick(&window, Qt::Key_F6, Qt::ControlModifier);   // the item's own shortcut
    QTest::keyClick(&window, Qt::Key_F9, Qt::ControlModifier);   // the key table, a hidden item
    komutlar->calistir(QStringLiteral("YeniCariHareketiTahsilat1"));
    komutlar->calistir(QStringLiteral("YeniCariHareketiTediye1"));
    EXPECT_EQ(prompts.texts(), QStringList(4, QStringLiteral("\r\nYetkiniz Yetersiz !")));
    EXPECT_TRUE(olaylar.isEmpty());

    // With the right, the same key reaches the movement entry.
    Rights_cari_hareket.Insx = true;
    ApplyUserRights(&window);
    QTest::keyClick(&window, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(olaylar, (QStringList{"cari bul", "Tcarihareketekle 42 0 0"}));
    // Still the four earlier refusals: the permitted key press added no message.
    EXPECT_EQ(prompts.asked().size(), 4u);
}

TEST_F(MainCommands, NewInvoiceKeepsAnOpenInvoiceWithChangesWhenTheUserStops)
{
    QWidget *editor = auto_("Tcari_fatura_detay");
    auto *fatura = dynamic_cast<FaturaDetay *>(editor);
    ASSERT_TRUE(fatura);
    // With this setting off the finder is not used, and the invoice starts without an account,
    // seen below as _cariID -1.
    settings().setValue(QStringLiteral("fat_cari_sec"), false);

    // Hidden editor: fields set, then shown.
    komutlar->calistir(QStringLiteral("ToolButton27"));
    EXPECT_EQ(olaylar, QStringList{"show Tcari_fatura_detay"});
    EXPECT_EQ(fatura->_A_S, 1);
    EXPECT_EQ(fatura->_cariID, -1);

    // Visible with unsaved changes: Yes stops, No starts the new one.
    degisiklikYok = false;
    // Set to a known kind, so that the check after the stop shows the command left the open
    // invoice's field untouched. Had it written the field before asking, -2 would be found here.
    fatura->_A_S = 1;
    prompts.answer(prompt::Yes);
    olaylar.clear();
    komutlar->calistir(QStringLiteral("YeniSatadeFaturas1"));
    EXPECT_EQ(prompts.last().text,
              "\r\nAktif fatura kaydında değişiklikler olmuş. \r\n\r\nİşlem durdurulsun mu?\r\n");
    EXPECT_EQ(prompts.last().defaultButton, prompt::Yes);
    EXPECT_TRUE(olaylar.isEmpty());
    EXPECT_EQ(fatura->_A_S, 1);

    prompts.answer(prompt::No);
    komutlar->calistir(QStringLiteral("YeniSatadeFaturas1"));
    // The editor is visible, so there is no show line; the new invoice is started by the call
    // instead. -1 is no account, and -2 is the kind for a sale return, as in the A_S column.
    EXPECT_EQ(olaylar, QStringList{"yeni_fatura_kaydi -1 0 0 -2"});
    EXPECT_EQ(fatura->_A_S, -2);

    // With fat_cari_sec the account chosen in the finder is preset.
    settings().setValue(QStringLiteral("fat_cari_sec"), true);
    secilecekCari = 42;
    olaylar.clear();
    prompts.answer(prompt::No);
    komutlar->calistir(QStringLiteral("YeniAlFaturas1"));
    EXPECT_EQ(olaylar, (QStringList{"cari bul", "yeni_fatura_kaydi 42 0 0 1"}));
    EXPECT_EQ(fatura->_cariID, 42);

    // A finder left without an account ends the command.
    secilecekCari = -1;
    olaylar.clear();
    prompts.answer(prompt::No);
    komutlar->calistir(QStringLiteral("YeniSatFaturas1"));
    EXPECT_EQ(olaylar, QStringList{"cari bul"});
    // The earlier account is still there, so the command writes its fields only after the finder
    // has given an account.
    EXPECT_EQ(fatura->_cariID, 42);
}

TEST_F(MainCommands, VatSummaryOverInvoicesOfTheRange)
{
    // A_S is 1 for a purchase, 2 for a sale, and the negative of each for its return. The rows
    // dated 1 and 31 March fall on the edges of the range and are counted, so both bounds are
    // inclusive; the row with FTR 0 is left out although its date fits.
    exec("INSERT INTO cari_hareketleri_araci (CHID, FATURA_TARIHI, KDV, A_S, FTR) VALUES "
         "(1, '2026-03-01', 180.123456, 1, 1), (2, '2026-03-15', 20, 1, 1),"   // purchases
         "(3, '2026-03-10', 1000.5, 2, 1), (4, '2026-03-31', 50, -1, 1),"      // sale, purchase return
         "(5, '2026-03-05', 7, -2, 1),"                                        // sale return
         "(6, '2026-04-01', 999, 1, 1), (7, '2026-03-02', 999, 2, 0)");        // outside, not an invoice
    KdvToplamlari t;
    ASSERT_TRUE(KDV_TOP(QDate(2026, 3, 1), QDate(2026, 3, 31), t));
    // The raw value counts ten-thousandths: 180.123456 + 20 = 200.123456, which is 2001234.56 raw
    // and rounds to 2001235. The message below shows the same sum to two places as 200,12.
    EXPECT_EQ(t.alis, Money::fromRaw(2'001'235));
    EXPECT_EQ(t.satis, Money::fromRaw(10'005'000));
    EXPECT_EQ(t.alisIade, Money::fromWhole(50));
    EXPECT_EQ(t.satisIade, Money::fromWhole(7));

    kdvBas = QDate(2026, 3, 1);
    kdvBit = QDate(2026, 3, 31);
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("KDVTutarlar1"));
    // The difference is purchases plus sale returns, less sales and purchase returns: 200.1235 + 7
    // - 1000.5 - 50 = -843.3765, shown as -843,38. It is taken from the four-place sums and not
    // from the rounded figures above it.
    EXPECT_EQ(prompts.last().text, "Alış Faturaları KDV Toplamı: 200,12\r\n"
                                   "Satış Faturaları KDV Toplamı: 1.000,50\r\n\r\n"
                                   "Alış İade Faturaları KDV Toplamı: 50,00\r\n"
                                   "Satış İade Faturaları KDV Toplamı: 7,00\r\n\r\n"
                                   "Fark : -843,38");

    // A range without invoices sums to 0 everywhere.
    ASSERT_TRUE(KDV_TOP(QDate(2025, 1, 1), QDate(2025, 1, 31), t));
    EXPECT_EQ(t.alis + t.satis + t.alisIade + t.satisIade, Money());
    // The money format writes no zero before the comma, so a zero amount reads ",00".
    EXPECT_TRUE(KdvOzetMetni(t).endsWith("Fark : ,00")) << KdvOzetMetni(t).toStdString();

    // Sums past fifteen digits, where a double shows the kuruş wrong, are
    // shown to the kuruş; one past 64 bits is no figure, and so is the
    // difference, the other sums shown beside it.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
         "INSERT INTO cari_hareketleri_araci (CHID, FATURA_TARIHI, KDV, A_S, FTR) "
         "SELECT 100 + i, '2025-02-01', 499999999999.99, CASE WHEN i <= 37 THEN 2 ELSE 1 END, 1 FROM n");
    ASSERT_TRUE(KDV_TOP(QDate(2025, 2, 1), QDate(2025, 2, 1), t));
    // The first 37 rows are sales: 37 times 499,999,999,999.99 is 18,499,999,999,999.63, which in
    // ten-thousandths is the raw value here. It has eighteen digits, more than a double can hold
    // exactly.
    EXPECT_EQ(t.satis, Money::fromRaw(184'999'999'999'996'300));
    // The other 1863 rows are purchases: 1863 times 499,999,999,999.99 is about 9.315e14, or
    // 9.315e18 in ten-thousandths, above the 64-bit limit of about 9.223e18. The sum is then
    // marked as no figure instead of wrapping round, while KDV_TOP still returns true.
    EXPECT_FALSE(t.alis.isFigure());
    EXPECT_EQ(KdvOzetMetni(t), "Alış Faturaları KDV Toplamı: Tutar çok büyük\r\n"
                               "Satış Faturaları KDV Toplamı: 18.499.999.999.999,63\r\n\r\n"
                               "Alış İade Faturaları KDV Toplamı: ,00\r\n"
                               "Satış İade Faturaları KDV Toplamı: ,00\r\n\r\n"
                               "Fark : Tutar çok büyük");

    // A cancelled range asks nothing further.
    kdvBas = QDate();
    // The earlier questions stay in the record, so the case compares the count before and after
    // instead of expecting none.
    const size_t asked = prompts.asked().size();
    komutlar->calistir(QStringLiteral("KDVTutarlar1"));
    EXPECT_EQ(prompts.asked().size(), asked);
}

TEST_F(MainCommands, GridResetDeletesTheLayoutFileOnlyOnYes)
{
    const QString file = folder.file("GridAyarlari.ini");
    folder.writeFile("GridAyarlari.ini", "[kasa]\nw=1\n");
    prompts.answer(prompt::No);
    komutlar->calistir(QStringLiteral("GridAyarlarnSfrla1"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(prompts.last().defaultButton, prompt::No);

    prompts.answer(prompt::Yes).answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("GridAyarlarnSfrla1"));
    EXPECT_FALSE(QFile::exists(file));
    // The record covers both runs: the first text belongs to the run answered No, the other two to
    // the run answered Yes, where a notice follows the deletion.
    EXPECT_EQ(prompts.texts(),
              (QStringList{"\r\nVeri listelerinin bulunduğu sütun sıralama ce hızalama ayarları "
                           "sıfırlanacak.\r\n\r\nİşleme devam eilsin mi?",
                           "\r\nVeri listelerinin bulunduğu sütun sıralama ce hızalama ayarları "
                           "sıfırlanacak.\r\n\r\nİşleme devam eilsin mi?",
                           "\r\nAyar dosyası silindi. Programı kapatıp tekrar açınız."}));
    EXPECT_EQ(prompts.last().caption, "Bilgi:");
}

TEST_F(MainCommands, SmsProgramGetsItsArgumentsAsAList)
{
    const QString out = folder.file("args.txt");
    // A shell script takes the place of the program and writes each argument in brackets on its
    // own line, which makes the argument boundaries visible. It writes to args.tmp and renames it
    // at the end, so the waiting test cannot read a half-written args.txt.
    folder.writeFile("Pelsor.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
                                   "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
    QFile::setPermissions(folder.file("Pelsor.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program runs on its own, so its output is awaited for up to 100 times 20 ms, about two
    // seconds. The file is removed after reading, so the next call waits for a new run; if none
    // appears, the result is an empty text and the comparison fails.
    auto argsSeen = [&out] {
        for (int i = 0; i < 100 && !QFile::exists(out); ++i)
            QTest::qWait(20);
        QFile f(out);
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        f.close();
        QFile::remove(out);
        return text;
    };

    komutlar->calistir(QStringLiteral("SMSAyarlar1"));
    EXPECT_EQ(argsSeen(), "[sms@ayar]\n");

    // The information program gets the program's own file.
    QFile::copy(folder.file("Pelsor.exe"), folder.file("Sarvo.exe"));
    komutlar->calistir(QStringLiteral("HAKKINDA1"));
    EXPECT_EQ(argsSeen(), "[" + QCoreApplication::applicationFilePath() + "]\n");

    // The stored session: split into arguments, no shell sees it.
    IniFile(AppDir + "Ayarlar.ini")
        .writeString("AYARLAR", "sms_son_oturum", "toplu \"son oturum\" $(touch hacked)");
    komutlar->calistir(QStringLiteral("SonTopluSMSGnderisi1"));
    // The quotes keep "son oturum" together as one argument, while the rest is split at the space
    // into two plain pieces. A shell would have run the part in brackets as a command and created
    // the file checked for below.
    EXPECT_EQ(argsSeen(), "[toplu]\n[son oturum]\n[$(touch]\n[hacked)]\n");
    EXPECT_FALSE(QFile::exists(folder.file("hacked")));

    IniFile(AppDir + "Ayarlar.ini").writeString("AYARLAR", "sms_son_oturum", "");
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("SonTopluSMSGnderisi1"));
    EXPECT_EQ(prompts.last().text, "\r\nOturum bilgisi yok !");
    EXPECT_EQ(prompts.last().caption, "Dikkat");

    // With the program gone, the command names the missing file instead of trying to start it.
    QFile::remove(folder.file("Pelsor.exe"));
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("SMSAyarlar1"));
    EXPECT_EQ(prompts.last().text, "\r\nDosya bulunamadı.\r\n\r\nPelsor.exe");
}

TEST_F(MainCommands, BankBookNeedsABankAccountAndTakesItsRememberedSize)
{
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("BankaGirik1"));
    EXPECT_EQ(prompts.last().text, "\r\nFirma banka tanımı yapılmamış !\r\n\r\n[ Tanımlar / Firma Banka Tanımları ]");
    EXPECT_TRUE(olaylar.isEmpty());

    exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI) VALUES ('ZİRAAT')");
    // The stored texts are height first, then width, while QSize takes width first: "600" and
    // "900" give QSize(900, 600). Nothing stored gives the default of 810 by 514. In the last two
    // cases one side is below that default, and the result is an invalid QSize. The first case
    // must stay first, as the later ones write to the same ini file.
    const struct { const char *he, *we; QSize size; } cases[] = {
        {nullptr, nullptr, QSize(810, 514)},
        {"600", "900", QSize(900, 600)},
        {"510", "900", QSize()},
        {"600", "800", QSize()},
    };
    for (const auto &c : cases) {
        IniFile ini(AppDir + "Ayarlar.ini");
        if (c.he) {
            ini.writeString("banka", "banka_he", c.he);
            ini.writeString("banka", "banka_we", c.we);
        }
        EXPECT_EQ(BankaPencereBoyutu(), c.size) << (c.he ? c.he : "default");
    }
    IniFile(AppDir + "Ayarlar.ini").writeString("banka", "banka_he", "700");
    IniFile(AppDir + "Ayarlar.ini").writeString("banka", "banka_we", "850");
    komutlar->calistir(QStringLiteral("BankaGirik1"));
    QWidget *banka = WindowRegistry::instance().onDemand(QStringLiteral("TBanka_modul"));
    ASSERT_TRUE(banka && banka->isVisible());
    // The remembered size is applied by the command itself: 850 is the stored width and 700 the
    // stored height.
    EXPECT_EQ(banka->size(), QSize(850, 700));
}

TEST_F(MainCommands, ImportWorkTablesAndExportStatements)
{
    // The schema's own statement by default.
    EXPECT_TRUE(IsTablosuKur("exim2", schema::WorkTableSql("exim2", db::connection())));
    ASSERT_TRUE(QSqlQuery(db::connection()).exec("SELECT REC_ID, GIRIS, CTIP FROM work.exim2"));

    // A table of the same name with another column. The select of SN and ACIKLAMA below can
    // succeed only if this one was dropped and not kept.
    exec("CREATE TABLE work.exim (OLD INTEGER)");
    EXPECT_TRUE(IsTablosuKur("exim", {"CREATE TABLE work.exim (SN INTEGER PRIMARY KEY, ACIKLAMA VARCHAR(100))"}));
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec("SELECT SN, ACIKLAMA FROM work.exim"));  // made anew
    prompts.answer(prompt::Ok);
    // The statement is broken on purpose. The function returns false, and its message ends with
    // the failing statement, so a user can report which one it was.
    EXPECT_FALSE(IsTablosuKur("exim", {"CREATE TABLE work.exim (REC_ID INTEGER, TARIH BOGUS("}));
    EXPECT_TRUE(prompts.last().text.endsWith("\r\n\r\nCREATE TABLE work.exim (REC_ID INTEGER, TARIH BOGUS("))
        << prompts.last().text.toStdString();
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);

    // A work table that cannot be dropped stops the import before its window.
    exec("DROP TABLE work.exim2");
    // DROP TABLE does not remove a view, so a view under the work table's name makes the drop fail
    // while the name is taken.
    exec("CREATE VIEW work.exim2 AS SELECT 1 AS X");
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("BankadanBankayaVeriTransferi1"));
    EXPECT_TRUE(prompts.last().text.contains(QString::fromUtf8("Geçici dosya silinemedi")))
        << prompts.last().text.toStdString();
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);

    // The first argument stands for all records: false adds the date condition with both ends
    // included, true leaves it out and ignores the dates. Cash is ordered by SN and the bank by
    // REC_ID.
    EXPECT_EQ(KasaAktarimSql(false, QDate(2026, 1, 2), QDate(2026, 2, 3)),
              (QStringList{"Select * from Kasam",
                           "Where (TARIH >= '2026-01-02') and (TARIH <= '2026-02-03')", "ORDER BY SN"}));
    EXPECT_EQ(KasaAktarimSql(true, QDate(2026, 1, 2), QDate(2026, 2, 3)),
              (QStringList{"Select * from Kasam", "ORDER BY SN"}));
    EXPECT_EQ(BankaAktarimSql(false, QDate(2026, 1, 2), QDate(2026, 2, 3)),
              (QStringList{"select * from banka",
                           "WHERE (TARIH >= '2026-01-02') and (TARIH <= '2026-02-03')", "ORDER BY REC_ID"}));
}

TEST_F(MainCommands, CashExportWritesTheColumnsTheCashImportReads)
{
    // Inserted out of key order, 2 before 1, so the expected file shows the sorting; the April row
    // shows the date limit.
    exec("INSERT INTO Kasam VALUES (2, '2026-03-05', 'KİRA', 0, 0, 0, 1500, 0, 0, 'mart kirası', 'K-2', 9),"
         "(1, '2026-03-01', 'SATIŞ', 1234.5, 10, 0, 0, 0, 0, 'peşin', 'K-1', 0),"
         "(3, '2026-04-01', 'SATIŞ', 1, 0, 0, 0, 0, 0, 'nisan', 'K-3', 0)");
    TGlobalDataMod modul;  // the export runs on its Kasa2Excel and EXPORTX
    const QString csv = folder.file("kasa.csv");
    bool yazildi = false;
    // Has to be queued before the command, which does not return until the export dialog closes.
    // The range dialog's test class runs no event loop, so the timer fires inside the export
    // dialog's loop, where that dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<dataexport::ExportDialog *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves just this lambda. yazildi then stays false, and the check after
        // the command stops the case.
        ASSERT_TRUE(d);
        EXPECT_EQ(d, modul.EXPORTX());
        d->setFormat(dataexport::Format::Text);
        d->setFileName(csv);
        yazildi = d->exportNow();
        // Ends the dialog's modal loop, and so lets the command return.
        d->accept();
    });
    aktarimAraligi.onaylandi = true;
    aktarimAraligi.ilkTarih = QDate(2026, 3, 1);
    aktarimAraligi.sonTarih = QDate(2026, 3, 31);
    komutlar->calistir(QStringLiteral("KasaKaytlarnKaydetVeriTransferiiin1"));
    ASSERT_TRUE(yazildi);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // In key order, the key and the account link left out, March only.
    EXPECT_EQ(QString::fromUtf8(file.readAll().mid(3)).toStdString(),
              "Tarih;İşlem No;Tür;Gelir TL;Gelir Euro;Gelir USD;Gider TL;Gider Euro;Gider Usd;Açıklama\r\n"
              "01.03.2026;K-1;SATIŞ;1.234,50;10,00;0,00;0,00;0,00;0,00;peşin\r\n"
              "05.03.2026;K-2;KİRA;0,00;0,00;0,00;1.500,00;0,00;0,00;mart kirası\r\n");
    EXPECT_FALSE(modul.ds("Kasa2Excel")->isOpen());

    // Not confirmed: no export dialog.
    aktarimAraligi.onaylandi = false;
    olaylar.clear();
    komutlar->calistir(QStringLiteral("KasaKaytlarnKaydetVeriTransferiiin1"));
    EXPECT_EQ(olaylar, QStringList{"Ttarih_secim"});
}

// The open books follow the import's writes through the change notice: the
// command reads none of them again.
TEST_F(MainCommands, ImportsPrepareTheirWorkTableAndLeaveTheOpenBooksToTheChangeNotice)
{
    // The cash subsystem gives the staging tables their statements.
    TGlobalDataMod modul;
    // The datasets get their statements here because the cash subsystem that would set them is not
    // part of this test; without a statement the command could not open them.
    modul.ds("TEXIM")->setSql("SELECT * FROM work.exim ORDER BY SN");
    modul.ds("TEXIM2")->setSql("SELECT * FROM work.exim2 ORDER BY REC_ID");
    QWidget *kasa = auto_("TFRM_KASA");
    kasa->show();
    QWidget *banka = WindowRegistry::instance().onDemand(QStringLiteral("TBanka_modul"));
    banka->show();
    olaylar.clear();
    komutlar->calistir(QStringLiteral("ExceldenVerialimport1"));
    komutlar->calistir(QStringLiteral("BankadanBankayaVeriTransferi1"));
    // The " açık" suffix shows that each command had its staging dataset open before the dialog
    // ran. The list holds nothing else, although the cash and bank windows are both visible.
    EXPECT_EQ(olaylar, (QStringList{"Teximport açık", "Teximport2 açık"}));
    for (const char *table : {"exim", "exim2"})
        EXPECT_TRUE(QSqlQuery(db::connection()).exec(QStringLiteral("SELECT * FROM work.") + table)) << table;

    // The bank export waits until the bank book is closed.
    prompts.answer(prompt::Ok);
    olaylar.clear();
    komutlar->calistir(QStringLiteral("BankaKaytlarnKaydetVeriTransferiiin1"));
    EXPECT_EQ(prompts.last().text, "\r\nBanka Veri Giriş formunu kapatmanız gerekiyor!");
    // The range dialog was not shown, so the open bank book is checked before the user is asked
    // for dates.
    EXPECT_TRUE(olaylar.isEmpty());

    // The stock import window must not be open already.
    hepsiniGizle();
    komutlar->calistir(QStringLiteral("StokiinExceldenVerialimport1"));
    EXPECT_EQ(olaylar, QStringList{"show Tininex"});
    EXPECT_TRUE(QSqlQuery(db::connection()).exec("SELECT STOK_KODU FROM work.StokTMP"));
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("StokiinExceldenVerialimport1"));
    EXPECT_EQ(prompts.last().text, "\r\nFORM AÇIK.");

    // The stock browser gets its balance table made anew at each opening.
    olaylar.clear();
    komutlar->calistir(QStringLiteral("KaytlStoklarStokRaporlar1"));
    // A mark left in the table between two openings. The count of 0 at the end shows that the
    // second opening made the table anew and did not reuse it.
    exec("INSERT INTO work.bakiyerporu (STOKKODU) VALUES ('A1')");
    hepsiniGizle();
    komutlar->calistir(QStringLiteral("KaytlStoklarStokRaporlar1"));
    EXPECT_EQ(olaylar, (QStringList{"show Tstok_karti", "show Tstok_karti"}));
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM work.bakiyerporu") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(MainCommands, CommandsSetThePublicFieldsOfTheWindowsTheyOpen)
{
    secilecekCari = 42;
    const QString bugun = Clock::today().toString(Qt::ISODate);
    // Each expected line holds the fields as they were when the window was shown or run, so a
    // field set too late fails as well as a wrong one. Where a call or the finder comes first, its
    // line comes first too, as with "cari bul" before the report wizard on account 42.
    const struct { const char *item; QStringList seen; } cases[] = {
        {"YeniStokKart1", {"show Tyeni_stok_karti 0"}},
        {"YeniStokHareketiGiri1", {"show Tyeni_stok_hareketi Tag 1 0"}},
        {"YeniStokHareketik1", {"show Tyeni_stok_hareketi Tag 2 0"}},
        {"YeniFirmaeki1", {"Tfirmacekgirisi -1 0"}},
        {"YeniMterieki1", {"Tmustericekgirisi -1 0"}},
        {"FirmaekTrler1", {"Tfirma_cek_turleri 1"}},
        {"MteriekTrleri1", {"Tfirma_cek_turleri 0"}},
        {"ahsilatTediyeTasarm1", {"Ttahsilat_tediye_tasarim ayarlar"}},
        {"rsaliyeMakbuzAyarlar1", {"Ttahsilat_tediye_tasarim irsaliye_makbuz"}},
        {"BorluCariler1", {"prepareList 1 0", "show Tcari_listesi_b_a 1"}},
        {"KapalCariler2", {"prepareList 4 0", "show Tcari_listesi_b_a 4"}},
        {"ahsilEdilecekMteriekleri1", {"show Tcari_gruplu_rapor_vadeli 3"}},
        {"CariRaporSihirbaz1", {"cari bul", "show Tcari_rapor_sihirbazi 42"}},
        {"Kasazet1", {"show Tgenel_topmalar " + bugun + " " + bugun}},
        {"KasaYaplanlemleriDzenle1", {"Tkasa_aciklamalarini_duzelt 2"}},
        {"PersonelTakibi1", {"show TFRM_PERSONEL"}},
    };
    for (const auto &c : cases) {
        // Several items share a window, such as the two stock movement items, so without this the
        // second of them would find it open.
        hepsiniGizle();
        olaylar.clear();
        ASSERT_TRUE(komutlar->calistir(QString::fromLatin1(c.item))) << c.item;
        EXPECT_EQ(olaylar, c.seen) << c.item;
    }
}

TEST_F(MainCommands, CommandsThatFindTheirWindowAlreadyOpen)
{
    // Opens one window of each sort. The second loop partly uses other items on the same windows:
    // YeniStokHareketiGiri1 meets the window opened by YeniStokHareketik1, and denmiFirmaekleri1
    // the list opened by ahsilEdilmiMteriekleri1.
    for (const char *item : {"YeniStokKart1", "YeniStokHareketik1", "ahsilEdilmiMteriekleri1",
                             "CariRaporSihirbaz1", "PersonelTakibi1"}) {
        secilecekCari = 42;
        komutlar->calistir(QString::fromLatin1(item));
    }
    olaylar.clear();
    // Two answers for five commands, as only the stock card and the stock movement window refuse
    // with a message.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    secilecekCari = 7;
    for (const char *item : {"YeniStokKart1", "YeniStokHareketiGiri1", "denmiFirmaekleri1",
                             "CariRaporSihirbaz1", "PersonelTakibi1"})
        komutlar->calistir(QString::fromLatin1(item));
    EXPECT_EQ(prompts.texts(), (QStringList{"\r\nSTOK FORMU AÇIK.", "\r\nSTOK HAREKET FORMU AÇIK."}));
    // The cheque list rebuilds in place; the report wizard closes and opens
    // anew on the other account; the personnel window is left as it is.
    EXPECT_EQ(olaylar, (QStringList{"ppListx 2", "cari bul", "close Tcari_rapor_sihirbazi",
                                    "show Tcari_rapor_sihirbazi 7"}));

    // The cash book follows a description correction through the change
    // notice, not by the command.
    auto_("TFRM_KASA")->show();
    olaylar.clear();
    komutlar->calistir(QStringLiteral("KasaAklamalarnDzenle1"));
    EXPECT_EQ(olaylar, QStringList{"Tkasa_aciklamalarini_duzelt 1"});
}

TEST_F(MainCommands, WindowsThatStartUpMadeAreUsedNotMadeAgain)
{
    // The transaction types are opened, the two range dialogs run modally;
    // each is start-up's own instance, the range dialog keeping its choices.
    for (const char *cls : {"Tkasa_islem_turleri", "Ttarih_secim", "Ttarih_secimi_3"})
        auto_(cls)->setProperty("isaret", true);
    // Unconfirmed and cancelled answers make both dialog commands end right after the dialog, so
    // only the dialogs themselves are recorded.
    aktarimAraligi.onaylandi = false;
    kdvBas = QDate();
    for (const char *item : {"KasailemTrleri1", "BankaKaytlarnKaydetVeriTransferiiin1", "KDVTutarlar1"})
        komutlar->calistir(QString::fromLatin1(item));
    EXPECT_EQ(olaylar, (QStringList{"show Tkasa_islem_turleri *", "Ttarih_secim *", "Ttarih_secimi_3 *"}));
    // The registry keeps no further instance under this name, so the window shown was the start-up
    // one and no on-demand copy was made beside it.
    EXPECT_EQ(WindowRegistry::instance().kept(QStringLiteral("Tkasa_islem_turleri")), nullptr);
}

TEST_F(MainCommands, MissingSubsystemWindowSaysNotAvailableNamingTheItemEachTime)
{
    // The name has a command, but no window class is registered for it. The text carries an
    // ampersand as its mnemonic mark, which the message must leave out. The item is added after
    // the commands were bound, so its text has to be looked up when the command runs.
    window.menuBar()->addMenu(QStringLiteral("Teklif"))->addAction(QStringLiteral("Kayıtlı &Teklif Formları"))
        ->setObjectName(QStringLiteral("KaytlTeklifFormlar1"));
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("KaytlTeklifFormlar1"));
    komutlar->calistir(QStringLiteral("KaytlTeklifFormlar1"));
    // Two equal texts: the notice comes on each call and is not limited to the first.
    EXPECT_EQ(prompts.texts(), QStringList(2, "\r\n\"Kayıtlı Teklif Formları\" bu sürümde henüz bulunmuyor."));
}

// With no browser to start, a web item says so instead of doing nothing.
TEST_F(MainCommands, WebItemsSayWhenNoBrowserCanBeStarted)
{
    // The offscreen platform starts no browser.
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("Onlineyardm1"));
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(prompts.texts().first(),
              "\r\nSayfa açılamadı: bu bilgisayarda başlatılabilen bir web tarayıcısı bulunamadı.\r\n\r\n"
                  + UreticiSayfasi(QStringLiteral("Onlineyardm1")).toString());
}

TEST_F(MainCommands, SettingsAndThemeWaitUntilOtherWindowsAreClosed)
{
    QWidget *kasa = auto_("TFRM_KASA");
    kasa->show();
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("UyarSistemi1"));
    komutlar->calistir(QStringLiteral("ToolButton34"));
    EXPECT_EQ(prompts.texts(),
              (QStringList{"\r\nGenel ayarlara geçmeden önce açık olan\r\nkayıt formlarını lütfen kapayınız.",
                           "\r\nStil seçim formuna geçmeden önce açık olan\r\nkayıt formlarını lütfen "
                           "kapayınız."}));
    kasa->hide();
    // Once the cash book is hidden the check passes: hidden windows still exist, as the start-up
    // ones do throughout, but do not count as open.
    EXPECT_TRUE(AcikFormKontrolu(&window, "x"));

    // The record-count popup, a frameless tool window over the main one,
    // counts while it shows.
    Tkayit_sayi_kontrol sayilar(&window);
    sayilar.show();
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(AcikFormKontrolu(&window, "x"));
    sayilar.hide();
    EXPECT_TRUE(AcikFormKontrolu(&window, "x"));
}

TEST_F(MainCommands, BulkStockSetsKindCaptionAndLabel)
{
    komutlar->calistir(QStringLiteral("ToolButton22"));
    komutlar->calistir(QStringLiteral("opluStokk1"));
    // The two items share one dialog: 0 is the bulk entry with the seller's label, 1 the bulk
    // issue with the buyer's.
    EXPECT_EQ(olaylar, (QStringList{"0 Toplu Stok Girişi Satıcı", "1 Toplu Stok Çıkışı Alıcı"}));
}

TEST_F(MainCommands, HelpItemsOpenTheMakersPagesInTheBrowser)
{
    // While this object exists the requested pages are collected in its list, so no browser is
    // needed and no "could not open" message is expected.
    OpenedUrls tarayici;
    const char *items[] = {"Tembrik1", "TembrikForum1", "Hatalarvezmleri1", "SrmYenilikleri1", "s1",
                           "ALVENAnlatmVideolar1", "UzakMasastbalantProgram1", "BirsteimnerimSorunumvar1",
                           "Onlineyardm1"};
    for (const char *item : items)
        komutlar->calistir(QString::fromLatin1(item));
    ASSERT_EQ(tarayici.urls.size(), std::size(items));
    QStringList sayfalar;
    for (const QUrl &url : tarayici.urls)
        sayfalar << url.toString();
    // Removing duplicates must leave the count unchanged, so two items that led to the same page
    // would fail here.
    sayfalar.removeDuplicates();
    EXPECT_EQ(sayfalar.size(), tarayici.urls.size()) << sayfalar.join(' ').toStdString();

    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("VTYOl1"));
    EXPECT_EQ(prompts.last().text, VtYolMetni());
}

TEST_F(MainCommands, EveryItemOfTheWindowHasACommand)
{
    // komutVar only asks whether a name has a command and runs nothing, so names can be listed
    // here without windows or prepared answers.
    for (const char *name :
         {"KasaKaytSihirbaz1", "KasaGrafik1", "YeniStokKart1", "StokGirikGrafik1", "CariRaporSihirbaz1",
          "KapalCariler2", "ahsilEdilmiMteriekleri1", "YeniSatrsaliyesi1", "rnTeslimTakibi1", "YeniMterieki1",
          "SerbestDvizDnm1", "StokDepoTanmlar1", "ListeTanmlar1", "StokiinExceldenVerialimport1",
          "CariVerileriniExceleaktarveritransferiiin1", "rsaliyeMakbuzAyarlar1", "teksip1", "VTYOl1",
          "HAKKINDA1", "UzakMasastbalantProgram1", "Onlineyardm1", "ToolButton29", "ToolButton19",
          "ToolButton26", "KapalCariler1"})
        EXPECT_TRUE(komutlar->komutVar(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(komutlar->komutVar("DetaylKurTakibi1"));
    // Both folders appear twice, first under the "myses." names and then under the plain ones, and
    // the same two globals supply both pairs.
    EXPECT_EQ(VtYolMetni(), "myses.PrivateDir : " + PrivateDir + "\r\nmyses.NetFileDir : " + NetFileDir +
                                "\r\nPrivateDir : " + PrivateDir + "\r\nNetFileDir : " + NetFileDir);
}

} // namespace


// The main window's commands on a small window of the items' names: the
// fields and calls each command makes on windows registered here under the
// later subsystems' class names, and the core jobs on a real database.
#include "core/main_commands.h"

#include "core/contracts/cari.h"
#include "core/contracts/fatura.h"
#include "core/contracts/kasa.h"
#include "core/contracts/stok.h"
#include "core/frm_genel_ayarlar.h"
#include "core/frm_tanimlar.h"
#include "core/globals.h"
#include "core/window_registry.h"
#include "platform/db/session.h"
#include "platform/inifile.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The windows below append to this one list, so a test can check which calls were made, with which
// values and in which order. It is global because the registry builds the windows itself and gives
// a test no chance to pass them anything. SetUp empties it, and tests clear it between steps.
QStringList olaylar;  // what the test windows saw

// Logs from the show event, so an entry means the window really became visible. Showing one that
// is already visible adds nothing.
class Pencere : public QWidget {
public:
    explicit Pencere(const char *name) : m_name(QString::fromLatin1(name)) {}

protected:
    void showEvent(QShowEvent *) override { olaylar << QStringLiteral("show ") + m_name; }

private:
    QString m_name;
};

// The registry is given only a class, with no constructor arguments, so the name has to be part of
// the type.
template <const char *Name>
class Basit : public Pencere {
public:
    Basit() : Pencere(Name) {}
};

// Named arrays with static storage, because a string literal can't be a template argument.
constexpr char kDovizKur[] = "Tdoviz_kur";
constexpr char kKasa[] = "TFRM_KASA";
constexpr char kBanka[] = "TBanka_modul";

// Starts as EDIT__, so a test that finds NEW__ knows the command set it.
class CariKrt : public Pencere, public contracts::Tcari_krt {
public:
    CariKrt() : Pencere("Tcari_krt") { CKKDRM = EDIT__; }
};

// The account id the finder hands back, where -1 stands for nothing chosen. It is read when exec()
// runs, so a test sets it before the command.
qint32 secilecekCari = -1;
// Returns at once instead of opening a modal loop. The result is Accepted even for id -1, so the
// command has to look at scID to see that nothing was chosen.
class CariBul : public QDialog, public contracts::Thizli_cari_bul {
public:
    int exec() override
    {
        scID = secilecekCari;
        scCK = QStringLiteral("120.01");
        scCU = QStringLiteral("ÇELİK A.Ş.");
        olaylar << QStringLiteral("cari bul");
        return Accepted;
    }
};

// The fields are logged at exec(), so only values the command set before opening the dialog are
// seen.
class CariHareketEkle : public QDialog, public contracts::Tcarihareketekle {
public:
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
        // The two texts go in through one arg call, so a percent sign in one is not taken for a
        // place marker.
        olaylar << QStringLiteral("Tcarihareketekle2 %1 %2 %3").arg(cID).arg(cNum, cTU);
        return Accepted;
    }
};

// Makes the group editor add a group, as a user would before closing it.
bool grupEkle = false;
// Overrides exec() of the group window so that nothing waits for input. With grupEkle set, the
// insert is done before it returns, and the command finds a group when it looks again.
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

// What degisti_mi answers. True is the answer for an invoice without changes, false for one with
// unsaved changes, the reverse of what the method's name suggests.
bool degisiklikYok = true;
class FaturaDetay : public Pencere, public contracts::BelgeDuzenleyici {
public:
    FaturaDetay() : Pencere("Tcari_fatura_detay") {}
    bool degisti_mi() override { return degisiklikYok; }
    // The two bools are written as 0 or 1, so a log line reads account, k, s, kind, for example
    // "-1 0 0 -2".
    void yeni_fatura_kaydi(qint32 c, bool k, bool s, qint16 t) override
    {
        olaylar << QStringLiteral("yeni_fatura_kaydi %1 %2 %3 %4").arg(c).arg(k).arg(s).arg(t);
    }
};

// The range the date dialog returns. An invalid start date makes it behave as cancelled.
QDate kdvBas, kdvBit;
// It implements no contract, so its dates can be reached only through child widgets named "ba" and
// "bi".
class TarihSecimi3 : public QDialog {
public:
    TarihSecimi3()
    {
        auto *ba = new QDateEdit(this);
        ba->setObjectName(QStringLiteral("ba"));
        auto *bi = new QDateEdit(this);
        bi->setObjectName(QStringLiteral("bi"));
    }
    int exec() override
    {
        // Set in exec() rather than in the constructor, so the test's range replaces any dates the
        // command put there first.
        findChild<QDateEdit *>(QStringLiteral("ba"))->setDate(kdvBas);
        findChild<QDateEdit *>(QStringLiteral("bi"))->setDate(kdvBit);
        return kdvBas.isValid() ? Accepted : Rejected;
    }
};

class HizliHareket : public QDialog, public contracts::Tyeni_hizli_hareket {
public:
    // The command has to find the label by its object name to set its text. The dialog owns it as
    // its parent.
    HizliHareket() { (new QLabel(this))->setObjectName(QStringLiteral("Label3")); }
    int exec() override
    {
        olaylar << QStringLiteral("%1 %2 %3").arg(hareket_tipi).arg(windowTitle(),
                                                                    findChild<QLabel *>()->text());
        return Accepted;
    }
};

// TearDown unregisters by this list, so a class added in SetUp needs its name here too, or its
// registration outlives the test.
const QStringList kSiniflar = {
    "Tdoviz_kur", "TFRM_KASA", "TBanka_modul", "Tcari_krt", "Thizli_cari_bul", "Tcarihareketekle",
    "Tcarihareketekle2", "Tmusteri_grup_tanimlari", "Tcari_fatura_detay", "Ttarih_secimi_3",
    "Tyeni_hizli_hareket", "Tkasa_kayit_sihirbazi"};

// The members are destroyed in reverse order after TearDown: the main window first, the temporary
// folder last.
struct MainCommands : ::testing::Test {
    ProgramFolder folder;
    ScriptedPrompts prompts;
    QMainWindow window;
    AnaKomutlar *komutlar = nullptr;

    // A failed assertion leaves only this helper, not the test that called it, so the test carries
    // on with the failure recorded.
    static void exec(const QString &sql)
    {
        QSqlQuery q(db::connection());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    void SetUp() override
    {
        const QString root = folder.file(QStringLiteral("dbs/"));
        // The order is fixed: the system file has to exist before the session opens on it, and the
        // company needs the open session before its tables can be made.
        ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
        ASSERT_TRUE(db::session().open(root, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(db::session().createCompany(root + "1/"));
        // The columns the commands read, as the company schema has them.
        for (const char *sql :
             {"CREATE TABLE Para_Kuru (SN INTEGER PRIMARY KEY AUTOINCREMENT, KAYIT_TARIHI TEXT, DM REAL, USD REAL)",
              "CREATE TABLE cari_gruplari (GRP_ID INTEGER PRIMARY KEY AUTOINCREMENT, GRUPADI VARCHAR(30), ACIKLAMA VARCHAR(40))",
              "CREATE TABLE Firma_Banka_Bilgileri (RID INTEGER PRIMARY KEY AUTOINCREMENT, BANKA_ADI VARCHAR(30))",
              "CREATE TABLE cari_hareketleri_araci (CHID INTEGER, FATURA_TARIHI TEXT, KDV REAL, A_S INTEGER, FTR INTEGER)"})
            exec(QString::fromLatin1(sql));

        auto &reg = WindowRegistry::instance();
        // The registry is one instance for the whole process, so windows left from before are
        // dropped before these classes are added.
        reg.destroyAll();
        reg.resetReported();
        reg.add<Basit<kDovizKur>>(QStringLiteral("Tdoviz_kur"));
        reg.add<Basit<kKasa>>(QStringLiteral("TFRM_KASA"));
        reg.add<Basit<kBanka>>(QStringLiteral("TBanka_modul"));
        reg.add<CariKrt>(QStringLiteral("Tcari_krt"));
        reg.add<CariBul>(QStringLiteral("Thizli_cari_bul"));
        reg.add<CariHareketEkle>(QStringLiteral("Tcarihareketekle"));
        reg.add<CariHareketEkle2>(QStringLiteral("Tcarihareketekle2"));
        reg.add<GrupEditoru>(QStringLiteral("Tmusteri_grup_tanimlari"));
        reg.add<FaturaDetay>(QStringLiteral("Tcari_fatura_detay"));
        reg.add<TarihSecimi3>(QStringLiteral("Ttarih_secimi_3"));
        reg.add<HizliHareket>(QStringLiteral("Tyeni_hizli_hareket"));
        // Runs after the last add, so that the classes made at start-up exist when a test asks
        // auto_ for them.
        reg.createAutoCreated();

        // The items the guards look at, by the main window's names.
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Cari İşlemleri"));
        // The object name is what links an action to a command. Only these four items exist here,
        // and the tests show that a command without an action of its own, such as ToolButton7,
        // still runs.
        for (const char *name : {"YeniCariKart1", "YeniCariHareketi1", "YeniCariHareketiTahsilat1",
                                 "YeniCariHareketitaksitli1"})
            menu->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
        komutlar = AnaKomutlariBagla(&window);
        // Cleared last, so the log starts with the test's own steps. The flags are globals as well
        // and would keep the previous test's values.
        olaylar.clear();
        secilecekCari = -1;
        grupEkle = false;
        degisiklikYok = true;
        kdvBas = kdvBit = QDate();
    }

    void TearDown() override
    {
        // Removes the settings window some tests open through GenelAyarlar, so that a box ticked
        // in one test does not reach the next.
        delete genel_ayarlar_formu;
        auto &reg = WindowRegistry::instance();
        // Windows go before their classes, and both before the session closes, as a window may
        // still use the database while it is destroyed.
        reg.destroyAll();
        for (const QString &name : kSiniflar)
            reg.remove(name);
        reg.resetReported();
        db::session().close();
    }

    // Gives null when the registry holds no such window, so callers check the result or the cast
    // made from it.
    QWidget *auto_(const char *cls) { return qobject_cast<QWidget *>(WindowRegistry::instance().autoCreated(cls)); }
};

TEST_F(MainCommands, RateCheckOpensTheRatesWindowWhileParaKuruIsEmpty)
{
    prompts.answer(prompt::Ok);
    ASSERT_TRUE(komutlar->calistir(QStringLiteral("ToolButton1")));  // same as F5's item
    EXPECT_EQ(prompts.last().caption, "Dikkat");
    EXPECT_EQ(prompts.last().text, "Kayıtlı hiçbir kur yok.\r\n\r\nYeni kur kaydı için kur giriş "
                                   "sayfasına geçilecek.");
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
    EXPECT_EQ(olaylar, QStringList{"show Tdoviz_kur"});

    // One row in Para_Kuru is enough: the next command opens its window directly, and the prompt
    // count stays at 1.
    exec("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES ('2026-12-11', 36.5, 34.2)");
    olaylar.clear();
    komutlar->calistir(QStringLiteral("KasaGiriklemleri1"));
    EXPECT_EQ(olaylar, QStringList{"show TFRM_KASA"});
    EXPECT_EQ(prompts.asked().size(), 1u);
}

// Three runs that build on each other: no group, a group added in the editor, then the same
// command with the card still open.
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
    // Hands back the window the command opened, not a new one, so its CKKDRM can be checked.
    auto *kart = dynamic_cast<CariKrt *>(WindowRegistry::instance().onDemand(QStringLiteral("Tcari_krt")));
    ASSERT_TRUE(kart);
    EXPECT_EQ(kart->CKKDRM, NEW__);

    // Already open: refused, and a disabled item does nothing at all.
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("YeniCariKart1"));
    EXPECT_EQ(prompts.last().text, "\r\nYENİ CARİ FORMU AÇIK.");
    // The tool button has no action here. It follows the menu item of the same command, so
    // disabling that item stops the button as well.
    window.findChild<QAction *>(QStringLiteral("YeniCariKart1"))->setEnabled(false);
    const size_t asked = prompts.asked().size();
    komutlar->calistir(QStringLiteral("ToolButton5"));
    EXPECT_EQ(prompts.asked().size(), asked);
}

TEST_F(MainCommands, MovementEntriesTakeTheChosenAccountAndTheirKind)
{
    // Nothing chosen in the finder: no entry window.
    komutlar->calistir(QStringLiteral("YeniCariHareketi1"));
    EXPECT_EQ(olaylar, QStringList{"cari bul"});

    // From here on the finder reports account 42, which has to appear in each entry window.
    secilecekCari = 42;
    // The numbers after the class name are cariID, cKD and islSekli. The last tells the entries
    // apart: 0 for the general one, 2 for Tahsilat, 3 for Tediye. The instalment entry opens the
    // other dialog, which takes the account's code and title as well.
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
    komutlar->calistir(QStringLiteral("YeniCariHareketiTediye1"));
    // Empty means that even the finder was not opened, so the guard is checked before anything
    // else.
    EXPECT_TRUE(olaylar.isEmpty());
}

TEST_F(MainCommands, NewInvoiceKeepsAnOpenInvoiceWithChangesWhenTheUserStops)
{
    QWidget *editor = auto_("Tcari_fatura_detay");
    // The fields belong to the contract, which is not a QWidget, so a dynamic_cast crosses over to
    // that base.
    auto *fatura = dynamic_cast<FaturaDetay *>(editor);
    ASSERT_TRUE(fatura);
    // Unticked, the finder is not opened and the account stays at -1.
    GenelAyarlar().fat_cari_sec->setChecked(false);

    // Hidden editor: fields set, then shown.
    komutlar->calistir(QStringLiteral("ToolButton27"));
    // A hidden editor is only shown. The yeni_fatura_kaydi call is made when it is already
    // visible.
    EXPECT_EQ(olaylar, QStringList{"show Tcari_fatura_detay"});
    EXPECT_EQ(fatura->_A_S, 1);
    EXPECT_EQ(fatura->_cariID, -1);

    // Visible with unsaved changes: Yes stops, No starts the new one.
    degisiklikYok = false;
    fatura->_A_S = 1;
    // The question is whether to stop, so Yes keeps the open invoice and No goes on. No is also
    // the default button.
    prompts.answer(prompt::Yes);
    olaylar.clear();
    komutlar->calistir(QStringLiteral("YeniSatadeFaturas1"));
    EXPECT_EQ(prompts.last().text,
              "\r\nAktif fatura kaydında değişiklikler olmuş. \r\n\r\nİşlem durdurulsun mu?\r\n");
    EXPECT_EQ(prompts.last().defaultButton, prompt::No);
    EXPECT_TRUE(olaylar.isEmpty());
    // A refused command must not have touched the fields, or the open invoice would change its
    // kind.
    EXPECT_EQ(fatura->_A_S, 1);

    prompts.answer(prompt::No);
    komutlar->calistir(QStringLiteral("YeniSatadeFaturas1"));
    EXPECT_EQ(olaylar, QStringList{"yeni_fatura_kaydi -1 0 0 -2"});
    // Kind -2 is the value the VAT test below counts as a sale return.
    EXPECT_EQ(fatura->_A_S, -2);

    // With fat_cari_sec the account chosen in the finder is preset.
    GenelAyarlar().fat_cari_sec->setChecked(true);
    secilecekCari = 42;
    olaylar.clear();
    // The editor still reports changes, so the question comes again and needs its answer.
    prompts.answer(prompt::No);
    komutlar->calistir(QStringLiteral("YeniAlFaturas1"));
    EXPECT_EQ(olaylar, (QStringList{"cari bul", "yeni_fatura_kaydi 42 0 0 1"}));
    EXPECT_EQ(fatura->_cariID, 42);
}

// The columns are CHID, date, KDV, A_S and FTR. A_S picks the total: 1 purchase, 2 sale, -1
// purchase return, -2 sale return. Both ends of the range count, since rows dated the 1st and the
// 31st are in the sums, and a row with FTR 0 is left out.
TEST_F(MainCommands, VatSummaryOverInvoicesOfTheRange)
{
    exec("INSERT INTO cari_hareketleri_araci VALUES "
         "(1, '2026-03-01', 180.123456, 1, 1), (2, '2026-03-15', 20, 1, 1),"   // purchases
         "(3, '2026-03-10', 1000.5, 2, 1), (4, '2026-03-31', 50, -1, 1),"      // sale, purchase return
         "(5, '2026-03-05', 7, -2, 1),"                                        // sale return
         "(6, '2026-04-01', 999, 1, 1), (7, '2026-03-02', 999, 2, 0)");        // outside, not an invoice
    KdvToplamlari t;
    ASSERT_TRUE(KDV_TOP(QDate(2026, 3, 1), QDate(2026, 3, 31), t));
    // 180.123456 + 20 = 200.123456, rounded to four decimals.
    EXPECT_DOUBLE_EQ(t.alis, 200.1235);
    EXPECT_DOUBLE_EQ(t.satis, 1000.5);
    EXPECT_DOUBLE_EQ(t.alisIade, 50);
    EXPECT_DOUBLE_EQ(t.satisIade, 7);

    kdvBas = QDate(2026, 3, 1);
    kdvBit = QDate(2026, 3, 31);
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("KDVTutarlar1"));
    // The difference is net purchases less net sales: (200.1235 - 50) - (1000.5 - 7) = 150.1235 -
    // 993.5 = -843.3765, shown as -843,38. Thousands take a dot and decimals a comma.
    EXPECT_EQ(prompts.last().text, "Alış Faturaları KDV Toplamı: 200,12\r\n"
                                   "Satış Faturaları KDV Toplamı: 1.000,50\r\n\r\n"
                                   "Alış İade Faturaları KDV Toplamı: 50,00\r\n"
                                   "Satış İade Faturaları KDV Toplamı: 7,00\r\n\r\n"
                                   "Fark : -843,38");

    // A range without invoices sums to 0 everywhere.
    ASSERT_TRUE(KDV_TOP(QDate(2025, 1, 1), QDate(2025, 1, 31), t));
    // t still holds the March totals at this point, so zeros also show that KDV_TOP overwrites
    // what it is given.
    EXPECT_EQ(t.alis + t.satis + t.alisIade + t.satisIade, 0.0);
    // The format writes no digit before the comma for zero, hence ",00".
    EXPECT_TRUE(KdvOzetMetni(t).endsWith("Fark : ,00")) << KdvOzetMetni(t).toStdString();

    // A cancelled range asks nothing further.
    kdvBas = QDate();
    // The invalid start date makes the dialog return Rejected, so no summary may follow and no
    // answer is queued for one.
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

    // Two answers in the order they are needed: Yes to the question, Ok to the notice that the
    // file is gone.
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("GridAyarlarnSfrla1"));
    EXPECT_FALSE(QFile::exists(file));
    // The prompts were not cleared in between, so the question of the refused run is listed first.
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
    // A shell script takes the program's place and writes each argument in brackets on its own
    // line, so blanks inside an argument stay visible. It writes to args.tmp and renames that at
    // the end, so args.txt is complete as soon as it exists.
    folder.writeFile("Pelsor.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
                                   "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
    // Without the execute permission the script could not be started.
    QFile::setPermissions(folder.file("Pelsor.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program runs on its own after the command returns, so this waits up to 100 times 20 ms
    // for the file. It then removes it, or the next call would read the old arguments.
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

    // The stored session: split into arguments, no shell sees it.
    IniFile(AppDir + "Ayarlar.ini")
        .writeString("AYARLAR", "sms_son_oturum", "toplu \"son oturum\" $(touch hacked)");
    komutlar->calistir(QStringLiteral("SonTopluSMSGnderisi1"));
    // The quotes hold "son oturum" together as one argument. The $(...) text is split at its blank
    // like any other and arrives unexpanded, so no file named hacked is made.
    EXPECT_EQ(argsSeen(), "[toplu]\n[son oturum]\n[$(touch]\n[hacked)]\n");
    EXPECT_FALSE(QFile::exists(folder.file("hacked")));

    // An empty stored session is reported to the user, and the program is not started.
    IniFile(AppDir + "Ayarlar.ini").writeString("AYARLAR", "sms_son_oturum", "");
    prompts.answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("SonTopluSMSGnderisi1"));
    EXPECT_EQ(prompts.last().text, "\r\nOturum bilgisi yok !");
    EXPECT_EQ(prompts.last().caption, "Dikkat");

    // With the program gone, the command names the file it looked for.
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
    // he is the height and we the width, while QSize takes the width first. The first case writes
    // nothing and gets the default, so it has to stay first, as later cases leave their values in
    // the file. Height 510 is below the default 514 and width 800 below 810, and either gives an
    // invalid QSize.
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
    // Replaces the 600 and 800 left by the last case, which would give no usable size.
    IniFile(AppDir + "Ayarlar.ini").writeString("banka", "banka_he", "700");
    IniFile(AppDir + "Ayarlar.ini").writeString("banka", "banka_we", "850");
    komutlar->calistir(QStringLiteral("BankaGirik1"));
    QWidget *banka = WindowRegistry::instance().onDemand(QStringLiteral("TBanka_modul"));
    ASSERT_TRUE(banka && banka->isVisible());
    // Height 700 and width 850 both exceed the defaults, so the window takes them as they are.
    EXPECT_EQ(banka->size(), QSize(850, 700));
}

TEST_F(MainCommands, ImportWorkTablesAndExportStatements)
{
    // The schema's own statement by default.
    EXPECT_TRUE(IsTablosuKur("exim2", komutlar->kancalar.isTablosuSql("exim2")));
    // Succeeds only if the built table has these three columns, whatever else the statement
    // creates.
    ASSERT_TRUE(QSqlQuery(db::connection()).exec("SELECT REC_ID, GIRIS, CTIP FROM work.exim2"));

    // Replaces the statement source: exim2 gets SQL with an unclosed bracket, so that building it
    // fails, while other tables get a valid statement.
    komutlar->kancalar.isTablosuSql = [](const QString &table) {
        if (table == "exim2")
            return QStringList{"CREATE TABLE work.exim2 (REC_ID INTEGER, TARIH BOGUS("};
        return QStringList{"CREATE TABLE work." + table + " (SN INTEGER PRIMARY KEY, ACIKLAMA VARCHAR(100))"};
    };
    // An older table of the same name with another column. If it were kept, the SELECT of SN and
    // ACIKLAMA below would fail.
    exec("CREATE TABLE work.exim (OLD INTEGER)");
    EXPECT_TRUE(IsTablosuKur("exim", komutlar->kancalar.isTablosuSql("exim")));
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec("SELECT SN, ACIKLAMA FROM work.exim"));  // made anew

    prompts.answer(prompt::Ok);
    // The command takes its statement from the replaced hook, and the error it shows ends with the
    // SQL that failed.
    komutlar->calistir(QStringLiteral("BankadanBankayaVeriTransferi1"));
    EXPECT_TRUE(prompts.last().text.endsWith("\r\n\r\nCREATE TABLE work.exim2 (REC_ID INTEGER, TARIH BOGUS("))
        << prompts.last().text.toStdString();
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);

    // With false the range limits the rows, both days included, and dates are written year first.
    // With true the dates are ignored and the whole table is selected.
    EXPECT_EQ(KasaAktarimSql(false, QDate(2026, 1, 2), QDate(2026, 2, 3)),
              "Select * from Kasam\nWhere (TARIH >= '2026-01-02') and (TARIH <= '2026-02-03')");
    EXPECT_EQ(KasaAktarimSql(true, QDate(2026, 1, 2), QDate(2026, 2, 3)), "Select * from Kasam");
    EXPECT_EQ(BankaAktarimSql(false, QDate(2026, 1, 2), QDate(2026, 2, 3)),
              "select * from banka\nWHERE (TARIH >= '2026-01-02') and (TARIH <= '2026-02-03')");
}

TEST_F(MainCommands, MissingSubsystemWindowSaysNotAvailable)
{
    prompts.answer(prompt::Ok);
    // SetUp registers no class for this item, so the command reports the class name instead of
    // opening anything.
    komutlar->calistir(QStringLiteral("KaytlTeklifFormlar1"));
    EXPECT_EQ(prompts.last().text, "\r\nTteklif_formlari penceresi bu sürümde henüz bulunmuyor.");
}

TEST_F(MainCommands, SettingsAndThemeWaitUntilOtherWindowsAreClosed)
{
    QWidget *kasa = auto_("TFRM_KASA");
    // One visible window is enough to hold back both commands, each with its own message, hence
    // two answers.
    kasa->show();
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    komutlar->calistir(QStringLiteral("UyarSistemi1"));
    komutlar->calistir(QStringLiteral("ToolButton34"));
    EXPECT_EQ(prompts.texts(),
              (QStringList{"\r\nGenel ayarlara geçmeden önce açık olan\r\nkayıt formlarını lütfen kapayınız.",
                           "\r\nStil seçim formuna geçmeden önce açık olan\r\nkayıt formlarını lütfen "
                           "kapayınız."}));
    kasa->hide();
    // A hidden window no longer counts as open, although it still exists.
    EXPECT_TRUE(AcikFormKontrolu(&window, "x"));
}

TEST_F(MainCommands, BulkStockSetsKindCaptionAndLabel)
{
    komutlar->calistir(QStringLiteral("ToolButton22"));
    komutlar->calistir(QStringLiteral("opluStokk1"));
    // The first number is hareket_tipi: 0 for stock coming in, with the seller in Label3, and 1
    // for stock going out, with the buyer.
    EXPECT_EQ(olaylar, (QStringList{"0 Toplu Stok Girişi Satıcı", "1 Toplu Stok Çıkışı Alıcı"}));
}

TEST_F(MainCommands, EveryItemOfTheWindowHasACommand)
{
    // komutVar only asks whether a name has a command and runs none of them, so no windows or
    // prompts are needed for this list.
    for (const char *name :
         {"KasaKaytSihirbaz1", "KasaGrafik1", "YeniStokKart1", "StokGirikGrafik1", "CariRaporSihirbaz1",
          "KapalCariler2", "ahsilEdilmiMteriekleri1", "YeniSatrsaliyesi1", "rnTeslimTakibi1", "YeniMterieki1",
          "SerbestDvizDnm1", "StokDepoTanmlar1", "ListeTanmlar1", "StokiinExceldenVerialimport1",
          "CariVerileriniExceleaktarveritransferiiin1", "rsaliyeMakbuzAyarlar1", "teksip1", "VTYOl1",
          "HAKKINDA1", "UzakMasastbalantProgram1", "Onlineyardm1", "ToolButton29", "ToolButton19",
          "ToolButton26", "KapalCariler1"})
        EXPECT_TRUE(komutlar->komutVar(QString::fromLatin1(name))) << name;
    // This item has no command, which also shows that komutVar does not answer true to just any
    // name.
    EXPECT_FALSE(komutlar->komutVar("DetaylKurTakibi1"));
    // The same two folders appear twice under different labels, both times taken from the
    // PrivateDir and NetFileDir globals.
    EXPECT_EQ(VtYolMetni(), "myses.PrivateDir : " + PrivateDir + "\r\nmyses.NetFileDir : " + NetFileDir +
                                "\r\nPrivateDir : " + PrivateDir + "\r\nNetFileDir : " + NetFileDir);
}

} // namespace

// The cheque windows on Qt's offscreen platform over a real company: the
// two entry windows and the cash dialog typed as a user types, the state
// names typed into their grid and picked, the tracking window's counts,
// search-while-typing and the delete key without its right.
#include "cheques/cheques.h"
#include "cheques/ui/cek_girisi.h"
#include "cheques/ui/cek_kasa_dialog.h"
#include "cheques/ui/cek_raporozel.h"
#include "cheques/ui/cek_vadesi_dolan.h"
#include "cheques/ui/cekformu.h"
#include "cheques/ui/cheque_windows.h"
#include "cheques/ui/firma_cek_turleri.h"
#include "cheques/ui/cheque_window_fixture.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "platform/db/dataset.h"
#include "support/key_steps.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <memory>


TEST_F(ChequeWindow, FirmChequeTypedAndSaved)
{
    Tfirmacekgirisi w;
    showActive(w);
    EXPECT_EQ(w.windowTitle(), "FİRMA ÇEK GİRİŞİ [YENİ KAYIT]");
    EXPECT_FALSE(w.KASAYAISLE->isVisible());
    EXPECT_EQ(w.state->text(), "ÖDENMEDİ");
    ASSERT_EQ(focusedName(), "VADE_TARIHI");
    typeSteps({"=01042024", "Enter"});
    ASSERT_EQ(focusedName(), "CEK_TUTARI");
    typeSteps({"=-1250,50", "Enter"});
    ASSERT_EQ(focusedName(), "BANKA_ADI");
    typeSteps({"=ZİRAAT", "Enter", "=MERKEZ", "Enter", "=TR12", "Enter", "=A-1", "Enter", "=TEDARİKÇİ"});
    ScriptedPrompts prompts;
    prompts.answer(prompt::No);
    key(Qt::Key_F2);
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi TAMAMLANDI.\r\n\r\nYeni ÇEK KAYDI oluşturulsun mu?");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.cKD, EDIT__);
    EXPECT_EQ(count("firma_cek", QStringLiteral("OTO_SN = %1 AND VADE_TARIHI = '2024-04-01' AND CEK_TUTARI = -1250.5 "
                                                "AND BANKA_ADI = 'ZİRAAT' AND BANKA_SUBESI = 'MERKEZ' AND HESAP_NUMARASI "
                                                "= 'TR12' AND CEK_NUMARASI = 'A-1' AND CEKI_ALAN = 'TEDARİKÇİ' AND "
                                                "CEK_DURUMU = 'ÖDENMEDİ' AND PARATURU = 'TL' AND MODUL_ID = -1 AND DRM = 0")
                                     .arg(w.mrid)),
              1);
}

TEST_F(ChequeWindow, CustomerChequeTypedWithItsBankData)
{
    Tmustericekgirisi w;
    showActive(w);
    EXPECT_EQ(w.state->text(), "PORTFÖYDE");
    EXPECT_FALSE(w.collectionPanel->isVisible());
    typeSteps({"=15032024", "Enter", "=300", "Enter", "=M-9"});
    w.DBEdit5->setFocus();
    // An apostrophe is kept as typed in the holder and the drawer.
    typeSteps({"=Ahmet'in Bakkalı", "Enter", "=İŞ BANKASI", "Enter", "=KADIKÖY", "Enter", "=55", "Enter"});
    ASSERT_EQ(focusedName(), "KESIDECI");
    typeSteps({"=Ahmet'in Bakkalı"});
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    key(Qt::Key_F2);
    // Yes: a new cheque in the same window.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.mrid, -1);
    EXPECT_EQ(w.DBEdit5->text(), QString());
    EXPECT_EQ(focusedName(), "VADE_TARIHI");
    EXPECT_EQ(count("musteri_cek", "CEK_NUMARASI = 'M-9' AND HESAPSAHIBI = 'Ahmet''in Bakkalı' AND "
                                   "KESIDECI = 'Ahmet''in Bakkalı' AND BANKASI = 'İŞ BANKASI' AND "
                                   "CEK_TUTARI = 300 AND CEK_DURUM = 'PORTFÖYDE' AND CEK_CIROLU = 0"),
              1);
    EXPECT_EQ(count("musteri_bilgileri", "ADI_SOYADI = 'Ahmet''in Bakkalı' AND BANKA_ADI = 'İŞ BANKASI' AND "
                                         "SUBESI = 'KADIKÖY' AND HESAP_NO = '55'"),
              1);
    w.close();

    // The tracking list finds it by the drawer typed with its apostrophe.
    customerCheque("PORTFÖYDE", "TL", 5, today());
    Tcekformu tracking;
    showActive(tracking);
    tracking.customerToggle->click();
    const auto shown = [&tracking] { return tracking.Label5->text(); };
    EXPECT_EQ(counted(shown), "Gösterilen Çek Sayısı :2");
    tracking.page[1].fields->setCurrentIndex(11);  // Kesideci
    tracking.page[1].text->setFocus();
    typeSteps({"=Ahmet'in"});
    EXPECT_EQ(counted(shown), "Gösterilen Çek Sayısı :1");
}

namespace {

// Keys typed faster than the window takes them: all queued at once, each
// taken by whatever has the keyboard when its turn comes, as the window
// system hands them on; '\r' is Enter.
void typeAhead(QWidget *window, const QString &keys)
{
    for (const QChar c : keys) {
        const int key = c == QLatin1Char('\r') ? Qt::Key_Return : c.toUpper().unicode();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(window->windowHandle(), new QKeyEvent(type, key, Qt::NoModifier, QString(c)));
    }
    QCoreApplication::processEvents();
}

// Notes where the keyboard was at each prompt, and types on while it is up.
class PromptsWithFocus : public ScriptedPrompts {
public:
    using ScriptedPrompts::answer;
    prompt::Answer answer(const prompt::Request &request) override
    {
        focusAt << focusedName();
        if (whileUp)
            std::exchange(whileUp, {})();
        return ScriptedPrompts::answer(request);
    }
    QStringList focusAt;
    std::function<void()> whileUp;
};

} // namespace

// A due date that is no day is refused before the keyboard leaves its box,
// however it leaves, and what is typed on meanwhile goes into the date box,
// never into the refusal or the fields after it. Typed at speed,
// "31.02.2027" Enter "4500" Enter "CK-100" once lost the amount and the
// number into the refusal and the date box.
TEST_F(ChequeWindow, ADateRefusedAsTheKeyboardLeavesKeepsWhatIsTypedOn)
{
    Tmustericekgirisi w;
    showActive(w);
    ASSERT_EQ(focusedName(), "VADE_TARIHI");
    const QString amountBefore = w.amount->text();
    {
        PromptsWithFocus prompts;
        prompts.answer(prompt::Ok);
        // Typed on while the refusal is up too, an Enter among them.
        prompts.whileUp = [&w] { typeAhead(&w, QStringLiteral("/9\r")); };
        typeAhead(&w, QStringLiteral("31.02.2027\r4500\rCK-100"));
        ASSERT_EQ(prompts.focusAt, QStringList{"VADE_TARIHI"});
        EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("\"31.02.2027\" geçerli bir tarih değil")));
        EXPECT_EQ(focusedName(), "VADE_TARIHI");
        EXPECT_EQ(w.dueDate->text(), "4500CK-100/9");
        EXPECT_EQ(w.amount->text(), amountBefore);
        EXPECT_EQ(w.DBEdit4->text(), QString());
    }
    {
        // The window system gives the window the keyboard back once the
        // refusal has gone: the keys after it edit what was typed on, not
        // all of it at once.
        QWidget elsewhere;
        showActive(elsewhere);
        showActive(w);
        key(Qt::Key_Backspace);
        EXPECT_EQ(w.dueDate->text(), "4500CK-100/");
    }

    const QPoint amountAt = w.amount->mapTo(&w, w.amount->rect().center());
    const struct {
        const char *way;
        std::function<void()> leave;
    } ways[] = {
        {"Enter", [] { key(Qt::Key_Return); }},
        {"Tab", [] { key(Qt::Key_Tab); }},
        {"Shift+Tab", [] { typeSteps({"Backtab"}); }},
        {"a click into the amount", [&] { QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, amountAt); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        PromptsWithFocus prompts;
        prompts.answer(prompt::Ok);
        w.dueDate->selectAll();
        typeSteps({"=31.02.2027"});
        way.leave();
        QTest::qWait(10);
        EXPECT_EQ(prompts.focusAt, QStringList{"VADE_TARIHI"});
        EXPECT_EQ(focusedName(), "VADE_TARIHI");
        EXPECT_EQ(w.amount->text(), amountBefore);
    }

    // The day typed right, the same keys at the same speed each go to their own field.
    w.dueDate->selectAll();
    typeAhead(&w, QStringLiteral("15032027\r4500\rCK-100"));
    ASSERT_EQ(focusedName(), "CEK_NUMARASI");
    ScriptedPrompts prompts;
    prompts.answer(prompt::No);
    key(Qt::Key_F2);
    EXPECT_EQ(count("musteri_cek", "VADE_TARIHI = '2027-03-15' AND CEK_TUTARI = 4500 AND CEK_NUMARASI = 'CK-100'"),
              1);
    EXPECT_EQ(count("musteri_cek"), 1);
}

TEST_F(ChequeWindow, EditKeepsAFileCurrencyAndPostsThroughTheTypedDialog)
{
    QFile file(AppDir + QStringLiteral("cek_para_turleri.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TL\nGBP\n");
    file.close();
    const int gbp = firmCheque("ÖDENMEDİ", "GBP", 10.005);
    const int tl = firmCheque("ÖDENMEDİ", "TL", 40);
    {
        Tfirmacekgirisi w;
        w.mrid = gbp;
        w.cKD = EDIT__;
        showActive(w);
        EXPECT_EQ(w.paramt->currentText(), "GBP");
        EXPECT_EQ(w.amount->text(), "10,01");
        key(Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(value("SELECT PARATURU FROM firma_cek WHERE OTO_SN = ?", {gbp}).toString(), "GBP");
    }
    Tfirmacekgirisi w;
    w.mrid = tl;
    w.cKD = EDIT__;
    showActive(w);
    ASSERT_TRUE(w.KASAYAISLE->isEnabled());
    whenUp<Tcekikasayaisle>([](Tcekikasayaisle &d) {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(d.islemtur_->text(), "FİRMA ÇEK İŞLEMLERİ");
        EXPECT_EQ(d.TUR_->text(), "TL");
        EXPECT_EQ(focusedName(), "KASATAR");
        typeSteps({"=20032024", "Enter"});
        EXPECT_EQ(focusedName(), "aciklama");
        typeSteps({"=KİRA ÖDEMESİ"});
        QTest::keyClick(focused(), Qt::Key_F2);
    });
    key(Qt::Key_F9);
    EXPECT_EQ(w.state->text(), "ÖDENDİ");
    EXPECT_FALSE(w.KASAYAISLE->isEnabled());
    EXPECT_EQ(count("Kasam", "TARIH = '2024-03-20' AND GIDER_TL = 40 AND ACIKLAMA = 'KİRA ÖDEMESİ' AND SIRA_NO = "
                             "'F-100'"),
              1);
    EXPECT_EQ(count("firma_cek", QStringLiteral("OTO_SN = %1 AND DRM = 1 AND CEK_DURUMU = 'ÖDENDİ'").arg(tl)), 1);
}

TEST_F(ChequeWindow, StateNamesTypedAndPicked)
{
    {
        Tfirma_cek_turleri w;
        w.fct = true;
        showActive(w);
        EXPECT_EQ(w.windowTitle(), "Firma Çek Türleri");
        w.grdx1->setFocus();
        w.Ekle->trigger();
        typeSteps({"=KARŞILIKSIZ", "Enter"});
        w.Kaydet->trigger();
        w.reject();
    }
    EXPECT_EQ(value("SELECT CEK_ADI FROM fct ORDER BY rowid DESC LIMIT 1").toString(), "KARŞILIKSIZ");
    Rights_tanimlar = ModuleRights{};
    Tfirma_cek_turleri picker;
    picker.fct = false;
    picker.srecx = QStringLiteral("s");
    showActive(picker);
    EXPECT_FALSE(picker.Ekle->isVisible());
    EXPECT_TRUE(picker.Sec->isVisible());
    EXPECT_EQ(picker.srecx, QString());
    picker.grdx1->setFocus();
    typeSteps({"Down", "=X"});
    key(Qt::Key_Return);
    EXPECT_EQ(picker.srecx, "TAHSİL EDİLDİ");
    EXPECT_EQ(count("mct", "CEK_ADI = 'X'"), 0);
}

// Both pages show their columns in order with whole captions, the key and
// the card links out of sight.
TEST_F(ChequeWindow, TrackingPagesShowWholeCaptions)
{
    Tcekformu w;
    showActive(w);
    for (auto &p : w.page) {
        QHeaderView *header = p.grid->horizontalHeader();
        EXPECT_EQ(header->logicalIndex(0), p.list->fieldIndex(QStringLiteral("KAYIT_TARIHI")));
        for (int c = 0; c < p.list->columnCount(); ++c)
            if (!p.grid->isColumnHidden(c))
                EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << p.list->caption(p.list->fieldNames()[c]).toStdString();
        EXPECT_TRUE(p.grid->isColumnHidden(p.list->fieldIndex(QStringLiteral("OTO_SN"))));
    }
    w.close();
}

TEST_F(ChequeWindow, TrackingCountsSearchAndRights)
{
    settings().setValue(QStringLiteral("x_cek_firma"), 2);
    firmCheque("ÖDENMEDİ", "TL", 1, today(), false, "A1", "İŞ BANKASI");
    firmCheque("ÖDENDİ", "TL", 1, today(), false, "A2", "KİŞİ BANK");
    firmCheque("ÖDENMEDİ", "TL", 1, today().addDays(2), false, "A3", "İŞBİRLİĞİ");
    Rights_cek = ModuleRights{true, true, false, true, true};
    Tcekformu w;
    const auto shown = [&w] { return w.Label5->text(); };
    const auto due = [&w] { return w.Label7->text(); };
    showActive(w);
    EXPECT_EQ(counted(due), "Vadesi Dolan Çek Sayısı >>  Bugün : 2 Uyarı Sistemine Göre : 1");
    EXPECT_EQ(counted(shown), "Gösterilen Çek Sayısı :3");
    EXPECT_FALSE(w.page[0].sil->isEnabled());
    w.page[0].grid->setFocus();
    {
        // No question: the key follows its button and says why.
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        key(Qt::Key_F9);
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("\r\nYetkiniz Yetersiz !")});
    }
    EXPECT_EQ(count("firma_cek"), 3);

    w.page[0].fields->setCurrentIndex(2);  // Banka Adı
    w.page[0].text->setFocus();
    typeSteps({"=iş"});
    EXPECT_EQ(counted(shown), "Gösterilen Çek Sayısı :2");
    typeSteps({"=b"});
    EXPECT_EQ(counted(shown), "Gösterilen Çek Sayısı :1");
    typeSteps({"Esc"});
    EXPECT_EQ(w.page[0].text->text(), QString());
    EXPECT_EQ(counted(shown), "Gösterilen Çek Sayısı :3");

    // The shown count is the list's own, here read whole with the page; the
    // due counts come after it.
    w.customerToggle->click();
    EXPECT_EQ(shown(), "Gösterilen Çek Sayısı :0");
    EXPECT_EQ(due(), db::countingText());
    EXPECT_EQ(counted(shown), "Gösterilen Çek Sayısı :0");
    EXPECT_EQ(counted(due), QString());

    // The filter and the search text survive a close.
    w.firmToggle->click();
    w.page[0].text->setFocus();
    typeSteps({"=iş"});
    w.close();
    EXPECT_FALSE(GlobalDataMod->ds(QStringLiteral("TF_CEK"))->isOpen());
    showActive(w);
    EXPECT_EQ(w.page[0].text->text(), "iş");
    EXPECT_EQ(counted(shown), "Gösterilen Çek Sayısı :2");
}

// A long list's count comes after its page; by then the other page may be
// shown, whose count it must not overwrite.
TEST_F(ChequeWindow, ALongListsCountShowsOnlyOnItsOwnPage)
{
    const int rows = db::Dataset::kPageRows * db::Dataset::kHeldPages + 5;
    ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                    "INSERT INTO firma_cek (OTO_SN, VADE_TARIHI, KAYIT_TARIHI, CEK_TUTARI, CEK_NUMARASI, "
                                    "CEK_DURUMU, PARATURU, MODUL_ID, DRM) "
                                    "SELECT i, '2024-03-15', '2024-03-15', 1, 'F-' || i, 'ÖDENMEDİ', 'TL', -1, 0 FROM n")
                         .arg(rows)));
    customerCheque("PORTFÖYDE", "TL", 30);
    Tcekformu w;
    const auto shown = [&w] { return w.Label5->text(); };
    QSignalSpy firmCounted(w.page[0].list, &db::Dataset::counted);
    // No event is handled before the click, so the firm count cannot be in yet.
    w.show();
    EXPECT_EQ(shown(), "Gösterilen Çek Sayısı :" + db::countingText());
    w.customerToggle->click();
    EXPECT_EQ(shown(), "Gösterilen Çek Sayısı :1");
    ASSERT_TRUE(firmCounted.wait(5000));
    EXPECT_EQ(shown(), "Gösterilen Çek Sayısı :1");
    w.firmToggle->click();
    EXPECT_EQ(shown(), "Gösterilen Çek Sayısı :" + QString::number(rows));
}

TEST_F(ChequeWindow, MenuPostingAndDeleteAreReadBack)
{
    const int id = firmCheque("ÖDENMEDİ", "TL", 75);
    Tcekformu w;
    showActive(w);
    Tcekformu::Page &p = w.page[0];
    ASSERT_EQ(p.list->value(QStringLiteral("OTO_SN")).toInt(), id);
    const auto item = [&p](const QString &text) {
        for (QAction *a : p.states->actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction *>(nullptr);
    };
    QAction *paid = item(QStringLiteral("ÖDENDİ"));
    ASSERT_TRUE(paid);
    whenUp<Tcekikasayaisle>([](Tcekikasayaisle &d) {
        EXPECT_EQ(d.TUTAR_->text(), "75,00");
        d.KaydetClick();
    });
    paid->trigger();
    EXPECT_EQ(p.list->value(QStringLiteral("CEK_DURUMU")).toString(), "ÖDENDİ");
    EXPECT_TRUE(p.list->value(QStringLiteral("DRM")).toBool());
    EXPECT_EQ(count("Kasam", "GIDER_TL = 75 AND SIRA_NO = ''"), 1);
    // "(BOŞ)" empties the state and takes the cash link off; the cash row stays.
    item(QStringLiteral("(BOŞ)"))->trigger();
    EXPECT_EQ(p.list->value(QStringLiteral("CEK_DURUMU")).toString(), QString());
    EXPECT_EQ(p.list->value(QStringLiteral("MODUL_ID")).toInt(), -1);

    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    p.grid->setFocus();
    key(Qt::Key_F9);
    EXPECT_EQ(prompts.last().text, "\r\nAktif Firma Çek kaydı silinecek. İşleme devam edilsin mi?");
    EXPECT_TRUE(p.list->isEmpty());
    EXPECT_EQ(counted([&w] { return w.Label5->text(); }), "Gösterilen Çek Sayısı :0");
    EXPECT_EQ(count("Kasam"), 1);
}

// Enter answers a question with its default: the answer that keeps the
// cheque, the cash book and the typed row. A new cheque after a save is
// harmless, and Enter's.
TEST_F(ChequeWindow, EnterOnAQuestionKeepsWhatItWouldThrowAway)
{
    const int id = customerCheque("TAHSİL EDİLDİ", "TL", 20, today(), true);
    Tcekformu list;
    showActive(list);
    list.customerToggle->click();
    Tcekformu::Page &p = list.page[1];
    QAction *collected = nullptr;
    for (QAction *a : p.states->actions())
        if (a->text() == "TAHSİL EDİLDİ")
            collected = a;
    ASSERT_TRUE(collected);
    Tfirma_cek_turleri names;
    const int stateNames = count("mct");
    const struct {
        const char *question;
        prompt::Button keeps;
        std::function<void()> ask;
    } cases[] = {
        {"\r\nAktif Müşteri Çek kaydı silinecek. İşleme devam edilsin mi?", prompt::No,
         [&] {
             p.grid->setFocus();
             key(Qt::Key_F9);
         }},
        {"\r\nAktif çek kaydı kasaya aktarılmış !\r\n\r\nişleme devam edilsin mi?", prompt::No,
         [&] { collected->trigger(); }},
        {"\r\nAktif kayıt silinecek.\r\n\r\nİşleme devam edilsin mi?", prompt::No,
         [&] {
             showActive(names);
             names.Sil->trigger();
         }},
        {"\r\nAktif kayıt iptal edilecek.\r\n\r\nİşleme devam edilsin mi?", prompt::No,
         [&] {
             names.grdx1->setFocus();
             names.Ekle->trigger();
             typeSteps({"=YENİ"});
             names.Sil->trigger();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        ScriptedPrompts prompts;
        prompts.enter();
        c.ask();
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.question));
        EXPECT_EQ(prompts.last().defaultButton, c.keeps);
    }
    auto *typed = qobject_cast<QLineEdit *>(focused());
    EXPECT_EQ(typed ? typed->text() : QString(), "YENİ");
    names.grdx1->abandonRow();
    names.reject();
    EXPECT_EQ(count("mct"), stateNames);
    EXPECT_EQ(count("musteri_cek", QStringLiteral("OTO_SN = %1 AND DRM = 1").arg(id)), 1);
    EXPECT_EQ(count("Kasam"), 0);
    list.close();

    Tfirmacekgirisi entry;
    showActive(entry);
    typeSteps({"=01042024", "Enter", "=50", "Enter", "=ZİRAAT", "Enter", "=MERKEZ", "Enter", "=TR12", "Enter", "=A-1",
               "Enter", "=TEDARİKÇİ"});
    ScriptedPrompts prompts;
    prompts.enter();
    key(Qt::Key_F2);
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi TAMAMLANDI.\r\n\r\nYeni ÇEK KAYDI oluşturulsun mu?");
    EXPECT_EQ(prompts.last().defaultButton, prompt::Yes);
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.mrid, -1);
    EXPECT_EQ(count("firma_cek", "CEK_NUMARASI = 'A-1'"), 1);
}

// The entry window's F9 on a customer cheque at the bank says why it posts
// nothing; the list's F9 behind it (delete) does nothing while the entry
// window is up, even with the list still the active window.
TEST_F(ChequeWindow, EntryF9AtTheBankSaysWhyAndNeverReachesTheListBehind)
{
    const int id = customerCheque("BANKA TAHSİLDE", "TL", 30);
    Tcekformu list;
    showActive(list);
    list.customerToggle->click();
    Tcekformu::Page &p = list.page[1];
    ASSERT_EQ(p.list->value(QStringLiteral("OTO_SN")).toInt(), id);
    p.grid->setFocus();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    bool ran = false;
    whenUp<Tmustericekgirisi>([&](Tmustericekgirisi &entry) {
        ran = true;
        entry.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
        ASSERT_TRUE(entry.KASAYAISLE->isEnabled());
        QTest::keyClick(focused(), Qt::Key_F9);
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().text, "\r\n\"BANKA TAHSİLDE\" durumundaki çek kasaya işlenemez.\r\n\r\nKasaya "
                                       "yalnız \"PORTFÖYDE\", \"TAHSİL EDİLDİ\" ve \"CİRO EDİLDİ\" durumundaki "
                                       "müşteri çekleri işlenir.");
        EXPECT_EQ(entry.state->text(), "BANKA TAHSİLDE");
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        QTest::keyClick(p.grid, Qt::Key_F9);
        EXPECT_EQ(prompts.asked().size(), 1u);
        entry.reject();
    });
    key(Qt::Key_F5);
    EXPECT_TRUE(ran);
    EXPECT_EQ(count("Kasam"), 0);
    EXPECT_EQ(count("musteri_cek", QStringLiteral("OTO_SN = %1 AND CEK_DURUM = 'BANKA TAHSİLDE' AND DRM = 0 AND "
                                                  "MODUL_ID = -1")
                                       .arg(id)),
              1);
    EXPECT_EQ(p.list->count(), 1);
}

TEST_F(ChequeWindow, DueDateMenuAndKeys)
{
    Clock::set(QDateTime(QDate(2024, 1, 31), QTime(10, 0)));
    Tfirmacekgirisi w;
    showActive(w);
    const struct {
        const char *item;
        QDate due;
    } items[] = {{"Bugün", {2024, 1, 31}},          {"Yarın", {2024, 2, 1}},
                 {"Bir Hafta Sonra", {2024, 2, 7}}, {"İki Hafta Sonra", {2024, 2, 14}},
                 {"Ay Sonu", {2024, 1, 31}},        {"Bir Ay Sonra", {2024, 2, 29}},
                 {"İki Ay Sonra", {2024, 3, 31}},   {"Bir Yıl Sonra", {2025, 1, 31}}};
    ASSERT_EQ(w.dueMenu->actions().size(), 10);
    for (int i = 0; i < 8; ++i) {
        w.dueMenu->actions()[i]->trigger();
        EXPECT_EQ(w.dueDate->date(), items[i].due) << items[i].item;
        EXPECT_EQ(focusedName(), "CEK_TUTARI");
    }
    ScriptedPrompts prompts;
    prompts.answerText(QStringLiteral("10")).answerText(QStringLiteral("-2")).answerText(QStringLiteral("0"));
    w.dueDate->setFocus();
    typeSteps({"=*"});
    EXPECT_EQ(prompts.last().text, "Kaç gün sonraya gitmek istiyorsunuz?");
    EXPECT_EQ(w.dueDate->date(), QDate(2024, 2, 10));
    key(Qt::Key_F8);
    EXPECT_EQ(prompts.last().text, "Kaç ay sonraya gitmek istiyorsunuz?");
    EXPECT_EQ(w.dueDate->date(), QDate(2023, 11, 30));
    key(Qt::Key_F7);
    EXPECT_EQ(w.dueDate->date(), QDate(2023, 11, 30));
}

TEST_F(ChequeWindow, StatePickerSetsTheCustomerPanels)
{
    Tmustericekgirisi w;
    showActive(w);
    const auto pick = [&w](int row) {
        whenUp<Tfirma_cek_turleri>([row](Tfirma_cek_turleri &d) {
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            d.grdx1->dataset()->setCurrentRow(row);
            d.Sec->trigger();
        });
        w.state->setFocus();
        QTest::keyClick(w.state, Qt::Key_F1);
    };
    // The new state's panel takes the focus, so what is typed next lands there.
    pick(3);
    EXPECT_EQ(w.state->text(), "BANKA TAHSİLDE");
    EXPECT_TRUE(w.collectionPanel->isVisible());
    EXPECT_FALSE(w.endorsementPanel->isVisible());
    EXPECT_EQ(w.focusWidget(), w.DBEdit10);
    pick(5);
    EXPECT_EQ(w.state->text(), "CİRO EDİLDİ");
    EXPECT_FALSE(w.collectionPanel->isVisible());
    EXPECT_TRUE(w.endorsementPanel->isVisible());
    EXPECT_FALSE(w.endorserRow->isVisible());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(focusedName(), "KIME_CIRO");
    typeSteps({"=ALİ"});
    EXPECT_EQ(w.DBEdit12->currentText(), "ALİ");
    w.DBCheckBox1->setFocus();
    QTest::keyClick(w.DBCheckBox1, Qt::Key_Space);
    EXPECT_TRUE(w.endorserRow->isVisible());
    EXPECT_EQ(focusedName(), "CIRO_EDEN");
}

TEST_F(ChequeWindow, WithoutTheReportRightNothingPreviewsOrExports)
{
    firmCheque("ÖDENMEDİ", "TL", 1, today(), false, "A1", "İŞ BANKASI");
    customerCheque("PORTFÖYDE", "TL", 1, today());
    report_doors::withoutReportRights();
    Tcekformu w;
    showActive(w);
    ScriptedPrompts prompts;
    report_doors::ReportWatch watch;
    report_doors::press(&w, QStringLiteral("Raporlar"));  // both pages
    // The due lists the start-up alert opens, each listing its cheque.
    Tcek_vadesi_dolan_firma firms;
    Tcek_vadesi_dolan_musteri customers;
    for (DueChequeList *list : std::initializer_list<DueChequeList *>{&firms, &customers}) {
        list->_dt = today();
        showActive(*list);
        ASSERT_FALSE(list->list->isEmpty());
        report_doors::press(list, QStringLiteral("VeriAktar"));
    }
    // The custom report's own "Tamam", and its run reached anyway: the
    // dialog does not even come up.
    for (cheques::Kind kind : {cheques::Kind::Firm, cheques::Kind::Customer}) {
        ChequeCustomReport custom(kind);
        custom.show();
        report_doors::press(&custom, QStringLiteral("Tamam"));
        EXPECT_TRUE(custom.isVisible());
        custom.hide();
        QObject guard;
        QTimer::singleShot(0, &guard, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "opened " << modal->metaObject()->className();
                modal->close();
            }
        });
        custom.runCustomReport();
    }
    EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
}

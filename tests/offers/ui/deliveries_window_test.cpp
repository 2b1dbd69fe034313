// The deliveries window and the three lists on the real windows: quantities
// typed into the quantity dialog and read back from DTeslim, the hand-over
// to the invoice editor, and criteria typed into the lists.
#include "offers_ui_fixture.h"

#include "core/contracts/fatura.h"
#include "offers/ui/form_list_windows.h"
#include "offers/ui/teslimatlar.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "support/another_program.h"
#include "support/registration_check.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

// Stands in for the invoice editor, which takes the delivered lines.
class InvoiceEditorStandIn : public QWidget, public contracts::BelgeDuzenleyici {
public:
    bool degisti_mi() override { return true; }
    void yeni_fatura_kaydi(qint32, bool, bool, qint16) override {}
    void sip2Fat(const QList<TSelectTeslimUrun> &lines) override { received = lines; }
    QList<TSelectTeslimUrun> received;
};

// Order 1 from offer 1 for account 4: line A 10 × 8,50 of card 7, line B
// 5 × 2,00 of card 8.
class DeliveriesWindow : public OffersWindowTest {
protected:
    void SetUp() override
    {
        WindowRegistry::instance().add<InvoiceEditorStandIn>(keys::Tcari_fatura_detay);
        OffersWindowTest::SetUp();
        ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU, R_ID, CARIKODU, CARIID, PTID, KDV_OR) "
                         "VALUES (1, 'ACME LTD', 1, 1, 'C-1', 4, 1, 18)"));
        ASSERT_TRUE(exec("INSERT INTO DSparis (RID, MID, STOK_ID, MIKTAR, BIRIM, NET_FIY, DEPO_ID) VALUES "
                         "(1, 1, 7, 10, 'ADET', 8.5, 1), (2, 1, 8, 5, 'KG', 2, 1)"));
    }

    Tteslimatlar *open()
    {
        ShowTeslimatlar(1);
        auto *w = qobject_cast<Tteslimatlar *>(WindowRegistry::instance().kept("Tteslimatlar"));
        EXPECT_NE(w, nullptr);
        if (w)
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // The window after F3 delivered every rest: delivery 1 of line A, 2 of B.
    Tteslimatlar *openDelivered()
    {
        Tteslimatlar *w = open();
        if (!w)
            return nullptr;
        prompts.answer(prompt::Yes);
        press(w, Qt::Key_F3);
        EXPECT_EQ(deliveries(), "1:10.0:8.5:85.0:0 2:5.0:2.0:10.0:0");
        return w;
    }

    QString deliveries() const
    {
        return value("SELECT GROUP_CONCAT(DS_MRID || ':' || CAST(MIKTAR AS REAL) || ':' || CAST(NET_FIYAT AS REAL) "
                     "|| ':' || CAST(TUTAR AS REAL) || ':' || FATURAID, ' ') FROM (SELECT * FROM DTeslim ORDER BY RID)")
            .toString();
    }

    // The window active again after a dialog, as a window manager makes it.
    static void activate(QWidget *w)
    {
        if (!w->isActiveWindow())
            w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void press(QWidget *w, Qt::Key key)
    {
        activate(w);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, key);
    }

    ScriptedPrompts prompts;
};

TEST_F(DeliveriesWindow, QuantitiesTypedIntoTheDialog)
{
    Tteslimatlar *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lblNo->text(), "1-1 / --");
    w->PageControl1->setCurrentIndex(0);
    w->GridSiparis->setFocus();
    struct Case {
        QStringList steps;
        int yesAnswers;  // the typed price let go, the over-delivery confirmed
        const char *written;
    } cases[] = {
        // The rest is offered and selected: 4 replaces it.
        {{"=4", "F2"}, 0, "1:4.0:8.5:34.0:0"},
        // A price of 0 gives no amount: "Tamam" waits, F12 gives up once asked.
        {{"Backtab", "=0", "F2", "F12"}, 1, "1:4.0:8.5:34.0:0"},
        // 12 against a rest of 6: asked, then written.
        {{"=12", "F2"}, 1, "1:4.0:8.5:34.0:0 1:12.0:8.5:102.0:0"},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < c.yesAnswers; ++i)
            prompts.answer(prompt::Yes);
        activate(w);
        inActiveDialog([&] { typeSteps(c.steps); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(deliveries(), c.written) << c.steps.join(' ').toStdString();
    }
    EXPECT_EQ(prompts.last().text, "\r\nGirdiğiniz Miktar Kalan Sipariş Miktarını AŞIYOR.\r\n\r\nDevam Edilsin Mi?");
    // The rests page shows A over-delivered and B untouched.
    db::Dataset *rests = DATALAR->ds("SQLDNM");
    ASSERT_EQ(rests->count(), 2);
    EXPECT_EQ(rests->value(0, "xTEDMIK").toDouble(), -6.0);
    EXPECT_EQ(rests->value(1, "xTEDMIK").toDouble(), 5.0);
    w->close();
}

// The quantity dialog, which the deliveries window opens itself, keeps what
// was typed into it as the registered windows do.
TEST_F(DeliveriesWindow, TheQuantityDialogKeepsTypedWork)
{
    expectMadeWindowKeepsTypedWork(new Tteslim_miktar, "Tteslim_miktar");
}

TEST_F(DeliveriesWindow, ARestAnotherUserDeliveredWhileTheDialogWasUpIsNotDeliveredAgain)
{
    Tteslimatlar *w = open();
    ASSERT_NE(w, nullptr);
    w->PageControl1->setCurrentIndex(0);
    w->GridSiparis->setFocus();
    prompts.answer(prompt::Ok);
    activate(w);
    inActiveDialog([&] {
        ASSERT_TRUE(asAnotherProgram("INSERT INTO DTeslim (S_MRID, DS_MRID, MIKTAR, NET_FIYAT, TUTAR, FATURAID) "
                                     "VALUES (1, 1, 10, 8.5, 85, 0)"));
        typeSteps({"F2"});  // the rest of 10 the dialog offered
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(prompts.last().text,
              "\r\nBu üründen başka bir kullanıcı teslimat yapmış. Kalan Miktar : 0\r\n\r\nTeslimat kaydedilmedi.");
    EXPECT_EQ(deliveries(), "1:10.0:8.5:85.0:0");
    w->close();
}

TEST_F(DeliveriesWindow, EveryRestDeliveredAndHandedToTheInvoiceEditor)
{
    Tteslimatlar *w = openDelivered();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(DATALAR->ds("SQLDNM")->count(), 0);
    EXPECT_EQ(DATALAR->ds("TTESLIM")->value(0, "RECST").toString(), "-");

    w->TumunuAktar->click();
    auto *editor = dynamic_cast<InvoiceEditorStandIn *>(WindowRegistry::instance().autoCreated("Tcari_fatura_detay"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->CKKDRM, NEW__);
    EXPECT_EQ(editor->_chID1, -1);
    ASSERT_EQ(editor->received.size(), 2);
    EXPECT_EQ(editor->received[0].SIPNO.str(), "1-1 / --");
    EXPECT_EQ(editor->received[1].MIKTAR, Money::fromWhole(5));

    // Once invoiced, the deliveries are not handed over again.
    ASSERT_TRUE(exec("UPDATE DTeslim SET FATURAID = 9"));
    w->LoadRecord__();
    EXPECT_EQ(DATALAR->ds("TTESLIM")->value(0, "RECST").toString(), "F");
    editor->received.clear();
    prompts.answer(prompt::Ok);
    w->TumunuAktar->click();
    EXPECT_TRUE(editor->received.isEmpty());
    editor->close();
    w->close();
}

// A delivery another user deleted since the list was read is named by what
// the list showed of it and left out; the rest go to the invoice.
TEST_F(DeliveriesWindow, ADeliveryDeletedMeanwhileIsNamedAndLeftOut)
{
    Tteslimatlar *w = openDelivered();
    ASSERT_NE(w, nullptr);
    const db::Dataset *delivered = DATALAR->ds("TTESLIM");
    const QString gone = QStringLiteral("%1 tarihli %2 %3 teslimatı bulunamadı !")
                             .arg(delivered->value(0, "TARIH").toDate().toString("dd.MM.yyyy"),
                                  delivered->value(0, "STOK_KODU").toString().trimmed(),
                                  delivered->value(0, "CINSI").toString().trimmed());
    ASSERT_TRUE(asAnotherProgram("DELETE FROM DTeslim WHERE RID = 1"));
    prompts.answer(prompt::Ok);
    w->TumunuAktar->click();
    EXPECT_EQ(prompts.last().text, "\r\n" + gone + "\r\n\r\nBulunamayan teslimatlar faturaya aktarılmadı.");
    auto *editor = dynamic_cast<InvoiceEditorStandIn *>(WindowRegistry::instance().autoCreated("Tcari_fatura_detay"));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->received.size(), 1);
    EXPECT_EQ(editor->received[0].RID, 2);
    editor->close();
    w->close();
}

// Answers the delete question only after another user's invoice took
// delivery 1.
class InvoicedAtTheQuestion : public ScriptedPrompts {
public:
    using ScriptedPrompts::answer;
    prompt::Answer answer(const prompt::Request &r) override
    {
        if (r.buttons & prompt::Yes)
            EXPECT_TRUE(asAnotherProgram("UPDATE DTeslim SET FATURAID = 9 WHERE RID = 1"));
        return ScriptedPrompts::answer(r);
    }
};

TEST_F(DeliveriesWindow, ADeliveryInvoicedWhileTheQuestionWasUpIsNotDeleted)
{
    Tteslimatlar *w = openDelivered();
    ASSERT_NE(w, nullptr);
    db::Dataset *delivered = DATALAR->ds("TTESLIM");
    ASSERT_EQ(delivered->value("RID").toInt(), 1);
    {
        InvoicedAtTheQuestion late;
        late.answer(prompt::Yes).answer(prompt::Ok);
        w->TeslimSil->click();
        EXPECT_EQ(late.texts(), QStringList({"\r\nTeslimat Bölümündeki Aktif Kayıt geri gelmeyecek şekilde silinecek."
                                             "\r\n\r\nişleme devam edilsin mi?",
                                             "\r\nFaturalanmış teslimat silinemez !"}));
    }
    EXPECT_EQ(deliveries(), "1:10.0:8.5:85.0:9 2:5.0:2.0:10.0:0");
    EXPECT_EQ(delivered->value(0, "RECST").toString(), "F");

    // The free one goes.
    w->GridTeslim->setCurrentIndex(w->GridTeslim->model()->index(1, 1));
    ASSERT_EQ(delivered->value("RID").toInt(), 2);
    prompts.answer(prompt::Yes);
    w->TeslimSil->click();
    EXPECT_EQ(deliveries(), "1:10.0:8.5:85.0:9");
    EXPECT_EQ(delivered->count(), 1);
    w->close();
}

TEST_F(DeliveriesWindow, CriteriaTypedIntoTheOrdersList)
{
    ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU) VALUES (2, 'ABA KİMYA', 1), (3, 'BABA', 1)"));
    auto *w = qobject_cast<FormListWindow *>(WindowRegistry::instance().onDemand("Tsparis_formlari"));
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Edit3->setFocus();
    typeSteps({"=ab"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    EXPECT_EQ(w->Edit3->text(), "AB");
    ASSERT_EQ(w->list->count(), 1);
    EXPECT_EQ(w->list->value(0, "RID").toInt(), 2);

    // A row whose header another user deleted is not opened.
    ASSERT_TRUE(exec("DELETE FROM MSparis WHERE RID = 2"));
    prompts.answer(prompt::Ok);
    press(w, Qt::Key_F2);
    EXPECT_EQ(prompts.last().text, "\r\nKayıt bulunamadı !");

    // A number with a letter is refused and the list keeps its rows.
    w->Edit1->setFocus();
    typeSteps({"=1a"});
    prompts.answer(prompt::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    EXPECT_EQ(prompts.last().text, "\r\nGeçerli bir Teklif Numarası giriniz !");
    EXPECT_EQ(w->list->count(), 1);

    // "Yeni Sorgu" empties the criteria; the list stays empty without "loadAllrec".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(w->Edit1->text(), "");
    EXPECT_FALSE(w->list->isOpen());
    w->close();
}

TEST_F(DeliveriesWindow, DueDeliveriesByTheirState)
{
    ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU) VALUES (2, 'BETA', 2)"));
    ASSERT_TRUE(exec("INSERT INTO DSparis (RID, MID, STOK_ID, MIKTAR) VALUES (3, 2, 7, 3)"));
    ASSERT_TRUE(exec("INSERT INTO DTeslim (S_MRID, DS_MRID, MIKTAR, FATURAID) VALUES (1, 1, 10, 0), (2, 3, 3, 0)"));
    auto *w = qobject_cast<FormListWindow *>(WindowRegistry::instance().onDemand("Tteslim_edilecekler"));
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(w->list->count(), 1);
    EXPECT_EQ(w->list->value(0, "xMRID").toInt(), 1);

    w->tesdrmx->setFocus();
    typeSteps({"Down"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    ASSERT_EQ(w->list->count(), 1);
    EXPECT_EQ(w->list->value(0, "xMRID").toInt(), 2);
    EXPECT_EQ(w->list->value(0, "TMPFDRM").toString(), "Bitti");

    // A double click opens the order's deliveries.
    w->DBGrid1->setFocus();
    emit w->DBGrid1->doubleClicked(w->list->index(0, 0));
    auto *deliveries = qobject_cast<Tteslimatlar *>(WindowRegistry::instance().kept("Tteslimatlar"));
    ASSERT_NE(deliveries, nullptr);
    EXPECT_TRUE(deliveries->isVisible());
    EXPECT_EQ(deliveries->MRID, 2);
    deliveries->close();
    w->close();
}

TEST_F(DeliveriesWindow, EachListExportsTheColumnsItShowsWithItsState)
{
    ASSERT_TRUE(exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, CARIKODU) VALUES (5, 'OFİS LTD', 2, 'C-5')"));
    ASSERT_TRUE(exec("INSERT INTO DTeslim (S_MRID, DS_MRID, MIKTAR, FATURAID) VALUES (1, 1, 4, 0)"));
    struct Case {
        const char *window;
        const char *firstLine;  // the heading and the first columns of the row
    };
    const Case cases[] = {
        {"Tteklif_formlari", "Form Durumu;Teklif Numarası;Seri;Cari No;Ticari Unvanı\nS.Dönüştürülmüş;5;;C-5;OFİS LTD"},
        {"Tsparis_formlari", "Form Durumu;Sipariş Numarası;Seri;Cari No;Ticari Unvanı\nBeklemede;1;;C-1;ACME LTD"},
        {"Tteslim_edilecekler", "Form Durumu;Sipariş No;Seri;Cari No;Ticari Unvanı\nBeklemede;1;;C-1;ACME LTD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        auto *w = qobject_cast<FormListWindow *>(WindowRegistry::instance().onDemand(QString::fromLatin1(c.window)));
        ASSERT_NE(w, nullptr);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        if (!w->list->isOpen())
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F8);
        ASSERT_EQ(w->list->count(), 1);
        const QString file = company.dir() + QString::fromLatin1(c.window) + QStringLiteral(".csv");
        bool written = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<dataexport::ExportDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->setFormat(dataexport::Format::Text);
            dialog->setFileName(file);
            written = dialog->exportNow();
            dialog->close();
        });
        w->DisaAktar->click();
        EXPECT_TRUE(written);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        for (QString &line : lines)
            line = line.section(QLatin1Char(';'), 0, 4);
        EXPECT_EQ(lines.mid(0, 2).join(QLatin1Char('\n')), QString::fromUtf8(c.firstLine));
        w->close();
    }
}

} // namespace

// The saved-invoice and dispatch-note lists on a real company: filters
// typed into the shown window and the rows read back, one account's
// invoices, the remembered filters, opening a row in its editor, and the
// dispatch notes chosen with Ctrl and handed to the invoice editor.
#include "core/ui/date_box.h"
#include "core/window_registry.h"
#include "invoice_fixture.h"
#include "invoices/list_layouts.h"
#include "invoices/ui/frm_cari_fatura_turu.h"
#include "invoices/ui/frm_cari_faturalar.h"
#include "invoices/ui/frm_cari_irsaliyeler.h"
#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "support/another_program.h"
#include "support/key_steps.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>

namespace {

// The document editors as the lists see them: what they were asked to do.
class RecordingEditor : public QWidget, public contracts::BelgeDuzenleyici {
public:
    RecordingEditor() : QWidget(nullptr, Qt::Window) {}
    // True means nothing is unsaved, the sense in which the lists read it before they replace what
    // an editor shows.
    bool degisti_mi() override { return unchanged; }
    // Calls are kept flat, one number after another: an account and a kind here, and id, account
    // and kind for a copy. The two flags are not recorded.
    void yeni_fatura_kaydi(qint32 account, bool, bool, qint16 kind) override { started << account << kind; }
    void GooCRecord__(qint32 id) override { loaded << id; }
    void fatura_kopyala(qint32 id, qint32 account, qint16 kind) override { copied << id << account << kind; }
    void irs2Fat(const QList<TSelectIrsaliye> &notes) override { handed = notes; }
    bool unchanged = true;
    QList<qint32> started, loaded, copied;
    QList<TSelectIrsaliye> handed;
};

// Runs both list windows against recording editors. The registry owns the windows, so the two
// pointers are good only until destroyAll() in TearDown.
class DocumentLists : public InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        // The clock decides what "this month" means to the date filter.
        Clock::set(QDateTime(QDate(2016, 3, 20), QTime(9, 0)));
        WindowRegistry &reg = WindowRegistry::instance();
        // The recorders take the editors' keys before createAutoCreated() builds the windows, so
        // the lists find them where the real editors would be.
        reg.add<RecordingEditor>(keys::Tcari_fatura_detay.name());
        reg.add<RecordingEditor>(keys::Tcari_irsaliye_detay.name());
        // C1 is the beginning of C10, which tells "starts with" from "equals"; O'NEIL brings an
        // apostrophe into the search, and card 4 is out of use.
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM) VALUES (1, 'C1', 'O''NEIL', 0), "
                         "(2, 'C10', 'BETA', 0), (4, 'X1', 'İZMİR TİC', 1)"));
        // 1 and 2 are in TL and make up the first list. 3 is a return in EUR on the card out of
        // use, and 5 has FTR 0 and stays out of every list below.
        ASSERT_TRUE(exec(
            "INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, GENEL_TOPLAM, A_S, PTID, "
            "ODM_TURU, KAPALI_FATURI, FTR) VALUES (1, 1, 'A', '2016-03-01', 118, 2, 1, 14, 'E', 1), "
            "(2, 2, 'B', '2016-02-10', 20, 1, 1, 17, 'H', 1), (3, 4, 'C', '2016-03-05', 5, -2, 2, 14, 'E', 1), "
            "(5, 1, 'E', '2016-03-06', 100, 2, 1, 14, 'E', 0)"));
        // 11 and 12 share account and kind, 12 already converted; 13 belongs to another account
        // and 14 is a purchase.
        ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRSALIYE_NO, IRSALIYE_TARIHI, GENEL_TOPLAM, A_S, PTID, "
                         "ODM_TURU, IRS2FAT) VALUES (11, 1, 'I-11', '2016-03-01', 10, 2, 1, 14, 'H'), "
                         "(12, 1, 'I-12', '2016-03-02', 20, 2, 1, 14, 'E'), (13, 2, 'I-13', '2016-03-03', 30, 2, 1, "
                         "14, 'H'), (14, 1, 'I-14', '2016-03-04', 40, 1, 1, 14, 'H')"));
        ASSERT_TRUE(exec("INSERT INTO irs2fat (FAT_ID, IRS_ID, IRSALIYE_NO) VALUES (1, 12, 'I-12')"));
        reg.createAutoCreated();
        invoicesList = static_cast<Tcari_faturalar *>(WindowRegistry::widgetOf(reg.autoCreated(keys::Tcari_faturalar)));
        notesList = qobject_cast<Tcari_irsaliyeler *>(reg.autoCreated(keys::Tcari_irsaliyeler.name()));
        ASSERT_TRUE(invoicesList && notesList);
    }
    void TearDown() override
    {
        // The windows are destroyed before the base class takes down the company they read from.
        WindowRegistry::instance().destroyAll();
        InvoiceTest::TearDown();
    }
    static RecordingEditor *editor(WindowKey<contracts::BelgeDuzenleyici> key)
    {
        // Gives nullptr when the window under the key is not a recorder.
        return dynamic_cast<RecordingEditor *>(WindowRegistry::instance().autoCreated(key));
    }
    // The ids of the rows in list order, joined by commas; an empty string when the list is not
    // open or has no rows.
    static QString ids(DocumentList *w)
    {
        QStringList out;
        for (int r = 0; w->list->isOpen() && r < w->list->count(); ++r)
            out << w->list->value(r, QStringLiteral("CHID")).toString();
        return out.join(',');
    }
    // A footer's figure, once read beside the window.
    static QString figure(const QLabel *label)
    {
        // The footers are counted in the background and show a waiting text meanwhile. Reading at
        // once would catch that text, so this waits up to five seconds. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([label] { return !label->text().contains(db::countingText()); }, 5000));
        return label->text();
    }
    Tcari_faturalar *invoicesList = nullptr;
    Tcari_irsaliyeler *notesList = nullptr;
};

// Esc in the search box starts a new search; in the empty box it closes
// the list, as in the other search windows.
TEST_F(DocumentLists, EscInTheEmptySearchBoxClosesTheList)
{
    // The casts give both pointers the common type that the braced list needs.
    for (DocumentList *w : {static_cast<DocumentList *>(invoicesList), static_cast<DocumentList *>(notesList)}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        showActive(*w);
        ASSERT_EQ(focused(), w->aranan_bilgi);
        // The typed text is there only to be cleared: the first Esc empties the box and leaves the
        // window, the second finds it empty and closes it.
        typeSteps({"=o'n", "Esc"});
        EXPECT_TRUE(w->aranan_bilgi->text().isEmpty());
        ASSERT_TRUE(w->isVisible());
        typeSteps({"Esc"});
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(DocumentLists, FiltersTypedIntoTheInvoiceList)
{
    showActive(*invoicesList);
    ASSERT_EQ(focused(), invoicesList->aranan_bilgi);
    EXPECT_EQ(ids(invoicesList), "1,2") << "TL, every card, no date";
    EXPECT_EQ(figure(invoicesList->lblRecc), " Kayıt Sayısı : 2");
    // 118 + 20 = 138.
    EXPECT_EQ(figure(invoicesList->lblbakiye), " Toplam : 138,00 TL ");

    // A title with an apostrophe, "İle Başlayanlar" being the first criterion.
    typeSteps({"=o'n", "Enter"});
    EXPECT_EQ(ids(invoicesList), "1");
    typeSteps({"Esc", "Enter"});
    EXPECT_EQ(ids(invoicesList), "1,2");

    // The date filter: this month, then from the typed first day on.
    invoicesList->chktarih->setChecked(true);
    // The clock stands in March, so the February invoice 2 drops out and 118 is left.
    EXPECT_EQ(ids(invoicesList), "1");
    EXPECT_EQ(figure(invoicesList->lblbakiye), " Toplam : 118,00 TL ");
    invoicesList->dtbaslangic->setFocus();
    invoicesList->dtbaslangic->selectAll();
    // The date is typed as bare digits, day, month, year. Tab leaves the box, and the list follows
    // with the February invoice in it again.
    typeSteps({"=01022016", "Tab"});
    EXPECT_EQ(ids(invoicesList), "1,2");

    // Every currency: the return in EUR comes in, its card out of use too.
    invoicesList->drp_pt->setCurrentIndex(3);
    EXPECT_EQ(ids(invoicesList), "1,2,3");
    // With mixed currencies the footer gives one sum for each; the dollar is listed though it has
    // no invoice.
    EXPECT_EQ(figure(invoicesList->lblbakiye), QStringLiteral(" Toplamlar : 138,00 TL  |  5,00 €  |  0,00 $ "));
    EXPECT_EQ(figure(invoicesList->lblRecc), " Kayıt Sayısı : 3");

    // A second click on the checked criterion clears it: the text adds nothing.
    invoicesList->chktarih->setChecked(false);
    invoicesList->aranan_bilgi->setFocus();
    // No row matches this text, so the list coming back below can only be due to the cleared
    // criterion.
    typeSteps({"=zzz", "Enter"});
    EXPECT_EQ(ids(invoicesList), "");
    invoicesList->criterionItems[1]->trigger();
    EXPECT_FALSE(invoicesList->criterionItems[1]->isChecked());
    invoicesList->BuildListQuery();
    EXPECT_EQ(ids(invoicesList), "1,2,3");
}

TEST_F(DocumentLists, OneAccountsInvoicesAndTheRememberedFilters)
{
    showActive(*invoicesList);
    // A kind is chosen first so that its return to index 0 shows: asking for one account's
    // invoices resets this filter.
    invoicesList->drpfat_turu->setCurrentIndex(2);
    invoicesList->list_cari_raturalar(QStringLiteral("C1"));
    EXPECT_EQ(invoicesList->drpfat_turu->currentIndex(), 0);
    EXPECT_EQ(ids(invoicesList), "1,2") << "starts with C1: C10 too";
    invoicesList->criterionItems[2]->trigger();
    // The criterion takes part when the query is built, so the account is asked for again after
    // the change to "equals".
    invoicesList->list_cari_raturalar(QStringLiteral("C1"));
    EXPECT_EQ(ids(invoicesList), "1") << "equals";

    invoicesList->drpfatdrm->setCurrentIndex(2);
    invoicesList->drp_odeme_turu->setCurrentIndex(1);
    // Closing is what stores the filters; they are read back from the keys first and then from the
    // reopened window.
    invoicesList->close();
    const invoices::ListKeys k = invoices::readListKeys(invoices::Documents::Invoices);
    EXPECT_EQ(k.state, 2);
    EXPECT_EQ(k.paymentKind, 1);
    // The stored criterion counts from 1: the item at index 2 is kept as 3.
    EXPECT_EQ(k.criterion, 3);
    showActive(*invoicesList);
    EXPECT_EQ(invoicesList->drpfatdrm->currentIndex(), 2);
    EXPECT_EQ(invoicesList->drp_odeme_turu->currentText(), "NAKİT");
    EXPECT_TRUE(invoicesList->criterionItems[2]->isChecked());
    EXPECT_EQ(ids(invoicesList), "1") << "closed and cash";
}

TEST_F(DocumentLists, AnInvoiceSavedElsewhereShowsAtOnce)
{
    showActive(*invoicesList);
    // Row 1 is made current so that the reread can be seen to keep the place.
    invoicesList->list->setCurrentRow(1);
    {
        // The row is written through this program's own database layer and the list is not told to
        // refresh: after the commit it reads itself again. A change by another program, as in the
        // opening test below, leaves it as it was.
        db::Transaction tx;
        ASSERT_TRUE(db::insertRow(QStringLiteral("cari_hareketleri_araci"), {QStringLiteral("CHID"), 6},
                                  {{QStringLiteral("CID"), 2}, {QStringLiteral("GENEL_TOPLAM"), 12.5},
                                   {QStringLiteral("A_S"), 2}, {QStringLiteral("PTID"), 1},
                                   {QStringLiteral("ODM_TURU"), 14}, {QStringLiteral("FTR"), 1}},
                                  QStringLiteral("test")));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(ids(invoicesList), "1,2,6");
    EXPECT_EQ(invoicesList->list->currentRow(), 1);
    // 138 + 12.50 = 150.50.
    EXPECT_EQ(figure(invoicesList->lblbakiye), " Toplam : 150,50 TL ");
}

TEST_F(DocumentLists, NewInvoiceStartsTheKindChosen)
{
    showActive(*invoicesList);
    RecordingEditor *e = editor(keys::Tcari_fatura_detay);
    // A shown editor is called directly, which is what the recorder can note; a hidden one is only
    // given its fields and shown.
    e->show();
    invoicesList->list->setCurrentRow(1);
    // The kind chooser is modal, so its answer is arranged before newDocument() opens it. The
    // ASSERT inside leaves only this lambda, not the test.
    whenUp<Tcari_fatura_turu>([](Tcari_fatura_turu &d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        press(Qt::Key_F6);
    });
    invoicesList->newDocument();
    // Row 1 is invoice 2 of account 2, and F6 in the chooser gives kind 1.
    EXPECT_EQ(e->started, QList<qint32>({2, 1})) << "the row's account, a purchase";
    EXPECT_EQ(e->CKKDRM, NEW__);
    EXPECT_EQ(e->_A_S, 1);
}

TEST_F(DocumentLists, OpeningAnInvoiceInItsEditor)
{
    ScriptedPrompts prompts;
    showActive(*invoicesList);
    RecordingEditor *e = editor(keys::Tcari_fatura_detay);
    ASSERT_TRUE(e);
    invoicesList->wwDBGrid1->setFocus();
    invoicesList->list->setCurrentRow(1);
    // The editor is hidden, so mode and id are set on it before it is shown and GooCRecord__ is
    // not called; loaded is still empty further down.
    typeSteps({"Enter"});
    EXPECT_EQ(e->CKKDRM, EDIT__);
    EXPECT_EQ(e->_chID1, 2);
    EXPECT_TRUE(e->isVisible());

    // A shown editor with unsaved changes asks first; Yes stops.
    e->unchanged = false;
    invoicesList->list->setCurrentRow(0);
    // Yes to the question keeps what the editor holds; No gives it up and loads invoice 1.
    prompts.answer(prompt::Yes);
    invoicesList->openDocument();
    EXPECT_TRUE(e->loaded.isEmpty());
    prompts.answer(prompt::No);
    invoicesList->openDocument();
    EXPECT_EQ(e->loaded, QList<qint32>({1}));

    // A header another program deleted since the list was read: said, and
    // the list read again without it.
    ASSERT_TRUE(asAnotherProgram("DELETE FROM cari_hareketleri_araci WHERE CHID = 1"));
    // The list does not see a delete made by another program, so the row is still there to be
    // opened.
    ASSERT_EQ(ids(invoicesList), "1,2");
    // The unsaved changes are asked about first, then the missing record is reported.
    prompts.answer(prompt::No).answer(prompt::Ok);
    invoicesList->openDocument();
    EXPECT_EQ(prompts.last().text, "\r\nFatura kaydı bulunamadı !");
    EXPECT_EQ(ids(invoicesList), "2");

    // A return goes to a shown editor at once; a return row offers none.
    e->unchanged = true;
    // After the reread row 0 is invoice 2, no longer 1.
    invoicesList->list->setCurrentRow(0);
    // The entries are set up when the menu is about to show; sending the signal does that without
    // opening it.
    emit invoicesList->ppgridmenu->aboutToShow();
    EXPECT_TRUE(invoicesList->actIade->isVisible());
    EXPECT_EQ(invoicesList->actKopyala->text(), "Fatura Kopyala (ID:2)");
    invoicesList->returnDocument();
    // Id 2, account 2, and kind 1 negated: the return of a purchase.
    EXPECT_EQ(e->copied, QList<qint32>({2, 2, -1}));
}

TEST_F(DocumentLists, DispatchNotesChosenWithCtrlBecomeOneInvoice)
{
    ScriptedPrompts prompts;
    showActive(*notesList);
    EXPECT_EQ(ids(notesList), "11,12,13,14");
    QTableView *grid = notesList->wwDBGrid1;
    const auto ctrlClick = [grid](int row) {
        // The column is the one found 5 pixels from the left edge, so it is in sight whatever the
        // layout; a hidden column has no rectangle to click.
        const QRect r = grid->visualRect(grid->model()->index(row, grid->horizontalHeader()->logicalIndexAt(5)));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    };
    // Gives the convert entry's text as the menu would show it, or an empty string when the entry
    // is hidden.
    const auto caption = [this] {
        emit notesList->ppgridmenu->aboutToShow();
        return notesList->actDonustur->isVisible() ? notesList->actDonustur->text() : QString();
    };
    grid->clearSelection();
    ctrlClick(0);
    EXPECT_EQ(caption(), "Seçili İrsaliyeyi Faturaya Dönüştür");
    // Row 2 is note 13 of account 2, while row 0 is note 11 of account 1. The caption turns
    // plural, but the conversion is refused.
    ctrlClick(2);
    EXPECT_EQ(caption(), "Seçili İrsaliyeleri Faturaya Dönüştür");
    prompts.answer(prompt::Ok);
    notesList->AktifrsaliyeyiFaturayaDntr1Click();
    EXPECT_EQ(prompts.last().text,
              "\r\nSeçtiğiniz İrsaliye kayıtları Aynı Türde olmalı ve Aynı Cari kartına bağlı olmalı !");

    // Two notes of one account and kind, one still on an invoice: refused,
    // naming it; once that invoice is gone the note is free again.
    grid->clearSelection();
    // The later row is clicked first, so that 11 before 12 in the hand-over shows list order and
    // not click order.
    ctrlClick(1);
    ctrlClick(0);
    prompts.answer(prompt::Ok);
    notesList->AktifrsaliyeyiFaturayaDntr1Click();
    EXPECT_EQ(prompts.last().text, "\r\nSeçilen irsaliyelerden şunlar daha önce faturaya dönüştürülmüş: I-12\r\n\r\n"
                                   "Faturaya dönüştürülmüş irsaliye tekrar faturaya aktarılamaz.");
    RecordingEditor *e = editor(keys::Tcari_fatura_detay);
    EXPECT_TRUE(e->handed.isEmpty());
    // Only the invoice is deleted; the link row and the note's own mark E stay. The note still
    // converts, so what counts is whether the linked invoice exists.
    ASSERT_TRUE(exec("DELETE FROM cari_hareketleri_araci WHERE CHID = 1"));
    notesList->AktifrsaliyeyiFaturayaDntr1Click();
    // Stops the test on a wrong size, because the entries are read by index next.
    ASSERT_EQ(e->handed.size(), 2);
    EXPECT_EQ(e->handed[0].IRS_ID, 11) << "in list order";
    EXPECT_EQ(e->handed[1].IRS_ID, 12);
    EXPECT_EQ(QString(e->handed[1].IRSALIYE_NO), "I-12");
    EXPECT_EQ(e->handed[1].IRSALIYE_TARIHI, QDate(2016, 3, 2));
    EXPECT_EQ(e->CKKDRM, NEW__);
    EXPECT_TRUE(e->isVisible());

    // A note another program deleted since the list was read is named, no
    // invoice opens empty, and the list reads itself again without it.
    ASSERT_TRUE(asAnotherProgram("DELETE FROM cari_irsaliye WHERE CHID = 12"));
    // Both notes are still listed and selected, so the conversion itself has to find that 12 is
    // gone.
    ASSERT_EQ(ids(notesList), "11,12,13,14");
    // Emptied, or the notes of the earlier hand-over would hide whether a new one was made.
    e->handed.clear();
    prompts.answer(prompt::Ok);
    notesList->AktifrsaliyeyiFaturayaDntr1Click();
    EXPECT_EQ(prompts.last().text,
              "\r\nI-12 numaralı irsaliye bulunamadı !\r\n\r\nSeçilen irsaliyeler faturaya aktarılmadı.");
    // One missing note stops the whole conversion: 11 still exists but is not handed over alone.
    EXPECT_TRUE(e->handed.isEmpty());
    EXPECT_EQ(ids(notesList), "11,13,14");

    // Nothing chosen.
    grid->clearSelection();
    prompts.answer(prompt::Ok);
    notesList->AktifrsaliyeyiFaturayaDntr1Click();
    EXPECT_EQ(prompts.last().text, "\r\nSeçili kayıt yok !");
    EXPECT_EQ(caption(), QString());
}

TEST_F(DocumentLists, ConversionFilterTypedIntoTheDispatchNoteList)
{
    showActive(*notesList);
    // Index 2 keeps the notes not yet converted, which drops 12.
    notesList->drp_donusum->setCurrentIndex(2);
    EXPECT_EQ(ids(notesList), "11,13,14");
    // Index 2 here keeps the sales, which drops 14, the purchase.
    notesList->drpfat_turu->setCurrentIndex(2);
    EXPECT_EQ(ids(notesList), "11,13");
    notesList->chooseSearchColumn(0);
    typeSteps({"=c1", "Enter"});
    EXPECT_EQ(ids(notesList), "11,13") << "C1 and C10 start with c1";
    // Notes 11 and 13: 10 + 30 = 40.
    EXPECT_EQ(figure(notesList->lblbakiye), " Toplam : 40,00 TL ");
    notesList->chooseSearchColumn(3);
    EXPECT_EQ(notesList->Label1->text(), "Aranan Bilgi [İrsaliye No]");
    // The typed number replaces the earlier "c1" without the box being emptied here.
    typeSteps({"=I-13", "Enter"});
    EXPECT_EQ(ids(notesList), "13");
}

TEST_F(DocumentLists, WithoutTheReportRightNothingPreviewsOrExports)
{
    // The right is taken away before the windows are shown.
    report_doors::withoutReportRights();
    for (DocumentList *w : std::initializer_list<DocumentList *>{invoicesList, notesList}) {
        SCOPED_TRACE(w->metaObject()->className());
        showActive(*w);
        // There are rows to report on, so an empty list cannot be why nothing appears.
        ASSERT_FALSE(ids(w).isEmpty());
        ScriptedPrompts prompts;
        // Watch and prompts live for one list each. The watch has to exist before the menu is
        // pressed, and no answer is queued: the entries must do nothing, not even show a message.
        report_doors::ReportWatch watch;
        report_doors::press(w, QStringLiteral("mnraporlar"));
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
        w->close();
    }
}

// Needs no company or window: the layouts are built by name alone. The captions are those the
// callers fill in, and setCaption() is expected to fail for a name the layout lacks.
TEST(DocumentListLayouts, EveryCallerFilledCaptionIsThere)
{
    // The first element spells out std::pair so that the list's type can be deduced; the second is
    // converted to it.
    for (const auto &[name, captions] :
         {std::pair{"rpt_fatura_rap1", QStringList{"QRLabel29x", "QRLabel37x", "QRLabel17", "QRLabel20", "vdtop2"}},
          {"rpt_irs_rap1", QStringList{"QRLabel29y", "QRLabel37y", "QRLabel17y", "vdtop2y"}}}) {
        std::unique_ptr<report::Report> r = invoices::makeListLayout(QLatin1String(name));
        ASSERT_TRUE(r) << name;
        for (const QString &c : captions)
            EXPECT_TRUE(invoices::setCaption(*r, c, QStringLiteral("x"))) << name << " " << c.toStdString();
    }
}

} // namespace

// On a 1366x768 screen each list shows its total without scrolling, the
// dates of a row whole.
TEST_F(DocumentLists, TheTotalIsInSightAt1366)
{
    for (DocumentList *w : std::initializer_list<DocumentList *>{invoicesList, notesList}) {
        SCOPED_TRACE(w->metaObject()->className());
        showActive(*w);
        // Narrows the window to 1346 pixels at most, 20 less than the screen, and does not widen a
        // smaller one.
        w->resize(std::min(w->width(), 1366 - 20), w->height());
        QTableView *grid = w->wwDBGrid1;
        const auto *list = qobject_cast<const db::Dataset *>(grid->model());
        ASSERT_TRUE(list);
        // The grid's model is the dataset itself, so a field's index is also the column's logical
        // index in the header.
        const int total = list->fieldIndex(QStringLiteral("GENEL_TOPLAM"));
        QHeaderView *header = grid->horizontalHeader();
        // Left edge plus width is the column's right edge, measured from the visible area; it may
        // reach the edge of that area but not pass it.
        EXPECT_LE(header->sectionViewportPosition(total) + header->sectionSize(total), grid->viewport()->width());
        w->close();
    }
}

// Figures at the top of the range on a 1366x768 screen: the editors' totals
// show them whole, every other amount box and the instalment preview whole
// or cut with "…" and the whole figure as tooltip. The totals once showed
// "99.999.999,99" for 499.999.999.999,99.
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/entry_grid.h"
#include "invoices/ui/barcode_panel.h"
#include "invoices/ui/frm_cari_fatura_detay.h"
#include "invoices/ui/frm_cari_fatura_taksit.h"
#include "invoices/ui/frm_cari_irsaliye_detay.h"
#include "invoice_fixture.h"
#include "platform/db/dataset.h"
#include "support/key_steps.h"
#include "support/registration_check.h"
#include "support/shown_figures.h"
#include "support/window_steps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

const QString kTop = QStringLiteral("499.999.999.999,99");
const QString kBottom = QStringLiteral("-499.999.999.999,99");
const Money kTopAmount = Money::fromRaw(4'999'999'999'999'900);
const char *const kTotals[] = {"DBEdit17", "DBEdit19", "DBEdit21", "DBEdit23", "DBEdit25", "DBEdit18",
                               "DBEdit27", "DBEdit29", "DBEdit30", "DBEdit32"};

class FigureWidths : public InvoiceTest {
protected:
    // Shown as the user has it, then made as small as the screen lets it.
    template <class W>
    W &onSmallScreen(W &w)
    {
        EXPECT_TRUE(showActive(w));
        w.resize(w.size().boundedTo(kSmallScreenClient));
        QCoreApplication::processEvents();
        return w;
    }
    // A sale on the small screen whose line, on a card without VAT, is
    // typed with quantity and price: the line's figure is its total.
    void typeUntaxedLine(Tcari_fatura_detay &w, const char *quantity, const char *price)
    {
        settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("fat_kdv"), 0}});
        ASSERT_TRUE(exec(QStringLiteral("INSERT OR IGNORE INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, AFIY1, "
                                        "SFIY1, KDV, ISKONTO) VALUES (3, 'VERGİSİZ', 'Vergisiz iş', 'ADET', 0, 0, 0, 0)")));
        w.CKKDRM = NEW__;
        w._A_S = 2;
        w._cariID = 3;
        onSmallScreen(w);
        w.FAT_SATIS->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        w.Panel5->sscnk2->setChecked(true);
        typeSteps({"=VERGİSİZ", "Enter", quantity, "Enter", price, "Enter", "Enter", "Enter", "Enter", "Enter", "Enter",
                   "Enter"});
    }
};

TEST_F(FigureWidths, TheEditorsTotalsShowTheWholeRange)
{
    Tcari_fatura_detay invoice;
    invoice.CKKDRM = NEW__;
    invoice._A_S = 2;
    Tcari_irsaliye_detay note;
    note.CKKDRM = NEW__;
    note._A_S = 2;
    for (QWidget *editor : {static_cast<QWidget *>(&invoice), static_cast<QWidget *>(&note)}) {
        SCOPED_TRACE(editor->metaObject()->className());
        onSmallScreen(*editor);
        ASSERT_LE(editor->width(), kSmallScreenClient.width());
        for (const char *name : kTotals)
            for (const auto &[amount, figure] : {std::pair{kTopAmount, kTop}, std::pair{-kTopAmount, kBottom}}) {
                SCOPED_TRACE(name);
                auto *box = editor->findChild<AmountBox *>(QLatin1String(name));
                ASSERT_TRUE(box);
                box->setAmount(amount);
                EXPECT_EQ(box->shownText(), figure);
                EXPECT_TRUE(showsFigure(box, figure));
            }
        editor->hide();
    }
    // The invoice's cash part beside them: whole, or cut with the tooltip.
    for (AmountBox *box : {invoice.iPesin, invoice.iKalan})
        for (const QString &figure : {kTop, kBottom}) {
            box->setText(figure);
            EXPECT_TRUE(showsFigure(box, figure)) << box->objectName().toStdString();
        }
}

// A line typed at the top of the range and its negative: the totals that
// follow it read the whole figure.
TEST_F(FigureWidths, ATypedLineAtTheTopOfTheRangeShowsWholeInTheTotals)
{
    struct Case {
        const char *quantity;
        QString figure;
    };
    for (const Case &c : {Case{"=1", kTop}, Case{"=-1", kBottom}}) {
        SCOPED_TRACE(c.quantity);
        Tcari_fatura_detay w;
        typeUntaxedLine(w, c.quantity, "=499999999999,99");
        EXPECT_EQ(w.DBEdit17->text(), c.figure);
        for (AmountBox *box : {w.DBEdit17, w.DBEdit27, w.DBEdit30}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->shownText(), c.figure);
            EXPECT_TRUE(showsFigure(box, c.figure));
        }
        w.FAT_SATIS->dataset()->cancel();
        w.hide();
    }
}

// On a 1366x768 screen the line grid's amount columns hold 999.999.999,99
// whole at their default widths, with every column in sight beside them;
// one the user narrows tips the whole figure.
TEST_F(FigureWidths, TheLineGridHoldsNineDigitFiguresWhole)
{
    Tcari_fatura_detay w;
    typeUntaxedLine(w, "=1", "=999999999,99");
    db::Dataset *lines = w.FAT_SATIS->dataset();
    const QString figure = QStringLiteral("999.999.999,99");
    for (const char *field : {"FIYAT", "TUTAR"}) {
        const QModelIndex cell = lines->index(0, lines->fieldIndex(QLatin1String(field)));
        EXPECT_EQ(cell.data().toString(), figure) << field;
        EXPECT_TRUE(cellFits(w.FAT_SATIS, cell)) << field;
    }
    EXPECT_TRUE(columnsInSight(w.FAT_SATIS));
    const QModelIndex cut = lines->index(0, lines->fieldIndex(QStringLiteral("TUTAR")));
    w.FAT_SATIS->setColumnWidth(cut.column(), w.FAT_SATIS->columnWidth(cut.column()) / 2);
    w.FAT_SATIS->scrollTo(cut);
    EXPECT_FALSE(cellFits(w.FAT_SATIS, cut));
    EXPECT_TRUE(cellShowsFigure(w.FAT_SATIS, cut, figure));
    lines->cancel();
    w.hide();
}

// The instalment preview of the invoice shows its dates and amounts whole.
TEST_F(FigureWidths, TheInstalmentPreviewShowsDatesAndAmountsWhole)
{
    Tcari_fatura_taksit t;
    t.setKinds(true);
    t.prepareForNewInvoice(true);
    t.fill(QStringLiteral("10.03.2026  (Fatura Tarihi)"), kTopAmount, Money(), 0, 3,
           QStringLiteral("S-1"), QDate(2026, 3, 10));
    onSmallScreen(t);
    t.vadeli_islem_sekli->setCurrentIndex(0);
    t.SpinEdit2->setCurrentText(QStringLiteral("1"));
    t.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    QCoreApplication::processEvents();
    auto *preview = t.findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
    ASSERT_TRUE(preview && preview->isVisible());
    ASSERT_EQ(preview->rowCount(), 1);
    EXPECT_TRUE(cellFits(preview, preview->model()->index(0, 0))) << preview->item(0, 0)->text().toStdString();
    EXPECT_EQ(preview->item(0, 1)->text(), kTop);
    EXPECT_TRUE(cellFits(preview, preview->model()->index(0, 1)));
    // The window grows for the preview rather than hide a column.
    EXPECT_TRUE(columnsInSight(preview));
    EXPECT_LE(t.width(), kSmallScreenClient.width());
    t.reject();
}

} // namespace

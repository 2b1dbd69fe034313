// The offer editor's totals on a 1366x768 screen show figures at the top of
// the range whole, of either sign.
#include "offers_ui_fixture.h"

#include "core/ui/amount_box.h"
#include "core/ui/entry_grid.h"
#include "support/registration_check.h"
#include "support/shown_figures.h"

namespace {

using OfferFigureWidths = OffersWindowTest;

const QString kTop = QStringLiteral("499.999.999.999,99");
const Money kTopAmount = Money::fromRaw(4'999'999'999'999'900);

TEST_F(OfferFigureWidths, TheTotalsShowTheWholeRange)
{
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    // boundedTo only ever shrinks, so an editor already smaller than the small screen keeps its
    // size. The events are then processed so that the layout settles, and the width check catches
    // an editor that could not shrink far enough.
    w->resize(w->size().boundedTo(kSmallScreenClient));
    QCoreApplication::processEvents();
    ASSERT_LE(w->width(), kSmallScreenClient.width());

    // The negative figure is one character longer, so it needs slightly more room than the
    // positive one.
    for (const auto &[amount, figure] : {std::pair{kTopAmount, kTop},
                                         std::pair{-kTopAmount, QStringLiteral("-499.999.999.999,99")}})
        for (AmountBox *box : {w->Toplam, w->Iskonto, w->KdvTutar, w->NetToplam, w->GenelToplam, w->Bakiye,
                               w->CurrencyEdit3}) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + figure.toStdString());
            box->setAmount(amount);
            EXPECT_EQ(box->shownText(), figure);
            EXPECT_TRUE(showsFigure(box, figure));
        }
    w->close();
}

} // namespace

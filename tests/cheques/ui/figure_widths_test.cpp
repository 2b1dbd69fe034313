// The state picker on a 1366x768 screen shows the longest state name whole.
#include "cheques/ui/cheque_window_fixture.h"
#include "cheques/ui/firma_cek_turleri.h"
#include "core/ui/entry_grid.h"
#include "platform/db/dataset.h"
#include "support/registration_check.h"
#include "support/shown_figures.h"
#include "support/window_steps.h"

namespace {

// Runs once as picker, with srecx set, and once as the plain list of names, since both must fit.
TEST_F(ChequeWindow, TheStatePickerShowsEveryNameWhole)
{
    for (const bool picker : {true, false}) {
        SCOPED_TRACE(picker);
        Tfirma_cek_turleri w;
        w.fct = false;
        if (picker)
            w.srecx = QStringLiteral("s");
        showActive(w);
        // boundedTo only ever shrinks the window; the events handled next let the grid lay itself
        // out before the cells are measured.
        w.resize(w.size().boundedTo(kSmallScreenClient));
        QCoreApplication::processEvents();
        const QAbstractItemModel *names = w.grdx1->model();
        const int column = w.grdx1->dataset()->fieldNames().indexOf(QStringLiteral("CEK_ADI"));
        bool seen = false;
        for (int r = 0; r < names->rowCount(); ++r) {
            const QModelIndex name = names->index(r, column);
            seen = seen || name.data().toString() == QStringLiteral("BANKA TAHSİLDE");
            EXPECT_TRUE(cellFits(w.grdx1, name)) << name.data().toString().toStdString();
        }
        EXPECT_TRUE(seen);
        w.reject();
    }
}

} // namespace

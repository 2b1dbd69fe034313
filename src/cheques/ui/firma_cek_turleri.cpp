// The state names of a cheque book; see firma_cek_turleri.h.
#include "cheques/ui/firma_cek_turleri.h"

#include "cheques/cheque_books.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/entry_grid.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QAction>
#include <QKeyEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Shows the state names of one cheque book in a grid, either to edit them or to pick one. The
// caller sets fct and srecx before the show; showEvent() takes them up, chooses the dataset and
// makes the window an editor or a picker. Edits go through the grid, whose open row is settled by
// Kaydet or on closing, while a pick hands its name back in srecx. Both modes end in done(), which
// closes the datasets.
bool yes(const QString &text)
{
    return prompt::messageBox(QStringLiteral("Dikkat"), text, prompt::Icon::Warning, prompt::Yes | prompt::No,
                              prompt::No)
           == prompt::Yes;
}

const QString kCancelRow = QStringLiteral("\r\nAktif kayıt iptal edilecek.\r\n\r\nİşleme devam edilsin mi?");

} // namespace

Tfirma_cek_turleri::Tfirma_cek_turleri(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("firma_cek_turleri"));
    auto *bar = new QToolBar(this);
    auto *status = new QStatusBar(this);
    const auto action = [bar](const char *name, const QString &text, const QString &hint) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setStatusTip(hint);
        a->setToolTip(hint);
        return a;
    };
    Ekle = action("Ekle", QStringLiteral("Ekle"), QStringLiteral("Yeni kayıt ekle"));
    Kaydet = action("Kaydet", QStringLiteral("Kaydet"), QStringLiteral("Aktif kayıt bilgilerini kaydet"));
    Iptal = action("Iptal", QStringLiteral("İptal"), QStringLiteral("Aktif satır değişiklikleri iptalet"));
    Sil = action("Sil", QStringLiteral("Sil"), QStringLiteral("Aktif satırı sil"));
    Ayrac = bar->addSeparator();
    Cikis = action("Cikis", QStringLiteral("Çıkış"), QStringLiteral("Çıkış : F12"));
    Sec = action("Sec", QStringLiteral("Seç"), QStringLiteral("Kısayol: F1 / Enter"));
    Vazgec = action("Vazgec", QStringLiteral("Vazgeç"), QStringLiteral("Vazgeç: F12"));
    Sec->setVisible(false);
    Vazgec->setVisible(false);
    grdx1 = new EntryGrid(this);
    grdx1->setObjectName(QStringLiteral("grdx1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(grdx1, 1);
    layout->addWidget(status);

    connect(Ekle, &QAction::triggered, this, &Tfirma_cek_turleri::EkleClick);
    connect(Kaydet, &QAction::triggered, this, &Tfirma_cek_turleri::KaydetClick);
    connect(Iptal, &QAction::triggered, this, &Tfirma_cek_turleri::IptalClick);
    connect(Sil, &QAction::triggered, this, &Tfirma_cek_turleri::SilClick);
    connect(Cikis, &QAction::triggered, this, &QDialog::reject);
    connect(Vazgec, &QAction::triggered, this, &QDialog::reject);
    connect(Sec, &QAction::triggered, this, &Tfirma_cek_turleri::SecClick);
    connect(grdx1, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_picker)
            SecClick();
    });
    // The mode is tested at each key press because it is not known until showEvent(), long after
    // these shortcuts are wired.
    const auto pick = [this] {
        if (m_picker)
            SecClick();
    };
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, pick);
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        // Widget scope takes Enter only while the grid itself has the focus, not a cell editor
        // inside it; F1 above works throughout the window.
        auto *enter = new QShortcut(QKeySequence(key), grdx1, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, pick);
    }
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a list: its grid posts the typed row when it closes"});
    resize(320, 380);
    declareRights(this, {
                            {"Sil", &Rights_tanimlar, &ModuleRights::Delx},
                            {"Ekle", &Rights_tanimlar, &ModuleRights::Insx},
                            {"Kaydet", &Rights_tanimlar, &ModuleRights::Insx, &ModuleRights::Updx},
                        });
}

void Tfirma_cek_turleri::showEvent(QShowEvent *event)
{
    m_names = GlobalDataMod->ds(fct ? QStringLiteral("tfir_cek_tur") : QStringLiteral("tmus_cek_tur"));
    setWindowTitle(fct ? QStringLiteral("Firma Çek Türleri") : QStringLiteral("Müşteri Çek Türleri"));
    grdx1->setDataset(m_names);
    // The request is read once and cleared, so after a cancelled pick the caller finds srecx empty
    // rather than "s".
    m_picker = srecx == QLatin1String("s");
    srecx.clear();
    if (m_picker) {
        for (QAction *a : {Cikis, Ekle, Kaydet, Iptal, Sil, Ayrac})
            a->setVisible(false);
        Sec->setVisible(true);
        Vazgec->setVisible(true);
        grdx1->setColumns({});
    } else {
        grdx1->setColumns({{.field = QStringLiteral("CEK_ADI"), .kind = EntryKind::Text, .maxLength = 15}});
        grdx1->setNewRow([this] { EkleClick(); }, Ekle);
    }
    m_names->open();
    // Once open, so that its columns are there: the longest of the names
    // every book starts with shown whole.
    layoutColumns(grdx1, {{QStringLiteral("CEK_ADI"), GridLayoutStore::charactersFor(grdx1, cheques::kAtBank),
                           QStringLiteral("Tür Adı"), {}}});
    QDialog::showEvent(event);
    grdx1->setFocus();
}

// accept() and reject() both lead here, so every button that leaves the window shares this path.
// When settleRow() fails in the editor, the early return keeps the window open with its row.
void Tfirma_cek_turleri::done(int result)
{
    // A row the user typed is posted when the grid leaves it; one still
    // open is settled here so that it is not lost with the window.
    if (!m_picker && m_names && !grdx1->settleRow())
        return;
    for (const char *name : {"tfir_cek_tur", "tmus_cek_tur"})
        GlobalDataMod->ds(QLatin1String(name))->close();
    QDialog::done(result);
}

void Tfirma_cek_turleri::EkleClick()
{
    grdx1->appendRow();
}

void Tfirma_cek_turleri::KaydetClick()
{
    grdx1->settleRow();
}

// True means a new row was at hand and the user has been asked, even if the answer was No and the
// row stays; the callers then do nothing more.
bool Tfirma_cek_turleri::dropNewRow()
{
    if (m_names->state() != db::Dataset::Insert)
        return false;
    if (yes(kCancelRow))
        grdx1->abandonRow();
    return true;
}

void Tfirma_cek_turleri::IptalClick()
{
    // Only a new row is asked about; changes to an existing one are abandoned without a question.
    if (!dropNewRow())
        grdx1->abandonRow();
}

void Tfirma_cek_turleri::SilClick()
{
    // The new row comes first: it is not stored yet, so it is dropped rather than deleted, and the
    // delete question below is left for stored names.
    if (dropNewRow() || m_names->isEmpty())
        return;
    if (yes(QStringLiteral("\r\nAktif kayıt silinecek.\r\n\r\nİşleme devam edilsin mi?")))
        m_names->remove();
}

void Tfirma_cek_turleri::SecClick()
{
    if (m_names->isEmpty())
        return;
    // Has to be read before accept(), because done() closes the dataset.
    srecx = m_names->value(QStringLiteral("CEK_ADI")).toString();
    accept();
}

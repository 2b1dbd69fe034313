// Customers' bank data; see frm_musteritanimi.h.
#include "accounts/ui/frm_musteritanimi.h"

#include "accounts/customer_banks.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/entry_grid.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows one dataset, TMUS_BLG, in a grid that works either as an editor or as a picker; showEvent
// settles the mode each time from srecx. The toolbar handlers add, post, cancel or remove the
// dataset's current row, while SecClick copies that row into the srecx fields and accepts. Showing
// opens the dataset, and done(), which accepting and rejecting both pass through, settles a
// half-typed row and closes it. The dataset belongs to the data module, so this window only
// borrows it.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("ADI_SOYADI"), 30, QStringLiteral("Adı Soyadı"), {}},
    {QStringLiteral("BANKA_ADI"), 22, QStringLiteral("Banka Adı"), {}},
    {QStringLiteral("SUBESI"), 22, QStringLiteral("Şubesi"), {}},
    {QStringLiteral("HESAP_NO"), 22, QStringLiteral("Hesap Numarası"), {}},
};

} // namespace

Tmusteritanimi::Tmusteritanimi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("musteritanimi"));
    setWindowTitle(QStringLiteral("Müşteri Banka Tanımları"));
    auto *toolbar = new QHBoxLayout;
    // A button marked editorOnly joins m_editorOnly, which showEvent shows or hides as one. Sec
    // and Vazgec stay out because they are shown in the opposite mode, and KayitBul because it
    // serves both.
    auto tool = [this, toolbar](const QString &name, const QString &text, const QString &hint, bool editorOnly) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        toolbar->addWidget(b);
        if (editorOnly)
            m_editorOnly << b;
        return b;
    };
    // The dividing lines go into the same list, or the picker would show strokes between buttons
    // that are hidden.
    auto separator = [this, toolbar] {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        toolbar->addWidget(line);
        m_editorOnly << line;
    };
    Ekle = tool(QStringLiteral("Ekle"), QStringLiteral("Ekle"), QStringLiteral("Yeni kayıt ekle"), true);
    Kaydet = tool(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), QStringLiteral("Aktif kayıt bilgilerini kaydet"), true);
    Iptal = tool(QStringLiteral("Iptal"), QStringLiteral("İptal"), QStringLiteral("Aktif satır değişiklikleri iptalet"), true);
    Sil = tool(QStringLiteral("Sil"), QStringLiteral("Sil"), QStringLiteral("Aktif satırı sil"), true);
    separator();
    KayitBul = tool(QStringLiteral("KayitBul"), QStringLiteral("Kayıt Bul"), QStringLiteral("Kayıt Bul: F3"), false);
    Raporla = tool(QStringLiteral("Raporla"), QStringLiteral("Raporla"), QString(), true);
    separator();
    Sec = tool(QStringLiteral("Sec"), QStringLiteral("Seç"), QStringLiteral("Kayıt Seç: F1 / Enter"), false);
    Vazgec = tool(QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"), QStringLiteral("Çıkış : F12"), false);
    Cikis = tool(QStringLiteral("Cikis"), QStringLiteral("Çıkış"), QStringLiteral("Çıkış : F12"), true);

    DBGrid1 = new EntryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The filter sits on the grid itself, so eventFilter sees Enter before the grid can use it.
    DBGrid1->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    toolbar->addStretch();
    layout->addLayout(toolbar);
    layout->addWidget(DBGrid1, 1);

    connect(Ekle, &QToolButton::clicked, this, &Tmusteritanimi::EkleClick);
    connect(Kaydet, &QToolButton::clicked, this, &Tmusteritanimi::KaydetClick);
    connect(Iptal, &QToolButton::clicked, this, &Tmusteritanimi::IptalClick);
    connect(Sil, &QToolButton::clicked, this, &Tmusteritanimi::SilClick);
    connect(KayitBul, &QToolButton::clicked, this, &Tmusteritanimi::KayitBulClick);
    connect(Raporla, &QToolButton::clicked, this, &Tmusteritanimi::RaporlaClick);
    connect(Sec, &QToolButton::clicked, this, &Tmusteritanimi::SecClick);
    connect(Vazgec, &QToolButton::clicked, this, &QDialog::reject);
    connect(Cikis, &QToolButton::clicked, this, &QDialog::reject);
    // In the editor a double click picks nothing; without the test it would overwrite the srecx
    // fields and close the window. F1 below is held back in the same way, while F3 searches in
    // both modes.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_picker)
            SecClick();
    });
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, this, &Tmusteritanimi::KayitBulClick);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, [this] {
        if (m_picker)
            SecClick();
    });
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a list: closing posts the typed row"});
    resize(680, 420);
    ApplyStyleWidth(this);
    // The strings repeat the object names that tool() gave the buttons, so a button renamed there
    // has to be renamed here too.
    declareRights(this, {
                            {"Sil", &Rights_tanimlar, &ModuleRights::Delx},
                            {"Ekle", &Rights_tanimlar, &ModuleRights::Insx},
                            {"Kaydet", &Rights_tanimlar, &ModuleRights::Insx, &ModuleRights::Updx},
                            {"Raporla", &Rights_tanimlar, &ModuleRights::Repx},
                        });
}

Tmusteritanimi::~Tmusteritanimi() = default;

// Null while there is no data module, so callers test the result before using it.
db::Dataset *Tmusteritanimi::table() const
{
    return GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("TMUS_BLG")) : nullptr;
}

void Tmusteritanimi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    db::Dataset *ds = table();
    if (!ds)
        return;
    if (DBGrid1->dataset() != ds)
        DBGrid1->setDataset(ds);
    // Paired with the close() in done(): each show reads the rows afresh. RECID is looked up after
    // this, on the open dataset, and hidden because it is a key and not something to type.
    ds->open();
    GridLayoutStore::apply(DBGrid1, kColumns);
    DBGrid1->setColumnHidden(ds->fieldIndex(QStringLiteral("RECID")), true);
    // srecx carries the request in and the answer out. It is cleared as soon as it is read, so a
    // picker left with Vazgeç returns an empty srecx, and a later show without a new "s" comes up
    // as an editor.
    m_picker = srecx == QLatin1String("s");
    srecx.clear();
    for (QWidget *w : std::as_const(m_editorOnly))
        w->setVisible(!m_picker);
    Sec->setVisible(m_picker);
    Vazgec->setVisible(m_picker);
    if (m_picker) {
        // No entry columns and no new-row callback: the picker's grid has nothing to type into.
        DBGrid1->setColumns({});
        DBGrid1->setNewRow({});
    } else {
        // maxLength limits the characters typed, 40 for the name and 30 for the rest; the numbers
        // in kColumns, 30 and 22, are only layout widths.
        DBGrid1->setColumns({{.field = QStringLiteral("ADI_SOYADI"), .kind = EntryKind::Text, .maxLength = 40},
                             {.field = QStringLiteral("BANKA_ADI"), .kind = EntryKind::Text, .maxLength = 30},
                             {.field = QStringLiteral("SUBESI"), .kind = EntryKind::Text, .maxLength = 30},
                             {.field = QStringLiteral("HESAP_NO"), .kind = EntryKind::Text, .maxLength = 30}});
        // The grid begins a new row through EkleClick too, so the insert right is tested there and
        // not just on the button.
        DBGrid1->setNewRow([this] { EkleClick(); }, Ekle);
    }
    DBGrid1->focusLine();
}

void Tmusteritanimi::EkleClick()
{
    if (Rights_tanimlar.Insx)
        DBGrid1->appendRow();
}

void Tmusteritanimi::KaydetClick()
{
    db::Dataset *ds = table();
    if (!ds || ds->isEmpty())
        return;
    // Pressing Kaydet on a row that is only being browsed puts it into edit first, so post() has a
    // row to work on. One already in Insert or Edit is posted as it stands.
    if (ds->state() == db::Dataset::Browse)
        ds->edit();
    ds->post();
    DBGrid1->focusLine();
}

void Tmusteritanimi::IptalClick()
{
    DBGrid1->abandonRow();
    DBGrid1->focusLine();
}

void Tmusteritanimi::SilClick()
{
    db::Dataset *ds = table();
    if (!ds)
        return;
    // A row still being inserted was never stored, so it is dropped without a question; only a
    // stored row goes on to the prompt.
    if (ds->state() == db::Dataset::Insert) {
        ds->cancel();
        return;
    }
    // The empty test comes first, so an empty table asks nothing. Any answer but Yes keeps the
    // row.
    if (ds->isEmpty()
        || prompt::messageBox(QStringLiteral("Uyarı"),
                              QStringLiteral("\r\nAktif Satır Silinecek.\r\n\r\nİşeme devam edilsin mi?"),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
               != prompt::Yes)
        return;
    ds->remove();
}

void Tmusteritanimi::KayitBulClick()
{
    QString name;
    if (!prompt::inputBox(QStringLiteral("Kayıt Bul"),
                          QStringLiteral("Bulunmasını istediğiniz kayıt için Ad Soyad giriniz."), name)
        || name.isEmpty())
        return;
    // The number found is used as a row of table() directly, so customerBankRowOf has to count in
    // the dataset's own order. A negative result leaves the current row where it is.
    const int row = customerBankRowOf(name);
    if (db::Dataset *ds = table(); ds && row >= 0)
        ds->setCurrentRow(row);
}

void Tmusteritanimi::RaporlaClick()
{
    report::preview(customerBankReport(), this);
}

void Tmusteritanimi::SecClick()
{
    db::Dataset *ds = table();
    if (!ds)
        return;
    // All four values are taken before accept(), because accept() runs done(), which closes the
    // dataset they come from.
    srecx = ds->value(QStringLiteral("ADI_SOYADI")).toString();
    srecx_banka = ds->value(QStringLiteral("BANKA_ADI")).toString();
    srecx_sube = ds->value(QStringLiteral("SUBESI")).toString();
    srecx_no = ds->value(QStringLiteral("HESAP_NO")).toString();
    accept();
}

bool Tmusteritanimi::eventFilter(QObject *watched, QEvent *event)
{
    // Return and the keypad's Enter both pick. Returning true stops the key here, so neither the
    // grid nor the dialog acts on it again; in the editor it goes on to the grid.
    if (m_picker && watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SecClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tmusteritanimi::done(int result)
{
    if (db::Dataset *ds = table()) {
        // A pending row is stored; one the rules refuse is dropped after their warning.
        if (ds->state() != db::Dataset::Browse && ds->isModified() && !ds->post())
            ds->cancel();
        // A new row in which nothing was typed is not modified, so the post above is skipped and
        // this cancel drops it before the close.
        ds->cancel();
        ds->close();
    }
    QDialog::done(result);
}

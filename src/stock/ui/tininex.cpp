// The stock import window; see tininex.h.
#include "stock/ui/tininex.h"

#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/entry_grid.h"
#include "core/ui/sheet_import.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/grid_layout.h"
#include "platform/prompt.h"
#include "stock/stock_import.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Takes stock rows from an Excel sheet into a work list, lets the user correct them in a grid, and
// transfers them through stock_import. Loading, editing and transfer share the dataset TSTOKTMP,
// so load and transfer first deal with a row still being edited and refresh the dataset when their
// work is done. Long steps run between setWorking(true) and setWorking(false). The dataset is open
// just while the window is shown: showEvent opens it and closeEvent closes it.
const QString kUyari = QStringLiteral("Uyarı");

// Used on every show to lay out the grid. DRM, SHEET_LINE and REC_ID are listed here but have no
// entry column in the constructor. Titles go through fromUtf8 for their Turkish letters; field
// names are plain ASCII.
QList<GridColumnLayout> columns()
{
    auto col = [](const char *field, int width, const char *title, const QString &flags = {}) {
        return GridColumnLayout{QLatin1String(field), width, QString::fromUtf8(title), flags};
    };
    return {col("STOK_KODU", 14, "Stok Kodu"),   col("BARKODNO", 16, "Bakod Numarası"),
            col("CINSI", 24, "Stok Adı"),         col("BIRIMI", 8, "Birimi"),
            col("GRUBU", 12, "Grubu"),            col("KDVOR", 6, "Kdv Or."),
            col("MIKTAR", 9, "Stok Miktarı"),     col("AFIY", 10, "Alış Fiyatı"),
            col("AF_KDV_DAHIL", 6, "KDV Dahil"),  col("SFIY", 10, "Satış Fiyatı"),
            col("SF_KDV_DAHIL", 6, "KDV Dahil"),  col("DRM", 16, "Durum"),
            col("SHEET_LINE", 5, "Satır"),        col("REC_ID", 4, "REC_ID", QStringLiteral("H"))};
}

} // namespace

Tininex::Tininex(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ininex"));
    setWindowTitle(QStringLiteral("Stok Aktarımı ve Fiyat Güncelleme"));
    setWindowFlag(Qt::Window);
    // Null when the data module is not there. The window can still be built then, and each use of
    // the dataset tests for it first.
    TSTOKTMP = DATAMOD_TMP ? DATAMOD_TMP->ds(QStringLiteral("TSTOKTMP")) : nullptr;
    Dosya = new QLineEdit(this);
    Dosya->setObjectName(QStringLiteral("Dosya"));
    // The path comes from the file dialog, not from typing.
    Dosya->setReadOnly(true);
    Sec = namedButton(this, QStringLiteral("Sec"), QStringLiteral("..."));
    VerileriAl = namedButton(this, QStringLiteral("VerileriAl"), QStringLiteral("Verileri Al"));
    Ilerleme = new QProgressBar(this);
    DBGrid1 = new EntryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    if (TSTOKTMP) {
        DBGrid1->setDataset(TSTOKTMP);
        auto text = [](const char *field, int length) {
            return EntryColumn{.field = QLatin1String(field), .kind = EntryKind::Text, .maxLength = length};
        };
        // Amounts take a sign and four decimals, so -1.2345 can be entered.
        auto amount = [](const char *field) {
            return EntryColumn{.field = QLatin1String(field), .kind = EntryKind::Amount, .decimals = 4,
                               .signAllowed = true};
        };
        DBGrid1->setColumns({text("STOK_KODU", 22), text("BARKODNO", 250), text("CINSI", 75), text("BIRIMI", 30),
                             text("GRUBU", 130), amount("KDVOR"), amount("MIKTAR"), amount("AFIY"),
                             text("AF_KDV_DAHIL", 1), amount("SFIY"), text("SF_KDV_DAHIL", 1)});
    }
    SatirSil = namedButton(this, QStringLiteral("SatirSil"), QStringLiteral("Aktif Satırı Sil"));
    SatirKaydet = namedButton(this, QStringLiteral("SatirKaydet"), QStringLiteral("Aktif Satır Değişikliklerini Kaydet"));
    VerileriAktar = namedButton(this, QStringLiteral("VerileriAktar"), QStringLiteral("Verileri Aktar"));
    Ornek = namedButton(this, QStringLiteral("Ornek"), QStringLiteral("Örnek Excel Dosyası"));

    auto *file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("Excel Dosyası :"), this));
    file->addWidget(Dosya, 1);
    file->addWidget(Sec);
    file->addWidget(VerileriAl);
    auto *group = new QGroupBox(QStringLiteral("Excel'den Alınan Kayıtar"), this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(DBGrid1, 1);
    groupLayout->addLayout(buttonRow({SatirSil, SatirKaydet, VerileriAktar}));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(Ilerleme);
    layout->addWidget(group, 1);
    layout->addLayout(buttonRow({Ornek}));

    connect(Sec, &QPushButton::clicked, this, [this] {
        const QString path = prompt::openFile(QStringLiteral("Excel Dosyası"), QString(),
                                              QStringLiteral("Excel (*.xls *.xlsx)"));
        // A cancelled dialog gives an empty path, and the file chosen earlier stays.
        if (!path.isEmpty())
            Dosya->setText(path);
    });
    connect(VerileriAl, &QPushButton::clicked, this, [this] { load(Dosya->text()); });
    connect(SatirSil, &QPushButton::clicked, this, &Tininex::deleteRow);
    connect(SatirKaydet, &QPushButton::clicked, this, &Tininex::saveRow);
    connect(VerileriAktar, &QPushButton::clicked, this, &Tininex::transfer);
    connect(Ornek, &QPushButton::clicked, this, &Tininex::openSample);
    new WindowKeys(this, F12Key::Closes);
    // Passes the function itself, not a count taken now, since the list is still to be filled at
    // this point.
    askBeforeClosingOverRowsLeft(this, &stock_import::rowsLeft);
    resize(980, 600);
}

void Tininex::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    DBGrid1->setEnabled(true);
    applyGridSettings(DBGrid1);
    if (TSTOKTMP) {
        // The window is kept between uses and its table may have been made anew meanwhile, so a
        // dataset left open is closed first to read the present rows.
        TSTOKTMP->close();
        TSTOKTMP->open();
        GridLayoutStore::apply(DBGrid1, columns());
    }
}

// The edited row is settled before the dataset closes. If it cannot be, the close is refused and
// the user stays with the row to correct it.
void Tininex::closeEvent(QCloseEvent *event)
{
    if (!DBGrid1->settleRow()) {
        event->ignore();
        return;
    }
    if (TSTOKTMP)
        TSTOKTMP->close();
    QWidget::closeEvent(event);
}

void Tininex::setWorking(bool working)
{
    // The element type is spelled out because the pointers are of different classes, which a plain
    // braced list could not deduce. Ornek is left enabled, as opening the sample does not touch
    // the list.
    for (QWidget *w : std::initializer_list<QWidget *>{DBGrid1, Sec, VerileriAl, SatirSil, SatirKaydet, VerileriAktar})
        w->setEnabled(!working);
}

// All checks and questions come before setWorking(true), so the early returns leave the controls
// enabled. An empty path, meaning no file chosen yet, ends without a message.
void Tininex::load(const QString &path)
{
    if (path.isEmpty() || !TSTOKTMP)
        return;
    if (!QFile::exists(path)) {
        prompt::messageDlg(QStringLiteral("\r\nDosya bulunamadı."), prompt::DlgType::Warning);
        return;
    }
    // A row that cannot be written stops the load before anything is asked or cleared.
    if (!DBGrid1->settleRow())
        return;
    if (!prompt::question(kUyari, QStringLiteral("\r\nAktarım işlemi başlatılacak.\r\ndevam edilsin mi?"), prompt::No))
        return;
    // No value means the count itself failed, which is different from 0 rows and ends the load.
    const std::optional<int> held = stock_import::stagedRows();
    if (!held)
        return;
    // The conditions run left to right. With 0 rows nothing is asked; with 12 rows, "No" keeps
    // them and the load goes on, "Yes" clears them, and only a failed clearing returns here.
    if (*held > 0
        && prompt::question(kUyari,
                            QStringLiteral("\r\nÖnceki işleminizden kalma listede veriler var?\r\nListe Temizlensin mi?"),
                            prompt::No)
        && !stock_import::clearStaging())
        return;
    const std::optional<spreadsheet::Sheet> sheet = readSheetToStage(path);
    if (!sheet)
        return;
    setWorking(true);
    const stock_import::SheetRows read = stock_import::sheetRows(*sheet);
    const bool staged = stock_import::stage(read.rows, [this](int done, int total) {
        // The maximum is set first because QProgressBar ignores a value outside its range: 250 of
        // 1000 would be dropped while the maximum is still the default 100.
        Ilerleme->setMaximum(total);
        Ilerleme->setValue(done);
    });
    setWorking(false);
    // Refreshed after a failed staging too, so the grid shows what the table really holds; the
    // closing message, with the rows left out, needs success.
    TSTOKTMP->refresh();
    TSTOKTMP->first();
    if (staged)
        sayLoadEnd(QStringLiteral("\r\nVERİ ALMA İŞLEMİ TAMAMLANDI."), read.left);
}

void Tininex::deleteRow()
{
    if (!TSTOKTMP)
        return;
    // A row still being inserted is not in the table yet, so it is dropped without a question.
    // This comes before the isEmpty() test so that a new row in an otherwise empty list can be
    // dropped as well.
    if (TSTOKTMP->state() == db::Dataset::Insert) {
        TSTOKTMP->cancel();
        return;
    }
    if (TSTOKTMP->isEmpty())
        return;
    if (prompt::question(QStringLiteral("Dikkat"), QStringLiteral("\r\nAktif satır silinecek.\r\n\r\nişleme devam edilsin mi?"),
                         prompt::No))
        TSTOKTMP->remove();
}

void Tininex::saveRow() { DBGrid1->settleRow(); }

// Unlike load, this goes on when the edited row cannot be settled: the cancel() that follows gives
// up whatever is still being edited, so the transfer starts with no row open.
void Tininex::transfer()
{
    if (!TSTOKTMP)
        return;
    DBGrid1->settleRow();
    TSTOKTMP->cancel();
    TSTOKTMP->first();
    // An empty list ends here without a question, since isEmpty() is tested first.
    if (TSTOKTMP->isEmpty() || !prompt::question(kUyari, QStringLiteral("\r\nİşleme devam edilsin mi?"), prompt::No))
        return;
    setWorking(true);
    const stock_import::TransferResult result = stock_import::transfer([this](int done, int total) {
        Ilerleme->setMaximum(total);
        Ilerleme->setValue(done);
    });
    setWorking(false);
    // Brings the grid in line with the table after the transfer, whatever its result.
    TSTOKTMP->refresh();
    TSTOKTMP->first();
    const QString done = QStringLiteral("\r\nİşlem tamamlandı.");
    const QString leftNote = QStringLiteral("Aktarılmayan kayıtlar listede durumlarıyla bırakıldı.");
    // leftNote tells the user that the remaining rows carry their state, so the plain closing
    // message fits only when the states were written.
    if (result.statusesShown) {
        sayImportEnd(done, result.end, leftNote);
        return;
    }
    // The cards went in though the list could not be marked: a rerun only
    // prices them again.
    prompt::messageDlg(sheet_amounts::importEndText(done, result.end, leftNote)
                           + QStringLiteral("\r\n\r\nSatırların durumu listeye yazılamadı; aktarılan kartlar "
                                            "yeniden aktarılırsa yalnızca fiyatları güncellenir."),
                       prompt::DlgType::Warning);
}

void Tininex::openSample()
{
    const QString path = stock_import::sampleFile();
    if (!QFile::exists(path)) {
        prompt::messageDlg(QStringLiteral("\r\nDosya bulunamadı.\r\n\r\nörnek dosya.xls"), prompt::DlgType::Error);
        return;
    }
    // fromLocalFile is needed because a bare path has no file scheme, and it also takes care of
    // the space and Turkish letter in a file name such as "örnek dosya.xls".
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The account card import window; see eximport3.h.
#include "accounts/ui/eximport3.h"

#include "core/globals.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The progress window in whole percent: a repaint per row would cost more
// than the row.
account_import::Progress percent(Tislem_yapiliyordurlan &window)
{
    return [&window, shown = 0](int done, int total) mutable {
        const int step = total > 0 ? done * 100 / total : 100;
        if (step != shown)
            window.setProgress(shown = step);
    };
}

} // namespace

Teximport3::Teximport3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("eximport3"));
    setWindowTitle(QStringLiteral("Cari İçin Excel'den Veri Aktar"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&staging);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumnHidden(account_import::Staging::kRcidColumn, true);
    const int cw = DBGrid1->fontMetrics().averageCharWidth();
    DBGrid1->horizontalHeader()->resizeSection(0, 12 * cw);
    for (int i = 0; i < account_import::kTextColumns; ++i)
        DBGrid1->horizontalHeader()->resizeSection(
            i + 1, std::max(std::min(account_import::textColumns()[i].width, 30) * cw,
                            DBGrid1->horizontalHeader()->sectionSizeHint(i + 1)));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto button = [panel](const QString &name, const QString &text) {
        QPushButton *b = namedButton(panel, name, text);
        b->setAutoDefault(false);
        return b;
    };
    RzButton18 = button(QStringLiteral("RzButton18"), QStringLiteral("Excel Dosya Aç..."));
    RzButton1 = button(QStringLiteral("RzButton1"), QStringLiteral("Verileri Cari Modülüne Aktar"));
    RzButton2 = button(QStringLiteral("RzButton2"), QStringLiteral("Örnek Dosya"));
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(RzButton18);
    panelLayout->addWidget(RzButton1);
    panelLayout->addStretch();
    panelLayout->addWidget(RzButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(panel);
    resize(900, 500);
    ApplyStyleWidth(this);

    connect(RzButton18, &QPushButton::clicked, this, [this] {
        const QString path = prompt::openFile(QStringLiteral("Excel Dosya Aç..."), AppDir,
                                              QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
        if (!path.isEmpty())
            load(path);
    });
    connect(RzButton1, &QPushButton::clicked, this, &Teximport3::importRows);
    connect(RzButton2, &QPushButton::clicked, this, &Teximport3::openSample);
    new WindowKeys(this, F12Key::Closes);
}

void Teximport3::setWorking(bool working)
{
    // The button pressed has the focus again afterwards.
    if (working)
        m_focus = QApplication::focusWidget();
    DBGrid1->setVisible(!working);
    for (QWidget *w : {static_cast<QWidget *>(RzButton18), static_cast<QWidget *>(RzButton1),
                       static_cast<QWidget *>(RzButton2)})
        w->setEnabled(!working);
    if (!working && m_focus)
        m_focus->setFocus();
}

void Teximport3::load(const QString &path)
{
    // The whole file is read before anything is staged: a file that cannot
    // be read leaves the staged rows as they were.
    const spreadsheet::ReadResult read = spreadsheet::readFirstSheet(path);
    if (read.error == spreadsheet::ReadError::NoSheet) {
        prompt::messageDlg(QStringLiteral("\r\nBELİRLENEN DOSYADA SAYFA BULUNAMADI."), prompt::DlgType::Warning);
        return;
    }
    if (!read.ok()) {
        prompt::messageDlg(read.message, prompt::DlgType::Error);
        return;
    }
    if (!staging.isEmpty()
        && prompt::messageDlg(QStringLiteral("\r\nveri tabanında kayıt var.\r\n\r\nyeni kayıtları üzerine "
                                             "aktarılmadan silinmesini ister misiniz?"),
                              prompt::DlgType::Warning, prompt::Yes | prompt::No)
               == prompt::Yes)
        staging.clear();
    setWorking(true);
    {
        Tislem_yapiliyordurlan progress;
        progress.setBilgi(QStringLiteral("Excel dosyası okunuyor... Lütfen bekleyin..."));
        progress.start(100);
        staging.stage(read.sheet, percent(progress));
        progress.hide();
    }
    setWorking(false);
    if (!staging.isEmpty())
        DBGrid1->selectRow(0);
    prompt::messageDlg(QStringLiteral("İşlem Tamamlandı.."), prompt::DlgType::Warning);
}

void Teximport3::importRows()
{
    if (staging.isEmpty())
        return;
    if (prompt::messageBox(QStringLiteral("Uyarı"), QStringLiteral("\r\naktarım işlemine devam edilsin mi?"),
                           prompt::Icon::Question, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    setWorking(true);
    {
        Tislem_yapiliyordurlan progress;
        progress.setBilgi(QStringLiteral("Veriler aktarılıyor... Lütfen bekleyin..."));
        progress.start(100);
        staging.importRows(percent(progress));
        progress.hide();
    }
    setWorking(false);
    DBGrid1->selectRow(0);
    prompt::messageDlg(QStringLiteral("\r\nVeri aktarma işlemi tamamlandı."), prompt::DlgType::Information);
}

void Teximport3::openSample()
{
    const QString path = AppDir + QStringLiteral("Örnek Cari.xls");
    if (!QFile::exists(path)) {
        prompt::messageDlg(QStringLiteral("\r\nÖrnek dosya bulunamadı !"), prompt::DlgType::Warning);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

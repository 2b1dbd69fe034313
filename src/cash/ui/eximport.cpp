// The spreadsheet import windows; see eximport.h. Reading, staging and
// writing are spreadsheet_transfer.cpp's; the windows ask, show progress and
// say what happened.
#include "cash/ui/eximport.h"

#include "cash/ui/currency_delegate.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

using spreadsheet_transfer::Book;

namespace {

// The progress window in whole percent: a repaint per row would cost more
// than the row.
class Progress {
public:
    explicit Progress(const QString &caption)
    {
        m_window.setBilgi(caption);
        m_window.start(100);
    }
    ~Progress() { m_window.hide(); }
    void operator()(int done, int total)
    {
        const int step = total > 0 ? done * 100 / total : 100;
        if (step != m_shown)
            m_window.setProgress(m_shown = step);
    }

private:
    Tislem_yapiliyordurlan m_window;
    int m_shown = 0;
};

const QList<GridColumnLayout> &columns(Book book)
{
    static const QList<GridColumnLayout> cash = {
        {QStringLiteral("TARIH"), 14, QStringLiteral("Tarih"), {}},
        {QStringLiteral("SIRA_NO"), 10, QStringLiteral("İşlem No"), {}},
        {QStringLiteral("TUR"), 22, QStringLiteral("Tür"), {}},
        {QStringLiteral("GELIR_TL"), 12, QStringLiteral("Gelir TL"), {}},
        {QStringLiteral("GELUR_DM"), 12, QStringLiteral("Gelir Euro"), {}},
        {QStringLiteral("GELIR_USD"), 12, QStringLiteral("Gelir USD"), {}},
        {QStringLiteral("GIDER_TL"), 12, QStringLiteral("Gider TL"), {}},
        {QStringLiteral("GIDER_DM"), 12, QStringLiteral("Gider Euro"), {}},
        {QStringLiteral("GIDER_USD"), 12, QStringLiteral("Gider Usd"), {}},
        {QStringLiteral("ACIKLAMA"), 30, QStringLiteral("Açıklama"), {}},
        {QStringLiteral("SN"), 6, {}, QStringLiteral("H")},
    };
    static const QList<GridColumnLayout> bank = {
        {QStringLiteral("TARIH"), 14, QStringLiteral("Tarih"), {}},
        {QStringLiteral("FIS_NO"), 10, QStringLiteral("Fiş No"), {}},
        {QStringLiteral("ISL_NO"), 10, QStringLiteral("İşlem No"), {}},
        {QStringLiteral("BANKA"), 28, QStringLiteral("Banka"), {}},
        {QStringLiteral("GIRIS"), 18, QStringLiteral("Giriş (Yatırılan)"), {}},
        {QStringLiteral("GTIP"), 6, QStringLiteral("Tür"), {}},
        {QStringLiteral("CIKIS"), 18, QStringLiteral("Çıkış (Çekilen)"), {}},
        {QStringLiteral("CTIP"), 6, QStringLiteral("Tür"), {}},
        {QStringLiteral("ACIKLAMA"), 30, QStringLiteral("Açıklama"), {}},
        {QStringLiteral("REC_ID"), 6, {}, QStringLiteral("H")},
    };
    return book == Book::Cash ? cash : bank;
}

QString summary(Book book, const spreadsheet_transfer::WriteResult &r)
{
    QString text = QStringLiteral("\r\nVeri aktarma işlemi tamamlandı.\r\n\r\nAktarılan kayıt : %1").arg(r.written);
    if (r.skipped > 0)
        text += (book == Book::Cash ? QStringLiteral("\r\nAtlanan kayıt (tarihi olmayan) : %1")
                                    : QStringLiteral("\r\nAtlanan kayıt (tarihi ya da bankası olmayan) : %1"))
                    .arg(r.skipped);
    if (r.failed > 0)
        text += QStringLiteral("\r\nAktarılamayan kayıt : %1").arg(r.failed);
    if (!r.refusedLines.isEmpty())
        text += QStringLiteral("\r\nTutarı geçerli bir sayı olmayan kayıt : %1 (satır %2)")
                    .arg(r.refusedLines.size())
                    .arg(spreadsheet_transfer::linesText(r.refusedLines));
    if (r.skipped > 0 || r.failed > 0 || r.noId || !r.refusedLines.isEmpty())
        text += QStringLiteral("\r\n\r\nAktarılmayan kayıtlar listede bırakıldı.");
    return text;
}

} // namespace

EximportWindow::EximportWindow(Book book, QWidget *parent) : QDialog(parent), m_book(book)
{
    const bool cash = book == Book::Cash;
    setObjectName(cash ? QStringLiteral("eximport") : QStringLiteral("eximport2"));
    setWindowTitle(cash ? QStringLiteral("Kasa için Excel'den Veri Aktar")
                        : QStringLiteral("Banka için Excel'den Veri Aktar"));
    staging = GlobalDataMod->ds(cash ? QStringLiteral("TEXIM") : QStringLiteral("TEXIM2"));

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(grid, staging);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto button = [panel](const QString &name, const QString &text) {
        QPushButton *b = namedButton(panel, name, text);
        b->setAutoDefault(false);
        return b;
    };
    RzButton18 = button(QStringLiteral("RzButton18"), QStringLiteral("Excel Dosya Aç..."));
    RzButton1 = button(QStringLiteral("RzButton1"), cash ? QStringLiteral("Verileri Kasa Modülüne Aktar")
                                                         : QStringLiteral("Verileri Banka Modülüne Aktar"));
    CheckBox1 = new QCheckBox(cash ? QStringLiteral("Kaynakta Bulunan Türleri Aktif Kasaya Tanit")
                                   : QStringLiteral("Kaynakta Bulunan Bankaları Tanit"),
                              panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    RzButton2 = button(QStringLiteral("RzButton2"), QStringLiteral("Örnek Dosya"));
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(RzButton18);
    panelLayout->addWidget(RzButton1);
    panelLayout->addWidget(CheckBox1);
    panelLayout->addStretch();
    panelLayout->addWidget(RzButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(panel);
    resize(900, 500);
    ApplyStyleWidth(this);

    connect(RzButton18, &QPushButton::clicked, this, [this] {
        const QString path = prompt::openFile(QStringLiteral("Excel Dosya Aç..."), AppDir,
                                              QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
        if (!path.isEmpty())
            load(path);
    });
    connect(RzButton1, &QPushButton::clicked, this, &EximportWindow::writeRows);
    connect(RzButton2, &QPushButton::clicked, this, &EximportWindow::openSample);
    new WindowKeys(this, F12Key::Closes);
}

void EximportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyGridSettings(grid);
    if (!staging->isOpen())
        staging->open();
    GridLayoutStore::apply(grid, columns(m_book));
    if (m_book == Book::Bank)
        for (const char *f : {"GTIP", "CTIP"})
            grid->setItemDelegateForColumn(staging->fieldIndex(QLatin1String(f)), new CurrencyDelegate(grid));
}

void EximportWindow::done(int result)
{
    if (!postPending())
        return;
    staging->close();
    QDialog::done(result);
}

bool EximportWindow::postPending()
{
    if (staging->state() == db::Dataset::Browse)
        return true;
    if (!staging->isModified()) {
        staging->cancel();
        return true;
    }
    return staging->post();
}

void EximportWindow::setWorking(bool working)
{
    grid->setEnabled(!working);
    for (QWidget *w : {static_cast<QWidget *>(RzButton18), static_cast<QWidget *>(RzButton1),
                       static_cast<QWidget *>(CheckBox1), static_cast<QWidget *>(RzButton2)})
        w->setEnabled(!working);
}

void EximportWindow::load(const QString &path)
{
    if (!postPending())
        return;
    // The whole file is read before anything is staged, so a file that
    // cannot be read leaves the staging table as it was.
    const spreadsheet::ReadResult read = spreadsheet::readFirstSheet(path);
    if (read.error == spreadsheet::ReadError::NoSheet) {
        prompt::messageDlg(QStringLiteral("\r\nBELİRLENEN DOSYADA SAYFA BULUNAMADI."), prompt::DlgType::Warning);
        return;
    }
    if (!read.ok()) {
        prompt::messageDlg(read.message, prompt::DlgType::Error);
        return;
    }
    const std::optional<int> held = spreadsheet_transfer::stagedRows(m_book);
    if (!held)
        return;
    if (*held > 0
        && prompt::messageDlg(QStringLiteral("\r\nveri tabanında kayıt var.\r\n\r\nyeni kayıtları üzerine "
                                             "aktarılmadan silinmesini ister misiniz?"),
                              prompt::DlgType::Warning, prompt::Yes | prompt::No)
               == prompt::Yes
        && !spreadsheet_transfer::clearStaging(m_book))
        return;
    setWorking(true);
    spreadsheet_transfer::StageResult result;
    {
        Progress progress(QStringLiteral("Excel dosyası okunuyor... Lütfen bekleyin..."));
        result = spreadsheet_transfer::stage(m_book, read.sheet, std::ref(progress));
    }
    setWorking(false);
    staging->refresh();
    staging->first();
    if (result.ok && result.refusedLines.isEmpty())
        prompt::messageDlg(QStringLiteral("İşlem Tamamlandı."), prompt::DlgType::Information);
    else if (result.ok)
        prompt::messageDlg(QStringLiteral("İşlem Tamamlandı.\r\n\r\nTutarı geçerli bir sayı olmayan ya da sınırı aşan "
                                          "satırlar alınmadı: ")
                               + spreadsheet_transfer::linesText(result.refusedLines),
                           prompt::DlgType::Warning);
}

void EximportWindow::writeRows()
{
    if (!postPending())
        return;
    const std::optional<int> held = spreadsheet_transfer::stagedRows(m_book);
    if (!held || *held == 0)
        return;
    if (prompt::messageBox(QStringLiteral("Uyarı"), QStringLiteral("\r\naktarım işlemine devam edilsin mi?"),
                           prompt::Icon::Question, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    setWorking(true);
    spreadsheet_transfer::WriteResult result;
    {
        Progress progress(QStringLiteral("Veriler aktarılıyor... Lütfen bekleyin..."));
        result = spreadsheet_transfer::write(m_book, CheckBox1->isChecked(), std::ref(progress));
    }
    setWorking(false);
    if (result.noId && m_book == Book::Bank)
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("Hata oluştu. Banka Referans numarası alınamadı. kayıt İşlemine "
                                          "devam edilemiyor."),
                           prompt::Icon::Error);
    staging->refresh();
    staging->first();
    prompt::messageDlg(summary(m_book, result), prompt::DlgType::Information);
}

void EximportWindow::openSample()
{
    const QString path = AppDir + (m_book == Book::Cash ? QStringLiteral("Örnek Kasa.xls")
                                                        : QStringLiteral("Örnek Banka.xls"));
    if (!QFile::exists(path)) {
        prompt::messageDlg(QStringLiteral("\r\nÖrnek dosya bulunamadı !"), prompt::DlgType::Warning);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Teximport::Teximport(QWidget *parent) : EximportWindow(Book::Cash, parent) {}

Teximport2::Teximport2(QWidget *parent) : EximportWindow(Book::Bank, parent) {}

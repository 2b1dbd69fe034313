// The invoice form designer; see frm_fatura_dizayn.h.
#include "invoices/ui/frm_fatura_dizayn.h"

#include "core/builtin_files.h"
#include "core/contracts/core_windows.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "invoices/invoice_print.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

// One row of a tab: a tick box (hide flag) or a label, then its spin boxes.
struct Row {
    // Position in kTabs, 0 to 4. buildTab picks its rows by comparing this number with the tab it
    // builds.
    int tab;
    const char *caption;
    // The same string is the tick box's object name, its key in m_flags and the key handed to
    // hidden() and setHidden().
    const char *flag;              // nullptr: no tick box
    // One spin box is made per key, in this order, and the number of keys chooses the hints. A row
    // needs one, two or four keys: hintOf has no hint set for three and would index past its
    // two-entry array.
    std::initializer_list<const char *> keys;
};

// The order is fixed by numbers elsewhere: Row::tab, and buildTab's tests for the hide note (0 to
// 2), the caption texts (3) and the page choices (4). A tab put in the middle means renumbering
// all of them.
const char *const kTabs[] = {"Sayfa Üst Bilgi", "Fatura Satır Ayarları ve Sütunlar", "Sayfa Alt Bilgi",
                             "Sayfa Alt Bilgi Etiket", "Sayfa Ayarları"};

// Rows appear on their tab in table order. Flags and keys must be unique over the whole table,
// because the controls are filed in hashes: a repeated key would push the earlier control out, and
// it would then be neither loaded nor saved. On tab 3 the caption is itself the key of the text in
// the layout, so it is an identifier and not free wording.
const Row kRows[] = {
    {0, "Ünvanı", "Label1", {"UNVANI_SS", "UNVANI_UA"}},
    {0, "Adresi-1", "Label2", {"ADRES1_SS", "ADRES1_UA"}},
    {0, "Adresi-2", "Label3", {"ADRES2_SS", "ADRES2_UA"}},
    {0, "Adresi-3", "Label4", {"ADRES3_SS", "ADRES3_UA"}},
    {0, "Fatura Tarihi", "Label5", {"FATURA_TARIHI_SS", "FATURA_TARIHI_UA"}},
    {0, "Fatura Saati", "Label6", {"FATURA_SAATI_SS", "FATURA_SAATI_UA"}},
    {0, "Vergi Dairesi", "Label7", {"MUSTERI_VD_SS", "MUSTERI_VD_UA"}},
    {0, "Vergi Numarası", "Label8", {"MUSTERI_V_NO_SS", "MUSTERI_V_NO_UA"}},
    {0, "İrsaliye No", "Label23", {"IRS_NO_SS", "IRS_NO_UA"}},
    {0, "İrsaliye Tarihi", "Label24", {"IRS_TAR_SS", "IRS_TAR_UA"}},
    {0, "Fatura Numarası", "Label40", {"FATURA_NO_SS", "FATURA_NO_UA"}},
    {0, "Sayfa Üst Bilgi Yükseklik", nullptr, {"SAYFAUSTBILGIYUKSEKLIK"}},
    {1, "Ürün Kodu", "Label17", {"URUN_KODU"}},
    {1, "Özel Kod", "cOzelKod", {"OzelKod"}},
    {1, "Ürün Adı", "Label36", {"URUN_ADI"}},
    {1, "Miktar", "Label34", {"MIKTAR"}},
    {1, "Birim", "Label35", {"BIRIM"}},
    {1, "Miktar2", "Label34x", {"MIKTAR2"}},
    {1, "Birim2", "Label35x", {"BIRIM2"}},
    {1, "İskonto %", "Label21", {"ISKONTO_OR"}},
    {1, "Fiyat", "Label37", {"FIYAT"}},
    {1, "İskonto", "Label22", {"ISKONTO"}},
    {1, "Tutar", "Label38", {"TUTAR"}},
    {1, "Satır Yükseklik", nullptr, {"SATIR_YUKSEKLIK"}},
    {1, "Satır Üst Boşluk", nullptr, {"SATIR_UST_BOSLUK"}},
    {2, "Toplam", "Label9", {"ARA_TOPLAM_SS", "ARA_TOPLAM_UA"}},
    {2, "İndirim", "Label19", {"indirim1xy_ss", "indirim1xy_ua"}},
    {2, "İndirimli Toplam", "Label20", {"indirimli_toplamxy_ss", "indirimli_toplamxy_ua"}},
    {2, "Ara Toplam", "chkAraToplam", {"chkAraToplam_ss", "chkAraToplam_ua"}},
    {2, "KDV Tutarı %", "Label10", {"KDV_ORANI_SS", "KDV_ORANI_UA"}},
    {2, "KDV Tutarı", "Label11", {"KDV_TUTARI_SS", "KDV_TUTARI_UA"}},
    {2, "Toplam", "Label12", {"TOPLAM_SS", "TOPLAM_UA"}},
    {2, "Yanlız", "Label13", {"YALNIZ_TL_SS", "YALNIZ_TL_UA"}},
    {2, "Açıklama 1", "Label41", {"ACIKLAMA1_SS", "ACIKLAMA1_UA"}},
    {2, "Çoklu KDV Bölümü", nullptr, {"coklu_kdv_ss", "coklu_kdv_ua"}},
    {2, "Çoklu İrsaliye", "COKLU_IRS", {"COKLU_IRS_SS", "COKLU_IRS_UA", "COKLU_IRS_G", "COKLU_IRS_Y"}},
    {2, "Sayfa Sonu Bilgi Yüksekliği", nullptr, {"SAYFASONU_YUKSEKLIK"}},
    {3, "toplam_turar", "Label1x", {"toplam_turar_ss", "toplam_turar_ua"}},
    {3, "indirim1", "Label2x", {"indirim1_ss", "indirim1_ua"}},
    {3, "indirimli_toplam", "Label3x", {"indirimli_toplam_ss", "indirimli_toplam_ua"}},
    {3, "kdvtutari", "Label4x", {"kdvtutari_ss", "kdvtutari_ua"}},
    {3, "tutari", "Label5x", {"tutari_ss", "tutari_ua"}},
    {3, "lblAraToplam", "chklblAraToplam", {"lblAraToplam_ss", "lblAraToplam_ua"}},
    {4, "Sayfa Üst Boşluk", nullptr, {"SAYFA_UST_BOSLUK"}},
    {4, "Sayfa Alt Boşluk", nullptr, {"SAYFA_ALT_BOSLUK"}},
    {4, "Sayfa Sol Boşluk", nullptr, {"SAYFA_SOL_BOSLUK"}},
    {4, "Sayfa Sağ Boşluk", nullptr, {"SAYFA_SAG_BOSLUK"}},
    {4, "Font Boyutu", nullptr, {"FONT_SIZE"}},
};

// The caption text that also captions the tick box hiding its value.
const std::pair<const char *, const char *> kCaptionFlags[] = {
    {"indirim1", "Label19"},  {"indirimli_toplam", "Label20"}, {"kdvtutari", "Label10"},
    {"toplam_turar", "Label9"}, {"tutari", "Label12"},           {"lblAraToplam", "chkAraToplam"},
};

// The tooltip of the spin box at position index in its row. For example, the third key of "Çoklu
// İrsaliye" (index 2 of four) gets "Genişlik", and the second key of a two-key row gets "ÜST/ALT".
QString hintOf(const Row &row, int index)
{
    // A single value gets a hint only on the column tab. The single heights, margins and font size
    // of the other tabs explain themselves by their caption.
    if (row.keys.size() == 1)
        return row.tab == 1 ? QStringLiteral("SAĞ/SOL") : QString();
    static const char *const pair[] = {"SOL/SAĞ", "ÜST/ALT"};
    static const char *const box[] = {"SOL/SAĞ (x)", "ÜST/ALT (y)", "Genişlik", "Yükseklik"};
    return QString::fromUtf8(row.keys.size() == 4 ? box[index] : pair[index]);
}

} // namespace

Tfatura_dizayn::Tfatura_dizayn(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fatura_dizayn"));
    setWindowTitle(QStringLiteral("Fatura Ayarları"));
    upperTabs = new QTabWidget(this);
    upperTabs->setObjectName(QStringLiteral("upperTabs"));
    // Building the tabs also fills m_spins, m_flags and m_texts and creates the two combo boxes,
    // so layout() and showLayout() may run only after this loop.
    for (int tab = 0; tab < int(std::size(kTabs)); ++tab)
        upperTabs->addTab(buildTab(tab), QString::fromUtf8(kTabs[tab]));

    lowerTabs = new QTabWidget(this);
    lowerTabs->setObjectName(QStringLiteral("lowerTabs"));
    auto *design = new QWidget(lowerTabs);
    // These boxes stay empty here. refreshSample and MBtn3Click put a new page view into them at
    // each drawing.
    m_sampleBox = new QVBoxLayout(design);
    m_sampleBox->setContentsMargins(0, 0, 0, 0);
    auto *output = new QWidget(lowerTabs);
    m_outputBox = new QVBoxLayout(output);
    m_outputBox->setContentsMargins(0, 0, 0, 0);
    lowerTabs->addTab(design, QStringLiteral("Tasarım"));
    lowerTabs->addTab(output, QStringLiteral("Çıktı Görünüm"));

    MBtn1 = namedButton(this, QStringLiteral("MBtn1"), QStringLiteral("Ayarları Kaydet"));
    MBtn3 = namedButton(this, QStringLiteral("MBtn3"), QStringLiteral("Çıktı Görünümü [F5]"));
    MBtn4 = namedButton(this, QStringLiteral("MBtn4"), QStringLiteral("Fatura Resim Yükle"));
    MBtn4->setToolTip(QStringLiteral(
        "fatura tasarımını kolaylaştırmak için özinleme zemini için resim yükle...  (794x1123)"));
    MBtn5 = namedButton(this, QStringLiteral("MBtn5"), QStringLiteral("??"));
    MBtn2 = namedButton(this, QStringLiteral("MBtn2"), QStringLiteral("Çıkış"));
    connect(MBtn1, &QPushButton::clicked, this, &Tfatura_dizayn::MBtn1Click);
    connect(MBtn3, &QPushButton::clicked, this, &Tfatura_dizayn::MBtn3Click);
    connect(MBtn4, &QPushButton::clicked, this, &Tfatura_dizayn::MBtn4Click);
    connect(MBtn5, &QPushButton::clicked, this, &Tfatura_dizayn::MBtn5Click);
    connect(MBtn2, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(upperTabs);
    layout->addWidget(lowerTabs, 1);
    layout->addLayout(buttonRow({MBtn1, MBtn3, MBtn4, MBtn5, MBtn2}));
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    new TypedWork(this);
    new WindowDrag(this, {this});
    m_sample = std::make_unique<report::Document>();
    resize(900, 760);
    ApplyStyleWidth(this);
}

Tfatura_dizayn::~Tfatura_dizayn() = default;

// Builds one page from the rows of kRows with this tab number and files each control under its
// key. A row fills the grid from the left: the caption text box (tab 3 only), then a tick box or
// label, then the spin boxes.
QWidget *Tfatura_dizayn::buildTab(int tab)
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    int line = 0;
    if (tab == 0 || tab == 1 || tab == 2) {
        auto *note = new QLabel(QStringLiteral("(!) Faturada Gizlemek istediğiniz alanları onaylayınız."), page);
        grid->addWidget(note, line++, 0, 1, 6);
    }
    for (const Row &row : kRows) {
        if (row.tab != tab)
            continue;
        const QString caption = QString::fromUtf8(row.caption);
        int column = 0;
        if (tab == 3) {
            // The caption's own text box comes first on this tab.
            auto *text = new QLineEdit(page);
            text->setObjectName(caption);
            m_texts.insert(caption, text);
            // The signal comes for typing and for setText alike. While showLayout fills the
            // controls, m_loading stops the redraw, but the tick box captions already follow.
            connect(text, &QLineEdit::textChanged, this, [this] {
                followCaptions();
                refreshSample();
            });
            grid->addWidget(text, line, column++);
        }
        if (row.flag) {
            // On tab 3 the wording stands in the text box beside it, so the tick box only says
            // "Gizle".
            auto *box = new QCheckBox(tab == 3 ? QStringLiteral("Gizle") : caption, page);
            box->setObjectName(QLatin1String(row.flag));
            m_flags.insert(QLatin1String(row.flag), box);
            connect(box, &QCheckBox::toggled, this, &Tfatura_dizayn::refreshSample);
            grid->addWidget(box, line, column++);
        } else {
            grid->addWidget(new QLabel(caption, page), line, column++);
        }
        int index = 0;
        for (const char *key : row.keys) {
            auto *spin = new QSpinBox(page);
            spin->setObjectName(QLatin1String(key));
            spin->setRange(INT_MIN, INT_MAX);  // no bounds: negatives are used as they are
            spin->setToolTip(hintOf(row, index++));
            m_spins.insert(QLatin1String(key), spin);
            connect(spin, &QSpinBox::valueChanged, this, &Tfatura_dizayn::refreshSample);
            grid->addWidget(spin, line, column++);
        }
        ++line;
    }
    if (tab == 4) {
        // Both choices are loaded and saved by index, not by text, so the order of the items is
        // part of what the layout file means. Adding an item anywhere but at the end would change
        // stored layouts.
        sayfaTipi = new QComboBox(page);
        sayfaTipi->setObjectName(QStringLiteral("sayfaTipi"));
        sayfaTipi->addItems({QStringLiteral("A4 210 x 297 mm"), QStringLiteral("A5 210 x 148 mm")});
        drpOutputBin = new QComboBox(page);
        drpOutputBin->setObjectName(QStringLiteral("drpOutputBin"));
        drpOutputBin->addItems({QStringLiteral("Otomatik"), QStringLiteral("Elle Besleme"), QStringLiteral("Sürekli Form")});
        grid->addWidget(new QLabel(QStringLiteral("Sayfa Tipi"), page), line, 0);
        grid->addWidget(sayfaTipi, line++, 1);
        grid->addWidget(new QLabel(QStringLiteral("Kağıt Besleme Türü"), page), line, 0);
        grid->addWidget(drpOutputBin, line++, 1);
        // Only the page type redraws the sample. The feed choice has no such connection, though
        // layout() still picks it up for the next drawing or save.
        connect(sayfaTipi, &QComboBox::currentIndexChanged, this, &Tfatura_dizayn::refreshSample);
    }
    // line is now the first unused row, so the spare height collects below the controls. The
    // widest row, a tick box with four spin boxes, ends at column 4, which leaves column 6 empty
    // to take the spare width.
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(6, 1);
    return page;
}

void Tfatura_dizayn::INI_OKU() { showLayout(invoices::InvoiceLayout::read()); }

// Puts a whole layout into the controls, replacing whatever was being edited, and draws the sample
// once at the end.
void Tfatura_dizayn::showLayout(const invoices::InvoiceLayout &l)
{
    // Every setter below can emit a change signal that leads to refreshSample. Without this flag
    // the sample would be redrawn again and again from a half-loaded layout.
    m_loading = true;
    for (auto it = m_spins.cbegin(); it != m_spins.cend(); ++it)
        it.value()->setValue(l.value(it.key()));
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        it.value()->setText(l.text(it.key()));
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        it.value()->setChecked(l.hidden(it.key()));
    sayfaTipi->setCurrentIndex(l.value(QStringLiteral("sayfaTipi")));
    drpOutputBin->setCurrentIndex(l.value(QStringLiteral("drpOutputBin")));
    m_loading = false;
    // setText emits textChanged only when the text differs, so the tick box captions are matched
    // once more here. The flag has to be down by now or refreshSample would return at once.
    followCaptions();
    refreshSample();
}

// Collects the controls into a fresh InvoiceLayout. Saving, the sample page and the preview all
// start from this, so the two pictures show edits that are not yet in the file. The file is not
// consulted: a key without a control keeps whatever a new InvoiceLayout gives it.
invoices::InvoiceLayout Tfatura_dizayn::layout() const
{
    invoices::InvoiceLayout l;
    for (auto it = m_spins.cbegin(); it != m_spins.cend(); ++it)
        l.setValue(it.key(), it.value()->value());
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        l.setText(it.key(), it.value()->text());
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        l.setHidden(it.key(), it.value()->isChecked());
    l.setValue(QStringLiteral("sayfaTipi"), sayfaTipi->currentIndex());
    l.setValue(QStringLiteral("drpOutputBin"), drpOutputBin->currentIndex());
    return l;
}

// Copies the caption texts of tab 3 onto the tick boxes of tab 2 that hide the matching values.
// Typing "Genel Toplam" into "tutari", for example, renames the box Label12. An empty text leaves
// its box without a caption.
void Tfatura_dizayn::followCaptions()
{
    // Only the text box is checked for null. Each flag named in kCaptionFlags must therefore exist
    // in kRows, or the setText call would go through a null pointer.
    for (const auto &[text, flag] : kCaptionFlags)
        if (QLineEdit *edit = m_texts.value(QLatin1String(text)))
            m_flags.value(QLatin1String(flag))->setText(edit->text());
}

// Redraws the sample page from the controls as they stand. It is the common end of nearly every
// change: spin boxes, tick boxes, texts, page type, scan, save and window activation.
void Tfatura_dizayn::refreshSample()
{
    // A hidden window is not drawn, which also covers changes made through the public members
    // before it opens; showEvent draws when it does.
    if (m_loading || !isVisible())
        return;
    auto sample = std::make_unique<report::Document>(invoices::sampleDocument(layout(), m_background));
    // The view holds the document it paints: a new one for each page.
    delete m_sampleView;
    // This assignment destroys the previous document, so the view painting from it had to be
    // deleted first.
    m_sample = std::move(sample);
    m_sampleView = new report::PageView(*m_sample, this);
    m_sampleView->setObjectName(QStringLiteral("Tasarim"));
    m_sampleView->setZoomFactor(1);
    m_sampleBox->addWidget(m_sampleView);
}

// Writes the layout held by the controls. When the write fails, the message carries the file name
// and the reason, and the edits stay in the controls for another try.
void Tfatura_dizayn::MBtn1Click()
{
    QString error;
    if (!layout().write(invoices::layoutFile(), &error)) {
        prompt::messageDlg(QStringLiteral("\r\nAyarlar kayıt edilemedi: ") + invoices::layoutFile() +
                               QStringLiteral("\r\n\r\n") + error,
                           prompt::DlgType::Error);
        return;
    }
    // Reached only after a successful write; the failure path returns earlier and leaves the typed
    // work marked.
    TypedWork::of(this)->clear();
    refreshSample();
    prompt::messageBox(QStringLiteral("Fatura Tasarım"), QStringLiteral("\r\nAyarlar kayıt edildi."),
                       prompt::Icon::Information);
}

// Draws the sample invoice through formDocument, the same routine the real prints use, but with
// the layout from the controls. Each call replaces the previous preview, its view and its print
// action.
void Tfatura_dizayn::MBtn3Click()
{
    // The scroll position is read before the old view is deleted, and only when the user is
    // already looking at the preview. Pressing F5 there after a small change keeps the same part
    // of the page in sight; coming from the other tab starts at the top.
    const bool showing = lowerTabs->currentIndex() == 1 && m_outputView;
    const int scroll = showing ? m_outputView->verticalScrollBar()->value() : 0;
    invoices::DocumentPrintout sample = invoices::samplePrintout();
    // The last argument is the dispatch-note switch, so the sample is laid out as an invoice.
    auto output = std::make_unique<report::Document>(invoices::formDocument(layout(), sample, false));
    delete m_outputView;
    // As in refreshSample, the old view is gone before its document is replaced.
    m_output = std::move(output);
    m_outputView = new report::PageView(*m_output, this);
    m_outputView->setObjectName(QStringLiteral("CiktiGorunum"));
    m_outputView->setZoomFactor(1);
    // The view is the action's parent, so the action goes when the view is deleted. The handler
    // looks up m_output when triggered and so prints the document on display.
    auto *print = new QAction(QStringLiteral("Yazdır"), m_outputView);
    connect(print, &QAction::triggered, this, [this] { report::print(*m_output); });
    m_outputView->addAction(print);
    m_outputView->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_outputBox->addWidget(m_outputView);
    lowerTabs->setCurrentIndex(1);
    if (showing)
        m_outputView->verticalScrollBar()->setValue(scroll);
}

void Tfatura_dizayn::MBtn4Click()
{
    const QString file = prompt::openFile(QStringLiteral("%100 Boyutlarında taradığınız fatura resim dosyanızı seçiniz"),
                                          {}, QStringLiteral("Resim (*.jpg *.jpeg *.bmp)"));
    // A cancelled dialog keeps the scan already loaded.
    if (file.isEmpty())
        return;
    // A file Qt cannot decode gives a null QImage, the same state as having no scan.
    setBackground(QImage(file));
}

void Tfatura_dizayn::setBackground(const QImage &image)
{
    m_background = image;
    refreshSample();
}

void Tfatura_dizayn::MBtn5Click()
{
    // The help window comes from the registry and is not made here, so its text is set anew at
    // each click. Without that window the button does nothing.
    auto *help = WindowRegistry::instance().autoCreated(keys::Tkasa_yardim_f);
    if (!help)
        return;
    help->Memo1->setPlainText(ReadTaggedBlock(QStringLiteral("<y4>"), QStringLiteral("</y4>"), QStringLiteral("helpmsg.txt")));
    help->show();
}

void Tfatura_dizayn::showEvent(QShowEvent *event)
{
    // Each opening starts from the file, so edits left unsaved at the previous closing are
    // dropped.
    INI_OKU();
    QWidget::showEvent(event);
    refreshSample();
}

void Tfatura_dizayn::hideEvent(QHideEvent *event)
{
    // The scan lives only while the window is open.
    m_background = QImage();
    QWidget::hideEvent(event);
}

void Tfatura_dizayn::changeEvent(QEvent *event)
{
    // ActivationChange arrives on gaining and on losing the focus; only the gain redraws. The
    // redraw reads the controls, not the file, so edits in progress survive a switch to another
    // window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshSample();
    QWidget::changeEvent(event);
}

void Tfatura_dizayn::keyPressEvent(QKeyEvent *event)
{
    // F1 fades the window and F2 brings it back in steps of 30/255, about 0.12: one F1 from full
    // opacity gives about 0.88. The limits keep the value within 0 to 1, and nine presses cover
    // the whole span.
    switch (event->key()) {
    case Qt::Key_F5: MBtn3Click(); return;
    case Qt::Key_F1: setWindowOpacity(qMax(0.0, windowOpacity() - 30.0 / 255)); return;
    case Qt::Key_F2: setWindowOpacity(qMin(1.0, windowOpacity() + 30.0 / 255)); return;
    default: QWidget::keyPressEvent(event);
    }
}

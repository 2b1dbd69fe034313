// The stock card window's picture commands, printed card and links to the
// other stock windows; see frm_yeni_stok_karti.h.
#include "core/builtin_files.h"
#include "core/contracts/core_windows.h"
#include "core/currency_format.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/window_registry.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "stock/stock_cards.h"
#include "stock/stock_picker.h"
#include "stock/stock_reports.h"
#include "stock/ui/browser_parts.h"
#include "stock/ui/frm_picture_prew.h"
#include "stock/ui/frm_yeni_stok_karti.h"
#include "stock/ui/stock_widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Builds the stock card's column of command buttons and handles what they and the related clicks
// and keys start: picture choice and viewing, the printed card, the movement list, barcodes,
// multi-select lists and the price calculator. addLinks has to run before the rest is reachable,
// since it creates the buttons and menu, makes the connections and installs the window as event
// filter; eventFilter then turns label clicks and special keys into calls to the same handlers.
// The handlers share the loaded record SCRD, the mode RECSTATUS and the picture name m_picture,
// which they change through setPictureName. Helper windows come from the window registry, and each
// use allows for a null answer.
WindowRegistry &reg() { return WindowRegistry::instance(); }

// Shared by the handlers that need a stored card: printing, the movement list and barcodes refuse
// a new, unsaved record with this text.
const QString kNewMode = QStringLiteral("\r\nYeni kayıt modundasınız.");

} // namespace

// InputPanel, the two list boxes, the picture and the code box must exist before this call,
// because they are dereferenced here. GRUBU and SINIFI must also be editable, as lineEdit() is
// null on a combo box that is not. The returned widget holds the button column and is left to the
// caller to place.
QWidget *Tyeni_stok_karti::addLinks(const stock_ui::PriceInputs &prices)
{
    auto *links = new QWidget(this);
    links->setObjectName(QStringLiteral("Links"));
    ResimEkle = namedButton(links, QStringLiteral("ResimEkle"), QStringLiteral("Resim Ekle..."));
    ResimTemizleBtn = namedButton(links, QStringLiteral("ResimTemizle"), QStringLiteral("Resim Temizle"));
    KartiYazdirBtn = namedButton(links, QStringLiteral("KartiYazdir"), QStringLiteral("Kartı Yazdır"));
    HareketListesi = namedButton(links, QStringLiteral("HareketListesi"), QStringLiteral("Hareket Listesi"));
    BarkodTanimla = namedButton(links, QStringLiteral("BarkodTanimla"), QStringLiteral("Barkod Tanımla"));
    auto *column = new QVBoxLayout(links);
    column->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {ResimEkle, ResimTemizleBtn, KartiYazdirBtn, HareketListesi, BarkodTanimla}) {
        // Keeps these buttons from becoming a dialog's automatic default, where Enter would press
        // one of them.
        b->setAutoDefault(false);
        column->addWidget(b);
    }
    // The group and class lists take several names through the multi-select.
    GrupSec = namedButton(InputPanel, QStringLiteral("GrupSec"), QStringLiteral("..."));
    SinifSec = namedButton(InputPanel, QStringLiteral("SinifSec"), QStringLiteral("..."));
    for (QPushButton *b : {GrupSec, SinifSec}) {
        b->setToolTip(QStringLiteral("F1: Çoklu grup seç..."));
        // Without focus of its own, a click on the button leaves the keyboard focus where it was
        // and Tab passes it by.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(28);
    }
    for (QComboBox *list : {GRUBU, SINIFI}) {
        // Both the list and its inner line edit are watched, because the key press may be
        // delivered to either of them; eventFilter accepts both for F1.
        list->installEventFilter(this);
        list->lineEdit()->installEventFilter(this);
        // The button sits at the list's right edge.
        auto *row = new QHBoxLayout(list);
        // The right margin holds the button 22 pixels off the edge, clear of where a combo box
        // normally draws its arrow, and the stretch pushes the button over to that side.
        row->setContentsMargins(0, 0, 22, 0);
        row->addStretch();
        // Adding the button to this layout also moves it from InputPanel to the combo box, so it
        // travels with the list when the window is resized.
        row->addWidget(list == GRUBU ? GrupSec : SinifSec);
    }

    ResimMenu = new QMenu(this);
    ResimMenu->addAction(QStringLiteral("Resim Yükle"), this, &Tyeni_stok_karti::ResimYukle);
    ResimMenu->addAction(QStringLiteral("Resim Temizle"), this, &Tyeni_stok_karti::ResimTemizle);
    ResimMenu->addAction(QStringLiteral("Resmi Orijinal Boyutlarında Göster"), this, &Tyeni_stok_karti::ResimGoster);
    OtomatikSigdir = ResimMenu->addAction(QStringLiteral("Resmi Otomatik Sığdır"));
    OtomatikSigdir->setCheckable(true);
    // triggered is sent for a user's choice but not for setChecked(), so code can set the tick to
    // match the setting without running ResimSigdir.
    connect(OtomatikSigdir, &QAction::triggered, this, &Tyeni_stok_karti::ResimSigdir);
    STOK_RESMI->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the picture's own coordinates, while a popup menu needs screen
    // coordinates.
    connect(STOK_RESMI, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ResimMenu->popup(STOK_RESMI->mapToGlobal(at)); });
    STOK_RESMI->installEventFilter(this);

    // One pass per currency, the buy price first and then the sell price. A caption pointer may be
    // null, and that price then gets no click help.
    for (int i = 0; i < 3; ++i)
        for (const auto &[caption, box] : {std::pair{prices.buyCaption[i], prices.buy[i]},
                                           std::pair{prices.sellCaption[i], prices.sell[i]}}) {
            if (!caption)
                continue;
            caption->setToolTip(QStringLiteral("KDV Hariç Fiyat Tanımı için Fiyat etiketlerine tıklayınız ..."));
            caption->setCursor(Qt::PointingHandCursor);
            caption->installEventFilter(this);
            // Labels send no click signal, so the pair is kept for eventFilter, which finds the
            // clicked caption and passes on the amount box that belongs to it.
            m_priceCaptions.append({caption, box});
        }
    IkinciBirim->setToolTip(QStringLiteral("Yardım için tıklayınız..."));
    IkinciBirim->setCursor(Qt::PointingHandCursor);
    IkinciBirim->installEventFilter(this);
    STOK_KODU->installEventFilter(this);

    connect(ResimEkle, &QPushButton::clicked, this, &Tyeni_stok_karti::ResimYukle);
    connect(ResimTemizleBtn, &QPushButton::clicked, this, &Tyeni_stok_karti::ResimTemizle);
    connect(KartiYazdirBtn, &QPushButton::clicked, this, &Tyeni_stok_karti::KartiYazdir);
    connect(HareketListesi, &QPushButton::clicked, this, &Tyeni_stok_karti::HareketListesiClick);
    connect(BarkodTanimla, &QPushButton::clicked, this, &Tyeni_stok_karti::BarkodTanimlaClick);
    connect(GrupSec, &QPushButton::clicked, this, [this] { CokluSecim(GRUBU); });
    connect(SinifSec, &QPushButton::clicked, this, [this] { CokluSecim(SINIFI); });
    // F9 does the same as the barcode button, while Ctrl+F2 below opens the last card's details,
    // which have no button in this column.
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this,
            &Tyeni_stok_karti::BarkodTanimlaClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), this), &QShortcut::activated, this,
            &Tyeni_stok_karti::SonStokKarti);
    return links;
}

// Returning true ends the event here, so the watched widget never sees it; whatever is not
// recognised goes on to the base class and then to the widget as usual.
bool Tyeni_stok_karti::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == IkinciBirim) {
            IkinciBirimYardim();
            return true;
        }
        for (const auto &[caption, box] : m_priceCaptions)
            if (watched == caption) {
                KdvHaricFiyat(box);
                return true;
            }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == STOK_RESMI) {
        ResimGoster();
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The typed text is compared, not the key code, so an asterisk counts whether it comes
        // from the main keys or the keypad. It is swallowed, the next free code replaces the whole
        // content of the box, and the focus moves on to the name.
        if (watched == STOK_KODU && key->text() == QLatin1String("*")) {
            STOK_KODU->setText(stock::nextCardCode());
            CINSI->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_F1 && (watched == GRUBU || watched == GRUBU->lineEdit())) {
            CokluSecim(GRUBU);
            return true;
        }
        if (key->key() == Qt::Key_F1 && (watched == SINIFI || watched == SINIFI->lineEdit())) {
            CokluSecim(SINIFI);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Both the button and the picture's menu come here, so the check of ButtonPanel stands here and
// not at either caller. A cancelled file choice gives an empty name and keeps the present picture.
// The chosen path is handed on in full, which is how ResimTemizle and ResimGoster later tell it
// from a stored name.
void Tyeni_stok_karti::ResimYukle()
{
    if (!ButtonPanel->isEnabled())
        return;
    const QString file =
        prompt::openFile(QStringLiteral("En uyun Ebat : Genişlik : 147 mm    Yükseklik : 139 mm     (147x139)"), {},
                         QStringLiteral("Resim (*.jpg *.jpeg *.bmp)"));
    if (!file.isEmpty())
        setPictureName(file);
}

void Tyeni_stok_karti::ResimTemizle()
{
    if (!ButtonPanel->isEnabled() || m_picture.isEmpty())
        return;
    // A picture chosen since the last load or save is asked about; a stored
    // one goes at the next save.
    if (QFileInfo(m_picture).isAbsolute() && QFileInfo::exists(m_picture)) {
        // A freshly chosen picture can be dropped only while the record is being added or edited;
        // in other states the call ends without a message.
        if (RECSTATUS != NEW__ && RECSTATUS != EDIT__)
            return;
        const QString question = RECSTATUS == NEW__
                                     ? QStringLiteral("\r\nResim temizlenecek.\r\n\r\nişleme devam edilsin mi?")
                                     : QStringLiteral("\r\nResim silinecek.\r\n\r\nişleme devam edilsin mi?");
        if (prompt::messageBox(QStringLiteral("Stok"), question, prompt::Icon::Warning, prompt::Yes | prompt::No,
                               prompt::No)
            != prompt::Yes)
            return;
    }
    // Only the name is emptied here; no file is deleted by this method.
    setPictureName({});
}

void Tyeni_stok_karti::ResimGoster()
{
    if (m_picture.isEmpty())
        return;
    // A name equal to the record's own is looked up in the picture folder; otherwise m_picture is
    // already a full path. The folder and name are joined without a separator, so the folder text
    // has to end with one.
    const QString file = m_picture == SCRD.RESADI ? stock::pictureFolder() + SCRD.RESADI : m_picture;
    if (!QFileInfo::exists(file)) {
        prompt::messageDlg(file + QStringLiteral("\r\n") + QStringLiteral("Resim bulunamadı..."), prompt::DlgType::Warning);
        return;
    }
    Tpicture_prew viewer(this);
    viewer.loadPicture(file);
    viewer.exec();
}

// Setting the same picture name again makes the window show the picture anew under the changed
// setting, so m_stretch must be assigned first.
void Tyeni_stok_karti::ResimSigdir(bool on)
{
    m_stretch = on;
    stock::setPictureStretched(on);
    setPictureName(m_picture);
}

// Without the report right the method ends silently. The texts are read from the window, so edits
// not yet saved are printed, but the picture comes from SCRD and is therefore the stored one, not
// one just chosen.
void Tyeni_stok_karti::KartiYazdir()
{
    if (!Rights_yeni_stok_karti.Repx)
        return;
    if (RECSTATUS == NEW__) {
        prompt::messageBox(QStringLiteral("Dikkat"), kNewMode, prompt::Icon::Warning);
        return;
    }
    QString picture;
    // The conditions run left to right, so the user is asked only when the record names a picture
    // and its file exists. With any other answer the path stays empty.
    if (!SCRD.RESADI.isEmpty() && QFileInfo::exists(stock::pictureFolder() + SCRD.RESADI)
        && prompt::messageDlg(QStringLiteral("\r\nSTOK RESMİNİN RAPORDA GÖSTERİLMESİNİ İSTER MİSİNİZ?"),
                              prompt::DlgType::Confirmation, prompt::Yes | prompt::No, prompt::Yes)
               == prompt::Yes)
        picture = stock::pictureFolder() + SCRD.RESADI;
    // The values as the window shows them, each price behind its currency's caption.
    const auto priceLine = [](const QString &caption, AmountBox *a, AmountBox *b, AmountBox *c) {
        // The number of prices already collected picks the caption, so the boxes must be passed in
        // the order of this list. With captions TL, EUR and USD and boxes 10, 2 and 3, the sizes
        // 0, 1 and 2 give "TL 10   EUR 2   USD 3".
        const QStringList currencies{TLShortName, EURShortName, USDShortName};
        QStringList prices;
        for (AmountBox *box : {a, b, c})
            prices << currencies.at(prices.size()).trimmed() + QLatin1Char(' ') + box->text();
        return std::pair{caption, prices.join(QStringLiteral("   "))};
    };
    const QList<std::pair<QString, QString>> lines{
        {QStringLiteral("Stok Kodu"), STOK_KODU->text()},
        {QStringLiteral("Cinsi"), CINSI->text()},
        {QStringLiteral("Birimi"), BIRIMI->currentText()},
        {QStringLiteral("Sınıfı"), SINIFI->currentText()},
        {QStringLiteral("Grubu"), GRUBU->currentText()},
        {QStringLiteral("Açıklma-1"), ACIKLAMA1->text()},
        {QStringLiteral("Açıklma-2"), ACIKLAMA2->text()},
        priceLine(QStringLiteral("Alış Fiyatı"), AFIY1, AFIY2, AFIY3),
        priceLine(QStringLiteral("Satış Fiyatı"), SFIY1, SFIY2, SFIY3),
        {QStringLiteral("Özel Kod 1"), OZELKOD1->text()},
        {QStringLiteral("Özel Kod 2"), OZELKOD2->text()},
        {QStringLiteral("Kritik Stok Seviyesi"), KRITIK->text()},
        {QStringLiteral("KDV Oranı"), KDV->text()},
        {QStringLiteral("İskonto Oranı"), ISKONTO->text()},
        {QStringLiteral("GİREN"), Bakiye->GIRIS->text()},
        {QStringLiteral("ÇIKAN"), Bakiye->CIKIS->text()},
        {QStringLiteral(" B A K İ Y E "), Bakiye->BAKIYE->text()},
        {QStringLiteral("DEPO"), Bakiye->DEPO->currentText()},
        {QStringLiteral("PT"), Bakiye->PT->currentText()}};
    report::preview(stock_reports::cardReport(lines, picture), this);
}

void Tyeni_stok_karti::KdvHaricFiyat(AmountBox *price)
{
    auto *calculator = reg().autoCreated(keys::Tkdv_dahil2haric);
    if (!calculator) {
        reg().reportNotAvailable(keys::Tkdv_dahil2haric);
        return;
    }
    // The calculator works with whole percentages, so only the whole part of the card's VAT rate
    // is passed in.
    calculator->setRate(int(stock_ui::amountOf(KDV).wholePart()));
    // The window is kept and used again, so the last result must be cleared first. Otherwise
    // closing it without calculating would apply the previous price to this card.
    calculator->_snc = Money();
    reg().runKeptModal(WindowRegistry::widgetOf(calculator));
    if (calculator->_snc.isZero())
        return;
    // The rate may have been changed in the calculator, so it is written back together with the
    // price to keep the two in step. A zero result has already returned and leaves both boxes
    // alone.
    KDV->setAmount(Money::fromWhole(calculator->rate()));
    price->setAmount(calculator->_snc);
}

void Tyeni_stok_karti::CokluSecim(QComboBox *list)
{
    // No value means the choice was abandoned and the box keeps its text. A value is set as edit
    // text, because several joined names need not match a single entry of the list.
    const std::optional<QString> chosen =
        list == GRUBU ? stock_ui::chooseGroups()
                      : stock_ui::chooseNames(QStringLiteral("siniflar"), QStringLiteral("Sınıf Seçiniz"),
                                              QStringLiteral("Çoklu Sınıf Seçimi:"));
    if (chosen)
        list->setEditText(*chosen);
}

void Tyeni_stok_karti::HareketListesiClick()
{
    if (!ButtonPanel->isEnabled())
        return;
    if (RECSTATUS == NEW__) {
        prompt::messageDlg(kNewMode, prompt::DlgType::Warning);
        return;
    }
    // Opening the movement list depends on the right to the movement window, not on a right to
    // this card.
    if (!Rights_yeni_stok_hareketi.Enterx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"), prompt::Icon::Error);
        return;
    }
    // The code is taken from the loaded record, not from the code box, so an edit not yet saved
    // does not change which movements are shown.
    stock_ui::showMovementsOf(SCRD.STOK_KODU);
}

void Tyeni_stok_karti::BarkodTanimlaClick()
{
    if (RECSTATUS == NEW__) {
        prompt::messageDlg(kNewMode, prompt::DlgType::Warning);
        return;
    }
    auto *barcodes = reg().autoCreated(keys::Tbarkod_tanimla);
    if (!barcodes) {
        reg().reportNotAvailable(keys::Tbarkod_tanimla);
        return;
    }
    // The barcode window is reused between cards, so its card fields must be filled before it
    // runs; otherwise it would still hold those of the previous card.
    barcodes->_stok_id = SCRD.REFID;
    barcodes->_stok_no = SCRD.STOK_KODU;
    barcodes->_stok_cinsi = SCRD.CINSI;
    reg().runKeptModal(WindowRegistry::widgetOf(barcodes));
}

// Fills the help window with the text found between the two tags of the help file. A missing help
// window is passed over without a message, and show() returns at once instead of waiting for the
// window to be closed.
void Tyeni_stok_karti::IkinciBirimYardim()
{
    auto *help = reg().autoCreated(keys::Tkasa_yardim_f);
    if (!help)
        return;
    help->Memo1->setPlainText(
        ReadTaggedBlock(QStringLiteral("<y7>"), QStringLiteral("</y7>"), QStringLiteral("helpmsg.txt")));
    help->show();
}

void Tyeni_stok_karti::SonStokKarti()
{
    QString code, name;
    // code and name are filled in by this call. If it leaves them empty, the message shows just
    // the two captions.
    GetLastRecordInf(QStringLiteral("anastokgirisi"), QStringLiteral("STOK_KODU"), QStringLiteral("CINSI"),
                     QStringLiteral("REFID"), code, name);
    prompt::messageBox(QStringLiteral("Son Stok Kart Bilgileri"),
                       QStringLiteral("Stok Kodu : ") + code + QStringLiteral("\r\n") + QStringLiteral("Stok Cinsi : ") +
                           name,
                       prompt::Icon::Information);
}

// The stock movement editor; see frm_yeni_stok_hareketi.h.
#include "stock/ui/frm_yeni_stok_hareketi.h"

#include "core/contracts/cari.h"
#include "core/currency_format.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "core/ui/amount_box.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/list_fillers.h"
#include "core/ui/typing_rules.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/prompt.h"
#include "stock/stock_movements.h"
#include "stock/ui/stock_widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kDikkat = QStringLiteral("Dikkat");
const QString kBusyNew = QStringLiteral("YENİ KART AÇILIYOR... LÜTFEN BEKLEYİN...");

// The object name is what other code can find the box by. The typing rules are moved into
// applyTypingRules, and an omitted argument passes a default TypingRules.
QLineEdit *textBox(QWidget *parent, const QString &name, TypingRules rules = {})
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    applyTypingRules(e, std::move(rules));
    return e;
}

WindowRegistry &reg() { return WindowRegistry::instance(); }

} // namespace

// Builds the boxes and buttons and binds the boxes to movement columns through m_fields. From then
// on HCRD holds the movement as loaded or last saved, the boxes hold what the user sees, and
// shown() joins the two. RECSTATUS tells a new movement from a stored one, and Tag tells an in
// movement (1) from an out movement (2), with 0 for neither.
Tyeni_stok_hareketi::Tyeni_stok_hareketi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("yeni_stok_hareketi"));
    setWindowTitle(QStringLiteral("Yeni Stok Hareketi"));

    ANA_BILGI = new QWidget(this);
    ANA_BILGI->setObjectName(QStringLiteral("ANA_BILGI"));
    ANA_BILGI->setToolTip(QStringLiteral("F1 : Stok Seç..."));
    Q1 = textBox(ANA_BILGI, QStringLiteral("Q1"), {.upperCase = true});
    // Read-only rather than disabled, because a disabled box would get no key presses and F9 in
    // eventFilter() would never reach it.
    Q1->setReadOnly(true);
    Q1->setToolTip(QStringLiteral("F3: Ürün Numarasından stok bul\nF8: Barkod'dan stok bul\nF6: Stok Seç\n"
                                  "F9: Giriş Yapılan Stok Numarasından Sorgula"));
    // The code is filled by a look-up, never typed: the box says how.
    Q1->setPlaceholderText(QStringLiteral("F3: Ürün No  F8: Barkod  F6: Stok Seç"));
    Q2 = textBox(ANA_BILGI, QStringLiteral("Q2"));
    Q2->setReadOnly(true);
    auto *stockGrid = new QGridLayout(ANA_BILGI);
    stockGrid->addWidget(new QLabel(QStringLiteral("Stok Kodu"), ANA_BILGI), 0, 0);
    stockGrid->addWidget(Q1, 0, 1);
    stockGrid->addWidget(new QLabel(QStringLiteral("Cinsi"), ANA_BILGI), 1, 0);
    stockGrid->addWidget(Q2, 1, 1);

    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Q3 = namedDateBox(Panel4, QStringLiteral("Q3"), requiredDate(QStringLiteral("İşlem Tarihi")));
    Q4 = textBox(Panel4, QStringLiteral("Q4"));
    Q4->setToolTip(QStringLiteral("Ürün Satıcı/Ürün Alıcı bilgisi"));
    Q4Bul = namedButton(Panel4, QStringLiteral("Q4Bul"), QStringLiteral("..."));
    Q4Bul->setToolTip(QStringLiteral("Kayıtlı Ürün Satıcı/Ürün Alıcı bilgisi  [F1]"));
    Q5 = textBox(Panel4, QStringLiteral("Q5"));
    Q6 = new QComboBox(Panel4);
    Q6->setObjectName(QStringLiteral("Q6"));
    Q6->setEditable(true);
    Q7 = stock_ui::numberBox(Panel4, QStringLiteral("Q7"), 4, QStringLiteral("Giriş Miktarı"));
    Q8 = stock_ui::numberBox(Panel4, QStringLiteral("Q8"), 4, QStringLiteral("Çıkış Miktarı"));
    Q9 = stock_ui::numberBox(Panel4, QStringLiteral("Q9"), 4, QStringLiteral("Birim Fiyat"));
    Q10 = stock_ui::numberBox(Panel4, QStringLiteral("Q10"), 4, QStringLiteral("İskonto %"));
    Q11 = stock_ui::numberBox(Panel4, QStringLiteral("Q11"), 4, QStringLiteral("İskonto"));
    Q12 = stock_ui::numberBox(Panel4, QStringLiteral("Q12"), 4, QStringLiteral("KDV %"));
    Q13 = stock_ui::numberBox(Panel4, QStringLiteral("Q13"), 4, QStringLiteral("KDV"));
    Q14 = stock_ui::numberBox(Panel4, QStringLiteral("Q14"), 4, QStringLiteral("Tutarı"));
    drp_pt = new QComboBox(Panel4);
    drp_pt->setObjectName(QStringLiteral("drp_pt"));
    stock_ui::fillCurrencies(drp_pt, false);
    Q15 = textBox(Panel4, QStringLiteral("Q15"));
    Q17 = textBox(Panel4, QStringLiteral("Q17"));
    drpDepolar = new QComboBox(Panel4);
    drpDepolar->setObjectName(QStringLiteral("drpDepolar"));
    // The label is also storage: shown() reads MODUL back from its text and MODUL_ID from its
    // "tag" property. Changing the wording on screen would change what is saved.
    Q18 = new QLabel(QStringLiteral("STOK"), Panel4);
    Q18->setObjectName(QStringLiteral("Q18"));

    // Each line ties a column of the movement to its box. m_fields.read() and m_fields.show()
    // carry the values both ways, so a box left out here is neither shown nor saved. Currency,
    // warehouse and module are not in the list; shown() adds them by hand.
    m_fields.add(QStringLiteral("STOK_KODU"), Q1, 22);
    m_fields.add(QStringLiteral("CINSI"), Q2, 80);
    m_fields.add(QStringLiteral("TARIHI"), Q3);
    m_fields.add(QStringLiteral("ISLEMYAPILAN"), Q4, 50);
    m_fields.add(QStringLiteral("ACIKLAMA1"), Q5, 40);
    m_fields.add(QStringLiteral("EVRAKNO"), Q6, 15);
    m_fields.add(QStringLiteral("GIREN"), Q7);
    m_fields.add(QStringLiteral("CIKAN"), Q8);
    m_fields.add(QStringLiteral("FIYAT"), Q9);
    m_fields.add(QStringLiteral("ISKONTO"), Q10);
    m_fields.add(QStringLiteral("ISK_TUT"), Q11);
    m_fields.add(QStringLiteral("KDV"), Q12);
    m_fields.add(QStringLiteral("KDV_TUT"), Q13);
    m_fields.add(QStringLiteral("TUTAR"), Q14);
    m_fields.add(QStringLiteral("BIRIMI"), Q15, 30);
    m_fields.add(QStringLiteral("OZELNO"), Q17, 6);
    m_fields.chainFocus();
    // drp_pt and drpDepolar are not in m_fields, so their place in the tab order after Q17 has to
    // be set separately.
    QWidget::setTabOrder(Q17, drp_pt);
    QWidget::setTabOrder(drp_pt, drpDepolar);

    auto *inputs = new QGridLayout(Panel4);
    const auto row = [inputs, this](int r, const QString &caption, QWidget *w, QWidget *extra = nullptr) {
        inputs->addWidget(new QLabel(caption, Panel4), r, 0);
        inputs->addWidget(w, r, 1);
        if (extra)
            inputs->addWidget(extra, r, 2);
    };
    row(0, QStringLiteral("İşlem Tarihi"), Q3);
    row(1, QStringLiteral("Satıcı/Müşteri"), Q4, Q4Bul);
    row(2, QStringLiteral("Açıklama"), Q5);
    row(3, QStringLiteral("Evrak No"), Q6);
    row(4, QStringLiteral("Giriş Miktarı"), Q7);
    row(5, QStringLiteral("Çıkış Miktarı"), Q8);
    row(6, QStringLiteral("Birim Fiyat"), Q9, drp_pt);
    row(7, QStringLiteral("İskonto %"), Q10);
    row(8, QStringLiteral("İskonto"), Q11);
    row(9, QStringLiteral("KDV %"), Q12);
    row(10, QStringLiteral("KDV"), Q13);
    row(11, QStringLiteral("Tutarı"), Q14);
    row(12, QStringLiteral("Birimi"), Q15);
    row(13, QStringLiteral("Özel Numara"), Q17);
    row(14, QStringLiteral("Depo"), drpDepolar);
    row(15, QStringLiteral("Kaynak Modül"), Q18);

    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5Caption = new QLabel(Panel5);
    st_brcn = textBox(Panel5, QStringLiteral("st_brcn"));
    st_brcn->setToolTip(QStringLiteral("Esc : İptal\nEnter : Numara sorgula"));
    Bul = namedButton(Panel5, QStringLiteral("Bul"), QStringLiteral("Bul"));
    Kapat = namedButton(Panel5, QStringLiteral("Kapat"), QStringLiteral("x"));
    auto *codeRow = new QHBoxLayout(Panel5);
    codeRow->addWidget(Panel5Caption);
    codeRow->addWidget(st_brcn);
    codeRow->addWidget(Bul);
    codeRow->addWidget(Kapat);
    // Hidden until openCodeEntry() asks for a code; closeCodeEntry() hides it again.
    Panel5->hide();

    YeniHareket = namedButton(this, QStringLiteral("YeniHareket"), QStringLiteral("YENİ Hareket"));
    YeniHareket->setToolTip(QStringLiteral("Yeni Stok Hareketi (F5)"));
    StokSec = namedButton(this, QStringLiteral("StokSec"), QStringLiteral("Stok Seç"));
    StokSec->setToolTip(QStringLiteral("Stok Seç (F6)"));
    HareketSil = namedButton(this, QStringLiteral("HareketSil"), QStringLiteral("Hareket SİL"));
    HareketSil->setToolTip(QStringLiteral("Kısayol : F7"));
    DegisiklikIptali = namedButton(this, QStringLiteral("DegisiklikIptali"), QStringLiteral("Değişiklik İptali"));
    HareketKaydet = namedButton(this, QStringLiteral("HareketKaydet"), QStringLiteral("Hareket KAYDET"));
    HareketKaydet->setToolTip(QStringLiteral("Hareket Kaydet (F2)"));
    Cikis = namedButton(this, QStringLiteral("Cikis"), QStringLiteral("Çıkış"));
    Cikis->setToolTip(QStringLiteral("Kısayol :F12"));
    StokDetay = namedButton(this, QStringLiteral("StokDetay"), QStringLiteral("Stok Detay Bilgi"));
    StokDetay->setToolTip(QStringLiteral("Kısayol : F10"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {YeniHareket, StokSec, HareketSil, DegisiklikIptali, HareketKaydet, Cikis, StokDetay})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(ANA_BILGI);
    left->addWidget(Panel5);
    left->addWidget(Panel4);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // The quantity boxes go through quantityLeft() first, since filling one side may clear the
    // other; it then calls compute() itself. The price, rate and amount boxes below call compute()
    // directly.
    connect(Q7, &QLineEdit::editingFinished, this, [this] { quantityLeft(true); });
    connect(Q8, &QLineEdit::editingFinished, this, [this] { quantityLeft(false); });
    for (AmountBox *b : {Q9, Q10, Q11, Q12, Q13, Q14})
        connect(b, &QLineEdit::editingFinished, this, &Tyeni_stok_hareketi::compute);
    connect(Q4Bul, &QPushButton::clicked, this, &Tyeni_stok_hareketi::chooseCounterparty);
    connect(YeniHareket, &QPushButton::clicked, this, &Tyeni_stok_hareketi::newMovement);
    connect(StokSec, &QPushButton::clicked, this, &Tyeni_stok_hareketi::chooseStock);
    connect(HareketSil, &QPushButton::clicked, this, &Tyeni_stok_hareketi::remove);
    connect(DegisiklikIptali, &QPushButton::clicked, this, &Tyeni_stok_hareketi::undoChanges);
    connect(HareketKaydet, &QPushButton::clicked, this, &Tyeni_stok_hareketi::save);
    connect(Cikis, &QPushButton::clicked, this, &QWidget::close);
    connect(StokDetay, &QPushButton::clicked, this, &Tyeni_stok_hareketi::stockDetail);
    connect(Bul, &QPushButton::clicked, this, &Tyeni_stok_hareketi::findTyped);
    connect(Kapat, &QPushButton::clicked, this, &Tyeni_stok_hareketi::closeCodeEntry);

    // These keys call the methods directly and not through the buttons, so a disabled button does
    // not stop them. That is why save() and chooseCounterparty() test HareketKaydet themselves. F5
    // and F7 are tied to their buttons below, F9 is handled in eventFilter(), and F12 goes through
    // WindowKeys.
    const std::pair<Qt::Key, std::function<void()>> keys[] = {
        {Qt::Key_F1, [this] { chooseCounterparty(); }},
        {Qt::Key_F2, [this] { save(); }},
        {Qt::Key_F3, [this] { openCodeEntry(false); }},
        {Qt::Key_F6, [this] { chooseStock(); }},
        {Qt::Key_F8, [this] { openCodeEntry(true); }},
        {Qt::Key_F10, [this] { stockDetail(); }},
    };
    for (const auto &[key, run] : keys) {
        auto *s = new QShortcut(key, this);
        s->setContext(Qt::WindowShortcut);
        // connect() keeps its own copy of the function, so the shortcut still works after the
        // local array is gone.
        connect(s, &QShortcut::activated, this, run);
    }
    pressedByKey(YeniHareket, Qt::Key_F5);
    pressedByKey(HareketSil, Qt::Key_F7);
    // Both boxes need the filter: Q1 for F9, st_brcn for Escape and Enter.
    Q1->installEventFilter(this);
    st_brcn->installEventFilter(this);
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    new WindowDrag(this, {this});
    // The last argument tells when there is work to lose: the movement was not just deleted,
    // saving is allowed, and the boxes differ from HCRD. HModif_() is true when nothing changed,
    // hence the negation.
    new TypedWork(this,
                  {kDikkat,
                   QStringLiteral("Stok Hareket kartında değişiklikler olmuş. Değişiklikler iptal "
                                  "edilecek. İşleme devam edilsin mi?"),
                   prompt::Icon::Question},
                  [this] { return !m_deleted && HareketKaydet->isEnabled() && !HModif_(); });
    // The names pair each button with a right: Delx for deleting, Insx for a new movement. The
    // right to update, Updx, is not declared here; GooHRecord__() and save() apply it through
    // setInputsEnabled().
    declareRights(this, {
                            {"HareketSil", &Rights_yeni_stok_hareketi, &ModuleRights::Delx},
                            {"YeniHareket", &Rights_yeni_stok_hareketi, &ModuleRights::Insx},
                        });
}

// Returning true ends the key press here, so neither the box nor its parent handles it further. In
// the code box Escape therefore cancels only the code entry. Any other event goes on to QWidget.
bool Tyeni_stok_hareketi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == Q1 && key == Qt::Key_F9) {
            lookUp(QStringLiteral("STOK_KODU"), Q1->text());
            return true;
        }
        if (watched == st_brcn && key == Qt::Key_Escape) {
            closeCodeEntry();
            return true;
        }
        // Enter looks the text up here and moves nowhere else.
        if (watched == st_brcn && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            findTyped();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the movement as it stands on screen. It starts from a copy of HCRD so that values without
// a box, such as REFID, survive, and then overwrites whatever the boxes hold. HCRD itself is not
// changed, which is what lets HModif_() compare the two.
TStokHareketAllOf Tyeni_stok_hareketi::shown() const
{
    TStokHareketAllOf m = HCRD;
    m_fields.read(m);
    m.PTID = qint16(stock_ui::chosenValue(drp_pt));
    m.DEPO_ID = stock_ui::chosenValue(drpDepolar);
    m.MODUL = Q18->text();
    m.MODUL_ID = Q18->property("tag").toInt();
    return m;
}

// The reverse of shown(), except that drpDepolar is not touched: resetForNew() and GooHRecord__()
// fill that list themselves.
void Tyeni_stok_hareketi::showMovement(const TStokHareketAllOf &m)
{
    m_fields.show(m);
    Q18->setText(m.MODUL);
    Q18->setProperty("tag", m.MODUL_ID);
    // Currency numbers start at 1 and rows at 0, so PTID 2 selects row 1. The bounds keep the row
    // within 0 to 2: PTID 0 gives row 0, and PTID 5 gives row 2.
    drp_pt->setCurrentIndex(qBound(0, int(m.PTID) - 1, 2));
}

// Despite its name, this is true when the boxes still match HCRD, that is, when nothing was
// changed. Callers looking for changes must negate it.
bool Tyeni_stok_hareketi::HModif_() const { return stock::sameMovement(shown(), HCRD); }

// Switches the input panel, the save button and the stock picker together. The state of
// HareketKaydet then serves as the flag for "may be edited": save(), chooseCounterparty() and the
// unsaved work check in the constructor all read it.
void Tyeni_stok_hareketi::setInputsEnabled(bool on)
{
    Panel4->setEnabled(on);
    HareketKaydet->setEnabled(on);
    StokSec->setEnabled(on);
}

// Tag must be set before this is called, as the prefix comes from it: Tag 1 with "Yeni Stok
// Hareketi" gives "[Giriş] Yeni Stok Hareketi", and Tag 0 gives no prefix.
void Tyeni_stok_hareketi::setCaption(const QString &caption)
{
    const QString prefix = Tag == 1 ? QStringLiteral("[Giriş] ") : Tag == 2 ? QStringLiteral("[Çıkış] ") : QString();
    setWindowTitle(prefix + caption);
}

// Puts the window into the state of a blank movement. Tag is left as it is, so the direction that
// was in force stays for the new movement.
void Tyeni_stok_hareketi::resetForNew()
{
    setInputsEnabled(true);
    // Clearing an editable combo box empties its list and its text. It has to come before
    // showMovement(), which would otherwise have its EVRAKNO wiped.
    Q6->clear();
    FillDepoCombo(drpDepolar, true, settings().number(u"sk_depo_id"));
    drpDepolar->setCurrentIndex(drpDepolar->count() > 0 ? 0 : -1);
    // The warehouse list is filled first because the blank movement takes its warehouse from the
    // selected row. Storing the result in HCRD makes it the base that HModif_() compares with.
    HCRD = stock::newMovement(stock_ui::chosenValue(drpDepolar));
    showMovement(HCRD);
    ANA_BILGI->setEnabled(true);
    // Also enables Panel4 again, in case a code entry was open. If it moves the focus to Q4, the
    // setFocus() on Q3 at the end overrides that.
    closeCodeEntry();
    setCaption(QStringLiteral("Yeni Stok Hareketi"));
    RECSTATUS = NEW__;
    // The code box takes no typing: the date is the first box that does.
    Q3->setFocus();
}

void Tyeni_stok_hareketi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_deleted = false;
    setInputsEnabled(true);
    if (RECSTATUS == NEW__)
        resetForNew();
    else
        GooHRecord__(HCRD.REFID);
}

// Loads the movement into HCRD, works out its direction, and locks whatever may not be changed on
// a stored movement.
void Tyeni_stok_hareketi::GooHRecord__(qint32 RecID___)
{
    // Without the update right the movement is shown but cannot be edited, and HareketKaydet stays
    // disabled.
    setInputsEnabled(Rights_yeni_stok_hareketi.Updx);
    busyWindow()->showCaption(QStringLiteral("STOK HAREKET KARTI YÜKLENİYOR... LÜTFEN BEKLEYİN..."));
    GetStokHareketAllOf(RecID___, HCRD, true);
    busyWindow()->hide();
    // The direction follows from the quantities: GIREN 5 gives Tag 1, GIREN 0 with CIKAN 3 gives
    // Tag 2, and both zero gives 0. GIREN is tested first, and setCaption() below relies on the
    // result.
    Tag = !HCRD.GIREN.isZero() ? 1 : !HCRD.CIKAN.isZero() ? 2 : 0;
    showMovement(HCRD);
    FillDepoCombo(drpDepolar, true, HCRD.DEPO_ID);
    drpDepolar->setCurrentIndex(drpDepolar->count() > 0 ? 0 : -1);
    setCaption(QStringLiteral("Stok Hareket Kartı [ ") + HCRD.STOK_KODU + QStringLiteral(" ]"));
    RECSTATUS = EDIT__;
    // A row of another module stays read-only here; its save is refused.
    if (HCRD.MODUL != QStringLiteral("STOK"))
        Panel4->setEnabled(false);
    // The stock of a stored movement is fixed. Disabling this panel also blocks F9 in Q1 and makes
    // openCodeEntry() return at once.
    ANA_BILGI->setEnabled(false);
    if (Panel4->isEnabled())
        Q3->setFocus();
}

// Recalculates from all boxes at once and writes back only the discount amount, the KDV amount and
// the total. Quantities, price and rates stay as typed.
void Tyeni_stok_hareketi::compute()
{
    TStokHareketAllOf m = shown();
    if (!stock::computeAmounts(m)) {
        // The figures stay as they were; the save refuses the movement too.
        prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Tutar")), prompt::DlgType::Warning);
        return;
    }
    Q11->setAmount(m.ISK_TUT);
    Q13->setAmount(m.KDV_TUT);
    Q14->setAmount(m.TUTAR);
}

// Keeps a movement on one side only. With Tag 2, typing 5 into Q7 clears Q7 again and leaves Q8
// alone, because Q7 is zero by the time the second test runs. With Tag 0, typing 5 into Q7 keeps
// it and clears Q8.
void Tyeni_stok_hareketi::quantityLeft(bool in)
{
    AmountBox *box = in ? Q7 : Q8;
    AmountBox *other = in ? Q8 : Q7;
    // Text that is not a valid number is left in the box, and nothing is cleared or calculated
    // from it.
    if (!box->isAcceptable())
        return;
    const bool wrongSide = in ? Tag == 2 : Tag == 1;
    if (wrongSide && !stock_ui::amountOf(box).isZero())
        box->setAmount(Money());
    if (!stock_ui::amountOf(box).isZero())
        other->setAmount(Money());
    compute();
}

// Copies the card's details into the boxes without recalculating; chooseStock() calls compute()
// afterwards. The price is asked for as an in price only when Tag is 1, so Tag 0 is priced like an
// out movement. Quantities are not touched.
void Tyeni_stok_hareketi::takeCard(const TStokValue &card, int currency)
{
    Q1->setText(card.STOK_KODU);
    Q2->setText(card.CINSI);
    Q15->setText(card.BIRIMI);
    Q9->setAmount(stock::cardPrice(card, Tag == 1, currency));
    Q12->setAmount(card.KDV);
    Q10->setAmount(card.ISKONTO);
}

// Finds the card for a code or barcode and fills the boxes from it. The column matters only for
// codeOf(), which is told whether the text is a barcode. If no card has the code, the user may
// define one on the spot.
void Tyeni_stok_hareketi::lookUp(const QString &column, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    const QString code = stock::codeOf(text, column == QStringLiteral("BARKODNO"));
    const std::optional<qint64> cards = stock::cardsWithCode(code);
    // A failed count was told by the error window: no new card is offered for it.
    if (!cards)
        return;
    const int currency = stock_ui::chosenValue(drp_pt);
    if (*cards <= 0) {
        if (prompt::messageDlg(QStringLiteral("\r\nGİRMİŞ OLDUĞUNUZ STOK NUMARASI BULUNAMADI.\r\n\r\n"
                                              "TANIMLAMAK İSTERMİSİNİZ."),
                               prompt::DlgType::Confirmation, prompt::Yes | prompt::No, prompt::Yes)
            != prompt::Yes)
            return;
        contracts::Thareketten_stok_tanimlama *card = reg().onDemand(keys::Thareketten_stok_tanimlama);
        if (!card)
            return;
        // "N" opens the card window to define a new card, while stockDetail() passes "G" for an
        // existing one. The text goes in as typed, not as codeOf() returned it.
        card->paramx = QStringLiteral("N");
        card->ISLEM_GORECEK_STOK_KODU = text;
        card->setInputText(QStringLiteral("DBEdit1"), text);
        reg().runKeptModal(WindowRegistry::widgetOf(card));
        TStokValue v;
        // The code is read back from the card window, as the user may have changed it there.
        // Without DURUM, or when no card with a positive REFID is found under that code, the
        // movement stays as it was.
        if (!card->DURUM || !GetStokValue(card->inputText(QStringLiteral("DBEdit1")), v) || v.REFID <= 0)
            return;
        takeCard(v, currency);
        Q4->setFocus();
        return;
    }
    TStokValue v;
    if (!GetStokValue(code, v) || v.REFID <= 0)
        return;
    takeCard(v, currency);
    Q4->setFocus();
}

// The entry is closed before the look-up because that enables Panel4 again. lookUp() ends by
// focusing Q4, which could not take the focus inside a disabled panel.
void Tyeni_stok_hareketi::findTyped()
{
    const QString column = m_lookupColumn;
    const QString text = st_brcn->text();
    closeCodeEntry();
    lookUp(column, text);
}

// Opens the small panel for a stock number or a barcode. It does nothing on a stored movement,
// where ANA_BILGI is disabled. Panel4 is locked meanwhile, and closeCodeEntry() unlocks it.
void Tyeni_stok_hareketi::openCodeEntry(bool barcode)
{
    if (!ANA_BILGI->isEnabled())
        return;
    Panel4->setEnabled(false);
    Panel5Caption->setText(barcode ? QStringLiteral("Ürün Barkod Numarası :") : QStringLiteral("Ürün Numarası:"));
    // Remembered for findTyped(), which has to know what kind of code was typed.
    m_lookupColumn = barcode ? QStringLiteral("BARKODNO") : QStringLiteral("STOK_KODU");
    Panel5Caption->setToolTip(m_lookupColumn);
    Panel5->show();
    st_brcn->clear();
    st_brcn->setFocus();
}

void Tyeni_stok_hareketi::closeCodeEntry()
{
    // Must be read before hide(), after which it would always be false. The focus moves to Q4 only
    // when an open entry is closed in a visible window, so a routine call from resetForNew() does
    // not shift it.
    const bool wasOpen = Panel5->isVisible();
    Panel5->hide();
    Panel4->setEnabled(true);
    if (wasOpen && isVisible())
        Q4->setFocus();
}

// Takes a card from the picker window, together with the currency chosen there, which replaces the
// one in drp_pt.
void Tyeni_stok_hareketi::chooseStock()
{
    if (RECSTATUS == EDIT__) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nKayıtlı Stok hareketinin Stok Kod ve Adını değiştiremezsiniz."),
                           prompt::Icon::Warning);
        return;
    }
    contracts::Tstok_sorgulama_listesi *picker = reg().autoCreated(keys::Tstok_sorgulama_listesi);
    if (!picker) {
        reg().reportNotAvailable(keys::Tstok_sorgulama_listesi);
        return;
    }
    picker->setDrp_ptEnabled(true);
    reg().runKeptModal(WindowRegistry::widgetOf(picker));
    if (!picker->StokSecimDrm)
        return;
    const int currency = picker->drp_pt();
    TStokValue card = picker->stokvalues;
    takeCard(card, currency);
    // Set before compute(), which reads the currency from this box through shown().
    drp_pt->setCurrentIndex(qBound(0, currency - 1, 2));
    Q4->setFocus();
    compute();
}

// Only the name goes into the movement, as plain text in Q4. An scID of -1 means nothing was
// chosen, and Q4 then keeps its text.
void Tyeni_stok_hareketi::chooseCounterparty()
{
    if (!HareketKaydet->isEnabled())
        return;
    contracts::Thizli_cari_bul *finder = reg().onDemand(keys::Thizli_cari_bul);
    if (!finder)
        return;
    reg().runKeptModal(WindowRegistry::widgetOf(finder));
    if (finder->scID == -1)
        return;
    Q4->setText(finder->scCU);
    Q5->setFocus();
}

// Hands the movement on screen to stock::saveMovement() and, once it is saved, makes the result
// the new HCRD. On any other outcome HCRD and RECSTATUS stay as they were, so the movement still
// counts as changed and can be saved again.
void Tyeni_stok_hareketi::save()
{
    if (!HareketKaydet->isEnabled() || !acceptTypedValues(this))
        return;
    // A disabled Panel4 is passed on as readOnly, which is how a row of another module gets
    // refused.
    stock::MovementSave s{.mode = RECSTATUS, .movement = shown(), .readOnly = !Panel4->isEnabled()};
    const stock::MovementSaveOutcome outcome =
        stock::saveMovement(s, {.show = [](const QString &text) { busyWindow()->showCaption(text); },
                                .hide = [] { busyWindow()->hide(); }});
    Q1->setText(s.movement.STOK_KODU);
    // The user declined the critical stock question, so the focus goes to the out quantity, where
    // the figure can be corrected.
    if (outcome == stock::MovementSaveOutcome::CriticalDeclined) {
        if (Q8->isEnabled())
            Q8->setFocus();
        return;
    }
    if (outcome != stock::MovementSaveOutcome::Saved)
        return;
    // Has to be noted before RECSTATUS is replaced below, or a first save could no longer be told
    // from an update.
    const bool inserted = RECSTATUS == NEW__;
    HCRD = s.movement;
    RECSTATUS = s.mode;
    showMovement(HCRD);
    setCaption(QStringLiteral("Stok Hareket Kartı [ ") + HCRD.STOK_KODU + QStringLiteral(" ]"));
    // After its first save the movement falls under the rules of a stored one: the stock is
    // locked, and further editing needs the update right.
    if (inserted) {
        ANA_BILGI->setEnabled(false);
        setInputsEnabled(Rights_yeni_stok_hareketi.Updx);
    }
}

void Tyeni_stok_hareketi::remove()
{
    if (!HareketSil->isEnabled())
        return;
    if (!stock::deleteMovement(RECSTATUS, HCRD.REFID))
        return;
    // Set before close(), so that the user is not asked about unsaved changes to a movement that
    // no longer exists.
    m_deleted = true;
    close();
}

void Tyeni_stok_hareketi::newMovement()
{
    if (!YeniHareket->isEnabled())
        return;
    setInputsEnabled(true);
    // Unsaved changes are dropped only after a Yes, and No is the default answer. An unchanged
    // movement is replaced without a question.
    if (!HModif_()
        && prompt::messageBox(kDikkat,
                              QStringLiteral("\r\nAktif Stok Hareket Kartında değişiklikler yapılmış. Değişiklikler "
                                             "iptal edilecek.\r\n\r\nişleme devam edilsin mi?"),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
               != prompt::Yes)
        return;
    busyWindow()->showCaption(kBusyNew);
    resetForNew();
    busyWindow()->hide();
}

// Goes back to HCRD, the state last loaded or saved, without reading the database again. A new
// movement has no stored state to return to, so it is refused.
void Tyeni_stok_hareketi::undoChanges()
{
    if (RECSTATUS == NEW__) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nYeni kayıt modundasınız."), prompt::Icon::Warning);
        return;
    }
    if (HModif_()) {
        prompt::messageDlg(QStringLiteral("\r\nHerhangi bir değişiklik olmamış."), prompt::DlgType::Information);
        return;
    }
    showMovement(HCRD);
}

void Tyeni_stok_hareketi::stockDetail()
{
    if (RECSTATUS == NEW__) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nYeni kayıt modundasınız."), prompt::Icon::Warning);
        return;
    }
    const std::optional<qint64> cards = stock::cardsWithCode(Q1->text());
    // An empty optional is also unequal to 1, so a failed count ends here just like a missing card
    // or a code shared by several cards.
    if (cards != 1) {
        prompt::messageDlg(QStringLiteral("\r\nStok Kartına erişilemiyor."), prompt::DlgType::Warning);
        return;
    }
    contracts::Thareketten_stok_tanimlama *card = reg().onDemand(keys::Thareketten_stok_tanimlama);
    if (!card)
        return;
    card->paramx = QStringLiteral("G");
    card->ISLEM_GORECEK_STOK_KODU = Q1->text();
    reg().runKeptModal(WindowRegistry::widgetOf(card));
}

// Puts the panels back as they are without a code entry. GooHRecord__() does not hide Panel5, so
// an entry left open would otherwise still be there when a stored movement is shown next in this
// window.
void Tyeni_stok_hareketi::closeEvent(QCloseEvent *event)
{
    Panel4->setEnabled(true);
    Panel5->hide();
    event->accept();
}

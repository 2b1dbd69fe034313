// The stock card window; see frm_yeni_stok_karti.h.
#include "stock/ui/frm_yeni_stok_karti.h"

#include "core/ui/amount_box.h"
#include "core/currency_format.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typing_rules.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/prompt.h"
#include "stock/stock_cards.h"
#include "stock/ui/stock_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown in place of the picture at construction and again whenever setPictureName ends up with no
// loadable image.
const QString kNoPicture = QStringLiteral("Resim Yüklenmemiş");

// Enables the button panel again at every end of a command.
class PanelDisabled {
public:
    // Disabling the panel disables its buttons with it, so no other command button can be pressed
    // while a save or its dialogs run. A handler that tests its own button's isEnabled must do so
    // before creating this guard, or it would find itself disabled.
    explicit PanelDisabled(QWidget *panel) : m_panel(panel) { m_panel->setEnabled(false); }
    // Qt leaves children that were disabled on their own as they are, so a StokKaydet switched off
    // by setEditing(false) stays off after the panel comes back.
    ~PanelDisabled() { m_panel->setEnabled(true); }
    // A copy's destructor would enable the panel while the first guard's command is still running.
    PanelDisabled(const PanelDisabled &) = delete;
    PanelDisabled &operator=(const PanelDisabled &) = delete;

private:
    QWidget *m_panel;
};

} // namespace

// Only builds and wires the window; no card is read here. showEvent fills it according to
// RECSTATUS, so a caller sets RECSTATUS, and SCRD.REFID for an existing card, before showing it.
Tyeni_stok_karti::Tyeni_stok_karti(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("yeni_stok_karti"));
    setWindowTitle(QStringLiteral("Stok Kartı"));
    // SModif_ compares the inputs with SCRD, so the record needs a defined starting value before
    // any card is loaded.
    SCRD = stock::newCard();
    InputPanel = new QWidget(this);
    InputPanel->setObjectName(QStringLiteral("InputPanel"));
    auto text = [this](const char *name, TypingRules rules) {
        auto *e = new QLineEdit(InputPanel);
        e->setObjectName(QLatin1String(name));
        applyTypingRules(e, std::move(rules));
        return e;
    };
    STOK_KODU = text("STOK_KODU", {.upperCase = true});
    CINSI = text("CINSI", {});
    ACIKLAMA1 = text("ACIKLAMA1", {});
    ACIKLAMA2 = text("ACIKLAMA2", {});
    OZELKOD1 = text("OZELKOD1", {});
    OZELKOD2 = text("OZELKOD2", {});
    RAFNO = text("RAFNO", {});
    GOZNO = text("GOZNO", {});
    BIRIMI = stock_ui::namesBox(InputPanel, QStringLiteral("BIRIMI"));
    BIRIMI2 = stock_ui::namesBox(InputPanel, QStringLiteral("BIRIMI2"));
    GRUBU = stock_ui::namesBox(InputPanel, QStringLiteral("GRUBU"));
    SINIFI = stock_ui::namesBox(InputPanel, QStringLiteral("SINIFI"));
    auto number = [this](const char *name, const QString &caption) {
        return stock_ui::numberBox(InputPanel, QLatin1String(name), 4, caption);
    };
    BIRIMI2_CARPAN = number("BIRIMI2_CARPAN", QStringLiteral("BIRIMI2_CARPAN"));
    BIRIMI2_BOLEN = number("BIRIMI2_BOLEN", QStringLiteral("BIRIMI2_BOLEN"));
    KRITIK = number("KRITIK", QStringLiteral("Kritik Stok S."));
    KDV = number("KDV", QStringLiteral("KDV Oranı"));
    ISKONTO = number("ISKONTO", QStringLiteral("İskonto Oranı"));
    // Filled by priceGrid and copied into the public members below; addLinks needs it later, so it
    // stays in scope for the whole constructor.
    stock_ui::PriceInputs price;
    QGridLayout *prices = stock_ui::priceGrid(
        InputPanel, {"AFIY1", "AFIY2", "AFIY3", "SFIY1", "SFIY2", "SFIY3", "AF_KDV_DAHIL", "SF_KDV_DAHIL"}, 4,
        QStringLiteral("KDV Dahil"), price, true);
    AFIY1 = price.buy[0];
    AFIY2 = price.buy[1];
    AFIY3 = price.buy[2];
    SFIY1 = price.sell[0];
    SFIY2 = price.sell[1];
    SFIY3 = price.sell[2];
    AF_KDV_DAHIL = price.buyVat;
    SF_KDV_DAHIL = price.sellVat;

    // The card's field table in the form's reading order, which Tab and
    // Enter follow. CINSI holds 75: a longer name would be cut on write and
    // never again equal what the input shows.
    const std::tuple<const char *, QWidget *, int> rows[] = {
        {"STOK_KODU", STOK_KODU, 22},  {"CINSI", CINSI, 75},         {"BIRIMI", BIRIMI, 30},
        {"BIRIMI2", BIRIMI2, 30},      {"BIRIMI2_CARPAN", BIRIMI2_CARPAN, 0},
        {"BIRIMI2_BOLEN", BIRIMI2_BOLEN, 0},                          {"GRUBU", GRUBU, 130},
        {"SINIFI", SINIFI, 120},       {"ACIKLAMA1", ACIKLAMA1, 40}, {"ACIKLAMA2", ACIKLAMA2, 40},
        {"AFIY1", AFIY1, 0},           {"SFIY1", SFIY1, 0},          {"AFIY2", AFIY2, 0},
        {"SFIY2", SFIY2, 0},           {"AFIY3", AFIY3, 0},          {"SFIY3", SFIY3, 0},
        {"AF_KDV_DAHIL", AF_KDV_DAHIL, 0}, {"SF_KDV_DAHIL", SF_KDV_DAHIL, 0},
        {"KRITIK", KRITIK, 0},         {"KDV", KDV, 0},              {"ISKONTO", ISKONTO, 0},
        {"OZELKOD1", OZELKOD1, 22},    {"OZELKOD2", OZELKOD2, 22},   {"RAFNO", RAFNO, 20},
        {"GOZNO", GOZNO, 20},
    };
    // The order of adding is the order of the focus chain. Text inputs carry their width, such as
    // 22 for STOK_KODU, while amount boxes and check boxes pass 0.
    for (const auto &[column, control, width] : rows)
        m_fields.add(QLatin1String(column), control, width);
    // Has to follow the last add, since it links the controls the table holds at this point.
    m_fields.chainFocus();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Stok Kodu"), STOK_KODU);
    form->addRow(QStringLiteral("Cinsi"), CINSI);
    form->addRow(QStringLiteral("Birimi"), BIRIMI);
    auto *second = new QHBoxLayout;
    second->addWidget(BIRIMI2, 1);
    second->addWidget(new QLabel(QStringLiteral("Çarpan"), InputPanel));
    second->addWidget(BIRIMI2_CARPAN);
    second->addWidget(new QLabel(QStringLiteral("Bölen"), InputPanel));
    second->addWidget(BIRIMI2_BOLEN);
    IkinciBirim = new QLabel(QStringLiteral("2. Birim (*)"), InputPanel);
    form->addRow(IkinciBirim, second);
    form->addRow(QStringLiteral("Grubu"), GRUBU);
    form->addRow(QStringLiteral("Sınıfı"), SINIFI);
    form->addRow(QStringLiteral("Açıklama 1"), ACIKLAMA1);
    form->addRow(QStringLiteral("Açıklama 2"), ACIKLAMA2);
    form->addRow(prices);
    form->addRow(QStringLiteral("Kritik Stok S."), KRITIK);
    form->addRow(QStringLiteral("KDV Oranı"), KDV);
    form->addRow(QStringLiteral("İskonto Oranı"), ISKONTO);
    form->addRow(QStringLiteral("Özel Kod 1"), OZELKOD1);
    form->addRow(QStringLiteral("Özel Kod 2"), OZELKOD2);
    form->addRow(QStringLiteral("Raf No"), RAFNO);
    form->addRow(QStringLiteral("Göz No :"), GOZNO);
    InputPanel->setLayout(form);

    STOK_RESMI = new QLabel(kNoPicture, this);
    STOK_RESMI->setObjectName(QStringLiteral("STOK_RESMI"));
    STOK_RESMI->setAlignment(Qt::AlignCenter);
    STOK_RESMI->setFixedSize(200, 200);
    STOK_RESMI->setFrameShape(QFrame::Box);
    auto *pictureBox = new QVBoxLayout;
    pictureBox->addWidget(new QLabel(QStringLiteral("STOK RESMİ"), this));
    pictureBox->addWidget(STOK_RESMI);
    pictureBox->addStretch();
    Bakiye = new stock_ui::BalanceStrip(this);

    // A panel apart from InputPanel, so a card that may not be changed can lock its inputs while
    // new, delete and exit stay usable.
    ButtonPanel = new QWidget(this);
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    // An empty key leaves the button without a shortcut of its own. Cikis uses this because
    // WindowKeys below already closes the window on F12.
    auto button = [this](const char *name, const QString &caption, const QKeySequence &key) {
        QPushButton *b = namedButton(ButtonPanel, QLatin1String(name), caption);
        b->setAutoDefault(false);
        if (!key.isEmpty())
            pressedByKey(b, key);
        return b;
    };
    YeniStok = button("YeniStok", QStringLiteral("Yeni Stok"), Qt::Key_F5);
    StokKaydet = button("StokKaydet", QStringLiteral("Stok Kaydet"), Qt::Key_F2);
    StokSil = button("StokSil", QStringLiteral("Stok Sil"), Qt::Key_F7);
    DegisiklikIptali = button("DegisiklikIptali", QStringLiteral("Değişiklik İptali"), Qt::Key_F8);
    Cikis = button("Cikis", QStringLiteral("Çıkış"), {});
    auto *buttons = new QHBoxLayout(ButtonPanel);
    for (QPushButton *b : {YeniStok, StokKaydet, StokSil, DegisiklikIptali, Cikis})
        buttons->addWidget(b);
    buttons->addStretch();

    // The box holds the caption, the picture and the stretch, so count() - 1 is 2 and the links
    // land between the picture and the stretch.
    pictureBox->insertWidget(pictureBox->count() - 1, addLinks(price));
    auto *top = new QHBoxLayout;
    top->addWidget(InputPanel, 1);
    top->addLayout(pictureBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ButtonPanel);
    layout->addLayout(top, 1);
    layout->addWidget(Bakiye);

    connect(YeniStok, &QPushButton::clicked, this, &Tyeni_stok_karti::YeniStokClick);
    connect(StokKaydet, &QPushButton::clicked, this, &Tyeni_stok_karti::StokKaydetClick);
    connect(StokSil, &QPushButton::clicked, this, &Tyeni_stok_karti::StokSilClick);
    connect(DegisiklikIptali, &QPushButton::clicked, this, &Tyeni_stok_karti::DegisiklikIptaliClick);
    connect(Cikis, &QPushButton::clicked, this, &QWidget::close);
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    new WindowDrag(this, {this});
    // The last argument tells whether there is typed work to lose. A card just deleted and a
    // locked panel both count as none, and SModif_ is negated because it is true when nothing
    // differs.
    new TypedWork(this,
                  {QStringLiteral("Dikkat"),
                   QStringLiteral("Stok kartında değişiklikler olmuş. Değişiklikler iptal edilecek. "
                                  "İşleme devam edilsin mi?"),
                   prompt::Icon::Question},
                  [this] { return !m_justDeleted && InputPanel->isEnabled() && !SModif_(); });
    ApplyStyleWidth(this);
    // The update right is not in this list: GooSRecord__ and the first save of a new card apply
    // Updx through setEditing instead.
    declareRights(this, {
                            {"YeniStok", &Rights_yeni_stok_karti, &ModuleRights::Insx},
                            {"StokSil", &Rights_yeni_stok_karti, &ModuleRights::Delx},
                            {"KartiYazdir", &Rights_yeni_stok_karti, &ModuleRights::Repx},
                        });
}

// Builds a fresh record from the field table. The id and the picture name have no input of their
// own, so they are added from SCRD and m_picture; without them a save would lose track of which
// card it writes.
TStokValueAllOf Tyeni_stok_karti::inputs() const
{
    TStokValueAllOf c;
    m_fields.read(c);
    c.REFID = SCRD.REFID;
    c.RESADI = m_picture;
    return c;
}

// The reverse of inputs(). It does not touch SCRD, so a caller showing a different card must
// assign SCRD as well, or SModif_ would compare with the old one.
void Tyeni_stok_karti::showInputs(const TStokValueAllOf &c)
{
    m_fields.show(c);
    setPictureName(c.RESADI);
}

void Tyeni_stok_karti::setPictureName(const QString &name)
{
    // The name is kept even when its file can't be shown, so a missing file alone doesn't make the
    // card look changed or drop the stored name.
    m_picture = name;
    // A bare name such as a.jpg is appended directly to pictureFolder(), so that string must
    // already end in a separator. A full path is used as it is.
    const QString path = QFileInfo(name).isAbsolute() ? name : stock::pictureFolder() + name;
    // An empty name, a missing file and a file Qt can't decode all give a null pixmap, and so the
    // same placeholder text.
    const QPixmap picture = name.isEmpty() || !QFileInfo::exists(path) ? QPixmap() : QPixmap(path);
    if (picture.isNull()) {
        STOK_RESMI->setPixmap({});
        STOK_RESMI->setText(kNoPicture);
    } else {
        // The label is fixed at 200 by 200. A 400 by 200 picture becomes 200 by 100 when the ratio
        // is kept, and 200 by 200 when m_stretch is on.
        STOK_RESMI->setPixmap(picture.scaled(STOK_RESMI->size(), m_stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
    }
}

// True means the inputs still equal SCRD. It is worked out anew on each call, so there is no
// changed flag to maintain, but SCRD must be replaced after each load and save.
bool Tyeni_stok_karti::SModif_() const { return stock::sameCard(inputs(), SCRD); }

// Disabling InputPanel locks all the inputs at once. The close question reads the same state, so a
// locked card never raises it.
void Tyeni_stok_karti::setEditing(bool on)
{
    InputPanel->setEnabled(on);
    StokKaydet->setEnabled(on);
}

// Both unit boxes draw on the same list of names.
void Tyeni_stok_karti::refillLists()
{
    stock_ui::refillNames(BIRIMI, QStringLiteral("birimler"));
    stock_ui::refillNames(BIRIMI2, QStringLiteral("birimler"));
    stock_ui::refillNames(SINIFI, QStringLiteral("siniflar"));
    stock_ui::refillNames(GRUBU, QStringLiteral("gruplar"));
}

// SCRD is replaced before the inputs are shown, so the empty card counts as unchanged. RECSTATUS
// is left to the caller.
void Tyeni_stok_karti::clearCard()
{
    SCRD = stock::newCard();
    showInputs(SCRD);
    Bakiye->clear();
    setWindowTitle(QStringLiteral("Yeni Stok Kartı"));
    STOK_KODU->setFocus();
}

void Tyeni_stok_karti::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The previous card may have left the panel locked. For an existing card GooSRecord__ then
    // applies the update right.
    setEditing(true);
    // The same window can be shown again after a delete, and a flag left set would silence the
    // question about unsaved changes.
    m_justDeleted = false;
    stock::ensurePictureFolder();
    // Read before any card is shown, because setPictureName scales by it.
    m_stretch = stock::pictureStretched();
    OtomatikSigdir->setChecked(m_stretch);
    Bakiye->prepare();
    if (RECSTATUS == NEW__) {
        clearCard();
        refillLists();
    } else if (RECSTATUS == EDIT__) {
        GooSRecord__(SCRD.REFID);
    }
}

void Tyeni_stok_karti::GooSRecord__(qint32 RecID___)
{
    setEditing(Rights_yeni_stok_karti.Updx);
    TStokValueAllOf card;
    // Reads into a local record, so when the read fails SCRD, the inputs and RECSTATUS keep their
    // values.
    if (!GetStokFieldsAllOf(QStringLiteral("REFID"), {}, RecID___, card))
        return;
    SCRD = card;
    showInputs(SCRD);
    refillLists();
    Bakiye->showCard(SCRD.REFID);
    RECSTATUS = EDIT__;
    setWindowTitle(QStringLiteral("Stok Kartı [ ") + SCRD.STOK_KODU + QStringLiteral(" ]"));
    if (InputPanel->isEnabled())
        STOK_KODU->setFocus();
}

// Returns true when the card was saved or had nothing to save, and false when a typed value or the
// save itself was refused.
bool Tyeni_stok_karti::StokKaydetClick()
{
    // Must come before inputs() is called below, so that the record is built from accepted values.
    if (!acceptTypedValues(InputPanel))
        return false;
    // Written back to the input, so " ab1 " is both shown and saved as "AB1".
    STOK_KODU->setText(TrUpperCase(STOK_KODU->text().trimmed()));
    const PanelDisabled busy(ButtonPanel);
    // Taken now because RECSTATUS becomes EDIT__ before the value is needed.
    const bool inserting = RECSTATUS == NEW__;
    stock::CardSave save{RECSTATUS, inputs(), m_picture};
    const stock::SaveOutcome outcome = stock::saveCard(save, SCRD);
    // Handled before the outcome is looked at, so the missing picture is dropped from the window
    // even when the save is refused.
    if (save.pictureMissing)
        setPictureName({});
    if (STOK_KODU->text().isEmpty() || CINSI->text().trimmed().isEmpty())
        STOK_KODU->setFocus();
    // An unchanged card is a success for the caller but needs no refresh, so it leaves here too.
    if (outcome != stock::SaveOutcome::Saved)
        return outcome == stock::SaveOutcome::Unchanged;
    // Takes over the record as saved, and the steps below rely on its REFID. Showing it again
    // makes inputs and record equal, so SModif_ is true afterwards.
    SCRD = save.card;
    showInputs(SCRD);
    RECSTATUS = EDIT__;
    setWindowTitle(QStringLiteral("Stok Kartı [ ") + SCRD.STOK_KODU + QStringLiteral(" ]"));
    if (inserting) {
        // A new card is typed with the panel open whatever Updx says. Once saved it is an existing
        // card, and the update right decides.
        setEditing(Rights_yeni_stok_karti.Updx);
        if (settings().flag(u"stok_devir_soru"))
            askOpeningMovement();
    }
    // Comes after the opening movement, so that the balance can include it.
    Bakiye->showCard(SCRD.REFID);
    return true;
}

void Tyeni_stok_karti::askOpeningMovement()
{
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::Tdevir_miktari_gir *dialog = reg.autoCreated(keys::Tdevir_miktari_gir);
    if (!dialog)
        return;
    reg.runKeptModal(WindowRegistry::widgetOf(dialog));
    // The dialog's values are read only after its modal run has returned, and nothing is written
    // unless drm is set. SCRD must already be the saved card, since the movement refers to its
    // REFID.
    if (dialog->drm)
        stock::writeOpeningMovement(SCRD.REFID, SCRD.BIRIMI,
                                    {dialog->description(), dialog->quantity(), dialog->price(),
                                     dialog->warehouse()});
}

void Tyeni_stok_karti::YeniStokClick()
{
    // Also false while a PanelDisabled guard is alive, which stops a new card from being started
    // in the middle of another command.
    if (!YeniStok->isEnabled())
        return;
    setEditing(true);
    // Asked only when the inputs differ from SCRD. Any answer but Yes keeps the card and what was
    // typed.
    if (!SModif_()
        && prompt::messageDlg(QStringLiteral("\r\nAktif Stok Kartında değişiklikler yapılmış. Değişiklikler iptal "
                                             "edilecek.\r\n\r\nişleme devam edilsin mi?"),
                              prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No)
               != prompt::Yes)
        return;
    const PanelDisabled busy(ButtonPanel);
    clearCard();
    refillLists();
    // clearCard doesn't set this, and the next save passes it on to saveCard and uses it to
    // recognise an insert.
    RECSTATUS = NEW__;
}

void Tyeni_stok_karti::DegisiklikIptaliClick()
{
    // A new card has no saved state to go back to.
    if (RECSTATUS == NEW__) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nYeni kayıt modundasınız."),
                           prompt::Icon::Warning);
        return;
    }
    if (SModif_()) {
        prompt::messageDlg(QStringLiteral("\r\nHerhangi bir değişiklik olmamış."), prompt::DlgType::Information);
        return;
    }
    const PanelDisabled busy(ButtonPanel);
    // Goes back to SCRD, the card as last loaded or saved; the database is not read again.
    showInputs(SCRD);
}

void Tyeni_stok_karti::StokSilClick()
{
    if (!StokSil->isEnabled())
        return;
    if (RECSTATUS == NEW__) {
        prompt::messageDlg(QStringLiteral("\r\nYeni kayıt modundasınız."), prompt::DlgType::Warning);
        return;
    }
    // When the delete doesn't go through, the window stays open with the card and its status
    // unchanged.
    if (!stock::deleteCard(SCRD))
        return;
    // Set before close(), so that edits left in the inputs of a deleted card don't raise the
    // unsaved changes question.
    m_justDeleted = true;
    // The card is gone: the next plain show starts a new one.
    RECSTATUS = NEW__;
    close();
}

void Tyeni_stok_karti::closeEvent(QCloseEvent *event)
{
    // Adds nothing of its own; the condition for the unsaved changes question is the one given to
    // TypedWork in the constructor.
    QWidget::closeEvent(event);
}

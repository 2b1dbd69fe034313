// The quick new card; see frm_hizli_yeni_cari_karti.h.
#include "accounts/ui/frm_hizli_yeni_cari_karti.h"

#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

// Creates an account card from a short form and hands its id, code and title back to the caller.
// The constructor lays out the boxes held by CardBoxes; showEvent clears the three results and
// puts the caller's presets in; KaydetClick lets CardBoxes::save store the card and accepts only
// when it reports Saved. A caller sets the preset members before the dialog is shown and reads
// _cr_id afterwards: -1 means no card was made.
Thizli_yeni_cari_karti::Thizli_yeni_cari_karti(QWidget *parent) : QDialog(parent), boxes(this)
{
    setObjectName(QStringLiteral("hizli_yeni_cari_karti"));
    setWindowTitle(QStringLiteral("Yeni Cari Kartı"));
    SonCari = new QPushButton(QStringLiteral("&Cari Numarası *"), this);
    SonCari->setObjectName(QStringLiteral("SonCari"));
    SonCari->setAutoDefault(false);
    auto *form = new QFormLayout;
    form->addRow(SonCari, boxes.code());
    form->addRow(QStringLiteral("Cari Ünvanı"), boxes.title());
    form->addRow(QStringLiteral("Cari Grubu"), boxes.groups());
    // Column, caption and greatest length of each text box. The column is also the key for
    // boxes.box(): showEvent asks for ADRES1, ADRES2, VERGI_NO and VERGI_DR by these names, so a
    // rename must be made in both places.
    const struct {
        const char *column;
        const char *caption;
        int maxLength;
    } texts[] = {{"ADRES1", "Adres", 50},        {"ADRES2", "", 50},
                 {"SEMT", "Semt", 30},           {"IL", "İl", 30},
                 {"ILCE", "İlçe", 30},           {"ULKE", "Ülke", 30},
                 {"TEL1", "Telefon No", 15},     {"FAKS", "Faks No", 15},
                 {"TEL2", "Telefon No", 15},     {"GSM", "GSM", 15},
                 {"VERGI_NO", "Vergi Numarası", 15}, {"VERGI_DR", "Vergi Dairesi", 15},
                 {"IADI_SOYADI", "Yetkili Adı Soyadı", 15}, {"IUNVAN", "Yetkili Unvanı", 15}};
    for (const auto &t : texts)
        form->addRow(QString::fromUtf8(t.caption), boxes.add(QLatin1String(t.column), t.maxLength));

    Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Kaydet->setObjectName(QStringLiteral("Kaydet"));
    Vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    Vazgec->setObjectName(QStringLiteral("Vazgec"));
    // With autoDefault left on, Qt would let a focused button act as the dialog's default for
    // Enter, which WindowKeys is set up below to use for moving on.
    for (QPushButton *b : {Kaydet, Vazgec})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Kaydet);
    buttons->addWidget(Vazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(Kaydet, &QPushButton::clicked, this, &Thizli_yeni_cari_karti::KaydetClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(SonCari, &QPushButton::clicked, this, &showLastAccountCard);
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F1})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &Thizli_yeni_cari_karti::KaydetClick);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this);
    new WindowDrag(this, {this});
    ApplyStyleWidth(this);
}

Thizli_yeni_cari_karti::~Thizli_yeni_cari_karti() = default;

void Thizli_yeni_cari_karti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Cleared on each showing, so that a cancelled dialog leaves -1 and empty texts instead of the
    // card made last time.
    _cr_id = -1;
    _cr_kd.clear();
    _cr_unv.clear();
    const std::pair<QLineEdit *, QString> presets[] = {
        {boxes.code(), presetCode},          {boxes.title(), presetTitle},
        {boxes.box(QStringLiteral("ADRES1")), presetAddress1}, {boxes.box(QStringLiteral("ADRES2")), presetAddress2},
        {boxes.box(QStringLiteral("VERGI_NO")), presetTaxNumber}, {boxes.box(QStringLiteral("VERGI_DR")), presetTaxOffice}};
    // An empty preset leaves its box alone; it does not blank it.
    for (const auto &[box, text] : presets)
        if (!text.isEmpty())
            box->setText(text);
    boxes.fillGroups();
    // A combo box without entries keeps its index of -1.
    if (boxes.groups()->count() > 0)
        boxes.groups()->setCurrentIndex(0);
    boxes.code()->setFocus();
}

void Thizli_yeni_cari_karti::KaydetClick()
{
    CardForm form;
    // Any other result keeps the dialog open with the typed text in place, so the user can correct
    // it and save again.
    if (boxes.save(form, NEW__, {}, CardEditor::QuickCard) != CardSaveResult::Saved)
        return;
    // Read from form after the save, which fills it with the card as stored, its id included.
    _cr_id = form.card.RCN;
    _cr_kd = form.card.CARIKODU;
    _cr_unv = form.card.UNVANI;
    accept();
}

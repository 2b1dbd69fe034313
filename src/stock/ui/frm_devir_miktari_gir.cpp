// The opening-quantity dialog; see frm_devir_miktari_gir.h.
#include "stock/ui/frm_devir_miktari_gir.h"

#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/typing_rules.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"
#include "stock/ui/stock_widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// The dialog is made once and can be shown again: showEvent resets the inputs, so nothing set here
// has to be a starting value.
Tdevir_miktari_gir::Tdevir_miktari_gir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("devir_miktari_gir"));
    setWindowTitle(QStringLiteral("Devir Miktarı Girişi"));
    ACIKLAMA = new QLineEdit(this);
    ACIKLAMA->setObjectName(QStringLiteral("ACIKLAMA"));
    ACIKLAMA->setMaxLength(40);
    MIKTAR = stock_ui::numberBox(this, QStringLiteral("MIKTAR"), 4, QStringLiteral("Giriş Miktarı"));
    FIYAT = stock_ui::numberBox(this, QStringLiteral("FIYAT"), 4, QStringLiteral("Birim Fiyat"));
    DEPO = new QComboBox(this);
    DEPO->setObjectName(QStringLiteral("DEPO"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Açıklama"), ACIKLAMA);
    form->addRow(QStringLiteral("Giriş Miktarı"), MIKTAR);
    form->addRow(QStringLiteral("Birim Fiyat"), FIYAT);
    form->addRow(QStringLiteral("Depo"), DEPO);
    Kaydet = namedButton(this, QStringLiteral("Kaydet"), QStringLiteral("Kaydet [F6]"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç [F12]"));
    // Without this, Enter in an input could press Kaydet; here Enter is to move to the next
    // control.
    for (QPushButton *b : {Kaydet, Vazgec})
        b->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Kaydet, Vazgec}));
    // Shared by the button and F6, so both pass the same checks. It is the one place that sets drm
    // to true.
    auto save = [this] {
        // Runs before quantity() is read, and a refusal leaves the dialog open with drm still
        // false.
        if (!acceptTypedValues(this))
            return;
        // Saved without a quantity the card would get no opening movement,
        // as if it had; a card that wants none leaves with Vazgeç.
        if (quantity().isZero()) {
            prompt::messageBox(QStringLiteral("Dikkat"),
                               QStringLiteral("\r\nGiriş Miktarı girilmedi.\r\n\r\n"
                                              "Devir kaydı istenmiyorsa Vazgeç [F12] ile çıkınız."),
                               prompt::Icon::Warning);
            // The zero is selected, so the next digit typed replaces it.
            MIKTAR->setFocus();
            MIKTAR->selectAll();
            return;
        }
        // Set before accept, which ends the dialog and returns control to the caller.
        drm = true;
        accept();
    };
    connect(Kaydet, &QPushButton::clicked, this, save);
    connect(new QShortcut(Qt::Key_F6, this), &QShortcut::activated, this, save);
    // reject is virtual, so this reaches the override in the header and goes through TypedWork, as
    // F12 and Esc do.
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this);
    // Wide enough for its caption and a quantity of the range.
    resize(360, sizeHint().height());
}

// These four read the inputs at the moment of the call. A caller has to fetch them after the
// dialog ends and before it is shown again, when showEvent overwrites them.
QString Tdevir_miktari_gir::description() const { return ACIKLAMA->text(); }
Money Tdevir_miktari_gir::quantity() const { return stock_ui::amountOf(MIKTAR); }
Money Tdevir_miktari_gir::price() const { return stock_ui::amountOf(FIYAT); }
qint32 Tdevir_miktari_gir::warehouse() const { return stock_ui::chosenValue(DEPO); }

// Puts every input back to its start, so values set before the show do not survive it. The
// warehouses are read afresh each time, and drm starts false, which is how leaving by Vazgeç is
// told from saving.
void Tdevir_miktari_gir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    stock_ui::fillWarehouses(DEPO, false);
    ACIKLAMA->setText(QStringLiteral("DEVİR"));
    MIKTAR->setValue(0);
    FIYAT->setValue(0);
    drm = false;
    ACIKLAMA->setFocus();
}

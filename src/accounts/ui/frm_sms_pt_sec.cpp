// The SMS currency choice; see frm_sms_pt_sec.h.
#include "accounts/ui/frm_sms_pt_sec.h"

#include "core/currency_format.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"

#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Offers three flat buttons, one for each currency, and leaves the number of the clicked one in
// _pt. The buttons are made without text; each show labels them and sets _pt back to 0, and a
// click sets it and accepts. The caller therefore reads _pt after the dialog ends and before it is
// shown again.
Tsms_pt_sec::Tsms_pt_sec(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sms_pt_sec"));
    setWindowTitle(QStringLiteral("Tür Seçiniz"));
    auto *layout = new QVBoxLayout(this);
    for (int tag = 1; tag <= 3; ++tag) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Button%1").arg(tag));
        b->setFlat(true);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        // tag is captured by value, so each button keeps its own number; the button for 3 is
        // stored in Buttons[2].
        connect(b, &QPushButton::clicked, this, [this, tag] {
            _pt = qint16(tag);
            accept();
        });
        layout->addWidget(b);
        Buttons[tag - 1] = b;
    }
    new WindowKeys(this, F12Key::Rejects);
    ApplyStyleWidth(this);
}

Tsms_pt_sec::~Tsms_pt_sec() = default;

void Tsms_pt_sec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The symbols are the company's, read after the window was made.
    const QString symbols[] = {TLSymbol, EURSymbol, USDSymbol};
    // Buttons[i] answers i + 1, so the order of symbols must stay TL 1, EUR 2, USD 3.
    for (int i = 0; i < 3; ++i)
        Buttons[i]->setText(symbols[i] + QStringLiteral(" Türleri Kullan"));
    _pt = 0;
}

bool Tsms_pt_sec::eventFilter(QObject *watched, QEvent *event)
{
    // Bold under the mouse only; the event is still passed on.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (auto *b = qobject_cast<QPushButton *>(watched)) {
            QFont f = b->font();
            f.setBold(event->type() == QEvent::Enter);
            b->setFont(f);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The information popup.
#include "core/ui/frm_kasa_yardim_f.h"

#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

// Builds a dialog filled by one read-only text box with a permanent vertical scroll bar; the text
// goes in through the public Memo1, and F12 is set up as a closing key.
Tkasa_yardim_f::Tkasa_yardim_f(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kasa_yardim_f"));
    setWindowTitle(QStringLiteral("Bilgi"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    new WindowKeys(this, F12Key::Closes);
    resize(460, 340);
    ApplyStyleWidth(this);
}

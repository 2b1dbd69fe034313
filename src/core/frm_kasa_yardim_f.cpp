// The information popup.
#include "core/frm_kasa_yardim_f.h"

#include "core/style_width.h"

#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

// Builds a small dialog around one read-only text box, Memo1, which starts empty; F12 closes it.
// The style width is applied last, when the text box and the starting size are already set.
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
    connect(new QShortcut(Qt::Key_F12, this), &QShortcut::activated, this, &QDialog::close);
    resize(460, 340);
    ApplyStyleWidth(this);
}

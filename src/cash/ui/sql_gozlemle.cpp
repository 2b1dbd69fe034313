// The statement viewer; see sql_gozlemle.h.
#include "cash/ui/sql_gozlemle.h"

#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

// Shows the statement a report ran: the caller sets the inherited text before opening the window,
// and showEvent copies it into the read-only Memo1.
Tsql_gozlemle::Tsql_gozlemle(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sql_gozlemle"));
    setWindowTitle(QStringLiteral("SORGU KOD GÖZLEMLE"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    resize(620, 300);
    new WindowKeys(this, F12Key::Rejects);
    ApplyStyleWidth(this);
}

void Tsql_gozlemle::showEvent(QShowEvent *event)
{
    // Copied at show time because text is still unset by the caller while the constructor runs.
    Memo1->setPlainText(text);
    QDialog::showEvent(event);
}

// The record-count popup; see frm_kayit_sayi_kontrol.h.
#include "core/ui/frm_kayit_sayi_kontrol.h"

#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>

// Builds a small frameless notice of four rows, each a caption, a colon and a value label that
// stays empty until the owner fills it through its member. The constructor only prepares the
// timer. showEvent() starts it, and the timeout closes the window, which can then be shown again.
Tkayit_sayi_kontrol::Tkayit_sayi_kontrol(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("kayit_sayi_kontrol"));
    WindowKeys::keepEscape(this, "a notice that never takes the keyboard: its own timer closes it");
    auto *grid = new QGridLayout(this);
    // Addresses of the members, so that the loop can create a label and store it in its member;
    // the three arrays must keep the same order.
    QLabel **values[] = {&lblkasa, &lblstok, &lblcari, &lblfatura};
    const char *captions[] = {"Kasa", "Stok", "Cari", "Fatura"};
    const char *names[] = {"lblkasa", "lblstok", "lblcari", "lblfatura"};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[row]), this), row, 0);
        grid->addWidget(new QLabel(QStringLiteral(":"), this), row, 1);
        *values[row] = new QLabel(this);
        (*values[row])->setObjectName(QString::fromLatin1(names[row]));
        grid->addWidget(*values[row], row, 2);
    }
    resize(180, 100);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(8000);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // The timer repeats, so without this it would fire again every eight seconds on a closed
        // window.
        Timer1->stop();
        close();
    });
    ApplyStyleWidth(this);
}

void Tkayit_sayi_kontrol::showEvent(QShowEvent *event)
{
    Timer1->start();
    QWidget::showEvent(event);
}

// The picture viewer; see frm_picture_prew.h.
#include "stock/ui/frm_picture_prew.h"

#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

// Puts an image file into a label, fits the dialog around it and centres it at each show. Loading
// belongs before showing, because the centring works from the size that adjustSize() left.
Tpicture_prew::Tpicture_prew(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("picture_prew"));
    setWindowTitle(QStringLiteral("Resim Gösterici"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Image1);
    // Clicks on the picture reach the window, which closes or drags.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    new WindowKeys(this, F12Key::Rejects);
    new WindowDrag(this, {this});
}

bool Tpicture_prew::loadPicture(const QString &fileName)
{
    const QPixmap picture(fileName);
    Image1->setPixmap(picture);
    adjustSize();
    // An unreadable file gives a null pixmap: the label is emptied and the caller gets false.
    return !picture.isNull();
}

void Tpicture_prew::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // rect() starts at 0,0, so its centre is half the window's size. With a screen centre of
    // 959,519 and a 404 x 304 window, the corner goes to 758,368.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void Tpicture_prew::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    reject();
}

void Tpicture_prew::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

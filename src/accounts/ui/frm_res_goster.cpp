// The picture viewer; see frm_res_goster.h.
#include "accounts/ui/frm_res_goster.h"

#include "core/ui/window_keys.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

// Shows the picture named by fileName at its own pixel size, in a label inside a scroll area. The
// file is read on each show, so fileName has to be set beforehand.
Tres_goster::Tres_goster(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("res_goster"));
    setWindowTitle(QStringLiteral("Orijinal Görünüm"));
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *area = new QScrollArea(this);
    area->setWidget(Image1);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    resize(303, 320);
    new WindowKeys(this, F12Key::Rejects);
}

void Tres_goster::showEvent(QShowEvent *event)
{
    const QPixmap picture(fileName);
    Image1->setPixmap(picture);
    // The scroll area leaves its widget's size alone, so the label must take the picture's size
    // for the scroll bars to fit. An unreadable file gives a null pixmap, 0 by 0, and an empty
    // view.
    Image1->resize(picture.size());
    QDialog::showEvent(event);
}

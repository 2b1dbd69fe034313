// Progress and busy windows; see frm_islem_yapiliyor.h.
#include "core/ui/frm_islem_yapiliyor.h"

#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "core/ui/window_drag.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

namespace {

// The border and panel colours of both windows.
const char *kFrameStyle = "#%1 { border: 2px solid #0080FF; background: #D1D1C2; }";

// Puts the middle of w on the middle of the primary screen's free area. The offset comes from the
// current size, so the size has to be set before the call. With a free area of 1920 x 1040 at 0,0
// the centre is (959, 519); a 305 x 74 window has its own at (152, 36) and so moves to (807, 483).
// Without a primary screen the window stays where it is.
void centre(QWidget *w)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
}

// Becomes null by itself when the window is deleted, so busyWindow() can tell that it has to make
// a new one.
QPointer<Tislem_yapiliyordurlan2> g_busy;

} // namespace

void PumpEventsWithoutInput()
{
    // The excluded clicks and keys are not lost: Qt keeps them queued until events are processed
    // without this flag. Timers and posted events do run here, so a caller must expect their
    // handlers between two steps.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Tislem_yapiliyordurlan::Tislem_yapiliyordurlan(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("islem_yapiliyordurlan"));
    WindowKeys::keepEscape(this, "a busy notice: it goes when the work is done");
    setFixedSize(305, 74);

    Kontroller = new QFrame(this);
    Kontroller->setObjectName(QStringLiteral("Kontroller"));
    Kontroller->setStyleSheet(QString::fromLatin1(kFrameStyle).arg(Kontroller->objectName()));
    Kontroller->setGeometry(0, 0, 305, 74);

    Bilgi = new QLabel(Kontroller);
    Bilgi->setObjectName(QStringLiteral("Bilgi"));
    Bilgi->setAlignment(Qt::AlignCenter);
    Bilgi->setWordWrap(true);
    QFont bold = Bilgi->font();
    bold.setBold(true);
    Bilgi->setFont(bold);
    Bilgi->setGeometry(4, 2, 297, 47);

    auto *barFrame = new QFrame(Kontroller);
    barFrame->setObjectName(QStringLiteral("Panel1"));
    barFrame->setStyleSheet(QStringLiteral("#Panel1 { border: 1px solid green; }"));
    barFrame->setGeometry(6, 50, 293, 18);

    ilerle = new QProgressBar(barFrame);
    ilerle->setObjectName(QStringLiteral("ilerle"));
    ilerle->setTextVisible(false);
    ilerle->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: green; }"));
    ilerle->setGeometry(1, 1, 291, 16);
    // A range of 0..0 is Qt's busy indicator; start() puts in the real range before it shows the
    // window.
    ilerle->setRange(0, 0);

    // The panel and the label drag the window, as a caption bar would.
    new WindowDrag(this, {Kontroller, Bilgi});
    // Has to come before the two resizes below, which read the width it leaves.
    ApplyStyleWidth(this);
    // The panel fills the window and the caption spans it, also when the
    // style has made the window wider.
    Kontroller->resize(size());
    // The 8 is the left margin of 4 counted on both sides: a width of 305 gives 297, as set above.
    Bilgi->resize(width() - 8, Bilgi->height());
}

void Tislem_yapiliyordurlan::setBilgi(const QString &text)
{
    Bilgi->setText(text);
}

void Tislem_yapiliyordurlan::start(int maximum)
{
    // A range of 0..0 would make Qt draw a busy bar; no rows shows an empty one.
    ilerle->setRange(0, qMax(maximum, 1));
    ilerle->setValue(0);
    centre(this);
    show();
    // The caller goes on working without returning to the event loop, so the paint that show()
    // merely queues is forced here.
    repaint();
    PumpEventsWithoutInput();
}

void Tislem_yapiliyordurlan::setProgress(int position)
{
    // QProgressBar ignores a value outside its range, so a step count that overruns is clamped: 12
    // of 10 shows a full bar instead of leaving the old position.
    ilerle->setValue(qBound(ilerle->minimum(), position, ilerle->maximum()));
    ilerle->repaint();
    PumpEventsWithoutInput();
}

Tislem_yapiliyordurlan2::Tislem_yapiliyordurlan2(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("islem_yapiliyordurlan2"));
    WindowKeys::keepEscape(this, "a busy notice: it goes when the work is done");
    setFixedSize(329, 44);

    plblcap = new QFrame(this);
    plblcap->setObjectName(QStringLiteral("plblcap"));
    plblcap->setStyleSheet(QString::fromLatin1(kFrameStyle).arg(plblcap->objectName()));
    plblcap->setGeometry(0, 0, 329, 44);

    lblcap = new QLabel(plblcap);
    lblcap->setObjectName(QStringLiteral("lblcap"));
    lblcap->setAlignment(Qt::AlignCenter);
    lblcap->setWordWrap(true);
    QFont bold = lblcap->font();
    bold.setBold(true);
    lblcap->setFont(bold);
    lblcap->setGeometry(4, 2, 321, 40);
    ApplyStyleWidth(this);
    plblcap->resize(size());
    lblcap->resize(width() - 8, lblcap->height());
}

void Tislem_yapiliyordurlan2::showCaption(const QString &text)
{
    lblcap->setText(text);
    centre(this);
    show();
    repaint();
    PumpEventsWithoutInput();
}

Tislem_yapiliyordurlan2 *busyWindow()
{
    if (!g_busy)
        g_busy = new Tislem_yapiliyordurlan2;
    return g_busy;
}

void destroyBusyWindow()
{
    // Deleting null does nothing, so a call without a window, or a second call, has no effect.
    delete g_busy.data();
}

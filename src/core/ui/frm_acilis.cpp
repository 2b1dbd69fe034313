// The start-up splash; see frm_acilis.h.
#include "core/ui/frm_acilis.h"

#include "core/ui/frm_islem_yapiliyor.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QScreen>

#include <cmath>

// Turns the splash picture grey from the right edge inward, one strip per call, while the window
// stays on screen. Tfrm_acilis loads the picture once, at the first show or the first step,
// whichever comes first, and keeps the count of columns still in colour between steps. SplashImage
// paints straight from the form's image, so each greyed column appears at the next repaint.
void GreyStripStep(QImage &image, int &colourColumns, int stripWidth,
                   const std::function<void()> &afterColumn)
{
    const int w = colourColumns;
    int lo = w - stripWidth;
    // With a 500 pixel picture the strip is 14: the first step greys columns 499 to 486 and leaves
    // 486. When 24 are left, 24 - 14 = 10 is less than a strip, so that step runs down to column
    // 0.
    if (lo < stripWidth)
        lo = 0;
    const int right = qMin(w, image.width()) - 1;
    for (int x = right; x >= lo; --x) {
        for (int y = image.height() - 1; y >= 0; --y) {
            const QRgb p = image.pixel(x, y);
            const double grey = 0.3 * qRed(p) + 0.6 * qGreen(p) + 0.1 * qBlue(p);
            const int v = int(std::nearbyint(grey)) & 0xFF;
            image.setPixel(x, y, qRgb(v, v, v));
        }
        if (afterColumn)
            afterColumn();
    }
    colourColumns = w - stripWidth;
}

namespace {

// Draws the picture unscaled on black.
class SplashImage : public QWidget {
public:
    SplashImage(const QImage *image, QWidget *parent) : QWidget(parent), m_image(image) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!m_image->isNull())
            painter.drawImage(QPoint(0, 0), *m_image);
    }

private:
    const QImage *m_image;
};

} // namespace

Tfrm_acilis::Tfrm_acilis(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm_acilis"));
    setFixedSize(500, 189);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    imgx = new SplashImage(&m_image, this);
    imgx->setObjectName(QStringLiteral("imgx"));
    imgx->setGeometry(0, 0, 500, 189);
}

void Tfrm_acilis::loadPicture()
{
    // Set before the load is tried, so a missing picture is looked for and logged once, not at
    // every step.
    m_loaded = true;
    const QString path = rpth + QStringLiteral("screen2.BMP");
    QImage loaded;
    if (!QFile::exists(path) || !loaded.load(path)) {
        // Without the picture the splash stays black and the steps do nothing.
        qWarning() << "splash picture missing:" << path;
        m_image = QImage();
        m_colourColumns = 0;
        m_stripWidth = 0;
        return;
    }
    // GreyStripStep writes colours with setPixel, which on a palette image would take an index
    // instead, so the picture is brought to 32 bits first.
    m_image = loaded.convertToFormat(QImage::Format_RGB32);
    m_colourColumns = m_image.width();
    m_stripWidth = SplashStripWidth(m_image.width());
}

void Tfrm_acilis::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        loadPicture();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

void Tfrm_acilis::ConvertBitmapToGrayscale1()
{
    if (!m_loaded)
        loadPicture();
    GreyStripStep(m_image, m_colourColumns, m_stripWidth, [this] {
        // A hidden splash is still greyed but not repainted. repaint() draws at once, where
        // update() would wait for the event loop.
        if (isVisible()) {
            imgx->repaint();
            PumpEventsWithoutInput();
        }
    });
}


// The start-up splash: a picture that turns from colour to grey strip by
// strip while the start-up creates its windows.
#pragma once

#include "core/program_state.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

// One progress step on the picture: greys the strip of stripWidth columns
// left of colourColumns (from the right edge inward; the step that would
// leave less than one more strip takes the rest) and lowers colourColumns by
// stripWidth. afterColumn runs after each column, to repaint.
void GreyStripStep(QImage &image, int &colourColumns, int stripWidth,
                   const std::function<void()> &afterColumn = {});

// The strip width of a picture: a 34th of its width.
inline int SplashStripWidth(int pictureWidth) { return pictureWidth / 34; }

class Tfrm_acilis : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_acilis(QWidget *parent = nullptr);

    // Folder of the start-up picture, ending with "/".
    QString rpth;

    // One progress step (see GreyStripStep); repaints after each column.
    void ConvertBitmapToGrayscale1();

    QWidget *imgx;  // paints the picture, filling the window

    const QImage &picture() const { return m_image; }
    int stripWidth() const { return m_stripWidth; }
    int colourColumns() const { return m_colourColumns; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadPicture();

    QImage m_image;
    int m_stripWidth = 0;     // the window's strip width
    int m_colourColumns = 0;  // columns at the left still in colour
    bool m_loaded = false;
};

// The splash while the start-up runs, null before and after.
inline QPointer<Tfrm_acilis> &frm_acilis = program_state_detail::instance.windows.splash;

// The two windows that show a long operation is running: the progress window
// (a caption and a bar, made for one operation) and the busy window (a
// caption only, one instance kept for the run). Both repaint at once and let
// pending events run except user input, so the working caller can never be
// re-entered by a click or a key while it works.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QFrame;

// Lets pending events run, user input excluded, after a repaint.
void PumpEventsWithoutInput();

class Tislem_yapiliyordurlan : public QWidget {
    Q_OBJECT
public:
    explicit Tislem_yapiliyordurlan(QWidget *parent = nullptr);

    // Caption of the work, such as "Rapor hazırlanıyor...".
    void setBilgi(const QString &text);
    // The number of steps; the bar starts at 0. Shows the window centred.
    void start(int maximum);
    // After each step: the bar moves and the screen repaints.
    void setProgress(int position);

    QFrame *Kontroller;
    QLabel *Bilgi;
    QProgressBar *ilerle;
};

class Tislem_yapiliyordurlan2 : public QWidget {
    Q_OBJECT
public:
    explicit Tislem_yapiliyordurlan2(QWidget *parent = nullptr);

    // Sets lblcap, shows the window centred and repaints it at once.
    void showCaption(const QString &text);

    QFrame *plblcap;
    QLabel *lblcap;
};

// The one busy window, created on first use and kept.
Tislem_yapiliyordurlan2 *busyWindow();
void destroyBusyWindow();

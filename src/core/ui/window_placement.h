// Where every window opens, decided in one place for all of them: inside
// the screen's available area with its frame and no larger than it, wide
// enough for its title bar to show its caption whole,
// centred on the main window unless the window placed itself, a window of a
// kind already open cascaded off it, in front, and owned by the main window
// so that a click on the maximised main window never hides it (a modal one
// by the window the user was in, a window opened under a modal one by
// that, so that nothing opens behind or raises the main window); a window
// closed hands the keyboard to the window that was in front before it, and
// the window that takes the keyboard, however it came, is raised, so that
// no key goes into a window covered by another. The
// main window installs one WindowPlacement on the application; it sees each
// window as it is shown, whether the registry, a window or a dialog's
// exec() shows it.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QRect>

class QWidget;

// The frame rectangle a window takes: `frame` moved (and shrunk when it is
// larger) into `available`; centred on `mainFrame` first unless
// `placedItself`. An empty mainFrame centres on the available area.
QRect placedFrame(const QRect &frame, const QRect &available, const QRect &mainFrame, bool placedItself);

// The client rectangle of a window whose client is `client` and whose
// window system adds `frame` around it: its frame placed by placedFrame, so
// the title bar, the only place that shows the caption, is on the screen.
QRect placedClient(const QRect &client, const QMargins &frame, const QRect &available, const QRect &mainFrame,
                   bool placedItself);

// A new window's frame that lies on the frame of an open window of its kind
// (`sameKind`), stepped down and right by `step` until it lies on none,
// back at available's top left when a step would leave the area.
QRect cascaded(const QRect &frame, const QList<QRect> &sameKind, int step, const QRect &available);

class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Lives as long as mainWindow.
    explicit WindowPlacement(QWidget *mainWindow);

    // Places window now as on its show (tests, and windows shown before).
    void place(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The frame the window system adds around the window: its own once
    // known, else the largest one known on the windows shown.
    QMargins frameMargins(const QWidget *window) const;
    // The window the window system keeps the window above: a modal one's
    // is the window last active or brought forward other than the main
    // window, a window opened under a modal one's is that, any other's the
    // main window.
    QWidget *ownerOf(const QWidget *window) const;
    void handOwnedToMain(const QWidget *closed);
    void raiseOwned();
    // The window as the one most lately active.
    void countInFront(QWidget *window);
    // The keyboard to the window most lately active that is still shown.
    void activateFront();

    QPointer<QWidget> m_main;
    QList<QPointer<QWidget>> m_activated;  // most lately active last
    bool m_raisingOwned = false;
};

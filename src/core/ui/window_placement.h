// Where every window opens, decided in one place for all of them: inside
// the screen's available area and no larger than it, centred on the main
// window unless the window placed itself, and owned by the main window so
// that a click on the maximised main window never hides it. The main window
// installs one WindowPlacement on the application; it sees each window as
// it is shown, whether the registry, a window or a dialog's exec() shows it.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

// The frame rectangle a window takes: `frame` moved (and shrunk when it is
// larger) into `available`; centred on `mainFrame` first unless
// `placedItself`. An empty mainFrame centres on the available area.
QRect placedFrame(const QRect &frame, const QRect &available, const QRect &mainFrame, bool placedItself);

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
    // The frame the window system will add around a window not yet shown:
    // the main window's own, which is shown.
    QMargins frameMargins(const QWidget *window) const;
    void raiseOwned();

    QPointer<QWidget> m_main;
};

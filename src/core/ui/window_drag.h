// Dragging a window by its free area, for the windows drawn without a
// caption bar (or that want their panels to act as one).
#pragma once

#include <QObject>
#include <QPoint>

#include <initializer_list>

class QWidget;

class WindowDrag : public QObject {
public:
    // A left press on any of handles (the window itself among them when its
    // own free area should drag it) and a move with the button held move
    // the window by as much as the mouse went. Clicks reach the handles as
    // before.
    WindowDrag(QWidget *window, std::initializer_list<QWidget *> handles);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_offset;
    bool m_dragging = false;
};

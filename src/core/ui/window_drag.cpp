// Dragging a window by its free area; see window_drag.h.
#include "core/ui/window_drag.h"

#include <QMouseEvent>
#include <QWidget>

// One filter serves all handles: a left press records the grab point, moves carry the window
// along, release ends the drag.
WindowDrag::WindowDrag(QWidget *window, std::initializer_list<QWidget *> handles)
    : QObject(window), m_window(window)
{
    for (QWidget *handle : handles)
        handle->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            // Taken from the frame's corner, which move() sets: frame at (100,100) grabbed at
            // (130,110) gives (30,10).
            m_offset = mouse->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The held-button test keeps the window still if the release never reached this filter.
        if (m_dragging && (mouse->buttons() & Qt::LeftButton))
            m_window->move(mouse->globalPosition().toPoint() - m_offset);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_dragging = false;
        break;
    default:
        break;
    }
    return false;
}

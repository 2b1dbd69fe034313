// The focus colouring; see focus_colour.h.
#include "core/ui/focus_colour.h"

#include <QEvent>
#include <QWidget>

namespace {

// Recolours an input's background as keyboard focus arrives and leaves. colourFocusedInputs
// creates one filter object per widget, and the widget owns it as its parent, so no caller has to
// keep or delete it. The filter rewrites the palette's Base role on each focus change.
class FocusColour : public QObject {
public:
    FocusColour(QWidget *input, const QColor &focused, const QColor &left)
        : QObject(input), m_focused(focused), m_left(left.isValid() ? left : input->palette().color(QPalette::Base))
    {
        input->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto *input = static_cast<QWidget *>(watched);
            QPalette palette = input->palette();
            palette.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? m_focused : m_left);
            input->setPalette(palette);
        }
        // Returning false passes the event on, so the widget still does its own focus handling.
        return false;
    }

private:
    QColor m_focused;
    QColor m_left;
};

} // namespace

void colourFocusedInputs(const QList<QWidget *> &inputs, const QColor &focused, const QColor &left)
{
    for (QWidget *input : inputs)
        new FocusColour(input, focused, left);
}

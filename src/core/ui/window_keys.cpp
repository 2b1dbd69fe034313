// Shared window keys; see window_keys.h.
#include "core/ui/window_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

std::function<void()> action(QWidget *window, F12Key f12)
{
    auto *dialog = qobject_cast<QDialog *>(window);
    switch (f12) {
    case F12Key::Rejects:
        if (dialog)
            return [dialog] { dialog->reject(); };
        break;
    case F12Key::Accepts:
        if (dialog)
            return [dialog] { dialog->accept(); };
        break;
    case F12Key::Closes:
        break;
    }
    return [window] { window->close(); };
}

} // namespace

WindowKeys::WindowKeys(QWidget *window, std::function<void()> f12, EnterKey enter)
    : QObject(window), m_window(window), m_f12(std::move(f12)), m_enter(enter)
{
    window->installEventFilter(this);
}

WindowKeys::WindowKeys(QWidget *window, F12Key f12, EnterKey enter)
    : WindowKeys(window, action(window, f12), enter)
{
}

bool WindowKeys::entersNext(const QWidget *focus) const
{
    if (m_enter == EnterKey::Own || !focus)
        return false;
    // A grid lets Enter through after acting on it; a read-only text area
    // lets it through too. Neither is left by Enter.
    if (qobject_cast<const QAbstractItemView *>(focus) || qobject_cast<const QPlainTextEdit *>(focus)
        || qobject_cast<const QTextEdit *>(focus))
        return false;
    if (qobject_cast<const QAbstractButton *>(focus))
        return m_enter == EnterKey::NextControlFromButtons;
    return true;
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_F12 && m_f12) {
        m_f12();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && entersNext(m_window->focusWidget())) {
        // Tab goes through the window's own focus chain rules.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &tab);
        return true;
    }
    return false;
}

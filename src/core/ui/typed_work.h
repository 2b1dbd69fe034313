// Nothing typed is lost unasked. A window that holds typed, unsaved work (a
// posting dialog, a form the user types a record into, a document editor)
// owns one TypedWork. It watches the window's close, and a dialog hands it
// its reject() (TypedWork::reject), which Esc, F12 and a cancel button
// reach: however the window is closed (the exit, the screen lock, Esc, F12,
// its close box) it asks first, brought up restored and in front so that
// the user sees which window asks, and the answer that keeps the work
// keeps the window open with it. A window with entry boxes that owns none
// says why (TypedWork::declare(this, HoldsNoTypedWork{"why"})): a report,
// filter or list window, whose typed values are choices.
#pragma once

#include "platform/prompt.h"

#include <QObject>
#include <QString>

#include <functional>

class QAbstractSpinBox;
class QDialog;
class QEvent;
class QWidget;

// Why a window with entry boxes holds no typed work.
struct HoldsNoTypedWork {
    const char *why;
};

class TypedWork : public QObject {
    Q_OBJECT
public:
    struct Question {
        QString caption;
        QString text;
        prompt::Icon icon = prompt::Icon::Warning;
        // The document editors ask whether to stop ("İşlem durdurulsun
        // mu?"), so their Yes keeps the work; every other question's No does.
        bool yesKeeps = false;
    };
    // The program's question for a form without one of its own.
    static Question formChanged();

    // holdsWork tells whether the window holds unsaved work; without it, the
    // work is what the user typed or chose in the window's boxes, lists, tick
    // boxes, spin boxes and memos since it was last shown or cleared (a list
    // filled or a page reset by the program is no typing).
    explicit TypedWork(QWidget *window, Question question = formChanged(), std::function<bool()> holdsWork = {});

    bool holdsWork() const;
    // True when the window may close: it holds no work, or the user let it
    // go. The answer that keeps the work is the default.
    bool mayClose();
    // What was typed is saved, or the form starts afresh.
    void clear() { m_typed = false; }

    // A dialog's reject(), for its override: only once the work is let go.
    static void reject(QDialog *dialog);
    // The window's own, or nullptr when it holds no typed work.
    static TypedWork *of(const QWidget *window);
    // A window that owns no TypedWork, and why; whyNone is empty for one
    // that has not said.
    static void declare(QWidget *window, HoldsNoTypedWork reason);
    static QString whyNone(const QWidget *window);
    // A control whose change is in force as soon as it is made (a pin the
    // books read at once): closing throws nothing of it away, so it is no
    // typed work and is never asked about. Marked before the window's
    // TypedWork is made.
    static void inForceAtOnce(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchBoxes();
    void noteTyping() { m_typed = true; }
    void noteStep(QAbstractSpinBox *spin, const QEvent *event);

    QWidget *m_window;
    Question m_question;
    std::function<bool()> m_holdsWork;
    bool m_typed = false;
    bool m_letGo = false;  // until the window is shown again: a dialog's close reaches its reject too
};

// Typed work kept until the user lets it go; see typed_work.h.
#include "core/ui/typed_work.h"

#include "core/window_registry.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>

namespace {
const char *const kHoldsNoTypedWork = "holdsNoTypedWork";
} // namespace

TypedWork::Question TypedWork::formChanged()
{
    return {QStringLiteral("Uyarı"),
            QStringLiteral("\r\nAktif Formda değişiklikler yapılmış. Değişiklikler İPTAL EDİLECEKTİR!\r\n\r\n"
                           "Form kapatılsın mı?"),
            prompt::Icon::Question};
}

TypedWork::TypedWork(QWidget *window, Question question, std::function<bool()> holdsWork)
    : QObject(window), m_window(window), m_question(std::move(question)), m_holdsWork(std::move(holdsWork))
{
    window->installEventFilter(this);
    if (!m_holdsWork)
        watchBoxes();
}

bool TypedWork::holdsWork() const
{
    return m_holdsWork ? m_holdsWork() : m_typed;
}

bool TypedWork::mayClose()
{
    if (m_letGo || !holdsWork())
        return true;
    WindowRegistry::bringForward(m_window);
    const prompt::Button keep = m_question.yesKeeps ? prompt::Yes : prompt::No;
    if (prompt::messageBox(m_question.caption, m_question.text, m_question.icon, prompt::Yes | prompt::No, keep)
        == keep)
        return false;
    m_letGo = true;
    clear();
    return true;
}

void TypedWork::reject(QDialog *dialog)
{
    if (of(dialog)->mayClose())
        dialog->QDialog::reject();
}

TypedWork *TypedWork::of(const QWidget *window)
{
    return window->findChild<TypedWork *>(QString(), Qt::FindDirectChildrenOnly);
}

void TypedWork::declare(QWidget *window, HoldsNoTypedWork reason)
{
    window->setProperty(kHoldsNoTypedWork, QString::fromUtf8(reason.why));
}

QString TypedWork::whyNone(const QWidget *window)
{
    return window->property(kHoldsNoTypedWork).toString();
}

bool TypedWork::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        m_letGo = false;
        if (!m_holdsWork) {
            clear();
            watchBoxes();  // a page built since
        }
    } else if (event->type() == QEvent::Close && !mayClose()) {
        event->ignore();
        return true;
    }
    return false;
}

void TypedWork::watchBoxes()
{
    // textEdited comes from the user's keys only, never from setText.
    for (QLineEdit *box : m_window->findChildren<QLineEdit *>())
        if (box->window() == m_window)
            connect(box, &QLineEdit::textEdited, this, &TypedWork::noteTyping, Qt::UniqueConnection);
}

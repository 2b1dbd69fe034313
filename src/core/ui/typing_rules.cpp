// The typing rules of card windows; see typing_rules.h.
#include "core/ui/typing_rules.h"

#include "core/sqlformat.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Takes a key press before its box does and either swallows it, acting in its place, or lets it
// through. applyTypingRules hangs one on a box only when a rule is set, and "*" is tried before
// the upper case rule.
class TypingFilter : public QObject {
public:
    TypingFilter(QLineEdit *edit, TypingRules rules) : QObject(edit), m_edit(edit), m_rules(std::move(rules)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Shortcuts (Ctrl+C, Ctrl+V …) and keys without text pass untouched.
        if (text.size() != 1 || !text.at(0).isPrint()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar c = text.at(0);
        if (c == QLatin1Char('*') && m_rules.onStar && !m_edit->isReadOnly()) {
            m_rules.onStar();
            return true;
        }
        if (m_rules.upperCase) {
            const QChar upper = TrUpCase(c);
            // A character that is its own upper case, such as "7", goes on to the box as an
            // ordinary key.
            if (upper != c) {
                // insert() would change even a read-only box, hence the test; otherwise it
                // replaces the selection as typing does.
                if (!m_edit->isReadOnly())
                    m_edit->insert(QString(upper));
                return true;
            }
        }
        return false;
    }

private:
    QLineEdit *m_edit;
    TypingRules m_rules;
};

} // namespace

void applyTypingRules(QLineEdit *edit, TypingRules rules)
{
    if (!rules.upperCase && !rules.onStar)
        return;  // a text box takes every key as typed
    edit->installEventFilter(new TypingFilter(edit, std::move(rules)));
}

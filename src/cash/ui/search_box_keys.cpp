// The search windows' box keys; see search_box_keys.h.
#include "cash/ui/search_box_keys.h"

#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class SearchBoxKeys : public QObject {
public:
    SearchBoxKeys(QComboBox *box, db::Dataset *found, std::function<void()> run)
        : QObject(box), m_found(found), m_run(std::move(run))
    {
        // The box itself has the focus and hands keys to its line edit
        // directly, past any filter there.
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_run();
            return true;
        case Qt::Key_Up:
            m_found->prior();
            return true;
        case Qt::Key_Down:
            m_found->next();
            return true;
        default:
            return false;
        }
    }

private:
    db::Dataset *m_found;
    std::function<void()> m_run;
};

} // namespace

void attachSearchBoxKeys(QComboBox *box, db::Dataset *found, std::function<void()> run,
                         std::function<void()> restart)
{
    new SearchBoxKeys(box, found, std::move(run));
    WindowKeys::escapeStartsNewSearch(box, std::move(restart));
}

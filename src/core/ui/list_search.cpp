// The search box over a list; see list_search.h.
#include "core/ui/list_search.h"

#include "core/sqlformat.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace {

// Moves a list from the text box above it. Typed text goes to find, which selects the first row
// whose folded text starts with it, while the event filter turns Up and Down into steps of one
// row. Both paths end in go. The object is a child of the box and is deleted with it.
class ListSearch : public QObject {
public:
    ListSearch(QLineEdit *box, QTableView *list, int column) : QObject(box), m_list(list), m_column(column)
    {
        // textEdited comes from the user's typing and not from setText, so filling the box in code
        // leaves the list where it is.
        connect(box, &QLineEdit::textEdited, this, &ListSearch::find);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        QAbstractItemModel *model = m_list->model();
        if (!model || model->rowCount() == 0)
            return true;
        const int row = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : 0;
        // The bound stops at both ends: with 5 rows, Down on row 4 asks for 5 and gets 4.
        go(qBound(0, row + (key == Qt::Key_Down ? 1 : -1), model->rowCount() - 1));
        return true;
    }

private:
    void find(const QString &text)
    {
        QAbstractItemModel *model = m_list->model();
        if (!model)
            return;
        const QString wanted = TrUpperCase(text);
        for (int row = 0; row < model->rowCount(); ++row) {
            if (TrUpperCase(model->index(row, m_column).data().toString()).startsWith(wanted)) {
                go(row);
                return;
            }
        }
    }
    void go(int row)
    {
        m_list->setCurrentIndex(m_list->model()->index(row, m_column));
    }

    QTableView *m_list;
    int m_column;
};

} // namespace

void attachListSearch(QLineEdit *box, QTableView *list, int column)
{
    new ListSearch(box, list, column);
}

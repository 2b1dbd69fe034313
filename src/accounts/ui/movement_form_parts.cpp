/*
 * Builds widgets and shortcuts for the movement windows and leaves all behaviour to the caller.
 * Widgets are owned by the parent passed in, and accountPanel uses button() for its own button.
 * Keys run callbacks tied to the window's lifetime, with accountKeys going through windowKey.
 */
#include "accounts/ui/movement_form_parts.h"

#include "core/ui/amount_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace movement_form {

QPushButton *button(QWidget *parent, const QString &caption, const char *name, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default, so Enter could otherwise press one.
    b->setAutoDefault(false);
    b->setToolTip(hint);
    return b;
}

AmountBox *amountBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new AmountBox(AmountRule{.caption = caption, .decimals = 2, .emptyAllowed = false, .calculator = true}, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QString symbol(const QString &s, const char *fallback) { return s.isEmpty() ? QString::fromUtf8(fallback) : s; }

// The struct is returned by value, but its widgets belong to owner through the group box.
AccountPanel accountPanel(QWidget *owner, const char *chooseName)
{
    AccountPanel p;
    p.box = new QGroupBox(QStringLiteral(" Hareket Yapılacak Cari Bilgileri "), owner);
    p.number = new QLabel(p.box);
    p.number->setObjectName(QStringLiteral("lblCariNo"));
    p.title = new QLabel(p.box);
    p.title->setObjectName(QStringLiteral("lblUnvan"));
    p.choose = button(p.box, QStringLiteral("Cari Seç"), chooseName, QStringLiteral("F1: Cari Seç"));
    auto *grid = new QGridLayout(p.box);
    grid->addWidget(new QLabel(QStringLiteral("Cari Numarası"), p.box), 0, 0);
    grid->addWidget(p.number, 0, 1);
    grid->addWidget(p.choose, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ticari Unvan"), p.box), 1, 0);
    grid->addWidget(p.title, 1, 1, 1, 2);
    // A QLabel has no clicked signal, so owner must handle the mouse events in its eventFilter.
    for (QLabel *l : {p.number, p.title}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(owner);
    }
    return p;
}

// The callback is copied into the connection, so whatever it captures must live as long as the
// window.
void windowKey(QWidget *window, const QKeySequence &key, const std::function<void()> &run)
{
    auto *s = new QShortcut(key, window);
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, window, run);
}

// All four callbacks must be set, since calling an empty std::function throws.
void accountKeys(QWidget *window, const std::function<void()> &choose, const std::function<void()> &balance,
                 const std::function<void()> &save, const std::function<void()> &saveNew)
{
    windowKey(window, QKeySequence(Qt::Key_F1), choose);
    windowKey(window, QKeySequence(Qt::CTRL | Qt::Key_F1), balance);
    windowKey(window, QKeySequence(Qt::Key_F2), save);
    windowKey(window, QKeySequence(Qt::CTRL | Qt::Key_F2), saveNew);
}

} // namespace movement_form

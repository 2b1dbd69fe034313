// The list windows' named commands; see list_toolbar.h.
#include "accounts/ui/list_toolbar.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

// Returns an empty menu for the caller to fill. The button is made the menu's parent because
// setMenu does not take ownership.
QMenu *addMenuButton(QToolBar *toolbar, const QString &name, const QString &text)
{
    auto *b = new QToolButton(toolbar);
    b->setObjectName(name);
    b->setText(text);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setMenu(new QMenu(b));
    toolbar->addWidget(b);
    return b->menu();
}

// The action belongs to the widget it is added to, while context limits the connection: once
// context is destroyed, run is no longer called.
QAction *addNamedAction(QWidget *on, const QString &name, const QString &text, QObject *context,
                        std::function<void()> run)
{
    auto *a = new QAction(text, on);
    a->setObjectName(name);
    on->addAction(a);
    QObject::connect(a, &QAction::triggered, context, [run = std::move(run)] { run(); });
    return a;
}

QToolButton *addPinButton(QToolBar *toolbar, QWidget *window)
{
    // The stretching empty widget pushes the pin to the right, so actions added later would land
    // beyond the pin.
    auto *spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    auto *pin = new QToolButton(toolbar);
    pin->setObjectName(QStringLiteral("btnPin"));
    pin->setCheckable(true);
    const auto glyph = [pin](bool on) {
        pin->setText(on ? QStringLiteral("\u25C9") : QStringLiteral("\u25CB"));
        pin->setToolTip(on ? QStringLiteral("Normal") : QStringLiteral("Her Zaman Üstte"));
    };
    // toggled does not fire for the initial state, so the first glyph is set by hand.
    glyph(false);
    QObject::connect(pin, &QToolButton::toggled, window, [window, glyph](bool on) {
        glyph(on);
        // Read before the flag changes, so that a window not yet shown stays hidden.
        const bool shown = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown)
            window->show();  // a changed flag hides the window
    });
    toolbar->addWidget(pin);
    return pin;
}

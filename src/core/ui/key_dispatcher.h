// The main window's keys. A key is first offered to the ten menu items
// that carry a shortcut: when it equals one, it goes to the item's command
// and no further (even while its menu is hidden by a module switch); the
// commands refuse a disabled item in words. Any other key meets the 14-row
// key table, first matching row wins: "Ctrl+" rows want exactly the Control
// modifier, the other rows take the key with any modifiers. Ctrl+L runs the
// screen lock's tool button "ToolButton17" while it is enabled.
//
// Qt's own shortcut map cannot do this: a disabled action lets its key
// through to the window, so an unguarded row of the table would then run
// the command of a disabled item. The dispatcher therefore takes the key
// before the shortcut map (it accepts the shortcut override) and decides
// itself.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QMainWindow;

// The item name of the key-table row for the key, "" when no row matches.
// F12 gives "kapat" (close the main window).
QString TusTablosuSatiri(int key, Qt::KeyboardModifiers modifiers);

// The ten menu items whose shortcut the menu takes first.
const QStringList &KisayolluOgeler();

class TusDagitici : public QObject {
public:
    // run gets an item name (or "kapat") and runs its command.
    TusDagitici(QMainWindow *window, std::function<void(const QString &)> run);

    // What the key does: the item name, "kapat" or "" (not ours).
    QString karar(int key, Qt::KeyboardModifiers modifiers) const;

    // While this says false (the company is not open) only "kapat" is
    // dispatched.
    std::function<bool()> acik;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QMainWindow> m_window;
    std::function<void(const QString &)> m_run;
};

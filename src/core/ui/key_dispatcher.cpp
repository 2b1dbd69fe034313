// The main window's key table and the filter that applies it before Qt's
// shortcut map.
#include "core/ui/key_dispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QWidget>

namespace {

// Decides which main window keys become commands and takes them before Qt's shortcut handling
// does. An application-wide event filter passes each key for the main window to karar(), which
// tries the menu shortcuts, then Ctrl+L, then the table of these rows, and answers with an item
// name or an empty string. A name is handed to the run callback; an empty answer lets the event
// travel on. A row without ctrl accepts any modifiers, so row order matters.
struct Satir {
    int key;
    bool ctrl;  // exactly Control
    const char *item;
};

// For a key with two rows the Ctrl row must stand first, since the plain row also matches with
// Control held. With the F5 rows swapped, Ctrl+F5 would give "KasaGiriklemleri1". F10 has only a
// Ctrl row, so F10 alone matches nothing.
constexpr Satir kTablo[] = {
    {Qt::Key_F12, false, "kapat"},
    {Qt::Key_F5, true, "KasaRaporSihirbaz1"},
    {Qt::Key_F1, false, "KasaKaytSihirbaz1"},
    {Qt::Key_F5, false, "KasaGiriklemleri1"},
    {Qt::Key_F6, true, "YeniCariHareketi1"},
    {Qt::Key_F7, true, "YeniCariHareketitaksitli1"},
    {Qt::Key_F6, false, "YeniCariKart1"},
    {Qt::Key_F7, false, "KaytlCarikartlar1"},
    {Qt::Key_F8, true, "GrupluCariRaporu1"},
    {Qt::Key_F8, false, "KaytlCariHareketleri1"},
    {Qt::Key_F9, true, "YeniFirmaeki1"},
    {Qt::Key_F10, true, "YeniMterieki1"},
    {Qt::Key_F9, false, "ekTakibiFirmaMteri1"},
    {Qt::Key_F11, false, "PersonelTakibi1"},
};

// Drops the keypad flag, which would otherwise spoil the exact comparisons with Control and with
// the menu shortcuts.
Qt::KeyboardModifiers temiz(Qt::KeyboardModifiers m)
{
    return m & ~Qt::KeypadModifier;
}

} // namespace

QString TusTablosuSatiri(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers m = temiz(modifiers);
    for (const Satir &s : kTablo) {
        if (s.key != key)
            continue;
        // Exactly Control is wanted: Ctrl+Shift+F5 skips the Ctrl row and ends at the plain F5
        // row.
        if (s.ctrl && m != Qt::ControlModifier)
            continue;
        return QString::fromLatin1(s.item);
    }
    return {};
}

const QStringList &KisayolluOgeler()
{
    static const QStringList names = {
        QStringLiteral("KasaKaytSihirbaz1"),       QStringLiteral("KasaGiriklemleri1"),
        QStringLiteral("KasaRaporSihirbaz1"),      QStringLiteral("YeniCariKart1"),
        QStringLiteral("YeniCariHareketi1"),       QStringLiteral("YeniCariHareketitaksitli1"),
        QStringLiteral("KaytlCarikartlar1"),       QStringLiteral("KaytlCariHareketleri1"),
        QStringLiteral("GrupluCariRaporu1"),       QStringLiteral("PersonelTakibi1"),
    };
    return names;
}

TusDagitici::TusDagitici(QMainWindow *window, std::function<void(const QString &)> run)
    : QObject(window), m_window(window), m_run(std::move(run))
{
    // Installed on the application, so the filter sees events of every window; eventFilter narrows
    // them to the main window.
    qApp->installEventFilter(this);
}

QString TusDagitici::karar(int key, Qt::KeyboardModifiers modifiers) const
{
    if (!m_window || key == 0 || key == Qt::Key_unknown)
        return {};
    // An unset acik counts as open. While it says false, the menu shortcuts and Ctrl+L are not
    // even tried, and a table match other than "kapat" is dropped.
    if (acik && !acik()) {
        const QString satir = TusTablosuSatiri(key, modifiers);
        return satir == QLatin1String("kapat") ? satir : QString();
    }
    const QKeySequence pressed(QKeyCombination(temiz(modifiers), Qt::Key(key)));
    for (const QString &name : KisayolluOgeler()) {
        // The shortcut is read from the action at each key press, so a changed one works at once.
        // Whether the action is enabled is not asked: its name is returned either way, which keeps
        // the key from reaching the table.
        auto *item = m_window->findChild<QAction *>(name);
        if (item && !item->shortcut().isEmpty() && item->shortcut() == pressed)
            return name;
    }
    // The screen lock's tool button promises Ctrl+L in its hint. Taken here
    // rather than as the button's shortcut, which dies when the tool bar
    // has no room to show the button.
    if (key == Qt::Key_L && temiz(modifiers) == Qt::ControlModifier) {
        auto *kilit = m_window->findChild<QAbstractButton *>(QStringLiteral("ToolButton17"));
        return kilit && kilit->isEnabled() ? QStringLiteral("ToolButton17") : QString();
    }
    return TusTablosuSatiri(key, modifiers);
}

bool TusDagitici::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Dialogs are windows of their own, so their keys pass untouched.
    if (!m_window || !widget || widget->window() != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Asked twice for one key stroke, at the override and again at the press, so karar() must stay
    // free of side effects.
    const QString what = karar(key->key(), key->modifiers());
    if (what.isEmpty())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Keeps the key away from the shortcut map; it comes back as a press.
        event->accept();
        return true;
    }
    if (m_run)
        m_run(what);
    // The press is consumed, so the focused widget does not act on it too.
    return true;
}

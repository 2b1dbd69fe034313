// The one date control: typed "01.12.2026", "1.12.2026" or "01122026",
// shown "dd.mm.yyyy", empty meaning NULL only where the column may be
// empty. A required date left empty takes its default (the day shown, or
// today) or is refused; a day that does not exist ("31.02.2026") is
// refused with a message naming the field, and the focus goes back to it.
// Alt+Down or F4 opens a calendar; where a window asks for it, a right
// click opens the date shortcut menu.
//
// Bound by a db::DatasetMapper through its value property, as a grid
// editor through DateDelegate (entry_grid.h), or read by hand (date()).
#pragma once

#include <QDate>
#include <QLineEdit>
#include <QVariant>
#include <functional>
#include <optional>

struct DateRule {
    QString caption;        // names the field in the refusal
    bool required = false;  // an empty box is refused unless there is a default
    // The date a required box left empty takes; unset or invalid: refused.
    std::function<QDate()> defaultDate;
    bool shortcutMenu = false;  // the menu of date shortcuts on a right click
};

// A typed date: valid, or invalid for empty and for anything that is not
// a day ("31.02.2026", "01.12.1").
QDate readDate(const QString &text);

class DateBox : public QLineEdit {
    Q_OBJECT
    // The mapper's binding: null for an empty box, else the QDate.
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit DateBox(QWidget *parent = nullptr);
    DateBox(const DateRule &rule, QWidget *parent = nullptr);

    void setRule(const DateRule &rule);
    const DateRule &rule() const { return m_rule; }

    QVariant value() const;
    void setValue(const QVariant &value);
    // The typed day; invalid when empty or not a day.
    QDate date() const { return readDate(text()); }
    void setDate(const QDate &date);
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    bool isAcceptable() const;
    // The text as a date (a required empty box taking its default), or the
    // refusal shown and the focus back here.
    bool accept();
    // Off for grid editors: the grid refuses before it moves on.
    void setRefuseOnLeave(bool on) { m_refuseOnLeave = on; }

    // The date shortcut menu's items, by caption, as dates from today;
    // nullopt leaves the date as it is (a cancelled or wrong count).
    static QStringList shortcutCaptions();
    static std::optional<QDate> shortcutDate(const QString &caption, const QDate &today);
    void runShortcut(const QString &caption);

signals:
    void valueChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showCalendar();

    DateRule m_rule;
    bool m_refuseOnLeave = true;
    bool m_refusing = false;
};

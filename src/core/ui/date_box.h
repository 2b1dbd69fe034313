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

#include "core/ui/typed_box.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

struct DateRule {
    QString caption;        // names the field in the refusal
    bool required = false;  // an empty box is refused unless there is a default
    // The date a required box left empty takes; unset or invalid: refused.
    std::function<QDate()> defaultDate;
    bool shortcutMenu = false;  // the menu of date shortcuts on a right click
    // The menu's items where only some apply (empty: every shortcut caption);
    // clearItem, when given, comes first and empties the box.
    QStringList shortcutItems;
    QString clearItem;
    // When given, "*" asks this for a number of days and sets today + n for
    // a whole n above 0; the box's hint then says so.
    QString dayCountCaption;
    QString dayCountQuestion;
};

// A date the window cannot do without (a range's ends, a posting day):
// left empty it takes today.
DateRule requiredDate(const QString &caption);
// A due date that may stay empty, "*" asking for its number of days.
DateRule dueDateRule(const QString &caption);

// A typed date: valid, or invalid for empty and for anything that is not
// a day ("31.02.2026", "01.12.1").
QDate readDate(const QString &text);

class DateBox : public TypedBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);
    DateBox(const DateRule &rule, QWidget *parent = nullptr);

    void setRule(const DateRule &rule);
    const DateRule &rule() const { return m_rule; }

    // The QDate.
    QVariant value() const override;
    void setValue(const QVariant &value) override;
    // The typed day; invalid when empty or not a day.
    QDate date() const { return readDate(text()); }
    void setDate(const QDate &date);
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    bool isAcceptable() const override;
    // A required empty box takes its default first.
    bool accept() override;

    // The date shortcut menu's items, by caption, as dates from today;
    // nullopt leaves the date as it is (a cancelled or wrong count).
    static QStringList shortcutCaptions();
    static std::optional<QDate> shortcutDate(const QString &caption, const QDate &today);
    void runShortcut(const QString &caption);

    // Never narrower than a whole day: a squeezed row of controls must not
    // cut the year off.
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void tidyText() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showCalendar();

    DateRule m_rule;
};

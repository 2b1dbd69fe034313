// How an edit form whose statements are built by hand binds its controls:
// one field table, a row per column naming the control and, for a text,
// its width (the most characters it takes). Showing a record, reading it
// back, locking the form and the Tab and Enter order (the rows' order,
// which is the form's reading order) all come from the rows, so no window
// copies its controls to a record and back by hand. A form over a
// data-module dataset binds with db::DatasetMapper instead.
//
// The record names its columns once, in its logic header, as
//   template <class R, class F> void forEachColumn(R &record, F &&f)
// calling f(column, member) for each column a form may show; the table
// moves a value only where it has a row for the column.
//
// The control's class is the field's kind:
//   QLineEdit       a text (QString or ShortText), or a whole number (int)
//   QComboBox       an editable list: its edit text
//   AmountBox       an amount, rate, quantity or price (Money)
//   DateBox         a date (QDate, invalid when empty); with its "none"
//                   switch (addDate) ticked, the date is invalid (NULL)
//   QCheckBox       a flag (bool)
//   QPlainTextEdit  a memo (QString)
#pragma once

#include "core/money.h"
#include "core/shorttext.h"

#include <QDate>
#include <QList>
#include <QString>

class DateBox;
class QCheckBox;
class QWidget;

enum class FieldKind { Text, List, Amount, Date, Flag, Memo };

class FieldTable {
public:
    struct Field {
        QString column;
        QWidget *control;
        FieldKind kind;
        int width;  // a text's most characters; 0 for no limit or no text
        QCheckBox *none = nullptr;  // a date's "no date" switch
    };

    // Adds the row for column; a text control takes width as its limit.
    // Returns the control.
    QWidget *add(const QString &column, QWidget *control, int width = 0);
    // A date whose column may be NULL, with its "no date" switch: ticked,
    // the box is off and the value NULL; cleared, the box is on and focused.
    // A NULL shows as today's date under the ticked switch.
    QWidget *addDate(const QString &column, DateBox *date, QCheckBox *none);
    QWidget *control(const QString &column) const;
    const QList<Field> &fields() const { return m_fields; }

    template <class Record>
    void show(const Record &record) const
    {
        forEachColumn(record, [this](const QString &column, const auto &value) {
            if (const Field *f = field(column))
                put(*f, value);
        });
    }
    template <class Record>
    void read(Record &record) const
    {
        forEachColumn(record, [this](const QString &column, auto &value) {
            if (const Field *f = field(column))
                take(*f, value);
        });
    }

    // Texts, amounts, dates and memos read-only; lists and flags disabled.
    void setReadOnly(bool readOnly) const;
    // Tab and Enter walk the rows in order, after the controls before them.
    void chainFocus() const;

    static FieldKind kindOf(const QWidget *control);

private:
    const Field *field(const QString &column) const;
    static void put(const Field &f, const QString &value);
    static void put(const Field &f, Money value);
    static void put(const Field &f, bool value);
    static void put(const Field &f, int value);
    static void put(const Field &f, const QDate &value);
    template <int N>
    static void put(const Field &f, const ShortText<N> &value)
    {
        put(f, value.str());
    }
    static void take(const Field &f, QString &value);
    static void take(const Field &f, Money &value);
    static void take(const Field &f, bool &value);
    static void take(const Field &f, int &value);
    static void take(const Field &f, QDate &value);
    template <int N>
    static void take(const Field &f, ShortText<N> &value)
    {
        QString text;
        take(f, text);
        value = text;
    }

    QList<Field> m_fields;
};

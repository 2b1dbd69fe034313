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
//   QLineEdit       a text (QString or ShortText)
//   QComboBox       an editable list: its edit text
//   AmountBox       an amount, rate, quantity or price (Money)
//   DateBox         a date (QDate, invalid when empty)
//   QCheckBox       a flag (bool)
//   QPlainTextEdit  a memo (QString)
#pragma once

#include "core/money.h"
#include "core/shorttext.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

enum class FieldKind { Text, List, Amount, Date, Flag, Memo };

class FieldTable {
public:
    struct Field {
        QString column;
        QWidget *control;
        FieldKind kind;
        int width;  // a text's most characters; 0 for no limit or no text
    };

    // Adds the row for column; a text control takes width as its limit.
    // Returns the control.
    QWidget *add(const QString &column, QWidget *control, int width = 0);
    QWidget *control(const QString &column) const;
    const QList<Field> &fields() const { return m_fields; }

    template <class Record>
    void show(const Record &record) const
    {
        forEachColumn(record, [this](const QString &column, const auto &value) {
            if (QWidget *c = control(column))
                put(c, value);
        });
    }
    template <class Record>
    void read(Record &record) const
    {
        forEachColumn(record, [this](const QString &column, auto &value) {
            if (const QWidget *c = control(column))
                take(c, value);
        });
    }

    // Texts, amounts, dates and memos read-only; lists and flags disabled.
    void setReadOnly(bool readOnly) const;
    // Tab and Enter walk the rows in order, after the controls before them.
    void chainFocus() const;

    static FieldKind kindOf(const QWidget *control);

private:
    static void put(QWidget *control, const QString &value);
    static void put(QWidget *control, Money value);
    static void put(QWidget *control, bool value);
    static void put(QWidget *control, const QDate &value);
    template <int N>
    static void put(QWidget *control, const ShortText<N> &value)
    {
        put(control, value.str());
    }
    static void take(const QWidget *control, QString &value);
    static void take(const QWidget *control, Money &value);
    static void take(const QWidget *control, bool &value);
    static void take(const QWidget *control, QDate &value);
    template <int N>
    static void take(const QWidget *control, ShortText<N> &value)
    {
        QString text;
        take(control, text);
        value = text;
    }

    QList<Field> m_fields;
};

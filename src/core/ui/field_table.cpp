// The field table of a hand-built edit form; see field_table.h.
#include "core/ui/field_table.h"

#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "platform/datetime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// The order of the tests matters: amount and date boxes are line edits too (setReadOnly() casts
// them so), and tested after QLineEdit they would come out as Text. The kind found here is what
// the static casts in add(), setReadOnly() and chainFocus() rely on.
FieldKind FieldTable::kindOf(const QWidget *control)
{
    if (qobject_cast<const AmountBox *>(control))
        return FieldKind::Amount;
    if (qobject_cast<const DateBox *>(control))
        return FieldKind::Date;
    if (qobject_cast<const QLineEdit *>(control))
        return FieldKind::Text;
    if (qobject_cast<const QComboBox *>(control))
        return FieldKind::List;
    if (qobject_cast<const QCheckBox *>(control))
        return FieldKind::Flag;
    // Debug builds stop here on a control of another class; a memo is the only kind left.
    Q_ASSERT_X(qobject_cast<const QPlainTextEdit *>(control), "FieldTable", "a control of no field kind");
    return FieldKind::Memo;
}

QWidget *FieldTable::add(const QString &column, QWidget *control, int width)
{
    const FieldKind kind = kindOf(control);
    // Only texts and lists get the limit. A list without an edit line has nothing to limit, hence
    // the lineEdit() test; for other kinds the width is just stored in the row.
    if (width > 0) {
        if (kind == FieldKind::Text)
            static_cast<QLineEdit *>(control)->setMaxLength(width);
        else if (kind == FieldKind::List && static_cast<QComboBox *>(control)->lineEdit())
            static_cast<QComboBox *>(control)->lineEdit()->setMaxLength(width);
    }
    m_fields.append({column, control, kind, width});
    return control;
}

QWidget *FieldTable::addDate(const QString &column, DateBox *date, QCheckBox *none)
{
    m_fields.append({column, date, FieldKind::Date, 0, none});
    // The date box is the connection's context, so the connection ends with it. The signal comes
    // only when the switch changes; adding the row leaves the box as it was.
    QObject::connect(none, &QCheckBox::toggled, date, [date](bool on) {
        date->setEnabled(!on);
        if (!on)
            date->setFocus();
    });
    return date;
}

// Exact, case-sensitive match; with a column added twice the first row wins. The pointer goes into
// m_fields, so a later add() may invalidate it.
const FieldTable::Field *FieldTable::field(const QString &column) const
{
    for (const Field &f : m_fields)
        if (f.column == column)
            return &f;
    return nullptr;
}

QWidget *FieldTable::control(const QString &column) const
{
    const Field *f = field(column);
    return f ? f->control : nullptr;
}

void FieldTable::setReadOnly(bool readOnly) const
{
    for (const Field &f : m_fields) {
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Amount:
        case FieldKind::Date:
            static_cast<QLineEdit *>(f.control)->setReadOnly(readOnly);
            // The switch is locked too, since toggling it would change the date read back.
            if (f.none)
                f.none->setEnabled(!readOnly);
            break;
        case FieldKind::Memo:
            static_cast<QPlainTextEdit *>(f.control)->setReadOnly(readOnly);
            break;
        case FieldKind::List:
        case FieldKind::Flag:
            // Combo boxes and check boxes have no read-only state, so disabling stands in for it.
            f.control->setEnabled(!readOnly);
            break;
        }
    }
}

void FieldTable::chainFocus() const
{
    // Links neighbours pairwise: rows A, B, C give A to B, then B to C. With no row or one, the
    // loop does nothing.
    for (qsizetype i = 1; i < m_fields.size(); ++i)
        QWidget::setTabOrder(m_fields[i - 1].control, m_fields[i].control);
    // A memo takes Tab as a character; here Tab and Enter leave it as they
    // leave every other field.
    for (const Field &f : m_fields)
        if (f.kind == FieldKind::Memo)
            static_cast<QPlainTextEdit *>(f.control)->setTabChangesFocus(true);
}

void FieldTable::put(const Field &f, const QString &value)
{
    if (auto *c = qobject_cast<QComboBox *>(f.control))
        c->setEditText(value);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(f.control))
        m->setPlainText(value);
    else if (auto *e = qobject_cast<QLineEdit *>(f.control))
        e->setText(value);
}

void FieldTable::put(const Field &f, Money value)
{
    if (auto *b = qobject_cast<AmountBox *>(f.control))
        b->setAmount(value);
}

void FieldTable::put(const Field &f, bool value)
{
    if (auto *c = qobject_cast<QCheckBox *>(f.control))
        c->setChecked(value);
}

void FieldTable::put(const Field &f, int value)
{
    // Tested before QLineEdit, which would match an amount box as well and bypass setAmount().
    if (auto *b = qobject_cast<AmountBox *>(f.control))
        b->setAmount(Money::fromWhole(value));
    else if (auto *e = qobject_cast<QLineEdit *>(f.control))
        e->setText(QString::number(value));
}

void FieldTable::put(const Field &f, const QDate &value)
{
    auto *d = qobject_cast<DateBox *>(f.control);
    if (!d)
        return;
    if (!f.none) {
        d->setDate(value);
        return;
    }
    f.none->setChecked(!value.isValid());
    d->setDate(value.isValid() ? value : Clock::today());
    // Set here as well because the switch signals only a change: with it already in the right
    // state, the handler from addDate() does not run.
    d->setEnabled(value.isValid());
}

void FieldTable::take(const Field &f, QString &value)
{
    if (auto *c = qobject_cast<const QComboBox *>(f.control))
        value = c->currentText();
    else if (auto *m = qobject_cast<const QPlainTextEdit *>(f.control))
        value = m->toPlainText();
    else if (auto *e = qobject_cast<const QLineEdit *>(f.control))
        value = e->text();
}

// An empty amount reads as Money(). As in the other overloads, a control of another class leaves
// the value as it was.
void FieldTable::take(const Field &f, Money &value)
{
    if (auto *b = qobject_cast<const AmountBox *>(f.control))
        value = b->amount().value_or(Money());
}

void FieldTable::take(const Field &f, bool &value)
{
    if (auto *c = qobject_cast<const QCheckBox *>(f.control))
        value = c->isChecked();
}

void FieldTable::take(const Field &f, int &value)
{
    if (auto *b = qobject_cast<const AmountBox *>(f.control))
        value = int(b->amount().value_or(Money()).wholePart());
    else if (auto *e = qobject_cast<const QLineEdit *>(f.control))
        value = e->text().trimmed().toInt();
}

void FieldTable::take(const Field &f, QDate &value)
{
    // A ticked switch wins over the box, so the date of today that put() shows for a NULL is not
    // read back as a value.
    if (auto *d = qobject_cast<const DateBox *>(f.control))
        value = f.none && f.none->isChecked() ? QDate() : d->date();
}

// The field table of a hand-built edit form; see field_table.h.
#include "core/ui/field_table.h"

#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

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
    Q_ASSERT_X(qobject_cast<const QPlainTextEdit *>(control), "FieldTable", "a control of no field kind");
    return FieldKind::Memo;
}

QWidget *FieldTable::add(const QString &column, QWidget *control, int width)
{
    const FieldKind kind = kindOf(control);
    if (width > 0) {
        if (kind == FieldKind::Text)
            static_cast<QLineEdit *>(control)->setMaxLength(width);
        else if (kind == FieldKind::List && static_cast<QComboBox *>(control)->lineEdit())
            static_cast<QComboBox *>(control)->lineEdit()->setMaxLength(width);
    }
    m_fields.append({column, control, kind, width});
    return control;
}

QWidget *FieldTable::control(const QString &column) const
{
    for (const Field &f : m_fields)
        if (f.column == column)
            return f.control;
    return nullptr;
}

void FieldTable::setReadOnly(bool readOnly) const
{
    for (const Field &f : m_fields) {
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Amount:
        case FieldKind::Date:
            static_cast<QLineEdit *>(f.control)->setReadOnly(readOnly);
            break;
        case FieldKind::Memo:
            static_cast<QPlainTextEdit *>(f.control)->setReadOnly(readOnly);
            break;
        case FieldKind::List:
        case FieldKind::Flag:
            f.control->setEnabled(!readOnly);
            break;
        }
    }
}

void FieldTable::chainFocus() const
{
    for (qsizetype i = 1; i < m_fields.size(); ++i)
        QWidget::setTabOrder(m_fields[i - 1].control, m_fields[i].control);
    // A memo takes Tab as a character; here Tab and Enter leave it as they
    // leave every other field.
    for (const Field &f : m_fields)
        if (f.kind == FieldKind::Memo)
            static_cast<QPlainTextEdit *>(f.control)->setTabChangesFocus(true);
}

void FieldTable::put(QWidget *control, const QString &value)
{
    if (auto *c = qobject_cast<QComboBox *>(control))
        c->setEditText(value);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(control))
        m->setPlainText(value);
    else if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setText(value);
}

void FieldTable::put(QWidget *control, Money value)
{
    if (auto *b = qobject_cast<AmountBox *>(control))
        b->setAmount(value);
}

void FieldTable::put(QWidget *control, bool value)
{
    if (auto *c = qobject_cast<QCheckBox *>(control))
        c->setChecked(value);
}

void FieldTable::put(QWidget *control, const QDate &value)
{
    if (auto *d = qobject_cast<DateBox *>(control))
        d->setDate(value);
}

void FieldTable::take(const QWidget *control, QString &value)
{
    if (auto *c = qobject_cast<const QComboBox *>(control))
        value = c->currentText();
    else if (auto *m = qobject_cast<const QPlainTextEdit *>(control))
        value = m->toPlainText();
    else if (auto *e = qobject_cast<const QLineEdit *>(control))
        value = e->text();
}

void FieldTable::take(const QWidget *control, Money &value)
{
    if (auto *b = qobject_cast<const AmountBox *>(control))
        value = b->amount().value_or(Money());
}

void FieldTable::take(const QWidget *control, bool &value)
{
    if (auto *c = qobject_cast<const QCheckBox *>(control))
        value = c->isChecked();
}

void FieldTable::take(const QWidget *control, QDate &value)
{
    if (auto *d = qobject_cast<const DateBox *>(control))
        value = d->date();
}

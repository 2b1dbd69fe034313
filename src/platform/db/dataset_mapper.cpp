// Edit controls bound to a dataset's current row.
#include "platform/db/dataset_mapper.h"

#include "platform/db/dataset.h"
#include "platform/numbermask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace db {

namespace {

// Item data of another numeric type or as text still names the value.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b || a.toString() == b.toString();
}

// A control of the program's own that carries its value as a QVariant
// user property with a change signal (the amount and date boxes): null
// for empty, otherwise what the column stores.
QMetaProperty valueProperty(const QWidget *control)
{
    const QMetaProperty p = control->metaObject()->userProperty();
    return p.isValid() && p.metaType().id() == QMetaType::QVariant && p.hasNotifySignal() ? p
                                                                                           : QMetaProperty();
}

} // namespace

DatasetMapper::DatasetMapper(Dataset *dataset, QObject *parent)
    : QObject(parent)
    , m_dataset(dataset)
{
    connect(dataset, &Dataset::currentRowChanged, this, &DatasetMapper::follow);
    connect(dataset, &Dataset::stateChanged, this, &DatasetMapper::follow);
    connect(dataset, &Dataset::dataChanged, this, &DatasetMapper::follow);
    connect(dataset, &Dataset::modelReset, this, &DatasetMapper::follow);
}

void DatasetMapper::addMapping(QWidget *control, const QString &field)
{
    m_mappings << Mapping{control, field};
    if (const QMetaProperty p = valueProperty(control); p.isValid()) {
        const int slot = metaObject()->indexOfSlot("storeSender()");
        QMetaObject::connect(control, p.notifySignalIndex(), this, slot);
    } else if (auto *e = qobject_cast<QLineEdit *>(control)) {
        connect(e, &QLineEdit::textEdited, this, [this, e] { store(e); });
        // An amount shows through its mask again once the user leaves it.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            store(e);
            for (const Mapping &m : std::as_const(m_mappings))
                if (m.control == e)
                    show(m);
        });
    } else if (auto *c = qobject_cast<QCheckBox *>(control)) {
        connect(c, &QCheckBox::toggled, this, [this, c] { store(c); });
    } else if (auto *b = qobject_cast<QComboBox *>(control)) {
        connect(b, &QComboBox::currentIndexChanged, this, [this, b] { store(b); });
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(control)) {
        connect(p, &QPlainTextEdit::textChanged, this, [this, p] { store(p); });
    }
    show(m_mappings.last());
}

void DatasetMapper::revert()
{
    for (const Mapping &m : std::as_const(m_mappings))
        show(m);
}

void DatasetMapper::follow()
{
    for (const Mapping &m : std::as_const(m_mappings))
        if (m.control != m_storing)
            show(m);
}

void DatasetMapper::show(const Mapping &m)
{
    QWidget *w = m.control;
    if (!w)
        return;
    const int row = m_dataset->isOpen() ? m_dataset->currentRow() : -1;
    // An open dataset without rows takes its first row from what is typed.
    w->setEnabled(row >= 0 || (m_dataset->isOpen() && m_dataset->isEmpty()));
    const QVariant v = row >= 0 ? m_dataset->value(m.field) : QVariant();
    const bool null = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    const QScopedValueRollback<bool> showing(m_showing, true);
    if (const QMetaProperty p = valueProperty(w); p.isValid()) {
        p.write(w, null ? QVariant() : v);
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        const QString text = row >= 0 ? m_dataset->displayText(row, m.field) : QString();
        if (e->text() != text)
            e->setText(text);
    } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
        c->setChecked(!null && v.toInt() != 0);
    } else if (auto *b = qobject_cast<QComboBox *>(w)) {
        int at = -1;
        for (int i = 0; i < b->count() && at < 0 && !null; ++i)
            if (sameValue(b->itemData(i), v))
                at = i;
        b->setCurrentIndex(at);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        const QString text = null ? QString() : v.toString();
        if (p->toPlainText() != text)
            p->setPlainText(text);
    }
}

void DatasetMapper::store(QWidget *control)
{
    if (m_showing || !m_dataset->isOpen())
        return;
    // Typing into an empty dataset appends its first row, as editing an
    // empty table did; the new row must not empty the control typed into.
    if (m_dataset->currentRow() < 0) {
        const QScopedValueRollback<QWidget *> storing(m_storing, control);
        if (!m_dataset->isEmpty() || !m_dataset->append())
            return;
    }
    QString field;
    for (const Mapping &m : std::as_const(m_mappings))
        if (m.control == control)
            field = m.field;
    QVariant value;
    if (const QMetaProperty p = valueProperty(control); p.isValid()) {
        value = p.read(control);
    } else if (auto *e = qobject_cast<QLineEdit *>(control)) {
        const QString text = e->text();
        bool ok = true;
        switch (m_dataset->columnFormat(field).kind) {
        case ColumnKind::Float:
            if (!text.trimmed().isEmpty())
                value = parseAmount(text, &ok);
            break;
        case ColumnKind::Integer:
            if (!text.trimmed().isEmpty())
                value = text.trimmed().toLongLong(&ok);
            break;
        case ColumnKind::Date:
            if (!text.trimmed().isEmpty()) {
                value = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
                ok = value.toDate().isValid();
            }
            break;
        default:
            value = text;
        }
        // Half-typed input waits for the next key or is put back on leaving.
        if (!ok)
            return;
    } else if (auto *c = qobject_cast<QCheckBox *>(control)) {
        value = c->isChecked() ? 1 : 0;
    } else if (auto *b = qobject_cast<QComboBox *>(control)) {
        value = b->currentData();
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(control)) {
        value = p->toPlainText();
    }
    if (sameValue(value, m_dataset->value(field)))
        return;
    const QScopedValueRollback<QWidget *> storing(m_storing, control);
    m_dataset->setValue(field, value);
}

void DatasetMapper::storeSender()
{
    if (auto *control = qobject_cast<QWidget *>(sender()))
        store(control);
}

} // namespace db

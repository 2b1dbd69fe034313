// What the amount box and the date box share: the value property a
// db::DatasetMapper binds, the refusal that names the field and takes the
// focus back, and the check on leaving the box.
#pragma once

#include <QLineEdit>
#include <QVariant>

class TypedBox : public QLineEdit {
    Q_OBJECT
    // The mapper's binding: null for an empty box, else what the engine stores.
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    using QLineEdit::QLineEdit;

    virtual QVariant value() const = 0;
    virtual void setValue(const QVariant &value) = 0;
    // True when the text is a value under the box's rule.
    virtual bool isAcceptable() const = 0;
    // The text as a value, or the refusal shown and the focus back here.
    virtual bool accept() = 0;
    // Off for grid editors: the grid refuses before it moves on.
    void setRefuseOnLeave(bool on) { m_refuseOnLeave = on; }
    // Shows the refusal and takes the focus back; always false. A refusal
    // already on screen is not shown twice.
    bool refuse(const QString &refusal);

signals:
    void valueChanged();

protected:
    // An acceptable text left behind is shown in the box's own form.
    virtual void tidyText() = 0;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_refuseOnLeave = true;
    bool m_refusing = false;
    // Refused and not left since: the window's return keeps the box as is.
    bool m_backFromRefusal = false;
};

// Every amount and date box inside window accepts its text; the first one
// refused shows its message, takes the focus, and the answer is false.
// Windows call it before they save.
bool acceptTypedValues(QWidget *window);

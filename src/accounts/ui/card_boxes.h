// The boxes the card editor and the quick card share: the code box with its
// typing rules ("*" proposes the next code, letters in Turkish capitals),
// the text boxes named after their columns that drop the card characters,
// and the group drop-down that keeps each group's id beside its name.
#pragma once

#include "accounts/account_cards.h"
#include "core/ui/field_table.h"

#include <QHash>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

class CardBoxes {
public:
    // Boxes are children of owner.
    explicit CardBoxes(QWidget *owner);

    // The code box; "*" moves the focus to the title box.
    QLineEdit *code() const { return m_code; }
    QLineEdit *title() const { return m_title; }
    QComboBox *groups() const { return m_groups; }
    // A text box for column, at most maxLength characters.
    QLineEdit *add(const QString &column, int maxLength);
    QLineEdit *box(const QString &column) const;

    // Copies the boxes there are into card (the others are left alone).
    void read(TCariValueAllOf &card) const;
    // Shows card's texts in the boxes there are.
    void show(const TCariValueAllOf &card);
    void clear();
    void setReadOnly(bool readOnly);

    // Refills the group drop-down in name order, nothing chosen.
    void fillGroups();
    // Tab and Enter in reading order: code, title, group, then the window's
    // own control after the group (the card's state), then the boxes in the
    // order they were added.
    void chainFocus(QWidget *afterGroups = nullptr) const;
    // Saves form.card with the boxes and the group read into it, the
    // please-wait window up meanwhile; the code box then shows the code as
    // it was saved or checked.
    CardSaveResult save(CardForm &form, TRECTYPE mode, const TCariValueAllOf &loaded, CardEditor editor);

private:
    QWidget *m_owner;
    QLineEdit *m_code;
    QLineEdit *m_title;
    QComboBox *m_groups;
    FieldTable m_fields;  // every box by column, code and title included
};

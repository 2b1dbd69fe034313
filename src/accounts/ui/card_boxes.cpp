// The shared boxes of the card windows; see card_boxes.h.
#include "accounts/ui/card_boxes.h"

#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/shown_item.h"
#include "core/ui/typing_rules.h"

#include <QComboBox>
#include <QLineEdit>

// Builds the input boxes for an account card and moves their texts to and from the card record.
// Text boxes are registered in m_fields under their column names, and reading, showing, clearing
// and locking go through that table. The group drop-down stays outside it, so those calls leave it
// alone; fillGroups() loads it and save() works out its choice.
CardBoxes::CardBoxes(QWidget *owner) : m_owner(owner)
{
    m_code = new QLineEdit(owner);
    m_code->setObjectName(QStringLiteral("CARIKODU"));
    m_fields.add(m_code->objectName(), m_code);
    m_title = add(QStringLiteral("UNVANI"), 0);
    applyTypingRules(m_code, {.upperCase = true, .onStar = [this] {
                                  m_code->setText(proposedAccountCode());
                                  m_title->setFocus();
                              }});
    m_groups = new QComboBox(owner);
    m_groups->setObjectName(QStringLiteral("MGRP_ID"));
    m_groups->setEditable(true);
    m_groups->setInsertPolicy(QComboBox::NoInsert);
}

QLineEdit *CardBoxes::add(const QString &column, int maxLength)
{
    auto *e = new QLineEdit(m_owner);
    e->setObjectName(column);
    m_fields.add(column, e, maxLength);
    return e;
}

QLineEdit *CardBoxes::box(const QString &column) const
{
    // The cast is unchecked and holds because only line edits are ever added to m_fields.
    return static_cast<QLineEdit *>(m_fields.control(column));
}

void CardBoxes::read(TCariValueAllOf &card) const
{
    m_fields.read(card);
}

void CardBoxes::show(const TCariValueAllOf &card)
{
    m_fields.show(card);
}

void CardBoxes::clear()
{
    m_fields.show(TCariValueAllOf{});
}

void CardBoxes::setReadOnly(bool readOnly)
{
    m_fields.setReadOnly(readOnly);
}

void CardBoxes::chainFocus(QWidget *afterGroups) const
{
    // The order matters: the text boxes are chained first, then the group is slotted in behind the
    // title, then the window's own control behind the group.
    m_fields.chainFocus();
    QWidget::setTabOrder(m_title, m_groups);
    if (afterGroups)
        QWidget::setTabOrder(m_groups, afterGroups);
}

void CardBoxes::fillGroups()
{
    m_groups->clear();
    for (const auto &[id, name] : accountGroups())
        m_groups->addItem(name, id);
    // Adding the first item to an empty combo box selects it, so the choice is reset after
    // filling.
    m_groups->setCurrentIndex(-1);
    m_groups->clearEditText();
}

CardSaveResult CardBoxes::save(CardForm &form, TRECTYPE mode, const TCariValueAllOf &loaded, CardEditor editor)
{
    read(form.card);
    // The group the box shows, confirmed by Enter or not; a name that
    // matches no item chooses nothing and is named.
    const int at = shownItem(m_groups);
    form.groupChosen = at >= 0;
    form.groupTyped = form.groupChosen ? QString() : m_groups->currentText().trimmed();
    bool ok = false;
    // With no match, at is -1 and the item data is invalid, so ok is false and the group id
    // becomes 0. groupIdRead separates a matched name with an unusable id from a good one.
    const int id = m_groups->itemData(at).toInt(&ok);
    form.groupIdRead = ok;
    form.card.MGRP_ID = form.groupChosen && ok ? id : 0;
    const CardSaveResult result = saveAccountCard(
        form, mode, loaded, editor,
        {[](const QString &text) { busyWindow()->showCaption(text); }, [] { busyWindow()->hide(); }});
    // Taken from the form and not from the box, as saving may have changed the code.
    m_code->setText(form.card.CARIKODU);
    return result;
}

// The currency cells of the bank rows (GTIP, CTIP), in the bank book and
// the bank import: "TL", "EURO", "USD" stored as 1, 2, 3.
#pragma once

#include "cash/bank_book.h"

#include <QComboBox>
#include <QStyledItemDelegate>

class CurrencyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The model shows the code as a number; the cell shows its name.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant code = index.data(Qt::EditRole);
        option->text = code.isNull() ? QString() : bank_book::currencyName(code.toInt());
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        for (int code = 1; code <= 3; ++code)
            box->addItem(bank_book::currencyName(code), code);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QVariant code = static_cast<QComboBox *>(editor)->currentData();
        if (code.isValid())
            model->setData(index, code);
    }
};

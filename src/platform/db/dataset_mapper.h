// Binds a window's edit controls to the current row of a Dataset by field
// name, in place of the platform's data-aware controls:
//
//   db::DatasetMapper mapper(&ds);
//   mapper.addMapping(ui->ACIKLAMA, "ACIKLAMA");   // QLineEdit
//   mapper.addMapping(ui->TARIH, "TARIH");         // the program's date box
//
// The controls show the current row, and follow it as it moves, as the
// dataset reopens and as its buffer changes. A change the user makes goes
// into the buffer (a row in Browse enters Edit; an open dataset without
// rows appends one); posting stays the window's. Closed, or open with rows
// but none current, the controls are disabled.
//
//   QLineEdit   text; an amount through its column's display mask, typed
//               the Turkish way ("1.234,56"), reformatted on leaving; an
//               empty amount is NULL
//   QCheckBox   1 checked, 0 not (NULL shows unchecked)
//   QComboBox   the stored value is the item data of the chosen item; a
//               value no item carries shows no item
//   QPlainTextEdit  the text (a memo)
//   a control whose user property is a QVariant with a change signal (the
//               program's amount and date boxes): that value; NULL shows
//               empty and an emptied control stores NULL
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace db {

class Dataset;

class DatasetMapper : public QObject {
    Q_OBJECT
public:
    explicit DatasetMapper(Dataset *dataset, QObject *parent = nullptr);

    // control: a value control, QLineEdit, QCheckBox, QComboBox or
    // QPlainTextEdit.
    void addMapping(QWidget *control, const QString &field);
    // Shows the current row in every control again.
    void revert();

private slots:
    void storeSender();

private:
    struct Mapping {
        QPointer<QWidget> control;
        QString field;
    };

    void show(const Mapping &m);
    void store(QWidget *control);
    void follow();

    Dataset *m_dataset;
    QList<Mapping> m_mappings;
    QWidget *m_storing = nullptr;  // its own change is not shown back into it
    bool m_showing = false;
};

} // namespace db

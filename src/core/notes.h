// Notes and reminders: the due condition of a day, marking a note read, and
// the table model of the notes window, which checks the user's rights on
// every row it writes, whoever asks it to write.
#pragma once
#include <QDate>
#include <QSqlTableModel>
#include <QString>

struct ModuleRights;

// The condition line of the unread notes due on D.
QString NotesDateWhere(const QDate &D);

// Marks note SN read; false after a failure (reported).
bool NotuOkunduIsaretle(int SN);

// The unread notes due on D, as SN in the list's order; ok false on failure.
QList<int> DueNotes(const QDate &D, bool *ok = nullptr);

class NotlarModel : public QSqlTableModel {
    Q_OBJECT
public:
    // rights is read at each write, so later changes to it count.
    NotlarModel(const ModuleRights &rights, QObject *parent = nullptr);
    // Reads the notes in number order. Needed again after clear(), which
    // forgets the table.
    bool open();
    // Set when the last write was refused for want of a right.
    bool refusedForRights() const { return m_refused; }
    void clearRefused() { m_refused = false; }
    // The record date shows as "dd.mm.yyyy"; editors get the stored value.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The panel writes back every control on each submit, a date as a date
    // and a number as text: a value equal to the stored one changes nothing,
    // so that looking at a note never asks for the right to change it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

protected:
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
    bool deleteRowFromTable(int row) override;

private:
    const ModuleRights &m_rights;
    bool m_refused = false;
};

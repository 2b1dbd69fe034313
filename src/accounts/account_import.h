// Account cards from a spreadsheet: the first sheet's rows (row 1 the
// heading, 22 columns: the code, title, group name, the card's texts and
// the opening debit and credit) are staged in memory, numbered on across
// the files read while the import is open, and then made into cards, each
// with its group found by the beginning of its name or made once, and with
// its opening amounts as carried-over movements.
//
// Each staged row is written whole or not at all: its group, card, ids and
// movements together, so a failing movement leaves no card and the row
// says "!Başarısız". The rows go in one unit of work, each behind a save
// point of its own, so that ten thousand rows do not wait for ten thousand
// commits.
#pragma once

#include "core/money.h"
#include "core/sheet_amounts.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

namespace account_import {

struct TextColumn {
    const char *field;
    const char *title;
    int width;  // the staging width texts are cut to
};
constexpr int kTextColumns = 20;
// Sheet columns 1 to 20 in order.
const std::array<TextColumn, kTextColumns> &textColumns();

const QString kAdded = QStringLiteral("Eklendi");
const QString kDefined = QStringLiteral("Tanımlı");
const QString kFailed = QStringLiteral("!Başarısız");

struct StagedRow {
    int rcid = 0;
    int sheetLine = 0;  // the row's line on its sheet, to name it by
    QString status;  // durum
    std::array<QString, kTextColumns> texts;  // CARIKODU ... VERGI_DR
    Money debit;   // CRBORC
    Money credit;  // CRALACAK

    const QString &code() const { return texts[0]; }
    const QString &title() const { return texts[1]; }
    const QString &group() const { return texts[2]; }
};

using Progress = std::function<void(int done, int total)>;

struct ImportResult {
    int added = 0;
    int defined = 0;
    int failed = 0;
    int skipped = 0;  // no code, title or group
    // Every row not added, by sheet line and reason.
    sheet_amounts::ImportEnd end;
};

// The staged rows, shown read-only: durum, the 20 texts, BORÇ, ALACAK and
// RCID (fields() in order), each column headed by its grid title.
class Staging : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Staging(QObject *parent = nullptr);

    // Field names of the columns in order.
    static QStringList fields();
    static constexpr int kRcidColumn = kTextColumns + 3;

    const QVector<StagedRow> &rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The rows not made into cards: all but those marked kAdded, which
    // stay in the list beside them.
    int rowsLeft() const;
    // Empties the rows; the running number goes on.
    void clear();
    // Appends the sheet's rows that have a code; returns how many. A row
    // holding something without a code, and one whose amount is no amount
    // or beyond the range (core/sheet_amounts.h), is left out, named in
    // leftOut().
    int stage(const spreadsheet::Sheet &sheet, const Progress &progress = {});
    const sheet_amounts::LeftRows &leftOut() const { return m_leftOut; }
    // Makes the cards; each row gets its status.
    ImportResult importRows(const Progress &progress = {});

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVector<StagedRow> m_rows;
    sheet_amounts::LeftRows m_leftOut;
    int m_next = 1;
};

} // namespace account_import

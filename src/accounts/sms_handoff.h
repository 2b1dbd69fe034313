// The recipient list handed to the outside SMS sender: the SQLite file
// "sms_listesi.db" in TmpDir holding the one table sms_listesi, made anew
// for every hand-off, then Pelsor.exe started with "sms@borc". The balance
// list, the term-records list and the account browser fill its rows.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Dataset;
}

namespace sms_handoff {

// One recipient; what a writer leaves unset is written as NULL.
struct Row {
    QString code;   // MUSTERI_KODU
    QString title;  // UNVANI
    QString name;   // SOYADI_ADI
    QString gsm;    // CEP_TEL, trimmed here; a blank one is skipped
    QDate paymentDate;             // ODEME_TARIHI
    std::optional<Money> amount;   // ODEME_TUTARI
};

// Where a list's recipients are read from: every list has CARIKODU,
// UNVANI and GSM; the amount's column, the name's (empty: the title cut to
// 30 characters) and the payment date's (empty: none) differ.
struct Columns {
    QString amount;
    QString name;
    QString paymentDate;
};
QList<Row> rowsOf(const db::Dataset &list, const Columns &columns);

QString filePath();

// The steps before the rows: the sender program must exist (else the error
// naming Pelsor.exe), the list must have rows (else a silent stop) and an
// earlier file must go (else the "may be open" error). False: stop.
bool ready(bool listHasRows);

// Writes the rows in one unit into a new file, closes it and starts the
// sender. A failure removes the file and starts nothing (messages shown).
bool send(const QList<Row> &rows);

} // namespace sms_handoff

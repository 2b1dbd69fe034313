// The texts of a promissory note (bono), one per instalment of a
// due-dated record, as the note layout prints them. A note names the
// record's own currency: its short name, its words, and the short name in
// place of "Türk Lirası" for a EUR or USD record.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace notes {

// One row of TSENET_PREW.
struct NoteRow {
    QString title;    // UNVANI
    QString address1;
    QString city;     // IL
    QString district; // ILCE
    QString contact;  // IADI_SOYADI
    QString taxNo;
    QString taxOffice;
    int currency = 1;
    QString guarantorName, guarantorPhone, guarantorAddress;
    QDate due;
    Money amount;
    QString number;  // EVRAKNO
};

struct NoteTexts {
    QString currencyCaption;  // "Türk Lirası", or the short name
    QString due;              // "dd.mm.yyyy"
    QString whole;            // "#1.234#TL"
    QString fraction;         // "#56#" or "---------"
    QString debtor;
    QString address;
    QString text;
};

NoteTexts noteTexts(const NoteRow &row);

// The notes of record id, by due date; empty after a failed read (reported).
QList<NoteRow> readNotes(qint64 recordId);

} // namespace notes

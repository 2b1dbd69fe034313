// The texts of a promissory note (bono), one per instalment of a
// due-dated record, as the note layout prints them. A note names the
// record's own currency: its short name, its words, and the short name in
// place of "Türk Lirası" for a EUR or USD record.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace report {
struct Document;
}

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

// qrp_senet: A4 portrait, margins 10 mm top and bottom, 15 mm left and
// right, one band a note.
report::Document noteDocument(const QList<NoteRow> &rows);

// qr_odeme_plani, filled by its caller: a record's instalments beside its
// payments, one line each, with the two totals' captions.
struct PaymentPlan {
    QString accountCode;
    QString accountTitle;
    QStringList dueDates, dueAmounts;    // qrmem1, qrmem2
    QStringList paidDates, paidAmounts;  // qrmem3, qrmem4
    QString dueTotal = QStringLiteral("Toplam : 0,00");   // qrmem_top1
    QString paidTotal = QStringLiteral("Toplam : 0,00");  // qrmem_top2
};
// A5 transverse, 10 mm margins, one page.
report::Document paymentPlanDocument(const PaymentPlan &plan);

} // namespace notes

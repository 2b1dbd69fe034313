// The carry-over cash report: the cash book's rows of a date range, each
// day that has rows opened by its carry-over (the balance of every earlier
// row, in the income columns) and closed by its subtotal, built in the
// run's work table work.kasam (always named with its schema: the company's
// Kasam is the same name to the engine) and previewed or exported from
// there. The figures come from grouped sums, not from a statement per
// calendar day.
#pragma once

#include "core/money.h"
#include "platform/report/document.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

namespace carry_over_report {

inline const QString kCarryOver = QStringLiteral("*** DEVİR ***");
inline const QString kSubtotal = QStringLiteral("*** ALT TOPLAM ***");
inline const QString kSubtotalDifference = QStringLiteral("*** ALT TOPLAM FARK ***");
inline const QString kGrandTotal = QStringLiteral("*** GENEL TOPLAM ***");
inline const QString kDifferences = QStringLiteral("*** FARKLAR ***");

enum class Mode { Preview, Export };

// The range's sums per currency (TL, EUR, USD), carry-overs not included.
struct Totals {
    std::array<Money, 3> income;
    std::array<Money, 3> expense;
};

enum class Outcome { Built, NoRows, Failed };

// Rebuilds work.kasam for from .. to. carryInSubtotals is "Alt Toplamlara
// Devirleri Ekle"; export mode adds the grand total and difference rows.
// Failed after a statement failed (reported).
Outcome build(const QDate &from, const QDate &to, bool carryInSubtotals, Mode mode, Totals &totals);

// The statement over work.kasam in report order, its amount columns (the
// book's rows and the sums, in whole ten-thousandths), and the labels that
// head the exported columns.
QString rowsStatement();
QStringList sumColumns();
QHash<QString, QString> captions();

// The layout TARIH_ARALIGI_RAPOR0 of the carry-over report over
// work.kasam, with the range's totals in its summary.
report::Document layout(const Totals &totals);

} // namespace carry_over_report

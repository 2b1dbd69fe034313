// The printed pages of the cash summaries: the profit and loss table
// (KAR_ZARAR_RAPORU) and the bank and cash summary (QuickRep1). Both print
// the figures as their windows show them, so page and window agree.
#pragma once

#include "platform/report/document.h"

#include <QColor>
#include <QDate>
#include <QString>

namespace summary_reports {

// Indexes: [source][target], currencies 0 TL, 1 EUR, 2 USD.
struct ProfitLossFigures {
    QDate start, end;
    QString income[3][3];
    QString expense[3][3];
    QString difference[3][3];
    QColor differenceColour[3][3];
};
report::Document profitLossReport(const ProfitLossFigures &figures);

// Sections 0 bank, 1 cash, 2 total; rows 0 TL, 1 USD, 2 EUR; columns
// 0 income, 1 expense, 2 balance.
struct BankCashFigures {
    QString range;  // "dd.mm.yyyy - dd.mm.yyyy" or "<Tümü>"
    QString figure[3][3][3];
};
report::Document bankCashReport(const BankCashFigures &figures);

} // namespace summary_reports

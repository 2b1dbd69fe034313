// The bank book's printed layouts and the summaries across banks: the list
// report of bank rows (qr_1, and qr3x for the summary's rows by bank), the
// per-bank summary report (qr2x) over the run's work table banka_ozet, and
// the per-bank totals list. Sums come from grouped statements; a deposit
// counts in the currency of GTIP and a withdrawal in that of CTIP.
#pragma once

#include "cash/bank_book.h"
#include "cash/bank_search.h"
#include "platform/report/document.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace db {
class Dataset;
}
namespace report {
class RowSource;
}

namespace bank_reports {

// One footer row of a bank list: its name and the texts of Giriş, Çıkış
// and Kalan.
struct FooterRow {
    QString name;
    QString in, out, rest;
};
using Footer = std::array<FooterRow, 3>;
// The figures of currency code (1 TL, 2 EUR, 3 USD) under name, in the
// display mask TLDispMask.
FooterRow footerRow(const QString &name, const bank_book::Totals &totals, int code);

// "BANKA RAPORU": the rows (banka's columns with xx1/xx2, see
// bank_search::reportRows), their count and the footer the caller computed.
report::Document bankList(report::RowSource &rows, int rowCount, const Footer &footer);

// The summary report's choices (Ttarihx).
struct SummaryRequest {
    QString account;            // a bank row's BANKA; empty: every bank
    std::optional<QDate> from;  // unset: every date
    std::optional<QDate> to;
};
bank_search::Condition summaryCondition(const SummaryRequest &request);
// Whether the bank book has any row; nothing after the error window.
std::optional<bool> bookHasRows();
// Fills work.banka_ozet with one row per bank and currency whose sums are
// not zero; false after the error window (the table then keeps its rows).
bool fillSummary(const SummaryRequest &request);
// The rows of banka_ozet with their balance (BAKIYE), for the report and
// the export (sql_ozet).
QString summaryStatement();
bool openSummary(db::Dataset &sqlOzet);
// "BANKA ÖZET RAPORU" over summaryStatement's rows.
report::Document summaryReport(report::RowSource &rows, int rowCount);
// The summary's rows without grouping, by bank and date (tglob_bankrap).
bool openRows(db::Dataset &tglob, const SummaryRequest &request);
// The footer of qr3x: TL, USD and EUR in that order.
Footer summaryFooter(const bank_book::Totals &totals);

// The per-bank totals (banka_ozet_liste): per bank and currency name the
// deposits (GIRIS, GIPT) and withdrawals (CIKIS, CIPT), each only when not
// zero, and BAKIYE their difference.
bool openQuickSummary(db::Dataset &list);

} // namespace bank_reports

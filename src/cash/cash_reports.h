// The cash book's printed layouts and the two print options that apply to
// every cash report: the colour of subtotal figures (SONRENK) and the line
// above detail and sum bands (rapor_satir_cizgisi), both kept in
// Ayarlar.ini. The window computes the day's figures; the layouts read the
// rows themselves.
#pragma once

#include "platform/report/document.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

namespace report {
class Band;
class Label;
class RowSource;
}

namespace cash_reports {

// The six amount columns (income TL, EUR, USD, then expense TL, EUR, USD)
// of the cash layouts: caption and mask from the company's currency settings.
QString amountCaption(int i);
QString amountMask(int i);

// A title centred across band, and the page number at its right edge:
// the pieces every cash and bank layout heads or foots its pages with.
report::Label &centredTitle(report::Band &band, const QString &text, double top, const QString &name = {});
void pageNumber(report::Band &band, double top, const QString &prefix = QStringLiteral("Sayfa : "),
                const QString &name = QStringLiteral("Sayfa"));

// ReportSubtotalColor: "clBlack" when nothing is stored.
QColor subtotalColour();
bool setSubtotalColour(const QColor &colour);
bool rowLines();
bool setRowLines(bool on);

// The daily cash report (Gunlu_Rap) of day, with its figures as the cash
// book shows them (display texts).
struct DailyFigures {
    QDate day;
    QString euroRate, usdRate;  // the active rate's DM and USD
    QString results[3];         // gunluk_pb1..3
    bool withCarryOver = false; // ksr_gnlk_dvr_gst
    QString carryOver[3];       // devir_pb1..3
};
report::Document dailyReport(const DailyFigures &figures);

// The list report TUR_RAPOR over rows of Kasam's columns, with the active
// rate's DM and USD; remainders (all, or those of some currencies) and the
// printing time can be switched off.
struct ListOptions {
    double euroRate = 0, usdRate = 0;
    bool remainders = true;
    bool remainderOf[3] = {true, true, true};  // TL, EUR, USD
    bool printTime = true;
};
report::Document listReport(report::RowSource &rows, const ListOptions &options);

// The grouped report's columns (grup_raporlama): the left edge of each of
// the six amount columns, enabled ones side by side from start in steps of
// 85, -1 for a disabled one. The first column is the type (TUR), or the
// date (TARIH) when byDate.
QList<int> groupColumnPositions(const QList<bool> &enabled, int start = 198);
report::Document groupedReport(report::RowSource &rows, const QList<bool> &enabled, bool byDate = false);

// The cash search's list reports ("SERBEST KASA RAPORU"): the rows found
// with their income columns, their expense columns, or all six, and
// "ALT TOPLAM" with the column sums.
enum class SearchReport { Income, Expense, All };
report::Document searchReport(SearchReport kind, report::RowSource &rows);

} // namespace cash_reports

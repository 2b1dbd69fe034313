// A tiny writer of real .xls files for the reader's tests: a compound file
// holding an Excel 97-2003 (BIFF8) or Excel 5.0/95 (BIFF5) workbook stream
// with worksheets and chart sheets of numbers, texts, dates, true/false and
// error values and formula results, shared strings split over CONTINUE
// records as Excel splits them, and the older bare record streams. Only
// what the tests need.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <utility>
#include <vector>

namespace testxls {

// The cell formats the writer offers.
enum Xf : quint16 {
    General = 1, BuiltinDate = 2, CustomDate = 3, DateTime = 4, Time = 5,
    SystemTime = 6,     // the time format Excel gives a typed time: "[$-F400]h:mm:ss\ AM/PM"
    DateTimeAmPm = 7,   // "dd/mm/yyyy h:mm:ss AM/PM"
};

enum class Biff { Biff5, Biff8 };

class BiffSheet {
public:
    BiffSheet(QString name, bool chart) : m_name(std::move(name)), m_chart(chart) {}
    // Rows and columns count from 0, as in the file.
    BiffSheet &number(int row, int col, double value, Xf xf = General);
    BiffSheet &integer(int row, int col, int value);  // an RK record
    BiffSheet &integers(int row, int col, const std::vector<int> &values);  // one MULRK record
    BiffSheet &text(int row, int col, const QString &value);  // shared in BIFF8, LABEL in BIFF5
    BiffSheet &label(int row, int col, const QString &value);  // a LABEL record
    BiffSheet &blank(int row, int col);
    BiffSheet &date(int row, int col, const QDate &date, Xf xf = BuiltinDate);
    BiffSheet &boolean(int row, int col, bool value);
    BiffSheet &error(int row, int col);  // #DIV/0!
    // Formulas with the result the file keeps beside them.
    BiffSheet &formula(int row, int col, double result, Xf xf = General);
    BiffSheet &formulaText(int row, int col, const QString &result);
    BiffSheet &formulaBoolean(int row, int col, bool result);
    BiffSheet &formulaError(int row, int col);
    BiffSheet &formulaEmptyText(int row, int col);
    // A chart placed on the sheet: its own records, a number among them,
    // inside the sheet's.
    BiffSheet &embeddedChart();

private:
    friend class BiffWorkbook;
    enum Kind { Plain, Shared, Label, FormulaText, Chart };
    struct Record {
        int row, col;
        quint16 id;
        QByteArray body;  // after row, column and format
        quint16 xf;
        Kind kind = Plain;
        QString text;     // Shared, Label, FormulaText
    };
    BiffSheet &add(Record r);
    QString m_name;
    bool m_chart;
    std::vector<Record> m_records;
};

class BiffWorkbook {
public:
    explicit BiffWorkbook(Biff biff = Biff::Biff8) : m_biff(biff) {}
    BiffSheet &addSheet(const QString &name);
    BiffSheet &addChart(const QString &name);
    void setPasswordProtected(bool on) { m_password = on; }
    void setDate1904(bool on) { m_date1904 = on; }
    // The largest record body; longer shared-string tables go on in
    // CONTINUE records.
    void setMaxRecordSize(int size) { m_maxRecord = size; }
    // Shared strings carry formatting runs and phonetic data after their
    // characters, as Excel writes them for rich and Far-East texts.
    void setRichStrings(bool on) { m_rich = on; }
    // The sheet list points at wrong places, as some writers leave it.
    void setWrongSheetPositions(bool on) { m_wrongPositions = on; }
    QByteArray workbookStream() const;
    // The compound file; small: a stream shorter than 4096 bytes is kept in
    // the mini stream instead of being padded. version 4 has sectors of
    // 4096 bytes instead of 512.
    QByteArray file(bool small = false, int version = 3) const;
    bool save(const QString &path, bool small = false, int version = 3) const;

private:
    QByteArray sharedStrings(const QStringList &strings, quint32 total) const;
    QByteArray string(const QString &s, bool wideCount) const;

    Biff m_biff;
    std::vector<BiffSheet> m_sheets;
    bool m_password = false;
    bool m_date1904 = false;
    int m_maxRecord = 8224;
    bool m_rich = false;
    bool m_wrongPositions = false;
};

// A compound file with the given streams. pad: streams shorter than 4096
// bytes are padded to that size; otherwise they go in the mini stream.
QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>> &streams, bool pad = true,
                        int version = 3);

// A worksheet of Excel 2.x (version 2), 3.0 (3) or 4.0 (4): a bare record
// stream with one number.
QByteArray oldWorksheet(int version);

double serialOf(const QDate &date, const QTime &time = {});

} // namespace testxls

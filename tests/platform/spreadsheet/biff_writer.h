// A tiny writer of real .xls files for the reader's tests: a compound file
// holding a BIFF8 workbook stream with one or more worksheets of numbers,
// shared-string texts, dates and blanks. Only what the tests need.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <utility>
#include <vector>

namespace testxls {

// The cell formats the writer offers.
enum Xf : quint16 { General = 1, BuiltinDate = 2, CustomDate = 3, DateTime = 4, Time = 5 };

class BiffSheet {
public:
    explicit BiffSheet(QString name) : m_name(std::move(name)) {}
    // Rows and columns count from 0, as in the file.
    BiffSheet &number(int row, int col, double value, Xf xf = General);
    BiffSheet &integer(int row, int col, int value);  // an RK record
    BiffSheet &text(int row, int col, const QString &value);
    BiffSheet &blank(int row, int col);
    BiffSheet &date(int row, int col, const QDate &date, Xf xf = BuiltinDate);

private:
    friend class BiffWorkbook;
    struct Record {
        int row, col;
        quint16 id;
        QByteArray body;  // after row, column and format
        quint16 xf;
        QString sst;      // shared string instead of body
    };
    QString m_name;
    std::vector<Record> m_records;
};

class BiffWorkbook {
public:
    BiffSheet &addSheet(const QString &name);
    void setPasswordProtected(bool on) { m_password = on; }
    QByteArray workbookStream() const;
    QByteArray file() const;  // the compound file
    bool save(const QString &path) const;

private:
    std::vector<BiffSheet> m_sheets;
    bool m_password = false;
};

// A compound file with the given streams (each at least 4096 bytes long is
// not needed: short streams are padded to that size).
QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>> &streams);

double serialOf(const QDate &date, const QTime &time = {});

} // namespace testxls

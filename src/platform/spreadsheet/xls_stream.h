// The answer the .xls helper program (norvan_xls) hands back to the reader
// on its standard output: the outcome, the first sheet's name and its typed
// cells, in one QDataStream. The helper writes it and the reader reads it
// with the same code, so that the two cannot drift apart.
#pragma once

#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QDataStream>

namespace spreadsheet::xls_stream {

constexpr quint32 kMagic = 0x4E584C53;  // "NXLS"
constexpr auto kStreamVersion = QDataStream::Qt_6_0;

inline void write(QDataStream &out, ReadError error, const QString &detail, const Sheet &sheet)
{
    out.setVersion(kStreamVersion);
    out << kMagic << qint32(error) << detail << sheet.name << quint32(sheet.cells.size());
    for (const Cell &c : sheet.cells) {
        out << quint8(c.type) << qint32(c.row) << qint32(c.column);
        switch (c.type) {
        case CellType::Empty:
            break;
        case CellType::Text:
            out << c.text;
            break;
        case CellType::Number:
            out << c.number;
            break;
        case CellType::Date:
        case CellType::Time:
            out << c.date << c.time;
            break;
        }
    }
}

// False when the answer is not one the helper writes (cut short, garbage).
inline bool read(QDataStream &in, ReadError &error, QString &detail, Sheet &sheet)
{
    in.setVersion(kStreamVersion);
    quint32 magic = 0, count = 0;
    qint32 code = 0;
    in >> magic >> code >> detail >> sheet.name >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || code < int(ReadError::None)
        || code > int(ReadError::NotSpreadsheet))
        return false;
    error = ReadError(code);
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        quint8 type = 0;
        qint32 row = 0, column = 0;
        in >> type >> row >> column;
        if (type > quint8(CellType::Time) || row < 1 || column < 1)
            return false;
        Cell c;
        c.type = CellType(type);
        c.row = row;
        c.column = column;
        switch (c.type) {
        case CellType::Empty:
            break;
        case CellType::Text:
            in >> c.text;
            break;
        case CellType::Number:
            in >> c.number;
            break;
        case CellType::Date:
        case CellType::Time:
            in >> c.date >> c.time;
            break;
        }
        sheet.cells.push_back(std::move(c));
    }
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace spreadsheet::xls_stream

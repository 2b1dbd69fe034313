// Reading one stream out of a compound file (the container of .xls
// workbooks): the header, the sector tables, the directory and the mini
// stream, every sector number and chain checked against the file, so that a
// damaged container gives an answer and never a read past its bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace spreadsheet::detail {

enum class CompoundResult { Found, Missing, Damaged };

// The first stream at the container's top level whose name matches one of
// names (without regard to case), in the order of names: names {"Workbook",
// "Book"} prefers "Workbook". found tells which name matched.
CompoundResult readCompoundStream(const QByteArray &file, const QStringList &names, QByteArray &stream,
                                  QString *found = nullptr);

} // namespace spreadsheet::detail

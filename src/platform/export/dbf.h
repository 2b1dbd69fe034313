// dBase III table files (.dbf) written by our own small writer: a header
// with the field descriptors, fixed-width records in Windows-1254 (the
// Turkish code page, named in the header's language byte), and the end mark.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace dbf {

struct Field {
    QString name;       // at most 10 ASCII characters (see fieldName())
    char type = 'C';    // C text, N number, D date, L logical
    int length = 1;     // C up to 254, N up to 19, D 8, L 1
    int decimals = 0;   // N only
};

// A valid, upper-case field name made from any text: Turkish letters lose
// their marks, other characters become "_", a leading digit gets an "F",
// and names already taken get a number at their end.
QString fieldName(const QString &text, const QStringList &taken);

QByteArray header(const std::vector<Field> &fields, quint32 recordCount, const QDate &updated);
// One record; values follow the fields: QString for C, double for N, QDate
// for D, bool for L; an invalid QVariant is an empty value. A number the
// field cannot hold (too wide, or no finite number) fills it with '*'.
QByteArray record(const std::vector<Field> &fields, const std::vector<QVariant> &values);
inline constexpr char kEndOfFile = '\x1A';

} // namespace dbf

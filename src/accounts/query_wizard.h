// The query wizard's conditions: one or two criteria on one column of the
// recorded movements, joined by "and" or "or", as SQL and as the text the
// user reads. A column is given by its typed id: the kind (0 text,
// 1 number, 2 date) and the qualified column ("2cari_hareketleri.KTARIHI");
// "-1" is no column.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace query_wizard {

struct Choice {
    QString caption;
    QVariant value;
};

// The operators of the id's kind, "(seçim yok)" (-1) first.
QList<Choice> operators(const QString &typedId);
// The values offered for the column in order: the names of the code
// columns carrying their codes, the distinct values of the texts; empty
// where the value is typed freely.
QList<Choice> values(const QString &typedId);

struct Criterion {
    int op = -1;     // -1: none
    QString text;    // as shown in its box
    QVariant code;   // the chosen item's value, for the code columns
};

struct Condition {
    QString error;     // the refusal, when not empty
    QString sql;
    QString readable;
};
Condition build(const QString &typedId, const QString &caption, const Criterion &first, const Criterion &second,
                bool orJoin);

// The templates: 1 debits, 2 credits.
Condition sablon(int side);

} // namespace query_wizard

// The invoice list's statement: the conditions of its filters in their
// fixed order, the totals per currency and the count, read by SQL.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace invoices {

enum class SearchMatch { None, Contains, Prefix, Equals };
enum class ListDate { Invoice, DispatchNote, Recorded };

struct ListFilter {
    int cardState = 2;  // lstKD: 0 in use, 1 out of use, 2 all
    int group = 0;      // lstCG: 0 all
    QString searchColumn = QStringLiteral("cari_ustblg.UNVANI");
    QString searchText;
    SearchMatch match = SearchMatch::Contains;
    int kind = 0;          // A_S, 0 all
    int state = 0;         // 0 all, 1 open, 2 closed
    int paymentKind = -1;  // ODM_TURU, -1 all
    bool dated = false;
    ListDate dateColumn = ListDate::Invoice;
    QDate from, to;
};

// Line 10 of SQL_FATS; the typed text is bound, never part of the text.
struct ListWhere {
    QString text;
    QVariantList bound;
};
ListWhere listWhere(const ListFilter &f);
// The same, narrowed to one currency (PTID).
ListWhere inCurrency(const ListWhere &w, int currency);

// The list's statement with that WHERE and ORDER BY (field, CHID as the
// tie-breaker).
QString listStatement(const ListWhere &w, const QString &orderField = QStringLiteral("cari_hareketleri_araci.CHID"));
// The sum of GENEL_TOPLAM (SQL_FATS_Tpl) and the number of rows, by SQL.
std::optional<Money> listTotal(const ListWhere &w, int currency);
std::optional<qint64> listCount(const ListWhere &w);

} // namespace invoices

// The account report wizard's logic: its list (SQL_CaHa_Rap) and the
// conditions the wizard's controls make of it, the subtotals of the
// filtered movements and the balance before the period. No windows here.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class DataModule;
namespace db {
class Dataset;
}

namespace report_wizard {

// SQL_CaHa_Rap: one account's movements with debit and credit, kinds and
// currencies joined where they exist.
void addWizardDatasets(DataModule &m);

// The date condition drop-down, in its order.
enum class DateOp { Between, Greater, GreaterOrEqual, Less, LessOrEqual, Equal };
QStringList dateOpCaptions();
// The description match modes: "ile başlar", "içerir", "eşittir".
enum class Match { StartsWith, Contains, Equals };

struct Filter {
    qint32 account = -1;
    int currency = 1;
    bool dated = false;
    DateOp dateOp = DateOp::Between;
    QDate start, end;  // Between only uses end; a reversed range is swapped
    QString descriptions;  // pieces separated by ";"
    Match match = Match::StartsWith;
    QList<int> kinds;
    QString documents, code1, code2;  // pieces separated by ";"
    int side = 0;  // 0 every side, 1 debit, 2 credit
};

// "WHERE " and the conditions of every control but the side, the dates
// taken in order first.
QString baseWhere(Filter &f);
// The list's: the base and the side.
QString listWhere(const QString &base, int side);
bool openList(db::Dataset &list, const QString &where);

struct Sums {
    Money debit;
    Money credit;
    Money balance() const { return debit - credit; }
};
// The filtered movements' debit and credit, whatever the side chosen.
std::optional<Sums> subtotals(const QString &base);

// The day the balance before the period is taken on: the start, or the
// day after it for "Büyük".
QDate previousBalanceDay(DateOp op, const QDate &start);
// Whether the report may carry that balance: never for "Küçük" and
// "Küçük Eşit".
bool previousBalanceAllowed(DateOp op);
// The account's movements in the currency dated before day.
std::optional<Sums> previousBalance(qint32 account, int currency, const QDate &day);

// "CARİ HAREKET LİSTESİ" with the period as the filter reads it.
QString reportTitle(const Filter &f);

// Sets list (the data module's SQLCariGelenListe) to the distinct values
// of a column of the account's movements and opens it, for the value-list
// picker (column: ACIKLAMA, EVRAK_NO, OZEL_KOD_1, OZEL_KOD_2).
bool openValues(db::Dataset &list, const QString &column, qint32 account);

} // namespace report_wizard

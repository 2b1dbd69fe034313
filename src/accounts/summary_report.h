// The account summary report ("Cari Özet Rapor"): for each chosen account,
// the debit and credit of its movements in one currency grouped by the
// values of one movement field, optionally within a period, as heading,
// value and subtotal lines. The sums come from one grouped statement over
// the chosen accounts, not one per account and value. No windows here.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace db {
class Dataset;
}
namespace report {
class Report;
}

namespace summary_report {

// The grouped field, in the window's order.
enum class Field { Descriptions, Banks, Kinds, Code1, Code2 };
QString column(Field field);

// Sets list (the data module's SQLCariGelenListe) to the field's values
// and opens it, for the value-list picker: the kinds as name + " !" + id.
bool openValues(db::Dataset &list, Field field);
// The same as a list, empty values left out; nullopt after a failure.
std::optional<QStringList> allValues(Field field);
// The account groups as name + " !" + id, for the picker in id mode.
bool openGroups(db::Dataset &list);

// One value line: its name and what the movements' field must equal.
struct Value {
    QString name;
    QVariant match;
};
// A picked or listed value as a line: a kind only when it carries its
// "!" and id; nullopt for one that names nothing.
std::optional<Value> valueOf(Field field, const QString &item);

struct Account {
    qint32 id = 0;
    QString heading;  // title + " [ " + code + " ]"
};
// "Tüm Carileri SEÇ": the cards in title order; only those in use, only
// favourites, only of the given groups (ids separated by ",") as asked.
struct AccountFilter {
    bool inUseOnly = true;
    bool favouritesOnly = false;
    QString groupIds;
};
std::optional<QList<Account>> accounts(const AccountFilter &filter);
QString heading(const QString &title, const QString &code);

struct Request {
    Field field = Field::Descriptions;
    QList<Value> values;
    QList<Account> accounts;
    int currency = 1;
    bool dated = false;
    QDate from, to;
    bool dropZero = false;
    // Asked before each account; true stops the build.
    std::function<bool()> cancelled;
};

struct Row {
    QString text;
    bool amounts = false;  // a heading has none
    Money debit, credit;
    Money balance() const { return debit - credit; }
    QString mark() const;  // "B", "A" or "K" by exact::sideOf; empty when not told
};
struct Result {
    QList<Row> rows;
    bool cancelled = false;
};
// nullopt after a failed statement (reported).
std::optional<Result> build(const Request &request);

// The layout cari_ozet_rap over the rows ACIKLAMA, BORC, ALACAK, BAKIYE,
// babx; its captions "PT" and "TarihAraligi".
std::unique_ptr<report::Report> layout();
QStringList rowColumns();

} // namespace summary_report

// The term-records list: the open items of the due-dated records
// (SQL_VadeliListe over cari_taksitler) or the payments made against them
// (SQL_KapaliListe over cari_taksit_odemeler), across all accounts, with
// their per-currency totals. The WHERE line is built from the filter in
// one fixed order (state and group, search, kind, date range, side, and
// the currency last); the totals read the card and item tables only, so an
// item whose currency or kind has no row is counted there and listed too.
#pragma once

#include "accounts/sms_handoff.h"
#include "core/money.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class DataModule;
namespace db {
class Dataset;
}

namespace term_list {

enum class Match { None, Contains, Prefix, Equals };

// The "Sorgu Seçenekleri" search columns, in menu order.
enum class SearchColumn { Code, Title, Contact, DocumentNo, Description };

struct Filter {
    bool closed = false;   // "Kapatılmış İşlemler"
    int state = 2;         // 0 in use, 1 not in use, 2 every card
    int group = 0;         // 0 every group
    SearchColumn column = SearchColumn::Title;
    QString text;
    Match match = Match::Prefix;
    bool exact = false;    // one account's items: the code matched exactly
    int kind = -1;         // HAREKET_CINSI; -1 every kind
    bool dateRange = false;
    QDate from, to;        // the due date, or in the closed list the payment date
    int direction = 2;     // HAREKET_TURU
    int currency = -1;     // PTID; -1 every currency
};

// The kind list's values in order ("<Tüm Türler>", "ÇEK (FİRMA)", "ÇEK
// (MÜŞTERİ)", "AÇIK HESAP", "SENET", "TAKSİT").
inline constexpr int kKinds[] = {-1, 4, 20, 2, 17, 18};

QString searchColumn(SearchColumn column, bool closed);
// The WHERE line of the list, the currency condition included.
QString whereLine(const Filter &f);
// The list's order: by account, or by a clicked column; always ending in
// the item's date and key, so that a row number finds the same row again.
QString orderBy(const Filter &f, const QString &field = {});

// Opens the list of the filter's kind (the other is closed).
bool openList(db::Dataset &list, const Filter &f, const QString &orderField = {});

// The sums by currency (index 0 TL .. 2 USD) or, for one currency, at
// index currency - 1; nothing after a failed sum.
struct Sums {
    Money byCurrency[3];
};
// As a read taken on the window thread, to run on any thread's
// db::connection() (db::BackgroundRead).
std::function<std::optional<Sums>()> totalsRead(const Filter &f);
// " Toplam : " for one currency, " Toplamlar : " for all three, each
// amount in its currency's mask and name.
QString totalsText(const Filter &f, const Sums &s);

// The headers with that CHID (an invoice opens when there is exactly one);
// -1 after a failed count.
int headerCount(qint32 chid);

// The listed rows with a GSM as SMS recipients: the contact name, the due
// date and the amount (in the closed list the amount paid).
QList<sms_handoff::Row> smsRows(db::Dataset &list);

// SQL_VadeliListe and SQL_KapaliListe.
void addTermListDatasets(DataModule &m);

} // namespace term_list

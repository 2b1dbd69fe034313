// The saved-document lists: the invoices (SQL_FATS over
// cari_hareketleri_araci) and their twin, the dispatch notes (SQL_IRS over
// cari_irsaliye). The conditions of their filters in a fixed order, the
// totals per currency, read by SQL; the keys the two windows
// remember; the checks of turning chosen dispatch notes into an invoice.
#pragma once

#include "core/records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class DataModule;
namespace db {
class Dataset;
}

namespace invoices {

enum class Documents { Invoices, DispatchNotes };
enum class SearchMatch { None, Contains, Prefix, Equals };
enum class ListDate { Invoice, DispatchNote, Recorded };

struct ListFilter {
    Documents documents = Documents::Invoices;
    int cardState = 2;  // lstKD: 0 in use, 1 out of use, 2 all
    int group = 0;      // lstCG: 0 all
    QString searchColumn = QStringLiteral("cari_ustblg.UNVANI");
    QString searchText;
    SearchMatch match = SearchMatch::Contains;
    int kind = 0;          // A_S, 0 all
    int state = 0;         // invoices: 0 all, 1 open, 2 closed
    int paymentKind = -1;  // invoices: ODM_TURU, -1 all
    QString conversion;    // dispatch notes: IRS2FAT "E" or "H", empty all
    bool dated = false;
    ListDate dateColumn = ListDate::Invoice;
    QDate from, to;
};

// Line 10 of the list. The typed text goes in through SqlQuoted, a LIKE
// pattern's own characters escaped.
struct ListWhere {
    Documents documents = Documents::Invoices;
    QString text;
};
ListWhere listWhere(const ListFilter &f);
// The same, narrowed to one currency (PTID). A dispatch-note list without
// a condition has a single blank there, and the currency text then ends
// the last join's ON clause, which still restricts the rows.
ListWhere inCurrency(const ListWhere &w, int currency);

// The list's twelve lines, line 10 the placeholder "/*Where*/" and line 11
// "/*Order By*/".
QStringList listLines(Documents d);
// "ORDER BY <table>.CHID ASC" at show; a clicked column's field then the
// key as the tie-breaker.
QString listOrder(Documents d, const QString &field = {});
// The whole statement as the list runs it.
QString listStatement(const ListWhere &w, const QString &field = {});
// Opens the data module's list with that WHERE (on one currency when
// currency > 0) and order.
bool openList(db::Dataset &list, const ListWhere &w, int currency, const QString &field = {});

// The totals label: the sums of GENEL_TOPLAM (SQL_FATS_Tpl, SQL_IRS_Tpl),
// exact in ten-thousandths, " Toplam : " with one currency (currency > 0),
// " Toplamlar : " with the three, each in its currency's display mask and
// symbol; nothing after a failed sum. (The count is the list dataset's own:
// its first pages tell a short list, the engine counts a long one.)
std::optional<QString> totalsText(const ListWhere &w, int currency);
// The same in two steps, for a list that sums beside its window: the sums
// by currency (index 0 TL .. 2 USD) as a read taken on the window thread,
// to run on any thread's db::connection() (db::BackgroundRead), nothing
// after a failed sum; then their text.
using Sums = std::array<Money, 3>;
std::function<std::optional<Sums>()> sumsRead(const ListWhere &w, int currency);
QString totalsText(const Sums &sums, int currency);

// The headers with that CHID (a document opens when there is exactly one);
// -1 after a failed count.
int headerCount(Documents d, qint32 chid);

// What the two windows remember in Ayarlar.ini (section FATURA or IRSALIYE).
struct ListKeys {
    bool live = false;    // ckgz_esanlisorgula
    int output = 1;       // Raporla: 1 preview, 2 print, 3 export
    int criterion = 2;    // cari_Gezgin_olcut: 1 contains, 2 starts with, 3 equals
    int kind = 0;         // drpfat_turu (positions)
    int state = 0;        // drpfatdrm
    int paymentKind = 0;  // drp_odeme_turu
    int conversion = 0;   // drp_donusum
    int currency = 0;     // drp_pt; default the settings' currency
    bool dated = false;   // chktarih
};
ListKeys readListKeys(Documents d);
// The filter positions, written on close.
bool writeListFilters(Documents d, const ListKeys &k);
bool writeListKey(Documents d, const QString &key, int value);

// The chosen notes handed to the invoice editor.
enum class ConversionCheck { Ok, Empty, Mixed };
// Empty: "Kayıt seçimi yapılmamış"; Mixed: not one account and one kind.
ConversionCheck checkConversion(const QList<TSelectIrsaliye> &notes);
// The numbers of the chosen notes already in an invoice that still exists;
// nothing after a failed read.
std::optional<QStringList> convertedNotes(const QList<TSelectIrsaliye> &notes);
// The numbers of the chosen notes another user deleted since the list was
// read; nothing after a failed read.
std::optional<QStringList> goneNotes(const QList<TSelectIrsaliye> &notes);
// The popup item's caption for that many selected rows.
QString conversionCaption(int selected);

// SQL_FATS, SQL_FATS_Tpl, SQL_IRS, SQL_IRS_Tpl and chkHarForFat.
void addListDatasets(DataModule &m);

} // namespace invoices

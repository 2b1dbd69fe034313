// The due-dated page of one account's statement: its open instalments
// (SQL_VadeliListe1) or the payments made against them (SQL_KapaliListe1),
// their WHERE line from the page's filters, the totals line and the
// record count. No windows here.
#pragma once

#include <QString>
#include <QtGlobal>

class DataModule;
namespace db {
class Dataset;
}

namespace due_tab {

struct Filter {
    qint32 account = -1;
    int currency = 1;  // -1: every currency
    int side = 2;      // 1 "VADELİ BORÇ", 2 "VADELİ ALACAK"
    int kind = -1;     // -1: every kind
    bool paid = false; // "Kapatılmış İşlemler"
};

// "WHERE ( Cari_hareketleri_araci.CID = a) AND ( t.HAREKET_CINSI = k ) AND
// (t.HAREKET_TURU = s)", t the instalments' or the payments' table.
QString whereLine(const Filter &f);
// The list's line 8: the WHERE line and, for one currency, its PTID.
QString listWhere(const Filter &f);

// Opens the list of the filter (the data module's SQL_VadeliListe1 or
// SQL_KapaliListe1) in its order; the list.
db::Dataset *openList(const Filter &f);
// The list of the filter, closed or open.
db::Dataset *listOf(bool paid);
// Closes both lists.
void closeLists();
// A column title clicked: the list in that column's order, its key
// breaking ties.
void sortBy(const Filter &f, const QString &field);

// " Vadeli Toplam : " + S + " " + N + " ", or for every currency
// " Vadeli Toplamlar : " + S1 N1 + "  |  " + ... + " ".
QString totalsLine(const Filter &f);
// " Kayıt Sayısı : " + the rows of the list.
QString countLine(const db::Dataset &list);

// The four lists, in the global data module.
void addTabDatasets(DataModule &m);

} // namespace due_tab

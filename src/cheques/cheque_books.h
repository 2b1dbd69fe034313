// What the two cheque books have in common and where they differ: tables,
// columns, counters, the fixed state names the logic knows and the
// statements more than one place runs.
#pragma once

#include "platform/db/transaction.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cheques {

enum class Kind { Firm, Customer };

// The state names compared exactly; the tables fct and mct only offer names.
inline const QString kPaid = QStringLiteral("ÖDENDİ");
inline const QString kUnpaid = QStringLiteral("ÖDENMEDİ");
inline const QString kInPortfolio = QStringLiteral("PORTFÖYDE");
inline const QString kCollected = QStringLiteral("TAHSİL EDİLDİ");
inline const QString kAtBank = QStringLiteral("BANKA TAHSİLDE");
inline const QString kEndorsed = QStringLiteral("CİRO EDİLDİ");

struct Book {
    Kind kind;
    QString table;         // firma_cek, musteri_cek
    QString counter;       // ref_firma_cek, ref_musteri_cek
    QString stateColumn;   // CEK_DURUMU, CEK_DURUM
    QString dataset;       // TF_CEK, TM_CEK
    QString stateTable;    // fct, mct
    QString doneState;     // ÖDENDİ, TAHSİL EDİLDİ: paid or collected
    QString openState;     // ÖDENMEDİ, PORTFÖYDE: still due
    QString cashType;      // the cash row's TUR
};
const Book &book(Kind kind);

// "\r\nÇek kaydı bulunamadı." under "Dikkat": a cheque another user
// deleted meanwhile, told by the unit that writes it.
db::RecordGone chequeGone();

// "SELECT COUNT(*) AS RCx FROM <table> WHERE OTO_SN = <placeholder> AND the
// done state AND DRM": the cheque counts as posted to the cash book.
QString postedCountSql(Kind kind, const QString &placeholder);
// The cheques of the table due on one day, whatever their state.
QString dueCountSql(Kind kind, const QString &placeholder);

// The due list's dataset: SCek_VD_Firma, SCek_VD_Mus.
QString dueListDataset(Kind kind);

// The currency names of the entry windows: the three symbols, or the lines
// of cek_para_turleri.txt in the program folder when it exists.
QStringList currencyNames();
// The lines of cek_para_turleri.txt, nothing when the file is not there.
std::optional<QStringList> fileCurrencyNames();
// The item a stored currency text chooses: an item equal to it; else
// "TL" the first, "€" the second, "$" the third, anything else the first.
int currencyIndex(const QStringList &items, const QString &stored);

} // namespace cheques

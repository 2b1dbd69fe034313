// The invoice header's rules without widgets: the change test's comparison
// with the snapshot, the payment and term kinds by document kind, the
// closed switch, the cash part's check, and the account looked up by code.
#pragma once

#include "core/records.h"
#include "platform/db/statement.h"

#include <QList>
#include <QPair>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace invoices {

// The invoice shown in the editor differs from the snapshot taken at load,
// start or save: every compared column (amounts to four decimals); the
// account and the kind are not compared.
bool headerDiffers(const TFaturaUstBlg &shown, const TFaturaUstBlg &snapshot);
// The same of a dispatch note: the columns both documents have, without
// the closed switch and the amount paid at once.
bool headerDiffers(const TBelgeUstBlg &shown, const TBelgeUstBlg &snapshot);

using KindItems = QList<QPair<QString, int>>;  // shown name, value
// The payment kinds of the cash part: 4 firm cheques (purchases, sale
// returns), 20 customer cheques (sales, purchase returns), else plain.
KindItems paymentKinds(int chequeKind);
// 4 for kinds 1 and -2, 20 for 2 and -1, -1 for another.
int chequeKindOf(int documentKind);
// The term kinds of the term options.
KindItems termKinds(bool customer);
// The list position of a stored ODM_TURU; -1 for another value.
int paymentKindPosition(int odmTuru);

// What a key typed into the closed switch makes it: "H" for H or h, "E" for
// anything else.
QString closedSwitchFor(QChar key);

// District " / " city, the city alone, or empty.
QString districtAndCity(const QString &district, const QString &city);

// The check of the cash part before a save.
enum class CashPaid {
    Ok,             // amount is what the account movement carries
    Negative,       // "\r\nPeşin ödenen tutar geçerli bir değer içermiyor !"
    AboveTotal,     // "\r\nPeşin ödenen tutar fatura tutarından büyük olamaz !"
    EqualsTotal,    // ask whether to close the invoice
};
struct CashPaidCheck {
    CashPaid outcome = CashPaid::Ok;
    Money amount;
};
CashPaidCheck checkCashPaid(bool closed, Money grandTotal, Money cashPart);
QString cashPaidMessage(CashPaid outcome);

// RCN of the card with that code (upper-cased the Turkish way and trimmed
// by the caller); -1 when none; nothing after a failure.
std::optional<qint32> accountByCode(const QString &code);
// The cards with that RCN; nothing after a failure.
std::optional<qint64> accountCardCount(qint32 rcn);

// The dispatch notes taken into invoice chid, by number; nothing after a
// failure.
struct LinkedNote {
    QDate date;
    QString number;
};
std::optional<QList<LinkedNote>> linkedDispatchNotes(qint32 chid);
// The lines the information window shows for them, under their heading.
QStringList linkedNotesLines(const QList<LinkedNote> &notes);

} // namespace invoices

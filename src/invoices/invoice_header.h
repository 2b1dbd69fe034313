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
#include <concepts>
#include <optional>
#include <type_traits>

// The header columns a document editor shows in its boxes, for its field
// table (core/ui/field_table.h); the account, kind, currency and payment
// kind are chosen from lists and stay out. An invoice adds its number,
// date, closed switch and cash part.
template <class H, class F>
    requires std::derived_from<std::remove_const_t<H>, TBelgeUstBlg>
void forEachColumn(H &h, F &&f)
{
    f(QStringLiteral("KDV_DAHIL"), h.KDV_DAHIL);
    f(QStringLiteral("IRSALIYE_NO"), h.IRSALIYE_NO);
    f(QStringLiteral("IRSALIYE_TARIHI"), h.IRSALIYE_TARIHI);
    f(QStringLiteral("TOPLAM"), h.TOPLAM);
    f(QStringLiteral("AMBALAJ"), h.AMBALAJ);
    f(QStringLiteral("AMBALAJ_ORAN"), h.AMBALAJ_ORAN);
    f(QStringLiteral("NAKLIYE"), h.NAKLIYE);
    f(QStringLiteral("NAKLIYE_ORAN"), h.NAKLIYE_ORAN);
    f(QStringLiteral("SANDIK_PUL"), h.SANDIK_PUL);
    f(QStringLiteral("SANDIK_PUL_ORAN"), h.SANDIK_PUL_ORAN);
    f(QStringLiteral("ISKONTO"), h.ISKONTO);
    f(QStringLiteral("ISKONTO_ORAN"), h.ISKONTO_ORAN);
    f(QStringLiteral("ISKONTO2"), h.ISKONTO2);
    f(QStringLiteral("ISKONTO2_ORAN"), h.ISKONTO2_ORAN);
    f(QStringLiteral("ARA_TOPLAM"), h.ARA_TOPLAM);
    f(QStringLiteral("KDV_ORANI"), h.KDV_ORANI);
    f(QStringLiteral("KDV"), h.KDV);
    f(QStringLiteral("GENEL_TOPLAM"), h.GENEL_TOPLAM);
    f(QStringLiteral("EKGIDER"), h.EKGIDER);
    f(QStringLiteral("EKGIDER_ORAN"), h.EKGIDER_ORAN);
    f(QStringLiteral("ACIKLAMA1"), h.ACIKLAMA1);
    f(QStringLiteral("KEFIL_ADSOYAD"), h.KEFIL_ADSOYAD);
    f(QStringLiteral("KEFIL_TEL"), h.KEFIL_TEL);
    f(QStringLiteral("KEFIL_ADRES"), h.KEFIL_ADRES);
    f(QStringLiteral("BANKA"), h.BANKA);
    f(QStringLiteral("SUBE"), h.SUBE);
    f(QStringLiteral("HESAP_NO"), h.HESAP_NO);
    f(QStringLiteral("HESAP_SAHIBI"), h.HESAP_SAHIBI);
    f(QStringLiteral("VADE_TARIHI"), h.VADE_TARIHI);
    if constexpr (std::derived_from<std::remove_const_t<H>, TFaturaUstBlg>) {
        f(QStringLiteral("FATURA_NO"), h.FATURA_NO);
        f(QStringLiteral("FATURA_TARIHI"), h.FATURA_TARIHI);
        f(QStringLiteral("KAPALI_FATURI"), h.KAPALI_FATURI);
        f(QStringLiteral("PESINODENEN"), h.PESINODENEN);
    }
}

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

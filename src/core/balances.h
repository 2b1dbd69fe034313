// Balances of current accounts and quantities of stock, summed from the
// movement tables whenever a window needs them (never stored). Amount sums
// are exact: each row's amount is taken in ten-thousandths and summed as an
// integer. A failed sum is reported in the error window, a sum past what
// 64 bits hold told as "Tutar çok büyük: Bakiye" (or "Stok Toplamı"), and
// either returned as a failure (nullopt or false), never as a balance of 0.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// True for a figure; for a sum past what 64 bits hold (Money::outOfRange())
// says "Tutar çok büyük: <caption>" (db::sayWarning: on a read beside the
// window thread once it is delivered) and gives false.
bool sumIsFigure(Money sum, const QString &caption);

// Operation groups whose due-dated items count in a balance: cheques of
// the firm (4) and of customers (20).
constexpr int kIslemGrubuCekFirma = 4;
constexpr int kIslemGrubuCekMusteri = 20;

// Debit minus credit of the account's movements in currency PTID (1 TL,
// 2 EUR, 3 USD), plus the same of its cheque items: positive, the account
// owes; negative, the firm owes.
std::optional<Money> GetCariBakiye(qint32 CariID, qint16 PTID);

// Tur1Toplam debit total, Tur2Toplam credit total, Bakiye the balance,
// VadeliFark the cheque items' debit minus credit.
bool GetCariBakiyeDetay(qint32 CariID, qint16 PTID, Money &Tur1Toplam, Money &Tur2Toplam,
                        Money &Bakiye, Money &VadeliFark);

// Movement sums of the period Bas..Son (both included): T1 debit, T2 credit,
// Net = T1 - T2. All three are 0 when the function fails.
bool GetCariDonemToplam(qint32 CariID, qint32 PTID, Money &T1, const QDate &Bas, const QDate &Son,
                        Money &T2, Money &Net);
// The same over the cheque items falling due in the period.
bool GetCariTaksitToplam(qint32 CariID, qint16 PTID, Money &T1, const QDate &Bas, const QDate &Son,
                         Money &T2, Money &Net);

// Quantity in minus quantity out, not rounded.
std::optional<double> GetStokMiktar(qint32 RefID);
// The same; Kritik = the card's critical level (0, after the error window
// with step "GetFieldValueR", when that read fails).
std::optional<double> GetStokMiktarKritik(qint32 RefID, double &Kritik);

// Quantities in, out and remaining of one stock card, limited to warehouse
// DepoID when > 0, currency PTID when > 0, and Filter (a complete condition
// built with the SQL formatters, such as a date range) when not empty.
bool GetStokGirisCikis(Money &Giren, Money &Cikan, Money &Kalan, qint32 StokRefID, qint32 DepoID,
                       qint32 PTID, const QString &Filter);
// Quantities, amounts and average prices in and out; the currency
// condition is always applied, PTID 0 included.
bool GetStokGirisCikisTutar(Money &GirenMik, Money &CikanMik, Money &Kalan, Money &GirenTutar,
                            Money &CikanTutar, Money &GirenOrt, Money &CikanOrt, qint32 StokRefID,
                            qint32 DepoID, qint32 PTID, const QString &Filter);


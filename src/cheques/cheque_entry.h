// Saving one cheque from its entry window: the checks, the hidden fields of
// a customer cheque, the customer's bank data, then the cheque row. Rights
// are looked at before anything is written; the bank data, the id and the
// cheque row are one unit.
#pragma once

#include "cheques/cheque_books.h"
#include "core/records.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <concepts>
#include <type_traits>

// The columns an entry window shows, for its field table
// (core/ui/field_table.h); the currency is chosen by its own rule.
template <class Cheque, class F>
    requires std::same_as<std::remove_const_t<Cheque>, TFirma_Cek>
void forEachColumn(Cheque &c, F &&f)
{
    f(QStringLiteral("VADE_TARIHI"), c.VADE_TARIHI);
    f(QStringLiteral("CEK_TUTARI"), c.CEK_TUTARI);
    f(QStringLiteral("BANKA_ADI"), c.BANKA_ADI);
    f(QStringLiteral("BANKA_SUBESI"), c.BANKA_SUBESI);
    f(QStringLiteral("HESAP_NUMARASI"), c.HESAP_NUMARASI);
    f(QStringLiteral("CEK_NUMARASI"), c.CEK_NUMARASI);
    f(QStringLiteral("CEKI_ALAN"), c.CEKI_ALAN);
    f(QStringLiteral("CEK_DURUMU"), c.CEK_DURUMU);
    f(QStringLiteral("ACIKLAMA"), c.ACIKLAMA);
}

template <class Cheque, class F>
    requires std::same_as<std::remove_const_t<Cheque>, TMusteri_Cek>
void forEachColumn(Cheque &c, F &&f)
{
    f(QStringLiteral("CEK_CIROLU"), c.CEK_CIROLU);
    f(QStringLiteral("CIRO_EDEN"), c.CIRO_EDEN);
    f(QStringLiteral("VADE_TARIHI"), c.VADE_TARIHI);
    f(QStringLiteral("CEK_TUTARI"), c.CEK_TUTARI);
    f(QStringLiteral("CEK_NUMARASI"), c.CEK_NUMARASI);
    f(QStringLiteral("CEK_DURUM"), c.CEK_DURUM);
    f(QStringLiteral("TAHSIL_BANKA"), c.TAHSIL_BANKA);
    f(QStringLiteral("TAHSIL_SUBE"), c.TAHSIL_SUBE);
    f(QStringLiteral("KIME_CIRO"), c.KIME_CIRO);
    f(QStringLiteral("HESAPSAHIBI"), c.HESAPSAHIBI);
    f(QStringLiteral("BANKASI"), c.BANKASI);
    f(QStringLiteral("SUBESI"), c.SUBESI);
    f(QStringLiteral("HESAPNO"), c.HESAPNO);
    f(QStringLiteral("KESIDECI"), c.KESIDECI);
    f(QStringLiteral("CEK_TAKIP_NO"), c.CEK_TAKIP_NO);
    f(QStringLiteral("ACIKLAMA"), c.ACIKLAMA);
}

namespace cheques {

// The lines of the save's refusal ("-Vade tarihi belirtilmemiş.\r\n"...),
// empty when the cheque may be saved. A negative amount passes.
QString missingLines(const QDate &due, Money amount, const QString &state);

// A customer cheque's fields that its state and endorsement hide are
// stored empty.
void clearHiddenFields(TMusteri_Cek &cheque);

// True when the holder and bank, trimmed, are both given, the automatic
// bank data setting is on, and that pair is not stored yet.
bool needsBankData(const TMusteri_Cek &cheque);

enum class SaveResult { Refused, Saved, Failed };

// mode NEW__ inserts (OTO_SN is set to the new id, KAYIT_TARIHI today,
// MODUL_ID -1, DRM false); otherwise the row OTO_SN is updated, its
// KAYIT_TARIHI, MODUL_ID and DRM untouched. Refusals and failures are
// told here; the question after a new cheque is the window's.
SaveResult saveCheque(TFirma_Cek &cheque, TRECTYPE mode);
SaveResult saveCheque(TMusteri_Cek &cheque, TRECTYPE mode);

// The distinct non-empty values of a text column of the book, sorted: the
// entry windows' combo lists.
QStringList distinctTexts(Kind kind, const QString &column);

// Rounds an amount shown in a two-decimal edit, a half away from zero.
Money roundForEdit(Money amount);

} // namespace cheques

// Shared readers: one row of another subsystem's table read into one of the
// shared records, columns copied by name. Readers that look a row up by a
// key that should be unique mark "not found" in the record's id field and
// leave every other field as the caller had it; the others take the first
// row (in key order) and clear the record when there is none.
//
// Every reader returns false when its statement failed (after the error
// window, and for some an application log line), so that a failure is
// never taken for an empty row.
#pragma once

#include "core/records.h"

#include <QString>

// CID = -1 unless exactly one invoice (dispatch note) has the id; also on failure.
bool GetFaturaFields(qint32 CHID, TFaturaUstBlg &Rec);
bool GetIrsaliyeFields(qint32 CHID, TIrsUstBlg &Rec);

// The card whose column KeyField equals KeyStr (when KeyInt < 1) or KeyInt.
// KeyField must be a column name. No card: RCN 0 and empty texts.
bool GetCariFieldsAllOf(const QString &KeyField, const QString &KeyStr, qint32 KeyInt,
                        TCariValueAllOf &Rec);
// Code and title of card RCN; empty texts when there is none.
bool GetCariFields(qint32 RCN, TCariValues &Rec);
// RCN = -1 unless exactly one card has the id; also on failure.
bool GetCariFields2(qint32 RCN, TCariValues2 &Rec);

// Movement ID of cari_hareketleri, or of cari_hareketleri_arsiv when Arsiv.
bool GetCHareketFieldsAllOf(qint32 ID, TCHareketValueAllOf &Rec, bool Arsiv);

// The cheque OTO_SN = SN; MODUL_ID = -1 when its column is empty.
bool GetFirmaCekFields(qint32 SN, TFirma_Cek &Rec);
bool GetMusteriCekFields(qint32 SN, TMusteri_Cek &Rec);

// The stock card whose KeyField equals KeyStr (KeyInt < 1) or KeyInt.
bool GetStokFieldsAllOf(const QString &KeyField, const QString &KeyStr, qint32 KeyInt,
                        TStokValueAllOf &Rec);
// REFID = -1 unless exactly one card has the code (id); MIKTAR and DEPO_ID
// stay the caller's.
bool GetStokValue(const QString &StokKodu, TStokValue &Rec);
bool GetStokValue2(qint32 RefID, TStokValue2 &Rec);
// -1 unless exactly one card has the code (name); ok is false on failure.
qint32 GetStokRefID(const QString &StokKodu, bool *ok = nullptr);
qint32 GetStokRefIDByCinsi(const QString &Cinsi, bool *ok = nullptr);
// Stock code of the barcode's card; empty when none.
QString GetBar2StokNo(const QString &Barkod, bool *ok = nullptr);
// REFID = -1 unless exactly one movement has the id (also on failure);
// WithNames also fills STOK_KODU and CINSI from the stock card.
bool GetStokHareketAllOf(qint32 RefID, TStokHareketAllOf &Rec, bool WithNames);

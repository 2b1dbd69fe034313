// Rows of the company's tables as plain value records, handed from one
// window to another and filled by the shared readers. Field names are the
// column names; text fields keep at most their record's capacity. A fresh
// record holds empty texts, zeros, null dates and false.
#pragma once

#include "core/money.h"
#include "core/shorttext.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Record mode of an editor window.
enum TRECTYPE : int { NEW__ = 0, EDIT__ = 1, LOOK__ = 2, EDIT_BA = 3, EDIT_AB = 4, COPY_FT = 5 };

// Whether the offer and order editor works on offers or on orders.
enum TForm_Type : int { TEKLIF__ = 0, SPARIS__ = 1 };

// What an invoice header and a dispatch-note header share: the columns of
// cari_hareketleri_araci and cari_irsaliye that are alike.
struct TBelgeUstBlg {
    qint32 CHID = 0;
    qint32 CID = 0;  // -1: not found
    ShortText<1> KDV_DAHIL;
    ShortText<1> KAPALI_FATURI;
    ShortText<20> IRSALIYE_NO;
    QDate IRSALIYE_TARIHI;
    Money TOPLAM, AMBALAJ, AMBALAJ_ORAN, NAKLIYE, NAKLIYE_ORAN, SANDIK_PUL, SANDIK_PUL_ORAN,
        ISKONTO, ISKONTO_ORAN, ISKONTO2, ISKONTO2_ORAN, ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM;
    qint16 A_S = 0;  // 1, 2, -1, -2
    Money EKGIDER, EKGIDER_ORAN, PESINODENEN;
    ShortText<75> ACIKLAMA1;
    qint16 PTID = 0;
    ShortText<40> KEFIL_ADSOYAD;
    ShortText<15> KEFIL_TEL;
    ShortText<50> KEFIL_ADRES;
    ShortText<30> BANKA;
    ShortText<30> SUBE;
    ShortText<30> HESAP_NO;
    ShortText<75> HESAP_SAHIBI;
    QDate VADE_TARIHI;
    qint16 ODM_TURU = 0;
    qint32 CHRKT_GRP_ID = 0;
    qint32 CHID2 = 0;
    QDate KYTR;
    qint16 FTR = 0;
};

// Invoice header, a row of cari_hareketleri_araci.
struct TFaturaUstBlg : TBelgeUstBlg {
    ShortText<20> FATURA_NO;
    QDate FATURA_TARIHI;
    ShortText<5> FATURA_SAATI;
};

// Dispatch-note header, a row of cari_irsaliye.
struct TIrsUstBlg : TBelgeUstBlg {
    ShortText<1> IRS2FAT;  // mark of a note turned into an invoice
    QDate IRS2FAT_TARIHI;
    ShortText<5> IRSALIYE_SAATI;
};

// Account card, a row of cari_ustblg.
struct TCariValueAllOf {
    qint32 RCN = 0;
    ShortText<25> CARIKODU;
    ShortText<50> UNVANI;
    qint32 KART_DRM = 0;
    qint32 MGRP_ID = 0;
    ShortText<50> ADRES1;
    ShortText<50> ADRES2;
    ShortText<30> SEMT;
    ShortText<30> IL;
    ShortText<30> ILCE;
    ShortText<30> ULKE;
    ShortText<15> POSTAKODU;
    ShortText<15> FAKS;
    ShortText<15> TEL1;
    ShortText<15> TEL2;
    ShortText<15> GSM;
    ShortText<30> IADI_SOYADI;
    ShortText<30> IUNVAN;
    ShortText<35> EPOSTA;
    ShortText<40> WWW;
    ShortText<20> OZELKOD1;
    ShortText<20> OZELKOD2;
    ShortText<15> VERGI_NO;
    ShortText<29> VERGI_DR;
    ShortText<15> BANKA1_AD;
    ShortText<15> BANKA1_SB;
    ShortText<27> BANKA1_HES;
    ShortText<15> BANKA2_AD;
    ShortText<15> BANKA2_SB;
    ShortText<27> BANKA2_HES;
    ShortText<50> ACIKLAMA1;
    ShortText<50> ACIKLAMA2;
    QDate KART_TRH;
    bool FVR = false;
};

// Account code and title.
struct TCariValues {
    ShortText<25> CARIKODU;
    ShortText<50> UNVANI;
};

// Account address block of document headers.
struct TCariValues2 {
    qint32 RCN = 0;  // -1: not found
    ShortText<25> CARIKODU;
    ShortText<50> UNVANI;
    ShortText<50> ADRES1;
    ShortText<50> ADRES2;
    ShortText<30> IL;
    ShortText<30> ILCE;
    ShortText<15> VERGI_NO;
    ShortText<29> VERGI_DR;
};

// Account movement, a row of cari_hareketleri or cari_hareketleri_arsiv.
struct TCHareketValueAllOf {
    qint32 ID = 0;
    qint32 MRID = 0;  // account id
    QDate KTARIHI;
    ShortText<20> EVRAK_NO;
    QDate VADE_TARIHI;
    ShortText<16> CEK_DURUMU;
    ShortText<40> CIRO_EDEN;
    qint32 HAREKET_CINSI = 0;  // operation group
    qint16 HAREKET_TURU = 0;   // 1 debit, 2 credit
    ShortText<60> ACIKLAMA;
    ShortText<30> BANKA;
    ShortText<30> SUBE;
    ShortText<30> HESAP_NO;
    ShortText<70> HESAP_SAHIBI;
    Money MIKTAR;
    ShortText<30> BIRIM;
    Money BIRIM_FIYAT;
    Money TUTAR;
    ShortText<20> OZEL_KOD_1;
    ShortText<20> OZEL_KOD_2;
    ShortText<70> NOTLAR;
    qint32 CAHAID = 0;
    qint32 HAREKET_GRUP = 0;
    qint32 KASA_ID = 0;
    qint16 PTID = 0;
    qint32 FATURA_ID = 0;
    qint32 TAKS_OD_ID = 0;
    qint32 VDL_ID = 0;
    qint32 BANKA_ID = 0;
};

// Cheque or note given by the firm, a row of firma_cek.
struct TFirma_Cek {
    qint32 OTO_SN = 0;
    QDate VADE_TARIHI;
    QDate KAYIT_TARIHI;
    Money CEK_TUTARI;
    ShortText<40> BANKA_ADI;
    ShortText<40> BANKA_SUBESI;
    ShortText<30> HESAP_NUMARASI;
    ShortText<30> CEK_NUMARASI;
    ShortText<40> CEKI_ALAN;
    ShortText<15> CEK_DURUMU;
    ShortText<200> ACIKLAMA;
    ShortText<4> PARATURU;
    qint32 MODUL_ID = 0;  // -1 when the column is empty
    bool DRM = false;
};

// Cheque or note received from a customer, a row of musteri_cek.
struct TMusteri_Cek {
    qint32 OTO_SN = 0;
    bool CEK_CIROLU = false;
    ShortText<40> CIRO_EDEN;
    QDate VADE_TARIHI;
    QDate KAYIT_TARIHI;
    ShortText<40> KESIDECI;
    ShortText<15> CEK_TAKIP_NO;
    Money CEK_TUTARI;
    ShortText<30> CEK_NUMARASI;
    ShortText<40> HESAPSAHIBI;
    ShortText<30> BANKASI;
    ShortText<30> SUBESI;
    ShortText<30> HESAPNO;
    ShortText<20> CEK_DURUM;
    ShortText<30> TAHSIL_BANKA;
    ShortText<30> TAHSIL_SUBE;
    ShortText<40> KIME_CIRO;
    ShortText<200> ACIKLAMA;
    ShortText<4> PARATURU;
    qint32 MODUL_ID = 0;  // -1 when empty
    bool DRM = false;
};

// Stock card, a row of anastokgirisi.
struct TStokValueAllOf {
    qint32 REFID = 0;
    QString STOK_KODU, CINSI, BIRIMI, GRUBU, ACIKLAMA1, ACIKLAMA2;
    Money AFIY1, SFIY1, AFIY2, SFIY2, AFIY3, SFIY3;  // purchase and sale prices per currency
    bool AF_KDV_DAHIL = false;
    bool SF_KDV_DAHIL = false;
    Money KRITIK, KDV, ISKONTO;
    QString RESADI, OZELKOD1, OZELKOD2, RAFNO, GOZNO, SINIFI, BIRIMI2;
    Money BIRIMI2_CARPAN, BIRIMI2_BOLEN;
};

// Stock data of a document line.
struct TStokValue {
    QString STOK_KODU, CINSI, BIRIMI;
    Money AFIY1, SFIY1, AFIY2, SFIY2, AFIY3, SFIY3, KDV, ISKONTO;
    bool AF_KDV_DAHIL = false;
    bool SF_KDV_DAHIL = false;
    qint32 REFID = 0;  // -1: not found
    double MIKTAR = 0;  // set by the caller
    qint32 DEPO_ID = 0; // set by the caller
    QString BIRIMI2;
    Money BIRIMI2_CARPAN, BIRIMI2_BOLEN;
};

struct TStokValue2 {
    qint32 REFID = 0;  // -1: not found
    QString STOK_KODU, CINSI;
};

// Stock movement, a row of stokhareketi.
struct TStokHareketAllOf {
    qint32 REFID = 0;  // -1: not found
    qint32 STOK_REFID = 0;
    QString STOK_KODU, CINSI;  // from the stock card, on request
    QDate TARIHI;
    QString ISLEMYAPILAN, ACIKLAMA1, EVRAKNO;
    Money GIREN, CIKAN;
    QString BIRIMI;
    Money FIYAT, TUTAR, ISKONTO, KDV;
    QString OZELNO;
    Money ISK_TUT, KDV_TUT;
    QString MODUL;
    qint32 MODUL_ID = 0;
    qint16 PTID = 0;
    qint32 DEPO_ID = 0;
};

// A dispatch note chosen for invoicing.
struct TSelectIrsaliye {
    qint32 IRS_ID = 0;
    ShortText<20> IRSALIYE_NO;
    QDate IRSALIYE_TARIHI;
    qint32 CID = 0;
    qint32 A_S = 0;
};

// A delivered order line chosen for invoicing.
struct TSelectTeslimUrun {
    qint32 RID = 0;
    qint32 STOK_ID = 0;
    Money MIKTAR;
    Money NET_FIYAT;
    qint32 CID = 0;
    qint32 KDVOR = 0;  // VAT rate
    qint16 PTUR = 0;   // currency
    ShortText<30> BIRIM;
    qint32 DEPO_ID = 0;
    ShortText<30> SIPNO;
};

// Customer data of an offer or order.
struct TFirmaValueAllOf {
    qint32 RID = 0;
    QString CARINO, FIRMA, ILGILI, UNVAN, ADRES, ADRES2, TELEFON, FAKS, EPOSTA, WEB;
};

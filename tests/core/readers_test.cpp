// The shared readers over real company tables: found rows copied by name,
// each reader's "not found" marker, which fields keep the caller's values,
// and failures reported instead of taken for empty rows.
#include "core/readers.h"

#include "core/applog.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QFile>

namespace {

// Writes small rows into a company database and checks what the reader functions copy out of them
// into records. Each test inserts rows, calls a reader with a key that exists and usually with one
// that does not, and compares single fields. The true a reader returns means that its query ran,
// not that a row was found; a missing row shows in the record itself, as -1, 0 or emptied texts
// depending on the reader. Records are often filled beforehand with marker values, which tells a
// field left alone from one that was cleared. Errors open a prompt, so tests that provoke them
// queue answers in ScriptedPrompts first.
class Readers : public CompanyTest {};

} // namespace

TEST_F(Readers, InvoiceAndDispatchHeaders)
{
    exec("INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, FATURA_SAATI, "
         "TOPLAM, KDV, GENEL_TOPLAM, A_S, PTID, ACIKLAMA1, HESAP_SAHIBI, VADE_TARIHI, KYTR) VALUES "
         "(7, 15, 'F-001', '2024-03-05', '14:30', 100.125, 18.00005, 118.12505, -2, 3, 'Açıklama', "
         "'Ömer Şahin', '2024-04-05', NULL)");
    exec("INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT, IRS2FAT_TARIHI, IRSALIYE_SAATI, IRSALIYE_NO, "
         "TOPLAM) VALUES (8, 16, 'E', '2024-03-06', '09:15', 'I-9', 50)");

    TFaturaUstBlg f;
    ASSERT_TRUE(GetFaturaFields(7, f));
    EXPECT_EQ(f.CHID, 7);
    EXPECT_EQ(f.CID, 15);
    EXPECT_EQ(f.FATURA_NO.str(), QStringLiteral("F-001"));
    EXPECT_EQ(f.FATURA_TARIHI, QDate(2024, 3, 5));
    EXPECT_EQ(f.FATURA_SAATI.str(), QStringLiteral("14:30"));
    EXPECT_EQ(f.TOPLAM.raw(), 1001250);
    EXPECT_EQ(f.KDV.raw(), 180000);  // 18.00005: the tie goes to the even neighbour
    EXPECT_EQ(f.A_S, -2);
    EXPECT_EQ(f.PTID, 3);
    EXPECT_EQ(f.ACIKLAMA1.str(), QStringLiteral("Açıklama"));
    EXPECT_EQ(f.VADE_TARIHI, QDate(2024, 4, 5));
    // The NULL stored in KYTR comes back as an invalid value, and NAKLIYE, which the insert does
    // not name, reads as zero money.
    EXPECT_FALSE(f.KYTR.isValid());
    EXPECT_TRUE(f.NAKLIYE.isZero());

    // not found: only CID changes
    TFaturaUstBlg kept;
    kept.CHID = 99;
    kept.FATURA_NO = QStringLiteral("ELDE");
    kept.TOPLAM = Money::fromWhole(5);
    ASSERT_TRUE(GetFaturaFields(99, kept));
    EXPECT_EQ(kept.CID, -1);
    EXPECT_EQ(kept.CHID, 99);
    EXPECT_EQ(kept.FATURA_NO.str(), QStringLiteral("ELDE"));
    EXPECT_EQ(kept.TOPLAM, Money::fromWhole(5));

    TIrsUstBlg i;
    ASSERT_TRUE(GetIrsaliyeFields(8, i));
    EXPECT_EQ(i.CID, 16);
    EXPECT_EQ(i.IRS2FAT.str(), QStringLiteral("E"));
    EXPECT_EQ(i.IRS2FAT_TARIHI, QDate(2024, 3, 6));
    EXPECT_EQ(i.IRSALIYE_SAATI.str(), QStringLiteral("09:15"));
    EXPECT_EQ(i.IRSALIYE_NO.str(), QStringLiteral("I-9"));
    EXPECT_EQ(i.TOPLAM, Money::fromWhole(50));
    TIrsUstBlg none;
    none.IRSALIYE_NO = QStringLiteral("ELDE");
    // Key 7 exists as an invoice but not as a dispatch note, so a reader that looked in the
    // invoice table would be caught here.
    ASSERT_TRUE(GetIrsaliyeFields(7, none));
    EXPECT_EQ(none.CID, -1);
    EXPECT_EQ(none.IRSALIYE_NO.str(), QStringLiteral("ELDE"));
}

TEST_F(Readers, AccountCards)
{
    // Sixty letters that each take two bytes in UTF-8: the cut to 50 checked below therefore has
    // to count characters, not bytes.
    const QString title60 = QString(60, QChar(u'Ş'));
    exec(QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, IL, VERGI_NO, KART_TRH, FVR, MGRP_ID) "
                        "VALUES (15, 'C-15', '%1', 'İZMİR', '123', '2020-01-02', 1, 3)").arg(title60));
    // The doubled quote is SQL's escape, so the stored code is O'NEIL. Looking it up below shows
    // that a quote inside a key does not end the SQL text early.
    exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (16, 'O''NEIL', 'Tırnaklı')");

    // The field decides which key counts: for RCN the integer is used and the text ignored, for
    // CARIKODU the text is used. The last column is the RCN expected afterwards, where 0 means no
    // such card.
    struct Case { QString field, key; qint32 keyInt; qint32 rcn; };
    const Case cases[] = {
        {QStringLiteral("CARIKODU"), QStringLiteral("C-15"), 0, 15},
        {QStringLiteral("RCN"), QStringLiteral("yok sayılır"), 15, 15},
        {QStringLiteral("CARIKODU"), QStringLiteral("O'NEIL"), 0, 16},
        {QStringLiteral("CARIKODU"), QStringLiteral("YOK"), 0, 0},
    };
    for (const Case &c : cases) {
        TCariValueAllOf card;
        // Neither 77 nor the old address may survive, not even for the unknown code: this reader
        // resets the whole record, where GetFaturaFields changes only CID.
        card.RCN = 77;
        card.ADRES1 = QStringLiteral("eski");
        ASSERT_TRUE(GetCariFieldsAllOf(c.field, c.key, c.keyInt, card)) << c.key.toStdString();
        EXPECT_EQ(card.RCN, c.rcn) << c.key.toStdString();
        EXPECT_TRUE(card.ADRES1.isEmpty());
    }
    TCariValueAllOf card;
    GetCariFieldsAllOf(QStringLiteral("RCN"), {}, 15, card);
    EXPECT_EQ(card.UNVANI.str(), title60.left(50));
    EXPECT_EQ(card.IL.str(), QStringLiteral("İZMİR"));
    EXPECT_EQ(card.KART_TRH, QDate(2020, 1, 2));
    EXPECT_TRUE(card.FVR);
    EXPECT_EQ(card.MGRP_ID, 3);

    // a key column that is not a plain name is refused, never run
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        TCariValueAllOf refused;
        refused.RCN = 5;
        // The field name becomes part of the SQL text and cannot be bound like a value. Placed in
        // a WHERE clause, this one would make the condition true for every row.
        EXPECT_FALSE(GetCariFieldsAllOf(QStringLiteral("RCN=RCN OR 1"), {}, 1, refused));
        EXPECT_EQ(prompts.last().caption, QStringLiteral("GetCariFieldsAllOf"));
        // The refusal comes before the record is touched: RCN stays 5, while a lookup that merely
        // found nothing would have set it to 0.
        EXPECT_EQ(refused.RCN, 5);
    }

    TCariValues short1;
    ASSERT_TRUE(GetCariFields(16, short1));
    EXPECT_EQ(short1.CARIKODU.str(), QStringLiteral("O'NEIL"));
    EXPECT_EQ(short1.UNVANI.str(), QStringLiteral("Tırnaklı"));
    // The record still holds O'NEIL from the call before, so the empty texts show that a missing
    // card clears them. There is no id field to test here; empty texts are the only sign.
    ASSERT_TRUE(GetCariFields(404, short1));
    EXPECT_TRUE(short1.CARIKODU.isEmpty());
    EXPECT_TRUE(short1.UNVANI.isEmpty());

    TCariValues2 block;
    ASSERT_TRUE(GetCariFields2(15, block));
    EXPECT_EQ(block.RCN, 15);
    EXPECT_EQ(block.VERGI_NO.str(), QStringLiteral("123"));
    TCariValues2 missing;
    missing.UNVANI = QStringLiteral("elde");
    // GetCariFields2 marks a missing card the other way round: RCN becomes -1 and the remaining
    // fields keep what the caller had.
    ASSERT_TRUE(GetCariFields2(404, missing));
    EXPECT_EQ(missing.RCN, -1);
    EXPECT_EQ(missing.UNVANI.str(), QStringLiteral("elde"));
}

TEST_F(Readers, MovementsLiveAndArchived)
{
    const QString owner75 = QString(75, QLatin1Char('h'));
    exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_TURU, TUTAR, PTID, "
                        "HESAP_SAHIBI, BANKA_ID) VALUES (3, 15, '2024-01-31', 2, 1234.5, 1, '%1', 9)").arg(owner75));
    // The same ID 3 is in both tables with a different MRID, 15 live and 16 archived, so the
    // result shows which table the last argument selected.
    exec("INSERT INTO cari_hareketleri_arsiv (ID, MRID, KTARIHI, HAREKET_TURU, TUTAR, PTID) "
         "VALUES (3, 16, '2023-12-31', 1, 10, 2)");
    TCHareketValueAllOf m;
    ASSERT_TRUE(GetCHareketFieldsAllOf(3, m, false));
    EXPECT_EQ(m.MRID, 15);
    EXPECT_EQ(m.KTARIHI, QDate(2024, 1, 31));
    EXPECT_EQ(m.HAREKET_TURU, 2);
    EXPECT_EQ(m.TUTAR, Money::fromDouble(1234.5));
    EXPECT_EQ(m.HESAP_SAHIBI.str(), owner75.left(70));  // the record holds 70 of the column's 75
    EXPECT_EQ(m.BANKA_ID, 9);
    ASSERT_TRUE(GetCHareketFieldsAllOf(3, m, true));
    EXPECT_EQ(m.MRID, 16);
    EXPECT_EQ(m.PTID, 2);
    // The archived row has no holder, and the record was full from the live read; an empty text
    // here means that nothing leaked over from the earlier row.
    EXPECT_TRUE(m.HESAP_SAHIBI.isEmpty());
}

TEST_F(Readers, Cheques)
{
    exec("INSERT INTO firma_cek (OTO_SN, CEK_TUTARI, CEKI_ALAN, PARATURU, MODUL_ID, DRM) "
         "VALUES (1, 250.75, 'Ali', 'TL', NULL, 1)");
    exec("INSERT INTO firma_cek (OTO_SN, MODUL_ID) VALUES (2, 44)");
    exec("INSERT INTO musteri_cek (OTO_SN, CEK_CIROLU, KESIDECI, CEK_TUTARI, MODUL_ID) "
         "VALUES (5, 1, 'Veli', 99.99, NULL)");
    struct Case { qint32 sn; qint32 modul; };
    // MODUL_ID is -1 both for cheque 1, whose column is NULL, and for cheque 404, which does not
    // exist. The marker alone therefore cannot tell a caller whether the cheque is there.
    for (const Case &c : {Case{1, -1}, Case{2, 44}, Case{404, -1}}) {
        TFirma_Cek cek;
        cek.ACIKLAMA = QStringLiteral("eski");
        ASSERT_TRUE(GetFirmaCekFields(c.sn, cek));
        EXPECT_EQ(cek.MODUL_ID, c.modul) << c.sn;
        EXPECT_TRUE(cek.ACIKLAMA.isEmpty());
    }
    TFirma_Cek cek;
    GetFirmaCekFields(1, cek);
    EXPECT_EQ(cek.CEK_TUTARI, Money::fromDouble(250.75));
    EXPECT_EQ(cek.CEKI_ALAN.str(), QStringLiteral("Ali"));
    EXPECT_TRUE(cek.DRM);
    TMusteri_Cek mc;
    ASSERT_TRUE(GetMusteriCekFields(5, mc));
    EXPECT_EQ(mc.MODUL_ID, -1);
    EXPECT_TRUE(mc.CEK_CIROLU);
    EXPECT_EQ(mc.KESIDECI.str(), QStringLiteral("Veli"));
    EXPECT_EQ(mc.CEK_TUTARI.raw(), 999900);
}

TEST_F(Readers, StockCardsAndMovements)
{
    exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, AFIY1, SFIY2, KDV, SF_KDV_DAHIL, "
         "BIRIMI2, BIRIMI2_CARPAN, KRITIK) VALUES (1, 'S1', 'Vida', 'ADET', 1.5, 2.25, 18, 1, 'KOLİ', NULL, 5)");
    // the unique index normally keeps codes apart; without it the readers
    // still refuse to pick one of two cards
    exec("DROP INDEX anastokgirisi_IX_STOK_KODU");
    // Both cards share the code and also the name, so the lookups by code and by name each meet
    // two candidates.
    exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI) VALUES (2, 'ÇİFT', 'Somun')");
    exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI) VALUES (3, 'ÇİFT', 'Somun')");
    exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO) VALUES (1, '8690001')");
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, TUTAR, PTID, DEPO_ID, MODUL) "
         "VALUES (10, 1, '2024-02-01', 12, 0, 18, 1, 2, 'FAT')");

    TStokValueAllOf all;
    ASSERT_TRUE(GetStokFieldsAllOf(QStringLiteral("STOK_KODU"), QStringLiteral("S1"), 0, all));
    EXPECT_EQ(all.REFID, 1);
    EXPECT_EQ(all.CINSI, QStringLiteral("Vida"));
    EXPECT_EQ(all.AFIY1, Money::fromDouble(1.5));
    EXPECT_EQ(all.SFIY2, Money::fromDouble(2.25));
    EXPECT_TRUE(all.SF_KDV_DAHIL);
    EXPECT_EQ(all.BIRIMI2, QStringLiteral("KOLİ"));
    EXPECT_TRUE(all.BIRIMI2_CARPAN.isZero());  // an empty column reads as 0
    // first row of a duplicate code, in key order
    ASSERT_TRUE(GetStokFieldsAllOf(QStringLiteral("STOK_KODU"), QStringLiteral("ÇİFT"), 0, all));
    EXPECT_EQ(all.REFID, 2);
    // The record still holds card 2. A missing card sets REFID to 0 in this reader and empties the
    // texts, unlike GetStokValue and GetStokValue2, which use -1 and keep them.
    ASSERT_TRUE(GetStokFieldsAllOf(QStringLiteral("REFID"), {}, 404, all));
    EXPECT_EQ(all.REFID, 0);
    EXPECT_TRUE(all.STOK_KODU.isEmpty());

    TStokValue v;
    // Quantity and depot belong to the caller: the card does not supply them, and they must
    // survive even a successful read.
    v.MIKTAR = 3;
    v.DEPO_ID = 2;
    ASSERT_TRUE(GetStokValue(QStringLiteral("S1"), v));
    EXPECT_EQ(v.REFID, 1);
    EXPECT_EQ(v.KDV, Money::fromWhole(18));
    EXPECT_EQ(v.MIKTAR, 3.0);
    EXPECT_EQ(v.DEPO_ID, 2);
    TStokValue dup;
    dup.CINSI = QStringLiteral("elde");
    // With two cards of one code this reader takes neither and answers as if none existed, while
    // GetStokFieldsAllOf above returned the first of the same pair.
    ASSERT_TRUE(GetStokValue(QStringLiteral("ÇİFT"), dup));
    EXPECT_EQ(dup.REFID, -1);
    EXPECT_EQ(dup.CINSI, QStringLiteral("elde"));

    TStokValue2 v2;
    ASSERT_TRUE(GetStokValue2(3, v2));
    EXPECT_EQ(v2.STOK_KODU, QStringLiteral("ÇİFT"));
    // After a miss the code of the previous card is still in the record, so a caller that reuses
    // one must look at REFID before trusting the other fields.
    ASSERT_TRUE(GetStokValue2(404, v2));
    EXPECT_EQ(v2.REFID, -1);
    EXPECT_EQ(v2.STOK_KODU, QStringLiteral("ÇİFT"));

    // Each key is tried once as a code and once as a name. S1 gives 1 and -1, Vida gives -1 and 1,
    // and the doubled ÇİFT and Somun give -1 both ways.
    struct RefCase { QString key; qint32 byCode; qint32 byName; };
    for (const RefCase &c : {RefCase{QStringLiteral("S1"), 1, -1}, RefCase{QStringLiteral("ÇİFT"), -1, -1},
                             RefCase{QStringLiteral("Vida"), -1, 1}, RefCase{QStringLiteral("Somun"), -1, -1}}) {
        // Starts as false so that the readers have to set it. An id of -1 with ok true means no
        // single matching card; with ok false the query itself failed.
        bool ok = false;
        EXPECT_EQ(GetStokRefID(c.key, &ok), c.byCode) << c.key.toStdString();
        EXPECT_TRUE(ok);
        EXPECT_EQ(GetStokRefIDByCinsi(c.key, &ok), c.byName) << c.key.toStdString();
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(GetBar2StokNo(QStringLiteral("8690001")), QStringLiteral("S1"));
    EXPECT_EQ(GetBar2StokNo(QStringLiteral("000")), QString());

    TStokHareketAllOf h;
    // The last argument asks for the card's code and name as well. Without it STOK_KODU stays
    // empty although card 1 exists.
    ASSERT_TRUE(GetStokHareketAllOf(10, h, false));
    EXPECT_EQ(h.STOK_REFID, 1);
    EXPECT_EQ(h.GIREN, Money::fromWhole(12));
    EXPECT_EQ(h.DEPO_ID, 2);
    EXPECT_EQ(h.MODUL, QStringLiteral("FAT"));
    EXPECT_TRUE(h.STOK_KODU.isEmpty());
    ASSERT_TRUE(GetStokHareketAllOf(10, h, true));
    EXPECT_EQ(h.STOK_KODU, QStringLiteral("S1"));
    EXPECT_EQ(h.CINSI, QStringLiteral("Vida"));
    // a movement whose card is gone: its names come back empty
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI) VALUES (11, 404, '2024-02-02')");
    // The movement must still be found without its card, so a join that drops unmatched rows would
    // fail here. The record held S1 and Vida before, which shows that the names are overwritten.
    ASSERT_TRUE(GetStokHareketAllOf(11, h, true));
    EXPECT_EQ(h.REFID, 11);
    EXPECT_TRUE(h.STOK_KODU.isEmpty());
    EXPECT_TRUE(h.CINSI.isEmpty());
    TStokHareketAllOf none;
    none.EVRAKNO = QStringLiteral("elde");
    ASSERT_TRUE(GetStokHareketAllOf(404, none, true));
    EXPECT_EQ(none.REFID, -1);
    EXPECT_EQ(none.EVRAKNO, QStringLiteral("elde"));
}

TEST_F(Readers, EngineErrorsAreReportedNotTakenForEmptyRows)
{
    exec("DROP TABLE cari_hareketleri_araci");
    exec("DROP TABLE anastokgirisi");
    exec("DROP TABLE stokhareketi");
    ScriptedPrompts prompts;
    // One answer for each of the five failing reads below.
    for (int i = 0; i < 5; ++i)
        prompts.answer(prompt::Ok);

    TFaturaUstBlg f;
    f.CID = 15;
    EXPECT_FALSE(GetFaturaFields(7, f));
    // An error leaves the same -1 as a missing invoice, so only the returned false separates the
    // two cases.
    EXPECT_EQ(f.CID, -1);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("GetFaturaFields"));
    // The prompt text carries the failed statement after a fixed separator, which the test matches
    // literally.
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("\r\r\nSELECT CHID, CID")));

    TStokValueAllOf s;
    EXPECT_FALSE(GetStokFieldsAllOf(QStringLiteral("REFID"), {}, 1, s));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("GetStokFieldsAllOf"));

    // Starts as true, so the false below must come from the reader.
    bool ok = true;
    EXPECT_EQ(GetStokRefID(QStringLiteral("S1"), &ok), -1);
    EXPECT_FALSE(ok);

    // The barcode table was not dropped; the lookup fails because the stock code it returns is
    // held by the dropped card table.
    EXPECT_EQ(GetBar2StokNo(QStringLiteral("8690001"), &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("GetBar2StokNo"));
    // This reader ends its message with the barcode it was asked for, where GetFaturaFields gives
    // the SQL.
    EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("\r\r\n8690001")));

    TStokHareketAllOf h;
    h.REFID = 10;
    EXPECT_FALSE(GetStokHareketAllOf(10, h, false));
    EXPECT_EQ(h.REFID, -1);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("GetStokHareketAllOf"));

    // the stock readers also leave a line in the month's application log
    QStringList lines;
    ReadAppLog(lines, applog::fileNameFor(QDateTime::currentDateTime()));
    // Five reads failed but three lines are expected: GetFaturaFields and GetStokRefID leave none.
    // The lines stand in the order of the calls.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Mesaj:GetStokFieldsAllOf>")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Mesaj:GetBar2StokNo>")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  8690001")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("Mesaj:GetStokHareketAllOf>")));
}

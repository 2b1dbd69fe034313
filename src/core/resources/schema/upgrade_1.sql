-- Step 1 of the company schema: the covering indexes the balance sums read
-- through (by account, currency and side; by stock card, warehouse and
-- currency), so that one balance stays fast over a million movements.
-- Companies opened by earlier programs may have them under these names
-- already, hence the names as written and IF NOT EXISTS.
CREATE INDEX IF NOT EXISTS IX_cari_hareketleri_bakiye ON cari_hareketleri (MRID, PTID, HAREKET_TURU, KTARIHI, TUTAR);
CREATE INDEX IF NOT EXISTS IX_cari_taksitler_bakiye ON cari_taksitler (CRID, PTID, HAREKET_TURU, HAREKET_CINSI, TAKSIT_TARIH, TAKSIT_TUTAR);
CREATE INDEX IF NOT EXISTS IX_stokhareketi_miktar ON stokhareketi (STOK_REFID, DEPO_ID, PTID);

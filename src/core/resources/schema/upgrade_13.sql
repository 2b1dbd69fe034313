-- Step 13 of the company schema: a payment of a term record found with its
-- movements (TAKS_OD_ID) and their cash rows (CRHID), so that removing or
-- restoring one payment reads no whole book.
CREATE INDEX IF NOT EXISTS IX_cari_hareketleri_taks_od ON cari_hareketleri (TAKS_OD_ID);
CREATE INDEX IF NOT EXISTS IX_Kasam_crhid ON Kasam (CRHID);

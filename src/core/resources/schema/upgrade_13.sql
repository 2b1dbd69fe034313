-- Step 13 of the company schema: a due-dated payment removed with its
-- account movement and the cash row that movement posted, found through
-- indexes on the links instead of a pass over each book.
CREATE INDEX IF NOT EXISTS IX_cari_hareketleri_taks_od ON cari_hareketleri (TAKS_OD_ID);
CREATE INDEX IF NOT EXISTS IX_Kasam_crhid ON Kasam (CRHID);

-- Step 10 of the company schema: the cheques due on one day (the start-up
-- alert page, the due-cheque lists and reports, the tracking window's due
-- counts) found through an index on the due date of each book.
CREATE INDEX IF NOT EXISTS IX_firma_cek_vade ON firma_cek (VADE_TARIHI);
CREATE INDEX IF NOT EXISTS IX_musteri_cek_vade ON musteri_cek (VADE_TARIHI);

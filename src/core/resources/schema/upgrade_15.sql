-- Step 15 of the company schema: the recorded movements of a few days read
-- with their footer sums from one index by date, without reading the book.
CREATE INDEX IF NOT EXISTS IX_cari_hareketleri_tarih ON cari_hareketleri (KTARIHI, MRID, HAREKET_CINSI, PTID, HAREKET_TURU, TUTAR);

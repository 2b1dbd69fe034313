-- Step 14 of the company schema: an invoice found with every row it owns
-- (its payments and movements, dispatch-note links, deliveries) and the
-- invoice list read by date, without reading whole books.
CREATE INDEX IF NOT EXISTS IX_cari_hareketleri_fatura ON cari_hareketleri (FATURA_ID);
CREATE INDEX IF NOT EXISTS IX_irs2fat_fat ON irs2fat (FAT_ID);
CREATE INDEX IF NOT EXISTS IX_irs2fat_irs ON irs2fat (IRS_ID);
CREATE INDEX IF NOT EXISTS IX_DTeslim_fatura ON DTeslim (FATURAID);
CREATE INDEX IF NOT EXISTS IX_cari_hareketleri_araci_tarih ON cari_hareketleri_araci (FATURA_TARIHI);

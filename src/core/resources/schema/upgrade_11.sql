-- Step 11 of the company schema: the stock movement browser's count and
-- its receipt and issue totals read through indexes covering the joined
-- keys, both quantities and the amount: one by card for the whole book,
-- one by date for a period.
CREATE INDEX IF NOT EXISTS IX_stokhareketi_toplam ON stokhareketi (STOK_REFID, PTID, DEPO_ID, GIREN, CIKAN, TUTAR);
CREATE INDEX IF NOT EXISTS IX_stokhareketi_tarih_toplam ON stokhareketi (TARIHI, STOK_REFID, PTID, DEPO_ID, GIREN, CIKAN, TUTAR);

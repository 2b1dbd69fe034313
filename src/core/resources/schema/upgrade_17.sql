-- Step 17 of the company schema: an account's statement read in its order
-- (date, then id, which every index ends in) through an index by account
-- and date, so that its running balance is summed as the rows come and the
-- first page is read without the rest.
CREATE INDEX IF NOT EXISTS IX_cari_hareketleri_ekstre ON cari_hareketleri (MRID, KTARIHI);

-- Step 6 of the company schema. The bank book's day and its totals read
-- banka by date: without an index on it they read the whole book. And the
-- cash book's day sums and description list are rebuilt from Kasam once:
-- earlier imports could write amounts beyond the range, which left the sums
-- wrong for good after those rows were deleted. The program rebuilds them
-- the same way whenever its check at company open finds them off.
CREATE INDEX IF NOT EXISTS IX_banka_tarih ON banka (TARIH);
DELETE FROM cash_day_totals;
DELETE FROM cash_descriptions;
INSERT INTO cash_day_totals (DAY, NET_TL, NET_EUR, NET_USD) SELECT TARIH, SUM(CAST(ROUND(COALESCE(GELIR_TL, 0) * 10000) AS INTEGER) - CAST(ROUND(COALESCE(GIDER_TL, 0) * 10000) AS INTEGER)), SUM(CAST(ROUND(COALESCE(GELUR_DM, 0) * 10000) AS INTEGER) - CAST(ROUND(COALESCE(GIDER_DM, 0) * 10000) AS INTEGER)), SUM(CAST(ROUND(COALESCE(GELIR_USD, 0) * 10000) AS INTEGER) - CAST(ROUND(COALESCE(GIDER_USD, 0) * 10000) AS INTEGER)) FROM Kasam WHERE TARIH IS NOT NULL GROUP BY TARIH;
INSERT INTO cash_descriptions (ACIKLAMA, ROW_COUNT) SELECT substr(ACIKLAMA, 1, 100), COUNT(*) FROM Kasam WHERE ACIKLAMA IS NOT NULL GROUP BY substr(ACIKLAMA, 1, 100);

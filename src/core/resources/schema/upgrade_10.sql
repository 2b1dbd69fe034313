-- Step 10 of the company schema. The stock sums of every card (the
-- browser's balance column, the balance and value reports by currency,
-- warehouse and period) read from one index holding every column they
-- add or test, in place of step 9's, which left the reports a lookup in
-- the table for each of a million movements. And a scanned barcode finds
-- its card through an index on the barcode: the table's key starts with
-- the card, so the look-up read every card's barcodes.
DROP INDEX IF EXISTS IX_stokhareketi_bakiye;
CREATE INDEX IF NOT EXISTS IX_stokhareketi_toplam ON stokhareketi (STOK_REFID, PTID, DEPO_ID, TARIHI, GIREN, CIKAN, TUTAR);
CREATE INDEX IF NOT EXISTS IX_anastokgirisi_bar_barkod ON anastokgirisi_bar (BARKODNO);

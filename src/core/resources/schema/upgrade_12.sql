-- Step 12 of the company schema: a scanned barcode finds its card through
-- an index on the barcode; the table's key starts with the card, so the
-- look-up read every card's barcodes.
CREATE INDEX IF NOT EXISTS IX_anastokgirisi_bar_barkod ON anastokgirisi_bar (BARKODNO);

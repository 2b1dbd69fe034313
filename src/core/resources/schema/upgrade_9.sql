-- Step 9 of the company schema: the stock balance of every card (the stock
-- browser's balance column, its balance reports) read through an index
-- covering the card and both quantities, beside the balance indexes of
-- step 1.
CREATE INDEX IF NOT EXISTS IX_stokhareketi_bakiye ON stokhareketi (STOK_REFID, GIREN, CIKAN);

-- Step 19 of the company schema: the term-records list walks the cards in
-- order and looks up each card's items; an index by header, side, currency
-- and due date (and kind) finds only the items its filter keeps, so that
-- its first page and the count of its first pages read no item the filter
-- drops, however large the book (this month's items were read one table
-- row at a time among every item of each card).
CREATE INDEX IF NOT EXISTS IX_cari_taksitler_liste ON cari_taksitler (CHID, HAREKET_TURU, PTID, TAKSIT_TARIH, HAREKET_CINSI);

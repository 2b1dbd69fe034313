-- Step 16 of the company schema: the dispatch-note list read by date, as
-- the invoice list is, without reading every note.
CREATE INDEX IF NOT EXISTS IX_cari_irsaliye_tarih ON cari_irsaliye (IRSALIYE_TARIHI);

-- Step 2 of the company schema: the links to a cash-book row (the account
-- movement's KASA_ID, the bank row's MODUL_ID), so that renumbering a cash
-- row carries its links along without reading every movement.
CREATE INDEX IF NOT EXISTS IX_cari_hareketleri_kasa ON cari_hareketleri (KASA_ID);
CREATE INDEX IF NOT EXISTS IX_banka_modul ON banka (MODUL, MODUL_ID);

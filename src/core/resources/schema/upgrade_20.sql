-- Step 20 of the company schema: a distribution marks the payments it
-- writes, so that a rerun knows a card it paid for the period by the mark,
-- whatever the currency symbols have become since. Earlier versions knew
-- them by their description, "Ödeme Türü " and the symbol ("Ödeme Türü"
-- alone with an empty symbol); those payments are marked here once.
ALTER TABLE personel_alt ADD COLUMN DISTRIBUTED BOOLEAN NOT NULL DEFAULT 0 CHECK (DISTRIBUTED IN (0, 1));
ALTER TABLE personel_arsiv ADD COLUMN DISTRIBUTED BOOLEAN NOT NULL DEFAULT 0 CHECK (DISTRIBUTED IN (0, 1));
UPDATE personel_alt SET DISTRIBUTED = 1 WHERE ACIKLAMA = 'Ödeme Türü' OR substr(ACIKLAMA, 1, 11) = 'Ödeme Türü ';
UPDATE personel_arsiv SET DISTRIBUTED = 1 WHERE ACIKLAMA = 'Ödeme Türü' OR substr(ACIKLAMA, 1, 11) = 'Ödeme Türü ';

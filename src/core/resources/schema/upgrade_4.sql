-- Step 4 of the company schema: saved report queries keep their whole
-- condition and names text. SQL and TURLER are declared 50 characters wide,
-- but a condition over a few types is longer, and one cut to the width is
-- no longer valid SQL; only the group and the name stay cut to theirs.
DROP TRIGGER IF EXISTS kullanicitanimlari_cut_insert;
DROP TRIGGER IF EXISTS kullanicitanimlari_cut_update;
CREATE TRIGGER kullanicitanimlari_cut_insert AFTER INSERT ON kullanicitanimlari WHEN length(NEW.GRUP) > 10 OR length(NEW.ISIM) > 30 BEGIN UPDATE kullanicitanimlari SET GRUP = substr(GRUP, 1, 10), ISIM = substr(ISIM, 1, 30) WHERE rowid = NEW.rowid; END;
CREATE TRIGGER kullanicitanimlari_cut_update AFTER UPDATE OF GRUP, ISIM ON kullanicitanimlari WHEN length(NEW.GRUP) > 10 OR length(NEW.ISIM) > 30 BEGIN UPDATE kullanicitanimlari SET GRUP = substr(GRUP, 1, 10), ISIM = substr(ISIM, 1, 30) WHERE rowid = NEW.rowid; END;

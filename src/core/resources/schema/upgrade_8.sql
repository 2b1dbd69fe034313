-- Step 8 of the company schema. Kasam keeps a description to its first 100
-- characters, and the description list must count it under that same
-- text: keyed on the whole typed text, two rows alike in their first 100
-- characters collided in the list and the second row was refused. The
-- list is counted again under the kept text.
DROP TRIGGER IF EXISTS cash_descriptions_insert;
DROP TRIGGER IF EXISTS cash_descriptions_delete;
DROP TRIGGER IF EXISTS cash_descriptions_update;
DELETE FROM cash_descriptions;
INSERT INTO cash_descriptions (ACIKLAMA, ROW_COUNT) SELECT substr(ACIKLAMA, 1, 100), COUNT(*) FROM Kasam WHERE ACIKLAMA IS NOT NULL GROUP BY substr(ACIKLAMA, 1, 100);
CREATE TRIGGER cash_descriptions_insert AFTER INSERT ON Kasam WHEN NEW.ACIKLAMA IS NOT NULL BEGIN INSERT INTO cash_descriptions (ACIKLAMA, ROW_COUNT) VALUES (substr(NEW.ACIKLAMA, 1, 100), 1) ON CONFLICT (ACIKLAMA) DO UPDATE SET ROW_COUNT = ROW_COUNT + 1; END;
CREATE TRIGGER cash_descriptions_delete AFTER DELETE ON Kasam WHEN OLD.ACIKLAMA IS NOT NULL BEGIN UPDATE cash_descriptions SET ROW_COUNT = ROW_COUNT - 1 WHERE ACIKLAMA = substr(OLD.ACIKLAMA, 1, 100); DELETE FROM cash_descriptions WHERE ACIKLAMA = substr(OLD.ACIKLAMA, 1, 100) AND ROW_COUNT <= 0; END;
CREATE TRIGGER cash_descriptions_update AFTER UPDATE OF ACIKLAMA ON Kasam WHEN substr(OLD.ACIKLAMA, 1, 100) IS NOT substr(NEW.ACIKLAMA, 1, 100) BEGIN UPDATE cash_descriptions SET ROW_COUNT = ROW_COUNT - 1 WHERE ACIKLAMA = substr(OLD.ACIKLAMA, 1, 100); DELETE FROM cash_descriptions WHERE ACIKLAMA = substr(OLD.ACIKLAMA, 1, 100) AND ROW_COUNT <= 0; INSERT INTO cash_descriptions (ACIKLAMA, ROW_COUNT) SELECT substr(NEW.ACIKLAMA, 1, 100), 1 WHERE NEW.ACIKLAMA IS NOT NULL ON CONFLICT (ACIKLAMA) DO UPDATE SET ROW_COUNT = ROW_COUNT + 1; END;

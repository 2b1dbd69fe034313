-- Step 7 of the company schema: the stock card windows stored the texts a
-- card or its opening movement leaves empty as NULL until now, after step 5
-- had already turned the earlier ones into ''. They store '' now; this
-- turns the NULLs written meanwhile into '' as well.
UPDATE anastokgirisi SET BIRIMI2 = '' WHERE BIRIMI2 IS NULL;
UPDATE anastokgirisi SET RESADI = '' WHERE RESADI IS NULL;
UPDATE anastokgirisi SET SINIFI = '' WHERE SINIFI IS NULL;
UPDATE stokhareketi SET ISLEMYAPILAN = '' WHERE ISLEMYAPILAN IS NULL;
UPDATE stokhareketi SET EVRAKNO = '' WHERE EVRAKNO IS NULL;
UPDATE stokhareketi SET OZELNO = '' WHERE OZELNO IS NULL;
UPDATE stokhareketi SET BIRIMI2 = '' WHERE BIRIMI2 IS NULL;

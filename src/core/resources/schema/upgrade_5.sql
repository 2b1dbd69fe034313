-- Step 5 of the company schema: texts that earlier versions stored as NULL
-- where the column holds an empty text. The books are written by one
-- library now, which never stores a NULL text; rows written before keep
-- working in comparisons (a NULL never equals '') once they hold ''.
UPDATE Kasam SET SIRA_NO = '' WHERE SIRA_NO IS NULL;
UPDATE Turler SET CINSI = '' WHERE CINSI IS NULL;
UPDATE cari_hareketleri SET EVRAK_NO = '' WHERE EVRAK_NO IS NULL;
UPDATE cari_hareketleri SET CEK_DURUMU = '' WHERE CEK_DURUMU IS NULL;
UPDATE cari_hareketleri SET CIRO_EDEN = '' WHERE CIRO_EDEN IS NULL;
UPDATE cari_hareketleri SET ACIKLAMA = '' WHERE ACIKLAMA IS NULL;
UPDATE cari_hareketleri SET BANKA = '' WHERE BANKA IS NULL;
UPDATE cari_hareketleri SET SUBE = '' WHERE SUBE IS NULL;
UPDATE cari_hareketleri SET HESAP_NO = '' WHERE HESAP_NO IS NULL;
UPDATE cari_hareketleri SET HESAP_SAHIBI = '' WHERE HESAP_SAHIBI IS NULL;
UPDATE cari_hareketleri SET BIRIM = '' WHERE BIRIM IS NULL;
UPDATE cari_hareketleri SET OZEL_KOD_1 = '' WHERE OZEL_KOD_1 IS NULL;
UPDATE cari_hareketleri SET OZEL_KOD_2 = '' WHERE OZEL_KOD_2 IS NULL;
UPDATE cari_hareketleri SET NOTLAR = '' WHERE NOTLAR IS NULL;
UPDATE personel_alt SET ACIKLAMA = '' WHERE ACIKLAMA IS NULL;
UPDATE anastokgirisi SET BIRIMI2 = '' WHERE BIRIMI2 IS NULL;
UPDATE anastokgirisi SET RESADI = '' WHERE RESADI IS NULL;
UPDATE anastokgirisi SET SINIFI = '' WHERE SINIFI IS NULL;
UPDATE stokhareketi SET ISLEMYAPILAN = '' WHERE ISLEMYAPILAN IS NULL;
UPDATE stokhareketi SET EVRAKNO = '' WHERE EVRAKNO IS NULL;
UPDATE stokhareketi SET OZELNO = '' WHERE OZELNO IS NULL;
UPDATE stokhareketi SET BIRIMI2 = '' WHERE BIRIMI2 IS NULL;

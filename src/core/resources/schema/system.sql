-- The shared tables of the data root: companies, users, their rights and
-- their access to companies. Same neutral dialect as company.sql; columns
-- keep the order that positional inserts rely on. The user id and the
-- company code are keys, so that two creations at once cannot give out one
-- user id or register one company number twice.
CREATE TABLE Kblg (KOD CHAR(10) NOT NULL, AD CHAR(30), PRIMARY KEY (KOD));
CREATE TABLE Users (UserID INTEGER NOT NULL, UserName CHAR(50), UserPass CHAR(32), Aciklama CHAR(100), Pasif BOOLEAN, Admin BOOLEAN, PRIMARY KEY (UserID));
CREATE TABLE ref_Users (REC_ID INTEGER);
CREATE TABLE UserRights (User_ID INTEGER NOT NULL, FormName CHAR(25) NOT NULL, Enterx BOOLEAN, Insx BOOLEAN, Delx BOOLEAN, Updx BOOLEAN, Repx BOOLEAN, PRIMARY KEY (User_ID, FormName));
CREATE TABLE UserForms (FormName CHAR(25) NOT NULL, PRIMARY KEY (FormName));
CREATE TABLE users2kblg (RID AUTOINC, USERID INTEGER, KOD CHAR(10), PRIMARY KEY (RID));
CREATE INDEX IX_USERID ON users2kblg (USERID);
INSERT INTO ref_Users (REC_ID) VALUES (0);
INSERT INTO UserForms (FormName) VALUES ('ayarlar');
INSERT INTO UserForms (FormName) VALUES ('banka');
INSERT INTO UserForms (FormName) VALUES ('cari');
INSERT INTO UserForms (FormName) VALUES ('cari_hareket');
INSERT INTO UserForms (FormName) VALUES ('cek');
INSERT INTO UserForms (FormName) VALUES ('fatura');
INSERT INTO UserForms (FormName) VALUES ('kasa');
INSERT INTO UserForms (FormName) VALUES ('kayit_sihirbazi');
INSERT INTO UserForms (FormName) VALUES ('kurtakip');
INSERT INTO UserForms (FormName) VALUES ('notlar');
INSERT INTO UserForms (FormName) VALUES ('personel');
INSERT INTO UserForms (FormName) VALUES ('tanimlar');
INSERT INTO UserForms (FormName) VALUES ('vadeli_islemler');
INSERT INTO UserForms (FormName) VALUES ('veriaktar');
INSERT INTO UserForms (FormName) VALUES ('yeni_stok_hareketi');
INSERT INTO UserForms (FormName) VALUES ('yeni_stok_karti');
INSERT INTO UserForms (FormName) VALUES ('ts_teklif');
INSERT INTO UserForms (FormName) VALUES ('ts_siparis');

// Company work done from the login window before anyone logs in: rename,
// delete after a zip copy, table maintenance, a copy of the program folder
// and the choice of the backup folder. The operations are plain functions
// without windows; the dialogs (company_maintenance_dialogs.h) call them.
//
// Deleting and packing need the company to themselves: they hold the
// company database exclusively while they work and are refused while any
// other program has it open.
#pragma once
#include "core/backup.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// The company database held exclusively for as long as the object lives.
class ExclusiveCompany {
public:
    explicit ExclusiveCompany(const QString &companyDir);
    ~ExclusiveCompany();
    ExclusiveCompany(const ExclusiveCompany &) = delete;
    ExclusiveCompany &operator=(const ExclusiveCompany &) = delete;
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QSqlDatabase connection() const;
    void release();

private:
    QString m_name;
    QString m_error;
    bool m_ok = false;
};

// The refusal shown when another program has the company open.
void SirketKullanimdaUyarisi();

// Rename: apostrophes removed and trimmed; false when empty (after the
// warning) or after a failure reported as "Rename".
bool SirketAdiDegistir(const QString &kod, QString &yeniAd);

// The administrator's name and digest (empty when there is none); false
// after a failure reported as "GetAdminInf".
bool GetAdminInf(QString &name, QString &digest);

// program folder + "Private$/deleted_" + code + "_dd_hh_nn.zip"
QString SilmeKopyasiYolu(const QString &programDir, const QString &kod, const QDateTime &when);

enum class SilmeSonucu { Silindi, Kullanimda, ZipHatasi, KlasorHatasi, KayitHatasi };
// Zips the company folder into the deletion copy (when the folder exists),
// removes the folder only once the zip is complete, then the Kblg row.
SilmeSonucu SirketiSil(const QString &kod, QString *zipPath = nullptr);

// REINDEX and VACUUM of every "*.db" file of the company folder, in name
// order; progress(done, total) after each. False when refused or failed.
QStringList BakimDosyalari(const QString &companyDir);
bool TablolariBakimYap(const QString &companyDir,
                       const std::function<void(int done, int total, const QString &file)> &progress = {});

// Copies the source folder with everything in it into targetParent (as
// targetParent/<name of source>). Refused when the target is the source or
// inside it; when the target exists already the user is asked before its
// files are overwritten. Databases go as consistent snapshots (their side
// files left out), everything is written under temporary names and renamed
// into place only once all is copied, so a failure removes what it wrote
// and leaves the target as it was. Shows the refusal and the question;
// false with *error empty when refused or declined, with the reason when
// the copy failed.
bool ProgramKlasorunuKopyala(const QString &source, const QString &targetParent, QString *error,
                             const backup::Progress &progress = {});

// Writes the backup folder to Ayarlar.ini and BackupDir.
bool YedeklemeKlasoruKaydet(const QString &dir);

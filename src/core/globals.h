// Program-wide state: the folders settled at start-up, the login state and
// the company header. Every folder ends with "/".
#pragma once

#include <QString>

inline QString AppDir;      // folder of the running executable
inline QString StyleFile;   // active style sheet, empty for the default look
inline QString BackupDir;   // rotating backups
inline QString DbDir;       // data root: system.db and one folder per company
inline QString PrivateDir;
inline QString NetFileDir;
inline QString TmpDir;      // the run's work database and temporary files

// Login state.
inline int CurrentUserId = -1;
inline QString CurrentUserName;
inline QString PasswordMd5;
inline QString CompanyCode;
inline QString CompanyName;

// Company header, read from firmablg.
inline QString FirmaAdi;
inline QString FirmaAdresi;
inline QString FirmaAdresi2;
inline QString FirmaTel1;

// Format globals of [dbs].
inline QString SqlDateFormat = QStringLiteral("mm.dd.yyyy");
inline QString DefaultDisplayFormat = QStringLiteral("#,###0.00");

// The company's folder: data root + code + "/".
inline QString CompanyDir() { return DbDir + CompanyCode + QLatin1Char('/'); }

// Program-wide state: the folders settled at start-up, the login state and
// the company header, by the names the program reads them; each is a
// reference into the program state (program_state.h). Every folder ends
// with "/".
#pragma once

#include "core/program_state.h"

#include <QString>

inline QString &AppDir = program_state_detail::instance.folders.app;
inline QString &StyleFile = program_state_detail::instance.folders.style;
inline QString &BackupDir = program_state_detail::instance.folders.backup;
inline QString &DbDir = program_state_detail::instance.folders.db;
inline QString &PrivateDir = program_state_detail::instance.folders.private_;
inline QString &NetFileDir = program_state_detail::instance.folders.netFile;
inline QString &TmpDir = program_state_detail::instance.folders.tmp;

// Login state.
inline int &CurrentUserId = program_state_detail::instance.login.userId;
inline QString &CurrentUserName = program_state_detail::instance.login.userName;
inline QString &PasswordMd5 = program_state_detail::instance.login.passwordMd5;
inline QString &CompanyCode = program_state_detail::instance.login.companyCode;
inline QString &CompanyName = program_state_detail::instance.login.companyName;

// Company header, read from firmablg.
inline QString &FirmaAdi = program_state_detail::instance.company.name;
inline QString &FirmaAdresi = program_state_detail::instance.company.address;
inline QString &FirmaAdresi2 = program_state_detail::instance.company.address2;
inline QString &FirmaTel1 = program_state_detail::instance.company.phone1;

// Format globals of [dbs].
inline QString &SqlDateFormat = program_state_detail::instance.formats.sqlDate;
inline QString &DefaultDisplayFormat = program_state_detail::instance.formats.defaultDisplay;

// The company's folder: data root + code + "/".
inline QString CompanyDir() { return DbDir + CompanyCode + QLatin1Char('/'); }

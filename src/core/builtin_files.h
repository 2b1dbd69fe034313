// Files built into the program: the default settings files written out
// when missing, help-text blocks read from the program folder, and the
// outside SMS program.
#pragma once

#include <QString>

// Registers the built-in resources (scripts and default files); safe to call
// any number of times.
void InitBuiltinResources();

// Writes the built-in resource resName (matched without regard to case,
// e.g. "Resource_1") to fileName. overwrite false: only when fileName does
// not exist (an existing file is never touched, and that is a success).
// overwrite true: an existing file is deleted first; when it cannot be, it
// stays and nothing is written. False, with the reason in *error, when the
// file does not hold the resource afterwards (unknown resource, file not
// replaceable or not writable).
bool ExtractResourceFile(const QString &fileName, const QString &resName, bool overwrite,
                         QString *error = nullptr);

// The lines between the line startTag and the line endTag of AppDir +
// fileName, each followed by CR LF. Lines compare whole and exactly; the
// first endTag line ends the search (even before startTag); further
// startTag lines are skipped. *ok is false when the file cannot be read.
QString ReadTaggedBlock(const QString &startTag, const QString &endTag, const QString &fileName,
                        bool *ok = nullptr);

// Starts AppDir + "Pelsor.exe" with the argument "sms@sms" and, when numbers
// is not blank, the numbers with every blank removed as a second argument
// (a list, never a shell line). A missing program is reported to the user.
void RunSendSms(const QString &numbers);

// The four settings files of a new company folder (which ends with "/"), each
// written only when missing, in their fixed order. False, with the reason,
// at the first that cannot be written.
bool WriteCompanySettingsFiles(const QString &companyDir, QString *error = nullptr);

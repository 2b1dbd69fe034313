// Folder texts: every folder the program keeps ends with "/", so that a file
// or company name can be appended directly, and folders written the Windows
// way ("\") are read as "/".
#pragma once

#include <QString>

// "\" becomes "/", and a "/" is added when the text lacks one. An empty text
// stays empty (it must not turn into the root folder).
QString withSlash(const QString &path);
// Folder of the running executable, ending with "/".
QString executableDir();
// "NORVAN Yedek/" in the user's home folder.
QString defaultBackupDir();

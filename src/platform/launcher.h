// Starts an outside program that lives in the program folder, with its
// arguments handed over as a list (never through a shell), and reports a
// missing program the way every caller reports it.
#pragma once

#include <QString>
#include <QStringList>

// Starts dir + fileName detached. A missing file shows the error dialog
// "\r\nDosya bulunamadı.\r\n\r\n" + fileName and starts nothing; a file that
// cannot be started shows the reason. True when the program was started.
bool launchProgram(const QString &dir, const QString &fileName, const QStringList &args = {});

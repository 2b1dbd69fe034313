// Conversion between text and Windows-1254 (Turkish) bytes, for the
// single-byte fixed-width files (application log, label records), the
// password digest and settings files written by Windows programs. Each
// character becomes one byte; a character the code page lacks becomes "?",
// and so does a byte the code page leaves undefined.
#pragma once

#include <QByteArray>
#include <QString>

QByteArray toCp1254(const QString &text);
QString fromCp1254(const QByteArray &bytes);

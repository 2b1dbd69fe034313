// Colours as the settings files and layouts hold them: the platform's colour
// names ("clYellow", "clWhite", ...), "$00BBGGRR" hexadecimal texts and plain
// decimal integers, both in blue-green-red byte order, and the system colours
// (names such as "clBtnFace", numbers with the high byte 0x80).
#pragma once

#include <QColor>
#include <QString>

// A text that names no colour gives fallback. "clNone" gives an invalid
// colour (nothing drawn); "clDefault" gives fallback.
QColor colorFromText(const QString &text, const QColor &fallback);
// A named colour by its name, any other as "$00BBGGRR"; an invalid colour
// as "clNone".
QString colorToText(const QColor &color);
// A colour number in blue-green-red order; system colours and "none" are
// understood as in colorFromText (invalid colour for "none" and "default").
QColor colorFromBgr(int bgr);
int colorToBgr(const QColor &color);

// Report layouts read from settings files: the page keys that form and
// receipt settings share, the page section a page-setup dialog stores, and
// element positions kept as key pairs.
#pragma once

#include "platform/report/document.h"

class IniFile;

namespace report {

class Element;

// Defaults of the form page keys where one settings file differs from another.
struct FormPageDefaults {
    int paperType = 0;             // sayfaTipi
    double margin = 10;            // each SAYFA_*_BOSLUK
    QSizeF customMm{210.1, 85.7};  // sgenislik x syukseklik
    bool wholeNumbers = false;     // margins: a value that is no whole number counts as missing
    bool customPaper = true;       // sayfaTipi 2 is a custom size; without it 2 keeps the paper
};

// Applies the keys of one section to a page setup:
//   sayfaTipi        0 A4, 1 A5 transverse, 2 custom size sgenislik x syukseklik
//                    when the form offers one (any other value keeps the paper)
//   SAYFA_UST_BOSLUK, SAYFA_ALT_BOSLUK, SAYFA_SOL_BOSLUK, SAYFA_SAG_BOSLUK   margins, mm
//   drpOutputBin     0 automatic, 1 manual feed, 2 tractor (any other keeps the feed)
void readFormPage(const IniFile &ini, const QString &section, PageSetup &page,
                  const FormPageDefaults &defaults = {});

// A page-setup section (Active, PaperSizeText, PageWidth, PageLength, Topmargin,
// BottomMargin, LeftMargin, RightMargin, OrientationCB). Nothing changes unless
// Active is set; an unknown paper name keeps the paper; width and length
// apply to a custom paper. Returns whether the section was applied.
bool readPageSection(const IniFile &ini, const QString &section, PageSetup &page);

// Moves an element to the whole numbers under xKey and yKey; a missing key
// or one that is no whole number gives its default.
void readPosition(const IniFile &ini, const QString &section, Element &element,
                  const QString &xKey, const QString &yKey, int defaultX, int defaultY);

} // namespace report

// Opening the offer and order editor from anywhere in the program, through
// the window registry, so that callers need not link the offer subsystem.
#pragma once

#include <QtGlobal>

class QWidget;

// The offer and order editor's record modes and form kinds.
enum class TRECTYPE { NEW__, EDIT__, LOOK__ };
enum class TForm_Type { TEKLIF__, SPARIS__ };

// Opens the offer and order editor (class "Tyeni_teklif_2") modeless with
// its public fields RTYPE_, FormType_, RID_ and CopyRec set (as properties
// of the window). nullptr when the offer subsystem is not built.
QWidget *ShowYeniTeklif2(TRECTYPE recType, TForm_Type formType, qint32 recId, bool copyRec);

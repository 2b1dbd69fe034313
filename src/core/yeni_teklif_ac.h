// Opening the offer and order editor from anywhere in the program, through
// the window registry, so that callers need not link the offer subsystem.
#pragma once

#include "core/records.h"

#include <QPointer>
class QWidget;

// Opens a new offer and order editor (keys::Tyeni_teklif_2) modeless with its public fields RTYPE_,
// FormType_, RID_ and CopyRec set, and keeps it in yeni_teklif_2. nullptr
// when the offer subsystem is not built.
QWidget *ShowYeniTeklif2(TRECTYPE recType, TForm_Type formType, qint32 recId, bool copyRec);

// The editor opened last; null once it is closed.
extern QPointer<QWidget> yeni_teklif_2;

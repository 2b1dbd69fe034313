// The offer and order editor is reached by class name: until the offer
// subsystem registers it, callers get the registry's "not available".
#include "core/yeni_teklif_ac.h"

#include "core/window_registry.h"


QPointer<QWidget> yeni_teklif_2;

QWidget *ShowYeniTeklif2(TRECTYPE recType, TForm_Type formType, qint32 recId, bool copyRec)
{
    // A new editor for every opening, so that one being edited is never
    // reloaded under its user; the editor reads its fields when shown.
    yeni_teklif_2 = WindowRegistry::instance().createNew(
        QStringLiteral("Tyeni_teklif_2"), [&](QWidget *editor) {
            editor->setProperty("RTYPE_", int(recType));
            editor->setProperty("FormType_", int(formType));
            editor->setProperty("RID_", recId);
            editor->setProperty("CopyRec", copyRec);
        });
    return yeni_teklif_2;
}

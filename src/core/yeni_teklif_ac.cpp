// The offer and order editor is reached by its typed key: until the offer
// subsystem registers it, callers get the registry's "not available".
#include "core/yeni_teklif_ac.h"

#include "core/contracts/teklif.h"
#include "core/window_registry.h"

QPointer<QWidget> yeni_teklif_2;

QWidget *ShowYeniTeklif2(TRECTYPE recType, TForm_Type formType, qint32 recId, bool copyRec)
{
    // A new editor for every opening, so that one being edited is never
    // reloaded under its user; the editor reads its fields when shown.
    auto *editor = WindowRegistry::instance().createNew(
        keys::Tyeni_teklif_2, [&](contracts::Tyeni_teklif_2 &c) {
            c.RTYPE_ = recType;
            c.FormType_ = formType;
            c.RID_ = recId;
            c.CopyRec = copyRec;
        });
    yeni_teklif_2 = WindowRegistry::widgetOf(editor);
    return yeni_teklif_2;
}

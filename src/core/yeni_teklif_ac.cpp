// The offer and order editor is reached by class name: until the offer
// subsystem registers it, callers get the registry's "not available".
#include "core/yeni_teklif_ac.h"

#include "core/contracts/teklif.h"
#include "core/window_registry.h"


QPointer<QWidget> yeni_teklif_2;

QWidget *ShowYeniTeklif2(TRECTYPE recType, TForm_Type formType, qint32 recId, bool copyRec)
{
    const QString cls = QStringLiteral("Tyeni_teklif_2");
    bool sozlesmeli = false;
    // A new editor for every opening, so that one being edited is never
    // reloaded under its user; the editor reads its fields when shown.
    QPointer<QWidget> editor = WindowRegistry::instance().createNew(cls, [&](QWidget *w) {
        auto *c = dynamic_cast<contracts::Tyeni_teklif_2 *>(w);
        if (!c)
            return;
        sozlesmeli = true;
        c->RTYPE_ = recType;
        c->FormType_ = formType;
        c->RID_ = recId;
        c->CopyRec = copyRec;
    });
    if (editor && !sozlesmeli) {
        // A window without the editor's fields would open the wrong record.
        editor->close();
        WindowRegistry::instance().reportNotAvailable(cls);
        editor = nullptr;
    }
    yeni_teklif_2 = editor;
    return editor;
}

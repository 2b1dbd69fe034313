// The offer and order editor is reached by class name: until the offer
// subsystem registers it, callers get the registry's "not available".
#include "core/yeni_teklif_ac.h"

#include "core/window_registry.h"

#include <QWidget>

QWidget *ShowYeniTeklif2(TRECTYPE recType, TForm_Type formType, qint32 recId, bool copyRec)
{
    static const QString className = QStringLiteral("Tyeni_teklif_2");
    WindowRegistry &registry = WindowRegistry::instance();
    // The registry keeps one instance per class; the editor reloads its
    // record from these fields whenever it is shown.
    QWidget *editor = registry.onDemand(className);
    if (!editor)
        return nullptr;
    editor->setProperty("RTYPE_", int(recType));
    editor->setProperty("FormType_", int(formType));
    editor->setProperty("RID_", recId);
    editor->setProperty("CopyRec", copyRec);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}

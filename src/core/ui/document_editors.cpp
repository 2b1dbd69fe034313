/*
 * Hands documents to an editor window that the window registry supplies. A caller gets the editor
 * from forUse, stops on nullptr, then passes it to one of the functions below. These go by
 * visibility: a visible editor is called directly, while a hidden one finds its mode and ids in
 * its public fields, which therefore must be set before bringForward shows it.
 */
#include "core/ui/document_editors.h"

#include "core/window_registry.h"
#include "platform/prompt.h"

#include <QWidget>

namespace document_editors {

QString invoiceChangesQuestion()
{
    return QStringLiteral("\r\nAktif fatura kaydında değişiklikler olmuş. \r\n\r\nİşlem durdurulsun mu?\r\n");
}

qint16 chooseKind(qint16 focus, bool dispatchNotes, bool accountChoice, bool *newAccount)
{
    auto &reg = WindowRegistry::instance();
    // Made at start-up in the program, on first use where it is not.
    contracts::Tcari_fatura_turu *chooser = reg.autoCreated(keys::Tcari_fatura_turu);
    if (!chooser)
        chooser = reg.onDemand(keys::Tcari_fatura_turu);
    if (!chooser) {
        // This way out leaves newAccount unwritten, so the caller should initialise it.
        reg.reportNotAvailable(keys::Tcari_fatura_turu);
        return 0;
    }
    // The chooser is reused, so an earlier answer would otherwise come back when the user closes
    // it without choosing.
    chooser->_ftx = 0;
    if (focus != 0)
        chooser->_KNM = focus;
    chooser->_iIrsaliye = dispatchNotes;
    chooser->setNewAccountChoiceEnabled(accountChoice);
    reg.runKeptModal(WindowRegistry::widgetOf(chooser));
    // Enabled again for the chooser's next user, since a call with accountChoice false switched it
    // off.
    chooser->setNewAccountChoiceEnabled(true);
    // A tick counts only together with a chosen kind; a cancelled chooser gives false.
    if (newAccount)
        *newAccount = chooser->_ftx != 0 && chooser->fat_yeni_crsec();
    return chooser->_ftx;
}

contracts::BelgeDuzenleyici *forUse(WindowKey<contracts::BelgeDuzenleyici> key, const QString &question)
{
    auto &reg = WindowRegistry::instance();
    auto *e = reg.autoCreated(key);
    if (!e) {
        reg.reportNotAvailable(key);
        return nullptr;
    }
    // Enter keeps the open document's changes.
    if (WindowRegistry::widgetOf(e)->isVisible() && !e->degisti_mi()
        && prompt::messageBox(QStringLiteral("Dikkat"), question, prompt::Icon::Warning, prompt::Yes | prompt::No,
                              prompt::Yes)
               == prompt::Yes)
        return nullptr;
    return e;
}

void startNew(contracts::BelgeDuzenleyici *editor, qint32 rcn, qint16 kind)
{
    // Set for a visible editor too, before either path runs.
    editor->CKKDRM = NEW__;
    editor->_cariID = rcn;
    editor->_A_S = kind;
    QWidget *w = WindowRegistry::widgetOf(editor);
    // The kind chosen starts the document, not the "ask the kind" flag.
    if (w->isVisible())
        editor->yeni_fatura_kaydi(rcn, false, false, kind);
    WindowRegistry::bringForward(w);
}

void openSaved(contracts::BelgeDuzenleyici *editor, qint32 chid)
{
    QWidget *w = WindowRegistry::widgetOf(editor);
    if (w->isVisible()) {
        editor->GooCRecord__(chid);
    } else {
        editor->CKKDRM = EDIT__;
        editor->_chID1 = chid;
    }
    // A hidden editor loads the document as it is shown.
    WindowRegistry::bringForward(w);
}

void copySaved(contracts::BelgeDuzenleyici *editor, qint32 chid, qint32 account, qint16 kind)
{
    QWidget *w = WindowRegistry::widgetOf(editor);
    if (w->isVisible()) {
        // The "take the source's" values (account below 1, kind 0) go through unchanged on both
        // paths; resolving them is left to the editor.
        editor->fatura_kopyala(chid, account, kind);
    } else {
        editor->CKKDRM = COPY_FT;
        editor->_chID1 = chid;
        editor->_cariID = account;
        editor->_A_S = kind;
    }
    WindowRegistry::bringForward(w);
}

void readyForHandOver(contracts::BelgeDuzenleyici *editor)
{
    QWidget *w = WindowRegistry::widgetOf(editor);
    if (!w->isVisible()) {
        editor->CKKDRM = NEW__;
        // Clears the id an earlier openSaved or copySaved may have left in the hidden editor.
        editor->_chID1 = -1;
    }
    WindowRegistry::bringForward(w);
}

} // namespace document_editors

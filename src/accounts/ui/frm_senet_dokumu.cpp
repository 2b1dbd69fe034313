// The promissory-note holder; see frm_senet_dokumu.h.
#include "accounts/ui/frm_senet_dokumu.h"

#include "core/ui/window_keys.h"
#include "accounts/promissory_notes.h"
#include "core/rights.h"
#include "platform/report/render.h"

#include <QApplication>

Tsenet_dokumu::Tsenet_dokumu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("senet_dokumu"));
    WindowKeys::keepEscape(this, "holds the note printout's layout; never shown to the user");
}

bool Tsenet_dokumu::previewNotes(qint64 id)
{
    // Reached from the term windows and after an invoice's save alike.
    if (!Rights_vadeli_islemler.Repx)
        return false;
    const QList<notes::NoteRow> rows = notes::readNotes(id);
    if (rows.isEmpty())
        return false;
    report::preview(notes::noteDocument(rows), QApplication::activeWindow());
    return true;
}

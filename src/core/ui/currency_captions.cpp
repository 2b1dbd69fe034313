// The currency caption walker over a window's controls and the edit marks
// of the currency settings window.
#include "core/ui/currency_captions.h"

#include "core/currency_format.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// Finds controls by their dynamic "tag" property and either sets their currency captions or
// handles the modified marks of line edits. A property that is missing or not a number reads as 0,
// which the caption walk skips.
int tagOf(const QObject *o)
{
    bool ok = false;
    const int tag = o->property("tag").toInt(&ok);
    return ok ? tag : 0;
}

} // namespace

void ApplyCurrencyCaptions(QWidget *Form, bool DoQRExpr, bool DoQRDBText, bool DoQRLabel,
                           bool DoDBCheckBox, bool DoLabel, bool DoGroupBox)
{
    // Report layouts are not widgets: the overload below sets them.
    Q_UNUSED(DoQRExpr);
    Q_UNUSED(DoQRDBText);
    Q_UNUSED(DoQRLabel);
    if (!Form)
        return;
    // The search goes through nested containers too, but leaves out Form itself.
    const auto widgets = Form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const int tag = tagOf(w);
        if (tag == 0)
            continue;
        // Check boxes and labels take the short caption, group boxes the conversion one. A tag
        // without a caption leaves the control's text as it is.
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            if (DoDBCheckBox)
                if (auto caption = currencyShortCaption(tag))
                    box->setText(*caption);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (DoLabel)
                if (auto caption = currencyShortCaption(tag))
                    label->setText(*caption);
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (DoGroupBox)
                if (auto caption = currencyConversionCaption(tag))
                    group->setTitle(*caption);
        }
    }
}

bool AnyEditModified(QWidget *Form, int Tag)
{
    if (!Form)
        return false;
    const auto edits = Form->findChildren<QLineEdit *>();
    // Qt sets the modified flag on user edits and clears it on setText, so values loaded by code
    // don't count.
    return std::any_of(edits.begin(), edits.end(),
                       [Tag](const QLineEdit *e) { return tagOf(e) == Tag && e->isModified(); });
}

void ClearEditModified(QWidget *Form, int Tag)
{
    if (!Form)
        return;
    for (QLineEdit *e : Form->findChildren<QLineEdit *>())
        if (tagOf(e) == Tag)
            e->setModified(false);
}

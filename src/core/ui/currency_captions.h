// What windows do with the company's currency formats: the caption walker
// over their controls and the edit marks by tag.
#pragma once

class QWidget;

// Walks every control of Form and sets the captions of its labels, check
// boxes and group boxes whose dynamic property "tag" is 1, 2 or 3 (TL, EUR,
// USD), each kind only when its flag is set. The report flags serve the
// report overload in core/currency_format.h, since a window's report
// layouts are not widgets.
void ApplyCurrencyCaptions(QWidget *Form, bool DoQRExpr, bool DoQRDBText, bool DoQRLabel,
                           bool DoDBCheckBox, bool DoLabel, bool DoGroupBox);
// Has the user changed any single-line edit of Form whose tag is Tag?
bool AnyEditModified(QWidget *Form, int Tag);
void ClearEditModified(QWidget *Form, int Tag);

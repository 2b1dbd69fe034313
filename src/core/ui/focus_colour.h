// Inputs whose background shows where the typing goes.
#pragma once

#include <QColor>
#include <QList>

class QWidget;

// While an input has the focus its background is `focused`; once it loses
// it, `left`, or the input's own background again when `left` is invalid.
void colourFocusedInputs(const QList<QWidget *> &inputs, const QColor &focused, const QColor &left = QColor());

// The rule every window applies when it is created: with a visual style
// configured it is 6 pixels wider, so that the style's thicker frames do not
// crowd the controls. Call it at the end of the constructor, once the
// window's size is set; the StyleFile of that moment counts.
#pragma once

#include "core/globals.h"

#include <QWidget>

inline void ApplyStyleWidth(QWidget *window)
{
    if (!window || StyleFile.isEmpty())
        return;
    const int width = window->width() + 6;
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(width);
    else
        window->resize(width, window->height());
}

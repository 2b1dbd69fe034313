// Every text a laid-out report prints, page by page, for report tests.
#pragma once

#include "platform/report/document.h"

#include <QStringList>

inline QStringList texts(const report::Document &doc)
{
    QStringList out;
    for (const report::Page &p : doc.pages)
        for (const report::PageItem *item : p.texts())
            out << item->text;
    return out;
}

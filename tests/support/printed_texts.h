// Where the texts of a laid-out page print: a wrapped text inside its box,
// any other its line's width placed by its alignment, which may run past
// the box. Two texts whose prints meet overprint each other.
#pragma once

#include "platform/report/document.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

#include <QFontMetricsF>
#include <QRectF>

#include <functional>
#include <string>
#include <vector>

inline QRectF printedRect(const report::Document &doc, const report::PageItem &t)
{
    if (t.flags & Qt::TextWordWrap)
        return t.rect;
    const double width = doc.fonts[size_t(t.font)].metrics().horizontalAdvance(t.text);
    double left = t.rect.left();
    if (t.flags & Qt::AlignRight)
        left = t.rect.right() - width;
    else if (t.flags & Qt::AlignHCenter)
        left = t.rect.center().x() - width / 2;
    return {left, t.rect.top(), width, t.rect.height()};
}

// "a over b" for each text of the page that which picks and another text
// it overprints.
inline std::vector<std::string> overprints(const report::Document &doc, const report::Page &page,
                                           const std::function<bool(const report::PageItem &)> &which)
{
    std::vector<std::string> out;
    for (const report::PageItem *a : page.texts()) {
        if (a->text.isEmpty() || !which(*a))
            continue;
        for (const report::PageItem *b : page.texts())
            if (b != a && !b->text.isEmpty() && printedRect(doc, *a).intersects(printedRect(doc, *b)))
                out.push_back(a->text.toStdString() + " over " + b->text.toStdString());
    }
    return out;
}

// What is wrong with each figure of the page: cut ("…"), printed outside
// its field, in a type smaller than the engine's smallest, or over another
// text. Empty when every figure prints whole where it belongs.
inline std::vector<std::string> figureFaults(const report::Document &doc, const report::Page &page)
{
    std::vector<std::string> out;
    const QChar ellipsis(0x2026);
    for (const report::PageItem *t : page.texts()) {
        const bool cut = t->text.endsWith(ellipsis);
        if (!cut && !report::isFigureText(t->text))
            continue;
        const std::string text = t->text.toStdString();
        if (cut)
            out.push_back(text + " cut");
        if (printedRect(doc, *t).width() > t->rect.width() + 1e-6)
            out.push_back(text + " outside its field");
        if (doc.fonts[size_t(t->font)].pointSize() < report::kSmallestFigurePoints - 1e-6)
            out.push_back(text + " below the smallest type");
        for (const report::PageItem *b : page.texts())
            if (b != t && !b->text.isEmpty() && printedRect(doc, *t).intersects(printedRect(doc, *b)))
                out.push_back(text + " over " + b->text.toStdString());
    }
    return out;
}

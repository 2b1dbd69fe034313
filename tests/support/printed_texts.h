// Where the texts of a laid-out page print: a wrapped text inside its box,
// any other its line's width placed by its alignment, which may run past
// the box. Two texts whose prints meet overprint each other.
#pragma once

#include "platform/report/document.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

#include "platform/report/rowsource.h"

#include <QFontMetricsF>
#include <QRectF>
#include <gtest/gtest.h>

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

// The widest figures of the range: an amount (two decimals) and a quantity
// (three), each also with its minus sign.
inline constexpr double kWidestAmount = 499999999999.99;
inline constexpr double kWidestQuantity = 499999999999.999;

// One row over columns: a column figure gives a value for holds it, a
// column named for a date ("...TARIH...") a day, any other a short text.
inline report::TableRowSource rowOf(const QStringList &columns, const std::function<QVariant(const QString &)> &figure)
{
    report::TableRowSource rows(columns);
    std::vector<QVariant> values;
    for (const QString &c : columns) {
        const QVariant f = figure(c);
        values.push_back(f.isValid()                         ? f
                         : c.contains(QLatin1String("TARIH")) ? QVariant(QStringLiteral("2024-05-20"))
                                                              : QVariant(QStringLiteral("X")));
    }
    rows.addRow(std::move(values));
    return rows;
}

// Every figure on every page of doc prints whole where it belongs, and
// each of figures prints (a display format may end it with a blank).
inline void expectFiguresWhole(const report::Document &doc, const QStringList &figures)
{
    ASSERT_GT(doc.pageCount(), 0);
    QStringList printed;
    for (const report::Page &page : doc.pages) {
        EXPECT_EQ(figureFaults(doc, page), std::vector<std::string>());
        printed << page.textList();
    }
    for (const QString &figure : figures)
        EXPECT_TRUE(printed.contains(figure) || printed.contains(figure + QLatin1Char(' ')))
            << figure.toStdString() << " not in " << printed.join(QLatin1Char('|')).toStdString();
}

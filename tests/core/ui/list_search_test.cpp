// The search box over a list: Turkish-case prefix, empty box, Up and Down.
#include "core/ui/list_search.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dotted and dotless letters pair up the Turkish way: "ki" finds KİRA in row 1, while "KI"
// finds kırtasiye in row 2.
TEST(ListSearch, FindsByTurkishPrefixAndMovesWithArrows)
{
    QStandardItemModel model;
    for (const char *name : {"AİDAT", "KİRA", "kırtasiye", "MAAŞ"})
        model.appendRow(new QStandardItem(QString::fromUtf8(name)));
    QTableView list;
    list.setModel(&model);
    QLineEdit box;
    attachListSearch(&box, &list, 0);

    const struct {
        QString typed;
        int row;
    } cases[] = {{QStringLiteral("ki"), 1}, {QStringLiteral("KI"), 2}, {QStringLiteral("m"), 3},
                 {QStringLiteral("x"), 3}, {QString(), 0}};
    // setText alone does not emit textEdited, so the loop emits it as typing would. The cases
    // share one view and depend on their order: "x" matches nothing and keeps row 3 from "m".
    for (const auto &c : cases) {
        box.setText(c.typed);
        emit box.textEdited(c.typed);
        EXPECT_EQ(list.currentIndex().row(), c.row) << c.typed.toStdString();
    }
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex().row(), 2);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(list.currentIndex().row(), 1);
}

} // namespace

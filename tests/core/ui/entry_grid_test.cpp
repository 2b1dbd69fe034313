// The entry grid as a fast user types into it: key sequences on the focused
// widget of a small window over a real company table, then the rows read
// back from the database.
#include "core/ui/entry_grid.h"

#include "core/rights.h"
#include "core/ui/amount_box.h"
#include "core/ui/startup.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A small tape calculator: amounts joined by "+", Enter hands the sum back.
class Calculator : public QDialog {
public:
    Calculator()
    {
        tape = new QLineEdit(this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(tape);
        connect(tape, &QLineEdit::returnPressed, this, &QDialog::accept);
    }
    std::optional<Money> sum() const
    {
        Money total;
        for (const QString &part : tape->text().split(QLatin1Char('+'))) {
            const AmountReading r = readAmount(part, AmountRule{});
            if (!r.value)
                return std::nullopt;
            total = total + *r.value;
        }
        return total;
    }
    QLineEdit *tape;
};

// The way a window uses the grid: F5 a new row with its defaults, Ctrl+K
// saves, Ctrl+Del deletes (an archive copy read from the database), Ctrl+S
// shows the next day; "H" in the amount opens the calculator, whose value
// is written by field name.
class EntryWindow : public QWidget {
public:
    explicit EntryWindow(db::Dataset *rows) : m_rows(rows)
    {
        grid = new EntryGrid(this);
        grid->setDataset(rows);
        grid->setColumns({
            {.field = QStringLiteral("KOD"), .maxLength = 10},
            {.field = QStringLiteral("TUTAR"), .caption = QStringLiteral("Tutar"),
             .key = [this](QChar k) { return amountKey(k); }},
            {.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih")},
            {.field = QStringLiteral("ACIKLAMA")},
        });
        grid->setNewRow([this] { newRow(); });
        for (const char *hidden : {"ID", "GUN"})
            grid->setColumnHidden(rows->fieldIndex(QLatin1String(hidden)), true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        command(Qt::Key_F5, [this] { newRow(); });
        command(Qt::CTRL | Qt::Key_K, [this] { grid->settleRow(); });
        command(Qt::CTRL | Qt::Key_Delete, [this] {
            if (grid->settleRow() && !m_rows->isEmpty())
                m_rows->remove();
        });
        command(Qt::CTRL | Qt::Key_S, [this] {
            if (!grid->settleRow())
                return;
            m_rows->setParam(QStringLiteral("GUN"), m_rows->param(QStringLiteral("GUN")).toInt() + 1);
            m_rows->open();
        });
        resize(700, 300);
    }
    void newRow()
    {
        grid->appendRow([](db::Dataset &d) { d.setDefaultValue(QStringLiteral("TUTAR"), 0); });
    }
    bool amountKey(QChar key)
    {
        if (key != QLatin1Char('H'))
            return false;
        Calculator calculator;
        if (calculator.exec() == QDialog::Accepted)
            if (const std::optional<Money> sum = calculator.sum())
                m_rows->setValue(QStringLiteral("TUTAR"), sum->toPlainString());
        grid->focusField(QStringLiteral("TUTAR"));
        return true;
    }
    EntryGrid *grid;

private:
    void command(const QKeySequence &key, std::function<void()> run)
    {
        auto *a = new QAction(this);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, std::move(run));
        addAction(a);
    }
    db::Dataset *m_rows;
};

class EntryGridTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(exec(QStringLiteral(
            "CREATE TABLE entry_rows (ID INTEGER PRIMARY KEY, GUN INTEGER NOT NULL, KOD VARCHAR(10), "
            "TUTAR NUMERIC(15,2) NOT NULL, TARIH DATE CHECK (TARIH IS NULL OR date(TARIH) = TARIH), "
            "KAYIT VARCHAR(10) DEFAULT 'kayıtlı', ACIKLAMA VARCHAR(40))")));
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE entry_archive (ID INTEGER, KOD VARCHAR(10), TUTAR NUMERIC)")));
        start();
    }
    // The two rows of day 1, the dataset over them, the window shown with
    // the cursor on the first row's first cell.
    void start()
    {
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM entry_rows")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM entry_archive")));
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO entry_rows (ID, GUN, KOD, TUTAR, TARIH, KAYIT, ACIKLAMA) VALUES "
            "(1, 1, 'A', 10, '2026-03-01', 'eski', 'bir'), (2, 1, 'B', 20, NULL, 'eski', 'iki')")));
        rows = std::make_unique<db::Dataset>();
        rows->setSql(QStringLiteral("SELECT ID, GUN, KOD, TUTAR, TARIH, KAYIT, ACIKLAMA FROM entry_rows "
                                    "WHERE GUN = :GUN ORDER BY ID"));
        rows->setParam(QStringLiteral("GUN"), 1);
        rows->setUpdateTable(QStringLiteral("entry_rows"), QStringLiteral("ID"));
        rows->setPostCheck([](db::Dataset &d) {
            if (d.isNull(QStringLiteral("GUN")))
                d.setValue(QStringLiteral("GUN"), d.param(QStringLiteral("GUN")));
            return true;
        });
        rows->setBeforeDelete([](db::Dataset &d) {
            QSqlQuery q(db::connection());
            q.prepare(QStringLiteral("INSERT INTO entry_archive SELECT ID, KOD, TUTAR FROM entry_rows WHERE ID = ?"));
            q.addBindValue(d.value(QStringLiteral("ID")));
            return q.exec();
        });
        ASSERT_TRUE(rows->open());
        window = std::make_unique<EntryWindow>(rows.get());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->grid->focusField(QStringLiteral("KOD"));
    }
    void TearDown() override
    {
        window.reset();
        rows.reset();
    }
    void restart()
    {
        TearDown();
        start();
    }
    // "ID|KOD|TUTAR|TARIH|ACIKLAMA" of every row, in ID order.
    QStringList stored(const char *table = "entry_rows") const
    {
        QStringList out;
        QSqlQuery q(db::connection());
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(table)));
        while (q.next()) {
            QStringList parts;
            for (const char *f : {"ID", "KOD", "TUTAR", "TARIH", "ACIKLAMA"})
                if (q.record().indexOf(QLatin1String(f)) >= 0)
                    parts << q.value(QLatin1String(f)).toString();
            out << parts.join(QLatin1Char('|'));
        }
        return out;
    }
    // typeSteps() (support/key_steps.h), and "calc:text" answers the next
    // calculator with that text and Enter.
    void type(const QStringList &steps)
    {
        for (const QString &step : steps) {
            if (!step.startsWith(QLatin1String("calc:"))) {
                typeSteps({step});
                continue;
            }
            const QString tape = step.mid(5);
            QTimer::singleShot(0, [tape] {
                auto *calculator = dynamic_cast<Calculator *>(QApplication::activeModalWidget());
                ASSERT_TRUE(calculator);
                ASSERT_TRUE(QTest::qWaitForWindowActive(calculator));
                typeSteps({QLatin1Char('=') + tape, QStringLiteral("Enter")});
            });
        }
    }

    std::unique_ptr<db::Dataset> rows;
    std::unique_ptr<EntryWindow> window;
};

const QString kRow1 = QStringLiteral("1|A|10|2026-03-01|bir");
const QString kRow2 = QStringLiteral("2|B|20||iki");

TEST_F(EntryGridTest, KeySequences)
{
    struct Case {
        const char *what;
        QStringList steps;
        QStringList rows;      // entry_rows afterwards
        QStringList archived;  // entry_archive afterwards
        int prompts = 0;       // refusals shown, each answered Ok
    };
    const Case cases[] = {
        {"F5 twice on an untouched row saves nothing", {"F5", "F5", "Ctrl+K"}, {kRow1, kRow2}},
        {"an untouched new row is dropped when left upwards", {"F5", "Enter", "Enter", "Up", "Ctrl+K"},
         {kRow1, kRow2}},
        {"F5 while an editor is open hands its text to the row",
         {"F5", "=C", "Enter", "=5", "Enter", "Enter", "=kira", "F5", "F5"},
         {kRow1, kRow2, "3|C|5||kira"}},
        {"Enter past the last cell of the last row starts a new row, never row 1",
         {"Down", "Enter", "Enter", "Enter", "Enter", "=C", "Enter", "=7", "Ctrl+K"},
         {kRow1, kRow2, "3|C|7||"}},
        {"Enter past a row's last cell goes on to the next row",
         {"Enter", "Enter", "Enter", "Enter", "=X", "Ctrl+K"}, {kRow1, "2|X|20||iki"}},
        {"Shift+Tab from a row's first cell goes back to the row before",
         {"Down", "Backtab", "=son", "Ctrl+K"}, {"1|A|10|2026-03-01|son", kRow2}},
        {"Esc Esc gives up a half-typed new row", {"F5", "=X", "Enter", "=7", "Esc", "Esc", "F5", "F5", "Ctrl+K"},
         {kRow1, kRow2}},
        {"Esc Esc gives up a stored row's change", {"=Z", "Enter", "=99", "Esc", "Esc", "Ctrl+K"}, {kRow1, kRow2}},
        {"one Esc drops only the open editor's text", {"=Z", "Enter", "=99", "Esc", "Ctrl+K"},
         {"1|Z|10|2026-03-01|bir", kRow2}},
        {"H opens the calculator; its value is written into the row",
         {"Enter", "calc:1250+99,25", "=H", "Enter", "Enter", "Ctrl+K"}, {"1|A|1349.25|2026-03-01|bir", kRow2}},
        {"H typed into an open amount editor", {"Enter", "=3", "calc:12,5", "=H", "Enter", "Ctrl+K"},
         {"1|A|12.5|2026-03-01|bir", kRow2}},
        {"delete right after a save archives the stored row",
         {"F5", "=D", "Enter", "=40", "Ctrl+K", "Ctrl+Del"}, {kRow1, kRow2}, {"3|D|40"}},
        {"a day change with an open editor saves its text first", {"Enter", "Enter", "Enter", "=yeni", "Ctrl+S"},
         {"1|A|10|2026-03-01|yeni", kRow2}},
        {"a typed date is stored converted", {"Down", "Enter", "Enter", "=05.12.2026", "Ctrl+K"},
         {kRow1, "2|B|20|2026-12-05|iki"}},
        {"a date typed as digits", {"Down", "Enter", "Enter", "=05122026", "Enter", "Ctrl+K"},
         {kRow1, "2|B|20|2026-12-05|iki"}},
        {"a day that does not exist is refused and stored nowhere",
         {"Down", "Enter", "Enter", "=31.02.2026", "Enter", "Ctrl+K", "Esc", "Esc", "Ctrl+K"},
         {kRow1, kRow2}, {}, 2},
        {"text that is no amount is refused; the corrected one stands",
         {"Enter", "=abc", "Enter", "=12,75", "Enter", "Ctrl+K"}, {"1|A|12.75|2026-03-01|bir", kRow2}, {}, 1},
        {"a minus where the amount takes no sign is refused", {"Enter", "=-1", "Ctrl+K", "Esc", "Esc", "Ctrl+K"},
         {kRow1, kRow2}, {}, 1},
        {"marks are stored as typed", {"=a'b%c", "Ctrl+K"}, {"1|a'b%c|10|2026-03-01|bir", kRow2}},
        {"ids and hidden fields stay out of the keyboard's reach",
         {"Home", "Left", "Left", "=9", "Backtab", "Backtab", "=8", "Tab", "Tab", "Tab", "Tab", "=7", "Ctrl+K"},
         {"1|8|10|2026-03-01|bir", "2|7|20||iki"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (HasFatalFailure())
            return;
        {
            ScriptedPrompts prompts;
            for (int i = 0; i < c.prompts; ++i)
                prompts.answer(prompt::Ok);
            type(c.steps);
            EXPECT_EQ(int(prompts.asked().size()), c.prompts);
            for (const prompt::Request &r : prompts.asked())
                EXPECT_TRUE(r.text.contains(QStringLiteral("Tutar")) || r.text.contains(QStringLiteral("Tarih")))
                    << r.text.toStdString();
        }
        EXPECT_EQ(stored(), c.rows);
        EXPECT_EQ(stored("entry_archive"), c.archived);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM entry_rows WHERE GUN <> 1")).toInt(), 0);
    }
}

// What a posted row shows is what the engine stored, the columns it filled
// itself among them.
TEST_F(EntryGridTest, APostedNewRowShowsWhatIsStored)
{
    type({"F5", "=N", "Enter", "=1.234,5", "Ctrl+K"});
    ASSERT_EQ(rows->state(), db::Dataset::Browse);
    EXPECT_EQ(rows->value(QStringLiteral("KAYIT")).toString(), QStringLiteral("kayıtlı"));
    EXPECT_EQ(rows->value(QStringLiteral("ID")).toInt(), 3);
    EXPECT_EQ(rows->displayText(rows->currentRow(), QStringLiteral("TUTAR")), QStringLiteral("1.234,50"));
    EXPECT_EQ(stored().last(), QStringLiteral("3|N|1234.5||"));
}

// Only the shown columns named as entry columns take the cursor, in the
// order shown; a column hidden later drops out.
TEST_F(EntryGridTest, ReachableFieldsFollowTheColumnsShown)
{
    EXPECT_EQ(window->grid->reachableFields(),
              (QStringList{QStringLiteral("KOD"), QStringLiteral("TUTAR"), QStringLiteral("TARIH"),
                           QStringLiteral("ACIKLAMA")}));
    window->grid->setColumnHidden(rows->fieldIndex(QStringLiteral("TARIH")), true);
    window->grid->horizontalHeader()->moveSection(rows->fieldIndex(QStringLiteral("ACIKLAMA")),
                                                  rows->fieldIndex(QStringLiteral("KOD")));
    EXPECT_EQ(window->grid->reachableFields(),
              (QStringList{QStringLiteral("ACIKLAMA"), QStringLiteral("KOD"), QStringLiteral("TUTAR")}));
    window->grid->focusField(QStringLiteral("ACIKLAMA"));
    type({"Enter", "Enter", "Enter", "=Y", "Ctrl+K"});
    EXPECT_EQ(stored(), (QStringList{kRow1, QStringLiteral("2|B|20||Y")}));
}

// Another writer's row read in once the typed row is posted, under the
// move that posts it: Down goes on to the next row in the same column, so
// what is typed next goes there and not into the first column.
TEST_F(EntryGridTest, DownPastAReadPutOffKeepsTheColumn)
{
    window->grid->focusField(QStringLiteral("ACIKLAMA"));
    type({"=ilk"});
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO entry_rows (ID, GUN, KOD, TUTAR) VALUES (0, 1, 'Y', 5)")));
    ASSERT_TRUE(rows->refresh());
    type({"Down"});
    EXPECT_EQ(window->grid->currentField(), "ACIKLAMA");
    type({"=son", "Ctrl+K"});
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("0|Y|5||"), QStringLiteral("1|A|10|2026-03-01|ilk"),
                                     QStringLiteral("2|B|20||son")}));
}

// A window whose commands post the row and say nothing to the grid: a
// tool button that takes no keyboard, a shortcut, F12 and its close.
class PostingWindow : public QWidget {
public:
    explicit PostingWindow(db::Dataset *rows) : m_rows(rows)
    {
        grid = new EntryGrid(this);
        grid->setDataset(rows);
        grid->setColumns({{.field = QStringLiteral("TUTAR"), .caption = QStringLiteral("Tutar")},
                          {.field = QStringLiteral("ACIKLAMA")}});
        save = new QToolButton(this);
        save->setText(QStringLiteral("Kaydet"));
        connect(save, &QToolButton::clicked, this, &PostingWindow::post);
        connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &PostingWindow::post);
        new WindowKeys(this, F12Key::Closes);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(save);
        layout->addWidget(grid);
        resize(500, 300);
    }
    void clickSave() { QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, save->mapTo(this, save->rect().center())); }
    EntryGrid *grid;
    QToolButton *save;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        post();
        QWidget::closeEvent(event);
    }

private:
    void post()
    {
        if (m_rows->state() != db::Dataset::Browse)
            m_rows->post();
    }
    db::Dataset *m_rows;
};

} // namespace

// A cell left open is part of its row whichever way the window acts on the
// row, though the command never asks the grid for it; a text that is no
// value stops the click, the cell keeping what was typed.
TEST_F(EntryGridTest, ACellLeftOpenIsPartOfItsRowForEveryCommand)
{
    struct Case {
        const char *what;
        const char *field;
        const char *typed;
        std::function<void(PostingWindow &)> act;
        QStringList rows;
        bool refused = false;
    };
    const auto clickSave = [](PostingWindow &w) { w.clickSave(); };
    const auto key = [](Qt::Key k) { return [k](PostingWindow &) { QTest::keyClick(QApplication::focusWidget(), k); }; };
    const auto closeBox = [](PostingWindow &w) { w.windowHandle()->close(); };
    const auto exit = [](PostingWindow &) { startup::closeOtherWindows(nullptr); };
    const QString typedRow = QStringLiteral("1|A|10|2026-03-01|yeni");
    const Case cases[] = {
        {"a button clicked", "ACIKLAMA", "yeni", clickSave, {typedRow, kRow2}},
        {"a shortcut", "ACIKLAMA", "yeni", key(Qt::Key_F2), {typedRow, kRow2}},
        {"F12", "ACIKLAMA", "yeni", key(Qt::Key_F12), {typedRow, kRow2}},
        {"the close box", "ACIKLAMA", "yeni", closeBox, {typedRow, kRow2}},
        {"the exit", "ACIKLAMA", "yeni", exit, {typedRow, kRow2}},
        {"no amount, a button clicked", "TUTAR", "abc", clickSave, {kRow1, kRow2}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (HasFatalFailure())
            return;
        window->hide();
        PostingWindow posting(rows.get());
        ASSERT_TRUE(showActive(posting));
        posting.grid->focusField(QLatin1String(c.field));
        typeSteps({QLatin1Char('=') + QLatin1String(c.typed)});
        ASSERT_TRUE(posting.grid->isEditorModified());
        {
            ScriptedPrompts prompts;
            if (c.refused)
                prompts.answer(prompt::Ok);
            c.act(posting);
            QCoreApplication::processEvents();
            EXPECT_EQ(int(prompts.asked().size()), c.refused ? 1 : 0);
        }
        EXPECT_EQ(stored(), c.rows);
        if (c.refused) {
            EXPECT_TRUE(posting.grid->isEditorModified());
            const auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            EXPECT_TRUE(cell && cell->text() == QLatin1String(c.typed));
        }
    }
}

// An empty grid takes its first row as every later one: the first key or
// Enter starts it in the first shown column that takes typing; focusLine()
// (the editors' Ctrl+D) puts the cursor there and never on a hidden key.
TEST_F(EntryGridTest, AnEmptyGridStartsItsFirstRowFromTheFirstKey)
{
    struct Case {
        const char *what;
        QStringList steps;
        QStringList rows;
    };
    const Case cases[] = {
        {"the first key typed starts the row in its first cell", {"=Q", "Enter", "=3", "Ctrl+K"}, {"3|Q|3||"}},
        {"Enter starts the row, the cursor on its first cell", {"Enter", "=R", "Ctrl+K"}, {"3|R|0||"}},
        {"Enter alone leaves nothing behind", {"Enter", "Ctrl+K"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (HasFatalFailure())
            return;
        rows->setParam(QStringLiteral("GUN"), 2);
        ASSERT_TRUE(rows->open());
        ASSERT_TRUE(rows->isEmpty());
        window->grid->focusLine();
        ASSERT_EQ(QApplication::focusWidget(), window->grid);
        type(c.steps);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM entry_rows WHERE GUN = 2")).toInt(), c.rows.size());
        QStringList day2 = stored();
        day2.removeAll(kRow1);
        day2.removeAll(kRow2);
        EXPECT_EQ(day2, c.rows);
    }

    // On stored rows, from a hidden key column: the row's first cell that takes typing.
    restart();
    window->grid->setCurrentIndex(rows->index(1, rows->fieldIndex(QStringLiteral("ID"))));
    window->grid->focusLine();
    EXPECT_EQ(window->grid->currentField(), "KOD");
    EXPECT_EQ(window->grid->currentIndex().row(), 1);
}

// Under a rights table that refuses the new row and the delete: a new row
// is refused in words on the first key that starts it, the keys typed on
// after it in silence, and the window's Ctrl+Del wins over an open editor
// as it does with the right, refused in words. Nothing is written.
TEST_F(EntryGridTest, WhatTheRightsRefuseIsSaidOnceForARunOfKeys)
{
    struct Case {
        const char *what;
        int day;  // 2 has no rows
        QStringList steps;
        QStringList rows;
        int said;
    };
    const Case cases[] = {
        {"typed into an empty grid", 2, {"=QR", "Enter", "=S"}, {kRow1, kRow2}, 1},
        {"Enter past the last row, twice", 1, {"Down", "End", "Enter", "Enter"}, {kRow1, kRow2}, 1},
        {"a run broken by another key", 1, {"Down", "End", "Enter", "Left", "Right", "Enter"}, {kRow1, kRow2}, 2},
        {"Ctrl+Del in an open cell", 1, {"End", "=kelime iki", "Home", "Ctrl+Del", "Ctrl+K"},
         {"1|A|10|2026-03-01|kelime iki", kRow2}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (HasFatalFailure())
            return;
        auto *door = new QAction(window.get());
        door->setObjectName(QStringLiteral("Yeni"));
        window->addAction(door);
        for (QAction *a : window->actions())
            if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Delete))
                a->setObjectName(QStringLiteral("Sil"));
        declareRights(window.get(), {{"Yeni", &Rights_notlar, &ModuleRights::Insx},
                                     {"Sil", &Rights_notlar, &ModuleRights::Delx}});
        window->grid->setNewRow([this] { window->newRow(); }, door);
        rows->setParam(QStringLiteral("GUN"), c.day);
        ASSERT_TRUE(rows->open());
        window->grid->focusLine();
        ScriptedPrompts prompts;
        for (int i = 0; i < c.said; ++i)
            prompts.answer(prompt::Ok);
        type(c.steps);
        EXPECT_EQ(prompts.texts(), QStringList(c.said, QStringLiteral("\r\nYetkiniz Yetersiz !")));
        EXPECT_EQ(stored(), c.rows);
    }
}

// The amount and date boxes as typed: Turkish numbers into exact amounts,
// dates in both typed forms, refusals that name the field and keep the
// focus, and both boxes bound to a real table through the mapper.
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"

#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_mapper.h"
#include "platform/db/session.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"
#include "support/shown_figures.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/startup.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QTimer>
#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

namespace {

TEST(AmountBox, TypedTexts)
{
    struct Case {
        const char *typed;
        AmountRule rule;
        bool ok;
        std::optional<qint64> raw;  // ten-thousandths
    };
    const AmountRule amount{.caption = QStringLiteral("Tutar")};
    const AmountRule signedAmount{.caption = QStringLiteral("Tutar"), .signAllowed = true};
    const AmountRule rate{.caption = QStringLiteral("EURO"), .decimals = 4};
    const AmountRule required{.caption = QStringLiteral("Tutar"), .emptyAllowed = false};
    const Case cases[] = {
        {"1.234,56", amount, true, 12345600},
        {"1234,56", amount, true, 12345600},
        {"12", amount, true, 120000},
        {",5", amount, true, 5000},
        {"  7,25 ", amount, true, 72500},
        {"12.345.678,9", amount, true, 123456789000},
        {"-1", amount, false, std::nullopt},
        {"-1", signedAmount, true, -10000},
        {"abc", amount, false, std::nullopt},
        {"abc12x,5", amount, false, std::nullopt},
        {"12,5x", amount, false, std::nullopt},
        {"1.23,4", amount, false, std::nullopt},
        {"1,234.56", amount, false, std::nullopt},
        {"12.5", amount, false, std::nullopt},
        {"1,2,3", amount, false, std::nullopt},
        {"-", signedAmount, false, std::nullopt},
        {"499.999.999.999,99", amount, true, 4999999999999900},
        {"499.999.999.999,9999", rate, true, 4999999999999999},
        {"", amount, true, std::nullopt},
        {"", required, true, 0},
        // Rounded to the column's decimals, a half to the even neighbour.
        {"0,125", amount, true, 1200},
        {"0,135", amount, true, 1400},
        {"35,12345", rate, true, 351234},
        {"35,12355", rate, true, 351236},
    };
    for (const Case &c : cases) {
        const AmountReading r = readAmount(QString::fromUtf8(c.typed), c.rule);
        EXPECT_EQ(r.ok, c.ok) << c.typed;
        EXPECT_EQ(r.value ? std::optional<qint64>(r.value->raw()) : std::nullopt, c.raw) << c.typed;
        if (!c.ok)
            EXPECT_TRUE(r.refusal.contains(c.rule.caption)) << c.typed;
    }
}

TEST(AmountBox, ShowsTurkishAndHandsBackExactDecimalText)
{
    AmountBox box(AmountRule{.decimals = 2});
    box.setValue(1234.5);
    EXPECT_EQ(box.text(), QStringLiteral("1.234,50"));
    box.setText(QStringLiteral("0,1"));
    EXPECT_EQ(box.value(), QVariant(QStringLiteral("0.1")));
    box.setValue(QVariant());
    EXPECT_EQ(box.text(), QString());
    EXPECT_TRUE(box.value().isNull());
    EXPECT_EQ(amountText(Money::fromRaw(-12345678), 4), QStringLiteral("-1.234,5678"));
    EXPECT_EQ(maskDecimals(QStringLiteral("###0.00")), 2);
    EXPECT_EQ(maskDecimals(QStringLiteral("#,##0.####")), 4);
    EXPECT_EQ(maskDecimals(QStringLiteral(",0;-,0")), 0);
}

// A total that is no figure shows in words, once made a large negative
// figure by the rounding to the box's decimals, and reads back as no
// figure, leaving the box without a refusal; typed, the words are no number.
TEST(AmountBox, NoFigureShowsInWordsAndReadsBackSo)
{
    const QString words = QStringLiteral("Tutar çok büyük");
    EXPECT_EQ(amountText(Money::outOfRange(), 2), words);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new AmountBox(AmountRule{.caption = QStringLiteral("Toplam"), .decimals = 2});
    layout->addWidget(box);
    layout->addWidget(new QLineEdit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ScriptedPrompts prompts;
    box->setAmount(Money::outOfRange());
    EXPECT_EQ(box->text(), words);
    EXPECT_EQ(box->amount(), Money::outOfRange());
    box->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_NE(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), words);
    EXPECT_TRUE(acceptTypedValues(&window));
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join('|').toStdString();

    // The words as typed (the test's keys are ASCII alone).
    box->setFocus();
    box->setText(words);
    box->setModified(true);
    EXPECT_FALSE(box->amount());
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(acceptTypedValues(&window));
    EXPECT_EQ(prompts.texts().size(), 1);
}

// Leaving the box refuses at once; a number typed then is the value.
TEST(AmountBox, RefusedTextKeepsTheFocusAndNamesTheField)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new AmountBox(AmountRule{.caption = QStringLiteral("EURO")});
    auto *next = new QPushButton(QStringLiteral("Kaydet"));
    layout->addWidget(box);
    layout->addWidget(next);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    box->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("EURO")));
    EXPECT_EQ(QApplication::focusWidget(), box);

    box->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(acceptTypedValues(&window));
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("1234.56")));
}

// Left by a click whose command opens a window of its own (the rates
// window's download and its warning), a refused text is not refused again
// over that window; it is when the window saves.
TEST(AmountBox, ARefusalNeverComesOverTheWindowTheClickOpened)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new AmountBox(AmountRule{.caption = QStringLiteral("1 EURO")});
    auto *download = new QPushButton(QStringLiteral("Güncel Kur Bilgilerini Getir"));
    layout->addWidget(box);
    layout->addWidget(download);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    std::optional<size_t> refusalsUnderWarning;
    QObject::connect(download, &QPushButton::clicked, [&] {
        QDialog warning(&window);
        QTimer::singleShot(50, &warning, [&] {
            refusalsUnderWarning = prompts.asked().size();
            warning.reject();
        });
        warning.exec();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-1"));
    // Through the window, as the user's click comes: a command button runs.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, download->mapTo(&window, download->rect().center()));
    QTest::qWait(10);
    EXPECT_EQ(refusalsUnderWarning, 0u);
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_FALSE(acceptTypedValues(&window));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("1 EURO")));
}

TEST(AmountBox, KeyHandlerMayDestroyTheBox)
{
    QWidget window;
    QPointer<AmountBox> box = new AmountBox(&window);
    QString field = QStringLiteral("GIDER_TL");
    QString written;
    box->setKeyHandler([&, field](QChar c) {
        if (c != QLatin1Char('H'))
            return false;
        // As a grid closing its editor while a calculator runs: the handler
        // and the box go while the handler still runs.
        box->setKeyHandler({});
        box->deleteLater();
        written = field;
        return true;
    });
    window.show();
    box->setFocus();
    QTest::keyClick(box.data(), 'H');
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(written, QStringLiteral("GIDER_TL"));
    EXPECT_TRUE(box.isNull());
}

// A figure wider than its box once showed its last digits alone, a smaller
// amount that looked right ("99.999.999,99" for 499.999.999.999,99).
TEST(AmountBox, AFigureWiderThanItsBoxIsNeverShownCut)
{
    const QString figures[] = {QStringLiteral("499.999.999.999,99"), QStringLiteral("-499.999.999.999,99")};
    SetupRegionalSettings();  // the program's hints, which once showed the box's own tooltip alone
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *narrow = new AmountBox(AmountRule{.signAllowed = true});
    narrow->setFixedWidth(narrow->fontMetrics().horizontalAdvance(QStringLiteral("9.999,99")) + 12);
    narrow->setReadOnly(true);
    narrow->setToolTip(QStringLiteral("Toplam"));
    auto *fitted = new AmountBox(AmountRule{.signAllowed = true});
    fitted->fitWholeRange();
    auto *squeezing = new QLineEdit;  // takes what the row can spare
    auto *row = new QHBoxLayout;
    row->addWidget(fitted);
    row->addWidget(squeezing, 1);
    layout->addWidget(narrow);
    layout->addLayout(row);
    window.resize(60, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    squeezing->setFocus();
    for (const QString &figure : figures) {
        SCOPED_TRACE(figure.toStdString());
        narrow->setText(figure);
        fitted->setText(figure);
        EXPECT_TRUE(narrow->shownText().endsWith(QChar(0x2026))) << narrow->shownText().toStdString();
        EXPECT_TRUE(showsFigure(narrow, figure));
        EXPECT_EQ(tooltipAt(narrow, narrow->rect().center()), figure + QStringLiteral("\nToplam"));
        EXPECT_EQ(fitted->shownText(), figure);
        EXPECT_TRUE(showsFigure(fitted, figure));
    }
    // A figure that fits keeps the box's own tooltip; typing sees the text.
    narrow->setText(QStringLiteral("1,00"));
    EXPECT_EQ(narrow->shownText(), QStringLiteral("1,00"));
    EXPECT_EQ(tooltipAt(narrow, narrow->rect().center()), QStringLiteral("Toplam"));
    narrow->setReadOnly(false);
    narrow->setText(figures[0]);
    narrow->setFocus();
    EXPECT_EQ(narrow->shownText(), figures[0]);
}

// A grid column narrower than its figures draws them cut with "…"; the
// whole figure is the tooltip. A cell that fits has no tooltip of ours.
TEST(GridColumns, ACutCellShowsItsWholeTextAsTooltip)
{
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Tutar")});
    const QString figures[] = {QStringLiteral("499.999.999.999,99"), QStringLiteral("-499.999.999.999,99")};
    for (int r = 0; r < 2; ++r) {
        model.setItem(r, 0, new QStandardItem(QStringLiteral("01.02.2027")));
        model.setItem(r, 1, new QStandardItem(figures[r]));
    }
    QTableView grid;
    grid.setModel(&model);
    layoutColumns(&grid, {{QStringLiteral("Tarih"), GridLayoutStore::charactersFor(&grid, QStringLiteral("00.00.0000")),
                           {}, {}},
                          {QStringLiteral("Tutar"), 6, {}, {}}});
    grid.resize(400, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const QModelIndex amount = model.index(r, 1);
        EXPECT_FALSE(cellFits(&grid, amount));
        EXPECT_EQ(tooltipAt(grid.viewport(), grid.visualRect(amount).center()), figures[r]);
        EXPECT_TRUE(cellShowsFigure(&grid, amount, figures[r]));
    }
    const QModelIndex day = model.index(0, 0);
    ASSERT_TRUE(cellFits(&grid, day));
    EXPECT_EQ(tooltipAt(grid.viewport(), grid.visualRect(day).center()), QString());
}

TEST(DateBox, TypedTexts)
{
    struct Case {
        const char *typed;
        QDate date;
    };
    const Case cases[] = {
        {"01.12.2026", QDate(2026, 12, 1)},
        {"01122026", QDate(2026, 12, 1)},
        {"1.12.2026", QDate(2026, 12, 1)},
        {" 29.02.2024 ", QDate(2024, 2, 29)},
        {"31.02.2026", QDate()},
        {"29.02.2026", QDate()},
        {"01.12.1", QDate()},
        {"0112202", QDate()},
        {"abc", QDate()},
        {"", QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readDate(QString::fromUtf8(c.typed)), c.date) << c.typed;
}

TEST(DateBox, RequiredAndEmptyDates)
{
    ScriptedPrompts prompts;
    DateBox optional(DateRule{.caption = QStringLiteral("Vade")});
    EXPECT_TRUE(optional.accept());
    EXPECT_TRUE(optional.value().isNull());

    DateBox withDefault(DateRule{.caption = QStringLiteral("Tarih"), .required = true,
                                 .defaultDate = [] { return QDate(2026, 12, 13); }});
    EXPECT_TRUE(withDefault.accept());
    EXPECT_EQ(withDefault.value(), QVariant(QDate(2026, 12, 13)));

    DateBox typed(DateRule{.caption = QStringLiteral("Ödeme Tarihi"), .required = true});
    typed.setText(QStringLiteral("01122026"));
    EXPECT_TRUE(typed.accept());
    EXPECT_EQ(typed.text(), QStringLiteral("01.12.2026"));
}

// Either box, typed into a window that saves: a refused text names the
// field (and what was typed), the focus goes back to the box, and the box
// holds no value, never the one from before.
TEST(ValueBoxes, RefusalNamesTheFieldAndKeepsTheFocus)
{
    struct Case {
        const char *what;
        std::function<TypedBox *()> box;
        QVariant before;
        const char *typed;
        QString named;
    };
    const Case cases[] = {
        {"amount, minus where no sign is allowed",
         [] { return new AmountBox(AmountRule{.caption = QStringLiteral("EURO")}); }, 35.5, "-1",
         QStringLiteral("EURO")},
        {"amount, not a number", [] { return new AmountBox(AmountRule{.caption = QStringLiteral("EURO")}); }, 35.5,
         "abc", QStringLiteral("abc")},
        // Past the range: too big, with the largest amount the box takes.
        {"amount past the range", [] { return new AmountBox(AmountRule{.caption = QStringLiteral("EURO")}); }, 35.5,
         "600000000000", QStringLiteral("EURO : Tutar çok büyük: en fazla 499.999.999.999,99")},
        {"amount with more digits than any number holds",
         [] { return new AmountBox(AmountRule{.caption = QStringLiteral("EURO")}); }, 35.5,
         "99999999999999999999999", QStringLiteral("EURO : Tutar çok büyük: en fazla 499.999.999.999,99")},
        {"the top of the range rounded past it by the box's two decimals",
         [] { return new AmountBox(AmountRule{.caption = QStringLiteral("EURO")}); }, 35.5, "499.999.999.999,9999",
         QStringLiteral("EURO : Tutar çok büyük: en fazla 499.999.999.999,99")},
        {"four decimals",
         [] { return new AmountBox(AmountRule{.caption = QStringLiteral("Kur"), .decimals = 4}); }, 35.5,
         "500.000.000.000", QStringLiteral("Kur : Tutar çok büyük: en fazla 499.999.999.999,9999")},
        {"whole numbers, below the range",
         [] {
             return new AmountBox(AmountRule{.caption = QStringLiteral("Tutar"), .decimals = 0, .signAllowed = true});
         },
         35.5, "-500000000000", QStringLiteral("Tutar : Tutar çok büyük: en az -499.999.999.999")},
        {"required date left empty",
         [] { return new DateBox(DateRule{.caption = QStringLiteral("Ödeme Tarihi"), .required = true}); },
         QDate(2026, 1, 31), "", QStringLiteral("Ödeme Tarihi")},
        {"a day that does not exist",
         [] { return new DateBox(DateRule{.caption = QStringLiteral("Ödeme Tarihi"), .required = true}); },
         QDate(2026, 1, 31), "31.02.2026", QStringLiteral("31.02.2026")},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        TypedBox *box = c.box();
        layout->addWidget(box);
        layout->addWidget(new QPushButton(QStringLiteral("Kaydet")));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setValue(c.before);
        box->setFocus();
        box->selectAll();
        if (*c.typed)
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(acceptTypedValues(&window)) << c.what;
        ASSERT_EQ(prompts.asked().size(), 1u) << c.what;
        EXPECT_TRUE(prompts.last().text.contains(c.named)) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), box) << c.what;
        EXPECT_TRUE(box->value().isNull()) << c.what;
    }
}

// A row of controls squeezed by its window still shows the whole day.
TEST(DateBox, ASqueezedRowKeepsTheWholeDay)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *box = new DateBox(&row);
    box->setDate(QDate(2026, 12, 13));
    layout->addWidget(box);
    layout->addWidget(new QLineEdit(&row));
    row.resize(40, 30);
    row.show();
    QCoreApplication::processEvents();
    const int textWidth = box->fontMetrics().horizontalAdvance(box->text());
    EXPECT_GT(box->width(), textWidth);
}

TEST(DateBox, ShortcutMenuItems)
{
    const QDate today(2026, 1, 31);
    struct Case {
        const char *item;
        const char *answer;  // for the counted items; nullptr: none asked
        std::optional<QDate> date;
    };
    const Case cases[] = {
        {"Bugün", nullptr, today},
        {"Yarın", nullptr, QDate(2026, 2, 1)},
        {"X Gün Önce", "3", QDate(2026, 1, 28)},
        {"X Gün Sonra", "abc", std::nullopt},
        {"X Gün Sonra", "0", std::nullopt},
        {"Bir Hafta Önce", nullptr, QDate(2026, 1, 24)},
        {"İki Hafta Önce", nullptr, QDate(2026, 1, 17)},
        {"Bir Hafta Sonra", nullptr, QDate(2026, 2, 7)},
        {"İki Hafta Sonra", nullptr, QDate(2026, 2, 14)},
        {"X Hafta Önce", "2", QDate(2026, 1, 17)},
        {"X Hafta Sonra", "1", QDate(2026, 2, 7)},
        {"Ay Başı", nullptr, QDate(2026, 1, 1)},
        {"Ay Sonu", nullptr, QDate(2026, 1, 31)},
        {"Bir Ay Önce", nullptr, QDate(2025, 12, 31)},
        {"Bir Ay Sonra", nullptr, QDate(2026, 2, 28)},
        {"X Ay Önce", "2", QDate(2025, 11, 30)},
        {"X Ay Sonra", "13", QDate(2027, 2, 28)},
        {"Bir Yıl Sonra", nullptr, QDate(2027, 1, 31)},
    };
    EXPECT_EQ(DateBox::shortcutCaptions().size(), 17);
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        if (c.answer)
            prompts.answerText(QString::fromUtf8(c.answer));
        EXPECT_EQ(DateBox::shortcutDate(QString::fromUtf8(c.item), today), c.date) << c.item;
        EXPECT_TRUE(DateBox::shortcutCaptions().contains(QString::fromUtf8(c.item))) << c.item;
    }
    ScriptedPrompts prompts;
    prompts.cancel();
    EXPECT_EQ(DateBox::shortcutDate(QStringLiteral("X Ay Sonra"), today), std::nullopt);
}

// A box whose rule adds a clearing item and a day count on "*" (a due
// date): the item empties it, "*" sets today + n for n above 0 only.
TEST(DateBox, ClearItemAndDayCountKey)
{
    Clock::set(QDateTime(QDate(2026, 1, 31), QTime(9, 0)));
    DateBox box(DateRule{.caption = QStringLiteral("Vade Tarihi"), .shortcutMenu = true,
                         .clearItem = QStringLiteral("Vade Tarihi Sil"),
                         .dayCountCaption = QStringLiteral("Vade gününü giriniz"),
                         .dayCountQuestion = QStringLiteral("Vade gün toplamını giriniz.")});
    EXPECT_EQ(box.toolTip(), "Gün girişi için * tuşunu kullanınız...");
    EXPECT_EQ(DateBox(dueDateRule(QStringLiteral("Vade"))).toolTip(), box.toolTip());
    box.setDate(QDate(2026, 5, 1));
    box.runShortcut(QStringLiteral("Vade Tarihi Sil"));
    EXPECT_TRUE(box.isEmpty());
    struct Case {
        const char *typed;
        QDate date;
    };
    for (const Case &c : {Case{"10", QDate(2026, 2, 10)}, Case{"0", QDate()}, Case{"-3", QDate()},
                          Case{"x", QDate()}}) {
        box.clear();
        ScriptedPrompts prompts;
        prompts.answerText(QString::fromUtf8(c.typed));
        QTest::keyClick(&box, Qt::Key_Asterisk, Qt::NoModifier);
        EXPECT_EQ(box.date(), c.date) << c.typed;
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().caption, "Vade gününü giriniz");
    }
    // Without the rule "*" is typed like any other character.
    DateBox plain;
    EXPECT_TRUE(plain.toolTip().isEmpty());
    QTest::keyClick(&plain, Qt::Key_Asterisk, Qt::NoModifier);
    EXPECT_EQ(plain.text(), "*");
}

// A company holding one small table Kart, and a dataset over it that the
// boxes are bound to through the mapper.
class BoundBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString root = folder.file(QStringLiteral("dbs/"));
        ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
        ASSERT_TRUE(session.open(root, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(session.createCompany(root + "01/"));
        q = QSqlQuery(session.connection());
    }
    void TearDown() override { ds.reset(); }

    // The table with the given columns and rows; the dataset over it.
    void makeCard(const char *columns, const char *rows)
    {
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Kart (ID INTEGER PRIMARY KEY, %1)").arg(columns)));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Kart VALUES %1").arg(rows)));
        ds = std::make_unique<db::Dataset>(nullptr, session.connection());
        QStringList names;
        for (const QString &c : QString::fromLatin1(columns).split(QLatin1Char(',')))
            names << c.trimmed().section(QLatin1Char(' '), 0, 0);
        ds->setSql(QStringLiteral("SELECT ID, %1 FROM Kart ORDER BY ID").arg(names.join(QStringLiteral(", "))));
        ds->setUpdateTable("Kart", "ID");
    }

    ProgramFolder folder;
    db::Session session{QStringLiteral("bound-boxes")};
    QSqlQuery q;
    std::unique_ptr<db::Dataset> ds;
};

// Both boxes bound through the mapper to a real table: typed values reach
// the row exactly, and a row shown fills them.
TEST_F(BoundBoxes, BoundThroughTheMapper)
{
    makeCard("TUTAR NUMERIC, TARIH DATE", "(1, 35.5, '2026-01-31')");
    if (HasFatalFailure())
        return;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tutar = new AmountBox(AmountRule{.caption = QStringLiteral("Tutar"), .decimals = 4});
    auto *tarih = new DateBox(DateRule{.caption = QStringLiteral("Tarih"), .required = true});
    layout->addWidget(tutar);
    layout->addWidget(tarih);
    db::DatasetMapper mapper(ds.get());
    mapper.addMapping(tutar, "TUTAR");
    mapper.addMapping(tarih, "TARIH");
    ASSERT_TRUE(ds->open());
    EXPECT_EQ(tutar->text(), QStringLiteral("35,5000"));
    EXPECT_EQ(tarih->text(), QStringLiteral("31.01.2026"));
    EXPECT_EQ(ds->state(), db::Dataset::Browse);  // showing a row changes nothing

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    tutar->setFocus();
    tutar->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.234,5678"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tarih);
    tarih->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01122026"));
    ASSERT_TRUE(acceptTypedValues(&window));
    ASSERT_TRUE(ds->post());
    ASSERT_TRUE(q.exec("SELECT TUTAR, TARIH FROM Kart WHERE ID = 1") && q.next());
    EXPECT_EQ(Money::fromVariant(q.value(0)), Money::fromRaw(12345678));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(tarih->text(), QStringLiteral("01.12.2026"));
}

// A date box bound through the mapper to a column that may be empty: a
// NULL shows empty, and emptying the box stores NULL, not a zero day.
TEST_F(BoundBoxes, BoundDateMayBeEmpty)
{
    makeCard("TARIH DATE", "(1, '2026-01-31'), (2, NULL)");
    if (HasFatalFailure())
        return;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tarih = new DateBox(DateRule{.caption = QStringLiteral("Uyarı Tarihi")});
    layout->addWidget(tarih);
    db::DatasetMapper mapper(ds.get());
    mapper.addMapping(tarih, "TARIH");
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->next());
    EXPECT_EQ(tarih->text(), QString());
    EXPECT_TRUE(tarih->value().isNull());
    EXPECT_EQ(ds->state(), db::Dataset::Browse);

    ASSERT_TRUE(ds->first());
    EXPECT_EQ(tarih->text(), QStringLiteral("31.01.2026"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    tarih->setFocus();
    tarih->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_TRUE(acceptTypedValues(&window));
    ASSERT_TRUE(ds->post());
    ASSERT_TRUE(q.exec("SELECT TARIH IS NULL FROM Kart WHERE ID = 1") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// A text the amount box refuses stays in it while another field of the row
// changes: the mapper gives the box the row's value again only when that
// value changed, so the save still stops at the refusal instead of storing
// the earlier amount.
TEST_F(BoundBoxes, RefusedTextOutlivesAChangeToAnotherField)
{
    makeCard("TUTAR NUMERIC, TARIH DATE", "(1, 35.5, '2026-01-31')");
    if (HasFatalFailure())
        return;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tutar = new AmountBox(AmountRule{.caption = QStringLiteral("Tutar")});
    layout->addWidget(tutar);
    db::DatasetMapper mapper(ds.get());
    mapper.addMapping(tutar, "TUTAR");
    ASSERT_TRUE(ds->open());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    tutar->setFocus();
    tutar->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    ds->setValue(QStringLiteral("TARIH"), QDate(2026, 2, 1));
    EXPECT_EQ(tutar->text(), QStringLiteral("abc"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(acceptTypedValues(&window));
    EXPECT_EQ(prompts.texts().size(), 1);
    ds->cancel();
    ASSERT_TRUE(q.exec("SELECT TUTAR FROM Kart WHERE ID = 1") && q.next());
    EXPECT_EQ(q.value(0).toDouble(), 35.5);
}

} // namespace

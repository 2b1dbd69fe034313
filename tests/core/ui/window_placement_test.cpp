// Where windows open: inside the screen's available area and no larger than
// it, centred on the main window unless they placed themselves, and owned
// by the main window. CTest runs these tests again on screens of 1366x768
// and 1600x1000 (NORVAN_TEST_SCREEN names the size it set).
#include "core/globals.h"
#include "core/login.h"
#include "core/ui/frm_ekran_kilit.h"
#include "core/ui/frm_tarih_secimi_3.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_placement.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct Placed {
    const char *what;
    QRect frame;
    QRect available;
    QRect mainFrame;
    bool placedItself;
    QRect expected;
};

} // namespace

TEST(WindowPlacement, FramesAsTheScreensOfUsers)
{
    const QRect small(0, 0, 1366, 728);  // 1366x768 less a task bar
    const QRect large(0, 0, 1600, 960);
    const QRect topBar(0, 40, 1600, 960);
    const Placed cases[] = {
        {"rates at 960,635 on 1600x1000 stays there, taken in", {960, 635, 648, 410}, large, large, true,
         {952, 550, 648, 410}},
        {"a window that placed itself inside stays put", {100, 80, 648, 410}, large, large, true, {100, 80, 648, 410}},
        {"the bank book centred on the main window", {0, 0, 818, 548}, small, small, false, {274, 90, 818, 548}},
        {"centred on a main window that is not maximised", {0, 0, 200, 100}, large, {100, 100, 400, 300}, false,
         {200, 200, 200, 100}},
        {"no main window: centred on the screen", {0, 0, 200, 100}, large, {}, false, {700, 430, 200, 100}},
        {"taller than the screen: as tall as it, at its top", {0, 0, 1108, 900}, small, small, false,
         {129, 0, 1108, 728}},
        {"wider and taller: the whole area", {50, 50, 2000, 1500}, small, small, true, small},
        {"a task bar at the top", {0, 900, 300, 200}, topBar, topBar, true, {0, 800, 300, 200}},
        {"left of and above the screen", {-300, -50, 300, 200}, large, large, true, {0, 0, 300, 200}},
    };
    for (const Placed &c : cases)
        EXPECT_EQ(placedFrame(c.frame, c.available, c.mainFrame, c.placedItself), c.expected) << c.what;
}

// The title bar, the only place that shows the caption ("SATIŞ FATURASI
// [ YENİ ]"), stays on a 1366x768 screen whatever frame the window manager
// draws: the frame counts in the placement.
TEST(WindowPlacement, ClientsAsTheScreensOfUsersWithTheirFrame)
{
    const QRect screen(0, 0, 1366, 768);
    const QRect taskBar(0, 0, 1366, 728);
    const QMargins openbox(1, 20, 1, 5);
    struct Client {
        const char *what;
        QRect client;
        QMargins frame;
        QRect available;
        bool placedItself;
        QRect expected;
    };
    const Client cases[] = {
        {"the invoice editor centred, as tall as the screen less its frame", {0, 0, 1114, 749}, openbox, screen,
         false, {126, 20, 1114, 743}},
        {"above a task bar", {0, 0, 1114, 749}, openbox, taskBar, false, {126, 20, 1114, 703}},
        {"the cash book placed at the top: its title comes down", {10, 0, 800, 500}, openbox, screen, true,
         {10, 20, 800, 500}},
        {"no frame: as the frame rectangle", {0, 0, 1114, 749}, {}, taskBar, false, {126, 0, 1114, 728}},
    };
    for (const Client &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = placedClient(c.client, c.frame, c.available, c.available, c.placedItself);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(c.available.contains(placed.marginsAdded(c.frame)));
    }
}

// A new window of a kind already open steps off the one it would cover.
TEST(WindowPlacement, ASecondWindowOfAKindCascades)
{
    const QRect available(0, 0, 1366, 728);
    const QRect frame(300, 100, 600, 400);
    struct Case {
        const char *what;
        QRect start;
        QList<QRect> sameKind;
        QRect expected;
    };
    const Case cases[] = {
        {"none of its kind open", frame, {}, frame},
        {"one elsewhere", frame, {{10, 10, 600, 400}}, frame},
        {"one on its place", frame, {frame}, frame.translated(24, 24)},
        {"two already cascaded", frame, {frame, frame.translated(24, 24)}, frame.translated(48, 48)},
        {"a step past the screen: its top left corner", {750, 320, 600, 400}, {{750, 320, 600, 400}},
         {0, 0, 600, 400}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cascaded(c.start, c.sameKind, 24, available), c.expected) << c.what;
}

namespace {

struct WindowPlacementOnScreen : ::testing::Test {
    QMainWindow main;
    QRect available;

    void SetUp() override
    {
        // The size CTest asked for, when it asked.
        if (const QByteArray asked = qgetenv("NORVAN_TEST_SCREEN"); !asked.isEmpty()) {
            const QList<QByteArray> wh = asked.split('x');
            ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(wh.value(0).toInt(), wh.value(1).toInt()));
        }
        new WindowPlacement(&main);
        main.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        available = main.screen()->availableGeometry();
    }
    void expectInside(const QWidget &w, const char *what, const QWidget *owner = nullptr) const
    {
        EXPECT_TRUE(available.contains(w.frameGeometry())) << what << " at " << w.frameGeometry().x() << ","
                                                           << w.frameGeometry().y() << " "
                                                           << w.frameGeometry().width() << "x"
                                                           << w.frameGeometry().height();
        ASSERT_TRUE(w.windowHandle()) << what;
        EXPECT_EQ(w.windowHandle()->transientParent(), (owner ? owner : &main)->windowHandle()) << what;
    }
};

} // namespace

// Real windows shown as the program shows them: a plain window, one that
// placed itself past the screen's corner, one larger than the screen and a
// dialog run modally.
TEST_F(WindowPlacementOnScreen, WindowsOpenInsideAndStayAboveTheMainWindow)
{
    QWidget plain;
    plain.resize(640, 380);
    plain.show();
    expectInside(plain, "plain");
    EXPECT_NEAR(plain.frameGeometry().center().x(), main.frameGeometry().center().x(), 2);

    QWidget corner;
    corner.resize(640, 380);
    corner.move(available.right() - 100, available.bottom() - 50);
    corner.show();
    expectInside(corner, "placed past the corner");

    QWidget huge;
    huge.resize(available.width() + 400, available.height() + 300);
    huge.show();
    expectInside(huge, "larger than the screen");

    // Shown again after the user moved it: it keeps its place.
    plain.hide();
    plain.move(available.topLeft() + QPoint(10, 20));
    plain.show();
    EXPECT_EQ(plain.pos(), available.topLeft() + QPoint(10, 20));

    Ttarih_secimi_3 dialog;
    bool seen = false;
    QTimer::singleShot(0, &dialog, [&] {
        seen = true;
        expectInside(dialog, "modal dialog, the last window opened its owner", &huge);
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(seen);
}

// A question asked over a document belongs to the document's window, so the
// window manager does not raise the main window over the document with it;
// so does a dialog from the main menu while the document is open.
TEST_F(WindowPlacementOnScreen, AModalDialogBelongsToTheDocumentInFront)
{
    for (const bool fromMainMenu : {false, true}) {
        SCOPED_TRACE(fromMainMenu ? "from the main menu" : "asked by the document");
        QWidget document;
        document.resize(640, 380);
        document.show();
        document.activateWindow();
        // An owned window counts as active while the main window is; wait
        // for the document itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &document; }));
        if (fromMainMenu) {
            main.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
        }

        Ttarih_secimi_3 dialog;
        bool seen = false;
        QTimer::singleShot(0, &dialog, [&] {
            seen = true;
            ASSERT_TRUE(dialog.windowHandle());
            EXPECT_EQ(dialog.windowHandle()->transientParent(), document.windowHandle());
            dialog.reject();
        });
        dialog.exec();
        EXPECT_TRUE(seen);
    }
}

// A window opened from a modal one (its help) comes in front of it and takes
// the user's clicks; once the modal one is gone it stays above the main
// window.
TEST_F(WindowPlacementOnScreen, AWindowOpenedFromAModalOneIsInFrontOfIt)
{
    Ttarih_secimi_3 dialog;
    QWidget help;
    auto *page = new QPushButton(QStringLiteral("Sonraki"), &help);
    bool clicked = false;
    QObject::connect(page, &QPushButton::clicked, &help, [&] { clicked = true; });
    help.resize(300, 200);
    QTimer::singleShot(0, &dialog, [&] {
        help.show();
        ASSERT_TRUE(help.windowHandle());
        EXPECT_EQ(help.windowHandle()->transientParent(), dialog.windowHandle());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &help; }));
        QTest::mouseClick(page, Qt::LeftButton);
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(clicked);
    ASSERT_TRUE(help.isVisible());
    EXPECT_EQ(help.windowHandle()->transientParent(), main.windowHandle());
}

// Menus and pop-ups place themselves, even past the screen's edge.
TEST_F(WindowPlacementOnScreen, PopupsAreLeftAlone)
{
    QWidget popup(nullptr, Qt::Popup);
    popup.resize(50, 30);
    popup.move(available.right() - 10, available.top() + 5);
    popup.show();
    EXPECT_GT(popup.frameGeometry().right(), available.right());
    EXPECT_FALSE(popup.windowHandle() && popup.windowHandle()->transientParent() == main.windowHandle());
    popup.hide();
}

// A small window with a long caption opens wide enough for the title bar to
// show it whole; one whose layout caps its width keeps the cap.
TEST_F(WindowPlacementOnScreen, ANarrowWindowOpensWideEnoughForItsCaption)
{
    QDialog settings;
    settings.setWindowTitle(QStringLiteral("Tahsilat / Tediye Makbuz Sayfa Ayarları"));
    settings.resize(180, 120);
    settings.show();
    QFont bold = settings.font();
    bold.setBold(true);
    EXPECT_GT(settings.width(), QFontMetrics(bold).horizontalAdvance(settings.windowTitle()));

    QDialog capped;
    capped.setWindowTitle(settings.windowTitle());
    capped.setFixedSize(180, 120);
    capped.show();
    EXPECT_EQ(capped.width(), 180);
}

namespace {

class Picture : public QWidget {};  // a kind of window of its own

} // namespace

// A second window of a kind opens stepped off the first and in front; one
// closed hands the keyboard to the window that was in front before it, not
// to the main window the user last clicked.
TEST_F(WindowPlacementOnScreen, NewWindowsCascadeInFrontAndClosingHandsTheKeysOn)
{
    Picture first, second;
    for (Picture *p : {&first, &second}) {
        p->resize(400, 300);
        p->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p; })) << "made in front";
    }
    EXPECT_EQ(second.frameGeometry().topLeft() - first.frameGeometry().topLeft(),
              QPoint(1, 1) * (second.frameGeometry().top() - first.frameGeometry().top()));
    EXPECT_GT(second.frameGeometry().top(), first.frameGeometry().top());

    // The recycle bin opened from the main window's menu over the cash book.
    QWidget bin;
    bin.resize(300, 200);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
    bin.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &bin; }));
    bin.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &second; }));
}

namespace {

// The stacking as the program asks for it: a window shown or raised goes on
// top (the offscreen platform keeps no stacking of its own).
class Stacking : public QObject {
public:
    explicit Stacking(const QWidget *main) : m_main(main) { qApp->installEventFilter(this); }
    // The shown window on top, above the main window.
    QWidget *top() const
    {
        for (auto it = m_order.crbegin(); it != m_order.crend(); ++it)
            if (*it && *it != m_main && (*it)->isVisible())
                return *it;
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::ZOrderChange || event->type() == QEvent::Show) && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            auto *w = static_cast<QWidget *>(watched);
            m_order.removeAll(w);
            m_order << w;
        }
        return false;
    }

private:
    const QWidget *m_main;
    QList<QPointer<QWidget>> m_order;  // bottom first
};

} // namespace

// The cash entry wizard opened from the main tool bar while the bank book
// holds an edit, the cash book brought up with it: once the wizard closes,
// the window with the keyboard is the one in front, whether the program
// gave it the keyboard or the window manager handed it back to the bank
// book afterwards without raising it (openbox did), so no key goes into a
// row the user cannot see.
TEST_F(WindowPlacementOnScreen, TheWindowThatTakesTheKeyboardIsInFront)
{
    for (const bool byWindowManager : {false, true}) {
        SCOPED_TRACE(byWindowManager ? "the window manager hands the keyboard back" : "the program hands it on");
        Stacking stacking(&main);
        QWidget bank, cash, wizard;
        auto *row = new QLineEdit(&bank);
        for (QWidget *w : {&bank, &cash, &wizard})
            w->resize(400, 300);
        bank.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &bank; }));
        row->setFocus();
        main.activateWindow();  // the tool bar
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
        wizard.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &wizard; }));
        cash.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &cash; }));
        wizard.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &wizard; }));

        wizard.close();
        QTest::qWait(20);
        if (byWindowManager) {
            bank.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &bank; }));
        }
        QTest::qWait(20);
        ASSERT_TRUE(QApplication::activeWindow());
        EXPECT_EQ(stacking.top(), QApplication::activeWindow())
            << "in front: " << qPrintable(stacking.top() ? stacking.top()->objectName() : QString())
            << (stacking.top() == &cash ? "the cash book" : stacking.top() == &bank ? "the bank book" : "");
    }
}

// The order made from an offer opens as the offer closes, while the account
// picker the offer came from is still open: the order is in front.
TEST_F(WindowPlacementOnScreen, AWindowOpenedAsItsOpenerClosesIsInFront)
{
    QWidget picker, offer, order;
    for (QWidget *w : {&picker, &offer}) {
        w->resize(400, 300);
        w->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }));
    }
    order.resize(500, 350);
    order.show();
    offer.close();
    QTest::qWait(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &order; }));
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &order);
}

// At the screen lock's "Sonlandır", a minimised window holding typed work is
// brought forward for its question, and the question is its own: the window
// manager raises the window with it, not the lock and its owner, the main
// window, over it (Openbox did). Kept open, the window leaves the lock in
// front again.
TEST_F(WindowPlacementOnScreen, AtTheLocksEndAWindowHoldingWorkAsksInFront)
{
    QWidget document;
    auto *box = new QLineEdit(&document);
    new TypedWork(&document);
    document.resize(640, 380);
    document.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &document; }));
    QTest::keyClicks(box, QStringLiteral("12"));
    document.showMinimized();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));

    // Confirms the end, then keeps the work; the question, as the program
    // shows it, a modal dialog of the moment.
    struct Answers : prompt::Responder {
        QWidget *document = nullptr;
        QStringList texts;
        bool restored = false;
        QWindow *owner = nullptr;
        prompt::Answer answer(const prompt::Request &request) override
        {
            texts << request.text;
            prompt::Answer a;
            a.button = request.defaultButton;
            if (request.text == TypedWork::formChanged().text) {
                restored = document->isVisible() && !document->isMinimized();
                QDialog question;
                question.setModal(true);
                question.show();
                owner = question.windowHandle() ? question.windowHandle()->transientParent() : nullptr;
                a.button = prompt::No;
            } else {
                a.button = prompt::Ok;
            }
            return a;
        }
    } answers;
    answers.document = &document;
    prompt::Responder *previous = prompt::responder();
    prompt::setResponder(&answers);
    PasswordMd5 = MD5HexString(QStringLiteral("Gizli1"));
    Tekran_kilit lock;
    bool lockInFront = false;
    QTimer::singleShot(0, &lock, [&] {
        lock.SpeedButton2->click();
        lockInFront = QTest::qWaitFor([&] { return QApplication::activeWindow() == &lock; });
        lock.upass->setText(QStringLiteral("Gizli1"));
        lock.accept();
    });
    lock.exec();
    prompt::setResponder(previous);
    PasswordMd5.clear();

    EXPECT_EQ(answers.texts, (QStringList{"\r\nPROGRAM TAMAMEN KAPATILACAK.", TypedWork::formChanged().text}));
    EXPECT_TRUE(answers.restored);
    EXPECT_EQ(answers.owner, document.windowHandle());
    EXPECT_TRUE(document.isVisible());
    EXPECT_TRUE(lockInFront);
}

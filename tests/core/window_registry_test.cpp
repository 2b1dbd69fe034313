// The window registry: the start-up order, the three ways of opening a
// window, and the answer for a class that is not built yet.
#include "core/window_registry.h"
#include "core/contracts/kasa.h"
#include "core/contracts/teklif.h"
#include "core/yeni_teklif_ac.h"
#include "support/scripted_prompts.h"
#include "support/test_main.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

// A one-use dialog with a public field set before and a result read after.
class TestDialog : public QDialog {
public:
    // The default 0 differs from the 7 that the modal test writes, so a reading of 7 inside the
    // running dialog shows that the set-up callback ran first.
    int CKKDRM = 0;
    bool drm = false;
};

class TestWindow : public QWidget {};
// The second base is what the offer-editor opening looks for at run time. TestWindow above lacks
// it and serves as the refused case.
class TestOfferEditor : public QWidget, public contracts::Tyeni_teklif_2 {};

// Each test starts from an empty set of registrations and leaves it so.
class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    // Windows are destroyed before the registrations go. Both steps matter because the registry
    // outlives the test, while several factories hold references to locals of the test body, such
    // as `made`, which are gone by now.
    void TearDown() override
    {
        registry().destroyAll();
        clear();
    }
    // Runs before and after a test, so most of these names are not registered when it asks for
    // their removal. A new test that registers a name outside the start-up order must add that
    // name here, or its factory stays in the shared registry.
    void clear()
    {
        for (const QString &name : WindowRegistry::autoCreateOrder())
            registry().remove(name);
        registry().remove("Ttest_dialog");
        registry().remove("Ttest_window");
        registry().remove("Tyeni_teklif_2");
    }
    // One instance serves the whole process, which is why the fixture has to empty it.
    WindowRegistry &registry() { return WindowRegistry::instance(); }
};

} // namespace

TEST_F(WindowRegistryTest, TheStartUpOrderHas86ClassesAnd35SplashSteps)
{
    const QStringList &order = WindowRegistry::autoCreateOrder();
    // An assertion that stops the test, because first() and last() below must not be called on an
    // empty list.
    ASSERT_EQ(order.size(), 86);
    EXPECT_EQ(order.first(), "Tmain_form");
    EXPECT_EQ(order.last(), "Tkayit_sayi_kontrol");
    // removeDuplicates() works in place and returns how many entries it took out, so it needs a
    // copy of the const list, and 0 means that no name occurs twice.
    QStringList unique = order;
    EXPECT_EQ(unique.removeDuplicates(), 0);
    const auto steppers = std::count_if(order.begin(), order.end(), WindowRegistry::stepsSplash);
    EXPECT_EQ(steppers, 35);
    EXPECT_TRUE(WindowRegistry::stepsSplash("Tcari_irsaliyeler"));
    EXPECT_FALSE(WindowRegistry::stepsSplash("Terror_form"));
}

TEST_F(WindowRegistryTest, AutoCreationFollowsTheOrderAndSkipsAbsentClassesSilently)
{
    ScriptedPrompts prompts;  // any prompt fails the test
    QStringList created;
    // Registered as last, first and middle on purpose: the sorted result checked below can then
    // come only from the start-up order, not from the order of registration.
    for (const char *name : {"Tkayit_sayi_kontrol", "Tmain_form", "Tstyle_list1"}) {
        // The name is captured by value because the loop variable changes. The cast gives the
        // lambda the QObject pointer as its return type.
        registry().add(name, [&created, name] {
            created << name;
            return static_cast<QObject *>(new TestWindow);
        });
    }
    int steps = 0;
    // The callback counts 35 steps although just three classes are registered, so the splash also
    // advances for names that have no factory. A step tied to successful creation would leave the
    // progress short.
    registry().createAutoCreated([&steps] { ++steps; });
    EXPECT_EQ(created, (QStringList{"Tmain_form", "Tstyle_list1", "Tkayit_sayi_kontrol"}));
    EXPECT_EQ(steps, 35);
    EXPECT_NE(registry().autoCreated("Tstyle_list1"), nullptr);
    EXPECT_EQ(registry().autoCreated("TFRM_KASA"), nullptr);
    // Creating a window at start-up does not by itself satisfy the last check; the show call has
    // to find the kept instance and make that same object visible.
    EXPECT_TRUE(registry().showAutoCreated("Tstyle_list1"));
    EXPECT_TRUE(qobject_cast<QWidget *>(registry().autoCreated("Tstyle_list1"))->isVisible());
}

TEST_F(WindowRegistryTest, AWindowThatCannotBeMadeIsReportedAndTheOthersFollow)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // as returning void.
    registry().add("TFRM_KASA", []() -> QObject * { throw std::runtime_error("no such table: Kasam"); });
    // This name is the last of the start-up order, so its window can exist only if creation went
    // on after the failure.
    registry().add<TestWindow>("Tkayit_sayi_kontrol");
    // Set up before the creation starts, so that it can collect the one error logged there. The
    // same text must reach both the log and the user's prompt.
    testmain::ExpectedErrorLogs logs;
    registry().createAutoCreated();
    EXPECT_EQ(logs.messages().size(), 1);
    EXPECT_TRUE(logs.messages().value(0).contains("no such table: Kasam")) << logs.messages().value(0).toStdString();
    EXPECT_EQ(registry().autoCreated("TFRM_KASA"), nullptr);
    EXPECT_NE(registry().autoCreated("Tkayit_sayi_kontrol"), nullptr);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, "TFRM_KASA");
    EXPECT_EQ(prompts.last().text, "no such table: Kasam");
}

TEST_F(WindowRegistryTest, AnOnDemandWindowIsCreatedOnceAndKept)
{
    int made = 0;
    registry().add("Ttest_window", [&made] {
        ++made;
        return static_cast<QObject *>(new TestWindow);
    });
    QWidget *first = registry().onDemand("Ttest_window");
    ASSERT_NE(first, nullptr);
    // Closing hides this window without deleting it, so the next show must bring back the same
    // object. Three requests in all leave `made` at 1.
    first->close();
    EXPECT_TRUE(registry().showOnDemand("Ttest_window"));
    EXPECT_EQ(registry().onDemand("Ttest_window"), first);
    EXPECT_EQ(made, 1);
}

TEST_F(WindowRegistryTest, EachOfferEditorOpeningIsANewWindowWithItsFields)
{
    registry().add<TestOfferEditor>(keys::Tyeni_teklif_2);
    // The four arguments must arrive in the editor's fields before the window is handed back. The
    // second opening passes different values for all four, so a shared window or mixed-up fields
    // would show.
    QPointer<QWidget> first = ShowYeniTeklif2(EDIT__, SPARIS__, 42, true);
    ASSERT_FALSE(first.isNull());
    QPointer<QWidget> second = ShowYeniTeklif2(NEW__, TEKLIF__, 0, false);
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first, second);
    // The global pointer follows the latest opening, while the earlier window stays open and keeps
    // its own fields.
    EXPECT_EQ(yeni_teklif_2, second);
    EXPECT_TRUE(first->isVisible());
    // The test class has no Q_OBJECT macro, so qobject_cast cannot identify it; dynamic_cast works
    // through the virtual functions.
    auto *editor = dynamic_cast<TestOfferEditor *>(first.data());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->RTYPE_, EDIT__);
    EXPECT_EQ(editor->FormType_, SPARIS__);
    EXPECT_EQ(editor->RID_, 42);
    EXPECT_TRUE(editor->CopyRec);
    EXPECT_FALSE(dynamic_cast<TestOfferEditor *>(second.data())->CopyRec);

    first->close();
    // A deferred deletion waits for an event loop, and none runs in this test. Delivering the
    // posted events by hand lets the QPointer turn null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());   // freed on close
    registry().destroyAll();
    EXPECT_TRUE(second.isNull());  // freed at the end of the run
}

TEST_F(WindowRegistryTest, AnOfferEditorWithoutTheEditorsFieldsIsNotOpened)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // Registering by plain name gets past the compile-time check of the key, so the lack of the
    // contract can be noticed only when the window is opened. The answer is then the same message
    // as for a class that is not built.
    registry().add<TestWindow>("Tyeni_teklif_2");
    EXPECT_EQ(ShowYeniTeklif2(EDIT__, SPARIS__, 42, false), nullptr);
    EXPECT_TRUE(yeni_teklif_2.isNull());
    EXPECT_EQ(prompts.last().text, "\r\nBu pencere bu sürümde henüz bulunmuyor.");
}

TEST_F(WindowRegistryTest, AOneUseDialogIsSetUpRunReadAndFreed)
{
    registry().add<TestDialog>("Ttest_dialog");
    QPointer<QWidget> seen;
    int fieldSeenInside = -1;
    bool result = false;
    // The call blocks, and the order inside it is the point: the first callback sees the dialog
    // before it runs, the second reads it after it has ended but while it still exists, and then
    // it is freed.
    const int code = registry().runModal(
        "Ttest_dialog",
        [&](QWidget *w) {
            seen = w;
            static_cast<TestDialog *>(w)->CKKDRM = 7;
            // Queued during set-up, the timer fires once the modal loop is running, which is the
            // way to act inside a blocking call. Passing the dialog as context drops the timer if
            // the dialog goes first.
            QTimer::singleShot(0, w, [w, &fieldSeenInside] {
                auto *d = static_cast<TestDialog *>(w);
                fieldSeenInside = d->CKKDRM;
                d->drm = true;
                d->accept();
            });
        },
        [&](QWidget *w, int) { result = static_cast<TestDialog *>(w)->drm; });
    EXPECT_EQ(code, QDialog::Accepted);
    EXPECT_EQ(fieldSeenInside, 7);
    EXPECT_TRUE(result);
    EXPECT_TRUE(seen.isNull());  // freed
}

// Every ask is told, naming the chosen item (once per choice, however many
// absent windows it asks for); nothing is faked.
TEST_F(WindowRegistryTest, AClassNotBuiltYetIsReportedForEachChoiceAndNeverFaked)
{
    ScriptedPrompts prompts;
    // Three answers for four requests: the two requests under the first chosen item share one
    // report.
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    {
        const WindowRegistry::ChosenItem chosen(QStringLiteral("Yeni Cari Kartı"));
        EXPECT_EQ(registry().onDemand("Tcari_krt"), nullptr);
        // -1 cannot be mistaken for a cancelled dialog, since QDialog::Rejected is 0.
        EXPECT_EQ(registry().runModal("Tcari_krt"), -1);
    }
    {
        // The text equals that of the first block, yet it is a new choice, so the user is told
        // again. The memory of having reported belongs to the choice and not to the class or the
        // caption.
        const WindowRegistry::ChosenItem chosen(QStringLiteral("Yeni Cari Kartı"));
        EXPECT_FALSE(registry().showAutoCreated("Tcari_krt"));
    }
    EXPECT_FALSE(registry().showAutoCreated("Tcari_krt"));  // no choice known
    EXPECT_EQ(prompts.texts(), (QStringList{"\r\n\"Yeni Cari Kartı\" bu sürümde henüz bulunmuyor.",
                                            "\r\n\"Yeni Cari Kartı\" bu sürümde henüz bulunmuyor.",
                                            "\r\nBu pencere bu sürümde henüz bulunmuyor."}));
    EXPECT_EQ(prompts.last().caption, "Dikkat");
}

TEST_F(WindowRegistryTest, TheKeptInstanceIsFoundWithoutBeingMade)
{
    ScriptedPrompts prompts;  // not even an unknown class is reported
    int made = 0;
    registry().add("Ttest_window", [&made] {
        ++made;
        return static_cast<QObject *>(new TestWindow);
    });
    // A class registered but not yet made and a class not registered at all give the same null,
    // and `made` stays 0.
    EXPECT_EQ(registry().kept("Ttest_window"), nullptr);
    EXPECT_EQ(registry().kept("Tcari_krt"), nullptr);
    EXPECT_EQ(made, 0);
    QWidget *window = registry().onDemand("Ttest_window");
    EXPECT_EQ(registry().kept("Ttest_window"), window);
    EXPECT_EQ(made, 1);
}

TEST_F(WindowRegistryTest, AKeptWindowRunsModallyAndStays)
{
    registry().add<TestDialog>("Ttest_dialog");
    registry().add<TestWindow>("Ttest_window");

    QPointer<QWidget> dialog = registry().onDemand("Ttest_dialog");
    QTimer::singleShot(0, dialog, [&dialog] {
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        static_cast<QDialog *>(dialog.data())->accept();
    });
    // Unlike the one-use run, this leaves the dialog alive afterwards, and its result code still
    // comes back.
    EXPECT_EQ(registry().runKeptModal(dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.isNull());

    // A plain window: modal until it hides, then modeless again.
    QPointer<QWidget> window = registry().onDemand("Ttest_window");
    bool modalInside = false;
    QTimer::singleShot(0, window, [&] {
        modalInside = window->isModal();
        window->hide();
    });
    // A plain window has no result code, so the wait ends with 0 when it hides.
    EXPECT_EQ(registry().runKeptModal(window), 0);
    EXPECT_TRUE(modalInside);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isModal());

    // One freed while it runs ends the wait too.
    auto *doomed = new TestWindow;
    // The wait has to notice the deletion itself, since the test never hides the window. The
    // pointer dangles afterwards and is not read again.
    QTimer::singleShot(0, doomed, [doomed] { delete doomed; });
    EXPECT_EQ(registry().runKeptModal(doomed), 0);
}

// Typed keys: a class is registered under a key only when it implements the
// key's contract (checked by the compiler), and opening through the key
// gives the contract.
namespace {

struct Refreshable {
    virtual ~Refreshable() = default;
    virtual void refresh() = 0;
    QDate shownDate;  // what a caller sets before the show
};
constexpr WindowKey<Refreshable> kRefreshable{"TRefreshableForTest"};

class WithContract : public QWidget, public Refreshable {
public:
    void refresh() override { ++refreshed; }
    int refreshed = 0;
};
class WithoutContract : public QWidget {};
struct ContractButNoObject : Refreshable {
    void refresh() override {}
};

// This asks whether the call is well formed. It can answer false only if add() states its
// conditions in its declaration; a check inside the function body would stop the build here
// instead.
template <class Window, class Contract>
concept Registrable = requires(WindowRegistry &r, WindowKey<Contract> key) { r.add<Window>(key); };

static_assert(Registrable<WithContract, Refreshable>);
// The two refused cases fail for different reasons: this one is a widget without the contract, the
// next has the contract but is no QObject.
static_assert(!Registrable<WithoutContract, Refreshable>);
static_assert(!Registrable<ContractButNoObject, Refreshable>);

} // namespace

TEST(WindowRegistryKeys, OpeningThroughAKeyGivesTheContract)
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.add<WithContract>(kRefreshable);
    Refreshable *kept = registry.onDemand(kRefreshable);
    ASSERT_NE(kept, nullptr);
    kept->refresh();
    EXPECT_EQ(dynamic_cast<WithContract *>(kept)->refreshed, 1);
    EXPECT_EQ(registry.onDemand(kRefreshable), kept);  // the kept instance

    QDate seen;
    // Started before the blocking call below, it hides whatever window is modal by then and so
    // ends the run.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->hide();
    });
    // The date is written through the contract before the run and copied out in the second
    // callback, so the test needs no pointer to the window once the call returns.
    registry.runModal<Refreshable>(
        kRefreshable, [](Refreshable &r) { r.shownDate = QDate(2024, 5, 1); },
        [&](Refreshable &r, int) { seen = r.shownDate; });
    EXPECT_EQ(seen, QDate(2024, 5, 1));
}

TEST(WindowRegistryKeys, AKeyWhoseWindowIsNotBuiltOrLacksTheContractGivesNothing)
{
    WindowRegistry &registry = WindowRegistry::instance();
    ScriptedPrompts prompts;
    // Not built: an auto-created window's contract is asked for silently
    // (the main window's calls into a later subsystem), an opening says so.
    EXPECT_EQ(registry.autoCreated(keys::TFRM_KASA), nullptr);
    EXPECT_TRUE(prompts.asked().empty());
    prompts.answer(prompt::Ok);
    EXPECT_EQ(registry.onDemand(kRefreshable), nullptr);
    ASSERT_EQ(prompts.asked().size(), 1u);

    // Registered by name without the contract: never handed out as one.
    registry.add<WithoutContract>(kRefreshable.name());
    prompts.answer(prompt::Ok);
    EXPECT_EQ(registry.onDemand(kRefreshable), nullptr);
    EXPECT_EQ(prompts.asked().size(), 2u);
}

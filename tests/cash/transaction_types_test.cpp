// Transaction types are found, added, changed and renamed whatever the
// Turkish letter case; a rename moves the cash rows and the list together.
#include "cash/transaction_types.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/inifile.h"
#include "support/another_program.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <functional>

namespace {

// Checks the cash_types functions against a real company database, where Turler lists the types
// with their side (CINSI) and the cash rows in Kasam carry a type's name as plain text in TUR.
// Because the name is copied rather than referenced, changing the list and changing the book are
// separate effects. Each test seeds rows with type() and cashRow(), calls cash_types, then
// compares the joined texts of types() and cashTypes().
class TransactionTypes : public CompanyTest {
protected:
    // The base opens the company first, since the DELETE needs its database. Counts, positions and
    // whole-list comparisons below hold only if no other types are present.
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler")));
    }
    void type(const QString &name, const QString &kind = {})
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Turler (TUR_ADI, CINSI) VALUES (?, ?)"), {name, kind}));
    }
    void cashRow(int sn, const QString &tur)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, CRHID) VALUES (?, '2024-03-10', ?, 0)"),
                         {sn, tur}));
    }
    // Joining with NULL gives NULL, which group_concat skips, so without ifnull a type lacking a
    // side would vanish from the text. With it, such a type shows as "KİRA:". An empty table gives
    // "".
    QString types() const
    {
        return value(QStringLiteral("SELECT group_concat(TUR_ADI || ':' || ifnull(CINSI, ''), '|') FROM "
                                    "(SELECT * FROM Turler ORDER BY TUR_ADI)"))
            .toString();
    }
    // Ordered by SN, so each position identifies a seeded row and its exact spelling is visible.
    QString cashTypes() const
    {
        return value(QStringLiteral("SELECT group_concat(TUR, '|') FROM (SELECT TUR FROM Kasam ORDER BY SN)"))
            .toString();
    }
};

TEST_F(TransactionTypes, FoundAndAddedIgnoringTurkishCase)
{
    EXPECT_FALSE(cash_types::kindOf(QStringLiteral("kira")));
    EXPECT_TRUE(cash_types::ensure(QStringLiteral("KİRA"), QStringLiteral("GİDER")));
    EXPECT_EQ(cash_types::kindOf(QStringLiteral("kira")), QStringLiteral("GİDER"));
    // True means the type exists, not that it was added: the count stays 1 and the side stays
    // GİDER, not the GELİR passed here.
    EXPECT_TRUE(cash_types::ensure(QStringLiteral("kira"), QStringLiteral("GELİR")));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Turler")).toInt(), 1);
    EXPECT_EQ(cash_types::kindOf(QStringLiteral("Kİra")), QStringLiteral("GİDER"));
}

TEST_F(TransactionTypes, AddAndUpdateRefuseDuplicatesIgnoringCase)
{
    type(QStringLiteral("KİRA"), QStringLiteral("GİDER"));
    type(QStringLiteral("MAAŞ"), QStringLiteral("GİDER"));
    cashRow(1, QStringLiteral("KİRA"));
    using C = cash_types::Change;
    EXPECT_EQ(cash_types::add(QStringLiteral("kira"), {}), C::Duplicate);
    EXPECT_EQ(cash_types::add(QStringLiteral("SATIŞ"), QStringLiteral("GELİR")), C::Done);

    struct Case { const char *newName; const char *kind; C expected; };
    const Case cases[] = {
        {"maaş", "", C::Duplicate},       // another type
        {"kira", "", C::Duplicate},       // only the letter case: finds the row itself
        {"KİRA", "GELİR", C::Done},       // the same name: only the side changes
        {"KİRA GİDERİ", "GİDER", C::Done},
    };
    // The cases build on each other, so the name follows each successful update. Two refusals
    // leave KİRA, the third case only turns its side to GELİR, and the fourth renames it and sets
    // GİDER back.
    QString current = QStringLiteral("KİRA");
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.newName);
        EXPECT_EQ(cash_types::update(current, name, QString::fromUtf8(c.kind)), c.expected) << c.newName;
        if (c.expected == C::Done)
            current = name;
    }
    EXPECT_EQ(types(), "KİRA GİDERİ:GİDER|MAAŞ:GİDER|SATIŞ:GELİR");
    EXPECT_EQ(cashTypes(), "KİRA");  // the list's edit leaves the book alone

    EXPECT_TRUE(cash_types::remove(QStringLiteral("MAAŞ")));
    EXPECT_EQ(types(), "KİRA GİDERİ:GİDER|SATIŞ:GELİR");
}

TEST_F(TransactionTypes, ATypeAnotherProgramDeletedIsRefusedAndToldGone)
{
    const struct {
        const char *what;
        std::function<bool()> write;
    } cases[] = {
        {"changed", [] { return cash_types::update("KİRA", "KİRA GİDERİ", "GİDER") == cash_types::Change::Done; }},
        {"deleted", [] { return cash_types::remove("KİRA"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        type(QStringLiteral("KİRA"), QStringLiteral("GİDER"));
        // The row must exist first and then vanish from outside. This also empties the list, so
        // the next case can seed KİRA again.
        ASSERT_TRUE(asAnotherProgram(QStringLiteral("DELETE FROM Turler")));
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(c.write());
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt bulunamadı !"});
        EXPECT_EQ(types(), "");
    }
}

TEST_F(TransactionTypes, RenameEverywhereMovesCashRowsAndList)
{
    using R = cash_types::Rename;
    struct Case {
        const char *what;
        const char *newName;
        bool cashOnly;
        R expected;
        const char *types;
        const char *cash;
    };
    // Into an existing type, the two KİRA cash rows take the spelling given, "maaş", while row 3
    // keeps "MAAŞ". The list keeps both types, since renaming would duplicate one.
    const Case cases[] = {
        {"book and list", "KİRA GİDERİ", false, R::Done, "KİRA GİDERİ:GİDER|MAAŞ:GİDER",
         "KİRA GİDERİ|KİRA GİDERİ|MAAŞ"},
        {"book only", "KİRA GİDERİ", true, R::CashOnly, "KİRA:GİDER|MAAŞ:GİDER", "KİRA GİDERİ|KİRA GİDERİ|MAAŞ"},
        {"into an existing type", "maaş", false, R::ListKept, "KİRA:GİDER|MAAŞ:GİDER", "maaş|maaş|MAAŞ"},
    };
    for (const Case &c : cases) {
        // Both tables are emptied because every case reuses SN 1 to 3 and expects the full
        // contents.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Kasam")));
        type(QStringLiteral("KİRA"), QStringLiteral("GİDER"));
        type(QStringLiteral("MAAŞ"), QStringLiteral("GİDER"));
        cashRow(1, QStringLiteral("KİRA"));
        cashRow(2, QStringLiteral("kira"));  // counts as the type
        cashRow(3, QStringLiteral("MAAŞ"));
        EXPECT_EQ(cash_types::renameEverywhere(QStringLiteral("KİRA"), QString::fromUtf8(c.newName), c.cashOnly),
                  c.expected)
            << c.what;
        EXPECT_EQ(types(), QString::fromUtf8(c.types)) << c.what;
        EXPECT_EQ(cashTypes(), QString::fromUtf8(c.cash)) << c.what;
    }
}

TEST_F(TransactionTypes, FailedRenameLeavesCashRowsAsTheyWere)
{
    type(QStringLiteral("KİRA"));
    cashRow(1, QStringLiteral("KİRA"));
    // The trigger fires per updated row, so the list must hold KİRA for the rename to fail. ABORT
    // undoes only its own statement; cash rows already changed would need the rename to roll them
    // back.
    ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Turler BEGIN SELECT RAISE(ABORT, 'no'); END")));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);  // the error window
    EXPECT_EQ(cash_types::renameEverywhere(QStringLiteral("KİRA"), QStringLiteral("YENİ"), false),
              cash_types::Rename::Failed);
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(cashTypes(), "KİRA");
}

TEST_F(TransactionTypes, PositionsInNameOrder)
{
    for (const char *n : {"AİDAT", "KİRA", "KIRTASİYE", "MAAŞ", "kira iadesi"})
        type(QString::fromUtf8(n));
    // In Turkish order: AİDAT, KIRTASİYE, KİRA, kira iadesi, MAAŞ.
    struct Case { const char *prefix; int first; };
    const Case cases[] = {{"", 0}, {"ai", 0}, {"KİR", 2}, {"kır", 1}, {"kira i", 3}, {"m", 4}, {"x", -1}, {"%", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(cash_types::positionOfFirst(QString::fromUtf8(c.prefix)), c.first) << c.prefix;
    EXPECT_EQ(cash_types::positionOf(QStringLiteral("MAAŞ")), 4);
}

TEST_F(TransactionTypes, UnknownTypePolicyIsStoredForTheRunAndInTheSettingsFile)
{
    EXPECT_EQ(cash_types::unknownTypePolicy(), 0);
    EXPECT_TRUE(cash_types::setUnknownTypePolicy(2));
    EXPECT_EQ(cash_types::unknownTypePolicy(), 2);
    // A separate IniFile reads the value back, so this proves it reached the file and not just the
    // running program.
    EXPECT_EQ(IniFile(AppDir + QStringLiteral("Ayarlar.ini")).readInteger(QStringLiteral("AYARLAR"),
                                                                        QStringLiteral("islem_tur_secim")),
              2);
}

} // namespace

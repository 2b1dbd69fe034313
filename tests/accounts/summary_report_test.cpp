// The account summary report on a real company: its lines against the
// movements summed directly, by description and by kind, a period, zero
// lines dropped with the heading kept, and the detail options' accounts.
#include "accounts/accounts.h"
#include "accounts/summary_report.h"
#include "support/data_module_fixture.h"

namespace {

using summary_report::Field;

// Seeds three accounts and six movements, then gives the tests two helpers: request() turns texts
// into a report request, and lines() flattens the built report into strings to compare.
struct Summary : DataModuleFixture {
    Summary() { registerSubsystem = registerAccounts; }
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, FVR, MGRP_ID) VALUES "
             "(5, 'C5', 'BETA', 0, 1, 1), (6, 'C6', 'ALFA', 0, 0, 2), (7, 'C7', 'GAMA', 1, 1, 1)");
        // Account 5 holds the exceptions: row 3 falls in April, row 4 is in currency 2 and row 5
        // has HAREKET_TURU 3, which is neither debit (1) nor credit (2). A changed row shifts the
        // expected lines of several tests.
        exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, ACIKLAMA) "
             "VALUES (1, 5, '2026-03-01', 14, 1, 100.125, 1, 'Kira'), (2, 5, '2026-03-05', 14, 2, 40, 1, 'Kira'), "
             "(3, 5, '2026-04-01', 8, 1, 10, 1, 'Havale'), (4, 5, '2026-03-02', 8, 1, 99, 2, 'Havale'), "
             "(5, 5, '2026-03-02', 8, 3, 500, 1, 'Havale'), (6, 6, '2026-03-03', 14, 2, 25, 1, 'Kira')");
    }
    // Rows with amounts become text|debit|credit|balance|mark, and a heading stays bare text. The
    // mark follows the balance's sign: B above zero, A below, K at zero.
    static QStringList lines(const summary_report::Result &r)
    {
        QStringList out;
        for (const summary_report::Row &row : r.rows)
            out << (row.amounts ? QStringLiteral("%1|%2|%3|%4|%5")
                                      .arg(row.text, row.debit.toPlainString(), row.credit.toPlainString(),
                                           row.balance().toPlainString(), row.mark())
                                : row.text);
        return out;
    }
    // Each text must be one that valueOf can read, since its optional is dereferenced unchecked.
    // The accounts are given as 5 then 6, and the report keeps that order, so BETA precedes ALFA
    // here.
    static summary_report::Request request(Field field, const QStringList &values)
    {
        summary_report::Request r;
        r.field = field;
        for (const QString &v : values)
            r.values << *summary_report::valueOf(field, v);
        r.accounts = {{5, summary_report::heading("BETA", "C5")}, {6, summary_report::heading("ALFA", "C6")}};
        return r;
    }
};

} // namespace

TEST_F(Summary, LinesMatchTheMovementsSummedDirectly)
{
    const std::optional<QStringList> values = summary_report::allValues(Field::Descriptions);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (QStringList{"Havale", "Kira"}));
    const std::optional<summary_report::Result> r = summary_report::build(request(Field::Descriptions, *values));
    ASSERT_TRUE(r);
    // BETA's Havale is 10 alone, because the 99 is in another currency and the 500 is on side 3.
    // Kira is 100.125 - 40 = 60.125. ALFA has no Havale but still gets a zero line, as dropZero is
    // not set.
    EXPECT_EQ(lines(*r), (QStringList{"BETA [ C5 ]", "        Havale|10|0|10|B", "        Kira|100.125|40|60.125|B",
                                      "        **** ALT TOPLAM ****|110.125|40|70.125|B", "ALFA [ C6 ]",
                                      "        Havale|0|0|0|K", "        Kira|0|25|-25|A",
                                      "        **** ALT TOPLAM ****|0|25|-25|A"}));
    // Past a few dozen accounts the book is read straight through: the
    // same lines.
    summary_report::Request many = request(Field::Descriptions, *values);
    for (qint32 id = 100; id < 160; ++id)
        many.accounts << summary_report::Account{id, QStringLiteral("X%1").arg(id)};
    const std::optional<summary_report::Result> m = summary_report::build(many);
    ASSERT_TRUE(m);
    EXPECT_EQ(lines(*m).mid(0, 8), lines(*r));
    // An account without movements still takes four rows: heading, two zero lines and subtotal.
    // That makes 8 + 240 = 248.
    EXPECT_EQ(m->rows.size(), 8 + 60 * 4);
    // 100.125 + 10 = 110.125, the debit subtotal of BETA above. Raw money counts ten-thousandths,
    // hence 1101250.
    EXPECT_EQ(Money::fromVariant(scalar("SELECT SUM(TUTAR) FROM cari_hareketleri WHERE MRID = 5 AND PTID = 1 "
                                        "AND HAREKET_TURU = 1")),
              Money::fromRaw(1101250));
}

TEST_F(Summary, KindsByTheirIdsAPeriodAndZeroLinesDropped)
{
    const std::optional<QStringList> kinds = summary_report::allValues(Field::Kinds);
    ASSERT_TRUE(kinds);
    EXPECT_TRUE(kinds->contains("NAKİT !14"));
    // A kind is identified by the number after the "!", so its name alone gives no value.
    EXPECT_FALSE(summary_report::valueOf(Field::Kinds, "NAKİT"));
    summary_report::Request r = request(Field::Kinds, {"HAVALE !8", "NAKİT !14"});
    r.dated = true;
    r.from = QDate(2026, 3, 1);
    r.to = QDate(2026, 3, 31);
    r.dropZero = true;
    r.accounts << summary_report::Account{7, "GAMA [ C7 ]"};
    const std::optional<summary_report::Result> result = summary_report::build(r);
    ASSERT_TRUE(result);
    // Havale of March is in EUR: dropped; GAMA has nothing: its heading alone.
    EXPECT_EQ(lines(*result), (QStringList{"BETA [ C5 ]", "        NAKİT |100.125|40|60.125|B",
                                           "        **** ALT TOPLAM ****|100.125|40|60.125|B", "ALFA [ C6 ]",
                                           "        NAKİT |0|25|-25|A", "        **** ALT TOPLAM ****|0|25|-25|A",
                                           "GAMA [ C7 ]"}));
    // Headings survive dropZero, so the empty rows can only come from the cancel. A cancelled
    // build still returns a result, with its flag set, and not an empty optional.
    r.currency = 2;
    r.cancelled = [] { return true; };
    const std::optional<summary_report::Result> none = summary_report::build(r);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->cancelled);
    EXPECT_TRUE(none->rows.isEmpty());
}

TEST_F(Summary, TheDetailOptionsChooseTheAccounts)
{
    struct Case {
        summary_report::AccountFilter filter;
        // Accounts come by title: ALFA (6), BETA (5), GAMA (7). The first flag keeps KART_DRM 0,
        // the second FVR 1, and the group text skips parts that are not numbers, so "1, x," means
        // group 1. Conditions add up: account 6 is the only one in group 2 but has FVR 0, so the
        // last case is empty.
        QList<qint32> ids;
    } const cases[] = {
        {{true, false, {}}, {6, 5}},
        {{false, false, {}}, {6, 5, 7}},
        {{false, true, {}}, {5, 7}},
        {{false, false, "1, x,"}, {5, 7}},
        {{true, true, "2"}, {}},
    };
    for (const Case &c : cases) {
        const std::optional<QList<summary_report::Account>> accounts = summary_report::accounts(c.filter);
        ASSERT_TRUE(accounts);
        QList<qint32> ids;
        for (const summary_report::Account &a : *accounts)
            ids << a.id;
        EXPECT_EQ(ids, c.ids) << c.filter.groupIds.toStdString();
    }
    EXPECT_EQ(summary_report::accounts({})->first().heading, "ALFA [ C6 ]");
}

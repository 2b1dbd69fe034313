// The offer, order and due-delivery lists: the condition their criteria
// build, its refusals, and the due-delivery states read from a real company
// through the data module's list.
#include "offers_fixture.h"

#include "core/data_modules.h"
#include "offers/form_lists.h"
#include "offers/offers.h"

#include <memory>

using namespace offers;

namespace {

using FormLists = OffersTest;

// Each case goes through tidyCriteria and then formCondition, and the pair is checked by its
// outcome: " ab " typed for the firm ends up as the bound value AB%, trimmed and in capitals. The
// typed values appear only in params; the text holds column names and placeholders.
TEST_F(FormLists, CriteriaBecomeBoundConditions)
{
    struct Case {
        FormList list;
        FormCriteria c;
        const char *text;
        QVariantMap params;
    };
    // No match is set here, so the default applies: the firm must begin with the text, AB%. The
    // copy below asks for Equals and binds plain AB, and the contact with Suffix binds %CAN.
    FormCriteria firm;
    firm.firm = QStringLiteral(" ab ");
    FormCriteria exact = firm;
    exact.match = TextMatch::Equals;
    FormCriteria ends;
    ends.contact = QStringLiteral("can");
    ends.match = TextMatch::Suffix;
    // Fills one criterion of each remaining sort so that their order in the text is fixed by a
    // single case. The list value is typed with a decimal comma and must be bound as 12.5.
    FormCriteria many;
    many.status = 2;
    many.number = QStringLiteral("12");
    many.series = QStringLiteral("a");
    many.recorded = {.used = true, .from = QDate(2026, 1, 1), .to = QDate(2026, 1, 31)};
    many.freight = 2;
    many.optionDays = QStringLiteral("15");
    many.list = QStringLiteral("12,5");
    // An empty criteria set gives the offers no condition, but the due deliveries still get
    // xTESDRM = 0, the default delivery state.
    const Case cases[] = {
        {FormList::Offers, {}, "", {}},
        {FormList::DueDeliveries, {}, "(xTESDRM = :xTESDRM)", {{"xTESDRM", 0}}},
        {FormList::Offers, firm, "(FIRMA LIKE :FIRMA ESCAPE '\\')", {{"FIRMA", "AB%"}}},
        {FormList::Orders, exact, "(FIRMA = :FIRMA)", {{"FIRMA", "AB"}}},
        {FormList::Orders, ends, "(ILGILI LIKE :ILGILI ESCAPE '\\')", {{"ILGILI", "%CAN"}}},
        {FormList::DueDeliveries, many,
         "(xTESDRM = :xTESDRM) and (FDRUMU = :FDRUMU) and (xMRID = :xMRID) and (FSERI = :FSERI) and "
         "(KAYIT_TARIHI >= :KAYIT_TARIHI_1) AND (KAYIT_TARIHI <= :KAYIT_TARIHI_2) and "
         "(OPSIYON_GUN = :OPSIYON_GUN) and (NAKLIYE_BEDELI = :NAKLIYE_BEDELI) and (LISTE = :LISTE)",
         {{"xTESDRM", 0}, {"FDRUMU", 2}, {"xMRID", 12}, {"FSERI", "A"}, {"KAYIT_TARIHI_1", "2026-01-01"},
          {"KAYIT_TARIHI_2", "2026-01-31"}, {"OPSIYON_GUN", 15}, {"NAKLIYE_BEDELI", 2}, {"LISTE", 12.5}}},
    };
    // Taken by value because tidyCriteria changes the criteria it is given and the table is const.
    for (Case c : cases) {
        tidyCriteria(c.c);
        const FormCondition condition = formCondition(c.list, c.c);
        EXPECT_EQ(condition.refusal, "");
        EXPECT_EQ(condition.text, c.text);
        // The loop below looks up just the expected keys, so this comparison is what catches a
        // surplus parameter.
        EXPECT_EQ(condition.params.keys(), c.params.keys()) << c.text;
        for (auto it = c.params.cbegin(); it != c.params.cend(); ++it)
            EXPECT_EQ(condition.params.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
}

TEST_F(FormLists, RefusedCriteria)
{
    struct Case {
        const char *number, *days, *list, *refusal;
    } cases[] = {
        {"1a", "", "", "\r\nGeçerli bir Teklif Numarası giriniz !"},
        {"", "3 gün", "", "\r\nGeçerli bir Opsiyon Gün giriniz !"},
        {"", "", "on", "\r\nListe bölümü dünüştürülemedi !"},
    };
    // One field is bad in each case and the others stay empty, so the refusal can come from that
    // field alone.
    for (const Case &c : cases) {
        FormCriteria criteria;
        criteria.number = QString::fromUtf8(c.number);
        criteria.optionDays = QString::fromUtf8(c.days);
        criteria.list = QString::fromUtf8(c.list);
        tidyCriteria(criteria);
        EXPECT_EQ(formCondition(FormList::Orders, criteria).refusal, c.refusal);
    }
}

// A line is finished when its deliveries equal its quantity exactly. Order 2, with 12 delivered of
// 10, therefore still counts as waiting, and 0.1 + 0.2 against 0.3 in order 3 must not leave the
// small remainder that doubles would.
TEST_F(FormLists, DueDeliveryStates)
{
    registerOffers();
    // The list is reached through the global DATALAR below, so the module has to live until the
    // end of the test.
    auto module = std::make_unique<TDATALAR>();
    // 1: one line delivered, one with 3 left; 2: 10 ordered, 12 delivered;
    // 3: every line delivered; 4: no lines; 5: lines without a header. A
    // row of order 9 naming line 2 is no delivery of order 1, as in the
    // deliveries window's rests.
    ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU) VALUES (1, 'ALFA', 1), (2, 'BETA', 1), "
                     "(3, 'GAMA', 2), (4, 'DELTA', 1)"));
    ASSERT_TRUE(exec("INSERT INTO DSparis (RID, MID, STOK_ID, MIKTAR) VALUES (1, 1, 7, 4), (2, 1, 8, 5), "
                     "(3, 2, 7, 10), (4, 3, 7, 0.3), (5, 3, 8, 1), (6, 5, 7, 1)"));
    ASSERT_TRUE(exec("INSERT INTO DTeslim (S_MRID, DS_MRID, MIKTAR, FATURAID) VALUES (1, 1, 4, 0), (1, 2, 2, 0), "
                     "(2, 3, 12, 0), (3, 4, 0.1, 0), (3, 4, 0.2, 0), (3, 5, 1, 0), (9, 2, 3, 0)"));
    db::Dataset *list = DATALAR->ds("SQL_GTES");
    // Reopens the list under a new condition and returns each row as order:state. The parameters
    // are set between the new WHERE text and the open, since the text names them.
    const auto listed = [&](int state, const QString &firm) {
        FormCriteria c;
        c.deliveryState = state;
        c.firm = firm;
        tidyCriteria(c);
        const FormCondition condition = formCondition(FormList::DueDeliveries, c);
        list->close();
        list->setWhere("WHERE " + condition.text);
        for (auto it = condition.params.cbegin(); it != condition.params.cend(); ++it)
            list->setParam(it.key(), it.value());
        EXPECT_TRUE(list->open());
        QStringList out;
        for (int row = 0; row < list->count(); ++row)
            out << list->value(row, "xMRID").toString() + ':' + list->value(row, "TMPFDRM").toString();
        return out.join(' ');
    };
    EXPECT_EQ(listed(0, ""), "1:Beklemede 2:Beklemede");
    EXPECT_EQ(listed(1, ""), "3:Bitti");
    // The firm is matched from its beginning in capitals, so "be" finds BETA and leaves out ALFA,
    // which is waiting too.
    EXPECT_EQ(listed(0, "be"), "2:Beklemede");
}

} // namespace

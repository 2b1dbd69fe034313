// The invoice's instalment plan: shares that add up to the open amount,
// read back through the currency's edit mask, monthly and daily dates,
// document numbers and descriptions, and the preview's faults.
#include "core/currency_format.h"
#include "invoices/invoice_plan.h"
#include "support/state_guard.h"

#include <gtest/gtest.h>

using namespace invoices;

namespace {

// The parse result is dereferenced unchecked, so the literal has to be a number that Money::parse
// accepts.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Flattens a plan to one comparable string, "dd.MM|amount|number|description" with "; " between
// instalments. An empty plan gives an empty string, and the year is left out, so the expected
// texts do not pin it.
QString shown(const QList<Instalment> &plan)
{
    QStringList out;
    for (const Instalment &i : plan)
        out << QStringList{i.date.toString(QStringLiteral("dd.MM")), i.amount.toPlainString(), i.documentNo,
                           i.description}
                   .join(QLatin1Char('|'));
    return out.join(QStringLiteral("; "));
}

TEST(InvoicePlan, SharesDatesNumbersAndDescriptions)
{
    StateGuard state;
    // The mask decides how many decimals a share keeps: 1000 / 3 becomes 333.33, and the last
    // instalment takes 1000 - 666.66 = 333.34.
    TLEditMask = QStringLiteral("###0.00");
    struct Case {
        const char *name;
        const char *total, *cash;
        int count;
        TermChoices choices;
        const char *plan;
    };
    const QDate jan31(2026, 1, 31), mar1(2026, 3, 1);
    // Jan 31 is followed by 28.02 and then 28.03, not 31.03, so each monthly date is counted from
    // the one before it. With fractionsToLast the shares are whole, 333 + 333 + 334. Cash comes
    // off first: (1000 - 100) / 3 = 300. The series " A " is trimmed before it is joined to the
    // number.
    const Case cases[] = {
        {"the last takes the rest", "1000", "0", 3, {.firstDate = jan31},
         "31.01|333.33||; 28.02|333.33||; 28.03|333.34||"},
        {"fractions to the last", "1000", "0", 3, {.firstDate = jan31, .fractionsToLast = true},
         "31.01|333||; 28.02|333||; 28.03|334||"},
        {"even shares either way", "1000", "100", 3, {.firstDate = jan31, .fractionsToLast = true},
         "31.01|300||; 28.02|300||; 28.03|300||"},
        {"every 15 days", "900", "0", 3, {.firstDate = mar1, .monthly = false, .days = 15},
         "01.03|300||; 16.03|300||; 31.03|300||"},
        {"series and numbers", "30", "0", 3,
         {.description = kDescribeByNumber, .firstDate = mar1, .numbered = true, .series = QStringLiteral(" A "),
          .startNumber = 7},
         "01.03|10|A 7|1. Taksit; 01.04|10|A 8|2. Taksit; 01.05|10|A 9|3. Taksit"},
        {"one number for all", "30", "0", 2,
         {.description = kDescribeByInvoice, .firstDate = mar1, .numbered = true, .series = QStringLiteral("A"),
          .startNumber = 7, .sameNumber = true},
         "01.03|15|A 7|F9 - 02.01.2026; 01.04|15|A 7|F9 - 02.01.2026"},
        {"no series", "20", "0", 2, {.description = QStringLiteral("serbest"), .firstDate = mar1, .numbered = true,
                                     .startNumber = 7},
         "01.03|10|7|serbest; 01.04|10|8|serbest"},
        {"no instalment", "20", "0", 0, {.firstDate = mar1}, ""},
    };
    for (const Case &c : cases) {
        // The invoice number and date matter only to the kDescribeByInvoice case, which joins them
        // as "F9 - 02.01.2026".
        const PlanRequest r{.total = m(c.total), .cashPart = m(c.cash), .count = c.count, .currency = 1,
                            .invoiceNumber = QStringLiteral("F9"), .invoiceDate = QDate(2026, 1, 2),
                            .choices = c.choices};
        EXPECT_EQ(shown(buildInstalments(r)), QString::fromUtf8(c.plan)) << c.name;
    }
    // Three documents from 7 use up 7, 8 and 9, so the next is 10; with sameNumber the result
    // stays at 7.
    EXPECT_EQ(nextDocumentNumber({.startNumber = 7}, 3), 10);
    EXPECT_EQ(nextDocumentNumber({.startNumber = 7, .sameNumber = true}, 3), 7);
}

TEST(InvoicePlan, PreviewFaultsInTheirOrder)
{
    EXPECT_EQ(planFaults({.total = m("100"), .cashPart = m("10"), .count = 3, .choices = {.firstDate = QDate(2026, 1, 1)}},
                         true),
              "");
    // The whole text is compared, so the order of the faults and the line end after each one are
    // fixed. The date is left unset here, and the false argument brings the second fault.
    EXPECT_EQ(planFaults({.total = m("0.5"), .cashPart = m("-1"), .count = 0}, false),
              "-ilk taksit tarihi belirtilmemiş.\r\n-İşlem şekli seçilmemiş.\r\n"
              "-Toplam tutarı sıfır ve sıfırdan küçük olamaz.\r\n-Peşin ödenen tutar sıfırdan küçük olamaz.\r\n"
              "-Taksit sayısı birden küçük olamaz.\r\n");
    // Cash equal to the total already counts as too much, and a total of 2 over 3 instalments
    // draws the other fault.
    EXPECT_EQ(planFaults({.total = m("2"), .cashPart = m("2"), .count = 3, .choices = {.firstDate = QDate(2026, 1, 1)}},
                         true),
              "-Toplam tutar taksit tutarından küçük olamaz.\r\n-Peşin ödenen tutar Toplam tutardan büyük olamaz.\r\n");
    // Blanks around the number are accepted. Text that is not a whole number gives 0, a count that
    // planFaults reports as below one.
    for (const auto &[text, n] : {std::pair{"3", 3}, {" 12 ", 12}, {"x", 0}, {"2,5", 0}, {"", 0}})
        EXPECT_EQ(instalmentCount(QString::fromLatin1(text)), n) << text;
}

} // namespace

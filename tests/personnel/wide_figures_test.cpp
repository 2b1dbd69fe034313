// Every personnel report with the widest amounts of the range
// (499.999.999.999,99, and its negative where an amount due goes below
// zero): each prints whole, inside its field, over no other text.
#include "personnel_fixture.h"

#include "personnel/reports.h"
#include "personnel/summaries.h"
#include "support/printed_texts.h"

using namespace personnel;

using WideFigures = PersonnelTest;

TEST_F(WideFigures, EveryPersonnelReportPrintsTheWidestFiguresWhole)
{
    // One card owed the widest wage and balances, paid nothing; one owed
    // nothing and paid the widest amount, archived too.
    const QString widest = QStringLiteral("499.999.999.999,99"), lowest = QLatin1Char('-') + widest;
    card(QStringLiteral("ALİ"), kWidestAmount, kWidestAmount, kWidestAmount);
    const int paid = card(QStringLiteral("VELİ"), 0);
    pay(paid, QDate(2024, 3, 1), QStringLiteral("MAAŞ"), kWidestAmount);
    ASSERT_TRUE(exec("INSERT INTO personel_arsiv (ALT_NO, ODEME_TARIHI, ODEME_TURU, ODENEN, ACIKLAMA, DURUM) "
                     "VALUES (?, '2024-03-01', 'MAAŞ', ?, '', 1)",
                     {paid, kWidestAmount}));
    ASSERT_TRUE(fillPaymentTable(false));
    const Period march{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    const struct {
        const char *name;
        report::Document doc;
        QStringList figures;
    } reports[] = {
        {"person", personReport(paid), {widest}},
        {"person in a range", personReport(paid, march), {widest}},
        {"archive", archiveReport(paid), {widest}},
        {"archive in a range", archiveReport(paid, march), {widest}},
        {"summary 1", summaryReport1(), {widest}},
        {"summary 2", summaryReport2(), {widest}},
        {"payment table", paymentTableReport(), {widest, lowest}},
    };
    for (const auto &r : reports) {
        SCOPED_TRACE(r.name);
        expectFiguresWhole(r.doc, r.figures);
    }
}

// The invoice header's rules: payment kinds by document kind, the closed
// switch, the account's district line, the cash part's check, the change
// test's comparison and the account found by its code.
#include "core/sqlformat.h"
#include "invoices/invoice_header.h"
#include "support/company_fixture.h"

using namespace invoices;

namespace {

// Flattens each pair to "name/code", so one list comparison checks the names, the codes and their
// order together: NAKİT with 14 becomes "NAKİT/14".
QStringList names(const KindItems &items)
{
    QStringList n;
    for (const auto &i : items)
        n << i.first + QLatin1Char('/') + QString::number(i.second);
    return n;
}

TEST(InvoiceHeader, PaymentKindsFollowTheDocumentKind)
{
    struct Case {
        int kind;
        const char *cheque;
    };
    // A return takes the cheque of the opposite document: 1 and -2 share the firm's cheque, code
    // 4, while 2 and -1 share the customer's, code 20. Kind 0 still has code 4, but under the
    // plain name.
    for (const Case &c : {Case{1, "ÇEK (FİRMA)/4"}, Case{-2, "ÇEK (FİRMA)/4"}, Case{2, "ÇEK (MÜŞTERİ)/20"},
                          Case{-1, "ÇEK (MÜŞTERİ)/20"}, Case{0, "ÇEK/4"}}) {
        EXPECT_EQ(names(paymentKinds(chequeKindOf(c.kind))),
                  (QStringList{"NAKİT/14", "KREDİ KARTI/11", "HAVALE/8", QString::fromUtf8(c.cheque), "SENET/17"}))
            << c.kind;
    }
    EXPECT_EQ(names(termKinds(true)), (QStringList{"SENET/17", "AÇIK HESAP/2", "ÇEK (MÜŞTERİ)/20", "BAĞINTISIZ/-1"}));
    EXPECT_EQ(names(termKinds(false))[2], "ÇEK (FİRMA)/4");
    // The position is the entry's place in the paymentKinds() list. That list holds a single
    // cheque, so 4 and 20 both answer 3; code 2 occurs only in termKinds() and answers -1.
    for (const auto &[odm, at] : {std::pair{14, 0}, {11, 1}, {8, 2}, {4, 3}, {20, 3}, {17, 4}, {2, -1}})
        EXPECT_EQ(paymentKindPosition(odm), at) << odm;
}

TEST(InvoiceHeader, ClosedSwitchAndDistrictLine)
{
    // Only H, in either case, gives "H"; every other key tried here, 'x' and '1' included, falls
    // back to "E".
    for (const auto &[key, state] : {std::pair{'E', "E"}, {'e', "E"}, {'H', "H"}, {'h', "H"}, {'x', "E"}, {'1', "E"}})
        EXPECT_EQ(closedSwitchFor(QLatin1Char(key)), state) << key;
    EXPECT_EQ(districtAndCity("Kadıköy", "İstanbul"), "Kadıköy / İstanbul");
    EXPECT_EQ(districtAndCity("", "İstanbul"), "İstanbul");
    EXPECT_EQ(districtAndCity("", ""), "");
}

TEST(InvoiceHeader, CashPartCheck)
{
    const Money total = Money::fromWhole(100);
    struct Case {
        bool closed;
        const char *cashPart;
        CashPaid outcome;
        const char *amount;
    };
    // A closed invoice ignores the cash part, so 30 still yields the full 100. An open one yields
    // total minus cash part, and does so even when the outcome is a refusal: 100 - (-1) = 101 and
    // 100 - 100.01 = -0.01.
    const Case cases[] = {
        {true, "30", CashPaid::Ok, "100"},        {false, "30", CashPaid::Ok, "70"},
        {false, "-1", CashPaid::Negative, "101"}, {false, "100.01", CashPaid::AboveTotal, "-0.01"},
        {false, "100", CashPaid::EqualsTotal, "0"},
    };
    for (const Case &c : cases) {
        const CashPaidCheck r = checkCashPaid(c.closed, total, *Money::parse(c.cashPart));
        EXPECT_EQ(r.outcome, c.outcome) << c.cashPart;
        EXPECT_EQ(r.amount, *Money::parse(c.amount)) << c.cashPart;
    }
}

TEST(InvoiceHeader, ChangeTestComparesTheShownColumnsOnly)
{
    TFaturaUstBlg snapshot;
    snapshot.FATURA_NO = QStringLiteral("A1");
    snapshot.TOPLAM = *Money::parse("10.5");
    snapshot.PTID = 1;
    snapshot.ODM_TURU = 14;
    TFaturaUstBlg shown = snapshot;
    shown.CID = 5;
    shown.A_S = -2;
    shown.CHID2 = 9;
    EXPECT_FALSE(headerDiffers(shown, snapshot)) << "account, kind and saved-only columns are not compared";

    // Each entry alters one compared column, so a column dropped from headerDiffers() fails under
    // its own index. The step from 10.5 to 10.5001 shows that amounts are compared to the fourth
    // decimal.
    const std::function<void(TFaturaUstBlg &)> changes[] = {
        [](TFaturaUstBlg &h) { h.FATURA_NO = QStringLiteral("A2"); },
        [](TFaturaUstBlg &h) { h.FATURA_TARIHI = QDate(2026, 1, 1); },
        [](TFaturaUstBlg &h) { h.TOPLAM = *Money::parse("10.5001"); },
        [](TFaturaUstBlg &h) { h.PESINODENEN = *Money::parse("1"); },
        [](TFaturaUstBlg &h) { h.EKGIDER_ORAN = *Money::parse("1"); },
        [](TFaturaUstBlg &h) { h.PTID = 2; },
        [](TFaturaUstBlg &h) { h.ODM_TURU = 11; },
        [](TFaturaUstBlg &h) { h.HESAP_SAHIBI = QStringLiteral("x"); },
        [](TFaturaUstBlg &h) { h.VADE_TARIHI = QDate(2026, 1, 1); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // A fresh copy each round; with a shared one, the first change would keep the answer true
        // and hide the later columns.
        TFaturaUstBlg changed = snapshot;
        changes[i](changed);
        EXPECT_TRUE(headerDiffers(changed, snapshot)) << i;
    }
}

class AccountByCode : public CompanyTest {};

TEST_F(AccountByCode, TurkishUpperCaseCodeFindsItsCard)
{
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU) VALUES (3, 'İZMİR-1')")));
    EXPECT_EQ(accountByCode(TrUpperCase(QStringLiteral("izmir-1"))), 3);
    EXPECT_EQ(accountByCode(QStringLiteral("IZMIR-1")), -1);
    EXPECT_EQ(accountCardCount(3), 1);
    EXPECT_EQ(accountCardCount(4), 0);
}

} // namespace

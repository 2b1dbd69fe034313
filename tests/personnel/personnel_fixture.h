// A company with personnel cards and payments for the personnel tests:
// the logged-in user holds every right, today is 10.03.2024, the payment
// day is 15 and the currency symbols are TL, $ and €.
#pragma once

#include "core/currency_format.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"

#include <QDate>

// Gives tests a company whose day, payment day and currency symbols are fixed, so expected figures
// can be written as constants. SetUp prepares that state, then the helpers insert rows with plain
// SQL and read single values back, without going through the personnel datasets or their checks.
class PersonnelTest : public CompanyTest {
protected:
    PersonnelTest() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        // With today on the 10th, before payment day 15, the current period is 15.02.2024 to
        // 15.03.2024, the range the window tests expect.
        settings().setValue(QStringLiteral("odemegunu"), 15);
        TLSymbol = QStringLiteral("TL");
        USDSymbol = QStringLiteral("$");
        EURSymbol = QStringLiteral("€");
    }

    int card(const QString &name, double wage, double borc = 0, double alacak = 0) const
    {
        exec("INSERT INTO personel_bilgi (ADI_SOYADI, ODENECEK_UCRET, BORC, ALACAK, DURUM) VALUES (?, ?, ?, ?, 1)",
             {name, wage, borc, alacak});
        // The highest SN is the row just inserted as long as new rows get rising numbers.
        return value("SELECT MAX(SN) FROM personel_bilgi").toInt();
    }
    int pay(int cardSn, const QDate &day, const QString &type, double amount, bool posted = false) const
    {
        exec("INSERT INTO personel_alt (ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM) "
             "VALUES (?, ?, ?, ?, '', ?)",
             {cardSn, day.toString(Qt::ISODate), amount, type, posted ? 1 : 0});
        return value("SELECT MAX(SN) FROM personel_alt").toInt();
    }
    // Both arguments go into the SQL text as they are, so a text value needs its own quotes; the
    // default condition counts the whole table.
    int count(const QString &table, const QString &where = QStringLiteral("1 = 1")) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    double number(const QString &sql, const QVariantList &values = {}) const { return value(sql, values).toDouble(); }
};

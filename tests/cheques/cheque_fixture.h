// A company for the cheque tests: the logged-in user holds every right,
// today is 15.03.2024 and the currency symbols are TL, € and $.
#pragma once

#include "core/currency_format.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"

#include <QDate>

// Gives the cheque tests a prepared company database and rows to work on. SetUp runs the base
// set-up first and then pins the clock and the currency symbols, so a derived fixture has to call
// it before its own steps. The insert helpers write to firma_cek and musteri_cek by plain SQL,
// past the code that saves cheques, and return the id they gave the row; tests read the outcome
// back with count or the inherited value. The pinned clock and today() each spell out the date, so
// the two must change together.
class ChequeTest : public CompanyTest {
protected:
    ChequeTest() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
        TLSymbol = QStringLiteral("TL");
        USDSymbol = QStringLiteral("$");
        EURSymbol = QStringLiteral("€");
    }

    static QDate today() { return QDate(2024, 3, 15); }

    int firmCheque(const QString &state, const QString &currency, double amount, const QDate &due = today(),
                   bool drm = false, const QString &number = QStringLiteral("F-100"), const QString &bank = {}) const
    {
        const int id = nextId();
        exec("INSERT INTO firma_cek (OTO_SN, VADE_TARIHI, KAYIT_TARIHI, CEK_TUTARI, BANKA_ADI, CEK_NUMARASI, "
             "CEKI_ALAN, CEK_DURUMU, PARATURU, MODUL_ID, DRM) VALUES (?, ?, ?, ?, ?, ?, 'TEDARİKÇİ', ?, ?, -1, ?)",
             {id, due.toString(Qt::ISODate), today().toString(Qt::ISODate), amount, bank, number, state, currency,
              drm ? 1 : 0});
        return id;
    }
    int customerCheque(const QString &state, const QString &currency, double amount, const QDate &due = today(),
                       bool drm = false, const QString &holder = QStringLiteral("MÜŞTERİ A")) const
    {
        const int id = nextId();
        exec("INSERT INTO musteri_cek (OTO_SN, CEK_CIROLU, VADE_TARIHI, KAYIT_TARIHI, CEK_TUTARI, CEK_NUMARASI, "
             "HESAPSAHIBI, BANKASI, CEK_DURUM, PARATURU, MODUL_ID, DRM) VALUES (?, 0, ?, ?, ?, 'M-7', ?, 'İŞ BANKASI', ?, ?, -1, ?)",
             {id, due.toString(Qt::ISODate), today().toString(Qt::ISODate), amount, holder, state, currency, drm ? 1 : 0});
        return id;
    }
    int count(const QString &table, const QString &where = QStringLiteral("1 = 1")) const
    {
        // Both arguments become SQL text unescaped, so a condition has to bring its own quotes.
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

private:
    int nextId() const
    {
        // Numbers run across both tables: with firm cheques 1 to 4, the next customer cheque gets
        // 5. Empty tables give 1.
        return value("SELECT COALESCE(MAX(OTO_SN), 0) + 1 FROM (SELECT OTO_SN FROM firma_cek UNION ALL SELECT OTO_SN FROM musteri_cek)")
            .toInt();
    }
};

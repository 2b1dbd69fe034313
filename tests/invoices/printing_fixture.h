// A company with an account, stock cards and saved documents to print:
// the currency masks loaded, the line table made, helpers that store an
// invoice or a dispatch note with its lines.
#pragma once

#include "core/currency_format.h"
#include "core/data_modules.h"
#include "invoices/invoices.h"
#include "invoices/invoice_lines.h"
#include "support/company_fixture.h"

#include <memory>

// Builds on a company fixture the state that printing and import tests start from: currency
// formats, registered invoices, a data module, an empty line table, one account and two stock
// cards. Derived fixtures must call this SetUp before adding rows that refer to them. The invoice
// helper stores its figures as given and calculates no line, so a test has to pass amounts that
// agree with each other.
class PrintingTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
        registerInvoices();
        module = std::make_unique<TDATA_TABLOLAR>();
        ASSERT_TRUE(invoices::invoiceLines().recreate());
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, ADRES1, ADRES2, IL, ILCE, VERGI_DR, VERGI_NO) VALUES "
            "(3, 'İZMİR-1', 'Ege Kırtasiye', 'Kordon 1', 'Alsancak', 'İzmir', 'Konak', 'Kordon', '123')")));
        // Tests rely on these figures, for example 1.5 and 0 as the second sale prices.
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, AFIY1, SFIY1, AFIY2, SFIY2) VALUES "
            "(1, 'KALEM', 'Kurşun kalem', 'ADET', 8, 10, 1, 1.5), (2, 'SİLGİ', 'Silgi', 'ADET', 2, 2.25, 0, 0)")));
    }
    // Drops the module before any fixture destructor runs.
    void TearDown() override { module.reset(); }

    // Here discount and vat are amounts, stored in ISK_TUT and KDV_TUT; discountRate and vatRate
    // go to ISKONTO and KDV.
    struct Line {
        int card;
        double quantity, price, discount, vatRate, vat, total;
        double discountRate = 0;
    };
    // A saved invoice of kind 2 (NFAT movements) or a negative kind (IFAT).
    void invoice(int chid, const QList<Line> &lines, int currency = 1, double vatRate = 18, double vat = 0,
                 double total = 0, const QString &closed = QStringLiteral("E"), int kind = 2)
    {
        // Costs, discounts and cash are fixed, distinct numbers and are not part of the total
        // passed in. A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(exec(QStringLiteral(
                             "INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, FATURA_SAATI, "
                             "ACIKLAMA1, PTID, A_S, KAPALI_FATURI, TOPLAM, ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM, "
                             "AMBALAJ, NAKLIYE, SANDIK_PUL, ISKONTO, ISKONTO2, PESINODENEN) VALUES (?, 3, 'F-7', "
                             "'2026-12-01', '10:30', 'Not bir', ?, ?, ?, ?, ?, ?, ?, ?, 1, 2, 3, 4, 5, 40)"),
                         {chid, currency, kind, closed, total - vat, total - vat, vatRate, vat, total}));
        // Line ids start at chid × 1000 + 1, so document 7 gets 7001, 7002 and so on.
        int id = chid * 1000;
        for (const Line &l : lines)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO stokhareketi (REFID, STOK_REFID, MODUL, MODUL_ID, GIREN, "
                                            "CIKAN, FIYAT, TUTAR, ISKONTO, KDV, ISK_TUT, KDV_TUT, BIRIMI) VALUES "
                                            "(?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 'ADET')"),
                             {++id, l.card, kind < 0 ? "IFAT" : "NFAT", chid, l.quantity, l.price, l.total,
                              l.discountRate, l.vatRate, l.discount, l.vat}));
    }

    std::unique_ptr<TDATA_TABLOLAR> module;
};

// An order's deliveries on a real company: the rests, a delivery of one line
// and of every rest, over-delivery, the delete, the hand-over to the invoice
// editor and the invoice that takes and frees the deliveries.
#include "offers_fixture.h"

#include "core/data_modules.h"
#include "core/rights.h"
#include "invoices/invoice_save.h"
#include "invoices/with_lines.h"
#include "invoices/invoices.h"
#include "offers/deliveries.h"
#include "platform/datetime.h"
#include "support/another_program.h"
#include "support/scripted_prompts.h"

#include <memory>

using namespace offers;

namespace {

const QDate kDay(2026, 12, 10);

Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Order 1 (from offer 1, no series, account 4, EUR, VAT 18): line A is
// 10 × 8,50 of card 7, line B 5 × 2,00 of card 8.
class Deliveries : public OffersTest {
protected:
    void SetUp() override
    {
        OffersTest::SetUp();
        Clock::set(QDateTime(kDay, QTime(10, 0)));
        ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU, R_ID, FSERI, CARIKODU, CARIID, PTID, KDV_OR) "
                         "VALUES (1, 'ACME LTD', 1, 1, '', 'C-1', 4, 2, 18)"));
        ASSERT_TRUE(exec("INSERT INTO DSparis (RID, MID, STOK_ID, MIKTAR, BIRIM, NET_FIY, DEPO_ID) VALUES "
                         "(1, 1, 7, 10, 'ADET', 8.5, 1), (2, 1, 8, 5, 'KG', 2, 1)"));
    }

    Header order()
    {
        Header h;
        EXPECT_EQ(loadHeader(Kind::Order, 1, h), Read::Found);
        return h;
    }

    QString rests()
    {
        QStringList out;
        for (const LineRest &r : lineRests(1))
            out << QString::number(r.line) + ':' + r.rest.toPlainString();
        return out.join(' ');
    }

    // As the window does it: the question, then the row.
    static bool deliverLine(const Delivery &d, Money rest)
    {
        return confirmQuantity(d.quantity, rest) && addDelivery(d, rest);
    }
    static bool deleteDelivery(qint32 rid) { return confirmDelete(rid) && removeDelivery(rid); }

    QString deliveries() { return rows("SELECT DS_MRID, MIKTAR, NET_FIYAT, TUTAR, FATURAID FROM DTeslim ORDER BY RID"); }

    ScriptedPrompts prompts;
};

TEST_F(Deliveries, OneLineThenEveryRest)
{
    EXPECT_EQ(rests(), "1:10 2:5");
    ASSERT_TRUE(deliverLine({1, 1, kDay, m("4"), m("8.5")}, m("10")));
    EXPECT_EQ(deliveries(), "1|4|8.5|34|0");
    EXPECT_EQ(rows("SELECT TARIH FROM DTeslim"), "2026-12-10");
    EXPECT_EQ(rests(), "1:6 2:5");
    EXPECT_TRUE(prompts.asked().empty());

    prompts.answer(prompt::Yes);
    ASSERT_TRUE(confirmDeliverAll());
    EXPECT_EQ(deliverAll(1, kDay), 2);
    EXPECT_EQ(deliveries(), "1|4|8.5|34|0 1|6|8.5|51|0 2|5|2|10|0");
    EXPECT_EQ(rests(), "");
    // Nothing is left, so nothing more is written.
    EXPECT_EQ(deliverAll(1, kDay), 0);
    EXPECT_EQ(count("DTeslim"), 3);
}

TEST_F(Deliveries, OverDeliveryAsksFirstAndLeavesANegativeRest)
{
    prompts.answer(prompt::No);
    EXPECT_FALSE(deliverLine({1, 1, kDay, m("12"), m("8.5")}, m("10")));
    EXPECT_EQ(prompts.last().text, "\r\nGirdiğiniz Miktar Kalan Sipariş Miktarını AŞIYOR.\r\n\r\nDevam Edilsin Mi?");
    EXPECT_EQ(count("DTeslim"), 0);

    prompts.answer(prompt::Yes);
    ASSERT_TRUE(deliverLine({1, 1, kDay, m("12"), m("8.5")}, m("10")));
    EXPECT_EQ(rests(), "1:-2 2:5");
    EXPECT_EQ(lineRest(1, 1)->rest, m("-2"));
    // "Tüm Ürünleri Teslimet" delivers only rests above 0.
    EXPECT_EQ(deliverAll(1, kDay), 1);
    EXPECT_EQ(rests(), "1:-2");
}

// Two users deliver from the same rest of line A (10): the second is
// refused when the other's delivery left less than its quantity, unless
// the rest it was shown is still there.
TEST_F(Deliveries, ARestAnotherUserDeliveredMeanwhileIsNotDeliveredTwice)
{
    const struct {
        const char *name;
        const char *other;  // the other user's delivery of line A, made meanwhile
        const char *quantity;
        bool written;
        const char *told;
    } cases[] = {
        {"the whole rest taken", "10", "10", false,
         "\r\nBu üründen başka bir kullanıcı teslimat yapmış. Kalan Miktar : 0\r\n\r\nTeslimat kaydedilmedi."},
        {"part taken, what is asked is still left", "4", "6", true, nullptr},
        {"part taken, an over-delivery agreed on the larger rest", "4", "12", false,
         "\r\nBu üründen başka bir kullanıcı teslimat yapmış. Kalan Miktar : 6\r\n\r\nTeslimat kaydedilmedi."},
        {"a delivery deleted meanwhile leaves more", "-3", "10", true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(exec("DELETE FROM DTeslim"));
        const Money seen = lineRest(1, 1)->rest;
        ASSERT_TRUE(asAnotherProgram(
            QStringLiteral("INSERT INTO DTeslim (S_MRID, DS_MRID, MIKTAR, FATURAID) VALUES (1, 1, %1, 0)")
                .arg(QString::fromLatin1(c.other))));
        prompts.clear();
        if (m(c.quantity) > seen)
            prompts.answer(prompt::Yes);  // the over-delivery, asked against the rest seen
        if (c.told)
            prompts.answer(prompt::Ok);
        EXPECT_EQ(deliverLine({1, 1, kDay, m(c.quantity), m("8.5")}, seen), c.written);
        EXPECT_EQ(count("DTeslim"), c.written ? 2 : 1);
        if (c.told)
            EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.told));
    }
}

// Another user deletes the order line after the window read its rest:
// nothing is written and the unit names the line, once.
TEST_F(Deliveries, AnOrderLineDeletedMeanwhileIsToldByName)
{
    const Money seen = lineRest(1, 1)->rest;
    ASSERT_TRUE(asAnotherProgram(QStringLiteral("DELETE FROM DSparis WHERE RID = 1")));
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(deliverLine({1, 1, kDay, m("4"), m("8.5"), "K-7 VİDA"}, seen));
    EXPECT_EQ(count("DTeslim"), 0);
    EXPECT_EQ(prompts.texts(),
              QStringList{"\r\nK-7 VİDA sipariş ürün kaydı bulunamadı !\r\n\r\nTeslimat kaydedilmedi."});
}

TEST_F(Deliveries, RestsAreExactAndALineWithoutCardIsStillListed)
{
    // Three thirds of a tenth add up to the line in ten-thousandths, not in doubles.
    ASSERT_TRUE(exec("UPDATE DSparis SET MIKTAR = 0.3 WHERE RID = 2"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(deliverLine({1, 2, kDay, m("0.1"), m("2")}, m("1")));
    ASSERT_TRUE(exec("DELETE FROM anastokgirisi WHERE REFID = 7"));
    EXPECT_EQ(rests(), "1:10");
    EXPECT_EQ(rows("SELECT xSTOK_KODU FROM (" + restsStatement().replace(":ID", "1") + ")"), "null");
}

TEST_F(Deliveries, AFailingLineDoesNotStopTheOthers)
{
    ASSERT_TRUE(exec("CREATE TRIGGER no_b BEFORE INSERT ON DTeslim WHEN NEW.DS_MRID = 1 BEGIN "
                     "SELECT RAISE(ABORT, 'no'); END"));
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(deliverAll(1, kDay), 1);
    EXPECT_EQ(prompts.last().text, "\r\nAktif Ürün İşleme tabi tutulamadı.");
    EXPECT_EQ(deliveries(), "2|5|2|10|0");
    EXPECT_EQ(rests(), "1:10");
}

TEST_F(Deliveries, DeleteAsksAndRefusesAnInvoicedDelivery)
{
    ASSERT_TRUE(deliverLine({1, 1, kDay, m("4"), m("8.5")}, m("10")));
    ASSERT_TRUE(exec("INSERT INTO DTeslim (RID, S_MRID, DS_MRID, MIKTAR, FATURAID) VALUES (50, 1, 2, 5, 11)"));

    prompts.answer(prompt::No);
    EXPECT_FALSE(deleteDelivery(1));
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(deleteDelivery(50));
    EXPECT_EQ(prompts.last().text, "\r\nFaturalanmış teslimat silinemez !");
    EXPECT_EQ(count("DTeslim"), 2);

    prompts.answer(prompt::Yes);
    EXPECT_TRUE(deleteDelivery(1));
    EXPECT_EQ(rows("SELECT RID FROM DTeslim"), "50");
    EXPECT_EQ(rests(), "1:10");
}

// The user answers the question; before the delete runs, another program
// invoices or deletes the delivery: refused, nothing deleted, told once.
TEST_F(Deliveries, ADeliveryInvoicedOrDeletedSinceTheQuestionIsNotDeleted)
{
    const struct {
        const char *name;
        const char *meanwhile;
        const char *told;
        const char *left;
    } cases[] = {
        {"invoiced", "UPDATE DTeslim SET FATURAID = 11 WHERE RID = 1", "\r\nFaturalanmış teslimat silinemez !",
         "1|11 2|0"},
        {"deleted", "DELETE FROM DTeslim WHERE RID = 1", "\r\nKayıt bulunamadı !", "2|0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(exec("DELETE FROM DTeslim"));
        ASSERT_TRUE(exec("INSERT INTO DTeslim (RID, S_MRID, DS_MRID, MIKTAR, FATURAID) VALUES (1, 1, 1, 4, 0), "
                         "(2, 1, 2, 5, 0)"));
        prompts.answer(prompt::Yes);
        ASSERT_TRUE(confirmDelete(1));
        ASSERT_TRUE(asAnotherProgram(QString::fromLatin1(c.meanwhile)));
        prompts.clear();
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(removeDelivery(1));
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(rows("SELECT RID, FATURAID FROM DTeslim ORDER BY RID"), c.left);
    }

    // One already gone is told so before any question.
    prompts.clear();
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(confirmDelete(1));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt bulunamadı !"});
    // Without the delete right the command itself deletes nothing.
    Rights_ts_siparis.Delx = false;
    EXPECT_FALSE(removeDelivery(2));
    EXPECT_EQ(count("DTeslim"), 1);
}

TEST_F(Deliveries, HandOverRefusals)
{
    ASSERT_TRUE(deliverLine({1, 1, kDay, m("4"), m("8.5")}, m("10")));
    Header withoutAccount = order();
    withoutAccount.accountId = 0;
    struct Case {
        Header h;
        QList<qint32> selected;
        bool invoiceRight;
        const char *warning;
    } cases[] = {
        {order(), {1}, false, "\r\nFatura oluşturma yetkiniz yok !"},
        {order(), {}, true, "\r\nTeslim edilen ürünler bölümünden, en az bir kayıt seçiniz."},
        {withoutAccount, {1}, true, "\r\nCari Bağıntısı kurulmamış !"},
    };
    for (const Case &c : cases) {
        Rights_fatura.Insx = c.invoiceRight;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(deliveriesForInvoice(c.h, c.selected)) << c.warning;
        EXPECT_EQ(prompts.last().text, c.warning);
    }
}

TEST_F(Deliveries, InvoiceTakesTheDeliveriesAndItsDeleteFreesThem)
{
    registerInvoices();
    auto module = std::make_unique<TDATA_TABLOLAR>();
    ASSERT_TRUE(invoices::invoiceLines().recreate());
    ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (4, 'C-1', 'ACME LTD')"));
    ASSERT_TRUE(deliverLine({1, 1, kDay, m("4"), m("8.5")}, m("10")));
    ASSERT_TRUE(deliverLine({1, 1, kDay, m("6"), m("8.5")}, m("6")));
    ASSERT_TRUE(deliverLine({1, 2, kDay, m("5"), m("2")}, m("5")));

    // The two deliveries of A, in the deliveries' order; only the first
    // carries the order's account, VAT rate, currency and number.
    const auto lines = deliveriesForInvoice(order(), {2, 1});
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    const TSelectTeslimUrun &first = lines->at(0);
    EXPECT_EQ(first.RID, 1);
    EXPECT_EQ(first.STOK_ID, 7);
    EXPECT_EQ(first.MIKTAR, m("4"));
    EXPECT_EQ(first.NET_FIYAT, m("8.5"));
    EXPECT_EQ(first.CID, 4);
    EXPECT_EQ(first.KDVOR, 18);
    EXPECT_EQ(first.PTUR, 2);
    EXPECT_EQ(first.BIRIM.str(), "ADET");
    EXPECT_EQ(first.DEPO_ID, 1);
    EXPECT_EQ(first.SIPNO.str(), "1-1 / --");
    EXPECT_EQ(lines->at(1).CID, 0);
    EXPECT_EQ(lines->at(1).SIPNO.str(), "");

    invoices::NewInvoice in;
    in.header.CID = 4;
    in.header.A_S = 2;
    in.header.FATURA_NO = QStringLiteral("F1");
    in.header.FATURA_TARIHI = kDay;
    in.header.KDV_DAHIL = QStringLiteral("H");
    in.header.KAPALI_FATURI = QStringLiteral("H");
    in.header.GENEL_TOPLAM = m("85");
    in.header.PTID = 2;
    in.header.ODM_TURU = invoices::paid::Cash;
    in.accountTitle = QStringLiteral("ACME LTD");
    in.deliveries = *lines;
    const auto saved = marked(invoices::saveNewInvoice(withLines(in)));
    ASSERT_TRUE(saved);
    const QString chid = QString::number(saved->chid);
    EXPECT_EQ(rows("SELECT FATURAID FROM DTeslim ORDER BY RID"), chid + ' ' + chid + " 0");

    // An invoiced delivery is neither deleted nor handed over again.
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(deleteDelivery(1));
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(deliveriesForInvoice(order(), {1, 2}));
    EXPECT_EQ(prompts.last().text, "\r\nSeçilen teslimatlar faturalanmış. Tekrar faturaya aktarılamaz !");
    prompts.answer(prompt::Ok);
    const auto rest = deliveriesForInvoice(order(), {1, 2, 3});
    ASSERT_TRUE(rest);
    ASSERT_EQ(rest->size(), 1);
    EXPECT_EQ(rest->at(0).RID, 3);
    EXPECT_EQ(rest->at(0).CID, 4);
    EXPECT_EQ(prompts.last().text, "\r\nFaturalanmış teslimatlar faturaya aktarılmadı.");

    ASSERT_TRUE(invoices::deleteInvoice(saved->chid, 2));
    EXPECT_EQ(rows("SELECT FATURAID FROM DTeslim ORDER BY RID"), "0 0 0");
    prompts.answer(prompt::Yes);
    EXPECT_TRUE(deleteDelivery(1));
}

} // namespace

// A company with ADMIN logged in and every right, two stock cards (A1
// "VİDA", B2 "SOMUN") and a helper that fills an editor's line table.
#pragma once

#include "core/money.h"
#include "offers/line_table.h"
#include "offers/offer_records.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Texts compared in a failure print as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

struct Line {
    const char *code;
    const char *name;
    const char *quantity;
    const char *price;
    const char *rate;
};

class OffersTest : public CompanyTest {
protected:
    OffersTest() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI) VALUES "
                         "(7, 'A1', 'VİDA', 'ADET'), (8, 'B2', 'SOMUN', 'KG')"));
        ASSERT_TRUE(lines.create());
        lines.setTracking(true);
    }

    // Appends a line as typed into the grid.
    void add(const Line &l)
    {
        db::Dataset &d = *lines.dataset();
        ASSERT_TRUE(d.append());
        d.setValue("STOK_KODU", l.code);
        d.setValue("CINSI", l.name);
        d.setValue("MIKTAR", Money::parse(l.quantity)->toDouble());
        d.setValue("BIRIM", "ADET");
        d.setValue("BIRIM_FIY", Money::parse(l.price)->toDouble());
        d.setValue("ISK_OR", Money::parse(l.rate)->toDouble());
        ASSERT_TRUE(d.post());
    }

    offers::Header header(const QString &firm = "ACME LTD")
    {
        offers::Header h;
        h.firm = firm;
        h.contact = "Ali Veli";
        h.contactTitle = "Müdür";
        h.address = "Cadde 1";
        h.address2 = "Kat 2";
        h.phone = "555";
        h.fax = "556";
        h.recordDate = QDate(2026, 12, 1);
        h.endDate = QDate(2026, 12, 31);
        h.optionDays = 15;
        h.list = Money::parse("12.5").value();
        h.deliveryPlace = "Depo";
        h.tolerance = "%5";
        h.partialShipment = "Olur";
        h.freight = 2;
        h.paymentTerm = "30 GÜN";
        h.documentNo = "E-1";
        h.description = "Açıklama";
        h.vatRate = 18;
        h.received = Money::fromWhole(10);
        h.series = "A";
        h.accountCode = "C-1";
        h.accountId = 4;
        h.currency = 2;
        return h;
    }

    // The rows of sql, values joined by "|" and rows by " ", numbers
    // written exactly whatever the engine's storage class.
    QString rows(const QString &sql)
    {
        QSqlQuery q(db::connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong
                                    || v.typeId() == QMetaType::Int;
                values << (v.isNull() ? QStringLiteral("null") : number ? Money::fromVariant(v).toPlainString() : v.toString());
            }
            out << values.join('|');
        }
        return out.join(' ');
    }

    qint64 count(const QString &table) { return value("SELECT COUNT(*) FROM " + table).toLongLong(); }

    // The new and changed lines, as the editor hands them to a save.
    QList<QVariantMap> changed()
    {
        const auto l = lines.changedLines();
        EXPECT_TRUE(l);
        return l.value_or(QList<QVariantMap>());
    }
    // A new offer of h and the lines, saved as the editor saves it: the
    // lines marked stored after the commit. The new id, -1 when refused.
    qint32 saveNew(const offers::Header &h)
    {
        const auto saved = offers::saveNewOffer({.header = h, .lines = changed()});
        if (!saved)
            return -1;
        EXPECT_TRUE(lines.markStored(saved->lines));
        return saved->rid;
    }
    // The changes of stored record h, saved as the editor saves them; h
    // takes its change stamps.
    bool saveChanged(offers::Header &h, offers::Kind kind = offers::Kind::Offer)
    {
        offers::OfferChanges changes{.kind = kind, .header = h, .lines = changed()};
        const auto saved = offers::saveChanges(changes);
        if (!saved)
            return false;
        h = changes.header;
        EXPECT_TRUE(lines.markStored(saved->lines));
        return true;
    }

    offers::OfferLines lines;
};

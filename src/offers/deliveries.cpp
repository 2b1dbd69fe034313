/*
 * Records which quantities of an order's lines have been delivered, works out what is still open
 * and hands free deliveries to a new invoice. What is left is not stored: it is worked out as
 * ordered minus delivered, in whole ten-thousandths, whenever it is needed. The confirm functions
 * ask the user before a write, and the writes look at the rest or the invoice mark again within
 * their own transaction, because other users may have changed it meanwhile. A FATURAID above 0
 * ties a delivery to its invoice, and it can then be neither deleted nor invoiced again.
 */
#include "offers/deliveries.h"

#include "core/rights.h"
#include "core/line_arithmetic.h"
#include "invoices/invoice_save.h"
#include "offers/offer_records.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QSet>

namespace offers {

namespace {

const QString kCaution = QStringLiteral("Dikkat");
const QString kStep = QStringLiteral("Teslimat");

void warn(const QString &text)
{
    prompt::messageBox(kCaution, text, prompt::Icon::Warning);
}

// The query must supply xURID, ORDERED, DELIVERED and NET_FIY. The quantities come as raw
// ten-thousandths, so the subtraction is exact: 100000 ordered less 25000 delivered leaves 7.5.
LineRest readRest(const db::Select &q)
{
    LineRest r;
    r.line = q.value(QStringLiteral("xURID")).toInt();
    r.ordered = Money::fromRaw(q.value(QStringLiteral("ORDERED")).toLongLong());
    r.delivered = Money::fromRaw(q.value(QStringLiteral("DELIVERED")).toLongLong());
    r.rest = r.ordered - r.delivered;
    r.price = Money::fromVariant(q.value(QStringLiteral("NET_FIY")));
    return r;
}

// A delivery under an invoice stays with it; an invoice that took it
// meanwhile is told as its record taken.
const db::RecordGone kInvoiced{QStringLiteral("\r\nFaturalanmış teslimat silinemez !")};

// An order line another user deleted since the window showed it.
db::RecordGone lineGone(const QString &item)
{
    return {QStringLiteral("\r\n%1 sipariş ürün kaydı bulunamadı !\r\n\r\nTeslimat kaydedilmedi.").arg(item.trimmed()),
            kCaution};
}

// One gone is told so: true only for a delivery still there and free.
bool freeToDelete(qint32 delivery)
{
    // Three answers are told apart: no result at all is a failed read, an invalid value means
    // there is no such row, and a number above 0 is the invoice that holds the delivery.
    const auto invoice = db::value(QStringLiteral("SELECT FATURAID FROM DTeslim WHERE RID = ?"), {delivery}, kStep);
    if (!invoice)
        return false;
    if (!invoice->isValid()) {
        db::failForMissingRow(QStringLiteral("DTeslim"));  // told at once, the list read again
        return false;
    }
    if (invoice->toLongLong() > 0) {
        db::sayRecordGone(kInvoiced);
        return false;
    }
    return true;
}

bool insertDelivery(const Delivery &d)
{
    // Worked out before anything is written, since price times quantity may not fit the range of
    // an amount.
    const std::optional<Money> amount = deliveryAmount(d.price, d.quantity);
    if (!amount) {
        prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Miktar")), prompt::DlgType::Warning);
        return false;
    }
    return db::insertRow(QStringLiteral("DTeslim"), {},
                         {{QStringLiteral("S_MRID"), d.order},
                          {QStringLiteral("DS_MRID"), d.line},
                          {QStringLiteral("TARIH"), d.date.toString(Qt::ISODate)},
                          {QStringLiteral("MIKTAR"), d.quantity.toDouble()},
                          {QStringLiteral("NET_FIYAT"), d.price.toDouble()},
                          {QStringLiteral("TUTAR"), amount->toDouble()},
                          {QStringLiteral("FATURAID"), 0}},
                         kStep);
}

} // namespace

// The LEFT JOIN keeps lines without a delivery, and COALESCE turns their empty sum into 0.
// Grouping by the line gives one row each: 10 ordered with deliveries of 3 and 4 comes out as
// 100000 and 70000. The caller's where stands ahead of GROUP BY, so it can filter on l and t but
// not on the sums.
QString lineQuantitiesStatement(const QString &where)
{
    return QStringLiteral("SELECT l.RID, l.MID, %1 AS ORDERED, COALESCE(%2, 0) AS DELIVERED FROM DSparis l "
                          "LEFT JOIN DTeslim t ON t.DS_MRID = l.RID AND t.S_MRID = l.MID ")
               .arg(db::exactAmount(QStringLiteral("l.MIKTAR")), db::exactSum(QStringLiteral("t.MIKTAR")))
           + where + QStringLiteral(" GROUP BY l.RID");
}

// The raw columns serve the comparison and readRest(); those divided by 10000.0 are for showing.
// Testing for unequal and not for less also lists lines delivered beyond the order: 12 delivered
// of 10 shows a rest of -2.
QString restsStatement()
{
    return QStringLiteral(
               "SELECT d.MID AS xMRID, d.RID AS xURID, s.STOK_KODU AS xSTOK_KODU, s.CINSI AS xCINSI, "
               "d.MIKTAR AS xMIKTAR, r.DELIVERED / 10000.0 AS xTESLIM_MIK, (r.ORDERED - r.DELIVERED) / 10000.0 AS xTEDMIK, "
               "d.STOK_ID, d.NET_FIY, r.ORDERED, r.DELIVERED FROM (")
           + lineQuantitiesStatement(QStringLiteral("WHERE l.MID = :ID"))
           + QStringLiteral(") r JOIN DSparis d ON d.RID = r.RID LEFT JOIN anastokgirisi s ON s.REFID = d.STOK_ID "
                            "WHERE r.ORDERED <> r.DELIVERED");
}

// Kept apart from the statement so that a caller can put the order on last, as lineRests() does.
QString restsOrder()
{
    return QStringLiteral("ORDER BY d.RID");
}

QString orderLinesStatement()
{
    return QStringLiteral(
        "SELECT s.STOK_KODU, s.CINSI, d.MIKTAR, d.BIRIM, d.BIRIM_FIY, d.ISK_OR, d.ISK_TUT, d.NET_FIY, d.TUTAR, "
        "g.GRUPADI, d.RID, d.STOK_ID FROM DSparis d JOIN anastokgirisi s ON s.REFID = d.STOK_ID "
        "JOIN depolar g ON g.GRP_ID = d.DEPO_ID WHERE d.MID = :ID");
}

// The LEFT JOIN on depolar keeps a delivery in the list when its line names no known GRP_ID; its
// GRUPADI is then null.
QString deliveriesStatement()
{
    return QStringLiteral(
        "SELECT t.RID, t.TARIH, s.STOK_KODU, s.CINSI, d.BIRIM, t.MIKTAR, t.NET_FIYAT, t.TUTAR, g.GRUPADI, "
        "t.FATURAID, t.DS_MRID, d.STOK_ID, d.DEPO_ID FROM DTeslim t JOIN DSparis d ON d.RID = t.DS_MRID "
        "JOIN anastokgirisi s ON s.REFID = d.STOK_ID LEFT JOIN depolar g ON g.GRP_ID = d.DEPO_ID "
        "WHERE t.S_MRID = :MRID");
}

// Linked 12, record 345 and series "A" give "12-345 / A"; a blank series gives "12-345 / --".
QString orderNumberText(const Header &order)
{
    const QString series = order.series.trimmed();
    return QString::number(order.linked) + QLatin1Char('-') + QString::number(order.rid) + QStringLiteral(" / ")
           + (series.isEmpty() ? QStringLiteral("--") : series);
}

QList<LineRest> lineRests(qint32 order)
{
    QList<LineRest> out;
    db::Select q(restsStatement() + QLatin1Char(' ') + restsOrder(),
                 db::Select::ByName({{QStringLiteral(":ID"), order}}), kStep);
    while (q.next())
        out << readRest(q);
    return out;
}

// Unlike lineRests(), this also returns a line that is fully delivered, with a rest of 0, so the
// caller can tell used up from gone.
std::optional<LineRest> lineRest(qint32 order, qint32 line)
{
    db::Select q(QStringLiteral("SELECT r.RID AS xURID, d.NET_FIY, r.ORDERED, r.DELIVERED FROM (")
                     + lineQuantitiesStatement(QStringLiteral("WHERE l.RID = ? AND l.MID = ?"))
                     + QStringLiteral(") r JOIN DSparis d ON d.RID = r.RID"),
                 QVariantList{line, order}, kStep);
    if (!q.next()) {
        // Only a query that ran and found nothing means that the line is missing; one that failed
        // must not be reported as a deleted row.
        if (q)
            db::failForMissingRow(QStringLiteral("DSparis"));
        return std::nullopt;
    }
    return readRest(q);
}

std::optional<Money> deliveryAmount(Money price, Money quantity)
{
    return exact::multiply(price, quantity);
}

bool mayDeliver()
{
    if (Rights_ts_siparis.Insx)
        return true;
    warn(QStringLiteral("\r\nSipariş için detay ekleme yetkiniz yok !"));
    return false;
}

bool confirmQuantity(Money quantity, Money rest)
{
    // The question comes up only beyond the rest. Delivering exactly what is left passes without
    // one.
    return quantity <= rest
           || prompt::question(kCaution, QStringLiteral("\r\nGirdiğiniz Miktar Kalan Sipariş Miktarını AŞIYOR.\r\n\r\n"
                                                        "Devam Edilsin Mi?"), prompt::No);
}

// seenRest is the rest the user had in view when entering the quantity. If it was 10 and is now 4,
// a quantity of 6 is refused, while 3 still goes through. A quantity of 12 the user agreed to
// against a rest of 10 is also written as long as the rest has not fallen.
bool addDelivery(const Delivery &d, Money seenRest)
{
    std::optional<LineRest> now;
    const auto taken = [&] { return now->rest < seenRest && d.quantity > now->rest; };
    bool ok = false;
    bool gone = false;
    {
        db::Transaction unit(lineGone(d.item));
        if (unit.isActive())
            now = lineRest(d.order, d.line);
        // The order matters: taken() reads through now, so now has to be tested first, and the
        // insert must not run once the rest has shrunk too far.
        ok = now && !taken() && insertDelivery(d) && unit.commit();
        // Read while the unit still exists. The warnings below wait until the block has ended it,
        // so the transaction is not held open while the user reads them.
        gone = unit.rowGone();
    }
    if (ok)
        return true;
    if (gone)
        return false;  // the unit told it
    if (now && taken())
        warn(QStringLiteral("\r\nBu üründen başka bir kullanıcı teslimat yapmış. Kalan Miktar : %1\r\n\r\n"
                            "Teslimat kaydedilmedi.")
                 .arg(formatCurr(QString(), now->rest.raw())));
    else
        prompt::messageBox(kCaution, QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."), prompt::Icon::Error);
    return false;
}

bool confirmDeliverAll()
{
    // The right is checked first, so a user without it gets the warning and no question.
    return mayDeliver()
           && prompt::question(QStringLiteral("Uyarı"),
                               QStringLiteral("\r\nSipariş edimiş ürünlerden KALAN MİKTARLAR yazılım tarafıdnan "
                                              "HESAPLANACAK ve TESLİM EDİLEN ÜRÜNLER bölümüne aktarılacak.\r\n\r\n"
                                              "İşleme Devam Edilsin Mi?"), prompt::No);
}

int deliverAll(qint32 order, const QDate &day)
{
    int written = 0;
    int failed = 0;
    {
        db::Transaction unit;
        if (!unit.isActive())
            return 0;
        db::TempStoreInMemory temp;
        // Read inside the unit, so that a delivery another program wrote
        // meanwhile is not delivered twice.
        for (const LineRest &r : lineRests(order)) {
            // lineRests() also returns lines delivered beyond the order, and their negative rest
            // must not become a delivery.
            if (r.rest <= Money())
                continue;
            // Each line has its own savepoint, and keep() is reached only after a successful
            // insert. One line that fails is counted and the others still go into the common
            // commit.
            db::SavePoint line;
            if (line.isActive() && insertDelivery({order, r.line, day, r.rest, r.price})) {
                line.keep();
                ++written;
            } else {
                ++failed;
            }
        }
        if (!unit.commit())
            written = 0;
    }
    // Told after the transaction has ended, once for each line that failed.
    for (int i = 0; i < failed; ++i)
        prompt::messageBox(kCaution, QStringLiteral("\r\nAktif Ürün İşleme tabi tutulamadı."), prompt::Icon::Error);
    return written;
}

// The delivery is looked up before the question, so the user is not asked about one that is gone
// or invoiced. The answer can be out of date by the time of the delete, which is why
// removeDelivery() tests again.
bool confirmDelete(qint32 delivery)
{
    if (!Rights_ts_siparis.Delx) {
        warn(QStringLiteral("\r\nKayıt silme yetkiniz yok !"));
        return false;
    }
    if (!freeToDelete(delivery))
        return false;
    return prompt::question(QStringLiteral("Uyarı"),
                            QStringLiteral("\r\nTeslimat Bölümündeki Aktif Kayıt geri gelmeyecek şekilde silinecek."
                                           "\r\n\r\nişleme devam edilsin mi?"),
                            prompt::No);
}

bool removeDelivery(qint32 delivery)
{
    if (!Rights_ts_siparis.Delx)
        return false;
    // The free condition is part of the delete, so a row that was not deleted may be either gone
    // or invoiced. The count afterwards decides: exactly 1 means it still exists and the message
    // becomes kInvoiced. A failed count does not equal 1 and leaves the unit's message as it is.
    db::Transaction unit;
    // Only while still free: an invoice saved since the question keeps its delivery.
    if (!unit.isActive()
        || !db::deleteFreeRow(QStringLiteral("DTeslim"), {QStringLiteral("RID"), delivery},
                              invoices::deliveryFree(), kStep)) {
        // Still there: an invoice took it; else it is gone, as the unit tells.
        if (unit.rowGone()
            && db::count(QStringLiteral("SELECT COUNT(*) FROM DTeslim WHERE RID = ?"), {delivery}, kStep) == 1)
            db::nameMissingRow(kInvoiced);
        return false;
    }
    return unit.commit();
}

// Returns the free ones among the selected deliveries, read afresh from the database. With 5, 7
// and 9 selected, 7 invoiced and 9 deleted, the result holds 5 and the user is told about both
// others.
std::optional<QList<TSelectTeslimUrun>> deliveriesForInvoice(const Header &order, const QList<qint32> &selected,
                                                             const QHash<qint32, QString> &shown)
{
    if (!Rights_fatura.Insx) {
        warn(QStringLiteral("\r\nFatura oluşturma yetkiniz yok !"));
        return std::nullopt;
    }
    if (selected.isEmpty()) {
        warn(QStringLiteral("\r\nTeslim edilen ürünler bölümünden, en az bir kayıt seçiniz."));
        return std::nullopt;
    }
    if (order.accountId == 0) {
        warn(QStringLiteral("\r\nCari Bağıntısı kurulmamış !"));
        return std::nullopt;
    }
    // Each id is taken out as its row turns up, so what remains after the loop is what the
    // database no longer has.
    QSet<qint32> wanted(selected.cbegin(), selected.cend());
    QList<TSelectTeslimUrun> out;
    bool invoiced = false;
    // The join is a LEFT one so that a delivery whose order line is missing is still found and not
    // reported as gone.
    db::Select q(QStringLiteral("SELECT t.RID, t.MIKTAR, t.NET_FIYAT, t.FATURAID, d.STOK_ID, d.BIRIM, d.DEPO_ID "
                                "FROM DTeslim t LEFT JOIN DSparis d ON d.RID = t.DS_MRID WHERE t.S_MRID = ? "
                                "ORDER BY t.RID"),
                 QVariantList{order.rid}, kStep);
    if (!q)
        return std::nullopt;
    while (q.next()) {
        const qint32 rid = q.value(QStringLiteral("RID")).toInt();
        if (!wanted.remove(rid))
            continue;
        // Tested after the id has left wanted, so an invoiced delivery is not also named as
        // missing.
        if (q.value(QStringLiteral("FATURAID")).toLongLong() > 0) {
            invoiced = true;
            continue;
        }
        TSelectTeslimUrun t;
        t.RID = rid;
        t.MIKTAR = Money::fromVariant(q.value(QStringLiteral("MIKTAR")));
        t.NET_FIYAT = Money::fromVariant(q.value(QStringLiteral("NET_FIYAT")));
        t.STOK_ID = q.value(QStringLiteral("STOK_ID")).toInt();
        t.BIRIM = q.value(QStringLiteral("BIRIM")).toString();
        t.DEPO_ID = q.value(QStringLiteral("DEPO_ID")).toInt();
        // Account, VAT rate, currency and order number go on the first entry of the result alone,
        // which need not be the first one selected. Whoever reads the list has to take them from
        // there, and dropping or reordering entries would lose them.
        if (out.isEmpty()) {
            t.CID = order.accountId;
            t.KDVOR = order.vatRate;
            t.PTUR = qint16(order.currency);
            t.SIPNO = orderNumberText(order);
        }
        out << t;
    }
    // What is left of the selection is gone.
    if (!wanted.isEmpty()) {
        QString text;
        // Runs over selected and not over the set, because a QSet has no fixed order and the names
        // should follow the selection.
        for (const qint32 rid : selected)
            if (wanted.contains(rid))
                text += QStringLiteral("\r\n") + shown.value(rid, QStringLiteral("Teslimat"))
                        + QStringLiteral(" bulunamadı !");
        if (!out.isEmpty())
            text += QStringLiteral("\r\n\r\nBulunamayan teslimatlar faturaya aktarılmadı.");
        db::sayRecordGone({text});
    }
    if (invoiced)
        warn(out.isEmpty() ? QStringLiteral("\r\nSeçilen teslimatlar faturalanmış. Tekrar faturaya aktarılamaz !")
                           : QStringLiteral("\r\nFaturalanmış teslimatlar faturaya aktarılmadı."));
    // An empty result becomes nullopt, so a list that is returned has at least the entry with the
    // order's data.
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

} // namespace offers

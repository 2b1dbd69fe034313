// An order's deliveries (DTeslim): what is left of each line, a delivery of
// one line or of every rest, a delivery's delete, and the delivered lines
// handed to the invoice editor. Rights and questions come before a unit,
// messages after it. A delivery under an invoice (FATURAID above 0) stays
// with its invoice: it is neither deleted nor handed over again.
#pragma once

#include "core/money.h"
#include "core/records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace offers {

struct Header;

// The window's number label: offer id + "-" + order id + " / " + series,
// "--" for an order without a series; an order naming no offer gives -1.
QString orderNumberText(const Header &order);

// The rests of an order's lines, each line's ordered quantity less all its
// deliveries, exact to four decimals; a line delivered to the last unit is
// left out, an over-delivered one has a negative rest.
struct LineRest {
    qint32 line = 0;
    Money ordered, delivered, rest, price;
};
QList<LineRest> lineRests(qint32 order);
// Each order line's RID, MID and its ordered and delivered quantities
// (ORDERED, DELIVERED) in ten-thousandths, so that a rest compares
// exactly; where narrows the lines, DSparis as l. Every rest, the rests
// window's and the due-delivery list's, is taken from it.
QString lineQuantitiesStatement(const QString &where);
// The rests as a statement of the data module's SQLDNM (parameter :ID the
// order; columns xMRID, xURID, xSTOK_KODU, xCINSI, xMIKTAR, xTESLIM_MIK,
// xTEDMIK, STOK_ID, NET_FIY and the exact ORDERED and DELIVERED in
// ten-thousandths) and its order.
QString restsStatement();
QString restsOrder();
// The order's lines (SQL_SIPLIS, :ID) and deliveries (TTESLIM, :MRID); a
// line or delivery whose stock card or warehouse is gone is not listed.
QString orderLinesStatement();
QString deliveriesStatement();

// One line's rest and net price; nullopt when the read failed or the line is
// gone, which fails as a row gone (told by the open unit, else at once).
std::optional<LineRest> lineRest(qint32 order, qint32 line);

// A delivery's amount: price × quantity to four decimals; nothing beyond
// the range.
std::optional<Money> deliveryAmount(Money price, Money quantity);

// The insert right of orders, else its warning.
bool mayDeliver();

struct Delivery {
    qint32 order = 0;
    qint32 line = 0;
    QDate date;
    Money quantity, price;
    QString item;  // the line's card code and name as shown, told when the line is gone
};
// A quantity above rest asks first; false when the user stops.
bool confirmQuantity(Money quantity, Money rest);
// The row in its own unit, the line's rest read again there: when another
// user's delivery took the rest since it was read (seenRest) and the
// quantity now passes it, nothing is written and the user is told the rest
// now left; a line deleted meanwhile is told by the unit, naming item.
// True when written; any other failure says "\r\nKayıt işlemi
// gerçekleştirilemedi.".
bool addDelivery(const Delivery &d, Money seenRest);

// "Tüm Ürünleri Teslimet": the right and the question first; then every
// rest above 0 delivered on day at the line's net price, in one unit, each
// line behind its save point: a line that fails is told after the unit and
// the others stay. The number of deliveries written.
bool confirmDeliverAll();
int deliverAll(qint32 order, const QDate &day);

// The delete right, the refusal of an invoiced delivery and the question;
// true when the delete may go on.
bool confirmDelete(qint32 delivery);
// The delete in its own unit, only while no invoice holds the delivery: one
// invoiced or deleted since the question is refused and told so. True when
// deleted.
bool removeDelivery(qint32 delivery);

// The selected deliveries of the order for the invoice editor, in the
// deliveries' order: after the invoice right, at least one row and the
// order's account. Invoiced ones are left out with a warning. The first
// carries the account, VAT rate, currency and the number label. One another
// user deleted since the list was read is named by its text in shown (the
// list's, invoices::deliveryName) and left out. nullopt when nothing is to
// be handed over.
std::optional<QList<TSelectTeslimUrun>> deliveriesForInvoice(const Header &order, const QList<qint32> &selected,
                                                             const QHash<qint32, QString> &shown = {});

} // namespace offers

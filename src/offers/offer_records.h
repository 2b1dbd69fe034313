// Offer and order records: reading a header, and every command that writes
// one (a new offer, a save of changes, a delete, a status, the conversion
// into an order, a line delete). Each write is one unit of work, ids taken
// inside it; questions come before it and messages after it, so the
// caller changes its own state only on success. A converted offer and a
// finished order are locked: a write to one holds only while it is still
// open as stored, and one refused because another user locked it
// meanwhile is told naming the record, nothing written.
#pragma once

#include "core/money.h"
#include "core/records.h"
#include "invoices/work_lines.h"
#include "offers/offer_kind.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <concepts>
#include <optional>
#include <type_traits>

namespace offers {

// Status FDRUMU.
enum Status { Waiting = 1, Closed = 2, Cancelled = 3 };

// The header row of MTeklif or MSparis. A null date is an invalid QDate.
struct Header {
    qint32 rid = -1;
    QString firm, contact, contactTitle, address, address2, phone, fax;
    int status = Waiting;
    QDate recordDate, endDate, deadline;
    int optionDays = 0;
    Money list;
    QString deliveryPlace, tolerance, partialShipment;
    int freight = 0;  // 0 not stated, 1 the buyer pays, 2 the firm pays
    QString paymentTerm, documentNo, description;
    int vatRate = 0;
    Money received;
    qint32 linked = -1;  // R_ID, -1 when null
    QVariant insUser, insDate, insTime, updUser, updDate, updTime;
    QString series;
    QString accountCode;
    qint32 accountId = 0;
    int currency = 1;  // PTID: 1 TL, 2 EUR, 3 USD
};

// The header columns the editor shows in its boxes, for its field table
// (core/ui/field_table.h); the lists, status and currency are the editor's own.
template <class H, class F>
    requires std::same_as<std::remove_const_t<H>, Header>
void forEachColumn(H &h, F &&f)
{
    f(QStringLiteral("FIRMA"), h.firm);
    f(QStringLiteral("ILGILI"), h.contact);
    f(QStringLiteral("UNVAN"), h.contactTitle);
    f(QStringLiteral("ADRES"), h.address);
    f(QStringLiteral("ADRES2"), h.address2);
    f(QStringLiteral("TELEFON"), h.phone);
    f(QStringLiteral("FAKS"), h.fax);
    f(QStringLiteral("FSERI"), h.series);
    f(QStringLiteral("TOLERANS"), h.tolerance);
    f(QStringLiteral("VADE"), h.paymentTerm);
    f(QStringLiteral("EVRAKNO"), h.documentNo);
    f(QStringLiteral("TESLIM_YERI"), h.deliveryPlace);
    f(QStringLiteral("KISMI_SEVKIYAT"), h.partialShipment);
    f(QStringLiteral("ACIKLAMA"), h.description);
    f(QStringLiteral("ALINAN_ODEME"), h.received);
    f(QStringLiteral("KAYIT_TARIHI"), h.recordDate);
    f(QStringLiteral("BITIS_TARIHI"), h.endDate);
    f(QStringLiteral("TARMIN_TARIHI"), h.deadline);
    f(QStringLiteral("OPSIYON_GUN"), h.optionDays);
    f(QStringLiteral("KDV_OR"), h.vatRate);
}

// Whether what the user edits in a header differs: its columns, list and
// freight; the account, currency, status, link and stamps are not his edits.
bool headerDiffers(const Header &a, const Header &b);

// A converted offer (one that names its order, whatever its status says)
// and a finished order are locked.
bool locked(Kind kind, const Header &h);

enum class Read { Found, Missing, Failed };
Read loadHeader(Kind kind, qint32 rid, Header &h);

// Trims the texts the save trims.
void tidy(Header &h);

// "\r\nTicari Unvan boş geçilemez." for an empty firm; empty when it passes.
QString firmRefusal(const Header &h);

// The save's stock check: each line takes the id of the one card its code
// (or, without a code, its name) names. The first line that names none
// stops the check with its warning.
bool checkStock(QList<QVariantMap> &lines);

// A new offer: the header and its lines (OfferLines::changedLines()).
struct NewOffer {
    Header header;
    QList<QVariantMap> lines;
};
// A stored record changed: the header and its new and changed lines
// (OfferLines::changedLines()).
struct OfferChanges {
    Kind kind = Kind::Offer;
    Header header;
    QList<QVariantMap> lines;
};
// What a save wrote: the record's id and, for OfferLines::markStored()
// once it has committed, each line's work row, stored id and card.
struct SavedOffer {
    qint32 rid = -1;
    QList<invoices::StoredRow> lines;
};

// A new offer and its lines in one unit; nothing when nothing was written.
std::optional<SavedOffer> saveNewOffer(const NewOffer &offer);
// The header's changes and the new and changed lines of a stored record;
// the update right of the kind is asked first. The header with its change
// stamps goes back into changes.header.
std::optional<SavedOffer> saveChanges(OfferChanges &changes);

// The refusals and both questions, then the deliveries (an order's), the
// lines and the header. True when the record is gone.
bool deleteRecord(Kind kind, const Header &h);

// "Beklemede" or "İptal" with its question and message.
bool setStatus(Kind kind, qint32 rid, Status status);
// An order's "Bitti", which locks it.
bool finishOrder(qint32 rid);

// Has the firm a card: a code that some card has (a failing count counts
// as having one).
bool hasAccountCard(const QString &accountCode);
// The conversion's question; firmHasCard adds the line about the card form.
bool askConversion(bool firmHasCard);
// An order made from offer h with its lines (every line of the offer), and
// the offer pointing at it. The order's id, or -1 when nothing was written:
// an offer another user converted since it was read is told with the order
// it became.
qint32 convertToOrder(const Header &h, const QList<QVariantMap> &lines);

// Deletes stored line `line` of record `record` at once, unless an order's
// line has deliveries or the record is locked (told); the editor asks
// first and takes the row from its table after.
bool deleteLine(Kind kind, qint64 line, qint32 record);

} // namespace offers

/*
 * Reads, checks, saves, deletes and converts offers and orders, with Kind choosing the pair of
 * tables. Each write runs in one db::Transaction, and a return before commit leaves the stored
 * record as it was. A header read earlier may be out of date by then, so the header writes and the
 * line deletion repeat the lock test in their own SQL through stillOpen, and toldLocked explains a
 * refusal. Lines travel as maps of work table fields; checkStock has to give them their STOK_ID
 * before a save, and the saves hand back which stored id each work row received.
 */
#include "offers/offer_records.h"

#include "core/globals.h"
#include "core/readers.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/sqlformat.h"
#include "offers/line_table.h"
#include "platform/datetime.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <variant>

namespace offers {

namespace {

const QString kCaution = QStringLiteral("Dikkat");
const QString kWarn = QStringLiteral("Uyarı");
const QString kError = QStringLiteral("Hata");
const QString kNotSaved = QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi.");
const QString kNotDone = QStringLiteral("\r\nİşlem gerçekleştirilemedi !");

// An invalid date, the editor's "no date", becomes NULL; readDate turns NULL back into an invalid
// date, so the two have to stay a pair.
QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// Texts are stored empty, never NULL.
QString nz(const QString &s)
{
    // A null QString and an empty one are different values in Qt; only the null one needs
    // replacing.
    return s.isNull() ? QStringLiteral("") : s;
}

// Takes a real date as it is and anything else by its first ten characters, so "2024-03-05
// 00:00:00" gives 5 March 2024. Text that is not an ISO date gives an invalid date.
QDate readDate(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString text(const QVariant &v)
{
    return v.toString();
}

void error(const QString &caption, const QString &message)
{
    prompt::messageBox(caption, message, prompt::Icon::Error);
}

// The columns the header form edits, in the table's order.
db::Values formValues(const Header &h, int status)
{
    // The status is a parameter because a new record starts as Waiting whatever its header says,
    // while a changed one keeps its own. Account, currency and link are not among these columns,
    // so saving changes leaves them as stored.
    return {{QStringLiteral("FIRMA"), nz(h.firm)},
            {QStringLiteral("ILGILI"), nz(h.contact)},
            {QStringLiteral("UNVAN"), nz(h.contactTitle)},
            {QStringLiteral("ADRES"), nz(h.address)},
            {QStringLiteral("TELEFON"), nz(h.phone)},
            {QStringLiteral("FAKS"), nz(h.fax)},
            {QStringLiteral("FDRUMU"), status},
            {QStringLiteral("KAYIT_TARIHI"), dateValue(h.recordDate)},
            {QStringLiteral("BITIS_TARIHI"), dateValue(h.endDate)},
            {QStringLiteral("OPSIYON_GUN"), h.optionDays},
            {QStringLiteral("LISTE"), h.list.toDouble()},
            {QStringLiteral("TESLIM_YERI"), nz(h.deliveryPlace)},
            {QStringLiteral("TARMIN_TARIHI"), dateValue(h.deadline)},
            {QStringLiteral("TOLERANS"), nz(h.tolerance)},
            {QStringLiteral("KISMI_SEVKIYAT"), nz(h.partialShipment)},
            {QStringLiteral("NAKLIYE_BEDELI"), h.freight},
            {QStringLiteral("VADE"), nz(h.paymentTerm)},
            {QStringLiteral("EVRAKNO"), nz(h.documentNo)},
            {QStringLiteral("ACIKLAMA"), nz(h.description)},
            {QStringLiteral("KDV_OR"), h.vatRate},
            {QStringLiteral("ALINAN_ODEME"), h.received.toDouble()}};
}

QString dateStamp(const QDateTime &now)
{
    return now.date().toString(Qt::ISODate);
}

QString timeStamp(const QDateTime &now)
{
    return now.time().toString(QStringLiteral("hh:mm:ss"));
}

// The columns a new header and an order made from an offer write, in the
// table's order after RID.
db::Values headerValues(const Header &h, const QVariant &linked, const QString &series)
{
    // Read once for both stamps, so date and time cannot fall on two sides of midnight.
    const QDateTime now = Clock::now();
    // linked goes into R_ID: NULL for a new offer, the offer's id for an order made from one. The
    // UPDT_ columns stay NULL until the first saveChanges.
    return formValues(h, Waiting)
           + db::Values{{QStringLiteral("R_ID"), linked},
                        {QStringLiteral("INS_USER"), CurrentUserId},
                        {QStringLiteral("INS_DATE"), dateStamp(now)},
                        {QStringLiteral("INS_TIME"), timeStamp(now)},
                        {QStringLiteral("UPDT_USER"), QVariant()},
                        {QStringLiteral("UPDT_DATE"), QVariant()},
                        {QStringLiteral("UPDT_TIME"), QVariant()},
                        {QStringLiteral("FSERI"), nz(series)},
                        {QStringLiteral("CARIKODU"), nz(h.accountCode)},
                        {QStringLiteral("CARIID"), h.accountId},
                        {QStringLiteral("PTID"), h.currency},
                        {QStringLiteral("ADRES2"), nz(h.address2)}};
}

// An update passes withMaster false: MID is left out, the line stays under its record and master
// is ignored. An insert needs MID to belong to its header.
db::Values lineValues(const QVariantMap &line, bool withMaster, qint32 master)
{
    db::Values v;
    if (withMaster)
        v.append({QStringLiteral("MID"), master});
    // These names are the same in the work table and in both stored line tables. The code and name
    // of the card are not written; STOK_ID stands for them.
    for (const char *f : {"STOK_ID", "MIKTAR", "BIRIM", "BIRIM_FIY", "ISK_OR", "ISK_TUT", "NET_FIY", "TUTAR", "DEPO_ID"})
        v.append({QLatin1String(f), line.value(QLatin1String(f))});
    return v;
}

using Stored = invoices::StoredRow;

// The work row written as stored line id, with the card the stock check gave it.
Stored storedAs(const QVariantMap &line, qint64 id)
{
    return {.row = line.value(QStringLiteral("RID")).toLongLong(),
            .storedId = id,
            .more = {{QStringLiteral("STOK_ID"), line.value(QStringLiteral("STOK_ID"))}}};
}

// Inserts every line as a line of master into kind's table.
// failureText: the warning after the line's name when its insert fails.
bool insertAllLines(Kind kind, const QList<QVariantMap> &lines, qint32 master, const QString &failureText,
                    QList<Stored> &stored, const QString &step)
{
    const KindTables &t = tablesOf(kind);
    // No lines is a success, and no id is drawn from the counter.
    if (lines.isEmpty())
        return true;
    // The lines' ids in one step of the counter.
    int id = GetRecIDs(t.lineCounter, int(lines.size()));
    // The counter gives the first id of the block, and the loop counts up from it: three lines
    // starting at 501 become 501, 502 and 503.
    if (id < 0) {
        error(kError, QStringLiteral("\r\nDetay Referans Numarası Alınamadı ! İşlem iptal edildi !"));
        return false;
    }
    for (const QVariantMap &line : lines) {
        if (!db::insertRow(t.lines, {QStringLiteral("RID"), id}, lineValues(line, true, master), step)) {
            error(kError, line.value(QStringLiteral("CINSI")).toString() + failureText);
            return false;
        }
        // The id moves on only after the row is noted, so each pair holds the id just written.
        // When a later line fails, stored is left partly filled; the callers drop it along with
        // the unit.
        stored.append(storedAs(line, id++));
    }
    return true;
}

// A new header of kind and its lines, inside the caller's unit. The new
// id, or -1 after its message.
qint32 insertRecord(Kind kind, const Header &h, const QVariant &linked, const QString &series,
                    const QList<QVariantMap> &lines, const QString &lineFailure, QList<Stored> &stored,
                    const QString &step)
{
    const KindTables &t = tablesOf(kind);
    const qint32 rid = GetRecID(t.headerCounter);
    if (rid < 0) {
        error(kError, QStringLiteral("\r\nReferans Numarası Alınamadı !"));
        return -1;
    }
    // The header goes before its lines, which carry rid as their MID.
    if (!db::insertRow(t.header, {QStringLiteral("RID"), rid}, headerValues(h, linked, series), step)) {
        error(kCaution, kNotSaved);
        return -1;
    }
    // On -1 the header may already be inserted, so the caller has to leave without a commit; that
    // is what takes it back.
    return insertAllLines(kind, lines, rid, lineFailure, stored, step) ? rid : -1;
}

// What the user edits, in the order of the header's columns.
using Edit = std::variant<QString, Money, QDate, int>;
QList<Edit> edits(const Header &h)
{
    // Puts the edited values into one list so that two headers can be compared with a single test.
    // The order has to be the same for both, which it is as both go through here.
    QList<Edit> out;
    forEachColumn(h, [&out](const QString &, const auto &value) { out << Edit(value); });
    return out << Edit(h.list) << Edit(h.freight);
}

// locked() as the write itself checks it: another user may have locked
// the record after this one read it.
QString stillOpen(Kind kind)
{
    // COALESCE lets a NULL link or status count as open; a bare comparison with NULL would never
    // be true and would refuse the record. For an order R_ID names the offer it came from and
    // locks nothing, so only the status is tested. Any change here belongs in locked() too.
    return kind == Kind::Offer ? QStringLiteral("COALESCE(R_ID, 0) <= 0 AND COALESCE(FDRUMU, 0) <> 2")
                               : QStringLiteral("COALESCE(FDRUMU, 0) <> 2");
}

const QString kNothingSaved = QStringLiteral("Değişiklikler kaydedilmedi.");

// What a write refused on a record another user locked says: an offer
// names the order it became, an order says it is finished, each with what
// was not done. A record gone, or still open (a line of it gone), is the
// unit's own "not found".
db::RecordGone offerTaken(Kind kind, qint32 rid, const QString &notDone)
{
    // The header is read afresh, as the caller's copy predates the other user's lock. An empty
    // result leaves the unit's own message in place.
    Header h;
    if (loadHeader(kind, rid, h) != Read::Found || !locked(kind, h))
        return {};
    QString text = kind == Kind::Offer ? QStringLiteral("\r\n%1 numaralı teklif siparişe dönüştürülmüş !").arg(rid)
                                       : QStringLiteral("\r\n%1 numaralı sipariş sonuçlanmış !").arg(rid);
    // An offer locked by its status alone has no order to name. Offer 12 linked to order 40 reads
    // "12 numaralı teklif siparişe dönüştürülmüş ! Sipariş Numarası : 40".
    if (kind == Kind::Offer && h.linked > 0)
        text += QStringLiteral(" Sipariş Numarası : %1").arg(h.linked);
    return {text + QStringLiteral("\r\n\r\n") + notDone, kCaution};
}

// After a refused write, inside its unit: a row gone is told by the unit,
// naming the record when another user locked it meanwhile. False for any
// other failure, which the caller tells.
bool toldLocked(const db::Transaction &unit, Kind kind, qint32 rid, const QString &notDone)
{
    // rowGone tells a row that no longer met the condition from other failures. True comes back
    // even when offerTaken found nothing to add, as the unit then tells its own "not found".
    if (!unit.rowGone())
        return false;
    db::nameMissingRow(offerTaken(kind, rid, notDone));
    return true;
}

} // namespace

// Tests the header as it was read; stillOpen is the same rule in SQL for the moment of writing.
bool locked(Kind kind, const Header &h)
{
    return h.status == Closed || (kind == Kind::Offer && h.linked > 0);
}

// Fills h only when the row is found: on Failed or Missing the caller's header is untouched.
// Columns are taken by name, so their order in the table does not matter.
Read loadHeader(Kind kind, qint32 rid, Header &h)
{
    db::Select r(QStringLiteral("SELECT * FROM ") + tablesOf(kind).header + QStringLiteral(" WHERE RID = ?"), {rid},
                 QStringLiteral("SQLMaster"));
    if (!r)
        return Read::Failed;
    if (!r.next())
        return Read::Missing;
    h = Header();
    h.rid = r.value(QStringLiteral("RID")).toInt();
    h.firm = text(r.value(QStringLiteral("FIRMA")));
    h.contact = text(r.value(QStringLiteral("ILGILI")));
    h.contactTitle = text(r.value(QStringLiteral("UNVAN")));
    h.address = text(r.value(QStringLiteral("ADRES")));
    h.address2 = text(r.value(QStringLiteral("ADRES2")));
    h.phone = text(r.value(QStringLiteral("TELEFON")));
    h.fax = text(r.value(QStringLiteral("FAKS")));
    h.status = r.value(QStringLiteral("FDRUMU")).toInt();
    h.recordDate = readDate(r.value(QStringLiteral("KAYIT_TARIHI")));
    h.endDate = readDate(r.value(QStringLiteral("BITIS_TARIHI")));
    h.deadline = readDate(r.value(QStringLiteral("TARMIN_TARIHI")));
    h.optionDays = r.value(QStringLiteral("OPSIYON_GUN")).toInt();
    h.list = Money::fromVariant(r.value(QStringLiteral("LISTE")));
    h.deliveryPlace = text(r.value(QStringLiteral("TESLIM_YERI")));
    h.tolerance = text(r.value(QStringLiteral("TOLERANS")));
    h.partialShipment = text(r.value(QStringLiteral("KISMI_SEVKIYAT")));
    h.freight = r.value(QStringLiteral("NAKLIYE_BEDELI")).toInt();
    h.paymentTerm = text(r.value(QStringLiteral("VADE")));
    h.documentNo = text(r.value(QStringLiteral("EVRAKNO")));
    h.description = text(r.value(QStringLiteral("ACIKLAMA")));
    h.vatRate = r.value(QStringLiteral("KDV_OR")).toInt();
    h.received = Money::fromVariant(r.value(QStringLiteral("ALINAN_ODEME")));
    const QVariant linked = r.value(QStringLiteral("R_ID"));
    // -1 stands for no link. The lock tests ask for more than 0, so NULL, 0 and -1 all count as
    // unlinked.
    h.linked = linked.isNull() ? -1 : linked.toInt();
    h.insUser = r.value(QStringLiteral("INS_USER"));
    h.insDate = r.value(QStringLiteral("INS_DATE"));
    h.insTime = r.value(QStringLiteral("INS_TIME"));
    h.updUser = r.value(QStringLiteral("UPDT_USER"));
    h.updDate = r.value(QStringLiteral("UPDT_DATE"));
    h.updTime = r.value(QStringLiteral("UPDT_TIME"));
    h.series = text(r.value(QStringLiteral("FSERI")));
    h.accountCode = text(r.value(QStringLiteral("CARIKODU")));
    h.accountId = r.value(QStringLiteral("CARIID")).toInt();
    h.currency = r.value(QStringLiteral("PTID")).toInt();
    return Read::Found;
}

// Trims in place only the texts listed; others, such as the telephone and the description, keep
// their blanks.
void tidy(Header &h)
{
    for (QString *s : {&h.firm, &h.contact, &h.contactTitle, &h.address, &h.address2, &h.deliveryPlace,
                       &h.partialShipment, &h.series})
        *s = s->trimmed();
}

bool headerDiffers(const Header &a, const Header &b)
{
    // Qt treats a null and an empty QString as equal, so a text that was never filled and one that
    // was cleared do not count as a change.
    return edits(a) != edits(b);
}

// Blanks alone count as no name. An empty result means the header may be saved.
QString firmRefusal(const Header &h)
{
    return h.firm.trimmed().isEmpty() ? QStringLiteral("\r\nTicari Unvan boş geçilemez.") : QString();
}

// Writes the card id into each line's STOK_ID, which lineValues and storedAs read later. It stops
// at the first line without a card; the lines before it have their ids by then, the rest do not.
bool checkStock(QList<QVariantMap> &lines)
{
    for (QVariantMap &line : lines) {
        const QString code = line.value(QStringLiteral("STOK_KODU")).toString().trimmed();
        const QString name = line.value(QStringLiteral("CINSI")).toString().trimmed();
        bool ok = true;
        // The code decides whenever there is one, and the name is looked up only without a code. A
        // line with neither gets -1 and is refused like an unknown card.
        const qint32 id = !code.isEmpty() ? GetStokRefID(code, &ok)
                          : !name.isEmpty() ? GetStokRefIDByCinsi(name, &ok)
                                            : -1;
        if (id < 0) {
            prompt::messageBox(kCaution, QStringLiteral("\r\nAktif stok kartı tanımı bulunamadı !"),
                               prompt::Icon::Warning);
            return false;
        }
        line.insert(QStringLiteral("STOK_ID"), id);
    }
    return true;
}

std::optional<SavedOffer> saveNewOffer(const NewOffer &offer)
{
    static const QString step = QStringLiteral("YeniTeklif");
    SavedOffer saved;
    db::Transaction unit;
    if (!unit.isActive())
        return std::nullopt;
    saved.rid = insertRecord(Kind::Offer, offer.header, QVariant(), offer.header.series, offer.lines,
                             QStringLiteral(" Kayıt yapılamadı. İşlem iptal edildi !"), saved.lines, step);
    // The commit is tried only with a valid id; either failure gives nothing, though saved may
    // hold ids by then.
    if (saved.rid < 0 || !unit.commit())
        return std::nullopt;
    return saved;
}

// Updates the header, then writes the lines, all in one unit, so one failed line also takes back
// the header. changes.lines may hold only new or changed rows: whatever is not LineChanged is
// inserted, and an untouched row would be stored a second time.
std::optional<SavedOffer> saveChanges(OfferChanges &changes)
{
    static const QString step = QStringLiteral("TeklifGuncelle");
    const Kind kind = changes.kind;
    Header &h = changes.header;
    const ModuleRights &rights = kind == Kind::Order ? Rights_ts_siparis : Rights_ts_teklif;
    if (!rights.Updx) {
        prompt::messageBox(kCaution, QStringLiteral("\r\nKayıt değiştirme yetkiniz yok !"), prompt::Icon::Warning);
        return std::nullopt;
    }
    const KindTables &t = tablesOf(kind);
    const QDateTime now = Clock::now();
    SavedOffer saved{.rid = h.rid, .lines = {}};
    QList<Stored> &stored = saved.lines;
    {
        db::Transaction unit;
        if (!unit.isActive())
            return std::nullopt;
        // Writes the status back as it was read; setStatus, finishOrder and convertToOrder are
        // what change it. Entry stamps and the link are left out and stay as stored.
        const db::Values values = formValues(h, h.status)
                                  + db::Values{{QStringLiteral("UPDT_USER"), CurrentUserId},
                                               {QStringLiteral("UPDT_DATE"), dateStamp(now)},
                                               {QStringLiteral("UPDT_TIME"), timeStamp(now)},
                                               {QStringLiteral("FSERI"), nz(h.series)},
                                               {QStringLiteral("ADRES2"), nz(h.address2)}};
        // A record another user deleted or locked meanwhile is not written,
        // nor are its lines after it.
        if (!db::markRow(t.header, {QStringLiteral("RID"), h.rid}, stillOpen(kind), values, step)) {
            if (!toldLocked(unit, kind, h.rid, kNothingSaved))
                error(kCaution, kNotSaved);
            return std::nullopt;
        }
        for (const QVariantMap &line : changes.lines) {
            const int state = line.value(QStringLiteral("RSTS")).toInt();
            if (state == invoices::LineChanged) {
                const qint64 id = line.value(QStringLiteral("MRID")).toLongLong();
                // MRID is the stored line's id, and exactly one row has to match: a line deleted
                // meanwhile by another user fails the whole save.
                if (!db::updateRow(t.lines, {QStringLiteral("RID"), id}, db::Expect::One, lineValues(line, false, 0),
                                   step))
                    return std::nullopt;
                stored.append(storedAs(line, id));
            } else {
                // Ids are drawn one by one here, since new and changed lines come mixed.
                const int id = GetRecID(t.lineCounter);
                if (id < 0) {
                    error(kError, QStringLiteral("\r\nDetay Referans Numarası Alınamadı !"));
                    return std::nullopt;
                }
                if (!db::insertRow(t.lines, {QStringLiteral("RID"), id}, lineValues(line, true, h.rid), step))
                    return std::nullopt;
                stored.append(storedAs(line, id));
            }
        }
        if (!unit.commit())
            return std::nullopt;
    }
    // Set only after the commit, so the caller's header never shows a change stamp for a save that
    // failed. The values come from the same now as the stored ones.
    h.updUser = CurrentUserId;
    h.updDate = dateStamp(now);
    h.updTime = timeStamp(now);
    return saved;
}

// Refuses on rights, status and dependent records before it asks anything, then takes two answers
// and deletes header, deliveries and lines in one unit. These checks use the header as read; the
// delete itself tests the lock again.
bool deleteRecord(Kind kind, const Header &h)
{
    static const QString step = QStringLiteral("FormSil");
    const KindTables &t = tablesOf(kind);
    if (kind == Kind::Offer) {
        if (!Rights_ts_teklif.Delx) {
            prompt::messageBox(kCaution, QStringLiteral("\r\nKayıt silme yetkiniz yok !"), prompt::Icon::Warning);
            return false;
        }
        if (h.status == Closed) {
            prompt::messageBox(kCaution, QStringLiteral("\r\nSiparişe dönüştürülmüş teklif kayıtları SİLİNEMEZ !"),
                               prompt::Icon::Warning);
            return false;
        }
        // Asked from the order's side, where R_ID holds the offer's id, so an order counts even if
        // the offer's own R_ID does not name it.
        const auto linked = db::count(QStringLiteral("SELECT COUNT(*) FROM MSparis WHERE R_ID = ?"), {h.rid}, step);
        // Tests whether the count succeeded, not its number: 0 goes on, a failed query stops the
        // deletion.
        if (!linked)
            return false;
        if (*linked > 0) {
            prompt::messageBox(QStringLiteral("Başarısız"),
                               QStringLiteral("\r\nSilmeye çalıştığınız TEKLİF KAYDI Sipariş kaydına bağlı.\r\n\r\nSilinemez !"),
                               prompt::Icon::Warning);
            return false;
        }
    } else {
        if (!Rights_ts_siparis.Delx) {
            prompt::messageBox(kCaution, QStringLiteral("\r\nKayıt silme yetkiniz yok !"), prompt::Icon::Warning);
            return false;
        }
        if (h.status == Closed) {
            prompt::messageBox(kCaution, QStringLiteral("\r\nSonuçlanmış Sipariş kayıtları SİLİNEMEZ !"),
                               prompt::Icon::Warning);
            return false;
        }
        // A delivery under an invoice stays with its invoice.
        const auto invoiced = db::count(
            QStringLiteral("SELECT COUNT(*) FROM DTeslim WHERE S_MRID = ? AND FATURAID > 0"), {h.rid}, step);
        // As with the offer's count, a failed query stops here, while 0 invoiced deliveries lets
        // the deletion go on.
        if (!invoiced)
            return false;
        if (*invoiced > 0) {
            prompt::messageBox(kCaution,
                               QStringLiteral("\r\nFaturalanmış teslimatı olan Sipariş kayıtları SİLİNEMEZ !"),
                               prompt::Icon::Warning);
            return false;
        }
    }
    if (!prompt::question(kWarn, QStringLiteral("\r\nAktif ") + t.title
                                     + QStringLiteral(" Kaydı geri gelmeyecek şekilde silinecek.\r\n\r\n"
                                                      "işleme devam edilsin mi?"), prompt::No))
        return false;
    // This question is turned round: it asks whether to cancel the deletion. Deleting therefore
    // takes Yes to the first and No to the second, and both defaults keep the record.
    if (prompt::question(kCaution, QStringLiteral("\r\nSilme işlemi iptal edilecek?"), prompt::Yes))
        return false;
    db::Transaction unit;
    if (!unit.isActive())
        return false;
    // The header first: a record locked since it was read keeps all it has.
    if (!db::deleteFreeRow(t.header, {QStringLiteral("RID"), h.rid}, stillOpen(kind), step)) {
        toldLocked(unit, kind, h.rid, QStringLiteral("Kayıt silinmedi."));
        return false;
    }
    // Only orders have deliveries. The last check found none under an invoice, so they go with
    // their order, found by the header's id in S_MRID.
    if (kind == Kind::Order
        && !db::execute(QStringLiteral("DELETE FROM DTeslim WHERE S_MRID = ?"), {h.rid}, step))
        return false;
    // The commit runs only when the lines were deleted; otherwise the header's deletion is taken
    // back as well.
    return db::execute(QStringLiteral("DELETE FROM ") + t.lines + QStringLiteral(" WHERE MID = ?"), {h.rid}, step)
           && unit.commit();
}

namespace {

// The status of an open record; a locked one keeps its own.
bool markStatus(Kind kind, qint32 rid, Status status)
{
    static const QString step = QStringLiteral("FormDurumu");
    db::Transaction unit;
    if (!unit.isActive())
        return false;
    // stillOpen in the condition means a closed record cannot be set back to waiting or cancelled,
    // even if the caller's copy still shows it open.
    if (!db::markRow(tablesOf(kind).header, {QStringLiteral("RID"), rid}, stillOpen(kind),
                     {{QStringLiteral("FDRUMU"), int(status)}}, step)) {
        if (!toldLocked(unit, kind, rid, kNothingSaved))
            error(kError, kNotDone);
        return false;
    }
    return unit.commit();
}

} // namespace

bool setStatus(Kind kind, qint32 rid, Status status)
{
    const QString who = kind == Kind::Order ? QStringLiteral("Sipariş") : QStringLiteral("Teklif");
    // Anything but Cancelled is worded as waiting, so closing has to go through finishOrder, which
    // has its own warning about the lock.
    const QString mode = status == Cancelled ? QStringLiteral("İPTAL") : QStringLiteral("BEKLEME");
    if (!prompt::question(kWarn, QStringLiteral("\r\nAktif ") + who + QStringLiteral(" Durumu ") + mode
                                     + QStringLiteral(" moduna getirilecek.\r\n\r\nİşleme devam edilsin mi?"),
                          prompt::No))
        return false;
    if (!markStatus(kind, rid, status))
        return false;
    prompt::messageBox(QStringLiteral("Teklif"), QStringLiteral("\r\n") + who + QStringLiteral(" durumu değiştirildi."),
                       prompt::Icon::Warning);
    return true;
}

bool finishOrder(qint32 rid)
{
    if (!prompt::question(kWarn, QStringLiteral("\r\nAktif Sipariş Durumu BİTTİ moduna getirilecek.\r\nBİTTİ moduna "
                                                "geçirilen Sipariş kaydı değişikliklere karşı kilitlenmektedir.\r\n\r\n"
                                                "İşleme devam edilsin mi?"), prompt::No))
        return false;
    // Once Closed is stored, stillOpen is false for the order, and saving, deleting and further
    // status changes are refused.
    return markStatus(Kind::Order, rid, Closed);
}

bool hasAccountCard(const QString &accountCode)
{
    if (accountCode.trimmed().isEmpty())
        return false;
    const auto n = db::count(QStringLiteral("SELECT COUNT(*) FROM cari_ustblg WHERE CARIKODU = ?"), {accountCode},
                             QStringLiteral("Teklif2Sparis"));
    // A failed count passes as having a card, so askConversion does not announce the card form on
    // the strength of a query that gave no answer. A blank code has already returned false.
    return !n || *n > 0;
}

// firmHasCard changes only the wording; opening the card form is left to the caller.
bool askConversion(bool firmHasCard)
{
    return prompt::question(
        kWarn, QStringLiteral("\r\nAktif Teklif Durumu SİPARİŞ moduna getirilecek.\r\nSipariş moduna geçirilen TEKLİF "
                              "kaydı, değişikliklere karşı kilitlenmektedir.")
                   + (firmHasCard ? QString() : QStringLiteral("\r\n\r\n* Cari Kartı Tanımsız, tanım formuna geçilecek..."))
                   + QStringLiteral("\r\n\r\nİşleme devam edilsin mi?"), prompt::No);
}

// Copies the offer into a new order and links the two both ways: for offer 12 and order 40, the
// order's R_ID is 12 and the offer's is 40. The order has to come first, since marking the offer
// needs its id.
qint32 convertToOrder(const Header &h, const QList<QVariantMap> &lines)
{
    static const QString step = QStringLiteral("Teklif2Sparis");
    QList<Stored> stored;
    db::Transaction unit;
    if (!unit.isActive())
        return -1;
    // The series is left empty and the status starts as Waiting, whatever the offer had. stored is
    // filled only because insertRecord asks for it.
    const qint32 order = insertRecord(Kind::Order, h, h.rid, QString(), lines,
                                      QStringLiteral(" Sipariş formuna aktarılamadı. İşlem iptal edildi !"), stored, step);
    if (order < 0)
        return -1;
    // Another user may have converted the offer since it was read: it is
    // marked only while it names no order, else nothing is written.
    if (!db::markRow(QStringLiteral("MTeklif"), {QStringLiteral("RID"), h.rid}, stillOpen(Kind::Offer),
                     {{QStringLiteral("FDRUMU"), 2}, {QStringLiteral("R_ID"), order}}, step)) {
        if (!toldLocked(unit, Kind::Offer, h.rid, QStringLiteral("Yeni sipariş oluşturulmadı.")))
            error(kError, kNotDone);
        return -1;
    }
    if (!unit.commit())
        return -1;
    return order;
}

// Tests and deletes in a single statement, so nothing can change between the two. For an order the
// condition begins EXISTS (SELECT 1 FROM MSparis WHERE MSparis.RID = DSparis.MID AND
// COALESCE(FDRUMU, 0) <> 2).
bool deleteLine(Kind kind, qint64 line, qint32 record)
{
    static const QString step = QStringLiteral("StokSil");
    const KindTables &t = tablesOf(kind);
    // Only a line of a record still open, and of an order only one
    // nothing was delivered from, as it stands when it is deleted.
    QString free = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.RID = %2.MID AND %3)")
                       .arg(t.header, t.lines, stillOpen(kind));
    // DSparis.RID is the row being deleted, so the table name here has to equal the order's lines
    // table.
    if (kind == Kind::Order)
        free += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM DTeslim WHERE DTeslim.DS_MRID = DSparis.RID)");
    db::Transaction unit;
    if (!unit.isActive())
        return false;
    if (!db::deleteFreeRow(t.lines, {QStringLiteral("RID"), line}, free, step)) {
        // A refused delete does not say which condition failed, so deliveries are counted
        // afterwards to choose the message. Offers and failures other than a missing row skip the
        // count.
        const auto delivered = kind == Kind::Order && unit.rowGone()
                                   ? db::count(QStringLiteral("SELECT COUNT(*) FROM DTeslim WHERE DS_MRID = ?"), {line},
                                               step)
                                   : std::optional<qint64>();
        // An absent or failed count falls to 0 and goes to toldLocked, which names the lock if
        // there is one.
        if (delivered.value_or(0) > 0)
            db::nameMissingRow({QStringLiteral("\r\nSilmeye çalıştığınız üründen TESLİMAT yapılmış.\r\n\r\n"
                                               "Ürün silinemez !"),
                                kCaution});
        else
            toldLocked(unit, kind, record, kNothingSaved);
        return false;
    }
    return unit.commit();
}

} // namespace offers

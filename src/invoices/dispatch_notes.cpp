// Dispatch notes' lines, save and delete; see dispatch_notes.h.
#include "invoices/dispatch_notes.h"
#include "books/books.h"

#include "core/data_modules.h"
#include "core/recid.h"
#include "core/sqlformat.h"
#include "invoices/conversions.h"
#include "invoices/invoice_header.h"
#include "invoices/invoice_save.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace invoices {

namespace {

const QString kDetail = QStringLiteral("cari_irsaliye_detay");
const QString kInsertStep = QStringLiteral("InsertSQL");
const QString kUpdateStep = QStringLiteral("Update_SQL_");
const QString kDeleteStep = QStringLiteral("DELETE_RECORD_");
// Given to the units of saveNoteChanges and deleteNote, which need a saved note to exist;
// saveNewNote inserts its own header and opens its unit without it.
const db::RecordGone kNoteGone{QStringLiteral("\r\nİrsaliye kaydı bulunamadı !")};

// A field the row does not have gives an empty string here, because QVariantMap::value returns an
// empty QVariant for a missing key.
QVariant text(const QVariantMap &l, const char *field) { return CleanSqlText(l.value(QString::fromLatin1(field)).toString()); }
QVariant amount(const QVariantMap &l, const char *field)
{
    // The value passes through Money before it becomes a double, so the column gets the amount as
    // Money holds it and not the row's raw number.
    return Money::fromVariant(l.value(QString::fromLatin1(field))).toDouble();
}

// The 13 columns a line's insert and update write alike.
db::Values lineValues(const QVariantMap &l, qint64 card, const QString &code)
{
    // Card and code are parameters and not read from the row, because a new line may have just
    // been given a card. IRS_ID is left out on purpose of the shared columns: only the insert adds
    // it, so an update cannot move a line to another note.
    db::Values v{{QStringLiteral("OZELNO"), text(l, "OZELNO")},
                 {QStringLiteral("STOKID"), card},
                 {QStringLiteral("STOK_KODU"), CleanSqlText(code)},
                 {QStringLiteral("CINSI"), text(l, "CINSI")},
                 {QStringLiteral("BIRIMI"), text(l, "BIRIMI")}};
    for (const char *field : {"MIKTAR", "FIYAT", "TUTAR", "ISK_OR", "ISK_TUT", "KDV_OR", "KDV_TUT"})
        v << std::pair{QString::fromLatin1(field), amount(l, field)};
    v << std::pair{QStringLiteral("DEPO_ID"), QVariant(l.value(QStringLiteral("DEPO_ID")).toInt())};
    return v;
}

// The new and changed lines written for note chid, the deleted saved ones
// removed; inside the caller's unit.
bool writeLines(qint32 chid, int kind, int currency, bool autoCards, const QList<QVariantMap> &lines,
                const PendingDeletes &deleted, QList<StoredRow> &written)
{
    for (qint32 refid : deleted.ids())
        // A line already gone is as good as deleted.
        if (!db::deleteRow(kDetail, {QStringLiteral("REFID"), refid}, db::Expect::Any, kDeleteStep))
            return false;
    for (const QVariantMap &l : lines) {
        // Two numbers that must not be mixed: the work row's REFID only travels back to the caller
        // in `saved`, while GIZLI_NO holds the REFID of the row in cari_irsaliye_detay and is the
        // key of the update below.
        SavedLine saved{.refid = l.value(QStringLiteral("REFID")).toInt(),
                        .movementId = l.value(QStringLiteral("GIZLI_NO")).toInt(),
                        .cardId = l.value(QStringLiteral("STOKID")).toInt(), .madeCode = {}};
        // A new line carries no usable GIZLI_NO (a copy has -1), so it takes a fresh number before
        // the insert. A line in any other state is treated as stored and must match exactly one
        // row.
        if (l.value(QStringLiteral("DRM")).toInt() == LineNew) {
            saved.movementId = GetRecID(QStringLiteral("ref_cari_irs_detay"));
            if (saved.movementId < 0)
                return false;
            // Only new lines go through cardForLine; a changed line keeps the STOKID it has, even
            // with autoCards on.
            if (autoCards) {
                const std::optional<LineCard> card = cardForLine(l, kind, currency);
                if (!card)
                    return false;
                saved.cardId = card->id;
                saved.madeCode = card->madeCode;
            }
            db::Values v{{QStringLiteral("IRS_ID"), chid}};
            // A code made along with the card replaces the row's own; when madeCode is empty, the
            // row's STOK_KODU is written.
            v << lineValues(l, saved.cardId,
                            saved.madeCode.isEmpty() ? l.value(QStringLiteral("STOK_KODU")).toString() : saved.madeCode);
            if (!db::insertRow(kDetail, {QStringLiteral("REFID"), saved.movementId}, v, kInsertStep))
                return false;
        } else if (!db::updateRow(kDetail, {QStringLiteral("REFID"), saved.movementId}, db::Expect::One,
                                  lineValues(l, saved.cardId, l.value(QStringLiteral("STOK_KODU")).toString()),
                                  kUpdateStep)) {
            return false;
        }
        // Filled as the lines are written, so after a failure the list may hold rows that were not
        // kept; both callers then return nothing instead of it.
        written << storedRow(saved);
    }
    return true;
}

// Sets the header fields a note does not take from the editor, overwriting what the caller had in
// them. Both saves use it, but saveNoteChanges then drops CHRKT_GRP_ID, KYTR and FTR from its
// update, so today's date reaches KYTR only for a new note.
TIrsUstBlg stored(TIrsUstBlg h)
{
    h.KAPALI_FATURI = QStringLiteral("E");
    h.PESINODENEN = Money();
    h.CHRKT_GRP_ID = 0;
    h.CHID2 = 0;
    h.KYTR = Clock::today();
    h.FTR = 1;
    return h;
}

} // namespace

QString dispatchLinesStatement()
{
    // Shared by the registered dataset and noteLines, which looks its columns up by name: a column
    // taken out here must also leave the `fields` list there.
    return QStringLiteral("SELECT REFID, IRS_ID, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, TUTAR, "
                          "ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID\r\n"
                          "FROM cari_irsaliye_detay\r\n"
                          "WHERE IRS_ID = :ID\r\n"
                          "ORDER BY REFID");
}

void addDispatchDatasets(DataModule &m)
{
    m.addDataset(QStringLiteral("SQL_IRS_DET"))->setSql(dispatchLinesStatement());
}

std::optional<QList<db::Values>> noteLines(qint32 chid, bool asCopy)
{
    db::Select rows(dispatchLinesStatement(), db::Select::ByName({{QStringLiteral(":ID"), chid}}),
                    QStringLiteral("SQL_IRS_DET"));
    // A failed query gives nothing, while a note without lines gives an empty list; callers have
    // to tell the two apart.
    if (!rows)
        return std::nullopt;
    static const QStringList fields = {
        QStringLiteral("OZELNO"), QStringLiteral("STOKID"),  QStringLiteral("STOK_KODU"), QStringLiteral("CINSI"),
        QStringLiteral("BIRIMI"), QStringLiteral("MIKTAR"),  QStringLiteral("FIYAT"),     QStringLiteral("TUTAR"),
        QStringLiteral("ISK_OR"), QStringLiteral("ISK_TUT"), QStringLiteral("KDV_OR"),    QStringLiteral("KDV_TUT"),
        QStringLiteral("DEPO_ID")};
    QList<db::Values> lines;
    while (rows.next()) {
        db::Values values;
        values.reserve(fields.size() + 2);
        // These two values decide what writeLines does later: LineNew leads to an insert under a
        // new number, LineSaved with the REFID to an update of that same row.
        values << std::pair{QStringLiteral("GIZLI_NO"), asCopy ? QVariant(-1) : rows.value(QStringLiteral("REFID"))}
               << std::pair{QStringLiteral("DRM"), QVariant(int(asCopy ? LineNew : LineSaved))};
        for (const QString &field : fields)
            values << std::pair{field, rows.value(field)};
        lines << values;
    }
    return lines;
}

QString returnNoteText(int kind, const QString &number, const QDate &date)
{
    return returnText(kind, number, date, QStringLiteral("İrsaliyesinden"));
}

std::optional<SavedNote> saveNewNote(const NewNote &in)
{
    TIrsUstBlg h = stored(in.header);
    const int kind = h.A_S;
    const auto failed = [] {
        saveFailed();
        return std::nullopt;
    };
    // Checked before the unit opens, so a refused header takes no number.
    if (!headerFits(h))
        return std::nullopt;
    SavedNote out;
    {
        db::Transaction unit;
        if (!unit.isActive())
            return std::nullopt;
        out.number = h.IRSALIYE_NO;
        // Only sales (2) and purchase returns (-1) are numbered here. A purchase (1) with an empty
        // number is stored with it empty, and a number already typed is kept for every kind.
        if (in.autoNumber && out.number.isEmpty() && (kind == 2 || kind == -1)) {
            const int n = GetFaturaNumarasi(1, 0, true);
            if (n < 0)
                return failed();
            out.number = QString::number(n);
        }
        // takeRecId is handed its own message, so a failure here returns without going through
        // failed().
        out.chid = qint32(takeRecId(QStringLiteral("ref_irsaliye"), "Hata oluştu. İrsaliye Referans numarası alınamadı. "
                                                                 "kayıt İşlemine devam edilemiyor."));
        if (out.chid < 0)
            return std::nullopt;
        // Must come before documentHeaderValues, which builds the columns from h; otherwise an
        // automatic number would be returned to the caller but not stored.
        h.IRSALIYE_NO = out.number;
        db::Values header = books::documentHeaderValues(h);
        header << std::pair{QStringLiteral("IRS2FAT"), QVariant(QStringLiteral("H"))}
               << std::pair{QStringLiteral("IRS2FAT_TARIHI"), QVariant()}
               << std::pair{QStringLiteral("IRSALIYE_SAATI"),
                            QVariant(Clock::now().time().toString(QStringLiteral("hh:mm")))};
        // The steps run left to right and stop at the first failure: header, lines under its CHID,
        // then commit. The list of deleted lines is empty, as a new note has none saved.
        if (!db::insertRow(QStringLiteral("cari_irsaliye"), {QStringLiteral("CHID"), out.chid}, header, kInsertStep)
            || !writeLines(out.chid, kind, h.PTID, in.autoStockCards, in.lines, {}, out.lines) || !unit.commit())
            return failed();
    }
    return out;
}

std::optional<QList<StoredRow>> saveNoteChanges(const NoteChanges &in)
{
    const TIrsUstBlg h = stored(in.header);
    if (!headerFits(h))
        return std::nullopt;
    QList<StoredRow> written;
    {
        db::Transaction unit(kNoteGone);
        if (!unit.isActive())
            return std::nullopt;
        db::Values header = books::documentHeaderValues(h);
        // These columns are taken out of the update, so the stored row keeps them whatever the
        // editor sends. A_S and PTID of the header are still used below, for the cards of new
        // lines.
        static const QStringList kept = {QStringLiteral("CID"), QStringLiteral("A_S"), QStringLiteral("PTID"),
                                         QStringLiteral("CHRKT_GRP_ID"), QStringLiteral("KYTR"),
                                         QStringLiteral("FTR")};
        header.removeIf([](const auto &c) { return kept.contains(c.first); });
        // The lines go first, but the header update must match exactly one row, so when the note
        // is gone the unit fails and the line changes are dropped with it.
        if (!writeLines(in.chid, h.A_S, h.PTID, in.autoStockCards, in.lines, in.deleted, written)
            || !db::updateRow(QStringLiteral("cari_irsaliye"), {QStringLiteral("CHID"), in.chid}, db::Expect::One,
                              header, kUpdateStep)
            || !unit.commit()) {
            saveFailed(unit);
            return std::nullopt;
        }
    }
    return written;
}

bool deleteNote(qint32 chid)
{
    {
        db::Transaction unit(kNoteGone);
        if (!unit.isActive())
            return false;
        // The lines' delete may match no row, since a note can be without lines; the header's
        // delete must match exactly one, which is what detects a note already gone.
        if (!db::execute(QStringLiteral("DELETE FROM cari_irsaliye_detay WHERE IRS_ID = ?"), {chid}, kDeleteStep)
            || !db::deleteRow(QStringLiteral("cari_irsaliye"), {QStringLiteral("CHID"), chid}, db::Expect::One,
                              kDeleteStep)
            || !unit.commit())
            return saveFailed(unit);
    }
    return true;
}

} // namespace invoices

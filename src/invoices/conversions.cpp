// Invoices made from delivered order lines and dispatch notes; see conversions.h.
#include "invoices/conversions.h"

#include "core/readers.h"
#include "invoices/dispatch_notes.h"
#include "invoices/invoice_lines.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QHash>
#include <QSet>

namespace invoices {

namespace {

Money money(const QVariant &v) { return Money::fromVariant(v); }

// A line on its way into the work table.
struct NewLine {
    QVariant stockId;
    QVariant code, name, specialNo, unit, warehouse;
    LineAmounts amounts;
    // Set once a later line has been merged in; rows() then writes the net price as well.
    bool recalculated = false;
};

// The lines as they come, or with a card's later lines merged into its
// first one by `merge`, which recalculates it.
class LineGroups {
public:
    LineGroups(bool group, const LineOptions &options) : m_group(group), m_options(options) {}

    // False, told, when a merged line would leave the range.
    template <class Merge>
    bool add(qint32 cardId, NewLine line, Merge merge)
    {
        // Lines with a card id of 0 or below stay separate even when grouping is on.
        if (m_group && cardId > 0) {
            if (const auto at = m_byCard.constFind(cardId); at != m_byCard.constEnd()) {
                // The merge works on a copy: if it or recalcLine() fails, the stored line is still
                // whole.
                NewLine merged = m_lines[*at];
                if (!merge(merged, line) || !recalcLine(merged.amounts, m_options))
                    return tooLarge();
                merged.recalculated = true;
                m_lines[*at] = std::move(merged);
                return true;
            }
            // size() is the position the line gets from the append below. Lines are only appended
            // or replaced in place, so the stored positions stay valid.
            m_byCard.insert(cardId, m_lines.size());
        }
        m_lines << std::move(line);
        return true;
    }

    // Returns false in every case so that a caller can report and fail in one statement; it is
    // static because deliveryLines() also uses it for a single line's total.
    static bool tooLarge()
    {
        prompt::messageDlg(tooLargeMessage(QStringLiteral("Miktar")), prompt::DlgType::Warning);
        return false;
    }

    // The rows for the editor's line table.
    QList<db::Values> rows() const
    {
        QList<db::Values> rows;
        for (const NewLine &l : m_lines) {
            const LineAmounts &a = l.amounts;
            // Amounts are passed as decimal text rather than as floating-point numbers, so no
            // digits shift on the way.
            db::Values values{{QStringLiteral("GIZLI_NO"), -1},
                              {QStringLiteral("DRM"), int(LineNew)},
                              {QStringLiteral("OZELNO"), l.specialNo},
                              {QStringLiteral("STOKID"), l.stockId},
                              {QStringLiteral("STOK_KODU"), l.code},
                              {QStringLiteral("CINSI"), l.name},
                              {QStringLiteral("BIRIMI"), l.unit},
                              {QStringLiteral("MIKTAR"), a.quantity.toPlainString()},
                              {QStringLiteral("FIYAT"), a.price.toPlainString()},
                              {QStringLiteral("TUTAR"), a.total.toPlainString()},
                              {QStringLiteral("ISK_OR"), a.discountRate.toPlainString()},
                              {QStringLiteral("ISK_TUT"), a.discount.toPlainString()},
                              {QStringLiteral("KDV_OR"), a.vatRate.toPlainString()},
                              {QStringLiteral("KDV_TUT"), a.vat.toPlainString()},
                              {QStringLiteral("DEPO_ID"), l.warehouse}};
            if (l.recalculated)
                values << std::pair{QStringLiteral("KDVSIZ_FIYAT"), QVariant(a.netPrice.toPlainString())};
            rows << values;
        }
        return rows;
    }

private:
    bool m_group;
    LineOptions m_options;
    QList<NewLine> m_lines;
    QHash<qint32, qsizetype> m_byCard;
};

// The cards of the deliveries by id, read a few hundred to a statement; a
// card no longer there is left out.
std::optional<QHash<qint32, TStokValue2>> deliveryCards(const QList<TSelectTeslimUrun> &deliveries)
{
    QSet<qint32> unique;
    for (const TSelectTeslimUrun &d : deliveries)
        unique.insert(d.STOK_ID);
    const QList<qint32> ids = unique.values();
    constexpr qsizetype kPerStatement = 500;
    QHash<qint32, TStokValue2> cards;
    // 1200 ids are read as 500, 500 and 200, mid() cutting the last piece short. With no ids the
    // loop is skipped and the result is an empty hash, not a failure.
    for (qsizetype at = 0; at < ids.size(); at += kPerStatement) {
        const QList<qint32> some = ids.mid(at, kPerStatement);
        QVariantList bound;
        for (qint32 id : some)
            bound << id;
        db::Select rows(QStringLiteral("SELECT REFID, STOK_KODU, CINSI FROM anastokgirisi WHERE REFID IN (%1)")
                            .arg(QStringList(some.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                        bound, QStringLiteral("GetStokValue2"));
        // A failed read gives up everything, cards already read included, so that a caller never
        // mistakes an unread card for a deleted one.
        if (!rows)
            return std::nullopt;
        while (rows.next()) {
            const qint32 id = qint32(rows.value(QStringLiteral("REFID")).toLongLong());
            cards.insert(id, {id, rows.value(QStringLiteral("STOK_KODU")).toString(),
                              rows.value(QStringLiteral("CINSI")).toString()});
        }
    }
    return cards;
}

// The columns both conversions set alike.
void startHeader(TFaturaUstBlg &h, const ConversionStart &start)
{
    // Fields set neither here nor by the calling function keep what h came with.
    h.CHID = -1;
    h.CID = -1;
    h.FATURA_NO = QString();
    h.FATURA_SAATI = QString();
    h.FATURA_TARIHI = start.today;
    h.KDV_DAHIL = start.vatIncluded ? QStringLiteral("E") : QStringLiteral("H");
    h.KAPALI_FATURI = start.closed ? QStringLiteral("E") : QStringLiteral("H");
    h.PESINODENEN = Money();
    h.KEFIL_ADSOYAD = h.KEFIL_TEL = h.KEFIL_ADRES = QString();
    h.BANKA = h.SUBE = h.HESAP_NO = h.HESAP_SAHIBI = QString();
    h.VADE_TARIHI = QDate();
    h.ODM_TURU = 14;
    h.FTR = 1;
}

} // namespace

// With kind -1, number 17 and source X the text is "17 Numaralı ve", the day, then "Tarihli ALIŞ X
// İADE". Any other kind says SATIŞ. Without a number the text starts at the day.
QString returnText(int kind, const QString &number, const QDate &date, const QString &source)
{
    const QString day = date.toString(QStringLiteral("dd.MM.yyyy"));
    // A sale's return named by its number has always read with two blanks here.
    const QString gap = kind != -1 && !number.isEmpty() ? QStringLiteral("  ") : QStringLiteral(" ");
    const QString tail = QStringLiteral(" Tarihli") + gap + (kind == -1 ? QStringLiteral("ALIŞ ") : QStringLiteral("SATIŞ "))
                         + source + QStringLiteral(" İADE");
    return number.isEmpty() ? day + tail : number + QStringLiteral(" Numaralı ve ") + day + tail;
}

TFaturaUstBlg deliveriesHeader(TFaturaUstBlg h, const TSelectTeslimUrun &first, const ConversionStart &start)
{
    startHeader(h, start);
    // Amounts that h came with must not survive into the new invoice. No totals are worked out
    // here; only the VAT rate is filled in below.
    for (Money *m : {&h.TOPLAM, &h.AMBALAJ, &h.AMBALAJ_ORAN, &h.NAKLIYE, &h.NAKLIYE_ORAN, &h.SANDIK_PUL,
                     &h.SANDIK_PUL_ORAN, &h.ISKONTO, &h.ISKONTO_ORAN, &h.ISKONTO2, &h.ISKONTO2_ORAN, &h.ARA_TOPLAM,
                     &h.KDV, &h.GENEL_TOPLAM, &h.EKGIDER, &h.EKGIDER_ORAN})
        *m = Money();
    h.KDV_ORANI = Money::fromWhole(first.KDVOR);
    h.A_S = 2;
    h.ACIKLAMA1 = QString(first.SIPNO) + QStringLiteral(" Numaralı sipariş");
    h.PTID = first.PTUR;
    return h;
}

// No value means the card read failed or an amount left its range; an empty list means no delivery
// had a card still there. Lines keep the order of the deliveries, a merged one standing where its
// card first appeared.
std::optional<QList<db::Values>> deliveryLines(const QList<TSelectTeslimUrun> &deliveries, bool group,
                                               const LineOptions &options)
{
    LineGroups lines(group, options);
    const std::optional<QHash<qint32, TStokValue2>> cards = deliveryCards(deliveries);
    if (!cards)
        return std::nullopt;
    for (const TSelectTeslimUrun &d : deliveries) {
        const auto card = cards->constFind(d.STOK_ID);
        if (card == cards->constEnd())
            continue;
        NewLine l{.stockId = card->REFID, .code = card->STOK_KODU, .name = card->CINSI,
                  .specialNo = QStringLiteral(""), .unit = QString(d.BIRIM), .warehouse = d.DEPO_ID};
        l.amounts.quantity = d.MIKTAR;
        l.amounts.price = d.NET_FIYAT;
        // An unmerged line needs its total here because add() recalculates just the merged ones.
        const std::optional<Money> total = exact::multiply(d.MIKTAR, d.NET_FIYAT);
        if (!total) {
            LineGroups::tooLarge();
            return std::nullopt;
        }
        l.amounts.total = *total;
        const bool added = lines.add(card->REFID, std::move(l), [](NewLine &first, const NewLine &later) {
            // The later price holds for the whole quantity: 2 at 10 and then 3 at 12 make 5 at 12
            // with a total of 60, not 56.
            const std::optional<Money> quantity = exact::sum({first.amounts.quantity, later.amounts.quantity});
            const std::optional<Money> total = quantity ? exact::multiply(*quantity, later.amounts.price) : quantity;
            if (!total)
                return false;
            first.unit = later.unit;
            first.warehouse = later.warehouse;
            // Overwrites the first line's quantity as well, so the sum had to be taken before and
            // is put back after. Code and name stay, being the same card's.
            first.amounts = later.amounts;
            first.amounts.quantity = *quantity;
            first.amounts.total = *total;
            return true;
        });
        if (!added)
            return std::nullopt;
    }
    return lines.rows();
}

TFaturaUstBlg notesHeader(TFaturaUstBlg h, const QList<TSelectIrsaliye> &notes, const ConversionStart &start)
{
    // The list must not be empty: first() has no element to return then.
    const TSelectIrsaliye &first = notes.first();
    if (notes.size() == 1) {
        h.IRSALIYE_NO = first.IRSALIYE_NO;
        h.IRSALIYE_TARIHI = first.IRSALIYE_TARIHI;
    } else {
        // With several notes no single number or date fits, so a shared constant and a null date
        // stand in.
        h.IRSALIYE_NO = kSeveralNotes;
        h.IRSALIYE_TARIHI = QDate();
    }
    TIrsUstBlg note;
    // Only the first note's header is read; the amounts copied below come from it, also when
    // several notes are converted.
    GetIrsaliyeFields(first.IRS_ID, note);
    if (note.CID == -1)
        note = TIrsUstBlg();  // nothing of an unread header
    startHeader(h, start);
    h.TOPLAM = note.TOPLAM;
    h.AMBALAJ = note.AMBALAJ;
    h.AMBALAJ_ORAN = note.AMBALAJ_ORAN;
    h.NAKLIYE = note.NAKLIYE;
    h.NAKLIYE_ORAN = note.NAKLIYE_ORAN;
    h.SANDIK_PUL = note.SANDIK_PUL;
    h.SANDIK_PUL_ORAN = note.SANDIK_PUL_ORAN;
    h.ISKONTO = note.ISKONTO;
    h.ISKONTO_ORAN = note.ISKONTO_ORAN;
    h.ISKONTO2 = note.ISKONTO2;
    h.ISKONTO2_ORAN = note.ISKONTO2_ORAN;
    h.ARA_TOPLAM = note.ARA_TOPLAM;
    h.KDV_ORANI = note.KDV_ORANI;
    h.KDV = note.KDV;
    h.GENEL_TOPLAM = note.GENEL_TOPLAM;
    h.EKGIDER = note.EKGIDER;
    h.EKGIDER_ORAN = note.EKGIDER_ORAN;
    h.ACIKLAMA1 = QString();
    h.PTID = note.PTID;
    // Comes from the selected row, not from the header read above, so it is there even when that
    // read failed.
    h.A_S = qint16(first.A_S);
    return h;
}

std::optional<QList<db::Values>> dispatchNoteLines(const QList<TSelectIrsaliye> &notes, bool group,
                                                   const LineOptions &options)
{
    // One collection for all notes, so that with grouping a card's lines merge across notes too.
    LineGroups lines(group, options);
    for (const TSelectIrsaliye &n : notes) {
        db::Select rows(dispatchLinesStatement(), db::Select::ByName({{QStringLiteral(":ID"), n.IRS_ID}}),
                        QStringLiteral("SQL_IRS_DET"));
        if (!rows)
            return std::nullopt;
        while (rows.next()) {
            const auto v = [&rows](const char *field) { return rows.value(QString::fromLatin1(field)); };
            NewLine l{.stockId = v("STOKID"), .code = v("STOK_KODU"), .name = v("CINSI"),
                      .specialNo = v("OZELNO"), .unit = v("BIRIMI"), .warehouse = v("DEPO_ID")};
            // Stored amounts are taken over as they are; only a merged line goes through
            // recalcLine().
            LineAmounts &a = l.amounts;
            a.quantity = money(v("MIKTAR"));
            a.price = money(v("FIYAT"));
            a.total = money(v("TUTAR"));
            a.discountRate = money(v("ISK_OR"));
            a.discount = money(v("ISK_TUT"));
            a.vatRate = money(v("KDV_OR"));
            a.vat = money(v("KDV_TUT"));
            // Read before the call because l is moved from in the same argument list, whose
            // evaluation order is not fixed. A null or non-numeric id becomes 0, and add() keeps
            // that line separate.
            const qint32 cardId = l.stockId.toInt();
            const bool added = lines.add(cardId, std::move(l), [](NewLine &first, const NewLine &later) {
                const std::optional<Money> quantity = exact::sum({first.amounts.quantity, later.amounts.quantity});
                if (!quantity)
                    return false;
                // Everything but the quantity comes from the later line: 4 and then 6 give 10 with
                // the later price, rates and text. No total is multiplied out here as it is for
                // deliveries; add() passes the amounts to recalcLine() next.
                first = later;
                first.amounts.quantity = *quantity;
                return true;
            });
            // The user has already been told by add(); the lines gathered so far are dropped.
            if (!added)
                return std::nullopt;
        }
    }
    return lines.rows();
}

} // namespace invoices

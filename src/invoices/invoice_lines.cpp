#include "invoices/invoice_lines.h"

#include "platform/prompt.h"

#include "books/books.h"
#include "core/data_modules.h"
#include "core/readers.h"
#include "core/recid.h"
#include "core/schema.h"
#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QSqlRecord>

namespace invoices {

namespace {

const QString kStep = QStringLiteral("fatura_alt_bilgi");

Money money(const QVariant &v) { return Money::fromVariant(v); }
QVariant stored(Money m) { return m.toPlainString(); }

} // namespace

QString documentMovementsStatement()
{
    return QStringLiteral("SELECT Anastokgirisi.STOK_KODU, Anastokgirisi.CINSI, Anastokgirisi.BIRIMI2_CARPAN, "
                          "Anastokgirisi.BIRIMI2_BOLEN, Stokhareketi.*\r\n"
                          "FROM Anastokgirisi\r\n"
                          "INNER JOIN Stokhareketi\r\n"
                          "ON  (Stokhareketi.STOK_REFID = Anastokgirisi.REFID)\r\n"
                          "WHERE ( Stokhareketi.MODUL = :FTX ) AND ( Stokhareketi.MODUL_ID = :ID )\r\n"
                          "ORDER BY Stokhareketi.REFID");
}

const WorkLines &invoiceLines()
{
    static const WorkLines w{QStringLiteral("TF_BELLEK"), QStringLiteral("fatura_alt_bilgi"), true};
    return w;
}

const WorkLines &dispatchLines()
{
    static const WorkLines w{QStringLiteral("TF_BELLEK2"), QStringLiteral("fatura_alt_bilgi2"), false};
    return w;
}

void addLineTable(DataModule &m, const WorkLines &w)
{
    db::Dataset *lines = m.addTable(w.dataset, w.table(), QStringLiteral("REFID"));
    lines->setParam(kAutoCardsParam, false);
    lines->setParam(kWarehouseParam, 1);
    lines->setParam(kLoadingParam, false);
    lines->setPostCheck(checkLinePost);
    QStringList hidden{QStringLiteral("REFID"), QStringLiteral("GIZLI_NO"), QStringLiteral("OZELNO"),
                       QStringLiteral("STOKID"), QStringLiteral("DRM"), QStringLiteral("KDVSIZ_FIYAT")};
    QList<std::pair<const char *, const char *>> captions{
        {"STOK_KODU", "STOK KODU"}, {"CINSI", "STOK ADI"}, {"BIRIMI", "BİRİMİ"},  {"MIKTAR", "MİKTARI"},
        {"FIYAT", "B.FİYAT"},       {"ISK_OR", "İSK. %"},  {"ISK_TUT", "İSKONTO"}, {"KDV_OR", "KDV %"},
        {"KDV_TUT", "KDV"},         {"TUTAR", "TUTAR"},    {"DEPO_ID", "DEPO"}};
    QStringList quantities{QStringLiteral("MIKTAR")};
    if (w.secondUnit) {
        hidden << QStringLiteral("BIRIMI2_CARPAN") << QStringLiteral("BIRIMI2_BOLEN");
        captions << std::pair{"BIRIMI2", "BİRİM2"} << std::pair{"MIKTAR2", "MİKTAR2"};
        quantities << QStringLiteral("MIKTAR2");
    }
    for (const QString &field : hidden)
        lines->setFieldVisible(field, false);
    for (const auto &[field, caption] : captions)
        lines->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    for (const QString &quantity : quantities)
        lines->setColumnFormat(quantity, {db::ColumnKind::Float, QStringLiteral("#,###0.###")});
}

db::Dataset *lineTable(const WorkLines &w)
{
    return DATA_TABLOLAR ? DATA_TABLOLAR->ds(w.dataset) : nullptr;
}

LoadingScope::LoadingScope(db::Dataset *lines) : m_lines(lines)
{
    if (m_lines) {
        m_before = m_lines->param(kLoadingParam);
        m_lines->setParam(kLoadingParam, true);
    }
}

LoadingScope::~LoadingScope()
{
    if (m_lines)
        m_lines->setParam(kLoadingParam, m_before);
}

bool LoadingScope::active()
{
    db::Dataset *d = lineTable();
    return d && d->param(kLoadingParam).toBool();
}

bool checkLinePost(db::Dataset &d)
{
    if (d.param(kLoadingParam).toBool())
        return true;
    if (!d.param(kAutoCardsParam).toBool()) {
        const QString code = d.value(QStringLiteral("STOK_KODU")).toString();
        std::optional<qint64> n = qint64(0);
        if (!code.isEmpty())
            n = db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ?"), {code},
                          QStringLiteral("SQLFILTER"));
        if (!n)
            return false;
        if (*n == 0)
            return d.refuse(QStringLiteral("\r\nAktif stok kartı tanımsız !"));
    }
    if (d.isNull(QStringLiteral("GIZLI_NO"))) {
        d.setValue(QStringLiteral("GIZLI_NO"), -1);
        d.setValue(QStringLiteral("DRM"), int(LineNew));
    }
    if (d.value(QStringLiteral("DRM")).toInt() == LineSaved)
        d.setValue(QStringLiteral("DRM"), int(LineChanged));
    if (d.isNull(QStringLiteral("DEPO_ID")))
        d.setValue(QStringLiteral("DEPO_ID"), d.param(kWarehouseParam));
    return true;
}

bool recreateLineTable(const WorkLines &w)
{
    db::Dataset *d = lineTable(w);
    if (!d)
        return false;
    d->close();
    if (!schema::RecreateWorkTable(w.name, db::connection()))
        return false;
    return d->open();
}

bool insertWorkLines(const QList<db::Values> &rows, const WorkLines &w)
{
    {
        db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
        if (!t.isActive())
            return false;
        for (const db::Values &values : rows)
            if (!db::insertRow(w.table(), {}, values, w.name))
                return false;
        if (!t.commit())
            return false;
    }
    return refreshLines(w);
}

bool refreshLines(const WorkLines &w)
{
    db::Dataset *lines = lineTable(w);
    const LoadingScope silent(lines);
    return !lines || !lines->isOpen() || lines->refresh();
}

std::optional<LineSums> lineSums(const WorkLines &w)
{
    db::Select rows(QStringLiteral("SELECT SUM(FIYAT * MIKTAR), SUM(TUTAR), SUM(ISK_TUT), SUM(KDV_TUT) FROM ")
                        + w.table(),
                    {}, QStringLiteral("FHAM_TOPLAM"));
    if (!rows)
        return std::nullopt;
    LineSums s;
    if (rows.next()) {
        // A sum beyond the range is no figure of the document (never 0).
        Money *sums[] = {&s.priceTimesQuantity, &s.totals, &s.discounts, &s.vat};
        for (int i = 0; i < 4; ++i) {
            const std::optional<Money> m =
                rows.value(i).isNull() ? Money() : Money::fromDoubleInRange(rows.value(i).toDouble());
            if (!m) {
                prompt::messageDlg(tooLargeMessage(QStringLiteral("Genel Toplam")), prompt::DlgType::Warning);
                return std::nullopt;
            }
            *sums[i] = *m;
        }
    }
    return s;
}

std::optional<qint64> changedLineCount(const WorkLines &w)
{
    return db::count(QStringLiteral("SELECT COUNT(REFID) FROM ") + w.table() + QStringLiteral(" WHERE DRM <> 0"),
                     {}, QStringLiteral("SQL_CHK"));
}

std::optional<qint64> lineCount(const WorkLines &w)
{
    return db::count(QStringLiteral("SELECT COUNT(*) FROM ") + w.table(), {}, kStep);
}

LineAmounts amountsOf(const db::Dataset &d)
{
    LineAmounts a;
    const bool secondUnit = d.fieldNames().contains(QStringLiteral("MIKTAR2"));
    a.quantity = money(d.value(QStringLiteral("MIKTAR")));
    if (secondUnit)
        a.quantity2 = money(d.value(QStringLiteral("MIKTAR2")));
    a.price = money(d.value(QStringLiteral("FIYAT")));
    a.discountRate = money(d.value(QStringLiteral("ISK_OR")));
    a.discount = money(d.value(QStringLiteral("ISK_TUT")));
    a.vatRate = money(d.value(QStringLiteral("KDV_OR")));
    a.vat = money(d.value(QStringLiteral("KDV_TUT")));
    a.total = money(d.value(QStringLiteral("TUTAR")));
    a.netPrice = money(d.value(QStringLiteral("KDVSIZ_FIYAT")));
    if (secondUnit) {
        a.unitFactor = money(d.value(QStringLiteral("BIRIMI2_CARPAN")));
        a.unitDivisor = money(d.value(QStringLiteral("BIRIMI2_BOLEN")));
    }
    return a;
}

void setAmounts(db::Dataset &d, const LineAmounts &a)
{
    const std::pair<const char *, Money> fields[] = {
        {"MIKTAR", a.quantity}, {"MIKTAR2", a.quantity2}, {"FIYAT", a.price},   {"ISK_OR", a.discountRate},
        {"ISK_TUT", a.discount}, {"KDV_OR", a.vatRate},    {"KDV_TUT", a.vat},   {"TUTAR", a.total},
        {"KDVSIZ_FIYAT", a.netPrice}};
    const QStringList present = d.fieldNames();
    for (const auto &[field, value] : fields) {
        const QString name = QString::fromLatin1(field);
        if (!present.contains(name))
            continue;
        if (d.isNull(name) || money(d.value(name)) != value)
            d.setValue(name, stored(value));
    }
}

bool loadSavedLines(qint32 chid, int kind, bool asCopy)
{
    db::Select rows(documentMovementsStatement(),
                    db::Select::ByName({{QStringLiteral(":FTX"), kind < 0 ? QStringLiteral("IFAT") : QStringLiteral("NFAT")},
                                        {QStringLiteral(":ID"), chid}}),
                    QStringLiteral("SQL_GIRCIKLISTE"));
    if (!rows)
        return false;
    QList<db::Values> lines;
    while (rows.next()) {
        const Money in = money(rows.value(QStringLiteral("GIREN")));
        const Money out = money(rows.value(QStringLiteral("CIKAN")));
        QVariant quantity = 0, quantity2 = 0;
        if (!in.isZero()) {
            quantity = rows.value(QStringLiteral("GIREN"));
            quantity2 = rows.value(QStringLiteral("GIREN2"));
        } else if (!out.isZero()) {
            quantity = rows.value(QStringLiteral("CIKAN"));
            quantity2 = rows.value(QStringLiteral("CIKAN2"));
        }
        db::Values values{
            {QStringLiteral("GIZLI_NO"), asCopy ? QVariant(-1) : rows.value(QStringLiteral("REFID"))},
            {QStringLiteral("OZELNO"), rows.value(QStringLiteral("OZELNO"))},
            {QStringLiteral("STOKID"), rows.value(QStringLiteral("STOK_REFID"))},
            {QStringLiteral("STOK_KODU"), rows.value(0)},
            {QStringLiteral("CINSI"), rows.value(1)},
            {QStringLiteral("BIRIMI"), rows.value(QStringLiteral("BIRIMI"))},
            {QStringLiteral("MIKTAR"), quantity},
            {QStringLiteral("FIYAT"), rows.value(QStringLiteral("FIYAT"))},
            {QStringLiteral("TUTAR"), rows.value(QStringLiteral("TUTAR"))},
            {QStringLiteral("DRM"), int(asCopy ? LineNew : LineSaved)},
            {QStringLiteral("ISK_OR"), rows.value(QStringLiteral("ISKONTO"))},
            {QStringLiteral("ISK_TUT"), rows.value(QStringLiteral("ISK_TUT"))},
            {QStringLiteral("KDV_OR"), rows.value(QStringLiteral("KDV"))},
            {QStringLiteral("KDV_TUT"), rows.value(QStringLiteral("KDV_TUT"))},
            {QStringLiteral("DEPO_ID"), rows.value(QStringLiteral("DEPO_ID"))},
        };
        if (!asCopy)
            values << std::pair{QStringLiteral("BIRIMI2"), rows.value(QStringLiteral("BIRIMI2"))}
                   << std::pair{QStringLiteral("MIKTAR2"), quantity2}
                   << std::pair{QStringLiteral("BIRIMI2_CARPAN"), rows.value(2)}
                   << std::pair{QStringLiteral("BIRIMI2_BOLEN"), rows.value(3)};
        lines << values;
    }
    rows.close();
    return insertWorkLines(lines);
}

bool reapplyVatRate(bool clearVat, const LineOptions &options, const WorkLines &w)
{
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    if (!t.isActive())
        return false;
    struct Row {
        QVariant key;
        int state;
        LineAmounts amounts;
    };
    QList<Row> rowsRead;
    {
        const QString secondUnit = w.secondUnit ? QStringLiteral("MIKTAR2, BIRIMI2_CARPAN, BIRIMI2_BOLEN")
                                                : QStringLiteral("0, 0, 0");
        db::Select rows(QStringLiteral("SELECT REFID, DRM, MIKTAR, FIYAT, ISK_OR, KDV_OR, ") + secondUnit
                            + QStringLiteral(" FROM ") + w.table() + QStringLiteral(" ORDER BY REFID"),
                        {}, kStep);
        if (!rows)
            return false;
        while (rows.next()) {
            Row r{rows.value(0), rows.value(1).toInt(), {}};
            r.amounts.quantity = money(rows.value(2));
            r.amounts.price = money(rows.value(3));
            r.amounts.discountRate = money(rows.value(4));
            r.amounts.vatRate = clearVat ? Money() : money(rows.value(5));
            r.amounts.quantity2 = money(rows.value(6));
            r.amounts.unitFactor = money(rows.value(7));
            r.amounts.unitDivisor = money(rows.value(8));
            rowsRead << r;
        }
    }
    for (Row &r : rowsRead) {
        if (!recalcLine(r.amounts, options)) {
            prompt::messageDlg(tooLargeMessage(QStringLiteral("KDV %")), prompt::DlgType::Warning);
            return false;
        }
        const LineAmounts &a = r.amounts;
        db::Values values{{QStringLiteral("KDV_OR"), stored(a.vatRate)},
                          {QStringLiteral("KDVSIZ_FIYAT"), stored(a.netPrice)},
                          {QStringLiteral("ISK_TUT"), stored(a.discount)},
                          {QStringLiteral("KDV_TUT"), stored(a.vat)},
                          {QStringLiteral("TUTAR"), stored(a.total)}};
        if (r.state == LineSaved)
            values << std::pair{QStringLiteral("DRM"), QVariant(int(LineChanged))};
        if (!db::updateRow(w.table(), {QStringLiteral("REFID"), r.key}, db::Expect::Any, values, kStep))
            return false;
    }
    return t.commit() && refreshLines(w);
}

bool PendingDeletes::deleteMovements() const
{
    // A line already gone is as good as deleted; the header's update tells
    // of an invoice that went with it.
    for (qint32 id : m_ids) {
        if (!books::deleteStockMovement(id, db::Expect::Any))
            return false;
    }
    return true;
}

namespace {

void keepMovementOfSavedLine(const db::Dataset &d, PendingDeletes &pending)
{
    const int state = d.value(QStringLiteral("DRM")).toInt();
    if (d.state() != db::Dataset::Insert && !d.isNull(QStringLiteral("GIZLI_NO"))
        && (state == LineSaved || state == LineChanged))
        pending.add(d.value(QStringLiteral("GIZLI_NO")).toInt());
}

} // namespace

bool deleteCurrentLine(PendingDeletes &pending, const WorkLines &w)
{
    db::Dataset *d = lineTable(w);
    if (!d || d->isEmpty())
        return false;
    if (d->state() == db::Dataset::Insert) {
        d->cancel();
        return true;
    }
    d->cancel();
    keepMovementOfSavedLine(*d, pending);
    return d->remove();
}

bool deleteAllLines(PendingDeletes &pending, const WorkLines &w)
{
    db::Dataset *d = lineTable(w);
    if (!d)
        return false;
    d->cancel();
    {
        db::Select rows(QStringLiteral("SELECT GIZLI_NO FROM ") + w.table()
                            + QStringLiteral(" WHERE DRM IN (0, 2) AND GIZLI_NO > 0"),
                        {}, kStep);
        if (!rows)
            return false;
        while (rows.next())
            pending.add(rows.value(0).toInt());
    }
    if (!db::execute(QStringLiteral("DELETE FROM ") + w.table(), {}, kStep))
        return false;
    return d->refresh();
}

namespace {

bool purchaseSide(int kind) { return kind == 1 || kind == -2; }

// The stock movement a line's insert and its update write alike.
books::StockMovement movementOf(const QVariantMap &l, const InvoiceForLines &inv, qint64 id, qint64 card)
{
    const auto v = [&l](const char *name) { return l.value(QString::fromLatin1(name)); };
    const Money quantity = money(v("MIKTAR"));
    const Money quantity2 = money(v("MIKTAR2"));
    const bool in = purchaseSide(inv.kind);
    books::StockMovement m;
    m.id = id;
    m.cardId = card;
    m.date = inv.date;
    m.counterparty = inv.accountTitle;
    m.documentNo = inv.number;
    m.in = in ? quantity : Money();
    m.out = in ? Money() : quantity;
    m.unit = v("BIRIMI").toString();
    m.price = money(v("FIYAT"));
    m.total = money(v("TUTAR"));
    m.discountRate = money(v("ISK_OR"));
    m.vatRate = money(v("KDV_OR"));
    m.specialNo = v("OZELNO").toString();
    m.discount = money(v("ISK_TUT"));
    m.vat = money(v("KDV_TUT"));
    m.module = inv.kind < 0 ? QStringLiteral("IFAT") : QStringLiteral("NFAT");
    m.moduleId = inv.chid;
    m.currency = inv.currency;
    m.warehouse = v("DEPO_ID").toInt();
    m.unit2 = v("BIRIMI2").toString();
    m.in2 = in ? quantity2 : Money();
    m.out2 = in ? Money() : quantity2;
    return m;
}

} // namespace

std::optional<QList<QVariantMap>> changedLines(const WorkLines &w)
{
    db::Select rows(QStringLiteral("SELECT * FROM ") + w.table()
                        + QStringLiteral(" WHERE DRM IN (1, 2) ORDER BY REFID"),
                    {}, kStep);
    if (!rows)
        return std::nullopt;
    QList<QVariantMap> lines;
    while (rows.next()) {
        const QSqlRecord r = rows.record();
        QVariantMap line;
        for (int i = 0; i < r.count(); ++i)
            line.insert(r.fieldName(i), r.value(i));
        lines << line;
    }
    return lines;
}

std::optional<LineCard> cardForLine(const QVariantMap &l, int kind, int currency)
{
    LineCard out;
    const QString code = l.value(QStringLiteral("STOK_KODU")).toString();
    const QString name = l.value(QStringLiteral("CINSI")).toString();
    if (!code.isEmpty())
        out.id = GetStokRefID(code);
    else if (!name.isEmpty())
        out.id = GetStokRefIDByCinsi(name);
    if (out.id != -1)
        return out;
    out.id = GetRecID(QStringLiteral("ref_anastokgirisi"));
    if (out.id < 0)
        return std::nullopt;
    out.madeCode = QString::number(out.id) + QLatin1Char('-') + Clock::today().toString(QStringLiteral("dd.MM"));
    const Money price = money(l.value(QStringLiteral("FIYAT")));
    db::Values values{{QStringLiteral("STOK_KODU"), out.madeCode},
                      {QStringLiteral("CINSI"), name},
                      {QStringLiteral("BIRIMI"), l.value(QStringLiteral("BIRIMI")).toString()},
                      {QStringLiteral("GRUBU"), QString()},
                      {QStringLiteral("ACIKLAMA1"), QString()},
                      {QStringLiteral("ACIKLAMA2"), QString()}};
    for (int n = 1; n <= 3; ++n) {
        const bool takes = n == currency;
        values << std::pair{QStringLiteral("AFIY%1").arg(n), stored(takes && purchaseSide(kind) ? price : Money())};
        values << std::pair{QStringLiteral("SFIY%1").arg(n), stored(takes && !purchaseSide(kind) ? price : Money())};
    }
    values << std::pair{QStringLiteral("AF_KDV_DAHIL"), QVariant(false)}
           << std::pair{QStringLiteral("SF_KDV_DAHIL"), QVariant(false)}
           << std::pair{QStringLiteral("KRITIK"), QVariant(0)}
           << std::pair{QStringLiteral("KDV"), QVariant(0)}
           << std::pair{QStringLiteral("ISKONTO"), QVariant(0)}
           << std::pair{QStringLiteral("RESADI"), QVariant(QString())}
           << std::pair{QStringLiteral("OZELKOD1"), QVariant(QString())}
           << std::pair{QStringLiteral("OZELKOD2"), QVariant(QString())}
           << std::pair{QStringLiteral("RAFNO"), QVariant(QString())}
           << std::pair{QStringLiteral("GOZNO"), QVariant(QString())}
           << std::pair{QStringLiteral("KYTR"), QVariant(Clock::today())}
           << std::pair{QStringLiteral("SINIFI"), QVariant(QString())}
           << std::pair{QStringLiteral("BIRIMI2"), QVariant(QString())}
           << std::pair{QStringLiteral("BIRIMI2_CARPAN"), QVariant(0)}
           << std::pair{QStringLiteral("BIRIMI2_BOLEN"), QVariant(0)};
    if (!db::insertRow(QStringLiteral("anastokgirisi"), {QStringLiteral("REFID"), out.id}, values,
                       QStringLiteral("InsertSQL")))
        return std::nullopt;
    return out;
}

std::optional<SavedLine> insertNewLine(const QVariantMap &l, const InvoiceForLines &inv)
{
    const qint32 id = GetRecID(QStringLiteral("ref_stokhareketi"));
    if (id < 0)
        return std::nullopt;
    SavedLine saved{.refid = l.value(QStringLiteral("REFID")).toInt(), .movementId = id, .cardId = 0, .madeCode = {}};
    qint32 card = l.value(QStringLiteral("STOKID")).toInt();
    if (inv.autoStockCards) {
        const std::optional<LineCard> c = cardForLine(l, inv.kind, inv.currency);
        if (!c)
            return std::nullopt;
        card = c->id;
        saved.madeCode = c->madeCode;
    }
    saved.cardId = card;
    if (books::insertStockMovement(movementOf(l, inv, id, card)) < 0)
        return std::nullopt;
    return saved;
}

std::optional<SavedLine> updateSavedLine(const QVariantMap &l, const InvoiceForLines &inv)
{
    const SavedLine saved{.refid = l.value(QStringLiteral("REFID")).toInt(),
                          .movementId = l.value(QStringLiteral("GIZLI_NO")).toInt(),
                          .cardId = l.value(QStringLiteral("STOKID")).toInt(), .madeCode = {}};
    if (!books::updateDocumentStockMovement(movementOf(l, inv, saved.movementId, saved.cardId), db::Expect::One))
        return std::nullopt;
    return saved;
}

bool markLinesSaved(const QList<SavedLine> &saved, const WorkLines &w)
{
    db::Transaction unit(db::connection(), QStringLiteral("work"));
    if (!unit.isActive())
        return false;
    for (const SavedLine &l : saved) {
        if (!db::execute(QStringLiteral("UPDATE ") + w.table()
                             + QStringLiteral(" SET DRM = 0, GIZLI_NO = ?, STOKID = ?, "
                                              "STOK_KODU = COALESCE(NULLIF(?, ''), STOK_KODU) WHERE REFID = ?"),
                         {l.movementId, l.cardId, l.madeCode, l.refid}, kStep))
            return false;
    }
    return unit.commit() && refreshLines(w);
}

} // namespace invoices

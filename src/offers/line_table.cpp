#include "offers/line_table.h"

#include "core/schema.h"
#include "platform/db/dataset.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QRandomGenerator>

namespace offers {

namespace {

const QString kStep = QStringLiteral("VTable");

Money money(const db::Dataset &d, const QString &field)
{
    return Money::fromVariant(d.value(field));
}

} // namespace

const KindTables &tablesOf(Kind kind)
{
    static const KindTables offer{QStringLiteral("MTeklif"), QStringLiteral("ref_MTeklif"),
                                  QStringLiteral("DTeklif"), QStringLiteral("ref_DTeklif"),
                                  QStringLiteral("Teklif")};
    static const KindTables order{QStringLiteral("MSparis"), QStringLiteral("ref_MSparis"),
                                  QStringLiteral("DSparis"), QStringLiteral("ref_DSparis"),
                                  QStringLiteral("Sipariş")};
    return kind == Kind::Order ? order : offer;
}

QString freeLineTableName(const std::function<bool(const QString &)> &inUse)
{
    for (;;) {
        const QString name = QStringLiteral("VTbl_") + QString::number(QRandomGenerator::global()->bounded(1, 100000));
        if (!inUse(name))
            return name;
    }
}

LineTable::LineTable() = default;

LineTable::~LineTable()
{
    drop();
}

bool LineTable::create()
{
    QSqlDatabase db = db::connection();
    const QString name = freeLineTableName(
        [&db](const QString &n) { return db::tableExists(db, QStringLiteral("work"), n); });
    if (!schema::RecreateWorkTable(name, db))
        return false;
    m_name = name;
    m_dataset = std::make_unique<db::Dataset>();
    db::Dataset &d = *m_dataset;
    d.setObjectName(name);
    d.setSqlLines({QStringLiteral("SELECT * FROM ") + table(), QStringLiteral("/*Order By*/")});
    d.setOrderBy(QStringLiteral("ORDER BY RID"));
    d.setUpdateTable(table(), QStringLiteral("RID"));
    d.setCaption(QStringLiteral("RSTS"), QString());
    d.setCaption(QStringLiteral("STOK_KODU"), QStringLiteral("Stok No"));
    d.setCaption(QStringLiteral("CINSI"), QStringLiteral("Cinsi"));
    d.setCaption(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"));
    d.setCaption(QStringLiteral("BIRIM"), QStringLiteral("Birim"));
    d.setCaption(QStringLiteral("BIRIM_FIY"), QStringLiteral("Birim Fiyat"));
    d.setCaption(QStringLiteral("ISK_OR"), QStringLiteral("İskonto\nOranı"));
    d.setCaption(QStringLiteral("NET_FIY"), QStringLiteral("Net Fiyat"));
    d.setCaption(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
    d.setCaption(QStringLiteral("DEPO_ID"), QStringLiteral("Depo"));
    for (const char *f : {"RID", "MRID", "ISK_TUT", "STOK_ID"})
        d.setFieldVisible(QLatin1String(f), false);
    d.setBeforePost([this](db::Dataset &ds) {
        if (!calculateCurrent()) {
            prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Tutar")), prompt::DlgType::Warning);
            return false;
        }
        if (!m_tracking)
            return true;
        if (ds.value(QStringLiteral("RSTS")).toInt() != 1)
            ds.setValue(QStringLiteral("RSTS"), ds.state() == db::Dataset::Insert ? 1 : 2);
        if (ds.value(QStringLiteral("DEPO_ID")).toInt() <= 0)
            ds.setValue(QStringLiteral("DEPO_ID"), m_defaultWarehouse);
        return true;
    });
    const auto changed = [this](db::Dataset &) {
        if (m_tracking && m_changed)
            m_changed();
    };
    d.setAfterPost(changed);
    d.setAfterDelete(changed);
    return d.open();
}

void LineTable::drop()
{
    if (m_name.isEmpty())
        return;
    if (m_dataset)
        m_dataset->close();
    m_dataset.reset();
    QSqlDatabase db = db::connection();
    if (db.isOpen()) {
        const auto dialect = db::DdlDialect::forDriver(db.driverName());
        if (dialect)
            db::run(dialect->dropTable(m_name, QStringLiteral("work")), kStep, db);
    }
    m_name.clear();
}

bool LineTable::calculateCurrent()
{
    db::Dataset &d = *m_dataset;
    if (d.state() == db::Dataset::Browse)
        return true;
    const auto figures = lineAmounts(money(d, QStringLiteral("MIKTAR")), money(d, QStringLiteral("BIRIM_FIY")),
                                     money(d, QStringLiteral("ISK_OR")));
    if (!figures)
        return false;
    const LineAmounts &a = *figures;
    // Only what differs, so that an untouched row stays untouched.
    const auto put = [&d](const QString &field, Money v) {
        if (d.isNull(field) || money(d, field) != v)
            d.setValue(field, v.toDouble());
    };
    put(QStringLiteral("ISK_TUT"), a.discount);
    put(QStringLiteral("NET_FIY"), a.netPrice);
    put(QStringLiteral("TUTAR"), a.amount);
    return true;
}

QString LineTable::typedRefusal(const QString &field, const QVariant &value, const QString &caption) const
{
    const db::Dataset &d = *m_dataset;
    const auto typed = [&](const QString &f) { return f == field ? Money::fromVariant(value) : money(d, f); };
    return lineAmounts(typed(QStringLiteral("MIKTAR")), typed(QStringLiteral("BIRIM_FIY")), typed(QStringLiteral("ISK_OR")))
               ? QString()
               : lines::tooLargeMessage(caption);
}

bool LineTable::load(Kind kind, qint32 rid)
{
    const KindTables &t = tablesOf(kind);
    {
        db::Transaction unit(db::connection(), QStringLiteral("work"));
        if (!unit.isActive())
            return false;
        if (!db::execute(QStringLiteral("DELETE FROM ") + table(), {}, kStep))
            return false;
        // The code and name of a line are its card's: they are not stored.
        const QString sql =
            QStringLiteral("INSERT INTO ") + table()
            + QStringLiteral(" (MRID, RSTS, STOK_KODU, CINSI, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, ISK_TUT, NET_FIY,"
                             " TUTAR, STOK_ID, DEPO_ID) SELECT d.RID, 0, COALESCE(s.STOK_KODU, ''),"
                             " COALESCE(s.CINSI, ''), d.MIKTAR, d.BIRIM, d.BIRIM_FIY, d.ISK_OR, d.ISK_TUT,"
                             " d.NET_FIY, d.TUTAR, d.STOK_ID, d.DEPO_ID FROM ")
            + t.lines
            + QStringLiteral(" d LEFT JOIN anastokgirisi s ON s.REFID = d.STOK_ID WHERE d.MID = ? ORDER BY d.RID");
        if (!db::execute(sql, {rid}, kStep) || !unit.commit())
            return false;
    }
    if (!m_dataset->refresh())
        return false;
    m_dataset->first();
    return true;
}

bool LineTable::clear()
{
    m_dataset->cancel();
    if (!db::execute(QStringLiteral("DELETE FROM ") + table(), {}, kStep))
        return false;
    return m_dataset->refresh();
}

bool LineTable::markAllNew()
{
    if (!db::execute(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET RSTS = 1, MRID = -1"), {}, kStep))
        return false;
    return m_dataset->refresh();
}

template <class T>
bool LineTable::updateRows(const QString &sql, const QList<std::pair<qint64, T>> &rows)
{
    if (rows.isEmpty())
        return true;
    {
        db::Transaction unit(db::connection(), QStringLiteral("work"));
        if (!unit.isActive())
            return false;
        for (const auto &[row, value] : rows)
            if (!db::execute(sql, {value, row}, kStep))
                return false;
        if (!unit.commit())
            return false;
    }
    return m_dataset->refresh();
}

bool LineTable::markStored(const QList<std::pair<qint64, qint64>> &rowLines)
{
    return updateRows(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET RSTS = 0, MRID = ? WHERE RID = ?"),
                      rowLines);
}

bool LineTable::setCardIds(const QList<std::pair<qint64, qint32>> &rowCards)
{
    return updateRows(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET STOK_ID = ? WHERE RID = ?"), rowCards);
}

bool LineTable::sums(Money &amounts, Money &discounts) const
{
    db::Select rows(QStringLiteral("SELECT SUM(TUTAR), SUM(ISK_TUT) FROM ") + table(), {}, kStep);
    if (!rows)
        return false;
    amounts = discounts = Money();
    if (rows.next()) {
        // A sum beyond the range is no figure of the document (never 0).
        const auto sum = [&rows](int i) {
            return rows.value(i).isNull() ? std::optional(Money()) : Money::fromDoubleInRange(rows.value(i).toDouble());
        };
        const std::optional<Money> a = sum(0), d = sum(1);
        if (!a || !d) {
            prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Genel Toplam")), prompt::DlgType::Warning);
            return false;
        }
        amounts = *a;
        discounts = *d;
    }
    return true;
}

bool LineTable::hasPending() const
{
    // A new row nobody typed into is dropped when left: no change.
    if (m_dataset->state() == db::Dataset::Edit
        || (m_dataset->state() == db::Dataset::Insert && m_dataset->isModified()))
        return true;
    const auto n = db::count(QStringLiteral("SELECT COUNT(*) FROM ") + table() + QStringLiteral(" WHERE RSTS <> 0"),
                             {}, kStep);
    return !n || *n > 0;
}

} // namespace offers

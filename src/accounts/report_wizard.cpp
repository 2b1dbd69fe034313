// The account report wizard's logic; see report_wizard.h.
#include "accounts/report_wizard.h"

#include "accounts/statement.h"
#include "core/data_modules.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace report_wizard {

namespace {

// Turns the wizard's filter into SQL text and reads one account's movements with it. baseWhere
// builds the shared condition; listWhere narrows it by side for openList, while subtotals sums the
// base itself. previousBalance makes its own condition for the time before the period. The
// conditions in baseWhere write the table name before each column, so the same text fits both the
// joined list and the plain sums. baseWhere may swap the filter's dates, so it has to run before
// reportTitle reads them.
const QString kStep = QStringLiteral("SQL_CaHa_Rap_Sub");

// The pieces of a ";" list as the formatter leaves them, trimmed; a piece
// of only dropped characters is no piece (never an empty LIKE that holds
// for every row).
QStringList pieces(const QString &text)
{
    QStringList all, kept;
    SplitToList(QLatin1Char(';'), text, all);
    for (const QString &p : std::as_const(all))
        if (const QString clean = CleanSqlText(p); !clean.isEmpty())
            kept << clean;
    return kept;
}

// One value an equality, several an IN list.
QString equalOrIn(const QString &column, const QString &text)
{
    // With no piece left the result is an empty string, which baseWhere takes as no condition.
    // "A1;A2" for EVRAK_NO gives an IN list of two quoted values, "A1" alone an equality.
    QStringList values;
    for (const QString &p : pieces(text))
        values << SqlQuoted(p);
    if (values.isEmpty())
        return {};
    // Column and value go in through one arg call, which replaces both markers in a single pass;
    // with two calls a "%1" typed in a value could be taken for a marker.
    if (values.size() == 1)
        return QStringLiteral("(Cari_hareketleri.%1 = %2)").arg(column, values.first());
    return QStringLiteral("(Cari_hareketleri.%1 IN (%2))").arg(column, values.join(QStringLiteral(", ")));
}

std::optional<Money> sum(const QString &where)
{
    // where is joined on after arg has run, because it may hold LIKE patterns whose percent signs
    // must not be read as markers.
    const std::optional<QVariant> v = db::value(
        QStringLiteral("SELECT %1 FROM Cari_hareketleri ").arg(db::exactSum(QStringLiteral("TUTAR"))) + where, {},
        kStep);
    // A failed read gives nothing, so that it can be told from an account whose sum is 0.
    if (!v)
        return std::nullopt;
    return Money::fromRaw(v->toLongLong());
}

std::optional<Sums> sums(const QString &where)
{
    // where must already hold "WHERE" and a condition, since the side is added with AND. Movements
    // of a side other than 1 and 2 count in neither sum.
    const std::optional<Money> debit = sum(where + QStringLiteral(" AND (Cari_hareketleri.HAREKET_TURU = 1)"));
    const std::optional<Money> credit = sum(where + QStringLiteral(" AND (Cari_hareketleri.HAREKET_TURU = 2)"));
    if (!debit || !credit)
        return std::nullopt;
    return Sums{*debit, *credit};
}

} // namespace

void addWizardDatasets(DataModule &m)
{
    db::Dataset *list = m.ds(QStringLiteral("SQL_CaHa_Rap"));
    // The left joins keep a movement whose kind or currency has no row in the joined table.
    // debitCreditColumns ends without a comma, so it must stay the last column line before FROM.
    list->setSqlLines({
        QStringLiteral("SELECT Cari_hareketleri.ID, Cari_hareketleri.MRID, Cari_hareketleri.KTARIHI, "
                       "Cari_hareketleri.EVRAK_NO, Cari_hareketleri.VADE_TARIHI, Cari_hareketleri.CIRO_EDEN,"),
        QStringLiteral("  Cari_hareketleri.CEK_DURUMU, Cari_hareketleri.ACIKLAMA, Cari_hareketleri.BANKA, "
                       "Cari_hareketleri.SUBE, Cari_hareketleri.HESAP_NO, Cari_hareketleri.HESAP_SAHIBI,"),
        QStringLiteral("  Cari_hareketleri.MIKTAR, Cari_hareketleri.VDL_ID, Cari_hareketleri.BIRIM, "
                       "Cari_hareketleri.BIRIM_FIYAT, Cari_hareketleri.TUTAR, Cari_hareketleri.OZEL_KOD_1,"),
        QStringLiteral("  Cari_hareketleri.OZEL_KOD_2, Cari_hareketleri.NOTLAR, Cari_hareketleri.CAHAID, "
                       "Cari_hareketleri.HAREKET_GRUP, Cari_hareketleri.KASA_ID,"),
        QStringLiteral("  Cari_hareketleri.HAREKET_TURU, Cari_hareketleri.PTID, Cari_hareketleri.FATURA_ID, "
                       "Cari_hareketleri.TAKS_OD_ID, Islem_gruplari.GRUPADI, pt.PTVAL,"),
        statement::debitCreditColumns(),
        QStringLiteral("FROM Cari_hareketleri"),
        QStringLiteral("   LEFT JOIN Islem_gruplari ON (Cari_hareketleri.HAREKET_CINSI = Islem_gruplari.GRP_ID)"),
        QStringLiteral("   LEFT JOIN pt ON (Cari_hareketleri.PTID = pt.PTID)"),
        QString(),
        QStringLiteral("/*Where*/"),
        QStringLiteral("/*Order By*/"),
    });
    list->setOrderBy(QStringLiteral("Order By Cari_hareketleri.ID"));
    for (const char *f : {"BORC", "ALACAK"})
        list->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, QStringLiteral("#,###0.00")});
}

QStringList dateOpCaptions()
{
    // The order must follow DateOp, as reportTitle uses the enum value as an index. The operators
    // are padded to three characters because the title cuts exactly that many.
    return {QStringLiteral("<> : Arasında"),   QStringLiteral(">    : Büyük"),  QStringLiteral(">= : Büyük Eşit"),
            QStringLiteral("<    : Küçük"),     QStringLiteral("<= : Küçük Eşit"), QStringLiteral("=    : Eşit")};
}

QString baseWhere(Filter &f)
{
    // The account's condition is there whatever else is chosen, so the text can take further AND
    // conditions, as listWhere and sums add them.
    QStringList c{QStringLiteral("(Cari_hareketleri.MRID = %1)").arg(f.account)};
    if (f.dated) {
        // The swap changes the caller's filter too, so the title shows the same order as the
        // query: from 31 to 1 becomes from 1 to 31. The single-date operators leave end alone.
        if (f.dateOp == DateOp::Between && f.end < f.start)
            std::swap(f.start, f.end);
        const QString start = SqlDate(f.start);
        switch (f.dateOp) {
        case DateOp::Between:
            c << QStringLiteral("(Cari_hareketleri.KTARIHI BETWEEN %1 AND %2)").arg(start, SqlDate(f.end));
            break;
        case DateOp::Greater: c << QStringLiteral("(Cari_hareketleri.KTARIHI > %1)").arg(start); break;
        case DateOp::GreaterOrEqual: c << QStringLiteral("(Cari_hareketleri.KTARIHI >= %1)").arg(start); break;
        case DateOp::Less: c << QStringLiteral("(Cari_hareketleri.KTARIHI < %1)").arg(start); break;
        case DateOp::LessOrEqual: c << QStringLiteral("(Cari_hareketleri.KTARIHI <= %1)").arg(start); break;
        case DateOp::Equal: c << QStringLiteral("(Cari_hareketleri.KTARIHI = %1)").arg(start); break;
        }
    }
    c << QStringLiteral("(Cari_hareketleri.PTID = %1)").arg(f.currency);
    const QStringList descriptions = pieces(f.descriptions);
    // The pieces are alternatives: a movement is listed when its description fits one of them.
    QStringList any;
    for (const QString &p : descriptions) {
        // A typed % or _ is a character, as in every search.
        if (f.match == Match::Equals)
            any << QStringLiteral("(Cari_hareketleri.ACIKLAMA = %1)").arg(SqlQuoted(p));
        else
            any << QStringLiteral("(%1)").arg(db::likeCondition(
                QStringLiteral("Cari_hareketleri.ACIKLAMA"),
                SqlQuoted(db::likePattern(p, f.match == Match::StartsWith ? db::Match::Prefix : db::Match::Contains))));
    }
    // AND binds tighter than OR, so without the outer brackets the second piece would stand alone
    // and list other accounts' movements as well.
    if (!any.isEmpty())
        c << (any.size() > 1 ? QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR "))) : any.first());
    // No kind chosen means every kind; an empty IN list would match no movement.
    if (!f.kinds.isEmpty()) {
        QStringList ids;
        for (int k : std::as_const(f.kinds))
            ids << QString::number(k);
        c << QStringLiteral("(Cari_hareketleri.HAREKET_CINSI IN (%1))").arg(ids.join(QLatin1Char(',')));
    }
    // The three fields narrow each other with AND, while the values inside one field are
    // alternatives.
    for (const auto &[column, text] : {std::pair{QStringLiteral("EVRAK_NO"), f.documents},
                                       {QStringLiteral("OZEL_KOD_1"), f.code1},
                                       {QStringLiteral("OZEL_KOD_2"), f.code2}})
        if (const QString e = equalOrIn(column, text); !e.isEmpty())
            c << e;
    return QStringLiteral("WHERE ") + c.join(QStringLiteral(" AND "));
}

QString listWhere(const QString &base, int side)
{
    // Side 1 or 2 adds its condition; 0 and every other number return the base unchanged, so sides
    // beyond debit and credit are listed too.
    return side == 1 || side == 2 ? base + QStringLiteral(" AND (Cari_hareketleri.HAREKET_TURU = %1)").arg(side)
                                  : base;
}

bool openList(db::Dataset &list, const QString &where)
{
    // The list is closed before its text changes, and the order goes back to ID whatever was set
    // since the last opening.
    list.close();
    list.setWhere(where);
    list.setOrderBy(QStringLiteral("Order By Cari_hareketleri.ID"));
    return list.open();
}

std::optional<Sums> subtotals(const QString &base)
{
    // Pass the base here, not listWhere's text: with side 1 already in the condition, the credit
    // sum would ask for sides 1 and 2 at once and find no row.
    return sums(base);
}

QDate previousBalanceDay(DateOp op, const QDate &start)
{
    // previousBalance leaves the day itself out. For "greater than the 10th" the list begins on
    // the 11th, so the day becomes the 11th and the movements of the 10th fall into the balance
    // instead of being lost between the two.
    return op == DateOp::Greater ? start.addDays(1) : start;
}

bool previousBalanceAllowed(DateOp op)
{
    // With these two the list itself holds the movements before the date, and a balance carried
    // forward would count them a second time.
    return op != DateOp::Less && op != DateOp::LessOrEqual;
}

std::optional<Sums> previousBalance(qint32 account, int currency, const QDate &day)
{
    // Only account, currency and date count here; the filter's descriptions, kinds, documents and
    // codes do not narrow this balance.
    return sums(QStringLiteral("WHERE (MRID = %1) AND (KTARIHI < %2) AND (Cari_hareketleri.PTID = %3)")
                    .arg(account)
                    .arg(SqlDate(day))
                    .arg(currency));
}

QString reportTitle(const Filter &f)
{
    const QString title = QStringLiteral("CARİ HAREKET LİSTESİ");
    const QString start = f.start.toString(QStringLiteral("dd.MM.yyyy"));
    if (!f.dated)
        return title;
    if (f.dateOp == DateOp::Between)
        return title + QStringLiteral(" ( ") + start + QStringLiteral(" - ")
               + f.end.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" )");
    // The caption's first three characters are the operator: ">= : Büyük Eşit" gives ">= ",
    // followed by the start date.
    return title + QStringLiteral(" ( ") + dateOpCaptions().at(int(f.dateOp)).left(3) + QLatin1Char(' ') + start
           + QStringLiteral(" )");
}

bool openValues(db::Dataset &list, const QString &column, qint32 account)
{
    list.close();
    // The alias CRLST gives the result the same column name whichever column is asked for. column
    // goes in as bare SQL, so it must be a column name and not typed text.
    list.setSql(QStringLiteral("SELECT DISTINCT %1 AS CRLST FROM cari_hareketleri WHERE MRID = %2\n/*Order By*/")
                    .arg(column)
                    .arg(account));
    list.setOrderBy(QStringLiteral("ORDER BY ") + column);
    return list.open();
}

} // namespace report_wizard

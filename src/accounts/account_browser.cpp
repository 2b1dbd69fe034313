// The account browser's list, footer, favourites and report tables; see
// account_browser.h.
#include "accounts/account_browser.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/inifile.h"

#include <QRegularExpression>

namespace account_browser {

namespace {

// Builds the SQL behind the account list and runs it for the list, its footer and its reports.
// whereLine turns the filters into one condition, which the callers hand on to openList,
// footerTotals and the two report fills, so all of them cover the same cards. Orders are let
// through only when they name a column of kListed, whether they come from the settings file, a
// clicked title or a caller. The report sheet is a work table filled in list order and read back
// by its row number. addAccountBrowserDatasets has to run before the datasets it defines are
// opened.
const QString kFooterStep = QStringLiteral("SQL_C2HSUM");
const QString kFavouriteStep = QStringLiteral("CFVR");
// One name for three things: the work table, the dataset that reads it and the step name given to
// the database calls.
const QString kSheet = QStringLiteral("Caribablist");

// The list's own columns, the only ones an order may name.
const QStringList kListed = {
    QStringLiteral("RCN"),     QStringLiteral("CARIKODU"), QStringLiteral("UNVANI"),   QStringLiteral("IADI_SOYADI"),
    QStringLiteral("IL"),      QStringLiteral("ILCE"),     QStringLiteral("ADRES1"),   QStringLiteral("ADRES2"),
    QStringLiteral("FAKS"),    QStringLiteral("TEL1"),     QStringLiteral("TEL2"),     QStringLiteral("GSM"),
    QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD2"), QStringLiteral("KART_DRM"), QStringLiteral("MGRP_ID"),
    QStringLiteral("KART_TRH"), QStringLiteral("FVR")};

QString settingsFile() { return AppDir + QLatin1String(Settings::kSettingsFile); }

// "Where …" or " AND " before the next term.
void addTerm(QString &line, const QString &term, const QString &alone)
{
    // The line starts as a single blank, so emptiness is judged after trimming. The first
    // condition takes the form with "Where", later ones are joined with AND.
    if (line.trimmed().isEmpty())
        line = alone;
    else
        line += QStringLiteral(" AND ") + term;
}

} // namespace

const QList<SearchField> &searchFields()
{
    // Built once, on the first call, so the returned reference stays valid for the life of the
    // program. The compared column carries its table name, which keeps it unambiguous in the
    // footer's join; the listed one is bare, as kListed has it.
    static const QList<SearchField> fields = [] {
        QList<SearchField> f;
        const std::pair<const char *, const char *> items[] = {
            {"Cari Numarası", "CARIKODU"}, {"Ünvanı", "UNVANI"},   {"Yetkili Adı Soydı", "IADI_SOYADI"},
            {"İl", "IL"},                  {"İlçe", "ILCE"},       {"Adres1", "ADRES1"},
            {"Adres2", "ADRES2"},          {"Özel Kod 1", "OZELKOD1"}, {"Özel Kod 2", "OZELKOD2"}};
        for (const auto &[caption, column] : items)
            f << SearchField{QString::fromUtf8(caption), QStringLiteral("cari_ustblg.") + QLatin1String(column),
                             QLatin1String(column)};
        return f;
    }();
    return fields;
}

QString whereLine(const Filters &f)
{
    // Any state other than 0 or 1 sets no condition on the state. State 2 with group 5 gives
    // "Where cari_ustblg.MGRP_ID = 5"; state 1 with group 0 gives "Where cari_ustblg.KART_DRM =
    // 1".
    const bool oneState = f.cardState == 0 || f.cardState == 1;
    QString line = QStringLiteral(" ");
    if (oneState && f.group == 0)
        line = QStringLiteral("Where cari_ustblg.KART_DRM = %1").arg(f.cardState);
    else if (oneState)
        line = QStringLiteral("Where (cari_ustblg.KART_DRM = %1) AND (cari_ustblg.MGRP_ID = %2)")
                   .arg(f.cardState)
                   .arg(f.group);
    else if (f.group > 0)
        line = QStringLiteral("Where cari_ustblg.MGRP_ID = %1").arg(f.group);

    // The typed text is joined on after the arg calls above, so a percent sign and digit in a
    // pattern cannot be taken for a place marker. The column goes in as it is, so callers must
    // pass a column name and never typed text.
    if (!f.column.isEmpty() && !f.text.isEmpty()) {
        // The text as typed, apostrophes included; the LIKE forms take a
        // typed _ as itself.
        QString term;
        if (f.criterion == Equals)
            term = f.column + QStringLiteral(" = ") + SqlQuoted(f.text);
        else
            term = db::likeCondition(f.column, SqlQuoted(db::likePattern(
                                                   f.text, f.criterion == Contains ? db::Match::Contains
                                                                                   : db::Match::Prefix)));
        addTerm(line, term, QStringLiteral("Where ") + term);
    }
    if (f.favourites) {
        const QString term = QStringLiteral("cari_ustblg.FVR = ") + SqlBool(true);
        addTerm(line, QLatin1Char('(') + term + QLatin1Char(')'), QStringLiteral("Where ") + term);
    }
    return line.trimmed();
}

std::optional<QStringList> fieldValues(const SearchField &field)
{
    // A column name cannot be bound as a parameter, so it is checked against the list before it
    // becomes part of the statement.
    if (!kListed.contains(field.listed))
        return std::nullopt;
    db::Select rows(QStringLiteral("SELECT distinct (%1) AS LISTELE FROM cari_ustblg").arg(field.listed), {},
                    QStringLiteral("SQL_FREE"));
    if (!rows)
        return std::nullopt;
    QStringList values;
    while (rows.next())
        values << rows.value(0).toString();
    return values;
}

QString defaultOrder()
{
    return QStringLiteral("Order By CARIKODU ASC");
}

QString checkedOrder(const QString &stored)
{
    // The whole text must match, with exactly one column and one direction: "order by unvani desc"
    // becomes "Order By UNVANI DESC", while two columns or a missing direction fall back to the
    // default.
    static const QRegularExpression form(QStringLiteral("^\\s*order\\s+by\\s+(\\w+)\\s+(asc|desc)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(stored);
    if (!m.hasMatch())
        return defaultOrder();
    const QString field = m.captured(1).toUpper();
    if (!kListed.contains(field))
        return defaultOrder();
    return QStringLiteral("Order By ") + field + QLatin1Char(' ') + m.captured(2).toUpper();
}

QString storedOrder()
{
    return checkedOrder(
        IniFile(settingsFile()).readString(QStringLiteral("cari_sorguf"), QStringLiteral("orderBy"), defaultOrder()));
}

void storeOrder(const QString &order)
{
    // Checked on writing as well as on reading, so an order that is not allowed is stored as the
    // default.
    IniFile(settingsFile()).writeString(QStringLiteral("cari_sorguf"), QStringLiteral("orderBy"), checkedOrder(order));
}

QString titleOrder(const QString &field, bool descending)
{
    // Compared as given, without changing case. The CBAKIYE columns are not in kListed, so a click
    // on their titles gives an empty order.
    if (!kListed.contains(field))
        return {};
    return QStringLiteral("Order By ") + field + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

bool openList(db::Dataset &list, const QString &where, const QString &order)
{
    // The list is closed before its condition and order change, and opened again with both in
    // place. The order is checked here once more, so callers may pass any text.
    list.close();
    list.setWhere(where);
    list.setOrderBy(checkedOrder(order));
    return list.open();
}

bool openAccountMovements(db::Dataset &rcaha, qint32 rcn)
{
    rcaha.close();
    rcaha.setWhere(QStringLiteral("Where Cari_hareketleri.MRID = %1").arg(rcn));
    return rcaha.open();
}

std::optional<Totals> footerTotals(const QString &where, int ptid)
{
    // The movement conditions always follow, so an empty line becomes "WHERE " and a filled one
    // ends in " AND ". The caller's line must hold only terms that can be joined with AND; an OR
    // at its top level would let in other movements.
    const QString cond = where.isEmpty() ? QStringLiteral("WHERE ") : where + QStringLiteral(" AND ");
    const QString amount = db::exactAmount(QStringLiteral("Cari_hareketleri.TUTAR"));
    // The condition is added after arg has filled the two sums. Filled in earlier, a search
    // pattern such as '%1%' would itself be taken for a place marker.
    db::Select sums(QStringLiteral("SELECT %1 AS BORC, %2 AS ALACAK FROM Cari_hareketleri INNER JOIN Cari_ustblg "
                                   "ON (Cari_hareketleri.MRID = Cari_ustblg.RCN) ")
                            .arg(db::wholeSum(QStringLiteral("CASE WHEN Cari_hareketleri.HAREKET_TURU = 1 THEN %1 END")
                                                  .arg(amount)),
                                 db::wholeSum(QStringLiteral("CASE WHEN Cari_hareketleri.HAREKET_TURU = 2 THEN %1 END")
                                                  .arg(amount)))
                        + cond
                        + QStringLiteral("(Cari_hareketleri.HAREKET_TURU IN (1, 2)) AND (Cari_hareketleri.PTID = ?)"),
                    {ptid}, kFooterStep);
    if (!sums)
        return std::nullopt;
    Totals t;
    if (sums.next()) {
        // The sums arrive as whole numbers in Money's raw unit, so no floating point value comes
        // between the database and the total.
        t.borc = Money::fromRaw(sums.value(QStringLiteral("BORC")).toLongLong());
        t.alacak = Money::fromRaw(sums.value(QStringLiteral("ALACAK")).toLongLong());
    }
    return t;
}

int cardCount()
{
    return RCRD_CNT(QStringLiteral("cari_ustblg"), QString());
}

std::optional<bool> isFavourite(qint32 rcn)
{
    const std::optional<QVariant> v =
        db::value(QStringLiteral("SELECT FVR FROM cari_ustblg WHERE RCN = ?"), {rcn}, kFavouriteStep);
    if (!v)
        return std::nullopt;
    // A NULL flag reads as 0 and so as not a favourite; a failed query has already returned
    // nothing above.
    return v->toInt() != 0;
}

bool setFavourite(qint32 rcn, bool on)
{
    db::Transaction t;
    // Commit is reached only when the update has succeeded, and the result is true only when the
    // commit has too.
    return t.isActive()
           && db::updateRow(QStringLiteral("cari_ustblg"), {QStringLiteral("RCN"), rcn}, db::Expect::One,
                            {{QStringLiteral("FVR"), on ? 1 : 0}}, QStringLiteral("Update_SQL_"))
           && t.commit();
}

bool fillBalanceStates(const QString &where, qint16 kind, balance_list::Totals &totals)
{
    return balance_list::build(kind, totals, where);
}

std::optional<qint64> fillBalanceSheet(const QString &where, const QString &order, int ptid)
{
    // The number becomes part of the column names: currency 2 reads b2, a2, s2 and r2. The clamp
    // keeps it to 1, 2 or 3, so 0 gives 1 and 7 gives 3.
    const int c = std::clamp(ptid, 1, 3);
    // The dataset reads the table that is about to be replaced, so it is closed first.
    if (GlobalDataMod)
        GlobalDataMod->ds(kSheet)->close();
    if (!schema::RecreateWorkTable(kSheet, db::connection()))
        return std::nullopt;
    // The order of the list, so the report reads the cards as listed.
    const QString sql =
        QStringLiteral("INSERT INTO work.Caribablist (RCN, CARIKODU, UNVANI, GSM, KART_DRM, MGRP_ID, BORC, ALACAK, "
                       "BAKIYE, RISK) SELECT RCN, CARIKODU, UNVANI, GSM, KART_DRM, MGRP_ID, b%1, a%1, s%1, r%1 "
                       "FROM (%2) cari_ustblg %3")
            .arg(QString::number(c), balance_list::accountSums(where), checkedOrder(order) + QStringLiteral(", RCN"));
    // The transaction is opened on the work database, where the filled table lives. The rows are
    // counted only after the commit.
    db::Transaction t(db::connection(), QStringLiteral("work"));
    if (!t.isActive() || !db::execute(sql, {}, kSheet) || !t.commit())
        return std::nullopt;
    return db::count(QStringLiteral("SELECT COUNT(*) FROM work.Caribablist"), {}, kSheet);
}

QList<sms_handoff::Row> smsRows(db::Dataset &list, int currency)
{
    // The clamp keeps the name to one of the three balance columns, CBAKIYE1 to CBAKIYE3.
    return sms_handoff::rowsOf(list, {.amount = QStringLiteral("CBAKIYE") + QString::number(std::clamp(currency, 1, 3)),
                                      .name = QStringLiteral("IADI_SOYADI")});
}

void addAccountBrowserDatasets(DataModule &m)
{
    db::Dataset *liste = m.ds(QStringLiteral("CKSOR"));
    const std::pair<const char *, const char *> captions[] = {
        {"CBAKIYE1", "TL Bakiye"}, {"CBAKIYE2", "€ Bakiye"}, {"CBAKIYE3", "$ Bakiye"}};
    // Field names are plain ASCII, but the captions hold signs such as € that take several bytes
    // in UTF-8, so only the captions go through fromUtf8.
    for (const auto &[field, caption] : captions)
        liste->setCaption(QLatin1String(field), QString::fromUtf8(caption));

    // The kind and the currency are left-joined, so a movement whose kind or
    // currency row is gone is still reported; date, then id, as the
    // statement reads them.
    m.ds(QStringLiteral("RCAHA"))
        ->setSqlLines({QStringLiteral("SELECT Cari_hareketleri.*, Islem_gruplari.GRUPADI, pt.PTVAL"),
                       QStringLiteral("FROM Cari_hareketleri"),
                       QStringLiteral("   LEFT JOIN Islem_gruplari ON (Cari_hareketleri.HAREKET_CINSI = "
                                      "Islem_gruplari.GRP_ID)"),
                       QStringLiteral("   LEFT JOIN pt ON (Cari_hareketleri.PTID = pt.PTID)"),
                       QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")});
    m.ds(QStringLiteral("RCAHA"))->setOrderBy(QStringLiteral("ORDER BY Cari_hareketleri.KTARIHI, Cari_hareketleri.ID"));

    db::Dataset *sheet = m.addDataset(kSheet);
    sheet->setSqlLines({QStringLiteral("SELECT CARIKODU, UNVANI, GSM, BORC, ALACAK, BAKIYE, RISK, KART_DRM, MGRP_ID, "
                                       "RCN FROM work.Caribablist"),
                        QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")});
    // REC_ID is not among the columns fillBalanceSheet inserts; the table numbers the rows as they
    // come in, so this order gives back the order of the list.
    sheet->setOrderBy(QStringLiteral("ORDER BY REC_ID"));
    const std::pair<const char *, const char *> sheetCaptions[] = {
        {"CARIKODU", "Cari No"}, {"UNVANI", "Unvanı"}, {"GSM", "GSM"},       {"BORC", "BORÇ"},
        {"ALACAK", "ALACAK"},    {"BAKIYE", "BAKİYE"}, {"RISK", "RİSK"}};
    for (const auto &[field, caption] : sheetCaptions)
        sheet->setCaption(QLatin1String(field), QString::fromUtf8(caption));
    for (const char *f : {"BORC", "ALACAK", "BAKIYE", "RISK"})
        sheet->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, QStringLiteral("#,###0.00"), true});
}

} // namespace account_browser

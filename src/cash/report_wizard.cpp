// The cash report wizard's rules; see report_wizard.h.
#include "cash/report_wizard.h"

#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"


namespace report_wizard {
namespace {

// Builds the SQL texts of the wizard's pages and keeps its options in the ini file that ayarlar()
// names. A where function turns two dates and a condition into a clause, and the matching
// statement function sets that clause between the column list and the ORDER BY. Those functions
// only compose text; bookRange() is the one that queries the book. loadOptions() and saveOptions()
// mirror each other key by key, so a key changed in one has to change in the other.
const QString kKasa = QStringLiteral("AYARLAR_KASA");
const QString kWizard = QStringLiteral("rapor_sihirbazi");

QString ayarlar() { return AppDir + QLatin1String(Settings::kSettingsFile); }

// The brackets keep an OR inside the condition from escaping the date limits: without them "TUR =
// 'A' OR TUR = 'B'" would let in rows of type B from any date. A blank condition adds nothing.
QString withTypes(QString where, const QString &typeCondition)
{
    if (!typeCondition.trimmed().isEmpty())
        where += QStringLiteral(" AND (") + typeCondition + QLatin1Char(')');
    return where;
}

} // namespace

QString selectLine()
{
    return QStringLiteral("SELECT TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, "
                          "ACIKLAMA, SN,SIRA_NO");
}

QString shownNames(const QStringList &names)
{
    // {"A", "B"} gives "A , B ; ".
    QString text;
    for (qsizetype i = 0; i < names.size(); ++i)
        text += names.at(i) + (i + 1 < names.size() ? QStringLiteral(" , ") : QStringLiteral(" ; "));
    return text;
}

std::optional<DayRange> bookRange()
{
    db::Select q(QStringLiteral("Select Min(TARIH) as BATAR , Max(TARIH) AS BITAR From Kasam"), {},
                 QStringLiteral("maxmin"));
    // Min and Max over an empty table still yield one row, with nulls in it, so a row alone does
    // not prove that the book has entries.
    if (!q.next() || q.value(QStringLiteral("BATAR")).isNull())
        return std::nullopt;
    return DayRange{QDate::fromString(q.value(QStringLiteral("BATAR")).toString(), Qt::ISODate),
                    QDate::fromString(q.value(QStringLiteral("BITAR")).toString(), Qt::ISODate)};
}

QString dateWhere(const QDate &from, const QDate &to, const QString &typeCondition)
{
    return withTypes(QStringLiteral("where (TARIH >= %1) AND (TARIH <= %2)").arg(SqlDate(from), SqlDate(to)),
                     typeCondition);
}

QString dateStatement(const QString &where, bool byType, bool sortInGroup)
{
    // With byType and sortInGroup the order is type, TARIH, SN; with byType alone it is type, SN.
    // Without byType it is TARIH, type, SN or just TARIH, SN.
    const QString type = db::turkishOrder(QStringLiteral("TUR"));
    const QString order = byType ? (sortInGroup ? QStringLiteral("ORDER BY ") + type + QStringLiteral(",TARIH")
                                                : QStringLiteral("ORDER BY ") + type)
                                 : (sortInGroup ? QStringLiteral("ORDER BY TARIH,") + type : QStringLiteral("ORDER BY TARIH"));
    // SN last: rows of one date (or type) keep the book's order.
    return (QStringList{selectLine(), QStringLiteral("FROM Kasam"), where, order + QStringLiteral(", SN")})
        .join(QStringLiteral("\r\n"))
        .trimmed();
}

QString typeWhere(const QDate &from, const QDate &to, const QString &typeCondition)
{
    return withTypes(QStringLiteral("Where (TARIH >=%1) AND (TARIH <= %2)").arg(SqlDate(from), SqlDate(to)),
                     typeCondition);
}

QString typeStatement(const QString &where, bool byType)
{
    // Within one type the rows follow SN, not the date; dateStatement() is the one that can add
    // TARIH there.
    const QString order = byType ? QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("TUR")) + QStringLiteral(", SN")
                                 : QStringLiteral("ORDER BY TARIH, SN");
    return (QStringList{selectLine(), QStringLiteral("FROM Kasam"), where, order}).join(QStringLiteral("\r\n")).trimmed();
}

Options loadOptions()
{
    const IniFile ini(ayarlar());
    Options o;
    o.carryOverRows = ini.readBool(kKasa, QStringLiteral("ksr_trh_rap_dev"), false);
    o.carryOverInSubtotals = ini.readBool(kKasa, QStringLiteral("chkAlttDevEkle"), false);
    o.grouping = ini.readInteger(kWizard, QStringLiteral("RadioGroup1"), 0);
    // -1 is a valid stored choice, so only values outside -1..1 fall back to grouping by date.
    if (o.grouping < -1 || o.grouping > 1)
        o.grouping = 0;
    // The keys count from 1 and the array from 0: CB_1 is show[0].
    for (int i = 0; i < 4; ++i)
        o.show[size_t(i)] = ini.readBool(kWizard, QStringLiteral("CB_%1").arg(i + 1), false);
    o.sortInGroup = ini.readBool(kWizard, QStringLiteral("gisy"), false);
    o.hideZero = ini.readBool(kWizard, QStringLiteral("ssokg"), false);
    o.typesOfRange = ini.readBool(kWizard, QStringLiteral("chkototur"), false);
    // The fallback ticks grup_1 and grup_4, the same pair as the initializer of Options::columns;
    // keep the two in step.
    for (int i = 0; i < 6; ++i)
        o.columns[size_t(i)] = ini.readBool(kWizard, QStringLiteral("grup_%1").arg(i + 1), i == 0 || i == 3);
    return o;
}

bool saveOptions(const Options &o)
{
    // The run's settings take the value before the file is written, so they hold it even when
    // endBatch() then reports a failure.
    settings().setValue(QStringLiteral("ksr_trh_rap_dev"), o.carryOverRows);
    IniFile ini(ayarlar());
    ini.beginBatch();
    ini.writeBool(kKasa, QStringLiteral("ksr_trh_rap_dev"), o.carryOverRows);
    ini.writeBool(kKasa, QStringLiteral("chkAlttDevEkle"), o.carryOverInSubtotals);
    ini.writeInteger(kWizard, QStringLiteral("RadioGroup1"), o.grouping);
    for (int i = 0; i < 4; ++i)
        ini.writeBool(kWizard, QStringLiteral("CB_%1").arg(i + 1), o.show[size_t(i)]);
    ini.writeBool(kWizard, QStringLiteral("gisy"), o.sortInGroup);
    ini.writeBool(kWizard, QStringLiteral("ssokg"), o.hideZero);
    ini.writeBool(kWizard, QStringLiteral("chkototur"), o.typesOfRange);
    for (int i = 0; i < 6; ++i)
        ini.writeBool(kWizard, QStringLiteral("grup_%1").arg(i + 1), o.columns[size_t(i)]);
    return ini.endBatch();
}

} // namespace report_wizard

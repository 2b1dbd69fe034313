// The transaction-type picker's rules; see type_picker.h.
#include "cash/type_picker.h"

#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"

#include <QSet>

namespace type_picker {
namespace {

// Builds the SQL text and the candidate lists behind a choice of transaction types, and keeps the
// picked list source in an ini file. setSource gives a dataset its statement and opens it,
// setPrefixFilter then narrows that statement, and candidateNames reads the rows while it is open.
// Picked names become text in condition; filter compares that text with the condition in force and
// asks choosesEveryType whether it can be dropped. No state is held here between calls: the
// caller's dataset and the ini file carry it.
const QString kSection = QStringLiteral("AYARLAR");
const QString kKey = QStringLiteral("liste_turu_sec");
constexpr int kBreakAfter = 800;

// Each source yields the same two columns, so setSource can wrap any of them alike. Those that
// read Kasam supply CINSI as a constant; an index outside 1 to 3 falls to the registered types.
QString inner(int index)
{
    switch (index) {
    case 1:
        return QStringLiteral("Select Distinct(TUR) AS TUR_ADI,'G/G' AS CINSI From Kasam");
    case 2:
        return QStringLiteral("Select Distinct(TUR) AS TUR_ADI,'GELİR' AS CINSI From Kasam "
                              "WHERE (GELIR_TL <> 0) OR (GELUR_DM <> 0) OR (GELIR_USD <> 0)");
    case 3:
        return QStringLiteral("Select Distinct(TUR) AS TUR_ADI,'GİDER' AS CINSI From Kasam "
                              "WHERE (GIDER_TL <> 0) OR (GIDER_DM <> 0) OR (GIDER_USD <> 0)");
    default:
        return QStringLiteral("Select TUR_ADI,CINSI From Turler");
    }
}

} // namespace

QString condition(const QStringList &names)
{
    QString text;
    qsizetype sinceBreak = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString term = QStringLiteral("(TUR = ") + SqlQuoted(names.at(i)) + QLatin1Char(')');
        if (i > 0)
            text += QStringLiteral(" OR ");
        text += term;
        // Only the terms count towards the break, not the " OR " between them: names of ten plain
        // letters give terms of 20 characters, so the break follows the 40th.
        sinceBreak += term.size();
        if (sinceBreak >= kBreakAfter) {
            text += QStringLiteral("\r\n");
            sinceBreak = 0;
        }
    }
    // Drops a break that fell after the last term. filter compares with this exact text, which is
    // why it trims its own condition too.
    return text.trimmed();
}

std::optional<bool> choosesEveryType(const QStringList &names)
{
    db::Select q(QStringLiteral("SELECT TUR_ADI FROM Turler WHERE TUR_ADI <> ''"), {}, QStringLiteral("SQL_TSEC"));
    if (!q)
        return std::nullopt;
    // Membership is exact, letter case included, so a name spelt differently from the table counts
    // as not chosen.
    const QSet<QString> chosen(names.begin(), names.end());
    bool any = false;
    while (q.next()) {
        // One registered type that was not picked settles the answer; picked names the table lacks
        // do not matter.
        if (!chosen.contains(q.value(0).toString()))
            return false;
        any = true;
    }
    return any;
}

// The parameter hides the function of the same name, hence the namespace in the call below.
std::optional<QString> filter(const QStringList &names, const QString &condition)
{
    // A loaded query's condition stands for itself, whatever names were
    // picked before it.
    if (condition.trimmed() != type_picker::condition(names))
        return condition;
    // The table is read only when the texts agree, so a loaded condition passes through without
    // depending on this read.
    const std::optional<bool> everyType = choosesEveryType(names);
    if (!everyType)
        return std::nullopt;
    return *everyType ? QString() : condition;
}

QStringList sourceCaptions()
{
    return {QStringLiteral("KAYITLI İşlem Türleri"), QStringLiteral("Veri Girilmiş TÜM İşlem Türleri"),
            QStringLiteral("Veri Girilmiş GELİR İşlem Türleri"), QStringLiteral("Veri Girilmiş GİDER İşlem Türleri")};
}

void setSource(db::Dataset &candidates, int index)
{
    candidates.close();
    // Wrapped, so that the filter can name TUR_ADI whatever the source.
    candidates.setSqlLines({QStringLiteral("SELECT TUR_ADI, CINSI FROM (") + inner(index) + QStringLiteral(") t"),
                            QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")});
    // Clears a prefix filter left from the previous source.
    candidates.setWhere({});
    candidates.setOrderBy(QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("TUR_ADI")));
    candidates.open();
}

// Needs the statement from setSource. The prefix goes in as a parameter, so what the user types
// never becomes part of the SQL text.
void setPrefixFilter(db::Dataset &candidates, const QString &prefix)
{
    candidates.close();
    if (prefix.isEmpty()) {
        candidates.setWhere({});
    } else {
        candidates.setWhere(QStringLiteral("WHERE ") + db::likeCondition(QStringLiteral("TUR_ADI"), QStringLiteral(":PREFIX")));
        candidates.setParam(QStringLiteral("PREFIX"), db::likePattern(prefix, db::Match::Prefix));
    }
    candidates.open();
}

QStringList candidateNames(db::Dataset &candidates)
{
    QStringList names;
    const int rows = candidates.isOpen() ? candidates.count() : 0;
    for (int row = 0; row < rows; ++row) {
        const QString name = candidates.value(row, QStringLiteral("TUR_ADI")).toString();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// CINSI is trimmed before the comparison but kind is not, and letter case counts.
QStringList candidateNames(db::Dataset &candidates, const QString &kind)
{
    QStringList names;
    const int rows = candidates.isOpen() ? candidates.count() : 0;
    for (int row = 0; row < rows; ++row) {
        const QString name = candidates.value(row, QStringLiteral("TUR_ADI")).toString();
        if (!name.isEmpty() && candidates.value(row, QStringLiteral("CINSI")).toString().trimmed() == kind)
            names << name;
    }
    return names;
}

int storedSource()
{
    const int index = IniFile(AppDir + QLatin1String(Settings::kSettingsFile)).readInteger(kSection, kKey, 0);
    return index >= 0 && index < kSourceCount ? index : 0;
}

// Writes the index unchecked; the range is enforced on reading, where -1 or 4 becomes 0.
bool storeSource(int index)
{
    return IniFile(AppDir + QLatin1String(Settings::kSettingsFile)).writeInteger(kSection, kKey, index);
}

} // namespace type_picker

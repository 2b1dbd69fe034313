// Saved report queries: a choice of cash transaction types kept under a
// name in the company table kullanicitanimlari, with the text that shows
// the chosen names and the condition built from them. The report wizard
// and the profit and loss window save their choices here and load them
// back through the loader window (Tsql_yuklebabacigim), which lists every
// saved query whatever window saved it.
//
// The table declares SQL and TURLER 50 characters wide, while a condition
// over a few types is already longer; cut to the width it would no longer
// be valid SQL, so both are stored whole (see upgrade step 4).
#pragma once

#include <QString>

namespace saved_queries {

// The groups of the saving windows.
inline const QString kDatePage = QStringLiteral("TARIH");
inline const QString kTypePage = QStringLiteral("TUR");
inline const QString kProfitAndLoss = QStringLiteral("KARZARAR");

// The longest name the table keeps.
inline constexpr int kNameWidth = 30;

enum class Outcome {
    Saved,
    NothingChosen,  // the names text is empty (warned)
    Cancelled,      // the user left the name prompt
    EmptyName,      // warned
    Duplicate,      // a saved query has that name, any letter case (warned)
    Failed,         // the write failed (reported)
};

// Asks for a name and saves the choice: names is the text that shows the
// chosen names (trimmed in place, as the box shows it afterwards),
// condition the selection condition, group the saving window's group. A
// name longer than the table keeps is cut before it is checked, so that the
// check sees the name that is stored.
Outcome SORGU_KAYDET(QString &names, const QString &condition, const QString &group);

} // namespace saved_queries

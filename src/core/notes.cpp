// Notes: the due condition and the rules of the notes dataset.
#include "core/notes.h"

#include "core/rights.h"
#include "core/sqlhelpers.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

namespace {
// The order day, month, year matters: NoteAlertText joins the values in this order.
const QString kAlertFields[] = {QStringLiteral("UDAY"), QStringLiteral("UMON"), QStringLiteral("UYEA")};
}

// The day must match in each of the four alternatives, while month and year may be 0 as a
// wildcard. For 5 March 2024 the unread notes stored as 5.3.2024, 5.3.0, 5.0.0 and 5.0.2024 match.
// A note on day 0 never does, and one on day 31 is passed over in shorter months.
QString NotesDateWhere(const QDate &D)
{
    const QString d = QString::number(D.day());
    const QString m = QString::number(D.month());
    const QString y = QString::number(D.year());
    return QStringLiteral("Where ((UDAY = ") + d + QStringLiteral(" AND UMON = ") + m
           + QStringLiteral(" AND UYEA = ") + y + QStringLiteral(")") + QStringLiteral(" OR (UDAY = ") + d
           + QStringLiteral(" AND UMON = ") + m + QStringLiteral(" and UYEA = 0)")
           + QStringLiteral(" OR (UDAY = ") + d + QStringLiteral(" AND UMON = 0 AND UYEA = 0)")
           + QStringLiteral(" OR (UDAY = ") + d + QStringLiteral(" AND UMON = 0 AND UYEA = ") + y
           + QStringLiteral(")) AND (DURUM = False)");
}

// Setting DURUM takes the note out of NotesDateWhere, which asks for DURUM = False, so DueNotes no
// longer lists it.
bool NotuOkunduIsaretle(int SN)
{
    return Update_SimpleSQL(QStringLiteral("UPDATE Notlar SET DURUM=True Where SN = ") + QString::number(SN));
}

QList<int> DueNotes(const QDate &D, bool *ok)
{
    QList<int> result;
    db::Select rows(QStringLiteral("Select SN From Notlar\n") + NotesDateWhere(D) + QStringLiteral("\nOrder By SN"), {},
                    QStringLiteral("TLISTNTLR"));
    while (rows.next())
        result << rows.value(0).toInt();
    // An empty list can mean no notes or a failed statement; only ok tells them apart.
    if (ok)
        *ok = bool(rows);
    return result;
}

bool NoteWriteAllowed(NoteWrite write)
{
    switch (write) {
    case NoteWrite::Insert: return Rights_notlar.Insx;
    case NoteWrite::Update: return Rights_notlar.Updx;
    case NoteWrite::Delete: return Rights_notlar.Delx;
    }
    // Reached only by a value outside the enum, which is refused.
    return false;
}

void NoteRightsWarning()
{
    prompt::messageBox(QStringLiteral("Yetki Kontrol"), QStringLiteral("\r\nYetkiniz Yetersiz !"),
                       prompt::Icon::Warning);
}

bool NotesPostCheck(db::Dataset &d)
{
    // Any state other than Insert is judged by the update right. The right is checked before the
    // defaults are filled in, so a refused row keeps its values.
    const bool inserting = d.state() == db::Dataset::Insert;
    if (!NoteWriteAllowed(inserting ? NoteWrite::Insert : NoteWrite::Update)) {
        NoteRightsWarning();
        return false;
    }
    // Text in an integer column never equals 0, and NULL equals nothing:
    // either way the note would never fall due.
    for (const QString &f : kAlertFields)
        if (d.isNull(f))
            d.setValue(f, 0);
    if (d.isNull(QStringLiteral("DURUM")))
        d.setValue(QStringLiteral("DURUM"), 0);
    // Only a new note gets today's date; an edited one with an empty TARIH keeps it empty.
    if (inserting && d.isNull(QStringLiteral("TARIH")))
        d.setValue(QStringLiteral("TARIH"), Clock::today());
    return true;
}

bool IsBlankNote(const db::Dataset &d)
{
    // Text of spaces alone counts as empty. TARIH is not looked at, since a default date does not
    // make a row worth keeping.
    if (d.state() != db::Dataset::Insert || !d.value(QStringLiteral("ACIKLAMA")).toString().trimmed().isEmpty()
        || d.value(QStringLiteral("DURUM")).toInt() != 0)
        return false;
    for (const QString &f : kAlertFields)
        if (d.value(f).toInt() != 0)
            return false;
    return true;
}

QString NoteAlertText(const db::Dataset &d, int row)
{
    QStringList parts;
    // Values are joined without padding, so day 5, month 3, year 0 gives "5.3.0".
    for (const QString &f : kAlertFields)
        parts << d.value(row, f).toString();
    return parts.join(QLatin1Char('.'));
}

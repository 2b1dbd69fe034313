// Amounts of imported sheets; see sheet_amounts.h.
#include "core/sheet_amounts.h"

#include "core/message_lists.h"

#include <QLocale>
#include <QStringList>

namespace sheet_amounts {

// Reads imported sheet cells as numbers and amounts, and words the messages that tell which rows
// an import left out. A text cell passes through typedNumber, which parses the trimmed text with
// the default QLocale, so that locale must be set before the first sheet is read. Values meant as
// money then go through Money::fromDoubleInRange, and a nullopt from either step travels up to the
// caller as a refusal. LeftRows gathers refused lines by reason, and the two end-text functions
// place its text in the closing message.
std::optional<double> typedNumber(const QString &text)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? std::optional(v) : std::nullopt;
}

std::optional<Money> typedAmount(const QString &text)
{
    const std::optional<double> v = typedNumber(text);
    return v ? Money::fromDoubleInRange(*v) : std::nullopt;
}

std::optional<double> number(const spreadsheet::Cell &cell)
{
    if (cell.type == spreadsheet::CellType::Number)
        return cell.number;
    if (cell.type != spreadsheet::CellType::Text)
        return std::nullopt;
    return typedNumber(cell.text);
}

// The outer optional says whether the cell is acceptable, the inner one whether it holds an
// amount. A text cell of spaces gives an engaged outer with an empty inner; "abc" gives an empty
// outer. A non-empty cell that is neither number nor text leaves m unset and is refused too.
std::optional<std::optional<Money>> amountCell(const spreadsheet::Cell &cell)
{
    if (cell.isEmpty() || (cell.type == spreadsheet::CellType::Text && cell.text.trimmed().isEmpty()))
        return std::optional<Money>();
    std::optional<Money> m;
    if (cell.type == spreadsheet::CellType::Number)
        m = Money::fromDoubleInRange(cell.number);
    else if (cell.type == spreadsheet::CellType::Text)
        m = typedAmount(cell.text);
    // Returning an empty m directly would wrap it in an engaged outer optional, and a refused cell
    // would then pass as an empty one.
    if (!m)
        return std::nullopt;
    return m;
}

std::optional<Money> amountOrZero(const spreadsheet::Cell &cell)
{
    const std::optional<std::optional<Money>> v = amountCell(cell);
    if (!v)
        return std::nullopt;
    return v->value_or(Money());
}

QString linesText(const QList<int> &lines)
{
    QStringList numbers;
    for (const int line : lines)
        numbers << QString::number(line);
    return firstOfList(numbers, QStringLiteral(", "), QStringLiteral("satır"));
}

// Both ends of the column range are included, and cells holding only spaces count as blank.
bool rowHolds(const spreadsheet::Sheet &sheet, int sheetRow, int first, int last)
{
    for (int c = first; c <= last; ++c)
        if (!sheet.at(sheetRow, c).toText().trimmed().isEmpty())
            return true;
    return false;
}

QString amountReason() { return QStringLiteral("tutarı geçerli bir sayı olmayan ya da sınırı aşan"); }

QString notTaken(const QString &why) { return QStringLiteral("Alınmayan satır (%1)").arg(why); }

QString notWritten(const QString &why) { return QStringLiteral("Aktarılmayan kayıt (%1)").arg(why); }

QString failedReason() { return QStringLiteral("Aktarılamayan kayıt"); }

void LeftRows::add(const QString &reason, int line)
{
    // A linear search keeps the reasons in the order first met, which a hash would lose. A line
    // added twice under one reason is kept twice and counted twice.
    for (auto &[r, lines] : m_reasons)
        if (r == reason) {
            lines << line;
            return;
        }
    m_reasons.append({reason, {line}});
}

void LeftRows::append(const LeftRows &other)
{
    // Going through add merges the lines of a reason both objects hold, so each reason still has
    // one entry.
    for (const auto &[reason, lines] : other.m_reasons)
        for (int line : lines)
            add(reason, line);
}

QString LeftRows::text() const
{
    QString out;
    for (const auto &[reason, lines] : m_reasons) {
        QList<int> numbered;
        int unnumbered = 0;
        for (int line : lines) {
            if (line > 0)
                numbered << line;
            else
                ++unnumbered;
        }
        QStringList where;
        if (!numbered.isEmpty())
            where << QStringLiteral("satır ") + linesText(numbered);
        if (unnumbered > 0)
            where << QStringLiteral("listede eklenen %1 satır").arg(unnumbered);
        // The arg overload taking several strings fills all places in one pass, so a "%2" inside a
        // reason is left as it stands.
        out += QStringLiteral("\r\n%1 : %2 (%3)")
                   .arg(reason, QString::number(lines.size()), where.join(QStringLiteral("; ")));
    }
    return out;
}

QString importEndText(const QString &doneText, const ImportEnd &end, const QString &leftNote)
{
    if (end.unread)
        return unreadRowsText();
    if (end.complete())
        return doneText;
    // A failure is tested before the written count, so a failed unit is announced as such even if
    // written is above 0.
    QString text = end.failed        ? QStringLiteral("\r\nVeri aktarma işlemi yapılamadı.")
                   : end.written > 0 ? QStringLiteral("\r\nKayıtların bir kısmı aktarılmadı.")
                                     : QStringLiteral("\r\nHiçbir kayıt aktarılmadı.");
    text += QStringLiteral("\r\n\r\nAktarılan kayıt : %1").arg(end.written) + end.left.text();
    if (!leftNote.isEmpty())
        text += QStringLiteral("\r\n\r\n") + leftNote;
    return text;
}

QString loadEndText(const QString &doneText, const LeftRows &left)
{
    return left.isEmpty() ? doneText : doneText + QStringLiteral("\r\n") + left.text();
}

QString unreadRowsText()
{
    return QStringLiteral("\r\nAktarılacak kayıtlar okunamadı.\r\n\r\nHiçbir kayıt aktarılmadı.");
}

} // namespace sheet_amounts

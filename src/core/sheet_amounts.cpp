// Amounts of imported sheets; see sheet_amounts.h.
#include "core/sheet_amounts.h"

#include <QLocale>
#include <QStringList>

namespace sheet_amounts {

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

std::optional<std::optional<Money>> amountCell(const spreadsheet::Cell &cell)
{
    if (cell.isEmpty() || (cell.type == spreadsheet::CellType::Text && cell.text.trimmed().isEmpty()))
        return std::optional<Money>();
    std::optional<Money> m;
    if (cell.type == spreadsheet::CellType::Number)
        m = Money::fromDoubleInRange(cell.number);
    else if (cell.type == spreadsheet::CellType::Text)
        m = typedAmount(cell.text);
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
    constexpr qsizetype kShown = 20;
    QStringList shown;
    for (qsizetype i = 0; i < lines.size() && i < kShown; ++i)
        shown << QString::number(lines.at(i));
    QString text = shown.join(QStringLiteral(", "));
    if (lines.size() > kShown)
        text += QStringLiteral(" ve %1 satır daha").arg(lines.size() - kShown);
    return text;
}

QString refusedLinesText(const QList<int> &lines)
{
    if (lines.isEmpty())
        return {};
    return QStringLiteral("\r\n\r\nTutarı geçerli bir sayı olmayan ya da sınırı aşan satırlar alınmadı: ")
           + linesText(lines);
}

QString unwrittenRowsText(int count, const QString &mark)
{
    return QStringLiteral("\r\nAktarılamayan kayıt : %1\r\n\r\nBu kayıtlar listede \"%2\" olarak işaretlendi.")
        .arg(count)
        .arg(mark);
}

QString unreadRowsText()
{
    return QStringLiteral("\r\nAktarılacak kayıtlar okunamadı.\r\n\r\nHiçbir kayıt aktarılmadı.");
}

} // namespace sheet_amounts

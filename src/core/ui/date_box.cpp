// The date box; see date_box.h.
#include "core/ui/date_box.h"

#include <QStyle>

#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>

namespace {

// Turns typed text, shortcuts, a calendar and day counts into one date shown in a line edit. A
// DateRule decides what a box allows: whether it may stay empty, which date fills it, and which
// extra keys and menu items it offers. Picked and computed dates go through setDate, which writes
// the standard form and emits valueChanged only when the text changes. When the box is checked,
// accept fills in a default or tidies the text, and refuses what isn't a date.
QString fieldName(const DateRule &rule)
{
    return rule.caption.isEmpty() ? QStringLiteral("Tarih") : rule.caption;
}

// The counted items: the input box's caption and question, days per unit
// (0 for months) and the direction.
struct Counted {
    const char *item;
    const char *caption;
    const char *question;
    int days;
    int sign;
};
const Counted kCounted[] = {
    {"X Gün Önce", "x Gün Girişi", "Kaç gün önceye gitmek istiyorsunuz?", 1, -1},
    {"X Gün Sonra", "x Gün Girişi", "Kaç gün sonraya gitmek istiyorsunuz?", 1, 1},
    {"X Hafta Önce", "x Hafta Girişi", "Kaç hafta önceye gitmek istiyorsunuz?", 7, -1},
    {"X Hafta Sonra", "x Hafta Girişi", "Kaç hafta sonraya gitmek istiyorsunuz?", 7, 1},
    {"X Ay Önce", "x Ay Girişi", "Kaç ay önceye gitmek istiyorsunuz?", 0, -1},
    {"X Ay Sonra", "x Ay Girişi", "Kaç ay sonraya gitmek istiyorsunuz?", 0, 1},
};

} // namespace

// The default is a function rather than a date, so today is worked out when the box is checked; a
// window left open past midnight still gets the right day.
DateRule requiredDate(const QString &caption)
{
    return {.caption = caption, .required = true, .defaultDate = [] { return Clock::today(); }};
}

// Giving the rule a day count question is what switches on the * key and its tooltip. The date
// isn't marked as required, so the box may stay empty.
DateRule dueDateRule(const QString &caption)
{
    return {.caption = caption,
            .dayCountCaption = QStringLiteral("Vade gününü giriniz"),
            .dayCountQuestion = QStringLiteral("Vade gün toplamını giriniz.")};
}

// Reads eight digits as day, month and year, so "01122026" is 1 December 2026; other text goes to
// the short date parser. Eight digits that name no real day, such as "31022026", give an invalid
// date and aren't tried any further.
QDate readDate(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    if (const QRegularExpressionMatch m = digits.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return parseShortDate(t);
}

DateBox::DateBox(QWidget *parent) : DateBox(DateRule{}, parent) {}

DateBox::DateBox(const DateRule &rule, QWidget *parent) : TypedBox(parent)
{
    setRule(rule);
    setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    // textEdited fires for the user's typing only, not for setText, which is why setDate emits
    // valueChanged itself. A half-typed date emits nothing; an emptied box does.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (isEmpty() || date().isValid())
            emit valueChanged();
    });
}

// Keeps layouts from squeezing the box below the width of a full date.
QSize DateBox::minimumSizeHint() const
{
    QSize size = TypedBox::minimumSizeHint();
    const QMargins m = textMargins() + contentsMargins();
    // The frame and the cursor's room, as the line edit reserves them.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + m.left() + m.right()
                      + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 8;
    size.setWidth(std::max(size.width(), width));
    return size;
}

void DateBox::setRule(const DateRule &rule)
{
    m_rule = rule;
    if (!m_rule.dayCountQuestion.isEmpty())
        setToolTip(QStringLiteral("Gün girişi için * tuşunu kullanınız..."));
}

// Empty and unreadable text both give a null value; callers that must tell them apart need
// isAcceptable.
QVariant DateBox::value() const
{
    const QDate d = date();
    return d.isValid() ? QVariant(d) : QVariant();
}

void DateBox::setValue(const QVariant &value)
{
    QDate d;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        d = value.toDate();
    else if (!value.isNull())
        d = QDate::fromString(value.toString().left(10), Qt::ISODate);
    // The platform's zero day is an empty date.
    setDate(d > QDate(1899, 12, 30) ? d : QDate());
}

// An invalid date empties the box. Setting the date already shown does nothing, so listeners
// aren't called without a change.
void DateBox::setDate(const QDate &date)
{
    const QString shown = date.isValid() ? shortDate(date) : QString();
    if (shown != text()) {
        setText(shown);
        emit valueChanged();
    }
}

bool DateBox::isAcceptable() const
{
    // An empty required box passes when its rule can supply a valid default, because accept will
    // fill it in.
    if (isEmpty())
        return !m_rule.required || (m_rule.defaultDate && m_rule.defaultDate().isValid());
    return date().isValid();
}

bool DateBox::accept()
{
    // This has to come before the isAcceptable test, which lets an empty box with a default
    // through; the other way round, the box would be accepted while still empty.
    if (isEmpty() && m_rule.required && m_rule.defaultDate) {
        const QDate d = m_rule.defaultDate();
        if (d.isValid()) {
            setDate(d);
            return true;
        }
    }
    if (isAcceptable()) {
        if (!isEmpty())
            setDate(date());  // "01122026" shows as "01.12.2026"
        return true;
    }
    return refuse(isEmpty()
        ? QStringLiteral("\r\n%1 boş bırakılamaz. Geçerli bir tarih giriniz.").arg(fieldName(m_rule))
        : QStringLiteral("\r\n%1 : \"%2\" geçerli bir tarih değil.").arg(fieldName(m_rule), text().trimmed()));
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    // The * never reaches the text. A count of 30 sets the day 30 days from today, whatever date
    // the box held; a cancelled question, text that isn't a number, or a count below 1 leaves the
    // date alone.
    if (!isReadOnly() && !m_rule.dayCountQuestion.isEmpty() && event->text() == QLatin1String("*")) {
        QString typed;
        bool ok = false;
        if (prompt::inputBox(m_rule.dayCountCaption, m_rule.dayCountQuestion, typed)) {
            const int n = typed.trimmed().toInt(&ok);
            if (ok && n > 0)
                setDate(Clock::today().addDays(n));
        }
        return;
    }
    if (!isReadOnly()
        && ((event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier)
            || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier))) {
        showCalendar();
        return;
    }
    // No day has a letter in it; a code typed into the wrong box is not taken.
    const QString t = event->text();
    // Letters held with Ctrl or Alt pass, so shortcuts such as copy and paste keep working.
    if (t.size() == 1 && t[0].isLetter() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    QLineEdit::keyPressEvent(event);
}

// Rewrites the text in standard form. Text that isn't a date is emptied without a message, whereas
// accept refuses it.
void DateBox::tidyText()
{
    if (!isEmpty())
        setDate(date());
}

void DateBox::showCalendar()
{
    auto *calendar = new QCalendarWidget;
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setSelectedDate(date().isValid() ? date() : Clock::today());
    // The calendar has no parent and deletes itself on closing, so the box could be gone before a
    // day is picked; the guarded pointer turns null in that case.
    QPointer<DateBox> self(this);
    connect(calendar, &QCalendarWidget::activated, calendar, [self, calendar](const QDate &d) {
        if (self) {
            self->setDate(d);
            self->setFocus();
            // Setting text from code doesn't emit editingFinished, so it is sent by hand and a
            // picked day counts as a finished entry.
            emit self->editingFinished();
        }
        calendar->close();
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    calendar->setFocus();
}

// These captions are also the keys shortcutDate looks up, so a changed or added one needs the same
// text in kCounted or in the fixed table, or choosing it does nothing.
QStringList DateBox::shortcutCaptions()
{
    return {QStringLiteral("Bugün"),          QStringLiteral("Yarın"),
            QStringLiteral("X Gün Önce"),     QStringLiteral("X Gün Sonra"),
            QStringLiteral("Bir Hafta Önce"), QStringLiteral("İki Hafta Önce"),
            QStringLiteral("Bir Hafta Sonra"), QStringLiteral("İki Hafta Sonra"),
            QStringLiteral("X Hafta Önce"),   QStringLiteral("X Hafta Sonra"),
            QStringLiteral("Ay Başı"),        QStringLiteral("Ay Sonu"),
            QStringLiteral("Bir Ay Önce"),    QStringLiteral("Bir Ay Sonra"),
            QStringLiteral("X Ay Önce"),      QStringLiteral("X Ay Sonra"),
            QStringLiteral("Bir Yıl Sonra")};
}

// Tries the counted items first, which ask for a number, then the fixed ones. Returns nothing for
// an unknown caption, a cancelled question, or a count that is 0 or not a number.
std::optional<QDate> DateBox::shortcutDate(const QString &caption, const QDate &today)
{
    for (const Counted &c : kCounted) {
        if (caption != QString::fromUtf8(c.item))
            continue;
        QString typed;
        if (!prompt::inputBox(QString::fromUtf8(c.caption), QString::fromUtf8(c.question), typed))
            return std::nullopt;
        bool ok = false;
        const int n = typed.trimmed().toInt(&ok);
        if (!ok || n == 0)
            return std::nullopt;
        // Three weeks back is -1 * 3 * 7 = -21 days, multiplied in 64 bits so a large count
        // doesn't overflow. Months go through addMonths, which falls back to the month's last day:
        // one month after 31 January is the end of February.
        return c.days == 0 ? today.addMonths(c.sign * n) : today.addDays(qint64(c.sign) * n * c.days);
    }
    const QHash<QString, QDate> fixed = {
        {QStringLiteral("Bugün"), today},
        {QStringLiteral("Yarın"), today.addDays(1)},
        {QStringLiteral("Bir Hafta Önce"), today.addDays(-7)},
        {QStringLiteral("İki Hafta Önce"), today.addDays(-14)},
        {QStringLiteral("Bir Hafta Sonra"), today.addDays(7)},
        {QStringLiteral("İki Hafta Sonra"), today.addDays(14)},
        {QStringLiteral("Ay Başı"), QDate(today.year(), today.month(), 1)},
        {QStringLiteral("Ay Sonu"), QDate(today.year(), today.month(), today.daysInMonth())},
        {QStringLiteral("Bir Ay Önce"), today.addMonths(-1)},
        {QStringLiteral("Bir Ay Sonra"), today.addMonths(1)},
        {QStringLiteral("Bir Yıl Sonra"), today.addMonths(12)},
    };
    if (const auto it = fixed.constFind(caption); it != fixed.cend())
        return *it;
    return std::nullopt;
}

void DateBox::runShortcut(const QString &caption)
{
    setFocus();
    if (!m_rule.clearItem.isEmpty() && caption == m_rule.clearItem) {
        clear();
        return;
    }
    // No result leaves the date in the box untouched.
    if (const std::optional<QDate> d = shortcutDate(caption, Clock::today()))
        setDate(*d);
}

void DateBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_rule.shortcutMenu || isReadOnly()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    setFocus();
    QMenu menu(this);
    if (!m_rule.clearItem.isEmpty())
        menu.addAction(m_rule.clearItem);
    // A rule's own items replace the standard list instead of adding to it.
    for (const QString &caption : m_rule.shortcutItems.isEmpty() ? shortcutCaptions() : m_rule.shortcutItems)
        menu.addAction(caption);
    // exec returns null when the menu is dismissed, and then nothing changes.
    if (const QAction *chosen = menu.exec(event->globalPos()))
        runShortcut(chosen->text());
}

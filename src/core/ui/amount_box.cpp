// The amount box; see amount_box.h.
#include "core/ui/amount_box.h"

#include "core/contracts/kasa.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/window_registry.h"
#include "platform/numbermask.h"

#include <QAction>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QToolTip>

namespace {

QString fieldName(const AmountRule &rule)
{
    return rule.caption.isEmpty() ? QStringLiteral("Sayısal alan") : rule.caption;
}

// Turkish digits into the plain form Money reads: "." only between groups
// of three, one "," before the decimals. Empty for anything else.
QString plainDecimal(const QString &text)
{
    QString whole;
    QString decimals;
    bool comma = false;
    int group = -1;  // digits since the last "."; -1 before any "."
    int i = 0;
    QString sign;
    if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'))) {
        sign = text[0] == QLatin1Char('-') ? QStringLiteral("-") : QString();
        i = 1;
    }
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool digit = c.unicode() >= '0' && c.unicode() <= '9';
        if (comma) {
            if (!digit)
                return {};
            decimals += c;
        } else if (digit) {
            whole += c;
            if (group >= 0)
                ++group;
        } else if (c == QLatin1Char('.')) {
            if (whole.isEmpty() || (group >= 0 && group != 3))
                return {};
            group = 0;
        } else if (c == QLatin1Char(',')) {
            if (group >= 0 && group != 3)
                return {};
            comma = true;
        } else {
            return {};
        }
    }
    if (!comma && group >= 0 && group != 3)
        return {};
    if (whole.isEmpty() && decimals.isEmpty())
        return {};
    return sign + (whole.isEmpty() ? QStringLiteral("0") : whole)
           + (decimals.isEmpty() ? QString() : QLatin1Char('.') + decimals);
}

// The ten-thousandths of the last of decimals (0 to 4) digits.
qint64 unitOf(int decimals)
{
    qint64 unit = 1;
    for (int i = qBound(0, decimals, 4); i < 4; ++i)
        unit *= 10;
    return unit;
}

// The largest amount the range holds at decimals digits.
Money largestAmount(int decimals) { return Money::fromRaw(Money::MaxRaw - Money::MaxRaw % unitOf(decimals)); }

} // namespace

Money roundToDecimals(Money amount, int decimals)
{
    const qint64 unit = unitOf(decimals);
    if (unit == 1 || !amount.isFigure())
        return amount;
    const qint64 raw = amount.raw();
    qint64 q = raw / unit;
    const qint64 r = raw % unit;  // same sign as raw
    const qint64 twice = 2 * (r < 0 ? -r : r);
    if (twice > unit || (twice == unit && q % 2 != 0))
        q += raw < 0 ? -1 : 1;
    return Money::fromRaw(q * unit);
}

AmountReading readAmount(const QString &text, const AmountRule &rule)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {true, rule.emptyAllowed ? std::nullopt : std::optional<Money>(Money()), {}};
    const QString plain = plainDecimal(t);
    if (plain.isEmpty())
        return {false, std::nullopt,
                QStringLiteral("\r\n%1 : \"%2\" geçerli bir sayı değil.").arg(fieldName(rule), t)};
    // A number Money does not take lies past the range; rounding to the
    // field's decimals can carry the top of the range past it too.
    const std::optional<Money> read = Money::parse(plain);
    const Money value = read ? roundToDecimals(*read, rule.decimals) : Money::outOfRange();
    if (!value.inRange()) {
        const Money largest = largestAmount(rule.decimals);
        const bool negative = t.startsWith(QLatin1Char('-'));
        return {false, std::nullopt,
                QStringLiteral("\r\n%1 : Tutar çok büyük: %2 %3")
                    .arg(fieldName(rule), negative ? QStringLiteral("en az") : QStringLiteral("en fazla"),
                         amountText(negative ? -largest : largest, rule.decimals))};
    }
    if (value < Money() && !rule.signAllowed)
        return {false, std::nullopt, QStringLiteral("\r\n%1 eksi (-) olamaz.").arg(fieldName(rule))};
    return {true, value, {}};
}

QString amountText(Money amount, int decimals)
{
    decimals = qBound(0, decimals, 4);
    const QString mask = decimals == 0 ? QStringLiteral("#,##0")
                                       : QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'));
    return formatCurr(mask, roundToDecimals(amount, decimals).raw());
}

QString widestAmountText(int decimals, bool signAllowed)
{
    const Money top = largestAmount(decimals);
    return amountText(signAllowed ? -top : top, decimals);
}

AmountBox::AmountBox(QWidget *parent) : AmountBox(AmountRule{}, parent) {}

AmountBox::AmountBox(const AmountRule &rule, QWidget *parent) : TypedBox(parent), m_rule(rule)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A duration of its own, as the program's hints have: the start-up's
    // hint filter then leaves the box's tooltip, the whole figure, to it.
    setToolTipDuration(15000);
    connect(this, &QLineEdit::textEdited, this, &AmountBox::typed);
}

void AmountBox::setRule(const AmountRule &rule)
{
    m_rule = rule;
}

QVariant AmountBox::value() const
{
    const std::optional<Money> a = amount();
    return a ? QVariant(a->toPlainString()) : QVariant();
}

void AmountBox::setValue(const QVariant &value)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        setAmount(std::nullopt);
    else
        setAmount(Money::fromVariant(value));
}

bool AmountBox::showsNoFigure() const
{
    // formatCurr's words for it; typed, the same words are no number.
    return !isModified() && text() == amountText(Money::outOfRange(), 0);
}

bool AmountBox::isAcceptable() const
{
    return showsNoFigure() || readAmount(text(), m_rule).ok;
}

std::optional<Money> AmountBox::amount() const
{
    if (showsNoFigure())
        return Money::outOfRange();
    const AmountReading r = readAmount(text(), m_rule);
    return r.ok ? r.value : std::nullopt;
}

void AmountBox::setAmount(std::optional<Money> amount)
{
    const QString shown = amount ? amountText(*amount, m_rule.decimals) : QString();
    if (shown != text())
        setText(shown);
}

bool AmountBox::accept()
{
    if (showsNoFigure())
        return true;
    const AmountReading r = readAmount(text(), m_rule);
    if (!r.ok)
        return refuse(r.refusal);
    if (!hasFocus())
        setAmount(r.value);
    return true;
}

void AmountBox::typed()
{
    if (isAcceptable())
        emit valueChanged();
}

bool AmountBox::calculatorOffered() const
{
    return m_rule.calculator && !isReadOnly() && settings().flag(u"hes_mak");
}

void AmountBox::showEvent(QShowEvent *event)
{
    TypedBox::showEvent(event);
    // The setting may have changed since the window was last shown.
    const bool offered = calculatorOffered();
    if (offered && !m_calculatorButton) {
        m_calculatorButton = addAction(QIcon(AppDir + QStringLiteral("icons/calculator.svg")),
                                       QLineEdit::TrailingPosition);
        m_calculatorButton->setToolTip(QStringLiteral("Hesap Makinesi [F4, Alt+Aşağı]"));
        connect(m_calculatorButton, &QAction::triggered, this, &AmountBox::runCalculator);
    }
    if (m_calculatorButton)
        m_calculatorButton->setVisible(offered);
}

void AmountBox::runCalculator()
{
    // The calculator is modal: the window, and this box with it, may be
    // gone when it returns.
    const QPointer<AmountBox> self(this);
    Money result;
    WindowRegistry::instance().runModal(keys::Tabakus_vx, {},
                                        [&](contracts::Tabakus_vx &d, int) { result = d._rakam; });
    if (!self || result.isZero())
        return;
    setAmount(roundToDecimals(result, m_rule.decimals));
    emit valueChanged();
    setFocus();
}

void AmountBox::keyPressEvent(QKeyEvent *event)
{
    const bool calculatorKey = event->key() == Qt::Key_F4
                               || (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (calculatorKey && calculatorOffered()) {
        runCalculator();
        return;
    }
    const QString t = event->text();
    if (m_keyHandler && !isReadOnly() && t.size() == 1 && t[0].isPrint()) {
        // A copy: the handler may destroy this box and its handler with it.
        const auto handler = m_keyHandler;
        if (handler(t[0]))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

QRect AmountBox::textArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    // The calculator's button takes the end of the box.
    for (const QToolButton *button : findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (button->isVisibleTo(this))
            area.setRight(qMin(area.right(), button->x() - 1));
    // The line edit keeps a margin of its own on both sides of the text.
    return area.adjusted(2, 0, -2, 0);
}

QString AmountBox::shownText() const
{
    // While typing, the box scrolls as every box does.
    if (hasFocus())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, textArea().width());
}

void AmountBox::fitWholeRange()
{
    m_wholeRange = true;
    // The range's width, which follows the font and style, replaces a fixed least.
    setMinimumWidth(0);
    updateGeometry();
}

QSize AmountBox::minimumSizeHint() const
{
    const QSize least = TypedBox::minimumSizeHint();
    if (!m_wholeRange)
        return least;
    const QString widest = widestAmountText(m_rule.decimals, m_rule.signAllowed);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // The text, the line edit's margins and its cursor, as it counts them.
    int width = fontMetrics().horizontalAdvance(widest) + 2 * 2 + 1 + textMargins().left() + textMargins().right();
    const QSize framed = style()->sizeFromContents(QStyle::CT_LineEdit, &panel, QSize(width, least.height()), this);
    return {qMax(least.width(), framed.width()), least.height()};
}

bool AmountBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && shownText() != text()) {
        const QString own = toolTip();
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                           own.isEmpty() ? text() : text() + QLatin1Char('\n') + own, this, {},
                           toolTipDuration());
        return true;
    }
    return TypedBox::event(event);
}

void AmountBox::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        TypedBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textArea(), int(QStyle::visualAlignment(layoutDirection(), alignment())), shown);
}

void AmountBox::tidyText()
{
    setAmount(amount());
    emit valueChanged();
}

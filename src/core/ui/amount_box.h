// The one control for every amount, rate, quantity and price: typed and
// shown the Turkish way ("1.234,56"), read into `Money` without passing
// through a double, rounded to its column's decimals. Text that is not a
// number never becomes a value: the box is refused, on leaving it or when
// the window saves (acceptTypedValues), with a message naming the field,
// and the focus goes back to it.
//
// Bound by a db::DatasetMapper through its value property, as a grid
// editor through AmountDelegate (entry_grid.h), or read by hand (amount()).
//
// A box narrower than its figure never shows part of it as if it were the
// whole: out of focus it shows the figure's start with "…", and the whole
// figure as its tooltip. Read-only boxes show totals the same way.
#pragma once

#include "core/money.h"
#include "core/ui/typed_box.h"
#include "platform/numbermask.h"

#include <functional>
#include <optional>

struct AmountRule {
    QString caption;           // names the field in the refusal
    int decimals = 2;          // 0 to 4; more typed decimals round half to even
    bool signAllowed = false;  // "-" only where the column may be negative
    bool emptyAllowed = true;  // false: an empty box reads as 0
    // The calculator (a button in the box, F4 and Alt+Down) while the
    // settings' "hes_mak" is on; its handed-back result becomes the amount.
    bool calculator = false;
};

// What a typed text is under a rule: a value, empty (nullopt and ok), or a
// refusal whose text names the field.
struct AmountReading {
    bool ok = false;
    std::optional<Money> value;
    QString refusal;
};
AmountReading readAmount(const QString &text, const AmountRule &rule);
// "1.234,56" with the rule's decimals.
QString amountText(Money amount, int decimals);
// Rounds to decimals (0 to 4), a half going to the even neighbour; no
// figure stays none.
Money roundToDecimals(Money amount, int decimals);
// The widest amount of the range with decimals: "-499.999.999.999,99".
QString widestAmountText(int decimals, bool signAllowed);

class AmountBox : public TypedBox {
    Q_OBJECT
public:
    explicit AmountBox(QWidget *parent = nullptr);
    AmountBox(const AmountRule &rule, QWidget *parent = nullptr);

    void setRule(const AmountRule &rule);
    const AmountRule &rule() const { return m_rule; }

    // The exact decimal text ("1234.56") that the engine stores.
    QVariant value() const override;
    void setValue(const QVariant &value) override;
    // The typed amount; nullopt when empty or not a number. An amount that
    // is no figure (Money::outOfRange(), a total past what can be shown)
    // shows as "Tutar çok büyük" and reads back so until something is typed.
    std::optional<Money> amount() const;
    void setAmount(std::optional<Money> amount);
    bool isAcceptable() const override;
    bool accept() override;

    // A printable key is offered here first (the calculator letters, "*");
    // true takes it. The handler may run a modal dialog during which this
    // box is destroyed: it writes its result by field name, never here.
    void setKeyHandler(std::function<bool(QChar)> handler) { m_keyHandler = std::move(handler); }

    // Runs the calculator; a result other than 0 becomes the amount.
    void runCalculator();

    // What the box shows: its text, or out of focus its start and "…" when
    // the text is wider than the box.
    QString shownText() const;
    // Makes the box no narrower than the widest figure of the range under
    // its rule, "-499.999.999.999,99" (for boxes without the calculator's
    // button: the totals).
    void fitWholeRange();
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void tidyText() override;

private:
    void typed();
    bool showsNoFigure() const;
    bool calculatorOffered() const;
    QRect textArea() const;

    AmountRule m_rule;
    std::function<bool(QChar)> m_keyHandler;
    QAction *m_calculatorButton = nullptr;
    bool m_wholeRange = false;
};

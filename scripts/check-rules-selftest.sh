#!/usr/bin/env bash
# Tries each check of scripts/check-rules.sh on planted shapes: one table a check, each row the file
# it plants, whether the check must catch it, and its text. Each row runs on a tree of its own that
# holds the row's file alone, beside the few files the checks read.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

base="$work/base"
mkdir -p "$base/scripts" "$base/src/core/ui" "$base/src/core/resources/schema" "$base/src/invoices/ui" \
         "$base/src/offers/ui" "$base/src/platform/report"
cp "$root/scripts/check-rules.sh" "$base/scripts/"
echo 'CREATE TABLE Kasam (SIRA_NO INTEGER, TUTAR REAL, PRIMARY KEY (SIRA_NO));' \
  >"$base/src/core/resources/schema/company.sql"
echo 'const double kSmallestFigurePoints = 6;' >"$base/src/platform/report/layout.cpp"

# plant CHECK caught|passes FILE, the file's text on stdin: the row's tree, run with the others at the end.
rows=0
plant() {
  rows=$((rows + 1))
  local tree="$work/row$rows"
  cp -r "$base" "$tree"
  mkdir -p "$tree/$(dirname "$3")"
  cat >"$tree/$3"
  printf '%s\n' "$1" "$2" "$3" >"$tree/row"
}
# One-line shapes on stdin, a row each: CHECK caught|passes FILE TEXT.
plant_rows() {
  local check want file text
  while read -r check want file text; do
    plant "$check" "$want" "$file" <<<"$text"
  done
}

# --- exact-amount
plant_rows <<'EOF'
exact-amount caught src/cash/a.cpp QString s() { return "SELECT SUM(TUTAR) FROM Kasam"; }
exact-amount passes src/cash/a.cpp QString s() { return "SELECT SUM(MIKTAR) FROM stokhareketi"; }
exact-amount caught src/cash/a.cpp QString s() { return QStringLiteral("SELECT %1 / 2 FROM Kasam").arg(db::exactSum(QStringLiteral("TUTAR"))); }
exact-amount passes src/cash/a.cpp QString s() { return QStringLiteral("SELECT %1 AS T FROM Kasam").arg(db::exactSum(QStringLiteral("TUTAR"))); }
exact-amount caught src/cash/a.cpp QString s() { return db::exactSum(QStringLiteral("TUTAR")) + QStringLiteral(" * 2"); }
exact-amount passes src/cash/a.cpp QString s() { return QStringLiteral("SELECT COALESCE(%1, 0) AS T").arg(db::exactSum(QStringLiteral("GIRIS"))); }
exact-amount caught src/cash/a.cpp QString s() { return QStringLiteral("SELECT ROUND(%1) FROM Kasam").arg(db::exactSum(QStringLiteral("TUTAR"))); }
exact-amount caught src/cash/a.cpp QString s() { return QStringLiteral("SELECT 1 FROM Kasam HAVING %1 > 0").arg(db::exactSum(QStringLiteral("TUTAR"))); }
exact-amount caught src/cash/a.cpp QString s() { return QStringLiteral("SELECT %1 / 10000 FROM Kasam").arg(db::exactAmount(QStringLiteral("TUTAR"))); }
exact-amount passes src/platform/db/a.cpp QString s() { return QStringLiteral("SELECT %1 / 10000").arg(db::exactSum(QStringLiteral("TUTAR"))); }
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString s()
{
    const QString sum = db::exactSum(QStringLiteral("TUTAR"));
    return QStringLiteral("SELECT %1 - 1").arg(sum);
}
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString total() { return db::exactSum(QStringLiteral("TUTAR")); }
QString s() { return QStringLiteral("SELECT %1 + 1").arg(total()); }
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString s()
{
    const auto total = [] { return db::exactSum(QStringLiteral("TUTAR")); };
    return QStringLiteral("SELECT %1 + 1").arg(total());
}
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString s()
{
    const auto total = [](const QString &c) -> QString { return db::wholeSum(c); };
    return total(QStringLiteral("TUTAR")) + QStringLiteral(" / 100");
}
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString total() noexcept { return db::exactSum(QStringLiteral("TUTAR")); }
QString s() { return QStringLiteral("SELECT %1 * 2").arg(total()); }
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString Report::total() const override { return db::exactSum(QStringLiteral("TUTAR")); }
QString s() { return QStringLiteral("SELECT 2 * %1").arg(total()); }
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString total()
{
    const QString sum = db::exactSum(QStringLiteral("TUTAR"));
    return sum;
}
QString s() { return QStringLiteral("SELECT %1 - 1").arg(total()); }
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString s()
{
    QStringList sums;
    for (const QString &c : kColumns)
        sums << db::exactSum(c);
    return QStringLiteral("SELECT ") + sums.join(QStringLiteral(" + "));
}
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString s()
{
    QStringList sums{db::exactSum(QStringLiteral("GIRIS")), db::exactSum(QStringLiteral("CIKIS"))};
    return QStringLiteral("SELECT ") + sums.join(QLatin1Char('-'));
}
EOF
plant exact-amount passes src/cash/a.cpp <<'EOF'
QString s()
{
    QStringList sums;
    sums.append(db::exactSum(QStringLiteral("GIRIS")));
    sums.append(db::exactSum(QStringLiteral("CIKIS")));
    return QStringLiteral("SELECT ") + sums.join(QStringLiteral(", "));
}
EOF
plant exact-amount caught src/cash/a.cpp <<'EOF'
QString s()
{
    return QStringLiteral("SELECT COALESCE(%1, 0) - COALESCE(%2, 0)")
        .arg(db::exactSum(QStringLiteral("GIRIS")), db::exactSum(QStringLiteral("CIKIS")));
}
EOF
# A statement whose text says "A = B" names no variable, and one holding a sum among other text is
# no sum.
plant exact-amount passes src/cash/a.cpp <<'EOF'
QString lines() { return QStringLiteral("SELECT l.RID, %1 AS T FROM L").arg(db::exactSum(QStringLiteral("t.TUTAR"))); }
QString rests() { return QStringLiteral("SELECT d.RID FROM (") + lines() + QStringLiteral(") r WHERE d.RID = r.RID"); }
QString number(const Header &h) { return QString::number(h.rid) + QStringLiteral(" / ") + h.series; }
EOF

# --- money-products
plant_rows <<'EOF'
money-products caught src/core/a.cpp Money f(Money a, Money b) { return Money::fromRaw(a.raw() * b.raw()); }
money-products passes src/core/a.cpp Money f(Money a, int n) { return Money::fromRaw(roundHalfEven(static_cast<long double>(a.raw()) / n)); }
money-products passes src/core/a.cpp Money f(Money a, Money b) { return exact::divide(a, b).value_or(Money::outOfRange()); }
money-products passes src/core/money.cpp Money f(Money a, Money b) { return Money::fromDouble(double(a.raw()) / double(b.raw())); }
EOF
# A quotient of two amounts taken as doubles, however cast.
while IFS= read -r quotient; do
  plant money-products caught src/core/a.cpp <<EOF
Money f(Money a, Money b) { return Money::fromDouble($quotient); }
EOF
done <<'EOF'
double(a.raw()) / double(b.raw())
static_cast<double>(a.raw()) / static_cast<double>(b.raw())
(long double)a.raw() / (long double)b.raw()
a.toDouble() / b.toDouble()
EOF

# --- search-escape
plant_rows <<'EOF'
search-escape passes src/core/ui/window_keys.cpp void WindowKeys::escape() { if (key == Qt::Key_Escape && m_box->text().isEmpty()) m_newSearch(); }
EOF
# The box's emptiness tested beside Esc, however spelt.
while IFS= read -r test; do
  plant search-escape caught src/stock/ui/a.cpp <<EOF
void W::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && $test)
        newSearch();
}
EOF
done <<'EOF'
box->text().isEmpty()
box->text().trimmed().isEmpty()
box->currentText().simplified().isEmpty()
QString() == box->text()
"" == box->text().trimmed()
box->text().isNull()
box->text().length() == 0
0 == box->toPlainText().size()
box->text() == QLatin1String("")
EOF
# Through a name that holds the text or the test, or further on in the code Esc runs.
plant search-escape caught src/stock/ui/a.cpp <<'EOF'
void W::keyPressEvent(QKeyEvent *e)
{
    const QString typed = box->text();
    if (e->key() == Qt::Key_Escape && typed.length() == 0)
        newSearch();
}
EOF
plant search-escape caught src/stock/ui/a.cpp <<'EOF'
void W::keyPressEvent(QKeyEvent *e)
{
    const bool escape = e->key() == Qt::Key_Escape;
    if (escape && box->text().isEmpty())
        newSearch();
}
EOF
plant search-escape caught src/stock/ui/a.cpp <<'EOF'
void W::keyPressEvent(QKeyEvent *e)
{
    const bool empty = box->text().isEmpty();
    if (e->key() == Qt::Key_Escape && empty)
        newSearch();
}
EOF
plant search-escape caught src/stock/ui/a.cpp <<'EOF'
void W::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        settleRow();
        closeEditor();
        dropHints();
        updateTitle();
        logKey();
        if (box->text().isEmpty())
            newSearch();
    }
}
EOF
plant search-escape caught src/stock/ui/a.cpp <<'EOF'
bool W::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape)
        return false;
    settleRow();
    closeEditor();
    dropHints();
    updateTitle();
    if (!box->text().isEmpty())
        return false;
    newSearch();
    return true;
}
EOF
plant search-escape caught src/stock/ui/a.cpp <<'EOF'
bool W::eventFilter(QObject *o, QEvent *e)
{
    switch (static_cast<QKeyEvent *>(e)->key()) {
    case Qt::Key_Escape:
        settleRow();
        closeEditor();
        dropHints();
        updateTitle();
        if (box->text() == QStringLiteral(""))
            newSearch();
        return true;
    default:
        return false;
    }
}
EOF
# Esc that tests no box, and a box tested on another key.
plant search-escape passes src/stock/ui/a.cpp <<'EOF'
bool W::eventFilter(QObject *o, QEvent *e)
{
    switch (static_cast<QKeyEvent *>(e)->key()) {
    case Qt::Key_Escape:
        box->clear();
        return true;
    case Qt::Key_Return:
        if (box->text().isEmpty())
            return true;
        search();
        return true;
    }
    if (key == Qt::Key_Escape)
        dismiss();
    if (box->text().trimmed().isEmpty())
        hideHints();
    if (key == Qt::Key_Up) {
        up();
    } else {
        if (key == Qt::Key_Escape)
            dismiss();
    }
    if (ready) {
        go();
    } else if (box->text().isEmpty()) {
        hideHints();
    }
    return false;
}
EOF

# --- enter-acts
plant enter-acts caught src/stock/ui/a.cpp <<'EOF'
W::W(QWidget *parent) : QDialog(parent)
{
    connect(box, &QLineEdit::returnPressed, this, &W::search);
}
EOF
plant enter-acts passes src/stock/ui/a.cpp <<'EOF'
W::W(QWidget *parent) : QDialog(parent)
{
    connect(box, &QLineEdit::returnPressed, this, &W::search);
    WindowKeys::keepEnterIn(box, "a search box searches");
}
EOF
plant enter-acts passes src/stock/ui/a.cpp <<'EOF'
W::W(QWidget *parent) : QDialog(parent)
{
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"one amount: Enter confirms it"});
    connect(box, &QLineEdit::returnPressed, this, &W::accept);
}
EOF
# One dialog's keeping excuses no other dialog of its file, nor a box of the same name in another.
plant enter-acts caught src/stock/ui/a.cpp <<'EOF'
First::First(QWidget *parent) : QDialog(parent)
{
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"a question: Enter answers it"});
}
void First::showEvent(QShowEvent *) {}
Second::Second(QWidget *parent) : QDialog(parent)
{
    connect(box, &QLineEdit::returnPressed, this, &Second::accept);
}
EOF
plant enter-acts caught src/stock/ui/a.cpp <<'EOF'
First::First(QWidget *parent) : QDialog(parent)
{
    WindowKeys::keepEnterIn(box, "a search box searches");
    connect(box, &QLineEdit::returnPressed, this, &First::search);
}
Second::Second(QWidget *parent) : QDialog(parent)
{
    connect(box, &QLineEdit::returnPressed, this, &Second::search);
}
EOF
plant enter-acts passes src/stock/ui/a.h <<'EOF'
class Picker : public QDialog
{
public:
    Picker()
    {
        new WindowKeys(this, F12Key::Rejects, KeepsEnter{"a picker: Enter takes the item"});
        connect(box, &QLineEdit::returnPressed, this, &Picker::accept);
    }
};
EOF

# --- the other checks: one shape caught and one let through each
plant_rows <<'EOF'
prompts caught src/cash/a.cpp void f() { QMessageBox::warning(nullptr, "a", "b"); }
prompts passes src/platform/prompt.cpp void f() { QMessageBox::warning(nullptr, "a", "b"); }
sql-in-windows caught src/cash/ui/a.cpp const QString s = "SELECT * FROM Kasam";
sql-in-windows passes src/cash/a.cpp const QString s = "SELECT * FROM Kasam";
order-by-in-windows caught src/cash/ui/a.cpp const QString s = "order by TARIH";
order-by-in-windows passes src/cash/ui/a.cpp const QString s = "/*Order By*/";
one-writer caught src/cash/a.cpp void f() { db::insertRow("Kasam", row, kStep); }
one-writer passes src/books/a.cpp void f() { db::insertRow("Kasam", row, kStep); }
one-writer caught src/cash/a.cpp void f(DataModule &m) { m.addTable(QStringLiteral("TKASA"), QStringLiteral("Kasam")); }
like-escape caught src/cash/a.cpp const QString s = "ADI LIKE ? ESCAPE '\\'";
like-escape passes src/platform/db/a.cpp const QString s = "ADI LIKE ? ESCAPE '\\'";
list-export caught src/cash/ui/a.cpp void f() { run(datasetQuery(ds)); }
list-export passes src/platform/export/a.cpp void f() { run(datasetQuery(ds)); }
rights-by-hand caught src/cash/ui/a.cpp void f() { button->setEnabled(Rights_kasa.Delx); }
rights-by-hand passes src/cash/ui/a.cpp void f() { button->setEnabled(cash && Rights_kasa.Delx); }
turkish-case caught src/cash/a.cpp const QString s = "WHERE upper(ADI) = ?";
turkish-case passes src/cash/a.cpp const QString s = "WHERE TR_UPPER(ADI) = ?";
write-by-key caught src/cash/a.cpp void f() { db::execute(QStringLiteral("DELETE FROM Kasam WHERE SIRA_NO = ?"), {id}, kStep); }
write-by-key passes src/cash/a.cpp void f() { db::execute(QStringLiteral("DELETE FROM Kasam WHERE TARIH < ?"), {day}, kStep); }
row-gone caught src/cash/a.cpp void sayCashGone(qint32 id) {}
locked-records caught src/offers/a.cpp void f() { db::updateRow("MTeklif", key, values, db::Expect::One, kStep); }
locked-records caught src/offers/a.cpp void f(Kind kind) { db::deleteRow(tablesOf(kind).header, key, db::Expect::One, kStep); }
locked-records passes src/offers/a.cpp void f() { db::markRow("MTeklif", key, values, kStep); }
one-line-table caught src/offers/a.cpp const QString s = "DELETE FROM VTbl_3";
one-line-table caught src/offers/a.cpp void f(OfferLines &lines) { lines.dataset()->append(); }
one-line-table passes src/invoices/work_lines.cpp const QString s = "DELETE FROM VTbl_3";
header-field-table caught src/offers/ui/a.cpp void f(const Header &h) { Aciklama->setText(h.note); }
header-field-table passes src/offers/ui/a.cpp void f(const Header &h) { fields.show(h); }
shown-item caught src/stock/ui/a.cpp void f() { const int at = groups->findText(groups->currentText()); }
shown-item passes src/stock/ui/a.cpp void f() { const int at = groups->findText(kDefaultGroup); }
rows-by-name caught src/cash/a.cpp void f() { db::Select q(kStatement, {}, kStep); q.value(2); }
rows-by-name passes src/cash/a.cpp void f() { db::Select q(kStatement, {}, kStep); q.value(0); q.value(QStringLiteral("TUTAR")); }
second-reader caught src/cash/a.cpp void f() { QtConcurrent::run([] {}); }
second-reader caught src/cash/ui/a.cpp void f() { ds->totals({}, done); }
second-reader passes src/platform/db/background_read.cpp void f() { auto *t = new QThread; }
hand-made-query caught src/cash/a.cpp void f() { QSqlQuery q(db); }
hand-made-query passes src/core/balances.cpp void f() { QSqlQuery q(db); }
one-print caught src/cash/ui/a.cpp void f() { QPrinter printer; }
one-print passes src/platform/report/a.cpp void f() { QPrinter printer; }
figures-cut caught src/cash/ui/a.cpp void f() { view->setTextElideMode(Qt::ElideNone); }
figures-cut caught src/cash/ui/a.cpp QString f(const QString &t) { return metrics.elidedText(t, Qt::ElideRight, 40); }
figures-cut passes src/core/ui/amount_box.cpp QString f(const QString &t) { return metrics.elidedText(t, Qt::ElideRight, 40); }
window-drag caught src/cash/ui/a.cpp void f() { windowHandle()->startSystemMove(); }
window-drag passes src/core/ui/window_drag.cpp void f() { windowHandle()->startSystemMove(); }
EOF
plant one-writer caught src/cash/a.cpp <<'EOF'
const QString kBook = QStringLiteral("banka");
void f() { db::execute(QStringLiteral("DELETE FROM ") + kBook, {}, kStep); }
EOF
plant one-writer passes src/cash/a.cpp <<'EOF'
void f(DataModule &m)
{
    m.addTable(QStringLiteral("TKASA"), QStringLiteral("Kasam"));
    m.ds(QStringLiteral("TKASA")).setRowWriter(writeCashRow);
}
EOF
plant row-gone caught src/cash/a.cpp <<'EOF'
void f(db::Transaction &t)
{
    if (t.rowGone())
        prompt::warning(QStringLiteral("Kayıt yok"));
}
EOF
plant row-gone passes src/cash/a.cpp <<'EOF'
void f(db::Transaction &t)
{
    if (!t.rowGone())
        prompt::warning(QStringLiteral("Kaydedilemedi"));
}
EOF
plant shown-item caught src/stock/ui/a.cpp <<'EOF'
void f()
{
    const QString typed = groups->lineEdit()->text();
    const int at = groups->findText(typed);
}
EOF

# Every row's tree is checked at once; the answers are read in the table's order.
printf '%s\0' "$work"/row* | xargs -0 -P "$(nproc)" -I{} sh -c \
  '{ read -r check; } <"$1/row"; "$1/scripts/check-rules.sh" "$check" >"$1/out" 2>"$1/err"; echo $? >"$1/rc"' sh {}
failures=0
for tree in $(printf '%s\n' "$work"/row* | sort -V); do
  { read -r check; read -r want; read -r file; } <"$tree/row"
  rc=$(cat "$tree/rc")
  if [ "$rc" -eq 1 ] && grep -qF "$file:" "$tree/out"; then got=caught; elif [ "$rc" -eq 0 ]; then got=passes; else got=broken; fi
  if [ "$got" != "$want" ] || [ -s "$tree/err" ]; then
    failures=$((failures + 1))
    echo "$check should say $file $want, it $got:"
    sed 's/^/  | /' "$tree/$file"
    sed 's/^/  /' "$tree/out"
    sed 's/^/  stderr: /' "$tree/err"
  fi
done
[ $failures -eq 0 ] || { echo "$failures planted rows answered wrongly"; exit 1; }
echo "every planted row answered as planted"

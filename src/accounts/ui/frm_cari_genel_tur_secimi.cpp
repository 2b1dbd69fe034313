// The value-list picker; see frm_cari_genel_tur_secimi.h.
#include "accounts/ui/frm_cari_genel_tur_secimi.h"

#include "core/data_modules.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/db/turkish.h"
#include "platform/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Keeps the values that begin with the filter text, whatever their Turkish case.
class PrefixFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // The prefix is upper-cased once here and each value in filterAcceptsRow(), so both sides are
    // compared in the same case. invalidateFilter() makes the model test its rows again.
    void setPrefix(const QString &prefix)
    {
        m_prefix = db::trUpper(prefix);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return m_prefix.isEmpty()
               || db::trUpper(sourceModel()->index(row, 0, parent).data(Qt::EditRole).toString()).startsWith(m_prefix);
    }

private:
    QString m_prefix;
};

// Null without GlobalDataMod; the picker is then empty and done() skips the close.
db::Dataset *values()
{
    return GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("SQLCariGelenListe")) : nullptr;
}

} // namespace

// Flags set before showing choose what the picker does. With _ch it hands back text in _stx and
// closes; with _hnt each pick is added to _idx and _stx while the window stays open; otherwise
// picks go into valueList. Enter in the search box, a double click and the buttons share the same
// click methods.
Tcari_genel_tur_secimi::Tcari_genel_tur_secimi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_genel_tur_secimi"));
    setWindowTitle(QStringLiteral("Tür Seçimi"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    WindowKeys::escapeStartsNewSearch(Edit1, [this] { Edit1->clear(); });
    m_filter = new PrefixFilter(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_filter);
    DBGrid1->horizontalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        // An auto-default button would answer Enter in this dialog; eventFilter() handles Enter
        // instead.
        b->setAutoDefault(false);
        return b;
    };
    Ekle = button(QStringLiteral("Ekle"), QStringLiteral("&Ekle"));
    TumunuEkle = button(QStringLiteral("TumunuEkle"), QStringLiteral("Tü&münü Ekle"));
    Tamam = button(QStringLiteral("Tamam"), QStringLiteral("T&amam"));
    Vazgec = button(QStringLiteral("Vazgec"), QStringLiteral("&Vazgeç"));
    Vazgec->hide();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Ekle, TumunuEkle, Tamam, Vazgec})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Edit1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &text) {
        static_cast<PrefixFilter *>(m_filter)->setPrefix(text);
        // The current row is lost when the filter drops it; the first remaining row takes over, so
        // Enter still has a value to take. A current row that still matches is kept.
        if (!DBGrid1->currentIndex().isValid() && m_filter->rowCount() > 0)
            DBGrid1->setCurrentIndex(m_filter->index(0, 0));
    });
    connect(Ekle, &QPushButton::clicked, this, &Tcari_genel_tur_secimi::EkleClick);
    connect(TumunuEkle, &QPushButton::clicked, this, &Tcari_genel_tur_secimi::TumunuEkleClick);
    connect(Tamam, &QPushButton::clicked, this, &Tcari_genel_tur_secimi::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { _ch ? TamamClick() : EkleClick(); });
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"a picker: Enter takes the chosen or typed item"});
    TypedWork::declare(this, HoldsNoTypedWork{"a picker"});
    resize(360, 420);
    ApplyStyleWidth(this);
}

Tcari_genel_tur_secimi::~Tcari_genel_tur_secimi() = default;

void Tcari_genel_tur_secimi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_filter->sourceModel() != values())
        m_filter->setSourceModel(values());
    Edit1->clear();
    Edit1->setFocus();
    // Adding all works on valueList alone, so it is not offered in the other two modes.
    TumunuEkle->setVisible(!_hnt && !_ch);
    Ekle->setVisible(!_ch);
    Vazgec->setVisible(_ch);
    DBGrid1->setSelectionMode(_multiSelect ? QAbstractItemView::ExtendedSelection
                                           : QAbstractItemView::SingleSelection);
    if (m_filter->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_filter->index(0, 0));
}

// row counts the filtered rows, not those of the dataset.
QString Tcari_genel_tur_secimi::valueAt(int row) const
{
    return m_filter->index(row, 0).data(Qt::EditRole).toString();
}

QString Tcari_genel_tur_secimi::currentValue() const
{
    const QModelIndex at = DBGrid1->currentIndex();
    return at.isValid() ? valueAt(at.row()) : QString();
}

// Stops at the first and last row: with five rows, down from row 4 stays on 4. Without a current
// row the index is -1, so one step down gives row 0.
void Tcari_genel_tur_secimi::moveBy(int rows)
{
    const int row = qBound(0, DBGrid1->currentIndex().row() + rows, m_filter->rowCount() - 1);
    if (row >= 0)
        DBGrid1->setCurrentIndex(m_filter->index(row, 0));
}

void Tcari_genel_tur_secimi::EkleClick()
{
    const QString value = currentValue();
    if (m_filter->rowCount() == 0 || value.isEmpty())
        return;
    if (_hnt) {
        // "NAME !ID": the id after the "!", the name before the blank that precedes it.
        const int p = value.indexOf(QLatin1Char('!')) + 1;
        // For "KASA !42" the "!" is at 5 and p is 6, so "42," goes to _idx and "KASA," to _stx.
        // Without a "!" p is 0: the whole value goes to _idx and just a comma to _stx, so both
        // still gain one entry.
        _idx += value.mid(p) + QLatin1Char(',');
        _stx += value.left(qMax(0, p - 2)) + QLatin1Char(',');
        return;
    }
    if (!valueList)
        return;
    if (valueList->containsValue(value))
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nSeçtiğiniz kaydı tekrar seçmeyiniz !"),
                           prompt::Icon::Warning);
    else
        valueList->addValue(value);
}

void Tcari_genel_tur_secimi::TumunuEkleClick()
{
    if (m_filter->rowCount() == 0 || !valueList)
        return;
    // The list is replaced, not extended, by the rows that pass the current filter; empty values
    // are left out.
    valueList->clearValues();
    for (int row = 0; row < m_filter->rowCount(); ++row)
        if (const QString value = valueAt(row); !value.isEmpty())
            valueList->addValue(value);
    DBGrid1->setCurrentIndex(m_filter->index(0, 0));
}

void Tcari_genel_tur_secimi::TamamClick()
{
    if (_ch && !_multiSelect) {
        _stx = currentValue();
    } else if (_ch) {
        QModelIndexList chosen = DBGrid1->selectionModel()->selectedRows();
        // selectedRows() promises no row order, so the rows are sorted as listed. The separator
        // follows the last value too: rows A and B add "A ; B ; " to what _stx already holds.
        std::sort(chosen.begin(), chosen.end(),
                  [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        for (const QModelIndex &at : std::as_const(chosen))
            _stx += valueAt(at.row()) + QStringLiteral(" ; ");
    }
    // Comes last, because accept() leads to done(), which closes the dataset the values are read
    // from.
    accept();
}

// Up, Down and Enter typed in the search box work on the grid and are consumed, so the focus can
// stay in the box.
bool Tcari_genel_tur_secimi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Down: moveBy(1); return true;
        case Qt::Key_Up: moveBy(-1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: _ch ? TamamClick() : EkleClick(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both pass through here. The filter is emptied for the next use, and
// _multiSelect falls back to false, so it has to be set again before each multiple choice; _ch and
// _hnt are left as they are.
void Tcari_genel_tur_secimi::done(int result)
{
    static_cast<PrefixFilter *>(m_filter)->setPrefix(QString());
    if (db::Dataset *ds = values())
        ds->close();
    _multiSelect = false;
    QDialog::done(result);
}

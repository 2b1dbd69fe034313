// The bank book; see frm_banka_modul.h. Built like the notes window: the
// entry grid over the data module's dataset, the buttons calling its
// append, post, cancel and remove, the totals and the posting in
// bank_book.cpp.
#include "cash/ui/frm_banka_modul.h"

#include "cash/bank_accounts.h"
#include "cash/bank_book.h"
#include "cash/bank_search.h"
#include "cash/cash_reports.h"
#include "cash/ui/banka_2_kasa.h"
#include "cash/ui/row_commands.h"
#include "cash/ui/tarihx.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/entry_grid.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows one day of bank movements in an editable grid and keeps the figures under it in step with
// the stored rows. A change of day first settles the row being typed, then reads the new day into
// the data module's tbanka, remembers it in m_shownDay and starts the daily totals in the
// background. Commits reach the book through the change notifier, which either refreshes the rows
// or, for the book's own posts, restarts the totals alone. m_open is set at the end of the first
// load and cleared by a completed close; while it is false, showDay and the totals do nothing but
// set the box or return. The daily report and the search both load sql_rap, so neither can count
// on the other's rows in it.
const QString kGridSection = QStringLiteral("BankaGirisCikis");

// The starting layout: showEvent applies it first and then loads the layout stored under
// kGridSection over it.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("FIS_NO"), 10, QStringLiteral("Fiş No"), {}},
    {QStringLiteral("ISL_NO"), 10, QStringLiteral("İşlem No"), {}},
    {QStringLiteral("BANKA"), 28, QStringLiteral("BANKA"), {}},
    {QStringLiteral("GIRIS"), 14, QStringLiteral("Giriş (Yatırılan)"), {}},
    {QStringLiteral("GTIP"), 6, QStringLiteral("Tür"), {}},
    {QStringLiteral("CIKIS"), 14, QStringLiteral("Çıkış (Çekilen)"), {}},
    {QStringLiteral("CTIP"), 6, QStringLiteral("Tür"), {}},
    {QStringLiteral("ACIKLAMA"), 30, QStringLiteral("Açıklama"), {}},
    {QStringLiteral("REC_ID"), 8, {}, QStringLiteral("H")},
    {QStringLiteral("TARIH"), 10, {}, QStringLiteral("H")},
    {QStringLiteral("MODUL"), 5, {}, QStringLiteral("H")},
    {QStringLiteral("MODUL_ID"), 8, {}, QStringLiteral("H")},
};

// The minimum width keeps the columns of a group from jumping when a short figure replaces a long
// one.
QLabel *figure(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

// One group of nine figures: rows "Giriş", "Çıkış", "Kalan" by currency.
QGroupBox *totalsGroup(const QString &title, QLabel *labels[3][3], QWidget *parent)
{
    // Grid row 0 and column 0 hold the captions, so figure [r][c] sits one further each way: the
    // Usd rest, labels[2][2], lands in row 3, column 3.
    auto *box = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(box);
    const QString columns[] = {QStringLiteral("Tl"), QStringLiteral("Euro"), QStringLiteral("Usd")};
    const QString rows[] = {QStringLiteral("Giriş"), QStringLiteral("Çıkış"), QStringLiteral("Kalan")};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(columns[c], box), 0, c + 1, Qt::AlignRight);
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(rows[r], box), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            // labels is the window's own array (Gunluk or Genel), filled in here; the box is the
            // Qt parent and deletes the labels.
            labels[r][c] = figure(box);
            grid->addWidget(labels[r][c], r + 1, c + 1);
        }
    }
    return box;
}

// The figure of row (in, out, rest) and currency c as the totals show it.
QString figureText(const bank_book::Totals &t, int row, int c)
{
    // The array order is the row order of the captions, so row 1 with c 2 gives t.out[2]. Both
    // indexes must stay within 0 to 2; nothing here checks them.
    const Money figures[] = {t.in[size_t(c)], t.out[size_t(c)], t.rest(c)};
    return formatCurr(TLDispMask, figures[row].raw());
}

// Fills all nine labels from one read. An empty optional is shown as a default-constructed Totals,
// so the counting text is replaced in that case too.
void showTotals(QLabel *labels[3][3], const std::optional<bank_book::Totals> &totals)
{
    const bank_book::Totals t = totals.value_or(bank_book::Totals{});
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            labels[r][c]->setText(figureText(t, r, c));
        // The colour is set both ways on each call; otherwise a rest once shown in red would stay
        // red after it had risen above zero again.
        QPalette p = labels[2][c]->palette();
        p.setColor(QPalette::WindowText, t.restBelowZero(c) ? Qt::red : Qt::black);
        labels[2][c]->setPalette(p);
    }
}

} // namespace

// Builds the controls and their connections only; no day is read until the first showEvent. The
// dataset belongs to the data module, so the window must not delete it.
TBanka_modul::TBanka_modul(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Banka_modul"));
    setWindowTitle(QStringLiteral("Banka"));
    tbanka = GlobalDataMod->ds(QStringLiteral("tbanka"));

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    // The object name is more than decoration: declareRights at the end of the constructor names
    // the buttons by the same strings.
    auto tool = [this, toolbar](const QString &name, const QString &text, const QString &hint = {}) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        toolbar->addWidget(b);
        return b;
    };
    ToolButton3 = tool(QStringLiteral("ToolButton3"), QStringLiteral("Bugüne Git..."));
    RzToolbarButton12 = tool(QStringLiteral("RzToolbarButton12"), QStringLiteral("<"), QStringLiteral("-1 Gün"));
    // Left empty, the box goes back to the day shown.
    NOWXEdit = new DateBox(DateRule{.caption = QStringLiteral("İşlem Tarihi"), .required = true,
                                    .defaultDate = [this] { return m_shownDay; }},
                           this);
    NOWXEdit->setObjectName(QStringLiteral("NOWX"));
    NOWXEdit->setToolTip(QStringLiteral(" İŞLEM TARİHİ "));
    toolbar->addWidget(NOWXEdit);
    RzToolbarButton5 = tool(QStringLiteral("RzToolbarButton5"), QStringLiteral(">"), QStringLiteral("+ 1 Gün"));
    toolbar->addSeparator();
    ToolButton13 = tool(QStringLiteral("ToolButton13"), QStringLiteral("Banka > Kasa"), QStringLiteral("F9: Kasaya Aktar"));
    toolbar->addSeparator();
    ToolButton5 = tool(QStringLiteral("ToolButton5"), QStringLiteral("Yeni Kayıt"));
    ToolButton6 = tool(QStringLiteral("ToolButton6"), QStringLiteral("Kaydet"));
    ToolButton8 = tool(QStringLiteral("ToolButton8"), QStringLiteral("iptal"));
    ToolButton7 = tool(QStringLiteral("ToolButton7"), QStringLiteral("Kayıt Sil"));
    ToolButton10 = tool(QStringLiteral("ToolButton10"), QStringLiteral("Kayıt Bul"), QStringLiteral("F3"));
    toolbar->addSeparator();
    ToolButton11 = tool(QStringLiteral("ToolButton11"), QStringLiteral("Raporlar"));
    ToolButton14 = tool(QStringLiteral("ToolButton14"), QStringLiteral("Çıkış"));
    Raporlar = new QMenu(this);
    ToolButton11->setMenu(Raporlar);
    ToolButton11->setPopupMode(QToolButton::InstantPopup);
    // Every report runs only with the report right, whichever way it was reached.
    const auto report = [](std::function<void()> run) {
        // The right is read when the action fires, not when the menu is built, so a right that
        // changes in between counts.
        return [run = std::move(run)] {
            if (Rights_banka.Repx)
                run();
        };
    };
    Raporlar->addAction(QStringLiteral("Günlük Rapor (Önizle)"), this, report([this] { dayReport(false); }));
    Raporlar->addAction(QStringLiteral("Günlük Rapor (Yazdır)"), this, report([this] { dayReport(true); }));
    Raporlar->addAction(QStringLiteral("Export (Günlük)"), this, report([this] { exportDay(); }));
    Raporlar->addSeparator();
    Raporlar->addAction(QStringLiteral("Banka Özet Rapor"), this, report([] {
                            WindowRegistry &registry = WindowRegistry::instance();
                            // The cast gives null both when the window has not been created and
                            // when it is of another type; either way the registry reports it
                            // instead of the options opening.
                            if (auto *options = qobject_cast<Ttarihx *>(registry.autoCreated(keys::Ttarihx.name())))
                                options->bankaOzetRaporu();
                            else
                                registry.reportNotAvailable(keys::Ttarihx);
                        }));
    Raporlar->addAction(QStringLiteral("Banka Hızlı Özet Rapor"), this,
                        report([] { WindowRegistry::instance().showOnDemand(keys::Tbanka_hizli_ozet); }));

    grdx1 = new EntryGrid(this);
    grdx1->setObjectName(QStringLiteral("grdx1"));
    grdx1->setDataset(tbanka);
    // The currencies "TL", "EURO", "USD" are stored as 1, 2, 3.
    QList<QPair<QString, QVariant>> currencies;
    for (int code = 1; code <= 3; ++code)
        currencies.append({bank_book::currencyName(code), code});
    // The BANKA list is a function that reads banka_secimi when called, so accounts refreshed by
    // tbankaYenile are offered without setting the columns again.
    grdx1->setColumns({
        {.field = QStringLiteral("FIS_NO"), .maxLength = 20},
        {.field = QStringLiteral("ISL_NO"), .maxLength = 20},
        // The firm's accounts, free text allowed.
        {.field = QStringLiteral("BANKA"), .maxLength = 63, .list = [this] { return banka_secimi; }},
        {.field = QStringLiteral("GIRIS"), .kind = EntryKind::Amount, .caption = QStringLiteral("Giriş")},
        {.field = QStringLiteral("GTIP"), .kind = EntryKind::Code, .codes = currencies},
        {.field = QStringLiteral("CIKIS"), .kind = EntryKind::Amount, .caption = QStringLiteral("Çıkış")},
        {.field = QStringLiteral("CTIP"), .kind = EntryKind::Code, .codes = currencies},
        {.field = QStringLiteral("ACIKLAMA"), .maxLength = 100},
    });
    // A new row started from the grid goes through the button's state and its click handler, so it
    // meets the same right check as a click on "Yeni Kayıt".
    grdx1->setNewRow([this] {
        if (ToolButton5->isEnabled())
            ToolButton5Click();
    }, ToolButton5);

    auto *totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("Panel2"));
    auto *totalsLayout = new QHBoxLayout(totals);
    totalsLayout->addWidget(totalsGroup(QStringLiteral("Günlük:"), Gunluk, totals));
    totalsLayout->addWidget(totalsGroup(QStringLiteral("Genel:"), Genel, totals));
    totalsLayout->addStretch();

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    KayitSayisi = new QLabel(status);
    Bugun = new QLabel(status);
    status->addWidget(KayitSayisi, 1);
    status->addWidget(Bugun, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(grdx1, 1);
    layout->addWidget(totals);
    layout->addWidget(status);

    connect(ToolButton3, &QToolButton::clicked, this, [this] { showDay(Clock::today()); });
    // The step is counted from the day shown and not from the text in the box: with 5 March shown,
    // "<" gives 4 March whatever is half typed there.
    connect(RzToolbarButton12, &QToolButton::clicked, this, [this] { showDay(NOWX().addDays(-1)); });
    connect(RzToolbarButton5, &QToolButton::clicked, this, [this] { showDay(NOWX().addDays(1)); });
    // Enter, leaving the box and a day picked in its calendar show the day.
    WindowKeys::keepEnterIn(NOWXEdit, "the day box: Enter shows the day typed");
    // Enter and then leaving the box can both fire this; the second time the day equals m_shownDay
    // and showDay returns early. A text that accept() refuses leads to no day change.
    connect(NOWXEdit, &QLineEdit::editingFinished, this, [this] {
        if (NOWXEdit->accept())
            showDay(NOWXEdit->date());
    });
    connect(ToolButton13, &QToolButton::clicked, this, &TBanka_modul::ToolButton13Click);
    connect(new QShortcut(Qt::Key_F9, this), &QShortcut::activated, this, &TBanka_modul::ToolButton13Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TBanka_modul::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TBanka_modul::ToolButton6Click);
    connect(ToolButton8, &QToolButton::clicked, this, [this] { grdx1->abandonRow(); });
    connect(ToolButton7, &QToolButton::clicked, this, &TBanka_modul::ToolButton7Click);
    pressedByKey(ToolButton5, Qt::Key_Insert);
    pressedByKey(ToolButton7, Qt::Key_Delete);
    connect(ToolButton10, &QToolButton::clicked, this, &TBanka_modul::ToolButton10Click);
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, this, &TBanka_modul::ToolButton10Click);
    connect(ToolButton14, &QToolButton::clicked, this, &QWidget::close);
    new WindowKeys(this, F12Key::Closes);
    WindowKeys::keepEscape(this, "a book: its grid's Esc closes the editor, then gives up the row being typed");
    TypedWork::declare(this, HoldsNoTypedWork{"a book: its grid posts the typed row when it closes, its boxes search"});
    new WindowDrag(this, {this, toolbar});
    resize(810, 514);
    ApplyStyleWidth(this);
    // The count follows the rows shown, however they came: the book's own
    // commands, a read put off until the typed row was posted, a long day.
    connect(tbanka, &QAbstractItemModel::modelReset, this, &TBanka_modul::updateCount);
    connect(tbanka, &QAbstractItemModel::rowsInserted, this, &TBanka_modul::updateCount);
    connect(tbanka, &QAbstractItemModel::rowsRemoved, this, &TBanka_modul::updateCount);
    connect(tbanka, &db::Dataset::counted, this, &TBanka_modul::updateCount);
    // The state matters as well as the rows: updateCount leaves out a row in Insert state, so
    // posting that row raises the count even when no row is inserted or removed.
    connect(tbanka, &db::Dataset::stateChanged, this, &TBanka_modul::updateCount);
    // Whoever writes the bank rows or accounts, the book follows once the
    // writer has committed; a row it posted itself only moves the totals.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        // Commits to other tables are ignored. The accounts table counts because its rows feed the
        // list of the BANKA cells.
        if (!c.wrote(QStringLiteral("banka")) && !c.wrote(QStringLiteral("Firma_Banka_Bilgileri")))
            return;
        if (c.onlyBy(tbanka))
            GunlukAltToplam(1);
        else
            tbankaYenile();
    });
    declareRights(this, {
                            {"ToolButton5", &Rights_banka, &ModuleRights::Insx},
                            {"ToolButton7", &Rights_banka, &ModuleRights::Delx},
                            {"ToolButton11", &Rights_banka, &ModuleRights::Repx},
                        });
}

TBanka_modul::~TBanka_modul() = default;

// Once a day is loaded, that day wins over the box, so the totals, the report and the cash
// transfer concern the rows in the grid even while another date is being typed. The box is read
// only before the first load.
QDate TBanka_modul::NOWX() const
{
    return m_shownDay.isValid() ? m_shownDay : NOWXEdit->date();
}

// May run while the book is closed, since the notifier stays connected: datasets that are not open
// are skipped, and GunlukAltToplam returns on m_open. Only the account texts are then read again.
void TBanka_modul::tbankaYenile()
{
    if (tbanka->isOpen())
        tbanka->refresh();
    db::Dataset *tanim = GlobalDataMod->ds(QStringLiteral("tbanka_tanim"));
    if (tanim->isOpen())
        tanim->refresh();
    banka_secimi = bank_accounts::accountTexts();
    GunlukAltToplam(1);
}

// Starts the reads and returns at once; the labels show the counting text until a result arrives.
// Pass 1 when stored rows may have changed, and 0 when only the day did, as the overall figures do
// not depend on it.
void TBanka_modul::GunlukAltToplam(int prmx)
{
    if (!m_open)
        return;
    const auto readBeside = [](db::BackgroundRead &read, QLabel *labels[3][3], const QDate &day) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                labels[r][c]->setText(db::countingText());
        // The read outlives this call, so the day is captured by value. labels is a pointer to the
        // window's member array, not a copy of it, so the callback needs the window to exist.
        read.start([day] { return bank_book::totals(day); },  // beside
                   [labels](const std::optional<bank_book::Totals> &t) { showTotals(labels, t); });
    };
    // The daily and the overall read each have their own BackgroundRead, so a change of day can
    // restart the first without touching the second.
    readBeside(m_dayTotals, Gunluk, NOWX());
    // The invalid QDate stands for "no single day" and gives the overall totals.
    if (prmx == 1)
        readBeside(m_allTotals, Genel, QDate());
}

// The first show, and the first after a close, loads today and the grid layout. A show while the
// book is open, such as after being hidden, keeps the day and rows and only sets the focus.
void TBanka_modul::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_open) {
        grdx1->setFocus();  // typing starts in the book each time it is shown
        return;
    }
    applyGridSettings(grdx1);
    banka_secimi = bank_accounts::accountTexts();
    {
        // Setting the box must not start a day change of its own; loadDay below reads the day.
        const QSignalBlocker quiet(NOWXEdit);
        NOWXEdit->setDate(Clock::today());
    }
    loadDay(Clock::today());
    // The default layout goes first and the stored one over it; the other way round the defaults
    // would wipe out the user's columns.
    GridLayoutStore::apply(grdx1, kColumns);
    gridLayouts().load(grdx1, kGridSection);
    grdx1->focusField(QStringLiteral("FIS_NO"));
    // Must come before the totals are asked for, because GunlukAltToplam returns at once while
    // m_open is false.
    m_open = true;
    GunlukAltToplam(1);
    Bugun->setText(formatDateTime(QStringLiteral("dd mmmm yyyy dddd"), Clock::today()));
    grdx1->setFocus();
}

// A typed row that cannot be settled keeps the window open, and nothing has been saved or closed
// by then.
void TBanka_modul::closeEvent(QCloseEvent *event)
{
    if (!postPending()) {
        event->ignore();
        return;
    }
    IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    ini.writeInteger(QStringLiteral("banka"), QStringLiteral("banka_he"), height());
    ini.writeInteger(QStringLiteral("banka"), QStringLiteral("banka_we"), width());
    // The layout is saved before the datasets are closed below, while the grid still shows the
    // columns of an open one.
    if (tbanka->isOpen())
        gridLayouts().save(grdx1, kGridSection);
    // Cleared before the datasets close, so a change notice that comes after this starts no totals
    // for a closed book.
    m_open = false;
    // Takes back the day that loadDay set for rows typed without a date; tbanka lives on in the
    // data module after the window closes.
    tbanka->setParam(QStringLiteral("NOWX"), QVariant());
    // The list goes beyond the grid's own dataset: sql_rap, loaded by the search and the daily
    // report, is closed too, so no other user of these four may expect them to stay open once the
    // book closes.
    for (const char *name : {"tbanka", "tbanka_tanim", "sql_rap", "sql_ozet"})
        GlobalDataMod->ds(QLatin1String(name))->close();
    QWidget::closeEvent(event);
}

void TBanka_modul::showDay(const QDate &day)
{
    // The row being typed is saved (an untouched new row dropped) before
    // another day is shown; refused, the day stays.
    const QSignalBlocker quiet(NOWXEdit);
    // postPending comes last in the condition, so a typed row is not settled when there is no day
    // to go to. On refusal the box is put back: with 5 March shown and 6 March typed, a row that
    // cannot be posted returns it to 5 March.
    if (!m_open || !day.isValid() || day == m_shownDay || !postPending()) {
        NOWXEdit->setDate(m_open ? m_shownDay : day);
        return;
    }
    NOWXEdit->setDate(day);
    loadDay(day);
    // A negative current row, as on a day without rows, is raised to 0 before the index is asked
    // for.
    grdx1->setCurrentIndex(
        tbanka->index(qMax(tbanka->currentRow(), 0), tbanka->fieldIndex(QStringLiteral("FIS_NO"))));
    grdx1->setFocus();
    // Another day leaves the overall figures as they are, so only the daily ones are read.
    GunlukAltToplam(0);
}

// Does not settle the typed row, set the box or start the totals; the callers do that around it.
// showDay therefore calls postPending before coming here.
void TBanka_modul::loadDay(const QDate &day)
{
    bank_book::loadDay(*tbanka, day);
    // A row typed without a date takes the day shown.
    tbanka->setParam(QStringLiteral("NOWX"), day);
    m_shownDay = day;
}

// False means the row being typed could not be settled, and the caller must stop: closing,
// changing the day, the cash transfer and the search all depend on it.
bool TBanka_modul::postPending()
{
    return grdx1->settleRow();
}

void TBanka_modul::updateCount()
{
    // A long day is counted beside the window: its counted() comes back here.
    if (tbanka->isOpen() && !tbanka->isCounted()) {
        KayitSayisi->setText(QStringLiteral("Kayit Sayisi : ") + db::countingText());
        return;
    }
    // The stored rows: a new row is not one until it is posted.
    const int rows = tbanka->isOpen() ? tbanka->count() - (tbanka->state() == db::Dataset::Insert ? 1 : 0) : 0;
    KayitSayisi->setText(QStringLiteral("Kayit Sayisi : %1").arg(rows));
}

// The right is checked here as well as on the button, because the grid's new row function calls
// this directly. The focus moves only if a row was really added.
void TBanka_modul::ToolButton5Click()
{
    if (!Rights_banka.Insx || !grdx1->appendRow())
        return;
    grdx1->focusField(QStringLiteral("FIS_NO"));
}

// The open cell editor is committed first, or the save would miss what is still being typed in it.
// If the editor refuses its text, nothing is saved and the result is false.
bool TBanka_modul::ToolButton6Click()
{
    return grdx1->commitEditor() && row_commands::save(*tbanka);
}

void TBanka_modul::ToolButton7Click()
{
    // What the editor holds is dropped: the row is deleted as stored, a
    // new row not yet saved only given up.
    if (!Rights_banka.Delx)
        return;
    // Must be read before abandonRow, which gives up the new row and ends the Insert state. Read
    // afterwards, it would be false, and the user would be asked to delete a stored row instead.
    const bool inserting = tbanka->state() == db::Dataset::Insert;
    grdx1->abandonRow();
    if (inserting || !row_commands::removeAsked(*tbanka))
        return;
    // A deleted row changes the daily and the overall figures alike, hence 1.
    GunlukAltToplam(1);
}

// Moves the current row to the cash book in three steps: settle the typed row, let the dialog show
// the prepared transfer, then post what the dialog holds. Without a current row, or when no
// transfer can be prepared, no dialog opens.
void TBanka_modul::ToolButton13Click()
{
    if (!postPending() || tbanka->isEmpty() || tbanka->currentRow() < 0)
        return;
    // Kept from before the dialog: exec() runs an event loop, and a refresh in that time could
    // change the current row. The posting must concern the row the transfer was prepared from.
    const int recId = tbanka->value(QStringLiteral("REC_ID")).toInt();
    const std::optional<bank_book::CashTransfer> preset = bank_book::prepareCashTransfer(recId, NOWX());
    if (!preset)
        return;
    if (!banka_2_kasa)
        banka_2_kasa = new Tbanka_2_kasa(this);
    // The dialog is kept between uses, so each transfer has to be set anew or the previous one
    // would show.
    banka_2_kasa->setTransfer(*preset);
    banka_2_kasa->exec();
    // The row marked as moved comes in through the change notice.
    if (banka_2_kasa->drm == 1)
        bank_book::postCashTransfer(recId, banka_2_kasa->transfer());
}

void TBanka_modul::ToolButton10Click()
{
    if (!postPending())
        return;
    WindowRegistry &registry = WindowRegistry::instance();
    contracts::Tfrm_banka_bul *search = registry.onDemand(keys::Tfrm_banka_bul);
    if (!search)
        return;
    // The search window works on sql_rap and is kept after its first use, so the dataset is opened
    // here, with an empty condition, before each run.
    bank_search::open(*GlobalDataMod->ds(QStringLiteral("sql_rap")), {});
    registry.runKeptModal(WindowRegistry::widgetOf(search));
    if (!search->BankaBulDrm)
        return;
    // The day has to be loaded first, because tbanka holds the rows of one day only. If that day
    // is already shown, showDay returns early and the loop still looks for the row.
    showDay(search->BankaBulTarih);
    // Without a matching REC_ID the loop ends and the current row stays where showDay left it.
    for (int row = 0; row < tbanka->count(); ++row)
        if (tbanka->value(row, QStringLiteral("REC_ID")).toInt() == search->BankaBulRecID) {
            tbanka->setCurrentRow(row);
            break;
        }
}

// The day is loaded a second time, into sql_rap, so laying out the report moves neither the
// current row nor the state of the grid's tbanka.
report::Document TBanka_modul::gunlukRapor()
{
    db::Dataset *rap = GlobalDataMod->ds(QStringLiteral("sql_rap"));
    bank_book::loadDay(*rap, NOWX());
    report::Report r;
    r.title = QStringLiteral("Banka Günlük Rapor");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = report::PageSetup::Orientation::Landscape;
    report::Band &title = r.band(report::BandType::Title);
    title.height = 40;
    cash_reports::centredTitle(title, QStringLiteral("BANKA GÜNLÜK RAPOR  ") + shortDate(NOWX()), 8,
                               QStringLiteral("Baslik"));
    struct Column {
        const char *field;
        const char *caption;
        double width;
        bool amount;
    };
    // The widths are the report's own and do not follow the grid. xx1 and xx2 stand where the grid
    // has GTIP and CTIP, and must be fields of the rows that bank_book::loadDay reads.
    const Column columns[] = {
        {"FIS_NO", "Fiş No", 70, false},   {"ISL_NO", "İşlem No", 70, false},
        {"BANKA", "Banka", 200, false},    {"GIRIS", "Giriş (Yatırılan)", 100, true},
        {"xx1", "Tür", 40, false},         {"CIKIS", "Çıkış (Çekilen)", 100, true},
        {"xx2", "Tür", 40, false},         {"ACIKLAMA", "Açıklama", 400, false},
    };
    report::Band &header = r.band(report::BandType::ColumnHeader);
    header.height = 20;
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    double left = 0;
    for (const Column &c : columns) {
        auto &caption = header.addLabel(QString::fromUtf8(c.caption), left, 2, c.width);
        auto &data = detail.addData(QLatin1String(c.field), left, 0, c.width, 17, QLatin1String(c.field));
        if (c.amount) {
            caption.alignment = Qt::AlignRight;
            data.alignment = Qt::AlignRight;
        }
        // The 4 is the gap between columns: they start at 0, 74, 148, 352, 456, 500, 604 and 648,
        // and the last ends at 1048. A wider column pushes all those after it to the right.
        left += c.width + 4;
    }
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 80;
    const QString rows[] = {QStringLiteral("Giriş"), QStringLiteral("Çıkış"), QStringLiteral("Kalan")};
    const QString currencies[] = {QStringLiteral("Tl"), QStringLiteral("Euro"), QStringLiteral("Usd")};
    for (int c = 0; c < 3; ++c)
        summary.addLabel(currencies[c], 80 + c * 130, 2, 120).alignment = Qt::AlignRight;
    // Read here: the footer may still be counting.
    const bank_book::Totals day = bank_book::totals(NOWX()).value_or(bank_book::Totals{});
    for (int row = 0; row < 3; ++row) {
        // The rows start at 20, 38 and 56, so the last label, 17 high, ends at 73 within the
        // band's 80. The Euro rest, row 2 and c 1, is named Gunluk21 and stands at 210, 56.
        summary.addLabel(rows[row], 0, 20 + row * 18, 70);
        for (int c = 0; c < 3; ++c)
            summary.addLabel(figureText(day, row, c), 80 + c * 130, 20 + row * 18, 120,
                             17, QStringLiteral("Gunluk%1%2").arg(row).arg(c))
                .alignment = Qt::AlignRight;
    }
    report::ModelRowSource source(rap, rap->fieldNames());
    // The layout reads its rows through the source, so it has to be finished before rap is closed.
    const report::Document document = r.layout(source);
    rap->close();
    return document;
}

void TBanka_modul::dayReport(bool print)
{
    const report::Document document = gunlukRapor();
    if (print)
        report::print(document);
    else
        report::preview(document, this);
}

// Unlike the printed report, this exports the grid's own dataset with the columns visible at the
// moment.
void TBanka_modul::exportDay()
{
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(tbanka, dataexport::visibleColumns(*grdx1));
    dialog->execute();
    // The dialog comes from the data module and outlasts this call; without this it would keep
    // hold of tbanka and the book's columns.
    dialog->clearDataset();
}

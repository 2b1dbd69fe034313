// The cheque-tracking window; see cekformu.h.
#include "cheques/ui/cekformu.h"

#include "cheques/cheque_reports.h"
#include "cheques/ui/cheque_ui.h"
#include "core/contracts/cek.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using cheques::Kind;

namespace {

// Takes a date column either as a real date or as ISO text, such as 2024-03-15. A null or
// unreadable value gives an invalid QDate, which the caller must be ready for.
QDate dayOf(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString(), Qt::ISODate);
}

// The key under which a page's column layout is kept. closeEvent saves with it and showEvent lays
// out with it, so both must use the same name or the user's widths are lost.
QString gridSection(Kind kind)
{
    return kind == Kind::Firm ? QStringLiteral("GridFirmaCek") : QStringLiteral("GridMusteriCek");
}

// Each page's columns in their order, widths in characters (the captions
// are the list's own); whole captions, the amount and dates in sight.
QList<GridColumnLayout> pageColumns(Kind kind)
{
    const auto col = [](const char *field, int width) { return GridColumnLayout{QLatin1String(field), width, {}}; };
    // The firm's list has 10 columns, the customers' 16. The state column is CEK_DURUMU in the
    // first and CEK_DURUM in the second; a field added here must be spelled as in its own dataset.
    if (kind == Kind::Firm)
        return {col("KAYIT_TARIHI", 11), col("VADE_TARIHI", 11), col("CEK_TUTARI", 12), col("PARATURU", 4),
                col("CEKI_ALAN", 22),    col("BANKA_ADI", 16),   col("BANKA_SUBESI", 14), col("HESAP_NUMARASI", 15),
                col("CEK_NUMARASI", 13), col("CEK_DURUMU", 17)};
    return {col("KAYIT_TARIHI", 11), col("VADE_TARIHI", 11),  col("CEK_TUTARI", 12),   col("PARATURU", 4),
            col("HESAPSAHIBI", 20),  col("BANKASI", 16),      col("SUBESI", 14),       col("HESAPNO", 15),
            col("CEK_NUMARASI", 13), col("CEK_DURUM", 17),    col("CIRO_EDEN", 18),    col("KIME_CIRO", 18),
            col("TAHSIL_BANKA", 18), col("TAHSIL_SUBE", 18),  col("KESIDECI", 18),     col("CEK_TAKIP_NO", 13)};
}

// The name is joined straight onto AppDir, which therefore has to end with a separator.
IniFile programSettings() { return IniFile(AppDir + QStringLiteral("Ayarlar.ini")); }

// The row colours of a page, decided for each cell painted; the selected
// cell keeps the grid's own.
class ChequeRowDelegate : public QStyledItemDelegate {
public:
    // The window is borrowed for its colours and the colouring switch. The parent, which is the
    // grid, owns the delegate.
    ChequeRowDelegate(Tcekformu *window, Kind kind, QObject *parent)
        : QStyledItemDelegate(parent), m_window(window), m_kind(kind)
    {
    }

protected:
    // Runs for each cell, but decides by the state and due date of the row, so all cells of a row
    // get the same colours. Each early return leaves the look set by the base class.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_window->colouring() || (option->state & QStyle::State_Selected))
            return;
        // The row is read by field name, which needs the Dataset itself; with another model
        // between it and the grid, the cast gives null and no colours are set.
        const auto *list = qobject_cast<const db::Dataset *>(index.model());
        if (!list)
            return;
        // Today's date is taken at painting time, so a window left open past midnight colours by
        // the new day once it is repainted.
        const std::optional<cheques::CellColours> c = cheques::colourOf(
            m_kind, m_window->coloursOf(m_kind),
            list->value(index.row(), cheques::book(m_kind).stateColumn).toString(),
            dayOf(list->value(index.row(), QStringLiteral("VADE_TARIHI"))), Clock::today());
        if (!c)
            return;
        option->backgroundBrush = c->background;
        option->palette.setColor(QPalette::Text, c->text);
    }

private:
    Tcekformu *m_window;
    Kind m_kind;
};

} // namespace

// The firm's page is element 0 and the customers' element 1. active(), coloursOf(), showPage(),
// the event filter and the stacked widget's order all rest on this.
Tcekformu::Tcekformu(QWidget *parent)
    : QWidget(parent), page{Page{.kind = Kind::Firm}, Page{.kind = Kind::Customer}}
{
    setObjectName(QStringLiteral("cekformu"));
    setWindowTitle(QStringLiteral("Çek Takibi"));
    firmToggle = namedButton(this, QStringLiteral("FirmaCekTakibi"), QStringLiteral("Firma Çek Takibi"));
    customerToggle = namedButton(this, QStringLiteral("MusteriCekTakibi"), QStringLiteral("Müşteri Çek Takibi"));
    // A button group is exclusive by default, so one of the two toggles is down at any time;
    // active() reads the page from that.
    auto *group = new QButtonGroup(this);
    for (QPushButton *b : {firmToggle, customerToggle}) {
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        group->addButton(b);
    }
    // Matches the stacked widget, which starts on the first page added, the firm's.
    firmToggle->setChecked(true);
    auto *dikkat = namedButton(this, QStringLiteral("Dikkat"), QStringLiteral("Dikkat !"));
    auto *cikis = namedButton(this, QStringLiteral("Cikis"), QStringLiteral("ÇIKIŞ [F12]"));
    for (QPushButton *b : {dikkat, cikis})
        b->setFocusPolicy(Qt::NoFocus);
    auto *top = new QHBoxLayout;
    top->addWidget(firmToggle);
    top->addWidget(customerToggle);
    top->addStretch(1);
    top->addWidget(dikkat);
    top->addWidget(cikis);

    pages = new QStackedWidget(this);
    for (Page &p : page) {
        // Has to come before addWidget, as it is buildPage that creates p.page.
        buildPage(p);
        pages->addWidget(p.page);
    }
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    // A label has no double-click signal; eventFilter catches the event and runs the reminder
    // report.
    Label7->installEventFilter(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label5);
    bottom->addStretch(1);
    bottom->addWidget(Label7);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages, 1);
    layout->addLayout(bottom);

    // Connected to clicked rather than toggled, so the setChecked call inside showPage does not
    // start it again.
    connect(firmToggle, &QPushButton::clicked, this, [this] { showPage(Kind::Firm); });
    connect(customerToggle, &QPushButton::clicked, this, [this] { showPage(Kind::Customer); });
    connect(cikis, &QPushButton::clicked, this, &QWidget::close);
    connect(dikkat, &QPushButton::clicked, this, [] {
        prompt::messageDlg(
            QStringLiteral("\r\nBu modül, eski sürüm ile uyumluluk için bulunmaktadır.\r\n\r\nYeni çek girişlerinizi, Cari "
                           "menüsünde bulunan VADELİ CARİ HAREKETİ bölümüne girebilirsiniz. Eğer, cari bağıntısız çek "
                           "takibi yapılacak ise, bu modül yine kullanılabilir."),
            prompt::DlgType::Information);
    });
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's search"});
    new WindowDrag(this, {this, Label5, Label7});
    // Cheques written anywhere (an entry window, a state change, a delete,
    // another window) are read again here, the current cheque kept.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &changes) {
        // Until showEvent has opened the lists, and again after closeEvent, there is nothing to
        // refresh; the next showing opens them afresh.
        if (!FDRM)
            return;
        bool any = false;
        // One commit may touch both books, or neither. Each page looks for its own table, and the
        // counts are renewed once after both.
        for (Page &p : page)
            if (changes.wrote(cheques::book(p.kind).table)) {
                p.list->refresh();
                any = true;
            }
        if (any)
            refreshCounts();
    });
    resize(900, 560);
    // The same names on both pages.
    declareRights(this, {
                            {"YeniCek", &Rights_cek, &ModuleRights::Insx},
                            {"CekDuzenle", &Rights_cek, &ModuleRights::Updx},
                            {"CekSil", &Rights_cek, &ModuleRights::Delx},
                            {"Raporlar", &Rights_cek, &ModuleRights::Repx},
                        });
}

// Fills in one Page from its kind, which must already be set. Both pages come from this code, so a
// difference between the books is either a test of firm here or something looked up by p.kind in
// the cheques functions.
void Tcekformu::buildPage(Page &p)
{
    const bool firm = p.kind == Kind::Firm;
    p.page = new QWidget(this);
    p.page->setObjectName(firm ? QStringLiteral("FIRMA") : QStringLiteral("MUSTERI"));
    p.list = GlobalDataMod->ds(cheques::book(p.kind).dataset);
    // The buttons become children of p.page, so this cannot be called before the page widget
    // exists.
    const auto button = [&p](const QString &name, const QString &text, const QString &hint) {
        QPushButton *b = namedButton(p.page, name, text);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    p.yeni = button(QStringLiteral("YeniCek"), QStringLiteral("Yeni Çek"), QStringLiteral("Kısayol : F2"));
    p.duzenle = button(QStringLiteral("CekDuzenle"), QStringLiteral("Çek Düzenle"), QStringLiteral("Kısayol : F5"));
    p.sil = button(QStringLiteral("CekSil"), QStringLiteral("Çek Sil"), QStringLiteral("Kısayol : F9"));
    // The page shown has the keys.
    pressedByKey(p.yeni, Qt::Key_F2);
    pressedByKey(p.duzenle, Qt::Key_F5);
    pressedByKey(p.sil, Qt::Key_F9);
    p.raporlar = button(QStringLiteral("Raporlar"), QStringLiteral("Raporlar"), QString());
    auto *ilk = button(QStringLiteral("Ilk"), QStringLiteral("<"), QStringLiteral("İlk Kayıt"));
    auto *onceki = button(QStringLiteral("Onceki"), QStringLiteral("<<"), QStringLiteral("Önceki Kayıt"));
    auto *sonraki = button(QStringLiteral("Sonraki"), QStringLiteral(">>"), QStringLiteral("Sonraki Kayıt"));
    auto *son = button(QStringLiteral("Son"), QStringLiteral(">"), QStringLiteral("Son Kayıt"));
    p.fields = new QComboBox(p.page);
    p.fields->setObjectName(firm ? QStringLiteral("SearhFields1") : QStringLiteral("SearhFields2"));
    p.fields->addItems(cheques::searchFieldNames(p.kind));
    p.text = new QLineEdit(p.page);
    p.text->setObjectName(firm ? QStringLiteral("SearhText1") : QStringLiteral("SearhText2"));
    p.start = namedDateBox(p.page, firm ? QStringLiteral("fbatar") : QStringLiteral("mbatar"),
                           DateRule{.caption = QStringLiteral("Vade Tarihi [Başlangıç]")});
    p.end = namedDateBox(p.page, firm ? QStringLiteral("fbitar") : QStringLiteral("mbitar"),
                         DateRule{.caption = QStringLiteral("Vade Tarihi [Bitiş]")});
    // Disabled to match the operator box, which starts on its empty entry; choosing an operator
    // enables them.
    for (DateBox *d : {p.start, p.end}) {
        d->setDate(Clock::today());
        d->setEnabled(false);
    }
    p.op = new QComboBox(p.page);
    p.op->setObjectName(firm ? QStringLiteral("ftsec") : QStringLiteral("mtsec"));
    // The position in this list is the value: search() casts it to cheques::DateOperator, and the
    // handler below treats 1 as the range with two dates. Reordering the entries changes what they
    // mean.
    p.op->addItems({QString(), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral("<")});
    p.run = button(QStringLiteral("Sorgula"), QStringLiteral("Sorgula"),
                   QStringLiteral("Sorgu Çalıştır [F11, Enter]\nEsc : Yeni Sorgu"));
    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{p.yeni, p.duzenle, p.sil, p.raporlar, ilk, onceki, sonraki, son})
        bar->addWidget(w);
    bar->addWidget(new QLabel(QStringLiteral("Sorgula :"), p.page));
    for (QWidget *w : std::initializer_list<QWidget *>{p.fields, p.text, p.start, p.end, p.op, p.run})
        bar->addWidget(w);

    p.grid = new QTableView(p.page);
    p.grid->setObjectName(firm ? QStringLiteral("GridFirmaCek") : QStringLiteral("GridMusteriCek"));
    p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.grid->setAlternatingRowColors(true);
    // setItemDelegate does not take ownership, so the grid is passed as the parent to have the
    // delegate deleted with it.
    p.grid->setItemDelegate(new ChequeRowDelegate(this, p.kind, p.grid));
    p.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    p.grid->horizontalHeader()->setSectionsClickable(true);
    p.grid->horizontalHeader()->setSortIndicatorShown(true);
    bindGrid(p.grid, p.list);
    p.memo = new QPlainTextEdit(p.page);
    p.memo->setObjectName(QStringLiteral("AktifCekAciklamasi"));
    p.memo->setReadOnly(true);
    p.memo->setMaximumHeight(60);
    auto *layout = new QVBoxLayout(p.page);
    layout->addLayout(bar);
    layout->addWidget(p.grid, 1);
    layout->addWidget(new QLabel(QStringLiteral("Aktif Çek Açıklaması"), p.page));
    layout->addWidget(p.memo);

    // The handlers below run long after this call, so they keep a pointer to the Page. It stays
    // valid because the Page sits in the window's own array, which does not move.
    Page *pp = &p;
    p.states = stateMenu(p.kind, this, [this, pp](const QString &state, bool posts) { changeState(*pp, state, posts); });
    // As in the due lists, the position is in viewport coordinates and is mapped from there.
    connect(p.grid, &QWidget::customContextMenuRequested, this,
            [pp](const QPoint &at) { pp->states->popup(pp->grid->viewport()->mapToGlobal(at)); });
    // Keeps the note below the grid in step with the current cheque.
    connect(p.list, &db::Dataset::currentRowChanged, this,
            [pp] { pp->memo->setPlainText(pp->list->value(QStringLiteral("ACIKLAMA")).toString()); });
    // A reset can replace the rows without a change of current row being announced, so the note is
    // read again then too; otherwise it could show the text of a cheque no longer there.
    connect(p.list, &QAbstractItemModel::modelReset, this,
            [pp] { pp->memo->setPlainText(pp->list->value(QStringLiteral("ACIKLAMA")).toString()); });
    p.reports = new QMenu(p.raporlar);
    p.reports->setObjectName(firm ? QStringLiteral("FirmaRaporMenu") : QStringLiteral("MusteriRaporMenu"));
    p.reports->addAction(QStringLiteral("Tümünü Raporla"), this, [this, pp] { reportAll(*pp); });
    p.reports->addSeparator();
    // The same report as the other due reports, with 0 days added to today.
    p.reports->addAction(QStringLiteral("Bu Gün Vadesi Dolan Çekler"), this,
                         [this, pp] { reportDue(*pp, 0, QStringLiteral("\r\nVadesi Dolan Çek Bulunamadı.")); });
    p.reports->addAction(QStringLiteral("Uyarı Sistemine Göre Vadesi Dolan Çekler"), this, [this, pp] { reportReminder(*pp); });
    p.reports->addAction(QStringLiteral("X Gün Sonra Vadesi Dolanlar"), this, [this, pp] { reportDaysAhead(*pp); });
    p.reports->addSeparator();
    p.reports->addAction(QStringLiteral("Özel Rapor"), this, [this, pp] { reportCustom(*pp); });
    p.reports->addSeparator();
    p.reports->addAction(QStringLiteral("Veri Aktar (Export)"), this, [this, pp] { exportList(*pp); });
    p.raporlar->setMenu(p.reports);
    // These three take no page and work on active(), which is the page whose button or key was
    // pressed, the other one being hidden.
    connect(p.yeni, &QPushButton::clicked, this, &Tcekformu::newCheque);
    connect(p.duzenle, &QPushButton::clicked, this, &Tcekformu::editCheque);
    connect(p.sil, &QPushButton::clicked, this, &Tcekformu::deleteCheque);
    // Goes by the button's state, so a double click opens nothing that the button itself would
    // refuse.
    connect(p.grid, &QAbstractItemView::doubleClicked, this, [pp, this] {
        if (pp->duzenle->isEnabled())
            editCheque();
    });
    connect(ilk, &QPushButton::clicked, this, [pp] { pp->list->first(); });
    connect(onceki, &QPushButton::clicked, this, [pp] { pp->list->prior(); });
    connect(sonraki, &QPushButton::clicked, this, [pp] { pp->list->next(); });
    connect(son, &QPushButton::clicked, this, [pp] { pp->list->last(); });
    connect(p.run, &QPushButton::clicked, this, [this, pp] { search(*pp); });
    // textEdited comes from the user's typing alone, not from clear(), so clearSearch does not set
    // off a second search. Searching at each keystroke depends on the setting.
    connect(p.text, &QLineEdit::textEdited, this, [this, pp] {
        if (settings().flag(u"CheckBox3"))
            search(*pp);
    });
    // activated is emitted for a choice by the user, not for setCurrentIndex, so showEvent can
    // restore the saved field without moving the focus.
    connect(p.fields, &QComboBox::activated, this, [pp] { pp->text->setFocus(); });
    // Entry 0 disables both dates, 1 (the range) enables both, and 2 and 3 compare with the start
    // date alone.
    connect(p.op, &QComboBox::currentIndexChanged, this, [pp](int op) {
        pp->start->setEnabled(op != 0);
        pp->end->setEnabled(op == 1);
        if (op != 0)
            pp->start->setFocus();
    });
    connect(p.grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, pp](int c) { sortBy(*pp, c); });
    // Each page has its own F11. A shortcut does not fire while its parent widget is hidden, so
    // the two do not compete.
    connect(new QShortcut(QKeySequence(Qt::Key_F11), p.page), &QShortcut::activated, this, [this, pp] { search(*pp); });
    for (QWidget *w : std::initializer_list<QWidget *>{p.text, p.start, p.end})
        w->installEventFilter(this);
    WindowKeys::escapeStartsNewSearch(p.text, [this, pp] { clearSearch(*pp); });
}

void Tcekformu::reportAll(Page &p)
{
    if (!Rights_cek.Repx)
        return;
    // Whether the list has rows is passed in; when no document comes back, no preview opens.
    const std::optional<report::Document> doc = cheque_reports::allReport(p.kind, !p.list->isEmpty());
    if (!doc)
        return;
    // Left open beside the window.
    auto *preview = new report::PreviewDialog(*doc, this);
    // The preview is a child of this window, which outlives it. Without the attribute, closed
    // previews would pile up until the window itself is destroyed.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setModal(false);
    preview->show();
}

// Reports the cheques due on the day that lies the given number of days from today: on 10 March, 3
// days means 13 March. The message goes to dueReport for the case that nothing is due.
void Tcekformu::reportDue(Page &p, int days, const QString &emptyMessage)
{
    if (!Rights_cek.Repx)
        return;
    if (const std::optional<report::Document> doc =
            cheque_reports::dueReport(p.kind, Clock::today().addDays(days), emptyMessage))
        report::preview(*doc, this);
}

void Tcekformu::reportReminder(Page &p)
{
    // The days come with the row colours, which showEvent loads; the reminder report and the due
    // counts in Label7 thus use the same number.
    reportDue(p, p.colours.reminderDays, QStringLiteral("\r\nUyarı Sistemine Göre Vadesi Dolan Çek Bulunamadı."));
}

// Proposes the reminder days and reports for the number entered. Cancelling the box does not
// cancel the report: with a proposal of 5, whatever had been typed is dropped and the report runs
// for 5 days.
void Tcekformu::reportDaysAhead(Page &p)
{
    if (!Rights_cek.Repx)
        return;
    const QString proposal = QString::number(p.colours.reminderDays);
    QString answer = proposal;
    if (!prompt::inputBox(QStringLiteral("Rakam Giriniz"),
                          QStringLiteral("Vadesinin dolmasına kaç gün\rkalan çekleri raporlamak istersiniz."), answer))
        answer = proposal;
    reportDue(p, cheque_reports::daysOf(answer), QStringLiteral("\r\nVadesi Dolan Çek Bulunamadı."));
}

// The two dialogs are obtained differently: the firm's through onDemand, the customers' through
// autoCreated, where a null leads to the registry's message.
void Tcekformu::reportCustom(Page &p)
{
    if (!Rights_cek.Repx)
        return;
    WindowRegistry &r = WindowRegistry::instance();
    if (p.kind == Kind::Firm) {
        if (contracts::CekOzelRapor *dialog = r.onDemand(keys::Tfirma_raporozel))
            dialog->runCustomReport();
    } else if (contracts::CekOzelRapor *dialog = r.autoCreated(keys::Tmusteri_raporozel)) {
        dialog->runCustomReport();
    } else {
        r.reportNotAvailable(keys::Tmusteri_raporozel);
    }
}

void Tcekformu::exportList(Page &p)
{
    if (!Rights_cek.Repx)
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(p.list, dataexport::visibleColumns(*p.grid));
    dialog->execute();
}

// The toggles decide which page is active, not the stacked widget, so they have to be set before
// anything that calls this.
Tcekformu::Page &Tcekformu::active()
{
    return page[customerToggle->isChecked() ? 1 : 0];
}

// Chosen by kind and not by the page in view, as each grid's delegate paints with the colours of
// its own book.
const cheques::RowColours &Tcekformu::coloursOf(Kind kind) const
{
    return page[kind == Kind::Firm ? 0 : 1].colours;
}

// Brings a kept window up to date. The colours are loaded before refreshCounts, which needs their
// reminder days, and the columns are laid out after the lists are open, as opening brings the
// columns.
void Tcekformu::showEvent(QShowEvent *event)
{
    IniFile ini = programSettings();
    page[0].fields->setCurrentIndex(ini.readInteger(QStringLiteral("CEK"), QStringLiteral("SearhFields1"), 0));
    page[1].fields->setCurrentIndex(ini.readInteger(QStringLiteral("CEK"), QStringLiteral("SearhFields2"), 0));
    for (Page &p : page) {
        applyGridSettings(p.grid);
        refreshStateMenu(p.states, p.kind);
        p.colours = cheques::rowColours(p.kind);
        p.list->open();
    }
    // Set once both lists are open: from here on the change notices refresh them and a click on a
    // header sorts.
    FDRM = true;
    refreshCounts();
    for (Page &p : page)
        layoutColumns(p.grid, pageColumns(p.kind), gridSection(p.kind));
    QWidget::showEvent(event);
}

// Stores the search fields and column layouts, then closes the lists. Each layout is saved before
// its list is closed, while the columns are still in the grid.
void Tcekformu::closeEvent(QCloseEvent *event)
{
    IniFile ini = programSettings();
    ini.writeInteger(QStringLiteral("CEK"), QStringLiteral("SearhFields1"), page[0].fields->currentIndex());
    ini.writeInteger(QStringLiteral("CEK"), QStringLiteral("SearhFields2"), page[1].fields->currentIndex());
    for (Page &p : page) {
        gridLayouts().save(p.grid, gridSection(p.kind));
        p.list->close();
    }
    // Cleared so that commits made while the window is closed do not refresh closed lists.
    FDRM = false;
    QWidget::closeEvent(event);
}

// Serves Label7's double click and the keys of the search text and date boxes on both pages. True
// means the key is used up and does not reach the box.
bool Tcekformu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label7 && event->type() == QEvent::MouseButtonDblClick) {
        reportReminder(active());
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The filtered boxes are children of their page widget, so the parent tells which page the key
    // belongs to.
    Page &p = watched->parent() == page[1].page ? page[1] : page[0];
    switch (static_cast<QKeyEvent *>(event)->key()) {
    // Up and Down move through the cheques while the focus stays in the search box, so the user
    // can go on typing.
    case Qt::Key_Down: p.list->next(); return true;
    case Qt::Key_Up: p.list->prior(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // What was typed in the page's boxes has to be accepted first, or the search would run on
        // a date box's old value. The key is used up even when it is refused.
        if (acceptTypedValues(p.page))
            search(p);
        return true;
    case Qt::Key_Escape:
        // The search box's Esc is its own; any Esc in a date box starts a new search.
        if (watched == p.text)
            return QWidget::eventFilter(watched, event);
        clearSearch(p);
        return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

// The toggle is set here as well, for calls that do not come from a click on it. It has to be set
// before refreshCounts, which finds its page through active().
void Tcekformu::showPage(Kind kind)
{
    (kind == Kind::Firm ? firmToggle : customerToggle)->setChecked(true);
    pages->setCurrentIndex(kind == Kind::Firm ? 0 : 1);
    refreshCounts();
}

// Renews both labels for the active page. Neither count is waited for: each label shows the
// counting text until its callback arrives.
void Tcekformu::refreshCounts()
{
    Page &p = active();
    const QString shown = QStringLiteral("Gösterilen Çek Sayısı :");
    Label5->setText(shown + db::countingText());
    // A count that comes once the other page is shown is no longer the label's.
    p.list->whenCounted(this, [this, &p, shown](int rows) {
        if (&active() == &p)
            Label5->setText(shown + QString::number(rows));
    });
    Label7->setText(db::countingText());
    // The kind and days are copied into the first function, so it uses neither the Page nor any
    // widget while it runs. The second one sets the label, leaving it blank when no counts came
    // back.
    m_dueCounts.start([kind = p.kind, days = p.colours.reminderDays] { return cheques::dueCounts(kind, days); },  // beside
                      [this](const std::optional<cheques::DueCounts> &counts) {
                          Label7->setText(counts ? cheques::dueLabel(*counts) : QString());
                      });
    // The colours are worked out while painting, so a repaint is enough to show new ones. Both
    // pages are repainted, though the counts are for the active one.
    for (Page &each : page)
        each.grid->viewport()->update();
}

// Gathers the page's search boxes into a Search, lets settleRange adjust it, and applies it to the
// list before opening it. The counts follow last, since they depend on the rows now chosen.
void Tcekformu::search(Page &p)
{
    cheques::Search s{.field = p.fields->currentIndex(),
                      .text = p.text->text(),
                      .op = cheques::DateOperator(p.op->currentIndex()),
                      .start = p.start->date(),
                      .end = p.end->date()};
    cheques::settleRange(p.kind, s);
    // settleRange may have changed the dates; the firm's page shows the ones actually used, while
    // the customers' boxes keep what was entered.
    if (p.kind == Kind::Firm) {
        p.start->setDate(s.start);
        p.end->setDate(s.end);
    }
    cheques::applySearch(*p.list, p.kind, s);
    p.list->open();
    refreshCounts();
}

// Empties the text and applies a default Search, which drops the conditions on the list. The
// field, operator and date boxes keep their contents and count again at the next search.
void Tcekformu::clearSearch(Page &p)
{
    p.text->clear();
    cheques::applySearch(*p.list, p.kind, {});
    p.list->open();
    refreshCounts();
}

// Sorts by the field behind a header. The column number is used as an index into fieldNames(); one
// outside the range gives an empty name and is ignored, as is a click while the lists are closed.
void Tcekformu::sortBy(Page &p, int column)
{
    const QString field = p.list->fieldNames().value(column);
    if (field.isEmpty() || !FDRM)
        return;
    p.order = field;
    cheques::applyOrder(*p.list, field);
    p.list->open();
    // The header turns its arrow round by itself when the same column is clicked again. It is set
    // back to ascending here, because applyOrder is given a field and no direction.
    p.grid->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

// Makes the cheque with this OTO_SN current by going through the rows from the top. A negative id
// means there is none to find, and an id not in the list, perhaps left out by the search, leaves
// the current row alone.
void Tcekformu::moveTo(Page &p, qint32 id)
{
    if (id < 0)
        return;
    for (int row = 0; row < p.list->count(); ++row)
        if (p.list->value(row, QStringLiteral("OTO_SN")).toInt() == id) {
            p.list->setCurrentRow(row);
            break;
        }
}

void Tcekformu::newCheque()
{
    if (!Rights_cek.Insx)
        return;
    Page &p = active();
    // Stays -1 if the entry window never reports back, and moveTo then does nothing.
    qint32 id = -1;
    // The first function prepares the window for a new cheque, the second takes the id from it
    // afterwards. The list is not refreshed here; the commit handler set up in the constructor
    // does that.
    WindowRegistry::instance().runModal(
        p.kind == Kind::Firm ? keys::Tfirmacekgirisi : keys::Tmustericekgirisi,
        [](contracts::CekGirisi &c) {
            c.mrid = -1;
            c.cKD = NEW__;
        },
        [&id](contracts::CekGirisi &c, int) { id = c.mrid; });
    moveTo(p, id);
}

void Tcekformu::editCheque()
{
    if (!Rights_cek.Updx)
        return;
    Page &p = active();
    if (p.list->isEmpty()) {
        prompt::messageDlg(p.kind == Kind::Firm ? QStringLiteral("\r\nHiç bir Tanımlı Firma Çeki Yok.")
                                                : QStringLiteral("\r\nHiç bir Tanımlı Müşteri Çeki Yok."),
                           prompt::DlgType::Warning);
        return;
    }
    // Taken before the window opens, because a refresh during the edit could change which row is
    // current.
    const qint32 id = p.list->value(QStringLiteral("OTO_SN")).toInt();
    // The row is looked up again when the window reports success, so the edited cheque stays
    // current even if its place in the order has changed.
    if (editChequeWindow(p.kind, id))
        moveTo(p, id);
}

void Tcekformu::deleteCheque()
{
    if (!Rights_cek.Delx)
        return;
    Page &p = active();
    if (p.list->isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt yok !"), prompt::Icon::Warning);
        return;
    }
    const QString question = p.kind == Kind::Firm
                                 ? QStringLiteral("\r\nAktif Firma Çek kaydı silinecek. İşleme devam edilsin mi?")
                                 : QStringLiteral("\r\nAktif Müşteri Çek kaydı silinecek. İşleme devam edilsin mi?");
    // No is the default button, so Enter pressed without reading deletes nothing. Any answer other
    // than Yes, closing the box included, ends here.
    if (prompt::messageBox(QStringLiteral("Dikkat"), question, prompt::Icon::Warning, prompt::Yes | prompt::No,
                           prompt::No)
        != prompt::Yes)
        return;
    // The row disappears through the commit handler, which refreshes the page whose table was
    // written.
    cheques::deleteCheque(p.kind, p.list->value(QStringLiteral("OTO_SN")).toInt());
}

// Works on the page whose menu was used. Unlike DueChequeList::changeState it does not read the
// list again itself: the commit handler does, and moveTo then returns to the cheque.
void Tcekformu::changeState(Page &p, const QString &state, bool posts)
{
    // The change carries the cheque's id with it, so the row can still be found after the refresh.
    // Posting takes both the menu entry's posts and the toggle.
    const cheques::StateChange change =
        cheques::rowChange(*p.list, p.kind, cheques::Origin::Tracking, state, posts && postToggle(p.kind));
    const cheques::ChangeOutcome out = cheques::changeState(change, runCashDialog);
    if (out.result == cheques::ChangeResult::Changed || out.result == cheques::ChangeResult::Posted)
        moveTo(p, change.id);
}

// The saved-document lists' shared window; see document_list.h.
#include "invoices/ui/document_list.h"

#include "accounts/account_cards.h"
#include "core/contracts/cari.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/document_editors.h"
#include "core/ui/date_box.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "invoices/list_layouts.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using invoices::Documents;

namespace {

// Shorthand for the registry through which this window reaches other windows: the document editor,
// the account finder, the movements window and the report holder.
WindowRegistry &reg() { return WindowRegistry::instance(); }

const QString kDikkat = QStringLiteral("Dikkat");

// A search column as the menu shows it and as the query names it. Both pointers are to string
// literals, so nothing here has to be freed.
struct Choice {
    const char *caption;
    const char *column;
};

// The search columns of "Sorgu Seçenekleri", by list.
QList<Choice> searchColumns(Documents d)
{
    // Order matters. Entry 0 has to stay the account code, because listAccount() and
    // activeAccount() put a code in the search box and take columnItems[0] as its column. Entry 1,
    // the account name, is what the first show selects. The column text carries its table name and
    // reaches the query unchanged, by way of a tooltip.
    if (d == Documents::Invoices)
        return {{"Cari Numarası", "cari_ustblg.CARIKODU"},
                {"Ünvanı", "cari_ustblg.UNVANI"},
                {"Yetkili Adı Soydı", "cari_ustblg.IADI_SOYADI"},
                {"Fatura No", "cari_hareketleri_araci.FATURA_NO"},
                {"İrsaliye No", "cari_hareketleri_araci.IRSALIYE_NO"},
                {"Fatura Notları", "cari_hareketleri_araci.ACIKLAMA1"}};
    return {{"Cari Numarası", "cari_ustblg.CARIKODU"},
            {"Ünvanı", "cari_ustblg.UNVANI"},
            {"Yetkili Adı Soydı", "cari_ustblg.IADI_SOYADI"},
            {"İrsaliye No", "cari_irsaliye.IRSALIYE_NO"},
            {"İrsaliye Notları", "cari_irsaliye.ACIKLAMA1"}};
}

// The dates a list can be limited by. The position in this list is what m_dateColumn holds, so the
// date menu in buildFilters() and the lookup in filter() must both read it from here. The
// constructor starts with entry 0.
QList<std::pair<const char *, invoices::ListDate>> dateColumns(Documents d)
{
    if (d == Documents::Invoices)
        return {{"Fatura Tarihi", invoices::ListDate::Invoice},
                {"İrsaliye Tarihi", invoices::ListDate::DispatchNote},
                {"Kayıt Tarihi", invoices::ListDate::Recorded}};
    return {{"İrsaliye Tarihi", invoices::ListDate::DispatchNote}, {"Kayıt Tarihi", invoices::ListDate::Recorded}};
}

// The default columns of the grid: field, width, title. It also decides what is visible, since
// showEvent() hides the fields of the query that are not named here. CHID, RCN and A_S are read
// from the rows by the commands below, yet have no entry and so stay out of sight.
QList<GridColumnLayout> gridColumns(Documents d)
{
    // Field names are plain Latin-1, but the titles hold Turkish letters and must be read as UTF-8
    // or they would show garbled.
    const auto c = [](const char *field, int width, const char *title) {
        return GridColumnLayout{QLatin1String(field), width, QString::fromUtf8(title), {}};
    };
    if (d == Documents::Invoices)
        return {c("CARIKODU", 12, "Cari No"),          c("UNVANI", 30, "Cari Ünvanı"),
                c("IADI_SOYADI", 18, "Yetkili Adı Soyadı"), c("FTVAL", 12, "Fatura Türü"),
                c("FATURA_NO", 12, "Fatura No"),       c("FATURA_TARIHI", 10, "Fatura Tarihi"),
                c("IRSALIYE_NO", 12, "İrsaliye No"),   c("IRSALIYE_TARIHI", 10, "İrsaliye Tarihi"),
                c("KDV_DAHIL", 1, "KDV Dahil"),        c("KAPALI_FATURI", 1, "Kapalı Fatura"),
                c("GENEL_TOPLAM", 10, "Genel Toplam"), c("PTVAL", 3, "PT"),
                c("ACIKLAMA1", 60, "Açıklama & Notlar"), c("GRUPADI", 15, "Ödeme Türü"),
                c("KYTR", 10, "Kayıt Tarihi"),         c("FATURA_SAATI", 5, "Kayıt Saati")};
    return {c("CARIKODU", 12, "Cari No"),          c("UNVANI", 30, "Cari Ünvanı"),
            c("IADI_SOYADI", 18, "Yetkili Adı Soyadı"), c("FTVAL", 12, "Fatura Türü"),
            c("IRS2FAT", 1, "Fatura Dönüşüm"),     c("IRS2FAT_TARIHI", 10, "Dönüşüm Tarihi"),
            c("IRSALIYE_NO", 12, "İrsaliye No"),   c("IRSALIYE_TARIHI", 10, "İrsaliye Tarihi"),
            c("KDV_DAHIL", 1, "KDV Dahil"),        c("GENEL_TOPLAM", 10, "Genel Toplam"),
            c("PTVAL", 3, "PT"),                   c("ACIKLAMA1", 60, "Açıklama & Notlar"),
            c("GRUPADI", 15, "Ödeme Türü"),        c("KYTR", 10, "Kayıt Tarihi"),
            c("IRSALIYE_SAATI", 5, "Kayıt Saati")};
}

// Builds a drop-down whose entries carry a value beside their text. filter() reads that value with
// currentData(), while the stored settings hold the entry's position; reordering entries therefore
// changes what a stored position selects. The items go in before the caller connects any signal,
// so filling the box starts no query.
QComboBox *combo(const QString &name, const QList<std::pair<const char *, QVariant>> &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto &[text, value] : items)
        box->addItem(QString::fromUtf8(text), value);
    return box;
}

void refuseRights()
{
    prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"), prompt::Icon::Error);
}

QString dayText(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// Hands the action back so that naming it can be nested inside a connect() or addAction() call.
QAction *named(QAction *a, const char *name)
{
    a->setObjectName(QLatin1String(name));
    return a;
}

// Adds a named tool button with an empty menu for the caller to fill. The mode decides whether the
// button has a click of its own beside the menu (MenuButtonPopup) or just opens it (InstantPopup).
QToolButton *menuButton(QToolBar *toolbar, const char *name, const QString &text,
                        QToolButton::ToolButtonPopupMode mode)
{
    auto *b = new QToolButton(toolbar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setPopupMode(mode);
    // setMenu() does not take ownership, so the menu gets the button as its parent and is deleted
    // with it.
    b->setMenu(new QMenu(b));
    toolbar->addWidget(b);
    return b;
}

} // namespace

// One class serves both lists; texts.documents picks the dataset, the filters and the columns. The
// dataset comes from the data module and is not deleted here. It has to be fetched before
// buildGrid(), which binds the grid to it.
DocumentList::DocumentList(const Texts &texts, QWidget *parent) : QWidget(parent, Qt::Window), m_texts(texts)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    list = DATA_TABLOLAR->ds(texts.documents == Documents::Invoices ? QStringLiteral("SQL_FATS")
                                                                    : QStringLiteral("SQL_IRS"));

    buildToolbar();
    QWidget *filterPanel = buildFilters();
    buildGrid();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(filterPanel);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(buildFooter());
    resize(1180, 650);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    new WindowDrag(this, {filterPanel});
    // Needs the date menu and chktarih, so it can come only after buildFilters().
    chooseDateColumn(0);
    // The names must match the object names given in buildToolbar(): the new-document button goes
    // with the insert right, the reports button with the report right.
    declareRights(this, {
                            {"ToolButton1", &Rights_fatura, &ModuleRights::Insx},
                            {"mnraporlar", &Rights_fatura, &ModuleRights::Repx},
                        });

    // A document saved, changed or deleted anywhere shows at once, the row
    // kept where it was.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        // A hidden window or a closed list is skipped: showEvent() queries afresh anyway. The
        // account table counts as well as the documents' own, because the rows show account fields
        // such as CARIKODU and UNVANI.
        if (!isVisible() || !list->isOpen() || !(c.wrote(listedTable()) || c.wrote(QStringLiteral("cari_ustblg"))))
            return;
        // What is kept is the position, not the document. With the last of 8 rows current (row 7)
        // and one document deleted, min(7, 6) puts the cursor on row 6, the new last one.
        const int row = list->currentRow();
        BuildListQuery();
        if (list->isOpen() && row >= 0)
            list->setCurrentRow(std::min(row, list->count() - 1));
    });
}

// The table behind the rows, used both to recognise changes that concern this list and to tell
// db::sayRecordGone() where a document was missed.
QString DocumentList::listedTable() const
{
    return dispatchNotes() ? QStringLiteral("cari_irsaliye") : QStringLiteral("cari_hareketleri_araci");
}

// Builds the commands and the two option menus. The search columns, criteria and output choices
// are kept in columnItems, criterionItems and outputItems, whose positions the other methods rely
// on.
void DocumentList::buildToolbar()
{
    const Texts &texts = m_texts;
    toolbar = new QToolBar(this);
    // Clicking the button itself starts a document for the current row's account, through
    // newDocument(); an entry of its menu fixes the kind first and then asks for the account,
    // through newDocumentOfKind().
    QToolButton *btnYeni = menuButton(toolbar, "ToolButton1", texts.newCaption, QToolButton::MenuButtonPopup);
    connect(btnYeni, &QToolButton::clicked, this, &DocumentList::newDocument);
    for (const auto &[caption, tag] : texts.newKinds)
        connect(btnYeni->menu()->addAction(caption), &QAction::triggered, this,
                [this, t = tag] { newDocumentOfKind(t); });
    connect(named(toolbar->addAction(texts.detailsCaption), "ToolButton10"), &QAction::triggered, this,
            &DocumentList::openDocument);
    connect(named(toolbar->addAction(QStringLiteral("Cari Hareketleri")), "ToolButton4"), &QAction::triggered, this,
            &DocumentList::accountMovements);
    connect(named(toolbar->addAction(QStringLiteral("Yeni Sorgu")), "btnnew"), &QAction::triggered, this,
            &DocumentList::newQuery);
    connect(named(toolbar->addAction(QStringLiteral("Sorgu Çalıştır")), "btnrun"), &QAction::triggered, this,
            &DocumentList::BuildListQuery);

    QMenu *mnsorgu =
        menuButton(toolbar, "btnsorgu", QStringLiteral("Sorgu Seçenekleri"), QToolButton::InstantPopup)->menu();
    // An action group is exclusive by default, so checking one search column unchecks the previous
    // one.
    auto *columnGroup = new QActionGroup(this);
    const QList<Choice> columns = searchColumns(texts.documents);
    for (int i = 0; i < columns.size(); ++i) {
        QAction *a = mnsorgu->addAction(QString::fromUtf8(columns[i].caption));
        a->setCheckable(true);
        // The tooltip doubles as storage: chooseSearchColumn() copies it to Label1, and filter()
        // takes the search column from there. Changing this text to something friendlier would
        // break the query.
        a->setToolTip(QLatin1String(columns[i].column));
        columnGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { chooseSearchColumn(i); });
        columnItems << a;
    }
    mnsorgu->addSeparator();
    QMenu *olcut = mnsorgu->addMenu(QStringLiteral("Ölçüt"));
    // The order is shared with the matches array in filter(), and the stored criterion is the
    // position plus one: 1 for contains, 2 for begins with, 3 for equals.
    for (const char *caption : {"İçerisinde Arama Yap", "İle Başlayanlar", "Eşittir"}) {
        QAction *a = olcut->addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        const int i = int(criterionItems.size());
        // Radio items by hand: a click on the checked one clears it.
        connect(a, &QAction::triggered, this, [this, i] { chooseCriterion(i); });
        criterionItems << a;
    }
    actEsanli = mnsorgu->addAction(QStringLiteral("Eş anlı sorgulama kullan"));
    actEsanli->setObjectName(QStringLiteral("ckgz_esanlisorgula"));
    actEsanli->setCheckable(true);
    // Uses triggered, which setChecked() does not emit, so restoring the option in showEvent()
    // neither writes it back nor moves the focus.
    connect(actEsanli, &QAction::triggered, this, [this](bool on) {
        invoices::writeListKey(m_texts.documents, QStringLiteral("ckgz_esanlisorgula"), on ? 1 : 0);
        aranan_bilgi->setFocus();
    });

    QToolButton *btnRaporlar = menuButton(toolbar, "mnraporlar", QStringLiteral("Raporlar"), QToolButton::InstantPopup);
    QMenu *raporlar = btnRaporlar->menu();
    connect(named(raporlar->addAction(texts.reportCaption), "actRapor1"), &QAction::triggered, this,
            &DocumentList::listReport);
    connect(named(raporlar->addAction(QStringLiteral("Veri Aktar ( MS Word, MS Excel,... )")), "actVeriAktar"),
            &QAction::triggered, this, &DocumentList::exportList);
    raporlar->addSeparator();
    auto *outputGroup = new QActionGroup(this);
    for (const char *caption : {"Raporla", "Yazdır", "Veri Aktar"}) {
        QAction *a = raporlar->addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        outputGroup->addAction(a);
        // Numbered from 1 in menu order: 1 previews, 2 prints, 3 exports. listReport() reads the
        // stored number back, so a new entry needs a branch there too.
        const int choice = int(outputItems.size()) + 1;
        connect(a, &QAction::triggered, this,
                [this, choice] { invoices::writeListKey(m_texts.documents, QStringLiteral("Raporla"), choice); });
        outputItems << a;
    }
}

// Creates the filter controls and returns the panel holding them. The two lists differ in their
// boxes: invoices have drpfatdrm and drp_odeme_turu, dispatch notes have drp_donusum. Code that
// serves both must test these pointers before use.
QWidget *DocumentList::buildFilters()
{
    const Documents docs = m_texts.documents;
    const bool inv = docs == Documents::Invoices;
    lstKD = new QListWidget(this);
    lstKD->setObjectName(QStringLiteral("lstKD"));
    lstCG = new QListWidget(this);
    lstCG->setObjectName(QStringLiteral("lstCG"));
    for (QListWidget *l : {lstKD, lstCG}) {
        l->setMaximumHeight(80);
        // itemClicked comes from the user's click alone, so the setCurrentRow() calls in
        // fillFilters(), resetFilters() and newQuery() start no query by themselves.
        connect(l, &QListWidget::itemClicked, this, &DocumentList::BuildListQuery);
    }
    Label1 = new QLabel(QStringLiteral("Aranan Bilgi [ Ünvanı ]"), this);
    aranan_bilgi = new QLineEdit(this);
    aranan_bilgi->setObjectName(QStringLiteral("aranan_bilgi"));
    // Brings the box's keys to eventFilter(), which handles Enter, Ctrl+Enter and the up and down
    // arrows.
    aranan_bilgi->installEventFilter(this);
    WindowKeys::keepEnterIn(aranan_bilgi, "a search box: Enter lists");
    WindowKeys::escapeStartsNewSearch(aranan_bilgi, [this] { aranan_bilgi->clear(); });
    // Typing queries at once only with live search on; otherwise the text waits for Enter or the
    // run button. Text set by code arrives here as well, which is why such code lowers _fload
    // first.
    connect(aranan_bilgi, &QLineEdit::textChanged, this, [this] {
        if (actEsanli->isChecked())
            BuildListQuery();
    });
    // Returns carry the negative of the kind they reverse: 1 and -1 for purchases, 2 and -2 for
    // sales. returnDocument() relies on the same pairs. The dispatch notes' box offers no returns.
    drpfat_turu = inv ? combo(QStringLiteral("drpfat_turu"),
                              {{"<Tüm Türler>", 0}, {"ALIŞ FATURASI", 1}, {"SATIŞ FATURASI", 2},
                               {"ALIŞ FATURASI İADE", -1}, {"SATIŞ FATURASI İADE", -2}},
                              this)
                      : combo(QStringLiteral("drpfat_turu"),
                              {{"<Tüm Türler>", 0}, {"ALIŞ İRSALİYESİ", 1}, {"SATIŞ İRSALİYESİ", 2}}, this);
    QList<std::pair<QString, QComboBox *>> boxes = {
        {inv ? QStringLiteral("Fatura Türü :") : QStringLiteral("İrsaliye Türü :"), drpfat_turu}};
    if (inv) {
        drpfatdrm = combo(QStringLiteral("drpfatdrm"), {{"<Tümü>", 0}, {"Açık Fatura", 1}, {"Kapalı Fatura", 2}}, this);
        // Here "all" is -1, unlike the boxes around it where it is 0 or an empty string. filter()
        // passes the same -1 when the box does not exist.
        drp_odeme_turu = combo(QStringLiteral("drp_odeme_turu"),
                               {{"<Tüm Türler>", -1}, {"NAKİT", 14}, {"KREDİ KARTI", 11}, {"HAVALE", 8}, {"ÇEK", 4},
                                {"SENET", 17}},
                               this);
        boxes << std::pair{QStringLiteral("Fatura Durumu :"), drpfatdrm}
              << std::pair{QStringLiteral("Ödeme Şekli :"), drp_odeme_turu};
    } else {
        drp_donusum = combo(QStringLiteral("drp_donusum"),
                            {{"<Tüm Türler>", QString()}, {"Evet, Dönüştürülmüş", QStringLiteral("E")},
                             {"Hayır, Dönüştürülmemiş", QStringLiteral("H")}},
                            this);
        boxes << std::pair{QStringLiteral("Faturaya Dönüştürülmüş?"), drp_donusum};
    }
    // Left empty here; fillFilters() puts the currencies in at each show, so an index set before
    // the first show would have nothing to select.
    drp_pt = new QComboBox(this);
    drp_pt->setObjectName(QStringLiteral("drp_pt"));
    boxes << std::pair{QStringLiteral("P. Türü :"), drp_pt};
    // currentIndexChanged is emitted for changes made by code too. Methods that set several boxes
    // therefore hold _fload at false and query once at the end.
    for (const auto &[caption, box] : boxes)
        connect(box, &QComboBox::currentIndexChanged, this, &DocumentList::BuildListQuery);

    chktarih = new QCheckBox(this);
    chktarih->setObjectName(QStringLiteral("chktarih"));
    dtbaslangic = new DateBox(this);
    dtbaslangic->setObjectName(QStringLiteral("dtbaslangic"));
    dtbaslangic->setToolTip(QStringLiteral("Başlangıç Tarihi"));
    dtbitis = new DateBox(this);
    dtbitis->setObjectName(QStringLiteral("dtbitis"));
    dtbitis->setToolTip(QStringLiteral("Bitiş Tarihi"));
    for (DateBox *d : {dtbaslangic, dtbitis})
        connect(d, &DateBox::valueChanged, this, &DocumentList::BuildListQuery);
    auto *SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Tarih Seçenekleri"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setPopupMode(QToolButton::InstantPopup);
    auto *mntarih = new QMenu(SpeedButton1);
    SpeedButton1->setMenu(mntarih);
    auto *dateGroup = new QActionGroup(this);
    const auto dates = dateColumns(docs);
    for (int i = 0; i < dates.size(); ++i) {
        QAction *a = mntarih->addAction(QString::fromUtf8(dates[i].first));
        a->setCheckable(true);
        dateGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { chooseDateColumn(i); });
        dateItems << a;
    }
    mntarih->addSeparator();
    // Sets both ends of the range to today and leads to a single query. With the date filter
    // already on it queries directly; otherwise checking chktarih does it, through the toggled
    // handler below.
    connect(mntarih->addAction(QStringLiteral("Bugün")), &QAction::triggered, this, [this] {
        // The old value is put back rather than plain true, so the handler cannot open the gate
        // while another method holds it shut.
        const bool was = _fload;
        _fload = false;
        dtbaslangic->setDate(Clock::today());
        dtbitis->setDate(Clock::today());
        _fload = was;
        if (chktarih->isChecked())
            BuildListQuery();
        else
            chktarih->setChecked(true);
    });
    txbtn2 = new QToolButton(this);
    txbtn2->setObjectName(QStringLiteral("txbtn2"));
    txbtn2->setText(QStringLiteral("<"));
    txbtn2->setToolTip(QStringLiteral("-1 Gün"));
    txbtn3 = new QToolButton(this);
    txbtn3->setObjectName(QStringLiteral("txbtn3"));
    txbtn3->setText(QStringLiteral(">"));
    txbtn3->setToolTip(QStringLiteral("+ 1 Gün"));
    // Moves both ends by the same day, so the length of the range stays: 1 March to 31 March
    // becomes 2 March to 1 April on a click of ">". The gate is shut meanwhile, or two date
    // changes would run two queries, the first for a half-moved range.
    for (const auto &[button, days] : {std::pair{txbtn2, -1}, {txbtn3, 1}})
        connect(button, &QToolButton::clicked, this, [this, d = days] {
            const bool was = _fload;
            _fload = false;
            dtbaslangic->setDate(dtbaslangic->date().addDays(d));
            dtbitis->setDate(dtbitis->date().addDays(d));
            _fload = was;
            BuildListQuery();
        });
    // toggled, not clicked, so that setting the box by code also brings the date controls into
    // line with it. The query behind it still obeys _fload.
    connect(chktarih, &QCheckBox::toggled, this, [this] {
        showDateState();
        BuildListQuery();
    });

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Kart Durumları :"), this), 0, 0);
    filters->addWidget(lstKD, 1, 0, 3, 1);
    filters->addWidget(new QLabel(QStringLiteral("Cari Grupları :"), this), 0, 1);
    filters->addWidget(lstCG, 1, 1, 3, 1);
    filters->addWidget(Label1, 0, 2);
    filters->addWidget(aranan_bilgi, 1, 2);
    auto *dateRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{chktarih, SpeedButton1, dtbaslangic, dtbitis, txbtn2, txbtn3})
        dateRow->addWidget(w);
    dateRow->addStretch(1);
    filters->addLayout(dateRow, 2, 2);
    auto *boxRow = new QHBoxLayout;
    for (const auto &[caption, box] : boxes) {
        boxRow->addWidget(new QLabel(caption, this));
        boxRow->addWidget(box);
    }
    boxRow->addStretch(1);
    filters->addLayout(boxRow, 3, 2);
    filters->setColumnStretch(2, 1);
    auto *filterPanel = new QWidget(this);
    filterPanel->setLayout(filters);
    return filterPanel;
}

// Builds the read-only, one-row-at-a-time grid, its context menu and the header click that sorts.
// Row commands read their values from the dataset's current row, not from the grid.
void DocumentList::buildGrid()
{
    const Texts &texts = m_texts;
    wwDBGrid1 = new QTableView(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setAlternatingRowColors(true);
    wwDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    wwDBGrid1->installEventFilter(this);
    bindGrid(wwDBGrid1, list);
    connect(wwDBGrid1, &QTableView::doubleClicked, this, &DocumentList::openDocument);
    // A section outside the field list yields an empty name, which sortBy() ignores.
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortBy(list->fieldNames().value(section)); });
    ppgridmenu = new QMenu(this);
    ppgridmenu->setObjectName(QStringLiteral("ppgridmenu"));
    connect(wwDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { ppgridmenu->popup(wwDBGrid1->viewport()->mapToGlobal(p)); });
    ppgridmenu->addAction(named(new QAction(texts.detailsCaption, this), "actDetay"));
    connect(ppgridmenu->actions().last(), &QAction::triggered, this, &DocumentList::openDocument);
    ppgridmenu->addAction(named(new QAction(QStringLiteral("Cari Hareketleri"), this), "actHareketler"));
    connect(ppgridmenu->actions().last(), &QAction::triggered, this, &DocumentList::accountMovements);
    ppgridmenu->addAction(named(new QAction(texts.activeCaption, this), "actAktif"));
    connect(ppgridmenu->actions().last(), &QAction::triggered, this, [this] { activeAccount(false); });
    ppgridmenu->addAction(named(new QAction(texts.activeAllCaption, this), "actAktifTum"));
    connect(ppgridmenu->actions().last(), &QAction::triggered, this, [this] { activeAccount(true); });
    ppgridmenu->addSeparator();
    actKopyala = named(new QAction(texts.copyCaption, this), "actKopyala");
    ppgridmenu->addAction(actKopyala);
    connect(actKopyala, &QAction::triggered, this, &DocumentList::copyDocument);
    actIade = named(new QAction(texts.returnCaption, this), "actIade");
    ppgridmenu->addAction(actIade);
    connect(actIade, &QAction::triggered, this, &DocumentList::returnDocument);
    // Fits the menu to the current row just before it opens. A return is offered for kinds above 0
    // only, so a document that is itself a return cannot be returned again. The copy entry shows
    // which document it would take, for example its caption followed by " (ID:125)" when CHID is
    // 125.
    connect(ppgridmenu, &QMenu::aboutToShow, this, [this] {
        const bool rows = hasRows();
        const int kind = rows ? list->value(QStringLiteral("A_S")).toInt() : 0;
        actIade->setVisible(rows && kind > 0);
        actKopyala->setText(rows ? m_texts.copyCaption + QStringLiteral(" (ID:")
                                       + list->value(QStringLiteral("CHID")).toString() + QLatin1Char(')')
                                 : m_texts.copyCaption);
    });
}

// Count on the left, then the four buttons that move through the rows, totals on the right. The
// labels are filled by BuildListQuery().
QHBoxLayout *DocumentList::buildFooter()
{
    lblRecc = new QLabel(this);
    lblRecc->setObjectName(QStringLiteral("lblRecc"));
    lblbakiye = new QLabel(this);
    lblbakiye->setObjectName(QStringLiteral("lblbakiye"));
    lblbakiye->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblRecc);
    for (const auto &[name, text, move] :
         {std::tuple{"btnfirst", "|<", &db::Dataset::first}, {"btnprior", "<", &db::Dataset::prior},
          {"btnnext", ">", &db::Dataset::next}, {"btnlast", ">|", &db::Dataset::last}}) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        bottom->addWidget(b);
        // The dataset moves first and the grid then selects the row it landed on, so that commands
        // and highlight agree.
        connect(b, &QToolButton::clicked, this, [this, m = move] {
            if (!hasRows())
                return;
            (list->*m)();
            wwDBGrid1->selectRow(list->currentRow());
        });
    }
    bottom->addStretch(1);
    bottom->addWidget(lblbakiye);
    return bottom;
}

DocumentList::~DocumentList() = default;

// The guard for everything that reads the current row. An open list with rows but no current one
// also fails it.
bool DocumentList::hasRows() const
{
    return list->isOpen() && !list->isEmpty() && list->currentRow() >= 0;
}

// Sets the window up anew each time it is shown: stored filters, this month's dates, an empty
// search and the default order. _fload stays false throughout, so the many control changes start
// no query; one runs at the end when all of them are in place.
void DocumentList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _fload = false;
    const QDate today = Clock::today();
    // The range is not restored from the settings: it runs from the first of the current month to
    // today, so a show on 17 May gives 1 May to 17 May. Whether it applies is stored, as k.dated.
    dtbaslangic->setDate(QDate(today.year(), today.month(), 1));
    dtbitis->setDate(today);
    applyGridSettings(wwDBGrid1);

    const invoices::ListKeys k = invoices::readListKeys(m_texts.documents);
    actEsanli->setChecked(k.live);
    // Stored choices count from 1, so 0 or an unknown number leaves all three unchecked. The 3 is
    // the number of entries made in buildToolbar() and has to change with it.
    for (int i = 0; i < 3; ++i)
        outputItems[i]->setChecked(i + 1 == k.output);
    for (int i = 0; i < 3; ++i)
        criterionItems[i]->setChecked(i + 1 == k.criterion);
    // Restores a box by position. A null box belongs to the other list and is skipped, and a
    // position the box does not have falls back to 0: a stored 4 fits the five invoice kinds but
    // not the three of dispatch notes.
    const auto position = [](QComboBox *box, int at) {
        if (box)
            box->setCurrentIndex(at >= 0 && at < box->count() ? at : 0);
    };
    // Must precede the positions below, since it empties and refills drp_pt and would lose the
    // restored currency.
    fillFilters();
    position(drpfat_turu, k.kind);
    position(drpfatdrm, k.state);
    position(drp_odeme_turu, k.paymentKind);
    position(drp_donusum, k.conversion);
    position(drp_pt, k.currency);
    chktarih->setChecked(k.dated);
    showDateState();
    lblRecc->setText(QStringLiteral("Kayıt Sayısı : 0"));
    // True on the first show, when no column has been picked yet: the account name becomes the
    // search column. Later shows keep the user's choice. The query inside chooseSearchColumn() is
    // held back by _fload.
    if (!columnItems[0]->actionGroup()->checkedAction())
        chooseSearchColumn(1);
    // A sort picked from a header lasts until the window is shown again; without this, openList()
    // would be given the old field.
    m_sorted.clear();
    QList<GridColumnLayout> columns = gridColumns(m_texts.documents);
    list->close();
    list->setSqlLine(10, QStringLiteral(" "));
    list->setOrderBy(invoices::listOrder(m_texts.documents));
    aranan_bilgi->clear();
    aranan_bilgi->setFocus();
    _fload = true;
    // Has to come before the column work below, which goes by the field names of the opened list.
    BuildListQuery();
    GridLayoutStore::apply(wwDBGrid1, columns);
    const QStringList fields = list->fieldNames();
    // Hides what the query returns but gridColumns() does not name, such as the keys the commands
    // need.
    for (int c = 0; c < fields.size(); ++c)
        wwDBGrid1->setColumnHidden(c, std::none_of(columns.cbegin(), columns.cend(), [&](const GridColumnLayout &g) {
                                       return g.field == fields[c];
                                   }));
    // Comes last so that the layout saved by closeEvent() under the same section is laid over the
    // defaults.
    gridLayouts().load(wwDBGrid1, m_texts.gridSection);
}

// Stores the filters and the column layout, then closes the list. Filters are kept as positions,
// the form showEvent() expects, with 0 for boxes this list does not have. Live search, criterion
// and output are not collected here; they are written when clicked.
void DocumentList::closeEvent(QCloseEvent *event)
{
    _fload = false;
    invoices::ListKeys k;
    k.kind = drpfat_turu->currentIndex();
    k.state = drpfatdrm ? drpfatdrm->currentIndex() : 0;
    k.paymentKind = drp_odeme_turu ? drp_odeme_turu->currentIndex() : 0;
    k.conversion = drp_donusum ? drp_donusum->currentIndex() : 0;
    k.currency = drp_pt->currentIndex();
    k.dated = chktarih->isChecked();
    invoices::writeListFilters(m_texts.documents, k);
    // Must run before the list is closed: the columns to be saved belong to the open list.
    if (list->isOpen())
        gridLayouts().save(wwDBGrid1, m_texts.gridSection);
    list->close();
    QWidget::closeEvent(event);
}

void DocumentList::fillFilters()
{
    // Rebuilt at every show: a symbol or a group may have changed.
    const QSignalBlocker quiet(drp_pt);
    drp_pt->clear();
    // The value is what BuildListQuery() passes on as the currency, with -1 for all of them. The
    // position is what gets stored and restored, so the order matters as well.
    drp_pt->addItem(TLSymbol, 1);
    drp_pt->addItem(EURSymbol, 2);
    drp_pt->addItem(USDSymbol, 3);
    drp_pt->addItem(QStringLiteral("<Tümü>"), -1);
    lstKD->clear();
    for (const auto &[text, value] : {std::pair{"Kullanımda", 0}, {"Kullanım dışı", 1}, {"(Tümü)", 2}})
        (new QListWidgetItem(QString::fromUtf8(text), lstKD))->setData(Qt::UserRole, value);
    lstCG->clear();
    (new QListWidgetItem(QStringLiteral("(Tümü)"), lstCG))->setData(Qt::UserRole, 0);
    for (const auto &[id, name] : accountGroups())
        (new QListWidgetItem(name, lstCG))->setData(Qt::UserRole, id);
    // Both lists start on "(Tümü)": the third entry for the card state, the first for the groups.
    lstKD->setCurrentRow(2);
    lstCG->setCurrentRow(0);
}

// Makes the date boxes and the day buttons follow chktarih. It runs from the toggled handler, and
// showEvent() calls it directly because toggled is not emitted when the restored state equals the
// present one.
void DocumentList::showDateState()
{
    const bool on = chktarih->isChecked();
    dtbaslangic->setEnabled(on);
    dtbitis->setEnabled(on);
    txbtn2->setVisible(on);
    txbtn3->setVisible(on);
}

// Gathers the controls into the filter from which the query is made. It changes nothing. Where a
// control is missing or has no current item, the value meaning "all" is used: 2 for the card
// state, 0 for group and state, -1 for payment, an empty string for conversion.
invoices::ListFilter DocumentList::filter() const
{
    invoices::ListFilter f;
    f.documents = m_texts.documents;
    f.cardState = lstKD->currentItem() ? lstKD->currentItem()->data(Qt::UserRole).toInt() : 2;
    f.group = lstCG->currentItem() ? lstCG->currentItem()->data(Qt::UserRole).toInt() : 0;
    f.searchColumn = Label1->toolTip();
    f.searchText = aranan_bilgi->text();
    const invoices::SearchMatch matches[] = {invoices::SearchMatch::Contains, invoices::SearchMatch::Prefix,
                                             invoices::SearchMatch::Equals};
    // No criterion need be checked, and then None is passed. The array follows the order of the
    // criterion menu.
    f.match = invoices::SearchMatch::None;
    for (int i = 0; i < 3; ++i)
        if (criterionItems[i]->isChecked())
            f.match = matches[i];
    f.kind = drpfat_turu->currentData().toInt();
    f.state = drpfatdrm ? drpfatdrm->currentData().toInt() : 0;
    f.paymentKind = drp_odeme_turu ? drp_odeme_turu->currentData().toInt() : -1;
    f.conversion = drp_donusum ? drp_donusum->currentData().toString() : QString();
    // The range is passed along even when this is false; the flag tells whether the dates are
    // meant to count.
    f.dated = chktarih->isChecked();
    f.dateColumn = dateColumns(m_texts.documents).value(m_dateColumn).second;
    f.from = dtbaslangic->date();
    f.to = dtbitis->date();
    return f;
}

// The one way the filters reach the list. Controls, commands and change notices all come here, and
// while _fload is false the call does nothing, which lets a method change many controls and pay
// for one query.
void DocumentList::BuildListQuery()
{
    if (!_fload)
        return;
    const invoices::ListWhere w = invoices::listWhere(filter());
    const int currency = drp_pt->currentData().toInt();
    // Drops the totals still being read for the previous filter, so that they cannot arrive late
    // and stand under the new rows.
    m_footer.cancel();
    lblbakiye->clear();
    if (!invoices::openList(*list, w, currency, m_sorted))
        return;
    // The list shows at once; its totals and count follow when read.
    lblbakiye->setText(db::countingText());
    lblRecc->setText(QStringLiteral(" Kayıt Sayısı : ") + db::countingText());
    // The currency is captured by value, so the totals are written in the one they were read for
    // even if drp_pt has moved on. With no result the label is emptied rather than left saying
    // that it is still counting.
    m_footer.start(invoices::sumsRead(w, currency), [this, currency](const std::optional<invoices::Sums> &sums) {
        lblbakiye->setText(sums ? invoices::totalsText(*sums, currency) : QString());
    });
    list->whenCounted(this, [this](int rows) {
        lblRecc->setText(QStringLiteral(" Kayıt Sayısı : ") + QString::number(rows));
    });
}

// Reorders the list by a clicked column. m_sorted remembers the field so that later queries keep
// the order. The totals and count are not read again, as the order does not alter them.
void DocumentList::sortBy(const QString &field)
{
    if (field.isEmpty() || !list->isOpen())
        return;
    m_sorted = field;
    list->close();
    list->setOrderBy(invoices::listOrder(m_texts.documents, field));
    list->open();
}

// Makes an entry of searchColumns() the search column. An index out of range gives a null action
// and is ignored.
void DocumentList::chooseSearchColumn(int item)
{
    QAction *a = columnItems.value(item);
    if (!a)
        return;
    a->setChecked(true);
    Label1->setText(QStringLiteral("Aranan Bilgi [") + a->text() + QLatin1Char(']'));
    Label1->setToolTip(a->toolTip());
    // The old text was meant for another column and is removed. With live search on, clearing it
    // would query once here and again below, so the gate is shut in between.
    const bool was = _fload;
    _fload = false;
    aranan_bilgi->clear();
    _fload = was;
    aranan_bilgi->setFocus();
    BuildListQuery();
}

// Applies a click on a criterion. At most one stays checked, possibly none. The new criterion
// takes effect with the next query; this starts none.
void DocumentList::chooseCriterion(int item)
{
    // Triggering has already toggled the item; the others go off.
    for (int i = 0; i < criterionItems.size(); ++i)
        if (i != item)
            criterionItems[i]->setChecked(false);
    if (criterionItems[item]->isChecked())
        invoices::writeListKey(m_texts.documents, QStringLiteral("cari_Gezgin_olcut"), item + 1);
}

// Sets the date the range applies to and shows its name beside the check box. setChecked() does
// not emit triggered, so this does not call itself again.
void DocumentList::chooseDateColumn(int item)
{
    m_dateColumn = item;
    dateItems[item]->setChecked(true);
    chktarih->setText(dateItems[item]->text());
}

// Shows one account's documents for a caller outside this window, without a date limit and with
// the other filters reset. Call it after the window has been shown: showEvent() fills drp_pt, and
// it would also clear the code put in the search box here.
void DocumentList::listAccount(const QString &code)
{
    _fload = false;
    // Label and tooltip are set by hand because setChecked() does not run chooseSearchColumn(),
    // which would besides clear the search text. The tooltip is the part the query depends on.
    columnItems[0]->setChecked(true);
    Label1->setText(QStringLiteral("Aranan Bilgi [ ") + columnItems[0]->text() + QStringLiteral(" ]"));
    Label1->setToolTip(columnItems[0]->toolTip());
    aranan_bilgi->setText(code);
    chktarih->setChecked(false);
    // The stored number is forced into the box's range: with four currencies 7 becomes 3 and -1
    // becomes 0.
    drp_pt->setCurrentIndex(std::clamp(settings().number(u"drp_pt"), 0, drp_pt->count() - 1));
    resetFilters(false);
    _fload = true;
    BuildListQuery();
}

// Puts the kind, state, payment, conversion, card and group filters back to "all". With true,
// drp_pt also goes to its first entry. Search text and dates are left to the caller, and so is the
// query; callers lower _fload first, since each box change would start one.
void DocumentList::resetFilters(bool allCurrencies)
{
    if (allCurrencies)
        drp_pt->setCurrentIndex(0);
    for (QComboBox *box : {drpfat_turu, drpfatdrm, drp_odeme_turu, drp_donusum})
        if (box)
            box->setCurrentIndex(0);
    lstKD->setCurrentRow(2);
    lstCG->setCurrentRow(0);
}

// Narrows the list to the account of the current row. With false the other filters stay, so the
// user sees that account within the present selection; with true the date limit and the other
// filters are lifted as well.
void DocumentList::activeAccount(bool all)
{
    if (!hasRows())
        return;
    // Read first, while the row is still current; the query at the end replaces the rows.
    const QString code = list->value(QStringLiteral("CARIKODU")).toString();
    _fload = false;
    columnItems[0]->setChecked(true);
    Label1->setText(QStringLiteral("Aranan Bilgi [ ") + columnItems[0]->text() + QStringLiteral(" ]"));
    Label1->setToolTip(columnItems[0]->toolTip());
    aranan_bilgi->setText(code);
    if (all) {
        chktarih->setChecked(false);
        resetFilters(true);
    }
    _fload = true;
    BuildListQuery();
}

// Back to a starting point: default currency, this month up to today, no search text. The search
// column and criterion stay as chosen.
void DocumentList::newQuery()
{
    _fload = false;
    drp_pt->setCurrentIndex(std::clamp(settings().number(u"drp_pt"), 0, drp_pt->count() - 1));
    const QDate today = Clock::today();
    chktarih->setChecked(true);
    dtbaslangic->setDate(QDate(today.year(), today.month(), 1));
    dtbitis->setDate(today);
    resetFilters(false);
    aranan_bilgi->clear();
    aranan_bilgi->setFocus();
    // Has to follow resetFilters(), which selects all cards; a new query begins with those in use.
    lstKD->setCurrentRow(0);
    _fload = true;
    BuildListQuery();
}

// The common gate before a saved document is opened, copied or returned: it checks the right,
// obtains the editor and makes sure the document still exists. Null means the caller must stop.
// There has to be a current row, so callers test hasRows() first.
contracts::BelgeDuzenleyici *DocumentList::rowEditor()
{
    if (!Rights_fatura.Enterx) {
        refuseRights();
        return nullptr;
    }
    contracts::BelgeDuzenleyici *e = document_editors::forUse(m_texts.editor, m_texts.unsavedQuestion);
    if (!e)
        return nullptr;
    // The list may be older than the table, so the header is counted in the database by its CHID.
    // Anything but exactly one ends here with a message.
    if (invoices::headerCount(m_texts.documents, list->value(QStringLiteral("CHID")).toInt()) != 1) {
        db::sayRecordGone({m_texts.notFound, kDikkat, {listedTable()}});
        return nullptr;
    }
    return e;
}

void DocumentList::openDocument()
{
    if (!hasRows()) {
        prompt::messageDlg(QStringLiteral("\r\nKAYIT YOK..."), prompt::DlgType::Warning);
        return;
    }
    contracts::BelgeDuzenleyici *e = rowEditor();
    if (!e)
        return;
    document_editors::openSaved(e, list->value(QStringLiteral("CHID")).toInt());
}

// Lets the user pick an account and returns its number, or -1 if the finder is unavailable or
// nothing was picked.
qint32 DocumentList::chooseAccount()
{
    auto *finder = reg().onDemand(keys::Thizli_cari_bul);
    if (!finder)
        return -1;
    // Reset before the window runs: otherwise closing it without a choice could return the account
    // of an earlier search.
    finder->scID = -1;
    reg().runKeptModal(WindowRegistry::widgetOf(finder));
    return finder->scID;
}

// Starts a document for the account of the current row, so without a row there is nothing to start
// from. The kind is asked first; 0 means none was chosen.
void DocumentList::newDocument()
{
    if (!hasRows() || !Rights_fatura.Insx)
        return;
    const qint32 rcn = list->value(QStringLiteral("RCN")).toInt();
    const qint16 kind = document_editors::chooseKind(-1, dispatchNotes(), false);
    if (kind == 0)
        return;
    if (contracts::BelgeDuzenleyici *e = document_editors::forUse(m_texts.editor, m_texts.unsavedQuestion))
        document_editors::startNew(e, rcn, kind);
}

// Starts a document of the kind given by the menu entry, for an account picked in the finder. An
// editor that is already on screen is left alone, with a message, so the document in it is not
// replaced.
void DocumentList::newDocumentOfKind(int tag)
{
    auto *e = reg().autoCreated(m_texts.editor);
    if (!e) {
        reg().reportNotAvailable(m_texts.editor);
        return;
    }
    QWidget *w = WindowRegistry::widgetOf(e);
    if (w->isVisible()) {
        prompt::warning(kDikkat, QStringLiteral("\r\nFatura formu açık !"));
        return;
    }
    const qint32 account = chooseAccount();
    if (account == -1)
        return;
    document_editors::startNew(e, account, qint16(tag));
}

// Copies the current row's document to an account under the given kind. Call it only after
// rowEditor() has succeeded; the editor is taken from the registry again here without a further
// test.
void DocumentList::copyAs(qint16 kind, qint32 account)
{
    contracts::BelgeDuzenleyici *e = reg().autoCreated(m_texts.editor);
    document_editors::copySaved(e, list->value(QStringLiteral("CHID")).toInt(), account, kind);
}

void DocumentList::copyDocument()
{
    if (!hasRows() || !rowEditor())
        return;
    const int rowKind = list->value(QStringLiteral("A_S")).toInt();
    bool otherAccount = false;
    // A plain purchase or sale (1 or 2) is offered as the kind of the copy. For any other row,
    // such as a return with -2, the chooser gets -1, the same argument newDocument() passes.
    const qint16 kind = document_editors::chooseKind(rowKind == 1 || rowKind == 2 ? qint16(rowKind) : qint16(-1),
                                                     dispatchNotes(), true, &otherAccount);
    if (kind == 0)
        return;
    // The chooser reports through otherAccount whether the copy goes elsewhere. If so the finder
    // asks for the account, and -1 from it ends the copy; if not, the row's own account is used.
    const qint32 account = otherAccount ? chooseAccount() : list->value(QStringLiteral("RCN")).toInt();
    if (account != -1)
        copyAs(kind, account);
}

// Makes a return from the current document for the same account. Kind 1 becomes -1 and a higher
// kind -2, so a purchase gives a purchase return and a sale a sales return. The test below 1
// matches the menu, which hides the entry for such rows.
void DocumentList::returnDocument()
{
    if (!hasRows() || list->value(QStringLiteral("A_S")).toInt() < 1 || !rowEditor())
        return;
    copyAs(list->value(QStringLiteral("A_S")).toInt() == 1 ? -1 : -2, list->value(QStringLiteral("RCN")).toInt());
}

// Opens the account's movements at the current row's account. It is governed by the right of the
// movements, not by that of the invoices. The record is set before the window is shown.
void DocumentList::accountMovements()
{
    if (!hasRows()) {
        prompt::warning(kDikkat, QStringLiteral("\r\nKayıt yok..."));
        return;
    }
    if (!Rights_cari_hareket.Enterx) {
        refuseRights();
        return;
    }
    if (auto *movements = reg().onDemand(keys::Tcari_hareketleri)) {
        movements->GooCRecord__(list->value(QStringLiteral("RCN")).toInt(), 0);
        WindowRegistry::widgetOf(movements)->show();
    }
}

// Produces the list as a report: finds the layout, writes the filters in force into its captions
// and then previews, prints or exports, as chosen in the reports menu.
void DocumentList::listReport()
{
    if (!Rights_fatura.Repx || !list->isOpen())
        return;
    auto *holder = reg().autoCreated(keys::Tfatura_raporlar1);
    report::Report *r = holder ? holder->layout(m_texts.reportName) : nullptr;
    if (!r) {
        reg().reportNotAvailable(keys::Tfatura_raporlar1);
        return;
    }
    const bool inv = m_texts.documents == Documents::Invoices;
    const QString dates = chktarih->isChecked() ? dayText(dtbaslangic->date()) + QStringLiteral(" - ")
                                                       + dayText(dtbitis->date())
                                                 : QStringLiteral("<Belirtilmemiş>");
    // The two layouts name their labels differently, so each caption is chosen by list. drpfatdrm,
    // drp_odeme_turu and drp_donusum are touched only in the branch of the list that has them.
    invoices::setCaption(*r, inv ? QStringLiteral("QRLabel29x") : QStringLiteral("QRLabel29y"), dates);
    invoices::setCaption(*r, inv ? QStringLiteral("QRLabel37x") : QStringLiteral("QRLabel37y"), drpfat_turu->currentText());
    if (inv) {
        invoices::setCaption(*r, QStringLiteral("QRLabel17"), drpfatdrm->currentText());
        invoices::setCaption(*r, QStringLiteral("QRLabel20"), drp_odeme_turu->currentText());
    } else {
        invoices::setCaption(*r, QStringLiteral("QRLabel17y"), drp_donusum->currentText());
    }
    invoices::setCaption(*r, inv ? QStringLiteral("vdtop2") : QStringLiteral("vdtop2y"), lblbakiye->text());
    // Read from the settings, where the menu stores it at once, rather than from the menu's check
    // marks. 3 goes to the export dialog, 2 to the printer, and any other value, including none
    // stored, to the preview.
    const int output = invoices::readListKeys(m_texts.documents).output;
    if (output == 3) {
        exportList();
        return;
    }
    // The layout gets its rows from the list's statement through a row source, not from the grid,
    // so the grid's current row is not involved. No document means there is nothing to show or
    // print.
    const std::optional<report::Document> doc = report::layoutStatement(
        list->statement(), list->objectName(), [r](report::RowSource &rows) { return r->layout(rows); });
    if (!doc)
        return;
    if (output == 2)
        report::print(*doc);
    else
        report::preview(*doc, this);
}

// Exports the columns now visible in the grid, so a column hidden there is left out. The right is
// tested here too, as the menu entry calls this directly without passing through listReport().
void DocumentList::exportList()
{
    if (!Rights_fatura.Repx || !list->isOpen())
        return;
    dataexport::ExportDialog *dialog = DATA_TABLOLAR->EXPORTX();
    dialog->setDataset(list, dataexport::visibleColumns(*wwDBGrid1));
    dialog->execute();
    // The dialog comes from the data module and is not deleted here, so it must not go on holding
    // this window's dataset.
    dialog->clearDataset();
}

// Keys for the search box and the grid. Returning true keeps the key from the widget; what is not
// handled goes on as usual.
bool DocumentList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == aranan_bilgi) {
            // Tested before plain Enter, which would otherwise also catch Ctrl+Enter and run the
            // query instead of opening the current document.
            if (enter && key->modifiers().testFlag(Qt::ControlModifier)) {
                openDocument();
                return true;
            }
            if (enter) {
                BuildListQuery();
                return true;
            }
            // The arrows move through the rows while the cursor stays in the search box, so one
            // can type, step to a document and open it with Ctrl+Enter. Without rows the key is
            // passed on.
            if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && hasRows()) {
                key->key() == Qt::Key_Up ? list->prior() : list->next();
                return true;
            }
        } else if (watched == wwDBGrid1 && enter) {
            openDocument();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

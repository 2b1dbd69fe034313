// The balance list of accounts; see frm_cari_listesi_b_a.h.
#include "accounts/ui/frm_cari_listesi_b_a.h"

#include "accounts/account_balance.h"
#include "accounts/account_cards.h"
#include "accounts/account_layouts.h"
#include "accounts/ui/card_links.h"
#include "accounts/ui/list_toolbar.h"
#include "accounts/ui/movement_grid.h"
#include "core/builtin_files.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/main_commands.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Names the saved column layout. showEvent loads and closeEvent saves under this one key, so a
// changed value leaves layouts already stored under the old one unread.
const QString kGridSection = QStringLiteral("CariBorcAlacakBakiyeListesi");
const QString kNoRecord = QStringLiteral("\r\nKAYIT YOK...");
const QString kNoCard = QStringLiteral("\r\nCari kartı yok...");
const QString kChooseAccount = QStringLiteral("\r\nHareket yapılacak cari seçimi yapınız!");

WindowRegistry &reg()
{
    return WindowRegistry::instance();
}

} // namespace

// Builds the toolbar, filters, grid and totals row, but runs no query: rows come later through
// prepareList. The dataset is fetched from GlobalDataMod and not created here, so it outlives a
// closed window, and closeEvent has to close it and reset its filter.
Tcari_listesi_b_a::Tcari_listesi_b_a(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cari_listesi_b_a"));
    setWindowTitle(QStringLiteral("B / A Cari Listesi"));
    list = GlobalDataMod->ds(QStringLiteral("CaribaLst"));

    auto *toolbar = new QToolBar(this);
    const auto menuButton = [toolbar](const QString &name, const QString &text) {
        return addMenuButton(toolbar, name, text);
    };
    // The object name given here is what declareRights matches at the end of the constructor.
    // Rename an action in both places, or its right no longer reaches it.
    const auto act = [this](QWidget *on, const QString &name, const QString &text, std::function<void()> run) {
        return addNamedAction(on, name, text, this, std::move(run));
    };
    QAction *yenile = act(toolbar, QStringLiteral("actYenile"), QStringLiteral("Yenile"), [this] { Yenile(); });
    yenile->setToolTip(QStringLiteral("Listeyi Yeniden Oluştur..."));
    act(toolbar, QStringLiteral("actYeniSorgu"), QStringLiteral("Yeni Sorgu"), [this] { yeniSorgu(); });
    QMenu *cari = menuButton(QStringLiteral("btnCariIslemleri"), QStringLiteral("Cari İşlemleri"));
    act(cari, QStringLiteral("actYeniCari"), QStringLiteral("Yeni Cari Kartı"), [this] { yeniCariKarti(); });
    act(cari, QStringLiteral("actDuzenle"), QStringLiteral("Cari Kart Düzenle"), [this] { cariKartAc(EDIT__); })
        ->setShortcut(Qt::Key_F3);
    act(cari, QStringLiteral("actIncele"), QStringLiteral("Cari Kart İncele"), [this] { cariKartAc(LOOK__); })
        ->setShortcut(Qt::Key_F5);
    act(cari, QStringLiteral("actHareketler"), QStringLiteral("Cari Kart Hareketleri"), [this] { cariHareketleri(); });
    act(cari, QStringLiteral("actBakiye"), QStringLiteral("Cari Bakiye Bilgisi"), [this] { bakiyeBilgisi(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    act(toolbar, QStringLiteral("actYeniHareket"), QStringLiteral("Yeni Hareket"), [this] { yeniHareket(); });
    act(toolbar, QStringLiteral("actYeniVadeli"), QStringLiteral("Yeni Vadeli Hareket"), [this] { yeniVadeliHareket(); });
    QMenu *sms = menuButton(QStringLiteral("btnSms"), QStringLiteral("SMS"));
    act(sms, QStringLiteral("actAktifSms"), QStringLiteral("Akktif Cari Cari Kartı"), [this] { aktifCariSms(); });
    act(sms, QStringLiteral("actListeSms"), QStringLiteral("Listelenmiş Tüm Cari Kartları"), [this] { listeSms(); });
    QMenu *raporlar = menuButton(QStringLiteral("btnRaporlar"), QStringLiteral("Raporlar"));
    act(raporlar, QStringLiteral("actRaporla"), QStringLiteral("Carli Listesi Raporla"), [this] { raporla(false); });
    act(raporlar, QStringLiteral("actYazdir"), QStringLiteral("Carli Listesi Yazdır"), [this] { raporla(true); });
    act(raporlar, QStringLiteral("actVeriAktar"), QStringLiteral("Veri Aktar ( MS Word, MS Excel,... )"),
        [this] { veriAktar(); });

    durumlar = new QListWidget(this);
    durumlar->setObjectName(QStringLiteral("lstDurum"));
    // The row order is the state number itself: liste_suz passes currentRow straight to the
    // filter, 0 for in use, 1 for out of use, 2 for all. Reordering the texts means changing the 2
    // used in liste_suz and yeniSorgu as well.
    durumlar->addItems({QStringLiteral("Kullanımda"), QStringLiteral("Kullanım dışı"), QStringLiteral("(Tümü)")});
    gruplar = new QListWidget(this);
    gruplar->setObjectName(QStringLiteral("lstGruplar"));
    gruplar->setSelectionMode(QAbstractItemView::MultiSelection);
    aranan = new QLineEdit(this);
    aranan->setObjectName(QStringLiteral("edtAranan"));
    // Lets eventFilter take the Up and Down keys from the search box and move the grid's row with
    // them.
    aranan->installEventFilter(this);
    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Kart Durumları :")), 0, 0);
    filters->addWidget(new QLabel(QStringLiteral("Cari Grupları :")), 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Aranan Bilgi [ Ünvanı ]")), 0, 2);
    filters->addWidget(durumlar, 1, 0);
    filters->addWidget(gruplar, 1, 1);
    filters->addWidget(aranan, 1, 2, Qt::AlignTop);
    durumlar->setMaximumHeight(70);
    gruplar->setMaximumHeight(70);
    // itemClicked answers the user's click and not a selection made in code, so yeniSorgu can
    // reset both lists and then filter once. Focus goes back to the search box so typing and the
    // arrow keys carry on from there.
    connect(durumlar, &QListWidget::itemClicked, this, [this] {
        liste_suz();
        aranan->setFocus();
    });
    connect(gruplar, &QListWidget::itemClicked, this, [this] {
        liste_suz();
        aranan->setFocus();
    });
    // textEdited fires on typing, not on text set from code, which is why yeniSorgu calls
    // liste_suz itself after clearing the box.
    connect(aranan, &QLineEdit::textEdited, this, &Tcari_listesi_b_a::liste_suz);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bindGrid(grid, list);
    // With this policy the actions added to the grid below become its right-click menu. They
    // repeat toolbar entries under names ending in 2, because the rights table needs a distinct
    // name for each, and they carry no shortcut: Qt treats one key on two active actions as
    // ambiguous and triggers neither.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    act(grid, QStringLiteral("actSmsGonder"), QStringLiteral("SMS Gönder"), [this] { aktifCariSms(); });
    act(grid, QStringLiteral("actYeniHareket2"), QStringLiteral("Yeni Hareket"), [this] { yeniHareket(); });
    act(grid, QStringLiteral("actYeniVadeli2"), QStringLiteral("Yeni Vadeli Hareket"), [this] { yeniVadeliHareket(); });
    act(grid, QStringLiteral("actHareketler2"), QStringLiteral("Cari Hareketleri"), [this] { cariHareketleri(); });
    act(grid, QStringLiteral("actVadeliHareketler"), QStringLiteral("Cari Vadeli Hareketler"),
        [this] { vadeliHareketler(); });
    act(grid, QStringLiteral("actDuzenle2"), QStringLiteral("Cari Kart Düzenle"), [this] { cariKartAc(EDIT__); });
    act(grid, QStringLiteral("actIncele2"), QStringLiteral("Cari Kart İncele"), [this] { cariKartAc(LOOK__); });
    connect(grid, &QTableView::doubleClicked, this, [this] {
        if (QApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
            cariKartAc(EDIT__);
        else
            cariHareketleri();
    });

    kayitSayisi = new QLabel(this);
    kayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    bakiye = new BalancePanel(this);
    // Choosing a currency redraws from the totals already held; no query runs.
    connect(bakiye, &BalancePanel::currencyChosen, this, &Tcari_listesi_b_a::showTotals);
    auto *totals = new QHBoxLayout;
    totals->addWidget(kayitSayisi);
    totals->addStretch(1);
    totals->addWidget(bakiye);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(totals);
    resize(900, 560);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    new WindowDrag(this, {this, toolbar});
    const auto cards = &Rights_cari;
    const auto movements = &Rights_cari_hareket;
    // Ties action names to the right that governs them. Naming the btnRaporlar button covers its
    // three report entries at once. Edit and new-record methods test their right again, since a
    // path such as Ctrl+double-click does not go through an action.
    declareRights(this, {
                            {"btnRaporlar", cards, &ModuleRights::Repx},
                            {"actYeniCari", cards, &ModuleRights::Insx},
                            {"actDuzenle", cards, &ModuleRights::Updx},
                            {"actDuzenle2", cards, &ModuleRights::Updx},
                            {"actYeniHareket", movements, &ModuleRights::Insx},
                            {"actYeniVadeli", movements, &ModuleRights::Insx},
                            {"actYeniHareket2", movements, &ModuleRights::Insx},
                            {"actYeniVadeli2", movements, &ModuleRights::Insx},
                        });
}

Tcari_listesi_b_a::~Tcari_listesi_b_a() = default;

void Tcari_listesi_b_a::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyGridSettings(grid);
    // A layout is applied to the columns of an open dataset, so a closed list skips it.
    if (list->isOpen())
        gridLayouts().load(grid, kGridSection);
    // Runs after the layout is loaded, so the three internal columns end up hidden whatever the
    // stored layout says about them. The code still reads RCN from the current row.
    for (const char *hidden : {"RCN", "KART_DRM", "MGRP_ID"})
        grid->setColumnHidden(list->fieldIndex(QLatin1String(hidden)), true);
}

void Tcari_listesi_b_a::closeEvent(QCloseEvent *event)
{
    // The layout must be saved before the dataset closes, while the grid still has its columns.
    // The filter is cleared afterwards because the dataset lives on and would otherwise carry the
    // last search into its next use.
    if (list->isOpen())
        gridLayouts().save(grid, kGridSection);
    list->close();
    list->setWhere(QString());
    QWidget::closeEvent(event);
}

bool Tcari_listesi_b_a::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == aranan && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (list->isOpen())
                key == Qt::Key_Up ? list->prior() : list->next();
            // The key is swallowed even when the list is closed, so Up and Down never reach the
            // line edit; all other keys go on to it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tcari_listesi_b_a::fillGroups()
{
    gruplar->clear();
    // The first row carries id 0 and stands for all groups. yeniSorgu relies on it being item 0.
    // An item constructed with the list as parent adds itself and is owned by it, so nothing here
    // needs deleting.
    auto *all = new QListWidgetItem(QStringLiteral("(Tümü)"), gruplar);
    all->setData(Qt::UserRole, 0);
    for (const auto &[id, name] : accountGroups())
        (new QListWidgetItem(name, gruplar))->setData(Qt::UserRole, id);
}

// Rebuilds the data for one kind of account, then filters, goes to the first row and shows the
// totals. With _isThis true the window is not shown again, which is how Yenile calls it. stag is
// used for the build alone and not stored here: Yenile and raporla read tstag.
void Tcari_listesi_b_a::prepareList(qint16 stag, bool _isThis)
{
    busyWindow()->showCaption(QStringLiteral("LİSTE HAZIRLANIYOR... LÜTFEN BEKLEYİNİZ..."));
    const bool built = balance_list::build(stag, m_totals);
    busyWindow()->hide();
    // Testing built as well keeps a failed build from being reported as an empty list.
    if (built && m_totals.rows == 0)
        prompt::messageBox(QStringLiteral("Cari Listesi"), QStringLiteral("\r\nKayıt Bulunamadı !"),
                           prompt::Icon::Warning);
    // fillGroups adds at least the "(Tümü)" row, so this loads once. It has to come before
    // liste_suz, which reads the selected group ids.
    if (gruplar->count() == 0)
        fillGroups();
    liste_suz();
    list->first();
    // Brings the stored 0-based choice into 0 to 2 and then to the panel's 1 to 3: a stored 1
    // gives 2, while a stray 7 is cut to 2 and gives 3. The clamp matters because showTotals uses
    // the currency as an array index.
    bakiye->setCurrency(std::clamp(settings().number(u"drp_pt"), 0, 2) + 1);
    showTotals();
    if (!_isThis)
        show();
}

// Combines state, groups and search text into one filter on the dataset. The money totals do not
// follow it: m_totals is filled by the build, so the panel keeps the figures of the whole built
// list while the row count changes.
void Tcari_listesi_b_a::liste_suz()
{
    // currentRow is -1 when nothing has been chosen yet, and that counts as 2, all states.
    const int state = durumlar->currentRow() < 0 ? 2 : durumlar->currentRow();
    QList<int> groups;
    for (const QListWidgetItem *item : gruplar->selectedItems())
        groups << item->data(Qt::UserRole).toInt();
    balance_list::applyFilter(*list, state, groups, aranan->text());
    const QString caption = QStringLiteral("Kayıt Sayısı : ");
    // The count may arrive later, so a placeholder text stands until whenCounted calls back. The
    // lambda copies the caption because the local variable may be gone by then.
    kayitSayisi->setText(caption + db::countingText());
    list->whenCounted(this, [this, caption](int rows) { kayitSayisi->setText(caption + QString::number(rows)); });
}

// Puts every filter back to "all" and applies the result with one liste_suz at the end. On an
// unfilled group list there is no item 0 to select, hence the count test.
void Tcari_listesi_b_a::yeniSorgu()
{
    aranan->setFocus();
    aranan->clear();
    durumlar->setCurrentRow(2);
    gruplar->clearSelection();
    if (gruplar->count() > 0)
        gruplar->item(0)->setSelected(true);
    liste_suz();
}

void Tcari_listesi_b_a::Yenile()
{
    // The position must be read before yeniSorgu and prepareList move it. It is restored by row
    // number, not by account, so another account may sit there after the rebuild. With row 9
    // remembered and 8 rows left, min(9, 7) selects row 7, the last one.
    const int row = hasRows() ? list->currentRow() : -1;
    yeniSorgu();
    prepareList(tstag, true);
    if (row >= 0)
        list->setCurrentRow(std::min(row, list->count() - 1));
}

void Tcari_listesi_b_a::showTotals()
{
    // The panel counts currencies from 1 and the total arrays from 0.
    const int c = bakiye->currency() - 1;
    bakiye->showFigures(m_totals.borc[c], m_totals.alacak[c]);
}

// Guards the row actions: a value read from the current row means something only when this is
// true. It also turns false when a filter leaves no rows.
bool Tcari_listesi_b_a::hasRows() const
{
    return list->isOpen() && !list->isEmpty();
}

qint32 Tcari_listesi_b_a::currentRcn() const
{
    return list->value(QStringLiteral("RCN")).toInt();
}

void Tcari_listesi_b_a::cariKartAc(TRECTYPE mode)
{
    // Only editing needs the update right; viewing passes. The refusal is silent, and it comes
    // before the empty-list message.
    if (mode == EDIT__ && !Rights_cari.Updx)
        return;
    if (!hasRows()) {
        prompt::messageDlg(kNoRecord, prompt::DlgType::Warning);
        return;
    }
    // The window takes no clicks or keys while openCard runs, so a second double-click cannot
    // start another card in the meantime.
    setEnabled(false);
    card_links::openCard(currentRcn(), mode);
    setEnabled(true);
}

void Tcari_listesi_b_a::yeniCariKarti()
{
    if (Rights_cari.Insx)
        openNewAccountCard();
}

void Tcari_listesi_b_a::bakiyeBilgisi()
{
    if (!hasRows()) {
        prompt::messageDlg(kNoRecord, prompt::DlgType::Warning);
        return;
    }
    // Copied into a local so that the callback holds the number itself and does not depend on the
    // current row when it runs.
    const qint32 rcn = currentRcn();
    reg().createNew(keys::Tcari_bakiye_gostergesi, [rcn](contracts::Tcari_bakiye_gostergesi &b) { b.rcID = rcn; });
}

void Tcari_listesi_b_a::cariHareketleri()
{
    // The right is tested before the rows, so a user without it gets that message even on an empty
    // list.
    if (!Rights_cari_hareket.Enterx) {
        card_links::openMovements(-1);  // says the right is missing
        return;
    }
    if (!hasRows()) {
        prompt::warning(QStringLiteral("Dikkat"), kNoCard);
        return;
    }
    card_links::openMovements(currentRcn());
}

void Tcari_listesi_b_a::vadeliHareketler()
{
    if (!hasRows()) {
        prompt::warning(QStringLiteral("Dikkat"), kNoCard);
        return;
    }
    // Due-dated records are looked up by the account code, where ordinary movements go by RCN.
    card_links::openTermRecords(list->value(QStringLiteral("CARIKODU")).toString());
}

void Tcari_listesi_b_a::yeniHareket()
{
    if (!Rights_cari_hareket.Insx)
        return;
    if (!hasRows()) {
        prompt::warning(QStringLiteral("Uyarı"), kChooseAccount);
        return;
    }
    card_links::newMovement(currentRcn());
}

void Tcari_listesi_b_a::yeniVadeliHareket()
{
    if (!Rights_cari_hareket.Insx)
        return;
    if (!hasRows()) {
        prompt::warning(QStringLiteral("Uyarı"), kChooseAccount);
        return;
    }
    // Hands over code and title along with the RCN, all read from the same current row.
    card_links::newDueDatedMovement(currentRcn(), list->value(QStringLiteral("CARIKODU")).toString(),
                                    list->value(QStringLiteral("UNVANI")).toString());
}

void Tcari_listesi_b_a::aktifCariSms()
{
    // Without a row this does nothing and shows no message, unlike the other row actions.
    if (hasRows())
        RunSendSms(list->value(QStringLiteral("GSM")).toString());
}

void Tcari_listesi_b_a::listeSms()
{
    // The recipient rows are passed as a function of the currency, so they are built from the list
    // for whichever currency sendListSms asks for.
    card_links::sendListSms(*list, hasRows(),
                            [this](int currency) { return balance_list::smsRows(*list, currency); });
}

void Tcari_listesi_b_a::raporla(bool print)
{
    if (!Rights_cari.Repx || !list->isOpen())
        return;
    std::unique_ptr<report::Report> r = account_layouts::make(QStringLiteral("rpt_cari_ba"));
    // Labels are found by name in the layout. One that is absent, or is not a label, gives null
    // and is skipped, so a layout may leave any of them out.
    const auto caption = [&r](const QString &name, const QString &text) {
        if (auto *l = r->elementAs<report::Label>(name))
            l->caption = text;
    };
    caption(QStringLiteral("BaslikTL"), TLSymbol + QStringLiteral(" BAKİYE"));
    caption(QStringLiteral("BaslikEUR"), EURSymbol + QStringLiteral(" BAKİYE"));
    caption(QStringLiteral("BaslikUSD"), USDSymbol + QStringLiteral(" BAKİYE"));
    const QString titles[] = {QStringLiteral("BORÇLU CARİ LİSTESİ"), QStringLiteral("ALACAKLI CARİ LİSTESİ"),
                              QStringLiteral("AÇIK CARİ LİSTESİ"), QStringLiteral("KAPALI CARİ LİSTESİ")};
    // Kinds 1 to 4 pick titles 0 to 3, so tstag 2 gives "ALACAKLI CARİ LİSTESİ". Any other value
    // leaves the layout's own heading in place and keeps the index inside the array.
    if (tstag >= 1 && tstag <= 4)
        caption(QStringLiteral("Baslik"), titles[tstag - 1]);
    const std::optional<report::Document> doc = report::layoutList(
        *list, QStringLiteral("CaribaLst"), [&r](report::RowSource &rows) { return r->layout(rows); });
    // No document came back, so there is nothing to print or preview.
    if (!doc)
        return;
    if (print)
        report::print(*doc);
    else
        report::preview(*doc, this);
}

void Tcari_listesi_b_a::veriAktar()
{
    // Needs the same report right and open dataset as raporla. The grid goes along with the
    // dataset to exportList.
    if (Rights_cari.Repx && list->isOpen())
        exportList(*list, *grid);
}

// The account report wizard window; see frm_cari_rapor_sihirbazi.h.
#include "accounts/ui/frm_cari_rapor_sihirbazi.h"

#include "accounts/account_balance.h"
#include "accounts/account_layouts.h"
#include "accounts/movement_postings.h"
#include "accounts/statement_reports.h"
#include "accounts/ui/movement_grid.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/records.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/typed_box.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gathers the choices made in a window into a report_wizard::Filter and turns it into the
// conditions behind a movement list, its subtotals and a printed report for one account. rcID has
// to be set before the window is shown, because showEvent loads the account's captions and runs
// the first query. Filtrele is the central step: it refreshes the balance labels and reopens the
// list, and rapor later copies those label texts into the layout. fsok holds queries back while
// code is setting the controls. closeEvent stores part of the choices and closes the dataset,
// which comes from GlobalDataMod.
const QString kGridSection = QStringLiteral("CariHareketleriRaporSihirbazi");
// This is the ini section for chk1, chk2, trhcon and op1, while kGridSection is the key for the
// grid's columns. Renaming either one makes the window forget what users have already stored.
const QString kSection = QStringLiteral("cr_rpr_shrbz");

WindowRegistry &reg() { return WindowRegistry::instance(); }
QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }
// Formats the raw value with TLDispMask whichever currency is chosen, so the text carries no sign
// of the currency beyond what the mask gives. The title of genelBakiye names the currency instead.
QString amount(const Money &m) { return formatCurr(TLDispMask, m.raw()); }

const QList<MovementColumn> kColumns = movementColumns(
    {
        {{QStringLiteral("BORC"), 12, QStringLiteral("BORÇ"), {}}, 1},
        {{QStringLiteral("ALACAK"), 12, QStringLiteral("ALACAK"), {}}, 1},
        {{QStringLiteral("PTVAL"), 5, QStringLiteral("PT"), {}}, 0},
    },
    QStringLiteral("Ciro Eden"));

QLabel *amountLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// Creates the controls first and connects their signals near the end. No query runs from here: the
// list is opened by showEvent, once rcID is known.
Tcari_rapor_sihirbazi::Tcari_rapor_sihirbazi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cari_rapor_sihirbazi"));
    setWindowTitle(QStringLiteral("Cari Hareket Rapor Sihirbazı"));
    setWindowFlag(Qt::Window);
    list = GlobalDataMod->ds(QStringLiteral("SQL_CaHa_Rap"));

    // The tool bar and its keys.
    auto *toolbar = new QToolBar(this);
    // Captures the tool bar by value and is used during construction only. The object name passed
    // in matters later, since declareRights finds the actions by that name.
    auto action = [this, toolbar](const QString &name, const QString &text, const QString &hint,
                                  const QKeySequence &key) {
        QAction *a = windowAction(this, name, text, key);
        a->setToolTip(hint);
        toolbar->addAction(a);
        return a;
    };
    connect(action(QStringLiteral("actFiltrele"), QStringLiteral("Filtrele"), QStringLiteral("F5: Sorgu Çalıştır"),
                   Qt::Key_F5),
            &QAction::triggered, this, &Tcari_rapor_sihirbazi::Filtrele);
    connect(action(QStringLiteral("actKaldir"), QStringLiteral("Filtreyi Kaldır"),
                   QStringLiteral("Filtrelemeyi ve Sıralamayı Kaldır"), {}),
            &QAction::triggered, this, &Tcari_rapor_sihirbazi::filtreKaldir);
    connect(action(QStringLiteral("actCariSec"), QStringLiteral("Cari Seç"), QStringLiteral("F1: Cari Seç"), Qt::Key_F1),
            &QAction::triggered, this, &Tcari_rapor_sihirbazi::cariSec);
    connect(action(QStringLiteral("actBakiye"), QStringLiteral("Cari Bakiye Durumu"),
                   QStringLiteral("Ctrl + F1 : Cari Bakiye Durumu"), QKeySequence(Qt::CTRL | Qt::Key_F1)),
            &QAction::triggered, this, [this] {
                // rcID is read when the action is triggered, not when it is connected, so the
                // balance window gets the account chosen last through cariSec.
                reg().createNew(keys::Tcari_bakiye_gostergesi,
                                [this](contracts::Tcari_bakiye_gostergesi &b) { b.rcID = rcID; });
            });
    actDuzelt = action(QStringLiteral("actDuzelt"), QStringLiteral("Hareket Düzelt"),
                       QStringLiteral("F2: Cari Hareket  Düzelt"), Qt::Key_F2);
    connect(actDuzelt, &QAction::triggered, this, &Tcari_rapor_sihirbazi::hareketDuzelt);
    actSil = action(QStringLiteral("actSil"), QStringLiteral("Sil"), QStringLiteral("Ctrl + Del: Hareket Sil"),
                    QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(actSil, &QAction::triggered, this, &Tcari_rapor_sihirbazi::hareketSil);
    auto *reports = new QToolButton(this);
    reports->setText(QStringLiteral("Raporlar"));
    reports->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(reports);
    QAction *report = menu->addAction(QStringLiteral("Raporlar"));
    report->setObjectName(QStringLiteral("actRaporlar"));
    connect(report, &QAction::triggered, this, &Tcari_rapor_sihirbazi::raporla);
    QAction *exportRows = menu->addAction(QStringLiteral("Veri Aktar ( MS Word, MS Excel,...)"));
    exportRows->setObjectName(QStringLiteral("actVeriAktar"));
    connect(exportRows, &QAction::triggered, this, &Tcari_rapor_sihirbazi::veriAktar);
    menu->addSeparator();
    outputChoices = addOutputChoices(menu);
    reports->setMenu(menu);
    toolbar->addWidget(reports);

    // The account.
    auto *header = new QWidget(this);
    auto *headerLayout = new QFormLayout(header);
    lblCariNo = new QLabel(header);
    lblUnvan = new QLabel(header);
    headerLayout->addRow(QStringLiteral("Cari No"), lblCariNo);
    headerLayout->addRow(QStringLiteral("Ticari Ünvanı"), lblUnvan);

    // The filters.
    auto *filters = new QWidget(this);
    auto *form = new QFormLayout(filters);
    paraTuru = new QComboBox(filters);
    paraTuru->setObjectName(QStringLiteral("paraTuru"));
    // The item data runs from 1 to 3 while the index runs from 0 to 2. filter() sends the data and
    // resetControls sets the index: a drp_pt of 1 selects the second entry, EURSymbol, and the
    // filter then carries currency 2.
    paraTuru->addItem(TLSymbol, 1);
    paraTuru->addItem(EURSymbol, 2);
    paraTuru->addItem(USDSymbol, 3);
    form->addRow(QStringLiteral("Para Türü"), paraTuru);
    const QString multiHint =
        QStringLiteral("Çoklu seçim için tıklayınız [F11]  *Ctrl ile çoklu seçim yapabilirsiniz");
    const QString boxHint = QStringLiteral("Noktalı virgül ile çoklu veri girebilirsiniz");
    // Ties a caption button to its box so that a click and F11 both end in cokluSecim. The hints
    // are captured by reference, which works because picker is called only inside this
    // constructor. The click handler outlives it and therefore copies the box pointer.
    auto picker = [this, filters, &multiHint, &boxHint](const QString &caption, QWidget *box) {
        auto *b = new QPushButton(caption, filters);
        b->setToolTip(multiHint);
        box->setToolTip(boxHint);
        box->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, box] { cokluSecim(box); });
        return b;
    };
    ACIKLAMA = new QPlainTextEdit(filters);
    ACIKLAMA->setObjectName(QStringLiteral("ACIKLAMA"));
    // Tab would otherwise insert a tab character into the text, and the user could not leave the
    // box with the keyboard in the usual way.
    ACIKLAMA->setTabChangesFocus(true);
    // Room for three lines plus 12 pixels: with a line spacing of 16 the limit is 3 * 16 + 12 = 60
    // pixels.
    ACIKLAMA->setMaximumHeight(ACIKLAMA->fontMetrics().lineSpacing() * 3 + 12);
    form->addRow(picker(QStringLiteral("Açıklama"), ACIKLAMA), ACIKLAMA);
    auto *matchRow = new QWidget(filters);
    auto *matchLayout = new QHBoxLayout(matchRow);
    matchLayout->setContentsMargins(0, 0, 0, 0);
    eslesme = new QButtonGroup(this);
    const QString matchCaptions[] = {QStringLiteral("ile &başlar"), QStringLiteral("iç&erir"), QStringLiteral("eşit&tir")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(matchCaptions[i], matchRow);
        // The id is cast straight to report_wizard::Match in filter() and stored as op1, so the
        // order of the captions has to follow that enum.
        eslesme->addButton(r, i);
        matchLayout->addWidget(r);
    }
    form->addRow(QString(), matchRow);
    auto *kindsLabel = new QLabel(QStringLiteral("İşlem Şekli"), filters);
    kindsLabel->setObjectName(QStringLiteral("lblIslemSekli"));
    kindsLabel->setToolTip(QStringLiteral("Seçimleri temizlemek için tıklayınız"));
    // A QLabel has no clicked signal, so the mouse press is caught in eventFilter, which
    // recognises this label by its object name.
    kindsLabel->installEventFilter(this);
    islemSekli = new QListWidget(filters);
    islemSekli->setObjectName(QStringLiteral("islemSekli"));
    form->addRow(kindsLabel, islemSekli);
    auto line = [filters](const QString &name) {
        auto *e = new QLineEdit(filters);
        // For these three boxes the object name is more than a label: cokluSecim passes it to
        // openValues as the column whose values are offered. The same holds for ACIKLAMA.
        e->setObjectName(name);
        e->setMaxLength(20);
        return e;
    };
    EVRAK_NO = line(QStringLiteral("EVRAK_NO"));
    OZEL_KOD_1 = line(QStringLiteral("OZEL_KOD_1"));
    OZEL_KOD_2 = line(QStringLiteral("OZEL_KOD_2"));
    form->addRow(picker(QStringLiteral("Evrak No"), EVRAK_NO), EVRAK_NO);
    form->addRow(picker(QStringLiteral("Özel Kod1"), OZEL_KOD_1), OZEL_KOD_1);
    form->addRow(picker(QStringLiteral("Özel Kod2"), OZEL_KOD_2), OZEL_KOD_2);
    auto *sideRow = new QGroupBox(QStringLiteral("Kayıt Tipi"), filters);
    auto *sideLayout = new QHBoxLayout(sideRow);
    kayitTipi = new QButtonGroup(this);
    const QString sides[] = {QStringLiteral("---"), QStringLiteral("Borç"), QStringLiteral("Alacak")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(sides[i], sideRow);
        // The ids 0, 1 and 2 become Filter::side, where 0 is the "---" button that resetControls
        // selects.
        kayitTipi->addButton(r, i);
        sideLayout->addWidget(r);
    }
    form->addRow(sideRow);
    auto *dates = new QGroupBox(QStringLiteral(" İşlem Tarih Aralığı Belirle "), filters);
    auto *dateLayout = new QGridLayout(dates);
    chkTarih = new QCheckBox(dates);
    chkTarih->setObjectName(QStringLiteral("chkTarih"));
    Baslangic = new DateBox({.caption = QStringLiteral("Başlangıç Tarihi")}, dates);
    Baslangic->setObjectName(QStringLiteral("Baslangic"));
    Baslangic->setToolTip(QStringLiteral("Başlangıç Tarihi"));
    Bitis = new DateBox({.caption = QStringLiteral("Bitiş Tarihi")}, dates);
    Bitis->setObjectName(QStringLiteral("Bitis"));
    Bitis->setToolTip(QStringLiteral("Bitiş Tarihi"));
    kosul = new QComboBox(dates);
    kosul->setObjectName(QStringLiteral("kosul"));
    // filter() and conditionChanged cast the index of this box to DateOp, so the captions must
    // come in the order of the enum's values.
    kosul->addItems(report_wizard::dateOpCaptions());
    chkOnceki = new QCheckBox(QStringLiteral("Önceki tarih bakiye bilgisini rapora ekle"), dates);
    dateLayout->addWidget(chkTarih, 0, 0);
    dateLayout->addWidget(Baslangic, 0, 1);
    dateLayout->addWidget(Bitis, 0, 2);
    dateLayout->addWidget(kosul, 1, 1, 1, 2);
    dateLayout->addWidget(chkOnceki, 2, 0, 1, 3);
    form->addRow(dates);

    // The balances.
    genelBakiye = new QGroupBox(QStringLiteral(" Cari Genel Bakiye "), this);
    auto *general = new QFormLayout(genelBakiye);
    gBorc = amountLabel(genelBakiye, QStringLiteral("gBorc"));
    gAlacak = amountLabel(genelBakiye, QStringLiteral("gAlacak"));
    gBakiye = amountLabel(genelBakiye, QStringLiteral("gBakiye"));
    gIsaret = new QLabel(genelBakiye);
    gRisk = amountLabel(genelBakiye, QStringLiteral("gRisk"));
    gRisk->setToolTip(QStringLiteral("Çek, Senet Toplamları (Vadeli İşlemler)"));
    general->addRow(QStringLiteral("Borç"), gBorc);
    general->addRow(QStringLiteral("Alacak"), gAlacak);
    general->addRow(QStringLiteral("Bakiye"), gBakiye);
    general->addRow(QString(), gIsaret);
    general->addRow(QStringLiteral("Risk"), gRisk);
    auto *subtotal = new QGroupBox(QStringLiteral("ALT TOPLAM"), this);
    auto *sub = new QHBoxLayout(subtotal);
    aBorc = amountLabel(subtotal, QStringLiteral("aBorc"));
    aAlacak = amountLabel(subtotal, QStringLiteral("aAlacak"));
    aBakiye = amountLabel(subtotal, QStringLiteral("aBakiye"));
    aIsaret = new QLabel(subtotal);
    // Only the first entry spells out std::pair; the loop's element type is deduced from it, and
    // the two braced entries are converted to that type.
    for (const auto &[caption, label] : {std::pair{QStringLiteral("Borç"), aBorc}, {QStringLiteral("Alacak"), aAlacak},
                                         {QStringLiteral("Bakiye"), aBakiye}}) {
        sub->addWidget(new QLabel(caption, subtotal));
        sub->addWidget(label);
    }
    sub->addWidget(aIsaret);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bindGrid(grid, list);

    // The general balance under the list beside its subtotal, so that the
    // filters alone set the height and the window fits a small screen.
    auto *left = new QVBoxLayout;
    left->addWidget(filters);
    left->addStretch();
    auto *footer = new QHBoxLayout;
    footer->addWidget(subtotal, 1);
    footer->addWidget(genelBakiye);
    auto *right = new QVBoxLayout;
    right->addWidget(grid, 1);
    right->addLayout(footer);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    resize(1100, 700);
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
    new WindowDrag(this, {this, header, genelBakiye, subtotal});

    // Connected after every control exists. Filling kosul already moves its index from -1 to 0,
    // and an earlier connection would run conditionChanged while chkOnceki was still an unset
    // pointer.
    connect(chkTarih, &QCheckBox::toggled, this, &Tcari_rapor_sihirbazi::dateBoxToggled);
    connect(kosul, &QComboBox::currentIndexChanged, this, &Tcari_rapor_sihirbazi::conditionChanged);
    connect(paraTuru, &QComboBox::currentIndexChanged, this, &Tcari_rapor_sihirbazi::runIfReady);
    // idClicked reports user clicks only, so setChecked in showEvent and resetControls passes
    // unnoticed. toggled and currentIndexChanged are also emitted for changes made by code, which
    // is why fsok is needed.
    connect(kayitTipi, &QButtonGroup::idClicked, this, &Tcari_rapor_sihirbazi::runIfReady);
    connect(eslesme, &QButtonGroup::idClicked, this, &Tcari_rapor_sihirbazi::runIfReady);
    for (DateBox *d : {Baslangic, Bitis})
        d->installEventFilter(this);
    // Rights are matched to actions by object name. hareketDuzelt and hareketSil then ask
    // isEnabled() on their action, so a renamed action would lose its link to the right.
    declareRights(this, {
                            {"actDuzelt", &Rights_cari_hareket, &ModuleRights::Updx},
                            {"actSil", &Rights_cari_hareket, &ModuleRights::Delx},
                            {"actRaporlar", &Rights_cari_hareket, &ModuleRights::Repx},
                            {"actVeriAktar", &Rights_cari_hareket, &ModuleRights::Repx},
                        });
}

Tcari_rapor_sihirbazi::~Tcari_rapor_sihirbazi() = default;

// Lowers fsok, restores the stored choices, resets the rest, fills the kinds and the account's
// captions, and raises fsok just before Filtrele. Without the flag, each control set here could
// start its own query on half-prepared filters.
void Tcari_rapor_sihirbazi::showEvent(QShowEvent *event)
{
    fsok = false;
    showOutputChoice(outputChoices);
    IniFile ini(settingsFile());
    chkTarih->setChecked(ini.readBool(kSection, QStringLiteral("chk1"), false));
    chkOnceki->setChecked(ini.readBool(kSection, QStringLiteral("chk2"), false));
    // A stored index outside 0 to 5 is pulled to the nearest end, so a hand-edited 9 becomes 5
    // instead of leaving the box with no selection.
    kosul->setCurrentIndex(std::clamp(ini.readInteger(kSection, QStringLiteral("trhcon"), 0), 0, 5));
    if (QAbstractButton *b = eslesme->button(std::clamp(ini.readInteger(kSection, QStringLiteral("op1"), 0), 0, 2)))
        b->setChecked(true);
    resetControls();
    // Called directly because setChecked emits toggled only when the state changes. If the stored
    // value equals the current one, the date controls would otherwise keep the enabled state of
    // the previous show.
    dateBoxToggled();
    islemSekli->clear();
    for (const auto &[name, id] : movements::operationKinds(true)) {
        auto *item = new QListWidgetItem(name, islemSekli);
        // The id travels with the item, and filter() reads it back for the ticked rows. The
        // caption is for display alone.
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item gets its check box only once a check state has been set; the flag on the
        // line before merely lets the user change it.
        item->setCheckState(Qt::Unchecked);
    }
    layoutMovementGrid(grid, *list, kColumns, kGridSection);
    TCariValues card;
    GetCariFields(rcID, card);
    lblCariNo->setText(card.CARIKODU);
    lblUnvan->setText(card.UNVANI);
    fsok = true;
    Filtrele();
    QWidget::showEvent(event);
}

// Stores the date switch, the previous-balance choice, the date condition and the match mode.
// Currency, texts, kinds, side and dates are not stored, because resetControls or showEvent sets
// them again at the next show.
void Tcari_rapor_sihirbazi::closeEvent(QCloseEvent *event)
{
    fsok = false;
    IniFile ini(settingsFile());
    ini.writeBool(kSection, QStringLiteral("chk1"), chkTarih->isChecked());
    ini.writeBool(kSection, QStringLiteral("chk2"), chkOnceki->isChecked());
    ini.writeInteger(kSection, QStringLiteral("trhcon"), kosul->currentIndex());
    // checkedId() is -1 when no button is checked, and that is stored as 0, the first match mode.
    ini.writeInteger(kSection, QStringLiteral("op1"), std::max(0, eslesme->checkedId()));
    // The column layout is saved before the dataset is closed, and skipped when the list was never
    // opened.
    if (list->isOpen())
        gridLayouts().save(grid, kGridSection);
    list->close();
    QWidget::closeEvent(event);
}

// The currency, the texts and the dates as a fresh show has them.
void Tcari_rapor_sihirbazi::resetControls()
{
    ACIKLAMA->clear();
    EVRAK_NO->clear();
    OZEL_KOD_1->clear();
    OZEL_KOD_2->clear();
    kayitTipi->button(0)->setChecked(true);
    for (int i = 0; i < islemSekli->count(); ++i)
        islemSekli->item(i)->setCheckState(Qt::Unchecked);
    paraTuru->setCurrentIndex(std::clamp(settings().number(u"drp_pt"), 0, 2));
    const QDate today = Clock::today();
    // The default range runs from the first of the current month to today: on the 17th it covers
    // days 1 to 17.
    Baslangic->setDate(QDate(today.year(), today.month(), 1));
    Bitis->setDate(today);
}

// resetControls does not touch the date condition, so it is put back to the first entry here. The
// date switch and the match mode keep what the user chose; with chkTarih still ticked, the list
// stays limited by date.
void Tcari_rapor_sihirbazi::filtreKaldir()
{
    fsok = false;
    resetControls();
    kosul->setCurrentIndex(0);
    fsok = true;
    conditionChanged();
    Filtrele();
}

void Tcari_rapor_sihirbazi::dateBoxToggled()
{
    const bool on = chkTarih->isChecked();
    // The element type is spelled out because the four pointers have different classes, and a
    // plain braced list could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{Baslangic, Bitis, kosul, chkOnceki})
        w->setEnabled(on);
    // Has to follow the loop. The loop enables all four controls, and conditionChanged then
    // disables Bitis and chkOnceki again where the condition does not use them.
    if (on)
        conditionChanged();
    if (fsok) {
        if (on)
            Baslangic->setFocus();
        else
            ACIKLAMA->setFocus();
        Filtrele();
    }
}

// Bitis is open for input only with dates on and the Between condition. Filtrele relies on that
// enabled state to decide whether it writes the dates back to the boxes.
void Tcari_rapor_sihirbazi::conditionChanged()
{
    const auto op = report_wizard::DateOp(std::max(0, kosul->currentIndex()));
    Bitis->setEnabled(chkTarih->isChecked() && op == report_wizard::DateOp::Between);
    const bool allowed = report_wizard::previousBalanceAllowed(op);
    chkOnceki->setEnabled(chkTarih->isChecked() && allowed);
    // Unticks the box as well as disabling it, so closeEvent then stores chk2 as off, and a later
    // change to an allowed condition starts with the box empty.
    if (!allowed)
        chkOnceki->setChecked(false);
    runIfReady();
}

void Tcari_rapor_sihirbazi::runIfReady()
{
    if (fsok)
        Filtrele();
}

// Takes a snapshot of the controls without changing them. Texts are read as they stand; Filtrele
// trims the boxes before it calls this. A missing selection counts as 0 for the condition, the
// match mode and the side.
report_wizard::Filter Tcari_rapor_sihirbazi::filter() const
{
    report_wizard::Filter f;
    f.account = rcID;
    f.currency = paraTuru->currentData().toInt();
    f.dated = chkTarih->isChecked();
    f.dateOp = report_wizard::DateOp(std::max(0, kosul->currentIndex()));
    f.start = Baslangic->date();
    f.end = Bitis->date();
    f.descriptions = ACIKLAMA->toPlainText();
    f.match = report_wizard::Match(std::max(0, eslesme->checkedId()));
    // With no kind ticked, the kinds list stays empty. Ticking a row runs no query by itself, so
    // the change takes effect at the next Filtrele, for example through F5.
    for (int i = 0; i < islemSekli->count(); ++i)
        if (islemSekli->item(i)->checkState() == Qt::Checked)
            f.kinds << islemSekli->item(i)->data(Qt::UserRole).toInt();
    f.documents = EVRAK_NO->text();
    f.code1 = OZEL_KOD_1->text();
    f.code2 = OZEL_KOD_2->text();
    f.side = std::max(0, kayitTipi->checkedId());
    return f;
}

// Builds the conditions in two stages. m_base feeds the subtotals, and listWhere then adds the
// side for the grid, so the order of the steps follows the data. If a typed value is not accepted,
// the method stops before it changes anything.
void Tcari_rapor_sihirbazi::Filtrele()
{
    if (!acceptTypedValues(this))
        return;
    // The trimmed text goes back into the boxes, so the user sees what was searched for and
    // filter() reads the same text.
    ACIKLAMA->setPlainText(ACIKLAMA->toPlainText().trimmed());
    for (QLineEdit *e : {EVRAK_NO, OZEL_KOD_1, OZEL_KOD_2})
        e->setText(e->text().trimmed());
    report_wizard::Filter f = filter();
    m_base = report_wizard::baseWhere(f);
    // The dates are copied back after baseWhere has been given f, so that any adjustment made to
    // them there shows in the boxes. Outside the Between condition the boxes are left as typed.
    if (Bitis->isEnabled()) {
        Baslangic->setDate(f.start);
        Bitis->setDate(f.end);
    }
    genelBakiye->setTitle(QStringLiteral(" Cari Genel Bakiye ( ") + paraTuru->currentText() + QStringLiteral(" ) "));
    AccountBalance b;
    // The balance depends on the account and the currency, not on the other filters. If it cannot
    // be read, the labels keep their former texts; the subtotals below behave the same way.
    if (accountBalance(rcID, qint16(f.currency), {}, {}, b)) {
        gBorc->setText(amount(b.borc));
        gAlacak->setText(amount(b.alacak));
        gBakiye->setText(amount(b.bakiye));
        gRisk->setText(amount(b.risk));
        gIsaret->setText(balanceMarker(b.borc, b.alacak));
    }
    if (const std::optional<report_wizard::Sums> s = report_wizard::subtotals(m_base)) {
        aBorc->setText(amount(s->debit));
        aAlacak->setText(amount(s->credit));
        aBakiye->setText(amount(s->balance()));
        aIsaret->setText(balanceMarker(s->debit, s->credit));
    }
    // The side is passed in at this point, after the subtotals were taken from m_base.
    report_wizard::openList(*list, report_wizard::listWhere(m_base, f.side));
}

void Tcari_rapor_sihirbazi::cariSec()
{
    // -1 stands for no choice: if the search window closes without setting it, the account, the
    // captions and the list remain as they were.
    qint32 chosen = -1;
    reg().runModal(keys::Thizli_cari_bul, {}, [&](contracts::Thizli_cari_bul &f, int) { chosen = f.scID; });
    if (chosen == -1)
        return;
    rcID = chosen;
    TCariValues card;
    GetCariFields(rcID, card);
    lblCariNo->setText(card.CARIKODU);
    lblUnvan->setText(card.UNVANI);
    // The other filters stay in force, so the same dates, texts and kinds now apply to the newly
    // chosen account.
    Filtrele();
}

// The right is checked through the action, because the method is public and can be called without
// it. The current row is remembered, since Filtrele reopens the list and the position would be
// lost.
void Tcari_rapor_sihirbazi::hareketDuzelt()
{
    if (!actDuzelt->isEnabled() || !movementChosen(*list))
        return;
    const int row = list->currentRow();
    bool saved = false;
    reg().runModal(
        keys::Tcarihareketekle,
        [this](contracts::Tcarihareketekle &e) {
            e.cariID = rcID;
            e.cariHareketID = list->value(QStringLiteral("ID")).toInt();
            e.cKD = EDIT__;
        },
        [&](contracts::Tcarihareketekle &e, int) { saved = e.drm; });
    if (saved) {
        Filtrele();
        // The edited movement may no longer match the filter and the list may be shorter. With row
        // 7 remembered and 5 rows left, min(7, 4) selects the last row.
        list->setCurrentRow(std::min(row, list->count() - 1));
    }
}

void Tcari_rapor_sihirbazi::hareketSil()
{
    // The conditions run from left to right, so the user is asked only when the action is enabled
    // and a movement is chosen. The list is read again only if askDeleteMovement returns true.
    if (actSil->isEnabled() && movementChosen(*list) && askDeleteMovement(list->value(QStringLiteral("ID")).toInt()))
        Filtrele();
}

// Lists the column's values for the account in a selection window and puts the chosen text into
// the box. The text replaces what was there, and an empty result leaves the box untouched and runs
// no query.
void Tcari_rapor_sihirbazi::cokluSecim(QWidget *box)
{
    const QString column = box->objectName();
    if (db::Dataset *values = GlobalDataMod->ds(QStringLiteral("SQLCariGelenListe"));
        !values || !report_wizard::openValues(*values, column, rcID))
        return;
    QString chosen;
    reg().runModal(
        keys::Tcari_genel_tur_secimi,
        [](contracts::Tcari_genel_tur_secimi &p) {
            p._ch = true;
            p._multiSelect = true;
        },
        [&chosen](contracts::Tcari_genel_tur_secimi &p, int) { chosen = p._stx; });
    if (chosen.isEmpty())
        return;
    // ACIKLAMA is a multi-line box and the other three are line edits. They share no common setter
    // for text, so the type decides the call.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        memo->setPlainText(chosen);
    else if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(chosen);
    Filtrele();
}

// Fills the layout from two sources: the title comes from the controls as they are now, while
// balances and subtotals are copied from the labels that Filtrele last wrote. The two agree when
// Filtrele has run since the last change.
std::unique_ptr<report::Report> Tcari_rapor_sihirbazi::rapor()
{
    std::unique_ptr<report::Report> r = account_layouts::make(QStringLiteral("rpt_cari_ha2"));
    const auto caption = [&r](const QString &name, const QString &text) {
        // A label that the layout does not contain is skipped, so a caption can be dropped from
        // the layout without touching this method.
        if (auto *l = r->elementAs<report::Label>(name))
            l->caption = text;
    };
    report_wizard::Filter f = filter();
    caption(QStringLiteral("Baslik"), report_wizard::reportTitle(f));
    caption(QStringLiteral("CariNo"), lblCariNo->text());
    caption(QStringLiteral("CariUnvan"), lblUnvan->text());
    caption(QStringLiteral("BakiyeBaslik"), genelBakiye->title());
    caption(QStringLiteral("BakiyeBORC"), gBorc->text());
    caption(QStringLiteral("BakiyeALACAK"), gAlacak->text());
    caption(QStringLiteral("BakiyeBAKIYE"), gBakiye->text());
    caption(QStringLiteral("BakiyeRISK"), gRisk->text());
    caption(QStringLiteral("BakiyeIsaret"), gIsaret->text());
    caption(QStringLiteral("AltToplamBORC"), aBorc->text());
    caption(QStringLiteral("AltToplamALACAK"), aAlacak->text());
    caption(QStringLiteral("AltToplamBAKIYE"), aBakiye->text());
    caption(QStringLiteral("AltToplamIsaret"), aIsaret->text());
    // Being ticked is not enough: switching the dates off disables chkOnceki but leaves its tick
    // in place. Checking the enabled states keeps the earlier balance off a report without a date
    // filter.
    if (chkOnceki->isEnabled() && chkOnceki->isChecked() && kosul->isEnabled()) {
        const QDate day = report_wizard::previousBalanceDay(f.dateOp, f.start);
        if (const std::optional<report_wizard::Sums> s = report_wizard::previousBalance(rcID, f.currency, day)) {
            caption(QStringLiteral("OncekiBaslik"),
                    day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" ÖNCESİ CARİ BAKİYE BİLGİLERİ"));
            caption(QStringLiteral("OncekiBORC"), amount(s->debit));
            caption(QStringLiteral("OncekiALACAK"), amount(s->credit));
            caption(QStringLiteral("OncekiBAKIYE"), amount(s->balance()));
            caption(QStringLiteral("OncekiPT"), paraTuru->currentText());
            // Switched on only after the earlier sums have been read; if that fails, the report
            // goes out with this section as make() left it.
            account_layouts::setPreviousBalanceShown(*r, true);
        }
    }
    return r;
}

void Tcari_rapor_sihirbazi::raporla()
{
    // The right is tested here too, since the method can be called directly. A closed list has no
    // rows to lay out, and the request ends silently.
    if (!Rights_cari_hareket.Repx || !list->isOpen())
        return;
    const std::unique_ptr<report::Report> r = rapor();
    if (r)
        showListReport(*list, QStringLiteral("SQL_CaHa_Rap"), *r, this);
}

void Tcari_rapor_sihirbazi::veriAktar()
{
    if (!Rights_cari_hareket.Repx)
        return;
    exportList(*list, *grid);
}

// Handles F11 in the four text boxes, Enter in the date boxes and a click on the caption of the
// kinds list. Everything else goes to the base class.
bool Tcari_rapor_sihirbazi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F11 && (watched == ACIKLAMA || watched == EVRAK_NO || watched == OZEL_KOD_1
                                        || watched == OZEL_KOD_2)) {
            cokluSecim(static_cast<QWidget *>(watched));
            return true;
        }
        if ((watched == Baslangic || watched == Bitis) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            runIfReady();
            // Returning false lets the key travel on after the query, so Enter still moves to the
            // next control as WindowKeys was told to do.
            return false;
        }
    }
    if (watched->objectName() == QLatin1String("lblIslemSekli") && event->type() == QEvent::MouseButtonPress) {
        // Clears the ticks without running Filtrele; the list on screen changes with the next
        // query.
        for (int i = 0; i < islemSekli->count(); ++i)
            islemSekli->item(i)->setCheckState(Qt::Unchecked);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

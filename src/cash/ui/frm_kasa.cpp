// The cash book window; see frm_kasa.h. Built after the notes window: the
// entry grid over the data module's TKASA gives its cells their editors
// (the type list, the description list and the amount cells with their
// keys), and every figure beside it comes from cash_book.h.
#include "cash/ui/frm_kasa.h"
#include "cash/ui/kasa_query_pages.h"

#include "cash/rate_download.h"

#include "cash/transaction_types.h"
#include "core/core_hooks.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/frm_kayittasi.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The section of Ayarlar.ini that holds this window's height, width and the "Devirsiz" tick.
const QString kSection = QStringLiteral("AYARLAR");
const QString kTur = QStringLiteral("TUR");
const QString kAciklama = QStringLiteral("ACIKLAMA");
// The kind that marks an expense type. checkType compares both a stored kind and the side chosen
// for a new type with this exact text, so the spelling with the dotted capital İ matters.
const QString kGider = QStringLiteral("GİDER");

// The amount fields in the order of the edit cells KASAM1..KASAM6, and the
// currency (0 TL, 1 EUR, 2 USD) of each.
const QStringList kAmounts = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"),
                              QStringLiteral("GELIR_USD"), QStringLiteral("GIDER_TL"),
                              QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};
// Field names by column number, counted from 0, when all three currencies are shown. fieldOfColumn
// looks positions up here, so the order has to match the columns applyColumnLayout appends:
// GIDER_TL is number 5.
const QStringList kFullLayout = {QStringLiteral("SIRA_NO"), kTur, kAmounts[0], kAmounts[1], kAmounts[2],
                                 kAmounts[3], kAmounts[4], kAmounts[5], kAciklama};
// The same table when kasa_23_Gizle leaves the first currency alone. GIDER_TL moves up to number
// 3, which is why checkType asks for a different column under that setting.
const QStringList kFirstCurrencyLayout = {QStringLiteral("SIRA_NO"), kTur, kAmounts[0], kAmounts[3],
                                          kAciklama};

// The figure under each conversion check box Label14..Label31.
const char *const kFigures[18] = {"TL_GE_TL",  "TL_GE_DM",  "TL_GE_USD", "DM_GE_TL",  "DM_GE_DM",
                                  "DM_GE_USD", "USD_GE_TL", "USD_GE_DM", "USD_GE_USD", "TL_GI_TL",
                                  "TL_GI_DM",  "TL_GI_USD", "DM_GI_TL",  "DM_GI_DM",  "DM_GI_USD",
                                  "USD_GI_TL", "USD_GI_DM", "USD_GI_USD"};

// The colour of an amount of 0, so that only the amounts set stand out.
const QColor kZeroAmount(224, 221, 197);

// The conversion ticks have a file of their own, apart from Ayarlar.ini, written and read by
// donusum_ayarlarini_yukle.
QString kasaDonusumIni() { return AppDir + QStringLiteral("kasadonusum.ini"); }
QString ayarlarIni() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// Currency numbers are 0 TL and 1 EUR; whatever else comes in is formatted as USD, so callers must
// keep to 0..2.
const QString &displayFormat(int currency)
{
    return currency == 0 ? TLDisplayFormat : currency == 1 ? EURDisplayFormat : USDDisplayFormat;
}

// Text of an amount for the figure labels. The blank at the end keeps the right-aligned digits off
// the label's edge.
QString shown(Money amount, int currency)
{
    return formatCurr(displayFormat(currency), amount.raw()) + QLatin1Char(' ');
}

QString shortName(int currency)
{
    return currency == 0 ? TLShortName : currency == 1 ? EURShortName : USDShortName;
}

// Position in kAmounts, or -1 for a field that is no amount. Below 3 is income, 3 to 5 expense,
// and the position modulo 3 is the currency: GIDER_DM is 4, an expense in currency 1, EUR.
int amountIndex(const QString &field) { return int(kAmounts.indexOf(field)); }

// The indicator pictures: up for a gain, down for a loss, a bar at 0; the
// three pictures shown when all currencies agree are filled darker.
QPixmap indicatorPicture(int which)
{
    QPixmap p(16, 16);
    // A new pixmap has undefined content, so it is cleared before the shape is drawn.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    const QPolygon up({QPoint(8, 2), QPoint(14, 13), QPoint(2, 13)});
    const QPolygon down({QPoint(2, 3), QPoint(14, 3), QPoint(8, 14)});
    // Numbers 1 to 5 have their own case and 6 falls to the default. They are the numbers of
    // res1..res6 and have to agree with cash_book::Indicator, which showIndicator turns into an
    // index.
    switch (which) {
    case 1: g.setBrush(QColor(60, 170, 60)); g.drawPolygon(up); break;
    case 2: g.setBrush(QColor(210, 50, 50)); g.drawPolygon(down); break;
    case 3: g.setBrush(QColor(130, 0, 0)); g.drawPolygon(down); break;
    case 4: g.setBrush(QColor(90, 90, 90)); g.drawRect(2, 6, 12, 4); break;
    case 5: g.setBrush(QColor(200, 170, 40)); g.drawRect(2, 6, 12, 4); break;
    default: g.setBrush(QColor(0, 110, 0)); g.drawPolygon(up); break;
    }
    return p;
}

} // namespace

// Builds the page once, then its commands, rights, stored size and the link to the change notices.
// No day is loaded here: the constructor leaves that to showEvent, so the widgets stay without
// figures until then.
TFRM_KASA::TFRM_KASA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_KASA"));
    setWindowTitle(QStringLiteral("Kasa"));
    // The three datasets belong to the data module. This window opens and closes them but must not
    // delete them.
    TKASA = GlobalDataMod->ds(QStringLiteral("TKASA"));
    QTURLER = GlobalDataMod->ds(QStringLiteral("QTURLER"));
    SQL_ACIKLAMA = GlobalDataMod->ds(QStringLiteral("SQL_ACIKLAMA"));

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    KASA = new QWidget(Notebook1);
    KASA->setObjectName(QStringLiteral("KASA"));
    Notebook1->addWidget(KASA);

    auto label = [this](const QString &name, QWidget *parent) {
        auto *l = new QLabel(parent);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto button = [](const QString &name, const QString &text, QWidget *parent) {
        auto *b = new QToolButton(parent);
        b->setObjectName(name);
        b->setText(text);
        return b;
    };

    // The day picker and its commands.
    // Left empty, the box goes back to the day shown.
    Kasa_Tarihi = new DateBox(DateRule{.caption = QStringLiteral("Kasa Tarihi"), .required = true,
                                       .defaultDate = [this] { return m_day; }},
                              KASA);
    Kasa_Tarihi->setObjectName(QStringLiteral("Kasa_Tarihi"));
    auto *back = button(QStringLiteral("SpeedButton1"), QStringLiteral("-1 Gün [Ctrl+O]"), KASA);
    auto *forward = button(QStringLiteral("SpeedButton2"), QStringLiteral("+ 1 Gün [Ctrl+S]"), KASA);
    auto *today = button(QStringLiteral("SpeedButton3"), QStringLiteral("Bugün'e Git [ Ctrl + B ]"), KASA);
    Label6 = new QLabel(KASA);
    Label6->setObjectName(QStringLiteral("Label6"));

    // The rate in use.
    auto *rates = new QGroupBox(QStringLiteral("Aktif Kur Bilgileri"), KASA);
    rates->setObjectName(QStringLiteral("GroupBox1"));
    kurEuro = label(QStringLiteral("kurEuro"), rates);
    kurUsd = label(QStringLiteral("kurUsd"), rates);
    auto *ratesGrid = new QGridLayout(rates);
    ratesGrid->addWidget(new QLabel(QStringLiteral("EURO"), rates), 0, 0);
    ratesGrid->addWidget(kurEuro, 0, 1);
    ratesGrid->addWidget(new QLabel(QStringLiteral("USD "), rates), 1, 0);
    ratesGrid->addWidget(kurUsd, 1, 1);
    // Both buttons open the same rates window, built when first asked for. Their names kurButton1
    // and kurButton2 are the ones listed with the Enterx right further down.
    for (int i = 0; i < 2; ++i) {
        kurButton[i] = button(QStringLiteral("kurButton%1").arg(i + 1), QStringLiteral("..."), rates);
        ratesGrid->addWidget(kurButton[i], i, 2);
        connect(kurButton[i], &QToolButton::clicked, this,
                [] { WindowRegistry::instance().showOnDemand(keys::Tdoviz_kur); });
    }

    auto *top = new QHBoxLayout;
    top->addWidget(Kasa_Tarihi);
    top->addWidget(back);
    top->addWidget(forward);
    top->addWidget(today);
    top->addWidget(Label6, 1);
    top->addWidget(rates);

    // The grid, with the conversion panels' switches above its two sides.
    gelirToggle = button(QStringLiteral("gelirToggle"), QStringLiteral(" G E L İ R  ▼"), KASA);
    giderToggle = button(QStringLiteral("giderToggle"), QStringLiteral(" G İ D E R  ▼"), KASA);
    auto *sides = new QHBoxLayout;
    sides->addStretch(1);
    sides->addWidget(gelirToggle);
    sides->addStretch(1);
    sides->addWidget(giderToggle);
    sides->addStretch(1);
    wwDBGrid1 = new EntryGrid(KASA);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setDataset(TKASA);
    QList<EntryColumn> columns;
    columns.append({.field = QStringLiteral("SIRA_NO"), .maxLength = 20});
    // The key functions see a character before it is typed into the cell; true means it has been
    // dealt with, false leaves it to the editor.
    columns.append({.field = kTur, .maxLength = 60, .listModel = QTURLER,
                    .key = [this](QChar key) { return typeKeyPressed(key); }});
    // An amount left empty is stored as 0, so that no amount stays empty.
    for (const QString &field : kAmounts)
        columns.append({.field = field, .kind = EntryKind::Amount, .signAllowed = true, .emptyAllowed = false,
                        .key = [this, field](QChar key) { return amountKeyPressed(field, key); }});
    columns.append({.field = kAciklama, .maxLength = 100, .listModel = SQL_ACIKLAMA, .completes = true});
    wwDBGrid1->setColumns(columns);
    // Runs for cells as they are painted. The column number is turned into a field name through
    // the dataset's own field list, and fields outside kAmounts keep their colour, so an empty
    // type or description is not taken for a zero amount.
    wwDBGrid1->setCellStyle([this](QStyleOptionViewItem &option, const QModelIndex &index) {
        const QString field = TKASA->fieldNames().value(index.column());
        if (amountIndex(field) >= 0 && Money::fromVariant(index.data(Qt::EditRole)).isZero())
            option.palette.setColor(QPalette::Text, kZeroAmount);
    });
    // The typed type is checked once its cell is left.
    connect(wwDBGrid1, &EntryGrid::committed, this, [this](const QString &field) {
        // The call is queued because checkType may open a modal window and moves the focus, which
        // must wait until the grid has finished with the cell it is leaving.
        if (field.compare(kTur, Qt::CaseInsensitive) == 0)
            QMetaObject::invokeMethod(this, &TFRM_KASA::checkType, Qt::QueuedConnection);
    });

    // The conversion panels: per source currency a group of three figures
    // in TL, EUR and USD, each with its check box.
    const QString groups[3] = {QStringLiteral("TL DÖNÜŞÜM"), QStringLiteral("EURO DÖNÜŞÜM"),
                               QStringLiteral("USD DÖNÜŞÜM")};
    const QString targets[3] = {QStringLiteral("TL"), QStringLiteral("EUR"), QStringLiteral("USD")};
    // Builds one side's panel. first is where its nine figures begin in conversionBox and
    // conversionFigure: 0 for income, 9 for expense. The captures by reference are fine because
    // the function is called inside this constructor and not kept.
    auto panel = [&](const QString &name, const QString &title, int first) {
        auto *p = new QGroupBox(title, KASA);
        p->setObjectName(name);
        auto *row = new QHBoxLayout(p);
        for (int source = 0; source < 3; ++source) {
            auto *g = new QGroupBox(groups[source], p);
            auto *grid = new QGridLayout(g);
            for (int target = 0; target < 3; ++target) {
                // Figures are numbered by side, source currency, then target. The expense panel's
                // EUR to USD gives 9 + 1*3 + 2 = 14: the box is named Label28 and the figure is
                // kFigures[14], DM_GI_USD. GUNLUK_ALT_TOPLAM_AL fills them by the same sum.
                const int i = first + source * 3 + target;
                conversionBox[i] = new QCheckBox(targets[target], g);
                conversionBox[i]->setObjectName(QStringLiteral("Label%1").arg(14 + i));
                conversionBox[i]->setChecked(true);
                conversionFigure[i] = label(QLatin1String(kFigures[i]), g);
                grid->addWidget(conversionBox[i], target, 0);
                grid->addWidget(conversionFigure[i], target, 1);
                // clicked comes from the user and not from setChecked, so loading the stored ticks
                // does not run this 18 times. The argument 3 touches no file and just shows or
                // hides the figures.
                connect(conversionBox[i], &QCheckBox::clicked, this, [this] { donusum_ayarlarini_yukle(3); });
            }
            row->addWidget(g);
        }
        return p;
    };
    Panelge = panel(QStringLiteral("Panelge"), QStringLiteral("GELİR DÖNÜŞÜMLERİ"), 0);
    Panelgi = panel(QStringLiteral("Panelgi"), QStringLiteral("GİDER DÖNÜŞÜMLERİ"), 9);
    // The caption is written after the visibility has changed, so the arrow shows the new state.
    // The lambda is copied into the two connections below, since this local one ends with the
    // constructor.
    const auto toggle = [](QGroupBox *p, QToolButton *b, const QString &caption) {
        p->setVisible(!p->isVisible());
        b->setText(caption + (p->isVisible() ? QStringLiteral("  ▲") : QStringLiteral("  ▼")));
    };
    connect(gelirToggle, &QToolButton::clicked, this,
            [this, toggle] { toggle(Panelge, gelirToggle, QStringLiteral(" G E L İ R")); });
    connect(giderToggle, &QToolButton::clicked, this,
            [this, toggle] { toggle(Panelgi, giderToggle, QStringLiteral(" G İ D E R")); });

    // The totals beside the grid.
    GroupBox2 = new QGroupBox(QStringLiteral(" DEVİR  "), KASA);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *daily = new QGroupBox(QStringLiteral(" GÜNLÜK Gelir - Gider "), KASA);
    daily->setObjectName(QStringLiteral("GroupBox3"));
    auto *subtotals = new QGroupBox(QStringLiteral("Alt Toplamlar"), KASA);
    subtotals->setObjectName(QStringLiteral("Panel2"));
    auto *carryGrid = new QGridLayout(GroupBox2);
    auto *dailyGrid = new QGridLayout(daily);
    auto *subGrid = new QGridLayout(subtotals);
    // Addresses of the members, so that the loop can create the three labels and store them by
    // currency number.
    QLabel **indicatorsShown[3] = {&R_TL, &R_EU, &R_US};
    const char *indicatorNames[3] = {"R_TL", "R_EU", "R_US"};
    for (int c = 0; c < 3; ++c) {
        devir_pb[c] = label(QStringLiteral("devir_pb%1").arg(c + 1), GroupBox2);
        carryGrid->addWidget(devir_pb[c], c, 0);
        gunluk_pb[c] = label(QStringLiteral("gunluk_pb%1").arg(c + 1), daily);
        *indicatorsShown[c] = new QLabel(daily);
        (*indicatorsShown[c])->setObjectName(QLatin1String(indicatorNames[c]));
        dailyGrid->addWidget(gunluk_pb[c], c, 0);
        dailyGrid->addWidget(*indicatorsShown[c], c, 1);
    }
    // Fills the grid column by column: 0 to 2 are the income sums on the left, 3 to 5 the expense
    // sums on the right. Number 4 lands in row 1, column 1, the EUR expense.
    for (int i = 0; i < 6; ++i) {
        atDBEdit[i] = label(QStringLiteral("atDBEdit%1").arg(i + 1), subtotals);
        subGrid->addWidget(atDBEdit[i], i % 3, i / 3);
    }
    // These labels stay hidden and serve as a store of pictures; showIndicator copies a pixmap
    // from here into R_TL, R_EU or R_US.
    for (int i = 0; i < 6; ++i) {
        res[i] = new QLabel(KASA);
        res[i]->setObjectName(QStringLiteral("res%1").arg(i + 1));
        res[i]->setPixmap(indicatorPicture(i + 1));
        res[i]->hide();
    }
    Kayit_Sayisi = new QLabel(KASA);
    Kayit_Sayisi->setObjectName(QStringLiteral("Kayit_Sayisi"));
    dhide = new QCheckBox(QStringLiteral("Devirsiz"), KASA);
    dhide->setObjectName(QStringLiteral("dhide"));
    dhide->setToolTip(QStringLiteral("Günlük Kar/Zarar 'a Devir tutarlarını ekleme"));
    // Ticking the box recomputes the day at once. showEvent therefore blocks the signal while it
    // restores the stored tick.
    connect(dhide, &QCheckBox::toggled, this, [this] { GUNLUK_ALT_TOPLAM_AL(); });

    auto *totals = new QHBoxLayout;
    totals->addWidget(GroupBox2);
    auto *dailyColumn = new QVBoxLayout;
    dailyColumn->addWidget(daily);
    dailyColumn->addWidget(dhide);
    totals->addLayout(dailyColumn);
    totals->addWidget(subtotals, 1);
    totals->addWidget(Kayit_Sayisi);

    auto *page = new QVBoxLayout(KASA);
    page->addLayout(top);
    page->addLayout(sides);
    page->addWidget(Panelge);
    page->addWidget(Panelgi);
    page->addWidget(wwDBGrid1, 1);
    page->addLayout(totals);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Notebook1);

    // The day and row commands with their keys.
    actYeniKayit = command(QStringLiteral("YeniKayit"), QStringLiteral("&Yeni Kayıt"), Qt::Key_F5,
                           [this] { newRow(); });
    wwDBGrid1->setNewRow([this] { newRow(); }, actYeniKayit);
    actKaydet = command(QStringLiteral("Kaydet"), QStringLiteral("&Kaydet"), Qt::CTRL | Qt::Key_K,
                        [this] { saveRow(); });
    actIlk = command(QStringLiteral("IlkKayit"), QStringLiteral("İlk Kayıt"), Qt::CTRL | Qt::Key_F,
                     [this] { TKASA->first(); });
    actOnceki = command(QStringLiteral("OncekiKayit"), QStringLiteral("Önceki kayıt"), Qt::CTRL | Qt::Key_P,
                        [this] { TKASA->prior(); });
    actSonraki = command(QStringLiteral("SonrakiKayit"), QStringLiteral("Sonraki Kayıt"),
                         Qt::CTRL | Qt::Key_N, [this] { TKASA->next(); });
    actSon = command(QStringLiteral("SonKayit"), QStringLiteral("Son Kayıt"), Qt::CTRL | Qt::Key_L,
                     [this] { TKASA->last(); });
    actKayitTasi = command(QStringLiteral("KayitTasi"), QStringLiteral("Aktif Kaydı Taşı"),
                           Qt::CTRL | Qt::Key_T, [this] { moveRowToDate(); });
    // The empty key sequence gives this command no shortcut, unlike the move of a single row.
    actTumunuTasi = command(QStringLiteral("TumKayitlariTasi"),
                            QStringLiteral("Aktif Tarihindeki Tüm Kayıtları Taşı"), {},
                            [this] { moveDayToDate(); });
    actKayitSil = command(QStringLiteral("AktifKayitSil"), QStringLiteral("Aktif Kayıt Sil"),
                          Qt::CTRL | Qt::Key_Delete, [this] { deleteRow(); });
    actIptal = command(QStringLiteral("DegisiklikIptali"), QStringLiteral("Değişiklik İptali"),
                       Qt::CTRL | Qt::Key_Z, [this] { cancelRow(); });
    actOncekiTarih = command(QStringLiteral("OncekiTarih"), QStringLiteral("Önceki Tarih"),
                             Qt::CTRL | Qt::Key_O, [this] { dayBack(); });
    actSonrakiTarih = command(QStringLiteral("SonrakiTarih"), QStringLiteral("Sonraki Tarih"),
                              Qt::CTRL | Qt::Key_S, [this] { dayForward(); });
    actBugun = command(QStringLiteral("BugüneGit"), QStringLiteral("Bugüne Git"), Qt::CTRL | Qt::Key_B,
                       [this] { goToday(); });
    connect(back, &QToolButton::clicked, this, &TFRM_KASA::dayBack);
    connect(forward, &QToolButton::clicked, this, &TFRM_KASA::dayForward);
    connect(today, &QToolButton::clicked, this, &TFRM_KASA::goToday);
    // Enter, leaving the box and a day picked in its calendar load its day.
    WindowKeys::keepEnterIn(Kasa_Tarihi, "the day box: Enter shows the day typed");
    // editingFinished comes on Enter and again when the box loses the focus. loadDay itself moves
    // the focus to the grid, so the comparison with m_day, which already holds the new day by
    // then, keeps the same day from being loaded twice.
    connect(Kasa_Tarihi, &QLineEdit::editingFinished, this, [this] {
        if (Kasa_Tarihi->accept() && Kasa_Tarihi->date() != m_day)
            loadDay(Kasa_Tarihi->date());
    });
    new WindowKeys(this, F12Key::Closes);
    WindowKeys::keepEscape(this, "a book: its grid's Esc closes the editor, then gives up the row being typed");
    TypedWork::declare(this, HoldsNoTypedWork{"a book: its grid asks to post the typed row when it closes, its boxes search"});
    buildCommands();
    // The filter sits on the application because the cell editors are created later and get the
    // key events themselves; a filter on this window would not see those.
    qApp->installEventFilter(this);
    const auto cash = &Rights_kasa;
    // The entries refer to actions and buttons by object name. A name changed above has to be
    // changed here too, or the right no longer finds its control.
    declareRights(this, {
                            {"YeniKayit", cash, &ModuleRights::Insx},
                            {"AktifKayitSil", cash, &ModuleRights::Delx},
                            {"GeriDonusum", cash, &ModuleRights::Delx},
                            {"KayitTasi", cash, &ModuleRights::Updx},
                            {"TumKayitlariTasi", cash, &ModuleRights::Updx},
                            {"tbRaporlar", cash, &ModuleRights::Repx},
                            {"tbDetayliRapor", cash, &ModuleRights::Repx},
                            {"tbKarZarar", cash, &ModuleRights::Repx},
                            {"RaporlamaSihirbazi", cash, &ModuleRights::Repx},
                            {"mnTahsilat", cash, &ModuleRights::Repx},
                            {"mnTediye", cash, &ModuleRights::Repx},
                            {"kurButton1", &Rights_kurtakip, &ModuleRights::Enterx},
                            {"kurButton2", &Rights_kurtakip, &ModuleRights::Enterx},
                        });

    resize(975, 640);
    ApplyStyleWidth(this);
    IniFile ini(ayarlarIni());
    // A missing entry reads as 0 and fails the tests below, so the default size set above stays.
    const int h = ini.readInteger(kSection, QStringLiteral("frm_kasa_h"), 0);
    const int w = ini.readInteger(kSection, QStringLiteral("frm_kasa_w"), 0);
    if (h > 150)
        resize(width(), h);
    if (w > 970)
        resize(w, height());
    // The width is held between 971 and 980 whatever was stored: a stored 1200 passes the test
    // above and is then cut to 980. The height has no such limits.
    setMinimumWidth(971);
    setMaximumWidth(980);
    // Whoever writes the book, the day follows once the writer has
    // committed; the rows the book posted itself are in place already.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        // Checked before the book, because a commit may write the type list with or without
        // touching Kasam.
        if (c.wrote(QStringLiteral("Turler")))
            TTURLER_Yenile();
        if (!c.wrote(QStringLiteral("Kasam"))) {
            // A stored, chosen or pinned rate changes the day's conversions.
            if (c.wrote(QStringLiteral("Para_Kuru")) && !SUANHESAPLAMAYAPMA)
                GUNLUK_ALT_TOPLAM_AL();
            // Nothing in the book changed, so its rows and the description list stay as they are.
            return;
        }
        if (!c.onlyBy(TKASA))
            TKASA_Yenile();
        // The flag holds back the description list and the figures, not the rows, which have been
        // refreshed by now. showEvent clears it.
        if (SUANHESAPLAMAYAPMA)
            return;
        // Done for the book's own posts too: the rows are in place then, but the descriptions and
        // sums beside them are not.
        SQL_ACIKLAMA_Yenile();
        GUNLUK_ALT_TOPLAM_AL();
    });
}

TFRM_KASA::~TFRM_KASA() = default;

// Makes one window command. The name is what declareRights refers to, the caption is also what the
// registry reports, and an empty key leaves the command without a shortcut.
QAction *TFRM_KASA::command(const QString &name, const QString &text, const QKeySequence &key,
                            const std::function<void()> &run)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    // A window not built yet is reported under the caption the user chose.
    connect(a, &QAction::triggered, this, [run, caption = QString(text).remove(QLatin1Char('&'))] {
        // A scope object: the caption counts as the chosen item while run() is working and no
        // longer.
        const WindowRegistry::ChosenItem chosen(caption);
        run();
    });
    // Needed twice over: the shortcut works through the window's action list, and eventFilter
    // searches that same list for the key pressed.
    addAction(a);
    return a;
}

// Brings the kept window up to date at each show: settings and rights first, then panels and
// stored ticks, the data last. loadDay needs the "Devirsiz" tick in place, since the day's figures
// depend on it.
void TFRM_KASA::showEvent(QShowEvent *event)
{
    GroupBox2->setVisible(!settings().flag(u"kasa_devir_gizle"));
    // Kept in a member while the window is open, because the type dialog may change it; closeEvent
    // writes it back.
    islem_tur_secim = settings().number(u"islem_tur_secim");
    ksr_gnlk_dvr_gst = settings().flag(u"ksr_gnlk_dvr_gst");
    applyGridSettings(wwDBGrid1);
    Notebook1->setCurrentWidget(KASA);
    pageChanged();  // the rights may have changed since the last show
    // Without the update right the stored rows are locked. New rows go by the insert right, which
    // newRow checks.
    wwDBGrid1->setStoredRowsReadOnly(!Rights_kasa.Updx);
    queryPages->resetFilterChoices();
    Panelge->hide();
    Panelgi->hide();
    gelirToggle->setText(QStringLiteral(" G E L İ R  ▼"));
    giderToggle->setText(QStringLiteral(" G İ D E R  ▼"));
    donusum_ayarlarini_yukle(1);
    Label6->setText(formatDateTime(QStringLiteral("dd mmmm yy dddd"), Clock::now()));
    // Has to be cleared before loadDay, so that later change notices update the figures again.
    SUANHESAPLAMAYAPMA = false;
    {
        // Without the blocker a restored tick would compute figures for the day left from the last
        // show, just before loadDay does it for today.
        const QSignalBlocker quiet(dhide);
        dhide->setChecked(IniFile(ayarlarIni()).readBool(kSection, QStringLiteral("dhide"), false));
    }
    // The two lists are closed here and opened after the day is loaded, so each show reads them
    // afresh.
    QTURLER->close();
    SQL_ACIKLAMA->close();
    loadDay(Clock::today());
    QTURLER->open();
    SQL_ACIKLAMA->open();
    QWidget::showEvent(event);
}

// Settles the row being typed, then stores the window's state and closes the datasets. An editor
// that cannot commit, or a post that fails after the answer Yes, keeps the window open, and
// nothing has been stored at that point.
void TFRM_KASA::closeEvent(QCloseEvent *event)
{
    Notebook1->setCurrentWidget(KASA);
    if (!wwDBGrid1->commitEditor()) {
        event->ignore();
        return;
    }
    Kasa_Tarihi->setFocus();
    // The question is asked for a changed row only. A row opened for editing or begun but not
    // modified is dropped below without a word.
    if (TKASA->state() != db::Dataset::Browse && TKASA->isModified()) {
        if (prompt::messageBox(QStringLiteral("Dikkat"),
                               QStringLiteral("\r\nAktif kasa kaydı değiştirilmiş. Kayıt yapılsın mı?"),
                               prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::Yes)
            == prompt::Yes) {
            if (!TKASA->post()) {
                event->ignore();
                return;
            }
        } else {
            TKASA->cancel();
        }
    } else if (TKASA->state() != db::Dataset::Browse) {
        TKASA->cancel();
    }
    // Stores the choice last made in the type dialog, which showEvent reads at the next show.
    settings().setValue(QStringLiteral("islem_tur_secim"), islem_tur_secim);
    IniFile ini(ayarlarIni());
    ini.writeBool(kSection, QStringLiteral("dhide"), dhide->isChecked());
    ini.writeInteger(kSection, QStringLiteral("frm_kasa_h"), height());
    ini.writeInteger(kSection, QStringLiteral("frm_kasa_w"), width());
    donusum_ayarlarini_yukle(2);
    // Closed, not deleted. The next showEvent opens the type list, the descriptions and the day's
    // rows again.
    for (const char *name : {"ANALIZ", "QTURLER", "SQL_ACIKLAMA", "TKASA"})
        GlobalDataMod->ds(QLatin1String(name))->close();
    QWidget::closeEvent(event);
}

// --- the contract ------------------------------------------------------------

void TFRM_KASA::TKASA_Yenile()
{
    TKASA->refresh();
}

void TFRM_KASA::SQL_ACIKLAMA_Yenile()
{
    // A list that is closed stays closed: change notices also arrive while the window is hidden,
    // and showEvent opens the list afresh anyway.
    if (!SQL_ACIKLAMA->isOpen())
        return;
    SQL_ACIKLAMA->close();
    SQL_ACIKLAMA->open();
}

void TFRM_KASA::TTURLER_Yenile()
{
    if (!QTURLER->isOpen())
        return;
    QTURLER->close();
    QTURLER->open();
}

void TFRM_KASA::kurBilgileriniGetir()
{
    rates::kur_bilgilerini_getir();
}

// Asks cash_book for the day's figures in one call and spreads them over the labels. It reads the
// date from Kasa_Tarihi, not from m_day, so loadDay has to set the box first.
void TFRM_KASA::GUNLUK_ALT_TOPLAM_AL()
{
    const std::optional<cash_book::DayFigures> f =
        cash_book::dayFigures(Kasa_Tarihi->date(), dhide->isChecked());
    if (!f) {
        // A failed read (told) leaves no figures, never the previous day's.
        QList<QLabel *> figures{Kayit_Sayisi, kurEuro, kurUsd, R_TL, R_EU, R_US};
        // The ranges must match the array sizes: 3 carry-overs, 3 results, 6 sums and 18
        // conversions.
        figures << QList(devir_pb, devir_pb + 3) << QList(gunluk_pb, gunluk_pb + 3) << QList(atDBEdit, atDBEdit + 6)
                << QList(conversionFigure, conversionFigure + 18);
        for (QLabel *figure : std::as_const(figures)) {
            figure->clear();
            figure->setProperty("indicator", QVariant());
        }
        return;
    }
    showRate(f->rate);
    QLabel *const *indicatorsShown[3] = {&R_TL, &R_EU, &R_US};
    // c is the currency of the amounts: 0 TL, 1 EUR, 2 USD. Sums of income go to labels 0 to 2,
    // expenses to 3 to 5.
    for (int c = 0; c < 3; ++c) {
        devir_pb[c]->setText(shown(f->carryOver[c], c));
        gunluk_pb[c]->setText(shown(f->result[c], c));
        atDBEdit[c]->setText(shown(f->sums.income[c], c));
        atDBEdit[c + 3]->setText(shown(f->sums.expense[c], c));
        showIndicator(*indicatorsShown[c], f->indicators[c]);
        // c is the source and t the target currency, and the figure is formatted in the target's.
        // USD income shown in EUR is 2*3 + 1 = 7, USD_GE_DM; the expense beside it is 9 + 7 = 16,
        // USD_GI_DM.
        for (int t = 0; t < 3; ++t) {
            conversionFigure[c * 3 + t]->setText(shown(f->incomeIn[c][t], t));
            conversionFigure[9 + c * 3 + t]->setText(shown(f->expenseIn[c][t], t));
        }
    }
    Kayit_Sayisi->setText(QStringLiteral("Kayıt Sayısı : ") + QString::number(f->sums.rows));
}

void TFRM_KASA::showRate(const std::optional<rates::RateRow> &rate)
{
    // With no rate both labels are emptied, so that no older rate stays on view.
    kurEuro->setText(rate ? formatCurr(QStringLiteral("#,##0.0000"), rate->DM.raw()) : QString());
    kurUsd->setText(rate ? formatCurr(QStringLiteral("#,##0.0000"), rate->USD.raw()) : QString());
}

void TFRM_KASA::showIndicator(QLabel *label, cash_book::Indicator which)
{
    // Values other than none must run from 1 to 6 in the order of res. Value 3 takes the picture
    // of res[2] and sets the property to "res3", which tells the shown picture by name.
    const int i = int(which);
    if (which == cash_book::Indicator::none) {
        label->clear();
        label->setProperty("indicator", QVariant());
        return;
    }
    label->setPixmap(res[i - 1]->pixmap());
    label->setProperty("indicator", QStringLiteral("res%1").arg(i));
}

// prmx 1 reads the ticks from the file and applies them, 2 writes them and leaves the display
// alone, and another value, such as the 3 sent by a click, just applies them.
void TFRM_KASA::donusum_ayarlarini_yukle(qint16 prmx)
{
    // A missing file reads as every figure shown and ticked.
    if (prmx == 1) {
        const IniFile ini(kasaDonusumIni());
        // The keys are the object names Label14 to Label31, so renaming a box loses its stored
        // tick.
        for (QCheckBox *box : conversionBox)
            box->setChecked(ini.readBool(QStringLiteral("kd"), box->objectName(), true));
    } else if (prmx == 2) {
        IniFile ini(kasaDonusumIni());
        for (QCheckBox *box : conversionBox)
            ini.writeBool(QStringLiteral("kd"), box->objectName(), box->isChecked());
        return;
    }
    for (int i = 0; i < 18; ++i)
        conversionFigure[i]->setVisible(conversionBox[i]->isChecked());
}

// --- the day -----------------------------------------------------------------

void TFRM_KASA::loadDay(const QDate &day)
{
    // The row being typed is saved (an untouched new row dropped) before
    // another day is shown; refused, the day stays.
    if (!wwDBGrid1->settleRow()) {
        // The box already shows the refused day. It is put back silently, so that its own signals
        // do not ask for another load.
        const QSignalBlocker quiet(Kasa_Tarihi);
        Kasa_Tarihi->setDate(m_day);
        return;
    }
    // Set before the focus moves below: the box's default date and its editingFinished handler
    // both compare or fall back to m_day.
    m_day = day;
    {
        const QSignalBlocker quiet(Kasa_Tarihi);
        Kasa_Tarihi->setDate(day);
    }
    // The day is a parameter of the query, so the dataset is closed, given the date as ISO text
    // such as 2024-01-31, and opened again.
    TKASA->close();
    TKASA->setParam(QStringLiteral("TRH"), day.toString(Qt::ISODate));
    TKASA->open();
    wwDBGrid1->setFocus();
    // Runs after the box has its new date, which is where the figures take their day from.
    GUNLUK_ALT_TOPLAM_AL();
    // Applied at each load, so a change of kasa_23_Gizle shows with the next day loaded.
    applyColumnLayout();
}

// The guard of the day and row commands. Their shortcuts work anywhere in the window, so without
// it they would change the hidden grid while another page is in front.
bool TFRM_KASA::onKasaPage() const { return Notebook1->currentWidget() == KASA; }

void TFRM_KASA::dayForward()
{
    if (onKasaPage())
        loadDay(Kasa_Tarihi->date().addDays(1));
}

void TFRM_KASA::dayBack()
{
    if (onKasaPage())
        loadDay(Kasa_Tarihi->date().addDays(-1));
}

void TFRM_KASA::goToday()
{
    if (onKasaPage())
        loadDay(Clock::today());
}

void TFRM_KASA::applyColumnLayout()
{
    // Hidden currencies still count in the carry-over and the results.
    const bool firstOnly = settings().flag(u"kasa_23_Gizle");
    // Positions of EUR and USD on both sides; 0 and 3, the first currency, stay visible. atDBEdit
    // has the same order, so one index serves the column and its sum.
    for (int i : {1, 2, 4, 5}) {
        TKASA->setFieldVisible(kAmounts[i], !firstOnly);
        atDBEdit[i]->setVisible(!firstOnly);
    }
    const QString hidden = QStringLiteral("H");
    QList<GridColumnLayout> columns;
    columns.append({QStringLiteral("SIRA_NO"), 10, QStringLiteral("EVR.NO"), {}});
    // The type, amount and description columns take up the room of the hidden ones: the visible
    // widths add up to 149 with all currencies and 152 with the first alone.
    columns.append({kTur, firstOnly ? 49 : 29, QStringLiteral("İŞLEM TÜRÜ"), {}});
    const int widths[6] = {13, 12, 12, 13, 12, 12};
    for (int i = 0; i < 6; ++i) {
        // For i = 4 the title is "GİDER " and the EUR short name, as 4 is past the income half and
        // 4 % 3 is 1.
        const QString title = (i < 3 ? QStringLiteral("GELİR ") : QStringLiteral("GİDER ")) + shortName(i % 3);
        const bool shownNow = !firstOnly || i % 3 == 0;
        columns.append({kAmounts[i], firstOnly ? 27 : widths[i], title, shownNow ? QString() : hidden});
    }
    columns.append({kAciklama, firstOnly ? 39 : 36, QStringLiteral("AÇIKLAMA"), {}});
    // Hidden but still in the dataset, where the row commands need them: SN identifies the row to
    // move or delete, TARIH fills the move dialog and CRHID tells a linked row.
    for (const char *name : {"SN", "TARIH", "CRHID"})
        columns.append({QLatin1String(name), 0, {}, hidden});
    GridLayoutStore::apply(wwDBGrid1, columns);
}

QString TFRM_KASA::fieldOfColumn(int column) const
{
    // A number outside the table gives an empty name instead of failing. Column 3 is GELUR_DM in
    // the full layout and GIDER_TL in the short one.
    const QStringList &layout = settings().flag(u"kasa_23_Gizle") ? kFirstCurrencyLayout : kFullLayout;
    return layout.value(column);
}

void TFRM_KASA::focusField(const QString &field)
{
    wwDBGrid1->focusField(field);
}

// --- typing ------------------------------------------------------------------

void TFRM_KASA::checkType()
{
    // Reads the value from the dataset, not the editor, as the call arrives after the cell was
    // committed. An empty type is not checked, and with islem_tur_secim 2 no type is.
    const QString typed = TKASA->value(kTur).toString().trimmed();
    if (typed.isEmpty() || islem_tur_secim == 2)
        return;
    // Both numbers lead to GIDER_TL: it is column 5 of the full layout and column 3 of the short
    // one.
    const QString firstExpense = fieldOfColumn(settings().flag(u"kasa_23_Gizle") ? 3 : 5);
    if (const std::optional<QString> kind = cash_types::kindOf(typed)) {
        if (*kind == kGider)
            focusField(firstExpense);
        // A known type needs no defining. For income the focus stays where the user took it.
        return;
    }
    QString side;
    // Setting 1 defines an unknown type without asking, and side then stays empty. Otherwise the
    // dialog decides, and define stays false unless its result says so.
    bool define = islem_tur_secim == 1;
    if (!define) {
        WindowRegistry::instance().runModal(
            keys::Totomatik_turtanimlama,
            [&](contracts::Totomatik_turtanimlama &d) {
                d.islem_tur_secim = islem_tur_secim;
                d.tur = typed;
            },
            [&](contracts::Totomatik_turtanimlama &d, int) {
                // The dialog may change the setting as well. The new value counts from the next
                // unknown type on and is stored when the window closes.
                islem_tur_secim = d.islem_tur_secim;
                define = d.TurTanimlaDrm;
                side = d.SEC == 0 ? QStringLiteral("GELİR") : d.SEC == 1 ? kGider : QString();
            });
    }
    if (define)
        cash_types::ensure(typed, side);
    // An expense just defined goes on to GIDER_TL; a type of another side, of none, or left
    // undefined goes on to GELIR_TL.
    focusField(define && side == kGider ? firstExpense : kAmounts[0]);
    wwDBGrid1->viewport()->update();
}

bool TFRM_KASA::typeKeyPressed(QChar key)
{
    // "*" after a typed type takes it and goes on to the first amount.
    if (key != QLatin1Char('*') || !wwDBGrid1->isEditorModified())
        return false;
    wwDBGrid1->commitEditor();
    QMetaObject::invokeMethod(this, [this] { focusField(fieldOfColumn(3)); }, Qt::QueuedConnection);
    return true;
}

bool TFRM_KASA::amountKeyPressed(QString field, QChar key)
{
    const int amount = amountIndex(field);
    // Control characters such as Enter and Backspace are not printable and stay with the editor.
    if (amount < 0 || key.isNull() || !key.isPrint())
        return false;
    const bool income = amount < 3;
    const QString type = TKASA->value(kTur).toString();
    // No kind is given both for an empty type and for one not in the type list. amountKey also
    // gets the type text, so it can tell the two apart.
    const std::optional<QString> kind =
        type.trimmed().isEmpty() ? std::nullopt : cash_types::kindOf(type.trimmed());
    // The decision is made in cash_book; the cases here carry it out. Apart from Type they swallow
    // the key, so the character does not end up in the amount.
    switch (cash_book::amountKey(type, kind, income, key)) {
    case cash_book::AmountKey::Type:
        return false;
    case cash_book::AmountKey::WrongSide: {
        prompt::messageDlg(cash_book::wrongSideMessage(income), prompt::DlgType::Warning, prompt::Ok);
        QApplication::beep();
        // The same currency on the other side, or its first currency when
        // that one is not shown.
        const QString other = kAmounts[(amount + 3) % 6];
        // Adding 3 modulo 6 changes the side and keeps the currency: GELIR_USD, 2, goes to
        // GIDER_USD, 5, and GIDER_DM, 4, to GELUR_DM, 1. With the other currencies hidden, both
        // fall back to the TL field of the other side.
        focusField(TKASA->isFieldVisible(other) ? other : kAmounts[income ? 3 : 0]);
        return true;
    }
    case cash_book::AmountKey::NoType:
        prompt::messageBox(QStringLiteral("Uyarı"), QStringLiteral("İşlem Türü belirtilmemiş."),
                           prompt::Icon::Warning, prompt::Ok);
        return true;
    case cash_book::AmountKey::Calculator: {
        Money result;
        WindowRegistry::instance().runModal(keys::Tabakus_vx, {},
                                            [&](contracts::Tabakus_vx &d, int) { result = d._rakam; });
        // A result of 0, which is also the starting value if the calculator gives none, leaves the
        // amount as it was.
        if (!result.isZero())
            TKASA->setValue(field, result.toDouble());
        focusField(field);
        return true;
    }
    case cash_book::AmountKey::Convert: {
        bool accepted = false;
        Money result;
        // The dialog counts the amount fields from 1, so GIDER_DM, position 4, is passed as 5. It
        // reports acceptance separately, so an accepted 0 is written, unlike the calculator's.
        WindowRegistry::instance().runModal(
            keys::Toto_kurhesapla, [&](contracts::Toto_kurhesapla &d) { d.KurHesaplaAlan = amount + 1; },
            [&](contracts::Toto_kurhesapla &d, int) {
                accepted = d.KurHesaplaDrm;
                result = d.KurHesaplaTutar;
            });
        if (accepted)
            TKASA->setValue(field, result.toDouble());
        focusField(field);
        return true;
    }
    }
    return false;
}

bool TFRM_KASA::eventFilter(QObject *watched, QEvent *event)
{
    // The window's keys win over an editor's own use of them (Ctrl+K,
    // Ctrl+Z in a cell): the override is refused so the shortcut runs.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The filter sees the events of the whole application. Widgets outside this window are
        // left alone, so its keys do not act in other windows.
        if (widget && widget != this && isAncestorOf(widget)) {
            const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
            // A disabled command does not claim its key, which then keeps its meaning in the
            // editor.
            for (const QAction *a : actions())
                if (a->isEnabled() && a->shortcut() == pressed) {
                    // Both steps count: true keeps the event from the editor, and the ignored
                    // state tells Qt that nobody took the key, so it goes on to the shortcut.
                    event->ignore();
                    return true;
                }
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// --- the row commands --------------------------------------------------------

void TFRM_KASA::newRow()
{
    // The right is checked here as well as on the action, because the grid is given this function
    // directly through setNewRow.
    if (!onKasaPage() || !Rights_kasa.Insx)
        return;
    // No amount of a row stays empty, whether or not its cell is visited;
    // the zeros alone do not make the row the user's.
    if (!wwDBGrid1->appendRow([](db::Dataset &d) {
            for (const QString &field : kAmounts)
                d.setDefaultValue(field, 0.0);
        }))
        return;
    // Reached when the grid did append a row; typing starts at the type, on which the amount cells
    // depend.
    focusField(kTur);
}

bool TFRM_KASA::saveRow()
{
    if (!onKasaPage())
        return false;
    // Refused, the focus stays where the refusal put it.
    const bool saved = wwDBGrid1->settleRow();
    if (saved)
        wwDBGrid1->setFocus();
    return saved;
}

// Drops the typed changes without asking, unlike closing the window.
void TFRM_KASA::cancelRow()
{
    wwDBGrid1->abandonRow();
    wwDBGrid1->setFocus();
}

// A move or delete acts on the stored row: a change typed into it is saved
// first, a new row not yet saved is dropped.
bool TFRM_KASA::settleRow()
{
    if (!wwDBGrid1->commitEditor())
        return false;
    // A new row has no stored counterpart to move, so it is dropped and false ends the calling
    // command. This differs from the grid's own settleRow, which loadDay and saveRow use.
    if (TKASA->state() == db::Dataset::Insert) {
        TKASA->cancel();
        return false;
    }
    // Read from left to right: nothing being edited, or opened but unchanged, is fine as it is; a
    // changed row has to post, and a refused post stops the command.
    return TKASA->state() == db::Dataset::Browse || !TKASA->isModified() || TKASA->post();
}

void TFRM_KASA::moveRowToDate()
{
    // The current row is tested after settleRow, because saving may change which row is current.
    if (!onKasaPage() || TKASA->isEmpty() || !settleRow() || TKASA->currentRow() < 0)
        return;
    // Taken before the dialog opens: SN still names the chosen row if the book is refreshed while
    // the dialog waits.
    const qint64 sn = TKASA->value(QStringLiteral("SN")).toLongLong();
    Tfrm_kayittasi dialog(this);
    dialog.DateTimePicker1->setDate(TKASA->value(QStringLiteral("TARIH")).toDate());
    dialog.DateTimePicker2->setDate(Clock::today());
    dialog.exec();
    // KayitTasiDrm carries the dialog's answer and is read right after exec. The date comes from
    // the second picker; the first shows the row's present date.
    if (KayitTasiDrm && cash_book::moveRow(sn, dialog.DateTimePicker2->date())) {
        loadDay(Kasa_Tarihi->date());
    }
}

void TFRM_KASA::moveDayToDate()
{
    if (!onKasaPage() || TKASA->isEmpty() || !settleRow())
        return;
    // Kept in a variable so that the move and the reload after it use the same day.
    const QDate day = Kasa_Tarihi->date();
    Tfrm_kayittasi dialog(this);
    dialog.DateTimePicker1->setDate(day);
    dialog.DateTimePicker2->setDate(Clock::today());
    dialog.exec();
    if (KayitTasiDrm && cash_book::moveDay(day, dialog.DateTimePicker2->date()))
        loadDay(day);
}

void TFRM_KASA::deleteRow()
{
    if (!onKasaPage() || TKASA->isEmpty())
        return;
    // Unlike the moves, this gives up what is being typed: there is no point in saving a change to
    // a row about to go.
    wwDBGrid1->abandonRow();
    // Tested again, because dropping an unsaved new row can leave the day empty or without a
    // current row.
    if (TKASA->currentRow() < 0 || TKASA->isEmpty())
        return;
    const qint64 sn = TKASA->value(QStringLiteral("SN")).toLongLong();
    cash_book::LinkedMovement linked = cash_book::LinkedMovement::None;
    // A CRHID other than 0 links the row to an account movement; an empty one reads as 0 and gets
    // the plain question below.
    if (TKASA->value(QStringLiteral("CRHID")).toLongLong() != 0) {
        const prompt::Button answer = prompt::messageBox(
            QStringLiteral("KAYIT SİL"),
            QStringLiteral("Silmeye Çalıştığınız Kayıt Cari Hareket bağlantılı. Cari Hareket kaydı da "
                           "silinsin mi?"),
            prompt::Icon::Warning, prompt::Yes | prompt::No | prompt::Cancel, prompt::No);
        // Yes deletes the movement too, No deletes the cash row and unlinks the movement, and
        // Cancel leaves both. No is the default, so a quick Enter does not delete the movement.
        if (answer == prompt::Yes)
            linked = cash_book::LinkedMovement::Delete;
        else if (answer == prompt::No)
            linked = cash_book::LinkedMovement::Unlink;
        else
            return;
    } else if (prompt::messageBox(QStringLiteral("KAYIT SİL"),
                                  QStringLiteral("Aktif Kayıt silinecek.\r\rSilme İşlemine DEVAM EDİLSİN Mİ?"),
                                  prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
               != prompt::Yes) {
        return;
    }
    if (!cash_book::deleteRow(sn, linked))
        return;
    // The row was deleted through cash_book by its SN, not through TKASA, so the grid's rows are
    // read again before the descriptions and the figures.
    TKASA_Yenile();
    SQL_ACIKLAMA_Yenile();
    GUNLUK_ALT_TOPLAM_AL();
    wwDBGrid1->setFocus();
}

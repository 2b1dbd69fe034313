// The bulk stock window; see frm_yeni_hizli_hareket.h.
#include "stock/ui/frm_yeni_hizli_hareket.h"

#include "core/contracts/cari.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/entry_grid.h"
#include "core/ui/list_fillers.h"
#include "core/ui/sheet_import.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/grid_layout.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/spreadsheet/spreadsheet_reader.h"
#include "stock/bulk_movements.h"
#include "stock/page_setup.h"
#include "stock/stock_movements.h"
#include "stock/ui/stock_widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The menu ticks live in this section. showEvent reads the same key names that the toggled
// handlers and writeOptions write, so a name changed in one place loses the stored tick.
const QString kAyarlar = QStringLiteral("AYARLAR");
// The layout is loaded under this name in showEvent and saved under it in closeEvent.
const QString kGridSection = QStringLiteral("HizliStokGirisi");
// The name is joined straight onto AppDir, so AppDir has to end with a separator.
QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }
WindowRegistry &reg() { return WindowRegistry::instance(); }

// The field names are the same fifteen, in the same order, as the EntryColumn list in the
// constructor. A column added there needs its width and title here too.
QList<GridColumnLayout> defaultColumns()
{
    // Titles go through fromUtf8 because they hold Turkish letters; the field names are plain
    // ASCII.
    auto col = [](const char *field, int width, const char *title) {
        return GridColumnLayout{QLatin1String(field), width, QString::fromUtf8(title), {}};
    };
    return {col("BARKODNO", 14, "Barkod Numarası"), col("STOK_KODU", 14, "Stok Kodu"),
            col("CINSI", 28, "Cinsi"),              col("MIKTAR", 9, "Miktarı"),
            col("BIRIMI", 8, "Birimi"),             col("FIYAT", 10, "Birim Fiyatı"),
            col("ISKONTO", 7, "İskonto %"),         col("ISK_TUT", 10, "İskonto Tutarı"),
            col("KDV", 6, "Kdv %"),                 col("KDV_TUT", 10, "KDV Tutarı"),
            col("TUTAR", 11, "Tutarı"),             col("ACIKLAMA1", 20, "Açıklama"),
            col("ISLEMYAPILAN", 20, "Satıcı - Müşteri"), col("EVRAKNO", 10, "Evrak No"),
            col("OZELNO", 6, "Özel No")};
}

QAction *option(QMenu *menu, const QString &name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    a->setCheckable(true);
    return a;
}

} // namespace

// Builds the widgets and wires the commands without touching any line data. The lines dataset is
// bound to the grid in showEvent, so each handler here asks lines() when it runs instead of
// keeping a pointer.
Tyeni_hizli_hareket::Tyeni_hizli_hareket(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("yeni_hizli_hareket"));
    setWindowTitle(QStringLiteral("Toplu Stok Girişi"));

    StokSecBtn = namedButton(this, QStringLiteral("StokSecBtn"), QStringLiteral("Stok Seç"));
    ReceteSecBtn = namedButton(this, QStringLiteral("ReceteSecBtn"), QStringLiteral("Reçete Seç"));
    HareketSil = namedButton(this, QStringLiteral("HareketSil"), QStringLiteral("Hareket Sil"));
    Iptal = namedButton(this, QStringLiteral("Iptal"), QStringLiteral("İptal"));
    auto *fis = new QToolButton(this);
    fis->setText(QStringLiteral("Fiş"));
    fis->setPopupMode(QToolButton::InstantPopup);
    auto *fisMenu = new QMenu(fis);
    FisYazdir = fisMenu->addAction(QStringLiteral("Fiş Yazdır"));
    FisYazdir->setObjectName(QStringLiteral("FisYazdir"));
    FisYazdir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    FisRaporla = fisMenu->addAction(QStringLiteral("Fiş Raporla"));
    FisRaporla->setObjectName(QStringLiteral("FisRaporla"));
    RaporAyarlari = fisMenu->addAction(QStringLiteral("Rapor Ayarları"));
    KaytSonrasOtomatikYazdr1 = option(fisMenu, QStringLiteral("KaytSonrasOtomatikYazdr1"),
                                      QStringLiteral("Kayıt Sonrası Otomatik Yazdır"));
    fis->setMenu(fisMenu);
    // The action belongs to the window as well as to the popup menu, so Ctrl+P does not depend on
    // the menu being open.
    addAction(FisYazdir);
    ExceldenVerial = namedButton(this, QStringLiteral("ExceldenVerial"), QStringLiteral("Excel'den Verial"));
    ExceldenVerial->setToolTip(QStringLiteral("Veri Sütun Sırası:\nStok No - Stok Adı - Miktarı - Birimi - Fiyat\n"
                                              "* Veri dosyasında başlık satırı olmamalı !"));
    auto *other = new QToolButton(this);
    other->setText(QStringLiteral("Diğer İşlemler"));
    other->setPopupMode(QToolButton::InstantPopup);
    auto *otherMenu = new QMenu(other);
    kritik_stok_seviye_kontrol = option(otherMenu, QStringLiteral("kritik_stok_seviye_kontrol"),
                                        QStringLiteral("Kritik stok seviyesi kontrolü yap"));
    chkbarkodsonrasi =
        option(otherMenu, QStringLiteral("chkbarkodsonrasi"), QStringLiteral("Barkod okutma sonrası yeni kayıt aç"));
    Bilgi = otherMenu->addAction(QStringLiteral("Bilgi"));
    barmiktarsor =
        option(otherMenu, QStringLiteral("barmiktarsor"), QStringLiteral("Barkod Okuma Sonrası Miktar Sor"));
    other->setMenu(otherMenu);
    HareketleriKaydet = namedButton(this, QStringLiteral("HareketleriKaydet"), QStringLiteral("Hareketleri Kaydet"));
    HareketleriKaydet->setToolTip(QStringLiteral("F2: Hareketleri kaydet"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *toolbar = new QHBoxLayout;
    // The list type is written out because the elements are buttons and tool buttons, from which a
    // plain braced list could not deduce one common pointer type.
    for (QWidget *w : std::initializer_list<QWidget *>{StokSecBtn, ReceteSecBtn, HareketSil, Iptal, fis,
                                                        ExceldenVerial, other, HareketleriKaydet, Vazgec})
        toolbar->addWidget(w);
    toolbar->addStretch();

    w_toplu_hareket = new EntryGrid(this);
    w_toplu_hareket->setObjectName(QStringLiteral("w_toplu_hareket"));

    Aciklama = new QLineEdit(this);
    Aciklama->setObjectName(QStringLiteral("Aciklama"));
    Aciklama->setMaxLength(40);
    Label3 = new QLabel(QStringLiteral("Satıcı"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    IslemYapilan = new QComboBox(this);
    IslemYapilan->setObjectName(QStringLiteral("IslemYapilan"));
    IslemYapilan->setEditable(true);
    IslemYapilan->lineEdit()->setMaxLength(40);
    CariKartlari = namedButton(this, QStringLiteral("CariKartlari"), QStringLiteral("Cari Kartları [F1]"));
    IslemTarihi = namedDateBox(this, QStringLiteral("IslemTarihi"), requiredDate(QStringLiteral("İşlem Tarihi")));
    IslemTarihi->setToolTip(QStringLiteral("kayıtlar için genel kayıt tarihi"));
    EvrakNo = new QLineEdit(this);
    EvrakNo->setObjectName(QStringLiteral("EvrakNo"));
    EvrakNo->setMaxLength(15);
    EvrakNo->setToolTip(QStringLiteral("Bu bölüm boş bırakılırsa her satır için girilmiş bilgiler kullanılacaktır"));
    OzelKod = new QComboBox(this);
    OzelKod->setObjectName(QStringLiteral("OzelKod"));
    OzelKod->setEditable(true);
    OzelKod->lineEdit()->setMaxLength(40);
    Depo = new QComboBox(this);
    Depo->setObjectName(QStringLiteral("Depo"));
    Depolar = namedButton(this, QStringLiteral("Depolar"), QStringLiteral("Depolar [F10]"));
    PT = new QComboBox(this);
    PT->setObjectName(QStringLiteral("PT"));
    // The currency list is filled once here; showEvent only picks the entry. The warehouse list,
    // by contrast, is filled again at each show.
    stock_ui::fillCurrencies(PT, false);
    RafNo = new QLabel(this);
    GozNo = new QLabel(this);
    KdvToplami = new QLabel(this);
    IskontoToplami = new QLabel(this);
    GenelToplam = new QLabel(this);
    for (QLabel *l : {KdvToplami, IskontoToplami, GenelToplam})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *common = new QGridLayout;
    common->addWidget(new QLabel(QStringLiteral("Açıklama"), this), 0, 0);
    common->addWidget(Aciklama, 0, 1);
    common->addWidget(Label3, 1, 0);
    common->addWidget(IslemYapilan, 1, 1);
    common->addWidget(CariKartlari, 1, 2);
    common->addWidget(labelFor(IslemTarihi, QStringLiteral("İşlem T&arihi")), 2, 0);
    common->addWidget(IslemTarihi, 2, 1);
    common->addWidget(labelFor(EvrakNo, QStringLiteral("Evrak &No")), 3, 0);
    common->addWidget(EvrakNo, 3, 1);
    common->addWidget(labelFor(OzelKod, QStringLiteral("Özel &Kod")), 4, 0);
    common->addWidget(OzelKod, 4, 1);
    common->addWidget(new QLabel(QStringLiteral("Depo"), this), 5, 0);
    common->addWidget(Depo, 5, 1);
    common->addWidget(Depolar, 5, 2);
    common->addWidget(new QLabel(QStringLiteral("PT"), this), 6, 0);
    common->addWidget(PT, 6, 1);
    auto *totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("Aktif Stok;"), this), 0, 0);
    totals->addWidget(new QLabel(QStringLiteral("Raf No"), this), 1, 0);
    totals->addWidget(RafNo, 1, 1);
    totals->addWidget(new QLabel(QStringLiteral("Göz No"), this), 2, 0);
    totals->addWidget(GozNo, 2, 1);
    totals->addWidget(new QLabel(QStringLiteral("Kdv Toplamı"), this), 3, 0);
    totals->addWidget(KdvToplami, 3, 1);
    totals->addWidget(new QLabel(QStringLiteral("İskonto Toplamı"), this), 4, 0);
    totals->addWidget(IskontoToplami, 4, 1);
    totals->addWidget(new QLabel(QStringLiteral("Genel Toplam"), this), 5, 0);
    totals->addWidget(GenelToplam, 5, 1);
    auto *under = new QHBoxLayout;
    under->addLayout(common, 1);
    under->addLayout(totals);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(w_toplu_hareket, 1);
    layout->addLayout(under);
    layout->addWidget(new QLabel(QStringLiteral(" F1:Satıcı/Alıcı Listesi (genel) | Ctrl + F1:Satıcı/Alıcı Listesi "
                                                "(satırsal) | F2:Kaydet | F5:Yeni Satır | F6:Stok Seç | F7:Reçete Seç "
                                                "| F8:iskonto + kdv sil | F9:kdv sil | F10:Depo Seç | F11:Stok Detay "
                                                "Bilgi"),
                                 this));

    // A key the code cell drops is taken here; the kept ones become plain
    // capitals when the cell is left.
    const auto codeKey = [](QChar c) { return stock::codeCellChar(c).isNull(); };
    // Amount cells take four decimals. The sign is allowed for quantity, price and the amounts,
    // but is not switched on for the two rates ISKONTO and KDV.
    QList<EntryColumn> columns({
        {.field = QStringLiteral("BARKODNO"), .maxLength = 25},
        {.field = QStringLiteral("STOK_KODU"), .maxLength = 22, .key = codeKey},
        {.field = QStringLiteral("CINSI"), .maxLength = 75},
        {.field = QStringLiteral("MIKTAR"), .kind = EntryKind::Amount, .decimals = 4, .signAllowed = true},
        {.field = QStringLiteral("BIRIMI"), .maxLength = 30},
        {.field = QStringLiteral("FIYAT"), .kind = EntryKind::Amount, .decimals = 4, .signAllowed = true},
        {.field = QStringLiteral("ISKONTO"), .kind = EntryKind::Amount, .decimals = 4},
        {.field = QStringLiteral("ISK_TUT"), .kind = EntryKind::Amount, .decimals = 4, .signAllowed = true},
        {.field = QStringLiteral("KDV"), .kind = EntryKind::Amount, .decimals = 4},
        {.field = QStringLiteral("KDV_TUT"), .kind = EntryKind::Amount, .decimals = 4, .signAllowed = true},
        {.field = QStringLiteral("TUTAR"), .kind = EntryKind::Amount, .decimals = 4, .signAllowed = true},
        {.field = QStringLiteral("ACIKLAMA1"), .maxLength = 40},
        {.field = QStringLiteral("ISLEMYAPILAN"), .maxLength = 50},
        {.field = QStringLiteral("EVRAKNO"), .maxLength = 30},
        {.field = QStringLiteral("OZELNO"), .maxLength = 6},
    });
    // The four cells that feed the line's arithmetic are tried before they are accepted: the
    // figures are worked out with the typed value in place of the stored one, and no result means
    // the amounts would leave the range. An empty string accepts the value. The field name is
    // copied into the lambda because the check outlives this loop.
    for (EntryColumn &c : columns)
        if (QStringList{"MIKTAR", "FIYAT", "ISKONTO", "KDV"}.contains(c.field))
            c.check = [this, field = c.field](const QVariant &value, const QString &caption) {
                const db::Dataset *d = lines();
                return !d || lineFigures(*d, field, value) ? QString() : lines::tooLargeMessage(caption);
            };
    w_toplu_hareket->setColumns(columns);
    // The grid gets the window's own way of starting a row, so such a row has the same defaults as
    // one from F5.
    w_toplu_hareket->setNewRow([this] { newLine(); });
    // Colours a whole line by its marks, read from the row being painted and not from the current
    // row. Selected cells keep the selection colours, so the marks show only on the other cells.
    w_toplu_hareket->setCellStyle([this](QStyleOptionViewItem &o, const QModelIndex &index) {
        db::Dataset *d = lines();
        if (!d || (o.state & QStyle::State_Selected))
            return;
        // DRM is tested first: a line with both marks set is painted red, not yellow. The colours
        // are the ones the Bilgi message explains, so change both together.
        if (d->value(index.row(), QStringLiteral("DRM")).toBool()) {
            o.backgroundBrush = QColor(Qt::red);
            o.palette.setColor(QPalette::Text, Qt::white);
        } else if (d->value(index.row(), QStringLiteral("KRITIK")).toBool()) {
            o.backgroundBrush = QColor(Qt::yellow);
            o.palette.setColor(QPalette::Text, Qt::blue);
        }
    });
    connect(w_toplu_hareket, &EntryGrid::committed, this, &Tyeni_hizli_hareket::cellCommitted);

    // chooseStock writes into the current row, so a new row has to be started first or the chosen
    // card would overwrite the line the user is on. F6 does the same.
    connect(StokSecBtn, &QPushButton::clicked, this, [this] {
        newLine();
        chooseStock();
    });
    connect(ReceteSecBtn, &QPushButton::clicked, this, &Tyeni_hizli_hareket::chooseRecipe);
    connect(HareketSil, &QPushButton::clicked, this, &Tyeni_hizli_hareket::deleteLine);
    connect(Iptal, &QPushButton::clicked, w_toplu_hareket, &EntryGrid::abandonRow);
    connect(FisYazdir, &QAction::triggered, this, [this] { printVoucher(false); });
    connect(FisRaporla, &QAction::triggered, this, [this] { printVoucher(true); });
    connect(RaporAyarlari, &QAction::triggered, this, &Tyeni_hizli_hareket::pageSettings);
    // toggled also fires when showEvent sets the tick from the file; the value just read is then
    // written back unchanged.
    connect(KaytSonrasOtomatikYazdr1, &QAction::toggled, this, [](bool on) {
        IniFile(settingsFile()).writeBool(kAyarlar, QStringLiteral("KaytSonrasOtomatikYazdr1"), on);
    });
    // This tick is stored here and nowhere else: writeOptions does not include it.
    connect(barmiktarsor, &QAction::toggled, this,
            [](bool on) { IniFile(settingsFile()).writeBool(kAyarlar, QStringLiteral("barmiktarsor"), on); });
    // triggered fires for the user's click but not for setChecked, so restoring the tick in
    // showEvent does not move the focus.
    connect(chkbarkodsonrasi, &QAction::triggered, this, [this] { w_toplu_hareket->focusField(QStringLiteral("BARKODNO")); });
    connect(Bilgi, &QAction::triggered, this, [] {
        prompt::messageDlg(QStringLiteral("\r\nKayıtlar için uyarı renkleri;\r\n Sarı - Mavi  : Kritik stok "
                                          "seviyesinde\r\n Kırmızı - Beyaz : Stok Bulunmadı"),
                           prompt::DlgType::Information);
    });
    connect(ExceldenVerial, &QPushButton::clicked, this, [this] {
        const QString path = prompt::openFile(QStringLiteral("MS Excel Dosyası"), {},
                                              QStringLiteral("MS Excel Dosyası (*.xls *.xlsx)"));
        if (!path.isEmpty())
            importSheet(path);
    });
    connect(HareketleriKaydet, &QPushButton::clicked, this, &Tyeni_hizli_hareket::save);
    connect(Vazgec, &QPushButton::clicked, this, &QWidget::close);
    connect(CariKartlari, &QPushButton::clicked, this, [this] { chooseCounterparty(false); });
    connect(Depolar, &QPushButton::clicked, this, &Tyeni_hizli_hareket::warehousesAsCounterparties);

    // F3 and F7 both open the recipes, though the key line at the bottom names only F7. Ctrl+P is
    // not listed because FisYazdir carries its own shortcut, and a second action with the same key
    // would make it ambiguous.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {Qt::Key_F1, [this] { chooseCounterparty(false); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F1), [this] { chooseCounterparty(true); }},
        {Qt::Key_F2, [this] { save(); }},
        {Qt::Key_F3, [this] { chooseRecipe(); }},
        {Qt::Key_F5, [this] { newLine(); }},
        {Qt::Key_F6, [this] {
             newLine();
             chooseStock();
         }},
        {Qt::Key_F7, [this] { chooseRecipe(); }},
        {Qt::Key_F8, [this] { clearRates(true); }},
        {Qt::Key_F9, [this] { clearRates(false); }},
        {Qt::Key_F10, [this] { warehousesAsCounterparties(); }},
        {Qt::Key_F11, [this] { stockDetail(); }},
    };
    // connect keeps its own copy of the function, so the local table may go when the constructor
    // ends.
    for (const auto &[key, run] : keys) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        // The keys work wherever the focus is in the window, even with a cell editor open. That is
        // why save and clearRates commit the editor before they touch the row.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    }
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    // Asks before the window closes over unsaved lines. The function at the end decides whether
    // there is anything to lose; save and showEvent steer it through hrkf_drm.
    new TypedWork(this,
                  {QStringLiteral("Dikkat"),
                   QStringLiteral("\r\nGirdiğiniz hareketler Stok Hareket Modülüne hareket olarak "
                                  "işlenmedi.\r\n\r\nişlemi iptal etmek istediğinize emin misiniz?"),
                   prompt::Icon::Warning},
                  [this] {
                      // A cell being typed counts; a new row left untouched does not.
                      db::Dataset *d = lines();
                      // Nothing is asked without an open dataset, nor after a successful save,
                      // which sets hrkf_drm before it closes the window.
                      if (!d || !d->isOpen() || hrkf_drm)
                          return false;
                      // The order matters: committing the editor may mark the new row as modified,
                      // and only then can the next test tell an untouched row from a typed one.
                      w_toplu_hareket->commitEditor();
                      // The untouched row is dropped before the count. Pressing F5 in an empty
                      // window and then closing it therefore leaves zero rows and raises no
                      // question.
                      if (d->state() == db::Dataset::Insert && !d->isModified())
                          d->cancel();
                      return !d->isEmpty();
                  });
    declareRights(this, {
                            {"FisYazdir", &Rights_yeni_stok_hareketi, &ModuleRights::Repx},
                            {"FisRaporla", &Rights_yeni_stok_hareketi, &ModuleRights::Repx},
                        });
}

// The work dataset shared by the grid and the commands. It is null without the data module;
// showEvent then leaves the save button disabled and the grid unbound.
db::Dataset *Tyeni_hizli_hareket::lines() const
{
    return DATAMOD_TMP ? DATAMOD_TMP->ds(QStringLiteral("thzhareket")) : nullptr;
}

// Used for pricing new lines and again when saving. PT has no change handler, so switching it does
// not reprice lines already in the grid.
int Tyeni_hizli_hareket::currency() const { return stock_ui::chosenValue(PT); }

// Starts a fresh entry: the work table is made anew, the general fields are emptied, and the lists
// and options are read again. The steps are ordered: the table must exist before the dataset
// opens, and the dataset must be open before layout and totals are applied.
void Tyeni_hizli_hareket::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A text set by the caller in label3Text wins; otherwise the direction decides, buyer for
    // issues and seller for receipts.
    Label3->setText(label3Text.isEmpty() ? (issues() ? QStringLiteral("Alıcı") : QStringLiteral("Satıcı"))
                                         : label3Text);
    HareketleriKaydet->setEnabled(true);
    db::Dataset *d = lines();
    // The dataset lets go of the old table before that table is recreated.
    if (d)
        d->close();
    m_tableOk = d && schema::RecreateWorkTable(QStringLiteral("HizliHarket"), db::connection());
    // With no table the rest of the set-up is skipped. Disabling the button also stops F2, because
    // save tests the button's state first.
    if (!m_tableOk) {
        HareketleriKaydet->setEnabled(false);
        return;
    }
    OzelKod->clear();
    QFile codes(AppDir + QStringLiteral("ozel_kod.txt"));
    // One special code per line. If the file cannot be opened the list stays empty and a code can
    // still be typed, as the box is editable.
    if (codes.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&codes);
        while (!in.atEnd())
            OzelKod->addItem(in.readLine());
    }
    Aciklama->clear();
    IslemYapilan->clear();
    IslemYapilan->setEditText(QString());
    RafNo->clear();
    GozNo->clear();
    // The stored position is held to 0..2: a setting of 5 selects index 2, and -1 selects index 0.
    PT->setCurrentIndex(qBound(0, settings().number(u"drp_pt"), 2));
    const IniFile ini(settingsFile());
    KaytSonrasOtomatikYazdr1->setChecked(ini.readBool(kAyarlar, QStringLiteral("KaytSonrasOtomatikYazdr1"), false));
    chkbarkodsonrasi->setChecked(ini.readBool(kAyarlar, QStringLiteral("chkbarkodsonrasi"), false));
    kritik_stok_seviye_kontrol->setChecked(ini.readBool(kAyarlar, QStringLiteral("kritik_stok_seviye_kontrol"), false));
    barmiktarsor->setChecked(ini.readBool(kAyarlar, QStringLiteral("barmiktarsor"), false));
    stock_ui::fillWarehouses(Depo, false);
    // Reset before reading, so that page changes from an earlier show cannot carry over.
    voucherPage = report::PageSetup();
    stock::readVoucherPage(voucherPage);
    // The flag is still true if the window was saved before. Left so, the question about unsaved
    // lines would not be asked this time.
    hrkf_drm = false;
    w_toplu_hareket->setDataset(d);
    d->open();
    // Defaults first, then the user's stored layout on top. The other way round, the defaults
    // would overwrite the stored widths.
    GridLayoutStore::apply(w_toplu_hareket, defaultColumns());
    gridLayouts().load(w_toplu_hareket, kGridSection);
    applyGridSettings(w_toplu_hareket);
    refreshTotals();
    IslemTarihi->setDate(Clock::today());
    w_toplu_hareket->setFocus();
    // The check applies to issues only. On a receipt the tick stays as read but cannot be changed,
    // and save ignores it.
    kritik_stok_seviye_kontrol->setEnabled(issues());
    if (settings().flag(u"chkdepoaktarcikis") && issues())
        FillDepoCombo(IslemYapilan, true, -2);
}

// Shows row 0 of sql_hes as it stands at the moment; nothing is requeried or added up here. It has
// to be called after a line is posted, removed or loaded. A closed or empty dataset shows as zero
// in all three labels.
void Tyeni_hizli_hareket::refreshTotals()
{
    db::Dataset *t = DATAMOD_TMP ? DATAMOD_TMP->ds(QStringLiteral("sql_hes")) : nullptr;
    if (!t || !t->isOpen() || t->isEmpty()) {
        for (QLabel *l : {KdvToplami, IskontoToplami, GenelToplam})
            l->setText(formatCurr(DefaultDisplayFormat, 0));
        return;
    }
    KdvToplami->setText(formatCurr(DefaultDisplayFormat, Money::fromVariant(t->value(0, QStringLiteral("KDV_TUT"))).raw()));
    IskontoToplami->setText(
        formatCurr(DefaultDisplayFormat, Money::fromVariant(t->value(0, QStringLiteral("ISK_TUT"))).raw()));
    GenelToplam->setText(formatCurr(DefaultDisplayFormat, Money::fromVariant(t->value(0, QStringLiteral("TUTAR"))).raw()));
}

// The labels are emptied first, so a line without a code, or with one that has no card, does not
// keep the shelf of the card shown before. It runs after a look-up or a pick has filled the line.
void Tyeni_hizli_hareket::refreshShelf()
{
    RafNo->clear();
    GozNo->clear();
    db::Dataset *d = lines();
    const QString code = d && d->currentRow() >= 0 ? d->value(QStringLiteral("STOK_KODU")).toString() : QString();
    if (code.isEmpty())
        return;
    TStokValueAllOf card;
    if (GetStokFieldsAllOf(QStringLiteral("STOK_KODU"), code, 0, card)) {
        RafNo->setText(card.RAFNO);
        GozNo->setText(card.GOZNO);
    }
}

// Every way of starting a line comes through here: F5, the picker button, the scanner and the grid
// itself.
void Tyeni_hizli_hareket::newLine()
{
    // Quantity starts at 1, so a scanned article needs no further typing, and DRM at 0, so the new
    // line is not painted red. These are given as defaults, not as typed values, because the close
    // question recognises an untouched row by isModified().
    w_toplu_hareket->appendRow([](db::Dataset &d) {
        d.setDefaultValue(QStringLiteral("MIKTAR"), 1);
        for (const char *f : {"FIYAT", "TUTAR", "ISK_TUT", "KDV_TUT"})
            d.setDefaultValue(QLatin1String(f), 0);
        d.setDefaultValue(QStringLiteral("DRM"), 0);
    });
    // The line before was posted on the way.
    refreshTotals();
    // The focus goes back to the barcode cell, ready for the next scan.
    w_toplu_hareket->focusField(QStringLiteral("BARKODNO"));
}

// Derives discount, VAT and total of the current row from quantity, price and the two rates. It
// changes the row but does not post it. If the figures would leave the range, the three amounts
// stay as they were.
void Tyeni_hizli_hareket::computeLine()
{
    db::Dataset *d = lines();
    if (!d || d->currentRow() < 0)
        return;
    // A typed value that would leave the range was refused as typed.
    if (const auto a = lineFigures(*d)) {
        d->setValue(QStringLiteral("ISK_TUT"), a->discount.toDouble());
        d->setValue(QStringLiteral("KDV_TUT"), a->vat.toDouble());
        d->setValue(QStringLiteral("TUTAR"), a->total.toDouble());
    }
}

// Works on the row's four inputs, with one of them replaced by a value not yet stored. For a row
// with MIKTAR 2 and FIYAT 10, checking a typed MIKTAR of 3 calculates with 3 and 10 while the row
// still holds 2. Called with the row alone, as computeLine does, it uses the stored values.
std::optional<lines::LineAmounts> Tyeni_hizli_hareket::lineFigures(const db::Dataset &d, const QString &typedField,
                                                                   const QVariant &typed)
{
    const auto money = [&](const char *f) {
        const QString field = QLatin1String(f);
        return Money::fromVariant(field == typedField ? typed : d.value(field));
    };
    // Grid checks and stored amounts both come through this call with the same options, so a value
    // accepted while typing is judged by the rules that later compute the line.
    return lines::lineFigures(money("MIKTAR"), money("FIYAT"), money("ISKONTO"), money("KDV"),
                              stock::movementLineOptions());
}

// Reacts to a finished cell. Code cells start a card look-up, amount cells recompute the line, and
// the remaining cells need nothing more.
void Tyeni_hizli_hareket::cellCommitted(const QString &field)
{
    db::Dataset *d = lines();
    // Leaving a cell of an unchanged row does nothing, so moving through old lines does not repeat
    // the look-up or its questions.
    if (!d || !d->isModified())
        return;
    if (field == QStringLiteral("BARKODNO") || field == QStringLiteral("STOK_KODU")) {
        // The code is put into its stored form before the look-up, which reads it back from the
        // row.
        if (field == QStringLiteral("STOK_KODU"))
            d->setValue(field, stock::codeCellText(d->value(field).toString()));
        // After the grid has finished with the editor: the look-up may open
        // dialogs and the scanner's new line changes the rows.
        QTimer::singleShot(0, this, [this, field] {
            // Only a barcode goes on to afterScan, and only with chkbarkodsonrasi ticked. The
            // quantity question of barmiktarsor is asked there, so it depends on that tick as
            // well.
            lookUpLine(field == QStringLiteral("BARKODNO"));
            if (field == QStringLiteral("BARKODNO") && chkbarkodsonrasi->isChecked())
                afterScan();
        });
        return;
    }
    static const QStringList amounts = {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("ISKONTO"),
                                        QStringLiteral("ISK_TUT"), QStringLiteral("KDV"), QStringLiteral("KDV_TUT")};
    // ISK_TUT and KDV_TUT are in the list although they are results: a figure typed there gives
    // way to the one calculated from the rate.
    if (amounts.contains(field))
        computeLine();
}

// Fills the current line from the card behind its barcode or code. One card fills the line,
// several only give a message, and none offers to define a new card. A blank cell ends it
// silently.
void Tyeni_hizli_hareket::lookUpLine(bool barcode)
{
    db::Dataset *d = lines();
    const QString typed = d->value(barcode ? QStringLiteral("BARKODNO") : QStringLiteral("STOK_KODU")).toString();
    if (typed.trimmed().isEmpty())
        return;
    const QString code = stock::codeOf(typed, barcode);
    const std::optional<qint64> cards = stock::cardsWithCode(code);
    // No value means the count could not be had, which is not the same as zero cards. Stopping
    // here keeps the user from being asked to define a card that may exist.
    if (!cards)
        return;
    // Quantity is left alone, so the line keeps the default 1 or what was typed. The amounts are
    // not worked out here either: afterScan, the next amount cell or save does that.
    const auto take = [this, d](const TStokValue &card) {
        const stock::BulkLine l = stock::cardLine(card, issues(), currency());
        d->setValue(QStringLiteral("STOK_KODU"), l.code);
        d->setValue(QStringLiteral("CINSI"), l.name);
        d->setValue(QStringLiteral("KDV"), l.vatRate.toDouble());
        d->setValue(QStringLiteral("ISKONTO"), l.discountRate.toDouble());
        d->setValue(QStringLiteral("FIYAT"), l.price.toDouble());
        d->setValue(QStringLiteral("BIRIMI"), l.unit);
        refreshShelf();
    };
    if (*cards > 1) {
        prompt::messageDlg(QStringLiteral("\r\nBirden fazla stok bulundu."), prompt::DlgType::Warning);
        return;
    }
    TStokValue card;
    if (*cards == 1) {
        // A card counts only with a REFID above zero; otherwise the line stays as typed.
        if (GetStokValue(code, card) && card.REFID > 0)
            take(card);
        return;
    }
    if (prompt::messageDlg(QStringLiteral("\r\nGİRMİŞ OLDUĞUNUZ STOK NUMARASI BULUNAMADI.\r\n\r\nTANIMLAMAK İSTERMİSİNİZ."),
                           prompt::DlgType::Confirmation, prompt::Yes | prompt::No, prompt::Yes)
        != prompt::Yes) {
        // Declining to define the card gives up the line being entered.
        w_toplu_hareket->abandonRow();
        return;
    }
    contracts::Thareketten_stok_tanimlama *quick = reg().onDemand(keys::Thareketten_stok_tanimlama);
    if (!quick)
        return;
    // N is passed for a card still to be defined; stockDetail passes G for one that exists. The
    // form opens filled with what the line already holds.
    quick->paramx = QStringLiteral("N");
    quick->ISLEM_GORECEK_STOK_KODU = d->value(QStringLiteral("STOK_KODU")).toString();
    quick->setInputText(QStringLiteral("DBEdit1"), d->value(QStringLiteral("STOK_KODU")).toString());
    quick->setInputText(QStringLiteral("DBEdit2"), d->value(QStringLiteral("CINSI")).toString());
    quick->setInputText(QStringLiteral("Edit3x"), d->value(QStringLiteral("BARKODNO")).toString());
    reg().runKeptModal(WindowRegistry::widgetOf(quick));
    // The code is read back from the form, not from the line, since the user may have changed it
    // there. Without DURUM, or if the card cannot be read, the line stays as typed.
    if (quick->DURUM && GetStokValue(quick->inputText(QStringLiteral("DBEdit1")), card) && card.REFID > 0)
        take(card);
}

// Finishes a scanned line and opens the next. It runs after lookUpLine whatever that found.
void Tyeni_hizli_hareket::afterScan()
{
    db::Dataset *d = lines();
    if (barmiktarsor->isChecked()) {
        // The answer replaces the quantity only if the dialog was accepted with more than zero.
        // Cancelling or entering 0 leaves the line's quantity, 1 unless changed.
        contracts::Tmiktar_gir *ask = reg().autoCreated(keys::Tmiktar_gir);
        if (ask && reg().runKeptModal(WindowRegistry::widgetOf(ask)) == QDialog::Accepted
            && ask->quantity() > Money())
            d->setValue(QStringLiteral("MIKTAR"), ask->quantity().toDouble());
    }
    // The amounts must be in the row before newLine, because starting the next row posts this one.
    if (d->isModified())
        computeLine();
    newLine();
}

// Fills the current row from the stock picker, so the callers start a new row first. If nothing is
// chosen, the method leaves that row as it is.
void Tyeni_hizli_hareket::chooseStock()
{
    contracts::Tstok_sorgulama_listesi *picker = reg().autoCreated(keys::Tstok_sorgulama_listesi);
    if (!picker) {
        reg().reportNotAvailable(keys::Tstok_sorgulama_listesi);
        return;
    }
    // The picker works in this window's currency, and the choice is locked meanwhile so that its
    // prices match the lines here. It is unlocked straight afterwards because other windows use
    // the same picker.
    picker->setDrp_pt(currency());
    picker->setDrp_ptEnabled(false);
    reg().runKeptModal(WindowRegistry::widgetOf(picker));
    picker->setDrp_ptEnabled(true);
    if (!picker->StokSecimDrm)
        return;
    db::Dataset *d = lines();
    const stock::BulkLine l = stock::cardLine(picker->stokvalues, issues(), currency());
    d->setValue(QStringLiteral("CINSI"), l.name);
    d->setValue(QStringLiteral("STOK_KODU"), l.code);
    d->setValue(QStringLiteral("KDV"), l.vatRate.toDouble());
    d->setValue(QStringLiteral("ISKONTO"), l.discountRate.toDouble());
    d->setValue(QStringLiteral("FIYAT"), l.price.toDouble());
    // Unlike a scanned line, this one takes its quantity from the picker, so the amounts can be
    // computed at once.
    d->setValue(QStringLiteral("MIKTAR"), picker->stokvalues.MIKTAR);
    d->setValue(QStringLiteral("BIRIMI"), l.unit);
    computeLine();
    w_toplu_hareket->focusField(QStringLiteral("MIKTAR"));
    refreshShelf();
}

// Adds the parts of a recipe as lines. They are appended to the work table and not through the
// grid, hence the reload at the end.
void Tyeni_hizli_hareket::chooseRecipe()
{
    contracts::TreceteTanimlari *recipes = reg().autoCreated(keys::TreceteTanimlari);
    if (!recipes) {
        reg().reportNotAvailable(keys::TreceteTanimlari);
        return;
    }
    QWidget *w = WindowRegistry::widgetOf(recipes);
    // The recipe window is kept between uses, so it is closed first and then shown again as a
    // modal picker.
    w->close();
    // rsec puts the window into choosing mode for this one call and is taken back afterwards. drm
    // is cleared beforehand, so a choice left from an earlier call is not taken for a new one.
    recipes->rsec = true;
    recipes->drm = false;
    reg().runKeptModal(w);
    recipes->rsec = false;
    // The row being edited has to be posted before lines are added behind it and the dataset is
    // refreshed. If it cannot be posted, the recipe is not added.
    if (!recipes->drm || !w_toplu_hareket->settleRow())
        return;
    const auto added = stock::recipeBulkLines(recipes->_receteID, Money::fromDouble(recipes->_miktar), issues(),
                                              currency());
    if (added && stock::appendBulkLines(*added))
        reload();
}

// Adds the rows of a spreadsheet as lines. Columns are expected in the order given in the button's
// tooltip, without a heading row. An unreadable sheet or a row that cannot be posted ends it
// before anything is added.
void Tyeni_hizli_hareket::importSheet(const QString &path)
{
    const std::optional<spreadsheet::Sheet> read = readSheetToStage(path);
    if (!read || !w_toplu_hareket->settleRow())
        return;
    const stock::BulkSheet sheet = stock::sheetBulkLines(*read);
    if (stock::appendBulkLines(sheet.lines))
        reload();
    // The closing message appears only if some of the sheet was left out; a complete load shows
    // just the new lines.
    if (!sheet.left.isEmpty())
        sayLoadEnd(QStringLiteral("İşlem Tamamlandı."), sheet.left);
}

// Needed after the work table was changed without going through the dataset, by a recipe, a sheet
// or a save attempt. The cursor ends on the first row, not on the one the user was on.
void Tyeni_hizli_hareket::reload()
{
    db::Dataset *d = lines();
    d->refresh();
    d->first();
    refreshTotals();
}

// Picks a current account either for the whole entry (F1) or for the current line (Ctrl+F1).
void Tyeni_hizli_hareket::chooseCounterparty(bool forLine)
{
    contracts::Thizli_cari_bul *finder = reg().onDemand(keys::Thizli_cari_bul);
    if (!finder)
        return;
    reg().runKeptModal(WindowRegistry::widgetOf(finder));
    // An id of -1 means that nobody was chosen.
    if (finder->scID == -1)
        return;
    if (forLine) {
        if (lines()->currentRow() >= 0)
            lines()->setValue(QStringLiteral("ISLEMYAPILAN"), finder->scCU);
        return;
    }
    // The name goes to the top of the list and is selected; entries already there stay below it.
    IslemYapilan->insertItem(0, finder->scCU);
    IslemYapilan->setCurrentIndex(0);
}

// Replaces the list of counterparties with the warehouses and drops it open. The text is blanked
// first, so none counts as chosen until the user picks one.
void Tyeni_hizli_hareket::warehousesAsCounterparties()
{
    FillDepoCombo(IslemYapilan, true, -2);
    IslemYapilan->setEditText(QString());
    IslemYapilan->setFocus();
    IslemYapilan->showPopup();
}

void Tyeni_hizli_hareket::deleteLine()
{
    db::Dataset *d = lines();
    // A row not yet posted is given up without a question. Only posted lines need the confirmation
    // below, which has No preselected.
    if (d->state() == db::Dataset::Insert) {
        w_toplu_hareket->abandonRow();
        return;
    }
    if (d->isEmpty()
        || prompt::messageDlg(QStringLiteral("\r\nAktif satır silinecek.\r\n\r\nişeme devam edilsin mi?"),
                              prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No)
               != prompt::Yes)
        return;
    d->remove();
    refreshTotals();
}

// F8 clears discount and VAT of the current line, F9 VAT alone. The open editor is committed
// first, since a rate still being typed could otherwise be written over the zero later. The
// amounts are then recomputed from the new rates.
void Tyeni_hizli_hareket::clearRates(bool discountToo)
{
    db::Dataset *d = lines();
    if (!d || d->currentRow() < 0 || !w_toplu_hareket->commitEditor())
        return;
    d->setValue(QStringLiteral("KDV"), 0);
    if (discountToo)
        d->setValue(QStringLiteral("ISKONTO"), 0);
    computeLine();
}

void Tyeni_hizli_hareket::stockDetail()
{
    db::Dataset *d = lines();
    const QString code = d && d->currentRow() >= 0 ? d->value(QStringLiteral("STOK_KODU")).toString() : QString();
    // Comparing an optional with 1 is also unequal when it is empty, so a failed count gives the
    // same message as no card or several cards.
    if (stock::cardsWithCode(code) != 1) {
        prompt::messageDlg(QStringLiteral("\r\nStok Kartına erişilemiyor."), prompt::DlgType::Warning);
        return;
    }
    contracts::Thareketten_stok_tanimlama *card = reg().onDemand(keys::Thareketten_stok_tanimlama);
    if (!card)
        return;
    card->paramx = QStringLiteral("G");
    card->ISLEM_GORECEK_STOK_KODU = code;
    reg().runKeptModal(WindowRegistry::widgetOf(card));
}

// Writes the lines as stock movements and closes the window. The steps build on each other: typed
// values are accepted, the amounts brought up to date, the row posted, and only then is the save
// started.
void Tyeni_hizli_hareket::save()
{
    if (!HareketleriKaydet->isEnabled() || !acceptTypedValues(this) || !w_toplu_hareket->commitEditor())
        return;
    db::Dataset *d = lines();
    // Covers a row whose card was looked up but whose amounts have not been computed since.
    if (d->isModified())
        computeLine();
    if (!w_toplu_hareket->settleRow())
        return;
    // Only the general fields are handed over; the lines themselves are already in the work table,
    // which is why the last row must be posted before. With the document number left blank, the
    // numbers of the single lines are used.
    const stock::BulkSave s{.issues = issues(),
                            .description = Aciklama->text(),
                            .counterparty = IslemYapilan->currentText(),
                            .documentNo = EvrakNo->text(),
                            .specialCode = OzelKod->currentText(),
                            .date = IslemTarihi->date(),
                            .currency = currency(),
                            .warehouse = stock_ui::chosenValue(Depo),
                            .criticalCheck = kritik_stok_seviye_kontrol->isChecked() && issues()};
    const stock::BulkOutcome outcome = stock::saveBulk(s);
    // The window stays open with its lines after any other outcome. Rereading the table brings up
    // the DRM and KRITIK marks as they now stand, and the cell colours follow them.
    if (outcome != stock::BulkOutcome::Saved) {
        reload();
        return;
    }
    // Set before close, so the question about unsaved lines is not asked for lines just written.
    hrkf_drm = true;
    // The voucher of what was written, never of a unit that could still fail.
    if (KaytSonrasOtomatikYazdr1->isChecked())
        printVoucher(false);
    close();
}

// Edits the voucher's page settings. The dialog fills a copy, so cancelling leaves voucherPage as
// it was even after a refused attempt.
void Tyeni_hizli_hareket::pageSettings()
{
    contracts::Tpage_tp *dialog = reg().autoCreated(keys::Tpage_tp);
    if (!dialog) {
        reg().reportNotAvailable(keys::Tpage_tp);
        return;
    }
    dialog->getObjInf(voucherPage);
    report::PageSetup page = voucherPage;
    while (reg().runKeptModal(WindowRegistry::widgetOf(dialog)) == QDialog::Accepted) {
        // Values the dialog refuses bring it up again, until they are accepted or the user
        // cancels.
        if (!dialog->SetValues(page))
            continue;
        voucherPage = page;
        stock::PageForm form;
        form.paper = dialog->paperPosition();
        form.landscape = dialog->landscape();
        stock::storeVoucherPage(voucherPage, form);
        return;
    }
}

void Tyeni_hizli_hareket::printVoucher(bool preview)
{
    // The automatic print after a save comes here as well as Ctrl+P.
    if (!Rights_yeni_stok_hareketi.Repx)
        return;
    db::Dataset *d = lines();
    // The voucher is built from the stored lines, so a row still being edited is posted first. If
    // that fails, nothing is printed.
    if (d && d->isOpen() && !w_toplu_hareket->settleRow())
        return;
    const report::Document voucher = stock::bulkVoucher(voucherPage);
    if (preview)
        report::preview(voucher, this);
    else
        report::print(voucher);
}

// Stores three of the four ticks; barmiktarsor is written at the moment it is toggled. For
// kritik_stok_seviye_kontrol this is the only place that stores it.
void Tyeni_hizli_hareket::writeOptions()
{
    IniFile ini(settingsFile());
    ini.beginBatch();
    ini.writeBool(kAyarlar, QStringLiteral("KaytSonrasOtomatikYazdr1"), KaytSonrasOtomatikYazdr1->isChecked());
    ini.writeBool(kAyarlar, QStringLiteral("chkbarkodsonrasi"), chkbarkodsonrasi->isChecked());
    ini.writeBool(kAyarlar, QStringLiteral("kritik_stok_seviye_kontrol"), kritik_stok_seviye_kontrol->isChecked());
    ini.endBatch();
}

// The event is accepted without a question, because the one about unsaved lines belongs to the
// TypedWork set up in the constructor.
void Tyeni_hizli_hareket::closeEvent(QCloseEvent *event)
{
    db::Dataset *d = lines();
    // With the dataset closed, as after a failed table set-up, the grid never received its layout,
    // so nothing is stored over the user's. Otherwise the layout is saved while the dataset is
    // still open, and a pending row is dropped before closing.
    if (d && d->isOpen()) {
        gridLayouts().save(w_toplu_hareket, kGridSection);
        d->cancel();
        d->close();
    }
    writeOptions();
    event->accept();
}

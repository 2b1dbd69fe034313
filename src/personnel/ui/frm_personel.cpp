// The personnel window; see frm_personel.h. Built on the pattern of the
// notes window: grids bound to the data module's datasets, the card's
// edits bound by field name, the rules in the datasets' post checks and in
// the personnel logic.
#include "personnel/ui/frm_personel.h"

#include "core/contracts/core_windows.h"
#include "core/data_modules.h"
#include "core/line_arithmetic.h"
#include "core/rights.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "core/ui/amount_box.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/list_fillers.h"
#include "core/ui/sheet_import.h"
#include "core/ui/frm_pers_ek.h"
#include "core/ui/frm_tarih_secimi_3.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "personnel/distribution.h"
#include "personnel/payment_types.h"
#include "personnel/postings.h"
#include "personnel/reports.h"
#include "personnel/summaries.h"
#include "personnel/totals.h"
#include "personnel/ui/personnel_dialogs.h"
#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_mapper.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>

using namespace personnel;

namespace {

// Runs the personnel window: a card list, the card's fields, its payments and totals, and an
// archive page behind them. TBILGI holds the cards, TALT the payments and TARSIV the archive; all
// three belong to the data module and are open only between showEvent and closeEvent. Handlers
// check the state of the card and the rights, ask the user, call the personnel logic and then read
// the datasets again. TOPLAMLARXXX recomputes the labels whenever the current card or payment
// changes. Before moving to another card, paymentSettled has to save the payment being typed.
const QString kSaveFirst = QStringLiteral("\r\nPERSONEL BİLGİLERİNİ KAYDETMENİZ GEREKİR.");
const QString kNoRight = QStringLiteral("\r\nYetkiniz Yetersiz !");
const QString kDone = QStringLiteral("\r\nİŞLEM TAMAMLANDI.");

void warn(const QString &text) { prompt::messageDlg(text, prompt::DlgType::Warning); }
// No is the default button, so a question about deleting or archiving is not confirmed by a stray
// Enter.
bool yesNo(const QString &caption, const QString &text, prompt::Icon icon = prompt::Icon::Question)
{
    return prompt::messageBox(caption, text, icon, prompt::Yes | prompt::No, prompt::No) == prompt::Yes;
}

const QList<GridColumnLayout> kPaymentColumns = {
    {QStringLiteral("DURUM"), 6, QStringLiteral("Durum"), {}},
    {QStringLiteral("ODEME_TARIHI"), 11, QStringLiteral("işlem Tarihi"), {}},
    {QStringLiteral("ODEME_TURU"), 18, QStringLiteral("Ödeme Türü"), {}},
    {QStringLiteral("ODENEN"), 12, QStringLiteral("Ödenen"), {}},
    {QStringLiteral("ACIKLAMA"), 30, QStringLiteral("Açıklama"), {}},
    {QStringLiteral("SN"), 0, QStringLiteral("SN"), QStringLiteral("H")},
    {QStringLiteral("ALT_NO"), 0, QStringLiteral("ALT_NO"), QStringLiteral("H")},
};
const QList<GridColumnLayout> kArchiveColumns = {
    {QStringLiteral("DURUM"), 6, QStringLiteral("Durum"), {}},
    {QStringLiteral("ODEME_TARIHI"), 11, QStringLiteral("Islem Tarihi"), {}},
    {QStringLiteral("ODEME_TURU"), 18, QStringLiteral("Ödeme Türü"), {}},
    {QStringLiteral("ODENEN"), 12, QStringLiteral("Ödeme Tutari"), {}},
    {QStringLiteral("ACIKLAMA"), 30, QStringLiteral("AÇIKLAMA"), {}},
    {QStringLiteral("SN"), 0, QStringLiteral("SN"), QStringLiteral("H")},
    {QStringLiteral("ALT_NO"), 0, QStringLiteral("ALT_NO"), QStringLiteral("H")},
};

// The progress of work over every card: up from the first card done, so
// that a refusal before the work (no right, nothing to do) is said without
// it, and gone once the last card is done, before the work tells how it
// ended.
class CardsProgress {
public:
    explicit CardsProgress(QString caption) : m_caption(std::move(caption)) {}
    void operator()(int done, int total)
    {
        // The flag stays set after the window is gone, so a further call does not bring up a
        // second one.
        if (!m_started) {
            m_started = true;
            m_window.emplace(m_caption);
        }
        if (!m_window)
            return;
        (*m_window)(done, total);
        if (done >= total)
            m_window.reset();
    }

private:
    QString m_caption;
    bool m_started = false;
    std::optional<SheetProgress> m_window;
};

// Space in an amount: the number typed so far times 1000, 0 for a text
// that is no number; nothing past the range.
std::optional<Money> typedTimesThousand(const QString &typed)
{
    // Typing 12 and then Space gives 12000. Up to four decimals and a sign are read, and an empty
    // optional means the product does not fit into Money.
    const AmountReading r = readAmount(typed, AmountRule{.decimals = 4, .signAllowed = true});
    return exact::multiply(r.value.value_or(Money()), Money::fromWhole(1000));
}

} // namespace

TFRM_PERSONEL::TFRM_PERSONEL(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_PERSONEL"));
    setWindowTitle(QStringLiteral("Personel Bilgileri"));
    // The datasets are shared and not owned here. They are bound to the widgets now, but opened in
    // showEvent.
    TBILGI = GlobalDataMod->ds(QStringLiteral("TBILGI"));
    TALT = GlobalDataMod->ds(QStringLiteral("TALT"));
    TARSIV = GlobalDataMod->ds(QStringLiteral("TARSIV"));
    DBILGI = new db::DatasetMapper(TBILGI, this);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto tool = [this](QToolBar *toolbar, const QString &name, const QString &text) {
        auto *b = new QToolButton(this);
        // The object names matter: declareRights at the end of the constructor refers to buttons
        // such as Raporlar, Sil and ArsivRaporla by these names.
        b->setObjectName(name);
        b->setText(text);
        toolbar->addWidget(b);
        return b;
    };
    auto menuOf = [this](QToolButton *b) {
        auto *m = new QMenu(b);
        b->setMenu(m);
        b->setPopupMode(QToolButton::InstantPopup);
        return m;
    };
    connect(tool(bar, QStringLiteral("Yeni"), QStringLiteral("Yeni")), &QToolButton::clicked, this, &TFRM_PERSONEL::YeniClick);
    connect(tool(bar, QStringLiteral("Kaydet"), QStringLiteral("Kaydet")), &QToolButton::clicked, this, &TFRM_PERSONEL::KaydetClick);
    connect(tool(bar, QStringLiteral("Iptal"), QStringLiteral("iptal")), &QToolButton::clicked, this, &TFRM_PERSONEL::IptalClick);
    Sil = tool(bar, QStringLiteral("Sil"), QStringLiteral("Sil"));
    connect(Sil, &QToolButton::clicked, this, &TFRM_PERSONEL::SilClick);
    Raporlar = tool(bar, QStringLiteral("Raporlar"), QStringLiteral("Raporlar"));
    QMenu *reports = menuOf(Raporlar);
    const char *reportItems[] = {"ŞAHIS RAPORU", "ŞAHIS RAPORU (Tarih Aralığı)", "ÖZET RAPOR-1", "ÖZET RAPOR-2",
                                 "Ödenecek Tutarlar (Aktif Ay detayları)", "Ödenecek Tutarlar (Tüm Detaylar Dahil)"};
    // The position in the list is the number passed to report(): 0 and 1 are the person reports, 2
    // and 3 the summaries, 4 and 5 the payment table. Reordering the captions alone would make the
    // items open the wrong reports.
    for (int i = 0; i < 6; ++i)
        reports->addAction(QString::fromUtf8(reportItems[i]), this, [this, i] { report(i); });
    reports->addAction(QStringLiteral("Export"), this, [this] { exportDataset(TBILGI, names); });
    auto *dagit = tool(bar, QStringLiteral("AlacaklariDagit"), QStringLiteral("Alacakları Dağıt"));
    dagit->setToolTip(QStringLiteral("Maaşlariotomatik olarak dağıt ve kasaya işle"));
    connect(dagit, &QToolButton::clicked, this, &TFRM_PERSONEL::AlacaklariDagit);
    QMenu *devir = menuOf(tool(bar, QStringLiteral("Devir"), QStringLiteral("Devir İşlemleri")));
    devir->addAction(QStringLiteral("Aktif Kayıt için"), this, &TFRM_PERSONEL::DevirAktif);
    devir->addAction(QStringLiteral("Tüm Kayıtlar için"), this, &TFRM_PERSONEL::DevirTum);
    QMenu *arsiv = menuOf(tool(bar, QStringLiteral("Arsivler"), QStringLiteral("Arşivler")));
    // The archive page shows the current card's archive, so without a card there is nothing to
    // switch to.
    arsiv->addAction(QStringLiteral("Aktif Kayıt Arşiv Bilgileri"), this, [this] {
        if (!TBILGI->isEmpty())
            pages->setCurrentIndex(1);
    });
    arsiv->addAction(QStringLiteral("Aktif Kaydın Aktif Ödemesini Arşivle"), this, &TFRM_PERSONEL::ArsivleAktifOdeme);
    arsiv->addAction(QStringLiteral("Aktif Kaydın Ödemelerinin Tümünü Arşivle"), this, &TFRM_PERSONEL::ArsivleKartOdemeleri);
    arsiv->addAction(QStringLiteral("Tüm Kayıtlarin Ödemelerini Arşivle"), this, &TFRM_PERSONEL::ArsivleTumKartlar);
    connect(tool(bar, QStringLiteral("Cikis"), QStringLiteral("Çıkış")), &QToolButton::clicked, this, &QWidget::close);

    // The card list.
    auto *listGroup = new QGroupBox(QStringLiteral("Kayıtlı Personeller - Personel Ara"), this);
    names = new QTableView(listGroup);
    names->setObjectName(QStringLiteral("DBGrid2"));
    bindGrid(names, TBILGI);
    names->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ara = new QLineEdit(listGroup);
    Ara->setObjectName(QStringLiteral("Ara"));
    Ara->installEventFilter(this);
    // Clearing the box from code does not emit textEdited, so search does not run, and the move to
    // the first card has to be made here.
    WindowKeys::escapeStartsNewSearch(Ara, [this] {
        Ara->clear();
        TBILGI->first();
    });
    lblAy = new QLabel(QStringLiteral("Aktif Ay » "), listGroup);
    lblAy->setObjectName(QStringLiteral("lblAy"));
    auto *moves = new QHBoxLayout;
    // Each button carries a pointer to the dataset method it runs, so that one handler serves all
    // four moves.
    const std::pair<const char *, bool (db::Dataset::*)()> steps[] = {
        {"|<", &db::Dataset::first}, {"<", &db::Dataset::prior}, {">", &db::Dataset::next}, {">|", &db::Dataset::last}};
    for (const auto &[text, step] : steps) {
        auto *b = new QToolButton(listGroup);
        b->setText(QLatin1String(text));
        // Without focus on click, a cell being edited in the payments grid keeps the focus, and
        // its value is still there to be settled.
        b->setFocusPolicy(Qt::NoFocus);
        moves->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, step] {
            // Moving to another card reads in other payments, so the move is dropped when the
            // payment being typed cannot be saved.
            if (paymentSettled())
                (TBILGI->*step)();
        });
    }
    auto *listLayout = new QVBoxLayout(listGroup);
    listLayout->addLayout(moves);
    listLayout->addWidget(Ara);
    listLayout->addWidget(names, 1);
    listLayout->addWidget(lblAy);

    // The card.
    auto *card = new QGroupBox(this);
    auto *form = new QGridLayout(card);
    // The field name doubles as the object name, and the mapper ties the box to that field of the
    // current card.
    auto edit = [this, card](const QString &field) {
        auto *e = new QLineEdit(card);
        e->setObjectName(field);
        DBILGI->addMapping(e, field);
        return e;
    };
    // One-line columns in a taller box: Tab and Enter go on to the next field.
    auto memo = [this, card](const QString &field) {
        auto *e = new QPlainTextEdit(card);
        e->setObjectName(field);
        e->setMaximumHeight(48);
        e->setTabChangesFocus(true);
        // The event filter turns Enter into a move to the next control; the plain text box would
        // otherwise insert a line break.
        e->installEventFilter(this);
        DBILGI->addMapping(e, field);
        return e;
    };
    int row = 0;
    auto addRow = [&](const QString &caption, QWidget *a, QWidget *b = nullptr) {
        form->addWidget(new QLabel(caption, card), row, 0);
        // The caption takes column 0. A single widget spans columns 1 to 3, while a pair is split
        // into column 1 and columns 2 to 3.
        form->addWidget(a, row, 1, 1, b ? 1 : 3);
        if (b)
            form->addWidget(b, row, 2, 1, 2);
        ++row;
    };
    // Made left to right, top to bottom: Tab and Enter follow the making.
    auto pair = [&](const QString &caption, const QString &left, const QString &right) {
        // The left box is made in a statement of its own, because C++ does not fix the order in
        // which arguments are evaluated. With both calls inside addRow the right box could be made
        // first, and Tab would go backwards.
        QLineEdit *first = edit(left);
        addRow(caption, first, edit(right));
        return first;
    };
    ADI_SOYADI = pair(QStringLiteral("Adı Soyadı, Unvanı"), QStringLiteral("ADI_SOYADI"), QStringLiteral("UNVANI"));
    addRow(QStringLiteral("Adresi"), memo(QStringLiteral("ADRESI")));
    pair(QStringLiteral("Ev, Cep Telefonu"), QStringLiteral("EV_TELEFONU"), QStringLiteral("CEP_TELEFONU"));
    pair(QStringLiteral("T.C. No, SSK No"), QStringLiteral("TCNO"), QStringLiteral("SSK"));
    pair(QStringLiteral("İşe Başlama Tarhi"), QStringLiteral("BASLAMA_TARIHI"), QStringLiteral("AYRILMA_TARIHI"));
    auto amountRow = [&](const QString &caption, const QString &field) {
        // Empty stays empty, so leaving an untouched box writes nothing into
        // the row; the save makes an empty or negative balance 0.
        const bool balance = field != QLatin1String("ODENECEK_UCRET");
        auto *e = new AmountBox(AmountRule{.caption = caption, .decimals = 2, .signAllowed = balance}, card);
        // multiplyOnSpace uses this name as the field to write to, so it has to remain the
        // column's name.
        e->setObjectName(field);
        DBILGI->addMapping(e, field);
        e->installEventFilter(this);
        auto *pm = new QHBoxLayout;
        pm->addWidget(e, 1);
        // Minus is made first and stands to the left. Both buttons share one handler, which gets
        // the field and the direction.
        for (const bool plus : {false, true}) {
            auto *b = new QToolButton(card);
            b->setObjectName(field + (plus ? QStringLiteral("_arti") : QStringLiteral("_eksi")));
            b->setText(plus ? QStringLiteral("+") : QStringLiteral("-"));
            b->setFocusPolicy(Qt::NoFocus);  // Tab goes from amount to amount
            connect(b, &QToolButton::clicked, this, [this, field, plus] { adjustField(field, plus); });
            pm->addWidget(b);
        }
        form->addWidget(new QLabel(caption, card), row, 0);
        form->addLayout(pm, row++, 1, 1, 3);
        return e;
    };
    // These three boxes are also the ones the event filter watches for the Space key.
    ODENECEK_UCRET = amountRow(QStringLiteral("Ödenecek Ücret"), QStringLiteral("ODENECEK_UCRET"));
    BORC = amountRow(QStringLiteral("Geçmişten Kalan (Borç)"), QStringLiteral("BORC"));
    ALACAK = amountRow(QStringLiteral("Alacak"), QStringLiteral("ALACAK"));
    addRow(QStringLiteral("Açıklama"), memo(QStringLiteral("ACIKLAMA")));
    auto *ozel = new QPushButton(QStringLiteral("Özel Toplam"), card);
    ozel->setObjectName(QStringLiteral("OzelToplam"));
    ozel->setToolTip(QStringLiteral("Tarih aralığında, seçime bağlı toplam..."));
    connect(ozel, &QPushButton::clicked, this, &TFRM_PERSONEL::OzelToplam);
    form->addWidget(ozel, row++, 3);

    // The totals.
    auto *totals = new QGroupBox(QStringLiteral("Avans+Maas+Diğer Kesintiler"), this);
    auto *tl = new QFormLayout(totals);
    // The labels start with the text emptyTotals would give, until TOPLAMLARXXX fills them for a
    // card.
    auto label = [totals](const QString &name) {
        auto *l = new QLabel(QStringLiteral("0 "), totals);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight);
        return l;
    };
    lblOdenen = label(QStringLiteral("lblOdenen"));
    lblKalan = label(QStringLiteral("lblKalan"));
    lblGereken = label(QStringLiteral("lblGereken"));
    lblGecmis = label(QStringLiteral("lblGecmis"));
    lblDiger = label(QStringLiteral("lblDiger"));
    lblGecmisCaption = new QLabel(QStringLiteral("Geçmişten Kalan ( YOK )"), totals);
    lblGecmisCaption->setObjectName(QStringLiteral("lblGecmisCaption"));
    tl->addRow(QStringLiteral("Ödenen"), lblOdenen);
    tl->addRow(QStringLiteral("Kalan"), lblKalan);
    tl->addRow(QStringLiteral("Ödenmesi Gereken Tutar"), lblGereken);
    tl->addRow(lblGecmisCaption, lblGecmis);
    tl->addRow(QStringLiteral("Aktif Ayda Diger Ödeme Tutar."), lblDiger);

    // The payments.
    paymentBar = new QToolBar(this);
    paymentBar->setObjectName(QStringLiteral("ToolBar2"));
    QMenu *kayit = menuOf(tool(paymentBar, QStringLiteral("KayitIslemleri"), QStringLiteral("Kayıt işlemleri")));
    kayit->addAction(QStringLiteral("Yeni Ödeme"), this, &TFRM_PERSONEL::YeniOdeme);
    kayit->addAction(QStringLiteral("Ödeme Kaydet"), this, &TFRM_PERSONEL::OdemeKaydet);
    kayit->addAction(QStringLiteral("Değişiklik İptali"), this, [this] { payments->abandonRow(); });
    kayit->addAction(QStringLiteral("Ödeme Durumunu Sıfırla"), this, &TFRM_PERSONEL::OdemeDurumuSifirla);
    kayit->addAction(QStringLiteral("Yeniden Sırala"), this, &TFRM_PERSONEL::YenidenSirala);
    connect(tool(paymentBar, QStringLiteral("KasayaKaydet"), QStringLiteral("Kasaya Kaydet (Gider)")),
            &QToolButton::clicked, this, &TFRM_PERSONEL::KasayaKaydet);
    connect(tool(paymentBar, QStringLiteral("OdemeSil"), QStringLiteral("Ödeme Sil")), &QToolButton::clicked, this,
            &TFRM_PERSONEL::OdemeSil);
    payments = new EntryGrid(this);
    payments->setObjectName(QStringLiteral("DBGrid1"));
    payments->setDataset(TALT);
    // A payment's date is never empty: a new row shows today, an emptied
    // cell takes today.
    payments->setColumns({
        {.field = QStringLiteral("ODEME_TARIHI"), .kind = EntryKind::Date, .caption = QStringLiteral("işlem Tarihi"),
         .required = true, .defaultDate = [] { return Clock::today(); }},
        {.field = QStringLiteral("ODEME_TURU"), .maxLength = 25, .list = paymentTypeList},
        {.field = QStringLiteral("ODENEN"), .kind = EntryKind::Amount, .caption = QStringLiteral("Ödenen"), .decimals = 2,
         .key = [this](QChar key) { return paidKey(key); }},
        {.field = QStringLiteral("ACIKLAMA"), .maxLength = 100},
    });
    // A row started from within the grid takes the same path as the menu item, so the card is
    // checked before a payment is added.
    payments->setNewRow([this] { YeniOdeme(); });
    // A typed payment type is cleaned as every typed text is.
    connect(payments, &EntryGrid::committed, this, [this](const QString &field) {
        const QString typed = TALT->value(field).toString();
        if (field == QLatin1String("ODEME_TURU") && CleanSqlText(typed) != typed)
            TALT->setValue(field, CleanSqlText(typed));
    });
    payments->installEventFilter(this);
    // "Durum" is ticked and cleared by a double click; the keys pass it by.
    connect(payments, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (TALT->fieldNames().value(index.column()) != QLatin1String("DURUM") || TALT->isEmpty()
            || (TALT->state() == db::Dataset::Browse && !TALT->edit()))
            return;
        TALT->setValue(QStringLiteral("DURUM"), TALT->value(QStringLiteral("DURUM")).toBool() ? 0 : 1);
    });

    auto *recordsPage = new QWidget(this);
    auto *top = new QHBoxLayout;
    top->addWidget(listGroup, 1);
    top->addWidget(card, 2);
    top->addWidget(totals, 1);
    auto *recordsLayout = new QVBoxLayout(recordsPage);
    recordsLayout->addLayout(top);
    recordsLayout->addWidget(paymentBar);
    recordsLayout->addWidget(payments, 1);

    // The archive page.
    auto *archivePage = new QWidget(this);
    auto *info = new QGroupBox(QStringLiteral("AKTIF KAYIT BİLGİLERİ"), archivePage);
    auto *infoForm = new QFormLayout(info);
    auto *arsivAd = new QLineEdit(info);
    auto *arsivUnvan = new QLineEdit(info);
    for (auto *e : {arsivAd, arsivUnvan})
        e->setReadOnly(true);
    // The same two fields are mapped a second time, read-only, so that the archive page shows
    // whose archive it is.
    DBILGI->addMapping(arsivAd, QStringLiteral("ADI_SOYADI"));
    DBILGI->addMapping(arsivUnvan, QStringLiteral("UNVANI"));
    infoForm->addRow(QStringLiteral("ADI-SOYADI"), arsivAd);
    infoForm->addRow(QStringLiteral("ÜNVANI"), arsivUnvan);
    archive = new QTableView(archivePage);
    archive->setObjectName(QStringLiteral("DBGrid3"));
    bindGrid(archive, TARSIV);
    archive->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *archiveButtons = new QHBoxLayout;
    auto button = [archivePage, archiveButtons](const char *name, const QString &text) {
        auto *b = new QPushButton(text, archivePage);
        b->setObjectName(QLatin1String(name));
        archiveButtons->addWidget(b);
        return b;
    };
    connect(button("ArsivSil", QStringLiteral("Arşiv Sil")), &QPushButton::clicked, this, [this] { ArsivSil(false); });
    connect(button("TumArsivleriSil", QStringLiteral("Tüm Arşivleri Sil")), &QPushButton::clicked, this,
            [this] { ArsivSil(true); });
    connect(button("ArsivGeriAl", QStringLiteral("Arşiv Geriye Al")), &QPushButton::clicked, this,
            &TFRM_PERSONEL::ArsivGeriAl);
    connect(button("ArsivRaporla", QStringLiteral("Arşivleri Raporla")), &QPushButton::clicked, this,
            [this] { ArsivRaporu(false); });
    connect(button("ArsivRaporlaTarih", QStringLiteral("Arşivleri Raporla (Tarih)")), &QPushButton::clicked, this,
            [this] { ArsivRaporu(true); });
    connect(button("ArsivVeriAktar", QStringLiteral("Veri Aktar")), &QPushButton::clicked, this,
            [this] { exportDataset(TARSIV, archive); });
    connect(button("GeriyeDon", QStringLiteral("Geriye Dön")), &QPushButton::clicked, this,
            [this] { pages->setCurrentIndex(0); });
    auto *archiveLayout = new QVBoxLayout(archivePage);
    archiveLayout->addWidget(info);
    archiveLayout->addWidget(archive, 1);
    archiveLayout->addLayout(archiveButtons);

    pages = new QTabWidget(this);
    pages->addTab(recordsPage, QStringLiteral("KAYITLAR"));
    pages->addTab(archivePage, QStringLiteral("ARSIVLER"));
    // With the tabs hidden, the pages change through the archive menu and the Geriye Dön button,
    // and showEvent goes back to the first one.
    pages->tabBar()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(pages, 1);

    // The function keys belong to the records page. On the archive page they do nothing, so that
    // nobody saves or changes a card that is out of sight.
    const auto onRecords = [this](Qt::Key key, auto command) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this, command] {
            if (pages->currentIndex() == 0)
                command();
        });
    };
    onRecords(Qt::Key_F5, [this] { YeniClick(); });
    onRecords(Qt::Key_F2, [this] { KaydetClick(); });
    onRecords(Qt::Key_F6, [this] {
        if (paymentSettled())
            TBILGI->prior();
    });
    onRecords(Qt::Key_F7, [this] {
        if (paymentSettled())
            TBILGI->next();
    });
    onRecords(Qt::Key_F9, [this] { KasayaKaydet(); });
    // textEdited reports typing by the user but not changes made from code, so clearing the box
    // does not start a search.
    connect(Ara, &QLineEdit::textEdited, this, &TFRM_PERSONEL::search);
    connect(names, &QTableView::doubleClicked, this, [this] { payments->setFocus(); });
    // Keys reach the table itself, while mouse presses reach its viewport. Both need the filter,
    // or one of the two ways to change the card would skip saving the payment.
    names->installEventFilter(this);
    names->viewport()->installEventFilter(this);
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    WindowKeys::keepEscape(this, "the payments' grid: its Esc closes the editor, then gives up the payment being typed");
    // A card typed and not saved; the search box and the payments' grid hold none.
    new TypedWork(this, TypedWork::formChanged(), [this] {
        return TBILGI->isOpen() && TBILGI->state() != db::Dataset::Browse && TBILGI->isModified();
    });
    new WindowDrag(this, {this, bar, listGroup, card, totals});
    // The totals follow the card and payment shown; payments written
    // elsewhere are read again once their writer has committed.
    for (db::Dataset *d : {TBILGI, TALT})
        connect(d, &db::Dataset::currentRowChanged, this, [this] { TOPLAMLARXXX(); });
    // Changes to other tables are ignored. A write made by TALT or TBILGI alone is already in the
    // dataset, so recomputing the labels is enough; any other writer leaves TALT out of date, and
    // the payments are read again.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        if (!c.wrote(QStringLiteral("personel_alt")) && !c.wrote(QStringLiteral("personel_bilgi")))
            return;
        if (c.onlyBy(TALT) || c.onlyBy(TBILGI))
            TOPLAMLARXXX();
        else
            refreshPayments();
    });
    resize(1100, 680);
    ApplyStyleWidth(this);
    const auto staff = &Rights_personel;
    // These entries tie buttons to the report and delete rights. The handlers for deleting a card,
    // reporting and exporting test the right again themselves.
    declareRights(this, {
                            {"Raporlar", staff, &ModuleRights::Repx},
                            {"ArsivRaporla", staff, &ModuleRights::Repx},
                            {"ArsivRaporlaTarih", staff, &ModuleRights::Repx},
                            {"ArsivVeriAktar", staff, &ModuleRights::Repx},
                            {"Sil", staff, &ModuleRights::Delx},
                        });
}

TFRM_PERSONEL::~TFRM_PERSONEL() = default;

int TFRM_PERSONEL::cardSn() const { return TBILGI->value(QStringLiteral("SN")).toInt(); }

void TFRM_PERSONEL::showEvent(QShowEvent *event)
{
    // The pay day is read on each show, and every period in this window is worked out from it and
    // today's date.
    pers_gun_say = payDay();
    TBILGI->open();
    TALT->open();
    TARSIV->open();
    applyGridSettings(payments);
    GridLayoutStore::apply(payments, kPaymentColumns);
    GridLayoutStore::apply(archive, kArchiveColumns);
    GridLayoutStore::apply(names, {{QStringLiteral("ADI_SOYADI"), 30, QStringLiteral("Personel Adı Soyadı"), {}}});
    // The list is a view of the whole card dataset, so every column but the name is hidden. The
    // column index is the position in fieldNames.
    for (int c = 0; c < TBILGI->columnCount(); ++c)
        names->setColumnHidden(c, TBILGI->fieldNames().value(c) != QLatin1String("ADI_SOYADI"));
    // Set after the datasets are open and the grids laid out. Until then row changes caused by
    // opening reach TOPLAMLARXXX, which shows empty totals instead of querying for each of them.
    DRM = true;
    pages->setCurrentIndex(0);
    updateCaption();
    if (!TBILGI->isEmpty()) {
        // TOPLAMLARXXX is called in its own right because first() need not report a change when
        // the first card is already current.
        TBILGI->first();
        TOPLAMLARXXX();
    }
    UpdatePaymentControls();
    QWidget::showEvent(event);
}

void TFRM_PERSONEL::closeEvent(QCloseEvent *event)
{
    // Cleared before the datasets are closed, so that row changes caused by closing do not read
    // totals for a card that is going away.
    DRM = false;
    // Payments and archive are closed before the cards they belong to, the reverse of the order in
    // showEvent.
    for (const char *name : {"ARALIK_TOPLAMI", "HESAPLA", "TPERS_OZETRAP", "TARSIV", "TALT", "TBILGI"})
        GlobalDataMod->ds(QLatin1String(name))->close();
    QWidget::closeEvent(event);
}

void TFRM_PERSONEL::updateCaption()
{
    const QString title = QStringLiteral("PERSONEL BİLGİLERİ - [KAYIT SAYISI » %1]");
    // Counting may still be running, so the title first carries a provisional text, and the
    // callback puts in the number when it is known.
    setWindowTitle(title.arg(db::countingText()));
    TBILGI->whenCounted(this, [this, title](int rows) { setWindowTitle(title.arg(rows)); });
}

void TFRM_PERSONEL::UpdatePaymentControls()
{
    // Payments can be entered only under a card, so the grid and its toolbar are off while there
    // is none.
    const bool cards = TBILGI->isOpen() && !TBILGI->isEmpty();
    payments->setEnabled(cards);
    paymentBar->setEnabled(cards);
}

void TFRM_PERSONEL::TOPLAMLARXXX()
{
    TotalsTexts t = emptyTotals();
    // A card being inserted is not stored yet and has no payments to sum, so it gets the empty
    // texts, as does a window that is not shown.
    const bool ready = DRM && TBILGI->isOpen() && !TBILGI->isEmpty() && TBILGI->state() != db::Dataset::Insert;
    if (ready) {
        const Period period = PaymentPeriod(Clock::today(), pers_gun_say);
        const std::optional<CardPeriod> card = readCardPeriod(cardSn(), period);
        // After a failed read all labels keep what they showed, rather than mixing old and new
        // figures.
        if (!card)
            return;
        t = totalsTexts(*card, period);
        // These three are set only for a card that was read. emptyTotals leaves their texts empty,
        // so in the other case the labels keep their last contents.
        lblGereken->setText(t.due);
        lblGecmisCaption->setText(t.pastCaption);
        lblGecmis->setText(t.past);
    }
    lblAy->setText(t.month);
    lblOdenen->setText(t.paid);
    lblKalan->setText(t.rest);
    lblDiger->setText(t.other);
}

void TFRM_PERSONEL::refreshPayments()
{
    if (TALT->isOpen())
        TALT->refresh();
    TOPLAMLARXXX();
}

void TFRM_PERSONEL::reloadAll()
{
    // The position is kept by row number, not by SN, and is limited to the rows left. If the last
    // of five cards (row 4) is deleted, the new last one (row 3) becomes current.
    const int at = TBILGI->currentRow();
    TBILGI->refresh();
    if (!TBILGI->isEmpty())
        TBILGI->setCurrentRow(qBound(0, at, TBILGI->count() - 1));
    // Payments and archive are read again after the card is set, so that they fit the card now
    // current.
    TALT->refresh();
    TARSIV->refresh();
    updateCaption();
    TOPLAMLARXXX();
    UpdatePaymentControls();
}

// --- cards --------------------------------------------------------------------

void TFRM_PERSONEL::YeniClick()
{
    // An open payment is dropped first, then an open card edit. The append starts from two
    // datasets without pending changes.
    TALT->cancel();
    TBILGI->cancel();
    TBILGI->append();
    ADI_SOYADI->setFocus();
}

bool TFRM_PERSONEL::KaydetClick()
{
    // The argument is the group box around the card's fields. Values still being typed there are
    // accepted first; if one is refused, nothing is saved.
    if (!acceptTypedValues(ADI_SOYADI->parentWidget()))
        return false;
    if (ADI_SOYADI->text().trimmed().isEmpty()) {
        warn(QStringLiteral("EN AZ ADI-SOYADI BİLGİLERİNİ DOLDURUNUZ."));
        return false;
    }
    // DURUM marks the card as saved. cardReady(true) asks for it before a payment can be added or
    // posted to the cash.
    TBILGI->setValue(QStringLiteral("DURUM"), true);
    if (!TBILGI->post())
        return false;
    // A new card changes the count in the title and may be the first one, which turns the payment
    // controls on.
    updateCaption();
    TOPLAMLARXXX();
    UpdatePaymentControls();
    return true;
}

void TFRM_PERSONEL::IptalClick()
{
    // The payment is given up before the card it belongs to.
    TALT->cancel();
    TBILGI->cancel();
    ADI_SOYADI->setFocus();
}

void TFRM_PERSONEL::adjustField(const QString &field, bool plus)
{
    if (TBILGI->isEmpty())
        return;
    auto *dialog = keptDialog<Tpers_ek>(keys::Tpers_ek, this);
    dialog->setWindowTitle(plus ? QStringLiteral("+") : QStringLiteral("-"));
    dialog->exec();
    // The dialog is kept between uses, so its DRM flag is what tells whether an amount was entered
    // this time.
    if (!dialog->DRM)
        return;
    const Money entered = dialog->amount();
    const Money now = Money::fromVariant(TBILGI->value(field));
    // With BORC at 250 and 50 entered, minus stores 200 and plus stores 300. The post saves the
    // row at once, together with other edits pending on the card.
    TBILGI->setValue(field, (plus ? now + entered : now - entered).toPlainString());
    TBILGI->post();
}

void TFRM_PERSONEL::SilClick()
{
    // The right is tested before the question, so that nobody is asked to confirm a deletion that
    // would then be refused.
    if (!Rights_personel.Delx) {
        prompt::messageBox(QStringLiteral("Yetki Kontrol"), kNoRight, prompt::Icon::Warning);
        return;
    }
    if (TBILGI->isEmpty()) {
        warn(QStringLiteral("Silinebilecek Kayıt bulunamadı."));
    } else if (yesNo(QStringLiteral("KAYIT SİLME"),
                     QStringLiteral("[") + TBILGI->value(QStringLiteral("ADI_SOYADI")).toString()
                         + QStringLiteral("]") + QStringLiteral(" isimli kayıt ve ödemeleri\r\ngeri gelmeyecek şekilde silinecek.\r\r\nONAYLIYORMUSUNUZ."))) {
        // Pending edits are dropped before the stored records are deleted, and the key is read
        // after that. Everything is reloaded only if the deletion succeeded.
        TALT->cancel();
        TBILGI->cancel();
        if (deleteEmployee(cardSn())) {
            prompt::messageDlg(QStringLiteral("KAYIT SİLİNDİ."), prompt::DlgType::Confirmation, prompt::Ok);
            reloadAll();
        }
    }
    UpdatePaymentControls();
}

void TFRM_PERSONEL::search(const QString &text)
{
    // A search moves to another card, so a payment that cannot be saved stops it, and the current
    // card stays.
    if (!paymentSettled())
        return;
    if (text.isEmpty()) {
        TBILGI->first();
        return;
    }
    // The row comes from a count in SN order and is used directly as the dataset's position.
    // Without a match the current card stays, whatever was typed.
    if (const std::optional<int> row = cardRowByPrefix(text))
        TBILGI->setCurrentRow(*row);
}

// --- keys in the amount edits and the paid cell ----------------------------------

bool TFRM_PERSONEL::multiplyOnSpace(AmountBox *box)
{
    // While the card is not being edited, the number is left as it is.
    if (TBILGI->state() == db::Dataset::Browse)
        return false;
    const std::optional<Money> value = typedTimesThousand(box->text());
    // A product past the range leaves the box and the field unchanged and shows the message for
    // this amount.
    if (!value) {
        warn(lines::tooLargeMessage(box->rule().caption));
        return true;
    }
    box->setAmount(*value);
    // The value goes into the box and into the row, since setting the text from code is no typed
    // input. The cursor then moves to the end, so that typing can go on.
    TBILGI->setValue(box->objectName(), value->toPlainString());
    box->setCursorPosition(int(box->text().size()));
    return true;
}

bool TFRM_PERSONEL::paidKey(QChar key)
{
    // These three keys fill in the amount due; Space multiplies the number typed. Every other key
    // is handed back to the cell.
    const bool due = key == QLatin1Char('*') || key == QLatin1Char('+') || key == QLatin1Char('/');
    if (key != QLatin1Char(' ') && !due)
        return false;
    // Written into the row by field name; the open cell shows it from there.
    const auto *typed = qobject_cast<AmountBox *>(payments->indexWidget(payments->currentIndex()));
    // Space needs an open editor to read from, while the other keys work without one. When the row
    // cannot be changed the key still counts as handled, so it does not end up in the amount.
    if (TALT->isEmpty() || (!due && !typed) || (TALT->state() == db::Dataset::Browse && !TALT->edit()))
        return true;
    // The proposal is the wage less BORC: 1000 and 250 give 750. ALACAK and earlier payments are
    // not counted in. A sum past the range comes back empty and leads to the message below.
    const std::optional<Money> value =
        due ? exact::sum({Money::fromVariant(TBILGI->value(QStringLiteral("ODENECEK_UCRET"))),
                          -Money::fromVariant(TBILGI->value(QStringLiteral("BORC")))})
            : typedTimesThousand(typed->text());
    if (value)
        TALT->setValue(QStringLiteral("ODENEN"), value->toPlainString());
    else
        warn(lines::tooLargeMessage(QStringLiteral("Ödeme Tutari")));
    return true;
}

bool TFRM_PERSONEL::paymentSettled()
{
    // A payment in browse state has nothing to save. Otherwise settleRow tries to save it, and
    // false means that the caller has to stay on this card.
    return TALT->state() == db::Dataset::Browse || payments->settleRow();
}

bool TFRM_PERSONEL::eventFilter(QObject *watched, QEvent *event)
{
    // Another card read in would drop the payment being typed: it is saved
    // first, or the card stays.
    if (((watched == names && event->type() == QEvent::KeyPress)
         || (watched == names->viewport() && event->type() == QEvent::MouseButtonPress))
        && !paymentSettled())
        return true;
    // The mouse press on the list has been dealt with above; everything below concerns keys.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter moves on instead of breaking the line, as these boxes hold one-line columns.
    if (qobject_cast<QPlainTextEdit *>(watched)
        && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        focusNextChild();
        return true;
    }
    // A card still being inserted has no stored key for a payment to belong to, so the key is
    // swallowed and the focus goes back to the name.
    if (watched == payments && TBILGI->state() == db::Dataset::Insert) {
        warn(kSaveFirst);
        ADI_SOYADI->setFocus();
        return true;
    }
    // Space is swallowed in these boxes whatever multiplyOnSpace returns, so it does not get into
    // the number.
    for (AmountBox *e : {ODENECEK_UCRET, BORC, ALACAK})
        if (watched == e && key->key() == Qt::Key_Space)
            return multiplyOnSpace(e) || true;
    return QWidget::eventFilter(watched, event);
}

// --- payments -----------------------------------------------------------------

bool TFRM_PERSONEL::cardReady(bool needSaved)
{
    // The shared check before work on payments: a new card has to be saved first, and there has to
    // be a card at all. needSaved asks for the saved mark DURUM as well.
    if (TBILGI->state() == db::Dataset::Insert) {
        warn(kSaveFirst);
        ADI_SOYADI->setFocus();
        return false;
    }
    if (TBILGI->isEmpty())
        return false;
    if (needSaved && !TBILGI->value(QStringLiteral("DURUM")).toBool()) {
        warn(QStringLiteral("LÜTFEN KAYIT BİLGİLERİNİ KAYDEDİNİZ."));
        return false;
    }
    return true;
}

void TFRM_PERSONEL::YeniOdeme()
{
    if (!cardReady(true))
        return;
    // The date is prepared before the row is shown, and the cursor goes to it only if the row
    // could be added.
    if (payments->appendRow(
            [](db::Dataset &d) { d.setDefaultValue(QStringLiteral("ODEME_TARIHI"), Clock::today()); }))
        payments->focusField(QStringLiteral("ODEME_TARIHI"));
}

void TFRM_PERSONEL::OdemeKaydet()
{
    if (!cardReady(false) || TALT->isEmpty())
        return;
    // Settling also takes in the value still in the open cell, which a plain post of the dataset
    // could miss.
    payments->settleRow();
}

void TFRM_PERSONEL::OdemeDurumuSifirla()
{
    if (!cardReady(false) || TALT->isEmpty())
        return;
    // KasayaKaydet refuses a payment whose DURUM is set, so clearing it here lets that payment be
    // posted to the cash again.
    TALT->setValue(QStringLiteral("DURUM"), false);
    TALT->post();
}

void TFRM_PERSONEL::YenidenSirala()
{
    if (!cardReady(false))
        return;
    // An unsaved row is dropped before the empty test, so that it does not count as a payment to
    // be sorted.
    TALT->cancel();
    if (TALT->isEmpty()
        || !yesNo(QStringLiteral("Dikkat"),
                  QStringLiteral("\r\nAktif kayıt için detay kayıtlar tarih sırasına göre yeniden sıralanacak.\r\n\r\nİşleme devam edilsin mi?")))
        return;
    // The new order is made in the stored rows, so TALT shows it only after being read again.
    if (resortPayments(cardSn()))
        TALT->refresh();
}

void TFRM_PERSONEL::OdemeSil()
{
    if (!cardReady(false))
        return;
    if (!Rights_personel.Delx) {
        prompt::messageBox(QStringLiteral("Yetki Kontrol"), kNoRight, prompt::Icon::Warning);
        return;
    }
    if (TALT->isEmpty())
        return;
    // The question names the day of the payment, so that the user can see which row is meant.
    const QString day = shortDate(TALT->value(QStringLiteral("ODEME_TARIHI")).toDate());
    if (yesNo(QStringLiteral("DİKKAT"), day + QStringLiteral(" tarihli ödeme silinecek. onaylıyormusunuz"),
              prompt::Icon::Warning))
        TALT->remove();
}

void TFRM_PERSONEL::KasayaKaydet()
{
    if (!cardReady(true))
        return;
    if (!payments->settleRow())  // a value being typed goes into the payment
        return;
    if (TALT->isEmpty() || TALT->isNull(QStringLiteral("ODEME_TARIHI"))) {
        warn(QStringLiteral("İŞLEM DURDURULDU.\r\n\r\nİŞLEM TARİHİNİ GİRMEK ZORUNDASINIZ."));
        payments->setFocus();
        return;
    }
    // A set DURUM means that the payment is already in the cash, and posting it again would count
    // it twice.
    if (TALT->value(QStringLiteral("DURUM")).toBool()) {
        warn(QStringLiteral("Ödeme Kasaya İşlenmiş..."));
        return;
    }
    const Money amount = Money::fromVariant(TALT->value(QStringLiteral("ODENEN")));
    // Zero and negative amounts both stop here, before the dialog is shown.
    if (amount <= Money()) {
        prompt::messageDlg(QStringLiteral("İŞLEM DURDURULDU\r\n\r\n\"ÖDENEN\"  bölümünün\r\ndoldurulması gerekir."),
                           prompt::DlgType::Error);
        payments->setFocus();
        return;
    }
    // The dialog is kept between uses, so the payment's key, date, name, amount and type are set
    // anew each time; a field left out would show the previous payment's value.
    auto *dialog = keptDialog<Tpers2kasa>(keys::Tpers2kasa, this);
    dialog->paymentSn = TALT->value(QStringLiteral("SN")).toInt();
    dialog->tarih->setDate(TALT->value(QStringLiteral("ODEME_TARIHI")).toDate());
    dialog->RzEdit5->setText(TBILGI->value(QStringLiteral("ADI_SOYADI")).toString());
    dialog->amount = amount;
    dialog->TURLER->setCurrentText(TALT->value(QStringLiteral("ODEME_TURU")).toString());
    dialog->exec();
    // The posting is done outside TALT, which is read again to show the payment's new state.
    if (dialog->posted)
        TALT->refresh();
}

// --- distribution and carry-over ----------------------------------------------

void TFRM_PERSONEL::AlacaklariDagit()
{
    if (TBILGI->state() == db::Dataset::Insert) {
        warn(kSaveFirst);
        ADI_SOYADI->setFocus();
        return;
    }
    if (TBILGI->isEmpty()) {
        warn(QStringLiteral("Kayıt bulunamadı."));
        return;
    }
    auto *options = keptDialog<Tpersdevirsecenekler>(keys::Tpersdevirsecenekler, this);
    // The current pay period is offered as the range, and the work below uses the range the dialog
    // returns.
    const Period period = PaymentPeriod(Clock::today(), pers_gun_say);
    options->BTAR = period.start;
    options->STAR = period.end;
    options->exec();
    if (!options->DURUM)
        return;
    const int remembered = TBILGI->currentRow();
    // The steps depend on each other: the proposed rows are filled in, earlier distributions of
    // the range are looked up, the note is shown, and the user reviews the rows. Nothing is
    // distributed before the review is accepted, and a failed read ends the run.
    const std::optional<int> rows = fillDistribution(options->options());
    if (!rows)
        return;
    const std::optional<QList<EarlierPayment>> earlier = earlierDistribution(options->options().range);
    if (!earlier)
        return;
    if (const QString note = distributionNote(options->options().range, *rows, *earlier); !note.isEmpty())
        prompt::messageDlg(note, prompt::DlgType::Information);
    // With no rows to distribute the run ends here, after the note has had its chance to say why.
    if (*rows == 0)
        return;
    {
        TPERSONEL_ODEMEGEC review(this);
        review.range = options->options().range;
        review.exec();
        // The review's dataset is closed whether the rows were accepted or not, before the result
        // is looked at.
        GlobalDataMod->ds(QStringLiteral("TOTOKAY"))->close();
        if (!review.result)
            return;
    }
    {
        CardsProgress progress(QStringLiteral("Ödemeler dağıtılıyor... Lütfen bekleyin..."));
        // std::ref passes this very object. A copy would keep its own window and flag, apart from
        // the one that ends with this block.
        distribute(options->options(), std::ref(progress));
    }
    reloadAll();
    // The row taken before the work is restored by number.
    TBILGI->setCurrentRow(remembered);
}

Tpers_devir_q *TFRM_PERSONEL::askCarryOver()
{
    auto *q = keptDialog<Tpers_devir_q>(keys::Tpers_devir_q, this);
    const Period period = PaymentPeriod(Clock::today(), pers_gun_say);
    q->BTAR = period.start;
    q->STAR = period.end;
    q->exec();
    if (!q->DURUM)
        return nullptr;
    // The right is tested after the dialog, so a user without it can open the dialog but gets no
    // further. The caller sees a null pointer both for this and for a cancelled dialog.
    if (!Rights_personel.Updx) {
        warn(kNoRight);
        return nullptr;
    }
    return q;
}

void TFRM_PERSONEL::DevirAktif()
{
    if (!cardReady(false))
        return;
    if (TALT->isEmpty()) {
        warn(QStringLiteral("ÖDEME YOK."));
        return;
    }
    Tpers_devir_q *q = askCarryOver();
    if (!q)
        return;
    // The result is kept until after the reload, which runs in either case, so the window behind
    // the closing message shows the current data.
    const bool done =
        CarryOverPerson(cardSn(), q->chkHes->isChecked(), q->chkArsivle->isChecked(), {q->BTAR, q->STAR});
    reloadAll();
    if (done)
        prompt::messageDlg(kDone, prompt::DlgType::Information);
}

void TFRM_PERSONEL::DevirTum()
{
    if (!cardReady(false))
        return;
    Tpers_devir_q *q = askCarryOver();
    if (!q)
        return;
    // The keys and names are collected before the work starts. The list then does not depend on
    // the dataset while its cards are changed, and reading by row number leaves the current card
    // where it is.
    QList<CardName> cards;
    for (int row = 0; row < TBILGI->count(); ++row)
        cards << CardName{TBILGI->value(row, QStringLiteral("SN")).toInt(),
                          TBILGI->value(row, QStringLiteral("ADI_SOYADI")).toString()};
    {
        CardsProgress progress(QStringLiteral("Devir işlemi yapılıyor... Lütfen bekleyin..."));
        carryOverAll(cards, q->chkHes->isChecked(), q->chkArsivle->isChecked(), {q->BTAR, q->STAR},
                     std::ref(progress));
    }
    // The block above has ended, so the progress window is gone before the reload begins.
    reloadAll();
    TBILGI->first();
}

// --- archive ------------------------------------------------------------------

namespace {
const QString kSaveFirstArchive = QStringLiteral("\r\nPersonel Bilgilerini Kaydetmeniz Gerekir");
}

bool TFRM_PERSONEL::archiveReady(bool needPayments)
{
    // Each archiving step passes through here. needPayments is for the steps that work on the
    // current card alone, where an empty payment list means there is nothing to do.
    if (TBILGI->isEmpty())
        return false;
    if (TBILGI->state() == db::Dataset::Insert) {
        prompt::messageBox(QStringLiteral("Dikkat"), kSaveFirstArchive, prompt::Icon::Warning);
        return false;
    }
    if (needPayments && TALT->isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nArşivlenecek Ödeme Yok"), prompt::Icon::Warning);
        return false;
    }
    return true;
}

void TFRM_PERSONEL::ArsivleAktifOdeme()
{
    if (!archiveReady(true))
        return;
    if (!yesNo(QStringLiteral("Dikkat"), QStringLiteral("\r\nAktif ödeme kaydı arşivlenecek. İşleme devam edilsin mi?")))
        return;
    // Archiving works on the stored payment, so unsaved changes are dropped first, and the key is
    // taken from the row current after that.
    TALT->cancel();
    if (archivePayment(TALT->value(QStringLiteral("SN")).toInt())) {
        reloadAll();
        prompt::messageBox(QStringLiteral("Arşiv"), QStringLiteral("\r\nİşlem tamamlandı."), prompt::Icon::Information);
    }
}

void TFRM_PERSONEL::ArsivleKartOdemeleri()
{
    if (!archiveReady(true))
        return;
    if (!yesNo(QStringLiteral("Dikkat"),
               QStringLiteral("\r\nAktif personel kaydının tüm ödemeleri arşivlenecek. İşleme devam edilsin mi?")))
        return;
    TALT->cancel();
    if (archiveAllPayments(cardSn()))
        reloadAll();
}

void TFRM_PERSONEL::ArsivleTumKartlar()
{
    // The current card may have no payments while others do, so an empty list is no reason to stop
    // here.
    if (!archiveReady(false))
        return;
    if (!yesNo(QStringLiteral("Personel Arşiv"),
               QStringLiteral("\r\nKayıtlı Personelin ödemeleri arşivlenecek. İşleme devam edilsin mi?")))
        return;
    TALT->cancel();
    if (archiveEveryCard())
        reloadAll();
}

void TFRM_PERSONEL::ArsivSil(bool all)
{
    if (TARSIV->isEmpty()) {
        warn(QStringLiteral("SİLİNECEK ARŞİV YOK."));
        return;
    }
    const QString text = all ? QStringLiteral("Aktif Kaydın Tüm Arşivleri silinecek. onaylıyormusunuz")
                             : QStringLiteral("Aktif Arşiv silinecek. onaylıyormusunuz");
    if (!yesNo(QStringLiteral("DİKKAT"), text, prompt::Icon::Warning))
        return;
    // One archive row is removed through the dataset, which then knows of it. Deleting all of them
    // bypasses TARSIV, which has to be read again.
    if (!all) {
        TARSIV->remove();
    } else if (deleteArchives(cardSn())) {
        TARSIV->refresh();
    }
}

void TFRM_PERSONEL::ArsivGeriAl()
{
    if (TARSIV->isEmpty()) {
        warn(QStringLiteral("GERİ ALINACAK ARŞİV YOK."));
        return;
    }
    if (prompt::messageDlg(QStringLiteral("Aktif geriye alınacak.\r\n\r\nDevam edilsin mi?"), prompt::DlgType::Warning,
                           prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    // The row leaves the archive and returns to the payments, so both datasets and the totals are
    // read again.
    if (restoreArchived(TARSIV->value(QStringLiteral("SN")).toInt())) {
        reloadAll();
        prompt::messageDlg(QStringLiteral("İŞLEM TAMAMLANDI."), prompt::DlgType::Information);
    }
}

// --- totals per type, reports, export ------------------------------------------

void TFRM_PERSONEL::OzelToplam()
{
    // An empty optional is a failed read and ends quietly, while an empty list gets a message of
    // its own.
    const std::optional<QStringList> types = paymentTypesInUse();
    if (!types)
        return;
    if (types->isEmpty()) {
        warn(QStringLiteral("HİÇBİR İŞLEM TÜRÜ YOK."));
        return;
    }
    auto *dialog = keptDialog<Tpersonel_t_aralik>(keys::Tpersonel_t_aralik, this);
    // The dialog is kept between uses. Without the clear, the types would be listed again on each
    // call.
    dialog->sec->clear();
    for (const QString &type : *types) {
        auto *item = new QListWidgetItem(type, dialog->sec);
        item->setCheckState(Qt::Unchecked);
    }
    dialog->exec();
    if (!dialog->result)
        return;
    // Left unset, the sums cover the payments of all employees. It is set only if the box for the
    // active record is ticked and there is a card.
    std::optional<int> card;
    if (dialog->aktifKayit->isChecked() && !TBILGI->isEmpty())
        card = cardSn();
    if (const std::optional<QString> text =
            rangeTotalsText(dialog->ticked(), {dialog->BA->date(), dialog->BI->date()}, card))
        prompt::messageBox(QStringLiteral("SONUÇ"), *text, prompt::Icon::Information);
}

void TFRM_PERSONEL::report(int which)
{
    if (!Rights_personel.Repx)
        return;
    if (which < 2) {
        if (TBILGI->isEmpty())
            return;
        // An unset range selects the undated report. Item 1 asks for the dates first, and
        // cancelling there ends the call without a report.
        std::optional<Period> range;
        if (which == 1) {
            auto *dialog = keptDialog<Ttarih_secimi_3>(keys::Ttarih_secimi_3, this);
            dialog->exec();
            if (!dialog->DURUM)
                return;
            range = Period{dialog->ba->date(), dialog->bi->date()};
        }
        report::preview(personReport(cardSn(), range), this);
    } else if (which < 4) {
        report::preview(which == 2 ? summaryReport1() : summaryReport2(), this);
    } else {
        if (TBILGI->isEmpty()) {
            warn(QStringLiteral("Kayıt bulunamadı."));
            return;
        }
        // Item 5 takes in all payments and past balances, item 4 the current calendar month. The
        // report reads the work table, so it is not shown when the filling fails.
        if (!fillPaymentTable(which == 5))
            return;
        TBILGI->first();
        report::preview(paymentTableReport(), this);
    }
}

void TFRM_PERSONEL::ArsivRaporu(bool dated)
{
    // The rights and the card are checked before the date dialog, so that nobody picks a range for
    // nothing.
    if (!Rights_personel.Repx || TBILGI->isEmpty())
        return;
    std::optional<Period> range;
    if (dated) {
        auto *dialog = keptDialog<Ttarih_secimi_3>(keys::Ttarih_secimi_3, this);
        dialog->exec();
        if (!dialog->DURUM)
            return;
        range = Period{dialog->ba->date(), dialog->bi->date()};
    }
    report::preview(archiveReport(cardSn(), range), this);
}

void TFRM_PERSONEL::exportDataset(db::Dataset *dataset, QTableView *grid)
{
    if (!Rights_personel.Repx)
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    // Only the columns visible in the grid are exported, so hidden ones such as those of the card
    // list stay out.
    dialog->setDataset(dataset, dataexport::visibleColumns(*grid));
    dialog->execute();
    // The dialog belongs to the data module and outlives this call, so it must not keep hold of
    // the dataset.
    dialog->clearDataset();
}

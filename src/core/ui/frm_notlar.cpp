// The notes window.
#include "core/ui/frm_notlar.h"

#include "core/data_modules.h"
#include "core/ui/frm_tarih_secimi.h"
#include "core/notes.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlhelpers.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSpinBox>
#include <QSqlRecord>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
enum Column { cSN, cTARIH, cACIKLAMA, cDURUM, cUDAY, cUMON, cUYEA };

// The read flag shows as a tick box, not as the stored 0 or 1.
class ReadFlagDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = index.data(Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
    }
};
} // namespace

Tfrm_notlar::Tfrm_notlar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_notlar"));
    setWindowTitle(QStringLiteral("Notlar & Açıklamalar"));
    TNOTLAR = new NotlarModel(Rights_notlar, this);
    DNOTLAR = new QDataWidgetMapper(this);
    DNOTLAR->setModel(TNOTLAR);
    DNOTLAR->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    auto tool = [this, toolbar](const QString &name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        toolbar->addWidget(b);
        return b;
    };
    Yeni = tool(QStringLiteral("Yeni"), QStringLiteral("Yeni"));
    Kaydet = tool(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    Sil = tool(QStringLiteral("Sil"), QStringLiteral("Sil"));
    Iptal = tool(QStringLiteral("Iptal"), QStringLiteral("İptal"));
    auto *first = tool(QStringLiteral("Ilk"), QStringLiteral("|<"));
    auto *prior = tool(QStringLiteral("Onceki"), QStringLiteral("<"));
    auto *next = tool(QStringLiteral("Sonraki"), QStringLiteral(">"));
    auto *last = tool(QStringLiteral("Son"), QStringLiteral(">|"));
    VeriAktar = tool(QStringLiteral("VeriAktar"), QStringLiteral("Veri Aktar"));
    VeriAktar->setToolTip(QStringLiteral("Excel, Word,PDF,.. Aktarım yap"));
    Cikis = tool(QStringLiteral("Cikis"), QStringLiteral("Çıkış"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(TNOTLAR);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setWordWrap(false);
    DBGrid1->setItemDelegateForColumn(cDURUM, new ReadFlagDelegate(DBGrid1));

    TARIH = new QDateEdit(this);
    TARIH->setObjectName(QStringLiteral("TARIH"));
    TARIH->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    TARIH->setCalendarPopup(true);
    auto makeNumber = [this](const QString &name, int max) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setValidator(new QIntValidator(0, max, e));
        e->setMaximumWidth(60);
        return e;
    };
    UDAY = makeNumber(QStringLiteral("UDAY"), 31);
    UMON = makeNumber(QStringLiteral("UMON"), 12);
    UYEA = makeNumber(QStringLiteral("UYEA"), 9999);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Tarih Seç (F1)"));
    ACIKLAMA = new QPlainTextEdit(this);
    ACIKLAMA->setObjectName(QStringLiteral("ACIKLAMA"));
    // A note is at most 240 characters: a few lines hold it, and the grid
    // keeps the rest of the height.
    ACIKLAMA->setMaximumHeight(ACIKLAMA->fontMetrics().lineSpacing() * 5 + 12);
    DURUM = new QCheckBox(QStringLiteral("&BU İLETİ OKUNMUŞ"), this);
    DURUM->setObjectName(QStringLiteral("DURUM"));
    auto *alert = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(UDAY), static_cast<QWidget *>(UMON),
                       static_cast<QWidget *>(UYEA), static_cast<QWidget *>(SpeedButton1)})
        alert->addWidget(w);
    alert->addStretch();
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *form = new QFormLayout(panel);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(QStringLiteral("Kayıt Tarihi"), TARIH);
    form->addRow(QStringLiteral("Uyarı Tarihi"), alert);
    form->addRow(QStringLiteral("Açıklama && Not"), ACIKLAMA);
    form->addRow(QString(), DURUM);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(panel);
    layout->addWidget(StatusBar1);

    connect(Yeni, &QToolButton::clicked, this, &Tfrm_notlar::YeniClick);
    connect(Kaydet, &QToolButton::clicked, this, &Tfrm_notlar::KaydetClick);
    connect(Sil, &QToolButton::clicked, this, &Tfrm_notlar::SilClick);
    connect(Iptal, &QToolButton::clicked, this, &Tfrm_notlar::IptalClick);
    connect(VeriAktar, &QToolButton::clicked, this, &Tfrm_notlar::VeriAktarClick);
    connect(Cikis, &QToolButton::clicked, this, &QDialog::close);
    connect(first, &QToolButton::clicked, this, [this] { goTo(0); });
    connect(prior, &QToolButton::clicked, this, [this] { goTo(DNOTLAR->currentIndex() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { goTo(DNOTLAR->currentIndex() + 1); });
    connect(last, &QToolButton::clicked, this, [this] { goTo(TNOTLAR->rowCount() - 1); });
    connect(SpeedButton1, &QToolButton::clicked, this, &Tfrm_notlar::SpeedButton1Click);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &Tfrm_notlar::SpeedButton1Click);
    new WindowKeys(this, F12Key::Closes);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_ownChange && current.isValid() && current.row() != DNOTLAR->currentIndex())
                    moveTo(current.row(), false);
            });
    new WindowDrag(this, {toolbar, panel, StatusBar1});
    resize(720, 560);
    ApplyStyleWidth(this);
}

Tfrm_notlar::~Tfrm_notlar() = default;

void Tfrm_notlar::showEvent(QShowEvent *event)
{
    const QScopedValueRollback<bool> own(m_ownChange, true);
    const int percent = settings().number(u"serow_height");
    const bool lines = settings().flag(u"chkrowLines");
    DBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * percent / 100 + 4);
    DBGrid1->setShowGrid(lines);
    Yeni->setEnabled(Rights_notlar.Insx);
    TNOTLAR->open();
    TNOTLAR->setHeaderData(cSN, Qt::Horizontal, QStringLiteral("SIRA NO"));
    TNOTLAR->setHeaderData(cTARIH, Qt::Horizontal, QStringLiteral("Tarih"));
    TNOTLAR->setHeaderData(cACIKLAMA, Qt::Horizontal, QStringLiteral("Açıklama"));
    TNOTLAR->setHeaderData(cDURUM, Qt::Horizontal, QStringLiteral("Okundu"));
    TNOTLAR->setHeaderData(cUDAY, Qt::Horizontal, QStringLiteral("Gün"));
    TNOTLAR->setHeaderData(cUMON, Qt::Horizontal, QStringLiteral("Ay"));
    TNOTLAR->setHeaderData(cUYEA, Qt::Horizontal, QStringLiteral("Yıl"));
    sizeColumns();
    DNOTLAR->addMapping(TARIH, cTARIH);
    DNOTLAR->addMapping(ACIKLAMA, cACIKLAMA);
    DNOTLAR->addMapping(DURUM, cDURUM);
    DNOTLAR->addMapping(UDAY, cUDAY);
    DNOTLAR->addMapping(UMON, cUMON);
    DNOTLAR->addMapping(UYEA, cUYEA);
    goTo(0);
    updateCount();
    QDialog::showEvent(event);
}

void Tfrm_notlar::sizeColumns()
{
    // The note text takes what the short columns leave; they get the width
    // of their caption or of their widest value, whichever is wider.
    const QFontMetrics fm = DBGrid1->fontMetrics();
    QFont bold = DBGrid1->horizontalHeader()->font();
    bold.setBold(true);  // the current row's captions are drawn bold
    const QFontMetrics captionFm(bold);
    const QString widest[] = {QStringLiteral("99999"), QStringLiteral("00.00.0000"), QString(), QString(),
                              QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("0000")};
    QHeaderView *header = DBGrid1->horizontalHeader();
    for (int c = 0; c < TNOTLAR->columnCount(); ++c) {
        if (c == cACIKLAMA) {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
            continue;
        }
        const QString caption = TNOTLAR->headerData(c, Qt::Horizontal).toString();
        header->resizeSection(c, qMax(captionFm.horizontalAdvance(caption), fm.horizontalAdvance(widest[c])) + 24);
    }
}

void Tfrm_notlar::closeEvent(QCloseEvent *event)
{
    const QScopedValueRollback<bool> own(m_ownChange, true);
    TNOTLAR->revertAll();
    TNOTLAR->clear();
    DNOTLAR->clearMapping();
    QDialog::closeEvent(event);
}

void Tfrm_notlar::goTo(int row) { moveTo(row, true); }

void Tfrm_notlar::moveTo(int row, bool focusDate)
{
    if (TNOTLAR->rowCount() == 0)
        return;
    row = qBound(0, row, TNOTLAR->rowCount() - 1);
    // Leaving a row posts it, as the table did on scrolling; a refused post
    // keeps the user on the row with the change still pending.
    if (row != DNOTLAR->currentIndex() && !postPending())
        row = DNOTLAR->currentIndex();
    showRow(row);
    if (focusDate)
        TARIH->setFocus();
}

void Tfrm_notlar::showRow(int row)
{
    DNOTLAR->setCurrentIndex(row);
    DBGrid1->setCurrentIndex(TNOTLAR->index(row, cTARIH));
}

bool Tfrm_notlar::postPending()
{
    const QScopedValueRollback<bool> own(m_ownChange, true);
    DNOTLAR->submit();
    if (!TNOTLAR->isDirty())
        return true;
    TNOTLAR->clearRefused();
    if (!TNOTLAR->submitAll()) {
        writeFailed();
        return false;
    }
    updateCount();
    return true;
}

void Tfrm_notlar::Yenile()
{
    const QScopedValueRollback<bool> own(m_ownChange, true);
    if (!isVisible() || TNOTLAR->isDirty())
        return;
    const int row = DNOTLAR->currentIndex();
    TNOTLAR->select();
    goTo(row);
    updateCount();
}

void Tfrm_notlar::updateCount()
{
    StatusBar1->showMessage(QStringLiteral("Toplam Açıklama -> %1").arg(RCRD_CNT(QStringLiteral("Notlar"), {})));
}

void Tfrm_notlar::writeFailed()
{
    if (TNOTLAR->refusedForRights())
        yetkiYetersiz();
    else
        prompt::showError(QStringLiteral("Notlar"), TNOTLAR->lastError().text());
}

void Tfrm_notlar::yetkiYetersiz()
{
    prompt::messageBox(QStringLiteral("Yetki Kontrol"), QStringLiteral("\r\nYetkiniz Yetersiz !"),
                       prompt::Icon::Warning);
}

void Tfrm_notlar::YeniClick()
{
    const QScopedValueRollback<bool> own(m_ownChange, true);
    if (!Rights_notlar.Insx || !postPending())
        return;
    const int row = TNOTLAR->rowCount();
    TNOTLAR->insertRow(row);
    TNOTLAR->setData(TNOTLAR->index(row, cTARIH), Clock::today());
    TNOTLAR->setData(TNOTLAR->index(row, cDURUM), false);
    for (int c : {cUDAY, cUMON, cUYEA})
        TNOTLAR->setData(TNOTLAR->index(row, c), 0);
    showRow(row);
    TARIH->setFocus();
}

bool Tfrm_notlar::KaydetClick()
{
    const QScopedValueRollback<bool> own(m_ownChange, true);
    const int row = DNOTLAR->currentIndex();
    const bool inserting = row >= 0 && TNOTLAR->isDirty(TNOTLAR->index(row, 0))
                           && TNOTLAR->headerData(row, Qt::Vertical).toString() == QLatin1String("*");
    if (inserting ? !Rights_notlar.Insx : !Rights_notlar.Updx) {
        yetkiYetersiz();
        return false;
    }
    if (!postPending())
        return false;
    goTo(row);
    updateCount();
    return true;
}

void Tfrm_notlar::SilClick()
{
    const QScopedValueRollback<bool> own(m_ownChange, true);
    if (!Rights_notlar.Delx) {
        yetkiYetersiz();
        return;
    }
    const int row = DNOTLAR->currentIndex();
    if (TNOTLAR->rowCount() == 0 || row < 0)
        return;
    if (prompt::messageBox(QStringLiteral("DİKKAT"), QStringLiteral("AKTİF AÇIKLAMA SİLİNECEK. ONAYLIYORMUSUZ."),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    TNOTLAR->revertAll();
    TNOTLAR->removeRow(row);
    TNOTLAR->clearRefused();
    if (!TNOTLAR->submitAll()) {
        writeFailed();
        TNOTLAR->revertAll();
    }
    goTo(row);
    updateCount();
}

void Tfrm_notlar::IptalClick()
{
    const QScopedValueRollback<bool> own(m_ownChange, true);
    const int row = DNOTLAR->currentIndex();
    TNOTLAR->revertAll();
    DNOTLAR->revert();
    goTo(row);
}

void Tfrm_notlar::VeriAktarClick()
{
    // The data module's dialog keeps the user's last format and options.
    std::unique_ptr<dataexport::ExportDialog> own;
    dataexport::ExportDialog *dialog = GlobalDataMod ? GlobalDataMod->EXPORTX() : nullptr;
    if (!dialog) {
        own = std::make_unique<dataexport::ExportDialog>(this);
        dialog = own.get();
    }
    dialog->setDataset(TNOTLAR, dataexport::allColumns(*TNOTLAR));
    dialog->execute();
    dialog->setDataset(nullptr, {});
}

void Tfrm_notlar::SpeedButton1Click()
{
    const int day = UDAY->text().toInt();
    const int month = UMON->text().toInt();
    const int year = UYEA->text().toInt();
    QDate start = Clock::today();
    // Stored values that form no date (31 February) start at today.
    if (day >= 1 && month >= 1 && year >= 1 && QDate(year, month, day).isValid())
        start = QDate(year, month, day);
    tarih_secimi = new Ttarih_secimi;
    tarih_secimi->trhx->setSelectedDate(start);
    const bool chosenOk = tarih_secimi->exec() == QDialog::Accepted;
    // With no note yet the table took a new row on being edited.
    if (chosenOk && DNOTLAR->currentIndex() < 0)
        YeniClick();
    if (chosenOk && DNOTLAR->currentIndex() >= 0) {
        // What is typed in the panel goes into the row first.
        DNOTLAR->submit();
        const QDate chosen = tarih_secimi->trhx->selectedDate();
        const int row = DNOTLAR->currentIndex();
        TNOTLAR->setData(TNOTLAR->index(row, cUDAY), chosen.day());
        TNOTLAR->setData(TNOTLAR->index(row, cUMON), tarih_secimi->_month->isChecked() ? 0 : chosen.month());
        TNOTLAR->setData(TNOTLAR->index(row, cUYEA), tarih_secimi->_year->isChecked() ? 0 : chosen.year());
        DNOTLAR->setCurrentIndex(row);
        ACIKLAMA->setFocus();
    }
    delete tarih_secimi;
    tarih_secimi = nullptr;
}


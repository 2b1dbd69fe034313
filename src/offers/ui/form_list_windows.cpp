/*
 * One window class serves three lists, saved offers, saved orders and orders due for delivery, and
 * m_list decides the dataset, texts, buttons and setting keys. A query runs from the boxes through
 * criteria() into offers::formCondition(), whose text and parameters runList() puts on the dataset
 * before openList() opens it and lays out the grid. Actions on a row first go through
 * currentRecord(), which checks that the record can still be read, and then open the editor or the
 * deliveries window. showEvent() restores the settings and closeEvent() stores them under the same
 * keys. Controls that a list does not have stay null and are tested before use.
 */
#include "offers/ui/form_list_windows.h"

#include "core/contracts/cari.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "core/yeni_teklif_ac.h"
#include "offers/defined_lists.h"
#include "offers/offer_records.h"
#include "offers/ui/offer_widgets.h"
#include "offers/ui/teslimatlar.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using offers::FormList;

namespace {

// The ini section shared by showEvent() and closeEvent(); both must use the same one or the
// settings would not come back.
const QString kSection = QStringLiteral("AYARLAR");

// The columns are the same for the three lists but for the record number: the due list carries the
// order's id in xMRID, the others in RID. currentRecord() makes the same choice, so the two must
// change together.
QList<GridColumnLayout> columnsOf(FormList list)
{
    const bool due = list == FormList::DueDeliveries;
    return {
        {QStringLiteral("TMPFDRM"), 12, QStringLiteral("Form Durumu"), {}},
        {due ? QStringLiteral("xMRID") : QStringLiteral("RID"), 8,
         list == FormList::Offers ? QStringLiteral("Teklif Numarası")
         : due                    ? QStringLiteral("Sipariş No")
                                  : QStringLiteral("Sipariş Numarası"),
         {}},
        {QStringLiteral("FSERI"), 5, QStringLiteral("Seri"), {}},
        {QStringLiteral("CARIKODU"), 10, QStringLiteral("Cari No"), {}},
        {QStringLiteral("FIRMA"), 30, QStringLiteral("Ticari Unvanı"), {}},
        {QStringLiteral("ILGILI"), 20, QStringLiteral("İlgili Adı Soyadı"), {}},
        {QStringLiteral("KAYIT_TARIHI"), 10, QStringLiteral("Kayıt Tarihi"), {}},
        {QStringLiteral("BITIS_TARIHI"), 10, QStringLiteral("Bitiş Tarihi"), {}},
        {QStringLiteral("OPSIYON_GUN"), 6, QStringLiteral("Opsiyon Gün"), {}},
        {QStringLiteral("LISTE"), 6, QStringLiteral("Liste"), {}},
        {QStringLiteral("TARMIN_TARIHI"), 10, QStringLiteral("Termin Tarihi"), {}},
        {QStringLiteral("TOLERANS"), 8, QStringLiteral("Tolerans"), {}},
        {QStringLiteral("NAKLIYE_BEDELI"), 6, QStringLiteral("Nakliye Bedeli"), {}},
        {QStringLiteral("VADE"), 10, QStringLiteral("Vade"), {}},
    };
}

// The two parts are joined with no separator between them, so AppDir or the file name has to bring
// it.
QString settingsFile()
{
    return AppDir + QLatin1String(Settings::kSettingsFile);
}

// Ticking the box means the dates are not used. Where that changes its state, the toggled signal
// also disables both date boxes, so a reset row shows today's date greyed out.
void setDates(DateBox *from, DateBox *to, QCheckBox *off)
{
    from->setDate(Clock::today());
    to->setDate(Clock::today());
    off->setChecked(true);
}

// The check box is read inverted: ticked gives used = false. The dates are passed on even then, so
// a reader has to look at used first.
offers::DateCriterion dateCriterion(const DateBox *from, const DateBox *to, const QCheckBox *off)
{
    return {.used = !off->isChecked(), .from = from->date(), .to = to->date()};
}

} // namespace

// Builds the controls in the order the later steps need: every criteria box before
// resetCriteria(), and the buttons, grid and menu action before the connections and
// declareRights(). The rows are not read here; that waits for showEvent().
FormListWindow::FormListWindow(FormList kind, QWidget *parent) : QWidget(parent), m_list(kind)
{
    const bool offersList = kind == FormList::Offers;
    const bool due = kind == FormList::DueDeliveries;
    setObjectName(offersList ? QStringLiteral("teklif_formlari")
                  : due      ? QStringLiteral("teslim_edilecekler")
                             : QStringLiteral("sparis_formlari"));
    setWindowTitle(offersList ? QStringLiteral("Kayıtlı Teklif Formları")
                   : due      ? QStringLiteral("Ürün Teslim Edilecek Firmalar")
                              : QStringLiteral("Kayıtlı Sipariş Formları"));
    // The dataset belongs to the data module and is found by name, so registerOffers() must have
    // run for the due list. The window opens, filters and closes it but does not own it.
    list = DATALAR->ds(offersList ? QStringLiteral("SQL_TEKLIFs")
                       : due      ? QStringLiteral("SQL_GTES")
                                  : QStringLiteral("SQL_SPARISs"));

    auto *bar = new QToolBar(this);
    // The buttons take no focus, so a click leaves it in the box the user was typing in;
    // currentRecord() moves it on purpose.
    const auto button = [this, bar](const char *name, const QString &text, const QString &hint) {
        QToolButton *b = addTool(this, bar, name, text, hint);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    SorguCalistir = button("SorguCalistir", QStringLiteral("Sorgu Çalıştır"), QStringLiteral("F8"));
    YeniSorgu = button("YeniSorgu", QStringLiteral("Yeni Sorgu"), QStringLiteral("F9"));
    bar->addSeparator();
    Incele = button("Incele", QStringLiteral("Sipariş İncele"), QStringLiteral("F3"));
    Duzelt = button("Duzelt", QStringLiteral("Sipariş Düzelt"), QStringLiteral("F2"));
    if (offersList)
        Kopyala = button("Kopyala", QStringLiteral("Kayıt Kopyala"), QString());
    else
        Teslimat = button("Teslimat", QStringLiteral("Ürün Teslimat Takibi"), QString());
    bar->addSeparator();
    DisaAktar = button("DisaAktar", QStringLiteral("Verileri Dışa Aktar"), QString());
    Kapat = button("Kapat", QStringLiteral("Kapat"), QStringLiteral("F12"));

    auto *panel = new QGroupBox(QStringLiteral("Sorgulama Kriterleri"), this);
    auto *form = new QFormLayout(panel);
    const auto combo = [panel](const QString &name, const QStringList &items) {
        auto *c = new QComboBox(panel);
        c->setObjectName(name);
        c->addItems(items);
        return c;
    };
    const auto edit = [panel](const char *name) { return namedEdit(panel, name, 0); };
    if (due) {
        // The position is the value: criteria() passes the index on as deliveryState, and
        // showEvent() picks 0 to list what is still to deliver.
        tesdrmx = combo(QStringLiteral("tesdrmx"), {QStringLiteral("Ürün Teslimi Yapılacak Kayıtlar"),
                                                    QStringLiteral("Ürün Teslimatı Tamamlanmış Kayıtlar")});
        form->addRow(QStringLiteral("Teslimat Durumu"), tesdrmx);
    }
    // The index is used as the status number, so the order is fixed: 0 for all, then 1, 2 and 3 as
    // in offers::Status. Choosing "İptal - 3" gives c.status = 3, which is Cancelled.
    form_drm = combo(QStringLiteral("form_drm"),
                     {QStringLiteral("(Tümü)"), QStringLiteral("Beklemede - 1"),
                      offersList ? QStringLiteral("Siparişe Dönüştürülmüş - 2") : QStringLiteral("Bitti - 2"),
                      QStringLiteral("İptal - 3")});
    form->addRow(QStringLiteral("Form Durumu"), form_drm);
    Edit1 = edit("Edit1");
    form->addRow(offersList ? QStringLiteral("Teklif Numarası") : QStringLiteral("Spariş Numarası"), Edit1);
    Edit2 = edit("Edit2");
    form->addRow(QStringLiteral("Seri"), Edit2);
    Edit7 = edit("Edit7");
    lblCari = new QLabel(QStringLiteral("Cari No (+)"), panel);
    lblCari->setToolTip(QStringLiteral("Cari seçimi için tıklayınız..."));
    lblCari->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() watches it for the mouse release and opens
    // the account search.
    lblCari->installEventFilter(this);
    form->addRow(lblCari, Edit7);
    Edit3 = edit("Edit3");
    form->addRow(QStringLiteral("Ticari Unvanı (*)"), Edit3);
    Edit4 = edit("Edit4");
    form->addRow(QStringLiteral("İlgili Ad Soyad (*)"), Edit4);
    // The three pointers come in by reference, so one call fills the members of its row, for
    // example dt1, dt1x and chk1 with the object names dt1, dt1x and chk1.
    const auto dateRow = [this, panel, form](const QString &caption, const QString &name, DateBox *&from,
                                             DateBox *&to, QCheckBox *&off) {
        from = new DateBox(requiredDate(caption), panel);
        from->setObjectName(QStringLiteral("dt") + name);
        from->setToolTip(QStringLiteral("Başlangıç tarihi"));
        to = new DateBox(requiredDate(caption), panel);
        to->setObjectName(QStringLiteral("dt") + name + QLatin1Char('x'));
        to->setToolTip(QStringLiteral("Bitiş Tarihi"));
        off = new QCheckBox(panel);
        off->setObjectName(QStringLiteral("chk") + name);
        auto *row = new QHBoxLayout;
        row->addWidget(off);
        row->addWidget(from);
        row->addWidget(to);
        form->addRow(caption, row);
        // The inner lambda copies the pointers, so the connection has to come after both date
        // boxes exist. Connected before resetCriteria(), it also sees the first ticking and
        // disables the boxes from the start.
        connect(off, &QCheckBox::toggled, this, [from, to](bool notUsed) {
            from->setEnabled(!notUsed);
            to->setEnabled(!notUsed);
            if (!notUsed)
                from->setFocus();
        });
    };
    dateRow(QStringLiteral("Kayıt Tarihi"), QStringLiteral("1"), dt1, dt1x, chk1);
    dateRow(QStringLiteral("Bitiş Tarihi"), QStringLiteral("2"), dt2, dt2x, chk2);
    dateRow(QStringLiteral("Termin Tarihi"), QStringLiteral("3"), dt3, dt3x, chk3);
    Edit5 = edit("Edit5");
    form->addRow(QStringLiteral("Opsiyon Gün"), Edit5);
    Edit6 = edit("Edit6");
    form->addRow(QStringLiteral("Tolerans"), Edit6);
    // The index goes out as the freight criterion and follows Header::freight: 0 not stated, 1 the
    // buyer pays, 2 the firm pays.
    ComboBox2 = combo(QStringLiteral("ComboBox2"), {QString(), QStringLiteral("Alıcı tarafından ödenecek"),
                                                    QStringLiteral("Firma tarafından ödenecek")});
    form->addRow(QStringLiteral("Nakliye Bedeli"), ComboBox2);
    ComboBox3 = combo(QStringLiteral("ComboBox3"),
                      {QString(), QStringLiteral("30 GÜN"), QStringLiteral("60 GÜN"), QStringLiteral("75 GÜN"),
                       QStringLiteral("90 GÜN"), QStringLiteral("120 GÜN"), QStringLiteral("Peşin"),
                       QStringLiteral("Çek"), QStringLiteral("Senet")});
    // Editable, because a payment term need not be one of these; criteria() therefore reads the
    // text and not the index.
    ComboBox3->setEditable(true);
    form->addRow(QStringLiteral("Vade"), ComboBox3);
    // Left empty here and filled by showEvent(), so the defined lists are read again at each show.
    Liste__ = combo(QStringLiteral("Liste__"), {});
    form->addRow(QStringLiteral("Liste"), Liste__);
    styp = combo(QStringLiteral("styp"), {QStringLiteral("eşittir"), QStringLiteral("ile başlar"),
                                          QStringLiteral("ile biter"), QStringLiteral("içerir")});
    // Starts at "ile başlar". showEvent() replaces it only when the settings file exists, so this
    // is the choice on a first run.
    styp->setCurrentIndex(1);
    form->addRow(QStringLiteral("Sorgulama Şekli (*)"), styp);
    // The due list has no such box because showEvent() and YeniSorguClick() run its query in any
    // case. loadAllrec is therefore null there.
    if (!due) {
        loadAllrec = new QCheckBox(QStringLiteral("&Girişte tüm kayıtları listele"), panel);
        loadAllrec->setObjectName(QStringLiteral("loadAllrec"));
        form->addRow(loadAllrec);
    }
    // Has to follow the last criteria control, since it uses all of them without a null test,
    // tesdrmx apart.
    resetCriteria();

    DBGrid1 = listGrid(this, list);
    DBGrid1->setObjectName(objectName());  // its layout's own section

    auto *body = new QHBoxLayout;
    body->addWidget(panel);
    body->addWidget(DBGrid1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
    new WindowDrag(this, {panel});

    connect(SorguCalistir, &QToolButton::clicked, this, &FormListWindow::SorguCalistirClick);
    connect(YeniSorgu, &QToolButton::clicked, this, &FormListWindow::YeniSorguClick);
    connect(Incele, &QToolButton::clicked, this, [this] { openRecord(LOOK__); });
    connect(Duzelt, &QToolButton::clicked, this, [this] { openRecord(EDIT__); });
    if (Kopyala)
        connect(Kopyala, &QToolButton::clicked, this, [this] { openRecord(EDIT__, true); });
    if (Teslimat)
        connect(Teslimat, &QToolButton::clicked, this, &FormListWindow::openDeliveries);
    // In the due list a double click leads to the deliveries; in the other two it edits the
    // record.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_list == FormList::DueDeliveries)
            openDeliveries();
        else
            openRecord(EDIT__);
    });
    auto *menu = new QMenu(DBGrid1);
    menu->addAction(offersList ? QStringLiteral("İncele") : QStringLiteral("Spariş İncele"), this,
                    [this] { openRecord(LOOK__); });
    menu->addAction(offersList ? QStringLiteral("Düzenle") : QStringLiteral("Spariş Düzenle"), this,
                    [this] { openRecord(EDIT__); });
    if (offersList)
        menu->addAction(QStringLiteral("Kopyala(Çoğalt)"), this, [this] { openRecord(EDIT__, true); });
    else
        menu->addAction(QStringLiteral("Ürün Teslimat Takibi"), this, &FormListWindow::openDeliveries);
    // The object name is what declareRights() below finds the action by, so the two strings must
    // stay equal.
    menu->addAction(QStringLiteral("Export"), this, &FormListWindow::exportList)
        ->setObjectName(QStringLiteral("actExport"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For an item view the signal's point is in viewport coordinates, so it is mapped through the
    // viewport; mapping through the grid itself would shift the menu by the header's size.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(DisaAktar, &QToolButton::clicked, this, &FormListWindow::exportList);
    connect(Kapat, &QToolButton::clicked, this, &QWidget::close);
    // Binds a plain key to a slot for the whole window. F12 is missing from the calls below
    // because WindowKeys takes it.
    const auto key = [this](Qt::Key k, auto slot) {
        connect(new QShortcut(QKeySequence(k), this), &QShortcut::activated, this, slot);
    };
    key(Qt::Key_F2, [this] { openRecord(EDIT__); });
    key(Qt::Key_F3, [this] { openRecord(LOOK__); });
    key(Qt::Key_F8, [this] { SorguCalistirClick(); });
    key(Qt::Key_F9, [this] { YeniSorguClick(); });
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    resize(1000, 600);
    // The button and the menu action both lead to exportList(), so both are tied to the same right
    // of the same module.
    declareRights(this, {
                            {"DisaAktar", &reportRights(), &ModuleRights::Repx},
                            {"actExport", &reportRights(), &ModuleRights::Repx},
                        });
}

// Offers follow the offer rights; orders and their deliveries the order rights.
const ModuleRights &FormListWindow::reportRights() const
{
    return m_list == FormList::Offers ? Rights_ts_teklif : Rights_ts_siparis;
}

// Offers and orders each keep their own setting. The due list would get the offers' key, but it
// has no loadAllrec, and both callers test that first.
QString FormListWindow::loadAllKey() const
{
    return m_list == FormList::Orders ? QStringLiteral("loadAllrec2") : QStringLiteral("loadAllrec");
}

// Each list remembers its own way of matching, so a change in the orders window leaves the other
// two as they were.
QString FormListWindow::matchKey() const
{
    return m_list == FormList::Offers   ? QStringLiteral("styp")
           : m_list == FormList::Orders ? QStringLiteral("styp2")
                                        : QStringLiteral("styp3");
}

// Runs at every show, not just the first. The settings are read before loadAllrec is tested,
// because the stored tick decides whether the rows are loaded at once.
void FormListWindow::showEvent(QShowEvent *event)
{
    applyGridSettings(DBGrid1);
    if (QFile::exists(settingsFile())) {
        const IniFile ini(settingsFile());
        if (loadAllrec)
            loadAllrec->setChecked(ini.readBool(kSection, loadAllKey(), false));
        // A missing value reads as 1, and one outside the combo falls back to 1 as well: with four
        // items a stored 7 gives 1, while 3 is taken as it is.
        const int match = ini.readInteger(kSection, matchKey(), 1);
        styp->setCurrentIndex(match >= 0 && match < styp->count() ? match : 1);
    }
    // Cleared first, or each show would add the choices again. The blank entry put in front stands
    // for no choice and is what index 0 selects in resetCriteria().
    Liste__->clear();
    Liste__->addItem(QString());
    Liste__->addItems(offers::listChoices());
    if (m_list == FormList::DueDeliveries) {
        // Built anew at each show, listing what is still to deliver.
        tesdrmx->setCurrentIndex(0);
        runList(offers::formCondition(m_list, criteria()));
    } else if (loadAllrec->isChecked()) {
        // Closed first so that opening reads the rows afresh instead of keeping a result from
        // before.
        list->close();
        openList();
    }
    QWidget::showEvent(event);
}

// Stores what showEvent() reads back: the tick, the match index and the grid's layout. The layout
// is saved before the dataset is closed, while the grid still has its columns as the user left
// them.
void FormListWindow::closeEvent(QCloseEvent *event)
{
    busyWindow()->hide();
    IniFile ini(settingsFile());
    if (loadAllrec)
        ini.writeBool(kSection, loadAllKey(), loadAllrec->isChecked());
    ini.writeInteger(kSection, matchKey(), styp->currentIndex());
    gridLayouts().save(DBGrid1, DBGrid1->objectName());
    list->close();
    QWidget::closeEvent(event);
}

// Only a mouse release on the account label is taken, and true ends its handling there; everything
// else goes on to QWidget.
bool FormListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblCari && event->type() == QEvent::MouseButtonRelease) {
        chooseAccount();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Collects the boxes exactly as they stand, without trimming; SorguCalistirClick() tidies its copy
// afterwards. Without tesdrmx the delivery state is 0.
offers::FormCriteria FormListWindow::criteria() const
{
    offers::FormCriteria c;
    c.status = form_drm->currentIndex();
    c.number = Edit1->text();
    c.series = Edit2->text();
    c.accountCode = Edit7->text();
    c.firm = Edit3->text();
    c.contact = Edit4->text();
    c.recorded = dateCriterion(dt1, dt1x, chk1);
    c.ends = dateCriterion(dt2, dt2x, chk2);
    c.deadline = dateCriterion(dt3, dt3x, chk3);
    c.optionDays = Edit5->text();
    c.tolerance = Edit6->text();
    c.freight = ComboBox2->currentIndex();
    c.paymentTerm = ComboBox3->currentText();
    c.list = Liste__->currentText();
    // The index is cast straight to TextMatch, so the items of styp must keep the order of that
    // enum.
    c.match = offers::TextMatch(styp->currentIndex());
    c.deliveryState = tesdrmx ? tesdrmx->currentIndex() : 0;
    return c;
}

// Puts the criteria back to matching everything but leaves styp and loadAllrec alone, since those
// are remembered settings and not part of one query.
void FormListWindow::resetCriteria()
{
    form_drm->setCurrentIndex(0);
    for (QLineEdit *e : {Edit1, Edit2, Edit7, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    // Needed beside the index: if it was already 0, setting it again changes nothing, and a term
    // typed by hand would stay in the box.
    ComboBox3->setEditText(QString());
    // During construction the combo is still empty, and index 0 then simply selects nothing.
    Liste__->setCurrentIndex(0);
    setDates(dt1, dt1x, chk1);
    setDates(dt2, dt2x, chk2);
    setDates(dt3, dt3x, chk3);
    if (tesdrmx)
        tesdrmx->setCurrentIndex(0);
}

// The keyword WHERE is added here, so a condition's text must come without it: "A = :B" becomes
// "WHERE A = :B", and an empty text gives no clause at all. The dataset is closed before its text
// changes, and the parameters are set after the clause that names them and before the open.
void FormListWindow::runList(const offers::FormCondition &condition)
{
    list->close();
    list->setWhere(condition.text.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition.text);
    for (auto it = condition.params.cbegin(); it != condition.params.cend(); ++it)
        list->setParam(it.key(), it.value());
    openList();
}

// The columns are laid out after each successful open; when the open fails the grid is left alone.
void FormListWindow::openList()
{
    if (list->open())
        layoutColumns(DBGrid1, columnsOf(m_list), DBGrid1->objectName());
}

// The tidied number, series, firm and contact go back into their boxes, so the user sees what was
// really searched. A refused condition returns before runList(), which leaves the rows of the last
// query in the grid.
void FormListWindow::SorguCalistirClick()
{
    offers::FormCriteria c = criteria();
    offers::tidyCriteria(c);
    Edit1->setText(c.number);
    Edit2->setText(c.series);
    Edit3->setText(c.firm);
    Edit4->setText(c.contact);
    const offers::FormCondition condition = offers::formCondition(m_list, c);
    if (!condition.refusal.isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat"), condition.refusal, prompt::Icon::Warning);
        return;
    }
    busyWindow()->showCaption(QStringLiteral("Sorgu Çalıştırılıyor..."));
    runList(condition);
    busyWindow()->hide();
}

// Clears the criteria, then the lists part ways: the due list queries again at once, while the
// other two end up empty unless loadAllrec is ticked.
void FormListWindow::YeniSorguClick()
{
    busyWindow()->showCaption(QStringLiteral("Yeni Sorgu Hazırlanıyor..."));
    resetCriteria();
    if (m_list == FormList::DueDeliveries) {
        runList(offers::formCondition(m_list, criteria()));
    } else {
        list->close();
        // The clause is dropped even when nothing is opened now, so the next open does not carry
        // the last query's filter.
        list->setWhere(QString());
        if (loadAllrec->isChecked())
            openList();
    }
    busyWindow()->hide();
}

// The id of the current row, or -1, which callers take as nothing to do. With no open list or no
// rows it returns -1 silently. The header is loaded only to prove that the record can still be
// read, since another user may have deleted it after the list was opened; a failed read is told in
// the same way as a missing record.
qint32 FormListWindow::currentRecord()
{
    form_drm->setFocus();
    if (!list->isOpen() || list->isEmpty())
        return -1;
    const qint32 rid =
        list->value(m_list == FormList::DueDeliveries ? QStringLiteral("xMRID") : QStringLiteral("RID")).toInt();
    offers::Header h;
    // Rows of the due list are orders too, so only the offers list reads as Kind::Offer.
    if (offers::loadHeader(m_list == FormList::Offers ? offers::Kind::Offer : offers::Kind::Order, rid, h)
        != offers::Read::Found) {
        prompt::messageBox(QStringLiteral("Hata"), QStringLiteral("\r\nKayıt bulunamadı !"), prompt::Icon::Error);
        return -1;
    }
    return rid;
}

// Both order lists open as SPARIS__. The copy flag comes from Kopyala and its menu entry, which
// only the offers list has.
void FormListWindow::openRecord(TRECTYPE mode, bool copy)
{
    const qint32 rid = currentRecord();
    if (rid >= 0)
        ShowYeniTeklif2(mode, m_list == FormList::Offers ? TEKLIF__ : SPARIS__, rid, copy);
}

// Offers have no deliveries, so the call ends before currentRecord() could move the focus or show
// a message.
void FormListWindow::openDeliveries()
{
    if (m_list == FormList::Offers)
        return;
    const qint32 rid = currentRecord();
    if (rid >= 0)
        ShowTeslimatlar(rid);
}

// The code is taken only when the search window reports a chosen account, its scID being other
// than -1. Otherwise it stays empty and neither the box nor the list changes; a choice fills the
// box and runs the query at once.
void FormListWindow::chooseAccount()
{
    QString code;
    WindowRegistry::instance().runModal(keys::Thizli_cari_bul, {}, [&code](contracts::Thizli_cari_bul &f, int) {
        if (f.scID != -1)
            code = f.scCK;
    });
    if (code.isEmpty())
        return;
    Edit7->setText(code);
    SorguCalistirClick();
}

// The right is tested here as well as on the controls, so the rule holds whichever way the call
// comes. Without it, or with no rows, nothing happens and no message appears.
void FormListWindow::exportList()
{
    if (!reportRights().Repx || !list->isOpen() || list->isEmpty())
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    // The columns come from the grid at this moment, so the export follows what the user sees
    // rather than every field of the dataset.
    dialog->setDataset(list, dataexport::visibleColumns(*DBGrid1));
    dialog->execute();
}

// The account summary report window; see frm_cari_gruplu_rapor.h.
#include "accounts/ui/frm_cari_gruplu_rapor.h"

#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/date_box.h"
#include "core/ui/typed_box.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both showEvent and closeEvent address Ayarlar.ini through this section name, and the key strings
// are repeated in each of the two, so a key changed in one must be changed in the other or the
// saved choice will not come back.
const QString kSection = QStringLiteral("cari_ozet_rap");
const QString kDikkat = QStringLiteral("Dikkat");
const QString kNoGroup = QStringLiteral("(Seçim yok)");

WindowRegistry &reg() { return WindowRegistry::instance(); }
// AppDir is joined without a separator, so it has to end in one for the path to point into that
// folder.
QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
// selectedItems() returns its own list of pointers, which stays valid while the items go; with
// nothing selected nothing happens.
void removeSelected(QListWidget *list)
{
    qDeleteAll(list->selectedItems());
}

} // namespace

// Builds the controls and wires them; the choices themselves are restored later, in showEvent. The
// two report actions both end in hazirla, which gathers the choices into a
// summary_report::Request, has it built, fills sonuc and then previews or exports that table.
// hazirla lets events through while it builds, so the handlers that open pickers or remove items
// first look whether panel is visible, which is the sign that a build is running.
Tcari_gruplu_rapor::Tcari_gruplu_rapor(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cari_gruplu_rapor"));
    setWindowTitle(QStringLiteral("Cari Özet Rapor"));
    setWindowFlag(Qt::Window);
    // One table serves each build: hazirla empties and refills its rows, and both the preview and
    // the export read from it. The five columns are the text, the three amounts and the B/A mark.
    sonuc = new QStandardItemModel(0, 5, this);

    auto *toolbar = new QToolBar(this);
    // Returns the action so that the caller can give it an object name; the run functor is copied
    // into the connection and so outlives this constructor.
    const auto tool = [this, toolbar](const QString &text, const QString &hint, const std::function<void()> &run) {
        QAction *a = toolbar->addAction(text);
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    // The object names of these two actions are what declareRights refers to at the end of the
    // constructor; renaming one here means renaming it there too.
    tool(QStringLiteral("Raporla"), QStringLiteral("Rapor hazırla"), [this] { hazirla(1); })
        ->setObjectName(QStringLiteral("actRaporla"));
    tool(QStringLiteral("Veri Aktar"), QStringLiteral("Word, Excel, PDF,...."), [this] { hazirla(2); })
        ->setObjectName(QStringLiteral("actVeriAktar"));
    tool(QStringLiteral("Yeni Sorgu"), QStringLiteral("Rapor formunu temizle"), [this] { yeniSorgu(); });
    tool(QStringLiteral("Çıkış"), QString(), [this] { close(); });

    // The accounts.
    auto *accounts = new QGroupBox(QStringLiteral("Listelenecek Cariler :"), this);
    auto *accountsLayout = new QGridLayout(accounts);
    cariler = new QListWidget(accounts);
    cariler->setObjectName(QStringLiteral("cariler"));
    cariler->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnCariEkle = new QPushButton(QStringLiteral("+"), accounts);
    btnCariEkle->setToolTip(QStringLiteral("Cari kartı seç..."));
    btnCariSil = new QPushButton(QStringLiteral("-"), accounts);
    btnCariSil->setToolTip(QStringLiteral("Seçili cari kartını listeden kaldır"));
    chkTumCariler = new QCheckBox(QStringLiteral("Tüm Carileri SEÇ"), accounts);
    chkTumCariler->setToolTip(QStringLiteral("İşlemi tanımlı tüm cariler üzerinde yapmak için SEÇİNİZ."));
    btnDetay = new QToolButton(accounts);
    btnDetay->setText(QStringLiteral("Detay Seçenekler"));
    btnDetay->setToolTip(QStringLiteral("Cari kart filtre seçenekleri"));
    btnDetay->setPopupMode(QToolButton::InstantPopup);
    auto *detail = new QMenu(btnDetay);
    actKapaliEkleme = detail->addAction(QStringLiteral("Kapalı Carileri Listeye Ekleme"));
    actKapaliEkleme->setCheckable(true);
    actFavori = detail->addAction(QStringLiteral("Favori Carileri Seç"));
    actFavori->setCheckable(true);
    connect(detail->addAction(QStringLiteral("Cari Grubu Seç")), &QAction::triggered, this,
            &Tcari_gruplu_rapor::grupSec);
    // This entry holds the group choice itself: grupSec puts the names in its text and the ids in
    // its tooltip. Clicking it does not pick groups but offers to drop them.
    actGruplar = detail->addAction(kNoGroup);
    connect(actGruplar, &QAction::triggered, this, [this] {
        // QAction::toolTip() falls back to the action's text when no tooltip is set, so testing
        // for an empty one would not be enough. A tooltip that differs from the text means that
        // ids were stored, and only then is the question asked.
        if (!panel->isVisible() && !actGruplar->toolTip().isEmpty() && actGruplar->toolTip() != actGruplar->text()
            && prompt::question(kDikkat, QStringLiteral("\r\nGrupları kaldırmak ister misiniz?"), prompt::No)) {
            actGruplar->setToolTip(QString());
            actGruplar->setText(kNoGroup);
        }
    });
    btnDetay->setMenu(detail);
    accountsLayout->addWidget(cariler, 0, 0, 3, 1);
    accountsLayout->addWidget(btnCariEkle, 0, 1);
    accountsLayout->addWidget(btnCariSil, 1, 1);
    accountsLayout->addWidget(chkTumCariler, 3, 0);
    accountsLayout->addWidget(btnDetay, 3, 1);
    connect(btnCariEkle, &QPushButton::clicked, this, &Tcari_gruplu_rapor::cariSec);
    connect(btnCariSil, &QPushButton::clicked, this, [this] {
        if (!panel->isVisible())
            removeSelected(cariler);
    });
    connect(cariler, &QListWidget::itemDoubleClicked, this, [this] {
        if (!panel->isVisible())
            removeSelected(cariler);
    });
    // clicked, unlike toggled, is not emitted by setChecked. That lets allAccountsClicked untick
    // the box without calling itself again, and it is why showEvent calls the handler by hand
    // after restoring the box.
    connect(chkTumCariler, &QCheckBox::clicked, this, &Tcari_gruplu_rapor::allAccountsClicked);

    // The grouped field and its values.
    auto *fields = new QGroupBox(QStringLiteral("Gruplanacak Cari Hareket Alanı"), this);
    auto *fieldsLayout = new QVBoxLayout(fields);
    // The button ids 0 to 4 are cast straight to summary_report::Field in islemSec and hazirla, so
    // the captions below must stay in the order of that enum.
    alan = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("Açıklamalar"), QStringLiteral("Bankalar"),
                                QStringLiteral("İşlem Şekilleri"), QStringLiteral("Özel Kodlar - 1"),
                                QStringLiteral("Özel Kodlar - 2")};
    for (int i = 0; i < 5; ++i) {
        auto *r = new QRadioButton(captions[i], fields);
        alan->addButton(r, i);
        fieldsLayout->addWidget(r);
    }
    // Values belong to the field they were picked from, so choosing a field empties the list; a
    // click on the field already chosen does so too. Restoring the field in showEvent uses
    // setChecked, which does not emit idClicked, and so leaves the kept values alone.
    connect(alan, &QButtonGroup::idClicked, this, [this] { degerler->clear(); });
    auto *values = new QGroupBox(this);
    auto *valuesLayout = new QGridLayout(values);
    degerler = new QListWidget(values);
    degerler->setObjectName(QStringLiteral("degerler"));
    degerler->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnDegerEkle = new QPushButton(QStringLiteral("+"), values);
    btnDegerEkle->setToolTip(QStringLiteral("İşlem seç..."));
    btnDegerSil = new QPushButton(QStringLiteral("-"), values);
    btnDegerSil->setToolTip(QStringLiteral("Seçili işlem türünü listeden kaldır"));
    chkTumu = new QCheckBox(QStringLiteral("İşlem Tüm Türler İçin Gerçekleştirilsin"), values);
    valuesLayout->addWidget(degerler, 0, 0, 3, 1);
    valuesLayout->addWidget(btnDegerEkle, 0, 1);
    valuesLayout->addWidget(btnDegerSil, 1, 1);
    valuesLayout->addWidget(chkTumu, 3, 0, 1, 2);
    connect(btnDegerEkle, &QPushButton::clicked, this, &Tcari_gruplu_rapor::islemSec);
    connect(btnDegerSil, &QPushButton::clicked, this, [this] {
        if (!panel->isVisible())
            removeSelected(degerler);
    });
    connect(degerler, &QListWidget::itemDoubleClicked, this, [this] {
        if (!panel->isVisible())
            removeSelected(degerler);
    });
    connect(chkTumu, &QCheckBox::clicked, this, &Tcari_gruplu_rapor::allValuesClicked);

    // Period, currency, zero lines.
    auto *options = new QWidget(this);
    auto *optionsLayout = new QGridLayout(options);
    chkTarih = new QCheckBox(QStringLiteral("Cari Hareket \"Kayıt Tarihi\" Aralığı:"), options);
    Baslangic = new DateBox({.caption = QStringLiteral("Başlangıç Tarihi")}, options);
    Baslangic->setToolTip(QStringLiteral("Başlangıç Tarihi"));
    Bitis = new DateBox({.caption = QStringLiteral("Bitiş Tarihi")}, options);
    Bitis->setToolTip(QStringLiteral("Bitiş Tarihi"));
    // toggled fires only on a change. A box that is unticked and is restored as unticked sends
    // nothing, so showEvent sets the two date boxes' enabled state itself.
    connect(chkTarih, &QCheckBox::toggled, this, [this](bool on) {
        Baslangic->setEnabled(on);
        Bitis->setEnabled(on);
    });
    // The item data is the currency code handed to the build, while the saved setting is the
    // index: index 1 selects EURSymbol and hands over code 2.
    paraTuru = new QComboBox(options);
    paraTuru->addItem(TLSymbol, 1);
    paraTuru->addItem(EURSymbol, 2);
    paraTuru->addItem(USDSymbol, 3);
    chkSifir = new QCheckBox(QStringLiteral("Sonucu Sıfır Olan Kayıtları Rapor'a Yansıtma"), options);
    optionsLayout->addWidget(chkTarih, 0, 0, 1, 2);
    optionsLayout->addWidget(Baslangic, 1, 0);
    optionsLayout->addWidget(Bitis, 1, 1);
    optionsLayout->addWidget(new QLabel(QStringLiteral("Raporlanacak Para Türü :"), options), 2, 0);
    optionsLayout->addWidget(paraTuru, 2, 1);
    optionsLayout->addWidget(chkSifir, 3, 0, 1, 2);
    optionsLayout->addWidget(
        new QLabel(QStringLiteral("Dikkat ! Vadeli işlemler işleme dahil edilmeyecektir ! ( Vadeli Borç, Vadeli Alacak )"),
                   options),
        4, 0, 1, 2);

    // Besides telling the user to wait, this strip is the window's busy flag: handlers test its
    // visibility, so it must be hidden again on each way out of a build.
    panel = new QWidget(this);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("İŞLEM YAPILIYOR... LÜTFEN BEKLEYİNİZ."), panel));
    auto *cancel = new QPushButton(QStringLiteral("X"), panel);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    panelLayout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &Tcari_gruplu_rapor::iptal);
    panel->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(accounts);
    top->addWidget(fields);
    top->addWidget(values);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(top);
    layout->addWidget(options);
    layout->addWidget(panel);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
    new WindowDrag(this, {this, options});
    // hazirla tests the same Repx right again at its start, so a call that does not come through
    // these actions is held to it as well.
    declareRights(this, {
                            {"actRaporla", &Rights_cari_hareket, &ModuleRights::Repx},
                            {"actVeriAktar", &Rights_cari_hareket, &ModuleRights::Repx},
                        });
}

Tcari_gruplu_rapor::~Tcari_gruplu_rapor() = default;

// The whole text is compared, so a listed value that merely begins like the one asked about does
// not count as present.
bool Tcari_gruplu_rapor::containsValue(const QString &value) const
{
    return !degerler->findItems(value, Qt::MatchExactly).isEmpty();
}

// Appends without looking for a duplicate; a caller that wants a value listed once has to ask
// containsValue first.
void Tcari_gruplu_rapor::addValue(const QString &value)
{
    degerler->addItem(value);
}

void Tcari_gruplu_rapor::clearValues()
{
    degerler->clear();
}

// Restores the saved choices before the base class handles the event. The account and value lists
// are not refilled here, since they keep their items, but the group choice is dropped and both
// dates go back to today on each showing.
void Tcari_gruplu_rapor::showEvent(QShowEvent *event)
{
    actGruplar->setText(kNoGroup);
    actGruplar->setToolTip(QString());
    IniFile ini(settingsFile());
    chkTarih->setChecked(ini.readBool(kSection, QStringLiteral("chktarih"), true));
    Baslangic->setEnabled(chkTarih->isChecked());
    Bitis->setEnabled(chkTarih->isChecked());
    chkSifir->setChecked(ini.readBool(kSection, QStringLiteral("chk_snc_sifir"), false));
    chkTumCariler->setChecked(ini.readBool(kSection, QStringLiteral("chk_tum_cariler"), false));
    // Called by hand because setChecked does not emit clicked; without it the buttons and the
    // detail menu would not follow the restored box. The same holds for allValuesClicked below.
    allAccountsClicked();
    actKapaliEkleme->setChecked(ini.readBool(kSection, QStringLiteral("KapalCarileriListeyeEkleme1"), true));
    actFavori->setChecked(ini.readBool(kSection, QStringLiteral("FavoriCarileriSe1"), false));
    chkTumu->setChecked(ini.readBool(kSection, QStringLiteral("chkgenel_tumu"), false));
    allValuesClicked();
    // The clamp keeps a stray number in the file from leaving no field selected: a stored 9
    // selects button 4, a stored -3 selects button 0.
    if (QAbstractButton *b = alan->button(std::clamp(ini.readInteger(kSection, QStringLiteral("grp_alan"), 0), 0, 4)))
        b->setChecked(true);
    // The currency comes from the program's settings and not from this window's section;
    // closeEvent does not write it, so a change made here lasts until the next showing.
    paraTuru->setCurrentIndex(std::clamp(settings().number(u"drp_pt"), 0, 2));
    panel->hide();
    Baslangic->setDate(Clock::today());
    Bitis->setDate(Clock::today());
    QWidget::showEvent(event);
}

void Tcari_gruplu_rapor::closeEvent(QCloseEvent *event)
{
    IniFile ini(settingsFile());
    ini.writeBool(kSection, QStringLiteral("chktarih"), chkTarih->isChecked());
    ini.writeBool(kSection, QStringLiteral("chk_snc_sifir"), chkSifir->isChecked());
    ini.writeBool(kSection, QStringLiteral("chk_tum_cariler"), chkTumCariler->isChecked());
    ini.writeBool(kSection, QStringLiteral("KapalCarileriListeyeEkleme1"), actKapaliEkleme->isChecked());
    ini.writeBool(kSection, QStringLiteral("FavoriCarileriSe1"), actFavori->isChecked());
    ini.writeBool(kSection, QStringLiteral("chkgenel_tumu"), chkTumu->isChecked());
    // checkedId() is -1 when no field is chosen; 0 is stored in its place, which is the first
    // field.
    ini.writeInteger(kSection, QStringLiteral("grp_alan"), std::max(0, alan->checkedId()));
    QWidget::closeEvent(event);
}

// Ticking the box while accounts are listed needs consent, as the list is emptied; a refusal
// unticks the box and keeps the list. With an empty list, or when unticking, nothing is asked.
void Tcari_gruplu_rapor::allAccountsClicked()
{
    if (chkTumCariler->isChecked() && cariler->count() > 0) {
        if (!prompt::question(kDikkat, QStringLiteral("\r\nListede seçilmiş cariler temizlenecek. İşleme devam edilsin mi?"),
                              prompt::No)) {
            chkTumCariler->setChecked(false);
        } else {
            cariler->clear();
        }
    }
    // Read again after the question, because a refusal has just unticked the box; the buttons must
    // follow the final state. The detail menu shows only with the box ticked, since hazirla uses
    // its filters only when it fetches the accounts itself.
    const bool all = chkTumCariler->isChecked();
    btnCariEkle->setEnabled(!all);
    btnCariSil->setEnabled(!all);
    btnDetay->setVisible(all);
}

// The counterpart of allAccountsClicked for the value list. hazirla also calls it after ticking
// the box over an empty list, where it asks nothing and merely disables the two buttons.
void Tcari_gruplu_rapor::allValuesClicked()
{
    if (chkTumu->isChecked() && degerler->count() > 0) {
        if (!prompt::question(kDikkat,
                              QStringLiteral("\r\nListede seçilmiş kayıtlar temizlenecek. İşleme devam edilsin mi?"),
                              prompt::No))
            chkTumu->setChecked(false);
        else
            degerler->clear();
    }
    btnDegerEkle->setEnabled(!chkTumu->isChecked());
    btnDegerSil->setEnabled(!chkTumu->isChecked());
}

void Tcari_gruplu_rapor::cariSec()
{
    if (panel->isVisible())
        return;
    reg().runModal(keys::Thizli_cari_bul, {}, [this](contracts::Thizli_cari_bul &f, int) {
        // An scID of -1 means that no account was chosen. Otherwise the id travels in the item's
        // UserRole, where hazirla reads it back, and the item's text becomes the account's title
        // in the request.
        if (f.scID == -1)
            return;
        auto *item = new QListWidgetItem(summary_report::heading(f.scCU, f.scCK), cariler);
        item->setData(Qt::UserRole, f.scID);
    });
}

// Opens the data module's shared list with the values of the chosen field, then lets the picker
// write into this window through containsValue, addValue and clearValues. The tests run in order:
// a field must be chosen before its id is cast, and the list must exist before it is opened.
void Tcari_gruplu_rapor::islemSec()
{
    db::Dataset *list = GlobalDataMod->ds(QStringLiteral("SQLCariGelenListe"));
    if (panel->isVisible() || alan->checkedId() < 0 || !list
        || !summary_report::openValues(*list, summary_report::Field(alan->checkedId())))
        return;
    reg().runModal(keys::Tcari_genel_tur_secimi, [this](contracts::Tcari_genel_tur_secimi &p) { p.valueList = this; });
    // grupSec fills the same dataset with other rows, so it is closed as soon as the picker is
    // done.
    list->close();
}

void Tcari_gruplu_rapor::grupSec()
{
    db::Dataset *list = GlobalDataMod->ds(QStringLiteral("SQLCariGelenListe"));
    if (panel->isVisible() || !list || !summary_report::openGroups(*list))
        return;
    // The picker's results are copied into locals in the closing callback, so they can be used
    // after the modal run has ended and the list is closed.
    QString ids, names;
    reg().runModal(
        keys::Tcari_genel_tur_secimi, [](contracts::Tcari_genel_tur_secimi &p) { p._hnt = true; },
        [&](contracts::Tcari_genel_tur_secimi &p, int) {
            ids = p._idx;
            names = p._stx;
        });
    list->close();
    // Leaving the picker without a choice keeps the groups chosen earlier.
    if (ids.isEmpty())
        return;
    // Drops the last character of the id string, which is known here not to be empty; the names
    // are shown as the picker gave them.
    ids.chop(1);
    actGruplar->setText(names);
    actGruplar->setToolTip(ids);
}

// Empties the two lists and sets the dates to today; the check boxes, the field, the currency and
// the detail filters stay as they are.
void Tcari_gruplu_rapor::yeniSorgu()
{
    if (panel->isVisible())
        return;
    cariler->clear();
    degerler->clear();
    Baslangic->setDate(Clock::today());
    Bitis->setDate(Clock::today());
}

// Does not stop the build by itself: it sets a flag that the build sees the next time it calls
// r.cancelled.
void Tcari_gruplu_rapor::iptal()
{
    m_cancel = true;
    panel->hide();
}

// Runs in a fixed order: right and input checks, values, accounts, build, table, output. Tag 2
// exports the table and any other tag previews it. Until the build the work is copying choices
// into r, so later edits of the lists do not reach a running build.
bool Tcari_gruplu_rapor::hazirla(int tag)
{
    // acceptTypedValues stands last so that it runs only when the right is there and no build is
    // under way.
    if (!Rights_cari_hareket.Repx || panel->isVisible() || !acceptTypedValues(this))
        return false;
    // Without this reset a cancel from an earlier run would end the next build the first time it
    // asks.
    m_cancel = false;
    // An empty value list is taken to mean all values. The box really is ticked, so it stays
    // ticked after the run and closeEvent saves it that way.
    if (!chkTumu->isChecked() && degerler->count() == 0) {
        chkTumu->setChecked(true);
        allValuesClicked();
    }
    // Complaints are collected so that the user sees them together in one box.
    QString messages;
    if (alan->checkedId() < 0)
        messages += QStringLiteral("* Gruplama yapılacak alan seçinix\r\n");
    if (!chkTumCariler->isChecked() && cariler->count() == 0)
        messages += QStringLiteral("* En az bir cari kartı seçiniz\r\n");
    // Equal dates pass, so 5 May to 5 May is a valid period of one day. With the period box
    // unticked the dates are not compared.
    if (chkTarih->isChecked() && Bitis->date() < Baslangic->date())
        messages += QStringLiteral("* Başlangıç tarihi bitiş tarihinden büyük olamaz\r\n");
    if (!messages.isEmpty()) {
        prompt::messageBox(kDikkat, messages, prompt::Icon::Warning);
        return false;
    }
    // From here on each early return has to hide the panel first, or the handlers that test it
    // would stay blocked.
    panel->show();
    // Emptied before the build, so a failed or cancelled run leaves no rows of the previous report
    // behind.
    sonuc->removeRows(0, sonuc->rowCount());
    ptCaption = QStringLiteral("PT: ") + paraTuru->currentText();
    dateCaption = chkTarih->isChecked() ? QStringLiteral("Tarih Aralığı : ")
                                              + Baslangic->date().toString(QStringLiteral("dd.MM.yyyy"))
                                              + QStringLiteral(" - ")
                                              + Bitis->date().toString(QStringLiteral("dd.MM.yyyy"))
                                        : QString();
    const auto field = summary_report::Field(alan->checkedId());
    summary_report::Request r;
    r.field = field;
    r.currency = paraTuru->currentData().toInt();
    r.dated = chkTarih->isChecked();
    r.from = Baslangic->date();
    r.to = Bitis->date();
    r.dropZero = chkSifir->isChecked();
    QStringList items;
    if (chkTumu->isChecked()) {
        // An empty optional ends the run here without a message; an empty list goes on and is
        // reported by the check on r.values below.
        const std::optional<QStringList> all = summary_report::allValues(field);
        if (!all) {
            panel->hide();
            return false;
        }
        items = *all;
    } else {
        for (int i = 0; i < degerler->count(); ++i)
            items << degerler->item(i)->text();
    }
    // valueOf may find nothing for a text; such an item is left out and the rest still go into the
    // report.
    for (const QString &item : std::as_const(items))
        if (const std::optional<summary_report::Value> v = summary_report::valueOf(field, item))
            r.values << *v;
    if (r.values.isEmpty()) {
        panel->hide();
        prompt::messageBox(kDikkat, QStringLiteral("\r\nSeçtiğiniz alana ait, gruplama yapılabilecek kayıt bulunamadı !"),
                           prompt::Icon::Warning);
        return false;
    }
    if (chkTumCariler->isChecked()) {
        const std::optional<QList<summary_report::Account>> all = summary_report::accounts(
            {actKapaliEkleme->isChecked(), actFavori->isChecked(), actGruplar->toolTip()});
        // No result at all and a result without accounts are kept apart: the first ends quietly
        // here, the second gets its own message.
        if (!all) {
            panel->hide();
            return false;
        }
        if (all->isEmpty()) {
            panel->hide();
            prompt::messageBox(kDikkat, QStringLiteral("\r\nCari kartı bulunamadı !"));
            return false;
        }
        r.accounts = *all;
    } else {
        for (int i = 0; i < cariler->count(); ++i)
            r.accounts << summary_report::Account{cariler->item(i)->data(Qt::UserRole).toInt(), cariler->item(i)->text()};
    }
    // "X" may be pressed between accounts.
    r.cancelled = [this] {
        // The build runs on the window's own thread, so a click on "X" is delivered only when
        // events are processed. Without this line m_cancel could not change during the build.
        QCoreApplication::processEvents();
        return m_cancel;
    };
    const std::optional<summary_report::Result> result = summary_report::build(r);
    if (!result) {
        panel->hide();
        return false;
    }
    // A cancelled build still returns a result, so this test has to come after the one for no
    // result and before its rows are used.
    if (result->cancelled) {
        panel->hide();
        prompt::messageBox(QStringLiteral("Özet Rapor"), QStringLiteral("\r\nİşlem iptal edildi !"),
                           prompt::Icon::Warning);
        return false;
    }
    sonuc->setHorizontalHeaderLabels({QStringLiteral("Açıklama"), QStringLiteral("Borç"), QStringLiteral("Alacak"),
                                      QStringLiteral("Bakiye"), QStringLiteral("B/A")});
    // Each row becomes five cells: one text, three amounts, one mark. A row whose amounts flag is
    // off gets empty amount cells, not zeros, and an empty mark.
    for (const summary_report::Row &row : result->rows) {
        QList<QStandardItem *> cells{new QStandardItem(row.text)};
        for (const Money &m : {row.debit, row.credit, row.balance()}) {
            auto *cell = new QStandardItem;
            // The amount is stored as a number under DisplayRole, the role the preview's row
            // source is told to read.
            if (row.amounts)
                cell->setData(m.toDouble(), Qt::DisplayRole);
            cells << cell;
        }
        cells << new QStandardItem(row.amounts ? row.mark() : QString());
        sonuc->appendRow(cells);
    }
    // Hidden before the output step, so the window is usable again once the table is ready.
    panel->hide();
    if (tag == 2) {
        dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
        std::vector<dataexport::Column> columns;
        const QStringList fields = summary_report::rowColumns();
        // Columns are tied to the table by position. Positions 1 to 3 are the amounts and carry
        // the money mask; 0, the text, and 4, the mark, go without one.
        for (int c = 0; c < fields.size(); ++c)
            columns.push_back({c, fields[c], sonuc->headerData(c, Qt::Horizontal).toString(),
                               dataexport::ValueKind::Auto, c >= 1 && c <= 3 ? TLDispMask : QString()});
        dialog->setDataset(sonuc, columns);
        dialog->execute();
        // The dialog comes from the data module and is not owned here, so it is detached from
        // sonuc once the export has ended.
        dialog->clearDataset();
        return true;
    }
    const std::unique_ptr<report::Report> layout = summary_report::layout();
    // The labels are used without a null test, so the layout must contain both "PT" and
    // "TarihAraligi".
    layout->elementAs<report::Label>(QStringLiteral("PT"))->caption = ptCaption;
    layout->elementAs<report::Label>(QStringLiteral("TarihAraligi"))->caption = dateCaption;
    report::ModelRowSource rows(sonuc, summary_report::rowColumns(), Qt::DisplayRole);
    report::preview(layout->layout(rows), this);
    return true;
}

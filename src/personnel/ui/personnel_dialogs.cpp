// The personnel window's dialogs; see personnel_dialogs.h.
#include "personnel/ui/personnel_dialogs.h"

#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/message_lists.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "core/ui/amount_box.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/list_fillers.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/frm_kayittasi.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds the personnel window's dialogs, which hand their answers back through public members. The
// opener sets the inputs first (BTAR and STAR, range, or paymentSn and amount); showEvent then
// clears the outcome flag, and a successful confirmation sets it again just before accept(). After
// closing, that flag tells whether the rest may be used. The review list edits the shared TOTOKAY
// dataset and the cash dialog posts its payment itself, while the remaining dialogs only report
// choices. Both period dialogs rest on PeriodDialog, whose PeriodButton writes a changed range
// straight into the dialog's own dates.
QCheckBox *box(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    b->setChecked(true);
    return b;
}

// A date the dialog cannot do without: an empty box is refused naming it.
DateBox *datePicker(QWidget *parent, const QString &name, const QString &caption)
{
    auto *d = new DateBox(DateRule{.caption = caption, .required = true}, parent);
    d->setObjectName(name);
    return d;
}

const QString kNetCaption = QStringLiteral(
    "Eğer aktif kaydın bu ay için alacağı kalıyor ve geçmişten kalan borcu mevcut ise; mevcut borç miktarından "
    "kalan alacak miktarının düşülmesini istermisiniz?");
const QString kArchiveCaption = QStringLiteral("Devir sonrası işlem gören hareketleri arşivle");

// Tamam and Vazgeç under the content of a period dialog.
QPushButton *finish(QDialog *dialog, QVBoxLayout *layout, bool &result)
{
    // Appends the button row to the end of the layout, so a dialog calls this after adding its
    // other rows.
    auto *ok = namedButton(dialog, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    ok->setDefault(true);
    auto *cancel = namedButton(dialog, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    layout->addLayout(buttonRow({ok, cancel}));
    // The flag is captured by reference and must live as long as the dialog; both callers pass the
    // dialog's own DURUM. It is set before accept(), so code that runs on acceptance already reads
    // true. Vazgeç leaves it as showEvent put it, at false.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, &result] {
        result = true;
        dialog->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    new WindowKeys(dialog, F12Key::Rejects);
    new WindowDrag(dialog, {dialog});
    ApplyStyleWidth(dialog);
    return ok;
}

} // namespace

// --- PeriodButton -----------------------------------------------------------

PeriodButton::PeriodButton(QDialog *dialog, QDate &start, QDate &end)
    : QObject(dialog), m_start(start), m_end(end)
{
    // Made without a caption: refresh() writes the dates once they are known, at the latest when
    // the dialog is shown.
    button = namedButton(dialog, QStringLiteral("Aralik"), QString());
    button->setToolTip(QStringLiteral("tarih aralığını değiştirmek için tıklayınız..."));
    WindowKeys::passOverWithEnter(button);
    connect(button, &QPushButton::clicked, this, &PeriodButton::change);
}

// Reads the dates through the references to the dialog's BTAR and STAR. Code that sets those two
// while the dialog is open has to call this itself, as nothing watches them.
void PeriodButton::refresh()
{
    button->setText(shortDate(m_start) + QStringLiteral(" - ") + shortDate(m_end));
}

// Borrows the two-date dialog with its own captions, starting from the present range. The answer
// arrives in KayitTasiDrm, not in what exec() returns. Without a yes the range stays untouched;
// with one, both dates go through the references into the owning dialog and the caption follows.
void PeriodButton::change()
{
    // The parent is the QDialog given to the constructor, so the cast finds a widget.
    Tfrm_kayittasi dialog(qobject_cast<QWidget *>(parent()));
    dialog.setWindowTitle(QStringLiteral("Tarih Aralığı:"));
    dialog.Label1->setText(QStringLiteral("Başlangıç Tarihi"));
    dialog.Label2->setText(QStringLiteral("Bitiş Tarihi"));
    dialog.SpeedButton1->setText(QStringLiteral("Tamam"));
    dialog.DateTimePicker1->setEnabled(true);
    dialog.DateTimePicker1->setDate(m_start);
    dialog.DateTimePicker2->setDate(m_end);
    dialog.exec();
    if (!KayitTasiDrm)
        return;
    m_start = dialog.DateTimePicker1->date();
    m_end = dialog.DateTimePicker2->date();
    refresh();
}

// --- the period dialogs ------------------------------------------------------

PeriodDialog::PeriodDialog(QWidget *parent) : QDialog(parent)
{
    // The two shared boxes are made here but not laid out: each derived dialog puts them where it
    // wants them. One that left them out of its layout would show them loose in its corner.
    chkHes = box(this, QStringLiteral("chkHes"), kNetCaption);
    chkArsivle = box(this, QStringLiteral("chkArsivle"), kArchiveCaption);
    // BTAR is the start and STAR the end. The button keeps references to them, so the opener may
    // assign both at any time before showing the dialog.
    range = new PeriodButton(this, BTAR, STAR);
}

// A kept dialog still carries the last answer, so DURUM is cleared at each show; otherwise an
// earlier Tamam would count for a dialog that was cancelled this time. The ticks are left alone,
// which is how they last between uses.
void PeriodDialog::showEvent(QShowEvent *event)
{
    DURUM = false;
    range->refresh();
    QDialog::showEvent(event);
}

namespace {
// The button takes the spare width, leaving the label at its natural size.
QHBoxLayout *rangeRow(PeriodDialog *dialog, PeriodButton *range)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("İşlem görecek tarih aralığı :"), dialog));
    row->addWidget(range->button, 1);
    return row;
}
} // namespace

Tpersdevirsecenekler::Tpersdevirsecenekler(QWidget *parent) : PeriodDialog(parent)
{
    setObjectName(QStringLiteral("persdevirsecenekler"));
    setWindowTitle(QStringLiteral("Seçenekler"));
    chkgecmis = box(this, QStringLiteral("chkgecmis"),
                    QStringLiteral("Geçmişten Kalan borç ve alacak bölümlerini işleme tabi tut"));
    chkDevir = box(this, QStringLiteral("chkDevir"), QStringLiteral("Alacakları dağıttıktan sonra devir işlemini yap"));
    // The net and archive boxes belong to the carry-over and are greyed without it. Their ticks
    // survive, so ticking chkDevir again brings the former choice back. No first call is needed:
    // box() ticks chkDevir before this connection, and the other two start enabled.
    connect(chkDevir, &QCheckBox::toggled, this, [this](bool on) {
        chkHes->setEnabled(on);
        chkArsivle->setEnabled(on);
    });
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : {chkgecmis, chkDevir, chkHes, chkArsivle})
        layout->addWidget(w);
    layout->addLayout(rangeRow(this, range));
    Tamam = finish(this, layout, DURUM);
    // In reading order: the shared boxes were made first.
    setTabOrder(chkDevir, chkHes);
    // Each call moves its second widget behind its first, so the chain must be built front to
    // back. Creation order was chkHes, chkArsivle, range button, chkgecmis, chkDevir, Tamam,
    // Vazgeç; after the three calls it is chkgecmis, chkDevir, chkHes, chkArsivle, range button,
    // Tamam, Vazgeç.
    setTabOrder(chkHes, chkArsivle);
    setTabOrder(chkArsivle, range->button);
}

personnel::DistributionOptions Tpersdevirsecenekler::options() const
{
    // Filled by position, so this order has to follow the fields of DistributionOptions. A greyed
    // box still reports its tick: with chkDevir off, the third and fourth values can be true and
    // mean nothing without the second.
    return {chkgecmis->isChecked(), chkDevir->isChecked(), chkHes->isChecked(), chkArsivle->isChecked(),
            {BTAR, STAR}};
}

// Asks about the carry-over alone, so there is no chkDevir here and the two shared boxes stay
// enabled. The opener reads DURUM, the boxes and the dates directly.
Tpers_devir_q::Tpers_devir_q(QWidget *parent) : PeriodDialog(parent)
{
    setObjectName(QStringLiteral("pers_devir_q"));
    setWindowTitle(QStringLiteral("Personel Hareket Devir İşlemleri"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Devir İşlemi yapılacak. İşleme devam edilsin mi?"), this));
    layout->addLayout(rangeRow(this, range));
    layout->addWidget(chkHes);
    layout->addWidget(chkArsivle);
    Tamam = finish(this, layout, DURUM);
}

// --- TPERSONEL_ODEMEGEC -----------------------------------------------------

QStringList paymentTypeList()
{
    // A combo that is never shown is filled and read back, so this list comes from the same filler
    // call as the TURLER box of Tpers2kasa and the two offer the same types.
    QComboBox combo;
    FillwwComboFromTable(&combo, QStringLiteral("odeme_d"), QStringLiteral("TUR"), false);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

TPERSONEL_ODEMEGEC::TPERSONEL_ODEMEGEC(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PERSONEL_ODEMEGEC"));
    setWindowTitle(QStringLiteral("Dağıtılacak ödemeler:"));
    // The dataset belongs to the data module, not to this dialog: the captions and the hidden
    // field set below stay on it after the dialog is gone.
    TOTOKAY = GlobalDataMod->ds(QStringLiteral("TOTOKAY"));
    // The first pair spells out its type so that the bare braces after it can follow. Captions
    // carry Turkish letters and are read as UTF-8; the field names are plain ASCII.
    for (const auto &[field, caption] : {std::pair{"KASATARIHI", "Kasa Tarihi"}, {"ISLEM_TURU", "Kasa işlem Türü"},
                                         {"TUTAR", "Tutar"}, {"TUTAR_TUR", "PT"}, {"ACIKLAMA", "ACIKLAMA"}})
        TOTOKAY->setCaption(QLatin1String(field), QString::fromUtf8(caption));
    TOTOKAY->setFieldVisible(QStringLiteral("SN"), false);
    grid = new EntryGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataset(TOTOKAY);
    IslemTuru = namedButton(this, QStringLiteral("IslemTuru"), QStringLiteral("Kasa işlem Türü"));
    Tutar = namedButton(this, QStringLiteral("Tutar"), QStringLiteral("Ödeme Tutarı"));
    Tutar->setToolTip(QStringLiteral("Eşitlemek için tıklayın..."));
    Dagit = namedButton(this, QStringLiteral("Dagit"), QStringLiteral("Ödemeleri &Dağıt"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("&Vazgeç"));
    SatirSil = namedButton(this, QStringLiteral("SatirSil"), QStringLiteral("Satır &Sil"));
    auto *menu = new QMenu(this);
    // The lambda keeps only the pointer, which stays valid because string literals live as long as
    // the program.
    for (const char *type : {"AVANS", "BAĞKUR", "MAAŞ", "SSK", "İKRAMİYE"})
        menu->addAction(QString::fromUtf8(type), this, [this, type] { setAllTypes(QString::fromUtf8(type)); });
    // With a menu attached, a press opens the menu; the work starts from its actions, so the
    // button has no clicked handler.
    IslemTuru->setMenu(menu);

    auto *layout = new QVBoxLayout(this);
    auto *heads = new QHBoxLayout;
    heads->addWidget(IslemTuru);
    heads->addWidget(Tutar);
    heads->addStretch();
    layout->addLayout(heads);
    layout->addWidget(grid, 1);
    layout->addLayout(buttonRow({Dagit, Vazgec}, SatirSil));
    connect(Dagit, &QPushButton::clicked, this, &TPERSONEL_ODEMEGEC::DagitClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(SatirSil, &QPushButton::clicked, this, &TPERSONEL_ODEMEGEC::SatirSilClick);
    connect(Tutar, &QPushButton::clicked, this, &TPERSONEL_ODEMEGEC::TutarClick);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"the payments to distribute: Vazgeç gives the distribution up"});
    resize(760, 420);
    ApplyStyleWidth(this);
}

// The opener sets range before showing; DagitClick checks the payments against it.
void TPERSONEL_ODEMEGEC::showEvent(QShowEvent *event)
{
    result = false;
    // Closed first, so that a dataset left open by earlier use is opened anew instead of being
    // shown as it was.
    TOTOKAY->close();
    TOTOKAY->open();
    // The type and currency are picked from their lists; the amount is
    // changed for every row at once ("Ödeme Tutarı"), never in a cell.
    const auto listed = [](const QStringList &items) {
        // Code and shown text are the same string, so the column stores exactly what the user
        // picks.
        QList<QPair<QString, QVariant>> codes;
        for (const QString &item : items)
            codes.append({item, item});
        return codes;
    };
    // Set at each show rather than in the constructor, so the type list holds what odeme_d has at
    // that moment.
    grid->setColumns({
        {.field = QStringLiteral("KASATARIHI"), .kind = EntryKind::Date, .required = true},
        {.field = QStringLiteral("ISLEM_TURU"), .kind = EntryKind::Code, .codes = listed(paymentTypeList())},
        {.field = QStringLiteral("TUTAR_TUR"), .kind = EntryKind::Code,
         .codes = listed({TLSymbol, USDSymbol, EURSymbol})},
        {.field = QStringLiteral("ACIKLAMA"), .maxLength = 40},
    });
    TOTOKAY->first();
    QDialog::showEvent(event);
}

// Overwrites the type of every listed payment. An empty list ends it before any question is asked,
// and nothing is written until the user agrees and the grid has settled its row.
void TPERSONEL_ODEMEGEC::setAllTypes(const QString &type)
{
    if (TOTOKAY->isEmpty()
        || prompt::messageDlg(QStringLiteral("\r\nListedeki bütün ödemelerin işlem türü değiştirilecek.\r\n\r\nDevam Edilsin mi?"),
                              prompt::DlgType::Confirmation, prompt::Yes | prompt::No, prompt::No)
               != prompt::Yes)
        return;
    // A row still being edited must be finished before the bulk change, or its pending values
    // could meet rows already rewritten beneath it. If it cannot be settled, nothing is changed.
    if (!grid->settleRow())
        return;
    personnel::setAllDistributionTypes(type);
    // The bulk change is made outside the dataset, so the grid shows the new types only after a
    // refresh.
    TOTOKAY->refresh();
    TOTOKAY->first();
}

// Gives every listed payment the same amount. The number is checked before the confirmation is
// asked, so the user is never asked to approve an unusable one.
void TPERSONEL_ODEMEGEC::TutarClick()
{
    if (TOTOKAY->isEmpty())
        return;
    QString text;
    if (!prompt::inputBox(QStringLiteral("Ödeme Eşitle"),
                          QStringLiteral("Ödenecek Tutarı Giriniz. Rakam girişinde nokta vs.. kullanmayınız."), text))
        return;
    // Read as any typed amount is: exactly, within the range.
    const AmountReading typed = readAmount(text, {.caption = QStringLiteral("Tutar"), .decimals = 2});
    // A reading without a value becomes zero, so the test below refuses an unreadable text, 0 and
    // a negative number such as -5 with one message.
    const Money amount = typed.value.value_or(Money());
    if (!typed.ok || amount <= Money()) {
        prompt::messageDlg(QStringLiteral("\r\nİşlem durduruldu.\r\n\r\nGirilen rakam geçersiz."), prompt::DlgType::Error);
        return;
    }
    if (prompt::messageDlg(QStringLiteral("\r\nListedeki bütün ödeme tutarları değiştirilecek.\r\n\r\nDevam Edilsin mi?"),
                           prompt::DlgType::Confirmation, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    if (!grid->settleRow())
        return;
    personnel::setAllDistributionAmounts(amount);
    TOTOKAY->refresh();
}

// Removes only the row the dataset stands on, after a confirmation; the dialog stays open for
// further changes.
void TPERSONEL_ODEMEGEC::SatirSilClick()
{
    if (TOTOKAY->isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt yok."), prompt::Icon::Warning);
        return;
    }
    if (prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nAktif ödeme listeden silinecek. İşleme devam edilsin mi?"),
                           prompt::Icon::Question, prompt::Yes | prompt::No, prompt::No)
        == prompt::Yes)
        TOTOKAY->remove();
}

// Distributes nothing itself: it checks the list and reports through result. Each refusal leaves
// the dialog open with result still false, so the user can correct the rows and press again.
void TPERSONEL_ODEMEGEC::DagitClick()
{
    if (TOTOKAY->isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt yok."), prompt::Icon::Warning);
        return;
    }
    // Settled before the range check, so that a date just typed into the grid is among those
    // checked.
    if (!grid->settleRow())
        return;
    // Two different answers: no value means the check gave no result, and the distribution is not
    // confirmed; an empty list means no payment lies outside the range.
    const std::optional<QStringList> outside = personnel::distributionRowsOutsideRange(range);
    if (!outside)
        return;
    if (!outside->isEmpty()) {
        // The four texts go into one arg() call, which fills all places in a single pass. Chained
        // calls would treat a "%1" inside a listed payment as another place to fill. The number
        // counts the whole list, whatever part of it is printed.
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nÖdeme tarihi %1 - %2 aralığının dışında kalan ödemeler var (%3):"
                                          "\r\n\r\n%4\r\n\r\nBu ödemelerin tarihini aralığın içine alınız.")
                               .arg(range.start.toString(QStringLiteral("dd.MM.yyyy")),
                                    range.end.toString(QStringLiteral("dd.MM.yyyy")), QString::number(outside->size()),
                                    firstOfList(*outside, QStringLiteral("\r\n"), QStringLiteral("ödeme"))),
                           prompt::Icon::Warning);
        return;
    }
    result = true;
    accept();
}

// --- Tpers2kasa -------------------------------------------------------------

Tpers2kasa::Tpers2kasa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pers2kasa"));
    setWindowTitle(QStringLiteral("Personel"));
    tarih = datePicker(this, QStringLiteral("tarih"), QStringLiteral("Kasa KayIt Tarihi"));
    auto *bugun = namedButton(this, QStringLiteral("Bugun"), QStringLiteral("Bugün"));
    TURLER = new QComboBox(this);
    TURLER->setObjectName(QStringLiteral("TURLER"));
    // Editable, so a type missing from the list can be typed; for that reason KaydetClick reads
    // the text and not the index.
    TURLER->setEditable(true);
    RzEdit5 = new QLineEdit(this);
    RzEdit5->setObjectName(QStringLiteral("RzEdit5"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Kayit Konumu"));
    price_x = new AmountBox({.signAllowed = true}, this);
    price_x->setObjectName(QStringLiteral("price_x"));
    price_x->setToolTip(QStringLiteral("Ödenen Miktar"));
    // Display only. KaydetClick posts the amount member, and showEvent copies that member here.
    price_x->setReadOnly(true);
    Kaydet = namedButton(this, QStringLiteral("Kaydet"), QStringLiteral("Kasaya Kaydet"));
    Kaydet->setToolTip(QStringLiteral("Kısayol : F2"));
    // Enter anywhere but on another button posts; "Bugün" only sets the date.
    Kaydet->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));

    auto *group = new QGroupBox(QStringLiteral("Kasaya Aktarılacak Bilgiler"), this);
    auto *form = new QFormLayout(group);
    auto *day = new QHBoxLayout;
    day->addWidget(tarih, 1);
    day->addWidget(bugun);
    form->addRow(QStringLiteral("Kasa KayIt Tarihi"), day);
    form->addRow(QStringLiteral("Kasa İşlem Türü"), TURLER);
    form->addRow(QStringLiteral("Açıklama"), RzEdit5);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(ComboBox1);
    amountRow->addWidget(price_x, 1);
    form->addRow(amountRow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttonRow({Kaydet, Vazgec}));
    connect(bugun, &QPushButton::clicked, this, [this] { tarih->setDate(Clock::today()); });
    connect(Kaydet, &QPushButton::clicked, this, &Tpers2kasa::KaydetClick);
    // reject() is virtual, so this reaches the class's own override, which goes through TypedWork
    // before the dialog closes.
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // F2 takes the same path as the button, with the same checks.
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &Tpers2kasa::KaydetClick);
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"a transfer to confirm: Enter posts with its default button"});
    new WindowDrag(this, {this, group});
    new TypedWork(this);
    ApplyStyleWidth(this);
}

// paymentSn and amount must be set before the dialog is shown, since the amount is copied into its
// box here. The date and the description keep what they held.
void Tpers2kasa::showEvent(QShowEvent *event)
{
    posted = false;
    // Saved because the list is filled again below; putting the text back also keeps a typed type
    // that the list does not contain.
    const QString type = TURLER->currentText();
    FillwwComboFromTable(TURLER, QStringLiteral("odeme_d"), QStringLiteral("TUR"), false);
    TURLER->setCurrentText(type);
    ComboBox1->clear();
    // The order matters: KaydetClick turns the index straight into an ExpenseColumn, TL 0, USD 1,
    // EUR 2. Reordering the names alone would post to the wrong column.
    for (const QString &name : {TLShortName, USDShortName, EURShortName})
        ComboBox1->addItem(QStringLiteral("Gider ") + name);
    ComboBox1->setCurrentIndex(0);
    price_x->setAmount(amount);
    // The kept dialog opens on its first field, ready for a typed date.
    tarih->setFocus();
    tarih->selectAll();
    QDialog::showEvent(event);
}

// Posts the payment and closes only if that succeeded. After a failure the dialog stays open with
// its entries, and posted remains false.
void Tpers2kasa::KaydetClick()
{
    // Comes before any box is read, so that text still being typed is taken or refused first.
    if (!acceptTypedValues(this))
        return;
    const auto column = static_cast<personnel::ExpenseColumn>(ComboBox1->currentIndex());
    if (!personnel::postPaymentToCash(paymentSn, {tarih->date(), CleanSqlText(TURLER->currentText()),
                                                  RzEdit5->text(), column, amount}))
        return;
    posted = true;
    accept();
}

// --- Tpersonel_t_aralik -----------------------------------------------------

Tpersonel_t_aralik::Tpersonel_t_aralik(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("personel_t_aralik"));
    setWindowTitle(QStringLiteral("Tarih Araligi Belirleyin"));
    BA = datePicker(this, QStringLiteral("BA"), QStringLiteral("Başlangıç Tarihi"));
    BI = datePicker(this, QStringLiteral("BI"), QStringLiteral("Bitiş Tarihi"));
    // Made empty, and nothing in this class fills it: the opener adds checkable items. With none
    // ticked, TamamClick refuses.
    sec = new QListWidget(this);
    sec->setObjectName(QStringLiteral("sec"));
    auto *types = new QGroupBox(QStringLiteral("HESAPLANACAK TÜRLER"), this);
    (new QVBoxLayout(types))->addWidget(sec);
    auto *secx = new QGroupBox(QStringLiteral("İşlem Türü"), this);
    // Both radio buttons have secx as parent, which makes them exclude each other. showEvent does
    // not touch them, so the last choice stays.
    tumKayitlar = new QRadioButton(QStringLiteral("Tüm Kayıtlar"), secx);
    aktifKayit = new QRadioButton(QStringLiteral("Aktif Kayıt"), secx);
    aktifKayit->setChecked(true);
    auto *radios = new QHBoxLayout(secx);
    radios->addWidget(tumKayitlar);
    radios->addWidget(aktifKayit);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), BA);
    form->addRow(QStringLiteral("Bitiş Tarihi"), BI);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(types, 1);
    layout->addWidget(secx);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    auto *cancel = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    layout->addLayout(buttonRow({Tamam, cancel}));
    connect(Tamam, &QPushButton::clicked, this, &Tpersonel_t_aralik::TamamClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The types are ticked before the days: Enter in the end date confirms.
    WindowKeys::keepEnterIn(BI, "the last box: Enter confirms the range");
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
    new WindowDrag(this, {this});
    ApplyStyleWidth(this);
}

// Both days return to today at each show, unlike the ticked types and the radio choice, which are
// kept. The start day is focused and selected, so typing replaces it.
void Tpersonel_t_aralik::showEvent(QShowEvent *event)
{
    result = false;
    BA->setDate(Clock::today());
    BI->setDate(Clock::today());
    BA->setFocus();
    BA->selectAll();
    QDialog::showEvent(event);
}

// Returns the captions in list order. An item that was given no check state counts as not ticked.
QStringList Tpersonel_t_aralik::ticked() const
{
    QStringList types;
    for (int i = 0; i < sec->count(); ++i)
        if (sec->item(i)->checkState() == Qt::Checked)
            types << sec->item(i)->text();
    return types;
}

void Tpersonel_t_aralik::TamamClick()
{
    if (!acceptTypedValues(this))
        return;
    // The same day in both boxes is a valid range of one day: 05.03 to 05.03 passes, 05.03 to
    // 04.03 is refused.
    if (BI->date() < BA->date()) {
        prompt::messageDlg(QStringLiteral("BAŞLANGIÇ TARİHİ BİTİŞ TARİHİNDEN BÜYÜK OLAMAZ."), prompt::DlgType::Warning);
        return;
    }
    if (ticked().isEmpty()) {
        prompt::messageDlg(QStringLiteral("HİÇBİR TÜR SEÇMEMİŞSİNİZ."), prompt::DlgType::Warning);
        return;
    }
    result = true;
    accept();
}

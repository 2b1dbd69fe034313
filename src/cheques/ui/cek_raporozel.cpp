// The custom cheque report's dialog; see cek_raporozel.h.
#include "cheques/ui/cek_raporozel.h"

#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/list_fillers.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using cheques::Kind;

namespace {

// Serves the "+" and "-" buttons that checkList puts beside a list.
void checkAll(QListWidget *list, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Gives the items their check boxes, all empty. A list item draws no box until it has a check
// state, so setting Unchecked is what makes it appear. It works on the items present now, so call
// it again after each refill; earlier ticks are lost.
void makeCheckable(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setFlags(list->item(i)->flags() | Qt::ItemIsUserCheckable);
        list->item(i)->setCheckState(Qt::Unchecked);
    }
}

// The ticked items' texts in list order; empty when nothing is ticked.
QStringList checked(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            names << list->item(i)->text();
    return names;
}

// Replaces the items and ticks just the first, so a list of three names starts with one chosen. An
// empty list stays without a tick.
void setItems(QListWidget *list, const QStringList &items)
{
    list->clear();
    list->addItems(items);
    makeCheckable(list);
    if (list->count() > 0)
        list->item(0)->setCheckState(Qt::Checked);
}

// A check list with its two buttons beside it.
QGroupBox *checkList(QWidget *parent, const QString &title, const QString &name, QListWidget *&list)
{
    auto *box = new QGroupBox(title, parent);
    // Stored through the reference, so the caller's member is valid only after this call; the
    // constructor fills PARATUR after its box is built for that reason.
    list = new QListWidget(box);
    list->setObjectName(name);
    auto *all = namedButton(box, name + QStringLiteral("_hepsi"), QStringLiteral("+"));
    all->setToolTip(QStringLiteral("Tümünü seç"));
    auto *none = namedButton(box, name + QStringLiteral("_hicbiri"), QStringLiteral("-"));
    none->setToolTip(QStringLiteral("Tüm seçimi kaldir"));
    // The click handlers hold their own copy of the pointer and don't depend on the caller's
    // variable.
    QListWidget *l = list;
    QObject::connect(all, &QPushButton::clicked, box, [l] { checkAll(l, true); });
    QObject::connect(none, &QPushButton::clicked, box, [l] { checkAll(l, false); });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    return box;
}

} // namespace

// Builds one dialog for both kinds: the kind picks the object name, the captions and the sort
// fields. The state and party lists stay empty here and are filled in showEvent.
ChequeCustomReport::ChequeCustomReport(Kind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    const bool firm = kind == Kind::Firm;
    setObjectName(firm ? QStringLiteral("firma_raporozel") : QStringLiteral("musteri_raporozel"));
    setWindowTitle(firm ? QStringLiteral("Firma Çek Raporu") : QStringLiteral("Müsteri Çek Raporu"));
    setModal(true);

    chkTarih = new QCheckBox(firm ? QStringLiteral("Raporlanacak Tarih Araligi") : QStringLiteral("Raporlanacak Tarih Aralığı"),
                             this);
    chkTarih->setObjectName(QStringLiteral("chkTarih"));
    chkTarih->setChecked(true);
    SECX2 = new QComboBox(this);
    SECX2->setObjectName(QStringLiteral("SECX2"));
    // The row order matters: choices() takes row 1 as the record date and row 0 as the due date.
    SECX2->addItems({QStringLiteral("Vade Tarihi"), firm ? QStringLiteral("Kayit Tarihi") : QStringLiteral("Kayıt Tarihi")});
    BA = namedDateBox(this, QStringLiteral("BA"),
                      requiredDate(firm ? QStringLiteral("Baslangiç tarihi") : QStringLiteral("Başlangıç tarihi")));
    BI = namedDateBox(this, QStringLiteral("BI"), requiredDate(firm ? QStringLiteral("Bitis tarihi") : QStringLiteral("Bitiş tarihi")));
    auto *dates = new QFormLayout;
    dates->addRow(firm ? QStringLiteral("Sorgulanacak Tarih Alani") : QStringLiteral("Sorgulanacak Tarih Alanı"), SECX2);
    dates->addRow(firm ? QStringLiteral("Baslangiç tarihi") : QStringLiteral("Başlangıç tarihi"), BA);
    dates->addRow(firm ? QStringLiteral("Bitis tarihi") : QStringLiteral("Bitiş tarihi"), BI);
    // chkTarih was ticked before this connection, so no signal came for it; the three controls are
    // enabled by default, which agrees with the tick.
    connect(chkTarih, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : std::initializer_list<QWidget *>{BA, BI, SECX2})
            w->setEnabled(on);
    });

    SECX1 = new QComboBox(this);
    SECX1->setObjectName(QStringLiteral("SECX1"));
    // choices() casts the row number to cheque_reports::Output, so these rows must keep the order
    // of that enum: "1. Rapor" is 0, "2.Rapor" 1 and "Export" 2.
    SECX1->addItems({QStringLiteral("1. Rapor"), QStringLiteral("2.Rapor"), QStringLiteral("Export")});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The chosen row goes to the report as a bare index, so its meaning rests on the order
    // sortItems gives for this kind.
    ComboBox1->addItems(cheque_reports::sortItems(kind));
    auto *order = new QGroupBox(QStringLiteral("Siralama Şekli"), this);
    artan = new QRadioButton(QStringLiteral("A - Z"), order);
    artan->setObjectName(QStringLiteral("artan"));
    // Both radio buttons have the same parent, so Qt unticks one when the other is ticked, and
    // choices() needs to read only azalan.
    artan->setChecked(true);
    azalan = new QRadioButton(QStringLiteral("Z - A"), order);
    azalan->setObjectName(QStringLiteral("azalan"));
    auto *orderLayout = new QHBoxLayout(order);
    orderLayout->addWidget(artan);
    orderLayout->addWidget(azalan);
    Edit1 = new QLineEdit(QStringLiteral("FIRMA ÇEK RAPORU"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Rapor Türü"), SECX1);
    form->addRow(QStringLiteral("Siralanacak Alan :"), ComboBox1);
    form->addRow(order);
    form->addRow(firm ? QStringLiteral("Rapor Başlığı :") : QStringLiteral("Rapor Başlığı"), Edit1);

    auto *lists = new QGridLayout;
    lists->addWidget(checkList(this, QStringLiteral("Raporlanacak Türler"), QStringLiteral("secim"), secim), 0, 0);
    lists->addWidget(checkList(this, firm ? QStringLiteral("Raporlanacak Bankalar") : QStringLiteral("Raporlanacak Müsteriler"),
                               QStringLiteral("secim2"), secim2),
                     0, 1);
    lists->addWidget(checkList(this, QStringLiteral("Para Türü :"), QStringLiteral("PARATUR"), PARATUR), 1, 0);
    lists->addLayout(form, 1, 1);
    // Built-in names, kept for as long as showEvent gets no list from fileCurrencyNames.
    setItems(PARATUR, cheque_reports::currencyNames());

    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    connect(Tamam, &QPushButton::clicked, this, &ChequeCustomReport::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chkTarih);
    layout->addLayout(dates);
    layout->addLayout(lists, 1);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
    new WindowDrag(this, {this});
    resize(620, 520);
    // Names the same right, Repx, that TamamClick and runCustomReport test for themselves.
    declareRights(this, {{"Tamam", &Rights_cek, &ModuleRights::Repx}});
}

// Refreshes what depends on the day or on the tables, before the base class handles the event. The
// sort field also goes back to its first row, while the A - Z or Z - A choice stays.
void ChequeCustomReport::showEvent(QShowEvent *event)
{
    // Without a value, PARATUR keeps its items and ticks. With one, the items are replaced and the
    // tick returns to the first; an empty list leaves PARATUR empty, which TamamClick reports.
    if (const std::optional<QStringList> names = cheques::fileCurrencyNames())
        setItems(PARATUR, *names);
    ComboBox1->setCurrentIndex(0);
    BA->setDate(Clock::today());
    BI->setDate(Clock::today());
    const bool firm = m_kind == Kind::Firm;
    FillItemsFromTable(secim, cheques::book(m_kind).stateTable, QStringLiteral("CEK_ADI"));
    // The second list holds bank names for the firm's cheques and holders' names for the
    // customers'.
    FillItemsFromTable(secim2, firm ? QStringLiteral("Firma_Banka_Bilgileri") : QStringLiteral("musteri_bilgileri"),
                       firm ? QStringLiteral("BANKA_ADI") : QStringLiteral("ADI_SOYADI"));
    // Has to follow the fills, since it reaches only items already in the lists. Both start with
    // nothing ticked, and TamamClick lets that pass, so choices() may carry empty states and
    // parties.
    makeCheckable(secim);
    makeCheckable(secim2);
    QDialog::showEvent(event);
}

// Each failed check returns without accept(), so the dialog stays open with the choices as they
// were.
void ChequeCustomReport::TamamClick()
{
    if (!Rights_cek.Repx)
        return;
    // Comes before the dates are compared, so that the comparison works on accepted values.
    if (!acceptTypedValues(this))
        return;
    // Equal days pass, as with the default of today in both boxes; an end one day before the start
    // is stopped.
    if (BI->date() < BA->date()) {
        prompt::messageDlg(QStringLiteral("\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."), prompt::DlgType::Warning);
        return;
    }
    // Kept apart from the next check, whose message asks for a choice that an empty list cannot
    // offer.
    if (PARATUR->count() == 0) {
        PARATUR->setFocus();
        prompt::messageBox(QStringLiteral("Dikkay"), QStringLiteral("\r\nTanımlı para türü yok !"), prompt::Icon::Warning);
        return;
    }
    if (checked(PARATUR).isEmpty()) {
        PARATUR->setFocus();
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nEn az bir para türü seçiniz !"), prompt::Icon::Warning);
        return;
    }
    accept();
}

// Reads the controls as they stand and checks nothing; the checks are TamamClick's. Lists are
// passed as item texts, not rows. The dates are filled in even when range is false.
cheque_reports::Custom ChequeCustomReport::choices() const
{
    return {.states = checked(secim),
            .parties = checked(secim2),
            .currencies = checked(PARATUR),
            .range = chkTarih->isChecked(),
            .recordDate = SECX2->currentIndex() == 1,
            .start = BA->date(),
            .end = BI->date(),
            .sortIndex = ComboBox1->currentIndex(),
            .descending = azalan->isChecked(),
            .title = Edit1->text(),
            .output = cheque_reports::Output(SECX1->currentIndex())};
}

// Tests the right before exec(), so without it the dialog never opens. After "Tamam" the dialog is
// hidden but its controls still hold their values, which choices() then reads.
void ChequeCustomReport::runCustomReport()
{
    if (!Rights_cek.Repx || exec() != QDialog::Accepted)
        return;
    const std::optional<cheque_reports::CustomResult> result = cheque_reports::customReport(m_kind, choices());
    if (!result)
        return;
    // A document goes to the preview, and the export rows are used only when there is none. The
    // preview gets this dialog's parent, as the dialog itself has already closed.
    if (result->document) {
        report::preview(*result->document, parentWidget());
        return;
    }
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(result->exportRows, dataexport::allColumns(*result->exportRows));
    dialog->execute();
    // Closed only after execute() returns, so the rows are open while the export dialog runs.
    result->exportRows->close();
}

// The stock movement filter builder; see frm_stok_hareket_sorgula.h.
#include "stock/ui/frm_stok_hareket_sorgula.h"

#include "core/ui/dialog_parts.h"
#include "core/ui/list_fillers.h"
#include "core/ui/typed_work.h"
#include "core/ui/value_picker.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"
#include "stock/movement_filter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds a filter for stock movements out of conditions that are added one at a time as lines of
// text. The caller runs reset() to load the fields; SorguEkleClick then turns the chosen field,
// the two criteria and the Ve/Veya choice into a line, and SorguCalistirClick joins the lines into
// _SQL_WHERE_. sorgu_alanlar shows captions while the hidden sorgu_alanlarX holds the column names
// at the same indexes, so the two must stay in step. fdrm becomes true only when a filter is
// ready.
Tstok_hareket_sorgula::Tstok_hareket_sorgula(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("stok_hareket_sorgula"));
    setWindowTitle(QStringLiteral("Stok Hareketi Filtreleme Sistemi"));
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    sorgu_alanlar = combo("sorgu_alanlar");
    sorgu_alanlarX = combo("sorgu_alanlarX");
    sorgu_alanlarX->hide();
    OLCUT1 = combo("OLCUT1");
    OLCUT2 = combo("OLCUT2");
    for (QComboBox *c : {OLCUT1, OLCUT2})
        c->addItems(movement_filter::operators());
    SART1 = new QLineEdit(this);
    SART1->setObjectName(QStringLiteral("SART1"));
    SART2 = new QLineEdit(this);
    SART2->setObjectName(QStringLiteral("SART2"));
    Sec1 = namedButton(this, QStringLiteral("Sec1"), QStringLiteral("..."));
    Sec2 = namedButton(this, QStringLiteral("Sec2"), QStringLiteral("..."));
    Ve = new QRadioButton(QStringLiteral("Ve"), this);
    Ve->setChecked(true);
    Veya = new QRadioButton(QStringLiteral("Veya"), this);
    kosullar_listesi = new QListWidget(this);
    kosullar_listesi->setObjectName(QStringLiteral("kosullar_listesi"));
    ComboBox1 = combo("ComboBox1");
    SorguEkle = namedButton(this, QStringLiteral("SorguEkle"), QStringLiteral("Sorgu Ekle"));
    SorguSil = namedButton(this, QStringLiteral("SorguSil"), QStringLiteral("Sorgu Sil"));
    SorguCalistir = namedButton(this, QStringLiteral("SorguCalistir"), QStringLiteral("Sorgu Çalıştır"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    for (QPushButton *b : {Sec1, Sec2, SorguEkle, SorguSil, SorguCalistir, Vazgec})
        b->setAutoDefault(false);

    auto *field = new QGroupBox(QStringLiteral("Sorgulama Alanı"), this);
    (new QVBoxLayout(field))->addWidget(sorgu_alanlar);
    auto *criteria = new QGroupBox(QStringLiteral("Süzme Ölçütü ve Bilgi"), this);
    auto *grid = new QGridLayout(criteria);
    grid->addWidget(OLCUT1, 0, 0);
    grid->addWidget(SART1, 0, 1);
    grid->addWidget(Sec1, 0, 2);
    auto *join = new QHBoxLayout;
    join->addWidget(Ve);
    join->addWidget(Veya);
    join->addStretch();
    grid->addLayout(join, 1, 0, 1, 3);
    grid->addWidget(OLCUT2, 2, 0);
    grid->addWidget(SART2, 2, 1);
    grid->addWidget(Sec2, 2, 2);
    auto *sort = new QGroupBox(QStringLiteral("Sıralama Alanı"), this);
    (new QVBoxLayout(sort))->addWidget(ComboBox1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(field);
    layout->addWidget(criteria);
    layout->addWidget(new QLabel(QStringLiteral("İŞLETİLECEK KOŞULLAR :"), this));
    layout->addWidget(kosullar_listesi, 1);
    layout->addWidget(sort);
    layout->addLayout(buttonRow({SorguEkle, SorguSil, SorguCalistir, Vazgec}));

    connect(SorguEkle, &QPushButton::clicked, this, &Tstok_hareket_sorgula::SorguEkleClick);
    connect(SorguSil, &QPushButton::clicked, this, &Tstok_hareket_sorgula::SorguSilClick);
    connect(kosullar_listesi, &QListWidget::itemDoubleClicked, this, &Tstok_hareket_sorgula::SorguSilClick);
    connect(SorguCalistir, &QPushButton::clicked, this, &Tstok_hareket_sorgula::SorguCalistirClick);
    connect(Vazgec, &QPushButton::clicked, this, [this] {
        // Cleared here too, so a cancelled run is never taken for a finished filter.
        fdrm = false;
        reject();
    });
    connect(Sec1, &QPushButton::clicked, this, [this] { pickValue(SART1); });
    connect(Sec2, &QPushButton::clicked, this, [this] { pickValue(SART2); });
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a filter's choices"});
    new WindowDrag(this, {this});
    resize(520, 520);
}

// captions and columns must have the same order and length, since a field is found in both by one
// index. At least two fields are expected, as the second is the one selected at the start.
void Tstok_hareket_sorgula::reset(const QStringList &captions, const QStringList &columns)
{
    sorgu_alanlar->clear();
    sorgu_alanlar->addItems(captions);
    sorgu_alanlarX->clear();
    sorgu_alanlarX->addItems(columns);
    ComboBox1->clear();
    // The blank entry stands for no sort field and shifts the captions by one against the columns.
    ComboBox1->addItem(QStringLiteral(" "));
    ComboBox1->addItems(captions);
    sorgu_alanlar->setCurrentIndex(1);
    sorgu_alanlarX->setCurrentIndex(1);
    ComboBox1->setCurrentIndex(0);
    OLCUT1->setCurrentIndex(1);
    OLCUT2->setCurrentIndex(0);
    Ve->setChecked(true);
    SART1->clear();
    SART2->clear();
    kosullar_listesi->clear();
}

void Tstok_hareket_sorgula::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the flag is reset at a show, so leaving the window by any way other than running the
    // filter gives the caller false.
    fdrm = false;
    SART1->setFocus();
}

void Tstok_hareket_sorgula::SorguEkleClick()
{
    // The hidden box is brought to the same index before its text is read; otherwise the condition
    // would name the column of an earlier choice.
    sorgu_alanlarX->setCurrentIndex(sorgu_alanlar->currentIndex());
    QString message;
    const QString item = movement_filter::listItem(sorgu_alanlarX->currentText(), {OLCUT1->currentIndex(), SART1->text()},
                                                   {OLCUT2->currentIndex(), SART2->text()}, Veya->isChecked(), &message);
    // An empty text means the condition was refused, and message holds the reason. The boxes keep
    // what was typed, so it can be corrected.
    if (item.isEmpty()) {
        prompt::messageDlg(message, prompt::DlgType::Warning);
        return;
    }
    kosullar_listesi->addItem(item);
    // The values are emptied for the next condition, while the field, the operators and Ve/Veya
    // stay as chosen.
    SART1->clear();
    SART2->clear();
    OLCUT1->setFocus();
}

// Serves both the button and a double click on a condition.
void Tstok_hareket_sorgula::SorguSilClick()
{
    RemoveChosenCondition(kosullar_listesi);
}

void Tstok_hareket_sorgula::SorguCalistirClick()
{
    QStringList columns;
    for (int i = 0; i < sorgu_alanlarX->count(); ++i)
        columns << sorgu_alanlarX->itemText(i);
    // The index passed on still counts the blank: 0 is no field, and 3 is the caption that belongs
    // to columns[2]. This is set before the check for conditions, so _ORDER_BY_ can change even
    // when the run stops below; callers go by fdrm.
    _ORDER_BY_ = movement_filter::orderText(ComboBox1->currentIndex(), columns);
    // At least one condition is required, so a sort field alone does not finish the dialog.
    if (kosullar_listesi->count() == 0) {
        prompt::messageDlg(QStringLiteral("\r\nHiçbir koşul belirtilmemiş.\r\nkoşul ekle komutunu kullanarak seçtiğiniz "
                                          "koşulları listeye ekleyin."),
                           prompt::DlgType::Warning);
        return;
    }
    QStringList items;
    for (int i = 0; i < kosullar_listesi->count(); ++i)
        items << kosullar_listesi->item(i)->text();
    _SQL_WHERE_ = movement_filter::whereText(items);
    // The flag is raised after both texts are in place and before accept() hands control back to
    // the modal caller.
    fdrm = true;
    accept();
}

// Offers a list of values for the chosen field and puts the picked one into the given box. The
// list is found by the field's position, so the captions passed to reset() must follow the order
// valueListStatement() counts in.
void Tstok_hareket_sorgula::pickValue(QLineEdit *box)
{
    // Quantities, prices, totals and dates offer no list.
    const QString sql = movement_filter::valueListStatement(sorgu_alanlar->currentIndex());
    if (sql.isEmpty()) {
        box->clear();
        return;
    }
    // Cancelling the list leaves the box's text unchanged.
    if (const std::optional<QString> value = pickListedValue(sql))
        box->setText(*value);
}

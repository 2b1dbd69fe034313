// The query wizard; see frm_sorgu_sihirbazi.h.
#include "accounts/ui/frm_sorgu_sihirbazi.h"

#include "accounts/query_wizard.h"
#include "accounts/ui/movement_grid.h"
#include "core/builtin_files.h"
#include "core/contracts/core_windows.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/ui/shown_item.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace {

// Builds a WHERE text from conditions added one at a time. Choosing a field fills the operator and
// value boxes for it; sorguEkle has query_wizard::build turn them into a condition, whose readable
// text is listed in kosullar while its SQL travels in the same item's user data. sorguCalistir
// joins those pieces into txsql and sets drm, which tells the caller that there is a query to use.
// Each show resets these two results but keeps the listed conditions, so a kept wizard can be
// opened again and extended.
const QString kDikkat = QStringLiteral("Dikkat");

// The caption is what the user sees; the value goes into the item's user data, where criterionOf
// reads it back.
void fill(QComboBox *box, const QList<query_wizard::Choice> &choices)
{
    box->clear();
    for (const query_wizard::Choice &c : choices)
        box->addItem(c.caption, c.value);
}

// Reads the id that addField stored. With no field chosen it is empty, and build() is left to
// judge that.
QString typedId(const QListWidget *fields)
{
    const QListWidgetItem *item = fields->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// The chosen item and its code when the box shows an item ("borç" is "BORÇ").
query_wizard::Criterion criterionOf(const QComboBox *op, const QComboBox *value)
{
    // Text that matches no item is passed as typed with an invalid QVariant: a typed 1500 gives
    // the operator, "1500" and no code.
    const int index = shownItem(value);
    if (index < 0)
        return {op->currentData().toInt(), value->currentText(), QVariant()};
    return {op->currentData().toInt(), value->itemText(index), value->itemData(index)};
}

} // namespace

Tsorgu_sihirbazi::Tsorgu_sihirbazi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sorgu_sihirbazi"));
    setWindowTitle(QStringLiteral("Sorgu Sihirbazı"));
    alanlar = new QListWidget(this);
    alanlar->setObjectName(QStringLiteral("alanlar"));
    islem1 = new QComboBox(this);
    islem2 = new QComboBox(this);
    deger1 = new QComboBox(this);
    deger2 = new QComboBox(this);
    // Values may be typed freely, and NoInsert keeps Enter from adding the typed text to the list
    // of choices.
    for (QComboBox *c : {deger1, deger2}) {
        c->setEditable(true);
        c->setMaxVisibleItems(20);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    islem1->setObjectName(QStringLiteral("islem1"));
    islem2->setObjectName(QStringLiteral("islem2"));
    deger1->setObjectName(QStringLiteral("deger1"));
    deger2->setObjectName(QStringLiteral("deger2"));
    fill(islem1, query_wizard::operators(QStringLiteral("-1")));
    fill(islem2, query_wizard::operators(QStringLiteral("-1")));
    ve = new QRadioButton(QStringLiteral("Ve"), this);
    veya = new QRadioButton(QStringLiteral("Veya"), this);
    ve->setChecked(true);
    kosullar = new QListWidget(this);
    kosullar->setObjectName(QStringLiteral("kosullar"));

    // Takes members without parameters only, which is why sablon(int) is connected through lambdas
    // below.
    auto button = [this](const QString &text, void (Tsorgu_sihirbazi::*run)()) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    QPushButton *ekle = button(QStringLiteral("Sorgu Ekle"), &Tsorgu_sihirbazi::sorguEkle);
    ekle->setToolTip(QStringLiteral("Sorgu Ekle [F1]"));
    QPushButton *sil = button(QStringLiteral("Sorgu Sil"), &Tsorgu_sihirbazi::sorguSil);
    auto *sablonButton = new QPushButton(QStringLiteral("Şablon"), this);
    auto *sablonlar = new QMenu(sablonButton);
    connect(sablonlar->addAction(QStringLiteral("Borçlu Kayıtlar")), &QAction::triggered, this, [this] { sablon(1); });
    connect(sablonlar->addAction(QStringLiteral("Alacaklı Kayılar")), &QAction::triggered, this, [this] { sablon(2); });
    sablonButton->setMenu(sablonlar);
    QPushButton *yardim = new QPushButton(QStringLiteral("?"), this);
    yardim->setObjectName(QStringLiteral("btnYardim"));
    yardim->setAutoDefault(false);
    connect(yardim, &QPushButton::clicked, this, [] {
        auto *help = WindowRegistry::instance().autoCreated(keys::Tkasa_yardim_f);
        if (!help)
            return;
        help->Memo1->setPlainText(
            ReadTaggedBlock(QStringLiteral("<y2>"), QStringLiteral("</y2>"), QStringLiteral("helpmsg.txt")));
        help->show();
    });
    QPushButton *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton *yeni = button(QStringLiteral("Yeni Sorgu"), &Tsorgu_sihirbazi::yeniSorgu);
    QPushButton *calistir = button(QStringLiteral("Sorgu Çalıştır"), &Tsorgu_sihirbazi::sorguCalistir);
    // The action is found again by its object name on the next line, so the two strings have to
    // agree.
    windowAction(this, QStringLiteral("actSorguEkle"), {}, Qt::Key_F1);
    connect(findChild<QAction *>(QStringLiteral("actSorguEkle")), &QAction::triggered, this,
            &Tsorgu_sihirbazi::sorguEkle);

    connect(alanlar, &QListWidget::currentRowChanged, this, &Tsorgu_sihirbazi::alanSecildi);
    // activated comes only from the user's own choice, so the setCurrentIndex calls in
    // alanSecildi, sorguEkle and yeniSorgu do not move the focus.
    connect(islem1, &QComboBox::activated, deger1, [this] { deger1->setFocus(); });
    connect(islem2, &QComboBox::activated, deger2, [this] { deger2->setFocus(); });
    // Deleting an item also takes it out of the list, SQL included. Unlike sorguSil, this asks
    // nothing.
    connect(kosullar, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { delete item; });

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Sorgulama Alanı"), this), 0, 0);
    grid->addWidget(alanlar, 1, 0, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("Süzme Ölçütü ve Bilgi"), this), 0, 1, 1, 2);
    grid->addWidget(islem1, 1, 1);
    grid->addWidget(deger1, 1, 2);
    grid->addWidget(ve, 2, 1);
    grid->addWidget(veya, 2, 2);
    grid->addWidget(islem2, 3, 1);
    grid->addWidget(deger2, 3, 2);
    grid->addWidget(ekle, 4, 1);
    grid->addWidget(sil, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("İŞLETİLECEK KOŞULLAR :"), this), 7, 0, 1, 3);
    grid->addWidget(kosullar, 8, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {sablonButton, yardim, yeni, vazgec, calistir})
        buttons->addWidget(b);
    grid->addLayout(buttons, 9, 0, 1, 3);
    new WindowKeys(this, F12Key::Rejects);
}

void Tsorgu_sihirbazi::showEvent(QShowEvent *event)
{
    // Cleared on each show, so a wizard left with Vazgeç reports no query even if an earlier use
    // ran one.
    drm = false;
    txsql.clear();
    QDialog::showEvent(event);
}

void Tsorgu_sihirbazi::addField(const QString &caption, const QString &typedId)
{
    // Naming the list as parent appends the item and hands its ownership to the list. Nothing
    // looks for duplicates, so a field added twice appears twice.
    auto *item = new QListWidgetItem(caption, alanlar);
    item->setData(Qt::UserRole, typedId);
}

void Tsorgu_sihirbazi::alanSecildi()
{
    const QString id = typedId(alanlar);
    fill(deger1, query_wizard::values(id));
    fill(deger2, query_wizard::values(id));
    // Filling an editable box puts its first item into the edit line, so the text is emptied
    // afterwards. The current index stays on that item, which is why criterionOf asks shownItem
    // and not currentIndex.
    deger1->setEditText({});
    deger2->setEditText({});
    fill(islem1, query_wizard::operators(id));
    fill(islem2, query_wizard::operators(id));
    // The first operator box starts on its second entry when there is one: five entries give index
    // 1, a single entry gives 0. islem2 is left on its first entry.
    islem1->setCurrentIndex(islem1->count() > 1 ? 1 : 0);
    deger1->setFocus();
}

void Tsorgu_sihirbazi::sorguEkle()
{
    const QListWidgetItem *field = alanlar->currentItem();
    const query_wizard::Condition c =
        query_wizard::build(typedId(alanlar), field ? field->text() : QString(), criterionOf(islem1, deger1),
                            criterionOf(islem2, deger2), veya->isChecked());
    // The focus goes to the box at fault, found by words in build()'s message and tested in this
    // order; a message with none of them leads to deger2. Rewording those messages therefore
    // changes where the focus lands. The cast gives the branches a common widget type.
    if (!c.error.isEmpty()) {
        prompt::warning(kDikkat, c.error);
        (c.error.contains(QStringLiteral("Alan")) ? static_cast<QWidget *>(alanlar)
         : c.error.contains(QStringLiteral("En az")) ? islem1
         : c.error.contains(QStringLiteral("Birinci")) ? deger1
                                                        : deger2)
            ->setFocus();
        return;
    }
    auto *item = new QListWidgetItem(c.readable, kosullar);
    item->setData(Qt::UserRole, c.sql);
    // The field and the first operator are kept, so another value for the same field can be added
    // at once; the second criterion and the Ve/Veya choice go back to their starting state.
    islem2->setCurrentIndex(0);
    deger1->setEditText({});
    deger2->setEditText({});
    ve->setChecked(true);
    alanlar->setFocus();
}

void Tsorgu_sihirbazi::sorguSil()
{
    QListWidgetItem *item = kosullar->currentItem();
    // With no current line nothing is asked and nothing removed.
    if (item && prompt::question(kDikkat, QStringLiteral("\r\nAktif sorgu satırı temizlenecek.\r\n\r\n"
                                                         "işleme devam edilsin mi?"), prompt::No))
        delete item;
}

void Tsorgu_sihirbazi::yeniSorgu()
{
    // An empty list returns before the question, and in that case the boxes keep what was typed.
    if (kosullar->count() == 0
        || !prompt::question(kDikkat, QStringLiteral("\r\nSorgular temizlenecek.\r\n\r\nişleme devam edilsin mi?"),
                             prompt::No))
        return;
    kosullar->clear();
    deger1->setEditText({});
    deger2->setEditText({});
    islem1->setCurrentIndex(islem1->count() > 1 ? 1 : 0);
    islem2->setCurrentIndex(0);
    alanlar->setFocus();
}

void Tsorgu_sihirbazi::sablon(int side)
{
    const query_wizard::Condition c = query_wizard::sablon(side);
    // A template replaces the listed conditions without asking. It is only listed here: txsql
    // stays as it was until sorguCalistir runs, and more conditions can be added to it first.
    kosullar->clear();
    auto *item = new QListWidgetItem(c.readable, kosullar);
    item->setData(Qt::UserRole, c.sql);
}

void Tsorgu_sihirbazi::sorguCalistir()
{
    if (kosullar->count() == 0) {
        prompt::warning(kDikkat, QStringLiteral("\r\nSorgu belirtilmemiş !"));
        return;
    }
    QStringList parts;
    for (int i = 0; i < kosullar->count(); ++i)
        parts << kosullar->item(i)->data(Qt::UserRole).toString();
    // Every listed condition has to hold. Two parts A and B give "A and B", and a single part is
    // used unchanged. No brackets are added here, so a part containing an "or" has to bring its
    // own.
    txsql = parts.join(QStringLiteral(" and "));
    // Set before accept(), because the caller may read both results as soon as the dialog ends.
    drm = true;
    accept();
}

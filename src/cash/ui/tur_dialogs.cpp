// The transaction-type dialogs; see tur_dialogs.h. Names are cleaned once
// (CleanSqlText) and the cleaned text is both checked and stored.
#include "cash/ui/tur_dialogs.h"

#include "cash/transaction_types.h"
#include "core/sqlformat.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Caps what can be typed in the name fields of both dialogs. It applies before CleanSqlText runs,
// so the stored name is the cleaned form of at most 35 characters.
constexpr int kNameLength = 35;

void warn(const QString &text) { prompt::warning(QStringLiteral("Dikkat"), text); }

const QString kNoName = QStringLiteral("\r\nİşlem Türü Belirtiniz !");

QLineEdit *nameEdit(QWidget *parent, const QString &objectName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setMaxLength(kNameLength);
    return e;
}

// "&Kaydet" (also F2) and "&Vazgeç" (also F12); Enter moves on.
void addButtons(QDialog *d, QVBoxLayout *layout, QPushButton *&kaydet, QPushButton *&vazgec)
{
    // Both buttons come back through references to the dialog's members. Only Vazgeç is connected
    // here; each constructor connects Kaydet to its own KaydetClick afterwards.
    kaydet = namedButton(d, QStringLiteral("Kaydet"), QStringLiteral("&Kaydet"));
    vazgec = namedButton(d, QStringLiteral("Vazgec"), QStringLiteral("&Vazgeç"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then press one instead of moving to the next control.
    kaydet->setAutoDefault(false);
    vazgec->setAutoDefault(false);
    layout->addLayout(buttonRow({kaydet, vazgec}));
    // F2 goes through click(), so it runs the same checks as the mouse.
    QObject::connect(new QShortcut(Qt::Key_F2, d), &QShortcut::activated, kaydet, &QPushButton::click);
    QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
    new WindowKeys(d, F12Key::Rejects, EnterKey::NextControl);
}

} // namespace

Ttur_ekle_degis::Ttur_ekle_degis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tur_ekle_degis"));
    setWindowTitle(QStringLiteral("Kasa İşlem Türü"));
    Edit2 = nameEdit(this, QStringLiteral("Edit2"));
    Edit3 = new QComboBox(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    // The order is fixed by itemOfKind, which gives 1 for income and 2 for expense, and by kind(),
    // which reads item 0 as no side.
    Edit3->addItems({QString(), cash_types::kIncome, cash_types::kExpense});
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("İşlem Türü"), Edit2);
    form->addRow(QStringLiteral("İşlem Cinsi"), Edit3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("* Boş bırakılırsa, tür gelir ve gider olarak kullanılabilir"), this));
    // Has to precede the connect below, because this call creates Kaydet.
    addButtons(this, layout, Kaydet, Vazgec);
    connect(Kaydet, &QPushButton::clicked, this, &Ttur_ekle_degis::KaydetClick);
    resize(360, 140);
    ApplyStyleWidth(this);
}

// Item 0 and no selection (-1) both give an empty text, meaning the type serves for income and
// expense alike.
QString Ttur_ekle_degis::kind() const { return Edit3->currentIndex() > 0 ? Edit3->currentText() : QString(); }

// The match is exact. An empty or unknown stored kind selects item 0, and kind() then returns an
// empty text.
int Ttur_ekle_degis::itemOfKind(const QString &kind)
{
    if (kind == cash_types::kIncome)
        return 1;
    if (kind == cash_types::kExpense)
        return 2;
    return 0;
}

void Ttur_ekle_degis::showEvent(QShowEvent *event)
{
    // Cleared at each showing, so a reused dialog that is cancelled does not report the previous
    // success. m_name is not cleared, so name() is meaningful only while drm is 1.
    drm = 0;
    QDialog::showEvent(event);
    Edit2->setFocus();
}

void Ttur_ekle_degis::KaydetClick()
{
    // Cleaned before the empty check, so that text of which nothing is left after cleaning is
    // refused too.
    m_name = CleanSqlText(Edit2->text());
    if (m_name.isEmpty()) {
        warn(kNoName);
        Edit2->setFocus();
        return;
    }
    // Set before accept(), so that code reacting to the closing dialog already sees it.
    drm = 1;
    accept();
}

Ttur_degistir_genel::Ttur_degistir_genel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tur_degistir_genel"));
    setWindowTitle(QStringLiteral("Tür Değiştir"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    // Keeps the old name out of the tab order; it is there only to be read and compared.
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit2 = nameEdit(this, QStringLiteral("Edit2"));
    CheckBox1 = new QCheckBox(
        QStringLiteral("Değişimi yalnızca kasa verilerinde yap ( işlem türünü değiştirme )"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Mevcut Tür"), Edit1);
    form->addRow(QStringLiteral("Yeni Tür"), Edit2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CheckBox1);
    addButtons(this, layout, Kaydet, Vazgec);
    connect(Kaydet, &QPushButton::clicked, this, &Ttur_degistir_genel::KaydetClick);
    resize(420, 150);
    ApplyStyleWidth(this);
}

void Ttur_degistir_genel::showEvent(QShowEvent *event)
{
    drm = 0;
    QDialog::showEvent(event);
    Edit2->setFocus();
}

void Ttur_degistir_genel::KaydetClick()
{
    // Compared in upper case and without outer spaces, so "Kira " does not count as a new name for
    // "kira". The user stays in the dialog with drm still 0.
    if (TrUpperCase(Edit2->text().trimmed()) == TrUpperCase(Edit1->text())) {
        warn(QStringLiteral("\r\nYeni tür ve Eski tür aynı olamaz !"));
        return;
    }
    m_name = CleanSqlText(Edit2->text());
    if (m_name.isEmpty()) {
        warn(kNoName);
        return;
    }
    drm = 1;
    accept();
}

// The bulk correction window; see frm_kasa_aciklamalarini_duzelt.h. The
// statements are bulk_correction.cpp's; the window lists and asks.
#include "cash/ui/frm_kasa_aciklamalarini_duzelt.h"

#include "cash/bulk_correction.h"
#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/list_search.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

// Shows the values of one cash-book field and has a correction of the chosen value written as soon
// as the user confirms it. Tag picks the field and must be set before the window is shown, because
// showEvent derives the statement, the title and the words of the prompts from it. Both correcting
// buttons take the value on the current row of ACLM_TUR_EDIT, hand it with Tag to bulk_correction
// and refresh the list when that reports success. The dataset comes from the data module, so the
// window opens and closes it but does not delete it.
Tkasa_aciklamalarini_duzelt::Tkasa_aciklamalarini_duzelt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kasa_aciklamalarini_duzelt"));
    ACLM_TUR_EDIT = GlobalDataMod->ds(QStringLiteral("ACLM_TUR_EDIT"));
    Edit1 = new QLineEdit(this);
    Edit1->setToolTip(QStringLiteral("gitmek istediğiniz bilgiyi buraya giriniz"));
    on_aciklama__ = new QTableView(this);
    on_aciklama__->setSelectionBehavior(QAbstractItemView::SelectRows);
    on_aciklama__->setSelectionMode(QAbstractItemView::SingleSelection);
    on_aciklama__->setEditTriggers(QAbstractItemView::NoEditTriggers);
    on_aciklama__->horizontalHeader()->setStretchLastSection(true);
    bindGrid(on_aciklama__, ACLM_TUR_EDIT);
    attachListSearch(Edit1, on_aciklama__, 0);

    Button1 = new QPushButton(QStringLiteral("Düzelt"), this);
    Button2 = new QPushButton(QStringLiteral("Sil"), this);
    Button3 = new QPushButton(QStringLiteral("Çıkış"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {Button1, Button2, Button3}) {
        // A push button in a dialog is auto-default unless told otherwise, so Enter in the search
        // box would press one of them and could start a correction.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Edit1);
    layout->addWidget(on_aciklama__);
    layout->addLayout(buttons);
    resize(520, 460);
    ApplyStyleWidth(this);

    connect(Button1, &QPushButton::clicked, this, &Tkasa_aciklamalarini_duzelt::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tkasa_aciklamalarini_duzelt::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    connect(on_aciklama__, &QTableView::doubleClicked, this, &Tkasa_aciklamalarini_duzelt::Button1Click);
    new QShortcut(Qt::Key_F2, this, [this] { Button1Click(); });
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a list with a search box: each correction is asked for and written at once"});
}

Tkasa_aciklamalarini_duzelt::~Tkasa_aciklamalarini_duzelt()
{
    // The dataset outlives the window, so it is closed here rather than left open with this
    // window's statement.
    ACLM_TUR_EDIT->close();
}

void Tkasa_aciklamalarini_duzelt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyGridSettings(on_aciklama__);
    // Closing comes before the look at Tag: with a value other than 1 or 2 the method returns
    // early, the list stays closed and the isOpen checks stop both buttons.
    ACLM_TUR_EDIT->close();
    if (Tag == 1) {
        setWindowTitle(QStringLiteral("Kasa Açıklamalarını Düzelt"));
        m_word = QStringLiteral("açıklama");
        m_promptWord = QStringLiteral("açıklamayı");
    } else if (Tag == 2) {
        setWindowTitle(QStringLiteral("Kasa İşlem Tür Düzelt"));
        m_word = QStringLiteral("Yapılan İşlem");
        m_promptWord = QStringLiteral("Yapılan İşlem(İşlem Türü)");
    } else {
        return;
    }
    // The statement is set while the dataset is closed and runs anew at each show, so the list
    // reflects what is stored at that moment.
    ACLM_TUR_EDIT->setSql(bulk_correction::listStatement(Tag));
    ACLM_TUR_EDIT->setCaption(QStringLiteral("ACIKLAMA"), QStringLiteral("AÇIKLAMA"));
    ACLM_TUR_EDIT->open();
    Edit1->setFocus();
}

QString Tkasa_aciklamalarini_duzelt::current() const
{
    return ACLM_TUR_EDIT->value(QStringLiteral("ACIKLAMA")).toString();
}

void Tkasa_aciklamalarini_duzelt::Button1Click()
{
    if (!ACLM_TUR_EDIT->isOpen() || ACLM_TUR_EDIT->isEmpty())
        return;
    const QString from = current();
    // The prompt edits this copy in place, so the user starts from the old text. Confirming it
    // unchanged counts as a cancel and writes nothing.
    QString to = from;
    if (!prompt::inputBox(QStringLiteral("Tür Değişim"),
                          QStringLiteral("Yeni ") + m_promptWord
                              + QStringLiteral(" giriniz. İşlem aktif kullanıcı için tüm kasa verilerinde "
                                               "eşleştirilecektir."),
                          to)
        || to == from)
        return;
    // The list is read again only after a successful replace; otherwise the old value stays in
    // view.
    if (bulk_correction::replace(Tag, from, to))
        ACLM_TUR_EDIT->refresh();
}

void Tkasa_aciklamalarini_duzelt::Button2Click()
{
    if (!ACLM_TUR_EDIT->isOpen() || ACLM_TUR_EDIT->isEmpty())
        return;
    const QString text = QStringLiteral("\r\naktif ") + m_word
                         + QStringLiteral(", girilmiş tüm kasa verileri ile eşleştirilecek\r\nve eşit verilerin ")
                         + m_word
                         + QStringLiteral(" bölümü temizlenecek\r\n\r\nişleme devam edilsin mi?\r\n\r\n"
                                          "*** işlem yalnızca aktif kullanıcı için geçerlidir.");
    if (prompt::messageBox(QStringLiteral("Dikkat ! ! !"), text, prompt::Icon::Warning,
                           prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    // current() is read after the question, from the row the list still stands on. Any answer but
    // Yes has already returned by then.
    if (bulk_correction::clear(Tag, current()))
        ACLM_TUR_EDIT->refresh();
}

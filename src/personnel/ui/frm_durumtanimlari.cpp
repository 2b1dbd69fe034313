// The payment-type editor; see frm_durumtanimlari.h.
#include "personnel/ui/frm_durumtanimlari.h"

#include "core/data_modules.h"
#include "core/sqlformat.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "personnel/payment_types.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Lets the user add, rename and delete payment types in a grid over the data module's TTUR
// dataset. The dataset is opened on show and closed in done, so the handlers work on the current
// row of an open dataset. Renaming and deleting first pass protectedType, which refuses the
// built-in types. Adding goes through personnel::addPaymentType instead and then reads the rows
// again.
Tpersonel_durumtanimlari::Tpersonel_durumtanimlari(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("personel_durumtanimlari"));
    setWindowTitle(QStringLiteral("Ödeme Tür Tanımları"));
    TTUR = GlobalDataMod->ds(QStringLiteral("TTUR"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bindGrid(grid, TTUR);
    auto *yeni = namedButton(this, QStringLiteral("Yeni"), QStringLiteral("Yeni"));
    auto *duzenle = namedButton(this, QStringLiteral("Duzenle"), QStringLiteral("Düzenle"));
    auto *sil = namedButton(this, QStringLiteral("Sil"), QStringLiteral("Sil"));
    auto *bilgi = namedButton(this, QStringLiteral("Bilgi"), QStringLiteral("?"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttonRow({yeni, duzenle, sil, bilgi}));
    connect(yeni, &QPushButton::clicked, this, &Tpersonel_durumtanimlari::YeniClick);
    connect(duzenle, &QPushButton::clicked, this, &Tpersonel_durumtanimlari::DuzenleClick);
    connect(sil, &QPushButton::clicked, this, &Tpersonel_durumtanimlari::SilClick);
    connect(bilgi, &QPushButton::clicked, this, &Tpersonel_durumtanimlari::BilgiClick);
    // A double click on a row edits it, under the same checks as the Düzenle button.
    connect(grid, &QTableView::doubleClicked, this, &Tpersonel_durumtanimlari::DuzenleClick);
    new WindowKeys(this, F12Key::Rejects);
    resize(320, 380);
    ApplyStyleWidth(this);
}

void Tpersonel_durumtanimlari::showEvent(QShowEvent *event)
{
    TTUR->setCaption(QStringLiteral("TUR"), QStringLiteral("TANIMLI TÜRLER"));
    // Opened on every show, because done closes it, and before the base class handles the event.
    TTUR->open();
    QDialog::showEvent(event);
}

void Tpersonel_durumtanimlari::done(int result)
{
    // Accepting, rejecting and closing the dialog all end up in done, so the dataset is closed on
    // each of these ways out.
    TTUR->close();
    QDialog::done(result);
}

bool Tpersonel_durumtanimlari::protectedType()
{
    // Shows the warning itself, so that a caller has nothing to do on true but return.
    if (!personnel::isBuiltInType(TTUR->value(QStringLiteral("TUR")).toString()))
        return false;
    prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nAktif tür koruma altında !"), prompt::Icon::Warning);
    return true;
}

void Tpersonel_durumtanimlari::YeniClick()
{
    QString text;
    if (!prompt::inputBox(QStringLiteral("YENİ TÜR TANIMI"), QStringLiteral("YENİ TÜRÜ GİRİN VE TAMAM KOMUTUNU TIKLAYIN"), text))
        return;
    // The row was added outside the dataset, which has to be refreshed before last() can reach it.
    // With another result the list and the current row stay as they were.
    if (personnel::addPaymentType(text) == personnel::AddTypeResult::Added) {
        TTUR->refresh();
        TTUR->last();
    }
}

void Tpersonel_durumtanimlari::DuzenleClick()
{
    // The empty test comes first, so that the type is not looked up without a row.
    if (TTUR->isEmpty() || protectedType())
        return;
    QString text = TTUR->value(QStringLiteral("TUR")).toString();
    if (!prompt::inputBox(QStringLiteral("BİLGİ DÜZENLEME"), QStringLiteral("YENİ BİLGİYİ GİRİN VE TAMAM KOMUTUNU TIKLAYIN"), text))
        return;
    // Cleaning comes before the cut, so the 20 characters are counted on the text that is stored.
    // If the post fails, the edit is given up and the row shows its old value.
    TTUR->setValue(QStringLiteral("TUR"), CleanSqlText(text).left(20));
    if (!TTUR->post())
        TTUR->cancel();
}

void Tpersonel_durumtanimlari::SilClick()
{
    if (TTUR->isEmpty() || protectedType())
        return;
    // No is the default button, so a deletion takes a deliberate Yes.
    if (prompt::messageDlg(QStringLiteral("AKTİF TÜR SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?"), prompt::DlgType::Warning,
                           prompt::Yes | prompt::No, prompt::No)
        == prompt::Yes)
        TTUR->remove();
}

void Tpersonel_durumtanimlari::BilgiClick()
{
    prompt::messageBox(QStringLiteral("Bilgi"),
                       QStringLiteral("\r\nMAAŞ, AVANS, DİĞER KESİNTİLER\r\n\r\nYukarıda belirtilen türler personel "
                                      "toplam maaşından düşülecektir."),
                       prompt::Icon::Information);
}

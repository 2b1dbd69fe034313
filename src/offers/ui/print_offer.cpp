/*
 * Asks who approves an offer and then previews the printout. printOffer() runs Tslc_title modally;
 * the dialog fills its boxes from the stored approver as it shows and writes them back as it
 * closes. Its fdrm flag carries the answer, and the document is built only when that is set.
 */
#include "offers/ui/print_offer.h"

#include "core/contracts/teklif.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/report/document.h"
#include "platform/report/render.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

Tslc_title::Tslc_title(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("slc_title"));
    setWindowTitle(QStringLiteral("Rapor Hazırla"));
    oyas = new QLineEdit(this);
    oyas->setObjectName(QStringLiteral("oyas"));
    oyun = new QLineEdit(this);
    oyun->setObjectName(QStringLiteral("oyun"));
    Tamam = new QPushButton(QStringLiteral("Tamam [F10]"), this);
    Tamam->setObjectName(QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = new QPushButton(QStringLiteral("Vazgeç [F12]"), this);
    Vazgec->setObjectName(QStringLiteral("Vazgec"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Onaylayan Adı Soyadı"), oyas);
    form->addRow(QStringLiteral("Unvanı"), oyun);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Tamam);
    buttons->addWidget(Vazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The flags are set before accept(), so they already hold the answer when the dialog ends and
    // printOffer() reads them.
    connect(Tamam, &QPushButton::clicked, this, [this] {
        fdrm = true;
        sRid_ = 1;
        accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, Tamam, &QPushButton::click);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a printout's titles: nothing is stored"});
}

void Tslc_title::showEvent(QShowEvent *event)
{
    const offers::Approver a = offers::readApprover();
    oyas->setText(a.name);
    oyun->setText(a.title);
    // Cleared at each show, or an earlier Tamam would still count when the dialog is used again
    // and cancelled.
    fdrm = false;
    sRid_ = -1;
    oyas->setFocus();
    QDialog::showEvent(event);
}

// QDialog's accept() and reject() both end in done(), so this one override covers every button and
// key.
void Tslc_title::done(int result)
{
    // Kept whichever way the dialog closes.
    offers::writeApprover({oyas->text(), oyun->text()});
    QDialog::done(result);
}

void printOffer(const offers::OfferPrintout &p, const offers::OfferLines &lines, QWidget *parent)
{
    offers::Approver approver;
    bool confirmed = false;
    // The empty first callback means nothing is prepared beforehand. The second runs after the
    // dialog has ended and copies the answer into locals.
    WindowRegistry::instance().runModal(keys::Tslc_title, {}, [&](QWidget &w, int) {
        if (auto *dialog = qobject_cast<Tslc_title *>(&w)) {
            confirmed = dialog->fdrm;
            approver = {dialog->oyas->text(), dialog->oyun->text()};
        }
    });
    if (!confirmed)
        return;
    report::preview(offers::offerDocument(p, approver, lines), parent);
}

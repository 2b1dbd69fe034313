// The exit dialog; see frm_cikis.h.
#include "core/ui/frm_cikis.h"

#include "core/globals.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Asks whether the program may close and edits the automatic backup settings on the way. Each
// showing takes the switch from Ayarlar.ini and the folder from BackupDir. Both answers end in
// done, which writes the switch, while a picked folder is stored at once by RzButton3Click. AppDir
// is joined to the file name without a separator, so it has to end with a slash.
QString ayarlarIni() { return AppDir + QStringLiteral("Ayarlar.ini"); }
} // namespace

Tcikiss::Tcikiss(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cikiss"));
    setWindowTitle(QStringLiteral("Çıkış"));
    setWindowModality(Qt::ApplicationModal);

    Label1 = new QLabel(QStringLiteral("Program kapatılacak. İşleme devam edilsin mi?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Evet = new QPushButton(QStringLiteral("Evet"), this);
    Evet->setObjectName(QStringLiteral("Evet"));
    Evet->setDefault(true);
    Vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    Vazgec->setObjectName(QStringLiteral("Vazgec"));
    CheckBox1 = new QCheckBox(QStringLiteral("Çıkışta otomatik yedekleme yap."), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Yedekleme konumu ..."));
    SpeedButton1->setArrowType(Qt::DownArrow);
    // Tag is the fold state that SpeedButton1Click reads. It has to agree with the hidden panel,
    // the down arrow and the low height set up in this constructor.
    SpeedButton1->setProperty("Tag", 1);

    AltPanel = new QWidget(this);
    AltPanel->setObjectName(QStringLiteral("AltPanel"));
    Label2 = new QLabel(QStringLiteral("Otomatik yedekleme konumunu belirleyin :"), AltPanel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit12 = new QLineEdit(AltPanel);
    Edit12->setObjectName(QStringLiteral("Edit12"));
    // Read-only, so the folder changes only through the picker, which also stores it.
    Edit12->setReadOnly(true);
    RzButton3 = new QPushButton(QStringLiteral("..."), AltPanel);
    RzButton3->setObjectName(QStringLiteral("RzButton3"));
    RzButton3->setToolTip(QStringLiteral("Otomatik Yedek Dizinini değiştirmek için tıklayın..."));
    // A dialog's push buttons become the default when focused. With that off, Enter does not open
    // the folder picker by way of the dialog's default button.
    RzButton3->setAutoDefault(false);
    RzButton3->setFixedWidth(32);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Evet);
    buttons->addWidget(Vazgec);
    auto *options = new QHBoxLayout;
    options->addWidget(CheckBox1);
    options->addStretch();
    options->addWidget(SpeedButton1);
    auto *folderRow = new QHBoxLayout;
    folderRow->setContentsMargins(0, 0, 0, 0);
    folderRow->addWidget(Edit12);
    folderRow->addWidget(RzButton3);
    auto *lower = new QVBoxLayout(AltPanel);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(Label2);
    lower->addLayout(folderRow);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    layout->addLayout(options);
    layout->addWidget(AltPanel);
    layout->addStretch();

    connect(Evet, &QPushButton::clicked, this, &QDialog::accept);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tcikiss::SpeedButton1Click);
    connect(RzButton3, &QPushButton::clicked, this, &Tcikiss::RzButton3Click);

    // F12 confirms here.
    new WindowKeys(this, F12Key::Accepts, KeepsEnter{"a question: Enter answers with its default button"});
    new WindowDrag(this, {this});
    setFixedWidth(420);
    AltPanel->hide();
    setHeightFixed(KapaliYukseklik);
    ApplyStyleWidth(this);
}

// Fixes the minimum and maximum height together, so neither the layout nor the user can stretch
// the dialog between its two fold states.
void Tcikiss::setHeightFixed(int height)
{
    setFixedHeight(height);
}

void Tcikiss::SpeedButton1Click()
{
    // Tag, arrow, panel and height change together in both branches. From Tag 1 the height goes
    // from 142 to 198 and Tag becomes 2, so the next click takes the other branch.
    if (SpeedButton1->property("Tag").toInt() == 1) {
        AltPanel->show();
        setHeightFixed(AcikYukseklik);
        SpeedButton1->setArrowType(Qt::UpArrow);
        SpeedButton1->setProperty("Tag", 2);
    } else {
        AltPanel->hide();
        setHeightFixed(KapaliYukseklik);
        SpeedButton1->setArrowType(Qt::DownArrow);
        SpeedButton1->setProperty("Tag", 1);
    }
}

void Tcikiss::RzButton3Click()
{
    const QString chosen = prompt::folder(
        QStringLiteral("Otomatik Yedekleme yapılacak dizini belirleyin"), Edit12->text());
    // A cancelled picker gives an empty string; the box, the ini file and BackupDir then keep the
    // old folder.
    if (chosen.isEmpty())
        return;
    const QString folder = withSlash(chosen);
    Edit12->setText(folder);
    // Written here and not in done, so answering Vazgeç afterwards does not undo the new folder.
    IniFile(ayarlarIni()).writeString(QStringLiteral("AYARLAR"),
                                      QStringLiteral("KasaYedeklemeKonum"), folder);
    BackupDir = folder;
}

void Tcikiss::showEvent(QShowEvent *event)
{
    const IniFile ini(ayarlarIni());
    // The last argument is the fallback: without a stored OTOYEDEK the switch starts ticked.
    CheckBox1->setChecked(ini.readBool(QStringLiteral("AYARLAR"), QStringLiteral("OTOYEDEK"), true));
    Edit12->setText(BackupDir);
    // The difference of the two centres is the top left corner. On a free area of 1920 by 1040 at
    // the origin, a 420 by 142 dialog gives (959, 519) - (209, 70) = (750, 449). Without a screen
    // the position is left alone.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void Tcikiss::done(int result)
{
    // accept and reject both arrive here, so one write covers either answer. It comes before the
    // base class call, which hides the dialog and reports the result.
    IniFile(ayarlarIni()).writeBool(QStringLiteral("AYARLAR"), QStringLiteral("OTOYEDEK"),
                                    CheckBox1->isChecked());
    QDialog::done(result);
}


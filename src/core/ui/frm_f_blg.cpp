// The company information dialog.
#include "core/ui/frm_f_blg.h"

#include "core/company_info.h"
#include "core/ui/dialog_parts.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Edits the company's header data and its logo. loadRow fills the fields when the window is shown,
// on İptal and on closing; KaydetClick collects them for saveCompanyInfo and then writes the
// picture. A logo picked with LogoSec is only displayed until that save. The list returned here
// sets the order of the rows, the names of the edits and the keys of the values passed in both
// directions.
const QStringList &Tf_blg::columns() { return companyInfoColumns(); }

Tf_blg::Tf_blg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_blg"));
    setWindowTitle(QStringLiteral("Firma Bilgileri"));
    // widths and captions are matched to columns() by position and hold twelve entries each. A
    // column added, removed or moved there needs the same change in both arrays, and a thirteenth
    // would read past their ends.
    static const int widths[] = {40, 40, 150, 100, 100, 20, 20, 20, 20, 20, 75, 100};
    static const char *captions[] = {"Yetkili Adı Soyadı", "Ünvanı", "Firma Adı", "Firma Adresi", "",
                                     "Telefon 1", "Telefon 2", "Telefon 3", "Faks 1", "Faks 2",
                                     "E Posta", "Web Adresi"};
    auto *grid = new QGridLayout;
    for (int i = 0; i < columns().size(); ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(columns().at(i));
        // The limit applies to setText as well as to typing, so loadRow also cuts a longer stored
        // value to this length.
        e->setMaxLength(widths[i]);
        Fields.insert(columns().at(i), e);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i, 0);
        grid->addWidget(e, i, 1);
    }
    LogoLabel = new QLabel(QStringLiteral("Firma  Logo"), this);
    LogoLabel->setObjectName(QStringLiteral("LogoLabel"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(215, 70);
    Image1->setFrameShape(QFrame::Box);
    // Stretches the display to 215 by 70 whatever the picture's size; the pixmap itself, and so
    // the saved file, keeps its own size.
    Image1->setScaledContents(true);
    // A QLabel has no clicked signal, so clicks on the caption and the picture are caught in
    // eventFilter.
    LogoLabel->installEventFilter(this);
    Image1->installEventFilter(this);
    auto *logo = new QVBoxLayout;
    logo->addWidget(LogoLabel);
    logo->addWidget(new QLabel(QStringLiteral("( 215 x 70 Pixel )"), this));
    logo->addWidget(Image1);
    logo->addStretch();
    Kaydet = namedButton(this, QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    Kaydet->setToolTip(QStringLiteral("Bilgileri Kaydet: F2"));
    Iptal = namedButton(this, QStringLiteral("Iptal"), QStringLiteral("İptal"));
    Cikis = namedButton(this, QStringLiteral("Cikis"), QStringLiteral("Çıkış"));
    // Keeps these buttons from becoming the default on focus, since Enter is set to move to the
    // next control in this window.
    for (auto *b : {Kaydet, Iptal, Cikis})
        b->setAutoDefault(false);
    auto *buttons = buttonRow({Kaydet, Iptal, Cikis});
    auto *top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addLayout(logo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    connect(Kaydet, &QPushButton::clicked, this, &Tf_blg::KaydetClick);
    connect(Iptal, &QPushButton::clicked, this, &Tf_blg::IptalClick);
    connect(Cikis, &QPushButton::clicked, this, &QDialog::close);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &Tf_blg::KaydetClick);
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    new TypedWork(this);
    // Wide enough for a company name and address beside the logo.
    resize(680, sizeHint().height());
    ApplyStyleWidth(this);
}

// A column missing from the row gives an empty string, so its edit is emptied and does not keep
// the earlier text.
void Tf_blg::loadRow()
{
    const QHash<QString, QString> row = readCompanyInfo();
    for (const QString &c : columns())
        Fields.value(c)->setText(row.value(c));
}

void Tf_blg::showEvent(QShowEvent *event)
{
    // Cleared at each showing, so that closing does its work again when the same window is reused.
    m_closed = false;
    loadRow();
    const QString path = AppDir + CompanyCode + QStringLiteral(".bmp");
    QPixmap picture;
    if (QFileInfo::exists(path) && picture.load(path)) {
        m_savePath = path;
        Image1->setPixmap(picture);
    } else {
        // An empty path makes KaydetClick skip the picture until LogoSec picks one.
        m_savePath.clear();
        Image1->clear();
    }
    Image1->setToolTip(m_savePath);
    QDialog::showEvent(event);
}

void Tf_blg::LogoSec()
{
    const QString file = prompt::openFile(QString(), AppDir, QStringLiteral("BMP Dosyaları (*.bmp)"));
    // The suffix is tested again after the picker, in lower case, so LOGO.BMP is accepted while a
    // file of another type is dropped.
    if (file.isEmpty() || QFileInfo(file).suffix().toLower() != QLatin1String("bmp"))
        return;
    QPixmap picture;
    if (!picture.load(file))
        return;
    Image1->setPixmap(picture);
    // The target is named after the company code, not after the chosen file: with code 01 any
    // picked picture is saved as 01.bmp.
    m_savePath = AppDir + CompanyCode + QStringLiteral(".bmp");
    Image1->setToolTip(m_savePath);
}

void Tf_blg::KaydetClick()
{
    // The right is tested on the press itself, which covers both the button and F2.
    if (!Rights_tanimlar.Updx) {
        prompt::messageBox(QStringLiteral("Yetki Kontrol"), QStringLiteral("\r\nYetkiniz Yetersiz !"),
                           prompt::Icon::Warning);
        return;
    }
    QHash<QString, QString> values;
    for (const QString &c : columns())
        values.insert(c, Fields.value(c)->text());
    // When the save fails, the typed text and its unsaved mark both stay, so the user can try
    // again.
    if (!saveCompanyInfo(values))
        return;
    // Cleared before the picture is written: the fields are stored by now, even if the logo then
    // fails and its path is reported.
    TypedWork::of(this)->clear();
    if (!m_savePath.isEmpty() && !Image1->pixmap().isNull()
        && !Image1->pixmap().save(m_savePath, "BMP"))
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\n") + m_savePath,
                           prompt::Icon::Error);
}

// Reads the row again instead of keeping a copy, so the fields return to what was last stored.
void Tf_blg::IptalClick()
{
    loadRow();
    TypedWork::of(this)->clear();
}

void Tf_blg::closing()
{
    // Closing by the window's close box arrives twice: closeEvent runs this, then the base class
    // calls reject, which reaches done and runs it again. The flag lets only the first through.
    if (m_closed)
        return;
    m_closed = true;
    // Drops edits that were not saved, so the hidden window holds the stored values.
    loadRow();
    FirmaBilgileriniYukle();
}

void Tf_blg::done(int result)
{
    closing();
    QDialog::done(result);
}

void Tf_blg::closeEvent(QCloseEvent *event)
{
    closing();
    QDialog::closeEvent(event);
}

bool Tf_blg::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Image1 || watched == LogoLabel) && event->type() == QEvent::MouseButtonRelease) {
        LogoSec();
        // The release is consumed here, so the label does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

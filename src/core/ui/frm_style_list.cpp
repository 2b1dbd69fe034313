// Style manager and theme window; see frm_style_list.h.
#include "core/ui/frm_style_list.h"

#include "core/globals.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Keeps Qt style sheets in memory by name, applies one to the whole application, and lets the user
// pick one in a two-tab window. A sheet must be loaded with loadFromFile before setActive can find
// it, so the start-up path and the disk tab both run the two in that order. StyleFile holds the
// path of the configured sheet and feeds the window's label; Ayarlar.ini receives the choice made
// on the disk tab. The loaded tab changes the look without writing either of them.
struct LoadedStyle {
    QString name;
    QString sheet;
};

std::vector<LoadedStyle> &loadedStyles()
{
    static std::vector<LoadedStyle> styles;
    return styles;
}

// Starts as the default name and changes only when setActive succeeds, so a refused name leaves it
// as it was.
QString &activeStyle()
{
    static QString name = StyleManager::defaultName();
    return name;
}

// Serves as both the caption of the first disk row and the value BtnRegisterClick compares
// against. The other rows end in .qss, so no file name can equal it.
const QString kDefaultTheme = QStringLiteral("(Varsayılan Tema)");

} // namespace

namespace StyleManager {

QString defaultName()
{
    return QStringLiteral("Varsayılan");
}

QStringList styleNames()
{
    // The default look has no entry in loadedStyles, so its name is put in front; loaded sheets
    // follow in load order.
    QStringList names{defaultName()};
    for (const auto &s : loadedStyles())
        names << s.name;
    return names;
}

// Loads or reloads a sheet without applying it. On a failed open it returns false and leaves name
// untouched.
bool loadFromFile(const QString &path, QString *name)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString sheet = QString::fromUtf8(f.readAll());
    // Only the last suffix is dropped: "dark.blue.qss" becomes "dark.blue". The folder plays no
    // part, so equal file names from two folders share one entry.
    const QString base = QFileInfo(path).completeBaseName();
    if (name)
        *name = base;
    for (auto &s : loadedStyles()) {
        if (s.name.compare(base, Qt::CaseInsensitive) == 0) {
            s.sheet = sheet;
            // The first spelling stays: loading "Dark.qss" and then "dark.qss" replaces the sheet
            // but reports "Dark". Callers need that spelling because setActive compares exactly.
            if (name)
                *name = s.name;
            return true;
        }
    }
    loadedStyles().push_back({base, sheet});
    return true;
}

bool setActive(const QString &name)
{
    if (name == defaultName()) {
        // An empty sheet removes the application-wide one, which brings back the default look.
        qApp->setStyleSheet(QString());
        activeStyle() = name;
        return true;
    }
    for (const auto &s : loadedStyles()) {
        if (s.name == name) {
            qApp->setStyleSheet(s.sheet);
            activeStyle() = name;
            return true;
        }
    }
    return false;
}

QString activeName()
{
    return activeStyle();
}

} // namespace StyleManager

void ApplyConfiguredStyle()
{
    if (StyleFile.isEmpty())
        return;
    QString name;
    // The second call runs only if the load succeeded, and uses the name it reported. If either
    // fails, StyleFile is emptied in memory; the ini file is not touched here.
    if (!StyleManager::loadFromFile(StyleFile, &name) || !StyleManager::setActive(name)) {
        qWarning() << "style file could not be read, default look kept:" << StyleFile;
        StyleFile.clear();
    }
}

Tstyle_list1::Tstyle_list1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("style_list1"));
    setWindowTitle(QStringLiteral("Temalar"));
    resize(320, 360);

    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    auto *loadedPage = new QWidget;
    loadedPage->setObjectName(QStringLiteral("TabSheet1"));
    auto *loadedLayout = new QVBoxLayout(loadedPage);
    ListBoxLoadedStyles = new QListWidget(loadedPage);
    ListBoxLoadedStyles->setObjectName(QStringLiteral("ListBoxLoadedStyles"));
    BtnApply = new QPushButton(QStringLiteral("UYgula"), loadedPage);
    BtnApply->setObjectName(QStringLiteral("BtnApply"));
    loadedLayout->addWidget(ListBoxLoadedStyles);
    loadedLayout->addWidget(BtnApply, 0, Qt::AlignRight);
    PageControl1->addTab(loadedPage, QStringLiteral("Yüklü Temalar"));

    auto *diskPage = new QWidget;
    diskPage->setObjectName(QStringLiteral("TabSheet2"));
    auto *diskLayout = new QVBoxLayout(diskPage);
    lblStyle = new QLabel(diskPage);
    lblStyle->setObjectName(QStringLiteral("lblStyle"));
    ListBoxDiskStyles = new QListWidget(diskPage);
    ListBoxDiskStyles->setObjectName(QStringLiteral("ListBoxDiskStyles"));
    BtnRegister = new QPushButton(QStringLiteral("Kaydet ve Uygula"), diskPage);
    BtnRegister->setObjectName(QStringLiteral("BtnRegister"));
    diskLayout->addWidget(lblStyle);
    diskLayout->addWidget(ListBoxDiskStyles);
    diskLayout->addWidget(BtnRegister, 0, Qt::AlignRight);
    PageControl1->addTab(diskPage, QStringLiteral("Diskte Kayıtlı Temalar"));

    connect(BtnApply, &QPushButton::clicked, this, &Tstyle_list1::BtnApplyClick);
    connect(BtnRegister, &QPushButton::clicked, this, &Tstyle_list1::BtnRegisterClick);
    // The slot takes no item; it reads the list's current row itself, so a double click and the
    // button share one path.
    connect(ListBoxDiskStyles, &QListWidget::itemDoubleClicked, this,
            &Tstyle_list1::BtnRegisterClick);
    new WindowKeys(this, F12Key::Rejects);

    ApplyStyleWidth(this);
    LoadRegisteredStyles();
    LoadStylesFromDisk();
}

// Adds only names not yet listed, so it can run again after each load without doubling rows.
void Tstyle_list1::LoadRegisteredStyles()
{
    for (const QString &name : StyleManager::styleNames())
        if (ListBoxLoadedStyles->findItems(name, Qt::MatchExactly).isEmpty())
            ListBoxLoadedStyles->addItem(name);
}

// Appends without clearing, so a second call would repeat every row. A missing Styles folder
// leaves just the default entry.
void Tstyle_list1::LoadStylesFromDisk()
{
    ListBoxDiskStyles->addItem(kDefaultTheme);
    // AppDir is joined without a separator, so it must already end in one.
    const QDir dir(AppDir + QStringLiteral("Styles"));
    const QStringList files =
        dir.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ListBoxDiskStyles->addItems(files);
}

void Tstyle_list1::RegisterAndSetStyleFromDisk(const QString &StyleFileName)
{
    QString name;
    if (StyleManager::loadFromFile(StyleFileName, &name))
        StyleManager::setActive(name);
}

void Tstyle_list1::SetStyleByIndex(int index)
{
    const QStringList names = StyleManager::styleNames();
    // The row's own text decides first. The name list serves only an index past the rows: with 2
    // rows and 3 names, index 2 takes the third name. Negative indexes do nothing.
    if (index >= 0 && index < ListBoxLoadedStyles->count())
        StyleManager::setActive(ListBoxLoadedStyles->item(index)->text());
    else if (index >= 0 && index < names.size())
        StyleManager::setActive(names.at(index));
}

void Tstyle_list1::getActiveStyle()
{
    // The label follows StyleFile, not StyleManager's active name.
    if (!StyleFile.isEmpty())
        lblStyle->setText(QStringLiteral("Aktif Tema: ") + QFileInfo(StyleFile).fileName());
    else
        lblStyle->clear();
}

void Tstyle_list1::showEvent(QShowEvent *event)
{
    getActiveStyle();
    QDialog::showEvent(event);
}

void Tstyle_list1::BtnApplyClick()
{
    const int row = ListBoxLoadedStyles->currentRow();
    // A list can keep a current row that is not selected, so both are checked.
    if (row >= 0 && ListBoxLoadedStyles->item(row)->isSelected())
        SetStyleByIndex(row);
}

void Tstyle_list1::BtnRegisterClick()
{
    QListWidgetItem *item = ListBoxDiskStyles->currentItem();
    if (!item || !item->isSelected())
        return;
    IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    if (item->text() == kDefaultTheme) {
        // Stores an empty path, which takes effect at the next start; StyleFile and the present
        // look stay as they are.
        ini.writeString(QStringLiteral("Styles"), QStringLiteral("style"), QString());
        prompt::messageBox(
            QStringLiteral("Bilgi:"),
            QStringLiteral("\r\nBir sonraki açılışta varsayılan arabirim ile program yüklenecektir."),
            prompt::Icon::Information);
        return;
    }
    const QString path = AppDir + QStringLiteral("Styles/") + item->text();
    // The rows were read when the window was built, so the file may have gone since; nothing is
    // saved then.
    if (!QFile::exists(path))
        return;
    ini.writeString(QStringLiteral("Styles"), QStringLiteral("style"), path);
    // Must precede getActiveStyle, which builds the label from it.
    StyleFile = path;
    getActiveStyle();
    RegisterAndSetStyleFromDisk(path);
    // Runs after the load so that a newly registered name appears on the loaded tab.
    LoadRegisteredStyles();
    prompt::messageDlg(QStringLiteral("\r\nFormların genişlik ayarlamaları bir sonraki yüklemede, "
                                      "seçtiğiniz stile göre uyarlanacaktır."),
                       prompt::DlgType::Information);
}

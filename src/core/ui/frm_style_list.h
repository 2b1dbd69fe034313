// Visual styles: the small style manager (style sheets from the program's
// "Styles" folder, one of them active) and the theme window Tstyle_list1,
// which switches the style and stores the choice in Ayarlar.ini [Styles].
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace StyleManager {
// Name of the built-in look (no style sheet).
QString defaultName();
// The default look first, then every loaded style in load order.
QStringList styleNames();
// Loads a .qss file under its base name (a second load replaces the
// sheet). False when the file cannot be read.
bool loadFromFile(const QString &path, QString *name = nullptr);
// Makes a loaded style the application's look. False for an unknown name.
bool setActive(const QString &name);
QString activeName();
} // namespace StyleManager

// Applies StyleFile at start-up; a file that cannot be read leaves the
// default look and empties StyleFile, so no window widens for a style that
// is not shown.
void ApplyConfiguredStyle();

class Tstyle_list1 : public QDialog {
    Q_OBJECT
public:
    explicit Tstyle_list1(QWidget *parent = nullptr);

    void LoadRegisteredStyles();
    void LoadStylesFromDisk();
    void RegisterAndSetStyleFromDisk(const QString &StyleFileName);
    void SetStyleByIndex(int index);
    void getActiveStyle();

    QTabWidget *PageControl1;
    QListWidget *ListBoxLoadedStyles;
    QPushButton *BtnApply;
    QLabel *lblStyle;
    QListWidget *ListBoxDiskStyles;
    QPushButton *BtnRegister;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BtnApplyClick();
    void BtnRegisterClick();
};

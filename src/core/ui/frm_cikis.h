// The exit dialog: asks before the program closes, holds the automatic
// backup switch and the backup folder. Its settings are written back at
// every close of the dialog, whatever the answer.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

class Tcikiss : public QDialog {
    Q_OBJECT
public:
    explicit Tcikiss(QWidget *parent = nullptr);

    // Fold button: Tag 1 shows the lower part (198 px), Tag 2 hides it (142 px).
    void SpeedButton1Click();
    // "...": the folder picker; a chosen folder becomes BackupDir at once.
    void RzButton3Click();

    QLabel *Label1;
    QPushButton *Evet;
    QPushButton *Vazgec;
    QCheckBox *CheckBox1;
    QToolButton *SpeedButton1;
    QWidget *AltPanel;  // the lower part the fold button shows
    QLabel *Label2;
    QLineEdit *Edit12;
    QPushButton *RzButton3;

    static constexpr int AcikYukseklik = 198;
    static constexpr int KapaliYukseklik = 142;

protected:
    void showEvent(QShowEvent *event) override;

public slots:
    void done(int result) override;

private:
    void setHeightFixed(int height);
};

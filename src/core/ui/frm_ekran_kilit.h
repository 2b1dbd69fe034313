// The screen lock: a modal window over the work that closes only while the
// logged-in user's password is in its box. After three wrong attempts
// "Tamam" only warns; the other way out ends the whole program, once every
// window holding unsaved work has agreed to close.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class Tekran_kilit : public QDialog {
    Q_OBJECT
public:
    explicit Tekran_kilit(QWidget *parent = nullptr);

    void RzButton1Click();    // "Tamam"
    void SpeedButton2Click(); // "Sonlandır"

    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *upass;
    QPushButton *RzButton1;
    QPushButton *SpeedButton2;

    unsigned Deneme = 0;  // "Tamam" presses since the window was shown

    // What "Sonlandır" does once confirmed: close the database and end the
    // program with code 0, with no exit dialog and no backup. Tests replace
    // it to see it called.
    static std::function<void()> &programiSonlandir();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool sifreDogru() const;
    void renklendir(const QColor &colour);
};

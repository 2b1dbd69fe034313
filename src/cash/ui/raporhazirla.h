// "Kullanıcı Tanımlı Rapor": the user lays out a list of the cash rows his
// caller selected (columns, sizes, frames, margins, closing figures) and
// previews it. Made for one use and run modally; the settings live in
// report_designer.h, the window only shows them.
#pragma once

#include "cash/report_designer.h"
#include "core/contracts/kasa.h"

#include <QDialog>

#include <array>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

class Traporhazirla : public QDialog, public contracts::Traporhazirla {
    Q_OBJECT
public:
    explicit Traporhazirla(QWidget *parent = nullptr);
    ~Traporhazirla() override;

    std::array<QCheckBox *, report_designer::kColumns> RA{};  // RA1..RA10
    std::array<QLineEdit *, report_designer::kColumns> RU{};  // RU1..RU10
    QLineEdit *Edit8;                                  // title
    QButtonGroup *RadioGroup2;                         // title alignment: 0 Sol, 1 Orta, 2 Sağ
    QLineEdit *Edit15, *Edit13, *Edit10, *Edit9;
    QCheckBox *CheckBox10, *CheckBox11, *CheckBox13, *CheckBox12;  // header frame top, bottom, left, right
    QLineEdit *Edit5, *Edit7;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;      // detail frame
    QLineEdit *Edit12, *Edit11;
    QCheckBox *CheckBox6, *CheckBox7, *CheckBox9, *CheckBox8;      // summary frame
    QButtonGroup *RadioGroup1;                         // 0 Dikey, 1 Yatay
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;          // margins top, bottom, right, left
    std::array<QCheckBox *, 3> CB{};                   // CB_1..CB_3 remainders
    std::array<QCheckBox *, 3> CBx{};                  // CB_1x..CB_3x carry-overs
    QCheckBox *dcz;
    QCheckBox *CheckBox5;
    QPushButton *Button1;     // "Rapor &Hazırla [F5]"
    QPushButton *RzButton2;   // "ÇIKIŞ [F12]"
    QPushButton *RzButton7;   // "Ayarlar"
    QPushButton *RzButton3, *RzButton4, *RzButton5;  // "Gelir Seç", "Gider Seç", "Tümünü Seç"
    QMenu *settingsMenu;
    QAction *defaultsAction, *saveAction, *loadAction, *autoLoadAction, *sourceAction;

    // The last build's report, shown in the preview.
    std::optional<report::Document> lastReport;

    report_designer::Settings settings() const;
    void setSettings(const report_designer::Settings &s);

    void Button1Click();
    void saveSettings();
    void loadSettings();
    void showSource();

    // Every way of closing passes here: the automatic settings are kept.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The column and closing boxes named after the company's currencies.
    void setCurrencyCaptions();
    void closingBoxChanged();
    bool m_filling = false;
    bool m_shown = false;
};

// The dialog "Para Birimi ve Format Ayarları": the masks, symbols and short
// names of the three currency slots and whether symbols follow amounts,
// with live samples. It writes the company's currency_format.ini and the
// symbols into pt (currency_settings.h); one dialog per use, run modally.
#pragma once

#include "core/money.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
struct CurrencySettings;

class Tpara_birimi_ayarlari : public QDialog {
    Q_OBJECT
public:
    explicit Tpara_birimi_ayarlari(QWidget *parent = nullptr);
    ~Tpara_birimi_ayarlari() override;
    void reject() override { TypedWork::reject(this); }  // Çıkış, F12, Esc, the close box

    // One slot's page: the edits carry tag 1, by which changes are seen.
    struct Page {
        QLineEdit *disp, *edit, *symbol, *shortName;
        QLineEdit *dispSample, *editSample;  // "Görüntü Sonucu", "Düzenleme Sonucu"
    };
    Page nor_TL, nor_EUR, nor_USD;  // pages "1. Birim", "2. Birim", "3. Birim"
    QTabWidget *PageControl1;
    QCheckBox *BIRIMLERx;       // "Para Birimi Simgesi": ticked hides the symbols
    QLineEdit *symbolState;     // "Gizle" / "Göster"
    QLabel *Label36;            // the sample number; a click offers others
    QPushButton *Kaydet;
    QToolButton *yardim;        // "?": ignore changes, defaults
    QPushButton *Cikis;

    Money xPRICEx;    // the sample number
    int ISLDRM = 0;   // 1 once the defaults were restored in this dialog
    bool FDR = false; // false while the controls are being filled

    void KaydetClick();
    void DegisiklikleriYoksay();
    void VarsayilanAyarlar();
    void setSampleNumber(Money value);
    void updateSamples();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const CurrencySettings &s);
    CurrencySettings typed() const;
};

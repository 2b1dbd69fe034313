// "Fatura Ayarları": the designer of the company's invoice form layout
// (fatura.ini). Its controls hold the layout being edited: loaded from the
// file at show (INI_OKU), written whole by "Ayarları Kaydet". Prints read
// the file themselves, so they never replace the edits held here.
#pragma once

#include "invoices/invoice_layout.h"
#include "platform/report/document.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

namespace report {
class PageView;
}

class Tfatura_dizayn : public QWidget {
    Q_OBJECT
public:
    explicit Tfatura_dizayn(QWidget *parent = nullptr);
    ~Tfatura_dizayn() override;

    // The file into the controls, every key at its missing value when absent.
    void INI_OKU();
    // The layout as the controls hold it.
    invoices::InvoiceLayout layout() const;
    void showLayout(const invoices::InvoiceLayout &layout);

    // The sample page and the prepared preview as last drawn.
    const report::Document &samplePage() const { return *m_sample; }
    const report::Document *outputPage() const { return m_output.get(); }
    QSpinBox *spin(const QString &key) const { return m_spins.value(key); }
    QCheckBox *flag(const QString &key) const { return m_flags.value(key); }
    QLineEdit *caption(const QString &key) const { return m_texts.value(key); }

    QComboBox *sayfaTipi = nullptr;
    QComboBox *drpOutputBin = nullptr;
    QTabWidget *upperTabs = nullptr;
    QTabWidget *lowerTabs = nullptr;
    QPushButton *MBtn1 = nullptr, *MBtn3 = nullptr, *MBtn4 = nullptr, *MBtn5 = nullptr, *MBtn2 = nullptr;

    void MBtn1Click();  // "Ayarları Kaydet"
    void MBtn3Click();  // "Çıktı Görünümü [F5]"
    void MBtn4Click();  // "Fatura Resim Yükle"
    void MBtn5Click();  // "??"
    // Lays the scan of a blank form under the sample page (not stored).
    void setBackground(const QImage &image);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildTab(int tab);
    void refreshSample();
    void followCaptions();

    QHash<QString, QSpinBox *> m_spins;
    QHash<QString, QCheckBox *> m_flags;
    QHash<QString, QLineEdit *> m_texts;
    std::unique_ptr<report::Document> m_sample;
    std::unique_ptr<report::Document> m_output;
    report::PageView *m_sampleView = nullptr;
    report::PageView *m_outputView = nullptr;
    QVBoxLayout *m_sampleBox = nullptr;
    QVBoxLayout *m_outputBox = nullptr;
    QImage m_background;
    bool m_loading = false;
};

// The company's invoice form layout, fatura.ini in the company folder: where
// each printed item lands (report units from its band's top-left corner),
// which items are hidden, the paper, feed, margins (mm) and font size. One
// record, read whole before every print and by the designer at its show;
// the invoice and dispatch-note prints share it.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace report {
struct PageSetup;
}

namespace invoices {

QString layoutFile();  // CompanyDir() + "fatura.ini"

class InvoiceLayout {
public:
    // Every key at its value for a missing key.
    InvoiceLayout();

    // INI_OKU: the file's values; a missing key, or one that is no whole
    // number, takes its missing value. Without the file, the built-in copy
    // a new company is given.
    static InvoiceLayout read(const QString &file = layoutFile());
    // Every key of both sections in one write; false (and the file as it
    // was) when it cannot be written, with the reason in error.
    bool write(const QString &file, QString *error = nullptr) const;

    // CIFLI_DEGER's whole numbers.
    int value(const QString &key) const;
    void setValue(const QString &key, int value);
    // The six footer captions.
    QString text(const QString &key) const;
    void setText(const QString &key, const QString &text);
    // Hide flags: ObjEn's, and COKLU_IRS, chkAraToplam, chklblAraToplam.
    bool hidden(const QString &key) const;
    void setHidden(const QString &key, bool hidden);

    static QStringList valueKeys();
    static QStringList textKeys();
    static QStringList flagKeys();   // every hide flag, both sections

    // Paper (sayfaTipi 0 A4, 1 A5 transverse), feed and margins; any other
    // paper or feed value keeps what the page had.
    void applyPage(report::PageSetup &page) const;

    bool operator==(const InvoiceLayout &) const = default;

private:
    QHash<QString, int> m_values;
    QHash<QString, QString> m_texts;
    QHash<QString, bool> m_flags;
};

} // namespace invoices

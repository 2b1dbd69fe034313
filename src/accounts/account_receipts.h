// The collection and payment receipts of the current accounts: their text
// built from the template of TahsilatTediteAyar.ini, the signatories, copy
// counts and collection options kept there, the page set in the company's
// makbuz.ini, the amount in words, and the two receipt layouts.
#pragma once

#include "core/money.h"
#include "platform/report/document.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace account_receipts {

enum class Kind { Collection = 1, Payment = 2 };

// The values a receipt's placeholders take.
struct TextValues {
    QString accountCode;         // %CariNo
    QString accountTitle;        // %CariUnvani
    QString paymentDescription;  // %OdemeAciklamasi
    QString paymentKind;         // %OdemeSekli
    QString documentNo;          // %EvrakNo
    Money amount;                // %Tutar, in the currency's display mask
    int currency = 1;            // %ParaTuru
    QDate dueDate;               // %TaksitTarihi; "---" when invalid
    QDate paymentDate;           // %OdemeTarihi
    QString paymentTime;         // %OdemeTarihSaati, as stored
};

// The template of kind (section CariHareketMakbuz; empty when its key is
// missing, and the settings' default templates, written once, when the
// section is) with
// its twelve placeholders replaced in order, each in any letter case and
// every occurrence; a value holding a later placeholder is replaced by
// that later step.
QString makbuz_metni_hazirla(Kind kind, const TextValues &values);
// The same on a given template.
QString fillTemplate(const QString &text, const TextValues &values, const QDateTime &now);

// The payment kinds as the receipts name them: NAKİT, KREDİ KARTI, HAVALE,
// any other kind empty.
QString paymentKindText(int kind);

// Section Ayarlar: the collection window's four boxes.
struct CollectionOptions {
    bool receiptAfterSave = true;   // chkYazdir
    bool closeAfterPrint = false;   // chkKapan
    bool carryRest = true;          // chkKalaniSonrakineEkle
    bool carryMonth = false;        // chkKalaniSonrakineEkle2
};
CollectionOptions readCollectionOptions();
// One rewrite of the file; false (file unchanged) on failure.
bool writeCollectionOptions(const CollectionOptions &options);

// The receipt window's signatories (Yetkililer) and copies (Ayarlar).
struct Signatories {
    QString payer;      // Edit1, "Teslim Eden"
    QString receiver;   // Edit2, "Teslim Alan"
    QString collector;  // Edit3, "Tahsil Eden"
    int collectionCopies = 1;  // yazdirAdet
    int paymentCopies = 1;     // yazdirAdet2
};
Signatories readSignatories();
// One rewrite of the file; false (file unchanged) on failure.
bool writeSignatories(const Signatories &s);

// The paper, margins and source of makbuz.ini (section ayarlar) in the
// company folder; sizes written with "." or ",". A paper kind other than
// 0, 1 or 2 keeps A5 transverse, the layouts' own paper.
report::PageSetup pageSetup();

// "Yalnız " + the words of the amount in its currency + "##": TL with its
// kuruş, EUR and USD with their cents, in their own words.
QString amountInWords(Money amount, int currency);

struct Print {
    Kind kind = Kind::Collection;
    QString number;
    QString text;
    Money amount;
    int currency = 1;
    QString collector;  // collection receipt
    QString payer;      // payment receipt
    QString receiver;
    QDateTime printed;
    report::PageSetup page;
    QString logoFile;  // AppDir + company code + ".bmp"; none when absent
};
// tahsilat_mak or tediye_makbuzu, one page.
report::Document receiptDocument(const Print &print);

} // namespace account_receipts

// The current accounts' receipts; see account_receipts.h.
#include "accounts/account_receipts.h"

#include "core/amount_words.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/placeholders.h"
#include "core/receipt_page.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"

#include <utility>

namespace account_receipts {

namespace {

// Builds the text and the printed page of account receipts, and keeps the settings behind them in
// one ini file under AppDir. makbuz_metni_hazirla picks the template for a receipt kind and passes
// it to fillTemplate, which puts the values in. receiptDocument reads no ini file: the finished
// text, signatory names and page reach it through Print, and just the company lines come from
// globals. Each reader and writer opens the ini file anew, so nothing is cached between calls.
// Writers group their keys between beginBatch and endBatch.
const QString kFile = QStringLiteral("TahsilatTediteAyar.ini");
const QString kOptions = QStringLiteral("Ayarlar");
const QString kSignatories = QStringLiteral("Yetkililer");

IniFile settingsFile() { return IniFile(AppDir + kFile); }

QString amountText(Money amount, int currency)
{
    return formatCurr(GetParaTuruFormat(qint16(currency), true), amount.raw());
}

} // namespace

QString fillTemplate(const QString &text, const TextValues &v, const QDateTime &now)
{
    const QString date = QStringLiteral("dd.mm.yyyy");
    // The steps run from top to bottom on the result of the one before, so order matters when a
    // value itself holds a placeholder. An account title containing "%Tutar" has that part
    // replaced by the amount, while a document number containing "%CariNo" keeps it, that step
    // being past. No placeholder is the beginning of another, so a shorter name cannot eat part of
    // a longer one.
    const std::pair<QLatin1StringView, QString> steps[] = {
        {QLatin1StringView("%CariNo"), v.accountCode},
        {QLatin1StringView("%CariUnvani"), v.accountTitle},
        {QLatin1StringView("%OdemeAciklamasi"), v.paymentDescription},
        {QLatin1StringView("%OdemeSekli"), v.paymentKind},
        {QLatin1StringView("%EvrakNo"), v.documentNo},
        {QLatin1StringView("%Tutar"), amountText(v.amount, v.currency)},
        {QLatin1StringView("%ParaTuru"), GetParaTuruAdi(qint16(v.currency))},
        {QLatin1StringView("%TaksitTarihi"),
         v.dueDate.isValid() ? formatDateTime(date, v.dueDate) : QStringLiteral("---")},
        {QLatin1StringView("%SistemTarihi"), formatDateTime(date, now.date())},
        {QLatin1StringView("%SistemTarihSaati"), formatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), now)},
        {QLatin1StringView("%OdemeTarihi"), formatDateTime(date, v.paymentDate)},
        {QLatin1StringView("%OdemeTarihSaati"), v.paymentTime},
    };
    QString out = text;
    for (const auto &[placeholder, value] : steps)
        out = replacePlaceholder(out, placeholder, value);
    return out;
}

QString makbuz_metni_hazirla(Kind kind, const TextValues &values)
{
    // The array order goes with the index chosen from kind on the next line. Both names must stay
    // known to findSettingKey, because its results are dereferenced as they come.
    const SettingKey *const kinds[] = {findSettingKey(u"txtTahsilatMakbuzu"), findSettingKey(u"txtTediyeMakbuzu")};
    const SettingKey &key = *kinds[kind == Kind::Collection ? 0 : 1];
    // The chosen key's section serves both templates below, so the two keys must share one
    // section.
    const QString section = QString::fromLatin1(key.section);
    IniFile ini = settingsFile();
    if (ini.hasSection(section))
        return fillTemplate(ini.readString(section, QString::fromLatin1(key.key), QString()), values, Clock::now());
    // A folder that never had the templates gets the settings' own, once; a failed write still prints them.
    ini.beginBatch();
    // Both templates are written, not just the one asked for: from then on the section exists, and
    // a template left out would be read as empty text by the next call for the other kind.
    for (const SettingKey *k : kinds)
        ini.writeString(section, QString::fromLatin1(k->key), settingDefault(*k).toString());
    ini.endBatch();
    return fillTemplate(settingDefault(key).toString(), values, Clock::now());
}

QString paymentKindText(int kind)
{
    switch (kind) {
    case 14: return QStringLiteral("NAKİT");
    case 11: return QStringLiteral("KREDİ KARTI");
    case 8: return QStringLiteral("HAVALE");
    default: return {};
    }
}

// The fallback values for missing keys repeat the defaults in CollectionOptions, so a new file and
// a fresh struct agree; change them together.
CollectionOptions readCollectionOptions()
{
    const IniFile ini = settingsFile();
    CollectionOptions o;
    o.receiptAfterSave = ini.readBool(kOptions, QStringLiteral("chkYazdir"), true);
    o.closeAfterPrint = ini.readBool(kOptions, QStringLiteral("chkKapan"), false);
    o.carryRest = ini.readBool(kOptions, QStringLiteral("chkKalaniSonrakineEkle"), true);
    o.carryMonth = ini.readBool(kOptions, QStringLiteral("chkKalaniSonrakineEkle2"), false);
    return o;
}

// The key names must match those in readCollectionOptions, or a saved choice would read back as
// its default.
bool writeCollectionOptions(const CollectionOptions &o)
{
    IniFile ini = settingsFile();
    ini.beginBatch();
    ini.writeBool(kOptions, QStringLiteral("chkYazdir"), o.receiptAfterSave);
    ini.writeBool(kOptions, QStringLiteral("chkKapan"), o.closeAfterPrint);
    ini.writeBool(kOptions, QStringLiteral("chkKalaniSonrakineEkle"), o.carryRest);
    ini.writeBool(kOptions, QStringLiteral("chkKalaniSonrakineEkle2"), o.carryMonth);
    return ini.endBatch();
}

Signatories readSignatories()
{
    const IniFile ini = settingsFile();
    Signatories s;
    s.payer = ini.readString(kSignatories, QStringLiteral("Edit1"), QString());
    s.receiver = ini.readString(kSignatories, QStringLiteral("Edit2"), QString());
    s.collector = ini.readString(kSignatories, QStringLiteral("Edit3"), QString());
    // Copy counts below one are raised to one: a stored 0 or -3 gives 1, so the caller gets a
    // usable count.
    s.collectionCopies = qMax(1, ini.readInteger(kOptions, QStringLiteral("yazdirAdet"), 1));
    s.paymentCopies = qMax(1, ini.readInteger(kOptions, QStringLiteral("yazdirAdet2"), 1));
    return s;
}

// Counts are stored as given; the lower bound is applied on reading, so a 0 saved here comes back
// as 1.
bool writeSignatories(const Signatories &s)
{
    IniFile ini = settingsFile();
    ini.beginBatch();
    ini.writeString(kSignatories, QStringLiteral("Edit1"), s.payer);
    ini.writeString(kSignatories, QStringLiteral("Edit2"), s.receiver);
    ini.writeString(kSignatories, QStringLiteral("Edit3"), s.collector);
    ini.writeInteger(kOptions, QStringLiteral("yazdirAdet"), s.collectionCopies);
    ini.writeInteger(kOptions, QStringLiteral("yazdirAdet2"), s.paymentCopies);
    return ini.endBatch();
}

report::PageSetup pageSetup()
{
    // The designed page: what a paper or feed value outside the lists keeps.
    report::PageSetup page;
    // These defaults have to be in place before applyReceiptPage, which works on this same object.
    page.paper = report::PageSetup::Paper::A5Transverse;
    page.feed = report::PageSetup::Feed::Auto;
    receipts::applyReceiptPage(receipts::kAccountReceipts, page);
    return page;
}

QString amountInWords(Money amount, int currency)
{
    // Numbers other than 2 and 3 are worded as TL, 0 included.
    const WordsCurrency words = currency == 2   ? WordsCurrency::Euro
                                : currency == 3 ? WordsCurrency::Dollar
                                                : WordsCurrency::TL;
    return QStringLiteral("Yalnız ") + AmountToWords(0, words, amount) + QStringLiteral("##");
}

// Places everything in a single title band at fixed heights, with horizontal positions worked out
// from the page's content width. Both kinds share the heading, company lines, text and amount in
// words; they part at the signatures.
report::Document receiptDocument(const Print &p)
{
    const bool collection = p.kind == Kind::Collection;
    report::Report r;
    r.title = QStringLiteral("Tahsilat Makbuzu");
    r.page = p.page;
    r.printTime = p.printed;
    const double width = r.page.contentUnits().width();
    report::Band &band = r.band(report::BandType::Title);
    // The band is never taller than the content area. On a page with room it is 300 units high,
    // and the lowest row begins at 254.
    band.height = qMin(r.page.contentUnits().height(), 300.0);

    report::Label &title = band.addLabel(collection ? QStringLiteral("TAHSİLAT MAKBUZU")
                                                    : QStringLiteral("TEDİYE MAKBUZU"),
                                         width - 220, 0, 220, 20, QStringLiteral("QRLabel1"));
    title.alignment = Qt::AlignRight;
    title.font = report::Font::points(12, true);
    title.font->underline = true;
    band.addLabel(formatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), p.printed), width - 220, 24, 220, 17,
                  QStringLiteral("QRLabel_tarih"))
        .alignment = Qt::AlignRight;
    band.addLabel(p.number, width - 220, 44, 220, 17, QStringLiteral("QRLabel_no")).alignment = Qt::AlignRight;

    // Where the company lines start: at the left edge, or at 230 once a logo has loaded, which is
    // its 220 units and a gap of 10.
    double left = 0;
    if (!p.logoFile.isEmpty()) {
        auto &logo = band.add<report::Picture>(QStringLiteral("QRImage1"));
        logo.setRect(0, 0, 220, 80);
        logo.stretch = true;
        logo.keepAspect = true;
        // A picture that does not load is taken out again and left stays 0, so the company lines
        // use the free space. The logo reference must not be used after the removal.
        if (logo.loadFile(p.logoFile))
            left = 230;
        else
            band.removeElement(QStringLiteral("QRImage1"));
    }
    const QString company[] = {FirmaAdi, FirmaAdresi, FirmaAdresi2, FirmaTel1};
    for (int i = 0; i < 4; ++i) {
        // The width leaves 10 units before the right-hand block at width - 220. With a content
        // width of 700 that block starts at 480, and a line runs from 0 to 470, or from 230 to 470
        // beside a logo.
        report::Label &line = band.addLabel(company[i], left, i * 18, width - 230 - left, 17,
                                            QStringLiteral("QRLabel_firma%1").arg(i + 1));
        if (i == 0)
            line.font = report::Font::points(10, true);
    }
    auto &text = band.add<report::Memo>(QStringLiteral("QRMemo1"));
    text.setRect(0, 100, width, 80);
    // Line breaks in the filled template become the memo's lines; an empty text gives one empty
    // line.
    text.lines = p.text.split(QLatin1Char('\n'));
    band.addLabel(amountInWords(p.amount, p.currency), 0, 186, width, 17, QStringLiteral("QRLabel_yazi"));

    // Draws an underlined caption with the name 20 units below it. Just the name's label gets an
    // element name.
    const auto signature = [&](const QString &caption, const QString &name, double at, const QString &element) {
        report::Label &heading = band.addLabel(caption, at, 214, 200, 17);
        heading.font = report::Font::points(10, true);
        heading.font->underline = true;
        band.addLabel(name, at, 234, 200, 17, element);
    };
    if (collection) {
        signature(QStringLiteral("TAHSİL EDEN"), p.collector, 0, QStringLiteral("QRLabel_tahsil_eden"));
        band.addLabel(QStringLiteral("Kaşe - İmza"), 0, 254, 200);
    } else {
        signature(QStringLiteral("TESLİM EDEN"), p.payer, 0, QStringLiteral("QRLabel_teslim_eden"));
        // Counting from the right edge keeps the second signature flush with it: at a content
        // width of 700 it covers 500 to 700.
        signature(QStringLiteral("TESLİM ALAN"), p.receiver, width - 200, QStringLiteral("QRLabel_teslim_alan"));
    }
    return r.layout();
}

} // namespace account_receipts

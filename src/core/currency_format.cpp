// Currency formats of the company, their lookups and the report caption walker.
#include "core/currency_format.h"

#include "core/builtin_files.h"
#include "platform/inifile.h"
#include "platform/report/report.h"

namespace {

// Loads each currency's masks, symbol and short name from an ini file into shared variables, which
// the lookups, the field setter and the report walker then read. LoadCurrencyFormats therefore has
// to run before them, and again for another folder's formats to apply. Tags and codes count TL,
// EUR, USD from 1, while SetFieldCurrencyFormat has its own order.
const QString kFileName = QStringLiteral("currency_format.ini");

// The short name of tag 1, 2 or 3 (TL, EUR, USD), as a control tag counts.
std::optional<QString> shortNameForTag(int tag)
{
    switch (tag) {
    case 1: return TLShortName;
    case 2: return EURShortName;
    case 3: return USDShortName;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<ParaTuru> paraTuruFromCode(int code)
{
    // The range is checked before the cast, so 0 or 4 gives nullopt rather than a ParaTuru without
    // a name.
    if (code >= 1 && code <= 3)
        return ParaTuru(code);
    return std::nullopt;
}

FieldCurrency toFieldCurrency(ParaTuru pt)
{
    switch (pt) {
    case ParaTuru::TL: return FieldCurrency::TL;
    case ParaTuru::EUR: return FieldCurrency::EUR;
    case ParaTuru::USD: return FieldCurrency::USD;
    }
    // Reached only by a value outside the three enumerators, which a cast can produce; it counts
    // as TL here, but as None in toWordsCurrency.
    return FieldCurrency::TL;
}

WordsCurrency toWordsCurrency(ParaTuru pt)
{
    switch (pt) {
    case ParaTuru::TL: return WordsCurrency::TL;
    case ParaTuru::EUR: return WordsCurrency::Euro;
    case ParaTuru::USD: return WordsCurrency::Dollar;
    }
    return WordsCurrency::None;
}

bool LoadCurrencyFormats(const QString &Folder, QString *error)
{
    // Folder must end with its separator, since the file name is appended directly.
    const QString path = Folder + kFileName;
    // A read-only folder leaves the file missing: the reads below then give
    // empty masks, as for an unreadable file.
    const bool written = ExtractResourceFile(path, QStringLiteral("Resource_16"), false, error);
    const IniFile ini(path);
    // Read before the loop, which needs it to build the display formats.
    HideCurrencySymbols = ini.readBool(QStringLiteral("AYARLAR"), QStringLiteral("BIRIMLER"), true);
    // Each currency's keys carry its code: nor_TLdisp, gel_TLdisp_lng, ...
    const struct {
        const char *kod;
        QString *dispMask, *editMask, *symbol, *shortName, *displayFormat, *editFormat;
    } paralar[] = {
        {"TL", &TLDispMask, &TLEditMask, &TLSymbol, &TLShortName, &TLDisplayFormat, &TLEditFormat},
        {"USD", &USDDispMask, &USDEditMask, &USDSymbol, &USDShortName, &USDDisplayFormat, &USDEditFormat},
        {"EUR", &EURDispMask, &EUREditMask, &EURSymbol, &EURShortName, &EURDisplayFormat, &EUREditFormat},
    };
    const QString n = QStringLiteral("FORMAT_N"), g = QStringLiteral("FORMAT_G");
    // With symbols shown, mask "0.00" and symbol "TL" give the display format "0.00 TL"; hidden,
    // it stays "0.00". The edit format never carries the symbol.
    for (const auto &p : paralar) {
        const QString kod = QLatin1String(p.kod);
        *p.dispMask = ini.readString(n, QStringLiteral("nor_") + kod + QStringLiteral("disp"));
        *p.editMask = ini.readString(n, QStringLiteral("nor_") + kod + QStringLiteral("edit"));
        *p.symbol = ini.readString(g, QStringLiteral("gel_") + kod + QStringLiteral("disp"));
        *p.shortName = ini.readString(g, QStringLiteral("gel_") + kod + QStringLiteral("disp_lng"));
        *p.displayFormat = HideCurrencySymbols ? *p.dispMask : *p.dispMask + QLatin1Char(' ') + *p.symbol;
        *p.editFormat = *p.editMask;
    }
    // Tells only how the extraction went; the shared formats have been replaced even when this is
    // false.
    return written;
}

QString GetParaTuruAdi(qint16 PT)
{
    switch (PT) {
    case 1: return TLSymbol;
    case 2: return EURSymbol;
    case 3: return USDSymbol;
    default: return {};
    }
}

// Returns the bare mask without the symbol, unlike currencyDisplayFormatForTag, whose format may
// include it.
QString GetParaTuruFormat(qint16 PT, bool Display)
{
    switch (PT) {
    case 1: return Display ? TLDispMask : TLEditMask;
    case 2: return Display ? EURDispMask : EUREditMask;
    case 3: return Display ? USDDispMask : USDEditMask;
    default: return {};
    }
}

void SetFieldCurrencyFormat(FieldFormat &Field, quint8 Kind, quint8 WithLabel, const QString &Prefix)
{
    const QString *display = nullptr, *edit = nullptr, *name = nullptr;
    // Kind counts 0 TL, 1 USD, 2 EUR, so a tag or ParaTuru code can't be passed here by
    // subtracting one. An unknown Kind leaves the field untouched.
    switch (Kind) {
    case 0: display = &TLDisplayFormat; edit = &TLEditFormat; name = &TLShortName; break;
    case 1: display = &USDDisplayFormat; edit = &USDEditFormat; name = &USDShortName; break;
    case 2: display = &EURDisplayFormat; edit = &EUREditFormat; name = &EURShortName; break;
    default: return;
    }
    Field.displayFormat = *display;
    Field.editFormat = *edit;
    if (WithLabel == 1)
        Field.displayLabel = Prefix + *name;
}

std::optional<QString> currencyDisplayFormatForTag(int tag)
{
    switch (tag) {
    case 1: return TLDisplayFormat;
    case 2: return EURDisplayFormat;
    case 3: return USDDisplayFormat;
    default: return std::nullopt;
    }
}

std::optional<QString> currencyReportLabelCaption(int tag)
{
    // The tag's repeated digit picks the currency and its length the caption: 2 is EUR income, 22
    // EUR expense, 222 its balance, 2222 its conversion, 22222 the bare name.
    if (auto name = shortNameForTag(tag))
        return QStringLiteral("GELİR ") + *name;
    // Divisibility alone doesn't settle the case: 1111 is also a multiple of 11, but 1111 / 11 =
    // 101 names no currency, so the search goes on to the 1111 test.
    if (tag % 11 == 0)
        if (auto name = shortNameForTag(tag / 11))
            return QStringLiteral("GİDER ") + *name;
    if (tag % 111 == 0)
        if (auto name = shortNameForTag(tag / 111))
            return name->trimmed() + QStringLiteral(" KALAN :");
    if (tag % 1111 == 0)
        if (auto name = shortNameForTag(tag / 1111))
            return name->trimmed() + QStringLiteral(" DÖNÜŞÜM");
    if (tag % 11111 == 0)
        if (auto name = shortNameForTag(tag / 11111))
            return name->trimmed();
    return std::nullopt;
}

std::optional<QString> currencyShortCaption(int tag)
{
    if (auto name = shortNameForTag(tag))
        return name->trimmed();
    return std::nullopt;
}

std::optional<QString> currencyConversionCaption(int tag)
{
    // Takes the plain tag 1 to 3, where currencyReportLabelCaption expects 1111 to 3333 for the
    // same text.
    if (auto name = shortNameForTag(tag))
        return name->trimmed() + QStringLiteral(" DÖNÜŞÜM");
    return std::nullopt;
}

void ApplyCurrencyCaptions(report::Report &Report, const QHash<QString, int> &Tags, bool DoQRExpr,
                           bool DoQRDBText, bool DoQRLabel)
{
    Report.forEachBand([&](report::Band &band) {
        for (const auto &element : band.elements()) {
            const int tag = Tags.value(element->name);
            // QHash::value gives 0 for a name that isn't in Tags, so unlisted elements keep their
            // caption and mask.
            if (tag == 0)
                continue;
            switch (element->kind) {
            case report::ElementKind::Label:
                if (DoQRLabel)
                    if (auto caption = currencyReportLabelCaption(tag))
                        static_cast<report::Label &>(*element).caption = *caption;
                break;
            case report::ElementKind::Expression:
            case report::ElementKind::DataText:
                // Masks know only tags 1 to 3; an expression or data text tagged 22 keeps its
                // mask, though a label with that tag gets a caption.
                if (element->kind == report::ElementKind::Expression ? DoQRExpr : DoQRDBText)
                    if (auto mask = currencyDisplayFormatForTag(tag))
                        static_cast<report::TextElement &>(*element).mask = *mask;
                break;
            default:
                break;
            }
        }
    });
}

// The currency settings; see currency_settings.h.
#include "cash/currency_settings.h"

#include "core/builtin_files.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/window_registry.h"
#include "core/contracts/ana_pencere.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"


namespace {

// Carries the currency masks, symbols and short names between the globals in use, the company's
// ini file and the table pt. Writing or restoring changes the stored copies alone; the globals
// follow when reloadCurrencySettings reads the file. File and table are written by separate
// functions that know nothing of each other's outcome, so a caller has to check both. The
// directory is joined to the file name as it is and must therefore end in a separator.
const QString kFileName = QStringLiteral("currency_format.ini");

CurrencySlotSettings slotOf(const QString &dispMask, const QString &editMask, const QString &symbol,
                            const QString &shortName)
{
    return {dispMask, editMask, symbol, shortName};
}

} // namespace

CurrencySettings currentCurrencySettings()
{
    // The result is a copy: editing it leaves the globals alone until it has been written and
    // reloaded.
    CurrencySettings s;
    s.tl = slotOf(TLDispMask, TLEditMask, TLSymbol, TLShortName);
    s.eur = slotOf(EURDispMask, EUREditMask, EURSymbol, EURShortName);
    s.usd = slotOf(USDDispMask, USDEditMask, USDSymbol, USDShortName);
    s.hideSymbols = HideCurrencySymbols;
    return s;
}

int slotWithoutSymbol(const CurrencySettings &s)
{
    // The array order gives the slot numbers. If EUR holds two blanks and USD is empty, the answer
    // is 2, the first one found.
    const CurrencySlotSettings *inOrder[] = {&s.tl, &s.eur, &s.usd};
    for (int slot = 1; slot <= 3; ++slot)
        if (inOrder[slot - 1]->symbol.trimmed().isEmpty())
            return slot;
    return 0;
}

bool writeCurrencySettings(const CurrencySettings &s, const QString &companyDir, QString *error)
{
    IniFile ini(companyDir + kFileName);
    // The single writes are not checked; success or failure of the whole batch is known from
    // endBatch below.
    ini.beginBatch();
    // The keys in the order the file has always been written: each
    // currency's masks, then the symbols, then the short names.
    const std::pair<QString, const CurrencySlotSettings *> currencies[] = {
        {QStringLiteral("TL"), &s.tl}, {QStringLiteral("USD"), &s.usd}, {QStringLiteral("EUR"), &s.eur}};
    const QString n = QStringLiteral("FORMAT_N"), g = QStringLiteral("FORMAT_G");
    for (const auto &[kod, slot] : currencies) {
        ini.writeString(n, QStringLiteral("nor_") + kod + QStringLiteral("disp"), slot->dispMask);
        ini.writeString(n, QStringLiteral("nor_") + kod + QStringLiteral("edit"), slot->editMask);
    }
    // Symbol and short name differ just by the key's ending: gel_USDdisp holds the symbol,
    // gel_USDdisp_lng the short name.
    for (const auto &[kod, slot] : currencies)
        ini.writeString(g, QStringLiteral("gel_") + kod + QStringLiteral("disp"), slot->symbol);
    for (const auto &[kod, slot] : currencies)
        ini.writeString(g, QStringLiteral("gel_") + kod + QStringLiteral("disp_lng"), slot->shortName);
    ini.writeString(QStringLiteral("AYARLAR"), QStringLiteral("BIRIMLER"),
                    s.hideSymbols ? QStringLiteral("1") : QStringLiteral("0"));
    if (ini.endBatch())
        return true;
    // The error text is optional, and callers may pass no pointer.
    if (error)
        *error = ini.errorString();
    return false;
}

bool writeCurrencySymbols(const CurrencySettings &s)
{
    {
        // The inner block ends the transaction's life before the dataset is refreshed below.
        db::Transaction t;
        if (!t.isActive())
            return false;
        // This order must match PTID 1 to 3 and is TL, EUR, USD, not the TL, USD, EUR order of the
        // ini keys. A failed update returns before the commit, so a partial set of symbols is not
        // committed.
        const QString symbols[] = {s.tl.symbol, s.eur.symbol, s.usd.symbol};
        for (int ptid = 1; ptid <= 3; ++ptid)
            if (!db::updateRow(QStringLiteral("pt"), {QStringLiteral("PTID"), ptid}, db::Expect::One,
                               {{QStringLiteral("PTVAL"), symbols[ptid - 1]}}, QStringLiteral("tPTx")))
                return false;
        if (!t.commit())
            return false;
    }
    // The refresh follows the commit so that an open dataset picks up the new symbols. Without the
    // data module or with the dataset closed there is nothing to refresh, and the write still
    // counts as done.
    if (GlobalDataMod)
        if (db::Dataset *pt = GlobalDataMod->ds(QStringLiteral("tPTx")); pt && pt->isOpen())
            pt->refresh();
    return true;
}

bool restoreDefaultCurrencySettings(const QString &companyDir, QString *error)
{
    return ExtractResourceFile(companyDir + kFileName, QStringLiteral("Resource_16"), true, error);
}

void reloadCurrencySettings(const QString &companyDir)
{
    // The globals are loaded before the main window is told to apply them; the other way round it
    // would be told while the old values were still in place. Without that window just the globals
    // change.
    LoadCurrencyFormats(companyDir);
    if (auto *ana = WindowRegistry::instance().autoCreated(keys::Tmain_form))
        ana->paraBirimleriniUygula();
}

QString currencyDisplaySample(const QString &dispMask, const QString &symbol, bool hideSymbols, Money sample)
{
    const QString text = formatCurr(dispMask, sample.raw());
    // The symbol is added after formatting and is not taken from the mask, so hiding it also
    // removes the blank.
    return hideSymbols ? text : text + QLatin1Char(' ') + symbol;
}

QString currencyEditSample(const QString &editMask, Money sample)
{
    return formatCurr(editMask, sample.raw());
}

/*
 * Keeps three line-entry switches in an ini file under AppDir; the read and the write each open it
 * anew, so no copy is held between calls.
 */
#include "offers/entry_options.h"

#include "core/globals.h"
#include "platform/inifile.h"

namespace offers {

namespace {

const QString kSection = QStringLiteral("FATURA");

QString settingsFile()
{
    return AppDir + QStringLiteral("Ayarlar.ini");
}

} // namespace

EntryOptions readEntryOptions()
{
    const IniFile ini(settingsFile());
    // A missing key counts as 1, so byBarcode starts on; a stored 2, or another number but 1,
    // turns it off.
    return {ini.readInteger(kSection, QStringLiteral("urun_sorgu"), 1) == 1,
            ini.readBool(kSection, QStringLiteral("sureklistokekle"), false),
            ini.readBool(kSection, QStringLiteral("miktargirdir"), false)};
}

void writeEntryOptions(const EntryOptions &o)
{
    IniFile ini(settingsFile());
    ini.beginBatch();
    ini.writeBool(kSection, QStringLiteral("sureklistokekle"), o.continuous);
    ini.writeBool(kSection, QStringLiteral("miktargirdir"), o.askQuantity);
    ini.writeInteger(kSection, QStringLiteral("urun_sorgu"), o.byBarcode ? 1 : 2);
    ini.endBatch();
}

} // namespace offers

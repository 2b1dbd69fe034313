/*
 * Keeps the document editors' remembered choices in a settings file under AppDir. Each call opens
 * the file anew and holds nothing in between, so a read sees what the file has at that moment. The
 * section picks whose values are used, and a key missing from the file falls back to the default
 * given at its read. AppDir is joined to the file names without a separator, so it has to end with
 * one.
 */
#include "invoices/editor_keys.h"

#include "core/globals.h"
#include "core/settings.h"
#include "platform/inifile.h"

#include <algorithm>

namespace invoices {

namespace {

QString settingsFile() { return AppDir + QLatin1String(Settings::kSettingsFile); }

} // namespace

EditorKeys readEditorKeys(const QString &section)
{
    const IniFile ini(settingsFile());
    EditorKeys k;
    k.urun_sorgu = ini.readInteger(section, QStringLiteral("urun_sorgu"), 1);
    k.sureklistokekle = ini.readBool(section, QStringLiteral("sureklistokekle"), false);
    k.miktargirdir = ini.readBool(section, QStringLiteral("miktargirdir"), false);
    k.YazdrmancesiAdetSor1 = ini.readBool(section, QStringLiteral("YazdrmancesiAdetSor1"), true);
    return k;
}

bool writeEditorKeys(const EditorKeys &k, const QString &section)
{
    IniFile ini(settingsFile());
    // The four keys are written as one batch, and the result of endBatch is the only report of
    // success.
    ini.beginBatch();
    ini.writeInteger(section, QStringLiteral("urun_sorgu"), k.urun_sorgu);
    ini.writeBool(section, QStringLiteral("sureklistokekle"), k.sureklistokekle);
    ini.writeBool(section, QStringLiteral("miktargirdir"), k.miktargirdir);
    ini.writeBool(section, QStringLiteral("YazdrmancesiAdetSor1"), k.YazdrmancesiAdetSor1);
    return ini.endBatch();
}

bool readNewAccountChoice()
{
    return IniFile(settingsFile()).readBool(kInvoiceSection, QStringLiteral("fat_yeni_crsec"), false);
}

bool writeNewAccountChoice(bool on)
{
    return IniFile(settingsFile()).writeBool(kInvoiceSection, QStringLiteral("fat_yeni_crsec"), on);
}

SaveQuestionKeys readSaveQuestionKeys(bool dispatchNote)
{
    const IniFile ini(settingsFile());
    const QString section = dispatchNote ? kDispatchSection : kInvoiceSection;
    SaveQuestionKeys k;
    // The default depends on the editor: 2 for a dispatch note, 1 for an invoice. The initial
    // value in SaveQuestionKeys is therefore always replaced here.
    k.fat_kayit_sonrasi = ini.readInteger(section, QStringLiteral("fat_kayit_sonrasi"), dispatchNote ? 2 : 1);
    // The range is enforced on reading: a stored 0 gives 1 and a stored 250 gives 99. The write
    // below stores the number as it comes.
    k.yazdir_adet = std::clamp(ini.readInteger(section, QStringLiteral("yazdir_adet"), 1), 1, 99);
    return k;
}

bool writeSaveQuestionKeys(const SaveQuestionKeys &k, bool dispatchNote)
{
    IniFile ini(settingsFile());
    const QString section = dispatchNote ? kDispatchSection : kInvoiceSection;
    ini.beginBatch();
    ini.writeInteger(section, QStringLiteral("fat_kayit_sonrasi"), k.fat_kayit_sonrasi);
    ini.writeInteger(section, QStringLiteral("yazdir_adet"), k.yazdir_adet);
    return ini.endBatch();
}

QString invoiceGridLayoutFile() { return AppDir + QStringLiteral("FaturaDetay.ini"); }
QString dispatchGridLayoutFile() { return AppDir + QStringLiteral("irsaliyeDetay.ini"); }

} // namespace invoices

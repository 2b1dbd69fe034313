// The settings object: defaults, the round trip through both INI files,
// damaged values, the failed save, and when `changed` fires.
#include "core/settings.h"

#include "platform/inifile.h"
#include "support/program_folder.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A value of the key's kind that differs from its default.
QVariant otherValue(const SettingKey &k)
{
    const QVariant d = settingDefault(k);
    switch (k.kind) {
    case SettingKind::Check: return !d.toBool();
    case SettingKind::List: return k.items - 1 == d.toInt() ? 0 : k.items - 1;
    case SettingKind::Number:
    case SettingKind::WarehouseId: return d.toInt() + 7;
    case SettingKind::Decimal: return 8.5;
    case SettingKind::Colour: return QColor(0x12, 0x34, 0x56);
    case SettingKind::Warehouse: return QString::fromUtf8("ANA DEPO");
    case SettingKind::Text:
    case SettingKind::Template: return QString::fromUtf8("değişti ") + QString::fromLatin1(k.control);
    }
    return {};
}

TEST(SettingsTest, AFreshObjectHoldsEveryDefault)
{
    Settings s;
    for (const SettingKey &k : settingKeys())
        EXPECT_EQ(s.value(QString::fromLatin1(k.control)), settingDefault(k)) << k.control;
    EXPECT_TRUE(s.flag(u"fat_cari_sec"));
    EXPECT_EQ(s.number(u"serow_height"), 110);
    EXPECT_EQ(s.number(u"kur_islem_turu_v2"), 4);
    EXPECT_DOUBLE_EQ(s.decimal(u"fat_kdv"), 18.0);
    EXPECT_EQ(s.colour(u"Panel1"), QColor(Qt::blue));
    EXPECT_EQ(s.text(u"txtmahkeme"), QStringLiteral(" ........................ "));
    EXPECT_EQ(s.number(u"sk_depo_id"), 1);
}

TEST(SettingsTest, EveryKeyComesBackThroughBothFiles)
{
    ProgramFolder folder;
    Settings written;
    QVariantHash values;
    for (const SettingKey &k : settingKeys())
        values.insert(QString::fromLatin1(k.control), otherValue(k));
    written.setValues(values);
    ASSERT_TRUE(written.save(folder.path()));

    Settings read;
    QSignalSpy changed(&read, &Settings::changed);
    read.load(folder.path());
    EXPECT_EQ(changed.count(), 1);
    for (const SettingKey &k : settingKeys())
        EXPECT_EQ(read.value(QString::fromLatin1(k.control)), otherValue(k)) << k.control;

    // The templates live in their own file, the rest in Ayarlar.ini.
    const IniFile templates(folder.file(QStringLiteral("TahsilatTediteAyar.ini")));
    EXPECT_EQ(templates.readString(QStringLiteral("MAKBUZLAR"), QStringLiteral("TediyeMakbuzu")),
              QStringLiteral("değişti txtTediyeMakbuzu2"));
    const IniFile ini(folder.file(QStringLiteral("Ayarlar.ini")));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("MAKBUZLAR")));

    // Loading the same files again changes nothing and says nothing.
    read.load(folder.path());
    EXPECT_EQ(changed.count(), 1);
}

TEST(SettingsTest, DamagedListIndexGivesTheDefaultAndOtherNumbersStay)
{
    ProgramFolder folder;
    IniFile ini(folder.file(QStringLiteral("Ayarlar.ini")));
    ini.writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("drp_pt"), 7);
    ini.writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("kur_islem_turu_v2"), -3);
    ini.writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("f_auto_open"), 5);
    ini.writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("serow_height"), 500);
    Settings s;
    s.load(folder.path());
    EXPECT_EQ(s.number(u"drp_pt"), 0);
    EXPECT_EQ(s.number(u"kur_islem_turu_v2"), 4);
    EXPECT_EQ(s.number(u"f_auto_open"), 5);
    EXPECT_EQ(s.number(u"serow_height"), 500);
    s.setValue(QStringLiteral("f_auto_open"), 6);  // a set index is held to the list too
    EXPECT_EQ(s.number(u"f_auto_open"), 0);
}

TEST(SettingsTest, ChangedFiresOnceForEveryRealChange)
{
    Settings s;
    QSignalSpy changed(&s, &Settings::changed);
    s.setValues({{QStringLiteral("fat_cari_sec"), true}, {QStringLiteral("serow_height"), 110}});
    EXPECT_EQ(changed.count(), 0);  // both already so
    s.setValues({{QStringLiteral("fat_cari_sec"), false}, {QStringLiteral("serow_height"), 120}});
    EXPECT_EQ(changed.count(), 1);
    s.reset();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(s.flag(u"fat_cari_sec"));
    EXPECT_EQ(s.number(u"serow_height"), 110);
}

TEST(SettingsTest, AFailedSaveLeavesTheTemplatesFileAlone)
{
    ProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("Ayarlar.ini"))));
    Settings s;
    QString error;
    EXPECT_FALSE(s.save(folder.path(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("TahsilatTediteAyar.ini"))));
}

} // namespace

// A name the key table lacks, or a read of the wrong kind, is logged as an
// error (the tests fail on it) and reads as the empty value, never as a
// crash or another key's value.
TEST(SettingsTest, AWrongNameOrKindIsLoggedAndReadsEmpty)
{
    Settings s;
    struct Case {
        const char *name;
        std::function<bool()> readsEmpty;
    } cases[] = {
        {"unknown flag", [&] { return !s.flag(u"yok_boyle_bir_ayar"); }},
        {"unknown number", [&] { return s.number(u"yok_boyle_bir_ayar") == 0; }},
        {"unknown decimal", [&] { return s.decimal(u"yok_boyle_bir_ayar") == 0.0; }},
        {"unknown text", [&] { return s.text(u"yok_boyle_bir_ayar").isEmpty(); }},
        {"a flag read as a number", [&] { return s.number(u"ksr_gnlk_dvr_gst") == 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testmain::ExpectedErrorLogs logs;
        EXPECT_TRUE(c.readsEmpty());
        EXPECT_EQ(logs.messages().size(), 1);
    }
    testmain::ExpectedErrorLogs logs;
    EXPECT_TRUE(s.flag(u"ksr_gnlk_dvr_gst"));  // its default, "1"
    EXPECT_TRUE(logs.messages().isEmpty());
}

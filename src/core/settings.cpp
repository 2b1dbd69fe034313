// The settings object and its key table; see settings.h.
#include "core/settings.h"

#include "platform/colortext.h"
#include "platform/inifile.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {

// Holds the program's settings in memory, one value per control name, and carries them to and from
// two ini files. A fixed table gives each setting its kind, its place in the file and its default,
// and reading, writing, resetting and type checks go by that row. The constructor fills in the
// defaults, load replaces them with what the files hold, and save writes them back. New values go
// through assign, which brings them to the type of their kind, and changed() is emitted once for a
// whole set, only when some value differs. The typed getters refuse a control whose kind does not
// fit the question.
Q_LOGGING_CATEGORY(lcSettings, "norvan.settings")

const SettingKey kKeys[] = {
    {"chk_kayit_sayi_goster", SettingKind::Check, "AYARLAR", "chk_kayit_sayi_goster", "0"},
    {"eski_cek_aktif", SettingKind::Check, "AYARLAR", "eski_cek_aktif", "0"},
    {"yeni_teklif_sonrasi", SettingKind::Check, "AYARLAR", "yeni_teklif_sonrasi", "0"},
    {"chkbakiye", SettingKind::Check, "AYARLAR", "chkbakiye", "0"},
    {"sk_depo", SettingKind::Warehouse, "AYARLAR_STOK", "sk_depo", ""},
    {"sk_depo_id", SettingKind::WarehouseId, "AYARLAR_STOK", "sk_depo_id", "1"},
    {"ksr_gnlk_dvr_gst", SettingKind::Check, "AYARLAR_KASA", "ksr_gnlk_dvr_gst", "1"},
    {"ksr_trh_rap_dev", SettingKind::Check, "AYARLAR_KASA", "ksr_trh_rap_dev", "0"},
    {"kasa_devir_gizle", SettingKind::Check, "AYARLAR_KASA", "kasa_devir_gizle", "0"},
    {"kasa_23_Gizle", SettingKind::Check, "AYARLAR_KASA", "kasa_23_Gizle", "0"},
    {"vd_fmcek", SettingKind::Check, "AYARLAR", "vd_fmcek", "1"},
    {"vd_lis", SettingKind::Check, "AYARLAR", "vd_lis", "0"},
    {"hareket_banka_sectir", SettingKind::Check, "AYARLAR", "hareket_banka_sectir", "1"},
    {"tah_kasaisl", SettingKind::Text, "TAHSILAT", "tah_kasaisl", "%CariUnvani (%CariNo)"},
    {"tah_kasaack", SettingKind::Text, "TAHSILAT", "tah_kasaack", "%OdemeAciklamasi"},
    {"tah_bankaack", SettingKind::Text, "TAHSILAT", "tah_bankaack", "%CariUnvani ( %CariNo )"},
    {"tah_cariharack", SettingKind::Text, "TAHSILAT", "tah_cariharack", "%OdemeAciklamasi"},
    {"tah_odeme_ack", SettingKind::Text, "TAHSILAT", "tah_odeme_ack", "TAKSİT ÖDEMESİ"},
    {"tate_konumlan", SettingKind::Check, "TAHSILAT", "tate_konumlan", "0"},
    {"AY4", SettingKind::Check, "AYARLAR", "AY4", "0"},
    {"fa2carAciklama", SettingKind::Text, "AYARLAR", "fa2carAciklama", "%FaturaTarihi Tarihli %FaturaTuru"},
    {"sip_fatgrp", SettingKind::Check, "AYARLAR", "sip_fatgrp", "0"},
    {"fat_irs_fatgrp", SettingKind::Check, "AYARLAR", "fat_irs_fatgrp", "0"},
    {"mik2aktif", SettingKind::Check, "AYARLAR", "mik2aktif", "0"},
    {"fat_stksil_ss", SettingKind::Check, "AYARLAR", "fat_stksil_ss", "0"},
    {"fat_kdv_dhl", SettingKind::Check, "AYARLAR", "fat_kdv_dhl", "1"},
    {"fat_kapali", SettingKind::Check, "AYARLAR", "fat_kapali", "1"},
    {"fat_otonum", SettingKind::Check, "AYARLAR", "fat_otonum", "0"},
    {"irs_otonum", SettingKind::Check, "AYARLAR", "irs_otonum", "0"},
    {"fat_taksit", SettingKind::Check, "AYARLAR", "fat_taksit", "0"},
    {"fat_kdv", SettingKind::Decimal, "AYARLAR", "fat_kdv", "18"},
    {"fat_sistar", SettingKind::Check, "AYARLAR", "fat_sistar", "0"},
    {"fat_barkod", SettingKind::Check, "AYARLAR", "fat_barkod", "0"},
    {"fat_cari_sec", SettingKind::Check, "AYARLAR", "fat_cari_sec", "1"},
    {"carpanbolenters", SettingKind::Check, "AYARLAR", "carpanbolenters", "0"},
    {"stok_devir_soru", SettingKind::Check, "AYARLAR", "stok_devir_soru", "1"},
    {"ZA5", SettingKind::Check, "AYARLAR", "ZA5", "0"},
    {"chkdepoaktarcikis", SettingKind::Check, "AYARLAR", "chkdepoaktarcikis", "0"},
    {"bugune_git", SettingKind::Check, "AYARLAR", "bugune_git", "0"},
    {"drp_pt", SettingKind::List, "AYARLAR", "drp_pt", "0", 3},
    {"hareket_2_kaka1", SettingKind::Check, "AYARLAR", "hareket_2_kaka1", "0"},
    {"hareket_2_kaka2", SettingKind::Check, "AYARLAR", "hareket_2_kaka2", "0"},
    {"cek_kasa_sis_tar", SettingKind::Check, "AYARLAR", "cek_kasa_sis_tar", "0"},
    {"caha_alacaksec", SettingKind::Check, "AYARLAR", "caha_alacaksec", "0"},
    {"odemegunu", SettingKind::Number, "AYARLAR", "odemegunu", "1"},
    {"rerow_height", SettingKind::Number, "AYARLAR", "rerow_height", "25"},
    {"serow_height", SettingKind::Number, "AYARLAR", "serow_height", "110"},
    {"chkrowLines", SettingKind::Check, "AYARLAR", "chkrowLines", "0"},
    {"f_auto_open", SettingKind::List, "AYARLAR", "f_auto_open", "0", 6},
    {"hes_mak", SettingKind::Check, "AYARLAR", "hes_mak", "0"},
    {"app_vers_check", SettingKind::Check, "AYARLAR", "app_vers_check", "0"},
    {"kur_oto_guncelle", SettingKind::Check, "AYARLAR", "kur_oto_guncelle", "0"},
    {"islem_tur_secim", SettingKind::List, "AYARLAR", "islem_tur_secim", "0", 3},
    {"kur_islem_turu_v2", SettingKind::List, "AYARLAR", "kur_islem_turu_v2", "4", 5},
    {"txtKurAyraclari_v2", SettingKind::Text, "AYARLAR", "txtKurAyraclari_v2", "."},
    {"kasa_islem_turu", SettingKind::Text, "AYARLAR", "kasa_islem_turu", "%CariUnvani (%CariNo)"},
    {"kasa_aciklama", SettingKind::Text, "AYARLAR", "kasa_aciklama", "%HareketAciklamasi"},
    {"banka_aciklama", SettingKind::Text, "AYARLAR", "banka_aciklama", "%CariUnvani"},
    {"cari_hareket_mesaj", SettingKind::Check, "AYARLAR", "cari_hareket_mesaj", "0"},
    {"txtmahkeme", SettingKind::Text, "AYARLAR", "SENET_MAHKEME", " ........................ "},
    {"txtbedeli", SettingKind::Text, "AYARLAR", "SENET_BEDELI", "Bedeli ........... ahzolunmuştur."},
    {"bugun_cek_musteri", SettingKind::Check, "AYARLAR", "bugun_cek_musteri", "1"},
    {"bugun_cek_firma", SettingKind::Check, "AYARLAR", "bugun_cek_firma", "1"},
    {"bugun_senet", SettingKind::Check, "AYARLAR", "bugun_senet", "1"},
    {"bugun_taksit", SettingKind::Check, "AYARLAR", "bugun_taksit", "1"},
    {"bugun_notlar", SettingKind::Check, "AYARLAR", "bugun_notlar", "1"},
    {"bugun_diger_vadeli", SettingKind::Check, "AYARLAR", "bugun_diger_vadeli", "1"},
    {"x_cek_musteri", SettingKind::Number, "AYARLAR", "x_cek_musteri", "2"},
    {"x_cek_firma", SettingKind::Number, "AYARLAR", "x_cek_firma", "2"},
    {"x_senet", SettingKind::Number, "AYARLAR", "x_senet", "2"},
    {"x_taksit", SettingKind::Number, "AYARLAR", "x_taksit", "2"},
    {"x_notlar", SettingKind::Number, "AYARLAR", "x_notlar", "2"},
    {"x_diger_vadeli", SettingKind::Number, "AYARLAR", "x_diger_vadeli", "2"},
    {"CheckBox1", SettingKind::Check, "CEK_AYARLARI", "RENK_DURUMU", "1"},
    {"CheckBox3", SettingKind::Check, "CEK_AYARLARI", "ES_ANLI_SORGULA", "1"},
    {"CheckBox4", SettingKind::Check, "CEK_AYARLARI", "TAHSIL_RENK", "0"},
    {"musteri_blg_oto", SettingKind::Check, "CEK_AYARLARI", "musteri_blg_oto", "1"},
    {"Panel1", SettingKind::Colour, "CEK_AYARLARI", "VADEDOL", "clBlue"},
    {"Panel2", SettingKind::Colour, "CEK_AYARLARI", "SECILEN", "clYellow"},
    {"Panel3", SettingKind::Colour, "CEK_AYARLARI", "TAHSIL_YAZI", "clWhite"},
    {"Panel4", SettingKind::Colour, "CEK_AYARLARI", "TAHSIL_ZEMIN", "clGray"},
    // The account receipts' templates; written into a file without their section (account_receipts).
    {"txtTahsilatMakbuzu", SettingKind::Template, "CariHareketMakbuz", "TahsilatMakbuzu",
     "Ödeyen : %CariUnvani (%CariNo)\n#%Tutar %ParaTuru# tahsil edilmiştir.\n"
     "Açıklama : %OdemeAciklamasi  Taksit Tarihi : %TaksitTarihi\n"
     "Ödeme : %OdemeSekli %EvrakNo  Ödeme Tarihi : %OdemeTarihi"},
    {"txtTediyeMakbuzu", SettingKind::Template, "CariHareketMakbuz", "TediyeMakbuzu",
     "Ödenen : %CariUnvani (%CariNo)\n#%Tutar %ParaTuru# ödenmiştir.\n"
     "Açıklama : %OdemeAciklamasi  Taksit Tarihi : %TaksitTarihi\n"
     "Ödeme : %OdemeSekli %EvrakNo  Ödeme Tarihi : %OdemeTarihi"},
    {"txtTahsilatMakbuzu2", SettingKind::Template, "MAKBUZLAR", "TahsilatMakbuzu",
     "%kasayapilanislem , #%tutar# tahsil edilmiştir. %sistemtarihi"},
    {"txtTediyeMakbuzu2", SettingKind::Template, "MAKBUZLAR", "TediyeMakbuzu",
     "%kasayapilanislem , #%tutar# ödenmiştir. %sistemtarihi"},
};

// The row that holds the chosen warehouse's name, which save looks at to decide whether there is a
// warehouse to store. The table must keep a row of this kind: without one the pointer would be the
// end of the table, and save reads through it.
const SettingKey *const kWarehouse = std::find_if(std::begin(kKeys), std::end(kKeys), [](const SettingKey &k) {
    return k.kind == SettingKind::Warehouse;
});

// Enough for the control, section and key names of the table, which are plain ASCII. The defaults
// hold Turkish letters and are read with fromUtf8 instead.
QString latin(const char *s) { return QString::fromLatin1(s); }

// Brings an index outside the list back to the row's default. kur_islem_turu_v2 has 5 items and
// default 4, so 0 to 4 stay as they are, while 7 or -1 becomes 4. The default itself is not
// tested, so a row must name one inside its list.
int listIndex(const SettingKey &k, int index)
{
    return index >= 0 && index < k.items ? index : QString::fromUtf8(k.defaultValue).toInt();
}

QVariant readKey(const SettingKey &k, const IniFile &ini)
{
    const QString section = latin(k.section);
    const QString key = latin(k.key);
    const QString def = QString::fromUtf8(k.defaultValue);
    // There is no default branch. A new SettingKind needs a case here and in writeKey, ofKind and
    // settingDefault; without them it would be read as an invalid QVariant, not written at all,
    // and stored unconverted.
    switch (k.kind) {
    // Only the text "1" in the table means a ticked default; anything else counts as unticked.
    case SettingKind::Check: return ini.readBool(section, key, def == QLatin1String("1"));
    // The file may have been edited by hand or hold an index from a longer list, so what it gives
    // is checked against the number of items.
    case SettingKind::List: return listIndex(k, ini.readInteger(section, key, def.toInt()));
    case SettingKind::Number:
    case SettingKind::WarehouseId: return ini.readInteger(section, key, def.toInt());
    case SettingKind::Decimal: return ini.readFloat(section, key, def.toDouble());
    case SettingKind::Colour:
        // Two fallbacks in a row: colour text from the file that cannot be understood gives way to
        // the row's default, and a default that cannot be understood gives way to black.
        return colorFromText(ini.readString(section, key, def), colorFromText(def, Qt::black));
    case SettingKind::Text:
    case SettingKind::Warehouse:
    case SettingKind::Template: return ini.readString(section, key, def);
    }
    return {};
}

// The counterpart of readKey: each kind is written in the form in which it is read, so a change to
// one of the two must be made in the other, or stored files no longer read back.
void writeKey(const SettingKey &k, const QVariant &v, IniFile &ini)
{
    const QString section = latin(k.section);
    const QString key = latin(k.key);
    switch (k.kind) {
    case SettingKind::Check: ini.writeBool(section, key, v.toBool()); break;
    case SettingKind::List:
    case SettingKind::Number:
    case SettingKind::WarehouseId: ini.writeInteger(section, key, v.toInt()); break;
    case SettingKind::Decimal: ini.writeFloat(section, key, v.toDouble()); break;
    // Colours are kept in the file as text, the form colorFromText takes in readKey.
    case SettingKind::Colour: ini.writeString(section, key, colorToText(v.value<QColor>())); break;
    case SettingKind::Text:
    case SettingKind::Warehouse:
    case SettingKind::Template: ini.writeString(section, key, v.toString()); break;
    }
}

// What a value of the kind must hold, so that a reader never meets a
// value of another type than the one it asks for.
QVariant ofKind(SettingKind kind, const QVariant &v)
{
    switch (kind) {
    case SettingKind::Check: return v.toBool();
    case SettingKind::List:
    case SettingKind::Number:
    // Conversion is silent: the text "25" becomes 25, and text that is no number becomes 0.
    // Whether a List index is within its range is not settled here but by the caller, which knows
    // the row.
    case SettingKind::WarehouseId: return v.toInt();
    case SettingKind::Decimal: return v.toDouble();
    case SettingKind::Colour: return v.value<QColor>();
    case SettingKind::Text:
    case SettingKind::Warehouse:
    case SettingKind::Template: return v.toString();
    }
    return v;
}

} // namespace

// A view of the static table, in its written order; it stays valid for the whole run and copies
// nothing.
std::span<const SettingKey> settingKeys()
{
    return kKeys;
}

// Finds a row by control name, compared exactly, case included. The control name is not always the
// key in the file: txtmahkeme, for one, is stored under SENET_MAHKEME. The pointer leads into the
// static table, so the caller does not own it; nullptr means an unknown name.
const SettingKey *findSettingKey(QStringView control)
{
    for (const SettingKey &k : kKeys)
        if (control == QLatin1StringView(k.control))
            return &k;
    return nullptr;
}

// Turns the default's text into the type that readKey gives for the same kind: "18" of fat_kdv
// becomes a double, "25" of rerow_height an int, "1" of fat_kdv_dhl true.
QVariant settingDefault(const SettingKey &key)
{
    const QString def = QString::fromUtf8(key.defaultValue);
    switch (key.kind) {
    case SettingKind::Check: return def == QLatin1String("1");
    case SettingKind::List:
    case SettingKind::Number:
    case SettingKind::WarehouseId: return def.toInt();
    case SettingKind::Decimal: return def.toDouble();
    case SettingKind::Colour: return colorFromText(def, Qt::black);
    case SettingKind::Text:
    case SettingKind::Warehouse:
    case SettingKind::Template: return def;
    }
    return {};
}

Settings::Settings()
{
    // Fills a value for each row before anyone can ask for one. The changed() that this causes
    // reaches nobody, as nothing can be connected to an object still being built.
    reset();
}

// Looks up a value for the typed getters after comparing the asked kind with the row's. Two
// questions are wider than their own kind: Number also takes List and WarehouseId, and Text also
// takes Warehouse and Template. The other kinds must match exactly.
QVariant Settings::checked(QStringView control, SettingKind kind) const
{
    const SettingKey *k = findSettingKey(control);
    const bool textual = kind == SettingKind::Text;
    // Decimal is left out on purpose of the wider match: number() on fat_kdv is refused, since an
    // int would lose the part behind the point.
    const bool numeric = k && kind == SettingKind::Number
                         && (k->kind == SettingKind::List || k->kind == SettingKind::WarehouseId);
    const bool fits = k && (k->kind == kind || numeric
                            || (textual && (k->kind == SettingKind::Warehouse
                                            || k->kind == SettingKind::Template)));
    if (!fits) {
        qCCritical(lcSettings) << "no setting" << control << "of the asked kind";
        // Stops the program where assertions are compiled in. Elsewhere the invalid value returned
        // below makes the getters answer false, 0, an empty text or an invalid colour.
        Q_ASSERT_X(false, "Settings", "unknown setting or wrong kind");
        return {};
    }
    return m_values.value(control.toString());
}

bool Settings::flag(QStringView control) const { return checked(control, SettingKind::Check).toBool(); }
int Settings::number(QStringView control) const { return checked(control, SettingKind::Number).toInt(); }
double Settings::decimal(QStringView control) const
{
    return checked(control, SettingKind::Decimal).toDouble();
}
QString Settings::text(QStringView control) const { return checked(control, SettingKind::Text).toString(); }
QColor Settings::colour(QStringView control) const
{
    return checked(control, SettingKind::Colour).value<QColor>();
}

// The raw value without a check of the kind. An unknown control gives an invalid QVariant and no
// message, unlike the typed getters.
QVariant Settings::value(QStringView control) const
{
    return m_values.value(control.toString());
}

// Takes over the values given and leaves controls that are not named as they were, so a window may
// hand in only its own part. The result tells whether any stored value is now different; emitting
// changed() is left to the caller.
bool Settings::assign(const QVariantHash &values)
{
    bool differs = false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const SettingKey *k = findSettingKey(it.key());
        if (!k) {
            qCCritical(lcSettings) << "no setting" << it.key();
            // One unknown name does not hold up the rest of the set.
            continue;
        }
        QVariant v = ofKind(k->kind, it.value());
        // The type comes first, then the range: "7" for islem_tur_secim, which has 3 items,
        // becomes the number 7 and then the default 0.
        if (k->kind == SettingKind::List)
            v = listIndex(*k, v.toInt());
        // For a control not stored yet this makes an empty slot, which differs from the converted
        // value, so the first filling counts as a change.
        QVariant &slot = m_values[it.key()];
        if (slot != v) {
            slot = v;
            differs = true;
        }
    }
    return differs;
}

// However many values differ, listeners hear of them once, after the whole set is in place.
void Settings::setValues(const QVariantHash &values)
{
    if (assign(values))
        emit changed();
}

void Settings::load(const QString &folder)
{
    // Folder and file name are joined as they stand, with no separator put between them.
    const IniFile ini(folder + latin(kSettingsFile));
    const IniFile templates(folder + latin(kTemplatesFile));
    QVariantHash values;
    // The rows are gathered first and assigned together, so a listener to changed() does not meet
    // a half-loaded set. Values changed in memory but not saved are replaced by those from the
    // files.
    for (const SettingKey &k : kKeys)
        values.insert(latin(k.control), readKey(k, k.kind == SettingKind::Template ? templates : ini));
    if (assign(values))
        emit changed();
}

// Writes the values in memory to both files, one after the other. The reason for a failure goes to
// *error, which may be null and is left alone on success.
bool Settings::save(const QString &folder, QString *error) const
{
    IniFile ini(folder + latin(kSettingsFile));
    IniFile templates(folder + latin(kTemplatesFile));
    ini.beginBatch();
    for (const SettingKey &k : kKeys) {
        // Templates belong to the other file and have their turn in the second loop.
        if (k.kind == SettingKind::Template)
            continue;
        // Without a warehouse chosen there is nothing to store: the stored
        // one stays.
        if ((k.kind == SettingKind::Warehouse || k.kind == SettingKind::WarehouseId)
            && value(latin(kWarehouse->control)).toString().isEmpty())
            continue;
        writeKey(k, value(latin(k.control)), ini);
    }
    // Returns before the templates are begun, so a settings file that cannot be written leaves
    // their batch unstarted.
    if (!ini.endBatch()) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    templates.beginBatch();
    for (const SettingKey &k : kKeys)
        if (k.kind == SettingKind::Template)
            writeKey(k, value(latin(k.control)), templates);
    // The settings file has already been written by now, so a failure here means that only the
    // templates were not stored.
    if (!templates.endBatch()) {
        if (error)
            *error = templates.errorString();
        return false;
    }
    return true;
}

// Changes the values in memory only; the files keep theirs until save. The warehouse name goes
// back to empty as well, so a save right after a reset passes over both warehouse rows and the
// stored warehouse survives it.
void Settings::reset()
{
    QVariantHash values;
    for (const SettingKey &k : kKeys)
        values.insert(latin(k.control), settingDefault(k));
    if (assign(values))
        emit changed();
}

Settings &settings()
{
    // Made on the first call and shared by everyone from then on, so connections to changed() all
    // hang on the same object.
    static Settings instance;
    return instance;
}

// The invoice form layout; see invoice_layout.h.
#include "invoices/invoice_layout.h"

#include "core/builtin_files.h"
#include "core/globals.h"
#include "platform/inifile.h"
#include "platform/report/document.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLayout, "norvan.invoices.layout", QtWarningMsg)

namespace invoices {

namespace {

const QString kValues = QStringLiteral("CIFLI_DEGER");
const QString kFlags = QStringLiteral("ObjEn");

// A key with what it holds when the file lacks it; for a hide flag, missing is 1 for hidden and 0
// for shown.
struct Key {
    const char *name;
    int missing;
};

// Every whole number of CIFLI_DEGER with the value of a missing key.
const Key kValueKeys[] = {
    {"UNVANI_SS", 0}, {"UNVANI_UA", 0}, {"ADRES1_SS", 0}, {"ADRES1_UA", 0}, {"ADRES2_SS", 0},
    {"ADRES2_UA", 0}, {"ADRES3_SS", 0}, {"ADRES3_UA", 0}, {"FATURA_TARIHI_SS", 0},
    {"FATURA_TARIHI_UA", 0}, {"FATURA_SAATI_SS", 0}, {"FATURA_SAATI_UA", 0}, {"MUSTERI_VD_SS", 0},
    {"MUSTERI_VD_UA", 0}, {"MUSTERI_V_NO_SS", 0}, {"MUSTERI_V_NO_UA", 0}, {"IRS_NO_SS", 0},
    {"IRS_NO_UA", 0}, {"IRS_TAR_SS", 0}, {"IRS_TAR_UA", 0}, {"FATURA_NO_SS", 464}, {"FATURA_NO_UA", 5},
    {"SAYFAUSTBILGIYUKSEKLIK", 0},
    {"URUN_KODU", 0}, {"OzelKod", 129}, {"URUN_ADI", 0}, {"MIKTAR", 0}, {"BIRIM", 0}, {"MIKTAR2", 0},
    {"BIRIM2", 0}, {"ISKONTO_OR", 0}, {"FIYAT", 0}, {"ISKONTO", 0}, {"TUTAR", 0},
    {"SATIR_YUKSEKLIK", 0}, {"SATIR_UST_BOSLUK", 0},
    {"ARA_TOPLAM_SS", 0}, {"ARA_TOPLAM_UA", 0}, {"indirim1xy_ss", 0}, {"indirim1xy_ua", 0},
    {"indirimli_toplamxy_ss", 0}, {"indirimli_toplamxy_ua", 0}, {"chkAraToplam_ss", 515},
    {"chkAraToplam_ua", 65}, {"KDV_ORANI_SS", 0}, {"KDV_ORANI_UA", 0}, {"KDV_TUTARI_SS", 0},
    {"KDV_TUTARI_UA", 0}, {"TOPLAM_SS", 0}, {"TOPLAM_UA", 0}, {"YALNIZ_TL_SS", 0}, {"YALNIZ_TL_UA", 0},
    {"ACIKLAMA1_SS", 8}, {"ACIKLAMA1_UA", 56}, {"coklu_kdv_ss", 0}, {"coklu_kdv_ua", 0},
    {"COKLU_IRS_SS", 10}, {"COKLU_IRS_UA", 10}, {"COKLU_IRS_G", 200}, {"COKLU_IRS_Y", 17},
    {"toplam_turar_ss", 0}, {"toplam_turar_ua", 0}, {"indirim1_ss", 0}, {"indirim1_ua", 0},
    {"indirimli_toplam_ss", 0}, {"indirimli_toplam_ua", 0}, {"kdvtutari_ss", 0}, {"kdvtutari_ua", 0},
    {"tutari_ss", 0}, {"tutari_ua", 0}, {"lblAraToplam_ss", 455}, {"lblAraToplam_ua", 65},
    {"SAYFASONU_YUKSEKLIK", 0}, {"SAYFA_UST_BOSLUK", 0}, {"SAYFA_ALT_BOSLUK", 0},
    {"SAYFA_SOL_BOSLUK", 0}, {"SAYFA_SAG_BOSLUK", 0}, {"FONT_SIZE", 9}, {"sayfaTipi", 0},
    {"drpOutputBin", 0},
};

const std::pair<const char *, const char *> kTextKeys[] = {
    {"toplam_turar", ""}, {"indirim1", ""}, {"indirimli_toplam", ""},
    {"kdvtutari", ""},    {"tutari", ""},   {"lblAraToplam", "Ara Toplam"},
};

// The three flags kept among the numbers.
const char *const kValueFlags[] = {"COKLU_IRS", "chkAraToplam", "chklblAraToplam"};

// The second quantity and unit print only where a layout shows them: a
// layout without their flags would print a 0 on the left of every line.
const Key kObjEn[] = {
    {"Label1", 0},  {"Label2", 0},  {"Label3", 0},  {"Label4", 0},   {"Label40", 1},   {"Label5", 0},
    {"Label6", 0},  {"Label7", 0},  {"Label8", 0},  {"Label23", 0},  {"Label24", 0},   {"Label41", 1},
    {"Label17", 0}, {"cOzelKod", 1}, {"Label36", 0}, {"Label34", 0}, {"Label35", 0},   {"Label34x", 1},
    {"Label35x", 1}, {"Label21", 0}, {"Label37", 0}, {"Label22", 0}, {"Label38", 0},   {"Label9", 0},
    {"Label19", 0}, {"Label20", 0}, {"Label10", 0}, {"Label11", 0}, {"Label12", 0},   {"Label13", 0},
    {"Label1x", 0}, {"Label2x", 0}, {"Label3x", 0}, {"Label4x", 0}, {"Label5x", 0},
};

// Tells which section a hide flag lives in. read() and write() both ask it, so a flag is read from
// where it was written. The whole key must match, so chkAraToplam is a flag while chkAraToplam_ss
// stays a number.
bool isValueFlag(const QString &key)
{
    for (const char *k : kValueFlags)
        if (key == QLatin1String(k))
            return true;
    return false;
}

} // namespace

QString layoutFile() { return CompanyDir() + QStringLiteral("fatura.ini"); }

// Fixes the set of keys for the object's life: read() walks the maps filled here and the setters
// refuse a key that is not in them. A new key therefore has to go into one of the tables above. A
// fresh layout has FONT_SIZE at 9 and Label40 hidden.
InvoiceLayout::InvoiceLayout()
{
    for (const Key &k : kValueKeys)
        m_values.insert(QLatin1String(k.name), k.missing);
    for (const auto &[key, text] : kTextKeys)
        m_texts.insert(QLatin1String(key), QString::fromUtf8(text));
    for (const char *k : kValueFlags)
        m_flags.insert(QLatin1String(k), false);
    for (const Key &k : kObjEn)
        m_flags.insert(QLatin1String(k.name), k.missing != 0);
}

// Starts from a default layout and passes each entry's present value as the fallback, so a missing
// key leaves the entry as the constructor set it.
InvoiceLayout InvoiceLayout::read(const QString &file)
{
    InvoiceLayout l;
    // A company folder without its layout prints with the one a new company is given.
    const bool own = QFileInfo::exists(file);
    // The built-in copy is opened through a Qt resource path, so the resources are set up before
    // IniFile is built.
    if (!own)
        InitBuiltinResources();
    const IniFile ini(own ? file : QStringLiteral(":/builtin/Resource_6"));
    for (auto it = l.m_values.begin(); it != l.m_values.end(); ++it)
        it.value() = ini.readInteger(kValues, it.key(), it.value());
    for (auto it = l.m_texts.begin(); it != l.m_texts.end(); ++it)
        it.value() = ini.readString(kValues, it.key(), it.value());
    for (auto it = l.m_flags.begin(); it != l.m_flags.end(); ++it)
        it.value() = ini.readBool(isValueFlag(it.key()) ? kValues : kFlags, it.key(), it.value());
    return l;
}

// Goes through the static key lists and not the hashes, so keys are handed over in table order
// instead of a hash's varying order. Success is known once endBatch() has answered; error is
// touched only on failure and may be null.
bool InvoiceLayout::write(const QString &file, QString *error) const
{
    IniFile ini(file);
    ini.beginBatch();
    for (const QString &key : valueKeys())
        ini.writeInteger(kValues, key, m_values.value(key));
    for (const QString &key : textKeys())
        ini.writeString(kValues, key, m_texts.value(key));
    for (const QString &key : flagKeys())
        ini.writeBool(isValueFlag(key) ? kValues : kFlags, key, m_flags.value(key));
    const bool ok = ini.endBatch();
    if (!ok && error)
        *error = ini.errorString();
    return ok;
}

// A key outside the tables is a mistake in the calling code, so it is logged as critical and the
// caller goes on with 0.
int InvoiceLayout::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd()) {
        qCCritical(lcLayout) << "unknown layout value" << key;
        return 0;
    }
    return *it;
}

void InvoiceLayout::setValue(const QString &key, int value)
{
    // The test must come before the assignment: operator[] of a QHash would add the unknown key,
    // and two layouts with equal settings would then compare as different.
    if (!m_values.contains(key)) {
        qCCritical(lcLayout) << "unknown layout value" << key;
        return;
    }
    m_values[key] = value;
}

QString InvoiceLayout::text(const QString &key) const
{
    if (!m_texts.contains(key))
        qCCritical(lcLayout) << "unknown layout caption" << key;
    return m_texts.value(key);
}

void InvoiceLayout::setText(const QString &key, const QString &text)
{
    if (!m_texts.contains(key)) {
        qCCritical(lcLayout) << "unknown layout caption" << key;
        return;
    }
    m_texts[key] = text;
}

// An unknown flag is logged and reads as false, so the item counts as shown.
bool InvoiceLayout::hidden(const QString &key) const
{
    if (!m_flags.contains(key))
        qCCritical(lcLayout) << "unknown layout flag" << key;
    return m_flags.value(key);
}

void InvoiceLayout::setHidden(const QString &key, bool hidden)
{
    // Refused for the same reason as in setValue(); write() would also leave the stray key out,
    // because it goes by flagKeys().
    if (!m_flags.contains(key)) {
        qCCritical(lcLayout) << "unknown layout flag" << key;
        return;
    }
    m_flags[key] = hidden;
}

// Follows the order of the table; write() depends on this list holding each key that the
// constructor inserts.
QStringList InvoiceLayout::valueKeys()
{
    QStringList keys;
    for (const Key &k : kValueKeys)
        keys << QLatin1String(k.name);
    return keys;
}

QStringList InvoiceLayout::textKeys()
{
    QStringList keys;
    for (const auto &[key, text] : kTextKeys)
        keys << QLatin1String(key);
    return keys;
}

// Flags of both sections in one list, those kept among the numbers first; isValueFlag() tells them
// apart again.
QStringList InvoiceLayout::flagKeys()
{
    QStringList keys;
    for (const char *k : kValueFlags)
        keys << QLatin1String(k);
    for (const Key &k : kObjEn)
        keys << QLatin1String(k.name);
    return keys;
}

// Changes just the paper, orientation, feed and margins of the page it is given, so the caller's
// other settings remain.
void InvoiceLayout::applyPage(report::PageSetup &page) const
{
    switch (value(QStringLiteral("sayfaTipi"))) {
    case 0: page.paper = report::PageSetup::Paper::A4; break;
    case 1: page.paper = report::PageSetup::Paper::A5Transverse; break;
    default: break;
    }
    // Orientation is portrait whatever the paper; the A5 sheet's turn is already part of its Paper
    // value.
    page.orientation = report::PageSetup::Orientation::Portrait;
    switch (value(QStringLiteral("drpOutputBin"))) {
    case 0: page.feed = report::PageSetup::Feed::Auto; break;
    case 1: page.feed = report::PageSetup::Feed::Manual; break;
    case 2: page.feed = report::PageSetup::Feed::Tractor; break;
    default: break;
    }
    // QMarginsF takes left, top, right, bottom, and the keys must be passed in that order.
    page.marginsMm = QMarginsF(value(QStringLiteral("SAYFA_SOL_BOSLUK")), value(QStringLiteral("SAYFA_UST_BOSLUK")),
                               value(QStringLiteral("SAYFA_SAG_BOSLUK")), value(QStringLiteral("SAYFA_ALT_BOSLUK")));
}

} // namespace invoices

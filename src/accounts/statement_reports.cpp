// The statement window's reports; see statement_reports.h.
#include "accounts/statement_reports.h"

#include "accounts/account_layouts.h"
#include "accounts/recorded_movements.h"
#include "core/balances.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"

#include <QFile>

namespace statement_reports {

namespace {

// Keeps the output choice in the settings ini file and builds the reports by filling labels of
// ready layouts. Each builder takes a layout by name from account_layouts and writes texts into
// elements looked up by name, so those names tie this code to the layouts. The two movement
// reports walk currencies 1 to 3 in the same way but differ in their source: one asks for an
// account's balances, the other sums what a WHERE line selects. The caller owns the report it gets
// back, and from the movement reports a null pointer means there is nothing to show.
QString settingsFile() { return AppDir + QLatin1String(Settings::kSettingsFile); }

// A layout with no label of that name is left as it is, so the same captions can be sent to
// layouts that show different fields.
void caption(report::Report &r, const QString &name, const QString &text)
{
    if (auto *l = r.elementAs<report::Label>(name))
        l->caption = text;
}

} // namespace

int output()
{
    const int c = IniFile(settingsFile()).readInteger(QStringLiteral("AYARLAR"), QStringLiteral("Raporla"), 1);
    // Anything outside 1 to 3 falls back to preview: a stored 7 gives 1, a stored 3 stays 3.
    return c >= 1 && c <= 3 ? c : 1;
}

bool setOutput(int choice)
{
    return IniFile(settingsFile()).writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("Raporla"), choice);
}

std::unique_ptr<report::Report> cardReport(const TCariValueAllOf &c, const QString &groupName)
{
    std::unique_ptr<report::Report> r = account_layouts::make(QStringLiteral("rpt_cari"));
    // The left name is the layout's label, the right one the card's field. They differ in places,
    // as SUBE1 and BANKA1_SB do, so neither can be derived from the other.
    const std::pair<const char *, QString> values[] = {
        {"KART_TRH", c.KART_TRH.toString(QStringLiteral("dd.MM.yyyy"))},
        {"CARIKODU", c.CARIKODU}, {"UNVANI", c.UNVANI}, {"GRUPADI", groupName},
        {"ADRES1", c.ADRES1}, {"ADRES2", c.ADRES2}, {"SEMT", c.SEMT}, {"IL", c.IL}, {"ILCE", c.ILCE},
        {"ULKE", c.ULKE}, {"POSTA_KODU", c.POSTAKODU}, {"FAKS", c.FAKS}, {"TEL1", c.TEL1}, {"TEL2", c.TEL2},
        {"GSM", c.GSM}, {"IADI_SOYADI", c.IADI_SOYADI}, {"IUNVANI", c.IUNVAN}, {"EPOSTA", c.EPOSTA},
        {"WWW", c.WWW}, {"VERGI_NO", c.VERGI_NO}, {"VERGI_DAIRESI", c.VERGI_DR}, {"BANKA1", c.BANKA1_AD},
        {"SUBE1", c.BANKA1_SB}, {"HESAP1", c.BANKA1_HES}, {"BANKA2", c.BANKA2_AD}, {"SUBE2", c.BANKA2_SB},
        {"HESAP2", c.BANKA2_HES}, {"NOTLAR1", c.ACIKLAMA1}, {"OZELKOD1", c.OZELKOD1}, {"OZELKOD2", c.OZELKOD2}};
    for (const auto &[name, value] : values)
        caption(*r, QLatin1String(name), value);
    if (auto *picture = r->elementAs<report::Picture>(QStringLiteral("RESIM"))) {
        const QString file = DbDir + QStringLiteral("cariRes/") + CompanyCode + QLatin1Char('_')
                             + QString::number(c.RCN) + QStringLiteral(".jpg");
        // Loading is tried only when the file exists, and a failed load disables the element as a
        // missing file does.
        picture->enabled = QFile::exists(file) && picture->loadFile(file);
    }
    return r;
}

std::unique_ptr<report::Report> movementsReport(const QString &name, qint32 account, const QString &code,
                                                const QString &title, const QString &group)
{
    std::unique_ptr<report::Report> r = account_layouts::make(name);
    if (!r)
        return r;
    caption(*r, QStringLiteral("CariNo"), code);
    caption(*r, QStringLiteral("CariUnvan"), title);
    caption(*r, QStringLiteral("CariGrubu"), group);
    const char *currencies[] = {"TL", "EUR", "USD"};
    for (int pt = 1; pt <= 3; ++pt) {
        const QString c = QLatin1String(currencies[pt - 1]);
        // The code is part of the label names: pt 2 fills BaslikEUR here and BORC_EUR, ALACAK_EUR,
        // BAKIYE_EUR and RISK_EUR below.
        caption(*r, QStringLiteral("Baslik") + c, GetParaTuruAdi(qint16(pt)));
        Money debit, credit, balance, cheques;
        // The call fills the four amounts, which are declared inside the loop so that no currency
        // starts from the figures of the one before.
        GetCariBakiyeDetay(account, qint16(pt), debit, credit, balance, cheques);
        const std::pair<const char *, Money> rows[] = {
            {"BORC", debit}, {"ALACAK", credit}, {"BAKIYE", balance}, {"RISK", cheques}};
        for (const auto &[row, value] : rows)
            caption(*r, QLatin1String(row) + QLatin1Char('_') + c, formatCurr(TLDispMask, value.raw()));
    }
    return r;
}

std::unique_ptr<report::Report> listedMovementsReport(const QString &name, const QString &where)
{
    std::unique_ptr<report::Report> r = account_layouts::make(name);
    if (!r)
        return r;
    const char *currencies[] = {"TL", "EUR", "USD"};
    for (int pt = 1; pt <= 3; ++pt) {
        const QString c = QLatin1String(currencies[pt - 1]);
        caption(*r, QStringLiteral("Baslik") + c, GetParaTuruAdi(qint16(pt)));
        // Each currency is a separate sum over the same WHERE line. If one fails, the half-filled
        // report is dropped with the return.
        const std::optional<recorded_movements::Totals> t = recorded_movements::totals(where, pt);
        if (!t)
            return nullptr;  // the failed sum is told; no report with a made-up 0
        const std::pair<const char *, Money> rows[] = {
            {"BORC", t->borc}, {"ALACAK", t->alacak}, {"BAKIYE", t->bakiye()}};
        for (const auto &[row, value] : rows)
            caption(*r, QLatin1String(row) + QLatin1Char('_') + c, formatCurr(TLDispMask, value.raw()));
    }
    return r;
}

} // namespace statement_reports

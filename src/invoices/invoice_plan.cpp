// The invoice's instalment plan; see invoice_plan.h.
#include "invoices/invoice_plan.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"

namespace invoices {

// Splits an invoice's open amount into dated instalments, lists what stands in the way of such a
// plan, and loads and stores the remembered term options. buildInstalments takes one PlanRequest,
// sends the common share through throughEditMask and words each row with describe. planFaults
// reads the same request but is not called by the builder, which itself turns away only a count
// below 1. nextDocumentNumber follows the builder's numbering rule, so the two must change
// together.
TermPage termPageOf(int kind)
{
    switch (kind) {
    case term::Note: return TermPage::Plan;
    case term::OpenAccount: return TermPage::OpenAccount;
    case term::FirmCheque:
    case term::CustomerCheque: return TermPage::Cheque;
    default: return TermPage::Untracked;
    }
}

int instalmentCount(const QString &countText)
{
    // Text that is no whole number, such as an empty box or 3.5, gives 0, which buildInstalments
    // answers with an empty plan and planFaults reports.
    bool ok = false;
    const int n = countText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

namespace {

// A share as the currency's edit mask keeps it.
Money throughEditMask(Money share, int currency)
{
    const QString text = formatCurr(GetParaTuruFormat(qint16(currency), false), share.raw());
    bool ok = false;
    const double back = parseAmount(text, &ok);
    // Text that does not parse back leaves the share as it was before masking.
    return ok ? Money::fromDouble(back) : share;
}

QString describe(const PlanRequest &r, int i)
{
    const QString &d = r.choices.description;
    if (d == kDescribeByInvoice)
        return r.invoiceNumber + QStringLiteral(" - ") + r.invoiceDate.toString(QStringLiteral("dd.MM.yyyy"));
    if (d == kDescribeByNumber)
        return QString::number(i) + QStringLiteral(". Taksit");
    return d;
}

} // namespace

QList<Instalment> buildInstalments(const PlanRequest &r)
{
    QList<Instalment> plan;
    if (r.count < 1)
        return plan;
    const TermChoices &c = r.choices;
    const Money open = r.total - r.cashPart;
    Money share = Money::fromRaw(roundHalfEven(static_cast<long double>(open.raw()) / r.count));
    if (c.fractionsToLast)
        share -= Money::fromRaw(share.raw() % Money::Scale);
    share = throughEditMask(share, r.currency);
    // With 100 over 3 and a two-decimal mask, share is 33.33 and last is 100 - 66.66 = 33.34; with
    // fractionsToLast the rows are 33, 33 and 34. The product is taken in the wide type and
    // range-checked before it becomes Money.
    const Money last = open - exact::inRange(exact::Wide(share.raw()) * (r.count - 1)).value_or(Money::outOfRange());
    const QString series = c.series.trimmed();
    int number = c.startNumber;
    QDate date = c.firstDate;
    for (int i = 1; i <= r.count; ++i) {
        Instalment row{.date = date, .amount = i == r.count ? last : share, .documentNo = {},
                       .description = describe(r, i)};
        if (c.numbered) {
            row.documentNo = series.isEmpty() ? QString::number(number)
                                              : series + QLatin1Char(' ') + QString::number(number);
            if (!c.sameNumber)
                ++number;
        }
        plan << row;
        // Each date from the one before, so a plan from the 31st stays on the 28th once February is met.
        date = c.monthly ? date.addMonths(1) : date.addDays(qMax(1, c.days));
    }
    return plan;
}

int nextDocumentNumber(const TermChoices &c, int count)
{
    // A plan of 3 rows from 7 uses 7, 8 and 9 and leaves 10.
    return c.sameNumber ? c.startNumber : c.startNumber + count;
}

QString planFaults(const PlanRequest &r, bool kindChosen)
{
    // No check stops the others: with total, cash part and count all 0 in an otherwise complete
    // request, three lines come back, for the total, the count and the cash part.
    QString faults;
    const auto line = [&faults](const char *text) { faults += QString::fromUtf8(text) + QStringLiteral("\r\n"); };
    if (!r.choices.firstDate.isValid())
        line("-ilk taksit tarihi belirtilmemiş.");
    if (!kindChosen)
        line("-İşlem şekli seçilmemiş.");
    if (r.total < Money::fromWhole(1))
        line("-Toplam tutarı sıfır ve sıfırdan küçük olamaz.");
    if (r.cashPart < Money())
        line("-Peşin ödenen tutar sıfırdan küçük olamaz.");
    if (r.count < 1)
        line("-Taksit sayısı birden küçük olamaz.");
    if (r.total < Money::fromWhole(r.count))
        line("-Toplam tutar taksit tutarından küçük olamaz.");
    if (r.cashPart >= r.total)
        line("-Peşin ödenen tutar Toplam tutardan büyük olamaz.");
    return faults;
}

namespace {
const QString kSection = QStringLiteral("taksitsecenek");
IniFile settingsFile() { return IniFile(AppDir + QLatin1String(Settings::kSettingsFile)); }
}

TermOptions readTermOptions(int kindIndex)
{
    const IniFile ini = settingsFile();
    // qBound holds a stored position to 0..3, so 9 reads as 3.
    return {.shared = duedated::readPlanOptions(),
            .kindIndex = qBound(0, ini.readInteger(kSection, QStringLiteral("vadeli_islem_sekli"), kindIndex), 3),
            .saveInvoice = ini.readBool(kSection, QStringLiteral("chkFatKaydet"), false)};
}

bool writeTermOptions(const TermOptions &o)
{
    IniFile ini = settingsFile();
    // The chain stops at the first write that fails, so false can mean that earlier options are
    // already stored.
    return duedated::writePlanOptions(o.shared) && writeTermKindIndex(o.kindIndex)
           && ini.writeBool(kSection, QStringLiteral("chkFatKaydet"), o.saveInvoice);
}

bool writeTermKindIndex(int kindIndex)
{
    IniFile ini = settingsFile();
    return ini.writeInteger(kSection, QStringLiteral("vadeli_islem_sekli"), kindIndex);
}

} // namespace invoices

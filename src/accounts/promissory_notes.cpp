// Promissory-note texts; see promissory_notes.h.
#include "accounts/promissory_notes.h"

#include "core/amount_words.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "platform/db/dataset.h"
#include "platform/numbermask.h"

#include <QLocale>

namespace notes {

NoteTexts noteTexts(const NoteRow &r)
{
    const ParaTuru pt = paraTuruFromCode(r.currency).value_or(ParaTuru::TL);
    const QString shortName = pt == ParaTuru::EUR ? EURShortName : pt == ParaTuru::USD ? USDShortName : TLShortName;
    const Money a = r.amount;
    NoteTexts t;
    t.currencyCaption = pt == ParaTuru::TL ? QStringLiteral("Türk Lirası") : shortName;
    t.due = r.due.toString(QStringLiteral("dd.MM.yyyy"));
    t.whole = QLatin1Char('#') + formatCurr(QStringLiteral("#,###"), a.wholePart() * Money::Scale)
              + QLatin1Char('#') + shortName;
    const qint32 kurus = CurrencyIntOrFracPart(true, a);
    t.fraction = kurus > 0 ? QLatin1Char('#') + QString::number(kurus) + QLatin1Char('#')
                           : QStringLiteral("---------");
    t.debtor = r.title.trimmed().isEmpty() ? r.contact : r.title;
    t.address = r.city + QLatin1Char(' ') + r.district + QLatin1Char(' ') + r.address1;
    const Settings &s = settings();
    t.text = QStringLiteral("       İşbu emre muharrer senedim mukabilinde, ")
             + QLocale(QLocale::Turkish, QLocale::Turkey).toString(r.due, QStringLiteral("dd MMMM yyyy"))
             + QStringLiteral(" tarihinde Sayın, ") + FirmaAdi
             + QStringLiteral(" veyahut emrühavalesine yukarıda yazılı yalnız #")
             + AmountToWords(1, toWordsCurrency(pt), a) + QStringLiteral("# ödeyeceğim. ") + s.text(u"txtbedeli")
             + QStringLiteral(" İş bu bono vadesinde ödenmediği taktirde, müteakip bonolarında müacceliyet "
                              "kasbedeceğini ihtilaf vukuunda ")
             + s.text(u"txtmahkeme") + QStringLiteral(" mahkemelerinin selahiyetini şimdiden kabul ederim.");
    return t;
}

QList<NoteRow> readNotes(qint64 recordId)
{
    QList<NoteRow> out;
    db::Dataset *q = DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("TSENET_PREW")) : nullptr;
    if (!q)
        return out;
    q->close();
    q->setParam(QStringLiteral("ID"), recordId);
    if (!q->open())
        return out;
    const auto text = [q](int row, const char *field) { return q->value(row, QLatin1String(field)).toString(); };
    for (int i = 0; i < q->count(); ++i) {
        out << NoteRow{.title = text(i, "UNVANI"), .address1 = text(i, "ADRES1"), .city = text(i, "IL"),
                       .district = text(i, "ILCE"), .contact = text(i, "IADI_SOYADI"), .taxNo = text(i, "VERGI_NO"),
                       .taxOffice = text(i, "VERGI_DR"), .currency = q->value(i, QStringLiteral("PTID")).toInt(),
                       .guarantorName = text(i, "KEFIL_ADSOYAD"), .guarantorPhone = text(i, "KEFIL_TEL"),
                       .guarantorAddress = text(i, "KEFIL_ADRES"),
                       .due = q->value(i, QStringLiteral("TAKSIT_TARIH")).toDate(),
                       .amount = Money::fromVariant(q->value(i, QStringLiteral("TAKSIT_TUTAR"))),
                       .number = text(i, "EVRAKNO")};
    }
    q->close();
    return out;
}

} // namespace notes

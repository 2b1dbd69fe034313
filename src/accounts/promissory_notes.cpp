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
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QLocale>

namespace notes {

// Turns one row into the strings noteDocument() prints, with no database access. Besides the row
// it reads the global currency short names, FirmaAdi and two settings, so the same row can print
// differently once those change.
NoteTexts noteTexts(const NoteRow &r)
{
    // A currency code that paraTuruFromCode() does not know prints as TL instead of failing the
    // note.
    const ParaTuru pt = paraTuruFromCode(r.currency).value_or(ParaTuru::TL);
    const QString shortName = pt == ParaTuru::EUR ? EURShortName : pt == ParaTuru::USD ? USDShortName : TLShortName;
    const Money a = r.amount;
    NoteTexts t;
    t.currencyCaption = pt == ParaTuru::TL ? QStringLiteral("Türk Lirası") : shortName;
    t.due = r.due.toString(QStringLiteral("dd.MM.yyyy"));
    // The whole part is scaled back up to a Money value without its fraction, so formatting has
    // nothing to round: 1.234,56 gives "#1.234#TL", and the 56 is left to t.fraction.
    t.whole = QLatin1Char('#') + formatCurr(QStringLiteral("#,###"), a.wholePart() * Money::Scale)
              + QLatin1Char('#') + shortName;
    // The fraction goes in its own column. 56 gives "#56#", 5 gives "#5#" without a leading zero,
    // and 0 gives the dashes, so the box is not left blank.
    const qint32 kurus = CurrencyIntOrFracPart(true, a);
    t.fraction = kurus > 0 ? QLatin1Char('#') + QString::number(kurus) + QLatin1Char('#')
                           : QStringLiteral("---------");
    // Trimming serves only the test: a title of nothing but spaces counts as missing and the
    // contact's name stands in, while a real title is printed as stored.
    t.debtor = r.title.trimmed().isEmpty() ? r.contact : r.title;
    t.address = r.city + QLatin1Char(' ') + r.district + QLatin1Char(' ') + r.address1;
    const Settings &s = settings();
    // The Turkish locale is named outright so that the month does not follow the machine's
    // language: 5 March 2024 reads "05 Mart 2024". The amount in words is built from the same
    // value and currency as the figures, which keeps the two in agreement.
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

// Reads through a dataset shared in the global data module, so its previous parameter and rows are
// replaced. A missing module, a failed open and a record without instalments all give an empty
// list, and the caller cannot tell them apart from the result.
QList<NoteRow> readNotes(qint64 recordId)
{
    QList<NoteRow> out;
    db::Dataset *q = DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("TSENET_PREW")) : nullptr;
    if (!q)
        return out;
    // Closed before the parameter changes, so that open() runs the query for this record and no
    // rows of an earlier one are left.
    q->close();
    q->setParam(QStringLiteral("ID"), recordId);
    if (!q->open())
        return out;
    const auto text = [q](int row, const char *field) { return q->value(row, QLatin1String(field)).toString(); };
    for (int i = 0; i < q->count(); ++i) {
        // The designated initialisers must stay in the order in which NoteRow declares its
        // members; C++ rejects any other order. Due date and amount come from the instalment's own
        // columns, so each row makes a separate note.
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

namespace {

// The names tie the report together: each addData() field in noteDocument() is looked up here, and
// addRow() there fills the values by position. A column added or moved here needs the same change
// in that call.
const QStringList kNoteColumns = {"PARA", "VADE", "LIRA", "KURUS", "EVRAKNO", "METIN", "BORCLU", "ADRES",
                                  "VERGI_DR", "VERGI_NO", "KEFIL", "KEFIL_TEL", "KEFIL_ADRES"};

report::Font bold() { return report::Font::points(10, true); }

// A template because it serves both labels and data texts. It changes the element in place and
// returns the same reference, so it can wrap an add call directly.
template <class T>
T &centred(T &element)
{
    element.alignment = Qt::AlignHCenter;
    element.font = bold();
    return element;
}

// "Caption :" and its value, in the block at left.
void namedLine(report::Band &band, const QString &caption, const QString &field, double left, double top,
               bool strong = false)
{
    // The three parts sit at fixed offsets from left: caption 0 to 60, colon from 62, value from
    // 72 to 322. A second block beside this one must therefore start at least 322 units further
    // right.
    band.addLabel(caption, left, top, 60);
    band.addLabel(QStringLiteral(":"), left + 62, top, 8);
    report::DataText &value = band.addData(field, left + 72, top, 250, 17, field);
    if (strong)
        value.font = bold();
}

} // namespace

// Designs a single detail band and lets layout() repeat it for each row of the source. Positions
// are in report units from the left and top of the band, so moving one block means checking those
// below it.
report::Document noteDocument(const QList<NoteRow> &rows)
{
    report::Report r;
    r.title = QStringLiteral("Senet Dökümü");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.marginsMm = QMarginsF(15, 10, 15, 10);
    // Taken after paper and margins are set, because the printable width depends on both; the
    // columns and rules below are all derived from it.
    const double width = r.page.contentUnits().width();
    const double column = width / 4;
    report::Band &band = r.band(report::BandType::Detail);
    band.height = 300;
    centred(band.addLabel(QStringLiteral("Ödeme Tarihi"), 0, 4, column));
    // The second heading is a data field, unlike its neighbours, since it names the currency and
    // may differ from one note to the next.
    centred(band.addData(QStringLiteral("PARA"), column, 4, column, 17, QStringLiteral("PARA")));
    centred(band.addLabel(QStringLiteral("Kuruş"), 2 * column, 4, column));
    centred(band.addLabel(QStringLiteral("Senet Numarası"), 3 * column, 4, column));
    band.addLine(report::Shape::Type::HorizontalLine, 0, 24, width, 1);
    // In the order of the headings above: due date, whole amount, fraction, number. Each pass also
    // draws the rule at its column's left edge, so the right edge needs the separate line after
    // the loop.
    const char *values[] = {"VADE", "LIRA", "KURUS", "EVRAKNO"};
    for (int i = 0; i < 4; ++i) {
        const QString field = QString::fromLatin1(values[i]);
        centred(band.addData(field, i * column, 30, column, 17, field));
        band.addLine(report::Shape::Type::VerticalLine, i * column, 0, 1, 52);
    }
    band.addLine(report::Shape::Type::VerticalLine, width, 0, 1, 52);
    band.addLine(report::Shape::Type::HorizontalLine, 0, 52, width, 1);
    // The wrapped text has 90 units, from 62 to 152, and the headings below start at 160; a longer
    // wording needs both moved.
    report::DataText &text = band.addData(QStringLiteral("METIN"), 0, 62, width, 90, QStringLiteral("METIN"));
    text.wordWrap = true;
    const double half = width / 2;
    for (const auto &[caption, left] : {std::pair{QStringLiteral("Ödeyecek :"), 0.0},
                                        std::pair{QStringLiteral("Kefil :"), half}}) {
        report::Label &heading = band.addLabel(caption, left, 160, 120);
        heading.font = report::Font::points(10, true);
        heading.font->underline = true;
    }
    namedLine(band, QStringLiteral("İsim"), QStringLiteral("BORCLU"), 0, 182, true);
    namedLine(band, QStringLiteral("Adres"), QStringLiteral("ADRES"), 0, 200);
    namedLine(band, QStringLiteral("Vergi D."), QStringLiteral("VERGI_DR"), 0, 218);
    namedLine(band, QStringLiteral("Vergi No."), QStringLiteral("VERGI_NO"), 0, 236);
    namedLine(band, QStringLiteral("İsim"), QStringLiteral("KEFIL"), half, 182, true);
    namedLine(band, QStringLiteral("Telefon"), QStringLiteral("KEFIL_TEL"), half, 200);
    namedLine(band, QStringLiteral("Adres"), QStringLiteral("KEFIL_ADRES"), half, 218);
    band.addLine(report::Shape::Type::HorizontalLine, 0, 290, width, 1);

    report::TableRowSource source(kNoteColumns);
    for (const NoteRow &row : rows) {
        const NoteTexts t = noteTexts(row);
        // By position, in the order of kNoteColumns: the formatted texts come from noteTexts(),
        // while number, tax and guarantor values pass through from the row unchanged.
        source.addRow({t.currencyCaption, t.due, t.whole, t.fraction, row.number, t.text, t.debtor, t.address,
                       row.taxOffice, row.taxNo, row.guarantorName, row.guarantorPhone, row.guarantorAddress});
    }
    return r.layout(source);
}

// Everything goes into one title band, and layout() runs without a row source: the instalments and
// payments are lines inside four memos, not report rows.
report::Document paymentPlanDocument(const PaymentPlan &p)
{
    report::Report r;
    r.title = QStringLiteral("Ödeme Planı");
    r.page.paper = report::PageSetup::Paper::A5Transverse;
    r.page.marginsMm = QMarginsF(10, 10, 10, 10);
    const double width = r.page.contentUnits().width();
    const double column = width / 4;
    report::Band &band = r.band(report::BandType::Title);
    for (const auto &[caption, value, name, at] :
         {std::tuple{QStringLiteral("Cari No"), p.accountCode, QStringLiteral("qmem_cno"), 0.0},
          std::tuple{QStringLiteral("Cari Ünvanı"), p.accountTitle, QStringLiteral("qmem_cun"), 20.0}}) {
        band.addLabel(caption, 0, at, 80);
        band.addLabel(QStringLiteral(":"), 82, at, 8);
        band.addLabel(value, 92, at, width - 92, 17, name).font = bold();
    }
    band.addLine(report::Shape::Type::HorizontalLine, 0, 44, width, 1);
    const double top = 76;
    const char *headings[] = {"Taksit Tarihleri :", "Ödenecek Tutar :", "Ödeme Tarihleri :", "Ödenen Tutar :"};
    // Same order as the headings, dates before amounts in each pair. The pointers refer to the
    // caller's plan, which outlives this call.
    const QStringList *lines[] = {&p.dueDates, &p.dueAmounts, &p.paidDates, &p.paidAmounts};
    double tallest[2] = {0, 0};
    for (int i = 0; i < 4; ++i) {
        band.addLabel(QString::fromUtf8(headings[i]), i * column, 52, column - 6).font = bold();
        auto &memo = band.add<report::Memo>(QStringLiteral("qrmem%1").arg(i + 1));
        // 19 units a line, one line's height when empty.
        memo.setRect(i * column, top, column - 6, 19.0 * qMax<qsizetype>(1, lines[i]->size()));
        memo.lines = *lines[i];
        // Odd positions are the two amount columns, aligned right so that their digits line up.
        if (i % 2 == 1)
            memo.alignment = Qt::AlignRight;
        // i / 2 groups the memos in pairs, 0 and 1 for what is due, 2 and 3 for what was paid, so
        // each entry holds the taller memo of its pair.
        tallest[i / 2] = qMax(tallest[i / 2], memo.height);
    }
    // The divider must pass the longest memo. With three lines the tallest is 57, so it runs from
    // 48 for 96 units to 144, while that memo ends at 133.
    band.addLine(report::Shape::Type::VerticalLine, 2 * column - 3, 48, 1, qMax(tallest[0], tallest[1]) + 39)
        .name = QStringLiteral("qrmemx");
    const double totalsTop = top + 19.0 * qMax<qsizetype>(1, p.dueDates.size()) + 5;
    for (const auto &[name, caption, left] : {std::tuple{QStringLiteral("qrmem_top1"), p.dueTotal, column},
                                              std::tuple{QStringLiteral("qrmem_top2"), p.paidTotal, 3 * column}}) {
        report::Label &total = band.addLabel(caption, left, totalsTop, column - 6, 17, name);
        total.alignment = Qt::AlignRight;
        total.font = bold();
        total.font->underline = true;
    }
    // The band must hold both the totals and the longest memo. With three lines in each column the
    // totals decide: 138 + 24 = 162 against 48 + 57 + 45 = 150. The second term wins once another
    // column has more lines than the due dates.
    band.height = qMax(totalsTop + 24, 48 + qMax(tallest[0], tallest[1]) + 45);
    return r.layout();
}

} // namespace notes

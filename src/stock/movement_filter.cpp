// The stock movement filter builder's conditions; see movement_filter.h.
#include "stock/movement_filter.h"

#include "core/filter_criteria.h"
#include "platform/numbermask.h"

#include <QDate>

namespace movement_filter {

namespace {

// Turns the filter builder's picks into pieces of SQL text. Two condition rows on one column
// become one list item: the typed values are first rewritten into the form the engine compares,
// then filter_criteria builds each condition and joins the pair. The finished items are later
// joined with AND, and a sort position picks the ORDER BY column. Captions, columns and value-list
// statements are tied together by position alone, so a field moved in one has to move in the
// others. No state is kept between calls, and no statement is run here.
const QString kDateColumn = QStringLiteral("Stokhareketi.TARIHI");

bool isNumberColumn(const QString &column)
{
    // The match is on the exact spelling used in fieldColumns(); a column written any other way is
    // treated as text and its value goes on as typed.
    static const QStringList numbers{QStringLiteral("Stokhareketi.GIREN"), QStringLiteral("Stokhareketi.CIKAN"),
                                     QStringLiteral("Stokhareketi.FIYAT"), QStringLiteral("Stokhareketi.TUTAR")};
    return numbers.contains(column);
}

// A number typed the Turkish way, written as the engine reads it; other
// text stays as typed.
QString numberValue(const QString &typed)
{
    bool ok = false;
    const double v = parseAmount(typed, &ok);
    if (!ok)
        return typed;
    // Rounded to four decimals, then trailing zeros and a bare point are cut: "12,50" becomes
    // "12.5000" and ends as "12.5". The test for a point stops the loop in time for whole numbers:
    // "100.0000" shrinks to "100." and then "100", whose own zeros stay.
    QString text = QString::number(v, 'f', 4);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

} // namespace

const QStringList &operators()
{
    static const QStringList ops{
        QStringLiteral("(Boş)"),         QStringLiteral("eşittir"),     QStringLiteral("eşi değildir"),
        QStringLiteral("büyüktür"),      QStringLiteral("büyük yada eşittir"), QStringLiteral("küçüktür"),
        QStringLiteral("küçük yada eşittir"), QStringLiteral("ile başlar"), QStringLiteral("ile başlamaz"),
        QStringLiteral("ile biter"),     QStringLiteral("ile bitmez"),  QStringLiteral("içerir"),
        QStringLiteral("içermez")};
    return ops;
}

const QStringList &fieldCaptions()
{
    static const QStringList captions{
        QStringLiteral("STOK NUMARASI"), QStringLiteral("STOK CİNSİ"),   QStringLiteral("STOK GRUBU"),
        QStringLiteral("STOK BİRİMİ"),   QStringLiteral("SATICI/MÜŞTERİ"), QStringLiteral("AÇIKLAMA"),
        QStringLiteral("EVRAK NUMARASI"), QStringLiteral("ÖZEL NO"),     QStringLiteral("PARA TÜRÜ"),
        QStringLiteral("DEPO"),          QStringLiteral("GİREN MİKTAR"), QStringLiteral("ÇIKAN MİKTAR"),
        QStringLiteral("BİRİM FİYAT"),   QStringLiteral("TOPLAM TUTAR"), QStringLiteral("İŞLEM TARİHİ")};
    return captions;
}

const QStringList &fieldColumns()
{
    static const QStringList columns{
        QStringLiteral("Anastokgirisi.STOK_KODU"), QStringLiteral("Anastokgirisi.CINSI"),
        QStringLiteral("Anastokgirisi.GRUBU"),     QStringLiteral("Stokhareketi.BIRIMI"),
        QStringLiteral("Stokhareketi.ISLEMYAPILAN"), QStringLiteral("Stokhareketi.ACIKLAMA1"),
        QStringLiteral("Stokhareketi.EVRAKNO"),    QStringLiteral("Stokhareketi.OZELNO"),
        QStringLiteral("Pt.PTVAL"),                QStringLiteral("Depolar.GRUPADI"),
        QStringLiteral("Stokhareketi.GIREN"),      QStringLiteral("Stokhareketi.CIKAN"),
        QStringLiteral("Stokhareketi.FIYAT"),      QStringLiteral("Stokhareketi.TUTAR"),
        kDateColumn};
    return columns;
}

QString listItem(const QString &column, const Row &first, const Row &second, bool orJoin, QString *message)
{
    QString v1 = first.value, v2 = second.value;
    if (column == kDateColumn) {
        // Goes over pointers so that the rewritten day lands in v1 and v2 themselves. An empty
        // value is passed over, since a row may be left unused, but a bad date refuses the whole
        // item even when its row has no operator chosen.
        for (QString *v : {&v1, &v2}) {
            if (v->isEmpty())
                continue;
            const QDate d = QDate::fromString(v->trimmed(), QStringLiteral("dd.MM.yyyy"));
            if (!d.isValid()) {
                if (message)
                    *message = QStringLiteral("\r\nTarih formatınız geçersiz.\r\ngün.ay.yıl şeklinde giriniz.");
                return {};
            }
            *v = d.toString(Qt::ISODate);
        }
    } else if (isNumberColumn(column)) {
        v1 = numberValue(v1);
        v2 = numberValue(v2);
    }
    const QString c1 = filter_criteria::criterion(first.op, column, v1);
    const QString c2 = filter_criteria::criterion(second.op, column, v2);
    // One row without a condition is fine and is left to combine(); only when both are empty is
    // there nothing to add.
    if (c1.isEmpty() && c2.isEmpty()) {
        if (message)
            *message = QStringLiteral(" \r\nSorgulama ölçütlerini ayarlayınız...");
        return {};
    }
    // The flag is turned round: orJoin asks for OR, while the last argument of combine() asks for
    // AND.
    return filter_criteria::combine(c1, c2, !orJoin);
}

QString whereText(const QStringList &items) { return items.join(QStringLiteral(" AND ")); }

QString orderText(int sortPosition, const QStringList &columns)
{
    // Position 0 is the blank entry, so columns sit one lower: with 15 columns, 1 takes the first,
    // 15 the last, and 16 or -1 gives the single blank.
    if (sortPosition <= 0 || sortPosition > columns.size())
        return QStringLiteral(" ");
    return QStringLiteral("ORDER BY ") + columns.at(sortPosition - 1);
}

QString valueListStatement(int position)
{
    const auto list = [](const QString &column, const QString &table) {
        return QStringLiteral("SELECT %1 AS GORUNENLER FROM %2 ORDER BY %1 ;").arg(column, table);
    };
    // These texts are taken from the movements, where the same one can stand on many rows, hence
    // DISTINCT.
    const auto distinct = [](const QString &column) {
        return QStringLiteral("SELECT DISTINCT ( %1 ) AS GORUNENLER FROM stokhareketi ORDER BY %1 ;").arg(column);
    };
    // The cases follow the positions of fieldCaptions(): 4 is the counterparty, 8 the currency.
    // The amounts (10 to 13) and the date (14) fall to the default.
    switch (position) {
    case 0: return list(QStringLiteral("Anastokgirisi.STOK_KODU"), QStringLiteral("anastokgirisi"));
    case 1: return list(QStringLiteral("Anastokgirisi.CINSI"), QStringLiteral("anastokgirisi"));
    case 2: return list(QStringLiteral("GRUPADI"), QStringLiteral("gruplar"));
    case 3: return list(QStringLiteral("GRUPADI"), QStringLiteral("birimler"));
    case 4: return distinct(QStringLiteral("ISLEMYAPILAN"));
    case 5: return distinct(QStringLiteral("ACIKLAMA1"));
    case 6: return distinct(QStringLiteral("EVRAKNO"));
    case 7: return distinct(QStringLiteral("OZELNO"));
    case 8: return list(QStringLiteral("PTVAL"), QStringLiteral("PT"));
    case 9: return list(QStringLiteral("GRUPADI"), QStringLiteral("depolar"));
    default: return {};
    }
}

} // namespace movement_filter

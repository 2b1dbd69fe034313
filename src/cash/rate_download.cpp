// The day's rates from the central bank; see rate_download.h.
#include "cash/rate_download.h"

#include "core/data_modules.h"
#include "core/settings.h"
#include "core/sqlhelpers.h"
#include "platform/datetime.h"
#include "platform/prompt.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>

namespace rates {
namespace {

// Fetches the day's dollar and euro rates and stores them as today's row in Para_Kuru.
// kur_bilgilerini_getir decides whether a download is due, getDoviz runs load and then
// readRatesDocument under one shared deadline, and the row is inserted only if both rates are
// above 0. A failure on the way gives an empty result or false without a message. The download
// runs in a local event loop, so timers and network events are still handled while the caller
// waits.
constexpr int kItemsRead = 18;
// Indexed by the setting kur_islem_turu_v2, passed on as Alis_satis: 0 reads ForexBuying, 3 reads
// BanknoteSelling. The order must therefore stay as it is.
const char *const kRateElements[] = {"ForexBuying", "ForexSelling", "BanknoteBuying", "BanknoteSelling"};

// A non-empty NORVAN_RATES_URL replaces the bank's address; unset and empty are treated alike.
QUrl documentUrl()
{
    const QString address = qEnvironmentVariable("NORVAN_RATES_URL");
    return QUrl(address.isEmpty() ? QStringLiteral("https://www.tcmb.gov.tr/kurlar/today.xml") : address);
}

// The document's rate text as a number: digits with at most one ayrac as
// the decimal point and nothing else, so that a separator setting that does
// not match the document fails instead of misreading thousands.
std::optional<Money> rateFromText(QString text, const QString &ayrac)
{
    const QChar point = ayrac.isEmpty() ? QLatin1Char('.') : ayrac.front();
    // With a comma as ayrac, "41,25" passes and gives 41.25, while "41.25" and "1.234,5" are
    // refused. The separator is escaped because a bare point in the pattern would match any
    // character.
    const QRegularExpression number(QStringLiteral("^\\d+(?:%1\\d+)?$").arg(QRegularExpression::escape(QString(point))));
    text = text.trimmed();
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.replace(point, QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return Money::fromDouble(value);
}

// The chosen element's text of one Currency item; the reader ends on the
// item's end.
QString chosenText(QXmlStreamReader &xml, const QString &element)
{
    QString text;
    // Elements not asked for are skipped whole, so the loop stays on the item's direct children.
    // An item without the chosen element gives an empty text, which rateFromText refuses.
    while (xml.readNextStartElement()) {
        if (xml.name() == element)
            text = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    return text;
}

// The whole reply, or nothing when it failed, grew past kMaxReplyBytes or
// did not end by the deadline.
std::optional<QByteArray> load(QDeadlineTimer deadline)
{
    QNetworkAccessManager manager;
    // Declared after the manager, so the reply is destroyed before it.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(documentUrl())));
    // Past the cap the reply is not read further, whatever it announces.
    reply->setReadBufferSize(kMaxReplyBytes + 1);
    bool tooLarge = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    const auto checkSize = [&] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > kMaxReplyBytes || reply->bytesAvailable() > kMaxReplyBytes) {
            tooLarge = true;
            loop.quit();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, checkSize);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, checkSize);
    if (!deadline.isForever())
        timer.start(int(std::max<qint64>(0, deadline.remainingTime())));
    // The caller waits; the user's clicks wait with it.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Measured again after the loop, because the reply may have finished before checkSize was
    // connected or called.
    if (tooLarge || reply->bytesAvailable() > kMaxReplyBytes) {
        reply->abort();
        return std::nullopt;
    }
    // Still unfinished here means that the timer ended the loop.
    if (!reply->isFinished()) {
        reply->abort();
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return reply->readAll();
}

} // namespace

std::optional<DayRates> readRatesDocument(const QByteArray &document, int Alis_satis, const QString &ayrac,
                                          QDeadlineTimer deadline)
{
    // The bounds check comes before the array is indexed; a setting outside 0 to 3 gives no rates.
    if (Alis_satis < 0 || Alis_satis >= int(std::size(kRateElements)))
        return std::nullopt;
    const QString element = QLatin1String(kRateElements[Alis_satis]);
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Tarih_Date") || !xml.namespaceUri().isEmpty())
        return std::nullopt;
    const QDate bulletinDay =
        QDate::fromString(xml.attributes().value(QLatin1String("Tarih")).toString(), QStringLiteral("dd.MM.yyyy"));
    // A currency the document does not list stays at "0", which parses as a number;
    // kur_bilgilerini_getir then refuses it because it is not above 0.
    QString usd = QStringLiteral("0"), eur = QStringLiteral("0");
    int items = 0;
    while (xml.readNextStartElement()) {
        if (deadline.hasExpired())
            return std::nullopt;
        // Only the first kItemsRead Currency items are looked at; a USD or EUR item after them is
        // skipped and its rate stays 0.
        if (xml.name() != QLatin1String("Currency") || items >= kItemsRead) {
            xml.skipCurrentElement();
            continue;
        }
        ++items;
        const QString kod = xml.attributes().value(QLatin1String("Kod")).toString();
        const QString text = chosenText(xml, element);
        if (kod == QLatin1String("USD"))
            usd = text;
        else if (kod == QLatin1String("EUR"))
            eur = text;
    }
    // The rest of the document must parse too: a cut-off file is no file.
    for (int read = 0; !xml.atEnd(); ++read) {
        // The clock is asked once per 1024 tokens, starting with the first, to keep the check
        // cheap.
        if (read % 1024 == 0 && deadline.hasExpired())
            return std::nullopt;
        xml.readNext();
    }
    if (xml.hasError())
        return std::nullopt;
    const std::optional<Money> usdx = rateFromText(usd, ayrac);
    const std::optional<Money> eurx = rateFromText(eur, ayrac);
    if (!usdx || !eurx)
        return std::nullopt;
    return DayRates{*usdx, *eurx, bulletinDay};
}

std::optional<DayRates> getDoviz(int Alis_satis, const QString &ayrac, std::chrono::milliseconds limit)
{
    // One deadline covers both steps: with a limit of 5 seconds and a download of 4, parsing has 1
    // second left.
    const QDeadlineTimer deadline(limit);
    const std::optional<QByteArray> document = load(deadline);
    if (!document)
        return std::nullopt;
    return readRatesDocument(*document, Alis_satis, ayrac, deadline);
}

bool kur_bilgilerini_getir(std::chrono::milliseconds limit)
{
    const QDate today = Clock::today();
    const int kind = settings().number(u"kur_islem_turu_v2");
    // Asked before the download, so that a day already stored costs no network wait.
    if (kind == kDownloadOff || HasRatesFor(today))
        return false;
    const std::optional<DayRates> day = getDoviz(kind, settings().text(u"txtKurAyraclari_v2"), limit);
    if (!day || day->usd <= Money() || day->eur <= Money())
        return false;
    {
        db::Transaction t;
        // Another program may have stored the day's row while this one loaded.
        if (!t.isActive() || HasRatesFor(today))
            return false;
        // The euro rate goes into the column DM. The row carries today's date, not the bulletin's.
        if (!db::insertRow(QStringLiteral("Para_Kuru"), {},
                           {{QStringLiteral("KAYIT_TARIHI"), today.toString(Qt::ISODate)},
                            {QStringLiteral("DM"), day->eur.toDouble()},
                            {QStringLiteral("USD"), day->usd.toDouble()}},
                           QStringLiteral("TKURLAR"))
            || !t.commit())
            return false;
    }
    // Runs after the transaction's block has ended. The open rate list is refreshed only while it
    // is browsing, so a row being edited there is left alone.
    if (GlobalDataMod)
        if (db::Dataset *kurlar = GlobalDataMod->ds(QStringLiteral("TKURLAR"));
            kurlar && kurlar->isOpen() && kurlar->state() == db::Dataset::Browse)
            kurlar->refresh();
    // A bulletin date that could not be read does not stop the storing; it only leaves out this
    // notice.
    if (day->bulletinDay.isValid() && day->bulletinDay != today)
        prompt::messageBox(QStringLiteral("Bilgi"),
                           QStringLiteral("Merkez Bankası'nın son kur bülteni %1 tarihli.\r\n"
                                          "Kurlar bugünün (%2) kuru olarak kaydedildi.")
                               .arg(day->bulletinDay.toString(QStringLiteral("dd.MM.yyyy")),
                                    today.toString(QStringLiteral("dd.MM.yyyy"))),
                           prompt::Icon::Information, prompt::Ok);
    return true;
}

} // namespace rates

// The day's rates from a local HTTP server shaped like the central bank's:
// what is stored, what is never stored (wrong separator, download off, the
// currency past the eighteenth item, a broken file, a server that is down
// or never answers, a reply past the cap), and that a slow server or a
// long document holds the caller no longer than the limit.
#include "cash/rate_download.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace {

// One Currency item of the made-up file. The texts go into the XML exactly as given, so a test can
// supply a malformed rate. Only the Forex elements vary by item; the Banknote ones are the same in
// every item, 1.1000 and 2.2000.
struct Item {
    QString kod;
    QString buying;
    QString selling;
};

// A daily file with the given Currency items in order.
QByteArray document(const std::vector<Item> &items)
{
    // The bulletin's date is fixed at 10 March 2025 whatever the test clock says. The fixture sets
    // its clock to that day, and a test that wants a bulletin of another day moves the clock, not
    // the document.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Tarih_Date Tarih=\"10.03.2025\" Date=\"03/10/2025\" Bulten_No=\"2025/48\">\n");
    // CrossOrder counts from 0. It is filled in by its own arg call; the three texts then go in
    // together, so a percent sign in one of them could not be taken for a marker.
    int order = 0;
    for (const Item &i : items)
        xml += QStringLiteral("<Currency CrossOrder=\"%1\" Kod=\"%2\" CurrencyCode=\"%2\">"
                              "<Unit>1</Unit><Isim>X</Isim><CurrencyName>X</CurrencyName>"
                              "<ForexBuying>%3</ForexBuying><ForexSelling>%4</ForexSelling>"
                              "<BanknoteBuying>1.1000</BanknoteBuying><BanknoteSelling>2.2000</BanknoteSelling>"
                              "<CrossRateUSD/><CrossRateOther/></Currency>\n")
                   .arg(order++)
                   .arg(i.kod, i.buying, i.selling);
    xml += QStringLiteral("</Tarih_Date>\n");
    return xml.toUtf8();
}

// Tests pick items by place: 0 is USD and 2 is EUR. Buying and selling differ in each item, so a
// stored figure shows which element was read.
const std::vector<Item> kDay = {{"USD", "32.1000", "32.2500"}, {"AUD", "20.0000", "21.0000"},
                                {"EUR", "35.4000", "35.5000"}};

// Answers every request with body, or never answers while silent.
class RateServer : public QObject {
public:
    // Listening starts here, on a free port chosen by the system, so url() is complete as soon as
    // the object exists. The sockets work on the thread that made the server: a request is
    // answered only while that thread processes events.
    explicit RateServer(QByteArray body, bool silent = false, QByteArray status = "200 OK")
        : m_body(std::move(body)), m_status(std::move(status)), m_silent(silent)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                m_sockets.emplace_back(s);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/kurlar/today.xml").arg(m_server.serverPort()); }
    int requests = 0;

private:
    // A request may arrive in pieces, so bytes are gathered until the blank line that ends the
    // HTTP headers. The buffer is shared by all sockets, which suits tests that make one request
    // at a time.
    void answer(QTcpSocket *s)
    {
        m_request += s->readAll();
        if (!m_request.contains("\r\n\r\n"))
            return;
        m_request.clear();
        // Counted before the silent check, so a test can prove that a request reached a server
        // that never replied.
        ++requests;
        // The connection stays open without a byte sent. Closing it would give the client an error
        // at once instead of a wait.
        if (m_silent)
            return;
        s->write("HTTP/1.1 " + m_status + "\r\nContent-Type: text/xml\r\nContent-Length: "
                 + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
        // Qt sends what is still waiting to be written before it closes, so a large body is not
        // cut short here.
        s->disconnectFromHost();
    }

    // Must stay declared before m_sockets. Members are destroyed in reverse order, so the sockets
    // go first and take themselves off the server, their Qt parent; the other way round they would
    // be deleted twice.
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_sockets;
    QByteArray m_request;
    QByteArray m_body;
    QByteArray m_status;
    bool m_silent;
};

class RateDownload : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The same day as the bulletin in document(), and the day todaysRows() counts.
        Clock::set(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        // Kind 1 reads ForexSelling, and the point matches the separator in kDay's texts, so a
        // test that changes nothing gets a usable download.
        settings().setValues({{QStringLiteral("kur_islem_turu_v2"), 1}, {QStringLiteral("txtKurAyraclari_v2"), QStringLiteral(".")}});
    }
    // The variable belongs to the whole process; left set, it would point later tests at a server
    // that no longer exists.
    void TearDown() override { qunsetenv("NORVAN_RATES_URL"); }

    void serveFrom(const RateServer &server) { qputenv("NORVAN_RATES_URL", server.url().toUtf8()); }
    int todaysRows() const
    {
        return value(QStringLiteral("SELECT count(*) FROM Para_Kuru WHERE KAYIT_TARIHI = '2025-03-10'")).toInt();
    }
    // The limit for downloads expected to fail, short because a silent server uses all of it.
    static constexpr std::chrono::milliseconds kShort{400};
};

TEST_F(RateDownload, StoresTheDaysRowOnceWithTheChosenKind)
{
    RateServer server(document(kDay));
    serveFrom(server);
    EXPECT_TRUE(rates::kur_bilgilerini_getir());
    ASSERT_EQ(todaysRows(), 1);
    // The EUR rate is kept in the DM column. 35.5 and 32.25 are the selling texts of kDay, as kind
    // 1 asks.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT DM FROM Para_Kuru WHERE KAYIT_TARIHI = '2025-03-10'")).toDouble(), 35.5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT USD FROM Para_Kuru WHERE KAYIT_TARIHI = '2025-03-10'")).toDouble(), 32.25);

    // The day has its row: no second download, no second row.
    EXPECT_FALSE(rates::kur_bilgilerini_getir());
    EXPECT_EQ(todaysRows(), 1);
    EXPECT_EQ(server.requests, 1);
}

// A holiday's download brings the last working day's bulletin: stored as
// today's rates, as always, and its date told.
TEST_F(RateDownload, ABulletinOfAnotherDayIsStoredUnderTodayAndItsDateTold)
{
    // One day after the date inside the document, which makes the bulletin an older one.
    Clock::set(QDateTime(QDate(2025, 3, 11), QTime(9, 0)));
    RateServer server(document(kDay));
    serveFrom(server);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_TRUE(rates::kur_bilgilerini_getir());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Para_Kuru WHERE KAYIT_TARIHI = '2025-03-11'")).toInt(), 1);
    // Exactly one message, and it must name both days: the bulletin's and the one it was stored
    // under.
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("10.03.2025"))) << prompts.last().text.toStdString();
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("11.03.2025"))) << prompts.last().text.toStdString();
}

TEST_F(RateDownload, StoresNothingFromAnUnusableAnswer)
{
    std::vector<Item> nineteen;
    for (int i = 0; i < 18; ++i)
        nineteen.push_back({QStringLiteral("X%1").arg(i), "1.0000", "1.0000"});
    // With USD put in front of the eighteen fillers and EUR added after them the list has twenty
    // items, and EUR gets CrossOrder 19. USD stays first, so only the place of EUR stands in the
    // way.
    nineteen.insert(nineteen.begin(), kDay[0]);
    nineteen.push_back(kDay[2]);  // EUR as the nineteenth item
    // Only EUR's selling rate becomes 0 while USD stays good: one bad rate is enough to refuse the
    // whole day.
    std::vector<Item> zero = kDay;
    zero[2].selling = "0.0000";
    // The defaults repeat the fixture's settings, so a row of the table names only what it
    // changes.
    struct Case {
        const char *what;
        QByteArray body;
        QByteArray status = "200 OK";
        int kind = 1;
        QString separator = QStringLiteral(".");
    };
    // The first 600 bytes end inside the AUD item, before EUR and the closing tags. Replacing
    // Tarih_Date changes both the opening and the closing tag, so that file is still well-formed
    // and only its root name is wrong.
    const Case cases[] = {
        {"wrong separator setting", document(kDay), "200 OK", 1, QStringLiteral(",")},
        {"download switched off", document(kDay), "200 OK", rates::kDownloadOff},
        {"EUR past the eighteenth item", document(nineteen)},
        {"a rate of 0", document(zero)},
        {"a cut-off file", document(kDay).left(600)},
        {"another root", document(kDay).replace("Tarih_Date", "Tarih")},
        {"not found", "yok", "404 Not Found"},
    };
    for (const Case &c : cases) {
        RateServer server(c.body, false, c.status);
        serveFrom(server);
        // Both settings are written in every round, otherwise the comma or the switched-off kind
        // of an earlier case would carry over.
        settings().setValues({{QStringLiteral("kur_islem_turu_v2"), c.kind}, {QStringLiteral("txtKurAyraclari_v2"), c.separator}});
        EXPECT_FALSE(rates::kur_bilgilerini_getir(kShort)) << c.what;
        // Checked after each case because a row stored by one would count as the day's row for the
        // next, which would then be refused for the wrong reason.
        EXPECT_EQ(todaysRows(), 0) << c.what;
    }
}

TEST_F(RateDownload, AServerDownOrSilentHoldsTheCallerNoLongerThanTheLimit)
{
    QString downUrl;
    {
        // The server lives only inside this block. Its port was real and is closed afterwards, so
        // connecting to the kept address finds nobody listening.
        RateServer gone(document(kDay));
        downUrl = gone.url();
    }
    RateServer silent(document(kDay), true);
    for (const QString &url : {downUrl, silent.url()}) {
        qputenv("NORVAN_RATES_URL", url.toUtf8());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(rates::kur_bilgilerini_getir(kShort)) << url.toStdString();
        // 4 * 400 gives 1600 ms, which leaves room for a loaded machine. There is no lower bound,
        // since a refused connection may fail at once.
        EXPECT_LT(clock.elapsed(), 4 * kShort.count()) << url.toStdString();
        EXPECT_EQ(todaysRows(), 0);
    }
    // The silent server did get its request, so that case waited for a reply and not for a
    // connection, and it was not tried a second time.
    EXPECT_EQ(silent.requests, 1);
}

// A reply of tens of megabytes once took 24 seconds and a gigabyte: it is
// dropped as it passes the cap and nothing stored. The limit given is far
// beyond any load's delay, so only the cap can refuse this valid document.
TEST_F(RateDownload, AHugeReplyIsDroppedAtTheCap)
{
    // USD and EUR come first, so both are found within the first three items and the fillers add
    // nothing but size.
    std::vector<Item> huge = kDay;
    while (huge.size() < 120000)
        huge.push_back({QStringLiteral("X%1").arg(huge.size()), "1.0000", "1.0000"});
    const QByteArray body = document(huge);
    // Guards the test's premise: if the cap were raised or the items shrank, this would fail
    // before the download is judged.
    ASSERT_GT(body.size(), 20 * rates::kMaxReplyBytes);
    RateServer server(body);
    serveFrom(server);
    EXPECT_FALSE(rates::kur_bilgilerini_getir(std::chrono::minutes(2)));
    EXPECT_EQ(todaysRows(), 0);

    // The daily file itself is far under the cap.
    EXPECT_LT(document(kDay).size() * 100, rates::kMaxReplyBytes);
}

// Reading the document counts against the same limit as loading it.
TEST(RatesDocument, ReadingStopsWhenTheDeadlinePasses)
{
    // Two thousand items give the reader a long document to stop in. USD is still the first, which
    // is why a completed read gives 32.25.
    std::vector<Item> many = kDay;
    while (many.size() < 2000)
        many.push_back({QStringLiteral("X%1").arg(many.size()), "1.0000", "1.0000"});
    struct Case {
        const char *what;
        QDeadlineTimer deadline;
        bool read;
    };
    // The 30 seconds start when the table is built, not when the case runs. A timer of 0 has
    // expired from the start, so the same document must then give no result.
    const Case cases[] = {
        {"time left", QDeadlineTimer(std::chrono::seconds(30)), true},
        {"no deadline", QDeadlineTimer(QDeadlineTimer::Forever), true},
        {"passed", QDeadlineTimer(0), false},
    };
    for (const Case &c : cases) {
        const std::optional<rates::DayRates> r = rates::readRatesDocument(document(many), 1, ".", c.deadline);
        EXPECT_EQ(r.has_value(), c.read) << c.what;
        if (r)
            EXPECT_EQ(r->usd, Money::fromDouble(32.25)) << c.what;
    }
}

TEST(RatesDocument, KindChoosesTheElementAndLaterItemsOfOneCodeWin)
{
    std::vector<Item> items = kDay;
    // A second USD item with other figures: kind 1 must give 41, not the 32.25 of the first.
    items.push_back({"USD", "40.0000", "41.0000"});
    const QByteArray xml = document(items);
    struct Case {
        int kind;
        double usd;
        double eur;
    };
    // Kinds 0 to 3 read ForexBuying, ForexSelling, BanknoteBuying and BanknoteSelling. For 2 and 3
    // both currencies show the same figure because document() writes fixed banknote rates.
    const Case cases[] = {{0, 40, 35.4}, {1, 41, 35.5}, {2, 1.1, 1.1}, {3, 2.2, 2.2}};
    for (const Case &c : cases) {
        const auto day = rates::readRatesDocument(xml, c.kind, QStringLiteral("."));
        ASSERT_TRUE(day) << c.kind;
        EXPECT_EQ(day->usd, Money::fromDouble(c.usd)) << c.kind;
        EXPECT_EQ(day->eur, Money::fromDouble(c.eur)) << c.kind;
    }
}

TEST(RatesDocument, RateTextsAreReadStrictlyWithTheConfiguredSeparator)
{
    struct Case {
        const char *text;
        const char *separator;
        // Empty means that the whole document is refused, not that one rate is missing.
        std::optional<double> rate;
    };
    const Case cases[] = {
        {"34.567", ".", 34.567},
        {"34,567", ",", 34.567},
        {"34.567", ",", std::nullopt},  // never 34567
        {"1.234.5678", ".", std::nullopt},
        {"34,567", ".", std::nullopt},
        {"-1.5", ".", std::nullopt},
        {"abc", ".", std::nullopt},
        {"", ".", std::nullopt},
    };
    for (const Case &c : cases) {
        // Both currencies carry the text under test, so neither can fail for another reason. The
        // buying rate of 0 does no harm because kind 1 reads the selling rate.
        const auto day = rates::readRatesDocument(document({{"USD", "0", c.text}, {"EUR", "0", c.text}}), 1,
                                                  QString::fromLatin1(c.separator));
        ASSERT_EQ(day.has_value(), c.rate.has_value()) << c.text << " " << c.separator;
        if (c.rate)
            EXPECT_EQ(day->usd, Money::fromDouble(*c.rate)) << c.text;
    }
}

} // namespace

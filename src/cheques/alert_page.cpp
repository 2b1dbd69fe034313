// The start-up alert page; see alert_page.h.
#include "cheques/alert_page.h"

#include "cheques/cheque_books.h"
#include "core/builtin_files.h"
#include "core/globals.h"
#include "core/notes.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QFile>
#include <QSaveFile>

namespace alert_page {

namespace {

const QString kTemplate = QStringLiteral("alertsystem.txt");

// Where a row is counted: the notes, the due-dated records of cari_taksitler, or one of the two
// cheque books.
enum class Source { Notes, Terms, Customer, Firm };

// One kind of alert on the page. Each row sets either today or ahead and leaves the other null;
// build() tells the two sorts apart by that. Only ahead rows name a date placeholder, and kind and
// side matter only for Source::Terms.
struct Row {
    const char *block;
    const char16_t *today;  // the check box of a today row
    const char16_t *ahead;  // the days of an ahead row
    Source source;
    int kind;  // term records: HAREKET_CINSI and HAREKET_TURU
    int side;
    const char *count;
    const char *date;
};

// In page order.
constexpr Row kRows[] = {
    {"t10", u"bugun_notlar", nullptr, Source::Notes, 0, 0, "%ilt", nullptr},
    {"t11", nullptr, u"x_notlar", Source::Notes, 0, 0, "%ilt", "%git"},
    {"t1", u"bugun_cek_musteri", nullptr, Source::Terms, 20, 2, "%mcs", nullptr},
    {"t16", u"bugun_cek_musteri", nullptr, Source::Terms, 20, 1, "%mcs", nullptr},
    {"t12", u"bugun_cek_musteri", nullptr, Source::Customer, 0, 0, "%mcs", nullptr},
    {"t2", nullptr, u"x_cek_musteri", Source::Terms, 20, 2, "%mcs", "%cut"},
    {"t17", nullptr, u"x_cek_musteri", Source::Terms, 20, 1, "%mcs", "%cut"},
    {"t13", nullptr, u"x_cek_musteri", Source::Customer, 0, 0, "%mcs", "%cut"},
    {"t1x", u"bugun_cek_firma", nullptr, Source::Terms, 4, 2, "%fcs", nullptr},
    {"t18", u"bugun_cek_firma", nullptr, Source::Terms, 4, 1, "%fcs", nullptr},
    {"t14", u"bugun_cek_firma", nullptr, Source::Firm, 0, 0, "%fcs", nullptr},
    {"t2x", nullptr, u"x_cek_firma", Source::Terms, 4, 2, "%fcs", "%cut"},
    {"t19", nullptr, u"x_cek_firma", Source::Terms, 4, 1, "%fcs", "%cut"},
    {"t15", nullptr, u"x_cek_firma", Source::Firm, 0, 0, "%fcs", "%cut"},
    {"t3", u"bugun_senet", nullptr, Source::Terms, 17, 2, "%mss", nullptr},
    {"t20", u"bugun_senet", nullptr, Source::Terms, 17, 1, "%mss", nullptr},
    {"t4", nullptr, u"x_senet", Source::Terms, 17, 2, "%mss", "%sut"},
    {"t21", nullptr, u"x_senet", Source::Terms, 17, 1, "%mss", "%sut"},
    {"t5", u"bugun_taksit", nullptr, Source::Terms, 18, 2, "%mks", nullptr},
    {"t22", u"bugun_taksit", nullptr, Source::Terms, 18, 1, "%mks", nullptr},
    {"t6", nullptr, u"x_taksit", Source::Terms, 18, 2, "%mks", "%tut"},
    {"t23", nullptr, u"x_taksit", Source::Terms, 18, 1, "%mks", "%tut"},
    {"t7", u"bugun_diger_vadeli", nullptr, Source::Terms, 2, 2, "%dvs", nullptr},
    {"t24", u"bugun_diger_vadeli", nullptr, Source::Terms, 2, 1, "%dvs", nullptr},
    {"t7x", nullptr, u"x_diger_vadeli", Source::Terms, 2, 2, "%dvs", "%dut"},
    {"t25", nullptr, u"x_diger_vadeli", Source::Terms, 2, 1, "%dvs", "%dut"},
};

// Counts for exactly one day, not for a span: an ahead row set to 3 days finds what falls due on
// the third day from today, and nothing of the days between.
int countOf(const Row &row, const QDate &day)
{
    switch (row.source) {
    case Source::Notes: return RCRD_CNT(QStringLiteral("Notlar"), NotesDateWhere(day));
    case Source::Terms:
        // Row t3, for example, asks for HAREKET_CINSI = 17 and HAREKET_TURU = 2 on the day.
        return RCRD_CNT(QStringLiteral("cari_taksitler"),
                        QStringLiteral("WHERE (HAREKET_CINSI = %1) AND (HAREKET_TURU = %2) AND (TAKSIT_TARIH = %3)")
                            .arg(row.kind)
                            .arg(row.side)
                            .arg(SqlDate(day)));
    case Source::Customer:
    case Source::Firm: {
        // Only cheques in the book's open state count. For customers that is PORTFÖYDE, so a
        // cheque at the bank, endorsed or collected raises no alert.
        const cheques::Book &b = cheques::book(row.source == Source::Firm ? cheques::Kind::Firm : cheques::Kind::Customer);
        return RCRD_CNT(b.table, QStringLiteral("WHERE (%1 = %2) AND (VADE_TARIHI = %3)")
                                     .arg(b.stateColumn, SqlQuoted(b.openState), SqlDate(day)));
    }
    }
    return 0;
}

QString block(const QString &name)
{
    // The angle brackets are part of the search text, which keeps t1 from matching t10 or t1x.
    return ReadTaggedBlock(QLatin1Char('<') + name + QLatin1Char('>'), QStringLiteral("</") + name + QLatin1Char('>'),
                           kTemplate);
}

// QTextBrowser reads a page without a charset as Latin-1 at worst.
QString withCharset(const QString &html)
{
    // The word is looked for anywhere in the page and in any letter case. Only a page without it
    // gets the meta line, put before everything else.
    if (html.contains(QStringLiteral("charset"), Qt::CaseInsensitive))
        return html;
    return QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n") + html;
}

// One link name of the template and what it opens. The kind here is the index handed on in Link, a
// different numbering from the HAREKET_CINSI values in Row. Direction and kind stay 0 for targets
// other than TermRecords.
struct LinkName {
    const char *name;
    Link::Target target;
    const char16_t *ahead;  // the days added, or none for today
    int direction;
    int kind;
};

// In the order they are tested: the first contained wins.
constexpr LinkName kLinks[] = {
    {"ileti1", Link::Target::Notes, nullptr, 0, 0},
    {"ileti2", Link::Target::Notes, u"x_notlar", 0, 0},
    {"mcek5", Link::Target::CustomerDue, nullptr, 0, 0},
    {"mcek6", Link::Target::CustomerDue, u"x_cek_musteri", 0, 0},
    {"fcek5", Link::Target::FirmDue, nullptr, 0, 0},
    {"fcek6", Link::Target::FirmDue, u"x_cek_firma", 0, 0},
    {"mcbvdl02", Link::Target::TermRecords, nullptr, 1, 2},
    {"mcbvdl01", Link::Target::TermRecords, nullptr, 0, 2},
    {"mcxvdl02", Link::Target::TermRecords, u"x_cek_musteri", 1, 2},
    {"mcxvdl01", Link::Target::TermRecords, u"x_cek_musteri", 0, 2},
    {"fcbvdl02", Link::Target::TermRecords, nullptr, 1, 1},
    {"fcbvdl01", Link::Target::TermRecords, nullptr, 0, 1},
    {"fcxvdl02", Link::Target::TermRecords, u"x_cek_firma", 1, 1},
    {"fcxvdl01", Link::Target::TermRecords, u"x_cek_firma", 0, 1},
    {"sbvdl02", Link::Target::TermRecords, nullptr, 1, 4},
    {"sbvdl01", Link::Target::TermRecords, nullptr, 0, 4},
    {"sxvdl02", Link::Target::TermRecords, u"x_senet", 1, 4},
    {"sxvdl01", Link::Target::TermRecords, u"x_senet", 0, 4},
    {"tbvdl02", Link::Target::TermRecords, nullptr, 1, 5},
    {"tbvdl01", Link::Target::TermRecords, nullptr, 0, 5},
    {"txvdl02", Link::Target::TermRecords, u"x_taksit", 1, 5},
    {"txvdl01", Link::Target::TermRecords, u"x_taksit", 0, 5},
    {"ahbvdl02", Link::Target::TermRecords, nullptr, 1, 3},
    {"ahbvdl01", Link::Target::TermRecords, nullptr, 0, 3},
    {"ahxvdl02", Link::Target::TermRecords, u"x_diger_vadeli", 1, 3},
    {"ahxvdl01", Link::Target::TermRecords, u"x_diger_vadeli", 0, 3},
};

} // namespace

// AppDir is joined without a separator, so it has to end with one.
QString templatePath() { return AppDir + kTemplate; }
QString pagePath() { return AppDir + QStringLiteral("alerts.htm"); }

std::optional<Page> build()
{
    // Checked before anything is counted or written, so an earlier alerts.htm stays as it was when
    // the template is missing.
    if (!QFile::exists(templatePath())) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nDosya bulunamadı...\"alertsystem.txt\""),
                           prompt::Icon::Error);
        return std::nullopt;
    }
    const Settings &s = settings();
    // Read once, so that all rows refer to the same day even if midnight passes while they are
    // counted.
    const QDate today = Clock::today();
    Page page;
    QString html = block(QStringLiteral("thead")) + QStringLiteral("\r\n");
    for (const Row &row : kRows) {
        // A today row gets 0 days and so counts for today itself.
        const int days = row.ahead ? s.number(row.ahead) : 0;
        // A today row is skipped when its check box is off, an ahead row when its days are 0 or
        // less. Zero therefore switches an ahead row off and keeps it from repeating the today
        // row.
        if (row.today ? !s.flag(row.today) : days <= 0)
            continue;
        const QDate day = today.addDays(days);
        const int n = countOf(row, day);
        // Rows with nothing due leave no trace: no text, no entry in blocks and no height.
        if (n <= 0)
            continue;
        QString text = block(QLatin1String(row.block));
        // Every occurrence in the block is replaced. With two cheques due, "%mcs" and "%MCS" both
        // become 2.
        text.replace(QLatin1String(row.count), QString::number(n), Qt::CaseInsensitive);
        if (row.date)
            text.replace(QLatin1String(row.date), shortDate(day), Qt::CaseInsensitive);
        html += text + QStringLiteral("\r\n");
        // The name and height are recorded for each counted row, whatever text the template gave
        // for it.
        page.blocks << QLatin1String(row.block);
        // One notes block and two others make 37 + 40 + 40 = 117. The head and the end are not
        // included.
        page.height += row.source == Source::Notes ? 37 : 40;
    }
    // Added even when no row was counted. The page is then just head and end, and the caller
    // recognises it by the empty blocks list.
    html += block(QStringLiteral("tend")) + QStringLiteral("\r\n");

    // QSaveFile writes to a temporary file and replaces the page only at commit(). If opening,
    // writing or committing fails, the previous alerts.htm remains whole.
    QSaveFile file(pagePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(withCharset(html).toUtf8()) < 0 || !file.commit()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nDosya yazılamadı : ") + pagePath()
                                                         + QStringLiteral("\r\n\r\n") + file.errorString(),
                           prompt::Icon::Error);
        return std::nullopt;
    }
    return page;
}

std::optional<Link> linkOf(const QString &url)
{
    // Names are matched with their letter case, unlike the placeholders in build(). The date is
    // worked out anew from today and the current setting, so after midnight or a changed setting
    // it can differ from the one printed on the page. An address containing none of the names
    // gives nothing.
    for (const LinkName &l : kLinks)
        if (url.contains(QLatin1String(l.name)))
            return Link{.target = l.target,
                        .date = Clock::today().addDays(l.ahead ? settings().number(l.ahead) : 0),
                        .direction = l.direction,
                        .kind = l.kind};
    return std::nullopt;
}

} // namespace alert_page

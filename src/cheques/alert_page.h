// The start-up alert page: what falls due today and in the settings' days
// ahead (notes, cheques, promissory notes, instalments, other due-dated
// amounts), counted and written as blocks of the template alertsystem.txt
// into alerts.htm in the program folder, and what a link of the page asks
// for. The template is the user's file: its tags, placeholders and link
// names are the contract.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace alert_page {

QString templatePath();  // AppDir + "alertsystem.txt"
QString pagePath();      // AppDir + "alerts.htm"

struct Page {
    QStringList blocks;  // the counted blocks written, in page order ("t12")
    int height = 0;      // of the counted blocks: 37 a notes block, 40 any other
};

// Counts every row whose switch is on, writes alerts.htm whole (head, the
// blocks counted above 0 with their placeholders replaced in any letter
// case, end; UTF-8) and gives what it wrote. Nothing when the template is
// missing (told) or the page cannot be written (told).
std::optional<Page> build();

// What a link asks for: the first link name the address contains decides,
// the days ahead read from the settings at the call.
struct Link {
    enum class Target { Notes, CustomerDue, FirmDue, TermRecords };
    Target target = Target::Notes;
    QDate date;
    int direction = 0;  // term records: 0 "VADELİ BORÇ", 1 "VADELİ ALACAK"
    int kind = 0;       // the term records list's kind index
};
std::optional<Link> linkOf(const QString &url);

} // namespace alert_page

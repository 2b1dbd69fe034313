// The cash report wizard's rules without its window: the selections of its
// pages "Tarihe Dayalı" and "İşlem Türüne Dayalı" (a WHERE clause over the
// cash book and the statement that lists the rows), the text that shows a
// type choice, the book's first and last day, and the options the window
// keeps in Ayarlar.ini.
//
// Dates go into the statements as the book stores them (ISO, through
// SqlDate): the short date "dd.mm.yyyy" would compare as text and select
// the wrong rows.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace report_wizard {

// The columns every page lists.
QString selectLine();

// "a , b ; ": each name followed by " , ", the last by " ; "; empty for none.
QString shownNames(const QStringList &names);

// The first and last TARIH of Kasam; nothing when the book is empty or
// the statement failed (reported).
struct DayRange {
    QDate first;
    QDate last;
};
std::optional<DayRange> bookRange();

// Page "Tarihe Dayalı": "where (TARIH >= 'from') AND (TARIH <= 'to')",
// with " AND (" + typeCondition + ")" when a type condition is given.
QString dateWhere(const QDate &from, const QDate &to, const QString &typeCondition);
// Its statement, grouped by date (byType false) or by type; sortInGroup is
// the box "Grup İçinde Siralama Yap".
QString dateStatement(const QString &where, bool byType, bool sortInGroup);

// Page "İşlem Türüne Dayalı": "Where (TARIH >='from') AND (TARIH <= 'to')",
// with " AND (" + typeCondition + ")" when a type condition is given; its
// statement ordered by date or by type.
QString typeWhere(const QDate &from, const QDate &to, const QString &typeCondition);
QString typeStatement(const QString &where, bool byType);

// The window's options (sections AYARLAR_KASA and rapor_sihirbazi).
struct Options {
    bool carryOverRows = false;       // ksr_trh_rap_dev
    bool carryOverInSubtotals = false;  // chkAlttDevEkle
    int grouping = 0;                 // RadioGroup1: 0 date, 1 type, -1 none
    std::array<bool, 4> show{};       // CB_1 date and time, CB_2..CB_4 TL, EUR, USD remainders
    bool sortInGroup = false;         // gisy
    bool hideZero = false;            // ssokg
    bool typesOfRange = false;        // chkototur
    std::array<bool, 6> columns{true, false, false, true, false, false};  // grup_1 .. grup_6
};
Options loadOptions();
// False when Ayarlar.ini could not be written. ksr_trh_rap_dev is a
// setting of the settings window too: the run's settings follow.
bool saveOptions(const Options &options);

} // namespace report_wizard

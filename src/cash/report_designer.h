// The cash report designer without its window: the settings the user lays
// a list out with (ten columns, sizes, frames, margins, orientation, the
// closing figures), their ".ray" files, and the report layout built from
// them over the rows a caller selected.
//
// Number boxes are kept as the texts the window shows, so that a file
// restores exactly what was typed; they become numbers only when a layout
// is built, after check() has found each one usable.
#pragma once

#include "platform/report/document.h"

#include <QString>

#include <array>
#include <optional>

namespace report {
class Report;
}

namespace report_designer {

inline constexpr int kColumns = 10;

struct ColumnSpec {
    QString caption;  // printed heading; amounts add the currency's short name
    QString field;    // column of Kasam
    int width;        // default width
    bool ticked;      // ticked by default
    int currency;     // 0 text, 1 TL, 2 EUR, 3 USD
};
const std::array<ColumnSpec, kColumns> &columnSpecs();
// The printed caption of column i (0..9), with the short currency names.
QString columnCaption(int i);

// Frame sides in the order top, bottom, left, right.
using Sides = std::array<bool, 4>;

struct Settings {
    std::array<bool, kColumns> ticked{};           // RA1..RA10
    std::array<QString, kColumns> widths;          // RU1..RU10
    QString title;                                 // Edit8
    int titleAlignment = 1;                        // RadioGroup2: 0 left, 1 centre, 2 right
    QString captionTop, gap, titleTop, headerHeight;  // Edit15, Edit13, Edit10, Edit9
    Sides headerFrame{};                           // CheckBox10, 11, 13, 12
    QString detailHeight, detailTop;               // Edit5, Edit7
    Sides detailFrame{};                           // CheckBox1..4
    QString summaryHeight, summaryTop;             // Edit12, Edit11
    Sides summaryFrame{};                          // CheckBox6, 7, 9, 8
    bool landscape = false;                        // RadioGroup1
    std::array<QString, 4> margins;                // Edit1..4: top, bottom, right, left (mm)
    std::array<bool, 3> remainders{};              // CB_1..CB_3: TL, EUR, USD
    std::array<bool, 3> carryOvers{};              // CB_1x..CB_3x
    bool columnLines = false;                      // dcz
    bool showRates = false;                        // CheckBox5

    // What the window's change handlers do, so that reading a file can
    // replay them: a closing box that changes sets the summary height; dcz
    // turning on ticks five frame sides.
    void setRemainder(int currency, bool on);  // currency 0..2
    void setCarryOver(int currency, bool on);
    void setColumnLines(bool on);
    bool operator==(const Settings &) const = default;
};

// The window's design state.
Settings defaults();
// "Varsayılan Ayarları Yükle": the defaults, the carry-over boxes as they were.
Settings restoredDefaults(const Settings &current);
// The summary height the closing boxes call for: "60" with a remainder, else "32".
QString summaryHeightFor(const std::array<bool, 3> &remainders);
// "Gelir Seç", "Gider Seç", "Tümünü Seç".
void pickIncome(Settings &s);
void pickExpense(Settings &s);
void pickAll(Settings &s);

// The ".ray" file: section AYARLAR, keys CB_1 ... A52.
bool writeRay(const QString &fileName, const Settings &s);
// Applies the file's keys in order onto s as the window's controls take
// them; a missing key or file gives the key's empty value.
void readRay(const QString &fileName, Settings &s);

// "Aktif Ayarlar Otomatik Gelsin" (RAY in Ayarlar.ini) and default.ray.
bool autoLoad();
void setAutoLoad(bool on);
QString defaultRayFile();
QString settingsFolder();    // "Rapor_Ayarlari/" in the program folder
QString statementFile();     // OZEL_RAPOR_SQL.SQL in the program folder

// The first setting that stops a build: the message and the object name of
// the box to put the focus in (empty when no box is at fault).
struct Problem {
    QString message;
    QString control;
};
std::optional<Problem> check(const Settings &s);

// What the caller selected.
struct Selection {
    QString SABIT_SQL;   // the WHERE clause
    QString PARAMETRE;   // "1": _SQLKOD4 is added
    QString _SQLKOD4;
    QString _sql_order;
    QString _DEVIR_SQL;  // empty: no carry-over figures
};
QString amountCondition(const Settings &s);
QString statement(const Settings &s, const Selection &selection);

// Before the closing figures: a currency none of whose columns is shown
// loses its remainder and carry-over boxes.
void dropHiddenCurrencies(Settings &s);

// The layout of checked settings (check() passed); carryOver holds the
// three carry-over texts (empty without a carry-over condition), rates the
// EUR and USD rate texts of the header.
struct Figures {
    bool carryOverEnabled = false;
    std::array<QString, 3> carryOver;
    QString euroRate, usdRate;
};
void buildLayout(report::Report &r, const Settings &s, const Figures &figures);

// The whole "Rapor Hazırla" after check(): drops hidden currencies from s,
// reads the carry-over, writes the statement file, runs the statement on
// the read-only connection and lays the rows out. Nothing when it told the
// user why (no rows, a refused or failing statement).
std::optional<report::Document> build(Settings &s, const Selection &selection);

} // namespace report_designer

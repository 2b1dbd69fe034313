// "Kullanıcı Tanımlı Tarih Aralığı Sorgulama Raporu": the rows the report
// wizard selected, printed with the amount columns the user ticks, grouped
// by date (page TARIH) or by type (page TUR). Kept after its first use, so
// the pages keep their choices; the layouts are built per run
// (date_range_reports.h), so the wizard's own previews stay whole.
#pragma once

#include "cash/date_range_reports.h"
#include "core/contracts/kasa.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QStackedWidget;

class Ttariharaligitanimlirapor : public QDialog, public contracts::Ttariharaligitanimlirapor {
    Q_OBJECT
public:
    explicit Ttariharaligitanimlirapor(QWidget *parent = nullptr);
    ~Ttariharaligitanimlirapor() override;

    // One page's controls: the fixed first column, the six amounts, the
    // description; the orientation; the buttons.
    struct Page {
        std::array<QCheckBox *, 8> boxes{};
        QButtonGroup *orientation = nullptr;  // 0 Dikey, 1 Yatay
        QPushButton *income = nullptr, *expense = nullptr, *all = nullptr;
        QPushButton *build = nullptr, *source = nullptr, *exit = nullptr;
    };
    QStackedWidget *Notebook1;  // pages "TARIH" and "TUR"
    Page TARIH;  // CheckBox1..8, RadioGroup1, RzButton10, 9, 8, 1, 11, 2
    Page TUR;    // CheckBox9..16, RadioGroup2, RzButton5, 6, 7, 4, 12, 3

    // The last report, shown in the preview.
    std::optional<report::Document> lastReport;

    void setPage(date_range_reports::Grouping grouping);
    void buildReport(date_range_reports::Grouping grouping);
    void showSource(date_range_reports::Grouping grouping);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Page &pageOf(date_range_reports::Grouping grouping);
};

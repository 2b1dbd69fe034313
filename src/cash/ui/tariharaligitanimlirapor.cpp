// The date-range column report window; see tariharaligitanimlirapor.h.
#include "cash/ui/tariharaligitanimlirapor.h"

#include "cash/statement_report.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/report/render.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using date_range_reports::Grouping;

namespace {

// Lets the user tick amount columns on one of two like pages, runs the date-range report for that
// page's grouping and previews it. makePage() builds both pages from a PageNames, which gives the
// first check box number and the object names, and choiceOf() turns a page's controls into the
// request. The caller sets the inherited page string before showing; showEvent picks the page from
// it and writes the currency captions. buildReport() keeps the document in lastReport for the
// preview, and done() drops it again while the ticks stay.
struct PageNames {
    int firstBox;
    QString radioGroup;
    QString income, expense, all, build, source, exit;
};

// Box i: 0 the fixed first column, 1..6 the amounts, 7 the description.
Ttariharaligitanimlirapor::Page makePage(QWidget *page, const PageNames &n)
{
    Ttariharaligitanimlirapor::Page p;
    auto *boxes = new QGroupBox(QStringLiteral("Rapor Alanları"), page);
    auto *grid = new QGridLayout(boxes);
    for (int i = 0; i < 8; ++i) {
        auto *b = new QCheckBox(boxes);
        // The second page starts at 9, so its boxes are CheckBox9 to CheckBox16 and no name occurs
        // twice in the window.
        b->setObjectName(QStringLiteral("CheckBox%1").arg(n.firstBox + i));
        p.boxes[size_t(i)] = b;
        // The fixed column first, then income and expense side by side, the description last.
        const int row = i == 0 ? 0 : i == 7 ? 4 : (i - 1) % 3 + 1;
        // Box 2 gets row 2, column 0 and box 5 gets row (5 - 1) % 3 + 1 = 2, column (5 - 1) / 3 =
        // 1, so income and expense of one currency share a row.
        const int column = i >= 1 && i <= 6 ? (i - 1) / 3 : 0;
        grid->addWidget(b, row, column, 1, i == 0 || i == 7 ? 2 : 1);
    }
    // The first column is part of each report: its box is ticked and locked, and choiceOf()
    // doesn't read it.
    p.boxes[0]->setChecked(true);
    p.boxes[0]->setEnabled(false);
    // Starts with the income and expense of the first currency, TLShortName, and the description.
    for (const int on : {1, 4, 7})
        p.boxes[size_t(on)]->setChecked(true);

    auto *orientationBox = new QGroupBox(QStringLiteral("Sayfa Yönelimi"), page);
    p.orientation = new QButtonGroup(orientationBox);
    p.orientation->setObjectName(n.radioGroup);
    auto *radios = new QHBoxLayout(orientationBox);
    const QString items[] = {QStringLiteral("Dikey"), QStringLiteral("Yatay")};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(items[i], orientationBox);
        // The button id is the item's index; choiceOf() takes id 1, Yatay, as landscape.
        p.orientation->addButton(r, i);
        radios->addWidget(r);
    }
    p.orientation->button(0)->setChecked(true);

    p.income = namedButton(page, n.income, QStringLiteral("Gelir Seç"));
    p.expense = namedButton(page, n.expense, QStringLiteral("Gider Seç"));
    p.all = namedButton(page, n.all, QStringLiteral("Tümünü Seç"));
    p.build = namedButton(page, n.build, QStringLiteral("Rapor Hazırla"));
    p.source = namedButton(page, n.source, QStringLiteral("SQL Kaynak Göster"));
    // Stays hidden until buildReport() has run once, as there is no statement of this use to show
    // before that.
    p.source->setVisible(false);
    p.exit = namedButton(page, n.exit, QStringLiteral("Çıkış"));

    auto *picks = new QHBoxLayout;
    for (QPushButton *b : {p.income, p.expense, p.all})
        picks->addWidget(b);
    picks->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(boxes);
    layout->addLayout(picks);
    layout->addWidget(orientationBox);
    layout->addStretch();
    layout->addLayout(buttonRow({p.build, p.exit}, p.source));

    // The page is captured by value because p is a local that is gone when a button is clicked;
    // the copied pointers still reach the same boxes.
    auto tick = [p](std::initializer_list<int> on, std::initializer_list<int> off) {
        for (const int i : on)
            p.boxes[size_t(i)]->setChecked(true);
        for (const int i : off)
            p.boxes[size_t(i)]->setChecked(false);
    };
    // Each button sets all eight boxes, so the result doesn't depend on what was ticked before.
    // Box 0 is in every on-list and so is never cleared.
    QObject::connect(p.income, &QPushButton::clicked, page, [tick] { tick({0, 1, 2, 3, 7}, {4, 5, 6}); });
    QObject::connect(p.expense, &QPushButton::clicked, page, [tick] { tick({0, 4, 5, 6, 7}, {1, 2, 3}); });
    QObject::connect(p.all, &QPushButton::clicked, page, [tick] { tick({0, 1, 2, 3, 4, 5, 6, 7}, {}); });
    return p;
}

date_range_reports::Choice choiceOf(const Ttariharaligitanimlirapor::Page &p)
{
    date_range_reports::Choice c;
    // Skips the fixed box 0: amounts 0 to 2 are the income boxes 1 to 3, amounts 3 to 5 the
    // expense boxes 4 to 6.
    for (int i = 0; i < 6; ++i)
        c.amounts[size_t(i)] = p.boxes[size_t(i + 1)]->isChecked();
    c.description = p.boxes[7]->isChecked();
    c.landscape = p.orientation->checkedId() == 1;
    return c;
}

} // namespace

Ttariharaligitanimlirapor::Ttariharaligitanimlirapor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tariharaligitanimlirapor"));
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    auto *byDate = new QWidget(Notebook1);
    byDate->setObjectName(QStringLiteral("TARIH"));
    auto *byType = new QWidget(Notebook1);
    byType->setObjectName(QStringLiteral("TUR"));
    Notebook1->addWidget(byDate);
    Notebook1->addWidget(byType);
    // The names follow the field order of PageNames: income, expense, all, build, source, exit.
    // Swapping two would compile and give the buttons each other's names.
    TARIH = makePage(byDate, {1, QStringLiteral("RadioGroup1"), QStringLiteral("RzButton10"),
                              QStringLiteral("RzButton9"), QStringLiteral("RzButton8"), QStringLiteral("RzButton1"),
                              QStringLiteral("RzButton11"), QStringLiteral("RzButton2")});
    TUR = makePage(byType, {9, QStringLiteral("RadioGroup2"), QStringLiteral("RzButton5"), QStringLiteral("RzButton6"),
                            QStringLiteral("RzButton7"), QStringLiteral("RzButton4"), QStringLiteral("RzButton12"),
                            QStringLiteral("RzButton3")});
    TARIH.boxes[0]->setText(QStringLiteral("İŞLEM TÜRÜ"));
    TUR.boxes[0]->setText(QStringLiteral("İŞLEM TARİHİ"));
    for (const Grouping g : {Grouping::ByDate, Grouping::ByType}) {
        Page &p = pageOf(g);
        p.boxes[7]->setText(QStringLiteral("AÇIKLAMA"));
        // The grouping is captured by value, since the loop variable is gone by the time of the
        // click; pageOf() finds the page again from it.
        connect(p.build, &QPushButton::clicked, this, [this, g] { buildReport(g); });
        connect(p.source, &QPushButton::clicked, this, [this, g] { showSource(g); });
        connect(p.exit, &QPushButton::clicked, this, &QDialog::reject);
    }
    connect(Notebook1, &QStackedWidget::currentChanged, this, [this](int index) {
        setWindowTitle(index == 1 ? QStringLiteral("Kullanıcı Tanımlı Tarih Aralığı Sorgulama Raporu [TÜR]")
                                  : QStringLiteral("Kullanıcı Tanımlı Tarih Aralığı Sorgulama Raporu [TARİH]"));
    });
    // The first page became current when it was added, before the signal was connected, so its
    // title has to be set by hand.
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlı Tarih Aralığı Sorgulama Raporu [TARİH]"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Notebook1);
    new WindowKeys(this, F12Key::Rejects);
    resize(430, 330);
    ApplyStyleWidth(this);
}

Ttariharaligitanimlirapor::~Ttariharaligitanimlirapor() = default;

Ttariharaligitanimlirapor::Page &Ttariharaligitanimlirapor::pageOf(Grouping grouping)
{
    return grouping == Grouping::ByDate ? TARIH : TUR;
}

void Ttariharaligitanimlirapor::setPage(Grouping grouping)
{
    Notebook1->setCurrentIndex(grouping == Grouping::ByDate ? 0 : 1);
}

void Ttariharaligitanimlirapor::showEvent(QShowEvent *event)
{
    // Any text other than TUR, an empty one included, opens the date page.
    setPage(page == QStringLiteral("TUR") ? Grouping::ByType : Grouping::ByDate);
    // The order must match the boxes: for i = 4, box 5 gets GİDER and names[4 % 3 = 1], the EUR
    // name. Written at each showing, so the captions follow the current currency names.
    const QString names[3] = {TLShortName, EURShortName, USDShortName};
    for (Page *p : {&TARIH, &TUR})
        for (int i = 0; i < 6; ++i)
            p->boxes[size_t(i + 1)]->setText((i < 3 ? QStringLiteral("GELİR ") : QStringLiteral("GİDER ")) + names[i % 3]);
    QDialog::showEvent(event);
}

void Ttariharaligitanimlirapor::buildReport(Grouping grouping)
{
    Page &p = pageOf(grouping);
    auto built = date_range_reports::run(grouping, SABITLENECEK_SQL_SART, gisy, choiceOf(p));
    // Shown before the result is checked, so the statement can be looked at even when the run gave
    // no report.
    p.source->setVisible(true);
    if (!built)
        return;
    // Held in the member and not in a local, so the document lives on until the next build or
    // done().
    lastReport = std::move(built);
    report::preview(*lastReport, this);
}

void Ttariharaligitanimlirapor::showSource(Grouping grouping)
{
    openStatementFile(AppDir + date_range_reports::statementFileName(grouping));
}

void Ttariharaligitanimlirapor::done(int result)
{
    // The window is kept after closing, so what belongs to one use is undone here: the statement
    // buttons and the document. Vazgeç-like exits arrive here too, as reject() calls done().
    TARIH.source->setVisible(false);
    TUR.source->setVisible(false);
    lastReport.reset();
    QDialog::done(result);
}

// The report designer window; see raporhazirla.h.
#include "cash/ui/raporhazirla.h"

#include "cash/statement_report.h"
#include "core/currency_format.h"
#include "core/rights.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Edits the layout of a cash report, builds the report from it and previews it. The form and
// report_designer::Settings mirror each other: settings() reads the widgets, setSettings() writes
// them, and picks, defaults, loading and building go through this pair. m_filling mutes the change
// handlers during a write, so that loaded values are not altered by them. The first show may take
// over the kept settings file, and done() writes that file again while automatic loading is
// ticked. The caller fills the title and the query parts before the first show.
const QString kFilter = QStringLiteral("Rapor Ayar Dosyası (*.ray)");

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QCheckBox(text, parent);
    b->setObjectName(name);
    return b;
}

// Digits only, as many as the layout's sizes need.
QLineEdit *numberBox(QWidget *parent, const QString &name, int maxLength = 3)
{
    auto *e = new QLineEdit(parent);
    // Button1Click() looks a box up by this name to put the focus on it, so the name has to match
    // the control name that report_designer::check() returns.
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    // The pattern also matches an empty text, so a box can be cleared. Sizes travel as text in the
    // settings, and whether they will do is decided by report_designer::check().
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setMaximumWidth(48);
    return e;
}

// Gives the buttons their position as id, which the settings use directly: alignment 0 is left, 1
// centre, 2 right, and orientation 1 is landscape. Nothing is checked here; setSettings() does
// that.
QButtonGroup *radioGroup(QGroupBox *box, const QString &name, const QStringList &items)
{
    auto *group = new QButtonGroup(box);
    group->setObjectName(name);
    auto *row = new QHBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), box);
        group->addButton(b, i);
        row->addWidget(b);
    }
    row->addStretch();
    return group;
}

QHBoxLayout *frameRow(const std::array<QCheckBox *, 4> &boxes)
{
    auto *row = new QHBoxLayout;
    for (QCheckBox *b : boxes)
        row->addWidget(b);
    row->addStretch();
    return row;
}

// Four frame boxes in the order top, bottom, left, right.
std::array<QCheckBox *, 4> frameBoxes(QWidget *parent, const QString (&names)[4])
{
    // The caption goes by position, so the third name becomes the left line and the fourth the
    // right one, whatever number the name carries. The same order is expected by sidesOf() and
    // setSides().
    static const QString captions[4] = {QStringLiteral("Üst Çizgi"), QStringLiteral("Alt Çizgi"),
                                        QStringLiteral("Sol Çizgi"), QStringLiteral("Sağ Çizgi")};
    std::array<QCheckBox *, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[size_t(i)] = checkBox(parent, names[i], captions[i]);
    return out;
}

// A band's group: its height, the top of its items, its four frame sides.
struct BandBox {
    QGroupBox *box;
    QLineEdit *height, *top;
    std::array<QCheckBox *, 4> frame;
};

// Builds a band's group and returns its widgets for the window's own members. boxes[0] names the
// height box and boxes[1] the top box; topLength limits the digits of the top box, while the
// height keeps the usual three. The widgets belong to the group through their parent, so the
// returned struct owns nothing and may go out of scope once its pointers are copied.
BandBox bandBox(QWidget *parent, const QString &title, const QString &topCaption, const QString (&boxes)[2],
                int topLength, const QString (&frames)[4])
{
    auto *box = new QGroupBox(title, parent);
    BandBox b{box, numberBox(box, boxes[0]), numberBox(box, boxes[1], topLength), frameBoxes(box, frames)};
    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("Yükseklik"), b.height);
    form->addRow(topCaption, b.top);
    form->addRow(frameRow(b.frame));
    return b;
}

// A settings file; the user hears when it cannot be written.
void writeSettingsFile(const QString &file, const report_designer::Settings &s)
{
    if (!report_designer::writeRay(file, s))
        prompt::messageDlg(QStringLiteral("\r\nAyar dosyası yazılamadı.\r\n\r\n") + file, prompt::DlgType::Error);
}

// Reads the ticks by position: top, bottom, left, right. Callers must pass the boxes in the order
// in which frameBoxes() made them, or the sides get swapped.
report_designer::Sides sidesOf(const std::array<QCheckBox *, 4> &boxes)
{
    return {boxes[0]->isChecked(), boxes[1]->isChecked(), boxes[2]->isChecked(), boxes[3]->isChecked()};
}

// The counterpart of sidesOf(), with the same order of sides. A frame's box list must be identical
// in both calls for a saved frame to come back unchanged.
void setSides(const std::array<QCheckBox *, 4> &boxes, const report_designer::Sides &sides)
{
    for (int i = 0; i < 4; ++i)
        boxes[size_t(i)]->setChecked(sides[size_t(i)]);
}

} // namespace

// Works in three stages: it creates the widgets, fills them with captions and the default
// settings, and then connects the handlers. The fill needs the complete set of widgets, because
// setSettings() writes to them without testing the pointers. A new setting needs its widget
// created before that call, and a line in both settings() and setSettings().
Traporhazirla::Traporhazirla(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("raporhazirla"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlı Rapor"));

    auto *columnsBox = new QGroupBox(QStringLiteral("Rapor Alanları ve Genişlikleri"), this);
    auto *columnsGrid = new QGridLayout(columnsBox);
    for (int i = 0; i < report_designer::kColumns; ++i) {
        // The object names count from 1 and the arrays from 0, so RA[0] is named RA1 and RU[0] is
        // RU1.
        RA[size_t(i)] = checkBox(columnsBox, QStringLiteral("RA%1").arg(i + 1), {});
        RU[size_t(i)] = numberBox(columnsBox, QStringLiteral("RU%1").arg(i + 1));
        columnsGrid->addWidget(RA[size_t(i)], i, 0);
        columnsGrid->addWidget(RU[size_t(i)], i, 1);
    }
    RzButton3 = namedButton(columnsBox, QStringLiteral("RzButton3"), QStringLiteral("Gelir Seç"));
    RzButton4 = namedButton(columnsBox, QStringLiteral("RzButton4"), QStringLiteral("Gider Seç"));
    RzButton5 = namedButton(columnsBox, QStringLiteral("RzButton5"), QStringLiteral("Tümünü Seç"));
    auto *picks = new QHBoxLayout;
    for (QPushButton *b : {RzButton3, RzButton4, RzButton5})
        picks->addWidget(b);
    // The buttons take the grid row just below the last column and span both grid columns. The row
    // after them absorbs spare height, which keeps the rows above together at the top.
    columnsGrid->addLayout(picks, report_designer::kColumns, 0, 1, 2);
    columnsGrid->setRowStretch(report_designer::kColumns + 1, 1);

    auto *titleBox = new QGroupBox(QStringLiteral("Rapor Ana Başlığı ve Sütun Başlıkları"), this);
    Edit8 = new QLineEdit(titleBox);
    Edit8->setObjectName(QStringLiteral("Edit8"));
    auto *alignBox = new QGroupBox(QStringLiteral("Başlık Hızala"), titleBox);
    RadioGroup2 = radioGroup(alignBox, QStringLiteral("RadioGroup2"),
                             {QStringLiteral("Sol"), QStringLiteral("Orta"), QStringLiteral("Sağ")});
    Edit15 = numberBox(titleBox, QStringLiteral("Edit15"));
    Edit13 = numberBox(titleBox, QStringLiteral("Edit13"), 2);
    Edit10 = numberBox(titleBox, QStringLiteral("Edit10"));
    Edit9 = numberBox(titleBox, QStringLiteral("Edit9"));
    // tuple_cat() turns the array into a tuple that tie() can spread over the members. CheckBox13
    // stands before CheckBox12 because the third place is the left side and the fourth the right.
    std::tie(CheckBox10, CheckBox11, CheckBox13, CheckBox12) =
        std::tuple_cat(frameBoxes(titleBox, {QStringLiteral("CheckBox10"), QStringLiteral("CheckBox11"),
                                             QStringLiteral("CheckBox13"), QStringLiteral("CheckBox12")}));
    auto *titleForm = new QFormLayout(titleBox);
    titleForm->addRow(Edit8);
    titleForm->addRow(alignBox);
    titleForm->addRow(QStringLiteral("Sütun Başlıkları Üst Boşluk"), Edit15);
    titleForm->addRow(QStringLiteral("Sütunlar arası boşluk"), Edit13);
    titleForm->addRow(QStringLiteral("Rapor ana başlık üst boşluk"), Edit10);
    titleForm->addRow(QStringLiteral("Başlık Alanı Yükseklik"), Edit9);
    titleForm->addRow(frameRow({CheckBox10, CheckBox11, CheckBox13, CheckBox12}));

    // The top box takes two digits here, against three in the page end's group below.
    const BandBox detail = bandBox(this, QStringLiteral("Detay Ayarları"), QStringLiteral("Alanlar Üst Boşluk"),
                                   {QStringLiteral("Edit5"), QStringLiteral("Edit7")}, 2,
                                   {QStringLiteral("CheckBox1"), QStringLiteral("CheckBox2"),
                                    QStringLiteral("CheckBox3"), QStringLiteral("CheckBox4")});
    auto *detailBox = detail.box;
    Edit5 = detail.height;
    Edit7 = detail.top;
    std::tie(CheckBox1, CheckBox2, CheckBox3, CheckBox4) = std::tuple_cat(detail.frame);

    // As in the header frame, the names do not run in order: CheckBox9 is the left side and
    // CheckBox8 the right.
    const BandBox summary = bandBox(this, QStringLiteral("Sayfa Sonu"), QStringLiteral("Üst Boşluk"),
                                    {QStringLiteral("Edit12"), QStringLiteral("Edit11")}, 3,
                                    {QStringLiteral("CheckBox6"), QStringLiteral("CheckBox7"),
                                     QStringLiteral("CheckBox9"), QStringLiteral("CheckBox8")});
    auto *summaryBox = summary.box;
    Edit12 = summary.height;
    Edit11 = summary.top;
    std::tie(CheckBox6, CheckBox7, CheckBox9, CheckBox8) = std::tuple_cat(summary.frame);

    auto *pageBox = new QGroupBox(QStringLiteral("Ana Rapor Ayarları"), this);
    auto *orientationBox = new QGroupBox(QStringLiteral("Rapor Sayfası"), pageBox);
    RadioGroup1 = radioGroup(orientationBox, QStringLiteral("RadioGroup1"),
                             {QStringLiteral("Dikey"), QStringLiteral("Yatay")});
    (new QVBoxLayout(pageBox))->addWidget(orientationBox);

    auto *marginsBox = new QGroupBox(QStringLiteral("Rapor Kenar Boşl."), this);
    Edit1 = numberBox(marginsBox, QStringLiteral("Edit1"));
    Edit2 = numberBox(marginsBox, QStringLiteral("Edit2"));
    Edit3 = numberBox(marginsBox, QStringLiteral("Edit3"));
    Edit4 = numberBox(marginsBox, QStringLiteral("Edit4"));
    auto *marginsGrid = new QGridLayout(marginsBox);
    const QString marginCaptions[4] = {QStringLiteral("Üst"), QStringLiteral("Alt"), QStringLiteral("Sağ"),
                                       QStringLiteral("Sol")};
    QLineEdit *margins[4] = {Edit1, Edit2, Edit3, Edit4};
    // Two captions with their boxes share a grid row. For i = 2, the right margin, the caption
    // lands in row 1, column 0 and its box in column 1; for i = 3 they take columns 2 and 3.
    for (int i = 0; i < 4; ++i) {
        marginsGrid->addWidget(new QLabel(marginCaptions[i], marginsBox), i / 2, (i % 2) * 2);
        marginsGrid->addWidget(margins[i], i / 2, (i % 2) * 2 + 1);
    }

    auto *closingBox = new QGroupBox(QStringLiteral("Rapor Sonunda"), this);
    auto *closingGrid = new QGridLayout(closingBox);
    // One row per currency, in the order TL, EUR, USD. The texts stay empty here because
    // setCurrencyCaptions() writes them.
    for (int c = 0; c < 3; ++c) {
        CB[size_t(c)] = checkBox(closingBox, QStringLiteral("CB_%1").arg(c + 1), {});
        CBx[size_t(c)] = checkBox(closingBox, QStringLiteral("CB_%1x").arg(c + 1), {});
        closingGrid->addWidget(CB[size_t(c)], c, 0);
        closingGrid->addWidget(CBx[size_t(c)], c, 1);
    }
    dcz = checkBox(closingBox, QStringLiteral("dcz"), QStringLiteral("Sütun Aralarında Çizgi Olsun"));
    CheckBox5 = checkBox(closingBox, QStringLiteral("CheckBox5"), QStringLiteral("Raporda Kur Bilgilerini Göster"));
    closingGrid->addWidget(dcz, 3, 0, 1, 2);
    closingGrid->addWidget(CheckBox5, 4, 0, 1, 2);

    Button1 = namedButton(this, QStringLiteral("Button1"), QStringLiteral("Rapor &Hazırla [F5]"));
    RzButton2 = namedButton(this, QStringLiteral("RzButton2"), QStringLiteral("ÇIKIŞ [F12]"));
    RzButton7 = namedButton(this, QStringLiteral("RzButton7"), QStringLiteral("Ayarlar"));
    settingsMenu = new QMenu(this);
    settingsMenu->setObjectName(QStringLiteral("settingsMenu"));
    defaultsAction = settingsMenu->addAction(QStringLiteral("Varsayılan Ayarları Yükle"));
    saveAction = settingsMenu->addAction(QStringLiteral("Ayarları Kaydet"));
    loadAction = settingsMenu->addAction(QStringLiteral("Ayar Yükle"));
    settingsMenu->addSeparator();
    autoLoadAction = settingsMenu->addAction(QStringLiteral("Aktif Ayarlar Otomatik Gelsin"));
    autoLoadAction->setCheckable(true);
    // Holds until the first show, which replaces it with the stored choice.
    autoLoadAction->setChecked(true);
    settingsMenu->addSeparator();
    sourceAction = settingsMenu->addAction(QStringLiteral("SQL Kaynak Göster"));

    auto *middle = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(titleBox), static_cast<QWidget *>(detailBox),
                       static_cast<QWidget *>(summaryBox)})
        middle->addWidget(w);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(pageBox), static_cast<QWidget *>(marginsBox),
                       static_cast<QWidget *>(closingBox)})
        right->addWidget(w);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(columnsBox);
    columns->addLayout(middle);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttonRow({Button1, RzButton2}, RzButton7));

    setCurrencyCaptions();
    setSettings(report_designer::defaults());

    // Both sets of boxes share one handler, so ticking a "Devir" box also sets the page end's
    // height anew.
    for (QCheckBox *b : CB)
        connect(b, &QCheckBox::toggled, this, &Traporhazirla::closingBoxChanged);
    for (QCheckBox *b : CBx)
        connect(b, &QCheckBox::toggled, this, &Traporhazirla::closingBoxChanged);
    // Ticking the lines between columns also closes the outer frame: top, left and right of the
    // header, left and right of the detail. Unticking takes none of them back. While settings are
    // being written the handler does nothing, so a layout with column lines but no outer frame
    // comes back as it was saved.
    connect(dcz, &QCheckBox::toggled, this, [this](bool on) {
        if (!on || m_filling)
            return;
        for (QCheckBox *b : {CheckBox10, CheckBox13, CheckBox12, CheckBox3, CheckBox4})
            b->setChecked(true);
    });
    // Runs a change over a copy of the form's settings and writes the result back. Whatever the
    // given function leaves untouched keeps the value now in the form, typed sizes included.
    auto pick = [this](void (*how)(report_designer::Settings &)) {
        report_designer::Settings s = settings();
        how(s);
        setSettings(s);
    };
    connect(RzButton3, &QPushButton::clicked, this, [pick] { pick(report_designer::pickIncome); });
    connect(RzButton4, &QPushButton::clicked, this, [pick] { pick(report_designer::pickExpense); });
    connect(RzButton5, &QPushButton::clicked, this, [pick] { pick(report_designer::pickAll); });
    connect(Button1, &QPushButton::clicked, this, &Traporhazirla::Button1Click);
    connect(RzButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(RzButton7, &QPushButton::clicked, this,
            [this] { settingsMenu->popup(RzButton7->mapToGlobal(RzButton7->rect().bottomLeft())); });
    // The current settings are passed in, so restoredDefaults() can base its result on them
    // instead of starting from nothing.
    connect(defaultsAction, &QAction::triggered, this,
            [this] { setSettings(report_designer::restoredDefaults(settings())); });
    connect(saveAction, &QAction::triggered, this, &Traporhazirla::saveSettings);
    connect(loadAction, &QAction::triggered, this, &Traporhazirla::loadSettings);
    connect(sourceAction, &QAction::triggered, this, &Traporhazirla::showSource);
    // The key bears the button's name, so that the rights table reaches both.
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setObjectName(QStringLiteral("Button1"));
    connect(f5, &QShortcut::activated, this, &Traporhazirla::Button1Click);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's layout, previewed, saved by name when asked"});
    new WindowDrag(this, {this, columnsBox, titleBox, detailBox, summaryBox, pageBox, marginsBox, closingBox});
    adjustSize();
    ApplyStyleWidth(this);
    declareRights(this, {{"Button1", &Rights_kasa, &ModuleRights::Repx}});
}

Traporhazirla::~Traporhazirla() = default;

// Runs in the constructor and again at the first show, so symbols that change between the two
// still reach the captions. The symbols are listed as TL, EUR, USD to match the index of CB and
// CBx.
void Traporhazirla::setCurrencyCaptions()
{
    for (int i = 0; i < report_designer::kColumns; ++i)
        RA[size_t(i)]->setText(report_designer::columnCaption(i));
    const QString *symbols[] = {&TLSymbol, &EURSymbol, &USDSymbol};
    for (int c = 0; c < 3; ++c) {
        CB[size_t(c)]->setText(*symbols[c] + QStringLiteral(" Kalan"));
        CBx[size_t(c)]->setText(*symbols[c] + QStringLiteral(" Devir"));
    }
}

// The preparation runs at the first show of the window; m_shown is not reset here or in done(), so
// later shows keep the form as it stands. The caller therefore has to set caption and _DEVIR_SQL
// before that first show, as later changes to them alter neither the title nor the carry-over
// boxes.
void Traporhazirla::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        if (!caption.isEmpty())
            setWindowTitle(caption);
        // Without a carry-over query the "Devir" boxes are greyed out. Disabling does not untick a
        // box, and settings() goes on reading its tick.
        const bool carryOver = !_DEVIR_SQL.isEmpty();
        for (QCheckBox *b : CBx)
            b->setEnabled(carryOver);
        autoLoadAction->setChecked(report_designer::autoLoad());
        // Without a kept file the window's own defaults stand: a missing
        // file would read as every size 0, which no build accepts.
        if (autoLoadAction->isChecked() && QFileInfo::exists(report_designer::defaultRayFile())) {
            // Reading starts from the form's present values, so a field that readRay() does not
            // set keeps what the window shows.
            report_designer::Settings s = settings();
            report_designer::readRay(report_designer::defaultRayFile(), s);
            setSettings(s);
        }
        setCurrencyCaptions();
        lastReport.reset();
    }
    QDialog::showEvent(event);
}

// Takes a snapshot of the form without judging it: sizes are copied as typed, even when empty.
// Callers that need usable numbers must run report_designer::check() on the result, as
// Button1Click() does; saving writes the snapshot unchecked.
report_designer::Settings Traporhazirla::settings() const
{
    report_designer::Settings s;
    for (int i = 0; i < report_designer::kColumns; ++i) {
        s.ticked[size_t(i)] = RA[size_t(i)]->isChecked();
        s.widths[size_t(i)] = RU[size_t(i)]->text();
    }
    s.title = Edit8->text();
    // checkedId() is -1 while no button is checked; that becomes 0, left.
    s.titleAlignment = std::max(0, RadioGroup2->checkedId());
    s.captionTop = Edit15->text();
    s.gap = Edit13->text();
    s.titleTop = Edit10->text();
    s.headerHeight = Edit9->text();
    s.headerFrame = sidesOf({CheckBox10, CheckBox11, CheckBox13, CheckBox12});
    s.detailHeight = Edit5->text();
    s.detailTop = Edit7->text();
    s.detailFrame = sidesOf({CheckBox1, CheckBox2, CheckBox3, CheckBox4});
    s.summaryHeight = Edit12->text();
    s.summaryTop = Edit11->text();
    s.summaryFrame = sidesOf({CheckBox6, CheckBox7, CheckBox9, CheckBox8});
    s.landscape = RadioGroup1->checkedId() == 1;
    // The order is top, bottom, right, left, with right before left, unlike the frames.
    // setSettings() uses the same order.
    s.margins = {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()};
    for (int c = 0; c < 3; ++c) {
        s.remainders[size_t(c)] = CB[size_t(c)]->isChecked();
        s.carryOvers[size_t(c)] = CBx[size_t(c)]->isChecked();
    }
    s.columnLines = dcz->isChecked();
    s.showRates = CheckBox5->isChecked();
    return s;
}

// Writes a complete set of settings into the form. The programmatic changes send the same toggled
// signals as the user's clicks, which is why the handlers are muted from the first widget to the
// last.
void Traporhazirla::setSettings(const report_designer::Settings &s)
{
    // The settings already carry what the change handlers would do.
    m_filling = true;
    for (int i = 0; i < report_designer::kColumns; ++i) {
        RA[size_t(i)]->setChecked(s.ticked[size_t(i)]);
        RU[size_t(i)]->setText(s.widths[size_t(i)]);
    }
    Edit8->setText(s.title);
    // An alignment outside 0 to 2, for instance 7 from a file, is pulled to 2. Without the limit
    // button() would return null for an unknown id and the call on it would crash.
    RadioGroup2->button(std::clamp(s.titleAlignment, 0, 2))->setChecked(true);
    Edit15->setText(s.captionTop);
    Edit13->setText(s.gap);
    Edit10->setText(s.titleTop);
    Edit9->setText(s.headerHeight);
    setSides({CheckBox10, CheckBox11, CheckBox13, CheckBox12}, s.headerFrame);
    Edit5->setText(s.detailHeight);
    Edit7->setText(s.detailTop);
    setSides({CheckBox1, CheckBox2, CheckBox3, CheckBox4}, s.detailFrame);
    Edit11->setText(s.summaryTop);
    setSides({CheckBox6, CheckBox7, CheckBox9, CheckBox8}, s.summaryFrame);
    RadioGroup1->button(s.landscape ? 1 : 0)->setChecked(true);
    QLineEdit *margins[4] = {Edit1, Edit2, Edit3, Edit4};
    for (int m = 0; m < 4; ++m)
        margins[m]->setText(s.margins[size_t(m)]);
    for (int c = 0; c < 3; ++c) {
        CB[size_t(c)]->setChecked(s.remainders[size_t(c)]);
        CBx[size_t(c)]->setChecked(s.carryOvers[size_t(c)]);
    }
    dcz->setChecked(s.columnLines);
    CheckBox5->setChecked(s.showRates);
    // The height is taken as given and not computed from the closing boxes, so one typed by hand
    // survives saving and loading.
    Edit12->setText(s.summaryHeight);
    // An early return added above this line would leave the flag set and the handlers mute for
    // good.
    m_filling = false;
}

// Sets the page end's height to suit the ticked "Kalan" boxes, replacing a height typed by hand.
// The "Devir" boxes trigger it but do not enter the calculation.
void Traporhazirla::closingBoxChanged()
{
    if (m_filling)
        return;
    Edit12->setText(report_designer::summaryHeightFor(
        {CB[0]->isChecked(), CB[1]->isChecked(), CB[2]->isChecked()}));
}

// Serves the button and F5 alike. The path is right, check, build, form, preview; a failure at
// check or build ends it with the window still open, so the user can correct the layout and try
// again.
void Traporhazirla::Button1Click()
{
    if (!Rights_kasa.Repx)
        return;
    report_designer::Settings s = settings();
    if (const auto problem = report_designer::check(s)) {
        prompt::messageDlg(problem->message, prompt::DlgType::Error);
        // A problem without a control name skips the search, because findChild() matches any child
        // when its name is null. The message is shown first, so the focus is set after that box
        // has closed.
        if (QWidget *box = problem->control.isEmpty() ? nullptr : findChild<QWidget *>(problem->control))
            box->setFocus();
        return;
    }
    // The query parts come straight from the contract's fields and are read at each build. They
    // are passed by position, so their order here must follow the struct that build() takes.
    auto built = report_designer::build(s, {SABIT_SQL, PARAMETRE, _SQLKOD4, _sql_order, _DEVIR_SQL});
    // The build unticks the closing boxes of currencies it does not show.
    setSettings(s);
    // The form has been updated by now even if there is no report. A failed build leaves the
    // previous lastReport in place.
    if (!built)
        return;
    // Kept in a member rather than a local, so the report outlives this call; the next successful
    // build replaces it and closing the window drops it.
    lastReport = std::move(built);
    report::preview(*lastReport, this);
}

void Traporhazirla::saveSettings()
{
    // mkpath() creates missing parent folders too and succeeds when the folder is already there,
    // so the file dialog has a place to open in.
    QDir().mkpath(report_designer::settingsFolder());
    QString file = prompt::saveFile(QStringLiteral("Ayar Kaydet"), report_designer::settingsFolder(), kFilter);
    // An empty name means that the user cancelled.
    if (file.isEmpty())
        return;
    // A name typed without a suffix gets one, so "aylik" is saved as "aylik.ray"; a name such as
    // "aylik.txt" stays as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".ray");
    writeSettingsFile(file, settings());
}

void Traporhazirla::loadSettings()
{
    QDir().mkpath(report_designer::settingsFolder());
    const QString file = prompt::openFile(QStringLiteral("Ayar Yükle"), report_designer::settingsFolder(), kFilter);
    if (file.isEmpty())
        return;
    // As at the first show, the file is read over the form's present values. They are written back
    // in one go, so the frames and the page end's height come from the settings and not from the
    // handlers.
    report_designer::Settings s = settings();
    report_designer::readRay(file, s);
    setSettings(s);
}

void Traporhazirla::showSource() { openStatementFile(report_designer::statementFile()); }

// Reached by F12, the exit button and Esc alike, since reject() ends here. The layout is kept
// without asking and without check(), so an unfinished one comes back with the next window that
// loads it.
void Traporhazirla::done(int result)
{
    report_designer::setAutoLoad(autoLoadAction->isChecked());
    // With automatic loading off, the kept file is left as it is; ticking the entry again makes
    // the next close overwrite it with the form of that moment.
    if (autoLoadAction->isChecked())
        writeSettingsFile(report_designer::defaultRayFile(), settings());
    lastReport.reset();
    QDialog::done(result);
}

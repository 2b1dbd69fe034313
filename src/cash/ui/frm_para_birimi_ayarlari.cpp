// The currency settings dialog. Changes are seen by the tag-1 marks of its
// edits (AnyEditModified); the check box marks the field beside it.
#include "cash/ui/frm_para_birimi_ayarlari.h"

#include "cash/currency_settings.h"
#include "core/currency_format.h"
#include "core/ui/currency_captions.h"
#include "core/globals.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Edits the masks, symbols and short names of three currency slots, and one switch that hides the
// symbols, with samples redrawn while the user types. fill() puts a CurrencySettings into the
// controls and typed() reads one back, so load, save, undo and defaults share that one path. FDR
// is false while fill() works, which keeps the change handlers quiet. The modified marks on the
// tag-1 edits decide whether a save has something to do, so fill() and a successful save both end
// by clearing them. Saving validates first, then writes the file, then the symbols, and reloads
// last.
const QString kUyari = QStringLiteral("UYARI");

void warn(const QString &text)
{
    prompt::messageBox(kUyari, text, prompt::Icon::Warning);
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, int tag)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // The tag sorts the edits: 1 takes part in AnyEditModified and ClearEditModified, while the
    // samples carry 0 and stay out of the change check.
    e->setProperty("tag", tag);
    return e;
}

// One slot's page; code names the controls (nor_TLdispx, gel_TLdisp_lngx...).
Tpara_birimi_ayarlari::Page makePage(QTabWidget *tabs, const QString &title, const QString &code)
{
    auto *page = new QWidget(tabs);
    Tpara_birimi_ayarlari::Page p{};
    p.disp = lineEdit(page, QStringLiteral("nor_") + code + QStringLiteral("dispx"), 1);
    p.edit = lineEdit(page, QStringLiteral("nor_") + code + QStringLiteral("editx"), 1);
    p.symbol = lineEdit(page, QStringLiteral("gel_") + code + QStringLiteral("dispx"), 1);
    p.symbol->setMaxLength(4);
    p.shortName = lineEdit(page, QStringLiteral("gel_") + code + QStringLiteral("disp_lngx"), 1);
    p.dispSample = lineEdit(page, code + QStringLiteral("dispSample"), 0);
    p.editSample = lineEdit(page, code + QStringLiteral("editSample"), 0);
    for (QLineEdit *sample : {p.dispSample, p.editSample}) {
        sample->setReadOnly(true);
        // The samples are results, so neither Tab nor a click puts the cursor in them.
        sample->setFocusPolicy(Qt::NoFocus);
    }
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Görüntü Formatı"), p.disp);
    form->addRow(QStringLiteral("Düzenleme Formatı"), p.edit);
    form->addRow(QStringLiteral("Simgesi"), p.symbol);
    form->addRow(QStringLiteral("Kısa Adı"), p.shortName);
    form->addRow(QStringLiteral("Görüntü Sonucu"), p.dispSample);
    form->addRow(QStringLiteral("Düzenleme Sonucu"), p.editSample);
    tabs->addTab(page, title);
    return p;
}

void fillPage(const Tpara_birimi_ayarlari::Page &p, const CurrencySlotSettings &s)
{
    p.disp->setText(s.dispMask);
    p.edit->setText(s.editMask);
    p.symbol->setText(s.symbol);
    p.shortName->setText(s.shortName);
}

CurrencySlotSettings readPage(const Tpara_birimi_ayarlari::Page &p)
{
    // The four values go in by position and are all strings, so two of them swapped would still
    // compile and save a mask as a symbol, for example.
    return {p.disp->text(), p.edit->text(), p.symbol->text(), p.shortName->text()};
}

} // namespace

Tpara_birimi_ayarlari::Tpara_birimi_ayarlari(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("para_birimi_ayarlari"));
    setWindowTitle(QStringLiteral("Para Birimi ve Format Ayarları"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    nor_TL = makePage(PageControl1, QStringLiteral("1. Birim"), QStringLiteral("TL"));
    nor_EUR = makePage(PageControl1, QStringLiteral("2. Birim"), QStringLiteral("EUR"));
    nor_USD = makePage(PageControl1, QStringLiteral("3. Birim"), QStringLiteral("USD"));

    BIRIMLERx = new QCheckBox(QStringLiteral("Para Birimi Simgesi"), this);
    BIRIMLERx->setObjectName(QStringLiteral("BIRIMLERx"));
    // A check box has no modified mark of its own. This read-only edit with tag 1 carries the mark
    // for it, so ticking the box counts as a change like typing does.
    symbolState = lineEdit(this, QStringLiteral("symbolState"), 1);
    symbolState->setReadOnly(true);
    symbolState->setMaximumWidth(80);
    Label36 = new QLabel(this);
    Label36->setObjectName(QStringLiteral("Label36"));
    Label36->setToolTip(QStringLiteral("farklı rakamlar için tıklayın"));
    Label36->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal; eventFilter() catches the mouse release instead.
    Label36->installEventFilter(this);

    Kaydet = namedButton(this, QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    Cikis = namedButton(this, QStringLiteral("Cikis"), QStringLiteral("Çıkış"));
    yardim = new QToolButton(this);
    yardim->setObjectName(QStringLiteral("yardim"));
    yardim->setText(QStringLiteral("?"));
    yardim->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(yardim);
    QAction *ignore = menu->addAction(QStringLiteral("Değişiklikleri yoksay"));
    ignore->setObjectName(QStringLiteral("ignoreChanges"));
    QAction *defaults = menu->addAction(QStringLiteral("Varsayılan Ayarlar (Tümü)"));
    defaults->setObjectName(QStringLiteral("restoreDefaults"));
    yardim->setMenu(menu);

    auto *symbols = new QHBoxLayout;
    symbols->addWidget(BIRIMLERx);
    symbols->addWidget(symbolState);
    symbols->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(symbols);
    layout->addWidget(Label36);
    layout->addLayout(buttonRow({Kaydet, Cikis}, yardim));

    // The short name is left out because neither sample is built from it. A change to it is still
    // seen at the save through its tag.
    for (const Page *p : {&nor_TL, &nor_EUR, &nor_USD})
        for (QLineEdit *e : {p->disp, p->edit, p->symbol})
            connect(e, &QLineEdit::textChanged, this, &Tpara_birimi_ayarlari::updateSamples);
    // toggled also fires when fill() calls setChecked(). The FDR test ends that call early;
    // otherwise loading the settings would mark a change and pull the focus to symbolState.
    connect(BIRIMLERx, &QCheckBox::toggled, this, [this](bool hide) {
        if (!FDR)
            return;
        updateSamples();
        symbolState->setText(hide ? QStringLiteral("Gizle") : QStringLiteral("Göster"));
        // setText() resets the modified flag of a QLineEdit, so the mark has to be set after the
        // text.
        symbolState->setModified(true);
        symbolState->setFocus();
    });
    connect(Kaydet, &QPushButton::clicked, this, &Tpara_birimi_ayarlari::KaydetClick);
    // reject is virtual, so this reaches the override in the header and goes through TypedWork
    // like the other ways out.
    connect(Cikis, &QPushButton::clicked, this, &QDialog::reject);
    connect(ignore, &QAction::triggered, this, &Tpara_birimi_ayarlari::DegisiklikleriYoksay);
    connect(defaults, &QAction::triggered, this, &Tpara_birimi_ayarlari::VarsayilanAyarlar);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this, TypedWork::formChanged(), [this] { return AnyEditModified(this, 1); });
    new WindowDrag(this, {this});
    resize(420, 360);
    ApplyStyleWidth(this);
}

Tpara_birimi_ayarlari::~Tpara_birimi_ayarlari() = default;

// Each show starts again from the settings in use, so values typed but not saved in an earlier
// show are gone, and ISLDRM tells only of defaults restored since this show.
void Tpara_birimi_ayarlari::showEvent(QShowEvent *event)
{
    ISLDRM = 0;
    xPRICEx = Money::fromDouble(12345.45);
    fill(currentCurrencySettings());
    PageControl1->setCurrentIndex(0);
    QDialog::showEvent(event);
    nor_TL.disp->setFocus();
}

void Tpara_birimi_ayarlari::fill(const CurrencySettings &s)
{
    // Every setText() below may fire textChanged. With FDR false updateSamples() returns at once,
    // so the samples are not drawn from a half-filled dialog.
    FDR = false;
    fillPage(nor_TL, s.tl);
    fillPage(nor_EUR, s.eur);
    fillPage(nor_USD, s.usd);
    BIRIMLERx->setChecked(s.hideSymbols);
    // The text is set here directly because the toggled handler is held off by FDR, and
    // setChecked() emits nothing when the state stays the same.
    symbolState->setText(s.hideSymbols ? QStringLiteral("Gizle") : QStringLiteral("Göster"));
    FDR = true;
    // Must follow FDR = true, or it would return without drawing.
    updateSamples();
    ClearEditModified(this, 1);
}

CurrencySettings Tpara_birimi_ayarlari::typed() const
{
    CurrencySettings s;
    s.tl = readPage(nor_TL);
    s.eur = readPage(nor_EUR);
    s.usd = readPage(nor_USD);
    s.hideSymbols = BIRIMLERx->isChecked();
    return s;
}

// Draws from the text in the edits, not from the saved settings, so a mask can be judged before it
// is saved. The same number, xPRICEx, goes through all three slots.
void Tpara_birimi_ayarlari::updateSamples()
{
    if (!FDR)
        return;
    const bool hide = BIRIMLERx->isChecked();
    for (const Page *p : {&nor_TL, &nor_EUR, &nor_USD}) {
        p->dispSample->setText(currencyDisplaySample(p->disp->text(), p->symbol->text(), hide, xPRICEx));
        p->editSample->setText(currencyEditSample(p->edit->text(), xPRICEx));
    }
    Label36->setText(QStringLiteral("! Örneklerde Kullanılan Rakam : %1")
                         .arg(xPRICEx.toPlainString().replace(QLatin1Char('.'), QLatin1Char(','))));
}

void Tpara_birimi_ayarlari::setSampleNumber(Money value)
{
    xPRICEx = value;
    updateSamples();
}

bool Tpara_birimi_ayarlari::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label36 && event->type() == QEvent::MouseButtonRelease) {
        QMenu menu(this);
        const struct {
            const char *text;
            // Money's raw form with four decimals: 123,45 is 1234500 and 12345 is 123450000. A new
            // entry needs its figure times 10000.
            qint64 raw;
        } numbers[] = {{"0 (Sıfır) Kullan", 0},      {"12345,45 Kullan", 123454500},
                       {"12345 Kullan", 123450000}, {"123 Kullan", 1230000},
                       {"123,45 Kullan", 1234500}};
        for (const auto &n : numbers)
            menu.addAction(QString::fromUtf8(n.text), this,
                           [this, raw = n.raw] { setSampleNumber(Money::fromRaw(raw)); });
        menu.exec(QCursor::pos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Leaves early in three cases: nothing marked, a slot without a symbol, or a failed write. In each
// the marks stay as they were, so the user can correct and save again.
void Tpara_birimi_ayarlari::KaydetClick()
{
    if (!AnyEditModified(this, 1)) {
        warn(QStringLiteral("Bilgilerde hiçbir değişiklik yapılmamış."));
        return;
    }
    const CurrencySettings s = typed();
    // The slot is counted from 1, with 0 for none missing, while tabs and pages count from 0. Slot
    // 2 thus opens tab 1, names "2. Birim" and selects the symbol of nor_EUR.
    if (const int slot = slotWithoutSymbol(s)) {
        const Page *pages[] = {&nor_TL, &nor_EUR, &nor_USD};
        PageControl1->setCurrentIndex(slot - 1);
        warn(QStringLiteral("%1 : Simgesi boş bırakılamaz.").arg(PageControl1->tabText(slot - 1)));
        pages[slot - 1]->symbol->setFocus();
        pages[slot - 1]->symbol->selectAll();
        return;
    }
    // The file comes first: if it cannot be written, the symbols are not stored and the settings
    // in use are not reloaded.
    if (QString error; !writeCurrencySettings(s, CompanyDir(), &error)) {
        prompt::showError(QStringLiteral("currency_format.ini"), error);
        return;
    }
    writeCurrencySymbols(s);
    reloadCurrencySettings(CompanyDir());
    warn(QStringLiteral("Yapılan değişiklikler kaydedildi ve uygulandı."));
    ClearEditModified(this, 1);
}

// Besides refilling the controls, this writes the settings in use back to the file. If the write
// fails the error is shown, but the controls already hold the old values again.
void Tpara_birimi_ayarlari::DegisiklikleriYoksay()
{
    const CurrencySettings s = currentCurrencySettings();
    fill(s);
    if (QString error; !writeCurrencySettings(s, CompanyDir(), &error))
        prompt::showError(QStringLiteral("currency_format.ini"), error);
}

// Works on the file first and returns on failure with the controls untouched. The reload must come
// before fill(), since fill() is given the settings in use and would otherwise show the old ones.
void Tpara_birimi_ayarlari::VarsayilanAyarlar()
{
    if (QString error; !restoreDefaultCurrencySettings(CompanyDir(), &error)) {
        prompt::showError(QStringLiteral("currency_format.ini"), error);
        return;
    }
    ISLDRM = 1;
    reloadCurrencySettings(CompanyDir());
    // The dialog shows what is now in use, so that a save goes on from there.
    fill(currentCurrencySettings());
    warn(QStringLiteral("Ayarlar varsayılan değerlere getirildi ve uygulandı."));
}

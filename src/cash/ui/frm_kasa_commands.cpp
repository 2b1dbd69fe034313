// The cash book's tool bar, its three drop-down menus, the keys that open
// other windows and the bar that reminds the user of them. The commands
// with substance live in the logic (row_order, cash_reports, receipts); the
// windows not built yet are reached through the registry, which says so.
#include "cash/ui/frm_kasa.h"

#include "cash/active_rate.h"
#include "cash/cash_reports.h"
#include "cash/receipts.h"
#include "cash/row_order.h"
#include "cash/user_statements.h"
#include "cash/ui/frm_bul.h"
#include "cash/ui/frm_parahesaplama.h"
#include "cash/ui/kasa_query_pages.h"
#include "core/contracts/cari.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sqlhelpers.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/window_drag.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QGroupBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the commands of the cash-book window and carries out those that reorder the day, find a
// row, show totals or produce reports and receipts. buildCommands hangs the actions on menus, tool
// bar and buttons, so a key, a menu item and a button can end in the same method. The reordering
// methods settle the open row first, let row_order do the writing, then bring TKASA and the totals
// up to date and place the cursor. TKASA, with the rows of the day, and Kasa_Tarihi, with its
// date, are the state most of these methods share.
WindowRegistry &reg() { return WindowRegistry::instance(); }

// InstantPopup opens the menu on the press itself, so the button needs no click handler. setMenu
// does not take ownership of the menu, which is why the menus below are created with the window as
// their parent.
QToolButton *dropDown(QToolBar *bar, const QString &name, const QString &text, QMenu *menu)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

// Runs once the window has its layout, Notebook1, KASA and the navigation and editing actions such
// as actYeniKayit and actKaydet: they are placed in menus or extended here, not created. The order
// inside matters too, since the menus must exist before the tool bar buttons that drop them down.
void TFRM_KASA::buildCommands()
{
    // Comes first because pageAction below searches Notebook1 for its pages by object name.
    // kasaHazirla also reads queryPages, so it may run only after this method.
    queryPages = new KasaQueryPages(Notebook1, KASA);

    // --- the row menu ---
    katis_siradegis = command(QStringLiteral("katis_siradegis"), QStringLiteral("Aktif Kaydı Sona Taşı"),
                              Qt::CTRL | Qt::Key_F9, [this] { moveToEnd(); });
    mnotogrupla = command(QStringLiteral("mnotogrupla"),
                          QStringLiteral("Otomatik Gelir - Gider Gruplandırması Yap"), Qt::CTRL | Qt::Key_G,
                          [this] { groupRows(); });
    actKayitBul = command(QStringLiteral("KayitBul"), QStringLiteral("Kayıt Bul..."), Qt::Key_F3,
                          [this] { findRow(); });
    QAction *recycleBin = command(QStringLiteral("GeriDonusum"), QStringLiteral("Kasa Geri Dönüşüm Kutusu"), {},
                                  [] { reg().showOnDemand(keys::Tgeri_donusunformu); });
    kayitMenu = new QMenu(this);
    kayitMenu->setObjectName(QStringLiteral("kayitMenu"));
    kayitMenu->addActions({actYeniKayit, actKaydet});
    kayitMenu->addSeparator();
    kayitMenu->addActions({actIlk, actOnceki, actSonraki, actSon});
    kayitMenu->addSeparator();
    kayitMenu->addActions({actKayitTasi, actTumunuTasi, katis_siradegis, mnotogrupla});
    kayitMenu->addSeparator();
    kayitMenu->addActions({actKayitBul, actKayitSil, actIptal, recycleBin});
    kayitMenu->addSeparator();
    kayitMenu->addActions({actOncekiTarih, actSonrakiTarih, actBugun});

    // --- the other commands ---
    digerMenu = new QMenu(this);
    digerMenu->setObjectName(QStringLiteral("digerMenu"));
    digerMenu->addAction(command(QStringLiteral("DovizDonusturucu"), QStringLiteral("Döviz Dönüştürücü"), {},
                                 [this] { showConverter(); }));
    digerMenu->addAction(command(QStringLiteral("AltToplamRengi"), QStringLiteral("Rapor alt toplam yazı rengi"),
                                 {}, [] {
                                     // A cancelled colour dialog gives an invalid colour, and the
                                     // stored one is then kept.
                                     const QColor colour = prompt::colour(cash_reports::subtotalColour());
                                     if (colour.isValid())
                                         cash_reports::setSubtotalColour(colour);
                                 }));
    // The lambda captures the window and reads actSatirCizgisi when it runs; the member is not
    // assigned yet while the lambda is being made.
    actSatirCizgisi = command(QStringLiteral("SatirCizgisi"), QStringLiteral("Raporlarda satır çizgisi bulunsun"),
                              {}, [this] { cash_reports::setRowLines(actSatirCizgisi->isChecked()); });
    actSatirCizgisi->setCheckable(true);
    actSatirCizgisi->setChecked(cash_reports::rowLines());
    digerMenu->addAction(actSatirCizgisi);

    // --- the report menu ---
    // Every report runs only with the report right, whichever door, key or
    // item reached it.
    const auto report = [](std::function<void()> run) {
        // The right is read when the command runs, not when the menu is built, so a later change
        // of Rights_kasa counts at once. Without the right the command does nothing and shows no
        // message.
        return [run = std::move(run)] {
            if (Rights_kasa.Repx)
                run();
        };
    };
    // Kept in a variable because the menu item with Ctrl+F5 and the tool bar button tbDetayliRapor
    // both run it.
    const auto wizard = report([] { reg().showAutoCreated(keys::Tfrm_detayli_raporlama); });
    const auto pageAction = [this, report](const char *name, const QString &text, const char *page) {
        // A page not built in this window leaves its item disabled.
        QWidget *target = nullptr;
        // The search stops at the first page whose object name matches. It happens once, while the
        // menu is built, so a page added to Notebook1 later would not enable its item.
        for (int i = 0; i < Notebook1->count() && !target; ++i)
            if (Notebook1->widget(i)->objectName() == QString::fromUtf8(page))
                target = Notebook1->widget(i);
        QAction *a = command(QLatin1String(name), text, {}, report([this, target] { showPage(target); }));
        a->setEnabled(target != nullptr);
        return a;
    };
    raporMenu = new QMenu(this);
    raporMenu->setObjectName(QStringLiteral("raporMenu"));
    raporMenu->addAction(command(QStringLiteral("GunlukRaporHazirla"), QStringLiteral("Günlük Kasa Raporu Hazırla"),
                                 {}, report([this] { dailyReport(false); })));
    raporMenu->addAction(command(QStringLiteral("GunlukRaporYazdir"), QStringLiteral("Günlük Kasa Raporu Yazdır"),
                                 {}, report([this] { dailyReport(true); })));
    raporMenu->addAction(command(QStringLiteral("OzelRaporTasarla"), QStringLiteral("Günlük Özel Rapor Tasarla"),
                                 {}, report([this] { designDay(); })));
    raporMenu->addAction(command(QStringLiteral("GunlukExport"), QStringLiteral("Export [ Günlük Kayıtlar için ]"),
                                 {}, report([this] { exportDay(); })));
    raporMenu->addSeparator();
    raporMenu->addAction(command(QStringLiteral("RaporlamaSihirbazi"), QStringLiteral("Raporlama Sihirbazı"),
                                 Qt::CTRL | Qt::Key_F5, wizard));
    raporMenu->addAction(pageAction("OzelSuzgec", QStringLiteral("Özel Süzgeç (Kasa için)"), "OZEL_SORGULAMA"));
    raporMenu->addAction(command(QStringLiteral("KasaGrafik"), QStringLiteral("Kasa Grafik"), {},
                                 report([] { reg().showOnDemand(keys::Tkasa_grafil); })));
    raporMenu->addAction(pageAction("KullaniciSql", QStringLiteral("Kullanıcı Tanımlı Raporlama (SQL)"), "SQL"));
    raporMenu->addAction(pageAction("KullaniciAnaliz", QStringLiteral("Kullanıcı Tanımlı Analiz (SQL)"), "ANALİZ"));
    raporMenu->addSeparator();
    // The number passed to receipt is 1 for a collection and 2 for a payment, and it also becomes
    // the Tag of the receipt window.
    mnTahsilat = command(QStringLiteral("mnTahsilat"), QStringLiteral("Tahsilat Makbuzu"), Qt::Key_F6,
                         report([this] { receipt(1); }));
    mnTediye = command(QStringLiteral("mnTediye"), QStringLiteral("Tediye Makbuzu"), Qt::Key_F7,
                       report([this] { receipt(2); }));
    raporMenu->addActions({mnTahsilat, mnTediye});

    // --- the keys without a menu item ---
    command(QStringLiteral("KayitSihirbazi"), QStringLiteral("Kayıt Sihirbazı"), Qt::Key_F1,
            [] { reg().showAutoCreated(keys::Tkasa_kayit_sihirbazi); });
    command(QStringLiteral("KasaSayfasi"), QStringLiteral("Kasa Giriş Ekranı"), Qt::Key_F8,
            [this] { showPage(KASA); });
    // The action is kept because the button on the cash page borrows its text and triggers it, so
    // F9 and the button take the same path.
    QAction *dayTotals = command(QStringLiteral("DetayliAltToplam"), QStringLiteral("Detaylı Alt Toplam ..."),
                                 Qt::Key_F9, [this] { showDayTotals(); });

    // --- the tool bar ---
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // addWidget returns the action that stands for the button in the tool bar. That action, not
    // the button, is what pageChanged enables and disables.
    tbKayitIslemleri =
        ToolBar->addWidget(dropDown(ToolBar, QStringLiteral("tbKayitIslemleri"), QStringLiteral("Kayıt İşlemleri"), kayitMenu));
    ToolBar->addWidget(dropDown(ToolBar, QStringLiteral("tbDigerIslemler"), QStringLiteral("Diğer İşlemler"), digerMenu));
    // These actions are given no key. Where a menu action with a key exists for the same work, as
    // with F3 and findRow, both call the one method.
    const auto tool = [this](const char *name, const QString &text, const std::function<void()> &run) {
        QAction *a = command(QLatin1String(name), text, {}, run);
        ToolBar->addAction(a);
        return a;
    };
    tool("tbYenile", QStringLiteral("Yenile"), [this] { refreshDay(); });
    tool("tbKayitBul", QStringLiteral("Kayıt Bul"), [this] { findRow(); });
    tbKayitSil = tool("tbKayitSil", QStringLiteral("Kayıt Sil"), [this] { deleteRow(); });
    tbIptal = tool("tbIptal", QStringLiteral("İptal"), [this] { cancelRow(); });
    tbIptal->setToolTip(QStringLiteral("Aktif kayit Üzerindeki\nYapilan Degisikliklerin Iptali\nKisa yol : [Ctrl+Z]"));
    tbRaporlar = ToolBar->addWidget(dropDown(ToolBar, QStringLiteral("tbRaporlar"), QStringLiteral("Raporlar"), raporMenu));
    tbRaporlar->setObjectName(QStringLiteral("tbRaporlar"));
    tbDetayliRapor = tool("tbDetayliRapor", QStringLiteral("Detayı Rapor"), wizard);
    tbKarZarar = tool("tbKarZarar", QStringLiteral("Kâr-Zarar"), report([] { reg().showOnDemand(keys::Tkasa_kar_zarar); }));
    tool("tbKurTakibi", QStringLiteral("Kur Takibi"), [] { reg().showOnDemand(keys::Tdoviz_kur); });
    // The cast holds only while the window's own layout is a QVBoxLayout; KASA's layout must be
    // one as well for the cast further down. Index 0 puts the tool bar above everything else.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, ToolBar);

    // --- the buttons of the cash page and the reminder of the keys ---
    const auto button = [this](const char *name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(KASA);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        return b;
    };
    SpeedButton18 = button("SpeedButton18", QStringLiteral("▼"), QStringLiteral("kaydı aşağıya taşı"));
    SpeedButton19 = button("SpeedButton19", QStringLiteral("▲"), QStringLiteral("kaydı yukarıya taşı"));
    connect(SpeedButton18, &QToolButton::clicked, this, &TFRM_KASA::swapDown);
    connect(SpeedButton19, &QToolButton::clicked, this, &TFRM_KASA::swapUp);
    // A click triggers the action instead of calling showDayTotals, so disabling the action would
    // stop the button's work too.
    QToolButton *totalsButton = button("DetayliAltToplamButton", dayTotals->text(), {});
    connect(totalsButton, &QToolButton::clicked, dayTotals, &QAction::trigger);
    auto *bar = new QHBoxLayout;
    bar->addWidget(SpeedButton19);
    bar->addWidget(SpeedButton18);
    bar->addWidget(totalsButton);
    const std::pair<const char *, const char *> reminders[] = {
        {"F1", "Kayıt Sihirbazı"},      {"F12", "Giriş Formu"},        {"F3", "Kayıt Bul"},
        {"Ctrl+Del", "Kayıt Sil"},      {"F9", "Detaylı Alt Toplam "}, {"F8", "Kasa Giriş Ekranı"},
        {"F6", "Tahsilah Makbuzu"},     {"F7", "Tediye Makbuzu"},      {"H", "Sayısal Alanlar İçin Hesap Mak."}};
    auto *keysBar = new QLabel(this);
    keysBar->setObjectName(QStringLiteral("TusBilgisi"));
    // A narrow window wraps the reminders between keys, never inside one.
    QStringList parts;
    // Spaces inside a reminder become &nbsp; and an ordinary space stands only between two
    // reminders, which is where the label may break. The pair F9 and "Detaylı Alt Toplam " is
    // trimmed first and gives <b>F9</b>&nbsp;Detaylı&nbsp;Alt&nbsp;Toplam; untrimmed, it would end
    // in a stray &nbsp;.
    for (const auto &[key, text] : reminders)
        parts.append(QStringLiteral("<b>%1</b>&nbsp;%2")
                         .arg(QString::fromUtf8(key),
                              QString::fromUtf8(text).trimmed().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"))));
    keysBar->setText(parts.join(QStringLiteral(" &nbsp;")));
    keysBar->setWordWrap(true);
    keysBar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(keysBar, 1);
    static_cast<QVBoxLayout *>(KASA->layout())->addLayout(bar);

    new WindowDrag(this, {this, KASA, GroupBox2, Panelge, Panelgi, Kayit_Sayisi, Label6, keysBar});

    connect(Notebook1, &QStackedWidget::currentChanged, this, [this] { pageChanged(); });
    // currentChanged is not emitted for the page already in front, so the first state of the
    // buttons is set by hand. The tool bar actions must exist by now, since pageChanged uses them
    // without a check.
    pageChanged();
}

// Fills the two statement boxes of the query pages from files read as UTF-8. A file that cannot be
// opened leaves its box as it was.
void TFRM_KASA::kasaHazirla()
{
    // The statements saved last, each when its file is there.
    const std::pair<const char *, QPlainTextEdit *> saved[] = {{"Rapor.sql", queryPages->sqk_kodu},
                                                               {"Analiz.sql", queryPages->sqk_kodu1}};
    for (const auto &[name, memo] : saved) {
        // The name is appended to AppDir directly, so AppDir has to end with a separator.
        QFile file(AppDir + QLatin1String(name));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            memo->setPlainText(QString::fromUtf8(file.readAll()));
    }
}

// Row commands act on the cash page, so the row menu and the cancel button are off on the other
// pages. Delete needs the Delx right as well: on the cash page without it, the button stays
// disabled.
void TFRM_KASA::pageChanged()
{
    const bool cash = onKasaPage();
    for (QAction *a : {tbKayitIslemleri, tbIptal})
        a->setEnabled(cash);
    tbKayitSil->setEnabled(cash && Rights_kasa.Delx);
}

// A null page is ignored, which covers the null target pageAction holds when its page was not
// found.
void TFRM_KASA::showPage(QWidget *page)
{
    if (page)
        Notebook1->setCurrentWidget(page);
}

// Reloads the day in Kasa_Tarihi; on another page the request is dropped, so the tool bar button
// has no effect there.
void TFRM_KASA::refreshDay()
{
    if (onKasaPage())
        loadDay(Kasa_Tarihi->date());
}

// Finds the row by its SN rather than by position, because a reload or a change of day can put it
// elsewhere. If no loaded row has that SN, the cursor and the focus stay where they are, so the
// right day must be loaded beforehand.
void TFRM_KASA::putCursorOn(qint64 sn)
{
    for (int r = 0; r < TKASA->count(); ++r)
        if (TKASA->value(r, QStringLiteral("SN")).toLongLong() == sn) {
            TKASA->setCurrentRow(r);
            focusField(fieldOfColumn(0));
            return;
        }
}

// --- the order of the day ------------------------------------------------------

void TFRM_KASA::swapDown()
{
    // settleRow is last in the condition, so an open edit is not touched when there is nothing to
    // move. If it returns false the swap is given up. The row number is read only afterwards.
    if (!onKasaPage() || TKASA->isEmpty() || !settleRow())
        return;
    const int row = TKASA->currentRow();
    // The last row has nothing below it: with three rows, row 2 gives 2 + 1 >= 3 and returns. A
    // row of -1 means that no row is current.
    if (row < 0 || row + 1 >= TKASA->count())
        return;
    const qint64 lower = TKASA->value(row + 1, QStringLiteral("SN")).toLongLong();
    // The entries change places while the ids keep theirs. Swapping the row with SN 10 and the one
    // below it with SN 11 leaves the moved entry under 11, so lower is kept for the cursor.
    if (!row_order::swapEntries(TKASA->value(row, QStringLiteral("SN")).toLongLong(), lower))
        return;
    TKASA_Yenile();
    GUNLUK_ALT_TOPLAM_AL();
    // The moved entry now stands on the lower row, under its id.
    putCursorOn(lower);
}

void TFRM_KASA::swapUp()
{
    if (!onKasaPage() || TKASA->isEmpty() || !settleRow())
        return;
    const int row = TKASA->currentRow();
    // Covers both the first row, which has nothing above it, and -1 for no current row.
    if (row <= 0)
        return;
    const qint64 upper = TKASA->value(row - 1, QStringLiteral("SN")).toLongLong();
    if (!row_order::swapEntries(TKASA->value(row, QStringLiteral("SN")).toLongLong(), upper))
        return;
    TKASA_Yenile();
    GUNLUK_ALT_TOPLAM_AL();
    putCursorOn(upper);
}

// Moves the current entry behind the others of the day after a question. The row counts are
// checked before the page, so the two warnings can also appear while another page is in front.
void TFRM_KASA::moveToEnd()
{
    // A new row not yet saved is dropped before the count, so it cannot pass for one of the two
    // rows the move needs.
    if (TKASA->state() == db::Dataset::Insert)
        TKASA->cancel();
    const int rows = TKASA->count();
    if (rows == 0) {
        prompt::messageDlg(QStringLiteral("AKTİF KASA TARİHİNDE EN AZ İKİ KAYIT OLMALI."), prompt::DlgType::Warning);
        return;
    }
    if (rows == 1) {
        prompt::messageDlg(QStringLiteral("AKTİF KASA TARİHİNDE BİR KAYIT MEVCUT."), prompt::DlgType::Warning);
        return;
    }
    if (!onKasaPage() || !settleRow() || TKASA->currentRow() < 0)
        return;
    if (prompt::messageDlg(QStringLiteral("\r\nAKTİF KAYIT SONA TAŞINACAK.\r\n\r\nDEVAM EDİLSİN Mİ?"),
                           prompt::DlgType::Information, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    // The SN is read from the current row after settleRow and the question. When the move reports
    // failure, nothing is reloaded and the cursor stays.
    if (!row_order::moveToEnd(TKASA->value(QStringLiteral("SN")).toLongLong()))
        return;
    TKASA_Yenile();
    GUNLUK_ALT_TOPLAM_AL();
    // The moved entry is expected at the end now, so the last row is taken without a search by SN.
    TKASA->last();
    focusField(fieldOfColumn(0));
}

// Sorts the whole day through row_order. Unlike moveToEnd it checks the page first, so on another
// page it neither drops a new row nor shows a warning.
void TFRM_KASA::groupRows()
{
    if (!onKasaPage())
        return;
    if (TKASA->state() == db::Dataset::Insert)
        TKASA->cancel();
    if (TKASA->count() < 2) {
        prompt::messageDlg(QStringLiteral("Otomatik Sıralama İşlemi İçin Kayıt Sayısı Yetersiz\r\n\r\nEn Az 2 kayıt "
                                          "olması gerekir."),
                           prompt::DlgType::Warning);
        return;
    }
    if (!settleRow())
        return;
    if (prompt::messageDlg(QStringLiteral("SIRALAMA İŞLEMİNE DEVAM EDİLSİN Mİ?\r\n\r\nEvet dedikten sonra \"işlem "
                                          "tamamlandı\" iletisini alıncaya dek bekleyin."),
                           prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    // One transaction: no progress window is needed while it runs.
    const int moved = row_order::groupExpenses(Kasa_Tarihi->date());
    // The result has three cases: below zero the method ends without a message or reload, zero
    // means there was no expense row to move, and a positive count is a finished sort.
    if (moved < 0)
        return;
    if (moved == 0) {
        prompt::messageDlg(QStringLiteral("Aktif tarihteki bütün kayıtlar Gelir bölümüne ait.\r\nGider kaydı "
                                          "bulunamadı."),
                           prompt::DlgType::Warning);
        GUNLUK_ALT_TOPLAM_AL();
        return;
    }
    GUNLUK_ALT_TOPLAM_AL();
    prompt::messageDlg(QStringLiteral("\r\nSIRALAMA İŞLEMİ TAMAMLANDI."), prompt::DlgType::Information);
    // The reload waits until the user closes the message. The rows have a new order, so the cursor
    // goes to the first one and not back to its old place.
    TKASA_Yenile();
    TKASA->first();
    focusField(fieldOfColumn(0));
}

// --- the windows it opens ------------------------------------------------------

void TFRM_KASA::findRow()
{
    // Created at the first search and then kept as a child of the window, so later searches use
    // the same object.
    if (!m_search)
        m_search = new TFRMBUL(this);
    m_search->exec();
    // F3 jumps as the tool bar button does: the user picked that row.
    if (!m_search->goKRC)
        return;
    // The order counts: the cash page comes to the front, then the found row's day is loaded, and
    // only then can putCursorOn find the row, since it searches just the loaded rows.
    showPage(KASA);
    loadDay(m_search->goDt);
    putCursorOn(m_search->goID);
}

void TFRM_KASA::showConverter()
{
    // A count of zero or less ends here, before the converter window is requested.
    if (RCRD_CNT(QStringLiteral("Para_Kuru"), QString()) <= 0) {
        prompt::messageDlg(QStringLiteral("\r\nTanımlı hiç bir kur kaydı yok."), prompt::DlgType::Warning);
        return;
    }
    auto *converter = reg().onDemandAs<Tfrm_parahesaplama>(keys::Tfrm_parahesaplama.name());
    if (!converter)
        return;
    // Without an active rate the converter still opens, with whatever rates it already holds.
    if (const std::optional<rates::RateRow> rate = rates::active())
        converter->setRates(rate->DM, rate->USD);
    converter->show();
    converter->raise();
}

void TFRM_KASA::showDayTotals()
{
    // Focus moves to the grid before the totals window is requested, so it no longer rests in an
    // entry field.
    wwDBGrid1->setFocus();
    contracts::Tgenel_topmalar *totals = reg().onDemand(keys::Tgenel_topmalar);
    if (!totals)
        return;
    totals->ba = totals->bi = Kasa_Tarihi->date();
    WindowRegistry::widgetOf(totals)->show();
}

// The rates, results and carry-overs are the texts the window shows, not fresh queries, so the
// report agrees with the screen. Preview and print share one document and differ only in where it
// goes.
void TFRM_KASA::dailyReport(bool print)
{
    cash_reports::DailyFigures figures;
    figures.day = Kasa_Tarihi->date();
    figures.euroRate = kurEuro->text();
    figures.usdRate = kurUsd->text();
    figures.withCarryOver = ksr_gnlk_dvr_gst;
    for (int c = 0; c < 3; ++c) {
        figures.results[c] = gunluk_pb[c]->text();
        figures.carryOver[c] = devir_pb[c]->text();
    }
    const report::Document document = cash_reports::dailyReport(figures);
    if (print)
        report::print(document);
    else
        report::preview(document, this);
}

// Opens the report designer for the day in Kasa_Tarihi. An empty day is refused first. The
// designer gets the statement, its day condition and the carry-over statement as separate parts.
void TFRM_KASA::designDay()
{
    if (TKASA->count() == 0) {
        prompt::messageDlg(QStringLiteral("\r\nAktif Kasa tarihinde Hiçbir kayıt yok..."), prompt::DlgType::Warning);
        return;
    }
    showPage(KASA);
    const user_statements::DayDesign day = user_statements::dayDesign(Kasa_Tarihi->date());
    reg().runModal(keys::Traporhazirla, [&](contracts::Traporhazirla &d) {
        d.caption = QStringLiteral("Kullanıcı Tanımlı Rapor [Aktif Kasa Tarihine Göre]");
        d.statement = day.statement;
        d.SABIT_SQL = day.condition;
        d._DEVIR_SQL = day.carryOver;
    });
}

void TFRM_KASA::exportDay()
{
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    // The dialog comes from the data module and other windows use it too, so it gets TKASA just
    // for this run and clearDataset releases it afterwards. Only the columns visible in the grid
    // are offered.
    dialog->setDataset(TKASA, dataexport::visibleColumns(*wwDBGrid1));
    dialog->execute();
    dialog->clearDataset();
}

// Fills a receipt from the current row and opens it in a modal window. A kind of 1 is a
// collection; any other value is treated as a payment. Without a current row nothing happens.
void TFRM_KASA::receipt(int kind)
{
    if (TKASA->currentRow() < 0)
        return;
    const auto which = kind == 1 ? receipts::Kind::Collection : receipts::Kind::Payment;
    receipts::Row row;
    row.documentNo = TKASA->value(QStringLiteral("SIRA_NO")).toString();
    row.type = TKASA->value(QStringLiteral("TUR")).toString();
    row.description = TKASA->value(QStringLiteral("ACIKLAMA")).toString();
    row.bookDay = Kasa_Tarihi->date();
    // The order fixes the meaning of row.amounts: income stands at 0 to 2 and expense at 3 to 5,
    // so index 4 is GIDER_DM. Changing it here would give amountOf the wrong figures.
    const char *fields[6] = {"GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD"};
    for (size_t i = 0; i < 6; ++i)
        row.amounts[i] = Money::fromVariant(TKASA->value(QLatin1String(fields[i])));
    const receipts::Amount amount = receipts::amountOf(which, row);
    const QString text = receipts::fill(receipts::storedTemplate(which), row, amount, Clock::now());
    reg().runModal(keys::Ttediye_tahsilat, [&](contracts::Ttediye_tahsilat &r) {
        r.Tag = kind;
        r.rights = Rights_kasa;
        // A currency of 0 leaves _PT at the value the receipt window came with. Tag, rights and
        // _PT are set before fillPage, so they are in place when the page is filled.
        if (amount.currency != 0)
            r._PT = qint16(amount.currency);
        r.fillPage(QString(), amount.value, text);
    });
}

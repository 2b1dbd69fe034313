// The main window's commands and the core jobs behind them.
#include "core/ui/main_commands.h"
#include "core/ui/document_editors.h"

#include "core/builtin_files.h"
#include "core/contracts/ana_pencere.h"
#include "core/contracts/cari.h"
#include "core/contracts/cek.h"
#include "core/contracts/core_windows.h"
#include "core/contracts/fatura.h"
#include "core/contracts/kasa.h"
#include "core/contracts/personel.h"
#include "core/contracts/stok.h"
#include "core/contracts/teklif.h"
#include "core/data_modules.h"
#include "core/ui/frm_ekran_kilit.h"
#include "core/ui/frm_f_blg.h"
#include "core/ui/frm_genel_ayarlar.h"
#include "core/ui/frm_notlar.h"
#include "core/ui/frm_parola_degistir.h"
#include "core/ui/frm_style_list.h"
#include "core/ui/frm_tanimlar.h"
#include "core/ui/frm_tarih_secimi_3.h"
#include "core/globals.h"
#include "core/ui/key_dispatcher.h"
#include "core/ui/date_box.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlhelpers.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/inifile.h"
#include "platform/launcher.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace {

// Ties the names of menu items and tool buttons to commands and holds the jobs those commands run.
// The AnaKomutlar constructor fills the name table through tanimla, and bagla then connects the
// main window's buttons and actions to it. Clicks and keys both arrive in calistir, which checks
// the item before it runs the command. Commands get their windows from the registry, hand over
// values through public fields and then show them, so a window that is already open has to be
// dealt with before its fields are touched.
const QString kDikkat = QStringLiteral("Dikkat");

WindowRegistry &reg()
{
    return WindowRegistry::instance();
}

// The auto-created window behind key, or nullptr after saying it is not
// available.
template <class C>
C *otomatik(WindowKey<C> key)
{
    // The message for a missing window is given here, so a caller that gets null just returns and
    // adds none of its own.
    C *c = reg().autoCreated(key);
    if (!c)
        reg().reportNotAvailable(key);
    return c;
}

template <class C>
void onGetir(C *c)
{
    WindowRegistry::bringForward(WindowRegistry::widgetOf(c));
}

template <class C>
bool gorunur(C *c)
{
    // An object without a widget counts as not visible.
    QWidget *w = WindowRegistry::widgetOf(c);
    return w && w->isVisible();
}

// "open": a class that start-up auto-creates has its one instance there,
// which must not get a twin; any other is made on first use and kept.
template <class C>
C *acilacak(WindowKey<C> key)
{
    if (C *c = reg().autoCreated(key))
        return c;
    return reg().onDemand(key);
}

// Runs an auto-created dialog modally and keeps it, so that it keeps what
// the user chose last time; readBack reads it afterwards. -1 when it is
// not there.
template <class C>
int otomatikModal(WindowKey<C> key, const std::function<void(C &, int)> &readBack)
{
    C *c = otomatik(key);
    if (!c)
        return -1;
    // The dialog is kept after it closes, so readBack can still read its fields. It runs after a
    // cancel too and is given the result, so the caller has to tell the two cases apart.
    const int result = reg().runKeptModal(WindowRegistry::widgetOf(c));
    readBack(*c, result);
    return result;
}

// The kept window of an on-demand class while it shows, never creating it.
template <class C>
C *gorunenPencere(WindowKey<C> key)
{
    C *c = reg().kept(key);
    return gorunur(c) ? c : nullptr;
}

// Opens the data module's dataset that a window about to be shown reads
// (an import window's staging table), once the subsystem that owns it has
// given it a statement. False after a failed open, whose error window has
// been shown.
bool veriKumesiniAc(const QString &name)
{
    db::Dataset *ds = GlobalDataMod ? GlobalDataMod->ds(name) : nullptr;
    // A missing data module, a missing dataset and a dataset without a statement all count as
    // success, so the import window still opens. False is left for an open that was tried and
    // failed.
    if (!ds || ds->sqlLines().isEmpty())
        return true;
    // The dataset may still be open from an earlier import. Closing it first makes open run the
    // statement again and read the rows that are in the table now.
    ds->close();
    return ds->open();
}

// The caption of an item or tool button as the user sees it: a button's
// full hint (its own text is shortened to fit the bar).
QString gorunenAd(const QMainWindow *window, const QString &name)
{
    if (!window)
        return {};
    // Buttons are looked up before actions, the same order as in bagla, so a name carried by both
    // gives the button's hint.
    if (auto *button = window->findChild<QToolButton *>(name))
        return button->toolTip();
    // The ampersand marks the access key in a menu text and is no part of the name: "&Kasa"
    // becomes "Kasa".
    if (auto *a = window->findChild<QAction *>(name))
        return QString(a->text()).remove(QLatin1Char('&'));
    return {};
}

} // namespace

// --- Jobs of the core -------------------------------------------------------

bool KurKontrolu()
{
    if (RCRD_CNT(QStringLiteral("Para_Kuru"), QString()) > 0)
        return true;
    prompt::messageBox(kDikkat,
                       QStringLiteral("Kayıtlı hiçbir kur yok.\r\n\r\nYeni kur kaydı için kur giriş "
                                      "sayfasına geçilecek."),
                       prompt::Icon::Warning);
    // The table is not counted again after this, so the caller's command ends here whatever the
    // user enters and has to be chosen once more. CariGrupKontrolu, in contrast, counts a second
    // time.
    reg().showAutoCreated(keys::Tdoviz_kur);
    return false;
}

bool CariGrupKontrolu(const std::function<void()> &grupEditoru)
{
    if (RCRD_CNT(QStringLiteral("cari_gruplari"), QString()) > 0)
        return true;
    prompt::messageBox(kDikkat,
                       QStringLiteral("\r\nMüşteri Grubu tanımlanmamış.\r\n\r\nTanım formuna "
                                      "otomatik geçiş yapılacak."),
                       prompt::Icon::Warning);
    // The editor must have been closed by the time grupEditoru returns, because the count that
    // follows decides the result: a user who added a group goes on with the command, one who added
    // none stops. runCodeTable meets this with its modal run.
    if (grupEditoru)
        grupEditoru();
    return RCRD_CNT(QStringLiteral("cari_gruplari"), QString()) > 0;
}

// The number reaches the editor through isCariGrup. The menu commands pass 0 to 6, and 1 is the
// table of account groups that openNewAccountCard needs.
void runCodeTable(int n)
{
    // The editor makes its row dialog itself, and both go with it.
    reg().runModal(keys::Tmusteri_grup_tanimlari,
                   [n](Tmusteri_grup_tanimlari &editor) { editor.isCariGrup = short(n); });
}

void openNewAccountCard()
{
    // The check comes before the card is fetched. Its lambda opens code table 1, and the card
    // follows in the same command if a group exists afterwards.
    if (!CariGrupKontrolu([] { runCodeTable(1); }))
        return;
    auto *c = reg().onDemand(keys::Tcari_krt);
    if (!c)
        return;
    // onDemand hands back the one kept card, so a visible one may hold an entry in progress. It is
    // refused before CKKDRM is set, or the open card would be switched to a new record under the
    // user.
    if (gorunur(c)) {
        prompt::messageDlg(QStringLiteral("\r\nYENİ CARİ FORMU AÇIK."), prompt::DlgType::Warning);
        return;
    }
    c->CKKDRM = NEW__;
    onGetir(c);
}

QSize BankaPencereBoyutu()
{
    IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    const int he = ini.readInteger(QStringLiteral("banka"), QStringLiteral("banka_he"), 514);
    const int we = ini.readInteger(QStringLiteral("banka"), QStringLiteral("banka_we"), 810);
    // Both limits are exclusive and the defaults pass them: with nothing stored, 514 > 510 and 810
    // > 800 give a size 810 wide and 514 high. A stored height of 510 fails, and the invalid QSize
    // returned then tells bankaDefteri to leave the window's size alone.
    if (he > 510 && we > 800)
        return QSize(we, he);
    return {};
}

const AktarimAlanlari &KasaAktarimAlanlari()
{
    // Each pair is a dataset field and its title. The field must match a column of the dataset,
    // letter case aside, because AktarimDialogu drops a pair that finds none. The list is built on
    // the first call, and the reference stays valid afterwards.
    static const AktarimAlanlari alanlar = {
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("SIRA_NO"), QStringLiteral("İşlem No")},
        {QStringLiteral("TUR"), QStringLiteral("Tür")},
        {QStringLiteral("GELIR_TL"), QStringLiteral("Gelir TL")},
        {QStringLiteral("GELUR_DM"), QStringLiteral("Gelir Euro")},
        {QStringLiteral("GELIR_USD"), QStringLiteral("Gelir USD")},
        {QStringLiteral("GIDER_TL"), QStringLiteral("Gider TL")},
        {QStringLiteral("GIDER_DM"), QStringLiteral("Gider Euro")},
        {QStringLiteral("GIDER_USD"), QStringLiteral("Gider Usd")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
    };
    return alanlar;
}

// Two fields share the title "Tür". That works because AktarimDialogu matches by field name and
// uses the title just as a caption.
const AktarimAlanlari &BankaAktarimAlanlari()
{
    // The bank book's grid titles; the key and the posting link stay out.
    static const AktarimAlanlari alanlar = {
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("FIS_NO"), QStringLiteral("Fiş No")},
        {QStringLiteral("ISL_NO"), QStringLiteral("İşlem No")},
        {QStringLiteral("BANKA"), QStringLiteral("BANKA")},
        {QStringLiteral("GIRIS"), QStringLiteral("Giriş (Yatırılan)")},
        {QStringLiteral("GTIP"), QStringLiteral("Tür")},
        {QStringLiteral("CIKIS"), QStringLiteral("Çıkış (Çekilen)")},
        {QStringLiteral("CTIP"), QStringLiteral("Tür")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
    };
    return alanlar;
}

// The result tells whether the dataset opened, not whether anything was exported: leaving the
// dialog without an export still returns true.
bool AktarimDialogu(const QString &dataset, const QStringList &lines, const AktarimAlanlari &alanlar)
{
    // The data module's dataset and dialog, so that the dialog keeps the
    // user's choices; without data modules (a test) ones of its own.
    db::Dataset *ds = GlobalDataMod ? GlobalDataMod->ds(dataset) : nullptr;
    // Declared ahead of the view and the dialog, so it is destroyed after them and neither is left
    // with a deleted dataset.
    std::unique_ptr<db::Dataset> kendi;
    if (!ds) {
        kendi = std::make_unique<db::Dataset>();
        kendi->setObjectName(dataset);
        ds = kendi.get();
    }
    ds->close();
    // An empty list keeps the statement the dataset already has, which is how the account export
    // reuses the module's own.
    if (!lines.isEmpty())
        ds->setSqlLines(lines);
    // The captions are set before the columns are collected from the view, so that the titles are
    // in place by then.
    for (const auto &[alan, baslik] : alanlar)
        ds->setCaption(alan, baslik);
    if (!ds->open())
        return false;

    QTableView view;
    view.setModel(ds);
    std::vector<dataexport::Column> columns = dataexport::visibleColumns(view);
    // The columns are put in the order of alanlar, and those it does not name are dropped. With
    // TARIH and SIRA_NO in the list and the columns sira_no, ID, tarih in the view, the export
    // gets tarih and then sira_no. An empty list keeps the visible columns as they are.
    if (!alanlar.isEmpty()) {
        std::vector<dataexport::Column> secilen;
        for (const auto &alan : alanlar)
            for (const dataexport::Column &c : columns)
                if (c.field.compare(alan.first, Qt::CaseInsensitive) == 0)
                    secilen.push_back(c);
        columns = std::move(secilen);
    }
    std::unique_ptr<dataexport::ExportDialog> kendiDialog;
    dataexport::ExportDialog *dialog = GlobalDataMod ? GlobalDataMod->EXPORTX() : nullptr;
    if (!dialog) {
        kendiDialog = std::make_unique<dataexport::ExportDialog>();
        dialog = kendiDialog.get();
    }
    // The export reads the rows from the statement, not from the grid's model.
    dialog->setDataset(ds, columns);
    dialog->execute();
    // The module's dialog outlives this call while the dataset may be the local one, as when the
    // module has none of that name. The dialog must let go of it before it is destroyed.
    dialog->clearDataset();
    ds->close();
    return true;
}

QString KdvOzetMetni(const KdvToplamlari &t)
{
    const QString mask = QStringLiteral("#,###.00");
    // The five amounts share one mask. The difference comes from fark() of the totals, so a change
    // to how it is reckoned belongs there and not in this text.
    auto f = [&mask](Money v) { return formatCurr(mask, v.raw()); };
    return QStringLiteral("Alış Faturaları KDV Toplamı: ") + f(t.alis) + QStringLiteral("\r\n") +
           QStringLiteral("Satış Faturaları KDV Toplamı: ") + f(t.satis) + QStringLiteral("\r\n\r\n") +
           QStringLiteral("Alış İade Faturaları KDV Toplamı: ") + f(t.alisIade) + QStringLiteral("\r\n") +
           QStringLiteral("Satış İade Faturaları KDV Toplamı: ") + f(t.satisIade) +
           QStringLiteral("\r\n\r\n") + QStringLiteral("Fark : ") + f(t.fark());
}

void GridAyarlariniSifirla()
{
    const prompt::Button b = prompt::messageBox(
        kDikkat,
        QStringLiteral("\r\nVeri listelerinin bulunduğu sütun sıralama ce hızalama ayarları "
                       "sıfırlanacak.\r\n\r\nİşleme devam eilsin mi?"),
        prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No);
    // An answer other than Yes leaves the file as it is.
    if (b != prompt::Yes)
        return;
    const QString file = AppDir + QStringLiteral("GridAyarlari.ini");
    // The order matters: remove is tried when the file exists, and the notice follows when remove
    // succeeded. With no file there, the function ends without a message.
    if (QFile::exists(file) && QFile::remove(file))
        prompt::messageBox(QStringLiteral("Bilgi:"),
                           QStringLiteral("\r\nAyar dosyası silindi. Programı kapatıp tekrar açınız."),
                           prompt::Icon::Information);
}

bool AcikFormKontrolu(const QWidget *mainWindow, const QString &uyari)
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        // Windows kept by the registry stay alive while hidden, so being visible is what counts,
        // not existing. The main window is left out because it is normally showing when a command
        // asks.
        if (w == mainWindow || !w->isVisible() || !w->isWindow())
            continue;
        // Menus, hints and the desktop are top-level widgets too, but not forms the user could be
        // asked to close.
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        // The first window found settles it, so one warning appears however many are open.
        prompt::messageDlg(uyari, prompt::DlgType::Warning);
        return false;
    }
    return true;
}

bool SmsAyarlari()
{
    return launchProgram(AppDir, QStringLiteral("Pelsor.exe"), {QStringLiteral("sms@ayar")});
}

bool SonTopluSmsGonderisi()
{
    IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    const QString oturum = ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("sms_son_oturum"));
    // With no stored session there is nothing to pass on, so the program is not started.
    if (oturum.isEmpty()) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nOturum bilgisi yok !"), prompt::Icon::Warning);
        return false;
    }
    // The stored text is the SMS program's own command line: split it into
    // arguments here, never hand it to a shell.
    return launchProgram(AppDir, QStringLiteral("Pelsor.exe"), QProcess::splitCommand(oturum));
}

bool Hakkinda()
{
    // The other program gets the full path of this running executable as its one argument.
    return launchProgram(AppDir, QStringLiteral("Sarvo.exe"),
                         {QCoreApplication::applicationFilePath()});
}

QString VtYolMetni()
{
    // The engine session keeps no folders of its own: it uses the globals.
    return QStringList{QStringLiteral("myses.PrivateDir : ") + PrivateDir,
                       QStringLiteral("myses.NetFileDir : ") + NetFileDir,
                       QStringLiteral("PrivateDir : ") + PrivateDir,
                       QStringLiteral("NetFileDir : ") + NetFileDir}
        .join(QStringLiteral("\r\n"));
}

bool BelgelerimiAc()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation can return an empty path or name a folder that does not exist. Both are
    // caught here, or AdresiAc would report a missing file manager instead of a missing folder.
    if (path.isEmpty() || !QDir(path).exists()) {
        prompt::messageBox(QStringLiteral("Hata"), QStringLiteral("Belgelerim klasör yolu bulunamadı!"),
                           prompt::Icon::Error);
        return false;
    }
    return AdresiAc(QUrl::fromLocalFile(path));
}

QUrl UreticiSayfasi(const QString &itemName)
{
    static const QString site = QStringLiteral("https://www.tembrik.com/");
    static const QHash<QString, QString> pages = {
        {QStringLiteral("Tembrik1"), QString()},
        {QStringLiteral("TembrikForum1"), QStringLiteral("forum/")},
        {QStringLiteral("Hatalarvezmleri1"), QStringLiteral("forum/hatalar-ve-cozumleri/")},
        {QStringLiteral("SrmYenilikleri1"), QStringLiteral("surum-yenilikleri/")},
        {QStringLiteral("s1"), QStringLiteral("belgeler/ag-ortaminda-kullanim/")},
        {QStringLiteral("ALVENAnlatmVideolar1"), QStringLiteral("forum/anlatim-videolari/")},
        {QStringLiteral("UzakMasastbalantProgram1"), QStringLiteral("indir/uzak-destek/")},
        {QStringLiteral("BirsteimnerimSorunumvar1"), QStringLiteral("iletisim/")},
        {QStringLiteral("Onlineyardm1"), QStringLiteral("canli-destek/")},
    };
    // The lookup goes by iterator because a known item may have no path of its own and lead to the
    // root of the site. An unknown name gives an empty QUrl.
    const auto it = pages.constFind(itemName);
    if (it == pages.constEnd())
        return {};
    return QUrl(site + it.value());
}

bool AdresiAc(const QUrl &url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    // Folders and web pages share this function, so the kind of URL picks the text.
    // PreferLocalFile below shows a folder as a plain path and not as a file URL.
    const QString what = url.isLocalFile()
                             ? QStringLiteral("Klasör açılamadı: bu bilgisayarda başlatılabilen bir "
                                              "dosya yöneticisi bulunamadı.")
                             : QStringLiteral("Sayfa açılamadı: bu bilgisayarda başlatılabilen bir web "
                                              "tarayıcısı bulunamadı.");
    prompt::messageBox(kDikkat,
                       QStringLiteral("\r\n") + what + QStringLiteral("\r\n\r\n")
                           + url.toDisplayString(QUrl::PreferLocalFile),
                       prompt::Icon::Warning);
    return false;
}

// --- The commands -----------------------------------------------------------

AnaKomutlar::AnaKomutlar(QMainWindow *window, contracts::Tmain_form *ana)
    : QObject(window), m_window(window), m_ana(ana)
{
    setObjectName(QStringLiteral("AnaKomutlar"));
    // The keys and the connections made by bagla both lead to names in this table, so it is filled
    // before either is set up.
    tanimla();
    // The result of calistir is dropped here, so a key whose name is not in the table does
    // nothing.
    m_tuslar = new TusDagitici(window, [this](const QString &name) { calistir(name); });
}

QAction *AnaKomutlar::oge(const QString &name) const
{
    // The search covers the window's whole tree of children by object name. Renaming an item in
    // the window therefore cuts it off from its command, its label and its check, and the compiler
    // does not notice.
    return m_window ? m_window->findChild<QAction *>(name) : nullptr;
}

// Tells whether name may run, and tells the user when it may not. A name without a QAction passes,
// as for a tool button that has no action of that name. A visible disabled item is refused; a
// hidden disabled one passes if ItemAllowed agrees and is refused otherwise.
bool AnaKomutlar::etkin(const QString &name) const
{
    QAction *a = oge(name);
    // An item hidden with its module (the cheque items) keeps its keys: the
    // rights alone decide for it.
    if (!a || a->isEnabled() || (!a->isVisible() && ItemAllowed(name)))
        return true;
    sayNotAllowed();
    return false;
}

int AnaKomutlar::etiket(const QString &name) const
{
    // A name without a label gives 0, the same number that is listed for YeniCariHareketi1.
    return m_etiketler.value(name, 0);
}

bool AnaKomutlar::komutVar(const QString &name) const
{
    return m_komutlar.contains(name);
}

QStringList AnaKomutlar::komutlar() const
{
    return m_komutlar.keys();
}

// Returns false just for a name that is not in the table. A refused item returns true, since the
// user has been told and the name counts as handled.
bool AnaKomutlar::calistir(const QString &name)
{
    const auto it = m_komutlar.constFind(name);
    if (it == m_komutlar.constEnd())
        return false;
    // A key reaches the command of a disabled item too: refused in words.
    if (!etkin(name))
        return true;
    // A copy: a command may close the window that holds this object.
    const Komut komut = it.value();
    // The caption is read before the command runs, because the command may close the window it is
    // looked up in. The object stays in scope until the command returns.
    const WindowRegistry::ChosenItem chosen(gorunenAd(m_window, name));
    komut();
    return true;
}

void AnaKomutlar::bagla()
{
    if (!m_window)
        return;
    // A button wins over an action of the same name, and the continue keeps one name from getting
    // both connections. Names found as neither can still be run through calistir. Call this once:
    // a second call would add a second set of connections, and a click would run its command
    // twice.
    for (auto it = m_komutlar.constBegin(); it != m_komutlar.constEnd(); ++it) {
        const QString name = it.key();
        if (auto *button = m_window->findChild<QToolButton *>(name)) {
            connect(button, &QToolButton::clicked, this, [this, name] { calistir(name); });
            continue;
        }
        if (QAction *a = oge(name))
            connect(a, &QAction::triggered, this, [this, name] { calistir(name); });
    }
}

// Fills both tables. The labels come first, because the loops further down read etiket while they
// build the commands and would get 0 from an empty table. The small lambdas at the top are
// factories: they return a command that acts when it is chosen, so no window opens while the table
// is built.
void AnaKomutlar::tanimla()
{
    auto &k = m_komutlar;
    auto goster = [](auto key) { return [key] { reg().showAutoCreated(key); }; };
    // For windows that may or may not be auto-created: acilacak settles that when the command is
    // chosen. goster, by comparison, asks the registry for the auto-created one alone.
    auto ac = [](auto key) {
        return [key] {
            if (auto *w = acilacak(key))
                onGetir(w);
        };
    };
    auto modal = [](auto key) { return [key] { reg().runModal(key); }; };
    // Repeats the check of calistir inside the command, for a given item. It counts when the
    // command is reached under another name: ToolButton5 has its own name checked in calistir,
    // then runs the command of YeniCariKart1, where this wrapper checks YeniCariKart1 itself. A
    // direct call that is refused stops in calistir, so the message is not shown twice.
    auto korumali = [this](const QString &item, Komut komut) {
        return [this, item, komut] {
            if (etkin(item))
                komut();
        };
    };
    // Makes one name run the command of another. The item is looked up when the alias runs, so it
    // may be defined later, but it must be in the table by then because nothing here checks that.
    // The item's command is called directly and not through calistir, so the caption noted for it
    // is the alias's.
    auto ayni = [&k](const QString &alias, const QString &item) {
        k.insert(alias, [&k, item] { k.value(item)(); });
    };

    // The numbers have a meaning within their own group and not across groups: 1 goes to a
    // correction dialog as its Tag in one place and to an invoice editor as its document tag in
    // another. They end up as plain fields of the windows, so a change here must match what the
    // window expects.
    m_etiketler = {
        {QStringLiteral("KasaAklamalarnDzenle1"), 1},   {QStringLiteral("KasaYaplanlemleriDzenle1"), 2},
        {QStringLiteral("YeniStokHareketiGiri1"), 1},   {QStringLiteral("YeniStokHareketik1"), 2},
        {QStringLiteral("YeniCariHareketiTahsilat1"), 2}, {QStringLiteral("YeniCariHareketiTediye1"), 3},
        {QStringLiteral("YeniCariHareketi1"), 0},
        {QStringLiteral("BorluCariler2"), 1},           {QStringLiteral("AlacaklCariler2"), 2},
        {QStringLiteral("AkCariler2"), 3},              {QStringLiteral("KapalCariler2"), 4},
        {QStringLiteral("denecekFirmaekleri1"), 1},     {QStringLiteral("denmiFirmaekleri1"), 2},
        {QStringLiteral("ahsilEdilecekMteriekleri1"), 3}, {QStringLiteral("ahsilEdilmiMteriekleri1"), 4},
        {QStringLiteral("YeniAlFaturas1"), 1},          {QStringLiteral("YeniSatFaturas1"), 2},
        {QStringLiteral("AladeFaturas1"), -1},          {QStringLiteral("YeniSatadeFaturas1"), -2},
        {QStringLiteral("YenirsaliyeSat1"), 1},         {QStringLiteral("YeniSatrsaliyesi1"), 2},
    };

    // Kasa İşlemleri
    k.insert(QStringLiteral("KasaKaytSihirbaz1"), [] {
        // Without a stored rate KurKontrolu has already shown its message and the rate window, so
        // the command just ends.
        if (KurKontrolu())
            reg().showAutoCreated(keys::Tkasa_kayit_sihirbazi);
    });
    k.insert(QStringLiteral("KasaGiriklemleri1"), [] {
        if (KurKontrolu())
            reg().showAutoCreated(keys::TFRM_KASA);
    });
    k.insert(QStringLiteral("KasaRaporSihirbaz1"), goster(keys::Tfrm_detayli_raporlama));
    k.insert(QStringLiteral("KasaKrZarar1"), ac(keys::Tkasa_kar_zarar));
    k.insert(QStringLiteral("KasaGeriDnmKutusu1"), ac(keys::Tgeri_donusunformu));
    k.insert(QStringLiteral("BankaKasazet1"), ac(keys::Tbanka_kasa_ozet));
    k.insert(QStringLiteral("Bankazet1"), ac(keys::Tbanka_hizli_ozet));
    k.insert(QStringLiteral("Kasazet1"), [] {
        auto *c = reg().onDemand(keys::Tgenel_topmalar);
        if (!c)
            return;
        // One reading of the clock feeds both fields, so they agree even when midnight passes.
        c->ba = c->bi = Clock::today();
        onGetir(c);
    });
    k.insert(QStringLiteral("KasaGrafik1"), ac(keys::Tkasa_grafil));
    for (const QString &item : {QStringLiteral("KasaAklamalarnDzenle1"),
                                QStringLiteral("KasaYaplanlemleriDzenle1")}) {
        // Read while the table is built and captured by value, so the dialog's Tag is 1 for the
        // first item and 2 for the second.
        const int tag = etiket(item);
        // The cash book follows what the correction writes through the
        // change notice.
        k.insert(item, [tag] {
            reg().runModal(keys::Tkasa_aciklamalarini_duzelt,
                           [tag](contracts::Tkasa_aciklamalarini_duzelt &c) { c.Tag = tag; });
        });
    }

    // Stok İşlemleri
    k.insert(QStringLiteral("YeniStokKart1"), korumali(QStringLiteral("YeniStokKart1"), [] {
        auto *c = reg().onDemand(keys::Tyeni_stok_karti);
        if (!c)
            return;
        // The same rule as for the account card: a visible card is left alone, and RECSTATUS is
        // set on a hidden one before it is brought forward.
        if (gorunur(c)) {
            prompt::messageDlg(QStringLiteral("\r\nSTOK FORMU AÇIK."), prompt::DlgType::Warning);
            return;
        }
        c->RECSTATUS = NEW__;
        onGetir(c);
    }));
    k.insert(QStringLiteral("HzlStokk1"),
             korumali(QStringLiteral("HzlStokk1"), ac(keys::Thizli_stok_cik)));
    for (const QString &item : {QStringLiteral("YeniStokHareketiGiri1"), QStringLiteral("YeniStokHareketik1")}) {
        const int tag = etiket(item);
        // The number becomes Tag in yeniStokHareketi: 1 from YeniStokHareketiGiri1, 2 from
        // YeniStokHareketik1.
        k.insert(item, korumali(item, [this, tag] { yeniStokHareketi(tag); }));
    }
    // These two pass their number directly, 0 for entry and 1 for issue, and have no label in
    // m_etiketler.
    k.insert(QStringLiteral("opluStokGirii1"), [this] { topluStok(0); });
    k.insert(QStringLiteral("opluStokk1"), [this] { topluStok(1); });
    k.insert(QStringLiteral("KaytlStoklarStokRaporlar1"),
             korumali(QStringLiteral("KaytlStoklarStokRaporlar1"), [this] { stokKarti(); }));
    k.insert(QStringLiteral("KaytlStokHareketleriRaporlar1"), ac(keys::Tstok_hareketleri));
    k.insert(QStringLiteral("KritikSeviyedekiStoklar1"), ac(keys::Tkritikseviyedekistoklar));
    k.insert(QStringLiteral("StokGirikGrafik1"), ac(keys::Tstok_cikis_grafik));

    // Cari İşlemleri
    k.insert(QStringLiteral("YeniCariKart1"),
             korumali(QStringLiteral("YeniCariKart1"), [this] { yeniCariKart(); }));
    for (const QString &item : {QStringLiteral("YeniCariHareketiTahsilat1"),
                                QStringLiteral("YeniCariHareketiTediye1"),
                                QStringLiteral("YeniCariHareketi1")}) {
        const int tag = etiket(item);
        // The three items share the right of YeniCariHareketi1, so the wrapper checks that name
        // after calistir has checked the chosen one. The captured label becomes islSekli: 2, 3 or
        // 0 in the order of the loop.
        k.insert(item, korumali(QStringLiteral("YeniCariHareketi1"), [this, tag] {
            qint32 id;
            QString kod, unvan;
            // The finder runs modally and first, so leaving it without an account ends the command
            // before the entry dialog is made.
            if (!cariBul(id, kod, unvan))
                return;
            reg().runModal(keys::Tcarihareketekle, [id, tag](contracts::Tcarihareketekle &c) {
                c.cariID = id;
                c.cKD = NEW__;
                c.islSekli = tag;
            });
        }));
    }
    k.insert(QStringLiteral("YeniCariHareketitaksitli1"),
             korumali(QStringLiteral("YeniCariHareketitaksitli1"), [this] {
                 qint32 id;
                 QString kod, unvan;
                 if (!cariBul(id, kod, unvan))
                     return;
                 // This dialog takes the account's code and title besides its id, so the capture
                 // copies the three values.
                 reg().runModal(keys::Tcarihareketekle2, [=](contracts::Tcarihareketekle2 &c) {
                     c.cID = id;
                     c.cNum = kod;
                     c.cTU = unvan;
                 });
             }));
    k.insert(QStringLiteral("KaytlCarikartlar1"),
             korumali(QStringLiteral("KaytlCarikartlar1"), ac(keys::Tcari_sorguf)));
    k.insert(QStringLiteral("KaytlCariHareketleri1"),
             korumali(QStringLiteral("KaytlCariHareketleri1"), ac(keys::Tkayitli_cari_hareketleri)));
    k.insert(QStringLiteral("CarizetRaporVadeli1"), goster(keys::Tcari_gruplu_rapor_vadeli));
    k.insert(QStringLiteral("GrupluCariRaporu1"), goster(keys::Tcari_gruplu_rapor));
    k.insert(QStringLiteral("CariRaporSihirbaz1"), [this] {
        qint32 id;
        QString kod, unvan;
        if (!cariBul(id, kod, unvan))
            return;
        auto *c = reg().onDemand(keys::Tcari_rapor_sihirbazi);
        if (!c)
            return;
        // A visible window is closed, not refused as the entry cards are, so that the new account
        // is set while it is out of sight and it is then shown again for that account.
        if (gorunur(c))
            WindowRegistry::widgetOf(c)->close();
        c->rcID = id;
        onGetir(c);
    });
    for (const QString &item : {QStringLiteral("BorluCariler2"), QStringLiteral("AlacaklCariler2"),
                                QStringLiteral("AkCariler2"), QStringLiteral("KapalCariler2")}) {
        // The labels here run from 1 to 4, so the narrowing to qint16 loses nothing.
        const qint16 tag = qint16(etiket(item));
        k.insert(item, [tag] {
            auto *c = otomatik(keys::Tcari_listesi_b_a);
            if (!c)
                return;
            // The list is prepared for the chosen tag before the window comes forward. The four
            // items share one window, so choosing another item while it is open refills it.
            c->tstag = tag;
            c->prepareList(tag, false);
            onGetir(c);
        });
    }
    for (const QString &item : {QStringLiteral("denecekFirmaekleri1"), QStringLiteral("denmiFirmaekleri1"),
                                QStringLiteral("ahsilEdilecekMteriekleri1"),
                                QStringLiteral("ahsilEdilmiMteriekleri1")}) {
        const qint16 tag = qint16(etiket(item));
        k.insert(item, [tag] {
            auto *c = otomatik(keys::Tcari_gruplu_rapor_vadeli);
            if (!c)
                return;
            // An open window is told to list anew at once, while a hidden one gets the tag in
            // _pfstatus before it is shown. Both branches are needed because the four items share
            // this window with CarizetRaporVadeli1.
            if (gorunur(c)) {
                c->ppListx(tag);
            } else {
                c->_pfstatus = tag;
                onGetir(c);
            }
        });
    }

    // Fatura
    for (const QString &item : {QStringLiteral("YeniAlFaturas1"), QStringLiteral("YeniSatFaturas1"),
                                QStringLiteral("AladeFaturas1"), QStringLiteral("YeniSatadeFaturas1")}) {
        // The purchase and sales invoices carry 1 and 2, their returns -1 and -2. The sign has to
        // survive the way through yeniBelge, which is why a signed type is used there.
        const int tag = etiket(item);
        k.insert(item, [this, tag] { yeniBelge(keys::Tcari_fatura_detay, tag); });
    }
    for (const QString &item : {QStringLiteral("YenirsaliyeSat1"), QStringLiteral("YeniSatrsaliyesi1")}) {
        const int tag = etiket(item);
        k.insert(item, [this, tag] { yeniBelge(keys::Tcari_irsaliye_detay, tag); });
    }
    k.insert(QStringLiteral("KaytlFaturalar1"), goster(keys::Tcari_faturalar));
    k.insert(QStringLiteral("Kaytlrsaliyeler1"), goster(keys::Tcari_irsaliyeler));
    k.insert(QStringLiteral("KDVTutarlar1"), [this] { kdvOzeti(); });

    // Teklif ve Sipariş
    k.insert(QStringLiteral("YeniTeklifHazrla1"), goster(keys::Tyeni_teklif_1));
    k.insert(QStringLiteral("KaytlTeklifFormlar1"), ac(keys::Tteklif_formlari));
    k.insert(QStringLiteral("KaytlSpariler1"), ac(keys::Tsparis_formlari));
    k.insert(QStringLiteral("rnTeslimTakibi1"), ac(keys::Tteslim_edilecekler));

    // Ek Modüller
    k.insert(QStringLiteral("ekTakibiFirmaMteri1"),
             korumali(QStringLiteral("ekTakibiFirmaMteri1"), goster(keys::Tcekformu)));
    // Both keys must be of one type, since a braced list holds a single element type. That lets
    // one callback on contracts::CekGirisi prepare either dialog.
    for (const auto &[item, key] : {std::pair{QStringLiteral("YeniFirmaeki1"), keys::Tfirmacekgirisi},
                                    std::pair{QStringLiteral("YeniMterieki1"), keys::Tmustericekgirisi}}) {
        k.insert(item, korumali(item, [key] {
                     reg().runModal(key, [](contracts::CekGirisi &c) {
                         c.mrid = -1;
                         c.cKD = NEW__;
                     });
                 }));
    }
    k.insert(QStringLiteral("PersonelTakibi1"), korumali(QStringLiteral("PersonelTakibi1"), [] {
                 auto *c = reg().onDemand(keys::TFRM_PERSONEL);
                 if (c && !gorunur(c))
                     WindowRegistry::widgetOf(c)->show();
             }));
    k.insert(QStringLiteral("BankaGirik1"), [this] { bankaDefteri(); });
    k.insert(QStringLiteral("NotlarAklamalar1"), ac(keys::Tfrm_notlar));
    k.insert(QStringLiteral("KurTakibi1"), goster(keys::Tdoviz_kur));
    k.insert(QStringLiteral("SerbestDvizDnm1"), [] {
        // A missing rate brings just a message here, unlike KurKontrolu, which also opens the rate
        // window.
        if (RCRD_CNT(QStringLiteral("Para_Kuru"), QString()) > 0)
            reg().showOnDemand(keys::Tfrm_parahesaplama);
        else
            prompt::messageDlg(QStringLiteral("\r\nTanımlı hiç bir kur kaydı yok."), prompt::DlgType::Warning);
    });

    // Tanımlar
    k.insert(QStringLiteral("FirmaBilgileri1"), modal(keys::Tf_blg));
    // The numbers go to runCodeTable and name the table to edit. They follow no order here, so a
    // new row must take the number the editor knows its table by, not the next free position.
    const std::pair<const char *, int> kodTablolari[] = {
        {"CariKartGruplar1", 1}, {"CariHareketlemTrleri1", 0}, {"CarizelKodlar1", 2}, {"BirimTanmlar1", 3},
        {"StokSnfTanmlar1", 6},  {"StokGrupTanmlar1", 4},      {"StokDepoTanmlar1", 5},
    };
    for (const auto &[name, n] : kodTablolari) {
        const int tablo = n;
        k.insert(QString::fromLatin1(name), [this, tablo] { kodTablosu(tablo); });
    }
    k.insert(QStringLiteral("PersoneldemeTrTanmlar1"), modal(keys::Tpersonel_durumtanimlari));
    for (const auto &pair : {std::pair{QStringLiteral("FirmaekTrler1"), true},
                             std::pair{QStringLiteral("MteriekTrleri1"), false}}) {
        // One dialog serves both items, and the flag captured here tells it which of the two kinds
        // it edits.
        const bool firma = pair.second;
        k.insert(pair.first, [firma] {
            reg().runModal(keys::Tfirma_cek_turleri, [firma](contracts::Tfirma_cek_turleri &c) { c.fct = firma; });
        });
    }
    k.insert(QStringLiteral("BankaTanmlar1"), modal(keys::Tbanka_tanimlari));
    k.insert(QStringLiteral("MteriBankaTanmlar1"), modal(keys::Tmusteritanimi));
    k.insert(QStringLiteral("StokReeteTanmlar1"), goster(keys::TreceteTanimlari));
    k.insert(QStringLiteral("KasailemTrleri1"), ac(keys::Tkasa_islem_turleri));
    k.insert(QStringLiteral("ListeTanmlar1"), goster(keys::Tlist_));

    // Veri Aktarım İşlemleri
    k.insert(QStringLiteral("KasaKaytlarnKaydetVeriTransferiiin1"), [this] { aktarim(false); });
    k.insert(QStringLiteral("BankaKaytlarnKaydetVeriTransferiiin1"), [this] { aktarim(true); });
    // The name passed on is the work table's, and iceAktarim derives the dataset and the window
    // from it, so these strings must match the ones compared there.
    k.insert(QStringLiteral("ExceldenVerialimport1"), [this] { iceAktarim(QStringLiteral("exim")); });
    k.insert(QStringLiteral("BankadanBankayaVeriTransferi1"), [this] { iceAktarim(QStringLiteral("exim2")); });
    k.insert(QStringLiteral("StokiinExceldenVerialimport1"), [this] { iceAktarim(QStringLiteral("StokTMP")); });
    k.insert(QStringLiteral("CariiinExceldenVerialimport1"), [] {
        // This import opens its dataset itself and does not go through iceAktarim. A failed open
        // has already shown its error, so the dialog is skipped.
        if (veriKumesiniAc(QStringLiteral("TEXIM3")))
            reg().runModal(keys::Teximport3);
    });
    k.insert(QStringLiteral("CariVerileriniExceleaktarveritransferiiin1"),
             [] {
                 // The accounts subsystem gives the module's CKEXPORT its statement.
                 const db::Dataset *ds = GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("CKEXPORT")) : nullptr;
                 // When the module's dataset has a statement, an empty list is passed and
                 // AktarimDialogu keeps it. Otherwise, with no module or no statement,
                 // CariAktarimSql supplies one.
                 const bool kendi = ds && !ds->sqlLines().isEmpty();
                 AktarimDialogu(QStringLiteral("CKEXPORT"), kendi ? QStringList() : QStringList{CariAktarimSql()});
             });

    // Diğer İşlemler
    k.insert(QStringLiteral("UyarSistemi1"),
             korumali(QStringLiteral("UyarSistemi1"), [this] { genelAyarlar(); }));
    k.insert(QStringLiteral("FaturaTasarm1"), goster(keys::Tfatura_dizayn));
    for (const auto &pair : {std::pair{QStringLiteral("ahsilatTediyeTasarm1"), QStringLiteral("ayarlar")},
                             std::pair{QStringLiteral("rsaliyeMakbuzAyarlar1"), QStringLiteral("irsaliye_makbuz")}}) {
        // One design dialog serves both items, and _anahtar tells it which settings it is opened
        // for.
        const QString anahtar = pair.second;
        k.insert(pair.first, [anahtar] {
            reg().runModal(keys::Ttahsilat_tediye_tasarim,
                           [anahtar](contracts::Ttahsilat_tediye_tasarim &c) { c._anahtar = anahtar; });
        });
    }
    k.insert(QStringLiteral("KasaParaBirimveFormatAyarlar1"), modal(keys::Tpara_birimi_ayarlari));
    k.insert(QStringLiteral("ParolaDeitir1"), modal(keys::Tparola_degistir));
    k.insert(QStringLiteral("GridAyarlarnSfrla1"), [] { GridAyarlariniSifirla(); });
    k.insert(QStringLiteral("SMSAyarlar1"), [] { SmsAyarlari(); });
    k.insert(QStringLiteral("zelSMSGnder1"), [] { RunSendSms(QString()); });
    k.insert(QStringLiteral("SonTopluSMSGnderisi1"), [] { SonTopluSmsGonderisi(); });
    k.insert(QStringLiteral("emalar1"), korumali(QStringLiteral("emalar1"), [this] {
                 // The right to the item is checked by the wrapper first and the open windows
                 // after it, so a user without the right is not asked to close anything.
                 if (AcikFormKontrolu(m_window, QStringLiteral("\r\nStil seçim formuna geçmeden önce açık "
                                                               "olan\r\nkayıt formlarını lütfen kapayınız.")))
                     reg().showAutoCreated(keys::Tstyle_list1);
             }));
    for (const char *name : {"Stok1", "Cari1", "Fatura3", "Kasa1", "teksip1"}) {
        const QString item = QString::fromLatin1(name);
        // The action is looked up when the command runs, not while the table is built. Without the
        // main form object the command does nothing.
        k.insert(item, [this, item] {
            if (m_ana)
                m_ana->ModulAnahtari(oge(item));
        });
    }

    // Yardım. The contact form and the live help are outside web pages too:
    // they open in the default browser, as every other page of the maker.
    for (const char *name : {"Tembrik1", "TembrikForum1", "Hatalarvezmleri1", "SrmYenilikleri1", "s1",
                             "ALVENAnlatmVideolar1", "UzakMasastbalantProgram1",
                             "BirsteimnerimSorunumvar1", "Onlineyardm1"}) {
        // The same name serves as command and as key in UreticiSayfasi, so an item added to this
        // loop needs an entry there too, or AdresiAc gets an empty URL.
        const QString item = QString::fromLatin1(name);
        k.insert(item, [item] { AdresiAc(UreticiSayfasi(item)); });
    }
    k.insert(QStringLiteral("VTYOl1"), [] { prompt::messageBox(QString(), VtYolMetni()); });
    k.insert(QStringLiteral("HAKKINDA1"), [] { Hakkinda(); });

    // Tool bar and drop-down menus
    k.insert(QStringLiteral("ToolButton29"), [] { BelgelerimiAc(); });
    // A button that repeats a menu item is an alias from here on, so a change to the item's
    // command reaches the button as well. Buttons without such an item, ToolButton21 among them,
    // get a command of their own.
    ayni(QStringLiteral("ToolButton6"), QStringLiteral("KasaKaytSihirbaz1"));
    ayni(QStringLiteral("ToolButton1"), QStringLiteral("KasaGiriklemleri1"));
    ayni(QStringLiteral("ToolButton33"), QStringLiteral("KaytlStokHareketleriRaporlar1"));
    ayni(QStringLiteral("ToolButton22"), QStringLiteral("opluStokGirii1"));
    ayni(QStringLiteral("ToolButton32"), QStringLiteral("opluStokk1"));
    k.insert(QStringLiteral("ToolButton21"), goster(keys::Tstok_bakiye_durumu));
    ayni(QStringLiteral("ToolButton5"), QStringLiteral("YeniCariKart1"));
    ayni(QStringLiteral("ToolButton7"), QStringLiteral("YeniCariHareketi1"));
    ayni(QStringLiteral("ToolButton4"), QStringLiteral("KaytlCarikartlar1"));
    ayni(QStringLiteral("ToolButton2"), QStringLiteral("KaytlCariHareketleri1"));
    ayni(QStringLiteral("ToolButton9"), QStringLiteral("CarizetRaporVadeli1"));
    ayni(QStringLiteral("ToolButton31"), QStringLiteral("KaytlFaturalar1"));
    ayni(QStringLiteral("ToolButton27"), QStringLiteral("YeniAlFaturas1"));
    ayni(QStringLiteral("ToolButton30"), QStringLiteral("YeniSatFaturas1"));
    ayni(QStringLiteral("ToolButton11"), QStringLiteral("YeniTeklifHazrla1"));
    ayni(QStringLiteral("ToolButton37"), QStringLiteral("rnTeslimTakibi1"));
    ayni(QStringLiteral("ToolButton10"), QStringLiteral("KritikSeviyedekiStoklar1"));
    // The warnings are run by the main form object. Without it the user is told that the window is
    // not available, so the button still gives an answer.
    k.insert(QStringLiteral("ToolButton26"), [this] {
        if (m_ana)
            m_ana->uyariSistemi();
        else
            reg().reportNotAvailable(keys::Tcek_uyari_sistemi_uyari);
    });
    ayni(QStringLiteral("ToolButton20"), QStringLiteral("NotlarAklamalar1"));
    ayni(QStringLiteral("ToolButton13"), QStringLiteral("zelSMSGnder1"));
    k.insert(QStringLiteral("ToolButton17"), modal(keys::Tekran_kilit));
    ayni(QStringLiteral("ToolButton34"), QStringLiteral("emalar1"));
    // Closing can take this object and its table along, the case for which calistir runs a copy of
    // the command.
    k.insert(QStringLiteral("kapat"), [this] {
        if (m_window)
            m_window->close();
    });
    ayni(QStringLiteral("ToolButton19"), QStringLiteral("kapat"));
    ayni(QStringLiteral("YeniCariHareketi2"), QStringLiteral("YeniCariHareketi1"));
    ayni(QStringLiteral("YeniVadeliCariHareketi1"), QStringLiteral("YeniCariHareketitaksitli1"));
    ayni(QStringLiteral("CariKartlar2"), QStringLiteral("KaytlCarikartlar1"));
    // These names need no label of their own: the commands of the names ending in 2 have already
    // captured their numbers.
    ayni(QStringLiteral("BorluCariler1"), QStringLiteral("BorluCariler2"));
    ayni(QStringLiteral("AlacaklCariler1"), QStringLiteral("AlacaklCariler2"));
    ayni(QStringLiteral("AkCariler1"), QStringLiteral("AkCariler2"));
    ayni(QStringLiteral("KapalCariler1"), QStringLiteral("KapalCariler2"));
}

bool AnaKomutlar::cariBul(qint32 &id, QString &kod, QString &unvan)
{
    // Set before anything can fail, because callers pass an uninitialised variable and -1 stands
    // for no account.
    id = -1;
    auto *c = reg().onDemand(keys::Thizli_cari_bul);
    if (!c)
        return false;
    reg().runKeptModal(WindowRegistry::widgetOf(c));
    // The finder is kept after it closes, so its fields can still be read here. The caller should
    // use the code and title when the result is true.
    id = c->scID;
    kod = c->scCK;
    unvan = c->scCU;
    return id != -1;
}

void AnaKomutlar::yeniBelge(WindowKey<contracts::BelgeDuzenleyici> editor, int tag)
{
    // The editor is asked for before the account finder, so the user does not pick an account for
    // an editor that cannot be had.
    auto *e = document_editors::forUse(editor);
    if (!e)
        return;
    // With fat_cari_sec off, -1 goes on to startNew and the document begins without an account.
    qint32 cari = -1;
    if (settings().flag(u"fat_cari_sec")) {
        // A finder left without an account ends the command.
        QString kod, unvan;
        if (!cariBul(cari, kod, unvan))
            return;
    }
    document_editors::startNew(e, cari, qint16(tag));
}

void AnaKomutlar::kodTablosu(int n)
{
    runCodeTable(n);
}

void AnaKomutlar::yeniCariKart()
{
    openNewAccountCard();
}

void AnaKomutlar::yeniStokHareketi(int tag)
{
    auto *c = reg().onDemand(keys::Tyeni_stok_hareketi);
    if (!c)
        return;
    // The one kept window serves both directions, so a visible entry is not given another Tag.
    if (gorunur(c)) {
        prompt::messageDlg(QStringLiteral("\r\nSTOK HAREKET FORMU AÇIK."), prompt::DlgType::Warning);
        return;
    }
    c->Tag = tag;
    c->RECSTATUS = NEW__;
    onGetir(c);
}

void AnaKomutlar::topluStok(int tip)
{
    auto *c = otomatik(keys::Tyeni_hizli_hareket);
    if (!c)
        return;
    // The same kept dialog serves entry and issue, so the type, the label and the title are set on
    // each call; one left out would show the text of the previous run. Tip 0 gives "Satıcı" and
    // "Toplu Stok Girişi", 1 gives "Alıcı" and "Toplu Stok Çıkışı".
    c->hareket_tipi = qint16(tip);
    c->label3Text = tip == 0 ? QStringLiteral("Satıcı") : QStringLiteral("Alıcı");
    QWidget *w = WindowRegistry::widgetOf(c);
    w->setWindowTitle(tip == 0 ? QStringLiteral("Toplu Stok Girişi") : QStringLiteral("Toplu Stok Çıkışı"));
    reg().runKeptModal(w);
}

void AnaKomutlar::stokKarti()
{
    auto *w = otomatik(keys::Tstok_karti);
    if (!w)
        return;
    // An open window is just brought forward, so the work table it shows is not set up again
    // beneath it.
    if (w->isVisible()) {
        onGetir(w);
        return;
    }
    // The table has to be ready before the window is shown, and a failure leaves the window
    // closed.
    if (!IsTablosuKur(QStringLiteral("bakiyerporu"), isTablosuSql(QStringLiteral("bakiyerporu"))))
        return;
    onGetir(w);
}

void AnaKomutlar::bankaDefteri()
{
    // The book needs at least one bank, so the count comes first and the message names the menu
    // where banks are defined.
    if (RCRD_CNT(QStringLiteral("Firma_Banka_Bilgileri"), QString()) == 0) {
        prompt::messageBox(kDikkat,
                           QStringLiteral("\r\nFirma banka tanımı yapılmamış !\r\n\r\n[ Tanımlar / Firma "
                                          "Banka Tanımları ]"),
                           prompt::Icon::Warning);
        return;
    }
    auto *c = reg().onDemand(keys::TBanka_modul);
    if (!c)
        return;
    const QSize size = BankaPencereBoyutu();
    // An invalid size means that the stored one was too small, and the window then keeps the size
    // it has.
    if (size.isValid())
        WindowRegistry::widgetOf(c)->resize(size);
    onGetir(c);
}

void AnaKomutlar::aktarim(bool banka)
{
    if (banka) {
        // The bank book and its export are kept apart: an open book has to be closed first.
        // gorunenPencere looks without creating, so the check itself does not bring the window
        // into being. The cash export has no such condition.
        if (gorunenPencere(keys::TBanka_modul)) {
            prompt::messageDlg(QStringLiteral("\r\nBanka Veri Giriş formunu kapatmanız gerekiyor!"),
                               prompt::DlgType::Warning);
            return;
        }
    }
    contracts::Ttarih_secim secim;
    // The template argument is spelled out because a lambda does not let the compiler deduce it
    // through std::function. The callback copies the whole choice, and a cancel is seen afterwards
    // from onaylandi; a negative result means that the dialog was not there.
    if (otomatikModal<contracts::Ttarih_secim>(keys::Ttarih_secim,
                                               [&](contracts::Ttarih_secim &c, int) { secim = c; }) < 0
        || !secim.onaylandi)
        return;
    // Both exports take the same three parts of the choice. They differ in dataset, statement and
    // field list, and those three must be changed together.
    if (banka)
        AktarimDialogu(QStringLiteral("tbanka"),
                       BankaAktarimSql(secim.tumKayitlar, secim.ilkTarih, secim.sonTarih),
                       BankaAktarimAlanlari());
    else
        AktarimDialogu(QStringLiteral("Kasa2Excel"),
                       KasaAktarimSql(secim.tumKayitlar, secim.ilkTarih, secim.sonTarih),
                       KasaAktarimAlanlari());
}

void AnaKomutlar::iceAktarim(const QString &tablo)
{
    const bool stok = tablo == QLatin1String("StokTMP");
    QWidget *stokPenceresi = nullptr;
    if (stok) {
        // The stock window is fetched and checked before the work table is touched, so a table
        // that an open window is using is not set up anew.
        stokPenceresi = reg().onDemand(keys::Tininex);
        if (!stokPenceresi)
            return;
        if (stokPenceresi->isVisible()) {
            prompt::messageDlg(QStringLiteral("\r\nFORM AÇIK."), prompt::DlgType::Warning);
            return;
        }
    }
    if (!IsTablosuKur(tablo, isTablosuSql(tablo)))
        return;
    // The stock import ends in a kept window that is brought forward. The other two go on to open
    // their dataset and run a modal dialog.
    if (stok) {
        onGetir(stokPenceresi);
        return;
    }
    // The books follow what the import writes through the change notice.
    const bool kasa = tablo == QLatin1String("exim");
    // "exim" leads to TEXIM and Teximport, and "exim2" to TEXIM2 and Teximport2. Another name
    // would also fall to the second pair, so a new import needs its own branch.
    if (veriKumesiniAc(kasa ? QStringLiteral("TEXIM") : QStringLiteral("TEXIM2")))
        reg().runModal(kasa ? keys::Teximport : keys::Teximport2);
}

void AnaKomutlar::kdvOzeti()
{
    QDate ba, bi;
    bool durum = false;
    const int result = otomatikModal<Ttarih_secimi_3>(keys::Ttarih_secimi_3, [&](Ttarih_secimi_3 &d, int r) {
        // DURUM is set exactly when the dialog is accepted.
        durum = r == QDialog::Accepted;
        ba = d.ba->date();
        bi = d.bi->date();
    });
    // The dates are copied after a cancel as well, so acceptance is tested before they are used. A
    // negative result means that the dialog was missing and the user has been told.
    if (result < 0 || !durum)
        return;
    KdvToplamlari t;
    // KDV_TOP fills the totals and returns whether it could; on false no summary is shown.
    if (KDV_TOP(ba, bi, t))
        prompt::messageBox(QString(), KdvOzetMetni(t));
}

void AnaKomutlar::cekOgeleriniGoster(bool goster)
{
    for (const char *name : {"ekTakibiFirmaMteri1", "YeniFirmaeki1", "YeniMterieki1", "N7"})
        if (QAction *a = oge(QString::fromLatin1(name)))
            a->setVisible(goster);
}

void AnaKomutlar::genelAyarlar()
{
    // Comes before the settings window is fetched, so with a form open nothing is created or
    // changed.
    if (!AcikFormKontrolu(m_window, QStringLiteral("\r\nGenel ayarlara geçmeden önce açık olan\r\nkayıt "
                                                   "formlarını lütfen kapayınız.")))
        return;
    auto *window = acilacak(keys::Tgenel_ayarlar_formu);
    if (!window)
        return;
    reg().runKeptModal(window);
    // The flag is read after the dialog has closed, so a change made in it shows in the menu at
    // once. This and ayarlariUygula run after a cancel too, since the dialog's result is not
    // looked at.
    cekOgeleriniGoster(settings().flag(u"eski_cek_aktif"));
    if (m_ana)
        m_ana->ayarlariUygula();
}

AnaKomutlar *AnaKomutlariBagla(QMainWindow *window, contracts::Tmain_form *ana)
{
    // The window is the parent and deletes the object, so the caller must not. The constructor has
    // filled the table by the time bagla walks through it.
    auto *komutlar = new AnaKomutlar(window, ana);
    komutlar->bagla();
    return komutlar;
}

// Reading the user's rights from UserRights and enabling the main window's
// items from them.
#include "core/rights.h"

#include "core/globals.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QShortcut>

namespace {

// Loads the current user's rights into the shared Rights_ records and enables or disables controls
// from them. LoadUserRights fills the records through kKeys, then ApplyUserRights sets the main
// window's items through kEnabling. Other windows hand over their own table with declareRights; a
// DeclaredRights child keeps it, applies it at once and at later shows, and answers the keys of
// refused controls. The tables point at the shared records instead of copying them, so a later
// check sees reloaded rights, but controls already set change only when their table is applied
// again.
struct RightsKey {
    const char *key;
    ModuleRights *rights;
};

// The keys in the order they are read.
const RightsKey kKeys[] = {
    {"ayarlar", &Rights_ayarlar},
    {"banka", &Rights_banka},
    {"cari", &Rights_cari},
    {"cari_hareket", &Rights_cari_hareket},
    {"cek", &Rights_cek},
    {"fatura", &Rights_fatura},
    {"kasa", &Rights_kasa},
    {"kayit_sihirbazi", &Rights_kayit_sihirbazi},
    {"kurtakip", &Rights_kurtakip},
    {"notlar", &Rights_notlar},
    {"personel", &Rights_personel},
    {"tanimlar", &Rights_tanimlar},
    {"vadeli_islemler", &Rights_vadeli_islemler},
    {"veriaktar", &Rights_veriaktar},
    {"yeni_stok_hareketi", &Rights_yeni_stok_hareketi},
    {"yeni_stok_karti", &Rights_yeni_stok_karti},
    {"ts_teklif", &Rights_ts_teklif},
    {"ts_siparis", &Rights_ts_siparis},
};

using Flag = bool ModuleRights::*;

// One right and the items that depend on it. An item name belongs in one row only: with two rows
// ApplyUserRights would let the last one win, while ItemAllowed answers from the first. The items
// list refers to an array that lives as long as the constant table, so a row must not be copied
// out of a temporary.
struct Enabling {
    const ModuleRights *rights;
    Flag flag;
    std::initializer_list<const char *> items;
};

// Which flag enables which menu items and tool buttons. Dispatch notes go
// with the invoice key.
const Enabling kEnabling[] = {
    {&Rights_kasa, &ModuleRights::Enterx, {"KasaGiriklemleri1", "ToolButton1"}},
    {&Rights_kasa, &ModuleRights::Repx,
     {"KasaRaporSihirbaz1", "KasaGrafik1", "KasaKrZarar1", "BankaKasazet1"}},
    {&Rights_kasa, &ModuleRights::Delx, {"KasaGeriDnmKutusu1"}},
    {&Rights_kasa, &ModuleRights::Updx, {"KasaAklamalarnDzenle1", "KasaYaplanlemleriDzenle1"}},
    {&Rights_kayit_sihirbazi, &ModuleRights::Enterx, {"KasaKaytSihirbaz1", "ToolButton6"}},
    {&Rights_cari, &ModuleRights::Enterx, {"KaytlCarikartlar1", "ToolButton4"}},
    {&Rights_cari, &ModuleRights::Insx, {"YeniCariKart1", "ToolButton5"}},
    {&Rights_cari, &ModuleRights::Repx,
     {"BorluCariler1", "AlacaklCariler1", "AkCariler1", "KapalCariler1"}},
    {&Rights_cari_hareket, &ModuleRights::Enterx, {"KaytlCariHareketleri1", "ToolButton2"}},
    {&Rights_cari_hareket, &ModuleRights::Insx,
     {"YeniCariHareketi1", "YeniCariHareketiTahsilat1", "YeniCariHareketiTediye1", "ToolButton7",
      "YeniCariHareketitaksitli1"}},
    {&Rights_cari_hareket, &ModuleRights::Repx, {"GrupluCariRaporu1"}},
    {&Rights_vadeli_islemler, &ModuleRights::Enterx, {"CarizetRaporVadeli1", "ToolButton9"}},
    {&Rights_tanimlar, &ModuleRights::Enterx,
     {"FirmaBilgileri1", "CariKartGruplar1", "CariHareketlemTrleri1", "CarizelKodlar1",
      "BirimTanmlar1", "FirmaekTrler1", "MteriekTrleri1", "BankaTanmlar1", "MteriBankaTanmlar1",
      "KasailemTrleri1", "PersoneldemeTrTanmlar1", "StokGrupTanmlar1", "StokReeteTanmlar1",
      "StokDepoTanmlar1"}},
    {&Rights_cek, &ModuleRights::Enterx, {"ekTakibiFirmaMteri1"}},
    {&Rights_cek, &ModuleRights::Insx, {"YeniFirmaeki1", "YeniMterieki1"}},
    {&Rights_personel, &ModuleRights::Enterx, {"PersonelTakibi1"}},
    {&Rights_banka, &ModuleRights::Enterx, {"BankaGirik1"}},
    {&Rights_notlar, &ModuleRights::Enterx, {"NotlarAklamalar1", "ToolButton20"}},
    {&Rights_kurtakip, &ModuleRights::Enterx, {"KurTakibi1", "DetaylKurTakibi1"}},
    {&Rights_ayarlar, &ModuleRights::Enterx,
     {"UyarSistemi1", "KasaParaBirimveFormatAyarlar1", "SMSAyarlar1"}},
    {&Rights_yeni_stok_karti, &ModuleRights::Insx, {"YeniStokKart1"}},
    {&Rights_yeni_stok_karti, &ModuleRights::Enterx, {"KaytlStoklarStokRaporlar1"}},
    {&Rights_yeni_stok_hareketi, &ModuleRights::Insx,
     {"HzlStokk1", "YeniStokHareketiGiri1", "YeniStokHareketik1", "opluStokGirii1", "opluStokk1",
      "ToolButton22", "ToolButton32"}},
    {&Rights_yeni_stok_hareketi, &ModuleRights::Enterx,
     {"KaytlStokHareketleriRaporlar1", "ToolButton33", "KritikSeviyedekiStoklar1",
      "StokGirikGrafik1", "ToolButton10"}},
    {&Rights_fatura, &ModuleRights::Insx,
     {"YeniAlFaturas1", "YeniSatFaturas1", "AladeFaturas1", "YeniSatadeFaturas1", "ToolButton27",
      "ToolButton30", "YenirsaliyeSat1", "YeniSatrsaliyesi1"}},
    {&Rights_fatura, &ModuleRights::Enterx, {"KaytlFaturalar1", "ToolButton31", "Kaytlrsaliyeler1"}},
    {&Rights_veriaktar, &ModuleRights::Enterx,
     {"KasaKaytlarnKaydetVeriTransferiiin1", "ExceldenVerialimport1",
      "BankaKaytlarnKaydetVeriTransferiiin1", "BankadanBankayaVeriTransferi1",
      "CariiinExceldenVerialimport1", "CariVerileriniExceleaktarveritransferiiin1",
      "StokiinExceldenVerialimport1"}},
    {&Rights_ts_teklif, &ModuleRights::Insx, {"YeniTeklifHazrla1", "ToolButton11"}},
    {&Rights_ts_teklif, &ModuleRights::Enterx, {"KaytlTeklifFormlar1"}},
    {&Rights_ts_siparis, &ModuleRights::Enterx, {"KaytlSpariler1", "rnTeslimTakibi1", "ToolButton37"}},
};

// Items, buttons and shortcuts alike have the property, so the logic
// needs no widgets.
void setEnabled(QObject *o, bool enabled)
{
    // Set by name, so an object without an "enabled" property would merely gain a dynamic one and
    // behave as before.
    o->setProperty("enabled", enabled);
}

// How many controls of that name the window holds.
qsizetype enable(QObject *window, const QString &name, bool on)
{
    // Searches at every depth below the window, but not the window itself; several controls may
    // share the name and all are set.
    const QList<QObject *> found = window->findChildren<QObject *>(name);
    for (QObject *o : found)
        setEnabled(o, on);
    // DeclaredRights::apply reports a count of 0, whereas ApplyUserRights ignores the count, so a
    // misspelt name in kEnabling raises no message.
    return found.size();
}

// orFlag is an optional second way in: with flag Insx and orFlag Updx, a user holding only Updx is
// allowed. When orFlag is null, flag alone decides.
bool allowed(const ControlRight &row)
{
    return (*row.rights).*row.flag || (row.orFlag && (*row.rights).*row.orFlag);
}

// A key set for the widget alone (WidgetShortcut) is only shown on an item
// whose command the window runs from the key itself.
bool windowWide(Qt::ShortcutContext context)
{
    return context != Qt::WidgetShortcut;
}

// Whether the control is in sight, so that its key is the one meant.
// Actions and widgets alike have the property; a shortcut is its holder's.
bool shown(const QObject *control)
{
    // A shortcut without a parent has no holder and counts as not shown. A widget's property is
    // also false while a window or panel around it is hidden; an action answers only for itself.
    const QObject *holder = qobject_cast<const QShortcut *>(control) ? control->parent() : control;
    return holder && holder->property("visible").toBool();
}

// A window's table, kept as its child so that it goes with the window, and
// watching the window's shows so that no window code has to call it.
class DeclaredRights : public QObject {
public:
    DeclaredRights(QObject *window, std::initializer_list<ControlRight> table) : QObject(window), rows(table)
    {
        window->installEventFilter(this);
    }
    // Sets the state outright both ways: a control that the window disabled for a reason of its
    // own is enabled again here when the user holds the right.
    void apply() const
    {
        for (const ControlRight &row : rows) {
            // A name that finds no control is a fault of the window's table.
            if (enable(parent(), QString::fromLatin1(row.control), allowed(row)) == 0)
                qCritical("declareRights: %s has no control %s", parent()->metaObject()->className(), row.control);
        }
    }
    // Whether the key belongs to a control shown that the rights refuse.
    bool refuses(const QKeySequence &pressed) const
    {
        // The pressed key is a single combination and is compared with whole sequences, so a
        // shortcut made of two strokes, such as Ctrl+K, Ctrl+S, does not match.
        for (const ControlRight &row : rows) {
            if (allowed(row))
                continue;
            for (const QObject *control : parent()->findChildren<QObject *>(QString::fromLatin1(row.control)))
                if (shown(control) && keysOf(control).contains(pressed))
                    return true;
        }
        return false;
    }
    // A key no control took reaches the window: the key of a refused
    // control, which Qt's shortcuts let through in silence, is refused in
    // words here.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent())
            return false;
        // Spontaneous shows come from the window system, for example on restoring a minimised
        // window, and need no new pass. The filter runs before the window's own showEvent, so
        // states set there come after the table's.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            apply();
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Keys of the numeric pad carry KeypadModifier, which shortcuts are normally defined
            // without; once it is removed, Ctrl with the pad's 5 compares equal to Ctrl+5.
            if (refuses(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())))) {
                sayNotAllowed();
                // Ends the event here, so the window's own key handling does not run after the
                // message.
                return true;
            }
        }
        return false;
    }

    // Copied into a vector because the array behind the caller's initializer list ends with the
    // declareRights call. The control names and rights pointers inside the rows are not copied in
    // depth and must outlive the window.
    const std::vector<ControlRight> rows;
};

} // namespace

bool ReadModuleRights(const QString &FormName, ModuleRights &Rights)
{
    // Reset before the query, so neither a failure nor a missing row leaves the previous user's
    // flags in place. A user without a row for this form gets the reset record and true; false is
    // kept for a failed statement.
    Rights = ModuleRights{};
    db::Select q(QStringLiteral("SELECT Enterx, Insx, Delx, Updx, Repx FROM sys.UserRights "
                                "WHERE ( User_ID = :IDX ) AND ( FormName = :FNX )"),
                 db::Select::ByName({{QStringLiteral(":IDX"), CurrentUserId}, {QStringLiteral(":FNX"), FormName}}),
                 QStringLiteral("ReadModuleRights"));
    if (!q)
        return false;
    if (q.next()) {
        Rights.Enterx = q.value(QStringLiteral("Enterx")).toBool();
        Rights.Insx = q.value(QStringLiteral("Insx")).toBool();
        Rights.Delx = q.value(QStringLiteral("Delx")).toBool();
        Rights.Updx = q.value(QStringLiteral("Updx")).toBool();
        Rights.Repx = q.value(QStringLiteral("Repx")).toBool();
    }
    return true;
}

// Changes only the records; controls keep their state until ApplyUserRights or a window's own
// table is applied.
void ClearUserRights()
{
    for (const RightsKey &k : kKeys)
        *k.rights = ModuleRights{};
}

void LoadUserRights(QObject *mainWindow)
{
    for (const RightsKey &k : kKeys) {
        if (!ReadModuleRights(QString::fromLatin1(k.key), *k.rights)) {
            // All or nothing: if the fifth key, "cek", fails, the four already read are dropped as
            // well, so nobody works with half a set. The items are still set below, from the
            // cleared records.
            ClearUserRights();
            break;
        }
    }
    ApplyUserRights(mainWindow);
}

void ApplyUserRights(QObject *mainWindow)
{
    // A null window is accepted, so LoadUserRights can be used to fill the records alone.
    if (!mainWindow)
        return;
    for (const Enabling &e : kEnabling) {
        const bool on = (*e.rights).*e.flag;
        for (const char *name : e.items)
            enable(mainWindow, QString::fromLatin1(name), on);
    }
}

// Answers from the table and the records without needing a window. "ToolButton5", for instance, is
// found in the Rights_cari row and gives its Insx flag.
bool ItemAllowed(const QString &itemName)
{
    for (const Enabling &e : kEnabling)
        for (const char *name : e.items)
            if (itemName == QLatin1String(name))
                return (*e.rights).*e.flag;
    // A name in no row is unrestricted, so a new item that needs a right must be added to
    // kEnabling.
    return true;
}

void sayNotAllowed()
{
    prompt::messageDlg(QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::DlgType::Warning, prompt::Ok);
}

// Call it once per window, after the controls exist and have their names, since the table is
// applied at once. The window owns the new object. A second call would add a second table that is
// applied too, but that declaredRights does not return.
void declareRights(QObject *window, std::initializer_list<ControlRight> table)
{
    (new DeclaredRights(window, table))->apply();
}

std::vector<ControlRight> declaredRights(const QObject *window)
{
    // Looks at direct children only, where the constructor puts the table. DeclaredRights has no
    // Q_OBJECT macro, so qobject_cast could not be used to find it.
    for (const QObject *child : window->children())
        if (const auto *table = dynamic_cast<const DeclaredRights *>(child))
            return table->rows;
    return {};
}

bool refusedByRights(const QObject *control)
{
    // Climbs from the control through all its parents, because the table may hang on a panel or on
    // the window. One refusing row at any level is enough. The enabled state is not consulted, so
    // a control disabled for another reason is not reported as refused; a null control gives
    // false.
    for (const QObject *holder = control; holder; holder = holder->parent())
        for (const ControlRight &row : declaredRights(holder))
            if (control->objectName() == QLatin1String(row.control) && !allowed(row))
                return true;
    return false;
}

// Collects the keys that work across the window, for an action, a shortcut or a widget; control
// must not be null.
QList<QKeySequence> keysOf(const QObject *control)
{
    QList<QKeySequence> keys;
    if (const auto *a = qobject_cast<const QAction *>(control)) {
        if (windowWide(a->shortcutContext()))
            keys = a->shortcuts();
        return keys;
    }
    if (const auto *s = qobject_cast<const QShortcut *>(control)) {
        if (windowWide(s->context()))
            keys = s->keys();
        return keys;
    }
    // A button without a key is skipped, as its empty sequence would otherwise enter the list.
    if (const auto *b = qobject_cast<const QAbstractButton *>(control); b && !b->shortcut().isEmpty())
        keys.append(b->shortcut());
    // Direct children only: a shortcut deeper down belongs to the widget that holds it, the same
    // holder that shown() asks for visibility.
    for (const QShortcut *s : control->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
        if (windowWide(s->context()))
            keys.append(s->keys());
    return keys;
}

// The window registry; see window_registry.h.
#include "core/window_registry.h"

#include "platform/prompt.h"

#include <QDialog>
#include <QEventLoop>
#include <QLoggingCategory>

#include <algorithm>
#include <exception>

// The warning threshold keeps the debug line about skipped start-up classes quiet unless logging
// rules turn it on; warnings and critical messages appear.
Q_LOGGING_CATEGORY(lcWindows, "norvan.windows", QtWarningMsg)

namespace {

// The order is a rule: createAutoCreated() works down it, so a class may rely on those above it,
// and destroyAll() goes back up it. A window that uses a data module must stand after that module.
const QStringList kAutoCreateOrder = {
    "Tmain_form", "TGlobalDataMod", "TDATA_TABLOLAR", "TDATAMOD_TMP", "Tmusteri_raporozel",
    "TFRM_KASA", "Tcikiss", "Tpersdevirsecenekler", "Totomatik_turtanimlama",
    "Tcek_tursecimformu", "Tcekformu", "Tpersonel_t_aralik", "Tpers_ek", "Ttarih_secim",
    "Tbanka_rapor", "Ttarihx", "Tfrm_detayli_raporlama", "Tbanka_2_kasa", "Talt_toplam_rapor",
    "Tislem_yapiliyordurlan2", "Terror_form", "Tpers_devir_q", "Tdoviz_kur",
    "Tkasa_islem_turleri", "Tpers2kasa", "Ttarih_secimi", "Tgenel_ayarlar_formu",
    "Tfirma_cek_turleri", "Ttur_ekle_degis", "Ttur_degistir_genel", "Tcek_uyari_sistemi_uyari",
    "Tsenet_dokumu", "Tcari_raporlar", "Tcari_listesi_b_a", "Tcari_hareket_raporlari",
    "Tiletisim_formu", "Tkasa_kayit_sihirbazi", "Tcari_hareket_sil_msg", "Tsms_pt_sec",
    "Tcari_gruplu_rapor", "Tcek_vadesi_dolan_firma", "Tcek_vadesi_dolan_musteri",
    "Tkasa_yardim_f", "TKasa_Devirli_Rapor", "Tabakus_vx", "Tcari_tarih_aralik",
    "Tcari_raporlar2", "Tcari_gruplu_rapor_vadeli", "Tstok_karti", "Ttarih_secimi_3",
    "Tcoklu_secim", "Tbarkod_tanimla", "Tstok_detaylirapor", "Tstok_sorgulama_listesi",
    "Tyeni_hizli_hareket", "Tpage_tp", "TreceteTanimlari", "Tcari_fatura_detay",
    "Toran_belirleme_fomu", "Tcari_fatura_turu", "Tcari_fatura_taksit", "Tcari_tahsilat_tediye",
    "Tcari_faturalar", "Tcari_fatura_kayit_soru", "Tfatura_dizayn", "Tcari_fatura_yazdir",
    "Tfatura_yazdir_mik", "Tstok_hareketleri_raporlar", "Tstok_hareket_sorgula",
    "Tfatura_raporlar1", "Tstok_bakiye_durumu", "Tcari_irsaliye_detay", "Tcari_irsaliye_yazdir",
    "Tcari_irsaliyeler", "Tirsaliye_makbuz_yazdir", "Tkdv_dahil2haric", "Tmiktar_gir",
    "Tcari_hareket_detaylari", "Tstyle_list1", "TDATALAR", "Tlist_", "Tlist_x", "Tyeni_teklif_1",
    "Tdevir_miktari_gir", "Tkdv_dahil_fiyatgir", "Tkayit_sayi_kontrol",
};

// Only membership is tested, so the order has no effect. The start-up loop runs over
// kAutoCreateOrder, so a name has to be there as well to move the splash.
const QStringList kSplashSteppers = {
    "Tmain_form", "TGlobalDataMod", "TDATA_TABLOLAR", "TDATAMOD_TMP", "TFRM_KASA",
    "Tcek_tursecimformu", "Tcekformu", "Tbanka_rapor", "Tfrm_detayli_raporlama", "Tdoviz_kur",
    "Tkasa_islem_turleri", "Tpers2kasa", "Tgenel_ayarlar_formu", "Tcari_raporlar",
    "Tcari_listesi_b_a", "Tcari_hareket_raporlari", "Tkasa_kayit_sihirbazi", "Tcari_gruplu_rapor",
    "Tcek_vadesi_dolan_firma", "Tcek_vadesi_dolan_musteri", "Tcari_raporlar2",
    "Tcari_gruplu_rapor_vadeli", "Tstok_karti", "Tstok_sorgulama_listesi", "Tyeni_hizli_hareket",
    "TreceteTanimlari", "Tcari_fatura_detay", "Tcari_fatura_taksit", "Tcari_tahsilat_tediye",
    "Tcari_faturalar", "Tfatura_dizayn", "Tcari_fatura_yazdir", "Tcari_irsaliye_detay",
    "Tcari_irsaliye_yazdir", "Tcari_irsaliyeler",
};

// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatcher : public QObject {
public:
    // Neither the window nor the loop is owned. Destroying the watcher removes it from the
    // window's event filters, so it can live on the stack beside the loop.
    HideWatcher(QWidget *w, QEventLoop *loop) : m_loop(loop) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
};

} // namespace

void WindowRegistry::bringForward(QWidget *window)
{
    // show() and raise() leave a minimised window minimised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

WindowRegistry &WindowRegistry::instance()
{
    // Made at the first call. Its destructor frees no windows, so destroyAll() has to do that
    // while the QApplication still exists.
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString &className, Factory factory)
{
    m_factories.insert(className, std::move(factory));
}

bool WindowRegistry::has(const QString &className) const
{
    return m_factories.contains(className);
}

void WindowRegistry::remove(const QString &className)
{
    m_factories.remove(className);
}

const QStringList &WindowRegistry::autoCreateOrder()
{
    return kAutoCreateOrder;
}

bool WindowRegistry::stepsSplash(const QString &className)
{
    return kSplashSteppers.contains(className);
}

void WindowRegistry::createAutoCreated(const std::function<void()> &splashStep)
{
    for (const QString &name : kAutoCreateOrder) {
        // The pointer is null both for a class not made yet and for one destroyed since, so a
        // second call makes just what is missing.
        if (m_factories.contains(name) && !m_autoCreated.value(name)) {
            QObject *object = nullptr;
            try {
                object = m_factories.value(name)();
            } catch (const std::exception &e) {
                // One window that cannot be made must not stop the program.
                qCCritical(lcWindows) << "creating" << name << "failed:" << e.what();
                prompt::showError(name, QString::fromLocal8Bit(e.what()));
            }
            if (object) {
                m_autoCreated.insert(name, object);
                m_autoCreatedOrder << name;
            }
        } else if (!m_factories.contains(name)) {
            qCDebug(lcWindows) << "not built yet, skipped at start-up:" << name;
        }
        // Stands outside the branches above so that an absent or failed window still moves the
        // splash.
        if (splashStep && stepsSplash(name))
            splashStep();
    }
}

QObject *WindowRegistry::autoCreated(const QString &className) const
{
    return m_autoCreated.value(className);
}

void WindowRegistry::destroyAll()
{
    // The collections here hold guarded pointers: a window that has already gone, perhaps along
    // with another one, reads as null, and deleting null does nothing.
    for (auto it = m_onDemand.begin(); it != m_onDemand.end(); ++it)
        delete it.value().data();
    m_onDemand.clear();
    for (const QPointer<QWidget> &window : std::as_const(m_madeNew))
        delete window.data();
    m_madeNew.clear();
    // Later windows may use earlier ones (the data modules) while they go.
    for (auto it = m_autoCreatedOrder.crbegin(); it != m_autoCreatedOrder.crend(); ++it)
        delete m_autoCreated.value(*it).data();
    m_autoCreated.clear();
    m_autoCreatedOrder.clear();
}

bool WindowRegistry::showAutoCreated(const QString &className)
{
    // A data module is no QWidget, so the cast gives null for it and it is reported like a class
    // that was not made.
    auto *window = qobject_cast<QWidget *>(autoCreated(className));
    if (!window) {
        reportNotAvailable(className);
        return false;
    }
    bringForward(window);
    return true;
}

QWidget *WindowRegistry::make(const QString &className)
{
    if (!m_factories.contains(className)) {
        reportNotAvailable(className);
        return nullptr;
    }
    // Nothing here stores the new window: the caller takes ownership, by keeping it, by
    // delete-on-close or by a unique_ptr. An exception from the factory passes through to the
    // caller.
    QObject *object = m_factories.value(className)();
    auto *window = qobject_cast<QWidget *>(object);
    if (!window) {
        delete object;
        reportNotAvailable(className);
    }
    return window;
}

QWidget *WindowRegistry::onDemand(const QString &className)
{
    // A window that was only hidden is still here and comes back with its state; one that was
    // destroyed reads as null and is made again.
    if (QWidget *kept = m_onDemand.value(className))
        return kept;
    QWidget *window = make(className);
    if (window)
        m_onDemand.insert(className, window);
    return window;
}

bool WindowRegistry::showOnDemand(const QString &className)
{
    QWidget *window = onDemand(className);
    if (!window)
        return false;
    bringForward(window);
    return true;
}

QWidget *WindowRegistry::createNew(const QString &className,
                                   const std::function<void(QWidget *)> &setUp)
{
    QWidget *window = make(className);
    if (!window)
        return nullptr;
    // Runs before the window is shown, so that its show handling already finds the fields set.
    if (setUp)
        setUp(window);
    // Closing now frees the window and empties its guarded pointer, which removeAll() clears out
    // at a later opening. The typed createNew() counts on this when it closes a window without the
    // contract.
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_madeNew.removeAll(nullptr);
    m_madeNew << window;
    bringForward(window);
    return window;
}

int WindowRegistry::runModal(const QString &className, const std::function<void(QWidget *)> &setUp,
                             const std::function<void(QWidget *, int)> &readBack)
{
    // This function owns the window, so the window must not delete itself. Results have to be read
    // in readBack, which runs whatever the result code is; afterwards the window is freed.
    std::unique_ptr<QWidget> window(make(className));
    if (!window)
        return -1;
    if (setUp)
        setUp(window.get());
    const int result = runKeptModal(window.get());
    if (readBack)
        readBack(window.get(), result);
    return result;
}

QWidget *WindowRegistry::kept(const QString &className) const
{
    return m_onDemand.value(className);
}

int WindowRegistry::runKeptModal(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->setWindowModality(Qt::ApplicationModal);
        return dialog->exec();
    }
    // A plain window run as a dialog: modal until it hides.
    QPointer<QWidget> guard(window);
    // Modality must be set before show(); Qt does not apply a change to a visible window.
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Two events end the loop: hiding, seen by the watcher, and destruction, through the signal.
    // The watcher is declared after the loop and so goes before it.
    HideWatcher watcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The window may hide or delete itself while being shown. A quit() sent before exec() is lost
    // and the loop would then never end, hence the test of guard and visibility first.
    window->show();
    // A window that would not show has nothing to wait for.
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    // Kept windows are shown modelessly next time.
    if (guard)
        guard->setWindowModality(Qt::NonModal);
    return 0;
}

void WindowRegistry::reportNotAvailable(const QString &className)
{
    qCWarning(lcWindows) << "window not available in this build:" << className;
    ChosenItem *chosen = m_chosen;
    // One choice may ask for several absent pieces: the user hears of it once.
    if (chosen && chosen->m_reported)
        return;
    QString text = QStringLiteral("\r\nBu pencere bu sürümde henüz bulunmuyor.");
    if (chosen) {
        // Set before the box opens, so a further request made while it is up stays silent.
        chosen->m_reported = true;
        if (!chosen->m_caption.isEmpty())
            text = QStringLiteral("\r\n\"%1\" bu sürümde henüz bulunmuyor.").arg(chosen->m_caption);
    }
    prompt::messageBox(QStringLiteral("Dikkat"), text, prompt::Icon::Warning);
}

// Choices nest: m_outer remembers the one running before, and the destructor puts it back. Objects
// must therefore end in reverse order of creation, as locals do. An inner choice has its own
// m_reported and can report again.
WindowRegistry::ChosenItem::ChosenItem(const QString &caption)
    : m_caption(caption), m_outer(WindowRegistry::instance().m_chosen)
{
    WindowRegistry::instance().m_chosen = this;
}

WindowRegistry::ChosenItem::~ChosenItem()
{
    WindowRegistry::instance().m_chosen = m_outer;
}

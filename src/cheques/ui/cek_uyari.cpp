// The alert window; see cek_uyari.h.
#include "cheques/ui/cek_uyari.h"

#include "cheques/alert_page.h"
#include "core/contracts/cari.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/frm_listelenen_iletiler.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The width stays the same while the height follows the page; the constructor and
// uyariSayfasiniKur both size the window with it.
constexpr int kWidth = 483;
const QString kNothingDue = QStringLiteral("\r\nBildirilecek bir uyarı yok.");

// Opens one of the two due lists for a given day. The day goes in through _dt before the window is
// brought forward, because DueChequeList reads its cheques for _dt while it is being shown; set
// later, the list would come up for the previous day.
void showDueList(const WindowKey<contracts::CekVadesiDolan> &key, const QDate &day)
{
    WindowRegistry &r = WindowRegistry::instance();
    contracts::CekVadesiDolan *list = r.autoCreated(key);
    if (!list) {
        r.reportNotAvailable(key);
        return;
    }
    list->_dt = day;
    WindowRegistry::bringForward(WindowRegistry::widgetOf(list));
}

} // namespace

Tcek_uyari_sistemi_uyari::Tcek_uyari_sistemi_uyari(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("cek_uyari_sistemi_uyari"));
    setWindowTitle(QStringLiteral("Uyarı Sistemi"));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("cerceve"));
    frame->setStyleSheet(QStringLiteral("#cerceve { border: 2px solid navy; }"));
    kayitx = new QLabel(QStringLiteral(".:: SONUÇ ::."), frame);
    kayitx->setObjectName(QStringLiteral("kayitx"));
    kapat = new QToolButton(frame);
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setText(QStringLiteral("X"));
    kapat->setFocusPolicy(Qt::NoFocus);
    alert_b = new QTextBrowser(frame);
    alert_b->setObjectName(QStringLiteral("alert_b"));
    // The browser would otherwise load a clicked link in place of the page. With this off it just
    // emits anchorClicked, and followLink decides what opens.
    alert_b->setOpenLinks(false);
    auto *title = new QHBoxLayout;
    title->addWidget(kayitx, 1);
    title->addWidget(kapat);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->setSpacing(0);
    inner->addLayout(title);
    inner->addWidget(alert_b, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    connect(kapat, &QToolButton::clicked, this, &QWidget::close);
    connect(alert_b, &QTextBrowser::anchorClicked, this, &Tcek_uyari_sistemi_uyari::followLink);
    new WindowKeys(this, F12Key::Closes);
    new WindowDrag(this, {this, frame, kayitx});
    // Room for the title row alone until a page is built; uyariSayfasiniKur adds the same 30 to
    // the page's height.
    setFixedSize(kWidth, 30);
}

// When no page comes back, the window is left as it was and the result is that of earlier builds:
// false until one has been completed, true from then on.
bool Tcek_uyari_sistemi_uyari::uyariSayfasiniKur(bool asked)
{
    busyWindow()->showCaption(QStringLiteral("UYARI SİSTEMİ UYGULANIYOR..."));
    const std::optional<alert_page::Page> page = alert_page::build();
    busyWindow()->hide();
    if (!page)
        return m_built;
    m_built = true;
    if (page->height > 0) {
        // The tooltip also stores the path: showEvent loads the file it names, so it has to be set
        // before show().
        alert_b->setToolTip(alert_page::pagePath());
        // A page 200 high gives a window of 483 by 230.
        setFixedSize(kWidth, page->height + 30);
        show();
    } else if (asked) {
        prompt::messageBox(windowTitle(), kNothingDue, prompt::Icon::Information);
    }
    return true;
}

void Tcek_uyari_sistemi_uyari::showEvent(QShowEvent *event)
{
    kayitx->setText(QStringLiteral("Bugün ") + formatDateTime(QStringLiteral("DD MMMM YYYY DDDD"), Clock::now()));
    // Read again even when the path is the same: the page was rewritten.
    alert_b->setSource(QUrl());
    alert_b->setSource(QUrl::fromLocalFile(alert_b->toolTip()));
    QWidget::showEvent(event);
}

// A link that linkOf cannot read is ignored. The others go by their target, each taking its day
// from the link.
void Tcek_uyari_sistemi_uyari::followLink(const QUrl &url)
{
    const std::optional<alert_page::Link> link = alert_page::linkOf(url.toString());
    if (!link)
        return;
    switch (link->target) {
    case alert_page::Link::Target::Notes: iletileri_goster_(link->date); break;
    case alert_page::Link::Target::CustomerDue: showDueList(keys::Tcek_vadesi_dolan_musteri, link->date); break;
    case alert_page::Link::Target::FirmDue: showDueList(keys::Tcek_vadesi_dolan_firma, link->date); break;
    case alert_page::Link::Target::TermRecords: {
        WindowRegistry &r = WindowRegistry::instance();
        contracts::Tcari_gruplu_rapor_vadeli *terms = r.autoCreated(keys::Tcari_gruplu_rapor_vadeli);
        if (!terms) {
            r.reportNotAvailable(keys::Tcari_gruplu_rapor_vadeli);
            return;
        }
        // The day, direction and kind are passed as arguments here, so the window can come forward
        // first, unlike in showDueList.
        WindowRegistry::bringForward(WindowRegistry::widgetOf(terms));
        terms->list_cr_vadeli(link->date, link->direction, link->kind);
        break;
    }
    }
}

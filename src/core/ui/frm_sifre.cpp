// The login window's layout, its slides, keys, menu and entry points. Every
// check and write goes through login.h and first_run.h.
#include "core/ui/frm_sifre.h"

#include "core/applog.h"
#include "core/builtin_files.h"
#include "core/company_maintenance.h"
#include "core/ui/company_maintenance_dialogs.h"
#include "core/first_run.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/frm_yeni_kasa_olustur.h"
#include "core/globals.h"
#include "core/ui/main_commands.h"
#include "core/ui/startup.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/db/statement.h"
#include "platform/launcher.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QBitmap>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QTableWidget>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Draws the login window and carries its clicks to the login, company and first-run functions.
// prepare, run at the first showing, reads the settings, colours and pictures and fills
// m_companies, which the grid mirrors row by row; the actions find their company through
// currentCompany. Three button groups share one clipped area, and slideTo swaps them by pixel
// steps, with m_shown naming the group at rest. The outcome is klnc_SDR, set true only by a
// successful logIn and read by the function registerLogin hands to the startup code. Positions
// here are window coordinates unless a group or panel is the parent.
constexpr int kShownLeft = 280;    // a group's first label in view
constexpr int kHiddenLeft = 457;   // a group's outline beyond the visible area
// Each label sits one pixel right of the group's edge, as over its outline.
constexpr int kLabelInset = 1;
// The groups slide inside an area that ends at kHiddenLeft, so that a group
// out of view is clipped away instead of showing over the picture.
constexpr int kAreaLeft = 270;
constexpr int kButtonHeight = 28;
// A step of 34 for a height of 28 leaves 6 pixels between buttons; the tops run 0, 34, 68 and so
// on.
constexpr int kButtonStep = 34;

const QString kDikkat = QStringLiteral("Dikkat");
const QString kNoCompany = QStringLiteral(
    "\r\nTANIMLI ŞİRKET YOK..\r\n\r\nŞirket işlemlerini kullanarak Yeni bir şirket tanımlayınız.");

// The maker's pages, by the main window's item that opens the same page.
void openPage(const char *item)
{
    AdresiAc(UreticiSayfasi(QString::fromLatin1(item)));
}

QString colourCss(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

// The log viewer: one read-only memo over a text file.
class Tsq_log_f : public QDialog {
public:
    explicit Tsq_log_f(const QString &file, QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("Tsq_log_f"));
        setWindowTitle(QStringLiteral("Log Gösterici"));
        auto *memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Memo1"));
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QFile f(file);
        // A file that cannot be opened leaves the memo empty.
        if (f.open(QIODevice::ReadOnly))
            memo->setPlainText(QString::fromUtf8(f.readAll()));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(memo);
        resize(640, 420);
    }
};

} // namespace

LabelButton::LabelButton(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void LabelButton::setColours(const QColor &outline, const QColor &text, const QColor &hover)
{
    m_outline = outline;
    m_text = text;
    m_hover = hover;
    applyLook();
}

void LabelButton::applyLook()
{
    // Bold type and the hover colour need both the pointer over the label and an enabled label, so
    // a button switched off under the pointer loses its highlight at once.
    const bool under = m_under && isEnabled();
    QFont f = font();
    f.setBold(under);
    setFont(f);
    const QColor colour = under ? m_hover : m_text;
    // A button the first-run panel switched off shows dimmed.
    QColor dimmed = m_text;
    // Alpha 110 of 255 lets the background show through, so the dimmed text suits any colour set.
    dimmed.setAlpha(110);
    QPalette p = palette();
    // Active and Inactive get the same colour, so the text does not change when the window loses
    // the focus. Disabled has to be set by itself, since a disabled label draws from that group.
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    p.setColor(QPalette::Disabled, QPalette::WindowText, dimmed);
    setPalette(p);
    update();
}

void LabelButton::changeEvent(QEvent *event)
{
    // Only a change of the enabled state redoes the look. applyLook itself sets the font and the
    // palette, which sends change events back here; reacting to those as well would recurse.
    if (event->type() == QEvent::EnabledChange)
        applyLook();
    QLabel::changeEvent(event);
}

void LabelButton::enterEvent(QEnterEvent *event)
{
    m_under = true;
    applyLook();
    QLabel::enterEvent(event);
}

void LabelButton::leaveEvent(QEvent *event)
{
    m_under = false;
    applyLook();
    QLabel::leaveEvent(event);
}

void LabelButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts on release and only inside the label, so pressing, dragging off and letting
    // go cancels it, as with an ordinary button.
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LabelButton::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_outline, 1));
    // A 1-pixel pen is centred on its path. Moving the path in by half a pixel keeps the whole
    // line inside the widget and on pixel centres; otherwise its outer half would be clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // QLabel opens its own painter on this widget in the call below, and Qt allows just one active
    // painter on a device at a time.
    painter.end();
    QLabel::paintEvent(event);
}

Tfrmsifre::Tfrmsifre(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsifre"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("NORVAN Zavided"));
    resize(560, 360);

    auto lineEdit = [this](const char *name, QRect where, bool secret) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(where);
        if (secret)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    // Each caption is also added to m_texts, the list applyColours walks; a label made another way
    // has to be added by hand, as lblInfo is.
    auto label = [this](const QString &text, QPoint at, QWidget *parent = nullptr) {
        auto *l = new QLabel(text, parent ? parent : this);
        l->move(at);
        m_texts << l;
        return l;
    };
    label(QStringLiteral("Kullanıcı Adı"), {22, 42});
    edtUname = lineEdit("edtUname", {22, 60, 230, 22}, false);
    label(QStringLiteral("Parola"), {22, 86});
    edtUPass = lineEdit("edtUPass", {22, 104, 230, 22}, true);
    // Lets the arrow keys change the company while the password is being typed; see eventFilter.
    edtUPass->installEventFilter(this);
    new WindowDrag(this, {this});
    new WindowKeys(this, [this] { cancel(); });
    for (QLineEdit *e : {edtUname, edtUPass}) {
        WindowKeys::keepEnterIn(e, "Enter in either field logs in");
        connect(e, &QLineEdit::returnPressed, this, &Tfrmsifre::logIn);
    }

    grid = new QTableWidget(0, 1, this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setGeometry(22, 134, 230, 150);
    grid->setHorizontalHeaderLabels({QStringLiteral("Şirket Adı")});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);

    pnlNav = new QWidget(this);
    pnlNav->setObjectName(QStringLiteral("pnlNav"));
    pnlNav->setGeometry(22, 288, 230, 24);
    auto *back = new QPushButton(QStringLiteral("◄"), pnlNav);
    back->setObjectName(QStringLiteral("btnNavGeri"));
    back->setGeometry(0, 0, 40, 24);
    auto *forward = new QPushButton(QStringLiteral("►"), pnlNav);
    forward->setObjectName(QStringLiteral("btnNavIleri"));
    forward->setGeometry(190, 0, 40, 24);
    // Enter in the fields logs in; a default arrow would also move the company.
    for (QPushButton *arrow : {back, forward})
        arrow->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, &Tfrmsifre::navigateBack);
    connect(forward, &QPushButton::clicked, this, &Tfrmsifre::navigateForward);
    pnlNav->hide();

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(22, 316, 300, 36);
    m_texts << lblInfo;

    auto *groupArea = new QWidget(this);
    groupArea->setObjectName(QStringLiteral("pnlGruplar"));
    // The area is 457 - 270 = 187 wide and 7 * 34 = 238 high, room for seven button rows. Child
    // widgets are clipped to it, which is what hides a group at rest.
    groupArea->setGeometry(kAreaLeft, 40, kHiddenLeft - kAreaLeft, 7 * kButtonStep);
    auto group = [groupArea](const char *name) {
        auto *g = new QWidget(groupArea);
        g->setObjectName(QString::fromLatin1(name));
        // The three groups start at the same place, x = 187 inside the area, exactly at its right
        // edge and so out of view. A group is never hidden with hide(), so its position alone
        // decides whether it shows.
        g->setGeometry(kHiddenLeft - kAreaLeft, 0, 170, 7 * kButtonStep);
        return g;
    };
    grpMain = group("grpMain");
    grpCompany = group("grpCompany");
    grpOther = group("grpOther");

    // top is raised inside each later call, before the button is placed, so the order of these
    // statements is the order of the buttons on screen.
    int top = 0;
    connect(addButton(grpMain, "btnGiris", QStringLiteral("GİRİŞ"), top), &LabelButton::clicked, this,
            &Tfrmsifre::logIn);
    connect(addButton(grpMain, "btnVazgec", QStringLiteral("VAZGEÇ"), top += kButtonStep),
            &LabelButton::clicked, this, &Tfrmsifre::cancel);
    connect(addButton(grpMain, "btnSirketIslemleri", QStringLiteral("ŞİRKET İŞLEMLERİ"), top += kButtonStep),
            &LabelButton::clicked, this, [this] { slideTo(grpCompany); });
    connect(addButton(grpMain, "btnKullaniciIslemleri", QStringLiteral("KULLANICI İŞLEMLERİ"),
                      top += kButtonStep),
            &LabelButton::clicked, this, [this] { startProgram(QStringLiteral("Meltu.exe"), {}); });
    connect(addButton(grpMain, "btnDigerIslemler", QStringLiteral("DİĞER İŞLEMLER"), top += kButtonStep),
            &LabelButton::clicked, this, [this] { slideTo(grpOther); });
    connect(addButton(grpMain, "btnHakkinda", QStringLiteral("HAKKINDA"), top += kButtonStep),
            &LabelButton::clicked, this, [this] {
                startProgram(QStringLiteral("Sarvo.exe"),
                             {QFileInfo(QCoreApplication::applicationFilePath()).fileName()});
            });

    top = 0;
    connect(addButton(grpCompany, "btnGeriDon1", QStringLiteral("<< GERİYE DÖN"), top), &LabelButton::clicked,
            this, [this] { slideTo(grpMain); });
    connect(addButton(grpCompany, "btnYeniSirket", QStringLiteral("YENİ ŞİRKET"), top += kButtonStep),
            &LabelButton::clicked, this, &Tfrmsifre::newCompany);
    connect(addButton(grpCompany, "btnSirketIsimDegistir", QStringLiteral("ŞİRKET İSİM DEĞİŞTİR"),
                      top += kButtonStep),
            &LabelButton::clicked, this, &Tfrmsifre::renameCompany);
    connect(addButton(grpCompany, "btnSirketSil", QStringLiteral("ŞİRKET SİL"), top += kButtonStep),
            &LabelButton::clicked, this, &Tfrmsifre::deleteCompany);

    top = 0;
    connect(addButton(grpOther, "btnGeriDon2", QStringLiteral("<< GERİYE DÖN"), top), &LabelButton::clicked,
            this, [this] { slideTo(grpMain); });
    connect(addButton(grpOther, "btnYedekle", QStringLiteral("YEDEKLE"), top += kButtonStep),
            &LabelButton::clicked, this, &Tfrmsifre::backupCompany);
    connect(addButton(grpOther, "btnTabloBakimi", QStringLiteral("TABLO BAKIMI"), top += kButtonStep),
            &LabelButton::clicked, this, &Tfrmsifre::maintainTables);
    connect(addButton(grpOther, "btnKopyaOlustur", QStringLiteral("KOPYA OLUŞTUR"), top += kButtonStep),
            &LabelButton::clicked, this, &Tfrmsifre::copyProgramFolder);
    connect(addButton(grpOther, "btnAyarlar", QStringLiteral("AYARLAR"), top += kButtonStep),
            &LabelButton::clicked, this, [this] {
                Tkasa_diger_ayarlar dialog(this);
                dialog.exec();
            });

    // Puts the main group in view without a slide: x = 280 - 270 - 1 = 9 in the area, which brings
    // its labels to 270 + 9 + 1 = 280 in the window.
    grpMain->move(kShownLeft - kAreaLeft - kLabelInset, grpMain->y());
    m_shown = grpMain;

    auto small = [this](const char *name, const QString &text, int left, const QString &tip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 6, 22, 20);
        b->setToolTip(tip);
        // An auto-default button would answer Enter inside a dialog, and Enter belongs to the
        // login fields.
        b->setAutoDefault(false);
        return b;
    };
    // No window of the program shows web pages: the contact and live-help
    // pages open in the browser, as from the main window.
    auto contact = [](bool iMSN) { openPage(iMSN ? "Onlineyardm1" : "BirsteimnerimSorunumvar1"); };
    connect(small("btnSurum", QStringLiteral("i"), 456, QStringLiteral("Sürüm Yenilikleri")),
            &QPushButton::clicked, this, [] { openPage("SrmYenilikleri1"); });
    connect(small("btnIletisim", QStringLiteral("?"), 480, QStringLiteral("Bir Sorum/Sorunum/İsteğim var")),
            &QPushButton::clicked, this, [contact] { contact(false); });
    connect(small("btnKucult", QStringLiteral("_"), 504, QString()), &QPushButton::clicked, this,
            &QWidget::showMinimized);
    connect(small("btnKapat", QStringLiteral("X"), 528, QString()), &QPushButton::clicked, this,
            &Tfrmsifre::cancel);

    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addAction(QStringLiteral("Şirket Adı Değiştir"), this, &Tfrmsifre::renameCompany);
    popup->addAction(QStringLiteral("Şirket Yedekle"), this, &Tfrmsifre::backupCompany);
    popup->addAction(QStringLiteral("Özel SMS Gönder"), this, [] { RunSendSms(QString()); });
    popup->addAction(QStringLiteral("Sürüm Yenilikleri"), this,
                     [] { openPage("SrmYenilikleri1"); });
    popup->addAction(QStringLiteral("Yazılımın Network (ağ) ortamında kullanımı?"), this,
                     [] { openPage("s1"); });
    popup->addAction(QStringLiteral("LOG Göster"), this, &Tfrmsifre::showLog);
    popup->addAction(QStringLiteral("Bir Sorum/Sorunum/İsteğim var"), this, [contact] { contact(false); });
    popup->addAction(QStringLiteral("Online Yardım"), this, [contact] { contact(true); });
    popup->addAction(QStringLiteral("Uzak Masa Üstü bağlantı Programı"), this,
                     [] { openPage("Tembrik1"); });
    popup->addAction(QStringLiteral("Çıkış"), this, &Tfrmsifre::cancel);

    // The first-run panel.
    qpnl1 = new QFrame(this);
    qpnl1->setObjectName(QStringLiteral("qpnl1"));
    qpnl1->setFrameShape(QFrame::StyledPanel);
    qpnl1->setAutoFillBackground(true);
    qpnl1->setGeometry(22, 38, 250, 318);
    // The two opening lines wrap: the panel is narrower than they are.
    auto *opening = label(QStringLiteral("Hiçbir Kullanıcı ve Şirket Tanımlanmamış.\n"
                                         "Başlangıç için Şirket ve Kullanıcı oluşturulacak."),
                          {6, 4}, qpnl1);
    opening->setWordWrap(true);
    opening->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // 238 fits the panel's 250 with 6 pixels on both sides; the height ends at 4 + 64 = 68, just
    // above the next caption at 72.
    opening->setFixedSize(238, 64);
    // Moves everything below the opening text down together. If that text needs more room, this
    // value and the panel's height are the ones to change.
    constexpr int dy = 30;
    label(QStringLiteral("Yeni Şirket Oluştur"), {6, 42 + dy}, qpnl1);
    label(QStringLiteral("Yönetici Kullanıcı Bilgileri"), {6, 122 + dy}, qpnl1);
    // The offset is added to top inside, so callers pass the unshifted row. For qsno, 62 becomes
    // 92 for the field and 95 for its caption, 3 lower to line up with the text in the box.
    auto field = [this, &label](const char *name, const QString &caption, int top, int max, bool secret) {
        top += dy;
        label(caption, {6, top + 3}, qpnl1);
        auto *e = new QLineEdit(qpnl1);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(100, top, 140, 22);
        e->setMaxLength(max);
        if (secret)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    // The fields are created from top to bottom because Qt's default tab order follows creation.
    qsno = field("qsno", QStringLiteral("Şirket No"), 62, 10, false);
    qsadi = field("qsadi", QStringLiteral("Şirket Adı"), 90, 30, false);
    qkadi = field("qkadi", QStringLiteral("Kullanıcı Adı"), 142, 25, false);
    // 32767 is QLineEdit's own default length, so the two password boxes have no limit of their
    // own, unlike the fields above.
    qparola = field("qparola", QStringLiteral("Parola"), 170, 32767, true);
    qparola2 = field("qparola2", QStringLiteral("Parola Onayla"), 198, 32767, true);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), qpnl1);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setGeometry(60, 236 + dy, 80, 26);
    btnTamam->setAutoDefault(false);
    btnPanelVazgec = new QPushButton(QStringLiteral("Vazgeç"), qpnl1);
    btnPanelVazgec->setObjectName(QStringLiteral("btnPanelVazgec"));
    btnPanelVazgec->setGeometry(150, 236 + dy, 80, 26);
    btnPanelVazgec->setAutoDefault(false);
    lblBekle = label(QStringLiteral("Lütfen bekleyin..."), {6, 266 + dy}, qpnl1);
    lblBekle->setObjectName(QStringLiteral("lblBekle"));
    lblBekle->hide();
    connect(btnTamam, &QPushButton::clicked, this, &Tfrmsifre::firstRun);
    // The panel's other fields walk on with Enter.
    WindowKeys::keepEnterIn(qparola2, "Enter in the last field makes the company");
    connect(qparola2, &QLineEdit::returnPressed, this, &Tfrmsifre::firstRun);
    connect(btnPanelVazgec, &QPushButton::clicked, this, &Tfrmsifre::cancel);
    // Stays hidden until prepare finds neither a user nor a company.
    qpnl1->hide();
}

Tfrmsifre::~Tfrmsifre() = default;

// Adds the label to m_buttons as well, from which applyColours gives it its colours; a button made
// without this method would miss them.
LabelButton *Tfrmsifre::addButton(QWidget *group, const char *objectName, const QString &text, int top)
{
    auto *b = new LabelButton(text, group);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setGeometry(kLabelInset, top, 160, kButtonHeight);
    m_buttons << b;
    return b;
}

void Tfrmsifre::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events can come more than once, for example when a minimised window is restored; the
    // preparation must run only at the first.
    if (!m_prepared)
        prepare();
}

// The order of the steps matters: the colours are read before they are applied, the work tables
// and the settings file are written before the root tables are checked, and the company list is
// read last, after the wait window has gone.
void Tfrmsifre::prepare()
{
    if (m_prepared)
        return;
    // Set before the work rather than after it, so that a show event arriving during the
    // preparation does not start it again.
    m_prepared = true;
    login::CheckEngine();
    lblInfo->setText(QStringLiteral("NORVAN Zavided v3.4.9.0\r\nGüncelleme: 14-03-2016"));
    const login::ShowSettings settings = login::ReadShowSettings();
    m_colours = settings.colours;
    if (!settings.lastUser.isEmpty())
        edtUname->setText(settings.lastUser);
    applyColours();

    Tislem_yapiliyordurlan2 *wait = busyWindow();
    wait->showCaption(QStringLiteral("Arabirim oluşturuluyor lütfen bekleyin..."));

    // The window takes its picture's shape: pure white is cut away.
    const QImage shape(AppDir + QStringLiteral("interface/rx.BMP"));
    // Without the shape picture the window stays a plain rectangle of the size set in the
    // constructor. The background picture below is optional in the same way.
    if (!shape.isNull()) {
        setFixedSize(shape.size());
        setMask(QRegion(QBitmap::fromImage(shape.createMaskFromColor(0xFFFFFFFF, Qt::MaskInColor))));
    }
    const QPixmap background(AppDir + QStringLiteral("interface/R1.bmp"));
    if (!background.isNull()) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, background);
        setPalette(p);
        setAutoFillBackground(true);
    }

    wait->showCaption(QStringLiteral("Kullanıcı tabloları açılıyor..."));
    klnc_SDR = false;
    (edtUname->text().isEmpty() ? edtUname : edtUPass)->setFocus();

    login::WriteLoginWorkTables();
    login::WriteDefaultSettingsFile();
    const QString report = login::RootTableReport();
    // A report ends the preparation here, before the company list is read and before the first-run
    // panel could be offered. The wait window is hidden first so that it does not stand beside the
    // error.
    if (!report.isEmpty()) {
        wait->hide();
        prompt::showError(QStringLiteral("FLErr"), report);
        return;
    }
    // -1 means not counted. If the list cannot be read the value stays -1, so a read failure is
    // not taken for a program without users.
    int users = -1;
    // A read error shows once the wait window has gone.
    wait->hide();
    if (reopenList())
        users = login::UserCount();
    // Both conditions are needed: with a user but no company, or a company but no user, the
    // ordinary window stays in use.
    if (users == 0 && m_companies.isEmpty())
        showFirstRunPanel(true);
}

// Uses m_colours, so it must run after the settings are read. It reaches the widgets through
// m_buttons and m_texts, and those must be complete by then.
void Tfrmsifre::applyColours()
{
    for (LabelButton *b : std::as_const(m_buttons))
        b->setColours(m_colours.outline, m_colours.text, m_colours.hoverText);
    const QString css = QStringLiteral("color: %1; background-color: %2;")
                            .arg(colourCss(m_colours.gridText), colourCss(m_colours.gridBack));
    // The selector limits the colours to the table itself. Bare declarations, as used for the two
    // line edits, would spread to the child widgets too, the header among them.
    grid->setStyleSheet(QStringLiteral("QTableWidget { %1 }").arg(css));
    edtUname->setStyleSheet(css);
    edtUPass->setStyleSheet(css);
    // The panel paints a plain colour of its own; the window's picture
    // would otherwise be drawn again from the panel's corner.
    QPalette panel = qpnl1->palette();
    panel.setBrush(QPalette::Window, m_colours.gridBack.darker(160));
    panel.setColor(QPalette::WindowText, m_colours.text);
    qpnl1->setPalette(panel);
    // The captions sit on the dark picture or the panel: they take the
    // buttons' text colour, whatever the theme's style sheet says of labels.
    const QString text = QStringLiteral("QLabel { color: %1; background: transparent; }")
                             .arg(colourCss(m_colours.text));
    for (QLabel *l : std::as_const(m_texts))
        l->setStyleSheet(text);
}

// Keeps one rule the other methods lean on: grid row i shows m_companies[i]. It has to run after
// anything that may change the companies, and it replaces the list, so pointers into m_companies
// do not outlive it.
bool Tfrmsifre::reopenList()
{
    m_listOpen = login::ReadCompanies(m_companies);
    // Dropping to zero rows first removes the old items, the selection and the current row.
    grid->setRowCount(0);
    // After a failed read the list is emptied, so no partial or old companies remain to be chosen,
    // and the grid comes out empty too.
    if (!m_listOpen)
        m_companies.clear();
    grid->setRowCount(m_companies.size());
    for (int i = 0; i < m_companies.size(); ++i)
        grid->setItem(i, 0, new QTableWidgetItem(m_companies[i].ad));
    if (!m_companies.isEmpty())
        setCurrentCompany(0);
    pnlNav->setVisible(login::NavigationShown(m_companies.size()));
    return m_listOpen;
}

// Returns -1 only for an empty list. Otherwise the result is a valid index: a grid without a
// current row reports -1, which is raised to 0, so the first company counts as chosen.
int Tfrmsifre::currentCompany() const
{
    return m_companies.isEmpty() ? -1 : qBound(0, grid->currentRow(), int(m_companies.size()) - 1);
}

// A row outside the list is ignored, so callers may step past either end without checking.
void Tfrmsifre::setCurrentCompany(int row)
{
    if (row >= 0 && row < m_companies.size())
        grid->setCurrentCell(row, 0);
}

void Tfrmsifre::navigateBack()
{
    setCurrentCompany(login::NavigationBack(currentCompany(), m_companies.size()));
}

void Tfrmsifre::navigateForward()
{
    setCurrentCompany(login::NavigationForward(currentCompany(), m_companies.size()));
}

void Tfrmsifre::logIn()
{
    // While the first-run panel is up there is nobody to log in, so the call does nothing.
    if (qpnl1->isVisible())
        return;
    QString name = edtUname->text();
    const int row = currentCompany();
    // Null when the list is empty; LogIn is still called, and it decides what that means. The
    // pointer goes into m_companies and is used only for this call.
    const login::Company *chosen = row >= 0 ? &m_companies[row] : nullptr;
    const login::Outcome outcome = login::LogIn(name, edtUPass->text(), m_listOpen, chosen);
    // The box is filled again from name after the call, so it shows the name in the form LogIn
    // leaves it.
    edtUname->setText(name);
    if (outcome == login::Outcome::EmptyName)
        edtUname->setFocus();
    // The password typed again at once replaces the refused one.
    if (outcome == login::Outcome::WrongUser)
        edtUPass->selectAll();
    // Any outcome but LoggedIn keeps the window open for another try, with klnc_SDR unchanged.
    if (outcome != login::Outcome::LoggedIn)
        return;
    // The only place that sets this to true. It must come before accept(), because the caller
    // reads it once exec() returns.
    klnc_SDR = true;
    accept();
}

// Clears the flag before closing. The cancel buttons, the X button, the menu's last item and the
// window keys all end here.
void Tfrmsifre::cancel()
{
    klnc_SDR = false;
    reject();
}

// Works both ways: true covers the fields with the panel and switches off what lies around it,
// false undoes that. Only the main group's buttons are touched; the other two groups are reached
// through those buttons, so they are out of reach as well.
void Tfrmsifre::showFirstRunPanel(bool shown)
{
    qpnl1->setVisible(shown);
    // Raised above the fields and the grid, which fill the same part of the window.
    if (shown)
        qpnl1->raise();
    const QList<LabelButton *> mainButtons = grpMain->findChildren<LabelButton *>();
    for (LabelButton *b : mainButtons) {
        // The button is recognised by its object name, so renaming btnHakkinda in the constructor
        // would switch it off with the others.
        if (b->objectName() != QLatin1String("btnHakkinda"))
            b->setEnabled(!shown);
    }
    edtUname->setEnabled(!shown);
    edtUPass->setEnabled(!shown);
    grid->setEnabled(!shown);
    if (shown)
        qsno->setFocus();
}

void Tfrmsifre::setPanelBusy(bool busy)
{
    lblBekle->setVisible(busy);
    for (QWidget *w : std::initializer_list<QWidget *>{btnTamam, btnPanelVazgec, qsno, qsadi, qkadi, qparola,
                                                       qparola2})
        w->setEnabled(!busy);
    // repaint() draws at once. An ordinary update would wait for the event loop, which does not
    // run while the company is being made in the same thread.
    if (busy)
        lblBekle->repaint();
}

// Hands the five fields to first_run::Run and acts on its answer. If it is not done, the panel
// stays open with the focus where the result points; if done, the panel gives way to the ordinary
// login with the new company in the list.
void Tfrmsifre::firstRun()
{
    // Filled by position and all five are text, so a change in the order of the fields would still
    // compile and mix the values up.
    first_run::Input in{qsno->text(), qsadi->text(), qkadi->text(), qparola->text(), qparola2->text()};
    const first_run::Result r = first_run::Run(in, [this](bool busy) { setPanelBusy(busy); });
    // Shown even after a failure, so the user sees the values as Run left them.
    qsno->setText(in.sno);
    qsadi->setText(in.sadi);
    qkadi->setText(in.kadi);
    if (!r.done) {
        if (r.clearPasswords) {
            qparola->clear();
            qparola2->clear();
        }
        switch (r.focus) {
        case first_run::Focus::Sno: qsno->setFocus(); break;
        case first_run::Focus::Sadi: qsadi->setFocus(); break;
        case first_run::Focus::Kadi: qkadi->setFocus(); break;
        case first_run::Focus::Parola: qparola->setFocus(); break;
        case first_run::Focus::None: break;
        }
        return;
    }
    // Comes first because it enables the login fields again; setFocus below would have no effect
    // on a disabled box.
    showFirstRunPanel(false);
    reopenList();
    // Only the name is carried over: the new user types the password once more to log in.
    edtUname->setText(in.kadi);
    edtUPass->setFocus();
}

// The window coordinate of a group's labels, the measure kShownLeft and kHiddenLeft are compared
// with. A group at x = 9 in the area gives 270 + 9 + 1 = 280.
int Tfrmsifre::groupLeft(const QWidget *group) const
{
    return group->mapTo(this, QPoint(kLabelInset, 0)).x();
}

// Moves the shown group out to the right, then brings the target in along the same path, one pixel
// per step. Asking for the group already in view does nothing.
void Tfrmsifre::slideTo(QWidget *target)
{
    if (!m_shown || target == m_shown)
        return;
    QWidget *leaving = m_shown;
    m_shown = nullptr;  // a click during the slide starts no second slide
    // From 280 the loop runs until the label stands at 458, one past kHiddenLeft: 178 steps. The
    // group is then back at x = 187 in the area, exactly where the constructor puts a hidden
    // group.
    while (groupLeft(leaving) <= kHiddenLeft) {
        leaving->move(leaving->x() + 1, leaving->y());
        // Lets each step be painted. Clicks are delivered here as well, which is why m_shown is
        // null for the whole slide.
        QCoreApplication::processEvents();
    }
    target->raise();
    // The same 178 steps back, from 458 to 280.
    while (groupLeft(target) > kShownLeft) {
        target->move(target->x() - 1, target->y());
        QCoreApplication::processEvents();
    }
    // Set last: from here on the next slide may start.
    m_shown = target;
}

// The shared entry check of the company actions. With needRows false an empty list passes, which
// newCompany needs, since the first company is made from an empty list. Each refusal shows its own
// message, so callers simply return.
bool Tfrmsifre::needList(bool needRows)
{
    if (!m_listOpen) {
        prompt::messageBox(QStringLiteral("UYARI"), QStringLiteral("\r\nTanımlı Şirketler tablosu kapalı !"),
                           prompt::Icon::Warning);
        return false;
    }
    if (needRows && m_companies.isEmpty()) {
        prompt::messageBox(kDikkat, kNoCompany, prompt::Icon::Warning);
        return false;
    }
    return true;
}

// Gives the current company, or null after telling the user that its folder cannot be used. The
// list must not be empty, since currentCompany() would then give -1 as the index; callers check
// that first. The pointer leads into m_companies and holds until reopenList replaces the list.
const login::Company *Tfrmsifre::chosenFolder()
{
    const login::Company &c = m_companies[currentCompany()];
    // A code that is not a whole number never becomes a path to work on.
    if (login::IsCompanyCode(c.kod))
        return &c;
    prompt::messageBox(kDikkat, QStringLiteral("\r\nDizin bulunamadı !\r\n") + DbDir + c.kod,
                       prompt::Icon::Warning);
    return nullptr;
}

void Tfrmsifre::newCompany()
{
    if (!needList(false))
        return;
    {
        // The inner block destroys the dialog before the list is read again below.
        Tyeni_kasa_olustur dialog(this);
        dialog.exec();
    }
    // Runs whether the dialog was confirmed or cancelled; an unchanged table only gives the same
    // list again.
    reopenList();
}

void Tfrmsifre::renameCompany()
{
    if (!needList(true))
        return;
    // A copy, so the values handed to the dialog do not depend on the list.
    const login::Company c = m_companies[currentCompany()];
    {
        Tkasa_isim_degistir dialog(this);
        dialog.tkasano = c.kod;
        dialog.setCompanyName(c.ad);
        dialog.exec();
    }
    reopenList();
}

void Tfrmsifre::deleteCompany()
{
    if (!needList(true))
        return;
    const login::Company *c = chosenFolder();
    QString adminName, adminDigest;
    // The test of c comes first, so the administrator's record is not looked up when the company's
    // folder was refused.
    if (!c || !GetAdminInf(adminName, adminDigest))
        return;
    {
        Tkasa_kasasil dialog(this);
        dialog.tkasano = c->kod;
        dialog.tadminname = adminName;
        // This is the digest from GetAdminInf, not a readable password.
        dialog.tadminpass = adminDigest;
        dialog.SilinecekSirket->setText(c->ad);
        dialog.exec();
    }
    reopenList();
}

// Unlike the actions that make, rename or delete a company, this one does not read the list again
// afterwards.
void Tfrmsifre::maintainTables()
{
    if (!needList(true))
        return;
    const login::Company *c = chosenFolder();
    if (!c)
        return;
    Tkasa_bakim_yap dialog(this);
    dialog.tkasano = c->kod;
    dialog.setCompanyName(c->ad);
    dialog.exec();
}

void Tfrmsifre::backupCompany()
{
    // The list is also empty after a failed read, so this one test covers both cases that needList
    // tells apart, with a single message.
    if (m_companies.isEmpty()) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nTanımlı şirket yok !"), prompt::Icon::Warning);
        return;
    }
    if (const login::Company *c = chosenFolder())
        SirketYedekle(c->kod);
}

void Tfrmsifre::copyProgramFolder()
{
    QString source = AppDir;
    // Drops the closing slash, so "D:/Prog/" becomes "D:/Prog". The length test leaves a lone "/"
    // as it is, which would otherwise become an empty path.
    if (source.size() >= 3 && source.endsWith(QLatin1Char('/')))
        source.chop(1);
    const QString target = prompt::folder(QStringLiteral("Yedekleme yapılacak dizini belirleyin"));
    // An empty answer from the folder prompt means nothing was chosen, and nothing is copied.
    if (!target.isEmpty())
        CopyProgramFolderWithProgress(source, target);
}

void Tfrmsifre::startProgram(const QString &file, const QStringList &args)
{
    launchProgram(AppDir, file, args);
}

// The viewer does not open the chosen log itself. ReadAppLog turns it into lines, these are
// written to tlog.txt in the program folder, and the viewer shows that copy; each call overwrites
// the copy before it.
void Tfrmsifre::showLog()
{
    const QString logs = AppDir + QStringLiteral("AppLogs");
    const QString file = prompt::openFile(QStringLiteral("LOG Göster"),
                                          QFileInfo(logs).isDir() ? logs : QString(),
                                          QStringLiteral("Log File (*.log)"));
    if (file.isEmpty())
        return;
    QStringList lines;
    ReadAppLog(lines, file);
    const QString out = AppDir + QStringLiteral("tlog.txt");
    QFile f(out);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    // Closed before the viewer is built, because the viewer reads the same file in its constructor
    // and needs the buffered text on disk.
    f.close();
    Tsq_log_f viewer(out, this);
    viewer.setWindowModality(Qt::ApplicationModal);
    viewer.exec();
}

bool Tfrmsifre::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtUPass && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Stepping past an end is harmless: at row 0, Up asks for -1, and setCurrentCompany
            // ignores it.
            if (!m_companies.isEmpty())
                setCurrentCompany(currentCompany() + (key == Qt::Key_Up ? -1 : 1));
            // The arrow is consumed even with an empty list; other keys go on to the password box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrmsifre::contextMenuEvent(QContextMenuEvent *event)
{
    // popup() returns at once and the menu's actions run later, so nothing may be placed after it
    // that expects a choice to have been made.
    popup->popup(event->globalPos());
}

// Hands the startup code a function instead of a window. A new Tfrmsifre is built each time that
// function runs and is gone when it returns, so no typed password stays behind in its fields. The
// answer is klnc_SDR, not the result of exec().
void registerLogin()
{
    startup::setLoginWindow([] {
        Tfrmsifre window;
        window.exec();
        return window.klnc_SDR;
    });
}

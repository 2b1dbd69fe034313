// The account card editor; see frm_cari_krt.h.
#include "accounts/ui/frm_cari_krt.h"

#include "accounts/account_balance.h"
#include "accounts/account_cards.h"
#include "accounts/card_picture.h"
#include "accounts/ui/card_links.h"
#include "core/builtin_files.h"
#include "core/contracts/fatura.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlhelpers.h"
#include "core/ui/frm_musteri_grup_tanimlari3.h"
#include "core/ui/frm_tanimlar.h"
#include "core/window_registry.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDikkat = QStringLiteral("Dikkat");
const QString kContactPage = QStringLiteral("İletişim Bilgileri");
const QString kTradePage = QStringLiteral("Ticari Bilgiler ve Açıklamalar");

WindowRegistry &reg()
{
    return WindowRegistry::instance();
}

struct Box {
    const char *column;
    const char *caption;
    int maxLength;
};

// The boxes of the two pages in the order the Enter key walks them.
const Box kContactBoxes[] = {
    {"ADRES1", "Adres", 50},         {"ADRES2", "", 50},           {"SEMT", "Semt", 30},
    {"IL", "İl", 30},                {"ILCE", "İlçe", 30},         {"ULKE", "Ülke", 30},
    {"POSTAKODU", "Posta Kodu", 15}, {"TEL1", "Telefon No", 15},   {"TEL2", "Telefon No", 15},
    {"FAKS", "Faks No", 15},         {"GSM", "GSM", 15},           {"IADI_SOYADI", "Adı, Soyadı", 30},
    {"IUNVAN", "Ünvanı", 30},        {"EPOSTA", "E-Posta", 35},    {"WWW", "Web Adresi", 40},
    {"OZELKOD1", "Özel Kod 1", 20},  {"OZELKOD2", "Özel Kod 2", 20},
};
const Box kTradeBoxes[] = {
    {"VERGI_NO", "Vergi Numarası", 15}, {"VERGI_DR", "Vergi Dairesi", 15}, {"BANKA1_AD", "Banka Adı", 15},
    {"BANKA1_SB", "Şube Adı", 15},      {"BANKA1_HES", "Hesap No", 27},    {"BANKA2_AD", "Banka Adı", 15},
    {"BANKA2_SB", "Şube Adı", 15},      {"BANKA2_HES", "Hesap No", 27},    {"ACIKLAMA1", "Açıklama ve Notlar", 50},
    {"ACIKLAMA2", "", 50},
};

// A page scrolls rather than making the card taller than a 768-pixel screen.
QWidget *page(CardBoxes &boxes, const Box *first, const Box *last)
{
    auto *w = new QWidget;
    auto *form = new QFormLayout(w);
    for (const Box *b = first; b != last; ++b)
        form->addRow(QString::fromUtf8(b->caption), boxes.add(QLatin1String(b->column), b->maxLength));
    auto *scroll = new QScrollArea;
    scroll->setWidget(w);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

} // namespace

Tcari_krt::Tcari_krt(QWidget *parent) : QWidget(parent), boxes(this)
{
    setObjectName(QStringLiteral("cari_krt"));
    setWindowTitle(QStringLiteral("#Cari"));

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    auto tool = [this, toolbar](const QString &name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        toolbar->addWidget(b);
        return b;
    };
    ToolButton1 = tool(QStringLiteral("ToolButton1"), QStringLiteral("Yeni"), QStringLiteral("Yeni Cari Kartı (F5)"));
    MBtn1 = tool(QStringLiteral("MBtn1"), QStringLiteral("Kaydet"), QStringLiteral("Kaydet (F2)"));
    ToolButton3 = tool(QStringLiteral("ToolButton3"), QStringLiteral("İptal"), QStringLiteral("Değişiklikleri iptal et"));
    ToolButton4 = tool(QStringLiteral("ToolButton4"), QStringLiteral("Cari Sil"), QStringLiteral("Cari Kartını Sil"));
    Cikis = tool(QStringLiteral("Cikis"), QStringLiteral("Çıkış"), QStringLiteral("Çıkış (F12)"));

    KART_DRM = new QComboBox(this);
    KART_DRM->setObjectName(QStringLiteral("KART_DRM"));
    KART_DRM->addItems({QStringLiteral("Kullanımda"), QStringLiteral("Kullanım dışı")});
    KART_TRH = new QLabel(this);
    KART_TRH->setObjectName(QStringLiteral("KART_TRH"));
    auto *basics = new QGroupBox(QStringLiteral("Kart Temel Bilgileri"), this);
    auto *basicForm = new QFormLayout(basics);
    basicForm->addRow(QStringLiteral("Cari Numarası"), boxes.code());
    basicForm->addRow(QStringLiteral("Cari Ünvanı"), boxes.title());
    basicForm->addRow(QStringLiteral("Cari Grubu"), boxes.groups());
    basicForm->addRow(QStringLiteral("Cari Kart Durumu"), KART_DRM);
    basicForm->addRow(QStringLiteral("Kart Kayıt Tarihi"), KART_TRH);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(page(boxes, std::begin(kContactBoxes), std::end(kContactBoxes)),
                         QStringLiteral("İletişim Bilgileri"));
    PageControl1->addTab(page(boxes, std::begin(kTradeBoxes), std::end(kTradeBoxes)),
                         QStringLiteral("Ticari Bilgiler ve Açıklamalar [F9]"));

    // "Cari Hareket": the insert right enables the two new-movement items
    // at each show; F6, F7 and F3 run whatever the items say.
    btnCariHareket = new QToolButton(this);
    btnCariHareket->setObjectName(QStringLiteral("btnCariHareket"));
    btnCariHareket->setText(QStringLiteral("Cari Hareket"));
    btnCariHareket->setPopupMode(QToolButton::InstantPopup);
    auto *links = new QMenu(btnCariHareket);
    // The item and its key bear one name, so that the rights table reaches both.
    auto link = [this, links](const char *name, const QString &text, void (Tcari_krt::*run)(),
                              Qt::Key key = Qt::Key_unknown) {
        QAction *a = links->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, run);
        if (key != Qt::Key_unknown) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);  // the window's own shortcut below runs it
            auto *shortcut = new QShortcut(key, this);
            shortcut->setObjectName(QLatin1String(name));
            connect(shortcut, &QShortcut::activated, this, run);
        }
    };
    link("actYeniHareket", QStringLiteral("Yeni Hareket"), &Tcari_krt::yeniHareket, Qt::Key_F6);
    link("actYeniVadeli", QStringLiteral("Yeni Vadeli Hareket"), &Tcari_krt::yeniVadeliHareket, Qt::Key_F7);
    link("actYeniFatura", QStringLiteral("Yeni Fatura"), &Tcari_krt::yeniFatura);
    link("actCariHareketleri", QStringLiteral("Cari Hareketleri"), &Tcari_krt::cariHareketleri, Qt::Key_F3);
    link("actCariFaturalari", QStringLiteral("Cari Faturaları"), &Tcari_krt::cariFaturalari);
    link("actCariVadeli", QStringLiteral("Cari Vadeli Hareketler"), &Tcari_krt::cariVadeliHareketler);
    btnCariHareket->setMenu(links);
    toolbar->addWidget(btnCariHareket);

    // The picture, its three buttons and the GSM button.
    Resim = new QLabel(this);
    Resim->setObjectName(QStringLiteral("Resim"));
    Resim->setFixedSize(147, 139);
    Resim->setScaledContents(true);
    Resim->setFrameShape(QFrame::Box);
    Resim->installEventFilter(this);
    auto pictureButton = [this](const QString &name, const QString &text, const QString &hint, void (Tcari_krt::*run)()) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, run);
        return b;
    };
    auto *pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(pictureButton(QStringLiteral("btnResimSec"), QStringLiteral("..."),
                                            QStringLiteral("Resim seç..."), &Tcari_krt::resimSec));
    pictureButtons->addWidget(pictureButton(QStringLiteral("btnResimSil"), QStringLiteral("X"),
                                            QStringLiteral("Resim sil"), &Tcari_krt::resimSil));
    pictureButtons->addWidget(pictureButton(QStringLiteral("btnResimGoster"), QStringLiteral("[ ]"),
                                            QStringLiteral("Orijinal boyutlarında göster"), &Tcari_krt::resimGoster));
    auto *picture = new QVBoxLayout;
    picture->addWidget(Resim);
    picture->addLayout(pictureButtons);
    picture->addStretch(1);
    btnGsm = new QToolButton(this);
    btnGsm->setObjectName(QStringLiteral("btnGsm"));
    btnGsm->setText(QStringLiteral("GSM"));
    connect(btnGsm, &QToolButton::clicked, this, [this] { RunSendSms(boxes.box(QStringLiteral("GSM"))->text()); });
    picture->addWidget(btnGsm);
    for (int which : {1, 2}) {
        QLineEdit *box = boxes.box(QStringLiteral("OZELKOD%1").arg(which));
        box->setToolTip(QStringLiteral("F1: Özel Kod Listesi"));
        auto *f1 = new QShortcut(Qt::Key_F1, box);
        f1->setContext(Qt::WidgetShortcut);
        connect(f1, &QShortcut::activated, this, [this, which] { ozelKodSec(which); });
    }
    connect(new QShortcut(Qt::Key_F9, this), &QShortcut::activated, this, &Tcari_krt::sayfaDegistir);
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tcari_krt::updatePageCaptions);

    // The balance panel.
    bakiye = new BalancePanel(this);
    connect(bakiye, &BalancePanel::currencyChosen, this, &Tcari_krt::bakiye_goster);
    auto *yenile = new QToolButton(this);
    yenile->setObjectName(QStringLiteral("btnYenile"));
    yenile->setText(QStringLiteral("Yenile"));
    connect(yenile, &QToolButton::clicked, this, &Tcari_krt::Yenile);
    auto *balance = new QHBoxLayout;
    balance->addWidget(bakiye);
    balance->addWidget(yenile);
    balance->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addWidget(basics, 1);
    top->addLayout(picture);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(balance);

    connect(ToolButton1, &QToolButton::clicked, this, &Tcari_krt::ToolButton1Click);
    connect(MBtn1, &QToolButton::clicked, this, &Tcari_krt::MBtn1Click);
    connect(ToolButton3, &QToolButton::clicked, this, &Tcari_krt::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &Tcari_krt::ToolButton4Click);
    connect(Cikis, &QToolButton::clicked, this, &QWidget::close);
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this, &Tcari_krt::ToolButton1Click);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &Tcari_krt::MBtn1Click);
    auto *lastCard = new QShortcut(Qt::Key_F1, boxes.code());
    lastCard->setContext(Qt::WidgetShortcut);
    connect(lastCard, &QShortcut::activated, this, &showLastAccountCard);
    boxes.chainFocus(KART_DRM);
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    new TypedWork(this,
                  {kDikkat,
                   QStringLiteral("Cari kartında değişiklikler olmuş. Değişiklikler iptal edilecek. "
                                  "İşleme devam edilsin mi?"),
                   prompt::Icon::Question},
                  [this] { return !hasNoUnsavedChanges(); });
    new WindowDrag(this, {this, toolbar, PageControl1->tabBar()});
    resize(640, 560);
    ApplyStyleWidth(this);
    declareRights(this, {
                            {"actYeniHareket", &Rights_cari_hareket, &ModuleRights::Insx},
                            {"actYeniVadeli", &Rights_cari_hareket, &ModuleRights::Insx},
                        });
}

Tcari_krt::~Tcari_krt() = default;

void Tcari_krt::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    boxes.fillGroups();
    if (CKKDRM == NEW__)
        yeni_kart_hazirla();
    else if (CKKDRM == EDIT__ || CKKDRM == LOOK__)
        GooCRecord__(CCRD.RCN);
}

bool Tcari_krt::hasNoUnsavedChanges() const
{
    TCariValueAllOf shown = CCRD;
    boxes.read(shown);
    shown.KART_DRM = KART_DRM->currentIndex();
    shown.MGRP_ID = m_groupId;
    return sameCardValues(shown, CCRD);
}

void Tcari_krt::GooCRecord__(qint32 RecID___)
{
    busyWindow()->showCaption(QStringLiteral("CARİ KARTI YÜKLENİYOR... LÜTFEN BEKLEYİN..."));
    loadAccountCard(RecID___, CCRD);
    kart_goster();
    const bool look = CKKDRM == LOOK__;
    kart_kilitle(look);
    if (!look)
        CKKDRM = EDIT__;
    setWindowTitle(look ? QStringLiteral("Cari Kart İncele") : QStringLiteral("Cari Kart Düzelt"));
    resimYukle();
    if (const int item = settings().number(u"drp_pt"); item >= 0 && item <= 2) {
        bakiye->setCurrency(item + 1);
        bakiye_goster();
    }
    busyWindow()->hide();
    boxes.code()->setFocus();
}

void Tcari_krt::yeni_kart_hazirla()
{
    KART_TRH->setText(Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
    PageControl1->setCurrentIndex(0);
    boxes.clear();
    boxes.code()->setFocus();
    m_groupId = 0;
    setWindowTitle(QStringLiteral("Yeni Cari Kartı"));
    CCRD = {};
    CCRD.KART_TRH = Clock::today();
    kart_kilitle(false);
    Resim->clear();
    resimDosyasi.clear();
    bakiye->setCurrency(std::clamp(settings().number(u"drp_pt"), 0, 2) + 1);
}

void Tcari_krt::kart_goster()
{
    boxes.groups()->setCurrentIndex(boxes.groups()->findData(CCRD.MGRP_ID));
    KART_DRM->setCurrentIndex(CCRD.KART_DRM == 1 ? 1 : 0);
    boxes.show(CCRD);
    KART_TRH->setText(CCRD.KART_TRH.toString(QStringLiteral("dd.MM.yyyy")));
    m_groupId = CCRD.MGRP_ID;
}

void Tcari_krt::kart_oku(qint32 rcn)
{
    boxes.read(CCRD);
    CCRD.RCN = rcn;
    CCRD.KART_DRM = KART_DRM->currentIndex();
    CCRD.MGRP_ID = m_groupId;
}

void Tcari_krt::kart_kilitle(bool Locked)
{
    boxes.setReadOnly(Locked);
    for (QWidget *w : {static_cast<QWidget *>(boxes.groups()), static_cast<QWidget *>(KART_DRM),
                       static_cast<QWidget *>(ToolButton1), static_cast<QWidget *>(MBtn1),
                       static_cast<QWidget *>(ToolButton3), static_cast<QWidget *>(ToolButton4)})
        w->setEnabled(!Locked);
}

void Tcari_krt::MBtn1Click()
{
    if (!MBtn1->isEnabled())
        return;
    CardForm form;
    form.card = CCRD;
    form.stateChosen = KART_DRM->currentIndex() >= 0;
    form.card.KART_DRM = KART_DRM->currentIndex();
    const CardSaveResult result = boxes.save(form, CKKDRM, CCRD, CardEditor::Card);
    if (form.groupChosen && form.groupIdRead)
        m_groupId = form.card.MGRP_ID;
    if (result != CardSaveResult::Saved)
        return;
    const bool wasNew = CKKDRM == NEW__;
    // The boxes show what was stored, so that the card reads as unchanged.
    CCRD = form.card;
    boxes.show(CCRD);
    CKKDRM = EDIT__;
    setWindowTitle(QStringLiteral("Cari Kartı [ ") + CCRD.CARIKODU.str() + QStringLiteral(" ]"));
    if (wasNew && !resimDosyasi.isEmpty()) {
        if (QFileInfo::exists(resimDosyasi)) {
            resim_kaydet(resimDosyasi);
        } else {
            Resim->clear();
            resimDosyasi.clear();
        }
    }
}

void Tcari_krt::ToolButton1Click()
{
    if (!Rights_cari.Insx) {
        prompt::messageBox(QStringLiteral("Yetki Kontrol"), QStringLiteral("\r\nYetkiniz Yetersiz !"),
                           prompt::Icon::Warning);
        return;
    }
    if (!ToolButton1->isEnabled())
        return;
    if (!hasNoUnsavedChanges()
        && prompt::messageBox(kDikkat,
                              QStringLiteral("\r\nAktif Cari Kartında değişiklikler yapılmış. Değişiklikler iptal "
                                             "edilecek.\r\n\r\nişleme devam edilsin mi?"),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
               == prompt::No)
        return;
    busyWindow()->showCaption(QStringLiteral("YENİ KART AÇILIYOR... LÜTFEN BEKLEYİN..."));
    yeni_kart_hazirla();
    CKKDRM = NEW__;
    busyWindow()->hide();
}

void Tcari_krt::ToolButton3Click()
{
    if (CKKDRM == NEW__)
        prompt::messageBox(kDikkat, QStringLiteral("\r\nYeni kayıt modundasınız."), prompt::Icon::Warning);
    else if (hasNoUnsavedChanges())
        prompt::messageDlg(QStringLiteral("\r\nHerhangi bir değişiklik olmamış."), prompt::DlgType::Information);
    else
        kart_goster();
}

void Tcari_krt::ToolButton4Click()
{
    if (busyWindow()->isVisible())
        return;
    if (deleteAccountCard(CCRD.RCN, CKKDRM) == CardDeleteResult::Deleted)
        hide();
}

void Tcari_krt::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}

bool Tcari_krt::yeniKayitModu() const
{
    if (CKKDRM != NEW__)
        return false;
    prompt::messageBox(kDikkat, QStringLiteral("\r\nYeni kayıt modundasınız."), prompt::Icon::Warning);
    return true;
}

void Tcari_krt::bakiye_goster()
{
    bakiye->clearFigures();
    Money borc, alacak;
    if (cardMovementSums(CCRD.RCN, qint16(bakiye->currency()), borc, alacak))
        bakiye->showFigures(borc, alacak);
}

void Tcari_krt::Yenile()
{
    if (busyWindow()->isVisible() || yeniKayitModu())
        return;
    bakiye_goster();
}

void Tcari_krt::resimYukle()
{
    const QString file = accountPicturePath(CCRD.RCN);
    if (QFileInfo::exists(file)) {
        Resim->setPixmap(QPixmap(file));
        resimDosyasi = file;
    } else {
        Resim->clear();
        resimDosyasi.clear();
    }
}

void Tcari_krt::resimSec()
{
    if (CKKDRM == LOOK__)
        return;
    const QString file = prompt::openFile(
        QStringLiteral("En uyun Ebat : Genişlik : 147 mm    Yükseklik : 139 mm     (147x139)"), QString(),
        QStringLiteral("*.jpg *.jpeg *.bmp"));
    if (file.isEmpty())
        return;
    if (CKKDRM == NEW__) {
        Resim->setPixmap(QPixmap(file));
        resimDosyasi = file;
        return;
    }
    // The old picture is replaced only once the new one is written.
    if (!resimDosyasi.isEmpty() && QFileInfo::exists(resimDosyasi)
        && !prompt::question(kDikkat, QStringLiteral("\r\nCari kartında kayılı resim silinecek.\r\n\r\nİşleme "
                                                     "devam edilsin mi?"), prompt::No))
        return;
    resim_kaydet(file);
}

void Tcari_krt::resim_kaydet(const QString &source)
{
    const QString target = accountPicturePath(CCRD.RCN);
    if (card_picture::store(source, target) == card_picture::Stored::Failed)
        prompt::messageBox(QStringLiteral("Hata"), QStringLiteral("\r\nResim kopyalanamadı!"), prompt::Icon::Error);
    if (QFileInfo::exists(target)) {
        Resim->setPixmap(QPixmap(target));
        resimDosyasi = target;
    }
}

void Tcari_krt::resimSil()
{
    if (!Rights_cari.Delx) {
        prompt::messageBox(QStringLiteral("Yetki Kontrol"), QStringLiteral("\r\nYetkiniz Yetersiz !"),
                           prompt::Icon::Warning);
        return;
    }
    if (CKKDRM == NEW__) {
        Resim->clear();
        resimDosyasi.clear();
        return;
    }
    if (CKKDRM != EDIT__ || resimDosyasi.isEmpty() || !QFileInfo::exists(resimDosyasi))
        return;
    if (!prompt::question(kDikkat, QStringLiteral("\r\nAktif Cari Kart'a bağlı resim silinecek.\r\n\r\nİşleme "
                                                  "devam edilsin mi?"), prompt::No))
        return;
    if (!QFile::remove(resimDosyasi)) {
        prompt::messageBox(QStringLiteral("Hata"), QStringLiteral("\r\nİşlem başarısız !"), prompt::Icon::Error);
        return;
    }
    Resim->clear();
    resimDosyasi.clear();
}

void Tcari_krt::resimGoster()
{
    if (resimDosyasi.isEmpty())
        return;
    const QString file = resimDosyasi;
    reg().runModal(keys::Tres_goster, [&file](contracts::Tres_goster &w) { w.fileName = file; });
}

void Tcari_krt::ozelKodSec(int which)
{
    QLineEdit *box = boxes.box(QStringLiteral("OZELKOD%1").arg(which));
    box->setFocus();
    if (RCRD_CNT(QStringLiteral("ozel_kodlar"), QString()) == 0) {
        prompt::warning(kDikkat, QStringLiteral("\r\nHiçbir tanım yapılmamış.\r\n\r\nTanım formuna otomatik "
                                                "geçiş yapılacak."));
        Tmusteri_grup_tanimlari editor(this);
        editor.isCariGrup = 2;
        editor.exec();
        if (RCRD_CNT(QStringLiteral("ozel_kodlar"), QString()) == 0)
            return;
    }
    Tmusteri_grup_tanimlari3 picker(this);
    picker.isCariGrup = short(which + 1);
    picker.exec();
    if (picker.FDRM)
        box->setText(picker.select_tx);
}

void Tcari_krt::sayfaDegistir()
{
    const bool toTrade = PageControl1->currentIndex() == 0;
    PageControl1->setCurrentIndex(toTrade ? 1 : 0);
    boxes.box(toTrade ? QStringLiteral("VERGI_NO") : QStringLiteral("ADRES1"))->setFocus();
}

void Tcari_krt::updatePageCaptions()
{
    const bool contact = PageControl1->currentIndex() == 0;
    PageControl1->setTabText(0, contact ? kContactPage : kContactPage + QStringLiteral(" [F9]"));
    PageControl1->setTabText(1, contact ? kTradePage + QStringLiteral(" [F9]") : kTradePage);
}

void Tcari_krt::yeniHareket()
{
    if (Rights_cari_hareket.Insx && !yeniKayitModu() && card_links::newMovement(CCRD.RCN))
        bakiye_goster();
}

void Tcari_krt::yeniVadeliHareket()
{
    if (Rights_cari_hareket.Insx && !yeniKayitModu() && card_links::newDueDatedMovement(CCRD.RCN, CCRD.CARIKODU.str(), CCRD.UNVANI.str()))
        bakiye_goster();
}

void Tcari_krt::cariHareketleri()
{
    if (!yeniKayitModu())
        card_links::openMovements(CCRD.RCN);
}

void Tcari_krt::cariFaturalari()
{
    if (!yeniKayitModu())
        card_links::openInvoices(CCRD.CARIKODU.str());
}

void Tcari_krt::cariVadeliHareketler()
{
    if (!yeniKayitModu())
        card_links::openTermRecords(CCRD.CARIKODU.str());
}

void Tcari_krt::yeniFatura()
{
    if (!yeniKayitModu())
        card_links::newInvoice(CCRD.RCN);
}

bool Tcari_krt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Resim && event->type() == QEvent::MouseButtonDblClick) {
        resimGoster();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

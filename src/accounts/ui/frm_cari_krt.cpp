// The account card editor; see frm_cari_krt.h.
#include "accounts/ui/frm_cari_krt.h"

#include "core/rights.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDikkat = QStringLiteral("Dikkat");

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

QWidget *page(CardBoxes &boxes, const Box *first, const Box *last)
{
    auto *w = new QWidget;
    auto *form = new QFormLayout(w);
    for (const Box *b = first; b != last; ++b)
        form->addRow(QString::fromUtf8(b->caption), boxes.add(QLatin1String(b->column), b->maxLength));
    return w;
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

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(basics);
    layout->addWidget(PageControl1, 1);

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
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    new WindowDrag(this, {this, toolbar, PageControl1->tabBar()});
    resize(640, 560);
    ApplyStyleWidth(this);
}

Tcari_krt::~Tcari_krt() = default;

void Tcari_krt::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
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
    // The boxes show what was stored, so that the card reads as unchanged.
    CCRD = form.card;
    boxes.show(CCRD);
    CKKDRM = EDIT__;
    setWindowTitle(QStringLiteral("Cari Kartı [ ") + CCRD.CARIKODU.str() + QStringLiteral(" ]"));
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
    if (!hasNoUnsavedChanges()
        && prompt::messageBox(kDikkat,
                              QStringLiteral("Cari kartında değişiklikler olmuş. Değişiklikler iptal edilecek. "
                                             "İşleme devam edilsin mi?"),
                              prompt::Icon::Question, prompt::Yes | prompt::No, prompt::No)
               != prompt::Yes) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// The cash book's query pages; see kasa_query_pages.h. The criteria and
// statements come from cash_queries.h, the running from user_statements.h.
#include "cash/ui/kasa_query_pages.h"

#include "cash/active_rate.h"
#include "cash/cash_queries.h"
#include "cash/cash_reports.h"
#include "cash/user_statements.h"
#include "core/contracts/kasa.h"
#include "core/filter_criteria.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/ui/list_fillers.h"
#include "core/ui/value_picker.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/rowsource.h"

#include <memory>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

const QString kNoRows = QStringLiteral("HİÇBİR KAYIT BULUNAMADI.");
const QString kDateNote = QStringLiteral("Tarihler yyyy-aa-gg biçiminde saklanır (örnek: TARIH = '2024-05-14').");

// Parallel to kColumns: the field list is filled from these captions, and column() uses the chosen
// index to look up the SQL name. Entry 4, "GELİR EURO", therefore gives GELUR_DM. Insert, remove
// or reorder entries in both lists together, or a criterion will silently filter another column.
const QStringList kCaptions = {QStringLiteral("İŞLEM TARİHİ"), QStringLiteral("İŞLEM NUMARASI"),
                               QStringLiteral("İŞLEM TÜRÜ"),   QStringLiteral("GELİR TL"),
                               QStringLiteral("GELİR EURO"),   QStringLiteral("GELİR USD"),
                               QStringLiteral("GİDER TL"),     QStringLiteral("GİDER EURO"),
                               QStringLiteral("GİDER USD"),    QStringLiteral("AÇIKLAMA")};
// These names go into the SQL as they stand. GELUR_DM is spelled the same way in the reference
// list of the "ANALİZ" page, so treat it as the column's name, not as something to tidy here.
const QStringList kColumns = {QStringLiteral("TARIH"),    QStringLiteral("SIRA_NO"),  QStringLiteral("TUR"),
                              QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD"),
                              QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD"),
                              QStringLiteral("ACIKLAMA")};

// The page is both parent of the button and context of the connection, so the handler can't run
// after the page is gone. The row only places the button.
QPushButton *pageButton(QWidget *page, QLayout *row, const QString &text, const std::function<void()> &run)
{
    auto *b = new QPushButton(text, page);
    QObject::connect(b, &QPushButton::clicked, page, run);
    row->addWidget(b);
    return b;
}

// AppDir is joined without a separator, so it has to end in one. A folder that doesn't exist
// yields an empty string, which the file dialogs then receive as the folder to propose.
QString sqlFolder(const QString &name)
{
    const QString folder = AppDir + QStringLiteral("SQL Dosyaları/") + name;
    return QDir(folder).exists() ? folder : QString();
}

// The rows read again from the first, forward-only: a report reads each once.
void previewList(const user_statements::Rows *rows)
{
    // The source is held here until the preview returns, because the report is built on a
    // reference to it. When no source can be had, the function ends without a message.
    const std::unique_ptr<report::SqlRowSource> source = rows->forwardRows();
    if (!source)
        return;
    cash_reports::ListOptions options;
    // Without an active rate the options keep their own defaults. The rate's DM field serves as
    // the euro rate, just as the DM columns carry the euro captions above.
    if (const std::optional<rates::RateRow> rate = rates::active()) {
        options.euroRate = rate->DM.toDouble();
        options.usdRate = rate->USD.toDouble();
    }
    report::preview(cash_reports::listReport(*source, options));
}

// While a typed statement runs its grid paints nothing, so that nothing
// reads the rows while the engine works; after a moment a busy window with
// "İptal" shows, which the engine asks every tenth of a second.
class Running {
public:
    // The grid's earlier setting is read in the initialiser list, before painting is switched off
    // in the body, so the destructor can put back what was there instead of always enabling it.
    explicit Running(QTableView *grid) : m_grid(grid), m_updates(grid->updatesEnabled())
    {
        m_grid->setUpdatesEnabled(false);
        m_clock.start();
    }
    // Runs on every way out of the statement, including a failed or cancelled one. The busy
    // window, if one was made, is destroyed right after this body along with the other members.
    ~Running() { m_grid->setUpdatesEnabled(m_updates); }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

    // The returned function holds a bare pointer to this object, so it must not be called once the
    // object is gone. Its result tells the engine whether to go on: true to continue, false to
    // stop.
    std::function<bool()> poll()
    {
        return [this] {
            // Short statements show no window and process no events. With a poll every 100 ms,
            // those at 100 to 400 ms return here at once, and the first one at 500 ms or later
            // builds the window.
            if (m_clock.elapsed() < 500)
                return true;
            if (!m_window) {
                // Minimum and maximum both 0 give a moving busy bar, since the length of the run
                // is unknown.
                m_window = std::make_unique<QProgressDialog>(QStringLiteral("Sorgu çalışıyor... Lütfen bekleyin..."),
                                                             QStringLiteral("İptal"), 0, 0, m_grid->window());
                m_window->setObjectName(QStringLiteral("runningStatement"));
                // The processEvents call below lets user input in while the statement is still
                // running. Modality keeps clicks away from the page's buttons, which could
                // otherwise start a second run on the same rows.
                m_window->setWindowModality(Qt::ApplicationModal);
                // The half second has already been waited out by the clock, so the dialog's own
                // delay is turned off.
                m_window->setMinimumDuration(0);
                m_window->show();
            }
            // The engine holds the thread, so the window is painted and a click on "İptal" is
            // delivered only through this call. Without it wasCanceled would stay false.
            QCoreApplication::processEvents();
            return !m_window->wasCanceled();
        };
    }

private:
    QTableView *m_grid;
    bool m_updates;
    QElapsedTimer m_clock;
    // Null until a poll comes after the first half second; later polls reuse the same window.
    std::unique_ptr<QProgressDialog> m_window;
};

// The view doesn't take ownership of the model; the Rows models passed here belong to the
// KasaQueryPages object. Editing is blocked at the view, so no key or click opens an editor in a
// cell.
QTableView *readOnlyGrid(QWidget *page, QAbstractItemModel *model, const QString &name)
{
    auto *grid = new QTableView(page);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

} // namespace

// The notebook is the parent, so this object lives as long as the notebook does. The pages are
// built without a parent and handed over at the end, when they are added to the notebook.
KasaQueryPages::KasaQueryPages(QStackedWidget *notebook, QWidget *home) : QObject(notebook)
{
    // Both pointers are captured by value because the click handlers outlive this constructor.
    const auto homeButton = [notebook, home](QWidget *page, QLayout *row) {
        pageButton(page, row, QStringLiteral("Kasa Kayıt Ekranı"), [notebook, home] { notebook->setCurrentWidget(home); });
    };

    // --- "SQL" ---
    SQL = new QWidget;
    SQL->setObjectName(QStringLiteral("SQL"));
    sqk_kodu = new QPlainTextEdit(SQL);
    sqk_kodu->setObjectName(QStringLiteral("sqk_kodu"));
    // One set of rows serves two pages: the "SQL" page runs its statements in it, and filterGrid
    // on the "OZEL_SORGULAMA" page displays it. Each run replaces the other page's result, which
    // is why m_filterOpen has to be kept in step.
    TUR_SORGULAMA = new user_statements::Rows(this);
    {
        auto *buttons = new QHBoxLayout;
        pageButton(SQL, buttons, QStringLiteral("Sorgu Çalıştır"), [this] { runReport(); });
        pageButton(SQL, buttons, QStringLiteral("Yeni Sorgu"), [this] { newReport(); });
        // The folder is looked up at each click, not once at construction, so a folder created
        // while the program runs is still proposed.
        pageButton(SQL, buttons, QStringLiteral("Kullanıcı Sorgu Kaydet"),
                   [this] { saveStatement(sqk_kodu, sqlFolder(QStringLiteral("Rapor_SQL"))); });
        pageButton(SQL, buttons, QStringLiteral("Kayıtlı Sorgu Aç"),
                   [this] { openStatement(sqk_kodu, sqlFolder(QStringLiteral("Rapor_SQL"))); });
        pageButton(SQL, buttons, QStringLiteral("Özel Rapor Tasarla"), [this] { designReport(); });
        buttons->addStretch(1);
        homeButton(SQL, buttons);
        auto *page = new QVBoxLayout(SQL);
        page->addLayout(buttons);
        page->addWidget(new QLabel(QStringLiteral("Sorgu şartı (WHERE ...) kendi satırında başlamalı ve tek satırda "
                                                  "kalmalıdır. ")
                                       + kDateNote,
                                   SQL));
        page->addWidget(sqk_kodu, 1);
    }

    // --- "ANALİZ" ---
    ANALIZ_PAGE = new QWidget;
    ANALIZ_PAGE->setObjectName(QStringLiteral("ANALİZ"));
    sqk_kodu1 = new QPlainTextEdit(ANALIZ_PAGE);
    sqk_kodu1->setObjectName(QStringLiteral("sqk_kodu1"));
    // Rows of its own, so an analysis leaves the filter's result and m_filterOpen untouched.
    ANALIZ = new user_statements::Rows(this);
    analysisGrid = readOnlyGrid(ANALIZ_PAGE, ANALIZ, QStringLiteral("analysisGrid"));
    analysisCount = new QLabel(QStringLiteral("Listelenen Kayıt Sayısı : 0"), ANALIZ_PAGE);
    {
        auto *buttons = new QHBoxLayout;
        pageButton(ANALIZ_PAGE, buttons, QStringLiteral("Sorgu Çalıştır"), [this] { runAnalysis(); });
        pageButton(ANALIZ_PAGE, buttons, QStringLiteral("Yeni Sorgu"), [this] { newAnalysis(); });
        pageButton(ANALIZ_PAGE, buttons, QStringLiteral("Kullanıcı Sorgu Kaydet"),
                   [this] { saveStatement(sqk_kodu1, sqlFolder(QStringLiteral("Analiz_SQL"))); });
        pageButton(ANALIZ_PAGE, buttons, QStringLiteral("Kayıtlı Sorgu Aç"),
                   [this] { openStatement(sqk_kodu1, sqlFolder(QStringLiteral("Analiz_SQL"))); });
        buttons->addStretch(1);
        homeButton(ANALIZ_PAGE, buttons);
        auto *reference = new QListWidget(ANALIZ_PAGE);
        // Only a reading aid for typing statements: nothing is connected to it. It pairs the
        // user's wording with the column name, and also lists SN, which the filter's field list
        // doesn't offer.
        reference->addItems({QStringLiteral("Referans No >> SN"), QStringLiteral("Sıra No >> SIRA_NO"),
                             QStringLiteral("Kayıt Tarihi >> TARIH"), QStringLiteral("İşlem Türü >> TUR"),
                             QStringLiteral("Gelir YTL >> GELIR_TL"), QStringLiteral("Gelir Euro >> GELUR_DM"),
                             QStringLiteral("Gelir USD >> GELIR_USD"), QStringLiteral("Gider YTL >> GIDER_TL"),
                             QStringLiteral("Gider Euro >> GIDER_DM"), QStringLiteral("Gider USD >> GIDER_USD"),
                             QStringLiteral("Açıklama >> ACIKLAMA")});
        auto *top = new QHBoxLayout;
        top->addWidget(sqk_kodu1, 1);
        top->addWidget(reference);
        auto *page = new QVBoxLayout(ANALIZ_PAGE);
        page->addLayout(buttons);
        page->addWidget(new QLabel(kDateNote, ANALIZ_PAGE));
        page->addLayout(top, 1);
        page->addWidget(analysisGrid, 2);
        page->addWidget(analysisCount);
    }

    // --- "OZEL_SORGULAMA" ---
    OZEL_SORGULAMA = new QWidget;
    OZEL_SORGULAMA->setObjectName(QStringLiteral("OZEL_SORGULAMA"));
    QWidget *f = OZEL_SORGULAMA;
    sorgu_alanlar = new QComboBox(f);
    sorgu_alanlar->setObjectName(QStringLiteral("sorgu_alanlar"));
    sorgu_alanlar->addItems(kCaptions);
    OLCUT1 = new QComboBox(f);
    OLCUT1->setObjectName(QStringLiteral("OLCUT1"));
    OLCUT2 = new QComboBox(f);
    OLCUT2->setObjectName(QStringLiteral("OLCUT2"));
    // The chosen index, not the caption, is what addCriterion passes on as the operator. Both
    // boxes must therefore keep the order that cash_queries gives.
    OLCUT1->addItems(cash_queries::operatorCaptions());
    OLCUT2->addItems(cash_queries::operatorCaptions());
    SART1 = new QLineEdit(f);
    SART1->setObjectName(QStringLiteral("SART1"));
    SART2 = new QLineEdit(f);
    SART2->setObjectName(QStringLiteral("SART2"));
    VEE = new QRadioButton(QStringLiteral("Ve"), f);
    VEE->setObjectName(QStringLiteral("VEE"));
    VEEYA = new QRadioButton(QStringLiteral("Veya"), f);
    VEEYA->setObjectName(QStringLiteral("VEEYA"));
    // Both radio buttons have the same parent, so they exclude each other and checking this one
    // also clears "Veya". Only VEE is read when the criteria are joined.
    VEE->setChecked(true);
    kosullar_listesi = new QListWidget(f);
    kosullar_listesi->setObjectName(QStringLiteral("kosullar_listesi"));
    ordering = new QComboBox(f);
    ordering->setObjectName(QStringLiteral("ordering"));
    ordering->addItems({QStringLiteral("A-z"), QStringLiteral("Z-a"), QStringLiteral("Sıralama Yok")});
    // The index goes straight to filterStatement: 0 is "A-z", 1 is "Z-a" and 2 is no ordering. The
    // order of the items above is therefore part of the contract, and newFilter returns to the
    // same 2.
    ordering->setCurrentIndex(2);
    // The result is shown only: changes to cash rows go through the cash
    // book, with its rights, archive and log.
    filterGrid = readOnlyGrid(f, TUR_SORGULAMA, QStringLiteral("filterGrid"));
    Label114 = new QLabel(QStringLiteral("Sorgulama Sonuçları"), f);
    Label114->setObjectName(QStringLiteral("Label114"));
    {
        auto *criteria = new QGridLayout;
        criteria->addWidget(sorgu_alanlar, 0, 0, 1, 3);
        criteria->addWidget(OLCUT1, 1, 0);
        criteria->addWidget(SART1, 1, 1);
        criteria->addWidget(OLCUT2, 3, 0);
        criteria->addWidget(SART2, 3, 1);
        auto *andOr = new QHBoxLayout;
        andOr->addWidget(VEE);
        andOr->addWidget(VEEYA);
        criteria->addLayout(andOr, 2, 0, 1, 2);
        // The pick buttons sit beside their edits: row 1 for SART1, then 1 + 2 = 3 for SART2. Row
        // 2 between them holds "Ve" and "Veya".
        int row = 1;
        for (QLineEdit *edit : {SART1, SART2}) {
            auto *pick = new QPushButton(QStringLiteral("..."), f);
            connect(pick, &QPushButton::clicked, this, [this, edit] { pickValue(edit); });
            criteria->addWidget(pick, row, 2);
            row += 2;
        }
        auto *buttons = new QHBoxLayout;
        pageButton(f, buttons, QStringLiteral("Sorgu Ekle"), [this] { addCriterion(); });
        pageButton(f, buttons, QStringLiteral("Sorgu Sil"), [this] { removeCriterion(); });
        pageButton(f, buttons, QStringLiteral("Yeni Sorgu"), [this] { newFilter(); });
        pageButton(f, buttons, QStringLiteral("Sorgu Çalıştır"), [this] { runFilter(); });
        pageButton(f, buttons, QStringLiteral("Rapor Hazırla"), [this] { filterReport(); });
        pageButton(f, buttons, QStringLiteral("Veri Aktar"), [this] { filterExport(); });
        pageButton(f, buttons, QStringLiteral("Özel Rapor Tasarla"), [this] { designFilter(); });
        buttons->addWidget(ordering);
        buttons->addStretch(1);
        homeButton(f, buttons);
        auto *top = new QHBoxLayout;
        top->addLayout(criteria);
        top->addWidget(kosullar_listesi, 1);
        auto *page = new QVBoxLayout(f);
        page->addLayout(buttons);
        page->addWidget(new QLabel(kDateNote, f));
        page->addLayout(top);
        page->addWidget(Label114);
        page->addWidget(filterGrid, 1);
    }

    // Adding a page makes the notebook its parent and so its owner. The filter page comes first in
    // the stack although it is built last.
    notebook->addWidget(OZEL_SORGULAMA);
    notebook->addWidget(SQL);
    notebook->addWidget(ANALIZ_PAGE);
}

// The guard lives until the result of the run has been obtained, so the grid paints again before
// the caller goes on. Callers simply stop on false and show no message of their own.
bool KasaQueryPages::runTyped(user_statements::Rows *rows, QTableView *grid, const QString &text,
                              const QString &step)
{
    Running running(grid);
    return rows->run(text, step, running.poll());
}

// --- "SQL" ---------------------------------------------------------------------

void KasaQueryPages::runReport()
{
    // Blank text ends here, before m_filterOpen is touched, so a filter result that is already
    // open can still be printed.
    if (sqk_kodu->toPlainText().trimmed().isEmpty())
        return;
    // Cleared before the run, not after it: the run reuses the filter's rows, so even a failed
    // statement means the filter's result can no longer be relied on. Report and export then ask
    // for a new filter run.
    m_filterOpen = false;
    if (!runTyped(TUR_SORGULAMA, filterGrid, sqk_kodu->toPlainText(), QStringLiteral("Sorgu Çalıştır")))
        return;
    // The list report prints the cash book's columns by name.
    if (const QStringList missing = user_statements::missingListColumns(TUR_SORGULAMA->fieldNames());
        !missing.isEmpty()) {
        // Closed before the message, so the filter page isn't left with the rows of a statement
        // that was turned down.
        TUR_SORGULAMA->close();
        prompt::messageDlg(QStringLiteral("\r\nSorgu, kasa defterinin sütunlarını döndürmelidir:\r\n")
                               + user_statements::listReportColumns().join(QStringLiteral(", "))
                               + QStringLiteral("\r\n\r\nEksik olanlar: ") + missing.join(QStringLiteral(", "))
                               + QStringLiteral("\r\n\r\nÖrnek: SELECT * FROM Kasam"),
                           prompt::DlgType::Warning);
        return;
    }
    if (!TUR_SORGULAMA->isEmpty())
        previewList(TUR_SORGULAMA);
    else
        prompt::messageDlg(kNoRows, prompt::DlgType::Information);
    // Reached with and without rows. The preview has finished reading by now, and the rows must
    // not linger in the grid of the filter page.
    TUR_SORGULAMA->close();
}

void KasaQueryPages::designReport()
{
    // The trimmed text is written back to the memo, so what the user sees is exactly the statement
    // run below and given to the designer.
    const QString text = sqk_kodu->toPlainText().trimmed();
    sqk_kodu->setPlainText(text);
    if (text.isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nSQL  Şartını aşağıda bulunan alana giriniz."), prompt::DlgType::Warning);
        return;
    }
    // The designer needs the condition separately from the statement, so text without one is
    // refused before anything is run. A user who wants no restriction is told to write WHERE SN >
    // 1.
    const QString condition = cash_queries::conditionLine(text);
    if (condition.isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nSQL Kod ekranında Sorgu şartı bulunamadı.\r\n\r\nÖzet Rapor Tasarlamak "
                                          "için Şart kesinlikle kullanmanız gerekir.\r\n\r\nAmaç özet raporu kullanmak "
                                          "sa ve şart yazmak istemiyorsanız \r\naşağıdaki şartı yazmanız yeterli. "
                                          "Sonucunuzu etkilemeyecektir.\r\nWHERE SN > 1"),
                           prompt::DlgType::Warning);
        return;
    }
    m_filterOpen = false;
    if (!runTyped(TUR_SORGULAMA, filterGrid, text, QStringLiteral("Özel Rapor Tasarla")))
        return;
    // The run only checks that the statement works and finds something. The answer is read before
    // close, and the designer receives the statement's text, not these rows.
    const bool rows = !TUR_SORGULAMA->isEmpty();
    TUR_SORGULAMA->close();
    if (!rows) {
        prompt::messageDlg(kNoRows, prompt::DlgType::Information);
        return;
    }
    // PARAMETRE "2" marks a typed statement; designFilter opens the same window with "1" and also
    // hands over an order line, which a typed statement doesn't have here.
    WindowRegistry::instance().runModal(keys::Traporhazirla, [&](contracts::Traporhazirla &d) {
        d.caption = QStringLiteral("Kullanıcı Tanımlı Rapor [Kullanıcı Tanımlı Sorgulama]");
        d.statement = text;
        d.SABIT_SQL = condition;
        d.PARAMETRE = QStringLiteral("2");
    });
}

void KasaQueryPages::newReport()
{
    sqk_kodu->setPlainText(cash_queries::newReportQuery());
    sqk_kodu->setFocus();
}

// --- "ANALİZ" --------------------------------------------------------------------

void KasaQueryPages::runAnalysis()
{
    if (sqk_kodu1->toPlainText().trimmed().isEmpty())
        return;
    if (!runTyped(ANALIZ, analysisGrid, sqk_kodu1->toPlainText(), QStringLiteral("Sorgu Çalıştır")))
        return;
    // Unlike runReport, this leaves the rows open, because the grid goes on showing them.
    if (!ANALIZ->isEmpty())
        analysisCount->setText(QStringLiteral("Listelenen Kayıt Sayısı :") + QString::number(ANALIZ->count()));
    else
        prompt::messageDlg(kNoRows, prompt::DlgType::Information);
}

void KasaQueryPages::newAnalysis()
{
    sqk_kodu1->clear();
    sqk_kodu1->setFocus();
    analysisCount->setText(QStringLiteral("Listelenen Kayıt Sayısı :"));
}

void KasaQueryPages::saveStatement(QPlainTextEdit *memo, const QString &folder)
{
    QString file = prompt::saveFile(QStringLiteral("SQL KAYDET"), folder, QStringLiteral("SQL Files(s) (*.sql)"));
    if (file.isEmpty())
        return;
    // The check ignores case: "rapor" becomes "rapor.SQL", while "rapor.sql" and "RAPOR.SQL" stay
    // as they are.
    if (!file.endsWith(QStringLiteral(".sql"), Qt::CaseInsensitive))
        file += QStringLiteral(".SQL");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        prompt::messageDlg(out.errorString(), prompt::DlgType::Error);
        return;
    }
    // The temporary stream writes its buffer out when the statement ends, before the file object
    // closes at the end of the method.
    QTextStream(&out) << memo->toPlainText() << '\n';
}

void KasaQueryPages::openStatement(QPlainTextEdit *memo, const QString &folder)
{
    const QString file = prompt::openFile(QStringLiteral("SQL AÇ"), folder, QStringLiteral("SQL Files(s) (*.sql)"));
    if (file.isEmpty())
        return;
    QFile in(file);
    // A cancelled dialog or an unreadable file leaves the memo as it was; its text is replaced
    // only after a successful open. The statement is loaded, not run.
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        prompt::messageDlg(in.errorString(), prompt::DlgType::Error);
        return;
    }
    memo->setPlainText(QString::fromUtf8(in.readAll()));
}

// --- "OZEL_SORGULAMA" ------------------------------------------------------------

QString KasaQueryPages::column() const { return kColumns.value(sorgu_alanlar->currentIndex()); }

// Only the three boxes are reset; the values, the list of criteria and the open result stay. The
// first operator starts at entry 1 and the second at 0, whereas addCriterion puts both back to 0.
void KasaQueryPages::resetFilterChoices()
{
    sorgu_alanlar->setCurrentIndex(0);
    OLCUT1->setCurrentIndex(1);
    OLCUT2->setCurrentIndex(0);
}

void KasaQueryPages::addCriterion()
{
    ANASQL = cash_queries::filterSelectLine();
    // Remembered now because the field box returns to its first entry below. Ordering therefore
    // follows the field of the latest press: after a TARIH criterion and then a GELIR_TL one, the
    // result is sorted by GELIR_TL.
    m_orderColumn = column();
    SQLKOD1 = cash_queries::criterion(m_orderColumn, OLCUT1->currentIndex(), SART1->text());
    SQLKOD2 = cash_queries::criterion(m_orderColumn, OLCUT2->currentIndex(), SART2->text());
    // One filled half is enough; the warning comes only when both are empty, and the user's
    // choices are then kept for correction.
    if (SQLKOD1.isEmpty() && SQLKOD2.isEmpty()) {
        prompt::messageDlg(QStringLiteral(" \r\nSorgulama ölçütlerini ayarlayınız..."), prompt::DlgType::Warning);
        return;
    }
    // Both halves test the same column and become one entry, so a pair such as a lower and an
    // upper date is added, removed and passed on as a unit.
    SQLKOD3 = filter_criteria::combine(SQLKOD1, SQLKOD2, VEE->isChecked());
    // The list is the only store of the criteria: openFilter reads the item texts back as SQL.
    // Changing how an item is displayed would change the statement.
    kosullar_listesi->addItem(SQLKOD3);
    OLCUT1->setCurrentIndex(0);
    OLCUT2->setCurrentIndex(0);
    VEE->setChecked(true);
    SART1->clear();
    SART2->clear();
    sorgu_alanlar->setCurrentIndex(0);
    sorgu_alanlar->setFocus();
}

// Only the list changes. An open result keeps its rows until the filter is run again.
void KasaQueryPages::removeCriterion()
{
    RemoveChosenCondition(kosullar_listesi);
}

void KasaQueryPages::newFilter()
{
    resetFilterChoices();
    SART1->clear();
    SART2->clear();
    ordering->setCurrentIndex(2);
    VEE->setChecked(true);
    // The rows and the flag go together: with the rows closed but the flag still set, report and
    // export would treat the filter as run.
    TUR_SORGULAMA->close();
    m_filterOpen = false;
    Label114->setText(QStringLiteral("Sorgulama Sonuçları"));
    kosullar_listesi->clear();
    sorgu_alanlar->setFocus();
}

// Steps shared by the run and the designer: the statement of the criteria,
// opened. False after a warning or an error.
bool KasaQueryPages::openFilter()
{
    // Refused before any state changes, so an earlier result stays open and can still be printed
    // or exported.
    if (kosullar_listesi->count() == 0) {
        prompt::messageDlg(QStringLiteral("\r\nHiçbir koşul belirtilmemiş.\r\nkoşul ekle komutunu kullanarak "
                                          "seçtiğiniz koşulları listeye ekleyin."),
                           prompt::DlgType::Warning);
        return false;
    }
    QStringList criteria;
    for (int i = 0; i < kosullar_listesi->count(); ++i)
        criteria << kosullar_listesi->item(i)->text();
    // The one place where the criteria become SQL. It returns the whole statement as well as its
    // where and order lines, because the designer wants those parts separately.
    const cash_queries::FilterStatement statement =
        cash_queries::filterStatement(criteria, m_orderColumn, ordering->currentIndex());
    SQLKOD4 = statement.orderLine;
    m_whereLine = statement.whereLine;
    // The report wizard's date-range report selects by the same line.
    if (auto *wizard = WindowRegistry::instance().autoCreated(keys::Tfrm_detayli_raporlama))
        wizard->SABITLENECEK_SQL_SART = m_whereLine;
    m_filterSql = statement.sql;
    // The flag follows the outcome of the run, so a failed filter also blocks report and export
    // until one succeeds.
    m_filterOpen = runTyped(TUR_SORGULAMA, filterGrid, statement.sql, QStringLiteral("Sorgu Çalıştır"));
    if (!m_filterOpen)
        return false;
    TUR_SORGULAMA->captionAmounts();
    return true;
}

// A result of 0 rows is shown as a count of 0 without a message; the notice about no matches comes
// from filterHasRows when the user prints or exports.
void KasaQueryPages::runFilter()
{
    if (openFilter())
        Label114->setText(
            QStringLiteral("Sorgulama Sonuçları     [ Liste : %1 kayıt ]").arg(TUR_SORGULAMA->count()));
}

// The filter is built and run again from the criteria now in the list, so the designer doesn't get
// a statement left over from an earlier run. The rows stay open and can be printed or exported
// afterwards.
void KasaQueryPages::designFilter()
{
    if (!openFilter())
        return;
    Label114->setText(QStringLiteral("Sorgulama Sonuçları [Liste:%1 kayıt]").arg(TUR_SORGULAMA->count()));
    WindowRegistry::instance().runModal(keys::Traporhazirla, [&](contracts::Traporhazirla &d) {
        d.caption = QStringLiteral("Kullanıcı Tanımlı Rapor [Özel Süzgeç]");
        d.statement = m_filterSql;
        d.SABIT_SQL = m_whereLine;
        d.PARAMETRE = QStringLiteral("1");
        d._SQLKOD4 = SQLKOD4;
    });
}

// Separates two cases: no filter has been run, or one was run and matched nothing. True means the
// rows are open and not empty, which filterReport and filterExport rely on.
bool KasaQueryPages::filterHasRows()
{
    if (!m_filterOpen) {
        prompt::messageDlg(QStringLiteral("\r\nSorgulama ölçütünü belirterek Sorguyu çalıştırın...\r\nSorgu "
                                          "çalıştırılıp kayıt(lar) listelendikten sonra rapor alabilirsiniz..."),
                           prompt::DlgType::Warning);
        return false;
    }
    if (TUR_SORGULAMA->isEmpty()) {
        prompt::messageDlg(QStringLiteral("BELİRTİLEN ÖLÇÜTE UYAN HİÇBİR KAYIT BULUNAMADI."),
                           prompt::DlgType::Information);
        // An empty result is dropped along with its flag. The first press reports that nothing
        // matched; a second press without a new run gets the request to run the query instead.
        TUR_SORGULAMA->close();
        m_filterOpen = false;
        return false;
    }
    return true;
}

void KasaQueryPages::filterReport()
{
    if (filterHasRows())
        previewList(TUR_SORGULAMA);
}

void KasaQueryPages::filterExport()
{
    if (!filterHasRows())
        return;
    // The dialog comes from the shared data module and isn't created here. The columns are taken
    // from the grid at this moment, so the export follows what the grid shows.
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(TUR_SORGULAMA, dataexport::visibleColumns(*filterGrid));
    dialog->execute();
    // The dialog outlives this call, so it is detached from the rows, which a later run or close
    // will change. The cast gives the null pointer the model type.
    dialog->setDataset(static_cast<const QAbstractItemModel *>(nullptr), {});
}

// Serves both "..." buttons and offers values of the field chosen at that moment; with "İŞLEM
// TÜRÜ" selected, column() gives TUR. Without a choice the edit keeps its text.
void KasaQueryPages::pickValue(QLineEdit *edit)
{
    if (const std::optional<QString> value = pickListedValue(user_statements::valueListStatement(column())))
        edit->setText(*value);
}

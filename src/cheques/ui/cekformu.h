// "Çek Takibi": the firm's and the customers' cheques, one page each, with
// their counts of cheques falling due, the row colours, the search, the
// sort, the state menus and the commands that open the entry windows. Made
// at start-up and kept; shown modeless.
#pragma once

#include "cheques/cheque_books.h"
#include "cheques/cheque_tracking.h"
#include "core/contracts/cek.h"
#include "platform/db/background_read.h"

#include <QWidget>

#include <array>

class DateBox;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
namespace db {
class Dataset;
}

class Tcekformu : public QWidget, public contracts::Tcekformu {
    Q_OBJECT
public:
    explicit Tcekformu(QWidget *parent = nullptr);

    void turnToPage(bool customer) override { showPage(customer ? cheques::Kind::Customer : cheques::Kind::Firm); }

    struct Page {
        cheques::Kind kind;
        QWidget *page = nullptr;
        db::Dataset *list = nullptr;
        QTableView *grid = nullptr;
        QPushButton *yeni = nullptr, *duzenle = nullptr, *sil = nullptr, *raporlar = nullptr;
        QComboBox *fields = nullptr;  // SearhFields1 / SearhFields2
        QLineEdit *text = nullptr;    // SearhText1 / SearhText2
        DateBox *start = nullptr, *end = nullptr;
        QComboBox *op = nullptr;      // ftsec / mtsec
        QPushButton *run = nullptr;
        QPlainTextEdit *memo = nullptr;
        QMenu *states = nullptr;
        QMenu *reports = nullptr;  // the "Raporlar" menu
        QString order = QStringLiteral("OTO_SN");
        cheques::RowColours colours;
    };

    QPushButton *firmToggle;
    QPushButton *customerToggle;
    QStackedWidget *pages;
    QLabel *Label5;
    QLabel *Label7;
    std::array<Page, 2> page;

    // The page whose toggle is down.
    Page &active();
    void showPage(cheques::Kind kind);
    void refreshCounts();
    void search(Page &p);
    void clearSearch(Page &p);
    void sortBy(Page &p, int column);
    void newCheque();
    void editCheque();
    void deleteCheque();
    void changeState(Page &p, const QString &state, bool posts);
    // The "Raporlar" items of a page.
    void reportAll(Page &p);
    void reportDue(Page &p, int days, const QString &emptyMessage);
    void reportReminder(Page &p);
    void reportDaysAhead(Page &p);
    void reportCustom(Page &p);
    void exportList(Page &p);
    const cheques::RowColours &coloursOf(cheques::Kind kind) const;
    bool colouring() const { return FDRM; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPage(Page &p);
    void moveTo(Page &p, qint32 id);
    bool FDRM = false;
    // The due counts under the pages, read beside the window.
    db::BackgroundRead m_dueCounts;
};

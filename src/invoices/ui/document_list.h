// What the saved-invoice list (Tcari_faturalar) and its twin, the saved
// dispatch-note list (Tcari_irsaliyeler), share: the filters and their
// remembered keys, the search, the date column and the one-day buttons,
// the totals and count, sorting by a title, opening, starting, copying and
// returning a document in its editor, the account's movements, the report
// and the export. Kept for the whole run; each show reads the remembered
// filters and queries once, each close stores them.
#pragma once

#include "core/contracts/fatura.h"
#include "invoices/invoice_list.h"
#include "platform/db/background_read.h"

#include <QList>
#include <QWidget>

class DateBox;
class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTableView;
class QToolBar;
class QToolButton;
namespace db {
class Dataset;
}

class DocumentList : public QWidget {
    Q_OBJECT
public:
    ~DocumentList() override;

    // BuildListQuery: nothing while _fload is false.
    void BuildListQuery();
    // Lists the documents of one account code, the criterion left as it is.
    void listAccount(const QString &code);

    void openDocument();                 // "… Detayları", Enter, double click
    void newDocument();                  // the "Yeni …" button
    void newDocumentOfKind(int tag);     // its drop-down items
    void copyDocument();                 // "… Kopyala (ID:…)"
    void returnDocument();               // "İade … Hazırla"
    void accountMovements();             // "Cari Hareketleri"
    void activeAccount(bool all);        // "Aktif Carinin …", "… Tüm …"
    void newQuery();                     // "Yeni Sorgu"
    void chooseSearchColumn(int item);   // "Sorgu Seçenekleri"
    void chooseCriterion(int item);      // "Ölçüt": a second click clears it
    void chooseDateColumn(int item);
    void sortBy(const QString &field);
    void listReport();                   // "… Raporu - 1"
    void exportList();                   // "Veri Aktar ( MS Word, MS Excel,... )"

    bool _fload = false;
    db::Dataset *list;
    QTableView *wwDBGrid1;
    QListWidget *lstKD;
    QListWidget *lstCG;
    QLabel *Label1;
    QLineEdit *aranan_bilgi;
    QComboBox *drpfat_turu;
    QComboBox *drpfatdrm = nullptr;       // invoices only
    QComboBox *drp_odeme_turu = nullptr;  // invoices only
    QComboBox *drp_donusum = nullptr;     // dispatch notes only
    QCheckBox *chktarih;
    DateBox *dtbaslangic;
    DateBox *dtbitis;
    QToolButton *txbtn2;
    QToolButton *txbtn3;
    QComboBox *drp_pt;
    QLabel *lblRecc;
    QLabel *lblbakiye;
    QMenu *ppgridmenu;
    QAction *actEsanli;
    QAction *actKopyala;
    QAction *actIade;
    QList<QAction *> columnItems;
    QList<QAction *> criterionItems;
    QList<QAction *> dateItems;
    QList<QAction *> outputItems;

protected:
    struct Texts {
        invoices::Documents documents;
        QString objectName, caption, gridSection;
        QString detailsCaption, newCaption, copyCaption, returnCaption, reportCaption, reportName;
        QString activeCaption, activeAllCaption;
        QString unsavedQuestion, notFound;
        WindowKey<contracts::BelgeDuzenleyici> editor;
        QList<std::pair<QString, int>> newKinds;  // the "Yeni …" drop-down
    };
    DocumentList(const Texts &texts, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    invoices::ListFilter filter() const;
    bool hasRows() const;
    // The editor after its unsaved-changes question; nullptr when answered
    // Yes or not built (told).
    // The same for the current row: the enter right first, then the editor,
    // then its header must still be there (each with its message).
    contracts::BelgeDuzenleyici *rowEditor();
    // The account finder's choice; -1 for none.
    qint32 chooseAccount();
    // The table of the documents listed; a document found gone is told
    // with it, so that the list reads again.
    QString listedTable() const;
    // The kind chooser's kind (0 when nothing was chosen).
    bool dispatchNotes() const { return m_texts.documents == invoices::Documents::DispatchNotes; }
    QToolBar *toolbar;
    const Texts m_texts;

private:
    void buildToolbar();
    QWidget *buildFilters();
    void buildGrid();
    QHBoxLayout *buildFooter();
    void fillFilters();
    void resetFilters(bool allCurrencies);
    void showDateState();
    void copyAs(qint16 kind, qint32 account);
    QString m_sorted;
    db::BackgroundRead m_footer;
    int m_dateColumn = 0;
};

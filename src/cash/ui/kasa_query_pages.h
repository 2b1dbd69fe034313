// The cash book's three query pages over the whole cash book: "SQL" (the
// user's statement previewed as the list report), "ANALİZ" (the user's
// statement in a grid) and "OZEL_SORGULAMA" (a filter built from criteria
// chosen in lists, its rows in a read-only grid, printed or exported).
// Typed statements run only on the read-only connection.
#pragma once

#include "cash/user_statements.h"

#include <QObject>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QWidget;

class KasaQueryPages : public QObject {
    Q_OBJECT
public:
    // Adds the pages to notebook; their "Kasa Kayıt Ekranı" shows home.
    KasaQueryPages(QStackedWidget *notebook, QWidget *home);

    QWidget *SQL;
    QWidget *ANALIZ_PAGE;  // "ANALİZ"
    QWidget *OZEL_SORGULAMA;

    // "SQL"
    QPlainTextEdit *sqk_kodu;
    void runReport();     // "Sorgu Çalıştır"
    void newReport();     // "Yeni Sorgu"
    void designReport();  // "Özel Rapor Tasarla"

    // "ANALİZ"
    QPlainTextEdit *sqk_kodu1;
    QTableView *analysisGrid;
    QLabel *analysisCount;
    user_statements::Rows *ANALIZ;
    void runAnalysis();
    void newAnalysis();

    // "OZEL_SORGULAMA"
    QComboBox *sorgu_alanlar;
    QComboBox *OLCUT1;
    QComboBox *OLCUT2;
    QLineEdit *SART1;
    QLineEdit *SART2;
    QRadioButton *VEE;
    QRadioButton *VEEYA;
    QListWidget *kosullar_listesi;
    QComboBox *ordering;  // "A-z", "Z-a", "Sıralama Yok"
    QTableView *filterGrid;
    QLabel *Label114;
    user_statements::Rows *TUR_SORGULAMA;
    QString ANASQL, SQLKOD1, SQLKOD2, SQLKOD3, SQLKOD4;
    void addCriterion();     // "Sorgu Ekle"
    void removeCriterion();  // "Sorgu Sil"
    void newFilter();        // "Yeni Sorgu"
    void runFilter();        // "Sorgu Çalıştır"
    void filterReport();     // "Rapor Hazırla"
    void filterExport();     // "Veri Aktar"
    void designFilter();     // "Özel Rapor Tasarla"
    void pickValue(QLineEdit *edit);  // "..."

    // The state of every show of the window.
    void resetFilterChoices();
    // Saving and opening a memo as a .sql file in the folder proposed.
    static void saveStatement(QPlainTextEdit *memo, const QString &folder);
    static void openStatement(QPlainTextEdit *memo, const QString &folder);

private:
    // Runs text into rows while grid shows none of them, with the busy
    // window's cancel.
    bool runTyped(user_statements::Rows *rows, QTableView *grid, const QString &text, const QString &step);
    QString column() const;
    bool filterHasRows();
    bool openFilter();
    QString m_whereLine;
    QString m_filterSql;
    QString m_orderColumn;
    bool m_filterOpen = false;
};

// The list of unread notes due on a day, with marking read, over the data
// module's TLISTNTLR; and the show function the main window and the alert
// page call for a day.
#pragma once
#include <QDate>
#include <QDialog>

namespace report { struct Document; }
namespace db {
class Dataset;
}

class QTableView;
class QToolButton;

class Tlistelenen_iletiler : public QDialog {
    Q_OBJECT
public:
    // Needs the data module (GlobalDataMod).
    explicit Tlistelenen_iletiler(QWidget *parent = nullptr);
    db::Dataset *TLISTNTLR;  // the data module's
    QTableView *DBGrid1;
    QToolButton *Okundu;   // "F2: Okundu Olarak İşaretle"
    QToolButton *Onizle;
    QToolButton *Kapat;

    // Reopens the list on the notes due on date; returns the row count.
    int openFor(const QDate &date);
    QDate date() const { return m_date; }
    void OkunduClick();
    void OnizleClick();
    // The printed list of the rows shown (A4 portrait).
    report::Document NotlarRaporu() const;

protected:
    void showEvent(QShowEvent *event) override;
    // However it is closed, the list's dataset closes with it.
    void hideEvent(QHideEvent *event) override;

private:
    QDate m_date;
};

// Shows the unread notes due on date__ (nothing when the list is already
// on screen); with none, says so.
void iletileri_goster_(const QDate &date__);
// The list window, once made (for the main window and tests).
Tlistelenen_iletiler *listelenenIletiler();

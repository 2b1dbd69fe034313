// The login window: the first window of every start. Checks the engine and
// the shared tables, lists the companies, logs a user into the chosen one,
// offers the first run on an empty data root and the company work that
// needs no login. Its result is klnc_SDR. The logic lives in login.h and
// first_run.h; this class only lays out, moves the focus and slides.
#pragma once

#include "core/login.h"

#include <QDialog>
#include <QLabel>
#include <QList>

class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

// A text label that acts on a click, drawn over a rounded outline; the text
// under the mouse turns to the hover colour and bold.
class LabelButton : public QLabel {
    Q_OBJECT
public:
    LabelButton(const QString &text, QWidget *parent);
    void setColours(const QColor &outline, const QColor &text, const QColor &hover);
signals:
    void clicked();
protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
private:
    void applyLook();
    QColor m_outline, m_text, m_hover;
    bool m_under = false;
};

class Tfrmsifre : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmsifre(QWidget *parent = nullptr);
    ~Tfrmsifre() override;

    bool klnc_SDR = false;

    QLineEdit *edtUname;
    QLineEdit *edtUPass;
    QTableWidget *grid;
    QLabel *lblInfo;
    QWidget *pnlNav;
    // The three groups of label buttons.
    QWidget *grpMain;
    QWidget *grpCompany;
    QWidget *grpOther;
    // The first-run panel and its fields.
    QFrame *qpnl1;
    QLineEdit *qsno, *qsadi, *qkadi, *qparola, *qparola2;
    QPushButton *btnTamam, *btnPanelVazgec;
    QLabel *lblBekle;
    QMenu *popup;

    // The show's work, run once on the first show (tests may call it).
    void prepare();
    // The company list (Kblg) again; true when it could be read.
    bool reopenList();
    bool listOpen() const { return m_listOpen; }
    int companyCount() const { return m_companies.size(); }
    int currentCompany() const;
    void setCurrentCompany(int row);

    void logIn();
    void cancel();
    void firstRun();
    // Slides the shown group out and target in.
    void slideTo(QWidget *target);
    void navigateBack();
    void navigateForward();
    void showLog();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    LabelButton *addButton(QWidget *group, const char *objectName, const QString &text, int top);
    // The left edge of a group's first label in the window's coordinates.
    int groupLeft(const QWidget *group) const;
    void applyColours();
    void showFirstRunPanel(bool shown);
    void setPanelBusy(bool busy);
    bool needList(bool needRows);
    // The chosen company when its code may name a folder; else refused.
    const login::Company *chosenFolder();
    void newCompany();
    void renameCompany();
    void deleteCompany();
    void maintainTables();
    void backupCompany();
    void copyProgramFolder();
    void startProgram(const QString &file, const QStringList &args);

    login::Colours m_colours;
    QList<login::Company> m_companies;
    QList<LabelButton *> m_buttons;
    QList<QLabel *> m_texts;  // plain captions over the picture and the panel
    QWidget *m_shown = nullptr;
    bool m_prepared = false;
    bool m_listOpen = false;
};

// Puts the login window into start-up's login seam.
void registerLogin();

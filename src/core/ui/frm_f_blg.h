// The company's own header data (the one row of firmablg) and its logo
// picture beside the program, one file per company code.
#pragma once
#include "core/company_info.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;


class Tf_blg : public QDialog {
    Q_OBJECT
public:
    explicit Tf_blg(QWidget *parent = nullptr);
    // One edit per column of firmablg, named as the column.
    QHash<QString, QLineEdit *> Fields;
    QLabel *Image1;      // the logo; its tool tip holds the path it is saved to
    QLabel *LogoLabel;   // "Firma  Logo"
    QPushButton *Kaydet;
    QPushButton *Iptal;
    QPushButton *Cikis;

    void KaydetClick();
    void IptalClick();
    void LogoSec();
    QString logoPath() const { return m_savePath; }

    static const QStringList &columns();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadRow();
    void closing();
    QString m_savePath;
    bool m_closed = false;
};

// The list of the cash book's transaction types over the data module's
// TTURLER: new, edit, delete, rename everywhere and export, each behind the
// rights of the "tanimlar" key, and a search box that finds a type by the
// beginning of its name. The writes are cash/transaction_types.h's.
#pragma once

#include "cash/transaction_types.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QTableView;
class QToolButton;
class Ttur_degistir_genel;
class Ttur_ekle_degis;
namespace db {
class Dataset;
}

class Tkasa_islem_turleri : public QDialog {
    Q_OBJECT
public:
    // The data module is taken at the first show.
    explicit Tkasa_islem_turleri(QWidget *parent = nullptr);
    ~Tkasa_islem_turleri() override;

    db::Dataset *TTURLER = nullptr;
    QTableView *DBGrid1;
    QLineEdit *LBLTURBUL;
    QToolButton *ToolButton1;  // "Yeni Kayıt", F5
    QToolButton *ToolButton2;  // "Kayıt Değiştir", F2
    QToolButton *ToolButton3;  // "Kayıt Sil", Ctrl+Del
    QToolButton *ToolButton5;  // "Genel Olarak Değiştir", Ctrl+F5
    QToolButton *ToolButton6;  // "Veri Aktar"
    Ttur_ekle_degis *tur_ekle_degis;
    Ttur_degistir_genel *tur_degistir_genel;

    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void find(const QString &text);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool bind();
    bool hasRows() const;
    QString currentName() const;
    // Runs the name dialog and writes what it gave through write.
    void editType(const std::function<cash_types::Change(const QString &, const QString &)> &write);
    // Stands on the type named (the list follows every change by itself).
    void standOn(const QString &name);
};

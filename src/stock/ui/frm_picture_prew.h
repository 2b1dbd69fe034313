// The full-size picture viewer: a borderless window the size of its
// picture, closed by Esc, F12, a double click or the right mouse button.
#pragma once

#include <QDialog>

class QLabel;

class Tpicture_prew : public QDialog {
    Q_OBJECT
public:
    explicit Tpicture_prew(QWidget *parent = nullptr);
    // Loads the picture and sizes the window to it.
    bool loadPicture(const QString &fileName);

    QLabel *Image1;

protected:
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

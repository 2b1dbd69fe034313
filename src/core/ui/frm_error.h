// The shared error window: the failing step in MessageType and the engine's
// message with the statement in ErrorMsg. One instance serves every error
// of the run; it is the prompt service's error window once installed.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class Terror_form : public QDialog {
    Q_OBJECT
public:
    explicit Terror_form(QWidget *parent = nullptr);

    // Fills the two fields (replacing what the last error left) and shows
    // the window modally; returns when the user closes it.
    void showError(const QString &step, const QString &text);

    QLabel *MessageType;
    QPlainTextEdit *ErrorMsg;
    QPushButton *Tamam;
};

// The one error window, created on first use and kept.
Terror_form *errorForm();
// Destroys it (at the end of the run); the next errorForm() makes a new one.
void destroyErrorForm();
// Routes prompt::showError to the error window.
void InstallErrorWindow();

// The shared error window; see frm_error.h.
#include "core/ui/frm_error.h"

#include "core/ui/style_width.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

// Shows errors in a single reusable modal window whose parts sit at fixed positions.
// InstallErrorWindow gives the prompt service a function that fetches the window through errorForm
// and calls showError, which fills it and waits until it is closed. errorForm creates the window
// on demand and g_errorForm remembers it until destroyErrorForm deletes it.
Terror_form::Terror_form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("error_form"));
    setWindowTitle(QStringLiteral("Hata Oluştu"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(405, 183);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setGeometry(12, 10, 32, 32);

    auto *typeCaption = new QLabel(QStringLiteral("Hata Tipi :"), this);
    typeCaption->setObjectName(QStringLiteral("Label1"));
    typeCaption->setGeometry(56, 10, 80, 18);

    MessageType = new QLabel(this);
    MessageType->setObjectName(QStringLiteral("MessageType"));
    QFont bold = MessageType->font();
    bold.setBold(true);
    MessageType->setFont(bold);
    MessageType->setGeometry(136, 10, 262, 18);

    auto *msgCaption = new QLabel(QStringLiteral("Hata Mesajı :"), this);
    msgCaption->setObjectName(QStringLiteral("Label2"));
    msgCaption->setGeometry(56, 32, 120, 18);

    ErrorMsg = new QPlainTextEdit(this);
    ErrorMsg->setObjectName(QStringLiteral("ErrorMsg"));
    ErrorMsg->setReadOnly(true);
    // The message box never takes the keyboard focus, so Enter stays with the default button,
    // Tamam.
    ErrorMsg->setFocusPolicy(Qt::NoFocus);
    ErrorMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ErrorMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ErrorMsg->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ErrorMsg->setBackgroundRole(QPalette::Button);
    QPalette pal = ErrorMsg->palette();
    // Gives the read-only text the button colour instead of the white of an editable field.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    ErrorMsg->setPalette(pal);
    ErrorMsg->setGeometry(56, 50, 342, 93);

    Tamam = new QPushButton(QStringLiteral("Tamam"), this);
    Tamam->setObjectName(QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Tamam->setGeometry(323, 151, 75, 25);
    connect(Tamam, &QPushButton::clicked, this, &QDialog::accept);

    ApplyStyleWidth(this);
}

void Terror_form::showError(const QString &step, const QString &text)
{
    // Set as plain text, so angle brackets in a message or statement appear as written and are not
    // read as markup.
    ErrorMsg->setPlainText(text);
    MessageType->setText(step);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
}

namespace {
// The window has no parent to delete it. The QPointer turns null when it is destroyed, which is
// how errorForm knows to build another.
QPointer<Terror_form> g_errorForm;
}

Terror_form *errorForm()
{
    if (!g_errorForm)
        g_errorForm = new Terror_form;
    return g_errorForm;
}

void destroyErrorForm()
{
    // Deleting null does nothing, so this may run when no error was ever shown, or twice.
    delete g_errorForm.data();
}

void InstallErrorWindow()
{
    // The window is looked up at each error and not captured, so installing creates nothing and
    // the handler still works after destroyErrorForm.
    prompt::setErrorWindow([](const QString &step, const QString &text) {
        errorForm()->showError(step, text);
    });
}

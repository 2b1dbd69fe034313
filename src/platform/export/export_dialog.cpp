// The export dialog's controls, its progress window and its settings file.
#include "platform/export/export_dialog.h"

#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace dataexport {

namespace {

// Sets the order of the format list in the dialog, and is also searched when a file suffix or a
// saved setting has to be turned back into a format. A format absent from here cannot be chosen or
// recognised.
const Format kFormats[] = {Format::Xlsx, Format::Odt, Format::Pdf, Format::Html,
                           Format::Xml,  Format::Sql, Format::Dbf, Format::Text};
const QString kSection = QStringLiteral("EXPORT");

ValueKind kindOf(const db::ColumnFormat &format)
{
    switch (format.kind) {
    case db::ColumnKind::Integer: return ValueKind::Integer;
    case db::ColumnKind::Float:
        // A float column without a display mask of its own counts as money; one with a mask is a
        // plain number, and visibleColumns() hands its mask on.
        return format.displayMask.isEmpty() ? ValueKind::Currency : ValueKind::Number;
    case db::ColumnKind::Date: return ValueKind::Date;
    case db::ColumnKind::Time: return ValueKind::Time;
    case db::ColumnKind::Boolean: return ValueKind::Boolean;
    case db::ColumnKind::Text: break;
    }
    return ValueKind::Text;
}

} // namespace

// Collects the columns as the user sees them: walks the header by visual position, so moved
// columns come out in their moved order, and skips hidden ones. The model's own column number is
// kept in source, because the position in the result no longer tells it. A view without a model
// gives an empty list.
std::vector<Column> visibleColumns(const QTableView &view)
{
    std::vector<Column> columns;
    const QAbstractItemModel *model = view.model();
    if (!model)
        return columns;
    // Null when the view shows some other model, a proxy included. The columns then keep the title
    // as field name and the default kind.
    const auto *dataset = qobject_cast<const db::Dataset *>(model);
    const QHeaderView *header = view.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (view.isColumnHidden(logical))
            continue;
        Column c;
        c.source = logical;
        c.title = model->headerData(logical, Qt::Horizontal).toString();
        c.field = c.title;
        if (dataset) {
            c.field = dataset->fieldNames().value(logical);
            const db::ColumnFormat format = dataset->columnFormat(c.field);
            c.kind = kindOf(format);
            c.mask = format.displayMask;
            // A flag goes out as the grid shows it: a tick box is a flag,
            // a text stays the text.
            if (c.kind == ValueKind::Boolean
                && !(model->rowCount() > 0
                     && model->data(model->index(0, logical), Qt::CheckStateRole).isValid()))
                c.kind = ValueKind::Text;
        }
        columns.push_back(c);
    }
    return columns;
}

ExportDialog::ExportDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EXPORTX"));
    setWindowTitle(QStringLiteral("Dışa Aktar"));
    setWindowModality(Qt::ApplicationModal);

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("formatCombo"));
    for (Format f : kFormats)
        m_format->addItem(formatCaption(f), int(f));

    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("fileEdit"));
    auto *browse = new QPushButton(QStringLiteral("Gözat..."), this);
    browse->setObjectName(QStringLiteral("browseButton"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);

    m_titles = new QCheckBox(QStringLiteral("Sütun başlıklarını yaz"), this);
    m_titles->setObjectName(QStringLiteral("titlesCheck"));
    m_separator = new QLineEdit(this);
    m_separator->setObjectName(QStringLiteral("separatorEdit"));
    m_separator->setMaxLength(1);
    m_currencyMask = new QLineEdit(this);
    m_currencyMask->setObjectName(QStringLiteral("currencyMaskEdit"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Biçim:"), m_format);
    form->addRow(QStringLiteral("Dosya:"), fileRow);
    form->addRow(QString(), m_titles);
    form->addRow(QStringLiteral("Ayraç (metin):"), m_separator);
    form->addRow(QStringLiteral("Para biçimi:"), m_currencyMask);

    auto *buttons = new QDialogButtonBox(this);
    auto *run = buttons->addButton(QStringLiteral("Aktar"), QDialogButtonBox::AcceptRole);
    run->setObjectName(QStringLiteral("exportButton"));
    run->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = buttons->addButton(QStringLiteral("Ayarları Kaydet"), QDialogButtonBox::ActionRole);
    m_save->setObjectName(QStringLiteral("saveSettingsButton"));
    m_load = buttons->addButton(QStringLiteral("Ayarları Yükle"), QDialogButtonBox::ActionRole);
    m_load->setObjectName(QStringLiteral("loadSettingsButton"));
    // Needs both buttons to exist, as it reaches them through m_save and m_load. They stay hidden
    // until the caller asks for them.
    setSettingsButtonsVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    setOptions(Options{});
    // Room for a whole file path.
    resize(520, sizeHint().height());
    connect(browse, &QPushButton::clicked, this, &ExportDialog::chooseFile);
    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    // The button box's own accepted signal is not connected, so the dialog closes only when
    // exportNow() returns true. After a failure or a cancelled export it stays open with the
    // entries intact.
    connect(run, &QPushButton::clicked, this, [this] {
        if (exportNow())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        const QString file = prompt::saveFile(QStringLiteral("Ayarları Kaydet"), {},
                                              QStringLiteral("Aktarma ayarları (*.ini)"));
        if (!file.isEmpty() && !saveSettings(file))
            prompt::warning(QStringLiteral("Dikkat"),
                            QStringLiteral("\r\nAyarlar kaydedilemedi.\r\n\r\n") + file);
    });
    connect(m_load, &QPushButton::clicked, this, [this] {
        const QString file = prompt::openFile(QStringLiteral("Ayarları Yükle"), {},
                                              QStringLiteral("Aktarma ayarları (*.ini)"));
        if (!file.isEmpty() && !loadSettings(file))
            prompt::warning(QStringLiteral("Dikkat"),
                            QStringLiteral("\r\nAyarlar okunamadı.\r\n\r\n") + file);
    });
    // The combo box was filled before its signal was connected, so the state that depends on the
    // format, such as the enabled separator, is set once by hand.
    formatChanged();
}

// Takes over the column list but only points to the model, whose data is read when exportNow()
// runs. Clearing m_dataset keeps a dataset from an earlier call from being exported in place of
// this model.
void ExportDialog::setDataset(const QAbstractItemModel *model, std::vector<Column> columns)
{
    m_model = model;
    m_dataset = nullptr;
    m_columns = std::move(columns);
}

void ExportDialog::setDataset(const db::Dataset *dataset, std::vector<Column> columns)
{
    // The cast selects the other overload; without it this one would call itself. m_dataset is set
    // afterwards because that overload resets it.
    setDataset(static_cast<const QAbstractItemModel *>(dataset), std::move(columns));
    m_dataset = dataset;
}

void ExportDialog::setSettingsButtonsVisible(bool visible)
{
    m_save->setVisible(visible);
    m_load->setVisible(visible);
}

Format ExportDialog::format() const
{
    return Format(m_format->currentData().toInt());
}

void ExportDialog::setFormat(Format format)
{
    // A real change of index triggers formatChanged(), so the suffix of the file name in the
    // dialog changes as well. Selecting the current format again does nothing.
    m_format->setCurrentIndex(m_format->findData(int(format)));
}

void ExportDialog::setFileName(const QString &path)
{
    // The field shows the separators of the platform, while fileName() turns them back, so the
    // rest of the class works with forward slashes only.
    m_file->setText(QDir::toNativeSeparators(path));
}

QString ExportDialog::fileName() const
{
    return QDir::fromNativeSeparators(m_file->text().trimmed());
}

Options ExportDialog::options() const
{
    // Starts from the last options set, so settings without a control in the dialog survive the
    // round trip through setOptions() and options().
    Options o = m_hidden;
    o.withTitles = m_titles->isChecked();
    // An emptied separator box does not mean "no separator": the one from the last setOptions()
    // stays in force.
    if (!m_separator->text().isEmpty())
        o.separator = m_separator->text();
    o.currencyMask = m_currencyMask->text();
    return o;
}

void ExportDialog::setOptions(const Options &options)
{
    // Keeps the whole set, not just the three values shown, as options() builds on it.
    m_hidden = options;
    m_titles->setChecked(options.withTitles);
    m_separator->setText(options.separator);
    m_currencyMask->setText(options.currencyMask);
}

void ExportDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restored from minimised, it keeps its place.
    if (event->spontaneous())
        return;
    m_file->setFocus();
    // A name typed at once replaces the last one.
    m_file->selectAll();
}

void ExportDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on to the next usable box instead of starting the export halfway through the
    // form. The separator is skipped while disabled: for a PDF, Enter on the titles box goes
    // straight to the currency format.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        QList<QWidget *> boxes;
        for (QWidget *box : std::initializer_list<QWidget *>{m_format, m_file, m_titles, m_separator, m_currencyMask})
            if (box->isVisible() && box->isEnabled())
                boxes << box;
        // From the file name, as in a save dialog, and from the last option
        // the dialog presses its default button, "Aktar".
        const qsizetype at = boxes.indexOf(focusWidget());
        // An index of -1 means that the focus is on none of these boxes, for example on a button,
        // and the key is left to QDialog.
        if (at >= 0 && at + 1 < boxes.size() && boxes[at] != m_file) {
            boxes[at + 1]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void ExportDialog::formatChanged()
{
    m_separator->setEnabled(format() == Format::Text);
    // A file name typed for another format follows the new one.
    const QString file = fileName();
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        // completeBaseName drops only the last suffix: "rapor.2024.xlsx" switched to PDF becomes
        // "rapor.2024.pdf".
        setFileName(info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.')
                    + fileSuffix(format()));
    }
}

// Settles the format from the suffix of the typed name. A known suffix wins over the format
// selected in the list; for an unknown one the user decides whether to write the selected format
// under that name. False means the export must not go on.
bool ExportDialog::formatFollows(const QString &suffix)
{
    for (Format f : kFormats)
        if (suffix.compare(fileSuffix(f), Qt::CaseInsensitive) == 0) {
            setFormat(f);
            return true;
        }
    // An extension of no format may be meant ("liste.txt" for text), or not.
    return prompt::messageBox(QStringLiteral("Dikkat"),
                              QStringLiteral("\r\n\".%1\" uzantısı bilinen bir dosya biçiminin değil.\r\n\r\n"
                                             "Dosya %2 biçiminde yazılsın mı?")
                                  .arg(suffix, formatCaption(format())),
                              prompt::Icon::Question, prompt::Yes | prompt::No, prompt::No)
           == prompt::Yes;
}

void ExportDialog::chooseFile()
{
    const QString chosen =
        prompt::saveFile(QStringLiteral("Dışa Aktar"), fileName(), fileFilter(format()));
    // A cancelled file dialog returns an empty name and leaves the field as it was.
    if (!chosen.isEmpty())
        setFileName(chosen);
}

bool ExportDialog::execute()
{
    return exec() == QDialog::Accepted;
}

// Runs one export from the current entries and returns true only if the file was written. The
// order matters: model, file name and suffix are settled before the progress window opens, since
// each of them can end the attempt or ask the user something.
bool ExportDialog::exportNow()
{
    // Clears the previous outcome, so an early return does not leave an old result behind.
    m_last = {};
    if (!m_model) {
        prompt::warning(QStringLiteral("Dikkat"), QStringLiteral("\r\nAktarılacak veri yok."));
        return false;
    }
    if (fileName().isEmpty())
        chooseFile();
    // A copy, because formatFollows() may switch the format and so rewrite the name in the field.
    // The export still goes to the path as typed, suffix spelling included.
    QString path = fileName();
    if (path.isEmpty())
        return false;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        path += QLatin1Char('.') + fileSuffix(format());
    else if (!formatFollows(suffix))
        return false;

    QProgressDialog progress(QStringLiteral("Dışa aktarılıyor... Lütfen bekleyiniz..."),
                             QStringLiteral("Vazgeç"), 0, 100, this);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);  // only long exports show it
    // Without these two the window would reset and hide itself as soon as a step reached the
    // current maximum, even if the export had not yet returned.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Progress step = [&](int done, int total) {
        // A total of 0 is raised to 1, since a range of 0 to 0 would turn the bar into a busy
        // indicator.
        progress.setMaximum(std::max(total, 1));
        progress.setValue(done);
        // The export runs in this thread, so a click on "Vazgeç" is only noticed if events are
        // handled between steps. The false returned after it asks the export to stop.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    // A dataset goes to its own overload; any other model takes the general one.
    m_last = m_dataset ? exportTo(format(), *m_dataset, m_columns, path, options(), step)
                       : exportTo(format(), *m_model, m_columns, path, options(), step);
    // Override cursors are stacked, so each one set needs one restore. It comes before the
    // warnings below, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    progress.close();
    // Checked before ok, so that a cancelled export ends without an error message.
    if (m_last.cancelled)
        return false;
    if (!m_last.ok) {
        prompt::warning(QStringLiteral("Dikkat"), m_last.message);
        return false;
    }
    // Shows the path really written, with the suffix that was added to a name without one.
    setFileName(path);
    return true;
}

bool ExportDialog::saveSettings(const QString &file) const
{
    IniFile ini(file);
    const Options o = options();
    ini.beginBatch();
    // The format is stored by its file suffix, so the settings file does not depend on the numeric
    // values of the enum. loadSettings() compares the same text.
    ini.writeString(kSection, QStringLiteral("Format"), fileSuffix(format()));
    ini.writeBool(kSection, QStringLiteral("Titles"), o.withTitles);
    ini.writeString(kSection, QStringLiteral("Separator"), o.separator);
    ini.writeString(kSection, QStringLiteral("CurrencyFormat"), o.currencyMask);
    return ini.endBatch();
}

bool ExportDialog::loadSettings(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return false;
    IniFile ini(file);
    // An INI file without this section is refused before anything in the dialog has changed.
    if (!ini.hasSection(kSection))
        return false;
    const QString suffix = ini.readString(kSection, QStringLiteral("Format"));
    // An unknown or missing suffix matches nothing and the current format stays. A match also
    // renames the suffix in the file field, through setFormat().
    for (Format f : kFormats)
        if (fileSuffix(f) == suffix)
            setFormat(f);
    // The present options serve as defaults, so a key missing from the file leaves its setting
    // unchanged.
    Options o = options();
    o.withTitles = ini.readBool(kSection, QStringLiteral("Titles"), o.withTitles);
    o.separator = ini.readString(kSection, QStringLiteral("Separator"), o.separator);
    o.currencyMask = ini.readString(kSection, QStringLiteral("CurrencyFormat"), o.currencyMask);
    setOptions(o);
    return true;
}

} // namespace dataexport

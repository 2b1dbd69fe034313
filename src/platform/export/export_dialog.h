// The export dialog the data modules keep (EXPORTX): a list window hands it
// its dataset and visible columns, the user picks a format and a file, and
// the export runs with a progress window. Its settings (format, separator,
// titles, currency format) can be saved to and loaded from a file.
#pragma once

#include "platform/export/exporter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dataexport {

// The columns a list window shows, in the order it shows them, titled as
// its header titles them. A dataset's columns also bring their field names
// and display formats; an amount without a format of its own takes the
// dialog's currency format. A flag is a flag where the grid shows a tick box
// and otherwise the text the grid shows.
//
//   GlobalDataMod->EXPORTX()->setDataset(grid->model(), visibleColumns(*grid));
std::vector<Column> visibleColumns(const QTableView &view);

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportDialog(QWidget *parent = nullptr);

    // The dataset to export; the model must outlive the export.
    void setDataset(const QAbstractItemModel *model, std::vector<Column> columns);
    // A dataset whose rows the export reads forward-only from its statement
    // on the dataset's own connection, so that however many rows it has,
    // none of them is held; one that shows a calculated column is read
    // through the dataset, which calculates it.
    void setDataset(const db::Dataset *dataset, std::vector<Column> columns);
    // Forgets the rows handed last.
    void clearDataset() { setDataset(static_cast<const QAbstractItemModel *>(nullptr), {}); }
    // The buttons that save and load the dialog's settings.
    void setSettingsButtonsVisible(bool visible);

    Format format() const;
    void setFormat(Format format);
    void setFileName(const QString &path);
    QString fileName() const;
    Options options() const;  // as the controls set them
    void setOptions(const Options &options);

    // Shows the dialog modally; true when a file was written.
    bool execute();
    // What the export button does: asks for the file when none is set,
    // takes the format its extension names, exports with a progress window
    // and reports a failure. True when the file was written.
    bool exportNow();
    Result lastResult() const { return m_last; }

    bool saveSettings(const QString &file) const;
    bool loadSettings(const QString &file);

protected:
    // Each show starts typing in the file name, whatever had the keyboard
    // when the dialog was last put away.
    void showEvent(QShowEvent *event) override;
    // Enter goes on to the next box, as in the program's windows, and from
    // the file name and the last option exports.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void chooseFile();
    void formatChanged();
    // The format of the file name's extension is the one written; an
    // extension of no format is asked about. False when the user backs out.
    bool formatFollows(const QString &suffix);

    const QAbstractItemModel *m_model = nullptr;
    const db::Dataset *m_dataset = nullptr;  // read forward-only when set
    std::vector<Column> m_columns;
    Options m_hidden;  // the options no control shows
    Result m_last;
    QComboBox *m_format = nullptr;
    QLineEdit *m_file = nullptr;
    QCheckBox *m_titles = nullptr;
    QLineEdit *m_separator = nullptr;
    QLineEdit *m_currencyMask = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_load = nullptr;
};

} // namespace dataexport

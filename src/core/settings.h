// The program's settings as one object without widgets: every key the
// general settings window owns in Ayarlar.ini, and the receipt templates of
// TahsilatTediteAyar.ini. They are read at login, saved through the settings
// window, and every reader asks this object by the name of the settings
// window's control ("fat_cari_sec", "serow_height"); `changed` tells readers
// that the values moved.
//
// The key table is the one description of a setting: the settings window
// builds its load and save from it, so a key added here is read, written
// and reset everywhere at once.
#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <span>

enum class SettingKind {
    Check,      // bool, stored "1"/"0"
    List,       // int, the list's item index
    Number,     // int
    Decimal,    // double
    Text,       // QString
    Colour,     // QColor, stored by colour name ("clBlue", "$00563412")
    Warehouse,  // QString name of the default warehouse
    WarehouseId,  // int, its id; both are stored only when a warehouse is chosen
    Template,   // QString, a receipt template of TahsilatTediteAyar.ini
};

struct SettingKey {
    const char *control;  // the settings window's control; the name readers ask by
    SettingKind kind;
    const char *section;
    const char *key;
    const char *defaultValue;  // "1"/"0" for check boxes, digits, text or colour name
    int items = 0;  // a list's item count: a stored index outside it is damaged
};

// Every key in the order the save writes it: those of Ayarlar.ini first,
// then the templates.
std::span<const SettingKey> settingKeys();
// The entry of a control name, or nullptr.
const SettingKey *findSettingKey(QStringView control);
// A key's default as a value of its kind.
QVariant settingDefault(const SettingKey &key);

class Settings : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kSettingsFile = "Ayarlar.ini";
    static constexpr const char *kTemplatesFile = "TahsilatTediteAyar.ini";

    Settings();

    // Typed reads by control name. Asking for a name the table lacks, or
    // with the wrong kind, is a programming error: it is logged and gives
    // the empty value.
    bool flag(QStringView control) const;
    int number(QStringView control) const;  // List, Number and WarehouseId
    double decimal(QStringView control) const;
    QString text(QStringView control) const;  // Text, Template, Warehouse
    QColor colour(QStringView control) const;
    QVariant value(QStringView control) const;

    // Replaces the named values for the run (nothing is written); emits
    // `changed` once when any of them differs.
    void setValues(const QVariantHash &values);
    void setValue(const QString &control, const QVariant &value) { setValues({{control, value}}); }

    // Reads both files of folder (ending with "/"); a missing key gives its
    // default. Emits `changed` when anything differs.
    void load(const QString &folder);
    // Writes every key into both files of folder, keeping the lines of
    // others. False with the file's error when one could not be written;
    // the templates file is not touched after a failed settings file.
    bool save(const QString &folder, QString *error = nullptr) const;
    // Back to the defaults (a new run, or a test starting clean).
    void reset();

signals:
    void changed();

private:
    QVariant checked(QStringView control, SettingKind kind) const;
    // Sets the values without a signal; true when anything differed.
    bool assign(const QVariantHash &values);
    QHash<QString, QVariant> m_values;
};

// The program's one settings object.
Settings &settings();

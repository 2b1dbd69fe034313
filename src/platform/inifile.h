// Settings files in the INI form the program's settings, layouts and
// templates are kept in, read and written with the semantics of the Windows
// profile functions: section and key names match without regard to case,
// the first of duplicate sections or keys wins, comments, blank lines and
// the order of lines survive every write, and a missing file gives every key
// its default. Each write reaches the disk at once, through a temporary file
// that replaces the old one, so that a crash never leaves half a file.
//
// Files are UTF-8; a file that is not valid UTF-8 (one written by a Windows
// program) is read as Windows-1254. CR LF and LF line ends are both read; an
// existing file keeps its own line ends, a new file gets CR LF.
//
// Values are trimmed and lose one pair of enclosing quotes on read, as the
// profile functions do; a value that would not survive that (blanks at its
// ends, enclosing quotes) is written quoted, and line breaks inside a value
// are written as the symbols U+240D and U+240A, so that every string written
// reads back the same.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// Reads an integer text the way the profile readers do: optional sign, then
// decimal digits or hexadecimal digits after "$" or "0x" (hexadecimal fills
// 32 bits, so "$FFFFFFFF" is -1). False for anything else or out of range.
bool parseIntegerText(const QString &text, int &value);

class IniFile {
public:
    explicit IniFile(const QString &fileName);
    ~IniFile();

    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    // A value that is not a 32-bit integer (decimal, "$hex" or "0xhex") gives
    // the default.
    int readInteger(const QString &section, const QString &key, int defaultValue = 0) const;
    // The integer read is compared with 0; a value that is not a number gives
    // the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue = false) const;
    // Either "," or "." is taken as the decimal separator.
    double readFloat(const QString &section, const QString &key, double defaultValue = 0) const;

    // Each write returns false when the file could not be written (see
    // errorString()); the file on disk is then unchanged.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);  // 1 or 0
    // Written with "," as the decimal separator and up to 15 significant
    // digits, as the Turkish regional settings write floating-point numbers.
    bool writeFloat(const QString &section, const QString &key, double value);

    bool eraseKey(const QString &section, const QString &key);
    bool eraseSection(const QString &section);

    QStringList sections() const;            // in file order, first spelling
    QStringList keys(const QString &section) const;
    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;

    // Holds the writes in memory until endBatch(), which writes the file
    // once; batches nest. Reads inside a batch see the pending writes.
    void beginBatch();
    bool endBatch();

    QString errorString() const { return m_error; }

private:
    struct Line {
        enum Kind { Other, Section, Key } kind = Other;
        QString text;  // the line as it stands in the file, without its end
        QString name;  // section or key name
        QString value; // the key's value, decoded
    };
    // A section's header line and every line after it up to the next
    // header, with its keys found by name. The lines before the first
    // header are a section without a header, whose keys no read sees.
    struct Section {
        Line header;
        std::vector<Line> lines;
        QHash<QString, int> keyIndex;  // folded key name -> its first line
    };

    void refresh() const;
    bool store();
    void clear() const;
    void append(Line line) const;
    void regroup() const;
    Section *findSection(const QString &section) const;
    int findKey(const Section *section, const QString &key) const;
    static Line parseLine(const QString &text);

    QString m_fileName;
    // Sections in file order; the first holds the lines before any header.
    // Names are looked up through the indexes, so that reading or writing
    // every key of a large file stays linear.
    mutable std::vector<Section> m_sections;
    mutable QHash<QString, int> m_sectionIndex;  // folded name -> first section
    mutable QString m_lineEnd = QStringLiteral("\r\n");
    mutable QByteArray m_stamp;  // identity of the file last read
    mutable bool m_loaded = false;
    int m_batch = 0;
    bool m_dirty = false;
    QString m_error;
};

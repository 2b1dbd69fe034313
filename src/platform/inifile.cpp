// The file is kept as its list of lines; every read first checks whether the
// file on disk changed since it was last read (another IniFile object or
// another program may have written it), so that a write never puts back
// what someone else has changed in the meantime.
#include "platform/inifile.h"

#include "platform/encoding.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <sys/stat.h>

namespace {

constexpr QChar kCrSymbol(0x240D);
constexpr QChar kLfSymbol(0x240A);

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

QString decodeValue(const QString &raw)
{
    QString v = raw.trimmed();
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    v.replace(kCrSymbol, QLatin1Char('\r'));
    v.replace(kLfSymbol, QLatin1Char('\n'));
    return v;
}

QString encodeValue(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\r'), kCrSymbol);
    v.replace(QLatin1Char('\n'), kLfSymbol);
    const bool enclosed = v.size() >= 2 && isQuote(v.front()) && v.back() == v.front();
    if (v != v.trimmed() || enclosed)
        v = QLatin1Char('"') + v + QLatin1Char('"');
    return v;
}

// Identity of the file on disk: every write replaces the file, so its inode
// changes; size and modification time catch writes made in place.
QByteArray fileStamp(const QString &fileName)
{
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return QByteArrayLiteral("missing");
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino))
        + ':' + QByteArray::number(qlonglong(st.st_size)) + ':'
        + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

QString decodeFile(QByteArray data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = fromCp1254(data);
    return text;
}

} // namespace

bool parseIntegerText(const QString &text, int &value)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool negative = false;
    if (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+')) {
        negative = s.front() == QLatin1Char('-');
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith(QLatin1Char('$')) || s.startsWith(QLatin1Char('x'), Qt::CaseInsensitive)) {
        base = 16;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s.remove(0, 2);
    }
    if (s.isEmpty())
        return false;
    qint64 magnitude = 0;
    for (QChar c : s) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
            : (base == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
            ? c.toLower().unicode() - 'a' + 10
            : -1;
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > 0xFFFFFFFFLL)
            return false;
    }
    if (base == 16) {
        // Hexadecimal texts fill the 32 bits, so "$80000000" is negative.
        const auto bits = quint32(magnitude);
        value = negative ? -qint32(bits) : qint32(bits);
        return true;
    }
    const qint64 v = negative ? -magnitude : magnitude;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int(v);
    return true;
}

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{
}

IniFile::~IniFile()
{
    if (m_batch > 0 && m_dirty) {
        m_batch = 0;
        store();
    }
}

IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return line;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.kind = Line::Section;
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return line;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return line;
    line.name = t.left(eq).trimmed();
    if (line.name.isEmpty())
        return line;
    line.kind = Line::Key;
    line.value = decodeValue(t.mid(eq + 1));
    return line;
}

void IniFile::refresh() const
{
    if (m_loaded && m_batch > 0)
        return;
    const QByteArray stamp = fileStamp(m_fileName);
    if (m_loaded && stamp == m_stamp)
        return;
    m_lines.clear();
    m_lineEnd = QStringLiteral("\r\n");
    QFile file(m_fileName);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        if (!data.contains("\r\n") && data.contains('\n'))
            m_lineEnd = QStringLiteral("\n");
        QStringList texts = decodeFile(data).split(QLatin1Char('\n'));
        if (!texts.isEmpty() && texts.back().isEmpty())
            texts.removeLast();
        m_lines.reserve(texts.size());
        for (QString &t : texts) {
            if (t.endsWith(QLatin1Char('\r')))
                t.chop(1);
            m_lines.push_back(parseLine(t));
        }
    }
    m_stamp = stamp;
    m_loaded = true;
}

bool IniFile::store()
{
    if (m_batch > 0) {
        m_dirty = true;
        return true;
    }
    m_dirty = false;
    QString text;
    for (const Line &line : m_lines)
        text += line.text + m_lineEnd;
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        m_error = file.errorString();
        m_loaded = false;  // what is in memory is not what is on disk
        return false;
    }
    m_error.clear();
    m_stamp = fileStamp(m_fileName);
    return true;
}

int IniFile::findSection(const QString &section) const
{
    const QString name = section.trimmed();
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Section && sameName(m_lines[i].name, name))
            return int(i);
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    size_t i = size_t(sectionLine) + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Section)
        ++i;
    return int(i);
}

int IniFile::findKey(int sectionLine, const QString &key) const
{
    if (sectionLine < 0)
        return -1;
    const QString name = key.trimmed();
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Key && sameName(m_lines[i].name, name))
            return i;
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    refresh();
    const int k = findKey(findSection(section), key);
    return k < 0 ? defaultValue : m_lines[k].value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    return parseIntegerText(readString(section, key), value) ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const
{
    QString text = readString(section, key).trimmed();
    if (text.isEmpty())
        return defaultValue;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : defaultValue;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    refresh();
    const QString keyName = key.trimmed();
    const int s = findSection(section);
    const int k = findKey(s, keyName);
    if (k >= 0) {
        Line &line = m_lines[k];
        if (line.value == value)
            return true;  // saving unchanged settings leaves the file alone
        line.text = line.name + QLatin1Char('=') + encodeValue(value);
        line.value = value;
        return store();
    }
    Line line = parseLine(keyName + QLatin1Char('=') + encodeValue(value));
    if (s < 0) {
        if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
            m_lines.push_back(parseLine(QString()));
        m_lines.push_back(parseLine(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')));
        m_lines.push_back(line);
        return store();
    }
    // A new key goes after the section's last non-blank line, before the
    // blank lines that part it from the next section.
    int at = sectionEnd(s);
    while (at > s + 1 && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    m_lines.insert(m_lines.begin() + at, line);
    return store();
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return writeString(section, key, text);
}

bool IniFile::eraseKey(const QString &section, const QString &key)
{
    refresh();
    const int s = findSection(section);
    bool changed = false;
    for (int k = findKey(s, key); k >= 0; k = findKey(s, key)) {
        m_lines.erase(m_lines.begin() + k);
        changed = true;
    }
    return changed ? store() : true;
}

bool IniFile::eraseSection(const QString &section)
{
    refresh();
    bool changed = false;
    for (int s = findSection(section); s >= 0; s = findSection(section)) {
        int end = sectionEnd(s);
        // Comments just above the next section belong to that section.
        if (size_t(end) < m_lines.size()) {
            while (end > s + 1 && m_lines[end - 1].kind == Line::Other)
                --end;
            while (end < sectionEnd(s) && m_lines[end].text.trimmed().isEmpty())
                ++end;
        }
        m_lines.erase(m_lines.begin() + s, m_lines.begin() + end);
        changed = true;
    }
    return changed ? store() : true;
}

QStringList IniFile::sections() const
{
    refresh();
    QStringList names;
    for (const Line &line : m_lines)
        if (line.kind == Line::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    refresh();
    QStringList names;
    const int s = findSection(section);
    if (s < 0)
        return names;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Key && !names.contains(m_lines[i].name, Qt::CaseInsensitive))
            names.append(m_lines[i].name);
    return names;
}

bool IniFile::hasSection(const QString &section) const
{
    refresh();
    return findSection(section) >= 0;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    refresh();
    return findKey(findSection(section), key) >= 0;
}

void IniFile::beginBatch()
{
    refresh();
    ++m_batch;
}

bool IniFile::endBatch()
{
    if (m_batch == 0)
        return true;
    if (--m_batch > 0 || !m_dirty)
        return true;
    return store();
}

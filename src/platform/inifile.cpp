// The file is kept as its lines, grouped by section, with the section and
// key names indexed; every read first checks whether the file on disk
// changed since it was last read (another IniFile object or another program
// may have written it), so that a write never puts back what someone else
// has changed in the meantime.
#include "platform/inifile.h"

#include "platform/encoding.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <sys/stat.h>

namespace {

// Looks up and edits settings in an INI file held in memory as lines. Reads and edits begin with
// refresh(), which reparses the file through parseLine() and append() when its stamp has changed,
// and then find their target through the section and key indexes. An edit sets a line's text
// together with its decoded value and ends in store(), which joins the texts again, so untouched
// lines go back as they were read. Between beginBatch() and endBatch() both ends stand still:
// refresh() keeps what is in memory and store() only marks it as changed.
constexpr QChar kCrSymbol(0x240D);
constexpr QChar kLfSymbol(0x240A);

// Names match without regard to case: the indexes hold them case-folded.
QString folded(const QString &name)
{
    // Trimming here lets " Renk " and "RENK" find the same entry, so index inserts and lookups
    // must both pass through this function.
    return name.trimmed().toCaseFolded();
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

QString decodeValue(const QString &raw)
{
    // Trimming comes before the quote test, so blanks outside the quotes are lost and blanks
    // inside them stay. The size check keeps a lone quote from counting as a pair, and one pair
    // only is taken off.
    QString v = raw.trimmed();
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    v.replace(kCrSymbol, QLatin1Char('\r'));
    v.replace(kLfSymbol, QLatin1Char('\n'));
    return v;
}

QString encodeValue(const QString &value)
{
    // The inverse of decodeValue(). Line breaks become symbols before the trim test, so "a"
    // followed by a line feed needs no quotes, while " a" is written as "\" a\"". A value already
    // enclosed in quotes gets a second pair, because reading takes one away.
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
    // A failed stat gives a fixed text, so a file that disappears or comes back changes the stamp
    // and refresh() notices it.
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return QByteArrayLiteral("missing");
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino))
        + ':' + QByteArray::number(qlonglong(st.st_size)) + ':'
        + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

QString decodeFile(QByteArray data)
{
    // The mark is dropped so that it does not become part of the first line's name. store() writes
    // plain UTF-8, so a rewritten file no longer has it.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data count as an error too, instead of
    // being held back for a next call. Any error sends the whole file, not just the bad bytes,
    // through Windows-1254.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = fromCp1254(data);
    return text;
}

} // namespace

bool parseIntegerText(const QString &text, int &value)
{
    // The sign is taken first and the base prefix after it, so "-$10" gives -16. The output value
    // is assigned only on success.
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
    // A sign or prefix with nothing after it, such as "-" or "$", is no number.
    if (s.isEmpty())
        return false;
    qint64 magnitude = 0;
    for (QChar c : s) {
        // The test against 128 is needed because isDigit() also accepts the decimal digits of
        // other scripts.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
            : (base == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
            ? c.toLower().unicode() - 'a' + 10
            : -1;
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the
        // text is.
        if (magnitude > 0xFFFFFFFFLL)
            return false;
    }
    if (base == 16) {
        // Hexadecimal texts fill the 32 bits, so "$80000000" is negative.
        const auto bits = quint32(magnitude);
        value = negative ? -qint32(bits) : qint32(bits);
        return true;
    }
    // The range is tested after the sign is applied, so "-2147483648" passes and "2147483648" does
    // not.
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
    // A batch still open at destruction is written out. The counter must be zero first, or store()
    // would only mark the change again.
    if (m_batch > 0 && m_dirty) {
        m_batch = 0;
        store();
    }
}

IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line;
    // The raw text is kept whatever the line turns out to be. Comments, blanks and lines without a
    // usable "=" stay of kind Other and still survive a rewrite.
    line.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return line;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.kind = Line::Section;
        // A header without its closing bracket takes the rest of the line as its name. Text after
        // the bracket is left out of the name but stays in the line's text.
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
    // The split is at the first "=", so "a=b=c" is the key a with the value "b=c".
    line.value = decodeValue(t.mid(eq + 1));
    return line;
}

void IniFile::clear() const
{
    // One section without a header is present from here on, which is why append() and
    // writeString() may call back() unchecked.
    m_sections.assign(1, Section());
    m_sectionIndex.clear();
}

// Adds a line at the end of the file.
void IniFile::append(Line line) const
{
    if (line.kind == Line::Section) {
        const QString name = folded(line.name);
        // Only the first section of a name enters the index, which makes it the one that lookups
        // find. The size before push_back() is the new section's position. Adding a section can
        // move the others in memory, so pointers from findSection() do not outlive this call.
        if (!m_sectionIndex.contains(name))
            m_sectionIndex.insert(name, int(m_sections.size()));
        m_sections.push_back({std::move(line), {}, {}});
        return;
    }
    Section &section = m_sections.back();
    if (line.kind == Line::Key) {
        const QString name = folded(line.name);
        if (!section.keyIndex.contains(name))
            section.keyIndex.insert(name, int(section.lines.size()));
    }
    section.lines.push_back(std::move(line));
}

// Groups and indexes the lines anew, after a change that moved lines.
void IniFile::regroup() const
{
    // The lines keep their order; only their grouping and the indexes are rebuilt. Afterwards any
    // Section pointer taken earlier is invalid.
    std::vector<Section> old = std::move(m_sections);
    clear();
    for (size_t i = 0; i < old.size(); ++i) {
        if (i > 0)
            append(std::move(old[i].header));
        for (Line &line : old[i].lines)
            append(std::move(line));
    }
}

void IniFile::refresh() const
{
    // Reading the file again inside a batch would throw away the changes not yet written.
    if (m_loaded && m_batch > 0)
        return;
    // The stamp is taken before the file is opened. If the file is replaced in between, the older
    // stamp is kept and the next call reads again.
    const QByteArray stamp = fileStamp(m_fileName);
    if (m_loaded && stamp == m_stamp)
        return;
    clear();
    m_lineEnd = QStringLiteral("\r\n");
    QFile file(m_fileName);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        // A single CR LF anywhere makes CR LF the line end of the whole file at the next write,
        // since each line's own CR is cut off below.
        if (!data.contains("\r\n") && data.contains('\n'))
            m_lineEnd = QStringLiteral("\n");
        QStringList texts = decodeFile(data).split(QLatin1Char('\n'));
        // Splitting "a\n" gives "a" and an empty text. Without dropping the latter, each read and
        // write would add a blank line.
        if (!texts.isEmpty() && texts.back().isEmpty())
            texts.removeLast();
        for (QString &t : texts) {
            if (t.endsWith(QLatin1Char('\r')))
                t.chop(1);
            append(parseLine(t));
        }
    }
    m_stamp = stamp;
    m_loaded = true;
}

bool IniFile::store()
{
    if (m_batch > 0) {
        // Inside a batch, success means only that the change was noted; the result of the writing
        // comes from endBatch().
        m_dirty = true;
        return true;
    }
    m_dirty = false;
    QString text;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (i > 0)
            text += m_sections[i].header.text + m_lineEnd;
        for (const Line &line : m_sections[i].lines)
            text += line.text + m_lineEnd;
    }
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        m_error = file.errorString();
        m_loaded = false;  // what is in memory is not what is on disk
        return false;
    }
    m_error.clear();
    // Taking the stamp of the new file spares the next read from loading what was just written.
    m_stamp = fileStamp(m_fileName);
    return true;
}

// The first section of that name; null when there is none.
IniFile::Section *IniFile::findSection(const QString &section) const
{
    // The lines before the first header are not in the index, so they are never returned. The
    // pointer holds until sections are added or regrouped.
    const auto it = m_sectionIndex.constFind(folded(section));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[size_t(*it)];
}

int IniFile::findKey(const Section *section, const QString &key) const
{
    // Accepts a null section, so callers can pass on the result of findSection() unchecked. The
    // number is a position in the section's lines.
    return section ? section->keyIndex.value(folded(key), -1) : -1;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    refresh();
    const Section *s = findSection(section);
    const int k = findKey(s, key);
    // A key that is present but empty gives an empty text, not the default.
    return k < 0 ? defaultValue : s->lines[size_t(k)].value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    // A missing key reads as empty text, which does not parse, so it gets the default just as
    // "abc" does.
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
    // "1,5" and "1.5" both give 1.5. "1.234,5" ends up with two points, fails to convert and gives
    // the default.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : defaultValue;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    refresh();
    const QString keyName = key.trimmed();
    Section *s = findSection(section);
    const int k = findKey(s, keyName);
    if (k >= 0) {
        Line &line = s->lines[size_t(k)];
        if (line.value == value)
            return true;  // saving unchanged settings leaves the file alone
        // The key keeps the spelling it has in the file, while blanks around "=" go: "Renk = 5"
        // set to 7 becomes "Renk=7".
        line.text = line.name + QLatin1Char('=') + encodeValue(value);
        line.value = value;
        return store();
    }
    Line line = parseLine(keyName + QLatin1Char('=') + encodeValue(value));
    if (!s) {
        // Finds the last text of the file: the last section's last line, its header when it has no
        // lines, or nothing in an empty file. A blank line is added only if that text is not blank
        // already. The pointers are used before append(), which may move what they point to.
        const Section &last = m_sections.back();
        const Line *lastLine = !last.lines.empty() ? &last.lines.back()
            : m_sections.size() > 1                ? &last.header
                                                   : nullptr;
        if (lastLine && !lastLine->text.trimmed().isEmpty())
            append(parseLine(QString()));
        append(parseLine(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')));
        append(std::move(line));
        return store();
    }
    // A new key goes after the section's last non-blank line, before the
    // blank lines that part it from the next section; no key moves.
    std::vector<Line> &lines = s->lines;
    // With the lines "A=1", "B=2" and a blank one, at goes from 3 to 2, so the new key lands right
    // after "B=2". Only blank lines shift, so the positions in keyIndex stay true.
    size_t at = lines.size();
    while (at > 0 && lines[at - 1].text.trimmed().isEmpty())
        --at;
    const Line::Kind kind = line.kind;
    const QString name = folded(line.name);
    lines.insert(lines.begin() + qsizetype(at), std::move(line));
    if (kind == Line::Section)
        regroup();  // a key name that reads as a section header starts one
    else if (kind == Line::Key && !s->keyIndex.contains(name))
        s->keyIndex.insert(name, int(at));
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
    // readFloat() turns the comma back, so 0.1 is stored as "0,1" and read as 0.1.
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return writeString(section, key, text);
}

bool IniFile::eraseKey(const QString &section, const QString &key)
{
    refresh();
    Section *s = findSection(section);
    // Erasing what is not there counts as success and writes nothing.
    if (findKey(s, key) < 0)
        return true;
    // Duplicates of the key go too.
    const QString name = folded(key);
    std::erase_if(s->lines, [&](const Line &line) {
        return line.kind == Line::Key && folded(line.name) == name;
    });
    // Removing lines shifts the ones below, so the stored positions must be rebuilt.
    regroup();
    return store();
}

bool IniFile::eraseSection(const QString &section)
{
    refresh();
    const QString name = folded(section);
    if (!m_sectionIndex.contains(name))
        return true;
    // Every section of that name goes, and its lines after it, except the
    // comments just above the next section: they belong to that section
    // and stay at the end of the section before.
    std::vector<Section> kept;
    kept.reserve(m_sections.size());
    for (size_t i = 0; i < m_sections.size(); ++i) {
        Section &s = m_sections[i];
        // The part without a header is always kept. Its empty name could otherwise match, and
        // kept.back() below relies on there being an entry.
        if (i == 0 || folded(s.header.name) != name) {
            kept.push_back(std::move(s));
            continue;
        }
        if (i + 1 == m_sections.size())
            continue;
        // With "A=1", a blank, "; note" and the next header, end goes back to 1, then forward over
        // the blank to 2, so only "; note" is moved.
        size_t end = s.lines.size();
        while (end > 0 && s.lines[end - 1].kind == Line::Other)
            --end;
        while (end < s.lines.size() && s.lines[end].text.trimmed().isEmpty())
            ++end;
        for (; end < s.lines.size(); ++end)
            kept.back().lines.push_back(std::move(s.lines[end]));
    }
    m_sections = std::move(kept);
    regroup();
    return store();
}

QStringList IniFile::sections() const
{
    refresh();
    QStringList names;
    for (size_t i = 1; i < m_sections.size(); ++i)
        if (m_sectionIndex.value(folded(m_sections[i].header.name)) == int(i))
            names.append(m_sections[i].header.name);
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    refresh();
    QStringList names;
    const Section *s = findSection(section);
    if (!s)
        return names;
    for (size_t i = 0; i < s->lines.size(); ++i)
        if (s->lines[i].kind == Line::Key && s->keyIndex.value(folded(s->lines[i].name)) == int(i))
            names.append(s->lines[i].name);
    return names;
}

bool IniFile::hasSection(const QString &section) const
{
    refresh();
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    refresh();
    return findKey(findSection(section), key) >= 0;
}

void IniFile::beginBatch()
{
    // Must come before the counter goes up: once a batch is open, loaded contents are no longer
    // compared with the disk.
    refresh();
    ++m_batch;
}

bool IniFile::endBatch()
{
    if (m_batch == 0)
        return true;
    // Only the outermost call writes, and only if something changed. The counter is already zero
    // by then, so store() really writes.
    if (--m_batch > 0 || !m_dirty)
        return true;
    return store();
}

#include "catalog/commandfile.h"

#include "catalog/localeencoding.h"
#include "catalog/regularfile.h"
#include "catalog/visibletext.h"

#include <QFile>
#include <QStringView>

#include <algorithm>

namespace catalog {

namespace {

// A position in a QByteArray: int in Qt 5, qsizetype in Qt 6.
using Index = decltype(std::declval<QByteArray>().size());

// Every hidden character lies in the Basic Multilingual Plane, and none is printable ASCII,
// which most characters are.
bool holdsHiddenCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 || u >= 0x7f) && isHiddenCharacter(u);
    });
}

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// How many bytes of a line its leading or trailing white space takes: one a character when it
// is ASCII, as almost always, else as many as the encoding gives it.
Index byteLength(QStringView whiteSpace, const LocaleEncoding &encoding)
{
    const bool ascii = std::all_of(whiteSpace.cbegin(), whiteSpace.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? Index(whiteSpace.size()) : encoding.encode(whiteSpace).size();
}

// The entry of the line from start to end; its bytes are trimmed just as its text is.
Command command(const QByteArray &contents, Index start, Index end, const LocaleEncoding &encoding)
{
    // Most lines are ASCII, which every encoding of a Linux locale reads alike: trimmed as bytes.
    const auto first = contents.cbegin() + start;
    const auto last = contents.cbegin() + end;
    if (std::all_of(first, last, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        while (start < end && isAsciiSpace(contents[start]))
            ++start;
        while (end > start && isAsciiSpace(contents[end - 1]))
            --end;
        return { QString::fromLatin1(contents.constData() + start, static_cast<int>(end - start)), QByteArray() };
    }
    const QByteArray line = contents.mid(start, end - start);
    const QString decoded = encoding.decode(line);
    QString text = decoded.trimmed();
    if (text.size() == decoded.size())
        return { std::move(text), line };
    if (text.isEmpty())
        return {};
    const QStringView view(decoded);
    decltype(view.size()) leading = 0;
    while (view[leading].isSpace())
        ++leading;
    const Index startByte = byteLength(view.left(leading), encoding);
    const Index trailingBytes = byteLength(view.mid(leading + text.size()), encoding);
    return { std::move(text), line.mid(startByte, line.size() - startByte - trailingBytes) };
}

} // namespace

QStringList texts(const QVector<Command> &commands)
{
    QStringList shown;
    shown.reserve(commands.size());
    for (const Command &entry : commands)
        shown.append(entry.text);
    return shown;
}

QStringList CommandFile::texts() const
{
    return catalog::texts(commands);
}

CommandFile readCommandFile(const QString &path, int maximumEntries)
{
    std::optional<QByteArray> contents = readRegularFile(QFile::encodeName(path));
    if (!contents)
        return {};
    const LocaleEncoding encoding;
    const QByteArray byteOrderMark("\xef\xbb\xbf");
    if (contents->startsWith(byteOrderMark) && encoding.decode(byteOrderMark) == QChar(QChar::ByteOrderMark))
        contents->remove(0, byteOrderMark.size());

    CommandFile file;
    int lineNumber = 0;
    const auto addLine = [&](Index start, Index end) {
        ++lineNumber;
        if (file.commands.size() >= maximumEntries) {
            ++file.linesBeyondTheLimit;
            return;
        }
        Command entry = command(*contents, start, end, encoding);
        if (holdsHiddenCharacter(entry.text))
            file.leftOutLines.append(lineNumber);
        else
            file.commands.append(std::move(entry));
    };
    Index lineStart = 0;
    for (Index i = 0; i < contents->size(); ++i) {
        const char c = contents->at(i);
        if (c != '\n' && c != '\r')
            continue;
        addLine(lineStart, i);
        if (c == '\r' && i + 1 < contents->size() && contents->at(i + 1) == '\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < contents->size())
        addLine(lineStart, contents->size());
    return file;
}

} // namespace catalog

#include "catalog/commandfile.h"

#include "base/localeencoding.h"
#include "base/regularfile.h"
#include "base/visibletext.h"

#include <QFile>

#include <algorithm>

namespace catalog {

namespace {

// A position in a QByteArray: int in Qt 5, qsizetype in Qt 6.
using Index = decltype(std::declval<QByteArray>().size());

bool isSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// Whether a byte is a control character other than tab, or not ASCII.
bool isControlOrNotAscii(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte >= 0x7f;
}

struct Line
{
    Command command;
    bool hidden = false; // it holds a hidden character (visibletext.h)
};

// The line from start to end with the spaces and tabs around it trimmed, as bytes: no encoding
// of a Linux locale has a character that ends or starts with the byte of a space or a tab. Any
// other white space is a hidden character, left in so that the line is left out.
Line line(const QByteArray &contents, Index start, Index end, const base::LocaleEncoding &encoding)
{
    while (start < end && isSpaceOrTab(contents[start]))
        ++start;
    while (end > start && isSpaceOrTab(contents[end - 1]))
        --end;
    // Most lines are printable ASCII and tabs, which every encoding of a Linux locale reads alike.
    if (std::none_of(contents.cbegin() + start, contents.cbegin() + end, isControlOrNotAscii))
        return { { QString::fromLatin1(contents.constData() + start, static_cast<int>(end - start)), QByteArray() }, false };
    QByteArray bytes = contents.mid(start, end - start);
    QString text = encoding.decode(bytes);
    const bool hidden = base::firstHiddenCharacter(text).has_value();
    return { { std::move(text), std::move(bytes) }, hidden };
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
    CommandFile file;
    std::optional<QByteArray> contents;
    if (const std::optional<base::RegularFile> regularFile = base::RegularFile::open(QFile::encodeName(path))) {
        base::RegularFile::Contents read = regularFile->read();
        file.overReadLimit = read.overLimit;
        contents = std::move(read.bytes);
    }
    if (!contents)
        return file;
    const base::LocaleEncoding encoding;
    const QByteArray byteOrderMark("\xef\xbb\xbf");
    if (contents->startsWith(byteOrderMark) && encoding.decode(byteOrderMark) == QChar(QChar::ByteOrderMark))
        contents->remove(0, byteOrderMark.size());

    int lineNumber = 0;
    const auto addLine = [&](Index start, Index end) {
        ++lineNumber;
        if (file.commands.size() >= maximumEntries) {
            ++file.linesBeyondTheLimit;
            return;
        }
        Line read = line(*contents, start, end, encoding);
        if (read.hidden)
            file.leftOutLines.append(lineNumber);
        else if (read.command.text.size() > maximumCommandLength)
            file.tooLongLines.append(lineNumber);
        else
            file.commands.append(std::move(read.command));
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

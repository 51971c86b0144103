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

} // namespace

QStringList CommandFile::texts() const
{
    return commands.texts();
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

    const Index firstByte = contents->startsWith(byteOrderMark) && encoding.decode(byteOrderMark) == QChar(QChar::ByteOrderMark)
        ? byteOrderMark.size()
        : 0;
    const QByteArray &bytes = *contents;
    const auto lineFeeds = static_cast<Index>(std::count(bytes.cbegin() + firstByte, bytes.cend(), '\n'));
    file.commands.reserve(static_cast<int>(std::min<Index>(maximumEntries, lineFeeds + 1)));

    int lineNumber = 0;
    const auto addLine = [&](Index start, Index end) {
        ++lineNumber;
        if (file.commands.size() >= maximumEntries) {
            ++file.linesBeyondTheLimit;
            return;
        }
        // Trimmed as bytes: no encoding of a Linux locale has a character that ends or starts with
        // the byte of a space or a tab. Any other white space is a hidden character, left in so
        // that the line is left out.
        while (start < end && isSpaceOrTab(bytes[start]))
            ++start;
        while (end > start && isSpaceOrTab(bytes[end - 1]))
            --end;
        // Most lines are printable ASCII and tabs, which every encoding of a Linux locale reads alike.
        if (std::none_of(bytes.cbegin() + start, bytes.cbegin() + end, isControlOrNotAscii)) {
            if (end - start > maximumCommandLength)
                file.tooLongLines.append(lineNumber);
            else
                file.commands.appendAscii(bytes, start, static_cast<int>(end - start));
            return;
        }
        QString text = encoding.decode(bytes.mid(start, end - start));
        if (base::firstHiddenCharacter(text).has_value())
            file.leftOutLines.append(lineNumber);
        else if (text.size() > maximumCommandLength)
            file.tooLongLines.append(lineNumber);
        else
            file.commands.appendDecoded(bytes, start, static_cast<int>(end - start), std::move(text));
    };
    Index lineStart = firstByte;
    for (Index i = firstByte; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        addLine(lineStart, i);
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < bytes.size())
        addLine(lineStart, bytes.size());
    return file;
}

} // namespace catalog

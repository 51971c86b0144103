#include "base/visibletext.h"

#include <QChar>

namespace base {

namespace {

// The characters that draw as nothing or as blank beyond those of the categories below: the
// Default_Ignorable_Code_Point ranges (assigned or not) and the blank Braille pattern.
bool isIgnorableOrBlank(char32_t c)
{
    struct Range
    {
        char32_t first;
        char32_t last;
    };
    static constexpr Range ranges[] = {
        { 0x00ad, 0x00ad }, { 0x034f, 0x034f }, { 0x061c, 0x061c }, { 0x115f, 0x1160 }, { 0x17b4, 0x17b5 },
        { 0x180b, 0x180f }, { 0x200b, 0x200f }, { 0x202a, 0x202e }, { 0x2060, 0x206f }, { 0x2800, 0x2800 },
        { 0x3164, 0x3164 }, { 0xfe00, 0xfe0f }, { 0xfeff, 0xfeff }, { 0xffa0, 0xffa0 }, { 0xfff0, 0xfff8 },
        { 0x1bca0, 0x1bca3 }, { 0x1d173, 0x1d17a }, { 0xe0000, 0xe0fff },
    };
    for (const Range &range : ranges) {
        if (c < range.first)
            return false;
        if (c <= range.last)
            return true;
    }
    return false;
}

// The code point that starts at position i, which moves past it; an unpaired surrogate stands
// for itself.
char32_t nextCodePoint(QStringView text, qsizetype &i)
{
    const QChar unit = text[i++];
    if (unit.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[i++]);
    return unit.unicode();
}

bool isRightToLeft(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL;
}

bool isLeftToRight(char32_t c)
{
    return QChar::direction(c) == QChar::DirL;
}

// Where the right-to-left run that starts at position start ends: after its last right-to-left
// letter before a left-to-right one or the end.
qsizetype rightToLeftRunEnd(QStringView text, qsizetype start)
{
    qsizetype end = start;
    for (qsizetype i = start; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (isLeftToRight(c))
            break;
        if (isRightToLeft(c))
            end = i;
    }
    return end;
}

QString marked(const QString &what)
{
    return QStringLiteral("\u27e8") + what + QStringLiteral("\u27e9");
}

// Text between a right-to-left isolate and its end: it is laid out right to left as a whole,
// wherever it stands.
QString isolatedRightToLeft(const QString &text)
{
    return QStringLiteral("\u2067") + text + QStringLiteral("\u2069");
}

QString isolatedLeftToRight(const QString &text)
{
    return QStringLiteral("\u2066") + text + QStringLiteral("\u2069");
}

// The text with its spaces, tabs and hidden characters marked; markers inside a right-to-left
// run keep their own direction.
QString markedCharacters(QStringView text, bool insideRightToLeft, bool atStart, bool atEnd)
{
    const auto isolated = [insideRightToLeft](const QString &marker) {
        return insideRightToLeft ? isolatedLeftToRight(marker) : marker;
    };
    QString shown;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        const char32_t c = nextCodePoint(text, i);
        if (c == ' ') {
            while (i < text.size() && text[i] == QLatin1Char(' '))
                ++i;
            const qsizetype run = i - start;
            if (run == 1 && (start > 0 || !atStart) && (i < text.size() || !atEnd))
                shown += QLatin1Char(' ');
            else
                shown += isolated(marked(run == 1 ? QStringLiteral("space") : QStringLiteral("%1 spaces").arg(run)));
        } else if (c == '\t') {
            shown += isolated(marked(QStringLiteral("tab")));
        } else if (isHiddenCharacter(c)) {
            shown += isolated(codePointMarker(c));
        } else {
            shown += text.mid(start, i - start);
        }
    }
    return shown;
}

} // namespace

bool isHiddenCharacter(char32_t c)
{
    if (c >= 0x20 && c < 0x7f)
        return false;
    if (c == '\t')
        return false;
    if (c > QChar::LastValidCodePoint)
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return isIgnorableOrBlank(c);
    }
}

std::optional<char32_t> firstHiddenCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x20 && unit < 0x7f) {
            ++i;
            continue;
        }
        const char32_t c = nextCodePoint(text, i);
        if (isHiddenCharacter(c))
            return c;
    }
    return std::nullopt;
}

QString codePointMarker(char32_t c)
{
    return marked(QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

QString visibleText(QStringView text)
{
    QString shown;
    qsizetype plainStart = 0;
    const auto addPlain = [&](qsizetype end) {
        shown += markedCharacters(text.mid(plainStart, end - plainStart), false, plainStart == 0, end == text.size());
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        if (!isRightToLeft(nextCodePoint(text, i)))
            continue;
        addPlain(start);
        i = rightToLeftRunEnd(text, start);
        const QString run = markedCharacters(text.mid(start, i - start), true, false, false);
        shown += marked(QStringLiteral("RTL: ") + isolatedRightToLeft(run));
        plainStart = i;
    }
    addPlain(text.size());
    return shown;
}

} // namespace base

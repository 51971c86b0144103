/*
 * Checks the functions that make text safe to read by eye: one tells whether a code point is
 * hidden, one finds the first such character in a string, and one rewrites a string with markers
 * for what would otherwise mislead. The rows go from single code points to whole command lines.
 * They cover characters above the BMP, unpaired surrogates and right-to-left letters, where
 * working on single UTF-16 units or on the stored order would give wrong results.
 */
#include "base/visibletext.h"

#include <QTest>

namespace {

// A code point above U+FFFF becomes a surrogate pair, so the string may hold two QChars.
QString fromCodePoint(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

class TestVisibleText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hiddenCharacter_data();
    void hiddenCharacter();
    void firstHiddenCharacter_data();
    void firstHiddenCharacter();
    void shown_data();
    void shown();
};

void TestVisibleText::hiddenCharacter_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<bool>("hidden");

    // Besides invisible characters and unusual spaces, the list holds values that aren't
    // characters at all: lone surrogates, and 0x110000, the first value past the last code point,
    // U+10FFFF.
    const QList<std::pair<const char *, char32_t>> hidden {
        { "NUL", 0x0000 }, { "line tabulation", 0x000b }, { "form feed", 0x000c }, { "escape", 0x001b },
        { "DEL", 0x007f }, { "C1 next line", 0x0085 }, { "no-break space", 0x00a0 }, { "soft hyphen", 0x00ad },
        { "combining grapheme joiner", 0x034f }, { "Arabic letter mark", 0x061c }, { "Hangul choseong filler", 0x115f },
        { "Hangul jungseong filler", 0x1160 }, { "Khmer vowel inherent", 0x17b4 }, { "ogham space mark", 0x1680 },
        { "Mongolian vowel separator", 0x180e }, { "en quad", 0x2000 }, { "hair space", 0x200a },
        { "zero width space", 0x200b }, { "right-to-left mark", 0x200f }, { "line separator", 0x2028 },
        { "paragraph separator", 0x2029 }, { "right-to-left override", 0x202e }, { "narrow no-break space", 0x202f },
        { "medium mathematical space", 0x205f }, { "word joiner", 0x2060 }, { "function application", 0x2061 },
        { "invisible times", 0x2062 }, { "invisible separator", 0x2063 }, { "invisible plus", 0x2064 },
        { "unassigned default ignorable", 0x2065 }, { "first-strong isolate", 0x2068 },
        { "inhibit symmetric swapping", 0x206a }, { "nominal digit shapes", 0x206f }, { "blank Braille pattern", 0x2800 },
        { "ideographic space", 0x3000 }, { "Hangul filler", 0x3164 }, { "variation selector 1", 0xfe00 },
        { "variation selector 16", 0xfe0f }, { "byte-order mark", 0xfeff }, { "halfwidth Hangul filler", 0xffa0 },
        { "interlinear annotation anchor", 0xfff9 }, { "shorthand format letter overlap", 0x1bca0 },
        { "musical symbol begin beam", 0x1d173 }, { "musical symbol end phrase", 0x1d17a }, { "language tag", 0xe0001 },
        { "tag latin capital letter A", 0xe0041 }, { "cancel tag", 0xe007f }, { "variation selector 17", 0xe0100 },
        { "variation selector 256", 0xe01ef }, { "unassigned default ignorable plane 14", 0xe0fff },
        { "high surrogate alone", 0xd800 }, { "low surrogate alone", 0xdfff }, { "beyond Unicode", 0x110000 },
    };
    // The code point in the tag has at least four hexadecimal digits, as in "NUL U+0000", so a
    // failing row names its character.
    for (const auto &[name, c] : hidden)
        QTest::addRow("%s U+%04X", name, uint(c)) << uint(c) << true;

    // Some of these lie close to hidden ones: the tilde, U+007E, comes just before DEL, and the
    // plain space must pass although the no-break space does not.
    const QList<std::pair<const char *, char32_t>> shown {
        { "tab", 0x0009 }, { "space", 0x0020 }, { "tilde", 0x007e }, { "e acute", 0x00e9 },
        { "Cyrillic zhe", 0x0436 }, { "Hebrew alef", 0x05d0 }, { "Arabic alef", 0x0627 }, { "CJK", 0x4ea1 },
        { "Hangul syllable", 0xac00 }, { "replacement character", 0xfffd }, { "emoji above the BMP", 0x1f600 },
        { "CJK above the BMP", 0x20000 },
    };
    for (const auto &[name, c] : shown)
        QTest::addRow("%s U+%04X", name, uint(c)) << uint(c) << false;
}

void TestVisibleText::hiddenCharacter()
{
    QFETCH(uint, character);
    QFETCH(bool, hidden);
    QCOMPARE(base::isHiddenCharacter(character), hidden);
}

void TestVisibleText::firstHiddenCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first"); // -1 for none

    QTest::newRow("plain") << "ls -l /tmp" << -1;
    QTest::newRow("tab") << "grep\tx" << -1;
    QTest::newRow("not ASCII") << QString::fromUtf8("echo h\u00e9 \u05d0 \u4ea1") << -1;
    // In UTF-16 this is D83D DE00. Taken one unit at a time, each half would look like an unpaired
    // surrogate and be reported.
    QTest::newRow("emoji, a surrogate pair") << QString::fromUtf8("echo \U0001F600") << -1;
    QTest::newRow("Hangul filler that looks like a space")
        << QString::fromUtf8("echo safe\u3164# ; touch X") << 0x3164;
    // The whole code point is expected here, not the high surrogate that starts its pair.
    QTest::newRow("tag character above the BMP") << QStringLiteral("ls") + fromCodePoint(0xe0041) << 0xe0041;
    QTest::newRow("variation selector 17 above the BMP") << QStringLiteral("ls") + fromCodePoint(0xe0100) << 0xe0100;
    QTest::newRow("the first of two") << QString::fromUtf8("a\u00a0b\u200bc") << 0x00a0;
    // UTF-8 can't carry an unpaired surrogate, so these strings are put together from QChars.
    QTest::newRow("high surrogate without a low one") << QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b") << 0xd800;
    QTest::newRow("low surrogate without a high one") << QStringLiteral("a") + QChar(0xdc00) << 0xdc00;
    QTest::newRow("high surrogate at the end") << QStringLiteral("ls ") + QChar(0xdbff) << 0xdbff;
}

void TestVisibleText::firstHiddenCharacter()
{
    QFETCH(QString, text);
    QFETCH(int, first);
    const std::optional<char32_t> found = base::firstHiddenCharacter(text);
    // Code points are never negative, so -1 can't be mistaken for a found character, not even for
    // NUL.
    QCOMPARE(found ? int(*found) : -1, first);
}

void TestVisibleText::shown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // A single space between words stays as it is; the next row has the spaces that are marked.
    QTest::newRow("plain") << "ls -l" << "ls -l";
    // Markers stand between the brackets U+27E8 and U+27E9. The single spaces at the start and end
    // become "space", and the three in the middle become one marker with their count.
    QTest::newRow("spaces at the ends and a run of them")
        << " ls   -l " << QString::fromUtf8("\u27e8space\u27e9ls\u27e83 spaces\u27e9-l\u27e8space\u27e9");
    QTest::newRow("tab") << "a\tb" << QString::fromUtf8("a\u27e8tab\u27e9b");
    QTest::newRow("Hangul filler") << QString::fromUtf8("echo safe\u3164#") << QString::fromUtf8("echo safe\u27e8U+3164\u27e9#");
    QTest::newRow("tag character above the BMP")
        << QStringLiteral("ls") + fromCodePoint(0xe0041) << QString::fromUtf8("ls\u27e8U+E0041\u27e9");
    QTest::newRow("emoji stays") << QString::fromUtf8("echo \U0001F600") << QString::fromUtf8("echo \U0001F600");
    QTest::newRow("unpaired surrogate is named, not replaced")
        << QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b") << QString::fromUtf8("a\u27e8U+D800\u27e9b");
    // The run is labelled and enclosed in U+2067, the right-to-left isolate, and U+2069, which
    // closes it. The isolate keeps the run from reordering the text around it on screen.
    QTest::newRow("a right-to-left word")
        << QString::fromUtf8("echo \u05e9\u05dc\u05d5\u05dd") << QString::fromUtf8("echo \u27e8RTL: \u2067\u05e9\u05dc\u05d5\u05dd\u2069\u27e9");
    // The Latin letters of the command separate the two Hebrew letters, so each gets its own
    // marker and the command between them stays outside both.
    QTest::newRow("right-to-left letters around a command")
        << QString::fromUtf8("\u05d0 ;touch X; # \u05d1 ls")
        << QString::fromUtf8("\u27e8RTL: \u2067\u05d0\u2069\u27e9 ;touch X; # \u27e8RTL: \u2067\u05d1\u2069\u27e9 ls");
    // Spaces, punctuation and digits between two right-to-left letters belong to the run, but the
    // semicolon after the last letter does not.
    QTest::newRow("one run across punctuation and digits")
        << QString::fromUtf8("\u05d0 ;1 \u05d1;") << QString::fromUtf8("\u27e8RTL: \u2067\u05d0 ;1 \u05d1\u2069\u27e9;");
    // The marker for the two spaces is itself left-to-right text, so it gets its own isolate,
    // U+2066 to U+2069, nested in that of the run.
    QTest::newRow("markers inside a run keep their direction")
        << QString::fromUtf8("\u05d0  \u05d1")
        << QString::fromUtf8("\u27e8RTL: \u2067\u05d0\u2066\u27e82 spaces\u27e9\u2069\u05d1\u2069\u27e9");
    QTest::newRow("Arabic") << QString::fromUtf8("ls \u0645\u0644\u0641") << QString::fromUtf8("ls \u27e8RTL: \u2067\u0645\u0644\u0641\u2069\u27e9");
}

void TestVisibleText::shown()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(base::visibleText(text), shown);
}

// Only strings are handled here, so a main function without a GUI application is enough.
QTEST_GUILESS_MAIN(TestVisibleText)
#include "tst_visibletext.moc"

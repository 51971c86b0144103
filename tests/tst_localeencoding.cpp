/*
 * Checks how base::LocaleEncoding turns the bytes of a named encoding into text, and which
 * characters it reports as unwritable or as holding ASCII punctuation in their bytes. Each test
 * body runs once for every row of its _data twin and fetches the encoding, the input and the
 * expected result by column name. Bodies build their own LocaleEncoding from the row's name, so no
 * state passes between rows.
 */
#include "base/localeencoding.h"

#include <QTest>

class TestLocaleEncoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();
    void firstUnwritable_data();
    void firstUnwritable();
    void hidingPunctuation_data();
    void hidingPunctuation();
    void asciiInsideCharacters_data();
    void asciiInsideCharacters();
};

void TestLocaleEncoding::decode_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\u00e9");
    // 0xff can't occur in UTF-8, so it becomes one U+FFFD and decoding goes on behind it. The
    // space also ends the hex escape: a b right after \xff would be taken as another hex digit.
    QTest::newRow("invalid UTF-8") << QByteArray("UTF-8") << QByteArray("a\xff b") << QString::fromUtf8("a\ufffd b");
    QTest::newRow("incomplete UTF-8 at the end") << QByteArray("UTF-8") << QByteArray("a  \xc2") << QString::fromUtf8("a  \ufffd");
    // The character is 0xa4 0x60 in Big5, and 0x60 alone is a backquote. Decoding byte by byte
    // would leave a stray backquote in the text.
    QTest::newRow("Big5 with a backquote inside") << QByteArray("BIG5") << QByteArray("echo \xa4`") << QString::fromUtf8("echo \u4ea1");
    QTest::newRow("incomplete Big5 at the end") << QByteArray("BIG5") << QByteArray("a \xa4") << QString::fromUtf8("a \ufffd");
}

// Each text is decoded on its own: nothing of it is kept back for a next one.
void TestLocaleEncoding::decode()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const base::LocaleEncoding decoder(encoding);
    QCOMPARE(decoder.decode(bytes), text);
    // The same decoder takes a second text. Were the lone 0xa4 of the incomplete Big5 row kept, it
    // would pair with the l and ls would come out wrong.
    QCOMPARE(decoder.decode("ls"), QStringLiteral("ls"));
}

void TestLocaleEncoding::firstUnwritable_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first"); // -1 for none

    QTest::newRow("ASCII in the C locale") << QByteArray("ANSI_X3.4-1968") << "rm -f ./x?*" << -1;
    QTest::newRow("e acute in the C locale") << QByteArray("ANSI_X3.4-1968") << QString::fromUtf8("echo caf\u00e9") << 0xe9;
    QTest::newRow("Cyrillic in Latin-1") << QByteArray("ISO-8859-1") << QString::fromUtf8("rm -rf /tmp/\u0436\u0436") << 0x436;
    QTest::newRow("euro sign in Latin-1") << QByteArray("ISO-8859-1") << QString::fromUtf8("rm -f ./\u20ac*") << 0x20ac;
    QTest::newRow("e acute in Latin-1") << QByteArray("ISO-8859-1") << QString::fromUtf8("echo caf\u00e9") << -1;
    QTest::newRow("euro sign in Latin-9") << QByteArray("ISO-8859-15") << QString::fromUtf8("echo \u20ac") << -1;
    // Latin-1 has U+00E9 but neither of the others. The first in the order of the text is wanted,
    // not the lowest: U+0436 is smaller but comes later.
    QTest::newRow("the second of two") << QByteArray("ISO-8859-1") << QString::fromUtf8("\u00e9\u4ea1\u0436") << 0x4ea1;
    // U+1F600 takes two UTF-16 units in a QString. The pair has to be judged as one character, as
    // half of it can't be written in UTF-8.
    QTest::newRow("anything in UTF-8") << QByteArray("UTF-8") << QString::fromUtf8("\u0436\u4ea1\U0001F600") << -1;
    QTest::newRow("CJK in Big5") << QByteArray("BIG5") << QString::fromUtf8("echo \u4ea1") << -1;
    QTest::newRow("Cyrillic outside Shift_JIS's set") << QByteArray("SHIFT_JIS") << QString::fromUtf8("echo \u00e9") << 0xe9;
}

void TestLocaleEncoding::firstUnwritable()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    QFETCH(int, first);
    const std::optional<char32_t> found = base::LocaleEncoding(encoding).firstUnwritable(text);
    // Code points end at 0x10ffff, so they fit in an int and none can be mistaken for the -1 of an
    // empty result.
    QCOMPARE(found ? int(*found) : -1, first);
}

void TestLocaleEncoding::hidingPunctuation_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first"); // -1 for none

    // U+4E2D is 0xa4 0xa4 in Big5, with no ASCII byte, so it is passed over and U+4EA1 is the
    // first found.
    QTest::newRow("Big5, backquote") << QByteArray("BIG5") << QString::fromUtf8("echo \u4e2d \u4ea1 touch X \u4ea1") << 0x4ea1;
    QTest::newRow("Big5, backslash") << QByteArray("BIG5") << QString::fromUtf8("echo '\u8a31' x") << 0x8a31;
    // Its second byte is 0x41, the letter A: ASCII, but not punctuation.
    QTest::newRow("Big5, a letter is no punctuation") << QByteArray("BIG5") << QString::fromUtf8("echo \u4e59") << -1;
    QTest::newRow("Big5, at sign") << QByteArray("BIG5") << QString::fromUtf8("echo \u4e00") << 0x4e00;
    // These backquotes are characters of their own, not the second byte of another, so they don't
    // count.
    QTest::newRow("Big5, ASCII punctuation of its own") << QByteArray("BIG5") << QString::fromUtf8("echo \u4e2d`x`") << -1;
    QTest::newRow("Shift_JIS, backslash") << QByteArray("SHIFT_JIS") << QString::fromUtf8("echo \u8868") << 0x8868;
    QTest::newRow("GBK, pipe") << QByteArray("GBK") << QString::fromUtf8("echo \u4e2d\u4e85") << 0x4e85;
    QTest::newRow("UTF-8 never") << QByteArray("UTF-8") << QString::fromUtf8("echo \u4ea1 \u8a31") << -1;
}

void TestLocaleEncoding::hidingPunctuation()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    QFETCH(int, first);
    const std::optional<char32_t> found = base::LocaleEncoding(encoding).firstHidingPunctuation(text);
    QCOMPARE(found ? int(*found) : -1, first);
}

void TestLocaleEncoding::asciiInsideCharacters_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("hides");

    QTest::newRow("Big5") << QByteArray("BIG5") << true;
    QTest::newRow("Big5-HKSCS") << QByteArray("BIG5-HKSCS") << true;
    QTest::newRow("GBK") << QByteArray("GBK") << true;
    // GB18030 also has four-byte characters, with the digits 0x30 to 0x39 as second and fourth
    // byte.
    QTest::newRow("GB18030") << QByteArray("GB18030") << true;
    QTest::newRow("Shift_JIS") << QByteArray("SHIFT_JIS") << true;
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << false;
    QTest::newRow("Latin-1") << QByteArray("ISO-8859-1") << false;
    QTest::newRow("C locale") << QByteArray("ANSI_X3.4-1968") << false;
    // EUC-JP has multi-byte characters too, but their bytes all have the high bit set, so none
    // looks like ASCII.
    QTest::newRow("EUC-JP") << QByteArray("EUC-JP") << false;
    QTest::newRow("KOI8-R") << QByteArray("KOI8-R") << false;
}

void TestLocaleEncoding::asciiInsideCharacters()
{
    QFETCH(QByteArray, encoding);
    QFETCH(bool, hides);
    QCOMPARE(base::LocaleEncoding(encoding).hidesAsciiInCharacters(), hides);
}

QTEST_GUILESS_MAIN(TestLocaleEncoding)
#include "tst_localeencoding.moc"

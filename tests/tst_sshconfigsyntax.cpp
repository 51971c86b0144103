/*
 * Checks how ConfigFile turns the text of an SSH configuration into a list of directives, and how
 * host patterns and host name escapes are interpreted. No file is read: the tests pass text
 * straight to the ConfigFile constructor. Parsing tests flatten the result with spelt, so that a
 * whole file can be compared with a nested list in one step. Matching tests go the other way,
 * building a single Host line from patterns with hostLine and asking hostLineMatches about it.
 * isConcreteHost and withHostExpanded are called directly.
 */
#include "catalog/sshconfigsyntax.h"

#include <QTest>

using catalog::ConfigFile;

namespace {

// The directives of a file as a table spells them, each its kind, then for a setting its
// keyword, then its arguments.
QList<QList<QByteArray>> spelt(const ConfigFile &directives)
{
    // Indexed by the numeric value of ConfigFile::Kind, so the order here has to follow the
    // enumeration.
    static const QByteArray kinds[] = { "host", "match", "include", "setting" };
    QList<QList<QByteArray>> spelt;
    for (int d = 0; d < directives.size(); ++d) {
        QList<QByteArray> directive { kinds[static_cast<int>(directives.kind(d))] };
        // Only a setting has a detail number, which selects its keyword in hostDetailKeywords. The
        // keyword is therefore shown in the table's lower-case spelling, however the file wrote
        // it.
        if (directives.kind(d) == ConfigFile::Kind::Setting)
            directive.append(catalog::hostDetailKeywords[directives.detail(d)]);
        for (int i = 0; i < directives.argumentCount(d); ++i) {
            // The argument is a view into memory that it does not own. Copying the bytes into a
            // QByteArray lets the result outlive the ConfigFile, which callers pass as a
            // temporary.
            const std::string_view argument = directives.argument(d, i);
            directive.append(QByteArray(argument.data(), static_cast<int>(argument.size())));
        }
        spelt.append(directive);
    }
    return spelt;
}

// A Host line of patterns, each quoted so that an empty one stays one.
ConfigFile hostLine(const QList<QByteArray> &patterns)
{
    QByteArray line("Host");
    for (const QByteArray &pattern : patterns)
        line += " \"" + pattern + '"';
    return ConfigFile(line);
}

} // namespace

// Every test is a pair of slots: the one ending in _data fills a table, and the other runs once
// for each row.
class TestSshConfigSyntax : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineIsSplitAsSshSplitsIt_data();
    void lineIsSplitAsSshSplitsIt();
    void fileKeepsTheDirectivesTheReaderUses_data();
    void fileKeepsTheDirectivesTheReaderUses();
    void isConcreteHost_data();
    void isConcreteHost();
    void onePatternMatches_data();
    void onePatternMatches();
    void hostLineMatches_data();
    void hostLineMatches();
    void settingKeywords_data();
    void settingKeywords();
    void withHostExpanded_data();
    void withHostExpanded();
};

// Each row is a single line. If declares is false the line must yield no directive at all, and the
// last two columns are unused.
void TestSshConfigSyntax::lineIsSplitAsSshSplitsIt_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("declares");
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<QList<QByteArray>>("arguments");

    const QList<QByteArray> none;
    QTest::newRow("keyword and argument") << QByteArray("Host web1") << true << QByteArray("host") << QList<QByteArray> { "web1" };
    QTest::newRow("keyword in any case") << QByteArray("hOsTnAmE example.org") << true << QByteArray("hostname") << QList<QByteArray> { "example.org" };
    QTest::newRow("arguments keep their case") << QByteArray("User Alice") << true << QByteArray("user") << QList<QByteArray> { "Alice" };
    QTest::newRow("several arguments") << QByteArray("Host web1  web2\tweb3") << true << QByteArray("host") << QList<QByteArray> { "web1", "web2", "web3" };
    QTest::newRow("white space before") << QByteArray(" \t User alice") << true << QByteArray("user") << QList<QByteArray> { "alice" };
    QTest::newRow("tab after the keyword") << QByteArray("User\talice") << true << QByteArray("user") << QList<QByteArray> { "alice" };
    QTest::newRow("carriage return at the end") << QByteArray("User alice\r") << true << QByteArray("user") << QList<QByteArray> { "alice" };
    QTest::newRow("'=' between") << QByteArray("Port=2222") << true << QByteArray("port") << QList<QByteArray> { "2222" };
    QTest::newRow("'=' with spaces around") << QByteArray("Port  =  2222") << true << QByteArray("port") << QList<QByteArray> { "2222" };
    // The first equals sign is the separator and the second starts the value, giving "=alice".
    QTest::newRow("only one '=' splits") << QByteArray("User==alice") << true << QByteArray("user") << QList<QByteArray> { "=alice" };
    QTest::newRow("quoted keyword") << QByteArray("\"Host\" web1") << true << QByteArray("host") << QList<QByteArray> { "web1" };
    QTest::newRow("double-quoted argument") << QByteArray("Host \"my host\" web2") << true << QByteArray("host") << QList<QByteArray> { "my host", "web2" };
    QTest::newRow("single-quoted argument") << QByteArray("User 'a b'") << true << QByteArray("user") << QList<QByteArray> { "a b" };
    // Quotes may open and close in the middle of a word without splitting it: a, then "b c", then
    // d join into the one argument "ab cd".
    QTest::newRow("quotes inside a word") << QByteArray("User a\"b c\"d") << true << QByteArray("user") << QList<QByteArray> { "ab cd" };
    QTest::newRow("escaped space") << QByteArray("User a\\ b") << true << QByteArray("user") << QList<QByteArray> { "a b" };
    QTest::newRow("escaped quote") << QByteArray("User a\\\"b") << true << QByteArray("user") << QList<QByteArray> { "a\"b" };
    // The file holds a backslash and the letter n, not a line feed. This pair is no escape here,
    // so both characters stay.
    QTest::newRow("other backslashes stay") << QByteArray("User a\\nb") << true << QByteArray("user") << QList<QByteArray> { "a\\nb" };
    QTest::newRow("comment after the arguments") << QByteArray("Host web1 # old") << true << QByteArray("host") << QList<QByteArray> { "web1" };
    // The explicit length of 15 keeps the NUL and the 5 bytes after it in the array. Without it
    // the row would test nothing but "Host web1".
    QTest::newRow("NUL ends the line") << QByteArray("Host web1\0 web2", 15) << true << QByteArray("host") << QList<QByteArray> { "web1" };
    QTest::newRow("keyword quoted in part") << QByteArray("Ho\"sT\" web1") << true << QByteArray("host") << QList<QByteArray> { "web1" };
    // Cutting at the NUL leaves the keyword alone, and a Host line without an argument declares
    // nothing.
    QTest::newRow("NUL before the arguments") << QByteArray("Host\0 web1", 10) << false << QByteArray() << none;
    QTest::newRow("CR LF and white space at the end") << QByteArray("User alice \t\r\n") << true << QByteArray("user") << QList<QByteArray> { "alice" };
    QTest::newRow("comment") << QByteArray("# Host web1") << false << QByteArray() << none;
    QTest::newRow("comment after white space") << QByteArray("   #Host web1") << false << QByteArray() << none;
    QTest::newRow("blank") << QByteArray(" \t ") << false << QByteArray() << none;
    QTest::newRow("empty") << QByteArray() << false << QByteArray() << none;
    QTest::newRow("keyword alone") << QByteArray("Host") << false << QByteArray() << none;
    QTest::newRow("keyword and white space") << QByteArray("Host  \t") << false << QByteArray() << none;
    QTest::newRow("keyword and '=' alone") << QByteArray("User=") << false << QByteArray() << none;
    // An open quote spoils the whole line. The text up to the end of the line is not accepted as
    // an argument.
    QTest::newRow("open quote in the arguments") << QByteArray("Host \"web1") << false << QByteArray() << none;
    QTest::newRow("open single quote") << QByteArray("User 'alice") << false << QByteArray() << none;
    QTest::newRow("open quote in the keyword") << QByteArray("\"Host web1") << false << QByteArray() << none;
}

// Every keyword of the table is one that the reader keeps: a Host line, or a setting of one value.
void TestSshConfigSyntax::lineIsSplitAsSshSplitsIt()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, declares);
    QFETCH(QByteArray, keyword);
    QFETCH(QList<QByteArray>, arguments);

    QList<QList<QByteArray>> expected;
    // A Host line is a kind of its own, while any other keyword in this table appears as a setting
    // followed by its name. A line that declares nothing leaves the expected list empty.
    if (declares)
        expected.append(keyword == "host" ? QList<QByteArray> { keyword } + arguments : QList<QByteArray> { "setting", keyword } + arguments);
    QCOMPARE(spelt(ConfigFile(line)), expected);
}

// Rows of several lines, which show how lines affect each other and which directives are kept.
// Each expected entry has the form that spelt produces.
void TestSshConfigSyntax::fileKeepsTheDirectivesTheReaderUses_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QList<QList<QByteArray>>>("directives");

    QTest::newRow("a host block") << QByteArray("Host web1 web2\n  HostName example.org\n  User alice\n  Port 2222\n  ProxyJump bastion\n")
                                  << QList<QList<QByteArray>> { { "host", "web1", "web2" },
                                                                { "setting", "hostname", "example.org" },
                                                                { "setting", "user", "alice" },
                                                                { "setting", "port", "2222" },
                                                                { "setting", "proxyjump", "bastion" } };
    QTest::newRow("keywords in any case, lines ending in CR LF")
        << QByteArray("HOST web1\r\nhostNAME example.org\r\n")
        << QList<QList<QByteArray>> { { "host", "web1" }, { "setting", "hostname", "example.org" } };
    QTest::newRow("a setting takes its first value") << QByteArray("Port 22 23\n") << QList<QList<QByteArray>> { { "setting", "port", "22" } };
    // HostKeyAlias begins with "Host" but is a different keyword. Keywords are compared as a
    // whole, so it neither opens a block nor counts as a setting.
    QTest::newRow("keywords the reader does not use are left out")
        << QByteArray("IdentityFile ~/.ssh/id\nForwardX11 yes\nHostKeyAlias web\n") << QList<QList<QByteArray>>();
    // The Match directive is kept although its arguments are dropped, because it ends the block
    // before it and makes the settings after it conditional. If it were left out, User bob would
    // seem to belong to an earlier Host block.
    QTest::newRow("Match holds nothing") << QByteArray("Match host web1 exec true\n  User bob\n")
                                         << QList<QList<QByteArray>> { { "match" }, { "setting", "user", "bob" } };
    QTest::newRow("Include keeps every path") << QByteArray("Include a/* ~/b\n") << QList<QList<QByteArray>> { { "include", "a/*", "~/b" } };
    QTest::newRow("Host with no pattern declares nothing") << QByteArray("Host\nUser carol\n") << QList<QList<QByteArray>> { { "setting", "user", "carol" } };
    QTest::newRow("comments and blank lines") << QByteArray("# Host old\n\n   \nHost web1\n") << QList<QList<QByteArray>> { { "host", "web1" } };
    QTest::newRow("no line feed at the end") << QByteArray("Host web1") << QList<QList<QByteArray>> { { "host", "web1" } };
    QTest::newRow("a quoted argument between plain ones")
        << QByteArray("Host a \"b c\" d\n") << QList<QList<QByteArray>> { { "host", "a", "b c", "d" } };
    // An empty pair of quotes is an argument of length zero and not a gap, so the line has two
    // patterns.
    QTest::newRow("an empty quoted argument") << QByteArray("Host \"\" web1\n") << QList<QList<QByteArray>> { { "host", "", "web1" } };
    QTest::newRow("escapes in the arguments")
        << QByteArray("Include a\\ b \"c\\\"d\" e\\\\f g\\n\n") << QList<QList<QByteArray>> { { "include", "a b", "c\"d", "e\\f", "g\\n" } };
    QTest::newRow("a setting keeps its quoted first value only")
        << QByteArray("HostName \"a b\" c\nUser 'x' y\n")
        << QList<QList<QByteArray>> { { "setting", "hostname", "a b" }, { "setting", "user", "x" } };
    // The NUL hides web2 but not the line feed after it, so the next line is read as usual.
    QTest::newRow("a NUL ends its line only")
        << QByteArray("Host web1\0 web2\nUser alice\n", 27) << QList<QList<QByteArray>> { { "host", "web1" }, { "setting", "user", "alice" } };
    // The closing quote lies beyond the NUL, so the quote counts as open and the Host line is
    // dropped. The Port line is not affected.
    QTest::newRow("a NUL inside a quote ends the line there")
        << QByteArray("Host \"we\0b1\"\nPort 22\n", 20) << QList<QList<QByteArray>> { { "setting", "port", "22" } };
    QTest::newRow("CR LF after a quoted argument")
        << QByteArray("User \"alice smith\"\r\nPort 22\r\n")
        << QList<QList<QByteArray>> { { "setting", "user", "alice smith" }, { "setting", "port", "22" } };
    QTest::newRow("a quoted last line without a line feed")
        << QByteArray("Host web1\nUser 'bob'") << QList<QList<QByteArray>> { { "host", "web1" }, { "setting", "user", "bob" } };
    // Three kinds of line are rejected for an open quote. The Include is dropped entirely,
    // although its first path, a, was complete before the quote opened.
    QTest::newRow("a rejected line leaves the next alone")
        << QByteArray("Host \"open web1\nMatch host 'x\nInclude a \"b\nUser carol\n")
        << QList<QList<QByteArray>> { { "setting", "user", "carol" } };
    // Unlike a Host line, an Include without arguments still yields a directive, with an argument
    // count of zero. Code that uses an Include must not expect a first path.
    QTest::newRow("an Include of nothing but a comment") << QByteArray("Include # none\n") << QList<QList<QByteArray>> { { "include" } };
    QTest::newRow("Match with arguments keeps none of them")
        << QByteArray("Match \"host\" 'web1' a\\ b\nHost web2\n") << QList<QList<QByteArray>> { { "match" }, { "host", "web2" } };
    // Two arguments of 200000 bytes, one plain and one quoted, are longer than a 16-bit length or
    // offset could hold. The Port line after them shows that the position in the text is still
    // right.
    const QByteArray longName(200000, 'h');
    QTest::newRow("a very long line") << QByteArray("Host " + longName + " \"" + longName + "\"\nPort 22")
                                      << QList<QList<QByteArray>> { { "host", longName, longName }, { "setting", "port", "22" } };
}

void TestSshConfigSyntax::fileKeepsTheDirectivesTheReaderUses()
{
    QFETCH(QByteArray, contents);
    QFETCH(QList<QList<QByteArray>>, directives);

    // Comparing whole lists also catches directives that are extra, missing or in the wrong order.
    QCOMPARE(spelt(ConfigFile(contents)), directives);
}

void TestSshConfigSyntax::isConcreteHost_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<bool>("concrete");

    QTest::newRow("a name") << QByteArray("web1") << true;
    QTest::newRow("a name with dots") << QByteArray("web1.example.org") << true;
    // An empty name has no wildcard and no negation, so it needs a check of its own to be refused.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("negated") << QByteArray("!web1") << false;
    QTest::newRow("'*'") << QByteArray("web*") << false;
    QTest::newRow("'?'") << QByteArray("web?") << false;
}

void TestSshConfigSyntax::isConcreteHost()
{
    QFETCH(QByteArray, pattern);
    QFETCH(bool, concrete);

    QCOMPARE(catalog::isConcreteHost(pattern), concrete);
}

// Each row is one pattern against one host. The pattern is the only one on its line, so the result
// is that of the pattern itself.
void TestSshConfigSyntax::onePatternMatches_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("matches");

    QTest::newRow("the same name") << QByteArray("web1") << QByteArray("web1") << true;
    QTest::newRow("another name") << QByteArray("web1") << QByteArray("web2") << false;
    QTest::newRow("case differs") << QByteArray("WEB1") << QByteArray("web1") << false;
    QTest::newRow("a prefix is not the name") << QByteArray("web") << QByteArray("web1") << false;
    QTest::newRow("'*' alone") << QByteArray("*") << QByteArray("web1") << true;
    QTest::newRow("'*' at the end") << QByteArray("web*") << QByteArray("web1") << true;
    QTest::newRow("'*' for nothing") << QByteArray("web1*") << QByteArray("web1") << true;
    QTest::newRow("'*' at the start") << QByteArray("*.example.org") << QByteArray("a.b.example.org") << true;
    // The star may stand for nothing, but the dot after it still has to be matched, and
    // "example.org" has no dot in front of it.
    QTest::newRow("'*' needs the rest") << QByteArray("*.example.org") << QByteArray("example.org") << false;
    // After "a", the first star takes "x" up to a "b". The second star first meets the "b" in
    // "xby", finds no "c" yet and has to extend over all of "xby" before the final "c" fits.
    QTest::newRow("two stars, backtracking") << QByteArray("a*b*c") << QByteArray("axbxbyc") << true;
    QTest::newRow("two stars, last part missing") << QByteArray("a*b*c") << QByteArray("axbxb") << false;
    QTest::newRow("'?' for one byte") << QByteArray("w?b1") << QByteArray("web1") << true;
    QTest::newRow("'?' for no byte") << QByteArray("web1?") << QByteArray("web1") << false;
    // Matching works on bytes. The character between h and st takes two bytes in UTF-8, so ?
    // consumes the first and the second is then compared with "s", which fails.
    QTest::newRow("'?' for one byte of a UTF-8 character") << QByteArray("h?st") << QByteArray("h\xc3\xb6st") << false;
    // Square brackets have no special meaning in these patterns, unlike in file name globs, so
    // [12] does not stand for "1 or 2".
    QTest::newRow("'[' is no class") << QByteArray("web[12]") << QByteArray("web1") << false;
    QTest::newRow("'[' stands for itself") << QByteArray("web[12]") << QByteArray("web[12]") << true;
    // hostLine quotes the empty pattern, so the line has one argument of length zero. It is a real
    // pattern that does not match "web1".
    QTest::newRow("empty pattern") << QByteArray() << QByteArray("web1") << false;
}

void TestSshConfigSyntax::onePatternMatches()
{
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, host);
    QFETCH(bool, matches);

    const ConfigFile line = hostLine({ pattern });
    // Directive 0 is certain to exist, since hostLine has written one quoted pattern, even where
    // that pattern is empty.
    QCOMPARE(line.hostLineMatches(0, host), matches);
}

// Rows about how several patterns on one line combine: at least one plain pattern must match, and
// no negated one may.
void TestSshConfigSyntax::hostLineMatches_data()
{
    QTest::addColumn<QList<QByteArray>>("patterns");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("matches");

    QTest::newRow("one of several") << QList<QByteArray> { "web1", "web2" } << QByteArray("web2") << true;
    QTest::newRow("none of several") << QList<QByteArray> { "web1", "web2" } << QByteArray("web3") << false;
    QTest::newRow("a wildcard") << QList<QByteArray> { "db*", "web*" } << QByteArray("web7") << true;
    QTest::newRow("negated after a match") << QList<QByteArray> { "*", "!web1" } << QByteArray("web1") << false;
    // Together with the row before it, this shows that order does not matter. A negated match
    // rules the host out even if a later pattern accepts it.
    QTest::newRow("negated before a match") << QList<QByteArray> { "!web1", "*" } << QByteArray("web1") << false;
    QTest::newRow("negation of another host") << QList<QByteArray> { "*", "!web1" } << QByteArray("web2") << true;
    // !web1 does not exclude web2, but it does not select it either, so without a plain pattern
    // the block does not apply.
    QTest::newRow("negation alone matches nothing") << QList<QByteArray> { "!web1" } << QByteArray("web2") << false;
    QTest::newRow("negated wildcard") << QList<QByteArray> { "web*", "!web?" } << QByteArray("web1") << false;
    // Negated patterns are also compared with regard to case. !WEB1 does not cover web1, so the
    // star decides.
    QTest::newRow("negation in another case") << QList<QByteArray> { "*", "!WEB1" } << QByteArray("web1") << true;
    QTest::newRow("no pattern") << QList<QByteArray>() << QByteArray("web1") << false;
}

void TestSshConfigSyntax::hostLineMatches()
{
    QFETCH(QList<QByteArray>, patterns);
    QFETCH(QByteArray, host);
    QFETCH(bool, matches);

    // A Host line without a pattern declares nothing, so no block is taken for any host.
    const ConfigFile line = hostLine(patterns);
    // The size is checked first because hostLineMatches needs an existing directive, and a line
    // without patterns produces none. For that row the left side is false and the call is not
    // made.
    QCOMPARE(line.size() == 1 && line.hostLineMatches(0, host), matches);
}

// field is the position in hostDetailKeywords, in the same order as the leading fields of
// HostDetails: host name, user, port, proxy jump. The value -1 is this table's own mark for a
// keyword that is not kept.
void TestSshConfigSyntax::settingKeywords_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("field");

    QTest::newRow("hostname") << QByteArray("hostname") << 0;
    QTest::newRow("user") << QByteArray("user") << 1;
    QTest::newRow("port") << QByteArray("port") << 2;
    QTest::newRow("proxyjump") << QByteArray("proxyjump") << 3;
    QTest::newRow("in any case") << QByteArray("ProxyJUMP") << 3;
    QTest::newRow("another keyword") << QByteArray("identityfile") << -1;
    // With the "longer" row below, this rules out comparing only the first characters: "hostnam"
    // stops short of a keyword, and "users" runs past one.
    QTest::newRow("a prefix") << QByteArray("hostnam") << -1;
    QTest::newRow("longer") << QByteArray("users") << -1;
}

// A setting is known by its keyword, which then names its field; any other keyword is left out.
void TestSshConfigSyntax::settingKeywords()
{
    QFETCH(QByteArray, keyword);
    QFETCH(int, field);

    // The added argument is needed because a keyword without a value declares nothing, which would
    // make a known keyword look like an unknown one.
    const ConfigFile line(keyword + " value");
    if (field < 0) {
        QCOMPARE(line.size(), 0);
        return;
    }
    // The size has to be checked before kind and detail are asked for directive 0. QCOMPARE leaves
    // the function when it fails, so the lines below run only if the directive exists.
    QCOMPARE(line.size(), 1);
    QCOMPARE(line.kind(0), ConfigFile::Kind::Setting);
    QCOMPARE(line.detail(0), field);
}

// The host is "web1" in every row, so each %h becomes those four characters.
void TestSshConfigSyntax::withHostExpanded_data()
{
    QTest::addColumn<QByteArray>("hostName");
    QTest::addColumn<QByteArray>("expanded");

    QTest::newRow("plain") << QByteArray("example.org") << QByteArray("example.org");
    QTest::newRow("%h") << QByteArray("%h.example.org") << QByteArray("web1.example.org");
    QTest::newRow("%h twice") << QByteArray("%h-%h") << QByteArray("web1-web1");
    QTest::newRow("%%") << QByteArray("100%%") << QByteArray("100%");
    // The text is read once from left to right: %% becomes a percent sign, and the h after it is
    // plain text. Replacing %% first and %h in a second pass would wrongly give "web1".
    QTest::newRow("%% before h") << QByteArray("%%h") << QByteArray("%h");
    QTest::newRow("other escapes stay") << QByteArray("%p%x") << QByteArray("%p%x");
    // A percent sign with nothing after it is kept, so the code must not look for a character
    // beyond the end.
    QTest::newRow("% at the end") << QByteArray("web%") << QByteArray("web%");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestSshConfigSyntax::withHostExpanded()
{
    QFETCH(QByteArray, hostName);
    QFETCH(QByteArray, expanded);

    QCOMPARE(catalog::withHostExpanded(hostName, "web1"), expanded);
}

// Provides main without a GUI application. The generated .moc file follows because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestSshConfigSyntax)
#include "tst_sshconfigsyntax.moc"

// The first byte chooses the options, the rest is the destination, a line feed, and the command
// text. Any destination is either refused or reaches ssh as exactly one word, and any command
// text reaches bash -c on the host unchanged through the three parsers: the local shell
// (wordexp(), a POSIX shell's word expansion, with command substitution forbidden), the
// terminal's word splitting (GLib's, as xfce4-terminal uses), and the host's shell (wordexp()
// again, on the words after the host joined with spaces as ssh joins them).

#include "catalog/destinations.h"
#include "launch/fragments.h"
#include "launch/terminalline.h"

#include <QStringList>

#include <clocale>
#include <cstdint>
#include <cstdlib>

#include <glib.h>
#include <wordexp.h>

namespace {

[[noreturn]] void fail(const char *why, const QString &detail)
{
    fprintf(stderr, "%s: %s\n", why, detail.toUtf8().constData());
    std::abort();
}

// The words that a POSIX shell makes of text: no command substitution, no unset variables.
QStringList shellWords(const QString &text)
{
    wordexp_t words {};
    const int result = wordexp(text.toUtf8().constData(), &words, WRDE_NOCMD | WRDE_UNDEF);
    if (result != 0) {
        if (result != WRDE_NOSPACE)
            wordfree(&words);
        fail("the shell rejects or would run part of the line", text);
    }
    QStringList list;
    for (size_t i = 0; i < words.we_wordc; ++i)
        list.append(QString::fromUtf8(words.we_wordv[i]));
    wordfree(&words);
    return list;
}

QStringList terminalWords(const QString &text)
{
    gchar **words = nullptr;
    if (!g_shell_parse_argv(text.toUtf8().constData(), nullptr, &words, nullptr))
        fail("xfce4-terminal cannot split the -e argument", text);
    QStringList list;
    for (gchar **word = words; *word; ++word)
        list.append(QString::fromUtf8(*word));
    g_strfreev(words);
    return list;
}

void expectPrefix(const QStringList &words, const QStringList &prefix, const QString &line)
{
    if (words.mid(0, prefix.size()) != prefix)
        fail("unexpected words", words.join(QLatin1Char('|')) + QStringLiteral(" in ") + line);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, static_cast<int>(size - 1));
    // A NUL byte cannot be part of a command line handed to a program.
    if (input.contains('\0'))
        return 0;
    const int lineEnd = input.indexOf('\n');
    const QString destination = QString::fromUtf8(input.left(lineEnd < 0 ? input.size() : lineEnd));
    const QString command = lineEnd < 0 ? QString() : QString::fromUtf8(input.mid(lineEnd + 1));
    const bool sudo = data[0] & 1, maximize = data[0] & 2, hold = data[0] & 4, x11 = data[0] & 8;
    const launch::LaunchRequest request { destination, command, launch::fragments::sudo(sudo),
                                          launch::fragments::maximize(maximize), launch::fragments::hold(hold),
                                          launch::fragments::x11Forwarding(x11) };

    const std::optional<QString> line = launch::terminalLine(request);
    // The local line carries the command as the user wrote it, for the local shell to read.
    if (catalog::isLocalDestination(destination) || !line)
        return 0;

    QStringList expected { QStringLiteral("xfce4-terminal") };
    if (maximize)
        expected << QStringLiteral("--maximize");
    if (hold)
        expected << QStringLiteral("--hold");
    expected << QStringLiteral("-e");
    const QStringList lineWords = shellWords(*line);
    expectPrefix(lineWords, expected, *line);
    if (lineWords.size() != expected.size() + 1)
        fail("the -e argument is not one word", *line);

    QStringList ssh { QStringLiteral("ssh"), QStringLiteral("-t") };
    if (x11)
        ssh << QStringLiteral("-X");
    ssh << destination;
    const QStringList sshWords = terminalWords(lineWords.last());
    expectPrefix(sshWords, ssh, *line);

    QStringList onHost;
    if (sudo)
        onHost << QStringLiteral("sudo") << QStringLiteral("-S");
    onHost << QStringLiteral("bash") << QStringLiteral("-c")
           << QStringLiteral("export DISPLAY=${DISPLAY:-:0}; ") + command;
    const QStringList hostWords = shellWords(sshWords.mid(ssh.size()).join(QLatin1Char(' ')));
    if (hostWords != onHost)
        fail("the host runs something else", hostWords.join(QLatin1Char('|')) + QStringLiteral(" from ") + *line);
    return 0;
}

// The first byte chooses the options, the rest is the destination, a line feed, and the command
// text. Any destination is either refused or reaches ssh as exactly one word, and any command
// text reaches bash -c unchanged through the parsers on its way: the local shell (wordexp(), a
// POSIX shell's word expansion, with command substitution forbidden) and the terminal's word
// splitting (GLib's, as xfce4-terminal uses); on a host also the host's shell (wordexp() again,
// on the words after the host joined with spaces as ssh joins them), where bash gets the text
// itself or, for text that not every login shell reads alike, an eval $'...' of it.

#include "base/localentry.h"
#include "launch/fragments.h"
#include "launch/terminalline.h"
#include "tests/support/makerequest.h"
#include "tests/support/terminalwords.h"

#include <QByteArrayList>
#include <QString>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>

#include <wordexp.h>

namespace {

[[noreturn]] void fail(const char *why, const QByteArray &detail)
{
    fprintf(stderr, "%s: %s\n", why, detail.constData());
    std::abort();
}

// The words that a POSIX shell makes of text: no command substitution, no unset variables.
QByteArrayList shellWords(const QByteArray &text)
{
    wordexp_t words {};
    const int result = wordexp(text.constData(), &words, WRDE_NOCMD | WRDE_UNDEF);
    if (result != 0) {
        if (result != WRDE_NOSPACE)
            wordfree(&words);
        fail("the shell rejects or would run part of the line", text);
    }
    QByteArrayList list;
    for (size_t i = 0; i < words.we_wordc; ++i)
        list.append(QByteArray(words.we_wordv[i]));
    wordfree(&words);
    return list;
}

void expectPrefix(const QByteArrayList &words, const QByteArrayList &prefix, const QByteArray &line)
{
    if (words.mid(0, prefix.size()) != prefix)
        fail("unexpected words", words.join('|') + " in " + line);
}

// What bash runs of an eval $'...' script, or nothing when the quoted part holds anything that
// a login shell other than a POSIX one could read differently: a backslash that does not start
// an octal escape, a '!', a control character or a byte above 0x7f.
std::optional<QByteArray> evaluated(const QByteArray &script)
{
    if (!script.startsWith("eval $'") || !script.endsWith('\''))
        return std::nullopt;
    const QByteArray quoted = script.mid(7, script.size() - 8);
    QByteArray text;
    for (int i = 0; i < quoted.size(); ++i) {
        const auto byte = static_cast<unsigned char>(quoted[i]);
        if (byte == '\\' && i + 3 < quoted.size()) {
            bool octal = false;
            const int value = quoted.mid(i + 1, 3).toInt(&octal, 8);
            if (!octal || value > 0xff)
                return std::nullopt;
            text += static_cast<char>(value);
            i += 3;
        } else if (byte == '\\' || byte == '!' || byte == '\'' || byte < 0x20 || byte >= 0x7f) {
            return std::nullopt;
        } else {
            text += quoted[i];
        }
    }
    return text;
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
    // Valid UTF-8 only, which is what wordexp() reads in this locale.
    const QByteArray input = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, static_cast<int>(size - 1)).toUtf8();
    // A NUL byte cannot be part of a command line handed to a program.
    if (input.contains('\0'))
        return 0;
    const int lineEnd = input.indexOf('\n');
    const QByteArray destination = input.left(lineEnd < 0 ? input.size() : lineEnd);
    const QByteArray command = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);
    const bool sudo = data[0] & 1, maximize = data[0] & 2, hold = data[0] & 4, x11 = data[0] & 8;
    launch::LaunchRequest request = makeRequest(destination, command, sudo, maximize, hold, x11);
    // As in a locale whose characters can hold ASCII bytes (Big5, GBK, Shift_JIS).
    request.asciiInCharacters = data[0] & 16;

    const std::optional<QByteArray> line = launch::terminalLine(request);
    if (!line)
        return 0;
    const bool local = base::isLocalDestination(destination);
    // A host's name of letters in another script stands in the line as UTF-8, whose bytes of
    // a character are all above 0x7f, between spaces: no other byte may be.
    QByteArray withoutHost = *line;
    if (!local)
        withoutHost.replace(destination, QByteArray());
    if (request.asciiInCharacters
        && std::any_of(withoutHost.cbegin(), withoutHost.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        fail("a byte above 0x7f stands in the line", *line);

    QByteArrayList expected { "xfce4-terminal" };
    if (maximize)
        expected << "--maximize";
    if (hold)
        expected << "--hold";
    const QByteArrayList lineWords = shellWords(*line);
    // The title is one word of its own, whatever the command holds.
    if (!lineWords.value(expected.size()).startsWith("--initial-title="))
        fail("no title after the options", *line);
    expected << lineWords[expected.size()];
    const bool blank = command.isEmpty();
    // Without a command the terminal starts the user's shell itself.
    if (local && blank && !sudo) {
        if (lineWords != expected)
            fail("the terminal runs something in place of the user's shell", *line);
        return 0;
    }
    expected << "-e";
    expectPrefix(lineWords, expected, *line);
    if (lineWords.size() != expected.size() + 1)
        fail("the -e argument is not one word", *line);

    // Unless the window is held anyway, fixed words in front of the command's keep it open on a
    // failure: bash -c with a script that holds no single quote, and $0.
    QByteArray commandPart = lineWords.last();
    if (!hold && !(local && blank)) {
        const QByteArrayList keptOpen = terminalWords(commandPart).mid(0, 4);
        const int end = commandPart.indexOf("' tolvane ");
        if (keptOpen.size() != 4 || keptOpen[0] != "bash" || keptOpen[1] != "-c" || !keptOpen[2].startsWith("env -- \"$@\"; ")
            || keptOpen[3] != "tolvane" || !commandPart.startsWith("bash -c '") || end < 0)
            fail("the window is not kept open on a failure", *line);
        commandPart = commandPart.mid(end + 10);
    }

    const QByteArrayList sudoWords = sudo ? QByteArrayList { "sudo", "-S" } : QByteArrayList();
    if (local) {
        if (blank) {
            if (commandPart != "sudo -i")
                fail("the terminal runs something in place of root's login shell", *line);
            return 0;
        }
        // A plain command stands in the line as it is; any other reaches bash -c unchanged.
        if (commandPart == launch::fragments::sudo(sudo).toLatin1() + command)
            return 0;
        const QByteArrayList commandWords = terminalWords(commandPart);
        const QByteArray script = commandWords.value(sudoWords.size() + 2);
        if (commandWords.mid(0, sudoWords.size() + 2) != sudoWords + QByteArrayList { "bash", "-c" }
            || commandWords.size() != sudoWords.size() + 3 || (script != command && evaluated(script) != command))
            fail("the terminal runs something else", commandWords.join('|') + " from " + *line);
        return 0;
    }

    QByteArrayList ssh { "ssh", "-t" };
    if (x11)
        ssh << "-X";
    ssh << destination;
    const QByteArrayList sshWords = terminalWords(commandPart);
    if (blank) {
        if (sshWords != ssh + (sudo ? QByteArrayList { "sudo", "-i" } : QByteArrayList()))
            fail("ssh runs something in place of the login shell", sshWords.join('|') + " from " + *line);
        return 0;
    }
    expectPrefix(sshWords, ssh, *line);

    const QByteArrayList hostWords = shellWords(sshWords.mid(ssh.size()).join(' '));
    const QByteArray prefix("export DISPLAY=${DISPLAY:-:0}; ");
    expectPrefix(hostWords, sudoWords + QByteArrayList { "bash", "-c" }, *line);
    const QByteArray script = hostWords.value(sudoWords.size() + 2);
    if (hostWords.size() != sudoWords.size() + 3 || !script.startsWith(prefix)
        || (script.mid(prefix.size()) != command && evaluated(script.mid(prefix.size())) != command))
        fail("the host runs something else", hostWords.join('|') + " from " + *line);
    return 0;
}

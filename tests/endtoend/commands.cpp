/*
 * Holds the command texts that the end-to-end tests offer, as string lists read by position. An
 * entry's index is the value of its enumerator in DefaultCommand or HostCommand, so lists and
 * enums must change together.
 */
#include "tests/endtoend/commands.h"

// Kept apart from the test: moc cannot read raw string literals with unbalanced quotes.

const QString results = QStringLiteral("RESULTS");
const QString localEntry = QStringLiteral("Local (On this Computer)");

// The fourth field of /proc/PID/stat is the parent's pid, so the first command records the shell's
// parent and then its grandparent.
const QStringList defaultCommands {
    "sh -c 'cat /proc/$PPID/comm > RESULTS/local-listed; read -r _ _ _ terminal _ < /proc/$PPID/stat; "
    "cat /proc/$terminal/comm >> RESULTS/local-listed; id -u >> RESULTS/local-listed'",
    "sh -c 'id -u > RESULTS/local-sudo; printenv SUDO_USER >> RESULTS/local-sudo'",
    "sh -c 'echo held > RESULTS/held'",
    "sh -c 'echo > RESULTS/started; sleep 2'",
    "sh -c 'echo > RESULTS/long-started; sleep 10; echo > RESULTS/long-done'",
};
// printf repeats '%s|' for each argument, so every one ends in a bar, and \$HOME stays literal
// beside the expanded "$HOME".
const QStringList hostCommands {
    R"({ tty; echo "display=$DISPLAY"; id -u; echo "sudo_user=$SUDO_USER"; echo "ssh=${SSH_CONNECTION%% *}"; } > RESULTS/remote-plain)",
    R"({ tty; echo "display=$DISPLAY"; id -u; echo "sudo_user=$SUDO_USER"; echo "ssh=${SSH_CONNECTION%% *}"; } > RESULTS/remote-sudo)",
    R"({ tty; echo "display=$DISPLAY"; xdpyinfo | grep dimensions; } > RESULTS/remote-x11 2>&1)",
    R"(printf '%s|' "it's" "$HOME" 'a\b' "say \"hi\"" `echo tick` \$HOME > RESULTS/special)",
};

/*
 * Splits a command line into words with GLib's shell parser.
 */
#include "tests/support/terminalwords.h"

#include <QtGlobal>

#include <glib.h>

QByteArrayList terminalWords(const QByteArray &commandLine)
{
    gchar **words = nullptr;
    GError *error = nullptr;
    if (!g_shell_parse_argv(commandLine.constData(), nullptr, &words, &error)) {
        qWarning("g_shell_parse_argv: %s", error->message);
        g_error_free(error);
        return {};
    }
    QByteArrayList result;
    // GLib ends the array with a null pointer; each word is copied, so freeing the array leaves
    // result intact.
    for (gchar **word = words; *word; ++word)
        result.append(QByteArray(*word));
    g_strfreev(words);
    return result;
}

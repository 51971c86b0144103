#pragma once

#include "regularfile.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace catalog {

// Reads OpenSSH client configuration files as ssh(1) reads them, as far as needed to find the
// first host that a file declares. Include is followed in place, at most 16 levels deep, so an
// include loop ends there. One reader may serve many files: what it learns about included files
// is kept, which bounds the work however the includes fan out or loop.
class SshConfigReader
{
public:
    // homeDirectory stands for "~" and anchors relative Include paths under ~/.ssh.
    explicit SshConfigReader(QByteArray homeDirectory);

    // The first concrete host name (no wildcard, not negated) that the file at path declares
    // with Host, as the file spells it, or nothing when it declares none or is no readable
    // regular file.
    QByteArray firstHost(const QByteArray &path, PathKind kind = PathKind::Unknown);

    static constexpr int maximumIncludeDepth = 16;

private:
    std::optional<QByteArray> hostInFile(const QByteArray &path, int depth, PathKind kind = PathKind::Unknown);
    std::optional<QByteArray> hostInInclude(const QByteArray &argument, int depth);
    QByteArray includePattern(const QByteArray &argument) const;

    QByteArray m_homeDirectory;
    // Files and Include patterns known to declare no host when read at this depth or deeper
    QHash<QByteArray, int> m_filesWithoutHost;
    QHash<QByteArray, int> m_includesWithoutHost;
};

} // namespace catalog

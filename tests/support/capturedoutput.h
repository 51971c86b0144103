#pragma once

#include "base/filedescriptor.h"

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>

// Sends everything written to stdout or stderr, by this process and the processes it starts,
// into a temporary file until the object is destroyed.
class CapturedOutput
{
public:
    explicit CapturedOutput(std::FILE *stream);
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput &) = delete;
    CapturedOutput &operator=(const CapturedOutput &) = delete;

    // Everything written so far.
    QByteArray text();

private:
    std::FILE *m_stream;
    base::FileDescriptor m_savedDescriptor;
    QTemporaryFile m_file;
};

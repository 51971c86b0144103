/*
 * Points the descriptor under a stdio stream at a temporary file and restores it at the end;
 * text() reads through a second handle, so the offset that writers share stays put.
 */
#include "tests/support/capturedoutput.h"

#include <QtGlobal>

#include <unistd.h>

CapturedOutput::CapturedOutput(std::FILE *stream)
    : m_stream(stream)
{
    if (!m_file.open())
        qFatal("cannot create a file for captured output");
    // Text buffered earlier still goes to the old destination.
    std::fflush(m_stream);
    m_savedDescriptor = base::FileDescriptor(::dup(::fileno(m_stream)));
    if (!m_savedDescriptor.isValid() || ::dup2(m_file.handle(), ::fileno(m_stream)) < 0)
        qFatal("cannot redirect output");
}

CapturedOutput::~CapturedOutput()
{
    std::fflush(m_stream);
    ::dup2(m_savedDescriptor.get(), ::fileno(m_stream));
}

QByteArray CapturedOutput::text()
{
    std::fflush(m_stream);
    QFile reader(m_file.fileName());
    reader.open(QIODevice::ReadOnly);
    return reader.readAll();
}

/*
 * Keeps each descriptor with one owner: release leaves -1 behind, which the destructor skips, so a
 * moved-from object closes nothing.
 */
#include "base/filedescriptor.h"

#include <utility>

#include <unistd.h>

namespace base {

FileDescriptor::FileDescriptor(int descriptor)
    : m_descriptor(descriptor)
{
}

FileDescriptor::~FileDescriptor()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

FileDescriptor::FileDescriptor(FileDescriptor &&other) noexcept
    : m_descriptor(other.release())
{
}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    // The swap leaves the old descriptor in taken, which closes it on return; self-assignment gets
    // its own back.
    FileDescriptor taken(std::move(other));
    std::swap(m_descriptor, taken.m_descriptor);
    return *this;
}

int FileDescriptor::release()
{
    return std::exchange(m_descriptor, -1);
}

} // namespace base

#include "app/HvWakeUp.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

HvWakeUp::HvWakeUp()
{
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    m_read = ends[0];
    m_write = ends[1];
}

HvWakeUp::~HvWakeUp()
{
    if (m_read >= 0)
        close(m_read);
    if (m_write >= 0)
        close(m_write);
}

void HvWakeUp::signal() const
{
    if (m_write < 0)
        return;
    const char byte = 1;
    // A full pipe (EAGAIN) is readable already; an interrupted write is
    // tried again.
    while (write(m_write, &byte, 1) < 0 && errno == EINTR) {
    }
}

void HvWakeUp::clear() const
{
    if (m_read < 0)
        return;
    char bytes[64];
    for (;;) {
        const ssize_t got = read(m_read, bytes, sizeof bytes);
        if (got > 0)
            continue;
        if (got < 0 && errno == EINTR)
            continue;
        return;
    }
}

void HvWakeUp::wait(int timeoutMilliseconds) const
{
    pollfd watched{m_read, POLLIN, 0};
    const nfds_t count = m_read >= 0 ? 1 : 0;
    if (count == 0 && timeoutMilliseconds < 0)
        return;
    // An interrupted wait returns early; the loop simply turns once more.
    poll(&watched, count, timeoutMilliseconds);
}

/*
 * Owns a block of 32-bit words that is mapped, taken from the heap or lent by another owner. The
 * constructors record the origin in m_release and m_mapped, and release() reads these to give the
 * words back the matching way. A move hands over the origin along with the words, so they are
 * given back once.
 */
#include "paint/HvPixelBuffer.h"

#include <sys/mman.h>

#include <cstdint>

#include <new>
#include <utility>

namespace {

// From here on a buffer is mapped on its own: glibc's heap would otherwise
// take buffers of up to 32 MiB once it has seen one freed.
const std::size_t mappedBytes = 256 * 1024;

} // namespace

HvPixelBuffer::HvPixelBuffer(std::size_t words)
{
    // Dividing the limit keeps the byte count below from wrapping round; a refused size leaves the
    // buffer empty.
    if (words == 0 || words > SIZE_MAX / sizeof(uint32_t))
        return;
    const std::size_t bytes = words * sizeof(uint32_t);
    // 65,536 words make 262,144 bytes and are mapped; 65,535 words come from the heap.
    if (bytes >= mappedBytes) {
        void *memory =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return;
        m_words = static_cast<uint32_t *>(memory);
        m_mapped = true;
    } else {
        // The parentheses zero the words, which a new anonymous mapping already is.
        m_words = new (std::nothrow) uint32_t[words]();
        if (!m_words)
            return;
    }
    m_size = words;
}

HvPixelBuffer::HvPixelBuffer(uint32_t *words, std::size_t size, void (*release)(void *),
                             void *owner)
    : m_words(words)
    , m_size(words ? size : 0)
    , m_release(release)
    , m_owner(owner)
{}

HvPixelBuffer::~HvPixelBuffer()
{
    release();
}

HvPixelBuffer::HvPixelBuffer(HvPixelBuffer &&other) noexcept
    : m_words(std::exchange(other.m_words, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_mapped(std::exchange(other.m_mapped, false))
    , m_release(std::exchange(other.m_release, nullptr))
    , m_owner(std::exchange(other.m_owner, nullptr))
{}

HvPixelBuffer &HvPixelBuffer::operator=(HvPixelBuffer &&other) noexcept
{
    if (this != &other) {
        release();
        m_words = std::exchange(other.m_words, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, false);
        m_release = std::exchange(other.m_release, nullptr);
        m_owner = std::exchange(other.m_owner, nullptr);
    }
    return *this;
}

// Unmapping needs m_size, so the fields are reset last; an empty buffer reaches delete[] with
// null, which does nothing.
void HvPixelBuffer::release()
{
    if (m_release)
        m_release(m_owner);
    else if (m_mapped)
        munmap(m_words, m_size * sizeof(uint32_t));
    else
        delete[] m_words;
    m_words = nullptr;
    m_size = 0;
    m_mapped = false;
    m_release = nullptr;
    m_owner = nullptr;
}

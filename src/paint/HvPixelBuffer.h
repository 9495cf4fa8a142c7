#ifndef HVPIXELBUFFER_H
#define HVPIXELBUFFER_H

#include "HvExport.h"

#include <cstddef>
#include <cstdint>

// The pixel words of an image, zeroed. Large buffers (a window's back
// buffer, a big picture) are mapped from the system on their own, so that
// freeing one gives its memory back at once: from the general heap, a
// window that grows and shrinks again would leave its larger buffers held
// as free space the heap keeps.
class HV_HIDDEN HvPixelBuffer
{
public:
    HvPixelBuffer() = default;
    // Empty when the memory cannot be had.
    explicit HvPixelBuffer(std::size_t words);
    // Words that another part owns (a segment shared with the X server):
    // `release(owner)` gives them back when the buffer is done with them.
    HvPixelBuffer(uint32_t *words, std::size_t size, void (*release)(void *), void *owner);
    ~HvPixelBuffer();
    HvPixelBuffer(HvPixelBuffer &&other) noexcept;
    HvPixelBuffer &operator=(HvPixelBuffer &&other) noexcept;
    HvPixelBuffer(const HvPixelBuffer &) = delete;
    HvPixelBuffer &operator=(const HvPixelBuffer &) = delete;

    uint32_t *data() const { return m_words; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    uint32_t *begin() const { return m_words; }
    uint32_t *end() const { return m_words + m_size; }

private:
    void release();

    uint32_t *m_words = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false;
    void (*m_release)(void *) = nullptr;
    void *m_owner = nullptr;
};

#endif

#include "widgets/HvTextBlocks.h"

#include <algorithm>
#include <cstring>

namespace {

// The longest block: a paragraph longer than this is laid out in pieces,
// cut after a space where there is one near the limit. Wrapped lines take
// smaller pieces, since Pango's cost is linear in a piece's length and
// their ends start no visible line; a piece may grow to the longest block
// when its end moves back into it. A piece's end is checked against the
// next word, up to a length.
const std::size_t maximumBlock = 4096;
const std::size_t wrappedPiece = 1024;
const std::size_t wordSearch = 256;
// Layouts kept at most, by number and by what Pango spends on them: about
// 2 KiB and 40 bytes a byte of text, so a long paragraph's pieces cost some
// 160 KiB each. Past either limit the layouts farthest from the block in
// use go, until half of each limit is left.
const std::size_t maximumLayouts = 2048;
const std::size_t maximumLayoutBytes = 8 << 20;

std::size_t layoutCost(std::size_t length)
{
    return 2048 + 40 * length;
}

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The paragraph's text without its line break.
std::string shownText(const std::string &text, const HvTextBlocks::Block &block)
{
    std::size_t length = block.length;
    if (block.endsLine && length > 0 && text[block.start + length - 1] == '\n')
        --length;
    if (block.endsLine && length > 0 && text[block.start + length - 1] == '\r')
        --length;
    return text.substr(block.start, length);
}

} // namespace

HvTextBlocks::HvTextBlocks(HvParagraphContext &context)
    : m_context(context)
{
    reset(std::string());
}

int HvTextBlocks::estimatedHeight(std::size_t length) const
{
    int64_t lines = 1;
    if (m_wrapWidth > 0) {
        const int64_t width = static_cast<int64_t>(length) * m_context.characterWidth();
        lines = std::max<int64_t>(1, (width + m_wrapWidth - 1) / m_wrapWidth);
    }
    return static_cast<int>(std::min<int64_t>(lines * m_context.lineHeight(), 1 << 24));
}

std::vector<HvTextBlocks::Block> HvTextBlocks::cut(const std::string &text, std::size_t from,
                                                   std::size_t to) const
{
    std::vector<Block> blocks;
    const std::size_t piece = m_wrapWidth > 0 ? wrappedPiece : maximumBlock;
    const std::size_t spaceSearch = piece / 8;
    for (std::size_t at = from; at < to;) {
        const std::size_t span = std::min(to - at, piece);
        const void *newline = std::memchr(text.data() + at, '\n', span);
        std::size_t end;
        bool endsLine = false;
        if (newline) {
            end = static_cast<std::size_t>(static_cast<const char *>(newline) - text.data()) + 1;
            endsLine = true;
        } else if (to - at <= piece) {
            end = to;
        } else {
            end = at + piece;
            std::size_t space = end;
            while (space > end - spaceSearch && text[space - 1] != ' ')
                --space;
            if (text[space - 1] == ' ')
                end = space;
            else
                for (int back = 0; back < 3 && isContinuation(text[end]); ++back)
                    --end;
        }
        blocks.push_back(
            Block{at, end - at, endsLine, estimatedHeight(end - at), false, nullptr, false});
        at = end;
    }
    if (to == text.size() && (blocks.empty() || blocks.back().endsLine))
        blocks.push_back(Block{to, 0, false, estimatedHeight(0), false, nullptr, false});
    return blocks;
}

void HvTextBlocks::reset(const std::string &text)
{
    m_blocks = cut(text, 0, text.size());
    m_cutWrapping = m_wrapWidth > 0;
    m_layouts = 0;
    m_layoutBytes = 0;
    m_widest = 0;
    m_topsValid = 0;
}

// The blocks from the one the change starts in (or the one before, when the
// change starts at a cut within a paragraph) to the one it ends in are cut
// again; those after them move. A change in the first word of a piece may
// let it fit at the end of the piece before, whose end is checked again.
void HvTextBlocks::change(const std::string &text, std::size_t at, std::size_t removed,
                          std::size_t inserted)
{
    std::size_t first = blockAt(at);
    if (first > 0 && !m_blocks[first - 1].endsLine && at == m_blocks[first].start)
        --first;
    const std::size_t start = m_blocks[first].start;
    if (first > 0 && !m_blocks[first - 1].endsLine &&
        std::memchr(text.data() + start, ' ', at - start) == nullptr)
        m_blocks[first - 1].endChecked = false;
    std::size_t last = blockAt(at + removed);
    // The empty block after a final line break goes with the one before it.
    if (last + 2 == m_blocks.size() && m_blocks.back().length == 0)
        ++last;
    const std::size_t from = m_blocks[first].start;
    const bool toTheEnd = last + 1 == m_blocks.size();
    const std::size_t to =
        toTheEnd ? text.size() : m_blocks[last].start + m_blocks[last].length - removed + inserted;
    std::vector<Block> fresh = cut(text, from, to);
    for (std::size_t i = first; i <= last; ++i)
        dropLayout(m_blocks[i]);
    for (std::size_t i = last + 1; i < m_blocks.size(); ++i)
        m_blocks[i].start = m_blocks[i].start + inserted - removed;
    // Typing leaves the number of blocks as it was: the blocks are then
    // replaced where they stand, without moving the many after them.
    const std::size_t replaced = last + 1 - first;
    const auto place = m_blocks.begin() + static_cast<std::ptrdiff_t>(first);
    if (fresh.size() == replaced) {
        std::move(fresh.begin(), fresh.end(), place);
    } else {
        m_blocks.erase(place, place + static_cast<std::ptrdiff_t>(replaced));
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(first),
                        std::make_move_iterator(fresh.begin()),
                        std::make_move_iterator(fresh.end()));
    }
    m_topsValid = std::min(m_topsValid, first);
}

void HvTextBlocks::setWrapWidth(int width)
{
    width = std::max(width, 0);
    if (width == m_wrapWidth)
        return;
    m_wrapWidth = width;
    forgetLayouts();
}

void HvTextBlocks::forgetLayouts()
{
    for (Block &block : m_blocks) {
        block.layout.reset();
        block.measured = false;
        block.endChecked = false;
        block.height = estimatedHeight(block.length);
    }
    m_layouts = 0;
    m_layoutBytes = 0;
    m_widest = 0;
    m_topsValid = 0;
}

std::size_t HvTextBlocks::blockAt(std::size_t position) const
{
    const auto after =
        std::upper_bound(m_blocks.begin() + 1, m_blocks.end(), position,
                         [](std::size_t value, const Block &block) { return value < block.start; });
    return static_cast<std::size_t>(after - m_blocks.begin()) - 1;
}

void HvTextBlocks::updateTops()
{
    if (m_topsValid > m_blocks.size() || m_tops.size() != m_blocks.size() + 1) {
        m_tops.resize(m_blocks.size() + 1);
        m_topsValid = std::min(m_topsValid, m_blocks.size());
    }
    if (m_topsValid == 0)
        m_tops[0] = 0;
    for (std::size_t i = m_topsValid; i < m_blocks.size(); ++i)
        m_tops[i + 1] = m_tops[i] + m_blocks[i].height;
    m_topsValid = m_blocks.size();
}

int64_t HvTextBlocks::top(std::size_t index)
{
    updateTops();
    return m_tops[std::min(index, m_blocks.size())];
}

int64_t HvTextBlocks::totalHeight()
{
    updateTops();
    return m_tops.back();
}

std::size_t HvTextBlocks::blockAtY(int64_t y)
{
    updateTops();
    const auto after = std::upper_bound(m_tops.begin() + 1, m_tops.end() - 1, y);
    return static_cast<std::size_t>(after - m_tops.begin()) - 1;
}

HvParagraphLayout &HvTextBlocks::layout(const std::string &text, std::size_t index)
{
    if (!m_blocks[index].layout)
        makeLayout(text, index);
    if (!m_blocks[index].endChecked)
        checkEnd(text, index);
    return *m_blocks[index].layout;
}

std::size_t HvTextBlocks::laidOutBlockAt(const std::string &text, std::size_t position)
{
    for (;;) {
        const std::size_t index = blockAt(position);
        layout(text, index);
        if (blockAt(position) == index)
            return index;
    }
}

void HvTextBlocks::makeLayout(const std::string &text, std::size_t index)
{
    Block &block = m_blocks[index];
    block.layout =
        std::make_unique<HvParagraphLayout>(m_context, shownText(text, block), m_wrapWidth);
    ++m_layouts;
    m_layoutBytes += layoutCost(block.length);
    const int height = block.layout->height();
    if (height != block.height) {
        block.height = height;
        m_topsValid = std::min(m_topsValid, index);
    }
    block.measured = true;
    m_widest = std::max(m_widest, block.layout->width());
    if (m_layouts > maximumLayouts || m_layoutBytes > maximumLayoutBytes)
        keepLayoutsFew(index);
}

void HvTextBlocks::dropLayout(Block &block)
{
    if (!block.layout)
        return;
    block.layout.reset();
    --m_layouts;
    m_layoutBytes -= layoutCost(block.length);
}

// The piece's last line is laid out again with the next word after it:
// where that word still fits on the line, the whole paragraph would go on
// there, and the line goes to the next piece. The piece's new end is then
// where Pango started its last line, as in the whole paragraph.
void HvTextBlocks::checkEnd(const std::string &text, std::size_t index)
{
    Block &block = m_blocks[index];
    block.endChecked = true;
    if (block.endsLine || m_wrapWidth <= 0 || index + 1 >= m_blocks.size())
        return;
    const int lines = block.layout->lineCount();
    const std::size_t lastLine = block.layout->lineStart(lines - 1);
    Block &next = m_blocks[index + 1];
    const std::size_t moved = block.length - lastLine;
    if (lines < 2 || lastLine == 0 || lastLine >= block.length ||
        next.length + moved > maximumBlock)
        return;
    const std::size_t end = block.start + block.length;
    const std::size_t limit = std::min(next.start + next.length, end + wordSearch);
    std::size_t after = end;
    while (after < limit && text[after] != ' ' && text[after] != '\n' && text[after] != '\r')
        ++after;
    while (after < limit && text[after] == ' ')
        ++after;
    if (after == end)
        return;
    const HvParagraphLayout probe(
        m_context, text.substr(block.start + lastLine, after - block.start - lastLine),
        m_wrapWidth);
    for (int line = 1; line < probe.lineCount(); ++line) {
        if (probe.lineStart(line) == moved)
            return;
    }
    dropLayout(next);
    next.start -= moved;
    next.length += moved;
    next.height = estimatedHeight(next.length);
    next.measured = false;
    next.endChecked = false;
    m_topsValid = std::min(m_topsValid, index);
    dropLayout(block);
    block.length = lastLine;
    makeLayout(text, index);
}

// Measured heights stay: they hold until the width or the setting changes.
void HvTextBlocks::keepLayoutsFew(std::size_t keep)
{
    auto distance = [keep](std::size_t index) {
        return index > keep ? index - keep : keep - index;
    };
    std::vector<std::size_t> laidOut;
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks[i].layout && i != keep)
            laidOut.push_back(i);
    }
    std::sort(laidOut.begin(), laidOut.end(),
              [&distance](std::size_t a, std::size_t b) { return distance(a) < distance(b); });
    while (!laidOut.empty() &&
           (m_layouts > maximumLayouts / 2 || m_layoutBytes > maximumLayoutBytes / 2)) {
        Block &farthest = m_blocks[laidOut.back()];
        laidOut.pop_back();
        dropLayout(farthest);
    }
}

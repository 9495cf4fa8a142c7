#ifndef HVTEXTBLOCKS_H
#define HVTEXTBLOCKS_H

#include "HvExport.h"
#include "paint/HvParagraphLayout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The text of a multi-line editor cut into blocks for laying out: a block
// is a paragraph with its line break, or a piece of a longer one (about a
// KiB while lines wrap, a few KiB on one line each), so that an edit lays
// out only the little around it. While lines wrap, a piece ends where the
// paragraph laid out whole would start a line: the first layout of a piece
// checks its end, and moves it back to the start of its last line when the
// next word would still fit there. A block's
// layout is made when it is first shown or measured and kept until its text
// changes, or until the kept ones grow too many or too large and those far
// from the block in use go; until it is made its height is an estimate from
// its length. The blocks cover the text without gaps, and one block more,
// empty, follows a text that ends in a line break (the line the cursor then
// stands on).
class HV_HIDDEN HvTextBlocks
{
public:
    struct Block
    {
        std::size_t start;
        // The bytes of the block, its line break included.
        std::size_t length;
        bool endsLine;
        int height;
        bool measured;
        std::unique_ptr<HvParagraphLayout> layout;
        // Whether the end of the piece is known to be where the whole
        // paragraph would start a line (or it is not a piece).
        bool endChecked;
    };

    explicit HvTextBlocks(HvParagraphContext &context);

    // Cuts the whole text afresh.
    void reset(const std::string &text);
    // After `removed` bytes at `at` gave way to `inserted` bytes of `text`
    // (which is the text after the change): cuts only the blocks the change
    // touched afresh.
    void change(const std::string &text, std::size_t at, std::size_t removed, std::size_t inserted);
    // Lines wrap at this width; 0 or less for no wrapping. Changing it
    // forgets every layout.
    void setWrapWidth(int width);
    int wrapWidth() const { return m_wrapWidth; }
    // False when wrapping went on or off since the text was cut: the pieces
    // are then of the other size, and the text is to be cut afresh.
    bool cutForTheWrapping() const { return m_cutWrapping == (m_wrapWidth > 0); }
    // Every layout is to be made again (the font or the canvas changed).
    void forgetLayouts();

    std::size_t count() const { return m_blocks.size(); }
    const Block &block(std::size_t index) const { return m_blocks[index]; }
    // The block that holds the cursor at `position`.
    std::size_t blockAt(std::size_t position) const;
    // The block at y, the first or last when y is outside.
    std::size_t blockAtY(int64_t y);
    int64_t top(std::size_t index);
    int64_t totalHeight();
    // The widest block measured so far.
    int widestWidth() const { return m_widest; }

    // The layout of the block, made now if it has none. Making it may move
    // the block's end back into the next block.
    HvParagraphLayout &layout(const std::string &text, std::size_t index);
    // The block that holds the cursor at `position`, laid out.
    std::size_t laidOutBlockAt(const std::string &text, std::size_t position);

private:
    std::vector<Block> cut(const std::string &text, std::size_t from, std::size_t to) const;
    int estimatedHeight(std::size_t length) const;
    void makeLayout(const std::string &text, std::size_t index);
    void dropLayout(Block &block);
    void checkEnd(const std::string &text, std::size_t index);
    void updateTops();
    void keepLayoutsFew(std::size_t keep);

    HvParagraphContext &m_context;
    std::vector<Block> m_blocks;
    int m_wrapWidth = 0;
    bool m_cutWrapping = false;
    // The tops of the blocks, good below m_topsValid; one entry more at the
    // end holds the total height.
    std::vector<int64_t> m_tops;
    std::size_t m_topsValid = 0;
    std::size_t m_layouts = 0;
    // What the kept layouts cost, estimated from their length.
    std::size_t m_layoutBytes = 0;
    int m_widest = 0;
};

#endif

/*
 * Builds a message dialog out of a coloured sign and one label for each line of the text, then
 * sizes the content area around them and adds the buttons that suit the kind. The sign stands at
 * the left, the labels are stacked beside it, and the widest line sets the width. The four
 * functions named for a kind pass through show, which creates the box on the heap, asks for its
 * deletion on finish and opens it.
 */
#include "HvMessageBox.h"

#include "HvImage.h"
#include "HvLabel.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "widget/HvStyle.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const int signSize = 32;
const int lineHeight = 20;
const int textLeft = signSize + 14;

// The round sign of a message's kind: "i" on blue, "?" on blue, "!" on
// amber, "x" on red.
class MessageSign : public HvWidget
{
public:
    MessageSign(HvWidget *parent, HvMessageBox::Kind kind)
        : HvWidget(parent)
        , m_kind(kind)
    {
        setFocusPolicy(Hv::NoFocus);
        setSize(signSize, signSize);
    }

    void paintEvent(HvPaintEvent *) override
    {
        static const HvColor colours[] = {
            {53, 132, 228}, {53, 132, 228}, {229, 165, 10}, {224, 27, 36}};
        static const char *const marks[] = {"i", "?", "!", "x"};
        HvPainter painter(this);
        // The kind is the index into both tables, so their order has to follow the values of the
        // enumerators. A radius of 16 on a side of 32 makes the square a circle.
        painter.fillRoundedRect(rect(), signSize / 2.0, colours[m_kind]);
        HvPen pen = painter.pen();
        pen.setColor(HvColor(255, 255, 255));
        painter.setPen(pen);
        painter.setFont(HvFont("Sans", 16, HvFont::WeightBold));
        painter.drawText(rect(), marks[m_kind], Hv::AlignCenter);
    }

private:
    HvMessageBox::Kind m_kind;
};

// Splits at each newline and keeps empty lines, so the result has at least one entry: "a\n\nb"
// gives "a", "" and "b", and an empty text gives one empty line.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

} // namespace

HvMessageBox::HvMessageBox(HvWidget *parent, Kind kind, const std::string &title,
                           const std::string &text)
    : HvDialog(parent, title)
{
    HvWidget *area = content();
    auto *sign = new MessageSign(area, kind);
    sign->show();
    const std::vector<std::string> lines = linesOf(text);
    int widest = 0;
    int y = 0;
    for (const std::string &line : lines) {
        auto *label = new HvLabel(area, line);
        label->setBackgroundColor(area->background());
        label->setTextColor(HvStyle::of(this).palette().text);
        label->setTextAlignment(Hv::AlignLeft);
        // The width is needed before anything is painted, so a painter on a 1 x 1 image measures
        // the line in the label's font.
        HvImage scratch(HvSize(1, 1), nullptr, HvImage::ARGB32);
        HvPainter painter(&scratch);
        painter.setFont(label->font());
        const int width = std::max(painter.getTextWidth(line), 1) + 4;
        widest = std::max(widest, width);
        // A single line is centred on the sign, (32 - 20) / 2 = 6 pixels down; several lines start
        // at the top, at 0, 20, 40.
        label->setPosition(textLeft, y + (lines.size() == 1 ? (signSize - lineHeight) / 2 : 0));
        label->setSize(width, lineHeight);
        label->setFocusPolicy(Hv::NoFocus);
        label->show();
        y += lineHeight;
    }
    // One line is lower than the sign, so the height stays 32; three lines make it 60.
    area->setSize(textLeft + widest, std::max(signSize, y));
    if (kind == Question) {
        addButton("Yes", Yes);
        addButton("No", No);
        setCancelResult(No);
    } else {
        addButton("OK", Ok);
        // There is no Cancel button, but the separate result lets a caller tell a dismissed box
        // from one answered with OK.
        setCancelResult(Cancel);
    }
}

HvMessageBox *HvMessageBox::show(HvWidget *parent, Kind kind, const std::string &title,
                                 const std::string &text)
{
    // Without a parent no box is made, so callers of the functions below must expect null too.
    if (!parent)
        return nullptr;
    auto *box = new HvMessageBox(parent, kind, title, text);
    box->setDeleteOnFinish(true);
    box->open();
    return box;
}

HvMessageBox *HvMessageBox::information(HvWidget *parent, const std::string &title,
                                        const std::string &text)
{
    return show(parent, Information, title, text);
}

HvMessageBox *HvMessageBox::question(HvWidget *parent, const std::string &title,
                                     const std::string &text)
{
    return show(parent, Question, title, text);
}

HvMessageBox *HvMessageBox::warning(HvWidget *parent, const std::string &title,
                                    const std::string &text)
{
    return show(parent, Warning, title, text);
}

HvMessageBox *HvMessageBox::error(HvWidget *parent, const std::string &title,
                                  const std::string &text)
{
    return show(parent, Error, title, text);
}

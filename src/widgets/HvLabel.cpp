#include "HvLabel.h"

#include "HvImage.h"
#include "HvPainter.h"
#include "widget/HvWidgetImpl.h"

#include <memory>
#include <optional>

class HV_HIDDEN HvLabel::HvLabelImpl : public HvWidget::HvWidgetImpl
{
public:
    HvLabelImpl(HvLabel *owner, HvWidget *parent, const std::string &text)
        : HvWidgetImpl(owner, parent, 0)
        , text(text)
    {}

    const std::type_info *plainClass() const override { return &typeid(HvLabel); }

    // Most labels show text only, centred: an image and an alignment are
    // kept out of line, made when one is set.
    struct Look
    {
        std::optional<HvImage> image;
        int textAlignment = 0;
    };
    Look &changeLook()
    {
        if (!look)
            look = std::make_unique<Look>();
        return *look;
    }
    const HvImage *image() const { return look && look->image ? &*look->image : nullptr; }
    int textAlignment() const { return look ? look->textAlignment : 0; }

    std::string text;
    std::unique_ptr<Look> look;
};

HvLabel::HvLabel(HvWidget *parent, const std::string &text)
    : HvWidget(std::make_unique<HvLabelImpl>(this, parent, text))
{}

HvLabel::HvLabel(HvWidget *parent, const HvImage &image)
    : HvWidget(std::make_unique<HvLabelImpl>(this, parent, std::string()))
{
    setImage(image);
}

HvLabel::HvLabelImpl *HvLabel::impl() const
{
    return static_cast<HvLabelImpl *>(HvWidgetImpl::get(this));
}

void HvLabel::setText(const std::string &text)
{
    if (text == impl()->text)
        return;
    impl()->text = text;
    update();
}

std::string HvLabel::text() const
{
    return impl()->text;
}

// No repaint of its own: setting the size repaints the parent, and the label
// with it, for any image that has a size.
void HvLabel::setImage(const HvImage &image)
{
    setSize(image.logicalSize());
    impl()->changeLook().image = image;
}

// No repaint: the alignment is read at the next paint.
void HvLabel::setTextAlignment(int alignment)
{
    if (alignment != impl()->textAlignment())
        impl()->changeLook().textAlignment = alignment;
}

int HvLabel::textAlignment() const
{
    return impl()->textAlignment();
}

void HvLabel::setBuddy(HvWidget *buddy)
{
    if (buddy == impl()->details().buddy)
        return;
    HvWidget **slot = &impl()->changeDetails().buddy;
    *slot = buddy;
    // A buddy given up earlier may die later: only the current one clears.
    if (buddy)
        hvBind<HvObject::hv__observer_aboutToBeDeleted>(buddy, this, [slot](HvObject *dying) {
            if (*slot == dying)
                *slot = nullptr;
        });
}

HvWidget *HvLabel::buddy() const
{
    return impl()->details().buddy;
}

void HvLabel::paintEvent(HvPaintEvent *)
{
    if (width() < 1 || height() < 1)
        return;

    // Cut at the label's edges, so that an image larger than the label
    // stays inside it.
    impl()->paintInside([this](HvPainter &painter) {
        impl()->fillGround(painter);
        if (const HvImage *image = impl()->image())
            painter.drawImage(*image, 0, 0);
        if (!impl()->text.empty()) {
            HvPen pen = painter.pen();
            pen.setColor(textColor());
            painter.setPen(pen);
            painter.setFont(font());
            painter.drawText(rect(), impl()->text, impl()->textAlignment());
        }
    });
}

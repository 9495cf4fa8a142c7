#pragma once

#include <Halvane.h>

// Shows the compiled-in icon on its own background and counts how often it
// was painted.
class IconView : public HvWidget
{
public:
    explicit IconView(HvWidget *parent);

    const HvImage &image() const { return m_icon; }
    int paintCount() const { return m_paintCount; }

    void paintEvent(HvPaintEvent *event) override;

private:
    HvImage m_icon;
    int m_paintCount = 0;
};

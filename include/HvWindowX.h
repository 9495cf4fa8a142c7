#ifndef HVWINDOWX_H
#define HVWINDOWX_H

#include "HvColor.h"
#include "HvExport.h"
#include "HvPoint.h"
#include "HvSize.h"

#include <memory>
#include <string>
#include <vector>

struct _XDisplay;
class HvCanvasInfo;
class HvImage;
class HvNativeWindowHandle;
class HvRect;

// One X11 window with a 32-bit TrueColor visual (so it can carry alpha) and
// the cairo Xlib surface that painters draw on. Every position and size in
// this interface is logical: the server sees it multiplied by the scale
// factor, and values read back are divided by it, truncating toward zero.
//
// The window either opens the default display itself or is embedded into a
// foreign window whose handle lends it a display; a lent display is never
// closed here. Nothing flushes the connection: requests reach the server the
// next time the event source polls it. Operations that talk to the server do
// nothing until init has created the window.
class HV_EXPORT HvWindowX
{
public:
    // A null parent means a top-level window under the root window.
    explicit HvWindowX(const HvNativeWindowHandle *parent = nullptr);
    explicit HvWindowX(const HvNativeWindowHandle &parent);
    ~HvWindowX();

    HvWindowX(const HvWindowX &) = delete;
    HvWindowX &operator=(const HvWindowX &) = delete;

    // Connects, creates the unmapped 250 x 250 window and its surface.
    // Reports an error line and returns false when that fails.
    bool init();
    // The same, but instead of writing the line it stores why the window
    // could not be made in `failure`, as a sentence that tells the user what
    // to do (for the display: which one $DISPLAY named, or that it is unset).
    bool init(std::string *failure);
    // Makes a new canvas record with a surface the size of the window.
    void createCanvasInfo();

    HvPoint position() const;
    // Where the window's top-left corner is on the screen, in device
    // pixels, wherever the window manager put it.
    HvPoint screenPosition() const;
    // The text of a property of the screen's root window (a desktop
    // service announces itself this way), empty when there is none.
    std::string rootWindowProperty(const char *name) const;
    HvSize size() const;
    void setPosition(const HvPoint &position);
    // Ignored unless both width and height are at least 1. Each side is held
    // to what the X server takes, 1..32767 device pixels, with one warning
    // line when a side was cut.
    void setSize(const HvSize &size);
    // The logical size the window takes for a request of `size`.
    HvSize heldSize(const HvSize &size) const;
    void setBorderWidth(int width);
    int borderWidth() const;
    // Keeps the logical geometry: the device geometry and the surface follow.
    // Factors that are not finite and above zero are ignored, also in the
    // parent handle, where they count as 1.
    void setScaleFactor(double scaleFactor);
    double scaleFactor() const;

    void show(bool visible);
    // An empty title is not sent.
    void setTitle(const std::string &title);
    void setBorderColor(const HvColor &color);
    HvColor borderColor() const;
    void setBackgroundColor(const HvColor &color);
    HvColor background() const;
    // Sends the window an Expose of its whole area; it comes back as a paint
    // event through the event source.
    void update();
    // Copies `area` (logical) of `image`, whose top-left corner is the
    // window's, onto the window, replacing what was there, and sends it to
    // the server at once. Parts of the area outside the image are left
    // alone.
    void present(const HvImage &image, const HvRect &area);
    // A back buffer of `devicePixels`, transparent black: in memory the X
    // server shares, where the server and the connection allow it, so that
    // present sends no pixels; otherwise an image of its own (null when
    // memory runs out). The window shares one buffer at a time: a new one
    // takes over from the one before, whose pixels stay its holder's.
    HvImage newBackBuffer(const HvSize &devicePixels);
    // Whether present of `image` hands the server this window's shared
    // buffer at the window's scale factor.
    bool sharesPixels(const HvImage &image) const;
    // Returns once the server has read what the last present took from the
    // shared buffer, so that drawing into the buffer does not change the
    // pixels that present sends. Costs a round trip only when the server
    // has said nothing since.
    void waitForPresent();
    // Fits the surface to the window's current size.
    void resizeCanvas();
    // The same for a logical size the caller has just read with size().
    void resizeCanvas(const HvSize &size);
    void setFocus(bool focus);
    bool hasFocus() const;
    // Hv::PointerShape values, from the user's cursor theme where it has
    // them; other values do nothing.
    void setPointerShape(int shape);

    // What a top-level window tells the desktop about itself (an embedded
    // window keeps to its host). init sets WM_CLASS, _NET_WM_PID,
    // WM_CLIENT_MACHINE, _NET_WM_WINDOW_TYPE (normal) and WM_NORMAL_HINTS;
    // setPosition adds the position to the hints.
    //
    // WM_CLASS: empty names stand for the program's name and that name with
    // its first letter in upper case.
    void setApplicationName(const std::string &instanceName, const std::string &className);
    // The smallest and largest logical size the window manager may give the
    // window (WM_NORMAL_HINTS); a dimension of 1000000 or more is unlimited.
    void setSizeLimits(const HvSize &minimum, const HvSize &maximum);
    // _NET_WM_ICON: the same picture in one or more sizes; null images are
    // left out, and none at all removes the icon.
    void setIcon(const std::vector<HvImage> &icons);
    // The factor the desktop asks for now: HALVANE_SCALE when it is set,
    // else the Xft.dpi resource (96 dpi is 1.0, rounded to a quarter), else
    // the window's own factor. init starts a top-level window at it unless
    // the parent handle brings a factor other than 1.
    double desktopScaleFactor() const;
    // The factor the user asks for with HALVANE_SCALE, which overrides the
    // desktop's and the program's; 0 when it is not set to a usable one.
    static double userScaleFactor();

    // The window was destroyed by another client, or its connection broke;
    // either way no request reaches the server any more.
    bool isWindowLost() const;
    // The connection to the server broke (the server ended, or the client
    // was killed). Only a connection the window opened itself survives
    // that; a lent one keeps its owner's handling.
    bool isConnectionLost() const;

    // The window's own handle, or null before a successful init.
    HvNativeWindowHandle *nativeWindowHandle() const;
    unsigned long windowId() const;
    // The surface record, or null before createCanvasInfo.
    HvCanvasInfo *getCanvasInfo() const;
    // Destroys the context and the surface and clears both fields.
    void freeCanvasInfo();

private:
    class HvWindowXImpl;
    std::unique_ptr<HvWindowXImpl> m_impl;
};

#endif

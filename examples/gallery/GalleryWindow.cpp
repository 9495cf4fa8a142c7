/*
 * Builds the gallery's one window: a menu bar, a scroll area holding four tabbed pages of panels,
 * and a status line, stacked in m_frame. The constructor picks the palette first, because the
 * builders read the shared colors pointer, then makes pages, status line and menus, and hands the
 * content to the scroll area near the end. Bindings made with hvBind carry the controls' changes
 * to labels beside them or to setStatus. Sizes travel downwards: a resize runs relayout, which
 * sizes m_frame, and Sized widgets pass their new size to the container on them through onResize.
 */
#include "GalleryWindow.h"

#include "FruitModel.h"

#include "icon_check.h"
#include "icon_cross.h"
#include "icon_home.h"
#include "icon_pause.h"
#include "icon_play.h"
#include "icon_star.h"
#include "icon_stop.h"
#include "icon_sun.h"
#include "picture_landscape.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A calm palette: a light grey page, white panels, slate text, one blue;
// and the same at night. The window's colour scheme chooses, and the
// toolkit's style draws the plain controls in the matching palette.
struct GalleryColors
{
    HvColor page;
    HvColor panel;
    HvColor panelBorder;
    // Text, and also the frame of an icon button that is pressed with the pointer over it.
    HvColor ink;
    HvColor muted;
    // Frames the hovered and the pressed icon buttons and fills the progress bar.
    HvColor accent;
    // The resting ground of the first round of icon buttons. Buttons from makeButton don't use it.
    HvColor button;
    HvColor buttonHover;
    HvColor buttonDown;
    // Dark in both palettes: FruitModel hands out the same light row colour, 205, 211, 222, under
    // either scheme.
    HvColor list;
    HvColor status;
    // The grounds of the second and third rows of icon buttons.
    HvColor blueTint;
    HvColor sandTint;
};

// The values follow the order of GalleryColors' fields. The fields share one type, so the compiler
// can't catch a swap: a field added or moved there has to be matched in this table and in
// darkColors.
const GalleryColors lightColors = {
    {236, 239, 244}, {255, 255, 255}, {214, 219, 227}, {40, 48, 62},    {96, 106, 122},
    {52, 116, 209},  {228, 232, 239}, {238, 242, 248}, {196, 214, 240}, {44, 52, 66},
    {226, 231, 239}, {222, 234, 250}, {250, 236, 220},
};

const GalleryColors darkColors = {
    {36, 38, 43},   {52, 55, 62}, {30, 32, 36}, {230, 233, 238}, {160, 166, 178},
    {78, 142, 230}, {64, 68, 77}, {74, 79, 90}, {52, 84, 132},   {30, 33, 39},
    {44, 47, 54},   {44, 56, 78}, {70, 58, 46},
};

// Chosen by the window, once, before it builds anything.
const GalleryColors *colors = &lightColors;

const int margin = 12;
const int spacing = 8;
const int panelWidth = 228;
const int panelHeight = 290;
// 228 - 2 * 12 = 204, the room between the margins of a panel at its smallest. In a wider panel
// the controls added with addAcross stretch beyond it.
const int controlWidth = panelWidth - 2 * margin;
const HvSize buttonSize(controlWidth, 28);
const HvSize iconSize(44, 44);

const HvFont textFont("Sans", 10);
const HvFont headingFont("Sans", 11, HvFont::WeightBold);
const HvFont titleFont("Sans", 15, HvFont::WeightBold);

// The array has to hold width * height pixels of four bytes each.
HvImage imageOf(int width, int height, const unsigned char *pixels)
{
    return HvImage(width, height, pixels, HvImage::ARGB32);
}

// A button face: a fill with a one-pixel frame, and an icon centred on it.
HvImage buttonFace(const HvSize &size, const HvColor &fill, const HvColor &frame,
                   const HvImage &icon = HvImage())
{
    // No pixels are given: the first fill covers the whole face, so nothing depends on what the
    // image starts with.
    HvImage face(size, nullptr, HvImage::ARGB32);
    HvPainter painter(&face);
    painter.fillRect(HvRect(0, 0, size.width(), size.height()), frame);
    // Leaves one pixel of the first fill showing on each side: on a 44 by 44 face this covers 42
    // by 42 from (1, 1).
    painter.fillRect(HvRect(1, 1, size.width() - 2, size.height() - 2), fill);
    // A 32-pixel icon on a 44-pixel face starts at (44 - 32) / 2 = 6. The default, null icon
    // leaves the face plain.
    if (!icon.isNull())
        painter.drawImage(icon, (size.width() - icon.width()) / 2,
                          (size.height() - icon.height()) / 2);
    return face;
}

// The four faces of a button that is not disabled.
void giveFaces(HvButton *button, const HvSize &size, const HvImage &icon = HvImage(),
               const HvColor &fill = colors->button)
{
    // Only the resting face takes the given fill, so a tint gives way to the palette's own colours
    // on hover or press. The default fill is read at each call, not at start-up, and so follows
    // the palette the window chose.
    button->setImage(buttonFace(size, fill, colors->panelBorder, icon), HvButton::StateUnpressed);
    button->setImage(buttonFace(size, colors->buttonHover, colors->accent, icon),
                     HvButton::StateUnpressedHover);
    button->setImage(buttonFace(size, colors->buttonDown, colors->accent, icon),
                     HvButton::StatePressed);
    button->setImage(buttonFace(size, colors->buttonDown, colors->ink, icon),
                     HvButton::StatePressedHover);
}

// A menu's icon: the gallery's 32-unit icons halved, each pixel the mean
// of four.
HvImage smallIcon(const HvImage &icon)
{
    // Halving rounds down, so the last column or row of an odd-sized icon is left out.
    const int width = icon.width() / 2;
    const int height = icon.height() / 2;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    const unsigned char *from = icon.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                // Adds one channel over a two by two block. For x = 1, y = 0, c = 0 in an icon 32
                // wide, these are the bytes at 8, 12, 136 and 140.
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += from[((2 * y + dy) * icon.width() + 2 * x + dx) * 4 + c];
                // The sum is at most 4 * 255 = 1020, so the mean fits a byte. Each of the four
                // channels, alpha included, is averaged by itself.
                pixels[(static_cast<size_t>(y) * width + x) * 4 + c] =
                    static_cast<unsigned char>(sum / 4);
            }
    return HvImage(width, height, pixels.data(), HvImage::ARGB32);
}

HvLabel *makeLabel(HvWidget *parent, const std::string &text, const HvSize &size,
                   const HvColor &background, const HvFont &font = textFont,
                   int alignment = Hv::AlignLeft)
{
    // The label starts in the palette's ink; callers that want a quieter line set the muted colour
    // afterwards.
    auto *label = new HvLabel(parent, text);
    label->setSize(size);
    label->setBackgroundColor(background);
    label->setTextColor(colors->ink);
    label->setFont(font);
    label->setTextAlignment(alignment);
    return label;
}

// A plain text button in the toolkit's own look.
HvButton *makeButton(HvWidget *parent, const std::string &text, HvButton::ButtonType type)
{
    // Sets no face images, unlike giveFaces; that is what leaves the drawing to the toolkit's
    // style.
    auto *button = new HvButton(parent);
    button->setType(type);
    button->setSize(buttonSize);
    button->setText(text);
    button->setTextColor(colors->ink);
    button->setFont(textFont);
    return button;
}

// A column of controls inside a panel, kept a margin in from its edges,
// every item packed downwards.
HvContainer *columnIn(HvWidget *panel)
{
    // The column has no size of its own yet: the caller ties it to the panel's onResize, or the
    // controls would not follow the panel.
    auto *column = new HvContainer(panel, Hv::Vertical);
    column->setSpacing(8);
    column->setMargin(margin);
    return column;
}

// A widget that stretches across its container at the height it has.
void addAcross(HvContainer *container, HvWidget *widget, int alignment)
{
    // Freezes the height the widget has now, so size and font have to be set before the call. A
    // button 28 high gets a minimum of 40 by 28 and a maximum height of 28: its width may change,
    // its height may not.
    widget->setMinimumSize(HvSize(40, widget->height()));
    widget->setMaximumHeight(widget->height());
    container->addWidget(widget, alignment, 1);
}

} // namespace

// A widget that tells its owner its new size, for the containers on it.
class GalleryWindow::Sized : public HvWidget
{
public:
    explicit Sized(HvWidget *parent)
        : HvWidget(parent)
    {}
    void resizeEvent(HvResizeEvent *) override
    {
        // Empty until a builder sets it; a resize before then is passed to nobody.
        if (onResize)
            onResize(size());
    }
    // Holds one function: assigning another replaces the first. The functions set here capture
    // pointers to containers, which have to live as long as the widget can be resized.
    std::function<void(const HvSize &)> onResize;
};

GalleryWindow::GalleryWindow(HvMain &app, bool dark)
    : HvWidget(app)
{
    // May be null, as the checks below allow for; the palette is then the light one.
    HvSystemWindow *window = systemWindow();
    if (window && dark)
        window->setColorScheme(Hv::DarkColors);
    // Reads the scheme back instead of trusting the argument: a system window that already reports
    // dark colours gets the dark palette even when `dark` is false. This has to come before the
    // first widget is made, since the colours are copied into each one as it is built and a later
    // change of the pointer would not recolour them.
    colors = window && window->colorScheme() == Hv::DarkColors ? &darkColors : &lightColors;
    setTitle("Halvane widget gallery");
    setSize(760, 560);
    setBackgroundColor(colors->page);

    // The page fills the window while it fits, and scrolls once the window
    // is smaller than the page can be.
    m_frame = new HvContainer(this, Hv::Vertical);
    menuBar = new HvMenuBar(this);
    menuBar->setBackgroundColor(colors->panel);
    menuBar->setTextColor(colors->ink);
    menuBar->setFont(textFont);
    // Comes after the font is set, because addAcross fixes the bar at the height it has at this
    // moment.
    addAcross(m_frame, menuBar, Hv::AlignTop);
    m_area = new HvScrollArea(this);
    m_area->setSize(size());
    // Added without a fixed height, unlike the menu bar and the status line, so it takes what
    // those two leave.
    m_frame->addWidget(m_area, Hv::AlignTop, 1);
    m_area->setBackgroundColor(colors->page);
    m_area->viewport()->setBackgroundColor(colors->page);
    m_content = new Sized(m_area->viewport());
    m_content->setBackgroundColor(colors->page);
    m_content->setSize(size());

    m_page = new HvContainer(m_content, Hv::Vertical);
    m_page->setSpacing(spacing);
    m_page->setMargin(margin);
    addAcross(
        m_page,
        makeLabel(m_content, "Halvane widget gallery", HvSize(200, 28), colors->page, titleFont),
        Hv::AlignTop);

    // A page per family, under the tabs; the panels of a page share its
    // width and height.
    tabs = new HvTabWidget(m_content);
    tabs->setSize(size());
    tabs->setBackgroundColor(colors->page);
    tabs->setFont(textFont);
    tabs->setAccessibleName("Widget families");
    // Below the title, which keeps its 28 units, the tabs take the rest of the page.
    m_page->addWidget(tabs, Hv::AlignTop, 1);
    // The order of the addPage calls gives the tab indexes, and the tour goes by them: 0 for text,
    // 1 for buttons, 2 for lists, 3 for icons. A page put in between shifts the ones after it.
    const Page text = addPage("Text and values");
    buildInputPanel(text);
    buildComboPanel(text);
    buildTextPanel(text);
    const Page buttons = addPage("Buttons");
    buildButtonsPanel(buttons);
    buildChoicesPanel(buttons);
    buildListPanel(addPage("Lists"));
    buildIconPanel(addPage("Icons"));
    // Bound after the pages are added, because statusLabel is made further down: a change of tab
    // signalled while the pages join must not reach setStatus.
    hvBind<HvTabWidget::hv__observer_currentChanged>(
        tabs, this, [this](int index) { setStatus("Tabs: " + tabs->tabText(index)); });

    // The status line stays in view below the page, whatever it scrolls to.
    m_statusBar = new Sized(this);
    // The height matters here, since addAcross below fixes the bar at 26; the width is only a
    // start.
    m_statusBar->setSize(200, 26);
    m_statusBar->setBackgroundColor(colors->status);
    statusLabel = makeLabel(m_statusBar, "Ready.", HvSize(200, 26), colors->status);
    statusLabel->setTextColor(colors->muted);
    statusLabel->setPosition(margin, 0);
    // The label sits in no container, so this hook sizes it: a bar 760 wide gives 760 - 24 = 736.
    // The lower bound of 1 keeps the width positive when the bar is narrower than its two margins.
    m_statusBar->onResize = [this](const HvSize &size) {
        statusLabel->setSize(std::max(size.width() - 2 * margin, 1), size.height());
    };
    addAcross(m_frame, m_statusBar, Hv::AlignBottom);

    // Needs the pages and the status bar: the list's menu is attached to `list` inside this call.
    buildMenus();
    // Set before the content goes into the area, so that the size the area then gives it reaches
    // m_page.
    m_content->onResize = [this](const HvSize &size) { m_page->setSize(size); };
    m_area->setResizesContent(true);
    m_area->setContent(m_content);
    // Runs once everything is in place, because the smallest size of the page is only known when
    // all panels have joined their rows.
    relayout();
}

// The menus: each item says what it did in the status line; Quit ends the
// program, View shows and hides the status line, the list has a context
// menu of its own.
void GalleryWindow::buildMenus()
{
    // Hands the item back so that a call can go on with setIcon or be kept in a variable. The text
    // is captured by value, since the handler runs long after the caller's string is gone.
    auto report = [this](HvMenuItem *item, const std::string &text) {
        hvBind<HvMenuItem::hv__observer_triggered>(item, this, [this, text] { setStatus(text); });
        return item;
    };
    HvMenu *file = menuBar->addMenu("&File");
    report(file->addItem("New", 'n', Hv::ModifierControlLeft), "File: New")
        ->setIcon(smallIcon(imageOf(icon_star_w, icon_star_h, icon_star)));
    report(file->addItem("Open...", 'o', Hv::ModifierControlLeft), "File: Open")
        ->setIcon(smallIcon(imageOf(icon_home_w, icon_home_h, icon_home)));
    HvMenu *recent = file->addMenu("Open recent");
    report(recent->addItem("notes.txt"), "File: notes.txt");
    report(recent->addItem("sketch.png"), "File: sketch.png");
    // Disabled and bound to nothing: it only closes the list.
    recent->addItem("(no more)")->setEnabled(false);
    file->addSeparator();
    quitItem = file->addItem("Quit", 'q', Hv::ModifierControlLeft);
    // m_keepOpen is looked up when the item is triggered, not when the menu is built, so it can
    // still be set after the window is made.
    hvBind<HvMenuItem::hv__observer_triggered>(quitItem, this, [this] {
        if (m_keepOpen)
            setStatus("File: Quit (kept open)");
        else
            close();
    });

    HvMenu *edit = menuBar->addMenu("&Edit");
    edit->addItem("Undo")->setEnabled(false);
    edit->addSeparator();
    hvBind<HvMenuItem::hv__observer_triggered>(edit->addItem("Clear the text field"), this,
                                               [this] { lineEdit->setText(""); });

    HvMenu *view = menuBar->addMenu("&View");
    HvMenuItem *status = view->addItem("Status line");
    status->setCheckable(true);
    // Checked to match the status line at the start, and bound only afterwards, so that this first
    // change does not call show.
    status->setChecked(true);
    hvBind<HvMenuItem::hv__observer_toggled>(status, this,
                                             [this](bool on) { m_statusBar->show(on); });
    view->addSeparator();
    for (const char *density : {"Compact", "Comfortable"}) {
        HvMenuItem *item = report(view->addItem(density), std::string("View: ") + density);
        // Both items join group 1, with Comfortable checked at the start. Choosing one writes to
        // the status line and changes no spacing.
        item->setRadioGroup(1);
        item->setChecked(std::string(density) == "Comfortable");
    }

    HvMenu *help = menuBar->addMenu("&Help");
    aboutItem = report(help->addItem("About the gallery"), "Help: About");
    // The second binding on this item: report already writes "Help: About", and this one opens the
    // box. The tour waits for that text first and then for "About: closed", so neither handler may
    // overwrite the other's.
    hvBind<HvMenuItem::hv__observer_triggered>(aboutItem, this, [this] {
        HvMessageBox *box = HvMessageBox::information(
            this, "About the gallery",
            "Halvane widget gallery\nEvery widget of the toolkit at work.");
        hvBind<HvDialog::hv__observer_finished>(box, this,
                                                [this](int) { setStatus("About: closed"); });
    });

    // Belongs to the window and not to the menu bar; a right click on the list is what opens it.
    listMenu = new HvMenu(this);
    // Goes through the model, where row 0 is "Apple"; the item below it goes through the list.
    hvBind<HvMenuItem::hv__observer_triggered>(listMenu->addItem("Select the first fruit"), this,
                                               [this] { m_model->selectItem(0); });
    hvBind<HvMenuItem::hv__observer_triggered>(listMenu->addItem("Clear the selection"), this,
                                               [this] { list->clearSelection(); });
    listMenu->openOnRightClick(list);
}

// Makes the bare panel without a resize hook; addSection and buildIconPanel each set their own.
// Both cast the result to Sized, so the object made here has to stay one.
HvWidget *GalleryWindow::addPanel(HvWidget *page, const HvSize &size)
{
    auto *panel = new Sized(page);
    panel->setSize(size);
    // Keeps the row from squeezing the panel below the size asked for. relayout adds these
    // minimums up, through the rows, into the size at which the area begins to scroll.
    panel->setMinimumSize(size);
    panel->setBackgroundColor(colors->panel);
    panel->setBorderWidth(1);
    panel->setBorderColor(colors->panelBorder.red(), colors->panelBorder.green(),
                          colors->panelBorder.blue());
    // The tour goes through this list to check that no panel is cut off or overlaps another, so a
    // panel made elsewhere would escape that check.
    panels.push_back(panel);
    return panel;
}

// Makes one tab with a horizontal row for its panels. It needs `tabs` to exist, and the Page it
// returns is only a pair of pointers that the builders pass around by value.
GalleryWindow::Page GalleryWindow::addPage(const std::string &label)
{
    auto *page = new Sized(tabs);
    page->setBackgroundColor(colors->page);
    auto *row = new HvContainer(page, Hv::Horizontal);
    row->setSpacing(spacing);
    row->setMargin(spacing);
    // Captures the row's pointer by value, as the local variable is gone when the hook runs.
    page->onResize = [row](const HvSize &size) { row->setSize(size); };
    tabs->addTab(page, label);
    // relayout finds the pages' smallest sizes through this list; a row left out of it could be
    // cut off in a small window.
    m_rows.push_back(row);
    return {page, row};
}

// One of the panels side by side on a page: its heading on top of a column
// that the panel's controls join, and that follows the panel's size.
GalleryWindow::Section GalleryWindow::addSection(const Page &page, const std::string &heading)
{
    // Three sections side by side, as on the first page, need 3 * 228 = 684 across before gaps and
    // margins.
    HvWidget *panel = addPanel(page.widget, HvSize(panelWidth, panelHeight));
    page.row->addWidget(panel, Hv::AlignLeft, 1);
    HvContainer *column = columnIn(panel);
    // The cast holds because addPanel makes a Sized. Without the hook the column would not follow
    // when the row widens the panel.
    static_cast<Sized *>(panel)->onResize = [column](const HvSize &size) { column->setSize(size); };
    // The heading joins first and so stands above whatever the builder adds to the column later.
    addAcross(column,
              makeLabel(panel, heading, HvSize(controlWidth, 18), colors->panel, headingFont),
              Hv::AlignTop);
    return {panel, column};
}

void GalleryWindow::buildButtonsPanel(const Page &page)
{
    const Section section = addSection(page, "Labels and buttons");
    HvWidget *panel = section.panel;
    HvContainer *column = section.column;

    auto *picture =
        new HvLabel(panel, imageOf(picture_landscape_w, picture_landscape_h, picture_landscape));
    picture->setText("A label with a picture");
    picture->setFont(HvFont("Sans", 8, HvFont::WeightBold));
    // A fixed white instead of colors->ink, so it stays the same under either scheme.
    picture->setTextColor(HvColor(255, 255, 255));
    // Joins without addAcross, so no minimum or maximum is forced on the picture.
    column->addWidget(picture, Hv::AlignTop);

    pushButton = makeButton(panel, "Push me", HvButton::ButtonPush);
    hvBind<HvButton::hv__observer_pressed>(pushButton, this,
                                           [this] { setStatus("Push button: pressed"); });
    // A click sends pressed and then released, so this text is the one left standing; the tour
    // waits for it.
    hvBind<HvButton::hv__observer_released>(pushButton, this,
                                            [this] { setStatus("Push button: released"); });
    addAcross(column, pushButton, Hv::AlignTop);

    // Its toggled signal has two receivers: the status line here and, further down, the button
    // that it enables.
    checkButton = makeButton(panel, "Checkable", HvButton::ButtonCheckable);
    hvBind<HvButton::hv__observer_toggled>(checkButton, this, [this](bool on) {
        setStatus(on ? "Checkable button: on" : "Checkable button: off");
    });
    addAcross(column, checkButton, Hv::AlignTop);

    // A latching button stays down until the program lets it go.
    HvButton *latch = makeButton(panel, "Latch", HvButton::ButtonLatch);
    // 204 / 2 - 4 = 98: two such buttons and the gap of 8 between them fill the 204 of the row
    // exactly.
    latch->setSize(controlWidth / 2 - 4, buttonSize.height());
    HvButton *release = makeButton(panel, "Release", HvButton::ButtonPush);
    release->setSize(latch->size());
    // The argument is ignored: the text is the same whichever way the button went.
    hvBind<HvButton::hv__observer_toggled>(
        latch, this, [this](bool) { setStatus("Latching button: latched until Release"); });
    hvBind<HvButton::hv__observer_pressed>(release, this, [this, latch] {
        // Comes before setStatus: if letting the button go sends toggled, the handler above writes
        // its "latched" text, and the line below has to have the last word.
        latch->setPressed(false);
        setStatus("Latching button: released by the program");
    });
    // Disabled, the style greys the button and its caption.
    HvButton *switchable =
        makeButton(panel, "Disabled until Checkable is on", HvButton::ButtonPush);
    // Matches the start of checkButton, which is off; from then on the toggled handler keeps the
    // two in step, caption included.
    switchable->setEnabled(false);
    hvBind<HvButton::hv__observer_pressed>(switchable, this,
                                           [this] { setStatus("Enabled button: pressed"); });
    hvBind<HvButton::hv__observer_toggled>(checkButton, switchable, [switchable](bool on) {
        switchable->setEnabled(on);
        switchable->setText(on ? "Enabled by Checkable" : "Disabled until Checkable is on");
    });

    auto *latchRow = new HvContainer(panel, Hv::Horizontal);
    latchRow->setSpacing(8);
    // The row has no widget of its own, so its size is given here for the column to place it by.
    latchRow->setSize(controlWidth, buttonSize.height());
    latchRow->addWidget(latch, Hv::AlignLeft);
    latchRow->addWidget(release, Hv::AlignRight);
    column->addContainer(latchRow, Hv::AlignTop);
    addAcross(column, switchable, Hv::AlignTop);
}

// Check boxes, and radio buttons in a group box: one delivery of three.
void GalleryWindow::buildChoicesPanel(const Page &page)
{
    const Section section = addSection(page, "Check boxes and radio buttons");
    HvWidget *panel = section.panel;
    HvContainer *column = section.column;

    auto *news = new HvCheckBox(panel, "Send me the news");
    news->setSize(controlWidth, 22);
    news->setTextColor(colors->ink);
    news->setFont(textFont);
    addAcross(column, news, Hv::AlignTop);
    hvBind<HvCheckBox::hv__observer_toggled>(news, this, [this](bool on) {
        setStatus(on ? "Check box: the news, please" : "Check box: no news");
    });
    // The mixed state is the program's to set: a click checks the box.
    auto *some = new HvCheckBox(panel, "Some of the extras");
    some->setSize(controlWidth, 22);
    some->setTextColor(colors->ink);
    some->setFont(textFont);
    // The third state is allowed first, then set.
    some->setTristate(true);
    // Set before the handler is bound: statusLabel does not exist while the panels are built, so a
    // signal now must not reach setStatus.
    some->setCheckState(HvCheckBox::Mixed);
    addAcross(column, some, Hv::AlignTop);
    hvBind<HvCheckBox::hv__observer_stateChanged>(some, this, [this](int state) {
        setStatus(state == HvCheckBox::Checked ? "Check box: all the extras"
                                               : "Check box: no extras");
    });

    auto *delivery = new HvGroupBox(panel, "Delivery");
    // Three rows of 26 plus 40 for what lies around them, 118 in all. A fourth choice needs
    // another 26.
    delivery->setSize(controlWidth, 3 * 26 + 40);
    delivery->setBackgroundColor(colors->panel);
    delivery->setTextColor(colors->ink);
    delivery->setFont(textFont);
    radioGroup = new HvButtonGroup(this);
    // Read after size and font are set, so that the area fits the box as it will be shown.
    const HvRect inside = delivery->contentsRect();
    int y = inside.top() + 2;
    // The buttons start 2, 28 and 54 below the top of the inside, and the last ends at 54 + 24 =
    // 78.
    for (const char *choice : {"Standard", "Express", "Pick it up"}) {
        auto *radio = new HvRadioButton(delivery, choice);
        radio->setPosition(inside.left() + 4, y);
        radio->setSize(inside.width() - 8, 24);
        radio->setTextColor(colors->ink);
        radio->setFont(textFont);
        radioGroup->addButton(radio);
        // Filled in step with the group, because the selection handler below uses the group's
        // index to look up the button here.
        radioButtons.push_back(radio);
        y += 26;
    }
    // Chosen before the handler is bound, for the same reason as the mixed state above: there is
    // no status line yet.
    radioGroup->setCheckedIndex(0);
    hvBind<HvButtonGroup::hv__observer_selectionChanged>(radioGroup, this, [this](int index) {
        setStatus("Radio buttons: " + radioButtons[index]->text());
    });
    addAcross(column, delivery, Hv::AlignTop);
}

void GalleryWindow::buildInputPanel(const Page &page)
{
    const Section section = addSection(page, "Text and values");
    HvWidget *panel = section.panel;
    HvContainer *column = section.column;

    lineEdit = new HvLineEdit(panel, "Edit me");
    lineEdit->setSize(controlWidth, 28);
    lineEdit->setFont(textFont);
    lineEdit->setTextColor(colors->ink);
    lineEdit->setBackgroundColor(colors->panel);
    lineEdit->setAccessibleName("Text");
    addAcross(column, lineEdit, Hv::AlignTop);
    // Repeats the line edit's first text by hand, since nothing has been edited yet to fill it in.
    echoLabel = makeLabel(panel, "Text: Edit me", HvSize(controlWidth, 18), colors->panel);
    echoLabel->setTextColor(colors->muted);
    addAcross(column, echoLabel, Hv::AlignTop);
    // The label reads "Text: ..." while the user types and "Finished: ..." once editing ends. The
    // tour looks for "Text: Edit me and more", so the prefix is relied on outside this window.
    hvBind<HvLineEdit::hv__observer_textEdited>(
        lineEdit, this, [this](const std::string &text) { echoLabel->setText("Text: " + text); });
    hvBind<HvLineEdit::hv__observer_enterPressed>(lineEdit, this, [this] {
        setStatus("Line edit: Return with \"" + lineEdit->text() + "\"");
    });
    hvBind<HvLineEdit::hv__observer_escapePressed>(lineEdit, this,
                                                   [this] { setStatus("Line edit: Escape"); });
    hvBind<HvLineEdit::hv__observer_editingFinished>(
        lineEdit, this, [this] { echoLabel->setText("Finished: " + lineEdit->text()); });

    spinBox = new HvSpinBox(panel);
    // Tall enough for plus and minus buttons a finger or a mouse hits
    // easily.
    spinBox->setSize(controlWidth / 2 + 24, 40);
    spinBox->setBackgroundColor(colors->panel);
    spinBox->setTextColor(colors->ink);
    spinBox->setFont(textFont);
    spinBox->setAccessibleName("Size");
    for (const char *size : {"Small", "Medium", "Large", "Huge"})
        spinBox->addItem(HvVariant(std::string(size)));
    // Keeps its 126 by 40: it joins the column without addAcross and so is not asked to stretch.
    column->addWidget(spinBox, Hv::AlignTop);
    // Written to match the first item, as the binding that updates it is made only afterwards.
    spinLabel = makeLabel(panel, "Size: Small", HvSize(controlWidth, 18), colors->panel);
    spinLabel->setTextColor(colors->muted);
    addAcross(column, spinLabel, Hv::AlignTop);
    hvBind<HvSpinBox::hv__observer_currentIndexChanged>(spinBox, this, [this](int) {
        const HvVariant item = spinBox->currentItem();
        // The items are variants; one that holds no string would leave the label as it is. The
        // four added here are strings.
        if (const std::string *text = std::get_if<std::string>(&item))
            spinLabel->setText("Size: " + *text);
    });
    hvBind<HvSpinBox::hv__observer_valueAreaClicked>(
        spinBox, this, [this] { setStatus("Spin box: value area clicked"); });

    m_progress = new HvProgressBar(panel);
    m_progress->setSize(controlWidth, 14);
    m_progress->setProgressColor(colors->accent);
    m_progress->setAccessibleName("Progress");
    addAcross(column, m_progress, Hv::AlignTop);
    m_progressLabel = makeLabel(panel, "Progress: 0 %", HvSize(controlWidth, 18), colors->panel);
    m_progressLabel->setTextColor(colors->muted);
    addAcross(column, m_progressLabel, Hv::AlignTop);

    // The progress runs by itself while the box is checked; the slider
    // sets it by hand.
    auto *running = new HvCheckBox(panel, "Run by itself");
    running->setSize(HvSize(controlWidth, 22));
    running->setTextColor(colors->ink);
    running->setFont(textFont);
    // Checked before its handler is bound, so this does not start the timer; the last line of this
    // method does.
    running->setChecked(true);
    addAcross(column, running, Hv::AlignTop);
    auto *byHand = new HvSlider(panel);
    byHand->setSize(HvSize(controlWidth, 22));
    addAcross(column, byHand, Hv::AlignTop);

    m_progressTimer = new HvTimer(this, 60);
    // Keeps bar and label in step. Both the timer and the slider handler take a copy of it, so
    // they outlive this method's local.
    auto showProgress = [this](int value) {
        m_progress->setValue(value);
        m_progressLabel->setText("Progress: " + std::to_string(value) + " %");
    };
    hvBind<HvTimer::hv__observer_timeout>(m_progressTimer, this, [this, showProgress] {
        // Counts through 0 to 100 and round again: 99 gives 100, and 100 gives 101 % 101 = 0. It
        // goes on from the bar's present value, wherever the slider left it.
        showProgress((m_progress->value() + 1) % 101);
    });
    hvBind<HvCheckBox::hv__observer_toggled>(running, this, [this](bool on) {
        if (on)
            m_progressTimer->start();
        else
            m_progressTimer->stop();
        setStatus(on ? "Check box: the progress runs" : "Check box: the progress stops");
    });
    hvBind<HvSlider::hv__observer_valueChanged>(byHand, this,
                                                [this, running, showProgress](int value) {
                                                    // Unchecks the box so that its toggled handler stops
                                                    // the timer; with the timer still running, the next
                                                    // tick would move the bar on from the value set by
                                                    // hand. It comes before showProgress, so the user's
                                                    // value is shown last.
                                                    running->setChecked(false);
                                                    showProgress(value);
                                                });
    hvBind<HvSlider::hv__observer_sliderReleased>(byHand, this, [this](int value) {
        setStatus("Slider: released at " + std::to_string(value));
    });
    // Brings the timer in line with the box, which starts checked. It comes last, when the bar and
    // label that a tick writes to are there.
    m_progressTimer->start();
}

// A closed box that opens its list, an editable one that learns the texts
// typed into it, and a line of text in several scripts.
void GalleryWindow::buildComboPanel(const Page &page)
{
    const Section section = addSection(page, "Choosing from a list");
    HvWidget *panel = section.panel;
    HvContainer *column = section.column;

    comboBox = new HvComboBox(panel);
    comboBox->setSize(controlWidth, 30);
    comboBox->setBackgroundColor(colors->panel);
    comboBox->setTextColor(colors->ink);
    comboBox->setFont(textFont);
    comboBox->setAccessibleName("Fruit to buy");
    for (const char *fruit : {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape",
                              "Kiwi", "Lemon", "Mango", "Nectarine", "Orange", "Pear", "Quince"})
        comboBox->addItem(fruit);
    addAcross(column, comboBox, Hv::AlignTop);
    // Names the first item by hand, before any change has been signalled. The tour picks the third
    // row, "Cherry", so the order of the first three fruits matters to it.
    m_comboLabel = makeLabel(panel, "Chosen: Apple", HvSize(controlWidth, 18), colors->panel);
    m_comboLabel->setTextColor(colors->muted);
    addAcross(column, m_comboLabel, Hv::AlignTop);
    hvBind<HvComboBox::hv__observer_currentIndexChanged>(comboBox, this, [this](int) {
        m_comboLabel->setText("Chosen: " + comboBox->currentText());
        setStatus("Combo box: " + comboBox->currentText());
    });

    editableCombo = new HvComboBox(panel);
    editableCombo->setSize(controlWidth, 30);
    editableCombo->setBackgroundColor(colors->panel);
    for (const char *colour : {"Red", "Green", "Blue"})
        editableCombo->addItem(colour);
    // Comes before lineEdit(), whose result is styled straight away without a check.
    editableCombo->setEditable(true);
    HvLineEdit *typed = editableCombo->lineEdit();
    typed->setFont(textFont);
    typed->setTextColor(colors->ink);
    typed->setBackgroundColor(colors->panel);
    typed->setAccessibleName("Colour");
    addAcross(column, editableCombo, Hv::AlignTop);
    auto *hint =
        makeLabel(panel, "Type a colour, then Return", HvSize(controlWidth, 18), colors->panel);
    hint->setTextColor(colors->muted);
    addAcross(column, hint, Hv::AlignTop);
    // It keeps the three colours it came with and the last five typed.
    hvBind<HvComboBox::hv__observer_currentIndexChanged>(editableCombo, this, [this](int) {
        // With a sixth colour typed the count is 3 + 6 = 9, and item 3 goes, the first one after
        // Red, Green and Blue at 0 to 2. The return skips the status text for this call; if the
        // removal moves the current index, the handler runs again with a count of 8 and reports
        // then.
        if (editableCombo->count() > 8) {
            editableCombo->removeItem(3);
            return;
        }
        setStatus("Editable combo box: " + editableCombo->currentText() + " (" +
                  std::to_string(editableCombo->count()) + " colours)");
    });

    addAcross(column,
              makeLabel(panel, "Text in any script", HvSize(controlWidth, 18), colors->panel,
                        headingFont),
              Hv::AlignTop);
    addAcross(column,
              makeLabel(panel, "Grüße – 日本語 – العربية – नमस्ते – Ελληνικά ✓",
                        HvSize(controlWidth, 22), colors->panel),
              Hv::AlignTop);
}

// A text editor that wraps its lines and scrolls, telling the text's size,
// where its cursor stands and what was selected.
void GalleryWindow::buildTextPanel(const Page &page)
{
    const Section section = addSection(page, "Text editor");
    HvWidget *panel = section.panel;
    HvContainer *column = section.column;
    textEdit = new HvTextEdit(panel, "Type here: the lines wrap at the editor's width and the "
                                     "text scrolls.\n\nSelect with the mouse or with Shift; "
                                     "Control+Z undoes.\n");
    textEdit->setSize(controlWidth, 180);
    // Set by hand where other controls go through addAcross, which would fix the height. The
    // editor may shrink to 80 by 60 and otherwise takes the height the heading and the label
    // leave.
    textEdit->setMinimumSize(HvSize(80, 60));
    textEdit->setFont(textFont);
    textEdit->setTextColor(colors->ink);
    textEdit->setBackgroundColor(colors->panel);
    textEdit->setAccessibleName("Notes");
    column->addWidget(textEdit, Hv::AlignTop, 1);
    textLabel = makeLabel(panel, "", HvSize(controlWidth, 18), colors->panel);
    textLabel->setTextColor(colors->muted);
    addAcross(column, textLabel, Hv::AlignBottom);
    // size() counts bytes and not characters: in UTF-8 a letter such as ü adds two.
    auto tell = [this] {
        textLabel->setText("Bytes: " + std::to_string(textEdit->text().size()) + ", cursor at " +
                           std::to_string(textEdit->cursorPosition()));
    };
    // Fills the label once, as it was made empty and no change of the text has been signalled yet.
    tell();
    hvBind<HvTextEdit::hv__observer_textChanged>(textEdit, this, tell);
    hvBind<HvTextEdit::hv__observer_selectionChanged>(textEdit, this, [this] {
        setStatus("Text editor: " + std::to_string(textEdit->selectedText().size()) +
                  " bytes selected");
    });
}

void GalleryWindow::buildListPanel(const Page &page)
{
    const Section section = addSection(page, "List and scroll bar");
    HvWidget *panel = section.panel;
    HvContainer *column = section.column;

    // The list scrolls itself, through the bar beside it, and the two take
    // the height the panel has left.
    m_model = new FruitModel(this);
    list = new HvList(panel, m_model);
    // 180 wide by ten rows of 20, 200 high. With the gap of 4 and the bar of 20 the width comes to
    // 204 again.
    list->setSize(controlWidth - 24, 10 * m_model->itemHeight());
    // At least three rows, 60 high, stay in view however small the panel gets; the bar has the
    // same minimum, so the two shrink together.
    list->setMinimumSize(HvSize(80, 3 * m_model->itemHeight()));
    list->setBackgroundColor(colors->list);
    list->setAccessibleName("Fruit");
    scrollBar = new HvScroolbar(panel);
    scrollBar->setSize(20, list->height());
    scrollBar->setMinimumSize(HvSize(20, 3 * m_model->itemHeight()));
    // Both are added to the row with the same stretch. This limit holds the bar at 20, so the
    // spare width goes to the list.
    scrollBar->setMaximumWidth(20);
    scrollBar->setAccessibleName("Scroll the fruit");
    list->setScrollBar(scrollBar);
    // Rows count from 0 in the list and from 1 in the text: a first row of 4 is told as row 5.
    hvBind<HvList::hv__observer_scrolled>(list, this, [this](size_t first) {
        setStatus("Scroll bar: the list starts at row " + std::to_string(first + 1));
    });
    auto *row = new HvContainer(panel, Hv::Horizontal);
    row->setSpacing(4);
    row->addWidget(list, Hv::AlignLeft, 1);
    row->addWidget(scrollBar, Hv::AlignLeft, 1);
    // Takes the height between the heading and the label below, so list and bar grow with the
    // panel.
    column->addContainer(row, Hv::AlignTop, 1);

    m_selectedLabel = makeLabel(panel, "Selected: none", HvSize(controlWidth, 18), colors->panel);
    m_selectedLabel->setTextColor(colors->muted);
    addAcross(column, m_selectedLabel, Hv::AlignBottom);
    // Listens to the model's own signal, which already carries the name, so no index has to be
    // looked up here.
    hvBind<FruitModel::hv__observer_rowChosen>(m_model, this, [this](const std::string &name) {
        m_selectedLabel->setText("Selected: " + name);
    });
}

void GalleryWindow::buildIconPanel(const Page &page)
{
    // Goes round addSection, because this panel has a smaller minimum size, other margins and a
    // resize hook of its own. The cast holds for the same reason as there.
    auto *panel = static_cast<Sized *>(addPanel(page.widget, HvSize(200, 120)));
    iconPanel = panel;
    page.row->addWidget(iconPanel, Hv::AlignLeft, 1);
    m_iconColumn = columnIn(iconPanel);
    // The resize hook at the end of this method takes off 16 for these two margins of 8; change
    // them together.
    m_iconColumn->setMargin(8);
    m_iconColumn->setSpacing(0);
    addAcross(m_iconColumn,
              makeLabel(iconPanel,
                        "Icon buttons in a flow container: resize the "
                        "window and they re-flow",
                        HvSize(200, 18), colors->panel, headingFont),
              Hv::AlignTop);

    struct Icon
    {
        const char *name;
        int width, height;
        const unsigned char *pixels;
    };
    // The order decides the indexes in iconButtons, and the tour clicks index 5 as the star.
    const Icon icons[] = {
        {"check", icon_check_w, icon_check_h, icon_check},
        {"cross", icon_cross_w, icon_cross_h, icon_cross},
        {"play", icon_play_w, icon_play_h, icon_play},
        {"pause", icon_pause_w, icon_pause_h, icon_pause},
        {"stop", icon_stop_w, icon_stop_h, icon_stop},
        {"star", icon_star_w, icon_star_h, icon_star},
        {"sun", icon_sun_w, icon_sun_h, icon_sun},
        {"home", icon_home_w, icon_home_h, icon_home},
    };
    // The flow sits in the panel's column under the heading, no widget of
    // its own around it.
    m_icons = new HvFlowContainer(iconPanel);
    m_icons->setPlacesInOwnRect(true);
    m_icons->setSpacing(14);
    const HvColor tints[] = {colors->button, colors->blueTint, colors->sandTint};
    // Three rounds of eight icons make 24 buttons, at index round * 8 + icon: the star of the
    // second round is 13. The rounds fall into rows by themselves only while the width holds eight
    // buttons.
    for (const HvColor &tint : tints) {
        for (const Icon &icon : icons) {
            auto *button = new HvButton(iconPanel);
            button->setType(HvButton::ButtonPush);
            // The button shows an image and no text, so its name is given separately.
            button->setAccessibleName(icon.name);
            button->setToolTip(std::string("The ") + icon.name + " button");
            button->setSize(iconSize);
            giveFaces(button, iconSize, imageOf(icon.width, icon.height, icon.pixels), tint);
            // A copy for the handler to capture, so that it doesn't depend on the loop's
            // variables.
            const std::string name = icon.name;
            hvBind<HvButton::hv__observer_pressed>(
                button, this, [this, name] { setStatus("Icon button: " + name); });
            m_icons->addWidget(button, Hv::AlignLeft);
            iconButtons.push_back(button);
        }
    }
    m_iconColumn->addContainer(m_icons, Hv::AlignTop);
    // The panel takes the page's height; the flow fills it from the top
    // with as many rows as its width needs.
    panel->onResize = [this](const HvSize &size) {
        // The width comes first, because the number of rows, and so the flow's height, follows
        // from it and the column then places the flow by that height. A panel 200 wide leaves 184:
        // three buttons and their gaps take 3 * 44 + 2 * 14 = 160, a fourth would need 218.
        m_icons->setWidth(size.width() - 16);
        m_iconColumn->setSize(size);
    };
}

// The page's smallest size keeps every panel of every page whole: below it
// the area scrolls.
void GalleryWindow::relayout()
{
    HvSize least(0, 0);
    for (HvContainer *row : m_rows) {
        const HvSize rowLeast = row->minimumSize();
        // Takes the widest and the tallest separately, over the rows of hidden pages too, so
        // switching tabs can't bring up a page that doesn't fit. Rows of 700 by 300 and 200 by 400
        // would give 700 by 400.
        least = HvSize(std::max(least.width(), rowLeast.width()),
                       std::max(least.height(), rowLeast.height()));
    }
    const HvRect room = tabs->pageRect();
    // Adds what the tab widget needs around its page, taken as its present size less the page's
    // room. If the tabs were 736 by 460 and the room 732 by 430, this would add 4 and 30.
    tabs->setMinimumSize(HvSize(least.width() + tabs->width() - room.width(),
                                least.height() + tabs->height() - room.height()));
    // Passes the window's size to the menu bar, the scroll area and the status line.
    m_frame->setSize(size());
    // Read after the minimum of the tabs is set, since the tabs are part of m_page; the other way
    // round it would lag one call behind.
    m_content->setMinimumSize(m_page->minimumSize());
    // Lets the area weigh the new minimum against its own size.
    m_area->updateGeometry();
}

void GalleryWindow::setStatus(const std::string &text)
{
    // The control handlers report through here, so statusLabel has to exist before any of them can
    // run; that is why the builders set starting states before binding.
    statusLabel->setText(text);
}

void GalleryWindow::resizeEvent(HvResizeEvent *)
{
    relayout();
}

void GalleryWindow::paintEvent(HvPaintEvent *)
{
    // Draws nothing itself and only notes that a paint has come. Nothing here clears it again; the
    // tour waits for it before taking its first picture.
    m_painted = true;
}

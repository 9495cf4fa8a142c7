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
    HvColor ink;
    HvColor muted;
    HvColor accent;
    HvColor button;
    HvColor buttonHover;
    HvColor buttonDown;
    HvColor list;
    HvColor status;
    // The grounds of the second and third rows of icon buttons.
    HvColor blueTint;
    HvColor sandTint;
};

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

// A column packs items aligned to the top downwards and every other item
// upwards from its bottom edge.
const int fromBottom = Hv::AlignRight;

const int margin = 12;
const int spacing = 10;
const int panelWidth = 236;
const int panelHeight = 276;
const int controlWidth = panelWidth - 2 * margin;
const HvSize buttonSize(controlWidth, 28);
const HvSize iconSize(44, 44);

const HvFont textFont("Sans", 10);
const HvFont headingFont("Sans", 11, HvFont::WeightBold);
const HvFont titleFont("Sans", 15, HvFont::WeightBold);

HvImage imageOf(int width, int height, const unsigned char *pixels)
{
    return HvImage(width, height, pixels, HvImage::ARGB32);
}

// A button face: a fill with a one-pixel frame, and an icon centred on it.
HvImage buttonFace(const HvSize &size, const HvColor &fill, const HvColor &frame,
                   const HvImage &icon = HvImage())
{
    HvImage face(size, nullptr, HvImage::ARGB32);
    HvPainter painter(&face);
    painter.fillRect(HvRect(0, 0, size.width(), size.height()), frame);
    painter.fillRect(HvRect(1, 1, size.width() - 2, size.height() - 2), fill);
    if (!icon.isNull())
        painter.drawImage(icon, (size.width() - icon.width()) / 2,
                          (size.height() - icon.height()) / 2);
    return face;
}

// The four faces of a button that is not disabled.
void giveFaces(HvButton *button, const HvSize &size, const HvImage &icon = HvImage(),
               const HvColor &fill = colors->button)
{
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
    const int width = icon.width() / 2;
    const int height = icon.height() / 2;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    const unsigned char *from = icon.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += from[((2 * y + dy) * icon.width() + 2 * x + dx) * 4 + c];
                pixels[(static_cast<size_t>(y) * width + x) * 4 + c] =
                    static_cast<unsigned char>(sum / 4);
            }
    return HvImage(width, height, pixels.data(), HvImage::ARGB32);
}

HvLabel *makeLabel(HvWidget *parent, const std::string &text, const HvSize &size,
                   const HvColor &background, const HvFont &font = textFont,
                   int alignment = Hv::AlignLeft)
{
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
    auto *button = new HvButton(parent);
    button->setType(type);
    button->setSize(buttonSize);
    button->setText(text);
    button->setTextColor(colors->ink);
    button->setFont(textFont);
    return button;
}

// A column of controls inside a panel: a gap at the top, then every item
// packed downwards and centred across.
HvContainer *columnIn(HvWidget *panel)
{
    auto *column = new HvContainer(panel, Hv::Vertical);
    column->setSpacing(8);
    column->addSpace(margin, Hv::AlignTop);
    return column;
}

} // namespace

GalleryWindow::GalleryWindow(HvMain &app, bool dark)
    : HvWidget(app)
{
    HvSystemWindow *window = systemWindow();
    if (window && dark)
        window->setColorScheme(Hv::DarkColors);
    colors = window && window->colorScheme() == Hv::DarkColors ? &darkColors : &lightColors;
    setTitle("Halvane widget gallery");
    setSize(760, 560);
    setBackgroundColor(colors->page);

    m_page = new HvContainer(this, Hv::Vertical);
    m_page->setSpacing(spacing);
    menuBar = new HvMenuBar(this);
    menuBar->setBackgroundColor(colors->panel);
    menuBar->setTextColor(colors->ink);
    menuBar->setFont(textFont);
    m_page->addWidget(menuBar, Hv::AlignTop);
    m_page->addWidget(makeLabel(this, "Halvane widget gallery", HvSize(width() - 2 * margin, 28),
                                colors->page, titleFont),
                      Hv::AlignTop);

    m_sections = new HvContainer(this, Hv::Horizontal);
    // The panels span the same width as the icon panel below them.
    const int sectionGap = (width() - 2 * margin - 3 * panelWidth) / 2;
    m_sections->setSpacing(sectionGap);
    m_sections->setSize(3 * panelWidth + 2 * sectionGap, panelHeight);
    m_page->addContainer(m_sections, Hv::AlignTop);
    buildButtonsPanel();
    buildInputPanel();
    buildListPanel();
    buildIconPanel();

    // Packed from the bottom: the last margin first, then the status line.
    m_page->addSpace(margin, fromBottom);
    statusLabel = makeLabel(this, "Ready.", HvSize(width() - 2 * margin, 26), colors->status);
    statusLabel->setTextColor(colors->muted);
    m_page->addWidget(statusLabel, fromBottom);
    buildMenus();
    relayout();
}

// The menus: each item says what it did in the status line; Quit ends the
// program, View shows and hides the status line, the list has a context
// menu of its own.
void GalleryWindow::buildMenus()
{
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
    recent->addItem("(no more)")->setEnabled(false);
    file->addSeparator();
    quitItem = file->addItem("Quit", 'q', Hv::ModifierControlLeft);
    hvBind<HvMenuItem::hv__observer_triggered>(quitItem, this, [this] { close(); });

    HvMenu *edit = menuBar->addMenu("&Edit");
    edit->addItem("Undo")->setEnabled(false);
    edit->addSeparator();
    hvBind<HvMenuItem::hv__observer_triggered>(edit->addItem("Clear the text field"), this,
                                               [this] { lineEdit->setText(""); });

    HvMenu *view = menuBar->addMenu("&View");
    HvMenuItem *status = view->addItem("Status line");
    status->setCheckable(true);
    status->setChecked(true);
    hvBind<HvMenuItem::hv__observer_toggled>(status, this,
                                             [this](bool on) { statusLabel->show(on); });
    view->addSeparator();
    for (const char *density : {"Compact", "Comfortable"}) {
        HvMenuItem *item = report(view->addItem(density), std::string("View: ") + density);
        item->setRadioGroup(1);
        item->setChecked(std::string(density) == "Comfortable");
    }

    HvMenu *help = menuBar->addMenu("&Help");
    aboutItem = report(help->addItem("About the gallery"), "Help: About");
    hvBind<HvMenuItem::hv__observer_triggered>(aboutItem, this, [this] {
        HvMessageBox *box = HvMessageBox::information(
            this, "About the gallery",
            "Halvane widget gallery\nEvery widget of the toolkit at work.");
        hvBind<HvDialog::hv__observer_finished>(box, this,
                                                [this](int) { setStatus("About: closed"); });
    });

    listMenu = new HvMenu(this);
    hvBind<HvMenuItem::hv__observer_triggered>(listMenu->addItem("Select the first fruit"), this,
                                               [this] { m_model->selectItem(0); });
    hvBind<HvMenuItem::hv__observer_triggered>(listMenu->addItem("Clear the selection"), this,
                                               [this] { list->clearSelection(); });
    listMenu->openOnRightClick(list);
}

HvWidget *GalleryWindow::addPanel(const HvSize &size)
{
    auto *panel = new HvWidget(this);
    panel->setSize(size);
    panel->setBackgroundColor(colors->panel);
    panel->setBorderWidth(1);
    panel->setBorderColor(colors->panelBorder.red(), colors->panelBorder.green(),
                          colors->panelBorder.blue());
    return panel;
}

// One of the panels side by side: its heading on top of a column that the
// panel's controls join.
GalleryWindow::Section GalleryWindow::addSection(const std::string &heading)
{
    HvWidget *panel = addPanel(HvSize(panelWidth, panelHeight));
    m_sections->addWidget(panel, Hv::AlignLeft);
    HvContainer *column = columnIn(panel);
    column->addWidget(
        makeLabel(panel, heading, HvSize(controlWidth, 18), colors->panel, headingFont),
        Hv::AlignTop);
    return {panel, column};
}

void GalleryWindow::buildButtonsPanel()
{
    const Section section = addSection("Labels and buttons");
    HvWidget *panel = section.panel;
    HvContainer *column = section.column;

    auto *picture =
        new HvLabel(panel, imageOf(picture_landscape_w, picture_landscape_h, picture_landscape));
    picture->setText("A label with a picture");
    picture->setFont(HvFont("Sans", 8, HvFont::WeightBold));
    picture->setTextColor(HvColor(255, 255, 255));
    column->addWidget(picture, Hv::AlignTop);

    pushButton = makeButton(panel, "Push me", HvButton::ButtonPush);
    hvBind<HvButton::hv__observer_pressed>(pushButton, this,
                                           [this] { setStatus("Push button: pressed"); });
    hvBind<HvButton::hv__observer_released>(pushButton, this,
                                            [this] { setStatus("Push button: released"); });
    column->addWidget(pushButton, Hv::AlignTop);

    checkButton = makeButton(panel, "Checkable", HvButton::ButtonCheckable);
    hvBind<HvButton::hv__observer_toggled>(checkButton, this, [this](bool on) {
        setStatus(on ? "Checkable button: on" : "Checkable button: off");
    });
    column->addWidget(checkButton, Hv::AlignTop);

    // A latching button stays down until the program lets it go.
    HvButton *latch = makeButton(panel, "Latch", HvButton::ButtonLatch);
    latch->setSize(controlWidth / 2 - 4, buttonSize.height());
    HvButton *release = makeButton(panel, "Release", HvButton::ButtonPush);
    release->setSize(latch->size());
    hvBind<HvButton::hv__observer_toggled>(
        latch, this, [this](bool) { setStatus("Latching button: latched until Release"); });
    hvBind<HvButton::hv__observer_pressed>(release, this, [this, latch] {
        latch->setPressed(false);
        setStatus("Latching button: released by the program");
    });
    // Disabled, the style greys the button and its caption.
    HvButton *switchable =
        makeButton(panel, "Disabled until Checkable is on", HvButton::ButtonPush);
    switchable->setEnabled(false);
    hvBind<HvButton::hv__observer_pressed>(switchable, this,
                                           [this] { setStatus("Enabled button: pressed"); });
    hvBind<HvButton::hv__observer_toggled>(checkButton, switchable, [switchable](bool on) {
        switchable->setEnabled(on);
        switchable->setText(on ? "Enabled by Checkable" : "Disabled until Checkable is on");
    });

    auto *latchRow = new HvContainer(panel, Hv::Horizontal);
    latchRow->setSpacing(8);
    latchRow->setSize(controlWidth, buttonSize.height());
    latchRow->addWidget(latch, Hv::AlignLeft);
    latchRow->addWidget(release, Hv::AlignRight);
    column->addContainer(latchRow, Hv::AlignTop);
    column->addWidget(switchable, Hv::AlignTop);
}

void GalleryWindow::buildInputPanel()
{
    const Section section = addSection("Text and values");
    HvWidget *panel = section.panel;
    HvContainer *column = section.column;

    lineEdit = new HvLineEdit(panel, "Edit me");
    lineEdit->setSize(controlWidth, 28);
    lineEdit->setFont(textFont);
    lineEdit->setTextColor(colors->ink);
    lineEdit->setBackgroundColor(colors->panel);
    lineEdit->setAccessibleName("Text");
    column->addWidget(lineEdit, Hv::AlignTop);
    echoLabel = makeLabel(panel, "Text: Edit me", HvSize(controlWidth, 18), colors->panel);
    echoLabel->setTextColor(colors->muted);
    column->addWidget(echoLabel, Hv::AlignTop);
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
    spinBox->setSize(controlWidth / 2, 28);
    spinBox->setBackgroundColor(colors->panel);
    spinBox->setTextColor(colors->ink);
    spinBox->setFont(textFont);
    spinBox->setAccessibleName("Size");
    for (const char *size : {"Small", "Medium", "Large", "Huge"})
        spinBox->addItem(HvVariant(std::string(size)));
    column->addWidget(spinBox, Hv::AlignTop);
    spinLabel = makeLabel(panel, "Size: Small", HvSize(controlWidth, 18), colors->panel);
    spinLabel->setTextColor(colors->muted);
    column->addWidget(spinLabel, Hv::AlignTop);
    hvBind<HvSpinBox::hv__observer_currentIndexChanged>(spinBox, this, [this](int) {
        const HvVariant item = spinBox->currentItem();
        if (const std::string *text = std::get_if<std::string>(&item))
            spinLabel->setText("Size: " + *text);
    });
    hvBind<HvSpinBox::hv__observer_valueAreaClicked>(
        spinBox, this, [this] { setStatus("Spin box: value area clicked"); });

    m_progress = new HvProgressBar(panel);
    m_progress->setSize(controlWidth, 14);
    m_progress->setProgressColor(colors->accent);
    m_progress->setAccessibleName("Progress");
    column->addWidget(m_progress, Hv::AlignTop);
    m_progressLabel = makeLabel(panel, "Progress: 0 %", HvSize(controlWidth, 18), colors->panel);
    m_progressLabel->setTextColor(colors->muted);
    column->addWidget(m_progressLabel, Hv::AlignTop);

    // The progress runs by itself while the box is checked; the slider
    // sets it by hand.
    auto *running = new HvCheckBox(panel, "Run by itself");
    running->setSize(HvSize(controlWidth, 22));
    running->setTextColor(colors->ink);
    running->setFont(textFont);
    running->setChecked(true);
    column->addWidget(running, Hv::AlignTop);
    auto *byHand = new HvSlider(panel);
    byHand->setSize(HvSize(controlWidth, 22));
    column->addWidget(byHand, Hv::AlignTop);

    m_progressTimer = new HvTimer(this, 60);
    auto showProgress = [this](int value) {
        m_progress->setValue(value);
        m_progressLabel->setText("Progress: " + std::to_string(value) + " %");
    };
    hvBind<HvTimer::hv__observer_timeout>(m_progressTimer, this, [this, showProgress] {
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
                                                    running->setChecked(false);
                                                    showProgress(value);
                                                });
    hvBind<HvSlider::hv__observer_sliderReleased>(byHand, this, [this](int value) {
        setStatus("Slider: released at " + std::to_string(value));
    });
    m_progressTimer->start();
}

void GalleryWindow::buildListPanel()
{
    const Section section = addSection("List and scroll bar");
    HvWidget *panel = section.panel;
    HvContainer *column = section.column;

    const int visibleRows = 10;
    m_model = new FruitModel(this, visibleRows);
    list = new HvList(panel, m_model);
    list->setSize(controlWidth - 24, visibleRows * m_model->itemHeight());
    list->setBackgroundColor(colors->list);
    list->setAccessibleName("Fruit");

    scrollBar = new HvScroolbar(panel);
    scrollBar->setMaximum(static_cast<int>(m_model->rowCount()));
    scrollBar->setPageSize(visibleRows);
    scrollBar->setSize(20, list->height());
    scrollBar->setAccessibleName("Scroll the fruit");
    hvBind<HvScroolbar::hv__observer_onScrool>(scrollBar, this, [this](int value) {
        m_model->scrollTo(static_cast<size_t>(value));
        setStatus("Scroll bar: the list starts at row " + std::to_string(value + 1));
    });

    auto *row = new HvContainer(panel, Hv::Horizontal);
    row->setSpacing(4);
    row->setSize(list->width() + 4 + scrollBar->width(), list->height());
    row->addWidget(list, Hv::AlignLeft);
    row->addWidget(scrollBar, Hv::AlignLeft);
    column->addContainer(row, Hv::AlignTop);

    m_selectedLabel = makeLabel(panel, "Selected: none", HvSize(controlWidth, 18), colors->panel);
    m_selectedLabel->setTextColor(colors->muted);
    column->addWidget(m_selectedLabel, Hv::AlignTop);
    hvBind<FruitModel::hv__observer_rowChosen>(m_model, this, [this](const std::string &name) {
        m_selectedLabel->setText("Selected: " + name);
    });
}

void GalleryWindow::buildIconPanel()
{
    iconPanel = addPanel(HvSize(width() - 2 * margin, 120));
    m_page->addWidget(iconPanel, Hv::AlignTop);
    m_iconColumn = new HvContainer(iconPanel, Hv::Vertical);
    m_iconColumn->setSpacing(4);
    m_iconColumn->addSpace(8, Hv::AlignTop);
    m_iconColumn->addWidget(makeLabel(iconPanel,
                                      "Icon buttons in a flow container: resize the "
                                      "window and they re-flow",
                                      HvSize(iconPanel->width() - 2 * margin, 18), colors->panel,
                                      headingFont),
                            Hv::AlignTop);
    m_iconGrid = new HvWidget(iconPanel);
    m_iconGrid->setSize(iconPanel->width() - 2, iconSize.height());
    m_iconGrid->setBackgroundColor(colors->panel);
    m_iconColumn->addWidget(m_iconGrid, Hv::AlignTop);

    struct Icon
    {
        const char *name;
        int width, height;
        const unsigned char *pixels;
    };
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
    m_icons = new HvFlowContainer(m_iconGrid);
    m_icons->setSpacing(14);
    const HvColor tints[] = {colors->button, colors->blueTint, colors->sandTint};
    for (const HvColor &tint : tints) {
        for (const Icon &icon : icons) {
            auto *button = new HvButton(m_iconGrid);
            button->setType(HvButton::ButtonPush);
            button->setAccessibleName(icon.name);
            button->setToolTip(std::string("The ") + icon.name + " button");
            giveFaces(button, iconSize, imageOf(icon.width, icon.height, icon.pixels), tint);
            const std::string name = icon.name;
            hvBind<HvButton::hv__observer_pressed>(
                button, this, [this, name] { setStatus("Icon button: " + name); });
            m_icons->addWidget(button, Hv::AlignLeft);
            iconButtons.push_back(button);
        }
    }
    // The flow sets its own height to fit its rows; the grid and the panel
    // follow it, and the page packs again around the new height. The flow
    // has already laid out the buttons as they were added: the grid takes
    // that height at once too, or it would cut the rows below the first.
    auto fit = [this](const HvSize &size) {
        m_iconGrid->setHeight(size.height());
        iconPanel->setHeight(size.height() + 34);
        m_iconColumn->setSize(iconPanel->size());
        m_page->update();
    };
    hvBind<HvFlowContainer::hv__observer_sizeChanged>(m_icons, this, fit);
    fit(m_icons->size());
}

void GalleryWindow::relayout()
{
    const int inner = width() - 2 * margin;
    menuBar->setWidth(width());
    statusLabel->setWidth(inner);
    iconPanel->setWidth(inner);
    m_iconGrid->setWidth(inner - 2);
    m_iconColumn->setSize(iconPanel->size());
    m_icons->setWidth(m_iconGrid->width());
    m_page->setSize(size());
    m_page->update();
}

void GalleryWindow::setStatus(const std::string &text)
{
    statusLabel->setText(text);
}

void GalleryWindow::resizeEvent(HvResizeEvent *)
{
    relayout();
}

void GalleryWindow::paintEvent(HvPaintEvent *)
{
    m_painted = true;
}

// The program the AT-SPI controls test reads and drives: one of each
// control the gallery's test does not reach (two combo boxes, one editable,
// a tab widget and a text editor), a menu bar with a
// submenu and a checkable item, a button with a tooltip that opens a dialog, and a label that
// reports what the program heard, so that the test sees the effect of its actions from outside. The
// item "Forget" deletes its menu from its own callback.

#include <Halvane.h>

#include <string>

namespace {

class ControlsWindow : public HvWidget
{
public:
    explicit ControlsWindow(HvMain &app)
        : HvWidget(app)
    {
        setTitle("Halvane controls");
        setSize(620, 320);

        auto *bar = new HvMenuBar(this);
        bar->setSize(420, 28);
        HvMenu *file = bar->addMenu("&File");
        report(file->addItem("Open"), "opened");
        HvMenuItem *wrap = file->addItem("Wrap lines");
        wrap->setCheckable(true);
        HvMenu *recent = file->addMenu("Recent");
        report(recent->addItem("notes.txt"), "notes");
        file->addSeparator();
        HvMenu *edit = bar->addMenu("&Edit");
        HvMenuItem *forget = edit->addItem("Forget");
        hvBind<HvMenuItem::hv__observer_triggered>(forget, this, [this, edit] {
            delete edit;
            tell("forgot");
        });

        auto *box = new HvGroupBox(this, "Options");
        box->setPosition(10, 40);
        box->setSize(200, 150);
        auto *check = new HvCheckBox(box, "Autosave");
        check->setPosition(10, 30);
        check->setSize(160, 24);
        hvBind<HvCheckBox::hv__observer_toggled>(
            check, this, [this](bool on) { tell(on ? "autosave on" : "autosave off"); });
        auto *mixed = new HvCheckBox(box, "Some files");
        mixed->setPosition(10, 56);
        mixed->setSize(160, 24);
        mixed->setTristate(true);
        mixed->setCheckState(HvCheckBox::Mixed);
        auto *group = new HvButtonGroup(this);
        int y = 86;
        for (const char *name : {"Small", "Large"}) {
            auto *radio = new HvRadioButton(box, name);
            radio->setPosition(10, y);
            radio->setSize(160, 24);
            group->addButton(radio);
            y += 26;
        }
        group->setCheckedIndex(0);
        hvBind<HvButtonGroup::hv__observer_selectionChanged>(
            group, this, [this](int index) { tell("size " + std::to_string(index)); });

        auto *slider = new HvSlider(this);
        slider->setPosition(220, 50);
        slider->setSize(180, 30);
        slider->setRange(0, 50);
        slider->setAccessibleName("Volume");
        hvBind<HvSlider::hv__observer_valueChanged>(
            slider, this, [this](int value) { tell("volume " + std::to_string(value)); });

        auto *colour = new HvComboBox(this);
        colour->setPosition(220, 140);
        colour->setSize(120, 28);
        for (const char *name : {"Red", "Green", "Blue"})
            colour->addItem(name);
        hvBind<HvComboBox::hv__observer_currentIndexChanged>(
            colour, this, [this](int index) { tell("colour " + std::to_string(index)); });
        auto *town = new HvComboBox(this);
        town->setPosition(220, 180);
        town->setSize(120, 28);
        town->setEditable(true);
        town->addItem("Oslo");
        town->setAccessibleName("Town");

        auto *ask = new HvButton(this);
        ask->setText("Ask");
        ask->setPosition(220, 100);
        ask->setSize(100, 28);
        ask->setToolTip("Asks a question");
        hvBind<HvButton::hv__observer_released>(ask, this, [this] {
            auto *dialog = new HvDialog(this, "Question");
            dialog->addButton("Yes", 1);
            dialog->setDeleteOnFinish(true);
            dialog->open();
        });

        auto *notes = new HvTextEdit(this, "one\ntwo");
        notes->setPosition(420, 200);
        notes->setSize(190, 70);
        notes->setAccessibleName("Notes");
        hvBind<HvTextEdit::hv__observer_textChanged>(notes, this, [this, notes] {
            tell("notes " + std::to_string(notes->text().size()) + " bytes");
        });

        auto *tabs = new HvTabWidget(this);
        tabs->setPosition(420, 40);
        tabs->setSize(190, 150);
        auto *general = new HvWidget(tabs);
        new HvLabel(general, "Nothing to set");
        tabs->addTab(general, "General");
        auto *advanced = new HvWidget(tabs);
        auto *reset = new HvButton(advanced);
        reset->setText("Reset");
        reset->setSize(80, 28);
        tabs->addTab(advanced, "Advanced");
        hvBind<HvTabWidget::hv__observer_currentChanged>(
            tabs, this, [this](int index) { tell("tab " + std::to_string(index)); });

        m_heard = new HvLabel(this, "nothing");
        m_heard->setPosition(10, 280);
        m_heard->setSize(400, 24);
        m_heard->setAccessibleName("heard");
    }

private:
    void report(HvMenuItem *item, const std::string &what)
    {
        hvBind<HvMenuItem::hv__observer_triggered>(item, this, [this, what] { tell(what); });
    }
    // The label's description carries the news: its name stays "heard".
    void tell(const std::string &what) { m_heard->setAccessibleDescription(what); }

    HvLabel *m_heard = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    HvMain app(argc, argv);
    // The application owns the window through HvMain.
    auto *window = new ControlsWindow(app);
    window->show();
    return app.exec();
}

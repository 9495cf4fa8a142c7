// A small form: a name and an e-mail address in line edits, an age and a
// size in spin boxes, and a line at the bottom that tells what happened
// last. Return in a field moves to the next one; Escape in a field or
// closing the window ends the program. The wheel over a spin box steps it.
//
//   form                       runs until the window is closed
//   form --screenshot FILE     runs until the window is painted, writes the
//                              picture to FILE as a PNG and exits

#include "ExampleScreenshot.h"

#include <Halvane.h>

#include <string>
#include <vector>

namespace {

const HvColor windowColor(236, 238, 242);
const HvColor inkColor(40, 44, 52);
const int rowHeight = 26;
const int rowStep = 36;

std::string textOf(const HvVariant &item)
{
    const std::string *text = std::get_if<std::string>(&item);
    return text ? *text : std::string();
}

class FormWindow : public HvWidget
{
public:
    explicit FormWindow(HvMain &app)
        : HvWidget(app)
    {
        setTitle("Halvane form");
        setSize(360, 210);
        setBackgroundColor(windowColor);

        // Made first: the fields report into it from the start.
        m_status = new HvLabel(this, "Type into a field; Return moves on, Escape quits.");
        m_status->setPosition(16, height() - 34);
        m_status->setSize(width() - 32, 22);
        m_status->setTextAlignment(Hv::AlignLeft);
        m_status->setBackgroundColor(windowColor);
        m_status->setTextColor(inkColor);

        HvLineEdit *name = addLineEdit("Name", "Ada Lovelace");
        addLineEdit("E-mail", "");

        HvSpinBox *age = addSpinBox("Age");
        age->addRange(0, 120);
        age->setCurrentItem(HvVariant(std::string("36")));

        HvSpinBox *size = addSpinBox("Size");
        for (const char *item : {"Small", "Medium", "Large"})
            size->addItem(HvVariant(std::string(item)));
        size->setCurrentItem(HvVariant(std::string("Medium")));

        // The first field takes the keyboard at start.
        name->setFocus(true);
    }

    bool isPainted() const { return m_painted; }

    void paintEvent(HvPaintEvent *) override { m_painted = true; }

private:
    // A caption at the left of the next row; returns the row's top.
    int addRow(const std::string &caption)
    {
        const int y = 16 + m_rows * rowStep;
        ++m_rows;
        auto *label = new HvLabel(this, caption);
        label->setPosition(16, y);
        label->setSize(80, rowHeight);
        label->setTextAlignment(Hv::AlignLeft);
        label->setBackgroundColor(windowColor);
        label->setTextColor(inkColor);
        return y;
    }

    HvLineEdit *addLineEdit(const std::string &caption, const std::string &text)
    {
        auto *edit = new HvLineEdit(this, text);
        edit->setPosition(100, addRow(caption));
        edit->setSize(240, rowHeight);
        edit->moveCursorToBack();
        const size_t index = m_edits.size();
        m_edits.push_back(edit);
        hvBind<HvLineEdit::hv__observer_textEdited>(
            edit, this, [this, caption](const std::string &now) { report(caption + ": " + now); });
        hvBind<HvLineEdit::hv__observer_enterPressed>(
            edit, this, [this, index] { m_edits[(index + 1) % m_edits.size()]->setFocus(true); });
        hvBind<HvLineEdit::hv__observer_escapePressed>(edit, this, [this] { close(); });
        return edit;
    }

    HvSpinBox *addSpinBox(const std::string &caption)
    {
        auto *spinBox = new HvSpinBox(this);
        spinBox->setPosition(100, addRow(caption));
        spinBox->setSize(90, rowHeight);
        spinBox->setBackgroundColor(HvColor(255, 255, 255));
        spinBox->setTextColor(inkColor);
        hvBind<HvSpinBox::hv__observer_currentIndexChanged>(
            spinBox, this, [this, caption, spinBox](int) {
                report(caption + ": " + textOf(spinBox->currentItem()));
            });
        hvBind<HvSpinBox::hv__observer_valueAreaClicked>(
            spinBox, this, [this, caption] { report(caption + ": turn the wheel to step"); });
        return spinBox;
    }

    void report(const std::string &status) { m_status->setText(status); }

    std::vector<HvLineEdit *> m_edits;
    HvLabel *m_status = nullptr;
    int m_rows = 0;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    HvMain app(argc, argv);
    // The application owns the window through HvMain: it is never deleted here.
    auto *window = new FormWindow(app);
    return runExample(
        app, *window, argc, argv, [window] { return window->isPainted(); }, "form");
}

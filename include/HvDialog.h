#ifndef HVDIALOG_H
#define HVDIALOG_H

#include "HvExport.h"
#include "HvObserver.h"
#include "HvWidget.h"

#include <string>

class HvButton;

// A modal dialog over the application's window: a panel with a title, a
// content widget the application fills, and a row of buttons at the bottom
// right. While it is open the rest of the window takes no input, and the
// main loop keeps turning: open() returns at once, and the dialog reports
// how it ended through finished(result).
//
// Each button ends the dialog with its result when it is clicked (or
// pressed with Space or Return while it has the focus). Return elsewhere
// in the dialog presses the default button; Escape ends it with the cancel
// result. exec() is the blocking form for code that wants the answer in
// line: it turns the loop itself until the dialog ends, and may be nested.
class HV_EXPORT HvDialog : public HvWidget
{
public:
    class HvDialogImpl;

    // A child of `parent`'s top-level widget, hidden until open().
    HvDialog(HvWidget *parent, const std::string &title);
    ~HvDialog() override;

    void setTitle(const std::string &title);
    std::string title() const;
    // The area the application fills; the dialog sizes itself around it
    // when it opens.
    HvWidget *content() const;
    // A button at the end of the row that ends the dialog with `result`.
    HvButton *addButton(const std::string &text, int result);
    // Return presses it; the first button added is the default one.
    void setDefaultButton(HvButton *button);
    HvButton *defaultButton() const;
    // The result Escape ends the dialog with; 0 at first.
    void setCancelResult(int result);
    int cancelResult() const;
    // Deletes the dialog once finished has been emitted; off at first.
    void setDeleteOnFinish(bool deleteOnFinish);

    // Centres the dialog over the window, blocks the rest of the window and
    // gives the default button the focus. Does nothing while open.
    void open();
    // Ends an open dialog: it hides, the window takes input again, the
    // focus goes back where it was, and finished(result) is emitted last.
    void done(int result);
    bool isOpen() const;
    // The result of the last ending; 0 before the first.
    int result() const;
    // Opens the dialog and turns the loop until it ends, then returns its
    // result; the cancel result when the dialog or the window goes first.
    int exec();

    void keyPressEvent(HvKeyEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    HV_ACTION(finished, int);

private:
    HvDialogImpl *impl() const;
};

#endif

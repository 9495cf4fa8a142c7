#ifndef HVMESSAGEBOX_H
#define HVMESSAGEBOX_H

#include "HvDialog.h"
#include "HvExport.h"

#include <string>

// A ready dialog that tells or asks something: a sign for its kind, the
// text, and the usual buttons. Its results are its buttons'.
//
//   HvMessageBox::question(window, "Quit", "Leave without saving?");
//   ... hvBind<HvDialog::hv__observer_finished>(box, window, [](int answer) {
//           if (answer == HvMessageBox::Yes) ...
//       });
class HV_EXPORT HvMessageBox : public HvDialog
{
public:
    enum Kind
    {
        Information,
        Question,
        Warning,
        Error
    };
    // The results: Escape gives Cancel for an information, warning or
    // error (whose one button is OK), and No for a question.
    enum Result
    {
        Cancel = 0,
        Ok = 1,
        Yes = 2,
        No = 3
    };

    // A question has Yes (the default) and No; the others have OK. Lines of
    // the text are split at '\n'.
    HvMessageBox(HvWidget *parent, Kind kind, const std::string &title, const std::string &text);

    // Opened at once and deleted when it ends; connect to finished on the
    // box returned.
    static HvMessageBox *information(HvWidget *parent, const std::string &title,
                                     const std::string &text);
    static HvMessageBox *question(HvWidget *parent, const std::string &title,
                                  const std::string &text);
    static HvMessageBox *warning(HvWidget *parent, const std::string &title,
                                 const std::string &text);
    static HvMessageBox *error(HvWidget *parent, const std::string &title, const std::string &text);

private:
    static HvMessageBox *show(HvWidget *parent, Kind kind, const std::string &title,
                              const std::string &text);
};

#endif

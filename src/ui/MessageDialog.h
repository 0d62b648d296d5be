// The one modal question and notice box: its caption chooses icon, buttons and default
// button, and the button that closed it becomes the core's dialog result.
#pragma once

#include <string_view>

class QMessageBox;

namespace kinlet {

// Sets the box up for the caption and text: "Confirm" Yes/No and "Cancel" Yes/No/Cancel
// without icon, Yes by default; "Warning", "Error" and any other caption OK with a warning,
// error or information icon. Escape and the close box answer Cancel on a question.
void ConfigureMessageBox(QMessageBox& box, std::string_view caption, std::string_view text);

// The dialog result of the button that closed the box: Yes 6, No 7, Cancel 2, OK 1; 0 when
// no button closed it.
int MessageBoxResult(const QMessageBox& box);

} // namespace kinlet

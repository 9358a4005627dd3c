#pragma once
// The pale yellow of the lists the user chooses from (the sex of a chart, a time region, a
// house system), with a readable list when it opens: black items, and the highlighted item
// white on dark blue, not white on the pale yellow the list's colour would give it.
class QComboBox;

namespace vm {

// Gives the list the pale yellow (true) or the ordinary colours (false).
void SetChoiceColours(QComboBox& list, bool pale = true);

}  // namespace vm

#pragma once
// How an event entry window was opened and what its "Применить" does with the line.
namespace vm {

enum class EventWizardMode {
  Wizard,  // a new rectification: events one after another, "Далее" goes on
  Add,     // one event appended to its list
  Edit,    // the selected line replaced
};

}  // namespace vm

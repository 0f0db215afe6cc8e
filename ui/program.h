// The program from start to end: the application, the main window and the
// event loop, with every start-up failure reported the same way.
#pragma once

#include <functional>

class TForm1;

namespace gearspan::ui {

// Runs the program named `programName` (argv[0]; no other argument is
// taken) and returns its exit code: 0 after the window is closed, 1 after a
// failure before the event loop runs, a missing display among them.
// `onWindowCreated` runs once the main window exists, before it is shown.
int RunProgram(const char* programName, const std::function<void(TForm1&)>& onWindowCreated = {});

}  // namespace gearspan::ui

// Start-up and shutdown of the program.
#pragma once

namespace goniogrid {

// Initialises the application object, creates the main window Form1 hidden
// (its FormCreate runs then), shows it, opens the board file given on the
// command line, and runs the event loop until the window is closed; a build
// still running then first runs to its end. Returns the exit status: 0, or
// 2 for an argument that is neither Qt's nor one board file.
int RunGoniogrid(int& argc, char** argv);

}  // namespace goniogrid

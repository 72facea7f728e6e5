// Start-up and shutdown of the program.
#pragma once

namespace goniogrid {

// Initialises the application object, creates the main window hidden (its
// FormCreate runs then), shows it and runs the event loop until the window
// is closed; a build still running then first runs to its end. Returns the
// exit status: 0.
int RunGoniogrid(int& argc, char** argv);

}  // namespace goniogrid

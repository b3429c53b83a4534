#pragma once

namespace cadenzo {

// Brings the program up, runs the window until it is closed, and cleans up.
// The arguments only feed the toolkit; the program reads no command line.
// It works in the folder PrepareWorkFolder gives; when that folder cannot be
// used, it says which in a message box and returns 1 once the box is closed.
int StartProgram(int argc, char** argv);

}  // namespace cadenzo

// Close requests that reach the program on X outside its windows.
#pragma once

namespace vb {

// On X, Qt keeps a hidden window that stands for the whole program (its
// client leader, named after it) and drops a close request sent there
// without a word. From this call on such a request ends the program, as one
// to its window does. Elsewhere it does nothing.
void EndOnCloseOfProgramWindows();

} // namespace vb

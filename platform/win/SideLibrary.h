#pragma once
// A library of this build that a part of the platform keeps out of the program's start: it sits
// beside the running program (and beside the test programs in a build), is opened on the first
// call that needs it and stays open. It exports one entry function answering a table whose
// first member is the table's version.

namespace win {

// Opens `fileName` beside the running program and answers what its `entryName` function
// returns, once its version is `version`. Null when the library cannot be loaded or is of
// another build; `what` names it in the line that then goes to stderr.
const void* OpenSideLibrary(const char* fileName, const char* entryName, int version,
                            const char* what);

}  // namespace win

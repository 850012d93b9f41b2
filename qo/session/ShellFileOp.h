#pragma once
// Silent file operations of the shell: no progress, no questions, no error boxes.

#include "win/Types.h"

enum { QO_FO_MOVE = 1, QO_FO_COPY = 2, QO_FO_DELETE = 3, QO_FO_RENAME = 4 };

// Copies (2), moves (1), renames (4) or deletes (3, "to" not used beyond being given) one file;
// an existing target is replaced. 0 on success, as the shell answers; otherwise the error code.
// Nothing is done when either path is empty or the function is unknown (an error code then).
int ShellFileOperation(LPCSTR from, LPCSTR to, int nFunction);

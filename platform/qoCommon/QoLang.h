#pragma once
// The language of the user interface, as the common library answers it: the language of the
// resource library in use.

#include "win/Types.h"

// TRUE when the resource library in use is the traditional Chinese one (its version record says
// "TW"), and when no resource library is loaded; FALSE for the simplified Chinese one.
BOOL IsTraditionChinese();

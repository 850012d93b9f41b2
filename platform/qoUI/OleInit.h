#pragma once
// The UI library's start of OLE for the UI thread.

#include "win/Types.h"

// There is no component object model under this platform layer: nothing needs starting, and
// the call answers TRUE. Controls that stand in for OLE controls live in the platform layer.
BOOL QOOleInit();

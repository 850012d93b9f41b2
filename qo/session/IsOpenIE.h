#pragma once
// Opens a web address ("ohttp://" or "ohttps://", optionally with a window-name suffix such as
// "ohttp/help://") in the system web browser, outside the program.

#include <string>

#include "win/Types.h"

// TRUE when the link is taken: it parses as an "ohttp" or "ohttps" address. There is no system
// browser object to hand it to, so a taken link is logged and goes no further; no outside
// program is started.
BOOL IsOpenIE(const std::string& link);

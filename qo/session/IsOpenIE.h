#pragma once
// Opens a web address ("ohttp://" or "ohttps://", optionally with a window-name suffix such as
// "ohttp/help://") in the user's web browser, outside the program.

#include <string>

#include "win/Types.h"

// TRUE when the link is taken: it parses as an "ohttp" or "ohttps" address. The address then goes
// to the desktop's browser as http or https; one the browser cannot take is logged.
BOOL IsOpenIE(const std::string& link);

#pragma once
// Opening an address outside the program: the desktop's URL handler (the user's browser or mail
// program) gets it. Only http, https and mailto addresses go out: a link from a page, a file or a
// server never makes the desktop open a local file or run a program. UI thread.

#include <string>

namespace win {

// An address of an allowed scheme (http, https, mailto; any letter case) that parses strictly;
// http and https need a host.
bool IsExternalUrlAllowed(const std::string& url);

// Hands an allowed address to the desktop. False for a refused address, without a desktop (the
// offscreen platform of the tests has none) or when the desktop refused it.
bool OpenUrlExternally(const std::string& url);

// Tests: the hook gets the allowed addresses instead of the desktop; null gives the desktop back.
using UrlLaunchHook = bool (*)(const std::string& url);
void SetUrlLaunchHook(UrlLaunchHook hook);

}  // namespace win

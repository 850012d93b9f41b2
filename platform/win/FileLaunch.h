#pragma once
// Opening a file the user chose with the desktop's program for its kind (a text editor for a
// log). Only plain files that nobody may run are handed over: a file is never started as a
// program. UI thread.

#include <string>

namespace win {

// A regular file without any execute permission.
bool IsFileSafeToOpen(const std::string& path);

// Hands a safe file to the desktop. False for a refused file, without a desktop (the offscreen
// platform of the tests has none) or when the desktop refused it.
bool OpenFileExternally(const std::string& path);

// Tests: the hook gets the safe files instead of the desktop; null gives the desktop back.
using FileLaunchHook = bool (*)(const std::string& path);
void SetFileLaunchHook(FileLaunchHook hook);

}  // namespace win

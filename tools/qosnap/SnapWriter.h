#pragma once
// Pictures of the program's visible top-level windows and the sidecar "windows.json" that lists,
// per picture, every window inside it with its class and rectangle (picture coordinates).

#include <string>

#include <json/json.h>

// Writes <class>.png (then <class>-2.png, ...) per visible top-level window into folder, and
// folder/windows.json holding run (the run's settings) and the windows. The number of pictures
// written, -1 when a file could not be written (message in *error).
int WriteSnapshots(const std::string& folder, const Json::Value& run, std::string* error);

#pragma once
// Small functions shared by the whole program.

#include <string>

#include "win/Types.h"

// The folder of the program file (the installation folder), without a trailing separator. The
// first answer is kept for the life of the process, whatever module later calls name.
std::string GetModuleFolder(HINSTANCE hModule = nullptr);

// Test seam: start-up then treats folder as the installation folder, so "\qo.ini", the logs and
// the user folders of a test lie in its scratch folder. The resource libraries still come from
// the executable's folder (win/Module.h). An empty folder goes back to the program's own.
void SetModuleFolderOverride(const std::string& folder);

// A resource string used as a format with one text argument: its first "%s" takes the argument
// (other characters stay as they are, so a text never acts as a printf format).
std::string FormatResourceText(UINT stringId, const std::string& argument);

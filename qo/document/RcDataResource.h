#pragma once
// The raw-data resources of the program's resource library: the embedded copies of XML files
// that the user-folder code reads when a file cannot be used from disk.

#include <string>

#include "win/Types.h"

class CMemFile;
class CXmlDoc;

// Attaches the memory file to the bytes of the resource, read in place and unable to grow.
// FALSE (the memory file untouched) for a null module, a name the module does not hold or an
// empty resource.
BOOL LoadRcDataResource(HMODULE hModule, const std::string& name, CMemFile& file);

// The raw-data resource of that name of the current resource handle, loaded as an XML document.
// FALSE when the resource is missing or does not load.
BOOL LoadXmlResource(CXmlDoc& doc, const std::string& name);

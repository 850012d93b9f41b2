#pragma once
// The resource-file layer: files of the installation (system pages and layouts) served for one
// region ("TW" or "CN"), with the user's own copies of system files that he changed.
//
// A resource name is a path relative to the installation's system folder, usually a bare page
// or layout name ("Default"); see README.md for how a name finds its file. Names come from page
// addresses: one that would leave its folder is refused.

#include <string>
#include <vector>

#include "win/Types.h"

// Starts the layer for a region; TRUE. Called at start and again after a login.
BOOL qoRCFileInit(LPCSTR region);
// The region given to the last qoRCFileInit; empty before.
std::string qoRCFileGetRegion();

// Where the installation's system files lie (Windows-style or native) and whether they count as
// the packed resource file (TRUE) or as loose files a developer edits (FALSE). Default: the
// folder "System" of the module folder, packed. An empty folder goes back to the default.
void qoRcSetSystemFolder(LPCSTR folder, BOOL bPacked);
std::string qoRcGetSystemFolder();
// Nonzero when system files come from the packed resource file.
BOOL qoRcIsLoadFromRC();

// The folder below which the user's copies of system files are kept (the user's data folder);
// TRUE.
BOOL qoRCSetPath(LPCSTR folder);
std::string qoRCGetPath();

// The bytes of a resource: the user's copy when there is one, else the installation's file.
// Nonzero on success; bytes is unchanged on failure.
BOOL qoRcLoadFile(LPCSTR name, std::string& bytes);
// Writes the user's copy of a system file (replacing it in one step). Nonzero on success;
// otherwise message says why.
BOOL qoRcSaveSysFile(LPCSTR name, const std::string& bytes, std::string& message);
// Drops the user's copy, so the installation's file is served again. TRUE when no copy is left.
BOOL qoRcDoResetSysFileByName(LPCSTR name);
// Every copy of the user's deleted, so that the installation's files are served again; FALSE
// without a user path or when a copy could not be removed.
BOOL qoRcDoResetSysFileAll();
// The system files a user may keep a copy of, by id: the installation's pages ("Page\*.qop")
// and layouts ("Layout\*.qoa"), numbered from 1 in that order, by name within each folder.
// FALSE when there are none.
BOOL qoRcGetRWFileArr(std::vector<int>& ids);
// The resource name of an id (the page name, or "Layout\<file>" for a layout), as the user's
// copy is named; empty for an unknown id.
std::string qoRcMapIDToFileName(int id);
// The installation's version of a file by id, never the user's copy. Nonzero on success.
BOOL qoRcLoadSysFile(int id, std::string& bytes);
// The user's copy of a name only. FALSE when there is none.
BOOL qoRcLoadRWFile(LPCSTR name, std::string& bytes);
// Converts an old packed system file into the user's system-file database. The packed format
// is not read here: FALSE, nothing written.
BOOL qoCopyDllInfoToDB(LPCSTR packedFile, LPCSTR dbFile);

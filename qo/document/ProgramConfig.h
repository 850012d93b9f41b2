#pragma once
// The program's configuration document (<PROGRAM>.XML, "QOZRUVO.XML" for the program qozRuvo):
// the user's copy in the installation folder when there is one, else the resource library's.
// Its "HistData" part configures the history-data scheduler.

#include "win/Types.h"

class CXmlDoc;

// Fills doc: from CUserFolders::GetProgramXmlPath when that file exists (a file there that does
// not parse is deleted, so later reads take the library's copy), else from the resource
// library's "xml" folder file of the same name; for a region code other than "" and "TW" the
// library's copy first and the file second. Non-zero when a document was loaded.
BOOL LoadProgramConfig(CXmlDoc& doc);

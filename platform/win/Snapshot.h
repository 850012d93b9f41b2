#pragma once
// A picture of a window as the user sees it: its backing image with every visible child's
// image laid over it at the child's place, in z order. Used to look at whole frames.

#include <string>

#include "win/Surface.h"

class CWnd;

namespace win {

// The window's client area with its visible descendants; empty for a window without a handle.
CSurface SnapshotWindow(CWnd* pWnd);
// The whole window as the screen shows it: its frame and scroll bars around the client area, its
// children inside; empty for a window without a handle.
CSurface SnapshotWindowFrame(CWnd* pWnd);
// Writes the image as a PNG file; FALSE when it cannot be written.
BOOL SaveSurfacePng(const CSurface& surface, const std::string& path);
// Reads a PNG file written by SaveSurfacePng (or any PNG, alpha dropped); FALSE when it cannot
// be read.
BOOL LoadSurfacePng(const std::string& path, CSurface& surface);

}  // namespace win

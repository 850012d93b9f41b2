#pragma once
// The recording backend: what a DC was asked to draw, as plain records a test compares exactly.
// A recorder sees the calls of a recording DC (CDC::CreateRecordingDC), of every DC that draws
// into a surface it listens to (a window's backing image), or of every DC of the thread.
// Each record is one call made by the code; DrawText adds one "TextLine" record per line it
// lays out (depth 1) right after its own record.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/Geometry.h"
#include "win/Surface.h"
#include "win/Types.h"

namespace win {

struct DrawRecord {
  std::string op;                  // the call's name: "LineTo", "FillSolidRect", "DrawText", ...
  CRect rc;                        // its rectangle, logical coordinates as passed (or empty)
  std::vector<CPoint> pts;         // its points: line ends, polygon vertices, the text origin
  COLORREF colour = CLR_INVALID;   // pen, text or fill colour the call draws with
  COLORREF colour2 = CLR_INVALID;  // brush, background or second colour
  std::string text;
  std::string face;    // the selected font, for text calls
  int fontHeight = 0;  // lfHeight of that font
  int fontWeight = 0;
  int penWidth = 0;      // for calls that draw with the pen
  int rop = 0;           // mix mode of pen and brush calls, raster op of blits
  UINT flags = 0;        // DrawText format, ExtTextOut options, TextOut alignment,
                         // the pen style of pen calls, DrawFrameControl's state
  int bkMode = 0;        // for text and styled lines
  bool clipped = false;  // a clip region was selected...
  CRect clip;            // ...with this clip box (logical)
  int depth = 0;
  int fontEscapement = 0;  // lfEscapement of the font, for text calls (tenths of a degree)

  bool operator==(const DrawRecord& o) const = default;
  std::string ToString() const;
};

class CDrawRecorder {
 public:
  CDrawRecorder();
  ~CDrawRecorder();
  CDrawRecorder(const CDrawRecorder&) = delete;
  CDrawRecorder& operator=(const CDrawRecorder&) = delete;

  const std::vector<DrawRecord>& Records() const { return m_records; }
  std::vector<DrawRecord> Find(std::string_view op) const;
  void Clear() { m_records.clear(); }
  // One line per record, for failure messages.
  std::string Dump() const;

  // Also record every call that draws into that surface, through any DC. One surface at a time.
  void Listen(CSurface* surface);
  // Also record every call of every DC made on this thread.
  void ListenAll(bool on);
  void StopListening();

  // The pixels a recording DC draws into.
  CSurface& Surface() { return m_surface; }

  void Add(DrawRecord record) { m_records.push_back(std::move(record)); }

 private:
  std::vector<DrawRecord> m_records;
  CSurface m_surface;
};

}  // namespace win

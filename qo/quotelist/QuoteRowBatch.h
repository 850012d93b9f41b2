#pragma once
// The rows a burst of quote notices changed. A row's first notice of the burst draws at once;
// its later ones only mark it, and the burst's end (the pane's posted message, or a paint of its
// grids, whichever comes first) draws each marked row once with the newest quote. At N symbols x 20 updates a second a row on screen takes dozens of notices a frame:
// formatting its cells for each would cost the frame, and only the last values are ever seen.

#include <vector>

class CQuoteRowBatch {
 public:
  // A notice for a list row: false when the row is drawn now (its first of the burst), true when
  // it waits for the burst's end. carriesRatio: the notice brought the ratio bar's own value.
  bool Defer(int listRow, bool carriesRatio);
  // True once a row was taken since the last Take: the burst's end is still to come.
  bool IsOpen() const { return m_open; }
  // The rows that wait, each once in the order they first waited, and the burst closed.
  struct Row {
    int listRow;
    bool carriesRatio;  // every notice of the row that waited carried the ratio's value
  };
  std::vector<Row> Take();
  // A new list or new rows: nothing of the old ones waits.
  void Clear();

 private:
  enum : unsigned char { kNone = 0, kDrawn = 1, kWaiting = 2 };
  std::vector<unsigned char> m_state;  // by list row
  std::vector<int> m_touched;          // list rows whose state is set
  std::vector<Row> m_waiting;
  std::vector<int> m_waitingAt;  // by list row: the index into m_waiting
  bool m_open = false;
};

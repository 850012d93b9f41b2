#pragma once
// Small records of the quote list pane that its grids and rule files share: a cell's cue, the
// values of a K-bar cell and a row's message.

#include <ctime>
#include <string>

// One cue of one cell: the colour slot that fills the cell's background (20 = no cue) until the
// expiry, whether the colour rule produced it, and a value slot.
struct CCellCue {
  int colour = 20;
  time_t expiry = 0;
  char active = 0;
  int value = -2147483648;
};

// The values the K-bar column draws for a row: fields 7, 8, 9 and 48.
struct CKBarValues {
  int open = 0;
  int high = 0;
  int low = 0;
  int close = 0;
};

// The text of the message column for one row symbol: when it was taken (plus one second), the
// alert tick's value (larger is newer), whether it is current, its colour slot, the alert list
// that carried it and the text.
struct CMessageRecord {
  time_t time = 0;
  int value = -2147483648;
  int active = 0;
  int colour = 20;
  std::string alertId;
  std::string text;
};

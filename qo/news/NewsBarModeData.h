#pragma once
// The settings of a main frame's bottom news bar. Its values and their registry form come with
// the news bar.

class CNewsBarModeData {
 public:
  CNewsBarModeData() = default;
};

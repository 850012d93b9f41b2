#pragma once
// Orders the rows of an answer before the parser reads them, when a request switches sorting on.

namespace pugi {
class xml_node;
}

class ITradeSrvRowCompare {
 public:
  // Negative, 0 or positive as row a comes before, with or after row b.
  virtual int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) = 0;

 protected:
  ~ITradeSrvRowCompare() = default;
};

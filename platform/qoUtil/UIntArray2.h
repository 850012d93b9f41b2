#pragma once
// A list of unsigned numbers with a text form, as the user toolbars keep their command ids in
// the registry: the numbers in decimal, separated by commas ("6211,6212,0,6401"). Reading the
// text back takes every piece that is a whole decimal number and leaves out any other, so a
// damaged value gives the numbers it still holds.

#include <string>
#include <vector>

#include "win/Types.h"

class CUIntArray2 : public std::vector<UINT> {
 public:
  CUIntArray2() = default;
  explicit CUIntArray2(std::vector<UINT> values) : std::vector<UINT>(std::move(values)) {}

  std::string ToString() const;
  // Replaces the numbers by those of the text; the number of pieces taken.
  int FromString(const std::string& text);
};

#pragma once
// What the report grid asks of a multi-level header: how many header lines its column tree
// needs. The account views' tree header implements it; the grid's paint manager multiplies the
// header height by it.

class IReportHeaderLevels {
 public:
  // The depth of the column tree (1 for a plain header).
  virtual int GetColumnTreeDepth() const = 0;

 protected:
  ~IReportHeaderLevels() = default;
};

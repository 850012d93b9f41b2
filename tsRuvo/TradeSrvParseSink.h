#pragma once
// What the answer parser calls back per row and per detail row ("Detail/Subrow") of an answer,
// and the answer table that says which attributes it reads. The request classes answer the
// callbacks; an answer of 0 drops the row (or detail), any other goes on.

namespace pugi {
class xml_node;
}

class CTradeSrvAnswerParser;

// One entry of an answer table; a table ends with an entry whose name is null or empty.
struct TradeSrvAnswerEntry {
  const char* pszName;  // attribute name, at most 255 characters
  int nOptional;        // non-zero: a missing attribute gives an empty value
  int nColumn;          // output column F, or -1
  int nSlot;            // work slot when the column is -1, or -1 (value not kept)
};

class ITradeSrvParseSink {
 public:
  virtual int OnRowBegin(const pugi::xml_node& row, int kind, int rowIndex,
                         CTradeSrvAnswerParser* parser) = 0;
  // A required attribute is missing: non-zero keeps reading the row with an empty value.
  virtual int OnRowAttributeMissing(const pugi::xml_node& row, const TradeSrvAnswerEntry& entry,
                                    int kind, int rowIndex, CTradeSrvAnswerParser* parser) = 0;
  virtual int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
                       CTradeSrvAnswerParser* parser) = 0;
  virtual int OnSubrowBegin(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                            CTradeSrvAnswerParser* parser) = 0;
  virtual int OnSubrowAttributeMissing(const pugi::xml_node& subrow,
                                       const TradeSrvAnswerEntry& entry, int kind, int rowIndex,
                                       int detailIndex, CTradeSrvAnswerParser* parser) = 0;
  virtual int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                          CTradeSrvAnswerParser* parser) = 0;

 protected:
  ~ITradeSrvParseSink() = default;
};

#pragma once
// The table-driven reader of the broker's answers. Rows sit under "/Result/Data" as "Row"
// elements; a request class gives a table of the attributes it wants and where each value goes
// (an output column F or a work slot), and the parser walks the rows, calls the class back per
// row and per detail row ("Detail/Subrow"), and with its output switch on writes the rows at once
// as the records text ("<Records><Record F0='x'  />...</Records>") or the summary text
// ("<Summary F0='x'  />") that the class hands to the result builder.
//
// One parser serves one answer of one request; it keeps the nodes only while it reads.

#include <cstdarg>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvBuffer.h"
#include "tsRuvo/TradeSrvParseSink.h"
#include "tsRuvo/TradeSrvRowCompare.h"
#include "win/Types.h"

class CTradeSrvResult;

class CTradeSrvAnswerParser {
 public:
  enum : int { ModeNone = 0, ModeRecords = 1, ModeSummary = 2 };

  explicit CTradeSrvAnswerParser(int output);
  CTradeSrvAnswerParser(const CTradeSrvAnswerParser&) = delete;
  CTradeSrvAnswerParser& operator=(const CTradeSrvAnswerParser&) = delete;

  // Reads the rows of "/Result/Data" of the node's document (the document or any node of it).
  // 0 without a document or a table; 1 when there is no data element; else what ReadRows says.
  int SelectResultData(const pugi::xml_node& answer, const TradeSrvAnswerEntry* table,
                       ITradeSrvParseSink* handler, int mode,
                       const TradeSrvAnswerEntry* detailTable = nullptr, int context = 0);
  // Reads the "Row" children of the data node. Mode 0 reads nothing, 1 records, 2 the summary
  // (only an answer of exactly one row); any other mode answers 0.
  int ReadRows(const pugi::xml_node& data, const TradeSrvAnswerEntry* table,
               ITradeSrvParseSink* handler, int context, int mode,
               const TradeSrvAnswerEntry* detailTable = nullptr);

  void SetResultBuilder(CTradeSrvResult* result) { m_pResult = result; }
  CTradeSrvResult* GetResultBuilder() const { return m_pResult; }
  // direction 1 ascending, -1 descending, any other leaves the document order.
  void SetSort(ITradeSrvRowCompare* compare, int sort, int direction);
  // The records or summary text written so far.
  const char* GetOutputText() { return m_output.Text(); }

  // The row being read: its output fields and work values, and the detail row's. A get outside
  // its list answers an empty text; a set grows the list (and writes the field to the row's text
  // with the output switch on).
  void SetRecordField(int column, const std::string& value);
  std::string GetRecordField(int column) const;
  std::string GetWorkValue(int slot) const;
  void SetDetailField(int column, const std::string& value);
  std::string GetDetailField(int column) const;
  std::string GetDetailWorkValue(int slot) const;
  // Formats into 2048 characters and writes to the connector's general log.
  void Log(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Appends all output fields of the row to the list.
  void AppendRecordFields(std::vector<std::string>& list) const;

 private:
  int ReadRecords(const std::vector<pugi::xml_node>& rows, const TradeSrvAnswerEntry* table,
                  ITradeSrvParseSink* handler, int context, const TradeSrvAnswerEntry* detailTable);
  int ReadSummary(const std::vector<pugi::xml_node>& rows, const TradeSrvAnswerEntry* table,
                  ITradeSrvParseSink* handler, int context);
  int ReadRow(const pugi::xml_node& row, int context, int index, const TradeSrvAnswerEntry* table,
              ITradeSrvParseSink* handler, const TradeSrvAnswerEntry* detailTable);
  int ReadDetails(const pugi::xml_node& row, int context, int index,
                  const TradeSrvAnswerEntry* detailTable, ITradeSrvParseSink* handler);
  int ReadDetail(const pugi::xml_node& subrow, int context, int index, int detailIndex,
                 const TradeSrvAnswerEntry* detailTable, ITradeSrvParseSink* handler);

  int m_nOutput;
  std::vector<std::string> m_work;
  std::vector<std::string> m_fields;
  std::vector<std::string> m_detailWork;
  std::vector<std::string> m_detailFields;
  CTradeSrvBuffer m_output{1024, 1024};
  CTradeSrvBuffer m_recordText{1024, 1024};
  CTradeSrvBuffer m_detailText{1024, 1024};
  CTradeSrvResult* m_pResult = nullptr;
  int m_nSort = 0;
  int m_nDirection = -1;
  ITradeSrvRowCompare* m_pCompare = nullptr;
  BOOL m_bHasDetails = FALSE;
};

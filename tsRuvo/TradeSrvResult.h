#pragma once
// The uniform result of one command: whatever pages a command posts, the caller receives one
// XML text of one shape. The request classes fill the builder while the command runs (code,
// error, server time, summary fields, records with details, order blocks, ready-made fragments);
// WriteXml writes it at the end. With a result record attached, the builder also fills that.
//
// Code 0 is success, 100 asks the caller to run the request in the request parameters, any other
// code is an error (the server's or a client code). The written text declares Big5 and is
// written in Big5: texts held here are UTF-8 and are encoded once, as the text leaves WriteXml.

#include <string>
#include <vector>

#include "win/Types.h"

class CTradeSrvResultRecord;
struct CTradeSrvRecordGroup;

class CTradeSrvResult {
 public:
  using Fields = std::vector<std::string>;

  CTradeSrvResult() = default;
  CTradeSrvResult(const CTradeSrvResult&) = delete;
  CTradeSrvResult& operator=(const CTradeSrvResult&) = delete;

  // The builder writes into this record from now on (the caller keeps it; may be null).
  void AttachResultRecord(CTradeSrvResultRecord* record);
  CTradeSrvResultRecord* GetResultRecord() const { return m_pRecord; }

  void SetError(int code, int clientError);
  void SetErrCode(int code);                     // the number in decimal
  void SetErrCodeText(const std::string& text);  // kept XML-escaped
  void SetDesc(const std::string& text);         // kept XML-escaped
  void SetServerTime(const std::string& text);   // kept as given, escaped when written
  void SetTexts(const std::string& a, const std::string& b);
  void SetSummaryFields(const Fields& fields);
  void AddRecord(const Fields& fields);
  // Appends a detail record to the last record (nothing without records).
  void AddDetail(const Fields& fields);
  // Written as they stand in place of the element the builder would make, when not empty.
  void SetRawInfo(const std::string& text) { m_strRawInfo = text; }
  void SetRawRecords(const std::string& text) { m_strRawRecords = text; }
  void SetRawSummary(const std::string& text) { m_strRawSummary = text; }
  // Appends an empty order block (id and market escaped when written); 1, or 0 when it cannot be
  // made.
  int AddOrderBlock(const std::string& id, const std::string& market);
  // The record list of the last block (the caller appends to it); null without blocks.
  std::vector<Fields>* GetLastOrderBlockRecords();
  int GetOrderBlockIndex() const { return m_nOrderBlock; }
  void SetOrderBlockIndex(int index) { m_nOrderBlock = index; }
  // Appends an empty group to the attached record's group list; 1, or 0 (no record attached).
  int AddGroup();
  // The group of that index; -1 or an index past the end gives the last group; null for none.
  CTradeSrvRecordGroup* GetGroup(int index) const;
  // SetError(code, 0) and the request parameters (for code 100: command, subcommand, then the
  // parameters, escaped when written).
  void SetRequest(int code, const Fields& params);

  int GetCode() const { return m_nCode; }
  int GetClientError() const { return m_nClientError; }
  const std::string& GetErrCodeText() const { return m_strErrCode; }
  const std::string& GetDesc() const { return m_strDesc; }
  const std::string& GetServerTime() const { return m_strServerTime; }

  // Code, client-error flag, error code text, description and server time back to their start,
  // summary fields, records and order blocks released; raw fragments, the two further texts and
  // the request parameters are kept.
  void Reset();

  // The uniform result text (Big5 bytes).
  void WriteXml(std::string& out) const;
  // The same text before it is encoded to Big5 (UTF-8).
  std::string WriteXmlText() const;
  // 1 for code 0, 2 for code 100, 0 for any other code.
  int GetStatus() const;

 private:
  struct Record {
    Fields fields;
    std::vector<Fields> details;
  };
  struct OrderBlock {
    std::string id;
    std::string market;
    std::vector<Fields> records;
  };

  void WriteData(std::string& out) const;
  void WriteRequest(std::string& out) const;

  int m_nCode = 0;
  std::string m_strErrCode;
  std::string m_strDesc;
  std::string m_strServerTime;
  int m_nClientError = 0;
  std::string m_strText1;
  std::string m_strText2;
  Fields m_summary;
  std::vector<Record> m_records;
  Fields m_requestParams;
  std::string m_strRawInfo;
  std::string m_strRawRecords;
  std::string m_strRawSummary;
  std::vector<OrderBlock> m_blocks;
  int m_nOrderBlock = -1;
  CTradeSrvResultRecord* m_pRecord = nullptr;
};

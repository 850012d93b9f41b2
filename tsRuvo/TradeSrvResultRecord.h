#pragma once
// The caller's typed result of one command (the caller makes it and attaches it to the result
// builder): the result's code and texts as the builder writes them, and the typed records the
// request classes append. The record owns every record in its record list and in its groups and
// frees them with itself; the key map only points at records of the record list.

#include <string>
#include <unordered_map>
#include <vector>

class CTradeSrvRecordBase;

// A group of typed records of a multi-group command: two texts (id and market) and its records.
struct CTradeSrvRecordGroup {
  std::string m_strText1;
  std::string m_strText2;
  std::vector<CTradeSrvRecordBase*> m_records;
};

class CTradeSrvResultRecord {
 public:
  CTradeSrvResultRecord() = default;
  ~CTradeSrvResultRecord();
  CTradeSrvResultRecord(const CTradeSrvResultRecord&) = delete;
  CTradeSrvResultRecord& operator=(const CTradeSrvResultRecord&) = delete;

  std::string m_strCode;         // 1: result code in decimal
  std::string m_strErrCode;      // 2
  std::string m_strDesc;         // 3
  std::string m_strServerTime;   // 4
  std::string m_strClientError;  // 5: client-error flag in decimal
  // 6: one typed record per answer row, in the order of creation (owned).
  std::vector<CTradeSrvRecordBase*> m_records;
  // 7: groups of the multi-group commands (owned).
  std::vector<CTradeSrvRecordGroup*> m_groups;
  // 8: the latest update stamp that the pages keep: yyyymmdd and hhmmss[.fff].
  int m_nLastDate = 0;
  double m_dLastTime = 0.0;
  // 9: key text to a record of the record list.
  std::unordered_map<std::string, CTradeSrvRecordBase*> m_keys;
  // 10: the two further texts of the builder.
  std::string m_strText1;
  std::string m_strText2;

  // Takes the record over and appends it to the record list.
  void AddRecord(CTradeSrvRecordBase* record);
  // Puts every key of the record into the key map (a later record replaces an earlier one).
  void AddKeys(CTradeSrvRecordBase* record);
  // Raises the latest update stamp to (date, time) when the stamp is earlier.
  void RaiseLastUpdate(int date, double time);
};

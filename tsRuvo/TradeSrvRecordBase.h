#pragma once
// The base of the typed records that a command hands its caller in the result record (orders,
// I-orders, matches, positions). Every field is a text, numbered from 1 in the order of the
// record's table; Field(n) reaches field n, the named constants of each class give the numbers.
// The caller owns the records it receives and frees them through the virtual destructor.

#include <string>
#include <vector>

class CTradeSrvRecordBase {
 public:
  enum : int {
    AID = 1,      // the account
    ErrCode = 2,  // error code of the order's row
    ErrMsg = 3,   // error message of the order's row
    Kind = 4,     // "0" order, "1" match, "2" position, where the page sets it
  };

  CTradeSrvRecordBase() : CTradeSrvRecordBase(4) {}
  virtual ~CTradeSrvRecordBase() = default;
  CTradeSrvRecordBase(const CTradeSrvRecordBase&) = delete;
  CTradeSrvRecordBase& operator=(const CTradeSrvRecordBase&) = delete;

  virtual int GetCreateDate() const { return 0; }
  virtual int GetCreateTime() const { return 0; }
  virtual int GetUpdateDate() const { return 0; }
  virtual int GetUpdateTime() const { return 0; }
  virtual double GetCreateTimeValue() const { return GetCreateTime(); }
  virtual double GetUpdateTimeValue() const { return GetUpdateTime(); }
  // 1 for order and match records.
  virtual int GetRecordFlag() const { return 0; }
  // Empties the list and appends the record's keys; whether it appended any.
  virtual int GetKeys(std::vector<std::string>& keys) const { return 0; }

  // Field n (1 to GetFieldCount()); a number outside gives a scratch text that belongs to no
  // field.
  std::string& Field(int n);
  const std::string& Field(int n) const;
  int GetFieldCount() const { return static_cast<int>(m_fields.size()) - 1; }

  // Leading decimal digits of a text as an integer (0 for none); leading decimal number as a
  // floating value (0.0 for none).
  static int IntOf(const std::string& text);
  static double NumberOf(const std::string& text);

 protected:
  explicit CTradeSrvRecordBase(int fieldCount) : m_fields(fieldCount + 1) {}

 private:
  std::vector<std::string> m_fields;  // [0] unused
  mutable std::string m_scratch;
};

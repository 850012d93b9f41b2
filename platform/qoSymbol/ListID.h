#pragma once
// The id of a symbol list: its list type and its id text, with the name and the symbol ids the
// list manager gave it. Its text form is the type digit, a comma and the id text ("1,MyList").

#include <string>

#include "win/Types.h"

class CQOSymbolListMgr;

// List types.
enum {
  LIST_TYPE_DEFAULT = 0,  // the default user list
  LIST_TYPE_USER = 1,     // a user list
  LIST_TYPE_GROUP = 2,    // a group: group name and sub-group name joined by a comma
  LIST_TYPE_SPECIAL = 3,  // a special (ranking) list
  LIST_TYPE_ALL = 4,      // all symbols of the manager
  LIST_TYPE_IDS = 5,      // an explicit comma-separated id list
  LIST_TYPE_TRADE = 6,    // a trading account's list
};

class CListID {
 public:
  CListID();
  CListID(int type, const std::string& id);
  CListID(const CListID&) = default;
  CListID& operator=(const CListID&) = default;
  virtual ~CListID();

  // The type and the id text come first among the virtual operations: callers that only know the
  // object by pointer read them.
  virtual int GetType() const;
  virtual const std::string& GetID() const;

  // Sets type and id. A non-zero flag also drops the name and symbols read for the previous id.
  void SetData(int type, const std::string& id, int flag);
  // Parses "type,id" (one digit 0..9, a comma, the id, which may be empty). FALSE leaves the
  // object unchanged.
  BOOL FromString(const std::string& text);
  // As FromString; a text without the "type," head is taken as the id of a user list.
  BOOL FromStringForList(const std::string& text);
  // "type,id".
  std::string GetText() const;

  const std::string& GetName() const { return m_strName; }
  // The member symbols as one comma-separated text (empty when not bound).
  const std::string& GetSymbolList() const { return m_strSymbols; }
  void SetNameAndList(const std::string& name, const std::string& symbols);
  // Fills name and symbols from the manager by list type. FALSE without a manager or when the
  // manager does not know the list (name and symbols are then left as they were).
  BOOL SetNameAndList(CQOSymbolListMgr* pMgr);

  // True when both ids lie in the same group: user lists (types 0 and 1) form one group, groups
  // and special lists (types 2 and 3) are grouped by the group name before the comma, and the
  // remaining types by type.
  BOOL IsEqualGroup(const CListID& other) const;
  // The group name of a type 2 or 3 id: its text up to the first comma.
  std::string GetGroupPart() const;

  bool IsEmpty() const { return m_strID.empty(); }
  // Type and id decide equality; name and symbols are derived.
  bool operator==(const CListID& other) const;
  bool operator!=(const CListID& other) const { return !(*this == other); }

 private:
  int m_nType = LIST_TYPE_DEFAULT;
  std::string m_strID;
  std::string m_strName;
  std::string m_strSymbols;
};

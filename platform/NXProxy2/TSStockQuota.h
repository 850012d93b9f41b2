#pragma once
// The stock account's quota and warning-stock lists: the margin and short-sale quotas per symbol
// ("eQuota.aspx"), the warned symbols ("eCaveator.aspx") and their groups
// ("eCaveatorGroup.aspx"). Shared by the proxy and the program's pages, which read the items in
// place by their byte offsets. Records keep their byte layout (packed, fixed-width fields);
// texts are zero-terminated UTF-8 cut to fit.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSObject.h"

// Request kinds (ITSObject::Execute).
enum NXP_STOCK_QUOTA_KIND : int {
  NXP_REQ_QUOTA = 96,           // NXP_QUOTA_INFO; ITSResultQuota
  NXP_REQ_CAVEATOR = 97,        // NXP_CAVEATOR_INFO; ITSResultCaveator
  NXP_REQ_CAVEATOR_GROUP = 98,  // no record (one byte); ITSResultCaveatorGroup
};

// Typed result kinds (ITSResult::GetTypedResult): the request kind's number.
enum NXP_STOCK_QUOTA_RESULT_KIND : int {
  NXP_RESULT_QUOTA = 96,
  NXP_RESULT_CAVEATOR = 97,
  NXP_RESULT_CAVEATOR_GROUP = 98,
};

// The value text of a quota that the broker does not tell.
constexpr const char* NXP_QUOTA_UNTOLD = "999999";

#pragma pack(push, 1)

// The quota query: the code of one symbol (no exchange suffix), empty for every symbol.
struct NXP_QUOTA_INFO {
  char szCode[20];
  int32_t nReserved;
};

// The warning-stock query: one symbol as the user chose it, empty for every symbol.
struct NXP_CAVEATOR_INFO {
  int32_t nReserved1;
  char szSymbol[20];
  int32_t nReserved2;
};

// One symbol's quotas: values 1 and 3 are the margin and short-sale quotas (NXP_QUOTA_UNTOLD
// when not told), 2 and 4 what is used of them; a stop flag replaces its quota by a notice.
struct NXP_QUOTA_ITEM {
  char szSymbol[20];    // 0: code, possibly with "." and the exchange
  char szName[65];      // 20
  char szValue1[256];   // 85: whole number as text
  char szValue2[256];   // 341
  char szValue3[256];   // 597
  char szValue4[256];   // 853
  char szReserved[11];  // 1109
  char cFlag1;          // 1120: margin purchase stopped
  char cFlag3;          // 1121: short sale stopped
  char szReserved2[2];
};

// One warned symbol.
struct NXP_CAVEATOR_ITEM {
  int32_t nReserved;
  char szSymbol[20];    // 4
  char szName[340];     // 24
  char szMessage[512];  // 364: the warning text
  int32_t nKind;        // 876: 1 or 2
  char szReserved[8];   // 880
  char cCode;           // 888: the broker's one-character code
  char szReserved2[7];  // 889
  double dAmount;       // 896
  char szGroup[3];      // 904: the group's code
  char szReserved3[5];
};

// One warning group.
struct NXP_CAVEATOR_GROUP_ITEM {
  char szGroup[3];  // 0
  char szName[61];  // 3
};

#pragma pack(pop)

static_assert(sizeof(NXP_QUOTA_INFO) == 24);
static_assert(sizeof(NXP_CAVEATOR_INFO) == 28);
static_assert(offsetof(NXP_QUOTA_ITEM, szValue1) == 85);
static_assert(offsetof(NXP_QUOTA_ITEM, szValue2) == 341);
static_assert(offsetof(NXP_QUOTA_ITEM, szValue3) == 597);
static_assert(offsetof(NXP_QUOTA_ITEM, szValue4) == 853);
static_assert(offsetof(NXP_QUOTA_ITEM, cFlag1) == 1120);
static_assert(offsetof(NXP_QUOTA_ITEM, cFlag3) == 1121);
static_assert(offsetof(NXP_CAVEATOR_ITEM, szMessage) == 364);
static_assert(offsetof(NXP_CAVEATOR_ITEM, nKind) == 876);
static_assert(offsetof(NXP_CAVEATOR_ITEM, cCode) == 888);
static_assert(offsetof(NXP_CAVEATOR_ITEM, dAmount) == 896);
static_assert(offsetof(NXP_CAVEATOR_ITEM, szGroup) == 904);

// The lists: the count, then the item at a position (null outside). The items live as long as
// the list.
class ITSResultQuota : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_QUOTA_ITEM* GetAt(int index) = 0;
};

class ITSResultCaveator : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_CAVEATOR_ITEM* GetAt(int index) = 0;
};

class ITSResultCaveatorGroup : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_CAVEATOR_GROUP_ITEM* GetAt(int index) = 0;
};

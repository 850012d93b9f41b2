#pragma once
// The records of the order-detail and match answers the edition's order-detail dialog shows:
// stock and futures and options, today's and from history, laid out byte by byte as the
// trading proxy hands them (dates yyyymmdd and times hhmmss as COrderUtil::ConvertTime takes
// them, texts zero-terminated within their arrays, prices 64-bit floats). Readers take a text
// only up to its array's end (DetailRecText), so a record without its terminator reads no
// further.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The proxy's trade types these records name (NXP_TTType).
inline constexpr int NXP_TT_NORMAL = 0;
inline constexpr int NXP_TT_ODD = 1;    // odd lots, counted in shares
inline constexpr int NXP_TT_FIXED = 2;  // fixed-price trading after the close
inline constexpr int NXP_TT_FUT_SPREAD = 7;
inline constexpr int NXP_TT_OPT_SPREAD = 10;

template <std::size_t N>
std::string DetailRecText(const char (&text)[N]) {
  const void* end = std::memchr(text, 0, N);
  return std::string(text, end ? static_cast<const char*>(end) - text : N);
}

#pragma pack(push, 1)

// What an order-detail record tells of the order itself besides its symbol, side and quantity:
// its two numbers, when it was made and last changed, its source code and name, its flags and
// price type. The dialog builds its summary row from it.
struct NXP_DETAIL_ORDER_PART {
  char szOrderNo1[32];    // the number before the broker gave one
  char szOrderNo2[32];    // the broker's number
  char cCode;             // the order's source code
  char szText[35];        // the order's source name
  int32_t nFlags;         // the model's order flags
  int32_t nDate, nTime;   // yyyymmdd, hhmmss
  int32_t nDate2, nTime2; // its last change
  int32_t nPriceType;
};
static_assert(sizeof(NXP_DETAIL_ORDER_PART) == 0x7c);

// A stock order-detail record (ITSResultQueryOrderDetail).
struct NXP_QUERYORDERDETAIL_RECORD {
  char reserved0[4];
  int32_t nTradeType;  // 0x4
  char szSymbol[88];   // 0x8
  int32_t nSide;       // 0x60
  char reserved1[20];
  int32_t nQty;  // 0x78
  char reserved2[36];
  int32_t nQty9;  // 0xa0
  char reserved3[28];
  int32_t nAccepted;    // 0xc0
  char szMessage[256];  // 0xc4
  NXP_DETAIL_ORDER_PART order;  // 0x1c4: the order the step belongs to
  char reserved5[400];
  int32_t nStatus;  // 0x3d0
  int32_t nDate;        // 0x3d4
  int32_t nTime;        // 0x3d8
  int32_t nReduceQty;   // 0x3dc
  char reserved4[8];
  double dPrice;          // 0x3e8
  int32_t nMatchQty;      // 0x3f0
  char cSource;           // 0x3f4
  char szSourceName[35];  // 0x3f5
  int32_t nUpdateDate;    // 0x418
  int32_t nUpdateTime;    // 0x41c
};

// A stock order-detail record from history (ITSResultQueryHisOrderDetail).
struct NXP_QUERYHISORDERDETAIL_RECORD {
  char reserved0[92];
  int32_t nTradeType;  // 0x5c
  char reserved1[4];
  int32_t nSide;      // 0x64
  char szSymbol[88];  // 0x68
  int32_t nQty;       // 0xc0
  char reserved2[48];
  int32_t nQty9;  // 0xf4
  char reserved3[312];
  char szMessage[256];  // 0x230
  int32_t nAccepted;    // 0x330
  char reserved4[76];
  int32_t nStatus;     // 0x380
  int32_t nDate;       // 0x384
  int32_t nTime;       // 0x388
  int32_t nReduceQty;  // 0x38c
  char reserved5[8];
  double dPrice;          // 0x398
  int32_t nMatchQty;      // 0x3a0
  char cSource;           // 0x3a4
  char szSourceName[35];  // 0x3a5
  int32_t nUpdateDate;    // 0x3c8
  int32_t nUpdateTime;    // 0x3cc
};

// A stock match of an order (ITSResultQueryMatch).
struct NXP_QUERYMATCHDETAIL_RECORD {
  char reserved0[4];
  int32_t nTradeType;  // 0x4
  char szSymbol[88];   // 0x8
  int32_t nSide;       // 0x60
  char reserved1[4];
  double dPrice;  // 0x68
  int32_t nQty;   // 0x70
  char reserved2[44];
  int32_t nDate;  // 0xa0
  int32_t nTime;  // 0xa4
  char reserved3[36];
  char szSourceName[32];  // 0xcc
  char cSource;           // 0xec
  char reserved4[3];
};

// A stock match from history (ITSResultHisMatch2).
struct NXP_HISMATCH2_RECORD {
  int32_t nDate;       // 0x0
  int32_t nTradeType;  // 0x4
  char szSymbol[20];   // 0x8
  int32_t nSide;       // 0x1c
  char reserved0[8];
  double dPrice;  // 0x28
  int32_t nQty;   // 0x30
  char reserved1[12];
  int32_t nTime;  // 0x40
  char reserved2[16];
  char szSourceName[32];  // 0x54
  char cSource;           // 0x74
  char reserved3[3];
};

// A futures and options order-detail record (ITSResultTFXQueryOrderDetail).
struct NXP_TFX_QUERYORDERDETAIL_RECORD {
  char reserved0[4];
  int32_t nTradeType;     // 0x4
  char szSymbol[20];      // 0x8
  char szSymbolText[68];  // 0x1c
  int32_t nSide;          // 0x60
  char reserved1[12];
  int32_t nQty;  // 0x70
  char reserved2[8];
  char szSymbol2[20];      // 0x7c
  char szSymbolText2[68];  // 0x90
  int32_t nSide2;          // 0xd4
  char reserved3[68];
  int32_t nQty9;  // 0x11c
  char reserved4[12];
  int32_t nAccepted;    // 0x12c
  char szMessage[256];  // 0x130
  NXP_DETAIL_ORDER_PART order;  // 0x230: the order the step belongs to
  char reserved8[324];
  int32_t nStatus;  // 0x3f0
  int32_t nDate;        // 0x3f4
  int32_t nTime;        // 0x3f8
  int32_t nReduceQty;   // 0x3fc
  char reserved5[8];
  double dPrice;      // 0x408
  int32_t nMatchQty;  // 0x410
  char reserved6[4];
  double dPrice2;      // 0x418
  int32_t nMatchQty2;  // 0x420
  char reserved7[6];
  char cSource;           // 0x42a
  char szSourceName[37];  // 0x42b
};

// A futures and options match (ITSResultTFXQueryMatch).
struct NXP_TFX_QUERYMATCHDETAIL_RECORD {
  int32_t nDate;          // 0x0
  int32_t nTradeType;     // 0x4
  char szSymbol[20];      // 0x8
  char szSymbolText[68];  // 0x1c
  int32_t nSide;          // 0x60
  char reserved0[4];
  double dPrice;  // 0x68
  int32_t nQty;   // 0x70
  char reserved1[8];
  char szSymbol2[20];      // 0x7c
  char szSymbolText2[68];  // 0x90
  int32_t nSide2;          // 0xd4
  double dPrice2;          // 0xd8
  int32_t nQty2;           // 0xe0
  char reserved2[32];
  int32_t nTime;  // 0x104
  char reserved3[126];
  char szSourceName[32];  // 0x186
  char cSource;           // 0x1a6
  char reserved4[1];
};

// A futures and options order-detail record from history (ITSResultTFXQueryHisOrderDetail).
struct NXP_TFX_QUERYHISORDERDETAIL_RECORD {
  char reserved0[68];
  int32_t nTradeType;       // 0x44
  char szSymbol[20];        // 0x48
  char szSymbolText[132];   // 0x5c
  int32_t nSide;            // 0xe0
  char szSymbol2[20];       // 0xe4
  char szSymbolText2[132];  // 0xf8
  int32_t nSide2;           // 0x17c
  char reserved1[32];
  int32_t nQty;  // 0x1a0
  char reserved2[300];
  int32_t nAccepted;    // 0x2d0
  char szMessage[324];  // 0x2d4
  int32_t nStatus;      // 0x418
  int32_t nDate;        // 0x41c
  int32_t nTime;        // 0x420
  int32_t nReduceQty;   // 0x424
  int32_t nRemainQty;   // 0x428
  char reserved3[4];
  double dPrice;      // 0x430
  int32_t nMatchQty;  // 0x438
  char reserved4[4];
  double dPrice2;  // 0x440
  char reserved5[10];
  char cSource;           // 0x452
  char szSourceName[37];  // 0x453
};

// A futures and options match from history (ITSResultTFXHisMatch).
struct NXP_TFX_HISMATCH_RECORD {
  int32_t nDate;           // 0x0
  int32_t nTradeType;      // 0x4
  char szSymbol[20];       // 0x8
  char szSymbolText[132];  // 0x1c
  int32_t nSide;           // 0xa0
  char reserved0[4];
  double dPrice;            // 0xa8
  int32_t nQty;             // 0xb0
  char szSymbol2[20];       // 0xb4
  char szSymbolText2[132];  // 0xc8
  int32_t nSide2;           // 0x14c
  double dPrice2;           // 0x150
  int32_t nQty2;            // 0x158
  char reserved1[20];
  int32_t nTime;  // 0x170
  char reserved2[70];
  char szSourceName[32];  // 0x1ba
  char cSource;           // 0x1da
  char reserved3[5];
};

#pragma pack(pop)

static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nTradeType) == 0x4);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, szSymbol) == 0x8);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nSide) == 0x60);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nQty) == 0x78);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nQty9) == 0xa0);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nAccepted) == 0xc0);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, szMessage) == 0xc4);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, order) == 0x1c4);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nStatus) == 0x3d0);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nDate) == 0x3d4);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nTime) == 0x3d8);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nReduceQty) == 0x3dc);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, dPrice) == 0x3e8);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nMatchQty) == 0x3f0);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, cSource) == 0x3f4);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, szSourceName) == 0x3f5);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nUpdateDate) == 0x418);
static_assert(offsetof(NXP_QUERYORDERDETAIL_RECORD, nUpdateTime) == 0x41c);
static_assert(sizeof(NXP_QUERYORDERDETAIL_RECORD) == 0x420);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nTradeType) == 0x5c);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nSide) == 0x64);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, szSymbol) == 0x68);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nQty) == 0xc0);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nQty9) == 0xf4);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, szMessage) == 0x230);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nAccepted) == 0x330);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nStatus) == 0x380);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nDate) == 0x384);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nTime) == 0x388);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nReduceQty) == 0x38c);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, dPrice) == 0x398);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nMatchQty) == 0x3a0);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, cSource) == 0x3a4);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, szSourceName) == 0x3a5);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nUpdateDate) == 0x3c8);
static_assert(offsetof(NXP_QUERYHISORDERDETAIL_RECORD, nUpdateTime) == 0x3cc);
static_assert(sizeof(NXP_QUERYHISORDERDETAIL_RECORD) == 0x3d0);
static_assert(offsetof(NXP_QUERYMATCHDETAIL_RECORD, nTradeType) == 0x4);
static_assert(offsetof(NXP_QUERYMATCHDETAIL_RECORD, szSymbol) == 0x8);
static_assert(offsetof(NXP_QUERYMATCHDETAIL_RECORD, nSide) == 0x60);
static_assert(offsetof(NXP_QUERYMATCHDETAIL_RECORD, dPrice) == 0x68);
static_assert(offsetof(NXP_QUERYMATCHDETAIL_RECORD, nQty) == 0x70);
static_assert(offsetof(NXP_QUERYMATCHDETAIL_RECORD, nDate) == 0xa0);
static_assert(offsetof(NXP_QUERYMATCHDETAIL_RECORD, nTime) == 0xa4);
static_assert(offsetof(NXP_QUERYMATCHDETAIL_RECORD, szSourceName) == 0xcc);
static_assert(offsetof(NXP_QUERYMATCHDETAIL_RECORD, cSource) == 0xec);
static_assert(sizeof(NXP_QUERYMATCHDETAIL_RECORD) == 0xf0);
static_assert(offsetof(NXP_HISMATCH2_RECORD, nDate) == 0x0);
static_assert(offsetof(NXP_HISMATCH2_RECORD, nTradeType) == 0x4);
static_assert(offsetof(NXP_HISMATCH2_RECORD, szSymbol) == 0x8);
static_assert(offsetof(NXP_HISMATCH2_RECORD, nSide) == 0x1c);
static_assert(offsetof(NXP_HISMATCH2_RECORD, dPrice) == 0x28);
static_assert(offsetof(NXP_HISMATCH2_RECORD, nQty) == 0x30);
static_assert(offsetof(NXP_HISMATCH2_RECORD, nTime) == 0x40);
static_assert(offsetof(NXP_HISMATCH2_RECORD, szSourceName) == 0x54);
static_assert(offsetof(NXP_HISMATCH2_RECORD, cSource) == 0x74);
static_assert(sizeof(NXP_HISMATCH2_RECORD) == 0x78);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nTradeType) == 0x4);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, szSymbol) == 0x8);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, szSymbolText) == 0x1c);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nSide) == 0x60);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nQty) == 0x70);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, szSymbol2) == 0x7c);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, szSymbolText2) == 0x90);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nSide2) == 0xd4);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nQty9) == 0x11c);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nAccepted) == 0x12c);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, szMessage) == 0x130);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, order) == 0x230);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nStatus) == 0x3f0);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nDate) == 0x3f4);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nTime) == 0x3f8);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nReduceQty) == 0x3fc);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, dPrice) == 0x408);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nMatchQty) == 0x410);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, dPrice2) == 0x418);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, nMatchQty2) == 0x420);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, cSource) == 0x42a);
static_assert(offsetof(NXP_TFX_QUERYORDERDETAIL_RECORD, szSourceName) == 0x42b);
static_assert(sizeof(NXP_TFX_QUERYORDERDETAIL_RECORD) == 0x450);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, nDate) == 0x0);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, nTradeType) == 0x4);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, szSymbol) == 0x8);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, szSymbolText) == 0x1c);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, nSide) == 0x60);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, dPrice) == 0x68);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, nQty) == 0x70);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, szSymbol2) == 0x7c);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, szSymbolText2) == 0x90);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, nSide2) == 0xd4);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, dPrice2) == 0xd8);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, nQty2) == 0xe0);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, nTime) == 0x104);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, szSourceName) == 0x186);
static_assert(offsetof(NXP_TFX_QUERYMATCHDETAIL_RECORD, cSource) == 0x1a6);
static_assert(sizeof(NXP_TFX_QUERYMATCHDETAIL_RECORD) == 0x1a8);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nTradeType) == 0x44);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, szSymbol) == 0x48);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, szSymbolText) == 0x5c);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nSide) == 0xe0);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, szSymbol2) == 0xe4);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, szSymbolText2) == 0xf8);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nSide2) == 0x17c);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nQty) == 0x1a0);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nAccepted) == 0x2d0);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, szMessage) == 0x2d4);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nStatus) == 0x418);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nDate) == 0x41c);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nTime) == 0x420);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nReduceQty) == 0x424);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nRemainQty) == 0x428);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, dPrice) == 0x430);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, nMatchQty) == 0x438);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, dPrice2) == 0x440);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, cSource) == 0x452);
static_assert(offsetof(NXP_TFX_QUERYHISORDERDETAIL_RECORD, szSourceName) == 0x453);
static_assert(sizeof(NXP_TFX_QUERYHISORDERDETAIL_RECORD) == 0x478);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, nDate) == 0x0);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, nTradeType) == 0x4);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, szSymbol) == 0x8);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, szSymbolText) == 0x1c);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, nSide) == 0xa0);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, dPrice) == 0xa8);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, nQty) == 0xb0);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, szSymbol2) == 0xb4);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, szSymbolText2) == 0xc8);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, nSide2) == 0x14c);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, dPrice2) == 0x150);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, nQty2) == 0x158);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, nTime) == 0x170);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, szSourceName) == 0x1ba);
static_assert(offsetof(NXP_TFX_HISMATCH_RECORD, cSource) == 0x1da);
static_assert(sizeof(NXP_TFX_HISMATCH_RECORD) == 0x1e0);

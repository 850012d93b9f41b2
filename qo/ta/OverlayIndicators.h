#pragma once
// The indicators drawn over the price bars, in the price's units and on the price axis: moving
// averages (ids 3001-3006 share CTAInd3001), alligator, envelope, Bollinger bands,
// stop-and-reverse, pivot levels and Ichimoku lines. They keep no state besides the base's;
// each computes through its overlay formula and draws its lines itself. Classes register with
// the indicator factory from their .cpp.

#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

// Moving average: p1 period, p2 kind (0 simple, 1 exponential, 2 weighted), p3 price basis.
class CTAInd3001 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// Alligator: jaw, teeth and lips, smoothed median prices on fixed periods and shifts.
class CTAInd3007 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// Percentage envelope: p1 period, p2 / p3 upper / lower step in percent, p4 bands per side.
class CTAInd3008 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetShownLineCount() const override;
  int GetDrawKind() const override;
};

// Bollinger bands: p1 period, p2 / p3 widths in hundredths of a deviation, p4 bands per side.
class CTAInd3009 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetShownLineCount() const override;
  int GetDrawKind() const override;
};

// Parabolic stop-and-reverse, drawn as plus marks: p1 start factor x 100, p2 step x 100,
// p3 maximum factor x 10.
class CTAInd3010 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// Pivot levels from the previous bar: AH, NH, CDP, NL, AL.
class CTAInd3011 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetShownLineCount() const override;
  int GetDrawKind() const override;
};

// Ichimoku lines and cloud: p1 conversion period, p2 base period (also the shift of the lagging
// and leading lines), p3 second leading span period. Recalculated in full on new bars.
class CTAInd3012 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  int GetLookback() const override;
  int GetBackShift() const override;
  int GetForwardBars() const override;
  void Draw(const TADrawContext& ctx) override;
  bool IsValidValue(double value, int line) const override;
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetShownLineCount() const override;
  int GetDrawKind() const override;
};

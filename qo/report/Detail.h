#pragma once
// The caption and value panel of a confirmation dialog: a row of cells, each a caption above its
// value, widened equally to fill the panel. Created by class name.

#include <string>
#include <utility>
#include <vector>

#include "win/Wnd.h"

class CDetail : public CWnd {
  DECLARE_DYNCREATE(CDetail)

 public:
  CDetail() = default;
  // The four pairs of an offering's application: symbol, quantity, price, action.
  void SetValues(const std::string& symbol, const std::string& quantity, const std::string& price,
                 const std::string& action);
  const std::vector<std::pair<std::string, std::string>>& GetValues() const { return m_values; }

  // The pixels each cell gains beyond its text and margin (integer share of the room left).
  static int ExtraWidth(int contentWidth, const std::vector<int>& textWidths);

 protected:
  void OnPaint() override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

 private:
  std::vector<std::pair<std::string, std::string>> m_values;
};

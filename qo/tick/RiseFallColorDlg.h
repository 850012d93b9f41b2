#pragma once
// CRiseFallColorDlg (template 11060): the colours of rising and falling prices: red rising and
// green falling (1178), green rising and red falling (1179), or a pair of the user's own (1180),
// each picked from a drop-down colour palette (boxes 1290 and 1291). The main frame hands it the
// quote field names and the colour tables, opens it modally and on OK reads the two colours
// back as texts "RRGGBB".

#include <array>
#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CRiseFallColorDlg;

// A colour box of the dialog: one item, drawn as a swatch of the dialog's colour for the box.
class CRiseFallColorCombo : public CComboBox {
 public:
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return m_color; }
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct) override;

 private:
  COLORREF m_color = 0;
};

class CRiseFallColorDlg : public CDialog {
 public:
  static constexpr UINT IDD = 11060;
  enum : int {
    kRedRise = 1178,
    kGreenRise = 1179,
    kCustom = 1180,
    kRiseCombo = 1290,
    kFallCombo = 1291,
  };
  static constexpr COLORREF kRed = 255;
  static constexpr COLORREF kGreen = 65280;
  static constexpr COLORREF kBadColor = static_cast<COLORREF>(-1);

  // One quote field the frame hands in: its name and three values of its colour rule.
  struct FieldRecord {
    std::string name;
    int values[3] = {0, 0, 0};
  };
  struct ColorTable {
    std::vector<COLORREF> colors;
    COLORREF crDefault = 0;
  };

  explicit CRiseFallColorDlg(CWnd* pParent = nullptr);

  // Copies of the records; FALSE for none.
  BOOL SetFieldRecords(int nCount, const FieldRecord* pRecords);
  // One of the three colour tables (index 0 to 2); FALSE for a bad index or no colours.
  BOOL SetColorTable(int nIndex, int nCount, const COLORREF* pColors, COLORREF crDefault);
  // The custom pair read from two texts "RRGGBB", when both are given.
  void SetCustomColors(const std::string& rise, const std::string& fall);
  // The rising and falling colours as texts "RRGGBB".
  void GetColors(std::string* pRise, std::string* pFall) const;

  // "RRGGBB" of a colour; and back: kBadColor for a text under 6 characters, a character that
  // is no digit or upper-case A to F counting as 0.
  static std::string ColorToText(COLORREF color);
  static COLORREF TextToColor(const std::string& text);

  int GetMode() const { return m_nMode; }
  COLORREF GetRiseColor() const { return m_crRise; }
  COLORREF GetFallColor() const { return m_crFall; }
  COLORREF GetCustomRise() const { return m_crCustomRise; }
  COLORREF GetCustomFall() const { return m_crCustomFall; }
  int GetPopupCombo() const { return m_nPopupCombo; }
  const std::vector<FieldRecord>& GetFieldRecords() const { return m_fields; }
  const ColorTable& GetColorTable(int nIndex) const {
    return m_tables[static_cast<size_t>(nIndex)];
  }

  // Chooses one of the three modes as its button does.
  void ChooseMode(int nButton);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OpenPalette(int nComboId);
  void OnPaletteClosed(UINT nCode, COLORREF color);
  void ShowCustomColors();

  int m_nMode = 0;
  COLORREF m_crRise = kRed;
  COLORREF m_crFall = kGreen;
  COLORREF m_crCustomRise = kRed;
  COLORREF m_crCustomFall = kGreen;
  int m_nPopupCombo = -1;
  std::vector<FieldRecord> m_fields;
  std::array<ColorTable, 3> m_tables;

  CButton m_btnMode[3];
  CStatic m_labelRise;
  CStatic m_labelFall;
  CRiseFallColorCombo m_comboRise;
  CRiseFallColorCombo m_comboFall;
  CButton m_btnOK;
  CButton m_btnCancel;
};

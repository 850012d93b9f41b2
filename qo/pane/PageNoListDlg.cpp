#include "qo/pane/PageNoListDlg.h"

#include <cstdio>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/PageNoTable.h"
#include "qo/base/SharedUtil.h"
#include "qo/pane/PaneShared.h"
#include "qoUI/QOHtmlCtrl.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace {

using pane::shared::kDialogStyle;

constexpr char kCaption[] = "頁碼一覽";
constexpr char kPrintText[] = "列印";
constexpr char kCloseText[] = "關閉";
// Column heads: the number and the page name.
constexpr UINT kNumberHeadText = 44310;
constexpr UINT kNameHeadText = 44311;
// The function keys' texts: 38259 + key.
constexpr UINT kFunctionKeyTextBase = 38259;
constexpr UINT kPrintHeaderText = 47022;
constexpr UINT kPrintFooterText = 47023;
constexpr char kNbsp[] = "&nbsp;";

std::string Format(const char* format, int a, const std::string& s) {
  std::string out(64 + s.size(), '\0');
  const int n = std::snprintf(out.data(), out.size(), format, a, s.c_str());
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

std::string FontLines(const std::string& face, int nPoints) {
  return "FONT-FAMILY: " + face + ";\n" + "FONT-SIZE: " + std::to_string(nPoints) + "pt;\n";
}

std::string StyleBlock(const std::string& face, int nPoints) {
  if (face.empty()) return {};
  const std::string font = FontLines(face, nPoints);
  return "<STYLE type=\"text/css\">\n <!--BODY{\n " + font +
         " \tFONT-WEIGHT: normal;\n \tLETTER-SPACING: 1px;\n  \tLINE-HEIGHT: 140%;\n \t}\n \t"
         "<!--TABLE{\n" +
         font + " \tFONT-WEIGHT: normal;\n" + "--></STYLE>\n";
}

}  // namespace

std::string EscapePageName(const std::string& name) {
  std::string out;
  for (char c : name) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string BuildPageNoListHtml(const CPageNoTable& table, const std::string& face, int nPoints,
                                BOOL bShowReserved) {
  std::string html = StyleBlock(face, nPoints) + "<html><body>";
  html += "<Table width=\"100%\" border=\"1\" cellpadding=2 cellspacing=2>";
  const std::string numberHead = win::LoadStringText(kNumberHeadText);
  const std::string nameHead = win::LoadStringText(kNameHeadText);
  html += "<tr>";
  for (int k = 0; k < 2; ++k)
    html += "<td width=\"12%\">" + numberHead + "</td><td width=\"24%\">" + nameHead + "</td>";
  html += "</tr>";
  for (int row = 1; row <= 6; ++row) {
    html += "<tr>";
    for (int key = 2 * row - 1; key <= 2 * row; ++key) {
      std::string text = win::LoadStringText(kFunctionKeyTextBase + static_cast<UINT>(key));
      html += Format("<td>F%d</td><td>%s</td>", key, text.empty() ? kNbsp : text);
    }
    html += "</tr>";
  }
  for (int n = 0; n < CPageNoTable::kCount; n += 2) {
    html += "<tr>";
    for (int k = n; k < n + 2; ++k) {
      std::string address;
      std::string name;
      const bool shown =
          table.GetEntry(k, address, name) && (bShowReserved || !CPageNoTable::IsReservedNo(k));
      html += Format("<td>%d</td><td>%s</td>", k, shown ? EscapePageName(name) : kNbsp);
    }
    html += "</tr>";
  }
  html += "</Table></body></html>";
  return html;
}

CPageNoListDlg::CPageNoListDlg(CWnd* pParent) : CXTResizeDialog(kTemplateId, pParent) {
  SetTemplate(kDialogStyle | WS_THICKFRAME, 320, 240, kCaption);
}

CPageNoListDlg::~CPageNoListDlg() = default;

BOOL CPageNoListDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // The library's button bitmaps are not part of the installation: the buttons say what they do.
  m_btnPrint.Create(kPrintText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc(4, 4, 34, 18), this,
                    kPrintButton);
  m_btnClose.Create(kCloseText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc(38, 4, 68, 18), this,
                    kCloseButton);
  m_place.Create("", WS_CHILD, rc(4, 22, 316, 236), this, kHtmlPlace);

  std::string face;
  int points = 0;
  if (CFont* font = GetFont()) {
    LOGFONT lf{};
    if (font->GetLogFont(&lf)) {
      face = lf.lfFaceName;
      CClientDC dc(this);
      const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
      points = dpi ? -lf.lfHeight * 72 / dpi : 0;
    }
  }
  CAppHost* app = GetAppHost();
  m_strHtml =
      BuildPageNoListHtml(*GetPageNoTable(), face, points, app && app->GetExtendedModeFlag() != 0);
  m_pHtml = std::make_unique<CQOHtmlCtrl>();
  if (m_pHtml->CreateFromStatic(kHtmlPlace, this)) {
    m_pHtml->Navigate("about:blank");
    // A click at the top of the blank page wakes the control before the document arrives.
    m_pHtml->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 0));
    m_pHtml->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 0));
    m_pHtml->SetHTML(m_strHtml.c_str(), TRUE);
  } else {
    QoLog().Write(QOLOG_ERROR, "CPageNoListDlg::OnInitDialog - the HTML control failed");
    m_pHtml.reset();
  }
  // The list grows with the dialog; the buttons keep their place.
  SetResize(kHtmlPlace, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  m_btnClose.SetFocus();
  return FALSE;
}

BOOL CPageNoListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kPrintButton:
      Print();
      return TRUE;
    case kCloseButton:
      EndDialog(IDCANCEL);
      return TRUE;
    default:
      return CXTResizeDialog::OnCommand(wParam, lParam);
  }
}

void CPageNoListDlg::Print() {
  if (!m_pHtml) return;
  std::string title;
  // The main frame's title, also when the page list dialog opened this one.
  CWnd* frame = AfxGetMainWnd() ? AfxGetMainWnd() : GetParent();
  if (frame) frame->GetWindowText(title);
  const std::string header = FillFirstTextSlot(win::LoadStringText(kPrintHeaderText), title);
  m_pHtml->IEDefaultPrint(header.c_str(), win::LoadStringText(kPrintFooterText).c_str());
}

/*
 * Shows the day's program log in a list that follows the file as it grows, and in a second small
 * dialog the adapter addresses. Rows enter the list through ReadNewLines, which goes on from
 * m_nReadOffset, parses and filters whole lines and puts the newest on top. A new filter, level,
 * row limit or folder goes through Reload, which starts again from offset zero. Folder notices
 * reach OnMessage and either append lines, switch to a new day's file or report a missing folder.
 * UpdateTitle sets m_strLogFile, so it must run before a file is read.
 */
#include "qo/frame/LogViewerDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <vector>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/session/ShellUtil.h"
#include "qo/trade/LogFolderWatcher.h"
#include "win/FileDialog.h"
#include "win/FileLaunch.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

constexpr UINT kColumnTitles[] = {37183, 37184, 37185, 37186};
// The program's lines start with a date and a time to the millisecond, wider in this system's
// fonts than 70 pixels: the columns fit "2026-12-19" and "23:49:22.196" whole.
constexpr int kColumnWidths[] = {95, 110, 50, 420};
// In the same order as kLevelWords: the combo's selected index is compared directly with
// LevelIndex.
constexpr UINT kLevelTexts[] = {37187, 37188, 37189, 37190};
// Index 2 is "info", so errors, warnings and infos show at first and debug lines do not.
constexpr int kDefaultLevel = 2;
constexpr UINT kBrowseTitleText = 37191;
constexpr UINT kFolderGoneText = 37192;
constexpr UINT kBadMaxRowsText = 37193;
// Ordered from most to least severe. The position is the rank the level filter compares, so
// reordering the words changes what is shown.
constexpr const char* kLevelWords[] = {"error", "warn", "info", "debug"};
// The program's log of the day: QOLog's "<prefix>_<module>_<yyyymmdd>.log" of the main log.
constexpr const char kProgramLogName[] = "Qo_QO_";
constexpr DWORD kLogViewerStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_CENTER;
constexpr DWORD kLogViewerEditStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// Splits off up to count words at blanks and tabs, and sets restAt just behind the last one: "a b
// c" with count 2 gives "a", "b" and 3. When the line has fewer words than count, restAt is npos,
// on which substr would throw, so a caller has to check the number of words before using it.
std::vector<std::string> LeadingWords(const std::string& line, size_t count, size_t* restAt) {
  std::vector<std::string> words;
  size_t at = 0;
  while (words.size() < count) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) break;
    const size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? line.size() : end;
  }
  *restAt = at;
  return words;
}

// Also strips the '\r' left at a line's end, since the file is read in binary and split at '\n'
// alone.
std::string TrimLogText(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// "[64]" -> 64; -1 when the word is no bracketed number.
int BracketedNumber(const std::string& word) {
  // The shortest match is "[1]". Signs and blanks are refused by the digit test, and atoi below
  // stops at the closing bracket.
  if (word.size() < 3 || word.front() != '[' || word.back() != ']') return -1;
  for (size_t i = 1; i + 1 < word.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return -1;
  return std::atoi(word.c_str() + 1);
}

// An unknown number keeps its bracketed word, such as "[32]". LevelIndex then finds no rank for
// it, and the line passes every level setting.
std::string LevelWordOfNumber(int level, const std::string& word) {
  switch (level) {
    case 8:
      return kLevelWords[0];
    case 16:
      return kLevelWords[1];
    case 64:
      return kLevelWords[2];
    case 256:
      return kLevelWords[3];
    default:
      return word;
  }
}

// Lets the layout code give positions in dialog units, which MapDialogRect turns into pixels for
// the dialog's font.
class CLogViewerRect {
 public:
  explicit CLogViewerRect(const CDialog* dlg) : m_dlg(dlg) {}
  CRect operator()(int l, int t, int r, int b) const {
    CRect rect(l, t, r, b);
    m_dlg->MapDialogRect(&rect);
    return rect;
  }

 private:
  const CDialog* m_dlg;
};

}  // namespace

CLogViewerDlg::CLogViewerDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(kLogViewerStyle, 420, 260, "記錄檔檢視");
}

CLogViewerDlg::~CLogViewerDlg() {
  // Destroyed here while the object is still a CLogViewerDlg, so that its own OnDestroy runs and
  // ends the watcher.
  if (m_hWnd) DestroyWindow();
}

int CLogViewerDlg::LevelIndex(const std::string& word) {
  const std::string lower = win::LowerAscii(word);
  for (int i = 0; i < 4; ++i)
    if (lower == kLevelWords[i]) return i;
  return -1;
}

// Reads two line forms. "2026-12-19 23:49:22.196 [1234] [64] Ready" has bracketed numbers third
// and fourth, and gives level "info" and message "[1234] Ready". "2026-12-19 10:00:00 warn disk
// full" gives level "warn" and message "disk full". A line of fewer than three words is refused.
BOOL CLogViewerDlg::ParseLine(const std::string& line, CLogViewerLine& out) {
  size_t rest = 0;
  std::vector<std::string> words = LeadingWords(line, 4, &rest);
  if (words.size() < 3) return FALSE;
  out.first = words[0];
  out.second = words[1];
  const int level = words.size() == 4 ? BracketedNumber(words[3]) : -1;
  if (level >= 0 && BracketedNumber(words[2]) >= 0) {
    // The program's own line: the thread's number stays with the text.
    out.level = LevelWordOfNumber(level, words[3]);
    out.message = TrimLogText(words[2] + " " + TrimLogText(line.substr(rest)));
    return TRUE;
  }
  out.level = words[2];
  // The line is split again for three words, because the first pass went past a fourth word that
  // here belongs to the message.
  size_t third = 0;
  LeadingWords(line, 3, &third);
  out.message = TrimLogText(line.substr(third));
  return TRUE;
}

// Looks for the text in each column separately, ignoring ASCII case; a filter that spans two
// columns finds nothing.
BOOL CLogViewerDlg::MatchesFilter(const CLogViewerLine& line, const std::string& filter) {
  if (filter.empty()) return TRUE;
  const std::string wanted = win::LowerAscii(filter);
  for (const std::string* column : {&line.first, &line.second, &line.level, &line.message})
    if (win::LowerAscii(*column).find(wanted) != std::string::npos) return TRUE;
  return FALSE;
}

// For 19 December 2026 the name is "Qo_QO_20261219.log".
std::string CLogViewerDlg::LogFileOfDay(const std::string& folder, CTime day) {
  return folder + "/" + kProgramLogName + day.Format("%Y%m%d") + ".log";
}

BOOL CLogViewerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CLogViewerRect rc(this);
  // The last four arguments say whether a control moves or grows with the dialog, across and down.
  // The list has 0, 0, 1, 1 and grows both ways; the OK button has 1, 1, 0, 0 and keeps to the
  // bottom right corner.
  auto anchor = [this](CWnd& wnd, const CRect& rect, int moveX, int moveY, int growX, int growY) {
    m_anchors.Add(wnd, rect, moveX, moveY, growX, growY);
  };
  CRect r = rc(7, 7, 300, 19);
  m_editFolder.Create(kLogViewerEditStyle | ES_READONLY, r, this, kFolderEdit);
  anchor(m_editFolder, r, 0, 0, 1, 0);
  r = rc(305, 6, 355, 20);
  m_btnBrowse.Create("資料夾...", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, this, kBrowseButton);
  anchor(m_btnBrowse, r, 1, 0, 0, 0);
  r = rc(360, 6, 413, 20);
  m_btnOpen.Create("開啟...", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, this, kOpenButton);
  anchor(m_btnOpen, r, 1, 0, 0, 0);
  r = rc(7, 25, 413, 215);
  m_list.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, r, this,
                kList);
  anchor(m_list, r, 0, 0, 1, 1);
  // The labels and boxes along the bottom: rows, level, the filter text.
  // Each label ends before the box beside it: a label over a box's edge would hide it.
  const struct {
    const char* text;
    UINT id;
    int left, right;
  } labels[] = {{"最多筆數", 6693, 7, 48},
                {"等級", 651, 110, 138},
                {"篩選", 653, 210, 238},
                {"", 654, 410, 450}};
  for (size_t i = 0; i < std::size(labels); ++i) {
    r = rc(labels[i].left, 223, labels[i].right, 233);
    m_labels[i].Create(labels[i].text, WS_CHILD | WS_VISIBLE | SS_LEFT, r, this, labels[i].id);
    anchor(m_labels[i], r, 0, 1, 0, 0);
  }
  r = rc(50, 221, 100, 233);
  m_editMaxRows.Create(kLogViewerEditStyle | ES_NUMBER, r, this, kMaxRowsEdit);
  anchor(m_editMaxRows, r, 0, 1, 0, 0);
  // The height of 80 units includes the list that drops down, not just the closed box.
  r = rc(140, 220, 200, 300);
  m_comboLevel.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, r, this, kLevelCombo);
  anchor(m_comboLevel, r, 0, 1, 0, 0);
  r = rc(240, 221, 340, 233);
  m_editFilter.Create(kLogViewerEditStyle, r, this, kFilterEdit);
  anchor(m_editFilter, r, 0, 1, 0, 0);
  r = rc(363, 239, 413, 253);
  m_btnOK.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, this, IDOK);
  anchor(m_btnOK, r, 1, 1, 0, 0);
  CRect client;
  GetClientRect(&client);
  m_anchors.Start(client.Width(), client.Height());

  for (size_t i = 0; i < std::size(kColumnTitles); ++i)
    m_list.InsertColumn(static_cast<int>(i), win::LoadStringText(kColumnTitles[i]).c_str(),
                        LVCFMT_LEFT, kColumnWidths[i]);
  m_list.AttachHeader(FALSE);
  for (UINT id : kLevelTexts) m_comboLevel.AddString(win::LoadStringText(id).c_str());
  // Set before the first read below, which takes its level limit from this selection.
  m_comboLevel.SetCurSel(kDefaultLevel);

  m_strFolder = win::GetUserLogFolder();
  m_editFolder.SetWindowText(m_strFolder.c_str());
  // Kept before UpdateTitle changes the caption, so that each later title is built from the plain
  // one and file names do not pile up.
  GetWindowText(m_strTemplateTitle);
  m_editMaxRows.SetWindowText(std::to_string(m_nMaxRows).c_str());
  UpdateTitle();
  ReadNewLines();
  m_pWatcher = std::make_unique<CLogFolderWatcher>(m_hWnd, m_strFolder);
  m_pWatcher->Start();
  return TRUE;
}

// The file name follows today's date and the current folder. When it changes, the caller goes on
// with Reload, because the read offset still belongs to the former file.
void CLogViewerDlg::UpdateTitle() {
  m_strLogFile = LogFileOfDay(m_strFolder, CTime::GetCurrentTime());
  if (m_hWnd) SetWindowText((m_strTemplateTitle + " - " + m_strLogFile).c_str());
}

// Filter, level and row limit are applied while reading, and lines they drop are not kept. A
// changed setting therefore needs the whole file again.
void CLogViewerDlg::Reload() {
  m_list.DeleteAllItems();
  m_nReadOffset = 0;
  ReadNewLines();
}

void CLogViewerDlg::ReadNewLines() {
  // Nothing here writes to the program's log: its lines would wake the watcher again.
  std::ifstream file(win::NativePath(m_strLogFile), std::ios::binary);
  if (!file) return;
  file.seekg(0, std::ios::end);
  const long long size = static_cast<long long>(file.tellg());
  // A file that shrank is read again only on the next reload.
  if (size <= m_nReadOffset) return;
  file.seekg(m_nReadOffset);
  std::string bytes(static_cast<size_t>(size - m_nReadOffset), '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Fewer bytes than asked for may arrive; the unread tail of zeros is cut off.
  bytes.resize(static_cast<size_t>(file.gcount()));
  // Only whole lines: a line still being written is read when it is complete.
  const size_t lastEnd = bytes.rfind('\n');
  if (lastEnd == std::string::npos) return;
  // Moves past complete lines alone. With offset 100 and the bytes "abc\ndef", the last line end
  // is at 3, the offset becomes 104, and "def" is read again with the next notice. Lines the
  // filters drop below count as read too.
  m_nReadOffset += static_cast<long long>(lastEnd + 1);
  const int maxLevel = m_comboLevel.GetSafeHwnd() ? m_comboLevel.GetCurSel() : kDefaultLevel;
  const std::string& filter = m_strFilter;
  std::deque<CLogViewerLine> taken;
  size_t at = 0;
  // Stopping at the last line end means the find in the loop always meets a '\n'.
  while (at <= lastEnd) {
    const size_t end = bytes.find('\n', at);
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    CLogViewerLine parsed;
    if (!ParseLine(line, parsed)) continue;
    if (!MatchesFilter(parsed, filter)) continue;
    // An unknown level has index -1 and so is never above the limit: the line is kept.
    if (LevelIndex(parsed.level) > maxLevel) continue;
    taken.push_back(std::move(parsed));
    // Dropping from the front keeps just the newest m_nMaxRows lines, however large the file is.
    if (static_cast<int>(taken.size()) > m_nMaxRows) taken.pop_front();
  }
  if (taken.empty()) return;
  // The newest first, above the rows already shown; the oldest rows go past the limit.
  std::vector<CLogViewerLine> rows(taken.rbegin(), taken.rend());
  // Older rows fill what room is left. With a limit of 5, two new lines and five shown rows, the
  // first three shown stay and the two oldest go. They are copied before the list is cleared, as
  // the list is the sole place that holds them.
  for (int i = 0; i < m_list.GetItemCount() && static_cast<int>(rows.size()) < m_nMaxRows; ++i)
    rows.push_back({m_list.GetItemText(i, 0), m_list.GetItemText(i, 1), m_list.GetItemText(i, 2),
                    m_list.GetItemText(i, 3)});
  m_list.DeleteAllItems();
  for (const CLogViewerLine& row : rows) {
    const int i = m_list.InsertItem(m_list.GetItemCount(), row.first.c_str());
    m_list.SetItemText(i, 1, row.second.c_str());
    m_list.SetItemText(i, 2, row.level.c_str());
    m_list.SetItemText(i, 3, row.message.c_str());
  }
}

void CLogViewerDlg::OnMaxRowsEntered() {
  std::string text;
  m_editMaxRows.GetWindowText(text);
  text = TrimLogText(text);
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](unsigned char c) { return std::isdigit(c); });
  // At most nine digits are accepted, so the value fits an int; longer input becomes 0 and is
  // refused like an empty box or a zero.
  const long value = digits && text.size() < 10 ? std::atol(text.c_str()) : 0;
  if (value <= 0) {
    ShowFrameMessage(win::LoadStringText(kBadMaxRowsText).c_str(), nullptr, MB_OK);
    // The limit in force goes back into the box and is selected, so the next typing replaces it.
    m_editMaxRows.SetWindowText(std::to_string(m_nMaxRows).c_str());
    m_editMaxRows.SetSel(0, -1);
    return;
  }
  m_nMaxRows = static_cast<int>(value);
  Reload();
}

void CLogViewerDlg::OnFilterEntered() {
  m_editFilter.GetWindowText(m_strFilter);
  Reload();
}

void CLogViewerDlg::BrowseFolder() {
  CFolderDialog dlg(win::LoadStringText(kBrowseTitleText).c_str(), m_strFolder.c_str(), this);
  if (dlg.DoModal() != IDOK || dlg.GetFolderPath() == m_strFolder) return;
  m_strFolder = dlg.GetFolderPath();
  m_editFolder.SetWindowText(m_strFolder.c_str());
  // The new file name has to be in place before the Reload at the end, which reads m_strLogFile.
  UpdateTitle();
  if (m_pWatcher) {
    m_pWatcher->SetFolder(m_strFolder);
    m_pWatcher->Restart();
  }
  Reload();
}

// Hands the chosen file to the desktop; the list goes on showing the day's log, and m_strLogFile
// is not changed.
void CLogViewerDlg::OpenLogFile() {
  CFileDialog dlg(TRUE, "log", m_strLogFile.c_str(),
                  OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  "Log Files (*.log)|*.log|All Files (*.*)|*.*||", this);
  dlg.m_strTitle = "Open Log File";
  dlg.m_strInitialDir = m_strFolder;
  if (dlg.DoModal() != IDOK) return;
  // The desktop's text editor takes the place of the system's one; a file that could be run is
  // not handed over.
  if (!win::OpenFileExternally(dlg.GetPathName()))
    QoLog().Write(QOLOG_INFO, "CLogViewerDlg: the desktop cannot open %s",
                  dlg.GetPathName().c_str());
}

void CLogViewerDlg::OnFolderNotice(WPARAM wParam) {
  switch (wParam) {
    case kLogFolderWritten:
      ReadNewLines();
      break;
    case kLogFolderFileName:
      // File notices also come for unrelated files. The name differs once the date has changed,
      // for example from "Qo_QO_20261219.log" to "Qo_QO_20261220.log", and then the list starts
      // afresh with the new file.
      if (LogFileOfDay(m_strFolder, CTime::GetCurrentTime()) != m_strLogFile) {
        UpdateTitle();
        Reload();
      }
      break;
    case kLogFolderDirName: {
      // The notice does not say which directory changed, so the watched folder itself is checked,
      // and the message appears if it is gone or is no longer a directory.
      const DWORD attributes = ::GetFileAttributes(m_strFolder.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        ShowFrameMessage(win::LoadStringText(kFolderGoneText).c_str(), nullptr, MB_OK);
      break;
    }
    default:
      break;
  }
}

BOOL CLogViewerDlg::PreTranslateMessage(MSG* pMsg) {
  // Return is taken here before the dialog's own key handling, which would treat it as the default
  // button and close the dialog. The test for a null focus keeps an edit box that has no window
  // yet from matching.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    const HWND focus = ::GetFocus();
    if (focus && focus == m_editMaxRows.GetSafeHwnd()) {
      OnMaxRowsEntered();
      return TRUE;
    }
    if (focus && focus == m_editFilter.GetSafeHwnd()) {
      OnFilterEntered();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CLogViewerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kBrowseButton:
      BrowseFolder();
      return TRUE;
    case kOpenButton:
      OpenLogFile();
      return TRUE;
    case kLevelCombo:
      // Other notices of the combo, such as opening its list, are taken as handled without reading
      // the file again.
      if (HIWORD(wParam) == CBN_SELCHANGE) Reload();
      return TRUE;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CLogViewerDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_LOG_FOLDER_CHANGE) {
    OnFolderNotice(wParam);
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CLogViewerDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  m_anchors.Layout(cx, cy);
}

void CLogViewerDlg::OnDestroy() {
  // The watcher was given this window's handle, so it goes before the window does.
  m_pWatcher.reset();
  CDialog::OnDestroy();
}

// ---- Adapter addresses ----

CMacAddressDlg::CMacAddressDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 120,
              "網路卡位址");
}

std::string CMacAddressDlg::BuildText() {
  std::vector<std::string> list;
  GetMacAddressList(list, FALSE);
  std::string text;
  // A multi-line edit control breaks lines at "\r\n"; a bare '\n' would not start a new line.
  for (const std::string& line : list) text += line + "\r\n";
  return text;
}

BOOL CMacAddressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CLogViewerRect rc(this);
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                rc(7, 7, 193, 93), this, kAddressEdit);
  m_btnOK.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(143, 99, 193, 113),
                 this, IDOK);
  // The list is read once the dialog shows.
  SetTimer(kFillTimer, 100, nullptr);
  return TRUE;
}

void CMacAddressDlg::Fill() {
  // Reached from the timer and from the refresh command; without an edit window there is nothing
  // to fill, and the address list is not read.
  if (m_edit.GetSafeHwnd()) m_edit.SetWindowText(BuildText().c_str());
}

void CMacAddressDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFillTimer) return CDialog::OnTimer(nIDEvent);
  // A window timer repeats until it is killed, so this makes the fill happen once.
  KillTimer(kFillTimer);
  Fill();
}

BOOL CMacAddressDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kRefreshCommand) {
    Fill();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

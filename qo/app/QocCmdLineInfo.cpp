/*
 * Joins the process's arguments into one line, cuts it at spaces again and hands out the pieces
 * through a cursor. GetFirstPair rewinds that cursor; GetNextPair moves it by one piece for a bare
 * value and by two for a word.
 */
#include "qo/app/QocCmdLineInfo.h"

#include "win/TextUtil.h"
#include "win/WinApp.h"

CQocCmdLineInfo::CQocCmdLineInfo() {
  CWinApp* app = AfxGetApp();
  const std::vector<std::string>& args = app && !app->m_argv.empty() ? app->m_argv : AfxGetArgs();
  std::string line;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) line += ' ';
    line += args[i];
  }
  Parse(line);
}

CQocCmdLineInfo::CQocCmdLineInfo(const std::string& commandLine) { Parse(commandLine); }

void CQocCmdLineInfo::Parse(const std::string& commandLine) {
  m_strLine = win::Trim(commandLine);
  m_pieces.clear();
  m_strProgram.clear();
  m_nNext = 0;
  if (m_strLine.empty()) return;
  const std::vector<std::string> pieces = win::Split(m_strLine, ' ');
  for (char c : pieces.front())
    if (c != '"') m_strProgram += c;
  m_pieces.assign(pieces.begin() + 1, pieces.end());
}

BOOL CQocCmdLineInfo::GetFirstPair(std::string& word, std::string& value) {
  m_nNext = 0;
  return GetNextPair(word, value);
}

BOOL CQocCmdLineInfo::GetNextPair(std::string& word, std::string& value) {
  if (m_nNext >= m_pieces.size()) return FALSE;
  const std::string& piece = m_pieces[m_nNext++];
  if (!piece.empty() && (piece[0] == '/' || piece[0] == '-')) {
    word = piece.substr(1);
    // The next piece is taken even when it starts with '/': "/Commit /Rollback" gives the word
    // "Commit" with the value "/Rollback". A word at the end gets an empty value.
    value = m_nNext < m_pieces.size() ? m_pieces[m_nNext++] : std::string();
  } else {
    word.clear();
    value = piece;
  }
  return TRUE;
}

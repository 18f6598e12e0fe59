#include "library/steam_library_folders.h"

#include <optional>

#include "library/unicode.h"

namespace tolvane {
namespace {

// One token of a line: a quoted or bare string, or a brace.
struct Token {
  bool brace = false;
  std::string text;  // a string's bytes, escapes undone
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::optional<char> Unescaped(char c) {
  switch (c) {
    case '\\':
      return '\\';
    case '"':
      return '"';
    case 'n':
      return '\n';
    case 't':
      return '\t';
    default:
      return std::nullopt;
  }
}

// A quoted string from just after its opening quote; nullopt when it does
// not end on this line or holds an unknown escape.
std::optional<std::string> QuotedString(std::string_view line, std::size_t& at) {
  std::string text;
  while (at < line.size()) {
    const char c = line[at++];
    if (c == '"') return text;
    if (c != '\\') {
      text += c;
      continue;
    }
    if (at == line.size()) return std::nullopt;
    const std::optional<char> escaped = Unescaped(line[at++]);
    if (!escaped) return std::nullopt;
    text += *escaped;
  }
  return std::nullopt;
}

std::string BareString(std::string_view line, std::size_t& at) {
  const std::size_t begin = at;
  while (at < line.size() && !IsBlank(line[at]) && line[at] != '"' && line[at] != '{' && line[at] != '}')
    ++at;
  return std::string(line.substr(begin, at - begin));
}

// The tokens of one line up to a comment; nullopt when the line is damaged.
std::optional<std::vector<Token>> LineTokens(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (IsBlank(c)) {
      ++at;
    } else if (line.substr(at, 2) == "//") {
      break;
    } else if (c == '{' || c == '}') {
      tokens.push_back({true, {}});
      ++at;
    } else if (c == '"') {
      std::optional<std::string> text = QuotedString(line, ++at);
      if (!text) return std::nullopt;
      tokens.push_back({false, std::move(*text)});
    } else {
      tokens.push_back({false, BareString(line, at)});
    }
  }
  return tokens;
}

bool IsPathKey(const std::string& key) {
  constexpr std::string_view kPath = "path";
  if (key.size() != kPath.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char lower = key[i] >= 'A' && key[i] <= 'Z' ? static_cast<char>(key[i] - 'A' + 'a') : key[i];
    if (lower != kPath[i]) return false;
  }
  return true;
}

std::optional<std::wstring> LibraryPath(const std::string& value) {
  if (value.empty() || value.find('\0') != std::string::npos) return std::nullopt;
  return Utf8ToWide(value);
}

// A key followed by a string is a pair; a key followed by a brace or by
// nothing names a block.
void TakePaths(const std::vector<Token>& tokens, std::vector<std::wstring>& paths) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].brace || i + 1 == tokens.size() || tokens[i + 1].brace) continue;
    if (IsPathKey(tokens[i].text)) {
      if (std::optional<std::wstring> path = LibraryPath(tokens[i + 1].text))
        paths.push_back(std::move(*path));
    }
    ++i;
  }
}

}  // namespace

std::vector<std::wstring> SteamLibraryPaths(std::string_view vdf) {
  std::vector<std::wstring> paths;
  while (!vdf.empty()) {
    const std::size_t end = vdf.find('\n');
    const std::string_view line = vdf.substr(0, end);
    vdf.remove_prefix(end == std::string_view::npos ? vdf.size() : end + 1);
    if (const std::optional<std::vector<Token>> tokens = LineTokens(line)) TakePaths(*tokens, paths);
  }
  return paths;
}

}  // namespace tolvane

/*
 * A recursive reader that turns one JSON text into a tree, and the quoting for the other
 * direction. ReadValue chooses by the first character and passes the shared Reader on, whose
 * position moves through the text. ParseJson gives back the tree only when nothing failed and the
 * whole text was used.
 */
#include "web/json.h"

#include <cstdlib>

namespace {

struct Reader {
  const std::string& s;
  size_t at = 0;
  bool failed = false;

  void Blanks() {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t')) ++at;
  }
  bool Take(char c) {
    Blanks();
    if (at < s.size() && s[at] == c) return ++at, true;
    return false;
  }
  // At the end of the text Take finds nothing more, so the nested readers stop their loops and
  // return.
  void Fail() { failed = true; at = s.size(); }
};

// Example: U+00E9 takes the second branch and becomes C3 A9, since E9 >> 6 is 3 and E9 & 3F is 29.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

unsigned Hex4(Reader& r) {
  if (r.at + 4 > r.s.size()) return r.Fail(), 0;
  const unsigned value = static_cast<unsigned>(std::strtoul(r.s.substr(r.at, 4).c_str(), nullptr, 16));
  r.at += 4;
  return value;
}

unsigned Escaped(Reader& r, char c) {
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'u': {
      const unsigned high = Hex4(r);
      // A code point above FFFF is written as two escapes. Example: d83d then de00 gives 10000 +
      // (3D << 10) + 200 = 1F600, all in hex.
      if (high < 0xD800 || high > 0xDBFF || r.s.compare(r.at, 2, "\\u") != 0) return high;
      r.at += 2;
      return 0x10000 + ((high - 0xD800) << 10) + (Hex4(r) - 0xDC00);
    }
    // A quote, a backslash and a slash stand for themselves.
    default: return static_cast<unsigned char>(c);
  }
}

std::string ReadString(Reader& r) {
  std::string out;
  if (!r.Take('"')) return r.Fail(), out;
  while (r.at < r.s.size() && r.s[r.at] != '"') {
    const char c = r.s[r.at++];
    if (c != '\\') {
      out += c;
    } else if (r.at < r.s.size()) {
      AppendUtf8(out, Escaped(r, r.s[r.at++]));
    }
  }
  // The loop also ends when the text runs out, and then this Take fails the unterminated string.
  if (!r.Take('"')) r.Fail();
  return out;
}

Json ReadValue(Reader& r);

Json ReadArray(Reader& r) {
  Json v;
  v.type = Json::Type::Array;
  ++r.at;
  // The empty array leaves here, because the loop below demands a value after the bracket and
  // after each comma: "[1,]" fails.
  if (r.Take(']')) return v;
  do {
    v.items.push_back(ReadValue(r));
  } while (r.Take(','));
  if (!r.Take(']')) r.Fail();
  return v;
}

Json ReadObject(Reader& r) {
  Json v;
  v.type = Json::Type::Object;
  ++r.at;
  if (r.Take('}')) return v;
  do {
    std::string name = ReadString(r);
    if (!r.Take(':')) return r.Fail(), v;
    // A repeated name is kept twice, and the lookup by name finds the first.
    v.members.emplace_back(std::move(name), ReadValue(r));
  } while (r.Take(','));
  if (!r.Take('}')) r.Fail();
  return v;
}

Json Word(Reader& r, const char* word, Json v) {
  const std::string w = word;
  if (r.s.compare(r.at, w.size(), w) != 0) return r.Fail(), Json{};
  r.at += w.size();
  return v;
}

Json ReadValue(Reader& r) {
  r.Blanks();
  if (r.at >= r.s.size()) return r.Fail(), Json{};
  const char c = r.s[r.at];
  if (c == '{') return ReadObject(r);
  if (c == '[') return ReadArray(r);
  Json v;
  if (c == '"') {
    v.type = Json::Type::String;
    v.text = ReadString(r);
    return v;
  }
  if (c == 't' || c == 'f') {
    v.type = Json::Type::Bool;
    v.boolean = c == 't';
    return Word(r, v.boolean ? "true" : "false", v);
  }
  if (c == 'n') return Word(r, "null", v);
  char* end = nullptr;
  v.type = Json::Type::Number;
  v.number = std::strtod(r.s.c_str() + r.at, &end);
  // strtod leaves end at the start when there is no number, which also catches stray characters
  // such as a closing bracket.
  if (end == r.s.c_str() + r.at) return r.Fail(), Json{};
  r.at = static_cast<size_t>(end - r.s.c_str());
  return v;
}

}  // namespace

const Json& Json::operator[](const std::string& name) const {
  // Static, so the returned reference stays valid. Lookups can be chained through absent members
  // without a check at each step.
  static const Json none;
  for (const auto& [key, value] : members) {
    if (key == name) return value;
  }
  return none;
}

Json ParseJson(const std::string& text) {
  Reader r{text};
  Json v = ReadValue(r);
  r.Blanks();
  return r.failed || r.at != text.size() ? Json{} : v;
}

std::string JsonQuote(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of accented letters are negative and would pass for control
    // characters below.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static const char hex[] = "0123456789abcdef";
      out += "\\u00";
      // Two hex digits are enough below 0x20: a newline, 0x0A, ends up as 000a after the u.
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Just enough JSON for the DevTools protocol: a reader into a small tree, and quoting.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct Json {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;

  // The member of that name, or a null value.
  const Json& operator[](const std::string& name) const;
  bool IsNull() const { return type == Type::Null; }
  int Int() const { return static_cast<int>(number); }
};

// A null value when the text is not one whole JSON value.
Json ParseJson(const std::string& text);
// The text as a JSON string, quotes included.
std::string JsonQuote(const std::string& text);

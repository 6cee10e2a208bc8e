/*
 * Asks the learning platform for the pupil's name, cuts the first name out of it, queues that as
 * keystrokes and then reports it back; a blank name leaves the keyboard buffer alone.
 */
#include "pupil/name_prefill.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/lms.h"

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // With nothing but blanks, substr would throw on a start of npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string FirstNameOf(const std::string& studentName) {
  const auto comma = studentName.find(',');
  return Trimmed(comma == std::string::npos ? studentName : studentName.substr(comma + 1));
}

void PrefillFirstName() {
  const std::string firstName = Cp(FirstNameOf(LmsStudentName()));
  if (firstName.empty()) return;
  TypeKeys(firstName);
  LmsTellNamePrefilled(firstName);
}

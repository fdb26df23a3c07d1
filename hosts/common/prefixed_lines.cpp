#include "hosts/common/prefixed_lines.h"

#include <utility>

namespace hosts {

PrefixedLines::PrefixedLines(std::ostream& target, std::string prefix)
    : std::ostream(nullptr), buffer_(target, std::move(prefix)) {
  rdbuf(&buffer_);
}

PrefixedLines::Buffer::int_type PrefixedLines::Buffer::overflow(int_type character) {
  if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(0);
  char text = traits_type::to_char_type(character);
  if (at_line_start_) target_ << prefix_;
  target_.put(text);
  at_line_start_ = text == '\n';
  // A whole line goes out at once, as standard error's own lines do.
  if (at_line_start_) target_.flush();
  return target_ ? character : traits_type::eof();
}

int PrefixedLines::Buffer::sync() {
  target_.flush();
  return target_ ? 0 : -1;
}

}  // namespace hosts

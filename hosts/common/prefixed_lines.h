// A stream whose every line begins with a prefix ("game-ega: ") before it goes on to another
// stream: whatever a part of the program says on standard error names the program, as the
// messages the program writes itself do.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace hosts {

class PrefixedLines final : public std::ostream {
 public:
  PrefixedLines(std::ostream& target, std::string prefix);
  PrefixedLines(const PrefixedLines&) = delete;
  PrefixedLines& operator=(const PrefixedLines&) = delete;

 private:
  class Buffer final : public std::streambuf {
   public:
    Buffer(std::ostream& target, std::string prefix)
        : target_(target), prefix_(std::move(prefix)) {}

   protected:
    int_type overflow(int_type character) override;
    int sync() override;

   private:
    std::ostream& target_;
    std::string prefix_;
    bool at_line_start_ = true;
  };

  Buffer buffer_;
};

}  // namespace hosts

// Where the program's own words (its help, its errors) go. Started from a console, or with its
// output sent to a file or a pipe, it writes them there. A Windows program started from the
// desktop is given a console window of its own that no one reads: it lets that go at once and
// shows its words in a message box instead.
#pragma once

#include <cstdio>
#include <string>

namespace hosts {

// Called once at the start. Lets go of a console the program does not share with the one that
// started it, and says whether its words then need a message box; always false but on Windows.
bool release_unshared_console();

// `text` (ending in a newline) to `stream`, standard output or standard error, or in a message
// box titled `title`, an error's when the stream is standard error.
void tell_player(std::FILE* stream, bool in_message_box, const std::string& title,
                 const std::string& text);

}  // namespace hosts

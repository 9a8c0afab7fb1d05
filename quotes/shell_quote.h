// POSIX shell quoting for the command files the program writes.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

// One shell word that stands for exactly this text: in single quotes, each
// single quote written as '\''. No character inside can end the word, start
// a command or expand. NUL bytes, which no argument can carry, are dropped.
std::string ShellQuote(std::string_view text);

}  // namespace zintra

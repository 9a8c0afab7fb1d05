// POSIX shell quoting for the command files the program writes.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

// One shell word that stands for exactly this text: in single quotes, each
// single quote written as '\''. No character inside can end the word, start
// a command or expand. NUL bytes, which no argument can carry, are dropped.
std::string ShellQuote(std::string_view text);

// The user's shell text without its comment: cut at the first ";" that no
// quote encloses.
std::string CutShellComment(std::string_view text);
// True when the text stays words of the one command it is put into: every
// quote closed, nothing outside quotes that ends a command, starts another
// or a comment (; | & ( ) newline, # at a word's start), no redirection or
// here-document (< or >), and no command substitution (` or $( outside
// single quotes).
bool IsPlainShellWords(std::string_view text);

}  // namespace zintra

// Text that comes from outside the game (a word of a damaged file, an
// argument) as a message may quote it: a file must not reach the player's
// terminal with control sequences of its own, nor fill it.
#pragma once

#include <string>

// At most `maxBytes` bytes of the text, with every byte outside printable
// ASCII (and the backslash) written as \xNN, and "..." after a text that was
// cut.
std::string OutsideText(const std::string& text, size_t maxBytes = 40);
// The bound for a file name the player gave: the longest path the system takes.
constexpr size_t kOutsidePathBytes = 4096;

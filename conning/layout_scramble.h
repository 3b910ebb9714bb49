#pragma once

#include <string>

// Conning layouts are stored scrambled, byte for byte the length of their text: a substitution of
// every byte but the first, a chain that makes each byte carry all bytes before it, and a seven-byte
// key. It keeps layouts from casual editing; it protects nothing.

// The stored form of a plain layout text.
std::string ScrambleLayout(std::string text);
// The plain text of a stored layout.
std::string UnscrambleLayout(std::string bytes);

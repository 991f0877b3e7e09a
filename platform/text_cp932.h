// The game's texts are single-byte strings in code page 932: ASCII, the
// half-width katakana as single bytes, and a few double-byte characters
// (the multiplication sign of the intro screen, the faces of the hint
// texts). The kit turns them into UTF-8 for the font.
#pragma once
#include <string>

// Decodes code page 932 text to UTF-8. ASCII stays as it is (0x5C stays a
// backslash), 0xA1-0xDF become the half-width katakana, and the double-byte
// rows for symbols, full-width letters, kana, Greek and Cyrillic are mapped;
// any other byte or pair becomes U+FFFD.
std::string cp932ToUtf8(const std::string& text);

#pragma once

// Bank bytes and real Unicode Kazakh, both ways. Inside the program a
// Kazakh letter is one of sixteen Windows-1251 code points (B0 to BF) that
// the program's fonts draw as that letter, and І/і are written as Latin
// I/i; outside it (documents, learning platforms, Markdown) text is
// Unicode with the real letters.

#include <QString>

#include <string>

namespace oq::interchange {

// Bank bytes to Unicode: B0..BF become their Kazakh letters; a Latin I or i
// becomes Kazakh І or і when another letter of its word (a maximal run of
// letters) is Cyrillic, so that "Windows" stays Latin while "ненi" becomes
// "нені". Every other byte is Windows-1251, 0x98 as U+0098.
QString BankToUnicode(const std::string &bytes);

// Unicode to bank bytes: Kazakh letters to their code points, І and і to
// Latin I and i, « and » to '"', everything else Windows-1251 holds outside
// B0..BF to its byte. Returns the index of the first character that cannot
// be held (°, №, ё and the rest whose byte is taken by a Kazakh letter, or
// anything Windows-1251 lacks), or -1 when every one converted; `out` then
// holds the bytes. Nothing is ever replaced by '?'.
int UnicodeToBank(const QString &text, std::string &out);

// A text as a bank line holds it: every line break (CR LF, CR or LF) one
// blank, whitespace trimmed at both ends, runs of blanks kept, and one blank
// before a text that begins with '!' so that it is not read as a marker.
QString BankLineText(const QString &text);

// The character at `index` for a report: the character itself and its code,
// as "№ (U+2116)"; a surrogate pair is shown whole.
QString DescribeCharacter(const QString &text, int index);

} // namespace oq::interchange

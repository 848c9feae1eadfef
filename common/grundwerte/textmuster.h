#pragma once
// The pattern comparison the suite's search boxes have always offered: "*" any run of
// characters, "?" any one character, "#" any one digit, "[abc]" one of the listed
// characters, "[a-z]" one of a range, "[!abc]" one not listed; every other character
// stands for itself. Letter case is ignored, umlauts included. Queries reach it as the SQL
// function wiemuster(text, muster) (datenbank.h); a text without a value never matches.
#include <QString>

namespace Textmuster {
bool passt(const QString& text, const QString& muster);
} // namespace Textmuster

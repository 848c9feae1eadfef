#pragma once
// The named character references of the HTML standard ("&auml;", "&NotEqualTilde;"), as
// a browser reads them; htmlnamen.cpp is written by skripte/htmlnamen.py.
#include <QStringView>

namespace HtmlNamen {

struct Name {
    const char* name;   // without "&" and ";"
    char32_t erstes;    // the character it stands for
    char32_t zweites;   // and a second one, else 0
    bool ohneSemikolon; // read without its semicolon too (the names HTML 4 had)
};

// The longest name, without its semicolon.
constexpr int kLaengste = 31;

// The reference of that name, or nullptr.
const Name* finden(QStringView name);

} // namespace HtmlNamen

#pragma once
// The code page of an HTML file as a browser finds it, so that a page reads as its sender
// saw it: a byte order mark, else the first meta element of the first kilobyte that
// declares a code page (found as the HTML standard's prescan finds it), its label meant
// as that standard's encoding labels mean it ("iso-8859-1" and "us-ascii" are
// Windows-1252, "gb2312" is GBK, a UTF-16 named in the file itself is UTF-8).
#include <QByteArray>
#include <QString>

namespace HtmlZeichensatz {

// The text of the file in its code page. A file that declares none, or one the standard
// does not list, maps to "replacement" or this system cannot decode (UTF-7 among them),
// reads as plain text does: UTF-8 where its bytes are UTF-8, else Windows-1252; so does
// one that declares UTF-8 but whose bytes are none.
QString text(const QByteArray& daten);

} // namespace HtmlZeichensatz

#pragma once
// What a book to be created is: the book of a new year, or a further book of a year under
// a typed name. The create window and the main window's hint take it in their
// constructors.

namespace kassolo {

enum class Anlegemodus { NeuesJahr, WeiteresBuch };

} // namespace kassolo

#pragma once
// A picture from bytes of unknown origin (a document, an old database's picture field) is
// decoded only in the raster format its bytes begin with: Qt would guess among every
// format it has a reader for, and an SVG loads the files it names.
#include <QByteArray>
#include <QImage>

namespace Rasterbild {

// The raster format the bytes begin with ("PNG", "JPEG", "GIF" or "BMP"); nullptr for any
// other.
const char* bildFormat(const QByteArray& daten);
// The bytes decoded in exactly that format, no other tried; a null image when they are not
// one, or for no format.
QImage bildLesen(const QByteArray& daten, const char* format);
// The bytes decoded in the format they begin with (bildFormat).
QImage bildLesen(const QByteArray& daten);

} // namespace Rasterbild

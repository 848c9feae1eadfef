#pragma once
// "FontText.txt" in the letter folder: the body font of letters, one line of two quoted
// texts, the font name and the size. The letter form writes it when it closes; the
// letter form, the text-block editor and the serial letters read it.
#include <QString>

namespace scribolo {

namespace FontText {
inline const QString Datei = QStringLiteral("FontText.txt");
// False when the file is missing or unreadable; the boxes then keep what they show.
// The size is the numeric value of the second text written back ("0" when it is none).
bool lesen(const QString& ordner, QString* schrift, QString* groesse);
// True when the file holds this font already, the size by its numeric value as lesen gives it.
bool haelt(const QString& ordner, const QString& schrift, const QString& groesse);
// False with *fehler (German) when the file cannot be written; the old one stays.
[[nodiscard]] bool schreiben(const QString& ordner, const QString& schrift, const QString& groesse,
                             QString* fehler = nullptr);
} // namespace FontText

} // namespace scribolo

#pragma once
// A text block: the files "bst1.lbr" to "bst10.lbr" in the letter folder, each one record
// of nine items written field by field (quoted texts, #TRUE#/#FALSE#, plain numbers): the
// text (which may span lines), font name, size in whole points, bold, italic, underline,
// strikethrough, the colour (0x00BBGGRR, or a system colour below 0) and the title the user gave it.
// A missing file is an empty slot.
#include <QColor>
#include <QString>

namespace scribolo {

struct Textbaustein {
    QString text;
    QString schrift;
    double groesse = 0;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    qint64 farbe = 0;
    QString titel;

    enum class Stand { Fehlt, Gelesen, Unlesbar };

    static constexpr int Anzahl = 10;
    // The system colour of window text, the colour of a block nobody coloured.
    static constexpr qint64 Fensterschrift = -2147483640;
    // A stored colour for the screen: 0x00BBGGRR, or the window-text colour for a
    // system colour.
    static QColor alsFarbe(qint64 farbe);
    // "<ordner>bst<n>.lbr"; the folder ends in "/".
    static QString pfad(const QString& ordner, int nr);
    // Reads the file; *b is changed only when the whole record was read.
    static Stand lesen(const QString& pfad, Textbaustein* b);
    // The one record as a whole, never half written; false with *fehler set.
    bool schreiben(const QString& pfad, QString* fehler = nullptr) const;
};

} // namespace scribolo

#pragma once
// Kapselo's help: a picture of the page it is opened from, with framed notes that point
// at what the page's controls do. The notes stand in a margin around the page, so that
// they cover nothing of it; only their thin lines reach in. Nothing but the picture; a
// click or a typed key (Enter and Escape included) closes it.
#include "oberflaeche/hilfebild.h"

#include <QList>
#include <QPolygon>
#include <QRect>
#include <QString>

namespace kapselo {

class frmHilfe : public HilfeBildFenster
{
    Q_OBJECT
public:
    explicit frmHilfe(QWidget* seite);

    struct Notiz {
        QString text;
        QRect kasten; // the note, in the picture
        QRect ziel;   // the control it points at, in the picture
        QRect rahmen; // the frame drawn around it
        QPolygon weg; // its line, from the note to the control
    };
    struct Anordnung {
        QSize groesse; // of the whole picture
        QRect seite;   // where the page lies in it
        QList<Notiz> notizen;
    };
    // Where the page and the notes of the page's visible controls go, in pixels.
    static Anordnung anordnen(QWidget* seite);
    // The page as it looks now, with the notes around it.
    static QPixmap bild(QWidget* seite);
};

} // namespace kapselo

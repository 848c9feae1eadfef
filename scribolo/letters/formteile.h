#pragma once
// The small pieces the letter windows build their forms from: the font sizes offered,
// a named line edit, a check box, a picture button, the bold button font of the old
// forms and the colour a text box shows a stored block colour in.
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QStyle>

#include "oberflaeche/formbau.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QWidget;

namespace scribolo {

class Feldbinder;
struct Briefdaten;
struct Textbaustein;

namespace Formteile {
// "8" to "24", as every size list of the letters offers them.
const QStringList& groessen();
// laenge 0: no limit; tipp: the tool tip; wofuer: what a screen reader calls the field.
QLineEdit* feld(QWidget* eltern, const QString& name, int laenge = 0, const QString& tipp = QString(),
                const QString& wofuer = QString());
QCheckBox* haken(QWidget* eltern, const QString& name, const QString& text, bool an);
QToolButton* bildKnopf(QWidget* eltern, const QString& name, QStyle::StandardPixmap bild, const QString& tipp);
// The same raised and with a larger picture, as the serial-letter window shows its buttons.
QToolButton* grosserBildKnopf(QWidget* eltern, const QString& name, QStyle::StandardPixmap bild, const QString& tipp);
// "MS Sans Serif" in bold, as the buttons and slot options of the block windows.
QFont knopfSchrift(double punkte, bool kursiv = false);
// The colour of a text box for a stored block colour (a system colour: the window text).
QColor textFarbe(qint64 farbe);
// A plain text box shows a block: its font, styles and colour on the whole text; the
// size whole or with its fraction.
void bausteinZeigen(QPlainTextEdit& feld, const Textbaustein& b, bool ganzeGroesse);

// The frame "Textbausteine" of the block windows with its eleven options: 0 hidden and
// selected (no slot), 1 to 5 in the left column, 6 to 10 in the right one starting at
// `rechts`; rows start at `oben` and lie `schritt` apart (twips inside the frame).
QGroupBox* bausteinRahmen(QWidget* eltern, const Formbau::Platz& platz, QList<QRadioButton*>& optionen, int rechts,
                          int oben, int schritt, int hoehe);

// The letterhead and letter options the letter form and the serial letters share, bound
// to the first rows of Briefkopf and Optionen.
struct Kopffelder {
    QWidget *name, *strasse, *ort, *telefon, *fax, *mail, *internet, *postfach, *absender, *schrift, *groesse;
    QWidget *adresseLinks, *abstandLinks, *abstandOben;
};
void kopfBinden(Feldbinder& kopf, Feldbinder& optionen, const Kopffelder& f);
// The letterhead, sender and layout entries of a letter as these fields show them, the
// address block in the letterhead's size.
void kopfEintragen(Briefdaten& b, const Kopffelder& f);
} // namespace Formteile

} // namespace scribolo

#pragma once
// What Kapselo's windows share: the source and target dialogs' blue surface, red heading,
// light blue buttons and the light green that marks a picked folder; the unseen caption
// of a value.
#include "oberflaeche/formbau.h"

#include <QString>

class LaufwerkOrdnerWahl;
class QLabel;
class QPushButton;
class QWidget;

namespace kapselo {

namespace Dialogteile {

void flaecheEinrichten(QWidget* dialog, int breiteTwips, int hoeheTwips);
QLabel* ueberschrift(QWidget* dialog, const Formbau::Platz& platz, const QString& text);
QPushButton* knopf(QWidget* dialog, const QString& name, const Formbau::Platz& platz, const QString& text,
                   double punkte = 9.75);
void markieren(QPushButton* knopf);
// Opens the folder confirmed last in this run, else the home folder with the prompt in
// the heading. True when the remembered folder shows.
bool anfangen(LaufwerkOrdnerWahl* wahl, QLabel* ueberschrift, const QString& letzter, const QString& aufforderung);
// The caption of a label that shows a value and has no caption on the screen: a screen
// reader finds the value by it and hears the value itself as the label's name.
void wertBeschriftung(QLabel* wert, const QString& beschriftung);

} // namespace Dialogteile

} // namespace kapselo

#pragma once
// Every control carries an accessible name a person would recognise. Screen readers and
// GUI automation depend on it.
//
// A control whose own text names it (a button, check box, group box, a window's title) is
// named by Qt from that text, so the name follows every later change of the caption; it
// gets no name of its own. A label is read out by its text; a label that shows a value
// (a balance, a chosen file) is the buddy of its caption label, which Qt reports as the
// label of that value. Only what has no text of its own is named here: a picture button
// by its tool tip, a field or list by the label whose buddy it is, the line edit of an
// editable combo box by the combo box's name. Forms call namenSetzen() once their
// controls exist.
class QLabel;
class QWidget;
class QString;
template <typename T> class QList;

namespace Barrierefrei {
// Gives every child control that Qt finds no name for the name a person sees beside it:
// the text of the label whose buddy it is, else its tool tip; the line edit of an
// editable combo box gets the combo box's name. Returns the number of controls that
// still have none.
int namenSetzen(QWidget* fenster);
// A field whose label Qt does not read by itself (a list, or a field under another parent
// than its label) takes the label's text as its name, unless it has one.
void etikettFuer(const QLabel* l, QWidget* feld);
// The name a control without a text of its own is given (with mnemonic marks): a button
// without caption or any other control by its tool tip. Empty for a control that Qt
// names from its own text (caption, title, a label's text).
QString gezeigterName(const QWidget* w);
// The name assistive technology reads for the widget, as Qt reports it.
QString name(const QWidget* w);
// Whether the control has a name of its own: one given to it, its text, its label. For a
// control without a text of its own Qt falls back to the title of the frame it sits in,
// which names the frame, not what the control does; that does not count.
bool benannt(const QWidget* w);
// A window made of a plain widget is announced as a window (Qt announces such a widget
// as a mere filler). Called before its controls are made.
void alsFenster(QWidget* fenster);
// The text of the label Qt reports for the widget (a field's or a value's caption), "" without one.
QString beschriftung(const QWidget* w);
// Caption without mnemonic marks ("&Kassolo" -> "Kassolo").
QString ohneKuerzel(const QString& text);
// The controls below the window that a person can reach but that have no accessible name.
QList<QWidget*> ohneNamen(QWidget* fenster);
} // namespace Barrierefrei

#pragma once
// Every control carries an accessible name a person would recognise: its caption; for a
// picture button its tool tip; for a field the text of its label. Screen readers and GUI
// automation depend on it. Forms call namenSetzen() once their controls exist.
class QWidget;
class QString;
template <typename T> class QList;

namespace Barrierefrei {
// Gives every child control without an accessible name the name it shows: the text of
// a button, check box or label, the tool tip of a picture button, the text of the label
// that names a field (its buddy). Returns the number of controls that still have none.
int namenSetzen(QWidget* fenster);
// The name a control shows by itself, the one namenSetzen gives it (with mnemonic marks):
// a button's text or else its tool tip, a group box's title, any other control's tool
// tip. Empty for a label, which is read out by its text.
QString gezeigterName(const QWidget* w);
// Caption without mnemonic marks ("&Kassolo" -> "Kassolo").
QString ohneKuerzel(const QString& text);
// The controls below the window that a person can reach but that have no accessible name.
QList<QWidget*> ohneNamen(QWidget* fenster);
} // namespace Barrierefrei

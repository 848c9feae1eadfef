#pragma once
// The start date at the right end of the main window's toolbar (only on the tab "Strom"):
// the forecast counts from it. It takes digits, "," and "." only; a typed date is checked
// and stored when the field is left, an invalid one refused with a message.
#include <QWidget>

class QLineEdit;

namespace verbrauch {

class Verbrauchsjahr;

class StartDatum : public QWidget
{
    Q_OBJECT
public:
    StartDatum(Verbrauchsjahr& jahr, QWidget* eltern);

    // Shows the date the file holds, when it is one.
    void laden();

    QLineEdit* lblStartDatum = nullptr;
    QLineEdit* txtDatumStrom = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pruefen();

    Verbrauchsjahr& m_jahr;
    // The user typed into the date since it was last checked. Only then does leaving the
    // field check and store it: the focus also leaves it when a tab switch hides it, and
    // what it shows from loading must not be written back.
    bool m_getippt = false;
};

} // namespace verbrauch

#pragma once
// The face the frame shows the letters, the serial letters, the labels and its own dialogs:
// only what they must do with the documents the frame holds. A window opened over the
// frame works on the text control of a document, never on the document window or the
// frame; what it needs beyond this it is given when it is made. Past a handful of
// functions this face is turning into the frame.
#include <QString>
#include <optional>

class QPrinter;
class QWidget;
class TextSteuerung;

namespace scribolo {

// The answers of a print set-up that was not cancelled.
struct Druckangaben {
    int kopien = 0;              // 0: the printer's settings give none
    QPrinter* drucker = nullptr; // the printer chosen, the frame's
};

class Rahmenansicht
{
public:
    virtual ~Rahmenansicht() = default;

    // The frame, as the owner of the windows opened over it.
    virtual QWidget* fenster() = 0;
    // The active document's text control; null while no document is open.
    virtual TextSteuerung* aktivesDokument() = 0;
    // A new empty document "Unbenannt", shown and active.
    virtual TextSteuerung* neuesDokument() = 0;
    // A document file (a template) loaded into a new document captioned `titel` with no
    // file behind it, shown and active; null when it could not be read (the user has been
    // told why).
    virtual TextSteuerung* vorlageOeffnen(const QString& pfad, const QString& titel) = 0;
    // Makes the document of that text control the active one.
    virtual void aktivieren(TextSteuerung& tx) = 0;
    // The printer dialog for the active document; none when it was cancelled, or when the
    // printer is still busy with a job left open (told to the user). The printer chosen
    // serves every print of the run.
    virtual std::optional<Druckangaben> druckEinrichten() = 0;
    // While code types into a document, the frame's toolbar is not refreshed after every
    // step; switched back on, it is refreshed once.
    virtual void aktualisierungAussetzen(bool aus) = 0;

    // The refresh held off for a scope.
    class Sperre
    {
    public:
        explicit Sperre(Rahmenansicht& ansicht) : m_ansicht(ansicht) { m_ansicht.aktualisierungAussetzen(true); }
        ~Sperre() { m_ansicht.aktualisierungAussetzen(false); }
        Sperre(const Sperre&) = delete;
        Sperre& operator=(const Sperre&) = delete;

    private:
        Rahmenansicht& m_ansicht;
    };
};

} // namespace scribolo

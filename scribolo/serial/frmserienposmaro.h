#pragma once
// The serial-letter window " Serienbriefe erstellen aus Posmaro": the user chooses
// addresses of the address database (all, by postcode, by group), writes or takes over
// a common text or picks a text block, sets fonts, letterhead and letter options, and
// then prints one letter per chosen address through one document window or opens each
// as a document of its own. Modeless, at most one at a time; a completed run closes it.
#include "letters/briefdaten.h"
#include "letters/formteile.h"
#include "serial/serienbrief.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class RecordSet;
class TextSteuerung;
class Textdokument;

namespace scribolo {

class Adresswahl;
class Briefvorgaben;
class Feldbinder;
class Rahmenansicht;

class frmSerienPosmaro : public QDialog
{
    Q_OBJECT
public:
    struct Ordner {
        QString adressDatenbank; // full path
        QString datenPfad;       // the letter folder, with "/"
        QString progPfad;        // the program folder, with "/"
    };
    // rahmen: the frame the letters go into as documents; none for a window that is only
    // drawn (the help picture), whose runs do nothing.
    frmSerienPosmaro(const Ordner& ordner, Rahmenansicht* rahmen, QWidget* eltern = nullptr);
    ~frmSerienPosmaro() override;

    // The address choice (frame "Frame7"): the address list, the group, the sort by
    // postcode and the chosen addresses.
    Adresswahl& adresswahl() const { return *Frame7; }

    // ---- the common text and the options ----
    void gemeinsamZeigen();      // "Text für Serienbriefe erstellen"
    void gemeinsamUebernehmen(); // "Text für Serienbriefe ausblenden"
    void schriftFormatieren();
    void bausteinWaehlen(int nr);
    // Runs each time the user comes back to the window from the program's other windows.
    void aktivieren();

    // ---- the runs ----
    void drucken(); // "Serienbriefe drucken"
    void oeffnen(); // every letter as a document of its own
    bool laeuft() const { return m_laeuft; }
    // Waits the seconds while the program keeps working.
    static void Delay(int sekunden);
    // Tests watch each printed letter here.
    static inline std::function<void(TextSteuerung&)> druckBeobachter;

    // The text blocks, the fonts and the letterhead and letter options.
    Briefvorgaben& briefvorgaben() const { return *m_vorgaben; }

    QComboBox *cboTime = nullptr, *Combo3 = nullptr;
    QLineEdit *txtDatum = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    TextSteuerung* txtSerienbrief = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QToolButton *Command5 = nullptr, *Command1 = nullptr, *Command6 = nullptr, *Image1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The letterhead and option fields it shares with the letter form.
    Formteile::Kopffelder kopffelder() const;
    QWidget* baueVorschau();
    QWidget* baueTexte();
    QWidget* baueEinstellungen();
    QWidget* baueAktionen();
    void binden();
    bool zeilenSchreiben();
    void gemeinsamSichtbar(bool an);
    void command3Farbe(bool gruen);
    void abstandPruefen(QLineEdit* feld, int kleinster, int groesster);

    // A run: the checks, then one letter per chosen address.
    bool pruefen();
    void lauf(Serienbrief::Art art);
    void vorlagenLauf();
    Briefdaten vorgaben() const;
    // The common text as the letters take it: a formatted piece of its own, so the
    // clipboard stays the user's.
    void gemeinsamNehmen(Textdokument& ziel) const;
    // The chosen block into the letter; false (after its message) when it cannot be read.
    void bausteinEintragen(Briefdaten& b);
    void fertig();

    Ordner m_ordner;
    Rahmenansicht* m_rahmen;
    std::unique_ptr<RecordSet> m_kopf, m_optionen;
    Feldbinder *m_adressBinder = nullptr, *m_kopfBinder = nullptr, *m_optionBinder = nullptr;
    bool m_hilfeGezeigt = false;
    bool m_angeboten = false;
    bool m_laeuft = false;
    bool m_beimRahmen = false;
    bool m_ungespeichertGemeldet = false;

    QWidget *m_vorschau = nullptr, *m_unten = nullptr;
    Adresswahl* Frame7 = nullptr;
    QGroupBox *frmDatum = nullptr, *Frame3 = nullptr;
    QLineEdit *txtAbs = nullptr, *txtLkennz = nullptr, *txtName1 = nullptr, *txtStrasse1 = nullptr, *txtOrt1 = nullptr,
              *txtPostfach = nullptr, *txtTelefon1 = nullptr, *txtFax = nullptr, *txtMail = nullptr,
              *txtInternet = nullptr;
    QList<QWidget*> Text1;
    Briefvorgaben* m_vorgaben = nullptr;
};

} // namespace scribolo

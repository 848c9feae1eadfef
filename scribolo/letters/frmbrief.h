#pragma once
// The letter form " Brief erstellen": letterhead and letter options kept in the address
// database, the fonts, the texts of this one letter, the text block and the recipient
// from the address list. Shown modally; "Brief &erstellen" gathers everything into the
// letter record and closes, "&Schließen" (Esc, the close box) closes without a letter;
// either goes only over bound rows that were stored, or that the user lets go.
#include "letters/briefdaten.h"
#include "letters/formteile.h"

#include <QDialog>
#include <QHash>
#include <memory>

class Datenbank;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RecordSet;

namespace scribolo {

class Adresswahl;
class Briefvorgaben;
class Feldbinder;

class FrmBrief : public QDialog
{
    Q_OBJECT
public:
    struct Ordner {
        QString adressDatenbank; // full path
        QString datenPfad;       // the letter folder, with "/"
        QString progPfad;        // the program folder, with "/"
        QString adressProgPfad;  // the address program's folder, with "/"; may be empty
    };
    explicit FrmBrief(const Ordner& ordner, QWidget* eltern = nullptr);
    ~FrmBrief() override;

    // After the form has closed: whether "Brief &erstellen" closed it, the record it
    // filled, whether the own letterhead template was asked for, and the address database
    // in use (the open button may have chosen another).
    bool erstellt() const { return m_erstellt; }
    const Briefdaten& briefdaten() const { return m_brief; }
    bool eigeneVorlage() const { return m_eigeneVorlage; }
    QString adressDatenbank() const { return m_ordner.adressDatenbank; }

    // The buttons' work, also for tests.
    void briefErstellen();
    void schliessenKlick();
    void bausteinAnlegen(); // "Textbaustein anlegen": the editor on the chosen slot
    void hilfeZeigen();
    void datenbankOeffnen();
    // The frame "Adressen": the list, the search and the record buttons.
    Adresswahl& adresswahl() const { return *Frame7; }

protected:
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The letterhead and option fields it shares with the serial letters.
    Formteile::Kopffelder kopffelder() const;
    QGroupBox* baueBriefkopf();
    QGroupBox* baueAbsender();
    QGroupBox* baueAnschrift();
    QGroupBox* baueGeschaeft();
    QGroupBox* baueGruss();
    void tastenKetten();

    void aktivieren(bool erstesMal);
    void uebergabeAuswaehlen();
    QHash<QObject*, QWidget*> m_enterKette;
    bool zeilenSchreiben();
    void abstandPruefen(QLineEdit* feld, int kleinster, int groesster);
    // Whether the form may go (weg names it) over its bound rows: see Feldbinder::gehenDarf.
    bool gehenDarf(const QString& weg);
    void abschliessen();
    void verbinden(std::shared_ptr<Datenbank> db, bool kurz);

    Ordner m_ordner;
    Briefdaten m_brief;
    bool m_erstellt = false;
    bool m_eigeneVorlage = false;
    bool m_geschlossen = false;
    bool m_ungespeichertGemeldet = false;
    bool m_hilfeGezeigt = false;

    std::unique_ptr<RecordSet> m_kopf, m_optionen;
    Feldbinder *m_adressBinder = nullptr, *m_kopfBinder = nullptr, *m_optionBinder = nullptr;

    // Briefkopf and Absenderfenster
    QLineEdit *txtName1, *txtStrasse1, *txtOrt1, *txtTelefon1, *txtFax, *txtMail, *txtInternet, *txtPostfach, *txtAbs;
    // Anschrift
    QComboBox *Combo1, *Combo2;
    QLineEdit *Text1_0, *Text1_1, *Text1_2, *Text1_3, *Text1_5, *Text1_6, *txtLkennz;
    QPlainTextEdit* Text1_4;
    // Für Geschäftsbriefe
    QLineEdit *Text2, *Text3, *Text4, *Text5, *txtMitglNr, *txtAnlage;
    QCheckBox* chkMitglNr;
    // Textbausteine, Voreinstellung Schrift and Einstellungen Briefkopf
    Briefvorgaben* m_vorgaben;
    Adresswahl* Frame7;
    // Grußformel and the buttons
    QComboBox* Combo3;
    QPushButton *Command10, *Command1, *Command6;
};

} // namespace scribolo

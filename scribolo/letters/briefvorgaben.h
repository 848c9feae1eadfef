#pragma once
// The letter settings beside the addresses that the letter form and the serial-letter
// window both hold: the text block options (frame "fraText"), the fonts of the letterhead
// and of the body text ("Frame8", "Voreinstellung Schrift") and the letterhead and letter
// options ("Frame1", "Einstellungen Briefkopf"). Each window places the frames where its
// form has them, in the order of its other controls; its kind (that of its address frame)
// gives their captions and layout. What both windows do with them is done here: the
// captions of the blocks, the body font of the last letter, the distances and which of
// them show, and their entries in a letter.
#include "letters/adresswahl.h"

#include <QList>
#include <QObject>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace scribolo {

struct Briefdaten;

class Briefvorgaben : public QObject
{
public:
    using Art = Adresswahl::Art;
    explicit Briefvorgaben(Art art, QWidget* fenster);

    QGroupBox* baueBausteine(QWidget* eltern);
    QGroupBox* baueSchrift(QWidget* eltern);
    QGroupBox* baueEinstellungen(QWidget* eltern);
    // The installed fonts into the two font lists, none chosen.
    void schriftenLaden();

    // Each time the window comes to the front: the blocks' captions and the body font of
    // the last letter from the letter folder, the distances where they are empty.
    void auffrischen(const QString& datenPfad);
    // The distance from the left shows only while the address window lies on the right.
    void abstandFelderZeigen();
    // The slot chosen (1 to Textbaustein::Anzahl), 0 for none.
    int baustein() const { return m_baustein; }
    void bausteinWaehlen(int nr);
    // The body font and the letter options into a letter.
    void eintragen(Briefdaten& b) const;
    // The body font for the next letter; a failure to keep a new one is told.
    void schriftMerken(const QString& datenPfad) const;

    // Textbausteine: 0 hidden and chosen (no block), 1 to 10 shown.
    QList<QRadioButton*> Option1;
    // Voreinstellung Schrift
    QComboBox *cboBriefKopf = nullptr, *cboSize = nullptr, *cboBrieftext = nullptr, *cboSize2 = nullptr;
    QLineEdit *txtFont = nullptr, *txtSize = nullptr, *txtFont2 = nullptr, *txtSize2 = nullptr;
    // Einstellungen Briefkopf
    QCheckBox *Check1 = nullptr, *chkMfg = nullptr, *chkAnlage = nullptr, *chkAbs = nullptr, *chkAdrRechts = nullptr,
              *chkEigeneVorl = nullptr, *chkAnrede = nullptr;
    QLineEdit *Text6 = nullptr, *txtAdrRechts = nullptr;
    // Only the letter form: the labels of the distance from the left.
    QLabel *Label9 = nullptr, *Label10 = nullptr;
    // Only the serial letters, whose options hold them too (the letter form has them with
    // its business letters' entries).
    QCheckBox* chkMitglNr = nullptr;
    QLineEdit* txtAnlage = nullptr;

private:
    void einstellungenBrief(QGroupBox* f);
    void einstellungenSerie(QGroupBox* f);

    Art m_art;
    QWidget* m_fenster;
    int m_baustein = 0;
};

} // namespace scribolo

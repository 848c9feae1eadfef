// The runs of the serial-letter window: the checks, then one letter per chosen address,
// printed through one document window as one print job, or opened as documents of their own.
#include "serial/frmserienposmaro.h"

#include "oberflaeche/dialoge.h"
#include "datenbank/recordset.h"
#include "drucken/seitenmaler.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/zahl.h"

#include "letters/adressdatenbank.h"
#include "letters/adresswahl.h"
#include "letters/briefbau.h"
#include "letters/briefvorgaben.h"
#include "letters/textbaustein.h"
#include "mainwindow/rahmenansicht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <optional>

namespace scribolo {

namespace {
// While a run works, its buttons and the window's closing are off, and the toolbar is
// not refreshed after every insertion.
class Laufsperre
{
public:
    // Keeps a reference to the window's running flag, so the window must outlive this object. The
    // frame's lock is a member and is therefore released after the destructor body has enabled the
    // buttons again.
    Laufsperre(bool& laeuft, Rahmenansicht& rahmen, const QList<QWidget*>& knoepfe) : m_laeuft(laeuft), m_sperre(rahmen)
    {
        m_laeuft = true;
        for (QWidget* k : knoepfe) {
            k->setEnabled(false);
            // Held as QPointer, because events run during a run and a button deleted meanwhile
            // must be skipped at the end.
            m_knoepfe << k;
        }
    }
    // Runs on every way out of a run, so an early return after a cancelled or failed print also
    // gives the buttons back.
    ~Laufsperre()
    {
        m_laeuft = false;
        for (const QPointer<QWidget>& k : m_knoepfe)
            if (k)
                k->setEnabled(true);
    }

private:
    bool& m_laeuft;
    Rahmenansicht::Sperre m_sperre;
    QList<QPointer<QWidget>> m_knoepfe;
};
} // namespace

// Waits in a nested event loop, so the user can click, edit and close windows meanwhile. Callers
// must check again afterwards whatever pointers they hold to windows.
void frmSerienPosmaro::Delay(int sekunden)
{
    if (sekunden <= 0)
        return;
    QElapsedTimer uhr;
    uhr.start();
    // Widened before multiplying: as int, anything above 2147483 seconds would overflow in
    // milliseconds.
    const qint64 ende = qint64(sekunden) * 1000;
    QEventLoop schleife;
    QTimer takt;
    takt.setInterval(20);
    // The clock decides the end and the timer only looks at it every 20 ms, so the wait may run
    // slightly over but not under.
    QObject::connect(&takt, &QTimer::timeout, &schleife, [&] {
        if (uhr.elapsed() >= ende)
            schleife.quit();
    });
    takt.start();
    schleife.exec();
}

bool frmSerienPosmaro::pruefen()
{
    if (Frame7->List2->count() == 0) {
        Dialoge::meldung(this, Serienbrief::keineAdressenText());
        return false;
    }
    // Entry 0 of Option1 stands for the common text. With a text block chosen, an empty common
    // text is no obstacle.
    if (m_vorgaben->Option1.at(0)->isChecked() && txtSerienbrief->Text().isEmpty()) {
        Dialoge::meldung(this, Serienbrief::keinTextText());
        return false;
    }
    return true;
}

// Collects what all letters of a run have in common. It is called once before the loop, so fields
// edited during a pause do not change the letters still to come.
Briefdaten frmSerienPosmaro::vorgaben() const
{
    Briefdaten b;
    Formteile::kopfEintragen(b, kopffelder());
    m_vorgaben->eintragen(b);
    b.unserZeichen = Text2->text();
    b.ihrZeichen = Text3->text();
    b.betreff = Text4->text();
    b.bezug = Text5->text();
    b.datumText = txtDatum->text();
    b.grussformel = Combo3->currentText();
    b.anlagen = m_vorgaben->txtAnlage->text();
    b.mitgliedsNrZeile = m_vorgaben->chkMitglNr->isChecked();
    return b;
}

// Called once per letter and reads the choice and the block file afresh each time. Its message
// runs an event loop, so the run has to check its document window again after this call.
void frmSerienPosmaro::bausteinEintragen(Briefdaten& b)
{
    if (m_vorgaben->baustein() <= 0) {
        Briefbau::bausteinEintragen(b, 0, nullptr);
        return;
    }
    int k = 0;
    // Stops at the first checked button from 1 on; k stays 0 when none is checked, and then no
    // file is read.
    for (int i = 1; i <= Textbaustein::Anzahl && k == 0; ++i)
        if (m_vorgaben->Option1.at(i)->isChecked())
            k = i;
    Textbaustein baustein;
    if (k > 0 &&
        Textbaustein::lesen(Textbaustein::pfad(m_ordner.datenPfad, k), &baustein) == Textbaustein::Stand::Gelesen) {
        Briefbau::bausteinEintragen(b, k, &baustein);
        return;
    }
    // The letter goes on without the block; the message comes for every letter.
    Briefbau::bausteinEintragen(b, 0, nullptr);
    Dialoge::meldung(this, Serienbrief::bausteinFehltText(k));
}

void frmSerienPosmaro::gemeinsamNehmen(Textdokument& ziel) const
{
    // A separate cursor selects the whole text, so the user's own selection and caret in the field
    // stay as they are.
    QTextCursor alles(txtSerienbrief->document());
    alles.select(QTextCursor::Document);
    Textformate::auswahlKopieren(txtSerienbrief->dokument(), alles, ziel);
}

void frmSerienPosmaro::drucken() { lauf(Serienbrief::Art::Druck); }
void frmSerienPosmaro::oeffnen() { lauf(Serienbrief::Art::Offen); }

void frmSerienPosmaro::lauf(Serienbrief::Art art)
{
    // Events are handled during the pause and the messages, so a second start can arrive while a
    // run is still on the stack.
    if (m_laeuft)
        return;
    // The own template takes precedence over the kind of run: both printing and opening then
    // produce documents from the template, and nothing is printed.
    if (m_vorgaben->chkEigeneVorl->isChecked()) {
        vorlagenLauf();
        return;
    }
    if (!pruefen())
        return;
    if (!m_rahmen || !zeilenSchreiben())
        return;
    // Taken only after all checks, so a refused run leaves the buttons alone, and the frame is
    // known to exist here.
    Laufsperre sperre(m_laeuft, *m_rahmen, {Command5, Command1, Command6});
    const Briefdaten vorlage = vorgaben();
    // Declared before the variant that receives its address, so it lives until the last letter is
    // made.
    Textdokument gemeinsam;
    gemeinsamNehmen(gemeinsam);
    const Briefbau::Variante variante = Briefbau::Variante::serienbrief(art, &gemeinsam);
    // Fixed once, so all letters carry the same day even if the run passes midnight.
    const QDate heute = QDate::currentDate();
    const bool drucken = art == Serienbrief::Art::Druck;
    QPointer<TextSteuerung> fenster;
    // One job for the whole run: a printer that prints into a file keeps every letter.
    std::optional<Seitenmaler::Druckauftrag> auftrag;
    // The numbers are taken before the loop, so the choice may change during a pause without
    // affecting this run.
    const QList<qint64> nrn = Frame7->gewaehlt();
    for (int k = 0; k < nrn.size(); ++k) {
        // The row is looked up for each letter because only the number is kept. A number no longer
        // found is passed over silently: of 7, 9 and 12 with 9 gone, letters go to 7 and 12.
        const int zeile = Adressdatenbank::positionVonNr(*Frame7->adressen(), nrn.at(k));
        if (zeile < 0)
            continue;
        // The list shows the address whose letter is made.
        Frame7->zeigen(zeile);
        const Adressdatenbank::Adresse adresse = Adressdatenbank::ausZeile(*Frame7->adressen(), zeile);
        // Printing makes the window for the first letter and uses it again for the rest; opening
        // makes a new one for each address.
        if (!drucken || !fenster) {
            // The run's own window: a letter never goes into a document the user opened.
            fenster = m_rahmen->neuesDokument();
            if (!fenster)
                return;
        }
        Briefdaten b = Serienbrief::fuerAdresse(vorlage, adresse, art);
        bausteinEintragen(b);
        if (!fenster)
            return;
        TextSteuerung& tx = *fenster;
        Briefbau::erstellen(tx, b, heute, variante);
        if (!drucken)
            continue;
        // The printer is asked for once, when the first letter already stands in its window.
        // Cancelling ends the run before anything is printed and leaves the serial-letter window
        // open.
        if (!auftrag) {
            m_rahmen->aktivieren(tx);
            const std::optional<Druckangaben> angaben = m_rahmen->druckEinrichten();
            if (!angaben || !angaben->drucker) {
                Dialoge::meldung(this, QStringLiteral("Druck abgebrochen."));
                return;
            }
            // The print job is named as the document window is captioned.
            auftrag.emplace(*angaben->drucker, tx.parentWidget()->windowTitle());
        }
        QString meldung;
        // Each letter begins on a sheet of its own.
        if (!auftrag->seiten(tx.dokument(), 1, qMax(1, tx.CurrentPages()), 1, &meldung)) {
            Dialoge::meldung(this,
                             QStringLiteral("Der Serienbrief an %1 konnte nicht gedruckt werden. Der Druck wird "
                                            "beendet.\r\n%2")
                                 .arg(Frame7->List1->item(zeile)->text(), meldung),
                             Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
            return;
        }
        if (druckBeobachter)
            druckBeobachter(tx);
        // The pause is read from the field each time, so a change takes effect from the next
        // letter. It also follows the last letter, before the job is closed.
        Delay(Serienbrief::pauseSekunden(cboTime->currentText()));
        if (!fenster) // closed by the user during the pause: the letters so far are printed
            return;
    }
    // No job exists when letters were only opened or no chosen number was found. A job must end
    // successfully before fertig closes the window; on failure the window stays open for another
    // try.
    QString meldung;
    if (auftrag && !auftrag->beenden(&meldung)) {
        Dialoge::meldung(this, QStringLiteral("Die Serienbriefe konnten nicht gedruckt werden.\r\n%1").arg(meldung),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    fertig();
}

// Unlike lauf, this makes a new document from the template file for each address and has no print
// job or pause. The path is settled before the loop, so a missing template gives one message and
// not one per letter.
void frmSerienPosmaro::vorlagenLauf()
{
    if (!pruefen())
        return;
    const QString pfad = Briefbau::vorlagePfad(m_ordner.datenPfad, m_ordner.progPfad);
    if (pfad.isEmpty()) {
        Dialoge::meldung(this, Briefbau::vorlageFehltText(m_ordner.datenPfad), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Kritisch, QStringLiteral("Fehler beim öffnen"));
        return;
    }
    if (!m_rahmen || !zeilenSchreiben())
        return;
    Laufsperre sperre(m_laeuft, *m_rahmen, {Command5, Command1, Command6});
    const Briefdaten vorlage = vorgaben();
    Textdokument gemeinsam;
    gemeinsamNehmen(gemeinsam);
    const Briefbau::Variante variante = Briefbau::Variante::serienbrief(Serienbrief::Art::Vorlage, &gemeinsam);
    // Colour and bold come from the common text field and are read once, so they hold for the
    // whole run.
    const int farbe = txtSerienbrief->schrift().ForeColor();
    const bool fett = txtSerienbrief->schrift().FontBold();
    const QDate heute = QDate::currentDate();
    for (const qint64 nr : Frame7->gewaehlt()) {
        const int zeile = Adressdatenbank::positionVonNr(*Frame7->adressen(), nr);
        if (zeile < 0)
            continue;
        Frame7->zeigen(zeile);
        const Adressdatenbank::Adresse adresse = Adressdatenbank::ausZeile(*Frame7->adressen(), zeile);
        // A template that does not load has been reported by the loader; the run ends
        // rather than write the letter anywhere else.
        QPointer<TextSteuerung> fenster = m_rahmen->vorlageOeffnen(pfad, QStringLiteral("Unbenannt"));
        if (!fenster)
            return;
        // A negative colour value becomes 0, which is black in the 0x00BBGGRR form.
        Briefdaten b = Serienbrief::fuerAdresse(vorlage, adresse, Serienbrief::Art::Vorlage, fett, qMax(0, farbe));
        bausteinEintragen(b);
        if (!fenster)
            return;
        Briefbau::mitVorlage(*fenster, b, heute, variante);
    }
    fertig();
}

// Called while the caller's Laufsperre still exists. The flag must therefore be cleared here
// first, since closing is off during a run, and the frame's refreshing is switched on again before
// the window goes.
void frmSerienPosmaro::fertig()
{
    m_laeuft = false;
    m_rahmen->aktualisierungAussetzen(false);
    close();
}

} // namespace scribolo

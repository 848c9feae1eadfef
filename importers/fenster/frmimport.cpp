/*
 * Shows one window that serves two importers, with the Art given at the start deciding texts,
 * folder rules and the import that runs. oeffnen() settles the data folder and creates the window;
 * a click on Command1 asks for the old file and hands its path to one of two private methods. The
 * consumption import opens the source, settles a free name and then writes a new database, while
 * the list import leaves all checks to Listenuebernahme. Both show their result only after the
 * hourglass is gone, and close the window only on success.
 */
#include "fenster/frmimport.h"

#include "artikelliste/listenuebernahme.h"
#include "fenster/importrahmen.h"
#include "verbrauchsdaten/verbrauchsuebernahme.h"

#include "artikel/listenordner.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsordner.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "datenbank/dateikopie.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

namespace importer {

namespace V = Verbrauchsuebernahme;
namespace L = Listenuebernahme;

namespace {

// Everything in the window that differs between the two programs; the rest of the constructor is
// common to both.
struct Gestalt {
    QString titel;
    QString knopf;
    // Left, top, width and height in twips, like the sizes given to Importrahmen.
    Formbau::Platz knopfPlatz;
    QString version; // the versions the program takes
    QString beispiel;
};

// Zuvanto is tested for and anything else gets Belvano's texts, so a third Art would need a branch
// of its own here as well as in oeffnen() and Command1_Click().
Gestalt gestalt(frmImport::Art a)
{
    if (a == frmImport::Art::Zuvanto)
        return {QStringLiteral("Verbrauchsdatenn  importieren"),
                QStringLiteral("Daten aus Vorazidurazurezezud 8.5  importieren "),
                {2700, 4440, 5955, 555},
                QStringLiteral("ab 8.5"),
                QStringLiteral("C:\\Programme\\Tolvaro80\\Vorazidurazurezezud\\Riduruzid.zk8")};
    return {QStringLiteral(" Spar- und Girokonten  importieren"),
            QStringLiteral("Warlino aus Version 8.5  importieren "),
            {3720, 4440, 4935, 555},
            QStringLiteral("8.5"),
            QStringLiteral("C:\\Programme\\Tolvaro80\\Warlino.wlv")};
}

// Puts the version and the example path into the shared text; the empty strings become blank lines
// when Importrahmen::anleitung() joins the list.
QStringList anleitungsZeilen(const Gestalt& g)
{
    return {QStringLiteral("1. Klicken Sie die Schaltfläche auf um Ihre Daten aus Version %1  zu importieren.  ")
                .arg(g.version),
            QString(),
            QStringLiteral("2. Wählen Sie in der sich öffnenden Dialogbox die Datenbank aus."),
            QString(),
            QStringLiteral("Beispiel:  \"%1\"").arg(g.beispiel),
            QString(),
            QStringLiteral("3. Klicken Sie auf öffnen")};
}

} // namespace

frmImport::frmImport(Art art, const QString& progPfad, const QString& datenPfad, QWidget* eltern)
    : QDialog(eltern), m_art(art), m_progPfad(progPfad), m_datenPfad(datenPfad)
{
    const Gestalt g = gestalt(art);
    Importrahmen::fensterEinrichten(this, QStringLiteral("frmImport"), g.titel, 9495, 5130);
    Text1 = Importrahmen::anleitung(this, {180, 300, 9075, 2715}, anleitungsZeilen(g));
    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), g.knopfPlatz, g.knopf);
    // Comes after the button has its place and caption, because fett() measures the one against
    // the other to choose the font size.
    Importrahmen::fett(Command1);
    // Push buttons in a QDialog are auto-default, so without this the Enter key could start the
    // import.
    Command1->setAutoDefault(false);
    Command1->setToolTip(QStringLiteral("Hierbei werden alle Daten einer bestehenden Datenbank in die aktuell "
                                        "geöffnete Datenbank übernommen."));
    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {8760, 4440, 555, 555}, QStringLiteral("tuer"),
                                       QStringLiteral("Fenster schließen"), QString());
    // The order is instructions, import, close; each call links one pair, so the second must begin
    // where the first ended.
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, &frmImport::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::close);
    // Runs last, when all child widgets exist.
    Barrierefrei::namenSetzen(this);
}

// The returned window belongs to itself: WA_DeleteOnClose frees it, so a caller must not delete it
// or keep the pointer past closing.
frmImport* frmImport::oeffnen(Art art)
{
    const QString prog = Plattform::programmOrdner();
    const bool portabel = Plattform::istPortabel(prog, Plattform::laufwerke());
    // Picks the served program's folder rules, and further down limits the clearing of leftovers
    // to the consumption import, the one that makes a new file.
    const bool verbrauch = art == Art::Zuvanto;
    const Programm::Datenordner d = Programm::datenordnerEinrichten(verbrauch ? verbrauch::Verbrauchsordner::regeln()
                                                                              : warlino::Listenordner::regeln(),
                                                                    prog, Plattform::homeOrdner(), portabel);
    // A hint about the folder settings does not stop the start; only a data folder that does not
    // exist afterwards does.
    if (!d.hinweis.isEmpty())
        Dialoge::meldung(nullptr, d.hinweis, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf,
                         QStringLiteral("Pfadeinstellungen"));
    if (!QFileInfo(d.datenPfad).isDir()) {
        Dialoge::meldung(nullptr,
                         QStringLiteral("Der Datenordner %1 kann nicht angelegt werden. Es kann nichts importiert "
                                        "werden.")
                             .arg(d.datenPfad),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
        return nullptr;
    }
    // What a killed import of ours left there goes first.
    if (verbrauch)
        Dateikopie::verwaisteEntfernen(d.datenPfad);
    auto* fenster = new frmImport(art, prog, d.datenPfad);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    return fenster;
}

void frmImport::Command1_Click()
{
    // The old program kept its files beside itself; its folder is where the dialog starts.
    const QString start = Plattform::OrdnerVorhanden(m_progPfad) ? m_progPfad : Plattform::homeOrdner();
    // One flag picks both the dialog's texts and the import below, so filter and import cannot
    // drift apart.
    const bool verbrauch = m_art == Art::Zuvanto;
    const QString alt = ComDialog::ShowOpen(this, verbrauch ? V::Filter : L::Filter,
                                            verbrauch ? V::DialogTitel : L::DialogTitel, start);
    // An empty path means the dialog was cancelled, and the window stays open without a message.
    if (alt.isEmpty())
        return;
    if (verbrauch)
        verbrauchsdatenImportieren(alt);
    else
        listeImportieren(alt);
}

void frmImport::verbrauchsdatenImportieren(const QString& altPfad)
{
    // A null result needs no message here, because Importrahmen::quelleOeffnen() has already shown
    // the reason.
    const auto alt = Importrahmen::quelleOeffnen(this, V::quelleOeffnen, altPfad, V::FehlerTitel);
    if (!alt)
        return;
    QString meldung;
    // The old name while it is free, else the name the user gives.
    QString name = V::freierName(m_datenPfad, altPfad);
    // Entered only when the old name is taken, and left only with a name that is not empty. An
    // answer judged Ungueltig leaves name empty, so the question comes again; Abbruch and
    // Vorhanden give up the whole import, and the user starts over with the button.
    while (name.isEmpty()) {
        bool abgebrochen = false;
        const QString antwort =
            Dialoge::eingabe(this, V::namensFrage(altPfad), V::Titel, V::NamensVorgabe, &abgebrochen);
        // A cancelled question is passed on as a null string, whatever text the input box
        // returned, so that antwortPruefen() alone decides what a cancel means.
        switch (V::antwortPruefen(abgebrochen ? QString() : antwort, m_datenPfad, &name, &meldung)) {
        case V::Antwort::Gueltig:
        case V::Antwort::Ungueltig: break; // asked again
        case V::Antwort::Abbruch: return;
        case V::Antwort::Vorhanden:
            Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, V::Titel);
            return;
        }
    }
    V::Ergebnis ergebnis;
    bool ok = false;
    {
        // The block ends the hourglass before any message appears, so the user does not face a
        // dialog under a wait cursor.
        const Importrahmen::Sanduhr sanduhr(this);
        // The template's path is plain concatenation, which is why m_progPfad has to end in "/".
        ok = V::importieren(*alt, m_progPfad + verbrauch::Verbrauchsdatenbank::Vorlage, m_datenPfad, name, &ergebnis,
                            &meldung);
    }
    if (!ok) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, V::FehlerTitel);
        return;
    }
    Dialoge::meldung(this, V::abschlussMeldung(ergebnis), Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, V::Titel);
    // Last statement on purpose: closing also schedules the deletion of the window.
    close();
}

void frmImport::listeImportieren(const QString& altPfad)
{
    QString meldung;
    // Starts as a failure and is overwritten inside the block; it is declared outside so that it
    // outlives the hourglass.
    L::Ergebnis ergebnis = L::Ergebnis::Fehler;
    {
        const Importrahmen::Sanduhr sanduhr(this);
        // The counts are not wanted here, hence the nullptr; the message text comes back for
        // success and failure alike.
        ergebnis = L::importieren(altPfad, m_datenPfad, nullptr, &meldung);
    }
    // Only Importiert gets the information symbol and closes the window; the other four outcomes
    // are shown as critical and leave it open for another file.
    const bool ok = ergebnis == L::Ergebnis::Importiert;
    Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, ok ? Dialoge::Symbol::Information : Dialoge::Symbol::Kritisch,
                     L::titel(ergebnis));
    if (ok)
        close();
}

} // namespace importer

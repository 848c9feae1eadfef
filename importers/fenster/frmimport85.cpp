/*
 * Runs the import of an old household book from a single window. oeffnen() takes the target folder
 * from the hand-over file and creates the window only if a folder is named there. A click on
 * Command1 then goes through fixed stages: choose the file, have Buchuebernahme recognise it,
 * settle the new book's path, copy, report. Leaving at any stage before the end keeps the window
 * open, and m_zielOrdner is the one value that carries over from the start to each click.
 */
#include "fenster/frmimport85.h"

#include "fenster/importrahmen.h"
#include "haushaltsbuch/buchuebernahme.h"
#include "haushaltsbuch/uebergabedatei.h"

#include "oberflaeche/barrierefrei.h"
#include "datenbank/dateikopie.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/plattform.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QPushButton>

namespace importer {

namespace B = Buchuebernahme;

namespace {
// One entry per line of the text; empty entries become blank lines, and the two example paths are
// set in by six blanks.
QStringList anleitungsZeilen()
{
    const QString einzug(6, QLatin1Char(' '));
    return {QStringLiteral("1. Drücken Sie die  Schaltfläche [Daten aus Version 8.x ...] um Daten zu importieren.  "),
            QString(),
            QStringLiteral("2. Wählen Sie in der sich öffnenden Dialogbox die zu importierende Datenbank aus."),
            QString(),
            einzug + QStringLiteral("z.B.:  \"C:\\Programme\\Kassolo80\\2007 Kassolo.ksl\""),
            einzug + QStringLiteral("oder  \"C:\\Programme\\Kassolo86\\2007 Kassolo.zkh\""),
            QString(),
            QString(),
            QStringLiteral("3. Klicken Sie auf öffnen")};
}
} // namespace

// The folder is stored with its trailing slash, whatever form the hand-over file used.
frmImport85::frmImport85(const QString& zielOrdner, QWidget* eltern)
    : QDialog(eltern), m_zielOrdner(Plattform::mitSchraegstrich(zielOrdner))
{
    Importrahmen::fensterEinrichten(this, QStringLiteral("frmImport85"),
                                    QStringLiteral(" Import Daten aus Kassolo 8.xx"), 10005, 4980);
    Text1 = Importrahmen::anleitung(this, {120, 720, 9855, 2355}, anleitungsZeilen());
    Command2 =
        Formbau::neu<QPushButton>(this, QStringLiteral("Command2"), {240, 4020, 2235, 735}, QStringLiteral("&Abbruch"));
    Command1 =
        Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {2760, 4020, 7095, 735},
                                  QStringLiteral("Daten aus Version ab 8.0 in bestehende Datenbank  importieren "));
    for (QPushButton* k : {Command1, Command2}) {
        // Works on finished buttons only: fett() reads caption and width to find a font size that
        // fits.
        Importrahmen::fett(k);
        // Keeps the Enter key from pressing a button that does not have the focus, as auto-default
        // buttons in a QDialog would allow.
        k->setAutoDefault(false);
    }
    // The cancel button holds the focus when the window opens.
    setTabOrder(Command2, Text1);
    // Continues the chain begun above, so Tab leads from cancel through the instructions to the
    // import button.
    setTabOrder(Text1, Command1);
    Command2->setFocus();
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);
    connect(Command1, &QPushButton::clicked, this, &frmImport85::Command1_Click);
    Barrierefrei::namenSetzen(this);
}

frmImport85* frmImport85::oeffnen()
{
    QString ziel;
    // ziel is used only after Stand::Ok; the other two outcomes return before any folder is
    // touched or any window exists. Whether the folder exists is not asked here but by
    // B::importieren(), which reports a missing path.
    switch (Uebergabedatei::lesen(Uebergabedatei::pfad(), &ziel)) {
    case Uebergabedatei::Stand::Fehlt:
        Dialoge::meldung(nullptr, Uebergabedatei::FehltMeldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                         Uebergabedatei::FehltTitel);
        return nullptr;
    case Uebergabedatei::Stand::Leer: return nullptr;
    case Uebergabedatei::Stand::Ok: break;
    }
    // What a killed run of ours left in the target folder goes first.
    Dateikopie::verwaisteEntfernen(ziel);
    auto* fenster = new frmImport85(ziel);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    return fenster;
}

void frmImport85::Command1_Click()
{
    // The old programs' folders mean nothing here: the dialog starts at home.
    const QString quelle = ComDialog::ShowOpen(this, B::Filter, B::DialogTitel, Plattform::homeOrdner());
    if (quelle.isEmpty())
        return;
    // The chosen file is checked before a name is worked out, so a wrong file never brings up the
    // hint about a name already in use. quelleOeffnen() has told the user the reason when it gives
    // back null.
    const auto alt = Importrahmen::quelleOeffnen(this, B::quelleOeffnen, quelle, B::HinweisTitel);
    if (!alt)
        return;
    QString hinweis;
    // With "2007 Kassolo.ksl" chosen, the new book is called "2007 Kassolo" with B::Erweiterung
    // while that name is free. Otherwise the name gets today's date and hinweis says so; an empty
    // hinweis means nothing to tell.
    const QString ziel = B::neuerPfad(m_zielOrdner, quelle, QDate::currentDate(), &hinweis);
    if (!hinweis.isEmpty())
        Dialoge::meldung(this, hinweis, Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, B::HinweisTitel);
    B::Ergebnis ergebnis;
    B::Fehler fehler;
    bool ok = false;
    {
        // Lives only for the copy, so the cursor is normal again before the error or success
        // message.
        const Importrahmen::Sanduhr sanduhr(this);
        ok = B::importieren(*alt, Plattform::programmOrdner() + B::Vorlage, ziel, &ergebnis, &fehler);
    }
    if (!ok) {
        // B::importieren() fills fehler with a number and a text on each failure path, so both can
        // be passed on without a test.
        Dialoge::fehlerMelden(this, fehler.nummer, B::FehlerQuelle, fehler.beschreibung);
        return;
    }
    Dialoge::meldung(this, B::abschlussMeldung(quelle, ergebnis), Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                     B::FertigTitel);
    close();
}

} // namespace importer

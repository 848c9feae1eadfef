// Labels and envelopes: one address on a whole sheet, 24 chosen addresses on a sheet, the
// label window on 10,000 addresses, and an envelope built into a new document. Prints the
// median of several runs; the templates come from the build's program folder. The quick
// run (bench/messung.h) gives the label window 200 addresses.
#include "oberflaeche/dialoge.h"
#include "adressbench.h"
#include "messung.h"
#include "datenbank/recordset.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"

#include "labels/etiketten.h"
#include "labels/frmadressenauswaehlen.h"
#include "labels/kuvert.h"
#include "letters/adressdatenbank.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace scribolo;

namespace {
using Messung::messen;
// Ends in a slash because file names are appended to it directly.
const QString Programmordner = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/");

// The shipped empty address database with that many addresses.
QString adressen(const QString& ordner, int anzahl)
{
    // Only first and last name vary per address. The other columns are fixed in the statement,
    // with a street of two lines.
    return Adressbench::anlegen(
        Programmordner, ordner, anzahl,
        QStringLiteral("INSERT INTO Addressen (Anrede, Vorname, Nachname, Adresse, Postleitzahl, Ort, Land, LaenderKZ) "
                       "VALUES ('Frau', ?, ?, 'Hauptstraße 1\r\nHinterhaus', '12345', 'Köln', 'Schweiz', 'CH')"),
        [anzahl](int i) {
            // 7919 is prime and shares no factor with the counts used here (100, 200, 10,000), so
            // consecutive i give different last names in scattered order: with 100 addresses, i =
            // 1 gives 00019 and i = 2 gives 00038. Padding to five digits makes text order equal
            // number order.
            return QVariantList{QStringLiteral("Vorname%1").arg(i),
                                QStringLiteral("Nachname%1").arg((i * 7919) % anzahl, 5, 10, QLatin1Char('0'))};
        });
}

// Returns a new control with label template 1 loaded. The measurements write into it, so each run
// needs a fresh one.
std::unique_ptr<TextSteuerung> vorlage()
{
    auto tx = std::make_unique<TextSteuerung>();
    tx->datei().Load(Programmordner + Etiketten::vorlage(1).datei, Textformate::Eigenes);
    return tx;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Dialoge::skriptStarten();
    QTemporaryDir dir;
    const QString ordner = dir.path() + QLatin1Char('/');
    // The address window further down is given this folder, so the label templates are copied
    // there.
    for (const Etiketten::Vorlage& v : Etiketten::Vorlagen)
        QFile::copy(Programmordner + v.datei, ordner + v.datei);
    Etiketten::Adresse a;
    a.anrede = QStringLiteral("Frau");
    a.vorname = QStringLiteral("Erika");
    a.nachname = QStringLiteral("Muster");
    a.strasse = QStringLiteral("Hauptstraße 1\r\nHinterhaus, 3. Stock");
    a.plz = QStringLiteral("12345");
    a.ort = QStringLiteral("Köln");
    a.lkz = QStringLiteral("CH");
    a.land = QStringLiteral("Schweiz");

    std::unique_ptr<TextSteuerung> tx;
    // From the second run on, the time includes destroying the previous control, which the
    // assignment replaces.
    const double laden = messen(7, [&](int) { tx = vorlage(); });
    // The second function prepares each run with an unwritten template, so labels filled by the
    // run before do not affect the next.
    const double alle = messen(
        7,
        [&](int) {
            Etiketten::alleGleich(*tx, a, Etiketten::vorlage(1), 49, false);
            tx->CurrentPages(); // laid out as for the screen
        },
        [&] { tx = vorlage(); });

    // 24 chosen addresses: read by their keys, written from position 1; the template load
    // is the loader's and counted apart.
    const QString klein = adressen(ordner, 100);
    // Lives outside the lambdas because the preparation creates the window and the measured part
    // presses its button.
    std::unique_ptr<AdressenAuswaehlen> w;
    const double auswahl = messen(
        7,
        [&](int) {
            w->Command1_Click();
            tx->CurrentPages();
        },
        [&] {
            // The order matters: the callback keeps a plain pointer to the control, so the control
            // is replaced first and the window is then built anew around the new one.
            tx = vorlage();
            TextSteuerung* ziel = tx.get();
            w = std::make_unique<AdressenAuswaehlen>(AdressenAuswaehlen::Ordner{klein, ordner},
                                                     [ziel](const QString&) { return ziel; });
            w->uebernehmen(0);
        });
    // Ends the window while the control its callback points to still exists, and before the large
    // database is measured.
    w.reset();

    // A second folder, since adressen() takes a folder and no file name. The large database thus
    // stays apart from the one with 100 addresses.
    QTemporaryDir gross;
    const QString db = adressen(gross.path() + QLatin1Char('/'), Messung::groesse(10000, 200));
    // The window is made and destroyed inside the measured function, so both count. The callback
    // stays empty because no addresses are applied here, only the window is brought up.
    const double fenster = messen(5, [&](int) {
        AdressenAuswaehlen f(AdressenAuswaehlen::Ordner{db, ordner}, {});
        f.show();
        f.Form_Activate();
        QCoreApplication::processEvents();
    });

    const Kuvert::Absender ab{QStringLiteral("Erika Absender"), QStringLiteral("Weg 2"), QStringLiteral("54321 Hier"),
                              QStringLiteral("Postfach 9")};
    const Kuvert::Empfaenger em{QStringLiteral("Herrn"), QStringLiteral("Max"),   QStringLiteral("Muster"),
                                QStringLiteral("Frau"),  QStringLiteral("Klein"), QStringLiteral("Weg 1\r\nHof"),
                                QStringLiteral("12345"), QStringLiteral("Köln")};
    std::unique_ptr<TextSteuerung> leer;
    // Each run builds into an empty control made beforehand. Asking for the page count brings the
    // layout into the time, as with the labels.
    const double kuvert = messen(
        9,
        [&](int) {
            Kuvert::bauen(*leer, Kuvert::DL, true, ab, em);
            leer->CurrentPages();
        },
        [&] { leer = std::make_unique<TextSteuerung>(); });

    std::printf("Vorlage laden (11 pt)                      %8.2f ms\n", laden);
    std::printf("Eine Adresse auf alle 24 Etiketten         %8.2f ms   (Ziel <= 50 ms)\n", alle);
    std::printf("24 gewaehlte Adressen auf einen Bogen      %8.2f ms   (Ziel <= 60 ms)\n", auswahl);
    std::printf("Etikettenfenster mit 10.000 Adressen       %8.2f ms   (Ziel <= 300 ms)\n", fenster);
    std::printf("Briefkuvert DL bauen                       %8.2f ms   (Ziel <= 20 ms)\n", kuvert);
    return 0;
}

// The letter form on an address database of 10,000 addresses: opening the form with its
// list, one search as a key is released, saving an address with the re-sort, and one
// letter typed into a new text control. Prints the median of several runs. The quick run
// (bench/messung.h) uses 200 addresses.
#include "oberflaeche/dialoge.h"
#include "adressbench.h"
#include "messung.h"
#include "datenbank/recordset.h"
#include "textsteuerung/textsteuerung.h"

#include "letters/adresswahl.h"
#include "letters/briefbau.h"
#include "letters/frmbrief.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

using namespace scribolo;

namespace {
using Messung::messen;

QString datenbank(const QString& ordner, int anzahl)
{
    const char* silben[] = {"mü", "ller", "schmi", "dt", "wa", "gner", "ber", "ko", "hn", "fi"};
    return Adressbench::anlegen(
        QStringLiteral(PROGRAMMORDNER_IM_BUILD "/"), ordner + QLatin1Char('/'), anzahl,
        QStringLiteral("INSERT INTO Addressen (Anrede, Vorname, Nachname, Adresse, Postleitzahl, Ort, LaenderKZ) "
                       "VALUES ('Herrn', ?, ?, 'Hauptstraße 1', '12345', 'Köln', 'D')"),
        [&silben](int i) {
            QString name;
            for (int k = i; name.size() < 8; k = k / 10 + 7 * (k % 10) + 3)
                name += QLatin1String(silben[k % 10]);
            name[0] = name[0].toUpper();
            return QVariantList{QStringLiteral("Vorname%1").arg(i), name};
        },
        QStringLiteral("UPDATE Briefkopf SET BriefKName = 'Erika'"));
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    const int anzahl = Messung::groesse(10000, 200);
    const QString db = datenbank(ordner.path(), anzahl);
    const FrmBrief::Ordner o{db, ordner.path() + QLatin1Char('/'), ordner.path() + QLatin1Char('/'), QString()};
    Dialoge::skriptStarten();

    const double laden = messen(7, [&](int) {
        FrmBrief form(o);
        form.show();
        QCoreApplication::processEvents();
    });
    std::printf("Formular mit Liste laden (%d Adressen): %.1f ms (Ziel <= 300 bei 10.000)\n", anzahl, laden);

    FrmBrief form(o);
    form.show();
    auto* find = form.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    const QStringList texte = {QStringLiteral("m"), QStringLiteral("mü"), QStringLiteral("mül"), QStringLiteral("ko")};
    const double suche = messen(9, [&](int i) {
        find->setText(texte.at(i % texte.size()));
        form.adresswahl().suchen();
    });
    std::printf("Suche je losgelassener Taste: %.1f ms (Ziel <= 40)\n", suche);
    form.adresswahl().alleAnzeigen();

    auto* nachname = form.findChild<QLineEdit*>(QStringLiteral("Text1_2"));
    const double speichern = messen(7, [&](int i) {
        nachname->setText(QStringLiteral("Neu%1").arg(i));
        form.adresswahl().adresseSpeichern();
    });
    std::printf("Adresse speichern mit Neusortierung: %.1f ms (Ziel <= 300)\n", speichern);

    form.briefErstellen();
    const Briefdaten b = form.briefdaten();
    // A shown control, laid out after the letter as a new window is.
    const double brief = messen(9, [&](int) {
        TextSteuerung tx;
        tx.resize(900, 700);
        tx.show();
        Briefbau::erstellen(tx, b, QDate::currentDate());
        QCoreApplication::processEvents();
    });
    std::printf("Ein Brief in ein neues Dokument: %.1f ms (Ziel <= 30)\n", brief);
    return 0;
}

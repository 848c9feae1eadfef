// The serial letters on an address database of 10,000 addresses, 1,000 of them chosen:
// opening the window with its lists, the print run into a PDF file without a pause (per
// letter, and the memory between the 10th and the last letter), and the open run of 30
// letters, one document window each. Prints the median of several runs. The quick and
// growth runs (bench/messung.h) use 200 addresses, 2 of them chosen (times the factor).
#include "oberflaeche/dialoge.h"
#include "adressbench.h"
#include "messung.h"
#include "grundwerte/plattform.h"
#include "drucken/seitenmaler.h"
#include "textsteuerung/textsteuerung.h"

#include "dokument/global.h"
#include "letters/adressdatenbank.h"
#include "letters/adresswahl.h"
#include "datenbank/recordset.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "serial/frmserienposmaro.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <unistd.h>

using namespace scribolo;

namespace {
using Messung::messen;

// One address in `serieJede` is in the group "Serie", the letters of the print run.
QString datenbank(const QString& ordner, int anzahl, int serieJede)
{
    return Adressbench::anlegen(
        QStringLiteral(PROGRAMMORDNER_IM_BUILD "/"), ordner + QLatin1Char('/'), anzahl,
        QStringLiteral("INSERT INTO Addressen (Anrede, Vorname, Nachname, Adresse, Postleitzahl, Ort, LaenderKZ, "
                       "Gruppe) VALUES ('Herrn', ?, ?, 'Hauptstraße 1', ?, 'Köln', 'D', ?)"),
        [anzahl, serieJede](int i) {
            return QVariantList{QStringLiteral("Vorname%1").arg(i),
                                QStringLiteral("Name%1").arg((i * 7919) % anzahl, 5, 10, QLatin1Char('0')),
                                QStringLiteral("%1").arg(10000 + (i * 37) % 89999),
                                i % serieJede == 0 ? QStringLiteral("Serie") : QStringLiteral("Privat")};
        },
        QStringLiteral("UPDATE Briefkopf SET BriefKName = 'Erika Absender', \"BriefKStraße\" = 'Weg 2', "
                       "BriefKOrt = '54321 Hier'"));
}

double speicherMb()
{
    long seiten = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &seiten, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

frmSerienPosmaro* fenster(const frmSerienPosmaro::Ordner& o, frmMDIParent& rahmen, const QString& gruppe)
{
    auto* w = new frmSerienPosmaro(o, &rahmen, &rahmen);
    w->show();
    w->adresswahl().gruppeWaehlen(gruppe);
    w->adresswahl().alle();
    w->txtSerienbrief->setText(QStringLiteral("Sehr geehrte Damen und Herren,\nwir laden Sie herzlich ein.\n"));
    return w;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString ordner = tmp.path() + QLatin1Char('/');
    const int adressen = Messung::groesse(10000, 200);
    const QString db = datenbank(tmp.path(), adressen, Messung::voll() ? 10 : 100);
    Global::gDatenPfad = Global::gProgPfad = ordner;
    // The frame starts with an empty document.
    if (QFile f(ordner + QStringLiteral("Posmaro.txt")); f.open(QIODevice::WriteOnly))
        f.write("\"noBrief\"\r\n");
    Dialoge::skriptStarten();
    frmMDIParent rahmen({ordner, ordner, QString(), db});
    rahmen.resize(1200, 900);
    rahmen.show();
    if (!QTest::qWaitForWindowExposed(&rahmen))
        return 1;
    const frmSerienPosmaro::Ordner o{db, ordner, ordner};

    using Messung::Ziel;
    const double laden = messen("Serienbriefe: Fenster mit Adressliste laden", Ziel::Linear, 5, [&](int) {
        frmSerienPosmaro w(o, &rahmen, &rahmen);
        w.show();
        QCoreApplication::processEvents();
    });
    std::printf("Fenster mit Liste laden (%d Adressen): %.1f ms (Ziel <= 400 bei 10.000)\n", adressen, laden);

    // The print run: 1,000 letters into one PDF file, no pause.
    Seitenmaler::setDruckZiel(ordner + QStringLiteral("druck.pdf"));
    frmMDIParent::druckDialogHook = [](QPrinter&) { return true; };
    QPointer<frmSerienPosmaro> w = fenster(o, rahmen, QStringLiteral("Serie"));
    const int briefe = w->adresswahl().List2->count();
    int gedruckt = 0;
    double bei10 = 0, amEnde = 0;
    frmSerienPosmaro::druckBeobachter = [&](TextSteuerung&) {
        ++gedruckt;
        if (gedruckt == 10)
            bei10 = speicherMb();
        if (gedruckt == briefe)
            amEnde = speicherMb();
    };
    // A growth run prints twice and counts both; the first warms the PDF engine's caches.
    double druck = 0;
    for (int runde = 0; runde < Messung::runden(1); ++runde) {
        gedruckt = 0;
        QElapsedTimer uhr;
        uhr.start();
        const Messung::Zaehlung z("Serienbriefe: Druckdurchlauf", Ziel::Linear);
        w->drucken();
        druck = uhr.nsecsElapsed() / 1e9;
    }
    std::printf("Druckdurchlauf %d Briefe in PDF: %.1f s (Ziel <= 25 s bei 1.000), %d gedruckt\n", briefe, druck,
                gedruckt);
    if (briefe >= 10)
        std::printf("Speicherzuwachs Brief 10 bis %d: %.1f MB (Ziel <= 20 MB)\n", briefe, amEnde - bei10);
    frmSerienPosmaro::druckBeobachter = nullptr;

    // Building alone: the letter of one address into a shown text control.
    {
        auto dbh = Adressdatenbank::oeffnen(db);
        RecordSet rs(dbh);
        if (!dbh || !rs.setRecordSource(Adressdatenbank::alleNachNameVorname()))
            return 1;
        Briefdaten vor;
        vor.absName = QStringLiteral("Erika Absender");
        vor.kopfSchrift = vor.textSchrift = QStringLiteral("Arial");
        vor.kopfGroesse = vor.textGroesse = vor.groesseLinks = vor.groesseRechts = 10;
        vor.abstandObenMm = 17;
        vor.grussformel = QStringLiteral("Mit freundlichen Grüßen");
        vor.briefkopf = vor.adresseLinks = vor.anredeSchreiben = vor.grussSchreiben = true;
        TextSteuerung quelle;
        quelle.setText(QStringLiteral("Sehr geehrte Damen und Herren,\nwir laden Sie herzlich ein.\n"));
        Textdokument gemeinsam;
        QTextCursor alles(quelle.document());
        alles.select(QTextCursor::Document);
        Textformate::auswahlKopieren(quelle.dokument(), alles, gemeinsam);
        const auto variante = Briefbau::Variante::serienbrief(Serienbrief::Art::Druck, &gemeinsam);
        TextSteuerung tx;
        tx.resize(900, 700);
        tx.show();
        const double aufbau = messen("Serienbriefe: Aufbau von 20 Briefen", Ziel::Konstant, 9, [&](int i) {
            for (int k = 0; k < 20; ++k) {
                const Adressdatenbank::Adresse a = Adressdatenbank::ausZeile(rs, (i * 20 + k) * 37 % rs.recordCount());
                Briefbau::erstellen(tx, Serienbrief::fuerAdresse(vor, a, Serienbrief::Art::Druck), QDate::currentDate(),
                                    variante);
            }
            QCoreApplication::processEvents();
        });
        std::printf("Aufbau je Brief: %.2f ms (Ziel <= 6)\n", aufbau / 20);
    }

    // The open run: 30 letters, each in a document window of its own (not a growth figure,
    // so left out of a growth run).
    if (Messung::lauf().art == Messung::Art::Wachstum)
        return 0;
    const double offen = messen(
        3,
        [&](int) {
            QPointer<frmSerienPosmaro> f = new frmSerienPosmaro(o, &rahmen);
            f->show();
            f->txtSerienbrief->setText(QStringLiteral("Text"));
            Adresswahl& a = f->adresswahl();
            for (int i = 0; i < 30 && i < a.List1->count(); ++i) {
                a.List1->setCurrentRow(i * (a.List1->count() / 30));
                a.List1->currentItem()->setSelected(true);
                a.waehlen();
            }
            f->oeffnen();
        },
        [&] {
            for (frmMDIChild* c : rahmen.dokumente())
                c->schliessenOhneFrage();
            QCoreApplication::processEvents();
        });
    std::printf("Öffnen-Durchlauf 30 Briefe: %.0f ms (Ziel <= 3000)\n", offen);
    return 0;
}

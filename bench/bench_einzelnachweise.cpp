// The itemized-statement window on a large book: opening it on a category-month with 2,000
// entries, and its year view of a category with entries in all twelve months (200 a month),
// and, for comparison, of the category with 2,000 entries in every month. The book holds
// 3 × 200 categories and 3 × 12 × 2,600 entries. Prints the median of several runs. The
// quick run (bench/messung.h) has a tenth of the entries.
#include "grundwerte/plattform.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "datenbank/datenbank.h"
#include "tabellen/flexgrid.h"
#include "itemized/einzelnachweise.h"
#include "itemized/frmeinznw.h"
#include "hauptfensterzugang.h"
#include "mainwindow/frmmain.h"
#include "messung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace kassolo;

// A write that prepares the measured data must succeed.
#define GELINGT(ausdruck)                                                                                              \
    do {                                                                                                               \
        if (!(ausdruck))                                                                                               \
            qFatal("Vorbereitung fehlgeschlagen: %s (%s:%d)", #ausdruck, __FILE__, __LINE__);                          \
    } while (0)

namespace {
int eintraege() { return Messung::groesse(2000, 200); } // of category 1 in every month
int zweite() { return Messung::groesse(200, 20); }      // of category 2 in every month
// These entries are spread over the 198 categories from 3 to 200, so 400 of them give each one two
// or three a month.
int uebrige() { return Messung::groesse(400, 40); }     // of the other categories in every month

// Copies the template book and fills it for all three kinds. The inserts share one transaction and
// take effect only with the commit at the end, and a failed write ends the program through GELINGT
// instead of leaving a smaller book to be measured.
void buchAnlegen(const QString& pfad)
{
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
    // QFile::copy carries over the permissions of the template, which may be read-only. The copy
    // has to be writable before the database is opened.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = Datenbank::oeffnen(pfad, {});
    Datenbank::Transaktion t(*db);
    for (auto art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        // The numbers 1 to 200 go into lfdnr, and the entries below refer to them through nr.
        for (int k = 1; k <= 200; ++k)
            GELINGT(db->ausfuehren(QStringLiteral("INSERT INTO %1 (lfdnr, Kname, janEuro) VALUES (?, ?, ?)")
                                       .arg(Jahresbuch::kategorieTabelle(art)),
                                   {k, QStringLiteral("Konto %1").arg(k), 10.0 * k}));
        // Every kind has one table of entries per month, so the month picks the table name and the
        // statement is built anew for each.
        for (int m = 1; m <= 12; ++m) {
            const QString sql =
                QStringLiteral(
                    "INSERT INTO %1 (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(Jahresbuch::einzelTabelle(art, m));
            // Category 1: 2,000 entries in every month, category 2: 200; the others a few each.
            for (int e = 0; e < eintraege() + zweite() + uebrige(); ++e) {
                // The first block of e goes to category 1, the next to category 2, the rest to 3 +
                // e % 198, which stays within 3 to 200. For e = 2200 the remainder is 22, so the
                // entry belongs to category 25.
                const int nr = e < eintraege() ? 1 : e < eintraege() + zweite() ? 2 : 3 + e % 198;
                // Prices run from 0.5 to 96.5, and the amount stored is price times quantity. For
                // e = 100 that is 3.5 with 2 pieces, so 7.0, dated the 17th. Days stop at 28, so
                // the date exists in February too.
                const double preis = 0.5 + e % 97;
                GELINGT(
                    db->ausfuehren(sql, {nr,
                                         QStringLiteral("2025-%1-%2")
                                             .arg(m, 2, 10, QLatin1Char('0'))
                                             .arg(1 + e % 28, 2, 10, QLatin1Char('0')),
                                         QStringLiteral("Posten %1").arg(e), 1 + e % 3, preis, preis * (1 + e % 3)}));
            }
        }
    }
    GELINGT(t.commit());
}

using Messung::median;
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    // Must be set before QApplication is constructed, which picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    qputenv("HOME", tmp.path().toLocal8Bit());
    const QString ordner = tmp.path() + QLatin1Char('/');
    Global::gProgPfad = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/");
    // Set before the book is loaded, since laden() below gets only the file name.
    Global::gDatenPfad = ordner;
    const QString name = QStringLiteral("2025 Kassolo.zkh");
    std::printf("Buch anlegen ...\n");
    buchAnlegen(ordner + name);
    frmMain* f = laufendesHauptfenster();
    QString meldung;
    if (!f->laden(name, &meldung)) {
        std::fprintf(stderr, "%s\n", qPrintable(meldung));
        return 1;
    }
    // Called by hand and before any clock starts, so the main window's own activation is not part
    // of the figures.
    f->Form_Activate();

    QList<double> oeffnen, gemalt, jahr, jahrGross;
    for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
        // Each run opens another month, starting again at 1 after twelve. All months hold the same
        // number of entries, so the times stay comparable.
        const int monat = 1 + lauf % 12;
        QElapsedTimer uhr;
        // Started before the window is constructed, so building it counts as opening.
        uhr.start();
        {
            frmEinznw d(f->offenesBuch(), Jahresbuch::Art::Sonst, Einzelnachweise::nrAusText(QStringLiteral("1")), 0,
                        monat, f);
            d.aktivieren(); // loading and the first activation: category, month, sum
            oeffnen << uhr.nsecsElapsed() / 1e6;
            d.show();
            d.repaint();
            QApplication::processEvents();
            // Read from the same clock as the opening, so this figure includes it.
            gemalt << uhr.nsecsElapsed() / 1e6;
            // A clock of its own keeps the year view free of the time for opening and painting.
            QElapsedTimer j;
            j.start();
            d.Command1_Click();
            jahrGross << j.nsecsElapsed() / 1e6;
            // Checks outside the timing that the year view is complete: 12 x 2,000 entries and two
            // further rows make 24,002. A view with another row count ends the run with an error
            // instead of giving a time.
            if (d.grdJahr->tabelle()->zeilen() != 12 * eintraege() + 2) {
                std::fprintf(stderr, "Jahresansicht: %d Zeilen\n", d.grdJahr->tabelle()->zeilen());
                return 1;
            }
            d.hide();
        }
        {
            frmEinznw d(f->offenesBuch(), Jahresbuch::Art::Sonst, Einzelnachweise::nrAusText(QStringLiteral("2")), 0,
                        monat, f);
            // Showing the window and handling its events comes before the clock, so that only the
            // switch to the year view is timed.
            d.show();
            QApplication::processEvents();
            QElapsedTimer j;
            j.start();
            d.Command1_Click();
            jahr << j.nsecsElapsed() / 1e6;
            if (d.grdJahr->tabelle()->zeilen() != 12 * zweite() + 2) {
                std::fprintf(stderr, "Jahresansicht: %d Zeilen\n", d.grdJahr->tabelle()->zeilen());
                return 1;
            }
            d.hide();
        }
    }
    // The counts are printed from the functions that sized the book, so the labels also fit the
    // quick run.
    std::printf("Fenster öffnen, Monat mit %d Einträgen (Ziel <= 30 ms): %.1f ms\n", eintraege(), median(oeffnen));
    std::printf("  bis zum gemalten Fenster:                             %.1f ms\n", median(gemalt));
    std::printf("Jahresansicht, 12 x %d Einträge (Ziel <= 50 ms bei 200):  %.1f ms\n", zweite(), median(jahr));
    std::printf("Jahresansicht, 12 x %d Einträge:                      %.1f ms\n", eintraege(), median(jahrGross));
    return 0;
}

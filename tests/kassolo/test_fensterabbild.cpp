/*
 * Opens one window after another and appends a text picture of each to a single string, which goes
 * to disk in one piece at the end. The main window comes first, then the windows registered by
 * name, then dialogs built directly in the test. Each opening after the main window's runs through
 * kommt, which writes a heading and lets Fensterrundgang::beobachten hand what appears to
 * Fensterabbild::von. The order of the steps fixes the order of the output, so moving a block
 * shows up as a difference between two builds.
 */
#include "fensterabbild.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "tabellen/datengrid.h"
#include "fensterrundgang.h"

#include "accounts/frmcsv.h"
#include "accounts/frmkonten.h"
#include "accounts/frmmemokto.h"
#include "accounts/konten.h"
#include "mainwindow/frmoptions.h"
#include "mainwindow/frmwaehrungsrechn.h"
#include "startwindow/frmanlegen.h"
#include "startwindow/frmauswahlusb.h"
#include "startwindow/frmloesche.h"
#include "startwindow/frmlogin.h"
#include "startwindow/frmneuanlegen.h"
#include "startwindow/frmneubenutzer.h"
#include "startwindow/frmoeffnen.h"
#include "startwindow/frmpasswort.h"
#include "startwindow/frmpfaddatenbank.h"
#include "startwindow/frmumbenennen.h"
#include "startwindow/frmwarlplus.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace kassolo;

using Art = Jahresbuch::Art;

// Writes the controls of every Kassolo window (see fensterabbild.h) into the file named by
// KASSOLO_FENSTERABBILD, one window after the other, so that two builds can be compared
// with diff. Without the variable there is nothing to do.
class FensterabbildKassoloTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after a skipped or failed test as well, so windows left open by an early
    // return are cleared away too.
    void cleanup() { fensterAufraeumen(); }

    void alleFenster()
    {
        const QString ziel = qEnvironmentVariable("KASSOLO_FENSTERABBILD");
        // Unset and empty count alike. The skip returns before the environment is built, so a run
        // without the variable opens no window here.
        if (ziel.isEmpty())
            QSKIP("KASSOLO_FENSTERABBILD nennt keine Datei");
        KassoloUmgebung u;
        frmMain* haupt = hauptfensterMitBuch(u, 1);
        haupt->show();
        QVERIFY(QTest::qWaitForWindowExposed(haupt));

        QString abbild = Fensterabbild::von(haupt);
        const auto ansehen = [&abbild](QWidget* w) { abbild += Fensterabbild::von(w); };
        const auto kommt = [&](const QString& was, const std::function<void()>& oeffnen) {
            // The heading is written before the opening, so a window that does not appear still
            // leaves its name in the output and the gap can be seen.
            abbild += QStringLiteral("\n### ") + was + QLatin1Char('\n');
            Fensterrundgang::beobachten(oeffnen, 3000, ansehen);
        };

        // The registered windows, each over a chosen category as a click into its grid does.
        for (const QString& name : haupt->fensterliste().namen()) {
            // A name can match twice: frmEinznwFix contains both Ein and Fix. The loop runs
            // through Ein, Fix and Sonst in this order and the last match stays in force, so Fix
            // is the category chosen there. A name without a match keeps the choice made for an
            // earlier one.
            for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
                if (name.contains(QLatin1String(art == Art::Ein ? "Ein" : art == Art::Fix ? "Fix" : "Sonst"))) {
                    Haupt::grid(haupt, art)->setAktuelleZelle(0, 1);
                    haupt->artNennen(art);
                    haupt->kontowahl().position = 0;
                    haupt->kontowahl().konto =
                        haupt->offenesBuch().kategorien(art)->value(QStringLiteral("nr")).toString();
                }
            kommt(name, [&] { haupt->fensterliste().zeigen(name); });
        }

        // The windows made in place by a command or by the start window.
        const auto zeigen = [](QWidget* w) { return [w] { w->show(); }; };
        {
            frmOptions f(haupt->offenesBuch(),
                         {Haupt::grid(haupt, Art::Ein), Haupt::grid(haupt, Art::Fix), Haupt::grid(haupt, Art::Sonst)},
                         haupt);
            kommt(QStringLiteral("frmOptions"), zeigen(&f));
        }
        {
            frmWaehrungsRechn f(haupt);
            kommt(QStringLiteral("frmWaehrungsRechn"), zeigen(&f));
        }
        {
            frmOeffnen f(*haupt, haupt);
            kommt(QStringLiteral("frmOeffnen"), zeigen(&f));
        }
        {
            // The account is made from a template copied into the program folder of the test
            // environment. Its target folder is created before anlegen() is to write there, and 0
            // means success.
            QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Konto.zkx"), u.prog + QStringLiteral("Konto.zkx"));
            QDir().mkpath(Konten::ordner(u.datenPfad()));
            const QString pfad = Konten::ordner(u.datenPfad()) + QLatin1Char('/') + Konten::dateiName("Giro");
            Konten::Stammdaten s;
            s.kontoName = QStringLiteral("Giro");
            QCOMPARE(Konten::anlegen(u.prog + QStringLiteral("Konto.zkx"), pfad, s, QDate(2025, 5, 1)), 0);
            frmKonten f(pfad, haupt->buch());
            kommt(QStringLiteral("frmKonten"), zeigen(&f));
            frmCSV c(Konten::oeffnen(pfad, nullptr));
            kommt(QStringLiteral("frmCSV"), zeigen(&c));
        }
        {
            frmMemoKto f(QStringLiteral("Miete"), QStringLiteral("alt"));
            kommt(QStringLiteral("frmMemoKto"), zeigen(&f));
        }
        haupt->hide();
        {
            auto* start = new frmSplash(frmMain::beiBedarf());
            kommt(QStringLiteral("frmSplash"), zeigen(start));
        }
        // zeigen captures just the pointer, so w may be deleted only after kommt has returned. One
        // dialog is thus gone before the next is created.
        const auto fuer = [&](const QString& name, QWidget* w) {
            kommt(name, zeigen(w));
            delete w;
        };
        fuer(QStringLiteral("frmAnlegen"), new frmAnlegen(Anlegemodus::WeiteresBuch, QString()));
        fuer(QStringLiteral("frmAuswahlUSB"), new frmAuswahlUSB);
        fuer(QStringLiteral("frmLoesche"), new frmLoesche(frmLoesche::vomHauptfenster(QString())));
        fuer(QStringLiteral("frmLogin"), new frmLogin);
        fuer(QStringLiteral("frmNeuAnlegen"), new frmNeuAnlegen);
        fuer(QStringLiteral("frmNeuBenutzer"), new frmNeuBenutzer(Anlegemodus::WeiteresBuch));
        fuer(QStringLiteral("frmPasswort"), new frmPasswort);
        fuer(QStringLiteral("frmPfadDatenbank"), new frmPfadDatenbank(false));
        fuer(QStringLiteral("frmUmbenennen"), new frmUmbenennen(-1));
        fuer(QStringLiteral("frmWarlPlus"), new frmWarlPlus);

        // Written only here: a check that fails further up returns before the file is touched.
        // Truncate removes the tail of a longer earlier picture, and without the Text flag line
        // ends stay a single newline on each platform.
        QFile aus(ziel);
        QVERIFY(aus.open(QIODevice::WriteOnly | QIODevice::Truncate));
        aus.write(abbild.toUtf8());
    }
};
TESTKLASSE(FensterabbildKassoloTest)
#include "test_fensterabbild.moc"

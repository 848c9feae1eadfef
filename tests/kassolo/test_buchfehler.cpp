#include "buchfixture.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "buch/jahresbuch.h"
#include "buch/startlogik.h"
#include "tabellen/datengrid.h"
#include "mainwindow/frmmain.h"
#include "grundwerte/plattform.h"

#include <QFrame>

#include <QCryptographicHash>
#include <QSqlQuery>

#include <fcntl.h>
#include <unistd.h>

using namespace kassolo;

namespace {
int meldungen() { return int(Dialoge::skript().protokoll.size()); }
} // namespace

// Books with contents the program cannot work with: refused or reported once, never changed.
class BuchFehlerTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { fensterAufraeumen(); }

    // A stored amount that is not finite or does not fit the money type refuses the book
    // with a message naming where it stands; nothing is written.
    void unrechenbareBetraegeBeimOeffnen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QString>("ort"); // empty: the book opens
        const QString gehalt = QStringLiteral("UPDATE Einnahmen SET janEuro = ? WHERE Kname = 'Gehalt'");
        const QString ortGehalt = QStringLiteral("in der Tabelle Einnahmen beim Konto \"Gehalt\" für Januar");
        QTest::newRow("1e300") << gehalt << QVariant(1e300) << ortGehalt;
        QTest::newRow("-1e300") << gehalt << QVariant(-1e300) << ortGehalt;
        QTest::newRow("NaN als Text") << gehalt << QVariant(QStringLiteral("NaN")) << ortGehalt;
        QTest::newRow("9,3e14") << gehalt << QVariant(9.3e14) << ortGehalt;
        QTest::newRow("Grenze") << gehalt << QVariant(1e11) << QString();
        QTest::newRow("-Grenze") << gehalt << QVariant(-1e11) << QString();
        QTest::newRow("Text ohne Zahl zählt 0") << gehalt << QVariant(QStringLiteral("abc")) << QString();
        QTest::newRow("Jahressumme") << QStringLiteral("UPDATE FixeKosten SET SummeJahr = ? WHERE Kname = 'Miete'")
                                     << QVariant(-1e300)
                                     << QStringLiteral(
                                            "in der Tabelle FixeKosten beim Konto \"Miete\" in der Jahressumme");
        QTest::newRow("Summen") << QStringLiteral("UPDATE Summen SET Saldo = ? WHERE Monat = 3") << QVariant(1e300)
                                << QStringLiteral("in der Tabelle Summen für März im Feld Saldo");
        // Of two bad rows the one stored first is named, even when it is shown last.
        QTest::newRow("zwei Fehler") << QStringLiteral(
                                            "UPDATE Einnahmen SET janEuro = ?, lfdnr = CASE Kname WHEN "
                                            "'Gehalt' THEN 9 ELSE lfdnr END WHERE Kname IN ('Gehalt', 'Zinsen')")
                                     << QVariant(1e300) << ortGehalt;
    }
    void unrechenbareBetraegeBeimOeffnen()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, wert);
        QFETCH(QString, ort);
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString pfad = Buchfixture::anlegen(u.datenPfad());
        {
            auto db = Datenbank::oeffnen(pfad, {});
            QVERIFY(db->ausfuehren(sql, {wert}));
        }
        const QByteArray vorher = pruefsumme(pfad);
        QString meldung;
        const bool offen = Jahresbuch::oeffnen(pfad, &meldung) != nullptr;
        QCOMPARE(offen, ort.isEmpty());
        if (!offen) {
            QVERIFY2(meldung.contains(ort), qPrintable(meldung));
            QVERIFY(meldung.contains(QStringLiteral("nicht verändert")));
        }
        // The main window refuses it the same way, before anything is computed or written.
        Global::gDatenPfad = u.datenPfad();
        QString text;
        QCOMPARE(laufendesHauptfenster()->laden(QStringLiteral("2025 Kassolo.zkh"), &text), offen);
        if (!offen) {
            QCOMPARE(text, meldung);
            QCOMPARE(pruefsumme(pfad), vorher);
        }
    }

    // A refused book leaves the book open until then in the window, rows and file.
    void abgelehntesBuchLaesstDasOffene()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString gut = Buchfixture::anlegen(u.datenPfad());
        const QString schlecht = Buchfixture::anlegen(u.datenPfad(), QStringLiteral("2024 Kassolo.zkh"));
        {
            auto db = Datenbank::oeffnen(schlecht, {});
            QVERIFY(db->ausfuehren(QStringLiteral("UPDATE SonstigeKosten SET janEuro = 1e300")));
        }
        Global::gDatenPfad = u.datenPfad();
        frmMain* f = laufendesHauptfenster();
        QString text;
        QVERIFY2(f->laden(QStringLiteral("2025 Kassolo.zkh"), &text), qPrintable(text));
        Buch* b = &f->offenesBuch();
        const Geld januar = b->einnahmen()->summe(Jahresbuch::euroFeld(1));
        QVERIFY(!f->laden(QStringLiteral("2024 Kassolo.zkh"), &text));
        QVERIFY2(text.contains(QStringLiteral("SonstigeKosten")), qPrintable(text));
        QCOMPARE(b->datenbank()->pfad(), QFileInfo(gut).absoluteFilePath());
        QCOMPARE(b->einnahmen()->recordCount(), 3);
        QCOMPARE(b->einnahmen()->summe(Jahresbuch::euroFeld(1)), januar);
        QCOMPARE(b->sonstkosten()->text(QStringLiteral("Kname")), QStringLiteral("Tanken"));
        QCOMPARE(b->sonstkosten()->geld(Jahresbuch::euroFeld(1)), Geld::ausDouble(60.125));
        // The book keeps naming the one it has open, and still names it once it is let go of.
        QCOMPARE(b->datei(), QStringLiteral("2025 Kassolo.zkh"));
        QCOMPARE(b->jahr(), 2025);
        f->entladen();
        QVERIFY(!b->offen());
        QCOMPARE(b->datei(), QStringLiteral("2025 Kassolo.zkh"));
        QCOMPARE(b->jahr(), 2025);
    }

    // Without a window manager the window opens at its normal size; the frames and grids
    // are laid out for that size at once, as a later resize would lay them out.
    void ersteAnordnungOhneGroessenaenderung()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        Buchfixture::anlegen(u.datenPfad());
        {
            const auto e = Plattform::einstellungen(QStringLiteral("Kassolo"));
            e->beginGroup(QStringLiteral("Settings"));
            e->setValue(QStringLiteral("MainWidth"), QStringLiteral("15000")); // 1000 px: not maximized
            e->setValue(QStringLiteral("MainHeight"), QStringLiteral("10500"));
        }
        Global::gDatenPfad = u.datenPfad();
        Global::gProgPfad = u.prog;
        frmMain* f = laufendesHauptfenster();
        QString meldung;
        QVERIFY2(f->laden(QStringLiteral("2025 Kassolo.zkh"), &meldung), qPrintable(meldung));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(!f->isMaximized());
        auto anordnung = [f] {
            QList<QRect> r{Haupt::rahmen(f, Jahresbuch::Art::Ein)->geometry(),
                           Haupt::rahmen(f, Jahresbuch::Art::Fix)->geometry(),
                           Haupt::rahmen(f, Jahresbuch::Art::Sonst)->geometry()};
            for (auto art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst})
                r << Haupt::grid(f, art)->geometry();
            return r;
        };
        const QList<QRect> ersteAnzeige = anordnung();
        QVERIFY2(ersteAnzeige.at(3).height() > 100, qPrintable(QString::number(ersteAnzeige.at(3).height())));
        // The same window after a resize there and back: the layout is the same.
        const QSize groesse = f->size();
        f->resize(groesse + QSize(40, 40));
        f->resize(groesse);
        QApplication::processEvents();
        QCOMPARE(ersteAnzeige, anordnung());
        // Back from a change of state the frames follow as well.
        f->showMinimized();
        QApplication::processEvents();
        f->showNormal();
        QApplication::processEvents();
        QCOMPARE(anordnung(), ersteAnzeige);
    }

    // A book whose file name is no valid UTF-8 is not silently passed over.
    void buchMitUnlesbaremNamen()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QByteArray roh = QFile::encodeName(ordner) + QByteArray("2025 Kassolo \xff\xfe.zkh");
        const int fd = ::open(roh.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), ordner + QStringLiteral("2024 Kassolo.zkh"));
        QCOMPARE(Startlogik::buecher(ordner), QStringList{QStringLiteral("2024 Kassolo.zkh")});
        const QStringList unlesbar = Startlogik::unlesbareBuecher(ordner);
        QCOMPARE(unlesbar.size(), 1);
        QVERIFY(unlesbar.at(0).startsWith(QStringLiteral("2025 Kassolo ?")));
        QVERIFY(Startlogik::unlesbareBuecherMeldung(unlesbar).contains(unlesbar.at(0)));
    }

    // A fault of Summen that all three kinds meet is reported once.
    void eineMeldungJeFehler_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("Monatszeile fehlt")
            << QStringLiteral("DELETE FROM Summen WHERE Monat = %1").arg(QDate::currentDate().month());
        QTest::newRow("Summen ist eine Sicht")
            << QStringLiteral("ALTER TABLE Summen RENAME TO SummenAlt;CREATE VIEW Summen AS SELECT * FROM SummenAlt");
    }
    void eineMeldungJeFehler()
    {
        QFETCH(QString, sql);
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        {
            auto db = Datenbank::oeffnen(Buchfixture::anlegen(u.datenPfad()), {});
            for (const QString& s : sql.split(QLatin1Char(';')))
                QVERIFY2(db->ausfuehren(s), qPrintable(db->letzterFehler()));
        }
        // Opened as the start window opens it: loaded, then shown for the current month.
        Global::gDatenPfad = u.datenPfad();
        Global::gProgPfad = u.prog;
        frmMain* f = laufendesHauptfenster();
        QString meldung;
        QVERIFY2(f->laden(QStringLiteral("2025 Kassolo.zkh"), &meldung), qPrintable(meldung));
        f->Form_Activate();
        QCOMPARE(meldungen(), 1);
        const int vorher = meldungen();
        f->MonatSummenAktualisieren();
        QCOMPARE(meldungen(), vorher + 1);
    }
};

TESTKLASSE(BuchFehlerTest)
#include "test_buchfehler.moc"

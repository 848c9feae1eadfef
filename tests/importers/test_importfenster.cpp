// The importers' windows as the programs show them at their start: on the screen with
// their title and a sensible size, every control named, and closed by their close button.
#include "importumgebung.h"

#include "fenster/frmimport.h"
#include "fenster/frmimport85.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "fensterrundgang.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace importer;

namespace {

// Opens the window belonging to a program name; a name other than the first two gets the Belvano
// form. The result is null when no data folder can be had, as datenordner checks, so callers hold
// it in a QPointer and test it.
QDialog* starten(const QString& programm)
{
    if (programm == QLatin1String("Altovan"))
        return frmImport85::oeffnen();
    return frmImport::oeffnen(programm == QLatin1String("Zuvanto") ? frmImport::Art::Zuvanto : frmImport::Art::Belvano);
}

} // namespace

// Both tests build a SuitenUmgebung first and call starten afterwards, because the importers look
// for their folders while opening. Messages shown on the way are read from the log of
// Dialoge::skript().
class TestImportfenster : public QObject
{
    Q_OBJECT
private slots:
    void fensterrundgang_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("unterordner");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("anfang"); // of the instructions
        // Titles are compared exactly, so leading and double blanks in these rows matter. Of the
        // instructions only the beginning is given; the test checks their end separately.
        QTest::newRow("Altovan") << "Altovan"
                                 << ""
                                 << "frmImport85"
                                 << " Import Daten aus Kassolo 8.xx"
                                 << "1. Drücken Sie die  Schaltfläche [Daten aus Version 8.x ...] um Daten zu "
                                    "importieren.  \n\n2. Wählen Sie";
        QTest::newRow("Zuvanto") << "Zuvanto"
                                 << "Vorazidurazurezezud/"
                                 << "frmImport"
                                 << "Verbrauchsdatenn  importieren"
                                 << "1. Klicken Sie die Schaltfläche auf um Ihre Daten aus Version ab 8.5  zu "
                                    "importieren.  \n\n2. Wählen Sie";
        QTest::newRow("Belvano") << "Belvano"
                                 << ""
                                 << "frmImport"
                                 << " Spar- und Girokonten  importieren"
                                 << "1. Klicken Sie die Schaltfläche auf um Ihre Daten aus Version 8.5  zu "
                                    "importieren.  \n\n2. Wählen Sie";
    }
    void fensterrundgang()
    {
        QFETCH(QString, programm);
        QFETCH(QString, unterordner);
        QFETCH(QString, name);
        QFETCH(QString, titel);
        QFETCH(QString, anfang);
        SuitenUmgebung u(unterordner, {});
        // The hand-over file names the home folder and has to exist before the first start below.
        dateiSchreiben(u.home + QStringLiteral(".config/importx.txt"), (u.home + QStringLiteral("\r\n")).toUtf8());

        // The start of the program, as a user sees it.
        const Fensterrundgang::Gesehen g = Fensterrundgang::beobachten([&] { starten(programm); });
        QVERIFY(g.da && g.freigelegt);
        QCOMPARE(g.name, name);
        QCOMPARE(g.titel, titel);
        // A lower limit only, so fonts and styles may change the size, but a collapsed window is
        // noticed.
        QVERIFY2(g.groesse.width() >= 200 && g.groesse.height() >= 100, qPrintable(programm));
        // A start that goes well shows no message.
        QVERIFY(Dialoge::skript().protokoll.isEmpty());

        // Every control is named; the title bar offers only the close button, which closes the window.
        QPointer<QDialog> fenster = starten(programm);
        // Focus and controls are looked at only once the window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        QVERIFY2(Barrierefrei::ohneNamen(fenster).isEmpty(), qPrintable(programm));
        QVERIFY(Fensterrundgang::ohneFehler(Fensterrundgang::nurSchliessknopf(fenster)));
        // Text1 and Command2 are looked up by object name; renaming a control in the form makes
        // findChild return null here.
        auto* text = fenster->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QVERIFY(text->isReadOnly());
        QVERIFY2(text->toPlainText().startsWith(anfang), qPrintable(text->toPlainText()));
        QVERIFY(text->toPlainText().endsWith(QStringLiteral("3. Klicken Sie auf öffnen")));
        auto* schliessen = fenster->findChild<QAbstractButton*>(QStringLiteral("Command2"));
        // QCOMPARE wants the same type on both sides, hence the cast to QWidget.
        if (programm == QLatin1String("Altovan")) // the cancel button holds the focus
            QCOMPARE(fenster->focusWidget(), static_cast<QWidget*>(schliessen));
        else
            QCOMPARE(Barrierefrei::name(schliessen), QStringLiteral("Fenster schließen"));
        schliessen->click();
        // Deletion on closing may wait for the event loop, so QTRY_VERIFY keeps processing events
        // until the QPointer has turned null or the time is up.
        QTRY_VERIFY(!fenster); // gone, and with it the program
    }

    // Each importer finds the data folder as the program it serves: Riduruzid's with
    // portable mode and its settings file, the shopping list's with portable mode.
    void datenordner_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<bool>("portabel");
        QTest::addColumn<QString>("vorher");   // "Pfad": the setting names a base folder; "Datei": a file blocks it
        QTest::addColumn<QString>("erwartet"); // <home>, <prog>, <basis>; empty: none, with a message
        QTest::newRow("Zuvanto installiert") << "Zuvanto" << false << ""
                                             << "<home>ZK-Kassolo/Vorazidurazurezezud/";
        // Portable mode puts the program's folder in the place of "<home>ZK-Kassolo/"; the
        // subfolder is still appended.
        QTest::newRow("Zuvanto portabel") << "Zuvanto" << true << ""
                                          << "<prog>Vorazidurazurezezud/";
        // The base folder from the settings file likewise replaces only the front part, giving
        // "<basis>Vorazidurazurezezud/".
        QTest::newRow("Zuvanto verschoben") << "Zuvanto" << false << "Pfad"
                                            << "<basis>Vorazidurazurezezud/";
        QTest::newRow("Zuvanto ohne Ordner") << "Zuvanto" << false << "Datei"
                                             << "";
        QTest::newRow("Belvano installiert") << "Belvano" << false << ""
                                             << "<home>ZK-Kassolo/";
        // Belvano works without a subfolder, so its portable data folder is the program's folder
        // itself.
        QTest::newRow("Belvano portabel") << "Belvano" << true << ""
                                          << "<prog>";
        QTest::newRow("Belvano ohne Ordner") << "Belvano" << false << "Datei"
                                             << "";
    }
    void datenordner()
    {
        QFETCH(QString, programm);
        QFETCH(bool, portabel);
        QFETCH(QString, vorher);
        QFETCH(QString, erwartet);
        SuitenUmgebung u(programm == QLatin1String("Zuvanto") ? QStringLiteral("Vorazidurazurezezud/") : QString(), {},
                         portabel);
        const QString basis = u.home + QStringLiteral("Basis/");
        if (vorher == QLatin1String("Pfad")) {
            QDir().mkpath(basis);
            // Written with quotes and a line end, both of which have to be gone from the path the
            // window reports.
            dateiSchreiben(u.home + QStringLiteral("ZK-Kassolo/Vorazidurazurezezud/Pfad_von_KSL.txt"),
                           ("\"" + basis + "\"\r\n").toUtf8());
        } else if (vorher == QLatin1String("Datei")) {
            // A plain file takes the name the folder needs, so neither the folder nor a subfolder
            // in it can be made.
            dateiSchreiben(u.home + QStringLiteral("ZK-Kassolo"), "kein Ordner");
        }
        QPointer<QDialog> f = starten(programm);
        // Without a data folder no window opens and exactly one message appears. The return comes
        // before the checks that need a window.
        if (erwartet.isEmpty()) {
            QVERIFY(!f);
            QCOMPARE(Dialoge::skript().protokoll.size(), 1);
            QVERIFY(Dialoge::skript().protokoll.constFirst().text.startsWith(QStringLiteral("Der Datenordner ")));
            return;
        }
        // The placeholders are filled in only here, because the folders exist only once this row's
        // environment has been built.
        erwartet.replace(QStringLiteral("<home>"), u.home)
            .replace(QStringLiteral("<prog>"), u.prog)
            .replace(QStringLiteral("<basis>"), basis);
        // The cast holds for the rows above, which name only Zuvanto and Belvano; Altovan's window
        // is of another class and would give null.
        QCOMPARE(qobject_cast<frmImport*>(f)->gDatenPfad(), erwartet);
        QVERIFY(QFileInfo(erwartet).isDir());
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        // Closed at the end of each row, so that no window stays open into the next one.
        f->close();
    }
};

TESTKLASSE(TestImportfenster)
#include "test_importfenster.moc"

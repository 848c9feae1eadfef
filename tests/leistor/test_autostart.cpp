/*
 * Checks the entry that starts the bar at login: how a program path is quoted for the Exec line,
 * how the desktop file is written and removed, what happens when neither is possible, and which
 * configuration folder is used. The file tests redirect that folder to a scratch one through
 * setzeKonfigOrdner(), which is static and outlives a test. The last test leaves it unset and
 * steers the folder through the environment.
 */
#include "leiste/autostart.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

using namespace leistor;

class AutostartTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test, also after a failed one. A redirection left in place
    // would still stand when konfigOrdner() is to read the environment.
    void cleanup() { Autostart::setzeKonfigOrdner(QString()); }

    void execWert_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("wert"); // as it stands in the file
        QTest::newRow("schlicht") << "/opt/zk/Leistor"
                                  << "\"/opt/zk/Leistor\"";
        QTest::newRow("Leerzeichen") << "/opt/Mein Programm/Leistor"
                                     << "\"/opt/Mein Programm/Leistor\"";
        // Two escapes lie on top of each other: the quoting puts a backslash before ", $, ` and \,
        // and the desktop file's string rule then doubles those backslashes. So a quote mark
        // stands in the file with two backslashes before it, and a single backslash becomes four.
        QTest::newRow("Sonderzeichen") << "/opt/a\"b$c`d\\e/Leistor"
                                       << "\"/opt/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e/Leistor\"";
        // A percent sign introduces a field code in an Exec line; doubled, it stands for itself.
        QTest::newRow("Prozent") << "/opt/100%/Leistor"
                                 << "\"/opt/100%%/Leistor\"";
        // The line break becomes a backslash and an n, so the value stays on one line of the file
        // and cannot begin a new key.
        QTest::newRow("Zeilenumbruch") << "/opt/a\nb/Leistor"
                                       << "\"/opt/a\\nb/Leistor\"";
    }

    void execWert()
    {
        QFETCH(QString, programm);
        QFETCH(QString, wert);
        QCOMPARE(Autostart::execWert(programm), wert);
    }

    void einUndAus()
    {
        const QString konfig = Testrahmen::neuerOrdner() + "/konfig";
        // The folder konfig is not made here, so SetAutoRun() has to create it together with
        // autostart below it.
        Autostart::setzeKonfigOrdner(konfig);
        const QString datei = konfig + "/autostart/Schnellstartleiste.desktop";
        QCOMPARE(Autostart::eintragDatei("Schnellstartleiste"), datei);
        QString meldung;
        QVERIFY2(Autostart::SetAutoRun("Schnellstartleiste", "/opt/Mein Programm/Leistor", &meldung),
                 qPrintable(meldung));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("[Desktop Entry]\n"
                                                                "Type=Application\n"
                                                                "Name=Schnellstartleiste\n"
                                                                "Exec=\"/opt/Mein Programm/Leistor\"\n"
                                                                "Terminal=false\n"));
        f.close();
        QVERIFY(Autostart::SetAutoRun("Schnellstartleiste", "/opt/zk/Leistor")); // replaced whole
        QVERIFY(Autostart::RemoveAutoRun("Schnellstartleiste", &meldung));
        QVERIFY(!QFile::exists(datei));
        QVERIFY(Autostart::RemoveAutoRun("Schnellstartleiste", &meldung)); // already off
    }

    void entfernenScheitert()
    {
        const QString konfig = Testrahmen::neuerOrdner();
        Autostart::setzeKonfigOrdner(konfig);
        // Something that is no entry stands under the entry's name and stays.
        QVERIFY(QDir().mkpath(konfig + "/autostart/Schnellstartleiste.desktop/inhalt"));
        QString meldung;
        // A folder that is not empty can be neither deleted like a file nor opened for writing.
        // This holds for root too, for whom withdrawn permissions would not cause the failure.
        QVERIFY(!Autostart::RemoveAutoRun("Schnellstartleiste", &meldung));
        QCOMPARE(meldung, QStringLiteral("Autostart konnte nicht deaktiviert werden."));
        QVERIFY(!Autostart::SetAutoRun("Schnellstartleiste", "/opt/zk/Leistor", &meldung));
        QVERIFY(!meldung.isEmpty());
    }

    void konfigOrdner()
    {
        const QByteArray alt = qgetenv("XDG_CONFIG_HOME");
        // qgetenv() gives an empty value both for an unset and for an empty variable, so this flag
        // is needed to restore the right one of the two.
        const bool warGesetzt = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        // A failing QCOMPARE returns from the function at once; the guard restores the variable on
        // that way out as well.
        const auto zurueck = qScopeGuard([&] {
            if (warGesetzt)
                qputenv("XDG_CONFIG_HOME", alt);
            else
                qunsetenv("XDG_CONFIG_HOME");
        });
        qputenv("XDG_CONFIG_HOME", "/srv/konfig");
        QCOMPARE(Autostart::konfigOrdner(), QString("/srv/konfig"));
        qputenv("XDG_CONFIG_HOME", "relativ/konfig"); // not allowed: the default counts
        QCOMPARE(Autostart::konfigOrdner(), QDir::homePath() + "/.config");
    }
};

TESTKLASSE(AutostartTest)
#include "test_autostart.moc"

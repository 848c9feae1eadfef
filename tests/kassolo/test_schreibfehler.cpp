// The disk takes no more byte while the household book writes one of its small files:
// the password, the list of descriptions, the stick's start file and the data folder
// setting keep their old bytes, the reason is German, nothing is left beside them.
#include "buch/passwort.h"
#include "grundwerte/fehlertext.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/schreibfehler.h"
#include "itemized/beschreibungsliste.h"
#include "anwendung/programm.h"
#include "startwindow/usbkopie.h"
#include "testrahmen.h"

#include <cerrno>

using namespace kassolo;

class KassoloSchreibfehlerTest : public QObject
{
    Q_OBJECT
private slots:
    void datentraegerVoll_data()
    {
        QTest::addColumn<QString>("was");
        for (const char* was : {"Passwort", "Beschreibungen", "Autorun", "Datenordner"})
            QTest::newRow(was) << QString::fromLatin1(was);
    }
    void datentraegerVoll()
    {
        QFETCH(QString, was);
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString beschreibungen = ordner + QStringLiteral("Miete.lst");
        const QString einstellung = ordner + QStringLiteral("Datenordner.txt");
        dateiSchreiben(Passwort::dateiPfad(ordner), "\"alt\",1\r\n");
        dateiSchreiben(beschreibungen, "Miete\r\nStrom\r\n");
        dateiSchreiben(ordner + UsbKopie::AutorunDatei, "[AutoRun]\r\nalt\r\n");
        dateiSchreiben(einstellung, "\"/alt/\"\r\n");
        const auto vorher = baumInhalt(ordner);
        QString grund;
        bool ok = true;
        {
            const Schreibgrenze grenze(0);
            if (was == QLatin1String("Passwort"))
                ok = Passwort::schreiben(ordner, QStringLiteral("geheim"), 2, &grund);
            else if (was == QLatin1String("Beschreibungen"))
                ok = Beschreibungsliste::speichern(beschreibungen, {QStringLiteral("Gas")}, &grund);
            else if (was == QLatin1String("Autorun"))
                ok = UsbKopie::autorunSchreiben(ordner, &grund);
            else
                ok = Programm::einstellungSchreiben(einstellung, QStringLiteral("/neu/"), &grund);
        }
        QVERIFY(!ok);
        QCOMPARE(grund, Fehlertext::system(EFBIG));
        QCOMPARE(baumInhalt(ordner), vorher);
    }
};

TESTKLASSE(KassoloSchreibfehlerTest)
#include "test_schreibfehler.moc"

#include "global.h"
#include "jahresbuch.h"
#include "recordset.h"
#include "testrahmen.h"
#include "umgebung.h"

#include <QCryptographicHash>
#include <QFile>

class BuchdateiTest : public QObject
{
    Q_OBJECT
private slots:
    void vorlageHaeltDasBuch()
    {
        KassoloUmgebung u;
        Global::gProgPfad = u.prog;
        Global::gDatenPfad = u.home;
        Global::gJahr = 2025;
        Global::BuchNeuAnlegen();
        QCOMPARE(Global::gBuchDatei, QStringLiteral("2025 Kassolo.zkh"));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        QString meldung;
        auto buch = Jahresbuch::oeffnen(u.home + Global::gBuchDatei, &meldung);
        QVERIFY2(buch, qPrintable(meldung));
        QCOMPARE(buch->tabellen().size(), 41);
        RecordSet summen(buch);
        QVERIFY(summen.setRecordSource(QStringLiteral("select * from Summen Order by Monat")));
        QCOMPARE(summen.recordCount(), 12);
        summen.moveLast();
        QCOMPARE(summen.ganzzahl(QStringLiteral("Monat")), qint64(12));
        RecordSet optionen(buch);
        GELINGT(optionen.setRecordSource(QStringLiteral("select * from Optionen")));
        QCOMPARE(optionen.recordCount(), 1);
        QCOMPARE(optionen.text(QStringLiteral("fName")), QStringLiteral("MS Sans Serif"));
        for (auto art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
            const QStringList felder = buch->felder(Jahresbuch::kategorieTabelle(art));
            QCOMPARE(felder.size(), 44);
            for (int m = 1; m <= 12; ++m)
                QVERIFY(felder.contains(Jahresbuch::euroFeld(m)) && felder.contains(Jahresbuch::bemerkungFeld(m)) &&
                        felder.contains(Jahresbuch::erledigtFeld(m)));
            QCOMPARE(buch->felder(Jahresbuch::einzelTabelle(art, 3)),
                     (QStringList{"nr", "lfdnr", "Datum", "Beschreibung", "Stck", "Einzelpreis", "Euro"}));
        }
        QCOMPARE(Jahresbuch::einzelTabelle(Jahresbuch::Art::Sonst, 3), QStringLiteral("ezSonMae"));
        // A dragged row keeps its half position until it is renumbered.
        RecordSet ein(buch);
        GELINGT(ein.setRecordSource(QStringLiteral("select * from Einnahmen Order by lfdnr")));
        QCOMPARE(ein.recordCount(), 0);
        GELINGT(ein.addNew());
        GELINGT(ein.setValue(QStringLiteral("lfdnr"), 1.5));
        QVERIFY(ein.update());
        QCOMPARE(ein.zahl(QStringLiteral("lfdnr")), 1.5);
        QCOMPARE(ein.ganzzahl(QStringLiteral("nr")), qint64(1));
    }

    void neuesBuchOhneVorlageOderUeberBestehendes()
    {
        KassoloUmgebung u;
        Global::gProgPfad = u.prog;
        Global::gDatenPfad = u.home;
        Global::gJahr = 2025;
        Global::gBuchDatei = QStringLiteral("2024 Kassolo.zkh");
        QFile::remove(u.prog + QStringLiteral("ksl80.zkx"));
        Global::BuchNeuAnlegen();
        QCOMPARE(Global::gBuchDatei, QStringLiteral("2024 Kassolo.zkh"));
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.at(0).titel, QStringLiteral("Fehler"));
        QVERIFY(Dialoge::skript().protokoll.at(0).text.startsWith(QStringLiteral("Fehler # 53 wurde ausgelöst von Kassolo\r")));
        QCOMPARE(QDir(u.home).entryList(QDir::Files | QDir::Hidden).size(), 0); // nothing half-made

        // An existing book of that name is never overwritten.
        QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), u.prog + QStringLiteral("ksl80.zkx"));
        QFile alt(u.home + QStringLiteral("2025 Kassolo.zkh"));
        alt.open(QIODevice::WriteOnly);
        alt.write("meine Daten");
        alt.close();
        Global::BuchNeuAnlegen();
        QCOMPARE(Global::gBuchDatei, QStringLiteral("2024 Kassolo.zkh"));
        alt.open(QIODevice::ReadOnly);
        QCOMPARE(alt.readAll(), QByteArray("meine Daten"));
    }
};

TESTKLASSE(BuchdateiTest)
#include "test_buchdatei.moc"

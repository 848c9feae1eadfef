/*
 * Runs each kind of yearly clearing against a freshly created book and compares the database
 * before and after. A fixture writes the book file, adds itemized entries by plain SQL and only
 * then opens it through Buch, so the tests work on a file that was complete beforehand. One
 * data-driven test checks a successful clearing: remaining rows, amounts, marks, monthly sums, one
 * change signal. The other plants a trigger that makes one SQL step fail and compares a hash of
 * the contents to show that the clearing is all or nothing.
 */
#include "buchfixture.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "buch/buch.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace kassolo;

using Art = Jahresbuch::Art;
using Leeren = Buch::Leeren;
// QTest::addColumn and QFETCH carry these enums through QVariant, which needs them as metatypes.
// The macro has to stand at global scope, hence the full names outside the namespace.
Q_DECLARE_METATYPE(kassolo::Jahresbuch::Art)
Q_DECLARE_METATYPE(kassolo::Buch::Leeren)

namespace {
// The small book with one itemized entry in January and February of every kind, opened
// without a window; Summen still holds the template's zeros.
struct OffenesBuch {
    // Declared before buch, so it is set up before the book is constructed and destroyed after it.
    KassoloUmgebung u;
    Buch buch;
    // vorbereitung is one optional SQL statement, run on the file before Buch opens it.
    explicit OffenesBuch(const QString& vorbereitung = QString())
    {
        QDir().mkpath(u.datenPfad());
        const QString pfad = Buchfixture::anlegen(u.datenPfad());
        {
            // The inner block releases this connection before buch opens the same file.
            auto db = Datenbank::oeffnen(pfad, {});
            for (const char* t : {"ezEinJan", "ezEinFeb", "ezFixJan", "ezFixFeb", "ezSonJan", "ezSonFeb"})
                GELINGT(db->ausfuehren(QStringLiteral("INSERT INTO %1 (nr, Datum, Beschreibung, Euro) VALUES "
                                                      "(1, '2025-01-05', 'Beleg', 10)")
                                           .arg(QLatin1String(t))));
            // A trigger created here is stored in the file's schema, so it also fires for the
            // connection that buch opens later.
            if (!vorbereitung.isEmpty())
                GELINGT(db->ausfuehren(vorbereitung));
        }
        QString meldung;
        GELINGT(buch.oeffnen(pfad, &meldung, nullptr));
    }
    // Needs an open book, which the constructor has checked.
    Datenbank& db() { return *buch.datenbank(); }
    // Returns the first column of the first row. A failed query or one without a row trips the
    // check; NULL reads as 0.
    double zahl(const QString& sql)
    {
        QSqlQuery q(db().verbindung());
        GELINGT(q.exec(sql) && q.next());
        return q.value(0).toDouble();
    }
    // The sum over the twelve months of a field of a kind's table (abs: nothing cancels out).
    double jahr(Art art, QString (*feld)(int))
    {
        // One NULL month would turn the whole row's sum into NULL, and TOTAL would skip that row;
        // COALESCE prevents this. TOTAL also gives 0.0 for an empty table, so this works after the
        // rows are deleted.
        QStringList teile;
        for (int m = 1; m <= 12; ++m)
            teile << QStringLiteral("abs(COALESCE(%1, 0))").arg(feld(m));
        return zahl(QStringLiteral("SELECT TOTAL(%1) FROM %2")
                        .arg(teile.join(QLatin1Char('+')), Jahresbuch::kategorieTabelle(art)));
    }
    // Adds up the kind's twelve monthly tables; the fixture's January and February entries make 2.
    int einzeln(Art art)
    {
        int n = 0;
        for (int m = 1; m <= 12; ++m)
            n += int(zahl(QStringLiteral("SELECT count(*) FROM ") + Jahresbuch::einzelTabelle(art, m)));
        return n;
    }
    // Everything the book holds, to tell "nothing changed" for certain.
    QByteArray inhalt()
    {
        // The '|' after each value keeps neighbours apart: "1", "23" and "12", "3" would otherwise
        // hash alike.
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& t : db().tabellen()) {
            QSqlQuery q(db().verbindung());
            q.exec(QStringLiteral("SELECT * FROM ") + t);
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    h.addData(q.value(i).toString().toUtf8() + '|');
        }
        return h.result();
    }
};
} // namespace

class JahrLeerenTest : public QObject
{
    Q_OBJECT
private slots:
    // What each clearing empties, what it keeps, and Summen recomputed from what is left
    // (the template's zeros would stay otherwise).
    void leert_data()
    {
        QTest::addColumn<Art>("art");
        QTest::addColumn<Leeren>("was");
        QTest::addColumn<int>("kategorien");     // rows left in the kind's table
        QTest::addColumn<QList<int>>("einzeln"); // itemized entries left of Ein, Fix, Sonst
        QTest::addColumn<double>("betraege");    // the kind's month amounts, summed by absolute value
        QTest::addColumn<double>("erledigt");    // the kind's done marks
        // -1 means "not checked"; a sum of absolute values can't be negative, so it can't clash
        // with a real expectation.
        QTest::addColumn<double>("jahrSummen");  // the kind's SummeJahr and Durchschnitt
        QTest::newRow("Konten Einnahmen")
            << Art::Ein << Leeren::Konten << 0 << QList<int>{0, 2, 2} << 0.0 << 0.0 << 0.0;
        QTest::newRow("Konten Sonstige") << Art::Sonst << Leeren::Konten << 0 << QList<int>{2, 2, 0} << 0.0 << 0.0
                                         << 0.0;
        // Betraege and Erledigt are opposites: here the amounts go to 0 and the one done mark
        // stays, in the next row the 1650 stays and the mark goes.
        QTest::newRow("Beträge Fixe") << Art::Fix << Leeren::Betraege << 2 << QList<int>{2, 2, 2} << 0.0 << 1.0 << 0.0;
        QTest::newRow("Erledigt Fixe") << Art::Fix << Leeren::Erledigt << 2 << QList<int>{2, 2, 2} << 1650.0 << 0.0
                                       << -1.0;
        // The kind passed is Ein, yet the entries of all three kinds are expected to go, while the
        // income amounts stay.
        QTest::newRow("Einzelnachweise") << Art::Ein << Leeren::Einzelnachweise << 3 << QList<int>{0, 0, 0} << 24501.75
                                         << 0.0 << -1.0;
    }
    void leert()
    {
        QFETCH(Art, art);
        QFETCH(Leeren, was);
        QFETCH(int, kategorien);
        QFETCH(QList<int>, einzeln);
        QFETCH(double, betraege);
        QFETCH(double, erledigt);
        QFETCH(double, jahrSummen);
        OffenesBuch b;
        // Attached after opening, so only signals from the clearing count.
        QSignalSpy geaendert(&b.buch, &Buch::geaendert);
        const auto andereTabelle = [&b, art](Art andere) {
            return b.zahl(QStringLiteral("SELECT count(*) FROM ") + Jahresbuch::kategorieTabelle(andere));
        };
        // A table of another kind serves as control: FixeKosten when income is cleared, otherwise
        // Einnahmen.
        const double vorherAndere = andereTabelle(art == Art::Ein ? Art::Fix : Art::Ein);

        QString meldung;
        QVERIFY2(b.buch.jahrLeeren(art, was, &meldung), qPrintable(meldung));
        QCOMPARE(geaendert.size(), 1);
        QVERIFY(b.buch.aenderungOffen());

        QCOMPARE(int(b.zahl(QStringLiteral("SELECT count(*) FROM ") + Jahresbuch::kategorieTabelle(art))), kategorien);
        QCOMPARE(andereTabelle(art == Art::Ein ? Art::Fix : Art::Ein), vorherAndere);
        QCOMPARE((QList<int>{b.einzeln(Art::Ein), b.einzeln(Art::Fix), b.einzeln(Art::Sonst)}), einzeln);
        // QCOMPARE on doubles is relative, so an expected 0.0 accepts nothing but exact zero.
        QCOMPARE(b.jahr(art, &Jahresbuch::euroFeld), betraege);
        QCOMPARE(b.jahr(art, &Jahresbuch::erledigtFeld), erledigt);
        if (jahrSummen >= 0)
            QCOMPARE(b.zahl(QStringLiteral("SELECT TOTAL(abs(COALESCE(SummeJahr, 0)) + "
                                           "abs(COALESCE(Durchschnitt, 0))) FROM ") +
                            Jahresbuch::kategorieTabelle(art)),
                     jahrSummen);
        // Every month's totals and balance are those of the rows now in the book, to the cent.
        for (int m = 1; m <= 12; ++m) {
            const QString betrag = QStringLiteral("(SELECT TOTAL(%1) FROM %2)");
            const QString ein = betrag.arg(Jahresbuch::euroFeld(m), QStringLiteral("Einnahmen"));
            const QString fix = betrag.arg(Jahresbuch::euroFeld(m), QStringLiteral("FixeKosten"));
            const QString sonst = betrag.arg(Jahresbuch::euroFeld(m), QStringLiteral("SonstigeKosten"));
            // The three-argument arg fills %1 to %3 wherever they occur and leaves %4 for the
            // month. Rounding to the cent is off by at most 0.005, so 0.006 lets it pass while a
            // whole cent fails.
            QVERIFY(b.zahl(QStringLiteral("SELECT max(abs(EinnahmenGes - %1), abs(FixeKostGes - %2), "
                                          "abs(SonstKostGes - %3), abs(Saldo - (%1 - %2 - %3))) FROM Summen "
                                          "WHERE Monat = %4")
                               .arg(ein, fix, sonst)
                               .arg(m)) < 0.006);
        }
    }

    // A step that fails, in the clearing itself or in the sums after it: nothing of the
    // clearing stays, the message names what failed, and no change is reported.
    void fehlerLaesstDasBuchGanz_data()
    {
        QTest::addColumn<QString>("sperre");
        QTest::addColumn<Art>("art");
        QTest::addColumn<Leeren>("was");
        QTest::addColumn<QString>("teil");
        // RAISE(ABORT) undoes only the failing statement; deletions made earlier in the same
        // clearing, such as in ezSonJan, come back only if the whole clearing is rolled back.
        QTest::newRow("Einzeltabelle") << "CREATE TRIGGER sperre BEFORE DELETE ON ezSonFeb BEGIN "
                                          "SELECT RAISE(ABORT, 'gesperrt'); END"
                                       << Art::Sonst << Leeren::Konten << "ezSonFeb";
        // The locked table belongs to Fix although Ein is passed, because this clearing spans the
        // kinds.
        QTest::newRow("Einzelnachweise") << "CREATE TRIGGER sperre BEFORE DELETE ON ezFixJan BEGIN "
                                            "SELECT RAISE(ABORT, 'gesperrt'); END"
                                         << Art::Ein << Leeren::Einzelnachweise << "ezFixJan";
        QTest::newRow("Kategorien") << "CREATE TRIGGER sperre BEFORE UPDATE ON FixeKosten BEGIN "
                                       "SELECT RAISE(ABORT, 'gesperrt'); END"
                                    << Art::Fix << Leeren::Erledigt << "FixeKosten";
        // Here the clearing itself can succeed and the recomputation fails, so both must share one
        // transaction.
        QTest::newRow("Summen danach") << "CREATE TRIGGER sperre BEFORE UPDATE ON Summen BEGIN "
                                          "SELECT RAISE(ABORT, 'gesperrt'); END"
                                       << Art::Ein << Leeren::Betraege << "Summen";
    }
    void fehlerLaesstDasBuchGanz()
    {
        QFETCH(QString, sperre);
        QFETCH(Art, art);
        QFETCH(Leeren, was);
        QFETCH(QString, teil);
        OffenesBuch b(sperre);
        // Taken after opening, so anything that opening writes is already included.
        const QByteArray vorher = b.inhalt();
        QSignalSpy geaendert(&b.buch, &Buch::geaendert);
        QString meldung;
        QVERIFY(!b.buch.jahrLeeren(art, was, &meldung));
        QVERIFY2(meldung.contains(teil) && meldung.contains(QStringLiteral("gesperrt")), qPrintable(meldung));
        QCOMPARE(b.inhalt(), vorher);
        QCOMPARE(geaendert.size(), 0);
        QVERIFY(!b.buch.aenderungOffen());

        // A book that was never opened must refuse too. meldung still holds the previous error, so
        // the exact comparison also shows that it is replaced, not appended to.
        Buch keins;
        QVERIFY(!keins.jahrLeeren(art, was, &meldung));
        QCOMPARE(meldung, QStringLiteral("Es ist kein Haushaltsbuch geöffnet."));
    }
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included here, after the class
// definition.
TESTKLASSE(JahrLeerenTest)
#include "test_jahrleeren.moc"

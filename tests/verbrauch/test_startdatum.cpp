#include "oberflaeche/dialoge.h"
#include "jahr/jahresdaten.h"
#include "jahr/verbrauchsjahr.h"
#include "mainwindow/startdatum.h"
#include "offenesjahr.h"
#include "tariffs/eingaben.h"
#include "tariffs/frmhochrechnung.h"
#include "testrahmen.h"

#include <QLineEdit>

using namespace verbrauch;

namespace {
// An open billing year on a fresh copy of the template.
struct StartJahr : OffenesJahr {
    StartJahr() { laden(); }
    void einstellung(const QString& feld, const QVariant& wert)
    {
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE ZStaende SET %1 = ?").arg(feld), {wert}));
        GELINGT(jahr->einstellungen().requery());
    }
};
} // namespace

// Riduruzid's start date (the day of the start reading, which the forecast counts from)
// as the year's core reads and writes it for the main window's box and the forecast.
class StartDatumTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Dialoge::skriptStarten(); }
    void cleanup() { Dialoge::skriptBeenden(); }

    // The stored start date as the main window's box and the forecast read it: the text
    // both show and the date the forecast counts from; anything else shows no start date.
    void gespeichert_data()
    {
        QTest::addColumn<QVariant>("gespeichert");
        QTest::addColumn<QString>("gezeigt"); // empty: no start date
        QTest::addColumn<QDate>("datum");
        QTest::newRow("Beispiel") << QVariant(QStringLiteral("01.01.2009")) << QStringLiteral("01.01.2009")
                                  << QDate(2009, 1, 1);
        QTest::newRow("kurz") << QVariant(QStringLiteral("1.3.2011")) << QStringLiteral("1.3.2011")
                              << QDate(2011, 3, 1);
        QTest::newRow("Leerzeichen") << QVariant(QStringLiteral(" 1.3.2011 ")) << QStringLiteral("1.3.2011")
                                     << QDate(2011, 3, 1);
        QTest::newRow("NULL") << QVariant() << QString() << QDate();
        QTest::newRow("leer") << QVariant(QString()) << QString() << QDate();
        QTest::newRow("kein Tag") << QVariant(QStringLiteral("31.02.2011")) << QString() << QDate();
        QTest::newRow("zweistelliges Jahr") << QVariant(QStringLiteral("5.3.26")) << QString() << QDate();
        QTest::newRow("ISO") << QVariant(QStringLiteral("2011-03-01")) << QString() << QDate();
        QTest::newRow("Kommas") << QVariant(QStringLiteral("1,3,2011")) << QString() << QDate();
        QTest::newRow("Zahl") << QVariant(40603) << QString() << QDate();
    }
    void gespeichert()
    {
        QFETCH(QVariant, gespeichert);
        QFETCH(QString, gezeigt);
        QFETCH(QDate, datum);
        StartJahr d;
        d.einstellung(QStringLiteral("FreiZ4"), gespeichert);
        const std::optional<QString> start = Jahresdaten::startDatum(d.j());
        QCOMPARE(start.value_or(QString()), gezeigt);
        QCOMPARE(start.has_value(), datum.isValid());
        if (start)
            QCOMPARE(Jahresdaten::startDatumLesen(*start), std::optional<QDate>(datum));
        StartDatum haupt(d.j(), nullptr);
        haupt.laden();
        QCOMPARE(haupt.txtDatumStrom->text(), gezeigt);
        frmHochrechnung f(d.j(), UebersichtEingaben{});
        QCOMPARE(f.txtDatumStrom->text(), gezeigt);
    }

    // A start date is stored as typed without the blanks around it; a text that is no
    // date, or a file without its settings row, keeps what is stored and says why.
    void speichern()
    {
        StartJahr d;
        QString fehler;
        QVERIFY2(Jahresdaten::startDatumSchreiben(d.j(), QStringLiteral(" 1.3.2011 "), &fehler), qPrintable(fehler));
        QCOMPARE(d.abfrage(QStringLiteral("select FreiZ4 from ZStaende")), QVariant(QStringLiteral("1.3.2011")));
        QVERIFY(!Jahresdaten::startDatumSchreiben(d.j(), QStringLiteral("31.02.2011"), &fehler));
        QCOMPARE(fehler, QStringLiteral("ZStaende: Das Start-Datum 31.02.2011 ist kein gültiges Datum."));
        QCOMPARE(d.abfrage(QStringLiteral("select FreiZ4 from ZStaende")), QVariant(QStringLiteral("1.3.2011")));
        d.sql(QStringLiteral("delete from ZStaende"));
        GELINGT(d.j().einstellungen().requery());
        QVERIFY(!Jahresdaten::startDatumSchreiben(d.j(), QStringLiteral("01.01.2009"), &fehler));
        QCOMPARE(fehler, QStringLiteral("ZStaende: Die Zeile der Einstellungen fehlt."));
        QVERIFY(!Jahresdaten::startDatum(d.j()));
    }
};

TESTKLASSE(StartDatumTest)
#include "test_startdatum.moc"

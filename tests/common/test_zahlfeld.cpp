#include "oberflaeche/dialoge.h"
#include "testrahmen.h"
#include "oberflaeche/zahlfeld.h"

#include <QSignalSpy>

class ZahlFeldTest : public QObject
{
    Q_OBJECT
private slots:
    void anzeigeUndSignale()
    {
        ZahlFeld f;
        QSignalSpy geaendert(&f, &ZahlFeld::geaendert);
        QSignalSpy verlassen(&f, &ZahlFeld::verlassen);
        f.setFormat(2);
        f.setWert(1234.5);
        QCOMPARE(f.text(), QStringLiteral("1.234,50"));
        f.setFormat(0, false, 2);
        f.setWert(7);
        QCOMPARE(f.text(), QStringLiteral("07"));
        // All decimals the value has, none for a whole number; the text reads back exactly.
        f.setFormat(ZahlFeld::AlleStellen, false);
        f.setWert(1300.5);
        QCOMPARE(f.text(), QStringLiteral("1300,5"));
        QCOMPARE(Zahl::lesen(f.text(), f.regeln()), std::optional<double>(1300.5));
        f.setWert(99999999);
        QCOMPARE(f.text(), QStringLiteral("99999999"));
        f.setFormat(ZahlFeld::AlleStellen);
        QCOMPARE(f.text(), QStringLiteral("99.999.999"));
        f.setFormat(0, false, 2);
        f.setWert(std::nullopt);
        QCOMPARE(f.text(), QString());
        QCOMPARE(f.zahl(), 0.0);
        // A value set by code raises no change; typing does, and letters never arrive.
        QCOMPARE(geaendert.count(), 0);
        f.setFormat(3);
        QTest::keyClicks(&f, QStringLiteral("2x,5"));
        QCOMPARE(f.text(), QStringLiteral("2,5"));
        QVERIFY(geaendert.count() > 0);
        QVERIFY(f.veraendert());
        f.abschliessen();
        QCOMPARE(verlassen.count(), 1);
        QCOMPARE(f.wert(), std::optional<double>(2.5));
        QCOMPARE(f.text(), QStringLiteral("2,500"));
        // A key hook drops what it takes.
        f.tastenHaken = [](QKeyEvent* e) { return e->text() == QLatin1String("9"); };
        f.clear();
        QTest::keyClicks(&f, QStringLiteral("191"));
        QCOMPARE(f.text(), QStringLiteral("11"));
    }

    void keineZahlBleibtBeimAltenWert()
    {
        Dialoge::skriptStarten();
        ZahlFeld f;
        f.setFormat(2);
        f.setWert(5);
        f.clear();
        QTest::keyClicks(&f, QStringLiteral("1,2,3"));
        f.abschliessen();
        QCOMPARE(f.wert(), std::optional<double>(5));
        QCOMPARE(f.text(), QStringLiteral("5,00"));
        QVERIFY(!f.veraendert());
        QTRY_COMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.first().text, QStringLiteral("Bitte geben Sie eine Zahl ein."));
        Dialoge::skriptBeenden();
    }

    // A dialog's field that takes its values with a button: the value follows the text,
    // text that is no number stays, and its rules decide about the minus sign.
    void laufendFolgtDemText()
    {
        Dialoge::skriptStarten();
        QWidget w;
        auto* f = new ZahlFeld(2, Zahl::TarifOhneMinus, &w);
        auto* anderes = new ZahlFeld(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        f->setWert(3);
        QCOMPARE(f->text(), QStringLiteral("3,00"));
        f->setText(QStringLiteral("10,5"));
        QCOMPARE(f->wert(), std::optional<double>(10.5));
        QVERIFY(!f->ungueltig());
        f->setText(QStringLiteral("-5")); // from a file: a number, but outside the rules
        QVERIFY(!f->wert());
        QVERIFY(f->ungueltig());
        f->clear();
        f->setFocus();
        QTest::keyClicks(f, QStringLiteral("-1x,25"));
        QCOMPARE(f->text(), QStringLiteral("1,25"));
        f->setText(QStringLiteral("1,2,3"));
        anderes->setFocus(); // leaving neither formats nor refuses
        QCOMPARE(f->text(), QStringLiteral("1,2,3"));
        QTest::qWait(20);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        Dialoge::skriptBeenden();
    }

    void enterGehtWeiter()
    {
        QWidget w;
        auto* a = new ZahlFeld(&w);
        auto* b = new ZahlFeld(&w);
        QSignalSpy verlassen(a, &ZahlFeld::verlassen);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        a->setFocus();
        QTest::keyClicks(a, QStringLiteral("4"));
        QTest::keyClick(a, Qt::Key_Return);
        QVERIFY(b->hasFocus());
        QCOMPARE(verlassen.count(), 1);
        QCOMPARE(a->zahl(), 4.0);
    }
};

TESTKLASSE(ZahlFeldTest)
#include "test_zahlfeld.moc"

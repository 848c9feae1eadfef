/*
 * Checks how Tastatur::deuten turns a key code, its text and the kind of focused control into an
 * action, an operator sign and a digit. deuten_data fills the table and Qt Test runs deuten once
 * per row, so a further key needs just another row. No window is involved, as the focus is passed
 * in as a plain value.
 */
#include "rechnung/tastatur.h"
#include "testrahmen.h"

using namespace rechner;

using Tastatur::Aktion;
using Tastatur::Fokus;
// The macros must stand at global scope with qualified names, ahead of the use of the enums as
// column types, because Qt Test handles table values by metatype.
Q_DECLARE_METATYPE(rechner::Tastatur::Aktion)
Q_DECLARE_METATYPE(rechner::Tastatur::Fokus)

class TastaturTest : public QObject
{
    Q_OBJECT
private slots:
    void deuten_data()
    {
        // A row must supply its values in this order and with exactly these types, hence the int()
        // around the key codes.
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Fokus>("fokus");
        QTest::addColumn<Aktion>("aktion");
        QTest::addColumn<QString>("operatorTaste");
        QTest::addColumn<int>("ziffer");
        const Fokus op = Fokus::OperatorKnopf;
        const Fokus zi = Fokus::ZiffernKnopf;
        const Fokus an = Fokus::Anderes;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << an << Aktion::Loeschen << "" << 0;
        QTest::newRow("l") << int(Qt::Key_L) << "l" << an << Aktion::ListeLeeren << "" << 0;
        QTest::newRow("L") << int(Qt::Key_L) << "L" << an << Aktion::ListeLeeren << "" << 0;
        QTest::newRow("ö") << int(Qt::Key_Odiaeresis) << "ö" << an << Aktion::ListeLeeren << "" << 0;
        QTest::newRow("a") << int(Qt::Key_A) << "a" << an << Aktion::ListeUmschalten << "" << 0;
        QTest::newRow("b") << int(Qt::Key_B) << "b" << op << Aktion::Schliessen << "" << 0;
        QTest::newRow("c") << int(Qt::Key_C) << "c" << an << Aktion::Kopieren << "" << 0;
        QTest::newRow("k") << int(Qt::Key_K) << "k" << an << Aktion::Kopieren << "" << 0;
        QTest::newRow("d") << int(Qt::Key_D) << "d" << an << Aktion::Drucken << "" << 0;
        QTest::newRow("e") << int(Qt::Key_E) << "e" << an << Aktion::EingabeLoeschen << "" << 0;
        QTest::newRow("p") << int(Qt::Key_P) << "p" << an << Aktion::Prozent << "" << 0;
        QTest::newRow("v") << int(Qt::Key_V) << "v" << an << Aktion::Einfuegen << "" << 0;
        QTest::newRow("ü") << int(Qt::Key_Udiaeresis) << "ü" << an << Aktion::Einfuegen << "" << 0;
        // The key code is the same as in the row for "c", but the upper-case text gives no action,
        // whereas "L" acts like "l".
        QTest::newRow("großes C") << int(Qt::Key_C) << "C" << op << Aktion::Keine << "" << 0;
        QTest::newRow("Ziffer auf =") << int(Qt::Key_7) << "7" << op << Aktion::Ziffer << "" << 7;
        // 0 also fills the digit column of rows without a digit, so here the action tells that a
        // digit was meant.
        QTest::newRow("Ziffer auf Ziffer") << int(Qt::Key_0) << "0" << zi << Aktion::Ziffer << "" << 0;
        QTest::newRow("Ziffer anderswo") << int(Qt::Key_7) << "7" << an << Aktion::Keine << "" << 0;
        // The typed * is reported as "x", while +, - and / keep their own sign.
        QTest::newRow("*") << int(Qt::Key_Asterisk) << "*" << op << Aktion::Operator << "x" << 0;
        QTest::newRow("+") << int(Qt::Key_Plus) << "+" << op << Aktion::Operator << "+" << 0;
        QTest::newRow("-") << int(Qt::Key_Minus) << "-" << op << Aktion::Operator << "-" << 0;
        QTest::newRow("/") << int(Qt::Key_Slash) << "/" << op << Aktion::Operator << "/" << 0;
        QTest::newRow("+ auf Ziffer") << int(Qt::Key_Plus) << "+" << zi << Aktion::Keine << "" << 0;
        QTest::newRow(",") << int(Qt::Key_Comma) << "," << op << Aktion::Komma << "" << 0;
        QTest::newRow("Punkt") << int(Qt::Key_Period) << "." << op << Aktion::Keine << "" << 0;
        // Delete comes with an empty text, so the key code has to identify it. It clears the entry
        // from an operator button but does nothing from a digit button.
        QTest::newRow("Entf") << int(Qt::Key_Delete) << "" << op << Aktion::EingabeLoeschen << "" << 0;
        QTest::newRow("Entf auf Ziffer") << int(Qt::Key_Delete) << "" << zi << Aktion::Keine << "" << 0;
    }

    void deuten()
    {
        QFETCH(int, taste);
        QFETCH(QString, text);
        QFETCH(Fokus, fokus);
        QFETCH(Aktion, aktion);
        QFETCH(QString, operatorTaste);
        QFETCH(int, ziffer);
        const Tastatur::Deutung d = Tastatur::deuten(taste, text, fokus);
        // All three fields are compared in every row, so a field that the action does not use has
        // to come back as "" or 0.
        QCOMPARE(d.aktion, aktion);
        QCOMPARE(d.operatorTaste, operatorTaste);
        QCOMPARE(d.ziffer, ziffer);
    }
};

TESTKLASSE(TastaturTest)
#include "test_tastatur.moc"

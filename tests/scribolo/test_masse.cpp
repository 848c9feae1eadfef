// The computations behind the document dialogs.
#include "dokument/masse.h"
#include "mainwindow/einfuegedialoge.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/seitendialoge.h"
#include "testrahmen.h"

#include <QTest>

using namespace scribolo;

// Checks plain calculations by calling static functions of Masse and of a few dialog and window
// classes with fixed values, without creating a window or document. Slots with a _data partner run
// once per row of its table; the others list their cases inline. The slots share no state and can
// run in any order. Lengths are mostly twips, 567 to the centimetre and 1440 to the inch.
class DialogRechnungen : public QObject
{
    Q_OBJECT
private slots:
    void laengen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("twips");
        // 2,5 x 567 is 1417,5, which goes to the even 1418. Further down, 21,01 x 567 is 11912,67
        // and gives 11913. Empty or unreadable text counts as 0.
        QTest::newRow("2,5 cm, halb zur geraden") << "2,5" << 1418;
        QTest::newRow("1 cm") << "1" << 567;
        QTest::newRow("21,01") << "21,01" << 11913;
        // Read as every number field reads: a lone point is the decimal sign.
        QTest::newRow("2.5 cm") << "2.5" << 1418;
        QTest::newRow("leer") << "" << 0;
        QTest::newRow("Buchstaben") << "abc" << 0;
    }
    void laengen()
    {
        QFETCH(QString, text);
        QFETCH(int, twips);
        QCOMPARE(Masse::DlgString2Twips(text, 2), twips);
    }

    void texte()
    {
        QCOMPARE(Masse::Twips2DlgString(567, 2), QStringLiteral("1,00"));
        QCOMPARE(Masse::Twips2DlgString(0, 2), QStringLiteral("0,00"));
        // 16837 / 567 is 29,695 less a trace, so two decimals give 29,69. Reading that text back
        // yields 16834, three twips short: a length does not always survive the trip through a
        // text field.
        QCOMPARE(Masse::Twips2DlgString(16837, 2), QStringLiteral("29,69"));
        QCOMPARE(Masse::Twips2DlgString(1440, 1), QStringLiteral("1,00"));
        // Unit 2 is centimetres and unit 1 inches; for unit 3 the result is an empty text, not a
        // number.
        QCOMPARE(Masse::Twips2DlgString(1440, 3), QString());
    }

    void papier_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("index");
        QTest::newRow("A4") << 11906 << 16837 << 0;
        // These are 21,01 cm and 29,69 cm in twips, 7 and 3 away from A4. Sizes that have been
        // through a text field must still be recognised, so the comparison needs some tolerance.
        QTest::newRow("A4 fast") << 11913 << 16834 << 0;
        QTest::newRow("21,5 cm") << 12190 << 16837 << 5;
        // Index 5 stands for no match. Width and height are not swapped for the comparison, so a
        // caller with a landscape page must turn the values itself to find A4.
        QTest::newRow("A4 quer") << 16837 << 11906 << 5;
        QTest::newRow("Legal") << 12240 << 20160 << 4;
    }
    void papier()
    {
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(int, index);
        QCOMPARE(Masse::papierIndex(breite, hoehe), index);
    }

    void seite_data()
    {
        QTest::addColumn<QList<int>>("werte"); // width, height, left, top, right, bottom
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("A4") << QList<int>{11906, 16837, 1134, 1134, 1134, 1134} << true;
        QTest::newRow("A4 quer") << QList<int>{16837, 11906, 1134, 1134, 1134, 1134} << true;
        QTest::newRow("Rand 0") << QList<int>{11906, 16837, 0, 1134, 1134, 1134} << false;
        // The side margins add up to 17010, more than the page width of 11906. The row below
        // exceeds 32767, the largest signed 16-bit value, by one.
        QTest::newRow("Ränder zu breit") << QList<int>{11906, 16837, 8505, 1134, 8505, 1134} << false;
        QTest::newRow("zu hoch") << QList<int>{11906, 32768, 1134, 1134, 1134, 1134} << false;
        // The text keeps two inches of height and a tenth of an inch of width.
        QTest::newRow("Text 2 Zoll hoch") << QList<int>{11906, 16837, 1134, 7000, 1134, 6957} << true;
        // 16837 - 7000 - 6958 leaves 2879, one twip under the 2880 that the row above just
        // reaches. The width rows do the same around 144: 5881 on both sides leaves 144, 5882 and
        // 5881 leave 143.
        QTest::newRow("Text weniger hoch") << QList<int>{11906, 16837, 1134, 7000, 1134, 6958} << false;
        QTest::newRow("Text 144 breit") << QList<int>{11906, 16837, 5881, 1134, 5881, 1134} << true;
        QTest::newRow("Text schmaler") << QList<int>{11906, 16837, 5882, 1134, 5881, 1134} << false;
    }
    void seite()
    {
        QFETCH(QList<int>, werte);
        QFETCH(bool, gueltig);
        QCOMPARE(Masse::seiteGueltig(werte[0], werte[1], werte[2], werte[3], werte[4], werte[5]), gueltig);
    }

    void woerter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("woerter");
        QTest::addColumn<qint64>("zeichen");
        QTest::addColumn<qint64>("leer");
        QTest::addColumn<qint64>("absaetze");
        // Even an empty text has one paragraph. The qint64 casts are needed because QTest insists
        // on the exact column type.
        QTest::newRow("leer") << "" << qint64(0) << qint64(0) << qint64(0) << qint64(1);
        QTest::newRow("drei Wörter") << "eins zwei drei" << qint64(3) << qint64(14) << qint64(2) << qint64(1);
        QTest::newRow("Tabulator trennt") << "a\tb" << qint64(2) << qint64(3) << qint64(1) << qint64(1);
        QTest::newRow("Klammer") << "(Wort) ü" << qint64(2) << qint64(8) << qint64(1) << qint64(1);
        // Line breaks separate words and paragraphs but count neither as characters nor as blanks,
        // and \r\n is a single break. A tab, in contrast, counts as both.
        QTest::newRow("Absätze") << "a\r\nb\nc" << qint64(3) << qint64(3) << qint64(0) << qint64(3);
    }
    void woerter()
    {
        QFETCH(QString, text);
        const Masse::Zaehlung z = Masse::zaehlen(text);
        // QTEST fetches the expected value from the named column itself, so no QFETCH is needed
        // for these four.
        QTEST(z.woerter, "woerter");
        QTEST(z.zeichen, "zeichen");
        QTEST(z.leerzeichen, "leer");
        QTEST(z.absaetze, "absaetze");
    }

    void listenStufen()
    {
        const Masse::ListenStufe a{1, 360, 720};
        // One step moves both positions by 360 and the level by 1; stepping back must restore the
        // start exactly.
        const Masse::ListenStufe b = Masse::listenSchritt(a, true);
        QCOMPARE(b.ebene, 2);
        QCOMPARE(b.einzug, 720);
        QCOMPARE(b.textPos, 1080);
        const Masse::ListenStufe c = Masse::listenSchritt(b, false);
        QCOMPARE(c.ebene, a.ebene);
        QCOMPARE(c.einzug, a.einzug);
        QCOMPARE(c.textPos, a.textPos);
        // The bounds: level 0 stays, positions never below 0.
        const Masse::ListenStufe null{0, 0, 360};
        QCOMPARE(Masse::listenSchritt(null, false).ebene, 0);
        QCOMPARE(Masse::listenSchritt({8, 100, 460}, true).ebene, 8);
        QCOMPARE(Masse::listenSchritt({1, 100, 460}, false).einzug, 0);
    }

    void rahmenUndPunkte()
    {
        QCOMPARE(Masse::rahmenStil(0, 0), 0);
        // A bit set in both arguments passes unchanged, as 64 does below. Set only in the first, 1
        // comes out as 256 and 64 as 32. The last case mixes both kinds.
        QCOMPARE(Masse::rahmenStil(1, 0), 256);
        QCOMPARE(Masse::rahmenStil(64, 64), 64);
        QCOMPARE(Masse::rahmenStil(64, 0), 32);
        QCOMPARE(Masse::rahmenStil(1 | 8 | 128, 8 | 128), 256 | 8 | 128);
        // Twenty twips make a point, so 30 gives 1,5; a negative width gives an empty text.
        QCOMPARE(Masse::punkteText(30), QStringLiteral("1,5 pt"));
        QCOMPARE(Masse::punkteText(-1), QString());
        // The result is a whole number: 1,5 becomes 2. Values outside the limits move to the
        // nearer one, and unreadable text ends at the lower.
        QCOMPARE(Masse::punkteBegrenzt(QStringLiteral("1,5 pt"), 1, 12), 2);
        QCOMPARE(Masse::punkteBegrenzt(QStringLiteral("20"), 1, 12), 12);
        QCOMPARE(Masse::punkteBegrenzt(QStringLiteral("-3"), 0, 12), 0);
        QCOMPARE(Masse::punkteBegrenzt(QStringLiteral("x"), 1, 12), 1);
        QCOMPARE(Masse::punkteLesen(QStringLiteral("10,5pt")), 10.5);
    }

    void bildFormate()
    {
        QCOMPARE(Masse::bildFormatEintraege(QString()), QStringList());
        QCOMPARE(Masse::bildFormatEintraege(QStringLiteral("PNG")), QStringList{"PNG"});
        // Name and pattern alternate between the bars, so four parts make two entries. Text
        // without a bar stays a single entry.
        QCOMPARE(Masse::bildFormatEintraege(QStringLiteral("PNG|*.png|JPEG|*.jpg")),
                 (QStringList{"PNG|*.png", "JPEG|*.jpg"}));
    }

    void adressen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("ohne Schema") << "www.beispiel.de"
                                     << "http://www.beispiel.de";
        QTest::newRow("mit Port") << "beispiel.de:8080"
                                  << "http://beispiel.de:8080";
        QTest::newRow("https") << "https://a.de"
                               << "https://a.de";
        QTest::newRow("mailto") << "mailto:a@b.de"
                                << "mailto:a@b.de";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("Datei") << "file:///etc/passwd"
                               << "";
    }
    void adressen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, adresse);
        QCOMPARE(frmHyperlink::adresse(eingabe), adresse);
    }

    void rueckgaengigTexte()
    {
        // Code 0 gives the bare word without an action after it.
        QCOMPARE(frmMDIChild::undoText(0), QStringLiteral("Rückgängig"));
        QCOMPARE(frmMDIChild::undoText(1), QStringLiteral("Rückgängig Eingabe"));
        QCOMPARE(frmMDIChild::undoText(3), QStringLiteral("Rückgängig Formatierung"));
        QCOMPARE(frmMDIChild::redoText(11), QStringLiteral("Wiederholen Löschen"));
        QCOMPARE(frmMDIChild::redoText(0), QStringLiteral("Wiederholen"));
        // Values above 100 are cut to 100, digits before other characters still count, and an
        // empty field is 0.
        QCOMPARE(frmHeaderProperties::millimeter(QStringLiteral("150")), 100);
        QCOMPARE(frmHeaderProperties::millimeter(QStringLiteral("12ab")), 12);
        QCOMPARE(frmHeaderProperties::millimeter(QString()), 0);
        QCOMPARE(frmMDIChild::zoomFuerBreite(1000), 120.0);
    }
};

TESTKLASSE(DialogRechnungen)
#include "test_masse.moc"

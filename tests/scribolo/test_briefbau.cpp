// The two letter builders, headless on a text control: the record cases against the
// paragraphs and formats they make.
#include "testrahmen.h"

#include "letters/briefbau.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

using namespace scribolo;

namespace {
// A fixed day, so the expected date line is the literal "05. März 2026" whenever the tests run.
// The literals in the tests below are written against this value.
const QDate Tag(2026, 3, 5);

// The record the tests start from; a test changes the fields it is about and leaves the rest.
// Expected texts such as "Max Muster", "12345 Ort" or "Sehr geehrter Herr Muster," repeat these
// values as literals, so a change here has to be carried into them.
Briefdaten grundsatz()
{
    Briefdaten b;
    b.abstandObenMm = 17;
    // The letterhead is Arial 10 and the body Times New Roman 12, so a format check can tell which
    // of the two fonts a paragraph got.
    b.kopfSchrift = QStringLiteral("Arial");
    b.kopfGroesse = 10;
    b.kopfFarbe = 0;
    b.groesseLinks = b.groesseRechts = 10;
    b.absName = QStringLiteral("Erika Absender");
    b.absStrasse = QStringLiteral("Weg 2");
    b.absOrt = QStringLiteral("54321 Hier");
    b.telefon = QStringLiteral("0123 4567");
    b.anrede = QStringLiteral("Herrn");
    b.vorname = QStringLiteral("Max");
    b.nachname = QStringLiteral("Muster");
    b.strasse = QStringLiteral("Hauptstr. 1");
    b.plz = QStringLiteral("12345");
    b.ort = QStringLiteral("Ort");
    // With "D" no country line follows the town, which keeps the address block of the other tests
    // free of one.
    b.laenderKz = QStringLiteral("D");
    b.abstandLinksMm = 90;
    b.textSchrift = QStringLiteral("Times New Roman");
    b.textGroesse = 12;
    // Number 0 stands for a letter without a text block; bausteinUndSchluss sets 2 to get one.
    b.bausteinNr = 0;
    b.bausteinGroesse = 0;
    b.bausteinFarbe = 0;
    b.grussformel = QStringLiteral("Mit freundlichen Grüßen");
    b.briefkopf = true;
    b.adresseLinks = true;
    b.anredeSchreiben = true;
    b.grussSchreiben = true;
    return b;
}

// Builds the letter in a new control on each call, so nothing of an earlier letter can satisfy a
// check. What comes back is plain text with "\n" between paragraphs; a test that needs formats or
// margins keeps a control of its own.
QString brief(const Briefdaten& b)
{
    TextSteuerung tx;
    Briefbau::erstellen(tx, b, Tag);
    return tx.Text();
}

// The paragraph whose text is exactly the line.
QTextBlock absatz(const QTextDocument* doc, const QString& text)
{
    // The comparison covers the whole paragraph including leading tabs, so in the right layout the
    // caller has to put the four tabs in front of the text. If several paragraphs match, the first
    // one counts.
    for (QTextBlock bl = doc->begin(); bl.isValid(); bl = bl.next())
        if (bl.text() == text)
            return bl;
    // An invalid block tells the caller that no paragraph has this text.
    return {};
}

// Left, right, centred or justified, whatever the writing direction.
constexpr Qt::Alignment Ausrichtung = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify;

// Gives the format of the character at index pos of the paragraph. QTextCursor::charFormat()
// describes the character before the cursor, hence the + 1: for pos 0 the cursor stands behind the
// first character, for pos 4 behind the first one after four tabs. The paragraph must have a
// character at pos, otherwise the cursor lands outside it.
QTextCharFormat formatIn(const QTextBlock& bl, int pos = 0)
{
    QTextCursor c(bl);
    c.setPosition(bl.position() + pos + 1);
    return c.charFormat();
}
} // namespace

// Builds letters from variations of one record and compares them at two levels: the plain text for
// wording, order and number of line breaks, the document's blocks for alignment, fonts and tab
// stops. The slots are independent of each other, since each makes its own record and control.
class BriefbauTest : public QObject
{
    Q_OBJECT
private slots:
    // A row gives the form of address, an optional contact person (form and name), the expected
    // address block down to the street, and the salutation. The form of address decides both
    // outputs separately: "Herr Dr." turns into "Herrn Dr." in the address but stays "Herr Dr." in
    // the salutation.
    void adressblockUndAnrede_data()
    {
        QTest::addColumn<QString>("anrede");
        QTest::addColumn<QString>("anredeZhd");
        QTest::addColumn<QString>("zhd");
        QTest::addColumn<QString>("zeilen"); // the address block from its first line to the street
        QTest::addColumn<QString>("gruss");  // the salutation line; empty: none
        const QString n = QStringLiteral("Max Muster\n");
        const QString str = QStringLiteral("Hauptstr. 1\n");
        QTest::newRow("leer") << ""
                              << ""
                              << "" << n + str << "";
        // "Firma" picks the general salutation but does not appear as a line of the address. The
        // blank after the comma belongs to the expected text, as the test looks for the line break
        // directly behind it.
        QTest::newRow("Firma") << "Firma"
                               << ""
                               << "" << n + str << "Sehr geehrte Damen und Herren, ";
        QTest::newRow("Herrn") << "Herrn"
                               << ""
                               << ""
                               << "Herrn\n" + n + str << "Sehr geehrter Herr Muster,";
        QTest::newRow("Frau") << "Frau"
                              << ""
                              << ""
                              << "Frau\n" + n + str << "Sehr geehrte Frau Muster,";
        QTest::newRow("Frl.") << "Frl."
                              << ""
                              << ""
                              << "Frl.\n" + n + str << "Sehr geehrtes Fräulein Muster,";
        QTest::newRow("Frau Dr.") << "Frau Dr."
                                  << ""
                                  << ""
                                  << "Frau Dr.\n" + n + str << "Sehr geehrte Frau Dr. Muster,";
        QTest::newRow("Herr Dr.") << "Herr Dr."
                                  << ""
                                  << ""
                                  << "Herrn Dr.\n" + n + str << "Sehr geehrter Herr Dr. Muster,";
        // "Hallo" greets by first name and, like "Firma", leaves no line of its own above the
        // name, whereas "Liebe" and "Lieber" put "Frau" and "Herrn" there.
        QTest::newRow("Hallo") << "Hallo"
                               << ""
                               << "" << n + str << "Hallo Max,";
        QTest::newRow("Liebe") << "Liebe"
                               << ""
                               << ""
                               << "Frau\n" + n + str << "Liebe Max,";
        QTest::newRow("Lieber") << "Lieber"
                                << ""
                                << ""
                                << "Herrn\n" + n + str << "Lieber Max,";
        // These two forms greet without any name from the record; the blank before the comma is
        // part of the expected text.
        QTest::newRow("Liebe Schwester") << "Liebe Schwester"
                                         << ""
                                         << ""
                                         << "Frau\n" + n + str << "Liebe Schwester ,";
        QTest::newRow("Lieber Bruder") << "Lieber Bruder"
                                       << ""
                                       << ""
                                       << "Herrn\n" + n + str << "Lieber Bruder ,";
        QTest::newRow("Familie") << "Familie"
                                 << ""
                                 << ""
                                 << "Familie\n" + n + str << "Sehr geehrte Familie Muster,";
        QTest::newRow("An die") << "An die"
                                << ""
                                << ""
                                << "An die\n" + n + str << "Sehr geehrte Damen und Herren, ";
        QTest::newRow("An das") << "An das"
                                << ""
                                << ""
                                << "An das\n" + n + str << "Sehr geehrte Damen und Herren, ";
        // An unknown form is taken over into the address as it stands and yields no salutation.
        QTest::newRow("anderes") << "Dr."
                                 << ""
                                 << ""
                                 << "Dr.\n" + n + str << "";
        // With a contact person the "z.Hd." line stands between name and street, and the
        // salutation goes to that person: the addressee is Muster, the letter greets Herr Kurz.
        QTest::newRow("zHd Herrn") << "Firma"
                                   << "Herrn"
                                   << "Kurz" << n + "z.Hd. Herrn Kurz\n" + str << "Sehr geehrter Herr Kurz,";
        QTest::newRow("zHd Frau") << "Firma"
                                  << "Frau"
                                  << "Lang" << n + "z.Hd. Frau Lang\n" + str << "Sehr geehrte Frau Lang,";
        QTest::newRow("zHd Frl.") << "Firma"
                                  << "Frl."
                                  << "Lang" << n + "z.Hd. Frl. Lang\n" + str << "Sehr geehrtes Fräulein Lang,";
        // "Firma" as the contact's form gives no salutation at all, not even the general one that
        // the addressee's "Firma" would bring by itself.
        QTest::newRow("zHd Firma") << "Firma"
                                   << "Firma"
                                   << "Einkauf" << n + "z.Hd. Firma Einkauf\n" + str << "";
    }
    // Runs each row through both layouts. The rows hold the left layout's text; the right layout's
    // expectation is derived from it, and the salutation is the same in both.
    void adressblockUndAnrede()
    {
        QFETCH(QString, anrede);
        QFETCH(QString, anredeZhd);
        QFETCH(QString, zhd);
        QFETCH(QString, zeilen);
        QFETCH(QString, gruss);
        Briefdaten b = grundsatz();
        b.anrede = anrede;
        b.anredeZHd = anredeZhd;
        b.nameZHd = zhd;
        for (const bool links : {true, false}) {
            b.adresseLinks = links;
            const QString text = brief(b);
            // In the right layout every line of the block begins with four tabs.
            QString erwartet = zeilen;
            if (!links) {
                // The final break is taken off first, so that the replacement does not put four
                // tabs behind the last line. "Herrn\nMax Muster\n" becomes "Herrn\nMax Muster",
                // then a tabbed line for each of the two, and the break is appended again at the
                // end.
                erwartet.chop(1);
                erwartet =
                    QStringLiteral("\t\t\t\t") + erwartet.replace(QStringLiteral("\n"), QStringLiteral("\n\t\t\t\t"));
                erwartet += QLatin1Char('\n');
            }
            // The break in front demands that the first expected line starts a paragraph, so a
            // match in the middle of a line does not count.
            QVERIFY2(text.contains(QLatin1Char('\n') + erwartet), qPrintable(text));
            // Cuts the letter off at the closing formula, so that the salutation is looked for
            // ahead of it.
            const QString vorDemBaustein = text.section(QStringLiteral("Mit freundlichen"), 0, 0);
            if (gruss.isEmpty()) {
                // "Liebe" covers "Lieber" as well, so these three beginnings reach all the
                // salutations in the rows above.
                for (const char* anfang : {"Sehr ", "Liebe", "Hallo"})
                    QVERIFY(!vorDemBaustein.contains(QLatin1Char('\n') + QLatin1String(anfang)));
            } else {
                // The two breaks pin the whole line, including a trailing blank, and the empty
                // line that separates it from the body.
                QVERIFY2(vorDemBaustein.contains(QLatin1Char('\n') + gruss + QStringLiteral("\n\n")), qPrintable(text));
            }
            b.anrede = anrede;
        }
    }

    // Without the letterhead, empty paragraphs hold its place, so the address does not move to the
    // top of the page.
    void ohneBriefkopfNeunLeereZeilen()
    {
        Briefdaten b = grundsatz();
        b.briefkopf = false;
        const QString text = brief(b);
        // Ten breaks directly followed by the address: one more or one less fails, since the
        // comparison starts at the first character.
        QVERIFY2(text.startsWith(QString(10, QLatin1Char('\n')) + QStringLiteral("Herrn\nMax Muster")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Erika Absender")));
    }

    // Checks the letterhead and the two address layouts together, because adresseLinks governs
    // both: the letterhead stands on the side opposite the address.
    void briefkopfUndLayouts()
    {
        Briefdaten b = grundsatz();
        // The P.O. box gets a line between street and town, and the internet address one after the
        // telephone. No fax number is set, so its label must be missing too, which is checked
        // below.
        b.postfach = QStringLiteral("12 34");
        b.internet = QStringLiteral("www.example.org");
        b.absenderZeigen = true;
        b.absenderZeile = QStringLiteral("E. Absender, Weg 2, 54321 Hier");
        for (const bool links : {true, false}) {
            b.adresseLinks = links;
            TextSteuerung tx;
            Briefbau::erstellen(tx, b, Tag);
            const QTextDocument* doc = tx.document();
            QVERIFY(tx.Text().startsWith(QStringLiteral("Erika Absender\nWeg 2\nPostfach: 12 34\n54321 Hier\n\nTel.: "
                                                        "0123 4567\nInternet: www.example.org\n")));
            QVERIFY(!tx.Text().contains(QStringLiteral("Fax.: ")));
            // The margin is in twips: 17 mm / 25.4 * 1440 = 963.8, rounded to 964.
            QCOMPARE(tx.PageMarginT(), 964); // 17 mm
            const QTextBlock kopf = doc->begin();
            // The mask drops flags such as Qt::AlignAbsolute that may be set along with the side
            // and would make a plain comparison fail.
            QCOMPARE(kopf.blockFormat().alignment() & Ausrichtung, links ? Qt::AlignRight : Qt::AlignLeft);
            const QString einzug = links ? QString() : QStringLiteral("\t\t\t\t");
            const QTextBlock name = absatz(doc, einzug + QStringLiteral("Max Muster"));
            QVERIFY(name.isValid());
            // The name is left-aligned in the right layout as well; there the four tabs move it
            // across the page, not the paragraph's alignment.
            QCOMPARE(name.blockFormat().alignment() & Ausrichtung, Qt::AlignLeft);
            // The index skips the tabs, so the format read is that of the first letter of the
            // name.
            QVERIFY(formatIn(name, einzug.size()).fontWeight() >= QFont::Bold);
            // The sender line is small and not bold.
            const QTextBlock abs = absatz(doc, einzug + b.absenderZeile);
            QVERIFY(abs.isValid());
            QCOMPARE(formatIn(abs, einzug.size()).fontPointSize(), 7.0);
            QVERIFY(formatIn(abs, einzug.size()).fontWeight() < QFont::Bold);
            if (!links) {
                const QList<TextInhalt::Tabstopp> stopps = TextInhalt::tabstopps(name);
                QVERIFY(stopps.size() >= 4);
                // Text behind four tabs starts at the fourth stop, index 3, so this stop carries
                // abstandLinksMm. 5103 is 90 * 56.7 twips; the unrounded factor 1440 / 25.4 would
                // give 5102.4, so the expected value depends on the rounded one.
                QCOMPARE(stopps.at(3).pos, 5103); // 90 mm
                QCOMPARE(stopps.at(3).typ, 1);
            }
            // The date stands right in the body font.
            const QTextBlock datum = absatz(doc, QStringLiteral("05. März 2026"));
            QVERIFY(datum.isValid());
            QCOMPARE(datum.blockFormat().alignment() & Ausrichtung, Qt::AlignRight);
            QCOMPARE(formatIn(datum).fontPointSize(), 12.0);
            QCOMPARE(formatIn(datum).fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
            QVERIFY(formatIn(datum).fontWeight() < QFont::Bold);
        }
    }

    // The country line depends on two fields. The sign "D" suppresses it whatever country is
    // entered, and so does an empty country or "Deutschland" in any of the tested spellings of
    // case; otherwise the country appears in capitals, umlauts included.
    void laenderzeile_data()
    {
        QTest::addColumn<QString>("kz");
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("zeile"); // empty: no country line
        QTest::newRow("D mit Land") << "D"
                                    << "Österreich"
                                    << "";
        QTest::newRow("A mit Deutschland") << "A"
                                           << "Deutschland"
                                           << "";
        QTest::newRow("A mit DEUTSCHLAND") << "A"
                                           << "DEUTSCHLAND"
                                           << "";
        QTest::newRow("A ohne Land") << "A"
                                     << ""
                                     << "";
        QTest::newRow("A mit Österreich") << "A"
                                          << "Österreich"
                                          << "ÖSTERREICH";
        QTest::newRow("CH") << "CH"
                            << "Schweiz"
                            << "SCHWEIZ";
    }
    // Looks at the one line that follows the town, in both layouts.
    void laenderzeile()
    {
        QFETCH(QString, kz);
        QFETCH(QString, land);
        QFETCH(QString, zeile);
        Briefdaten b = grundsatz();
        b.laenderKz = kz;
        b.land = land;
        for (const bool links : {true, false}) {
            b.adresseLinks = links;
            const QString einzug = links ? QString() : QStringLiteral("\t\t\t\t");
            const QString ort = einzug + QStringLiteral("12345 Ort\n");
            const QString text = brief(b);
            QVERIFY(text.contains(ort));
            // The first section takes everything after the town line, the second its first line:
            // "12345 Ort\nÖSTERREICH\n" gives "ÖSTERREICH". With no country the line must be
            // completely empty, without tabs even in the right layout.
            const QString danach = text.section(ort, 1).section(QLatin1Char('\n'), 0, 0);
            QCOMPARE(danach, zeile.isEmpty() ? QString() : einzug + zeile);
        }
    }

    // A street of several lines, separated by CR LF as in the record, must become one paragraph
    // per line with no carriage return left over. In the right layout all of them need the four
    // tabs, not just the first.
    void strasseAlleZeilen()
    {
        Briefdaten b = grundsatz();
        b.strasse = QStringLiteral("Hauptstr. 1\r\nHinterhaus\r\nlinks");
        b.adresseLinks = true;
        QVERIFY(brief(b).contains(QStringLiteral("\nHauptstr. 1\nHinterhaus\nlinks\n12345 Ort\n")));
        b.adresseLinks = false;
        QVERIFY(brief(b).contains(
            QStringLiteral("\n\t\t\t\tHauptstr. 1\n\t\t\t\tHinterhaus\n\t\t\t\tlinks\n\t\t\t\t12345 Ort\n")));
        // The street's last line ends in a small line break.
        TextSteuerung tx;
        Briefbau::erstellen(tx, b, Tag);
        const QTextBlock links = absatz(tx.document(), QStringLiteral("\t\t\t\tlinks"));
        QVERIFY(links.isValid());
        // QTextBlock::charFormat() is the format of the paragraph itself, not that of its letters,
        // which formatIn would return.
        QCOMPARE(links.charFormat().fontPointSize(), 6.0);
    }

    // As soon as one of the two references is set, both labels appear. Our own reference is padded
    // with blanks to 30 characters: 20 characters get 10 blanks, an empty one gets 30, and one of
    // 30 runs straight into "Ihr Zeichen: ".
    void zeichen_data()
    {
        QTest::addColumn<QString>("unser");
        QTest::addColumn<QString>("ihr");
        QTest::addColumn<QString>("zeile"); // empty: none
        QTest::newRow("beide leer") << ""
                                    << ""
                                    << "";
        QTest::newRow("nur Ihr") << ""
                                 << "ABC"
                                 << "Unser Zeichen: " + QString(30, ' ') + "Ihr Zeichen: ABC";
        QTest::newRow("20 Zeichen") << "12345678901234567890"
                                    << ""
                                    << "Unser Zeichen: 12345678901234567890" + QString(10, ' ') + "Ihr Zeichen: ";
        QTest::newRow("30 Zeichen") << QString(30, 'x') << "Z"
                                    << "Unser Zeichen: " + QString(30, 'x') + "Ihr Zeichen: Z";
    }
    void zeichen()
    {
        QFETCH(QString, unser);
        QFETCH(QString, ihr);
        QFETCH(QString, zeile);
        Briefdaten b = grundsatz();
        b.unserZeichen = unser;
        b.ihrZeichen = ihr;
        // Takes what follows the date and its two empty lines. If that passage is missing, the
        // section is empty and both branches below fail, so the spacing under the date is tested
        // along with the rest.
        const QString nachDatum = brief(b).section(QStringLiteral("05. März 2026\n\n\n"), 1);
        if (zeile.isEmpty())
            QVERIFY(nachDatum.startsWith(QStringLiteral("\n\n\n")));
        else
            QVERIFY2(nachDatum.startsWith(zeile + QStringLiteral("\n\n")), qPrintable(nachDatum));
    }

    // Pins the order subject, reference, membership number, with one empty line between them and
    // two before the salutation.
    void betreffBezugMitglied()
    {
        Briefdaten b = grundsatz();
        b.betreff = QStringLiteral("Kündigung");
        b.bezug = QStringLiteral("Ihr Brief vom 1. März");
        b.mitgliedsNr = QStringLiteral("4711");
        QVERIFY(brief(b).contains(QStringLiteral("\n\nBetreff: Kündigung\n\nBezug: Ihr Brief vom 1. März\n\n"
                                                 "Mitglieds-Nr.: 4711\n\n\nSehr geehrter Herr Muster,\n\n")));
    }

    // Two letters from one record: the first with text block, closing formula and attachments, the
    // second without them.
    void bausteinUndSchluss()
    {
        Briefdaten b = grundsatz();
        b.bausteinNr = 2;
        b.bausteinSchrift = QStringLiteral("Courier New");
        b.bausteinGroesse = 14;
        b.bausteinText = QStringLiteral("Erste Zeile\r\nZweite Zeile");
        // Red is in the lowest byte of the colour number, so 0x0000FF has to arrive as QColor(255,
        // 0, 0). Read as RGB it would come out blue.
        b.bausteinFarbe = 0x0000FF;
        b.bausteinFett = true;
        b.bausteinKursiv = true;
        // Differs from groesseLinks and kopfGroesse, both 10, so the check of the closing formula
        // shows which size it takes: groesseRechts, although the address stands on the left.
        b.groesseRechts = 11;
        b.anlagen = QStringLiteral("Rechnung");
        b.anlagenSchreiben = true;
        TextSteuerung tx;
        Briefbau::erstellen(tx, b, Tag);
        // The comparison reaches to the last character, so no line break may follow the
        // attachments. The CR LF inside the text block counts as one paragraph break.
        QVERIFY2(tx.Text().endsWith(QStringLiteral("Sehr geehrter Herr Muster,\n\nErste Zeile\nZweite Zeile\n\nMit "
                                                   "freundlichen Grüßen\n\n\n\nAnlage(n): Rechnung")),
                 qPrintable(tx.Text()));
        // The second line is the one examined, to show that the format covers the text block
        // beyond its first paragraph.
        const QTextCharFormat f = formatIn(absatz(tx.document(), QStringLiteral("Zweite Zeile")));
        QCOMPARE(f.fontPointSize(), 14.0);
        QVERIFY(f.fontWeight() >= QFont::Bold);
        QVERIFY(f.fontItalic());
        QCOMPARE(f.foreground().color(), QColor(255, 0, 0));
        // After the text block: the letterhead font at the address size, plain and black.
        const QTextCharFormat g = formatIn(absatz(tx.document(), QStringLiteral("Mit freundlichen Grüßen")));
        QCOMPARE(g.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        QCOMPARE(g.fontPointSize(), 11.0);
        QVERIFY(g.fontWeight() < QFont::Bold);
        QVERIFY(!g.fontItalic());
        QCOMPARE(g.foreground().color(), QColor(0, 0, 0));
        // A selection left behind by formatting would be overwritten by the next character the
        // user types.
        QVERIFY(!tx.textCursor().hasSelection());

        // Without text block, closing formula and attachments: six line breaks after the
        // salutation and its empty line, and the body font stays.
        b.bausteinNr = 0;
        b.grussSchreiben = false;
        b.anlagenSchreiben = false;
        // A new control, because the first one still holds the complete letter.
        TextSteuerung ohne;
        Briefbau::erstellen(ohne, b, Tag);
        QVERIFY(ohne.Text().endsWith(QStringLiteral("Sehr geehrter Herr Muster,\n\n\n\n\n\n\n\n")));
        // The last paragraph is empty and has no character for formatIn, so the paragraph's own
        // character format is read; it is the one text typed there would get.
        QCOMPARE(ohne.document()->lastBlock().charFormat().fontPointSize(), 12.0);
    }

    // The default locale is set to English on purpose: the month must come out in German
    // regardless of it, and the day with two digits, 5 as "05.".
    void datumDeutsch()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(Briefbau::datumText(QDate(2026, 3, 5)), QStringLiteral("05. März 2026"));
        QCOMPARE(Briefbau::datumText(QDate(2027, 12, 24)), QStringLiteral("24. Dezember 2027"));
        // The default locale applies to the whole process, so it is set to German again for the
        // slots that follow.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // The template is searched in the data folder first, then in the program folder; an empty path
    // means neither has it. The files are created in the opposite order, so the last lookup
    // happens with both present and shows which one wins.
    void vorlagenSuche()
    {
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString prog = Testrahmen::neuerOrdner() + QLatin1Char('/');
        QCOMPARE(Briefbau::vorlagePfad(daten, prog), QString());
        // Opening for writing is enough to create the file. It stays empty, as the search goes by
        // existence and not by content.
        GELINGT(QFile(prog + Briefbau::VorlageName).open(QIODevice::WriteOnly));
        QCOMPARE(Briefbau::vorlagePfad(daten, prog), prog + Briefbau::VorlageName);
        GELINGT(QFile(daten + Briefbau::VorlageName).open(QIODevice::WriteOnly));
        QCOMPARE(Briefbau::vorlagePfad(daten, prog), daten + Briefbau::VorlageName);
        // The blanks around the file name are part of the expected message, and the folder it
        // names is the data folder, not the program folder.
        QCOMPARE(Briefbau::vorlageFehltText(daten),
                 QStringLiteral("Vorlage  Briefkopf.txm   nicht gefunden! Legen Sie zuerst im Verzeichnis dieses "
                                "Programmes ") +
                     daten + QStringLiteral(" eine Vorlage Namens Briefkopf.txm an"));
    }

    // The letter on the shipped letterhead: the template's text, page and margins stay,
    // the letter follows its last character without letterhead or top margin of its own.
    void briefAufVorlage()
    {
        const QString vorlage = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/") + Briefbau::VorlageName;
        QVERIFY2(QFile::exists(vorlage), qPrintable(vorlage));
        TextSteuerung tx;
        QString meldung;
        QVERIFY2(tx.datei().Load(vorlage, 3, false, &meldung), qPrintable(meldung));
        // Text and margin are noted before the letter is added, so the comparisons do not depend
        // on what the template contains.
        const QString kopf = tx.Text();
        const int oben = tx.PageMarginT();
        Briefdaten b = grundsatz();
        // 30 mm would be about 1701 twips; the margin comparison below shows that this field has
        // no effect on a letter written onto a template.
        b.abstandObenMm = 30;
        b.kopfGroesse = 9;
        b.adresseLinks = false;
        // Continues in the control that already holds the template, where erstellen is given an
        // empty one.
        Briefbau::mitVorlage(tx, b, Tag);
        QCOMPARE(tx.PageMarginT(), oben);
        // One break separates the template's last character from the address; the ten breaks of a
        // letter without letterhead must not appear here.
        QVERIFY(tx.Text().startsWith(kopf + QStringLiteral("\n\t\t\t\tHerrn\n\t\t\t\tMax Muster\n")));
        // The record still has briefkopf set to true, so this shows that the template takes
        // precedence over that field.
        QVERIFY(!tx.Text().contains(QStringLiteral("Erika Absender")));
        QVERIFY(tx.Text().contains(QStringLiteral("\n05. März 2026\n")));
        QVERIFY(!tx.textCursor().hasSelection());
    }
};

// The class has Q_OBJECT in a .cpp file, so moc's output is included at the very end, where the
// class is already defined.
TESTKLASSE(BriefbauTest)
#include "test_briefbau.moc"

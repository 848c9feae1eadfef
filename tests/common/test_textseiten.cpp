// The pages of the text control: its scroll range follows every change of the body's
// layout, and each change lays the body out once (a page break typed, a new page, the body
// taken back from a header, a file opened, this one in steps that tell how far they have
// come); a paragraph too long to be laid out is refused before it replaces anything.
#include "oberflaeche/dialoge.h"
#include "gemeinsam/dateien.h"
#include "textformate/rtf.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextObjectInterface>

namespace {

constexpr int kZaehlObjekt = QTextFormat::UserObject + 77;

// An object character whose size the layout asks for each time it lays out its paragraph:
// how often that happens is how often the body was laid out as far as its end.
class Auslegungszaehler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    int auslegungen = 0;
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override
    {
        ++auslegungen;
        return QSizeF(8, 8);
    }
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

// The control counts the pages the body's layout has: the last page's top can be scrolled
// to, and the end of the scroll range is the last page's bottom.
void bildlaufPruefen(TextSteuerung& t)
{
    const int seiten = t.dokument().koerper()->pageCount();
    const int h = t.PageHeight();
    const int pixel = qRound(20 / t.pixelProTwip()); // a window pixel or two, and the margin below the sheets
    QCOMPARE(t.CurrentPages(), seiten);
    t.setScrollPosY((seiten - 1) * h);
    QVERIFY2(qAbs(t.ScrollPosY() - (seiten - 1) * h) <= pixel, qPrintable(QString::number(t.ScrollPosY())));
    QScrollBar* v = t.verticalScrollBar();
    v->setValue(v->maximum());
    const int unten = t.ScrollPosY() + qRound(t.viewport()->height() / t.pixelProTwip());
    QVERIFY2(unten >= seiten * h - pixel && unten <= seiten * h + pixel,
             qPrintable(QStringLiteral("%1 statt %2").arg(unten).arg(seiten * h)));
}

QString absatz(int zeichen)
{
    QString text = QStringLiteral("Wort ").repeated(zeichen / 5 + 1);
    text.truncate(zeichen);
    return text;
}

} // namespace

class TextSeitenTest : public QObject
{
    Q_OBJECT
private slots:
    // After each change the scroll range reaches exactly to the last page, whichever part
    // is edited; a change of the page or the body taken back from a header lays the body
    // out once (-1: an edit, laid out only from where it changed).
    void bildlaufFolgt_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<int>("auslegungen");
        QTest::addColumn<bool>("andereSeitenzahl");
        QTest::newRow("Seitenumbruch getippt") << "umbruch" << -1 << true;
        QTest::newRow("Seitenumbruch rückgängig") << "rueckgaengig" << -1 << false;
        QTest::newRow("Seitenränder") << "raender" << 1 << true;
        QTest::newRow("Seitengröße") << "groesse" << 1 << true;
        QTest::newRow("Zoom") << "zoom" << 0 << false;
        QTest::newRow("Normalansicht") << "ansicht" << 0 << false;
        QTest::newRow("Kopfzeile bearbeitet") << "kopfzeile" << 1 << false;
    }
    void bildlaufFolgt()
    {
        QFETCH(QString, aenderung);
        QFETCH(int, auslegungen);
        QFETCH(bool, andereSeitenzahl);
        TextSteuerung t;
        t.resize(500, 400);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.setHeaderFooter(Textdokument::Kopf);
        QTextCursor c(t.dokument().koerper());
        for (int i = 1; i <= 150; ++i)
            TextInhalt::einfuegen(c, QStringLiteral("Zeile %1\r\n").arg(i));
        Auslegungszaehler zaehler;
        t.dokument().koerper()->documentLayout()->registerHandler(kZaehlObjekt, &zaehler);
        QTextCharFormat objekt;
        objekt.setObjectType(kZaehlObjekt);
        c.insertText(QString(QChar::ObjectReplacementCharacter), objekt);
        QApplication::processEvents();
        bildlaufPruefen(t);
        const int vorher = t.CurrentPages();
        // The window shows the first page with the caret: the paragraph at the end is not
        // painted (painting and the caret ask for the object's size too).
        t.setSelStart(0);
        t.setScrollPosY(0);
        QApplication::processEvents();
        zaehler.auslegungen = 0;

        Textdokument::Seite s = t.dokument().seite();
        if (aenderung == QLatin1String("umbruch") || aenderung == QLatin1String("rueckgaengig")) {
            t.setSelStart(0);
            t.absatz().PageBreakInsert();
            if (aenderung == QLatin1String("rueckgaengig"))
                t.Undo();
        } else if (aenderung == QLatin1String("raender")) {
            s.links = 3000;
            s.oben = 4000;
            s.unten = 4000;
            t.dokument().setzeSeite(s);
        } else if (aenderung == QLatin1String("groesse")) {
            s.breite = 8391; // A5
            s.hoehe = 11906;
            t.dokument().setzeSeite(s);
        } else if (aenderung == QLatin1String("zoom")) {
            t.setZoomFactor(50);
        } else if (aenderung == QLatin1String("ansicht")) {
            t.setViewMode(0);
        } else if (aenderung == QLatin1String("kopfzeile")) {
            QVERIFY(t.HeaderFooterActivate(Textdokument::Kopf));
            t.setSelText(QStringLiteral("Briefkopf\r\nzweite Zeile"));
            bildlaufPruefen(t);
            QVERIFY(t.HeaderFooterActivate(16));
        }
        QApplication::processEvents();
        QCOMPARE(t.CurrentPages() != vorher, andereSeitenzahl);
        if (auslegungen >= 0)
            QCOMPARE(zaehler.auslegungen, auslegungen);
        bildlaufPruefen(t);
    }

    // A file opened with a progress display is laid out in steps after it was read: at the
    // first step its end is not laid out yet. Stopped there, the rest is laid out later, between
    // events, and the pages are counted then.
    void oeffnenInSchritten_data()
    {
        QTest::addColumn<bool>("stoppen");
        QTest::newRow("zu Ende") << false;
        QTest::newRow("gestoppt") << true;
    }
    void oeffnenInSchritten()
    {
        QFETCH(bool, stoppen);
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/lang.rtf");
        {
            Textdokument lang;
            QTextCursor c(lang.koerper());
            for (int i = 0; i < 6000; ++i)
                TextInhalt::einfuegen(c, QStringLiteral("Absatz %1 eines langen Briefes.\r\n").arg(i));
            dateiSchreiben(pfad, Rtf::schreiben(lang));
        }
        TextSteuerung t;
        t.resize(500, 400);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        int schritte = 0;
        bool endeSchonAusgelegt = true;
        QString meldung;
        // Reading is reported up to four fifths of the way, the layout after.
        QVERIFY2(t.datei().Load(pfad, Textformate::Rtf, false, &meldung,
                                [&](qint64 getan, qint64 gesamt) {
                                    if (getan * 5 <= gesamt * 4)
                                        return true;
                                    if (++schritte == 1)
                                        endeSchonAusgelegt =
                                            t.dokument().koerper()->lastBlock().layout()->lineCount() > 0;
                                    return !stoppen;
                                }),
                 qPrintable(meldung));
        QVERIFY(!endeSchonAusgelegt);
        QCOMPARE(schritte > 1, !stoppen);
        QCOMPARE(t.dokument().koerper()->lastBlock().layout()->lineCount() > 0, !stoppen);
        QTRY_VERIFY(t.dokument().koerper()->lastBlock().layout()->lineCount() > 0);
        QApplication::processEvents();
        bildlaufPruefen(t);
        QVERIFY(t.CurrentPages() > 20);
    }

    // A paragraph longer than the layout can take is refused, in the body or a footer: the
    // control keeps its document; one at the limit opens.
    void absatzGrenze_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("teil");
        QTest::addColumn<int>("zeichen");
        QTest::addColumn<bool>("oeffnet");
        const int grenze = Textdokument::AbsatzHoechstens;
        QTest::newRow("Text an der Grenze") << int(Textformate::Text) << 16 << grenze << true;
        QTest::newRow("Text darüber") << int(Textformate::Text) << 16 << grenze + 1 << false;
        QTest::newRow("RTF darüber") << int(Textformate::Rtf) << 16 << grenze + 1 << false;
        QTest::newRow("RTF, Fußzeile darüber")
            << int(Textformate::Rtf) << int(Textdokument::Fuss) << grenze + 1 << false;
    }
    void absatzGrenze()
    {
        QFETCH(int, typ);
        QFETCH(int, teil);
        QFETCH(int, zeichen);
        QFETCH(bool, oeffnet);
        const QString pfad = Testrahmen::neuerOrdner() +
                             (typ == Textformate::Rtf ? QStringLiteral("/absatz.rtf") : QStringLiteral("/absatz.txt"));
        if (typ == Textformate::Text) {
            dateiSchreiben(pfad, QStringLiteral("Anfang\r\n%1\r\nEnde").arg(absatz(zeichen)).toUtf8());
        } else {
            Textdokument dok;
            dok.setzeKopfFussMenge(teil == 16 ? 0 : teil);
            QTextCursor c(dok.teil(teil));
            TextInhalt::einfuegen(c, absatz(zeichen));
            dateiSchreiben(pfad, Rtf::schreiben(dok));
        }
        const QByteArray vorher = pruefsumme(pfad);
        TextSteuerung t;
        t.setText(QStringLiteral("Bisher"));
        QString meldung;
        QCOMPARE(t.datei().Load(pfad, typ, false, &meldung), oeffnet);
        QCOMPARE(pruefsumme(pfad), vorher);
        if (oeffnet) {
            QCOMPARE(t.dokument().koerper()->findBlockByNumber(1).length() - 1, zeichen);
            QVERIFY(t.CurrentPages() > 100);
            return;
        }
        QCOMPARE(t.Text(), QStringLiteral("Bisher"));
        QCOMPARE(meldung, QStringLiteral("Die Datei enthält einen Absatz von 1.000.001 Zeichen. Absätze mit mehr als "
                                         "1.000.000 Zeichen kann die Textverarbeitung nicht darstellen, ohne "
                                         "minutenlang stillzustehen. Teilen Sie den Absatz mit einem anderen "
                                         "Programm in mehrere auf; die Datei bleibt unverändert."));
    }

    // Pasting joins the pasted text to the paragraph at the caret: a paragraph too long to be
    // laid out is refused with a message, as plain text and as rich text, and the text stays.
    void einfuegenBisZurGrenze_data()
    {
        QTest::addColumn<bool>("rtf");
        QTest::addColumn<int>("zeichen");
        QTest::addColumn<bool>("eingefuegt");
        const int grenze = Textdokument::AbsatzHoechstens - 6; // "Bisher" stands in the paragraph
        QTest::newRow("Text an der Grenze") << false << grenze << true;
        QTest::newRow("Text darüber") << false << grenze + 1 << false;
        QTest::newRow("RTF darüber") << true << grenze + 1 << false;
    }
    void einfuegenBisZurGrenze()
    {
        QFETCH(bool, rtf);
        QFETCH(int, zeichen);
        QFETCH(bool, eingefuegt);
        auto* daten = new QMimeData;
        if (rtf) {
            Textdokument quelle;
            QTextCursor c(quelle.koerper());
            TextInhalt::einfuegen(c, absatz(zeichen));
            daten->setData(QStringLiteral("text/rtf"), Rtf::schreiben(quelle));
        } else {
            daten->setText(QStringLiteral("%1\nkurz").arg(absatz(zeichen)));
        }
        QApplication::clipboard()->setMimeData(daten);
        TextSteuerung t;
        t.setText(QStringLiteral("Bisher"));
        Dialoge::Skript& skript = Dialoge::skriptStarten();
        skript.antworten << Dialoge::Antwort::OK;
        t.Clip(3);
        const QList<Dialoge::Frage> fragen = skript.protokoll;
        Dialoge::skriptBeenden();
        QCOMPARE(t.dokument().koerper()->firstBlock().length() - 1, eingefuegt ? zeichen + 6 : 6);
        QCOMPARE(fragen.size(), eingefuegt ? 0 : 1);
        if (!eingefuegt)
            QVERIFY2(fragen.first().text.startsWith(QStringLiteral("Der Text würde einen Absatz von 1.000.001 Zeichen "
                                                                   "ergeben.")),
                     qPrintable(fragen.first().text));
    }

    // The length that counts is that of each paragraph the paste makes: the text before
    // the caret with the first pasted paragraph, the last pasted one with the text after
    // the caret.
    void einfuegenZaehltEntstehendeAbsaetze_data()
    {
        QTest::addColumn<bool>("rtf");
        QTest::addColumn<int>("vor");  // the paragraph's characters before the caret
        QTest::addColumn<int>("nach"); // and after it
        QTest::addColumn<QList<int>>("eingefuegt");
        QTest::addColumn<bool>("angenommen");
        QTest::newRow("ans Ende eines langen Absatzes") << false << 400000 << 0 << QList<int>{4, 700000} << true;
        QTest::newRow("RTF vor einen langen Absatz") << true << 0 << 400000 << QList<int>{700000, 4} << true;
        QTest::newRow("in einen langen Absatz") << false << 300000 << 300000 << QList<int>{699999, 4, 699999} << true;
        QTest::newRow("erster Absatz zu lang") << false << 400000 << 0 << QList<int>{600001, 4} << false;
        QTest::newRow("letzter Absatz zu lang") << true << 0 << 400000 << QList<int>{4, 600001} << false;
    }
    void einfuegenZaehltEntstehendeAbsaetze()
    {
        QFETCH(bool, rtf);
        QFETCH(int, vor);
        QFETCH(int, nach);
        QFETCH(QList<int>, eingefuegt);
        QFETCH(bool, angenommen);
        QStringList absaetze;
        for (int n : eingefuegt)
            absaetze << absatz(n);
        auto* daten = new QMimeData;
        if (rtf) {
            Textdokument quelle;
            QTextCursor c(quelle.koerper());
            TextInhalt::einfuegen(c, absaetze.join(QLatin1Char('\n')));
            daten->setData(QStringLiteral("text/rtf"), Rtf::schreiben(quelle));
        } else {
            daten->setText(absaetze.join(QLatin1Char('\n')));
        }
        QApplication::clipboard()->setMimeData(daten);
        TextSteuerung t;
        t.setText(absatz(vor) + absatz(nach));
        t.setSelStart(vor);
        Dialoge::Skript& skript = Dialoge::skriptStarten();
        skript.antworten << Dialoge::Antwort::OK;
        t.Clip(3);
        const QList<Dialoge::Frage> fragen = skript.protokoll;
        Dialoge::skriptBeenden();
        QList<int> laengen;
        for (QTextBlock b = t.dokument().koerper()->begin(); b.isValid(); b = b.next())
            laengen << b.length() - 1;
        QList<int> erwartet{vor + nach};
        if (angenommen) {
            erwartet = eingefuegt;
            erwartet.first() += vor;
            erwartet.last() += nach;
        }
        QCOMPARE(laengen, erwartet);
        QCOMPARE(fragen.size(), angenommen ? 0 : 1);
        if (!angenommen)
            QVERIFY2(fragen.first().text.startsWith(QStringLiteral("Der Text würde einen Absatz von 1.000.001 Zeichen "
                                                                   "ergeben.")),
                     qPrintable(fragen.first().text));
    }
};

TESTKLASSE(TextSeitenTest)
#include "test_textseiten.moc"

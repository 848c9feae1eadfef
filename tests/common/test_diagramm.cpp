/*
 * Exercises the chart layer from the data upwards: a chart and its drawing counter, the view that
 * renders, saves and prints it, the frame with its controls and settings file, and the plain size
 * arithmetic. Tests either fill a chart and hand its address to a view of fixed size, or build a
 * frame from a variant and call its click handlers directly. Series, points and labels count from
 * 1, the frame's chart types and view buttons from 0. The print target is static and is cleared
 * before each test; the dialog script is started before a frame needs answers and ended
 * afterwards.
 */
#include "diagramme/diagramm.h"
#include "diagramme/diagrammansicht.h"
#include "diagramme/diagrammrahmen.h"
#include "oberflaeche/dialoge.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {
// Gives at most the first n bytes, enough to recognise a file type by its signature. A file that
// cannot be opened yields an empty array, so a missing file fails the caller's comparison.
QByteArray anfang(const QString& pfad, int n)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// A chart of three series with twelve points set point by point.
void fuellen(Diagramm& d, int reihen = 3, int punkte = 12)
{
    // The values are replaced but the series names are appended, so this is meant for a fresh
    // chart. Everything is set within one aendern() call, which makes it a single change to the
    // chart.
    d.aendern([&](Diagramm::Darstellung& s) {
        s.werte.clear();
        for (int r = 0; r < reihen; ++r) {
            // Series 1 runs from 100 in steps of 10, series 2 from 200. The third is lowered by
            // 400 and runs from -100 to 10 over twelve points, so the drawings also meet negative
            // values and, at point 11, a zero.
            QVector<double> w;
            for (int p = 0; p < punkte; ++p)
                w << (r + 1) * 100.0 + p * 10 - (r == 2 ? 400 : 0);
            s.werte << w;
            s.reihenNamen << QStringLiteral("R%1").arg(r + 1);
        }
    });
}

// Chart windows as a program defines them: one of six chart types whose settings file
// holds type, data choice and view, and two of two types (bars, pie) sharing one file of
// type, view and outlines, which apply it in different orders.
using W = DiagrEinst::Wert;
// dateiWerte gives the order of the numbers in the settings file, reihenfolge the order in which
// they take effect; the two are independent. Here the data choice is applied before the type
// although the type stands first in the file.
DiagrammVariante sechsTypen()
{
    DiagrammVariante v;
    v.fenster = QStringLiteral("frmSechs");
    v.einstDatei = QStringLiteral("DiagrEinst.txt");
    v.dateiWerte = {W::Typ, W::Datenwahl, W::Ansicht};
    v.reihenfolge = {W::Datenwahl, W::Typ, W::Ansicht};
    v.rahmenMenue = true;
    return v;
}
// Starts from the six-type variant and overrides what differs, so a new default in sechsTypen()
// reaches these windows too unless it is set again here. The file name is the same for each window
// built this way, which is what makes them share their settings.
DiagrammVariante zweiTypen(const char* fenster, std::array<W, 3> reihenfolge, int links)
{
    DiagrammVariante v = sechsTypen();
    v.fenster = QLatin1String(fenster);
    v.einstDatei = QStringLiteral("DiagrEinst1.txt");
    v.typAnzahl = 2;
    v.prozentKnopf = false;
    v.rahmenMenue = false;
    v.dateiWerte = {W::Typ, W::Ansicht, W::Rahmen};
    v.reihenfolge = reihenfolge;
    v.diagrammLinks = links;
    // Type 0, view 1, outlines 1, in the order of dateiWerte: the same record that
    // einstellungsDateien() expects in a newly written or repaired file.
    v.ersterSatz = {0, 1, 1};
    return v;
}
} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data only supplies the rows
// for the slot of the same name without that ending, and init() runs again before each row.
class DiagrammTest : public QObject
{
    Q_OBJECT
private slots:
    // The print target belongs to the class, not to one view, so a path set by one print test
    // would still be in force in the next one.
    void init() { DiagrammAnsicht::setDruckZiel(QString()); }

    void halteZaehltVerschachtelt()
    {
        // The hold count goes 1, 2, 1, 0. The type change and the new label fall into the held
        // time and together cost one drawing, made when the count reaches 0.
        Diagramm d;
        const int vorher = d.zeichnungen();
        d.anhalten(true);
        d.anhalten(true);
        d.aendern([](Diagramm::Darstellung& s) { s.typ = Diagramm::Torte; });
        d.beschriftungHinzufuegen();
        d.anhalten(false);
        QCOMPARE(d.zeichnungen(), vorher); // still held by the outer hold
        d.anhalten(false);
        QCOMPARE(d.zeichnungen(), vorher + 1); // drawn once
        d.anhalten(false);                     // an unmatched release changes nothing
        QVERIFY(!d.angehalten());
        // A change after the surplus release must draw at once. If that release had upset the
        // count, the chart could still be held or a later hold could fail to take effect.
        d.aendern([](Diagramm::Darstellung& s) { s.typ = Diagramm::Linien; });
        QCOMPARE(d.zeichnungen(), vorher + 2);
    }

    void reihenUndBeschriftungen()
    {
        Diagramm d;
        fuellen(d, 2, 5);
        QCOMPARE(d.reihenAnzahl(), 2);
        QCOMPARE(d.punktAnzahl(), 5);
        // Series 2, point 3: 200 + 2 * 10 = 220. An index outside the data gives 0 instead of
        // failing, as the next check shows for series 3 of 2.
        QCOMPARE(d.wert(2, 3), 220.0);
        QCOMPARE(d.wert(3, 1), 0.0); // no such series
        QCOMPARE(d.reihenName(2), QStringLiteral("R2"));
        // No colours were set, so the series falls back to the default colour for its number.
        QCOMPARE(d.reihenFarbe(1), Diagramm::vorgabeFarbe(1));
        // Adding a label returns its number, counted from 1. That number is the key for changing
        // or reading it; an unknown one makes beschriftungAendern() return false and
        // beschriftung() return null, and so does 0 for reading.
        QCOMPARE(d.beschriftungHinzufuegen(), 1);
        QCOMPARE(d.beschriftungHinzufuegen(), 2);
        QVERIFY(d.beschriftungAendern(2, [](Diagramm::Wertebeschriftung& b) { b.text = QStringLiteral("x"); }));
        QVERIFY(!d.beschriftungAendern(3, [](Diagramm::Wertebeschriftung&) {}));
        QCOMPARE(d.beschriftung(2)->text, QStringLiteral("x"));
        QVERIFY(!d.beschriftung(0));
    }

    // Every chart type and view draws, and a shown label stands at its point.
    void zeichnetAlleTypen_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("gestapelt");
        QTest::addColumn<bool>("prozent");
        QTest::addColumn<int>("tiefe");
        // The enum values are cast because the column is declared as int; the stream operator of a
        // data row checks the type against the column.
        QTest::newRow("Linien") << int(Diagramm::Linien) << false << false << 0;
        QTest::newRow("Balken 3-D") << int(Diagramm::Balken) << false << false << 5;
        QTest::newRow("Balken addiert %") << int(Diagramm::BalkenGestapelt) << false << true << 5;
        QTest::newRow("Area") << int(Diagramm::Flaeche) << false << false << 0;
        QTest::newRow("Area addiert 3-D") << int(Diagramm::Flaeche) << true << false << 20;
        QTest::newRow("Torte 3-D") << int(Diagramm::Torte) << true << false << 10;
    }
    void zeichnetAlleTypen()
    {
        QFETCH(int, typ);
        QFETCH(bool, gestapelt);
        QFETCH(bool, prozent);
        QFETCH(int, tiefe);
        Diagramm d;
        // A pie is given one series, the other types three. Series 1 with its twelve points exists
        // either way, so the label below has a point to stand at in each row.
        fuellen(d, typ == Diagramm::Torte ? 1 : 3);
        d.aendern([&](Diagramm::Darstellung& s) {
            s.typ = typ;
            s.gestapelt = gestapelt;
            s.prozent = prozent;
            s.tiefe = tiefe;
            s.erhebung = s.drehung = 10;
            s.kopf.text = QStringLiteral("Kopf");
            s.fuss.text = QStringLiteral("Fuß");
        });
        const int k = d.beschriftungHinzufuegen();
        d.beschriftungAendern(k, [](Diagramm::Wertebeschriftung& b) {
            // Point 4 of series 1 has the value 100 + 3 * 10 = 130, which is the text given to the
            // label.
            b.reihe = 1;
            b.punkt = 4;
            b.text = QStringLiteral("130");
            b.sichtbar = true;
        });
        // The view holds a pointer to the chart. The chart is declared first and therefore
        // destroyed last, so the pointer stays valid for the view's whole life.
        DiagrammAnsicht v(&d);
        v.resize(600, 320);
        const QImage bild = v.bild();
        QCOMPARE(bild.size(), QSize(600, 320));
        QPointF ort;
        QVERIFY(v.punktPosition(1, 4, &ort));
        QVERIFY(QRectF(0, 0, 600, 320).contains(ort));
        // The series have twelve points, so 13 is the first number past the end and must be
        // reported as not found.
        QVERIFY(!v.punktPosition(1, 13, &ort));
        // Something other than the background was drawn.
        QSet<QRgb> farben;
        // Every seventh pixel in both directions is enough: 86 columns by 46 rows, 3956 samples.
        // An empty picture would show one colour; more than five means that series, axes or text
        // were painted.
        for (int y = 0; y < bild.height(); y += 7)
            for (int x = 0; x < bild.width(); x += 7)
                farben.insert(bild.pixel(x, y));
        QVERIFY(farben.size() > 5);
    }

    void bildformate()
    {
        Diagramm d;
        fuellen(d);
        DiagrammAnsicht v(&d);
        v.resize(500, 260);
        const QString o = Testrahmen::neuerOrdner();
        QVERIFY(v.speichern(o + QStringLiteral("/a.bmp"), DiagrammAnsicht::Format::Bmp));
        QVERIFY(v.speichern(o + QStringLiteral("/a.svg"), DiagrammAnsicht::Format::Svg));
        QVERIFY(v.speichern(o + QStringLiteral("/a.pdf"), DiagrammAnsicht::Format::Pdf));
        // The content is checked by its signature, since a successful return alone would not show
        // that the format matches the extension. For SVG the tag is searched anywhere, because an
        // XML declaration may come before it.
        QCOMPARE(anfang(o + QStringLiteral("/a.bmp"), 2), QByteArray("BM"));
        QVERIFY(dateiInhalt(o + QStringLiteral("/a.svg")).contains("<svg"));
        QCOMPARE(anfang(o + QStringLiteral("/a.pdf"), 5), QByteArray("%PDF-"));
        // The folder does not exist, so the file cannot be created and speichern() has to report
        // this through its result.
        QVERIFY(!v.speichern(QStringLiteral("/gibt/es/nicht/a.bmp"), DiagrammAnsicht::Format::Bmp));
        QVERIFY(v.kopieren());
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(500, 260));
    }

    void endungen_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("pfad");
        // The format numbers 1, 2 and 3 lead to .bmp, .svg and .pdf. A typed extension is kept if
        // it is entirely lower or upper case; in mixed case or of another format it counts as part
        // of the name, so "x.Bmp" becomes "x.Bmp.bmp".
        QTest::newRow("ohne") << "/d/x" << 1 << "/d/x.bmp";
        QTest::newRow("groß") << "/d/x.BMP" << 1 << "/d/x.BMP";
        QTest::newRow("klein") << "/d/x.bmp" << 1 << "/d/x.bmp";
        QTest::newRow("gemischt") << "/d/x.Bmp" << 1 << "/d/x.Bmp.bmp";
        QTest::newRow("fremd") << "/d/x.svg" << 1 << "/d/x.svg.bmp";
        QTest::newRow("svg") << "/d/x" << 2 << "/d/x.svg";
        QTest::newRow("pdf") << "/d/x.PDF" << 3 << "/d/x.PDF";
    }
    void endungen()
    {
        QFETCH(QString, getippt);
        QFETCH(int, format);
        QFETCH(QString, pfad);
        QCOMPARE(DiagrammRahmen::mitEndung(getippt, DiagrammAnsicht::Format(format)), pfad);
    }

    // The save command of the frame writes the typed name with its extension; a write
    // that fails says so.
    void speichernImRahmen()
    {
        const QString o = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // From here on dialogs are answered from the script and recorded. It has to run before the
        // first save command, which would otherwise open a real dialog and wait for a user.
        Dialoge::skriptStarten();
        DiagrammRahmen r(sechsTypen(), o);
        // Each save command takes the next path from this list. The first lacks an extension and
        // gets ".bmp", the second keeps its capitals, and the third lies in a folder that does not
        // exist.
        Dialoge::skript().dateien = {o + QStringLiteral("x"), o + QStringLiteral("y.BMP"),
                                     QStringLiteral("/gibt/es/nicht/z")};
        r.speichernAls(DiagrammAnsicht::Format::Bmp);
        r.speichernAls(DiagrammAnsicht::Format::Bmp);
        QCOMPARE(anfang(o + QStringLiteral("x.bmp"), 2), QByteArray("BM"));
        QCOMPARE(anfang(o + QStringLiteral("y.BMP"), 2), QByteArray("BM"));
        // The record holds dialogs in the order they were opened: the first entry is the file
        // dialog of the first save, the last one after the third save is the error message.
        QCOMPARE(Dialoge::skript().protokoll.at(0).titel, QStringLiteral("Pfad für Sicherung auswählen"));
        r.speichernAls(DiagrammAnsicht::Format::Bmp);
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral(
                     "Das Bild konnte nicht gespeichert werden.\r\nDie Datei oder der Ordner ist nicht vorhanden."));
        Dialoge::skriptBeenden();
    }

    void druckenInPdf_data()
    {
        QTest::addColumn<int>("anpassung");
        // Runs through the fitting modes 1 to 5, with the number as the row name, so a failure
        // shows which mode it concerns.
        for (int a = 1; a <= 5; ++a)
            QTest::newRow(QByteArray::number(a).constData()) << a;
    }
    void druckenInPdf()
    {
        QFETCH(int, anpassung);
        Diagramm d;
        fuellen(d);
        DiagrammAnsicht v(&d);
        v.resize(500, 260);
        const QString pdf = Testrahmen::neuerOrdner() + QStringLiteral("/druck.pdf");
        // With a target set, drucken() writes a PDF to that path, so the test needs no printer.
        DiagrammAnsicht::setDruckZiel(pdf);
        QString meldung;
        QVERIFY(v.drucken(DiagrammAnsicht::Anpassung(anpassung), &meldung));
        QCOMPARE(anfang(pdf, 5), QByteArray("%PDF-"));
    }

    // A print file whose name is a link is refused by name; nothing is made where it points.
    void druckNichtDurchVerknuepfung()
    {
        Diagramm d;
        fuellen(d);
        DiagrammAnsicht v(&d);
        v.resize(500, 260);
        const QString ordner = Testrahmen::neuerOrdner();
        // QFile::link() takes the target first and the link's name second. The target is
        // deliberately absent: a check that follows the link would find no file and take the name
        // as free.
        QVERIFY(QFile::link(ordner + QStringLiteral("/fehlt.pdf"), ordner + QStringLiteral("/druck.pdf")));
        DiagrammAnsicht::setDruckZiel(ordner + QStringLiteral("/druck.pdf"));
        QString meldung;
        QVERIFY(!v.drucken(DiagrammAnsicht::Anpassung::Seite, &meldung));
        QVERIFY2(meldung.contains(QStringLiteral("\u201Edruck.pdf\u201C ist eine Verknüpfung")), qPrintable(meldung));
        // Asks about the target, not the link. Had printing gone through the link, this file would
        // now exist.
        QVERIFY(!QFileInfo::exists(ordner + QStringLiteral("/fehlt.pdf")));
    }

    void einstellungenLesen_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("int16");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("werte");
        QTest::newRow("gewöhnlich") << QByteArray("4,3,0\r\n") << false << true << "4,3,0";
        // Commas and line breaks both separate values, blanks around them are dropped and empty
        // lines skipped. The comma at the end of the first line adds no empty value, otherwise the
        // result would be 1,0,2.
        QTest::newRow("Leerzeichen und Zeilen") << QByteArray(" 1 ,\r\n 2\r\n\r\n3 ") << false << true << "1,2,3";
        QTest::newRow("nur Zeilen") << QByteArray("1\n0\n1\n") << false << true << "1,0,1";
        // Unlike a line break after a comma, two commas in a row do enclose a value. It is empty
        // and reads as 0, just as text without a number does.
        QTest::newRow("Text liest 0") << QByteArray("abc,,1") << false << true << "0,0,1";
        QTest::newRow("Rest ignoriert") << QByteArray("1,0,1,9\r\n7,7,7\r\n") << false << true << "1,0,1";
        // A value outside 0 to 255 rejects the whole record; it is not clamped. With int16 set,
        // 300 is accepted, while 40000 exceeds the limit of 32767.
        QTest::newRow("zu groß") << QByteArray("300,0,1") << false << false << "";
        QTest::newRow("negativ") << QByteArray("1,-1,1") << false << false << "";
        QTest::newRow("zu kurz") << QByteArray("1,0") << false << false << "";
        QTest::newRow("leer") << QByteArray("") << false << false << "";
        QTest::newRow("16 Bit") << QByteArray("0,1,300") << true << true << "0,1,300";
        QTest::newRow("16 Bit zu groß") << QByteArray("0,1,40000") << true << false << "";
    }
    void einstellungenLesen()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, int16);
        QFETCH(bool, ok);
        QFETCH(QString, werte);
        const auto satz = DiagrEinst::lesen(text, int16);
        QCOMPARE(satz.has_value(), ok);
        // Writing the record back gives the plain form, three numbers with commas and one line
        // end, whatever the input looked like. Without a record the optional is empty and must not
        // be dereferenced.
        if (ok)
            QCOMPARE(QString::fromLatin1(DiagrEinst::text(*satz)), werte + QStringLiteral("\r\n"));
    }

    // A month-chart file (chart type, view, outlines): read and applied at opening,
    // repaired when damaged; two windows sharing a file take the one closed last.
    void einstellungsDateien()
    {
        const QString o = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString datei = o + QStringLiteral("DiagrEinst1.txt");
        // Both windows use one file with the same columns and differ in the order in which they
        // apply them. The blocks below end each frame's life before the next one opens the file.
        const DiagrammVariante monat = zweiTypen("frmMonat", {W::Rahmen, W::Ansicht, W::Typ}, 60);
        const DiagrammVariante auswahl = zweiTypen("frmAuswahl", {W::Rahmen, W::Typ, W::Ansicht}, 0);
        {
            DiagrammRahmen r(monat, o);
            r.DiagrEinstLesen(); // no file yet: written from the design state
            QCOMPARE(dateiInhalt(datei), QByteArray("0,1,1\r\n"));
        }
        // Two numbers make no record, so opening replaces the file with the first record.
        dateiSchreiben(datei, "1,0");
        {
            DiagrammRahmen r(monat, o);
            r.DiagrEinstLesen();
            QCOMPARE(dateiInhalt(datei), QByteArray("0,1,1\r\n"));
        }
        // Type 1 is the pie, view 0 is 2-D and leaves the depth at 0, and the last 0 turns the
        // outlines off.
        dateiSchreiben(datei, "1,0,0\r\n");
        {
            DiagrammRahmen r(monat, o);
            r.DiagrEinstLesen();
            QCOMPARE(r.markierterTyp(), 1);
            QVERIFY(r.opt3D[0]->isChecked());
            QVERIFY(!r.chkOutlines->isChecked());
            QCOMPARE(r.diagramm()->darstellung().typ, int(Diagramm::Torte));
            QVERIFY(!r.diagramm()->darstellung().umrandung);
            QCOMPARE(r.diagramm()->darstellung().tiefe, 0);
        }
        {
            DiagrammRahmen a(monat, o);
            DiagrammRahmen b(auswahl, o);
            // Both read 1,0,0. Window b then chooses type 0 and view 1 and keeps outlines 0.
            // Window a writes its unchanged 1,0,0, and b replaces it with 0,1,0; the records are
            // not merged.
            a.DiagrEinstLesen();
            b.DiagrEinstLesen();
            b.lblChartType_Click(0);
            b.opt3D_Click(1);
            a.DiagrEinstSchreiben();
            b.DiagrEinstSchreiben(); // closed last
        }
        QCOMPARE(dateiInhalt(datei), QByteArray("0,1,0\r\n"));
    }

    void ansichtsOptionen()
    {
        Dialoge::skriptStarten();
        DiagrammRahmen r(sechsTypen(), Testrahmen::neuerOrdner());
        // A reference to the chart's live state, so the checks below see each change without
        // fetching it again.
        const Diagramm::Darstellung& d = r.diagramm()->darstellung();
        // "Area addiert" with per cent, then "Balken": the box goes and the axis is Euro again.
        r.lblChartType_Click(5);
        // isHidden() is used because the frame itself is never shown: isVisible() would be false
        // for its children in any case.
        QVERIFY(!r.chkPercent->isHidden());
        r.chkPercent->setChecked(true);
        // setChecked() does not emit clicked(), so the handler is called by hand, as a click by
        // the user would do.
        r.chkPercent_Click();
        QVERIFY(d.prozent);
        QCOMPARE(d.yAchse.titel, QStringLiteral("%"));
        r.lblChartType_Click(2);
        QVERIFY(d.prozent);
        r.lblChartType_Click(1);
        QVERIFY(r.chkPercent->isHidden());
        QVERIFY(!r.chkPercent->isChecked());
        QVERIFY(!d.prozent);
        QCOMPARE(d.yAchse.titel, QStringLiteral("Euro"));
        QCOMPARE(r.markierterTyp(), 1);
        // Lines disable the outlines; a change of view enables them again.
        r.lblChartType_Click(0);
        QVERIFY(!r.chkOutlines->isEnabled());
        QCOMPARE(d.typ, int(Diagramm::Linien));
        r.opt3D_Click(0);
        QVERIFY(r.chkOutlines->isEnabled());
        QCOMPARE(d.tiefe, 0);
        // A depth raised in 2-D stays when 3-D is chosen; the others become 10.
        r.UpDown1->setValue(7);
        QCOMPARE(r.lblDepth->text(), QStringLiteral("7"));
        QCOMPARE(d.tiefe, 7);
        r.opt3D_Click(1);
        QCOMPARE(d.tiefe, 7);
        QCOMPARE(d.erhebung, 10);
        QCOMPARE(d.drehung, 10);
        // The control limits its own value: 60 is cut to 45.
        r.UpDown3->setValue(60);
        QCOMPARE(r.UpDown3->value(), 45);
        // Overlap: anything but 50 becomes 50, 50 becomes 0.
        r.diagramm()->aendern([](Diagramm::Darstellung& s) { s.ueberlappung = 20; });
        r.Ueberlappen_Click();
        QCOMPARE(d.ueberlappung, 50);
        r.Ueberlappen_Click();
        QCOMPARE(d.ueberlappung, 0);
        // Outlines: box and menu entry each show only their own last use.
        r.chkOutlines->setChecked(false);
        r.chkOutlines_Click();
        QVERIFY(!d.umrandung);
        QVERIFY(r.mnuRahmen->isChecked());
        r.mnuRahmen->trigger();
        QVERIFY(!d.umrandung);
        r.mnuRahmen->trigger();
        QVERIFY(d.umrandung);
        // Colours: a cancelled dialog changes nothing.
        Dialoge::skript().farben = {-1, 0x123456};
        const int vorher = d.hintergrund;
        r.mnuAussen_Click();
        QCOMPARE(d.hintergrund, vorher);
        r.mnuInnen_Click();
        QCOMPARE(d.innenHintergrund, 0x123456);
        // Text size reaches hidden labels; "8" gives 7 points.
        r.diagramm()->beschriftungHinzufuegen();
        r.aktion(QStringLiteral("mnu12"))->trigger();
        QCOMPARE(r.diagramm()->beschriftung(1)->groesse, 12);
        r.aktion(QStringLiteral("mnu8"))->trigger();
        QCOMPARE(r.diagramm()->beschriftung(1)->groesse, 7);
        r.aktion(QStringLiteral("mnuMuster"))->trigger();
        QCOMPARE(d.schattierung, int(Diagramm::Muster));
        // click() toggles the box and emits clicked(), so here the handler needs no separate call.
        r.Check1->click();
        QVERIFY(!d.legende.sichtbar);
        QVERIFY(r.mnuDruckNone && !r.mnuDruckNone->isVisible() && !r.mnuDruckNone->isEnabled());
        Dialoge::skriptBeenden();
    }

    void geometrie()
    {
        using namespace DiagrammGeometrie;
        // Height divided by width, about 0.48. A Groesse is written height first, while
        // DiagrGroesseBerechnen() takes the width first, so the numbers seem to swap places in the
        // checks.
        const double r = 5595.0 / 11595.0;
        // A window taller than the chart: full width, height by the ratio.
        QCOMPARE(DiagrGroesseBerechnen(11595, 7000, r, {}), (Groesse{5595, 11595}));
        QCOMPARE(rahmenOben(60, 5595), 5705);
        // Wider: full height.
        QCOMPARE(DiagrGroesseBerechnen(20000, 5595, r, {}), (Groesse{5595, 11595}));
        QCOMPARE(DiagrGroesseBerechnen(11595, 5595, r, {}), (Groesse{5595, 11595}));
        // Minimised keeps the size; no ratio takes the whole area.
        QCOMPARE(DiagrGroesseBerechnen(0, 300, r, {1, 2}), (Groesse{1, 2}));
        QCOMPARE(DiagrGroesseBerechnen(800, 300, 0, {}), (Groesse{300, 800}));
        // Limits at a screen 11520 twips high.
        QCOMPARE(maxHoehe(11520), 10920);
        // 5595 + 2085 = 7680, to which 1000 is added at 15 twips per pixel and 1600 at 12.
        QCOMPARE(minHoehe(5595, 2085, 15), 8680);
        QCOMPARE(minHoehe(5595, 2085, 12), 9280);
        // Above the maximum the height is cut and the width set to 16800; below the minimum only
        // the height is raised. When the minimum exceeds the maximum, as in the last case, the
        // maximum wins.
        QCOMPARE(fensterGrenzen({12000, 15000}, 8680, 10920), (Groesse{10920, 16800}));
        QCOMPARE(fensterGrenzen({8000, 15000}, 8680, 10920), (Groesse{8680, 15000}));
        QCOMPARE(fensterGrenzen({9000, 15000}, 8680, 10920), (Groesse{9000, 15000}));
        QCOMPARE(fensterGrenzen({9000, 15000}, 11000, 10920), (Groesse{10920, 16800}));
        // Large fonts: 12 twips per pixel at 120 dpi; the icons shrink by 0.78.
        QCOMPARE(twipsProPixel(96), 15.0);
        QCOMPARE(twipsProPixel(120), 12.0);
        QVERIFY(grosseSchrift(12) && !grosseSchrift(15));
        const QRectF balken = typFeld(1, 12);
        // 180 * 0.78 = 140.4 and 555 * 0.78 = 432.9. Such products are not exact in binary, hence
        // the fuzzy comparison.
        QVERIFY(qFuzzyCompare(balken.left(), 140.4) && qFuzzyCompare(balken.width(), 432.9));
        QVERIFY(qFuzzyCompare(typFeld(4, 12).left(), 655.2) && qFuzzyCompare(typFeld(4, 12).top(), 1076.4));
        QCOMPARE(typFeld(1, 15), QRectF(180, 180, 555, 555));
        // Halves go to the even neighbour, so 2.5 goes down and 3.5 up.
        QCOMPARE(runden(2.5), 2);
        QCOMPARE(runden(3.5), 4);
    }
};

TESTKLASSE(DiagrammTest)
#include "test_diagramm.moc"

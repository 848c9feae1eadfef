/*
 * Drives a register print from the scripted answer through the preview and back to the screen.
 * Druckumgebung opens a list, gives the grid a recognisable screen look and hooks into the
 * preview, where it copies what the grid shows at that moment into a Vorschau. A test lays its
 * answers ready, calls Registerdruck::drucken, then compares the Vorschau with the wanted print
 * and the list or grid with what should be on screen afterwards. Hook, print target and dialog
 * script are shared by the whole process, so one Druckumgebung has to end before the next begins.
 */
#include "artikel/artikeldatenbank.h"
#include "artikel/einkaufsliste.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "druck/registerdruck.h"
#include "gemeinsam/dateien.h"
#include "listenfixture.h"
#include "tabellen/tabellendruck.h"
#include "testrahmen.h"
#include "grundwerte/twips.h"

#include <QFileInfo>

using namespace warlino;

namespace A = Artikeldatenbank;
using Antwort = Dialoge::Antwort;
// The data tables keep their values in QVariant, so the enum must be a known metatype for
// addColumn and QFETCH. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Dialoge::Antwort)

namespace {
// Register 2 "Bäcker": three articles, two of them ticked (12,50 together); register 1
// holds markets whose names carry the characters SQL's LIKE would read as patterns.
QList<Probeartikel> artikel()
{
    // Register 1 comes in pairs that differ where the special character stands: "Bio%" read as a
    // pattern would also fit "Bio1", "A_B" also "AxB", "Markt?" also "Markt1", "Nord*" also
    // "Nordsee". A second row in the print therefore shows that the name was not taken literally.
    return {{2, 1, "Brot", 10.0, true, "Nord"},      {2, 2, "Zopf", 2.5, true, "Süd"},
            {2, 3, "Kuchen", 7.0, false, "nordost"}, {1, 1, "Kiwi", 1.0, true, "Bio%"},
            {1, 2, "Mango", 1.0, true, "Bio1"},      {1, 3, "Essig", 1.0, true, "A_B"},
            {1, 4, "Senf", 1.0, true, "AxB"},        {1, 5, "Salz", 1.0, true, "Markt?"},
            {1, 6, "Zucker", 1.0, true, "Markt1"},   {1, 7, "Reis", 1.0, true, "Nord*"},
            {1, 8, "Mehl", 1.0, true, "Nordsee"}};
}

// What one preview showed: the rows, the footer and the grid's print look.
struct Vorschau {
    QStringList artikel;
    QString fuss;
    bool auswahlSichtbar = true;
    QList<int> breiten;
    double schrift = 0;
    QColor gesamtFarbe;
};

// The preview hook holds a pointer to this object, so it must stay in one place and outlive each
// print. The list is declared before the grid, so the grid, which was given the list's record set,
// is destroyed first.
struct Druckumgebung {
    Einkaufsliste liste;
    DatenGrid grid;
    QString ordner;
    QList<Vorschau> vorschauen;
    A::Edition edition;

    explicit Druckumgebung(A::Edition e = A::Edition::Plus) : edition(e)
    {
        QString meldung;
        const QString pfad = probeListe(artikel());
        GELINGT(liste.oeffnen(pfad, &meldung));
        ordner = QFileInfo(pfad).absolutePath() + QLatin1Char('/');
        grid.setRecordSet(liste.artikel());
        grid.setSpalten(A::gridFelder(e));
        for (int s = 0; s < grid.spaltenAnzahl(); ++s)
            grid.setBreite(s, 1500);
        // The look differs on purpose from the print look the tests expect: 8 points against 10, a
        // grey total column against white. Without that difference neither the switch to print nor
        // the way back could be seen.
        QFont f = grid.schrift();
        f.setPointSizeF(8);
        grid.setSchrift(f);
        grid.setKopfFarben(QColor(0, 0, 128), Qt::white);
        grid.setSpaltenFarbe(A::GesPreis, QColor(0xE0, 0xE0, 0xE0));
        Dialoge::skriptStarten();
        TabellenDruck::setDruckZiel(Testrahmen::neuerOrdner() + QStringLiteral("/druck.pdf"));
        // Everything is copied while the preview runs, because the screen look is back by the time
        // drucken returns and the grid could no longer tell what was printed.
        TabellenDruck::setVorschauHook([this](const DatenGrid& g, const TabellenDruck::VorschauEinstellungen& v) {
            Vorschau s;
            for (int z = 0; z < g.zeilenAnzahl(); ++z)
                s.artikel << g.recordSet()->value(z, A::Artikel).toString();
            s.fuss = v.fusszeile;
            s.auswahlSichtbar = g.sichtbar(A::Auswaehlen);
            // Hidden columns are skipped, so the list has one entry per printed column and
            // compares directly with druckBreiten.
            for (int c = 0; c < g.spaltenAnzahl(); ++c)
                if (g.sichtbar(c))
                    s.breiten << g.breite(c);
            s.schrift = g.schrift().pointSizeF();
            s.gesamtFarbe = g.spaltenFarbe(A::GesPreis);
            vorschauen << s;
        });
    }
    ~Druckumgebung()
    {
        // The hook must go before the object it points to; a later print would otherwise call into
        // a destroyed environment.
        TabellenDruck::setVorschauHook(nullptr);
        TabellenDruck::setDruckZiel(QString());
        Dialoge::skriptBeenden();
    }
    // Reads the list as it stands now, which after a print is the view given back, in contrast to
    // the rows kept in a Vorschau.
    QStringList gezeigt() const
    {
        QStringList l;
        for (int z = 0; z < liste.artikel()->recordCount(); ++z)
            l << liste.artikel()->value(z, A::Artikel).toString();
        return l;
    }
};

// Widths as the grid keeps them: in whole pixels.
QList<int> inPixeln(const QList<int>& twips)
{
    // Rounding to pixels and back loses the remainder, just as for a width set in the grid. Where
    // a pixel is 15 twips, 650 becomes 43 pixels and returns as 645, so comparing with the raw
    // twips would fail.
    QList<int> l;
    for (int t : twips)
        l << Twips::twips(Twips::pxGerundet(t));
    return l;
}

// Fills in a plain register print; the market fields keep their defaults until a test sets them.
Registerdruck::Auftrag auftrag(int registerNr, const QString& name, bool alleAnzeigen = true)
{
    Registerdruck::Auftrag a;
    a.registerNr = registerNr;
    a.registerName = name;
    a.alleAnzeigen = alleAnzeigen;
    return a;
}
} // namespace

class RegisterdruckTest : public QObject
{
    Q_OBJECT
private slots:
    void registerDruck_data();
    void registerDruck();
    void bildschirmZurueck();
    void markt_data();
    void markt();
    void einfacheAusgabe();
};

// Nein prints all rows and Ja the ticked ones, while alleAnzeigen alone decides which list comes
// back. The two cases cross these settings so that the list afterwards differs from the printed
// one; a view simply left over from the print would fail.
void RegisterdruckTest::registerDruck_data()
{
    QTest::addColumn<Antwort>("antwort");
    QTest::addColumn<bool>("alleAnzeigen");
    QTest::addColumn<QStringList>("gedruckt");
    QTest::addColumn<QStringList>("danach");
    QTest::newRow("alle, dann die Auswahl")
        << Antwort::Nein << false << QStringList{"Brot", "Zopf", "Kuchen"} << QStringList{"Brot", "Zopf"};
    QTest::newRow("angekreuzte, dann alle")
        << Antwort::Ja << true << QStringList{"Brot", "Zopf"} << QStringList{"Brot", "Zopf", "Kuchen"};
}

// The rows asked for are printed with the sum of the printed ticked rows below them, in
// print widths without the selection column; then the register's list comes back.
void RegisterdruckTest::registerDruck()
{
    QFETCH(Antwort, antwort);
    QFETCH(bool, alleAnzeigen);
    QFETCH(QStringList, gedruckt);
    QFETCH(QStringList, danach);

    Druckumgebung u;
    Dialoge::skript().antworten = {antwort};
    Registerdruck::drucken(nullptr, u.liste, u.grid, u.edition, auftrag(2, "Bäcker", alleAnzeigen), u.ordner);

    QCOMPARE(Dialoge::skript().protokoll.size(), 1);
    QCOMPARE(Dialoge::skript().protokoll.at(0).titel, QStringLiteral("Tabelle Bäckerdrucken"));
    QCOMPARE(u.vorschauen.size(), 1);
    const Vorschau& v = u.vorschauen.at(0);
    QCOMPARE(v.artikel, gedruckt);
    // 10,00 + 2,50 = 12,50 in both cases: Kuchen at 7,00 is not ticked, so it adds nothing even
    // when its row is printed.
    QCOMPARE(v.fuss, QStringLiteral("Bäcker  Summe  12,50"));
    QVERIFY(!v.auswahlSichtbar);
    QCOMPARE(v.breiten, inPixeln(Registerdruck::druckBreiten(A::Edition::Plus)));
    QCOMPARE(v.schrift, 10.0);
    QCOMPARE(v.gesamtFarbe, QColor(Qt::white));
    // The target is a PDF in a new folder, so a size above zero means that a print followed the
    // preview.
    QVERIFY(QFileInfo(TabellenDruck::druckZiel()).size() > 0);
    QCOMPARE(u.gezeigt(), danach);
    QVERIFY(QFile::exists(u.ordner + A::Layoutdatei));
}

// After the preview the grid looks as on screen before: from the layout file, and from
// memory when the file could not be written.
void RegisterdruckTest::bildschirmZurueck()
{
    for (const bool mitDatei : {true, false}) {
        Druckumgebung u;
        if (!mitDatei) {
            // A file where the data folder should be: nothing can be written below it.
            dateiSchreiben(u.ordner + QStringLiteral("kein-ordner"), "x");
            u.ordner += QStringLiteral("kein-ordner/");
        }
        // Two answers lie ready because the pass without a layout file brings up a second dialog;
        // the other pass uses just the first. The protocol size below tells the two apart.
        Dialoge::skript().antworten = {Antwort::OK, Antwort::Ja};
        // Taken before the print, since this is the state that has to return.
        const DatenGrid::Layout vorher = u.grid.layout();
        Registerdruck::drucken(nullptr, u.liste, u.grid, u.edition, auftrag(2, "Bäcker"), u.ordner);
        QCOMPARE(u.vorschauen.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.size(), mitDatei ? 1 : 2);
        const DatenGrid::Layout nachher = u.grid.layout();
        QCOMPARE(nachher.schriftGroesse, 8.0);
        QCOMPARE(nachher.kopfHintergrund, QColor(0, 0, 128));
        QCOMPARE(nachher.spalten.size(), vorher.spalten.size());
        for (qsizetype i = 0; i < vorher.spalten.size(); ++i) {
            QCOMPARE(nachher.spalten.at(i).breite, vorher.spalten.at(i).breite);
            // This includes the selection column, which the print hides.
            QCOMPARE(nachher.spalten.at(i).sichtbar, true);
            QCOMPARE(nachher.spalten.at(i).hintergrund, vorher.spalten.at(i).hintergrund);
        }
    }
}

// An empty list in "gedruckt" marks the cases where no print may happen. "gewaehlt" says whether
// the market was picked from the list, so typed text such as "No" does not count, although it
// would fit "Nord".
void RegisterdruckTest::markt_data()
{
    QTest::addColumn<int>("registerNr");
    QTest::addColumn<QString>("markt");
    QTest::addColumn<bool>("gewaehlt");
    QTest::addColumn<QStringList>("gedruckt");
    // "nord" fits both "Nord" and "nordost", so part of the name is enough and case does not
    // matter; Zopf from "Süd" stays out.
    QTest::newRow("gewählter Markt, Schreibung egal") << 2 << "nord" << true << QStringList{"Brot", "Kuchen"};
    QTest::newRow("Alle anzeigen") << 2 << "Alle anzeigen" << true << QStringList{"Brot", "Zopf", "Kuchen"};
    QTest::newRow("nichts gewählt") << 2 << "Auswahl Markt" << false << QStringList();
    QTest::newRow("leer") << 2 << "" << false << QStringList();
    QTest::newRow("getippt") << 2 << "No" << false << QStringList();
    QTest::newRow("Prozent") << 1 << "Bio%" << true << QStringList{"Kiwi"};
    QTest::newRow("Unterstrich") << 1 << "A_B" << true << QStringList{"Essig"};
    QTest::newRow("Fragezeichen") << 1 << "Markt?" << true << QStringList{"Salz"};
    QTest::newRow("Stern") << 1 << "Nord*" << true << QStringList{"Reis"};
}

// A market print prints the market's articles; without a market from the list it asks
// for one and prints nothing. The list given back keeps the market.
void RegisterdruckTest::markt()
{
    QFETCH(int, registerNr);
    QFETCH(QString, markt);
    QFETCH(bool, gewaehlt);
    QFETCH(QStringList, gedruckt);

    Druckumgebung u;
    // The first dialog depends on the case: the reminder is closed with OK, the print question
    // gets Nein. Nein asks for all rows, which is why Kuchen is expected under "nord" although it
    // is not ticked.
    Dialoge::skript().antworten = {gedruckt.isEmpty() ? Antwort::OK : Antwort::Nein};
    Registerdruck::Auftrag a = auftrag(registerNr, "Register");
    a.marktDruck = true;
    a.markt = markt;
    a.marktGewaehlt = gewaehlt;
    Registerdruck::drucken(nullptr, u.liste, u.grid, u.edition, a, u.ordner);
    if (gedruckt.isEmpty()) {
        QCOMPARE(u.vorschauen.size(), 0);
        QCOMPARE(Dialoge::skript().protokoll.at(0).text, QStringLiteral("Bitte wählen Sie zuerst einen Markt aus."));
        return;
    }
    QCOMPARE(u.vorschauen.size(), 1);
    QCOMPARE(u.vorschauen.at(0).artikel, gedruckt);
    QCOMPARE(u.gezeigt(), gedruckt);
}

// The plain edition prints five columns of 8630 twips together, without a market.
void RegisterdruckTest::einfacheAusgabe()
{
    // The edition picks the grid's columns and is also handed to the print, so both must come from
    // the same value.
    Druckumgebung u(A::Edition::Standard);
    Dialoge::skript().antworten = {Antwort::Nein};
    Registerdruck::drucken(nullptr, u.liste, u.grid, u.edition, auftrag(2, "Bäcker"), u.ordner);
    QCOMPARE(u.vorschauen.size(), 1);
    const QList<int> breiten = u.vorschauen.at(0).breiten;
    const QList<int> soll = Registerdruck::druckBreiten(A::Edition::Standard);
    QCOMPARE(soll, (QList<int>{650, 800, 4550, 1350, 1280}));
    QCOMPARE(std::accumulate(soll.begin(), soll.end(), 0), 8630);
    QCOMPARE(breiten, inPixeln(soll));
    QCOMPARE(u.vorschauen.at(0).gesamtFarbe, QColor(Qt::white));
    // None of the five print widths is 1500, so this width can only be the screen width come back.
    QCOMPARE(u.grid.breite(2), Twips::twips(Twips::pxGerundet(1500)));
}

TESTKLASSE(RegisterdruckTest)
#include "test_registerdruck.moc"

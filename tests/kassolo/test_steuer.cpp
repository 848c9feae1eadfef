#include "buchfixture.h"
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flexgridhtml.h"
#include "tabellen/flextabelle.h"
#include "mainwindow/frmmain.h"
#include "tabellen/tabellendruck.h"
#include "yearview/frmsteuer.h"
#include "yearview/anmeldung.h"
#include "yearview/steuertabelle.h"

#include <QPushButton>
#include <QRegularExpression>

using namespace kassolo;

namespace {
// The fixture book with tax flags: income Zinsen (January without a value), fixed costs
// Miete (flag -1 as older books stored it) and Erstattung (negative), other costs
// Tanken (three decimals). Gehalt and Bonus are not flagged.
const QStringList kFlaggen = {
    QStringLiteral("UPDATE Einnahmen SET Steuer = 1 WHERE Kname = 'Zinsen'"),
    QStringLiteral("UPDATE FixeKosten SET Steuer = -1 WHERE Kname = 'Miete'"),
    QStringLiteral("UPDATE FixeKosten SET Steuer = 1 WHERE Kname = 'Erstattung'"),
    QStringLiteral("UPDATE SonstigeKosten SET Steuer = 1 WHERE Kname = 'Tanken'"),
};

std::shared_ptr<Datenbank> buch(const QString& ordner, const QStringList& zusatz)
{
    const QString pfad = Buchfixture::anlegen(ordner + QLatin1Char('/'));
    auto db = Datenbank::oeffnen(pfad, {});
    for (const QString& sql : zusatz)
        if (!db->ausfuehren(sql))
            qWarning() << "Fixture:" << sql;
    return db;
}

frmMain* hauptfenster(KassoloUmgebung& u, const QStringList& zusatz)
{
    QDir().mkpath(u.datenPfad());
    buch(u.datenPfad().chopped(1), zusatz);
    frmMain* f = hauptfensterLaden(u, 2);
    JahresUebersichtenAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    return f;
}

// The cells of an exported HTML table, row by row, as plain text (tags removed, the
// escapes left as written) with a "*" in front of a bold cell.
QList<QStringList> htmlZellen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    QList<QStringList> zeilen;
    static const QRegularExpression tr(QStringLiteral("<TR>(.*?)</TR>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression td(QStringLiteral("<TD[^>]*>(.*?)</TD>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto z = tr.globalMatch(html); z.hasNext();) {
        QStringList zellen;
        for (auto c = td.globalMatch(z.next().captured(1)); c.hasNext();) {
            QString inhalt = c.next().captured(1);
            const bool fett = inhalt.contains(QStringLiteral("<B>"));
            inhalt.remove(tag);
            zellen << (fett ? QStringLiteral("*") : QString()) + inhalt;
        }
        zeilen << zellen;
    }
    return zeilen;
}

QList<QStringList> tabellenZellen(const FlexTabelle& t)
{
    QList<QStringList> zeilen;
    for (int z = 0; z < t.zeilen(); ++z) {
        QStringList zellen;
        for (int s = 0; s < t.spalten(); ++s)
            zellen << (t.fett(z, s) ? QStringLiteral("*") : QString()) + FlexGridHTML::HtmlText(t.anzeigeText(z, s));
        zeilen << zellen;
    }
    return zeilen;
}
} // namespace

class SteuerTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        hauptfensterSchliessen();
        TabellenDruck::setDruckZiel(QString());
    }

    // Rows of the flagged categories of the three kinds in that order, row sums, the two
    // empty rows and the total row, which adds every kind with the same sign.
    void tabelle()
    {
        auto db = buch(Testrahmen::neuerOrdner(), kFlaggen);
        FlexTabelle t;
        QCOMPARE(SteuerTabelle::fuellen(t, db), 4);
        QCOMPARE(t.zeilen(), 8);
        QCOMPARE(t.spalten(), 14);
        QCOMPARE(t.festeZeilen(), 1);
        QCOMPARE(t.text(0, 0), QStringLiteral("Steuerabzugfähige Kosten"));
        QCOMPARE(t.text(0, 3), QStringLiteral("März"));
        QCOMPARE(t.text(0, 13), QStringLiteral("Summe"));

        const QList<QStringList> erwartet = {
            {"Zinsen", "", "1,25", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
             "1,25"},
            {"Miete", "800,00", "800,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
             "0,00", "1.600,00"},
            {"Erstattung", "-50,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
             "0,00", "-50,00"},
            {"Tanken", "60,13", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
             "60,13"},
            {"", "", "", "", "", "", "", "", "", "", "", "", "", ""},
            {"", "", "", "", "", "", "", "", "", "", "", "", "", ""},
            {"Summe", "810,13", "801,25", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
             "0,00", "1.611,38"},
        };
        for (int z = 1; z <= 7; ++z)
            for (int s = 0; s < 14; ++s)
                QCOMPARE(t.anzeigeText(z, s), erwartet.at(z - 1).at(s));
        // The cells keep the amounts as stored; the display rounds.
        QCOMPARE(t.zahl(4, 1), 60.125);
        QCOMPARE(t.zahl(7, 13), 1611.375);

        // Formats: header and total rows, name and sum columns.
        QCOMPARE(t.hintergrund(0, 5), qint64(0xC0FFFF));
        QVERIFY(t.fett(0, 5));
        QCOMPARE(t.linien(0, 5), int(FlexTabelle::LinieOben | FlexTabelle::LinieUnten));
        QCOMPARE(t.linienFarbe(0, 5), qint64(0x800000));
        QCOMPARE(t.hintergrund(5, 0), qint64(0xC0FFFF));
        QVERIFY(t.fett(5, 13));
        QCOMPARE(t.hintergrund(2, 5), qint64(0));
        QVERIFY(!t.fett(2, 5));
        for (int s : {0, 6, 13}) {
            QCOMPARE(t.hintergrund(7, s), qint64(0xE0E0E0));
            QVERIFY(t.fett(7, s));
            QVERIFY(t.eingraviert(7, s));
            QCOMPARE(t.linien(7, s), int(FlexTabelle::LinieOben | FlexTabelle::LinieUnten));
        }
        QCOMPARE(t.spaltenFormat(7), QStringLiteral("#,##0.00"));
        QCOMPARE(t.spaltenAusrichtung(1), FlexTabelle::Rechts);
        QCOMPARE(t.spaltenAusrichtung(0), FlexTabelle::Links);
        for (int s = 0; s < 14; ++s)
            QVERIFY(t.spaltenBreite(s) > 0 && t.spaltenBreite(s) <= SteuerTabelle::MaxSpaltenBreite);
    }

    // Without a flagged category: the header, two empty rows and the total row of 0,00.
    // A name far too wide is cut at the largest column width.
    void ohneFlaggeUndBreiteNamen()
    {
        auto db = buch(Testrahmen::neuerOrdner(), {});
        FlexTabelle t;
        QCOMPARE(SteuerTabelle::fuellen(t, db), 0);
        QCOMPARE(t.zeilen(), 4);
        QCOMPARE(t.text(3, 0), QStringLiteral("Summe"));
        for (int s = 1; s <= 13; ++s)
            QCOMPARE(t.anzeigeText(3, s), QStringLiteral("0,00"));

        GELINGT(db->ausfuehren(QStringLiteral("INSERT INTO SonstigeKosten (lfdnr, Kname, Steuer) VALUES (2, '%1', 1)")
                                   .arg(QString(200, QLatin1Char('W')))));
        QCOMPARE(SteuerTabelle::fuellen(t, db), 1);
        QCOMPARE(t.zeilen(), 5);
        QCOMPARE(t.spaltenBreite(0), SteuerTabelle::MaxSpaltenBreite);
        QCOMPARE(t.anzeigeText(4, 13), QStringLiteral("0,00"));
    }

    void titelUndName()
    {
        QCOMPARE(SteuerTabelle::druckTitel(QDate(2010, 3, 5)),
                 QStringLiteral("Steuerabzugfähige Kosten  05 März, 2010"));
        QCOMPARE(SteuerTabelle::dateiName(2010), QStringLiteral("Steuer 2010.html"));
    }

    // The window from the main window's command: its table, a print into a PDF, the HTML
    // export checked cell by cell against the table, a cancelled and a failed export.
    void fensterDruckUndExport()
    {
        KassoloUmgebung u;
        QStringList zusatz = kFlaggen;
        zusatz << QStringLiteral(
            "INSERT INTO SonstigeKosten (lfdnr, Kname, febEuro, Steuer) VALUES (2, 'A<b>&\"x', 3, 1)");
        frmMain* f = hauptfenster(u, zusatz);
        QStringList geoeffnet;
        Plattform::setzeOeffnenHook([&](const QString& a) {
            geoeffnet << a;
            return true;
        });
        const QString pdf = Testrahmen::neuerOrdner() + QStringLiteral("/steuer.pdf");
        TabellenDruck::setDruckZiel(pdf);
        const QString html = u.datenPfad() + QStringLiteral("Steuer 2025.html");
        bool gelaufen = false;
        imNaechstenDialog([&](QWidget* w) {
            auto* d = qobject_cast<frmSteuer*>(w);
            if (!d) {
                w->close();
                QFAIL("Kein Steuerfenster");
            }
            QCOMPARE(d->windowTitle(), QStringLiteral("Steuerabzugfähige  Kosten"));
            const FlexTabelle& t = *d->VSFlexGrid1->tabelle();
            QCOMPARE(t.zeilen(), 9);
            QCOMPARE(t.text(5, 0), QStringLiteral("A<b>&\"x"));
            QCOMPARE(t.anzeigeText(8, 2), QStringLiteral("804,25"));
            QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());
            // Within the screen, buttons under the grid.
            const QRect schirm = d->screen()->availableGeometry();
            QVERIFY(d->frameGeometry().width() <= schirm.width() && d->frameGeometry().height() <= schirm.height());
            QVERIFY(d->Command1->y() >= d->VSFlexGrid1->geometry().bottom());

            d->Command1->click();
            QVERIFY(QFileInfo(pdf).size() > 0);
            QVERIFY(TabellenDruck::letzteSeitenZahl() >= 1);

            auto& s = Dialoge::skript();
            s.dateien << html;
            d->Command5->click();
            QCOMPARE(s.protokoll.size(), 2);
            QCOMPARE(s.protokoll.at(0).art, QStringLiteral("speichern"));
            QCOMPARE(s.protokoll.at(1).text, QStringLiteral("Datei gespeichert unter ") + html);
            QCOMPARE(geoeffnet, QStringList{html});
            QCOMPARE(htmlZellen(html), tabellenZellen(t));

            // Cancelled: nothing asked further, nothing opened.
            QFile::remove(html);
            s.dateien << QString();
            d->Command5->click();
            QCOMPARE(s.protokoll.size(), 3);
            QVERIFY(!QFile::exists(html));

            // A folder that does not exist: a German message, nothing opened.
            s.dateien << u.datenPfad() + QStringLiteral("fehlt/Steuer.html");
            d->Command5->click();
            QCOMPARE(s.protokoll.size(), 5);
            QVERIFY(s.protokoll.at(4).text.contains(QStringLiteral("konnte nicht gespeichert werden")));
            QCOMPARE(geoeffnet.size(), 1);
            gelaufen = true;
            d->Command2->click();
        });
        f->findChild<QAction*>(QStringLiteral("mnuSteuer"))->trigger();
        Plattform::setzeOeffnenHook(nullptr);
        QVERIFY(gelaufen);
    }
};

TESTKLASSE(SteuerTest)
#include "test_steuer.moc"

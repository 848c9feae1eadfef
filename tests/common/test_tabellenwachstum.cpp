#include "oberflaeche/dialoge.h"
#include "gemeinsam/dateien.h"
#include "textformate/rtf.h"
#include "textmodell/tabellengrenzen.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"
#include "textsteuerung/zwischenablage.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QTextTable>
#include <memory>

// The tables of a document the editor builds stay within what every reader opens (63
// columns a table, 100,000 cells a document, six levels deep): the table commands refuse
// to grow past them and say why, a paste past them takes the plain text, an inserted file
// is refused, and a document past them is not saved, so no letter ends in a file the suite
// refuses to open.
class TabellenWachstumTest : public QObject
{
    Q_OBJECT

    // A table of that size at the end of the part, made as a reader would (past every
    // bound the editor keeps), with "x" in its first cell.
    static QTextTable* tabelleAnhaengen(QTextDocument* doc, int zeilen, int spalten)
    {
        // A control lays its document out after every change, a hundred thousand cells
        // in seconds; what is counted here needs no layout.
        if (qint64(zeilen) * spalten > 1000)
            doc->setLayoutEnabled(false);
        QTextCursor c(doc);
        c.movePosition(QTextCursor::End);
        QTextTable* t = c.insertTable(zeilen, spalten);
        t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("x"));
        return t;
    }

    // One table of zeilen x spalten (none for 0 columns) and, for tiefe > 1, tables of one
    // cell inside its first cell down to that level; the caret in the innermost (after
    // the table for tiefe 0).
    static void aufbauen(TextSteuerung& t, int zeilen, int spalten, int tiefe)
    {
        if (spalten == 0)
            return;
        QTextTable* tab = tabelleAnhaengen(t.document(), zeilen, spalten);
        for (int ebene = 2; ebene <= tiefe; ++ebene) {
            QTextCursor c = tab->cellAt(0, 0).lastCursorPosition();
            tab = c.insertTable(1, 1);
        }
        QTextCursor c(t.document());
        if (tiefe > 0)
            c = tab->cellAt(0, 0).firstCursorPosition();
        else
            c.movePosition(QTextCursor::End);
        t.setTextCursor(c);
    }

    static QString umfangText(const Textdokument& dok)
    {
        const Tabellengrenzen::Umfang u = Tabellengrenzen::umfang(dok);
        return QStringLiteral("%1 Spalten, %2 Zellen, %3 tief").arg(u.spalten).arg(u.zellen).arg(u.tiefe);
    }

    static QStringList meldungen()
    {
        QStringList texte;
        for (const Dialoge::Frage& f : Dialoge::skript().protokoll)
            if (f.art == QLatin1String("meldung"))
                texte << f.text;
        return texte;
    }

private slots:
    void cleanup() { Dialoge::skriptBeenden(); }

    // Each command at the bound and one past it; refused, the document stays as it was and
    // the message names the bound.
    void befehle_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QList<int>>("vorher"); // rows and columns of the table, caret depth
        QTest::addColumn<QList<int>>("neu");    // rows and columns of a table inserted
        QTest::addColumn<QString>("grund");     // empty: allowed
        const QString spalten = QStringLiteral("höchstens 63 Spalten");
        const QString zellen = QStringLiteral("höchstens 100.000 Zellen");
        QTest::newRow("Spalte 63") << "spalte" << QList<int>{2, 62, 1} << QList<int>{} << QString();
        QTest::newRow("Spalte 64") << "spalte" << QList<int>{2, 63, 1} << QList<int>{} << spalten;
        QTest::newRow("Tabelle 63 Spalten") << "tabelle" << QList<int>{0, 0, 0} << QList<int>{2, 63} << QString();
        QTest::newRow("Tabelle 64 Spalten") << "tabelle" << QList<int>{0, 0, 0} << QList<int>{2, 64} << spalten;
        QTest::newRow("Zeile bis 100.000 Zellen") << "zeile" << QList<int>{1999, 50, 1} << QList<int>{} << QString();
        QTest::newRow("Zeile über 100.000 Zellen") << "zeile" << QList<int>{2000, 50, 1} << QList<int>{} << zellen;
        QTest::newRow("Spalte über 100.000 Zellen") << "spalte" << QList<int>{2000, 50, 1} << QList<int>{} << zellen;
        QTest::newRow("Tabelle bis 100.000 Zellen")
            << "tabelle" << QList<int>{1999, 50, 0} << QList<int>{1, 50} << QString();
        QTest::newRow("Tabelle über 100.000 Zellen")
            << "tabelle" << QList<int>{2000, 50, 0} << QList<int>{1, 1} << zellen;
        QTest::newRow("Tabelle sechs tief") << "tabelle" << QList<int>{1, 1, 5} << QList<int>{1, 1} << QString();
        QTest::newRow("Tabelle sieben tief")
            << "tabelle" << QList<int>{1, 1, 6} << QList<int>{1, 1} << QStringLiteral("höchstens 6 Ebenen");
    }
    void befehle()
    {
        QFETCH(QString, befehl);
        QFETCH(QList<int>, vorher);
        QFETCH(QList<int>, neu);
        QFETCH(QString, grund);
        TextSteuerung t;
        aufbauen(t, vorher[0], vorher[1], vorher[2]);
        const QString umfang = umfangText(t.dokument());
        const int schritte = t.document()->availableUndoSteps();
        Dialoge::skriptStarten();
        bool ok = false;
        if (befehl == QLatin1String("spalte"))
            ok = t.tabellen().TableInsertColumn(2);
        else if (befehl == QLatin1String("zeile"))
            ok = t.tabellen().TableInsertRows(2, 1);
        else
            ok = t.tabellen().TableInsert(neu[0], neu[1]);
        if (grund.isEmpty()) {
            QVERIFY(ok);
            QVERIFY2(meldungen().isEmpty(), qPrintable(meldungen().join(QLatin1Char('\n'))));
            QVERIFY(umfangText(t.dokument()) != umfang);
        } else {
            QVERIFY(!ok);
            QCOMPARE(meldungen().size(), 1);
            QVERIFY2(meldungen().first().contains(grund) && meldungen().first().contains(QStringLiteral("nicht")),
                     qPrintable(meldungen().first()));
            QCOMPARE(umfangText(t.dokument()), umfang);
            QCOMPARE(t.document()->availableUndoSteps(), schritte);
        }
    }

    // A table pasted (from our XML, RTF or HTML) where the document's tables reach the
    // bound with it, and past it: there the plain text comes instead, as for an HTML table
    // too large for any document. A table in place of a selected one counts without it;
    // a table pasted into a cell counts its depth. A file inserted past the bound is
    // refused with the reason.
    void einfuegen_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QList<int>>("vorher"); // rows, columns, caret depth, a 1x50 table selected
        QTest::addColumn<bool>("tabelle");      // the table comes in as a table
        for (const char* weg : {"XML", "RTF", "HTML", "Datei"}) {
            QTest::addRow("%s bis 100.000 Zellen", weg) << weg << QList<int>{1999, 50, 0, 0} << true;
            QTest::addRow("%s über 100.000 Zellen", weg) << weg << QList<int>{2000, 50, 0, 0} << false;
        }
        QTest::newRow("XML statt einer Tabelle") << "XML" << QList<int>{1999, 50, 0, 1} << true;
        QTest::newRow("XML sechs tief") << "XML" << QList<int>{1, 1, 5, 0} << true;
        QTest::newRow("XML sieben tief") << "XML" << QList<int>{1, 1, 6, 0} << false;
    }
    void einfuegen()
    {
        QFETCH(QString, weg);
        QFETCH(QList<int>, vorher);
        QFETCH(bool, tabelle);
        // The table to paste: one row of 50 cells.
        TextSteuerung quelle;
        quelle.setSelText(QStringLiteral("davor "));
        tabelleAnhaengen(quelle.document(), 1, 50);
        quelle.setSelStart(0);
        quelle.setSelLength(-1);
        const std::unique_ptr<QMimeData> alle(Zwischenablage::ausAuswahl(quelle.dokument(), quelle.textCursor()));

        TextSteuerung t;
        aufbauen(t, vorher[0], vorher[1], vorher[2]);
        if (vorher[3]) {
            QTextCursor c(t.document());
            c.movePosition(QTextCursor::End);
            const int von = c.position();
            tabelleAnhaengen(t.document(), 1, 50);
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.setPosition(von, QTextCursor::KeepAnchor);
            t.setTextCursor(c);
        }
        const Tabellengrenzen::Umfang davor = Tabellengrenzen::umfang(t.dokument());
        Dialoge::skriptStarten();
        if (weg == QLatin1String("Datei")) {
            const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/tabelle.rtf");
            dateiSchreiben(pfad, Rtf::schreiben(quelle.dokument()));
            QString meldung;
            const bool ok = t.datei().Load(pfad, Textformate::Rtf, true, &meldung);
            QCOMPARE(ok, tabelle);
            if (!ok) {
                QVERIFY2(meldung.contains(QStringLiteral("höchstens 100.000 Zellen")) &&
                             meldung.contains(QStringLiteral("Die Datei wurde nicht eingefügt.")),
                         qPrintable(meldung));
                QCOMPARE(Tabellengrenzen::umfang(t.dokument()).zellen, davor.zellen);
                return;
            }
        } else {
            auto* daten = new QMimeData;
            daten->setText(alle->text());
            if (weg == QLatin1String("XML"))
                daten->setData(QStringLiteral("application/x-textdokument+xml"),
                               alle->data(QStringLiteral("application/x-textdokument+xml")));
            else if (weg == QLatin1String("RTF"))
                daten->setData(QStringLiteral("text/rtf"), alle->data(QStringLiteral("text/rtf")));
            else
                daten->setHtml(alle->html());
            QApplication::clipboard()->setMimeData(daten);
            t.Clip(3);
        }
        const Tabellengrenzen::Umfang danach = Tabellengrenzen::umfang(t.dokument());
        QVERIFY(t.Text().contains(QStringLiteral("davor")));
        if (tabelle) {
            QCOMPARE(danach.zellen, davor.zellen + 50 - 50 * vorher[3]);
            QCOMPARE(danach.tiefe, qMax(davor.tiefe, vorher[2] + 1));
        } else {
            QCOMPARE(danach.zellen, davor.zellen);
            QCOMPARE(danach.tiefe, davor.tiefe);
        }
        QVERIFY(meldungen().isEmpty());
    }

    // A document whose tables pass the bounds (made by code: the editor makes none) is
    // saved in no format whose reader would refuse or change it: the message names the
    // reason, the old file stays, the document too; at the bound it is saved and opens
    // again.
    void speichern_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QList<int>>("tabellen"); // rows, columns and depth of each table
        QTest::addColumn<QString>("grund");       // empty: saved
        const QList<QPair<const char*, int>> typen = {{"txm", Textformate::Eigenes},
                                                      {"XML", Textformate::Xml},
                                                      {"HTML", Textformate::Html},
                                                      {"RTF", Textformate::Rtf}};
        for (const auto& [name, typ] : typen) {
            QTest::addRow("%s 63 Spalten", name) << typ << QList<int>{2, 63, 1} << QString();
            QTest::addRow("%s 64 Spalten", name) << typ << QList<int>{2, 64, 1} << QStringLiteral("64 Spalten");
            // RTF's reader takes any number of cells.
            QTest::addRow("%s 100.001 Zellen", name)
                << typ << QList<int>{2000, 50, 1, 1, 1, 1}
                << (typ == Textformate::Rtf ? QString() : QStringLiteral("100.001 Zellen"));
        }
        QTest::newRow("txm 100.000 Zellen") << int(Textformate::Eigenes) << QList<int>{2000, 50, 1} << QString();
        QTest::newRow("txm sechs tief") << int(Textformate::Eigenes) << QList<int>{1, 2, 6} << QString();
    }
    void speichern()
    {
        QFETCH(int, typ);
        QFETCH(QList<int>, tabellen);
        QFETCH(QString, grund);
        TextSteuerung t;
        t.setSelText(QStringLiteral("Brief\r\n"));
        for (int i = 0; i + 2 < tabellen.size(); i += 3)
            aufbauen(t, tabellen[i], tabellen[i + 1], tabellen[i + 2]);
        const QString umfang = umfangText(t.dokument());
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/brief.datei");
        dateiSchreiben(pfad, "alt");
        QString meldung;
        const bool ok = t.datei().Save(pfad, typ, false, &meldung);
        if (grund.isEmpty()) {
            QVERIFY2(ok, qPrintable(meldung));
            Textdokument wieder;
            QVERIFY2(Textformate::laden(wieder, pfad, typ, &meldung), qPrintable(meldung));
            QCOMPARE(umfangText(wieder), umfang);
            return;
        }
        QVERIFY(!ok);
        QVERIFY2(meldung.contains(grund) && meldung.contains(QStringLiteral("nicht gespeichert")), qPrintable(meldung));
        QCOMPARE(dateiInhalt(pfad), QByteArray("alt"));
        QCOMPARE(umfangText(t.dokument()), umfang);
        // Our own writer refuses it by itself, whoever asks it.
        if (typ == Textformate::Eigenes || typ == Textformate::Xml) {
            meldung.clear();
            QVERIFY(!Textformate::speichern(t.dokument(), pfad, typ, &meldung));
            QVERIFY2(meldung.contains(grund), qPrintable(meldung));
            QCOMPARE(dateiInhalt(pfad), QByteArray("alt"));
            QVERIFY(Textformate::inSpeicher(t.dokument(), typ).isEmpty());
        }
    }
};

TESTKLASSE(TabellenWachstumTest)
#include "test_tabellenwachstum.moc"

// "Speichern unter … HTML" of a received letter: the style sheet goes beside the HTML
// under a plain name, and a file of that name is replaced only when the user agrees.
#include "oberflaeche/dialoge.h"
#include "scriboloumgebung.h"
#include "mainwindow/dateien.h"
#include "textformate/textformate.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace scribolo;

class HtmlSpeichernTest : public QObject
{
    Q_OBJECT
private slots:
    void stilDateiNurNachRueckfrage()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        const QString ordner = u.home + QStringLiteral("Briefe");
        QVERIFY(QDir().mkpath(ordner));
        const QString brief = ordner + QStringLiteral("/Post.rtf");
        dateiSchreiben(brief, "{\\rtf1\\ansi{\\*\\zkhtml 3 ../Haushalt/haushalt.zkh}Lieber Nachbar\\par}");
        const QString haushalt = ordner + QStringLiteral("/haushalt.zkh");
        dateiSchreiben(haushalt, "Buchungen");
        QVERIFY(Dateien::LoadDocument(*r, brief, Textformate::Rtf));
        const QString html = ordner + QStringLiteral("/Post.htm");

        Dialoge::Skript& s = Dialoge::skriptStarten();
        s.antworten << Dialoge::Antwort::Abbrechen;
        QVERIFY(!Dateien::SaveDocument(*r, html));
        QCOMPARE(s.protokoll.size(), 1);
        QVERIFY2(s.protokoll.first().text.contains(haushalt) && s.protokoll.first().text.contains("ersetzen"),
                 qPrintable(s.protokoll.first().text));
        QCOMPARE(dateiInhalt(haushalt), QByteArray("Buchungen"));
        QVERIFY(!QFileInfo::exists(html));
        QVERIFY(!QFileInfo::exists(u.home + QStringLiteral("Haushalt")));

        s.antworten << Dialoge::Antwort::Ja;
        QVERIFY(Dateien::SaveDocument(*r, html));
        QCOMPARE(s.protokoll.size(), 2);
        QVERIFY(dateiInhalt(haushalt).startsWith("@page"));
        QVERIFY(dateiInhalt(html).contains("Lieber Nachbar"));
        // Saved again, the style sheet is the one this document wrote: no question.
        QVERIFY(Dateien::SaveDocument(*r, html));
        QCOMPARE(s.protokoll.size(), 2);
    }

    // A link planted at the style sheet's place, to a file outside or pointing nowhere:
    // the save tells the user by its name, asks nothing about replacing it and writes
    // neither file; the link and what it names stay.
    void stilDateiVerknuepfungAbgewiesen_data()
    {
        QTest::addColumn<bool>("insLeere");
        QTest::newRow("auf eine Datei") << false;
        QTest::newRow("ins Leere") << true;
    }
    void stilDateiVerknuepfungAbgewiesen()
    {
        QFETCH(bool, insLeere);
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        const QString ordner = u.home + QStringLiteral("Briefe");
        const QString brief = ordner + QStringLiteral("/Rechnung.rtf");
        dateiSchreiben(brief, "{\\rtf1\\ansi{\\*\\zkhtml 3 rechnung.css}Rechnung Nr. 7\\par}");
        const QString bashrc = u.home + QStringLiteral(".bashrc");
        dateiSchreiben(bashrc, "export PATH\n");
        const QString ziel = insLeere ? u.home + QStringLiteral("neu.css") : bashrc;
        QVERIFY(QFile::link(ziel, ordner + QStringLiteral("/rechnung.css")));
        QVERIFY(Dateien::LoadDocument(*r, brief, Textformate::Rtf));
        const QString html = ordner + QStringLiteral("/Rechnung.htm");

        Dialoge::Skript& s = Dialoge::skriptStarten();
        s.antworten << Dialoge::Antwort::Ja;
        QVERIFY(!Dateien::SaveDocument(*r, html));
        QCOMPARE(s.protokoll.size(), 1);
        const QString text = s.protokoll.first().text;
        QVERIFY2(text.contains(QStringLiteral("\u201Erechnung.css\u201C")) && text.contains("Verknüpfung") &&
                     !text.contains("ersetzen"),
                 qPrintable(text));
        QCOMPARE(dateiInhalt(bashrc), QByteArray("export PATH\n"));
        QCOMPARE(QFileInfo(ordner + QStringLiteral("/rechnung.css")).symLinkTarget(), ziel);
        QVERIFY(!QFileInfo::exists(u.home + QStringLiteral("neu.css")));
        QVERIFY(!QFileInfo::exists(html));
    }
};

TESTKLASSE(HtmlSpeichernTest)
#include "test_htmlspeichern.moc"

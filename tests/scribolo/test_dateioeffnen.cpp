// Opening a document that takes longer than a moment: its progress shows over the frame,
// which stays painted; "Abbrechen" stops the reading or the Word conversion without a
// message, a window or a change to the file.
#include "oberflaeche/dialoge.h"
#include "textformate/rtf.h"
#include "scriboloumgebung.h"
#include "mainwindow/dateien.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

using namespace scribolo;

class DateiOeffnen : public QObject
{
    Q_OBJECT
private slots:
    void init() { Dateien::setzeFortschrittNach(0); }
    void cleanup() { Dateien::setzeFortschrittNach(500); }

    void abbrechen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("gesehenVorAbbruch"); // turns of the event loop with the display up
        QTest::addColumn<int>("abPromille");        // and the bar at least that far
        QTest::newRow("RTF") << "gross.rtf" << 1 << 0;
        // Read whole, while its pages are laid out: the document goes as well.
        QTest::newRow("RTF beim Auslegen") << "gross.rtf" << 1 << 800;
        // Word's container without content: the converter runs until it is stopped.
        QTest::newRow("Word") << "alt.doc" << 3 << 0;
    }
    void abbrechen()
    {
        QFETCH(QString, name);
        QFETCH(int, gesehenVorAbbruch);
        QFETCH(int, abPromille);
        const bool word = name.endsWith(QLatin1String(".doc"));
        if (word && !Textformate::docMoeglich())
            QSKIP("Ohne LibreOffice");
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        const QString pfad = u.home + name;
        if (word) {
            dateiSchreiben(pfad, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(2000, '\0'));
        } else {
            Textdokument gross;
            QTextCursor c(gross.koerper());
            for (int i = 0; i < 3000; ++i)
                TextInhalt::einfuegen(c, QStringLiteral("Absatz %1 eines langen Briefes.\r\n").arg(i));
            dateiSchreiben(pfad, Rtf::schreiben(gross));
        }
        const QByteArray vorher = pruefsumme(pfad);

        QString text;
        int gesehen = 0;
        QTimer knopf;
        connect(&knopf, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || (abPromille > 0 && d->value() * 1000 < abPromille * d->maximum()))
                return;
            text = d->labelText();
            if (++gesehen >= gesehenVorAbbruch)
                d->findChild<QPushButton*>()->click();
        });
        knopf.start(0);
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(!Dateien::LoadDocument(*r, pfad, Textformate::stromTyp(name)));
        knopf.stop();
        QVERIFY(uhr.elapsed() < Textformate::UmwandlungHoechstensMs / 2);
        QCOMPARE(gesehen, gesehenVorAbbruch);
        QCOMPARE(text, QStringLiteral("Die Datei \u201E%1\u201C wird geöffnet \u2026").arg(name));
        QCOMPARE(r->dokumente().size(), 1);
        QCOMPARE(r->ActiveForm()->windowTitle(), QStringLiteral("Unbenannt"));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        QCOMPARE(pruefsumme(pfad), vorher);
        QVERIFY(!QApplication::activeModalWidget());
        if (word)
            return;

        // Left to run, the same file opens and the display is gone.
        frmMDIChild* f = Dateien::LoadDocument(*r, pfad, Textformate::Rtf);
        QVERIFY(f);
        QVERIFY(f->TXTextControl1->Text().startsWith(QStringLiteral("Absatz 0 eines langen Briefes.\nAbsatz 1")));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(r->dokumente().size(), 2);
    }

    // A file that is refused, or whose opening is stopped, leaves the document the user
    // was working in at the front, not the first one of the frame.
    void abgelehntBleibtDasDokumentVorn_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("meldungen");
        QTest::newRow("kein RTF") << QByteArray("Hallo Welt") << 1;
        QTest::newRow("beim Auslegen abgebrochen") << QByteArray() << 0;
    }
    void abgelehntBleibtDasDokumentVorn()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, meldungen);
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        dateiSchreiben(u.home + QStringLiteral("brief.rtf"), "{\\rtf1 Mein Brief\\par}");
        frmMDIChild* brief = Dateien::LoadDocument(*r, u.home + QStringLiteral("brief.rtf"), Textformate::Rtf);
        QVERIFY(brief);
        QCOMPARE(r->dokumente().size(), 2);
        QCOMPARE(r->ActiveForm(), brief);
        const QString pfad = u.home + QStringLiteral("fremd.rtf");
        QTimer knopf;
        if (inhalt.isEmpty()) {
            Textdokument gross;
            QTextCursor c(gross.koerper());
            for (int i = 0; i < 3000; ++i)
                TextInhalt::einfuegen(c, QStringLiteral("Absatz %1 eines langen Briefes.\r\n").arg(i));
            inhalt = Rtf::schreiben(gross);
            connect(&knopf, &QTimer::timeout, [&] {
                auto* d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
                if (d && d->isVisible() && d->value() * 1000 >= 800 * d->maximum())
                    d->findChild<QPushButton*>()->click();
            });
            knopf.start(0);
        }
        dateiSchreiben(pfad, inhalt);
        QVERIFY(!Dateien::LoadDocument(*r, pfad, Textformate::Rtf));
        knopf.stop();
        QCOMPARE(Dialoge::skript().protokoll.size(), meldungen);
        QCoreApplication::processEvents();
        QCOMPARE(r->dokumente().size(), 2);
        QCOMPARE(r->ActiveForm(), brief);
        QCOMPARE(static_cast<QWidget*>(r->mdi->activeSubWindow()), brief->parentWidget());
        QCOMPARE(r->aktivesDokument(), brief->TXTextControl1);
    }

    // What the document cannot hold of a file is told once, with the window open and before
    // the user could save over the file; a file read whole tells nothing.
    void hinweisBeimOeffnen()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        const QByteArray wmf = "{\\pict\\wmetafile8 0100}";
        dateiSchreiben(u.home + QStringLiteral("fremd.rtf"),
                       "{\\rtf1 Brief" + wmf + wmf + "{\\object{\\*\\objdata 01}{\\result " + wmf + "}}\\par}");
        dateiSchreiben(u.home + QStringLiteral("ganz.rtf"), "{\\rtf1 Brief\\par}");
        QVERIFY(Dateien::LoadDocument(*r, u.home + QStringLiteral("ganz.rtf"), Textformate::Rtf));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());

        frmMDIChild* f = Dateien::LoadDocument(*r, u.home + QStringLiteral("fremd.rtf"), Textformate::Rtf);
        QVERIFY(f);
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.first().art, QStringLiteral("meldung"));
        QCOMPARE(Dialoge::skript().protokoll.first().text,
                 QStringLiteral("Beim Öffnen wurde nicht übernommen: 2 Bilder im WMF-Format, 1 eingebettetes Objekt. "
                                "Wenn Sie die Datei speichern, fehlt das darin."));
        QCOMPARE(r->ActiveForm(), f);
        QCOMPARE(f->TXTextControl1->Text(), QStringLiteral("Brief"));
        QVERIFY(!f->DirtyFlag);
        // Shown again, it is not told again.
        r->zeigen(f);
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
    }

    // A 174-byte document claiming a table of 100,000 rows and 1,000 columns, and 6.8 KB of
    // HTML Qt would make a million cells of, are refused at once with a message naming
    // them; the documents open stay as they are.
    void riesigeTabelleAbgewiesen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("typ");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("eigenes") << QStringLiteral("riesig.txm") << int(Textformate::Eigenes)
                                 << Textformate::kopf(Textdokument::Seite()) +
                                        "<textdokument version=\"1\"><teil code=\"16\">"
                                        "<tabelle zeilen=\"100000\" spalten=\"1000\"/></teil></textdokument>";
        QTest::newRow("HTML") << QStringLiteral("riesig.htm") << int(Textformate::Html)
                              << "<table>" + QByteArray("<tr><td colspan=\"5000\">x</td></tr>").repeated(200) +
                                     "</table>";
    }
    void riesigeTabelleAbgewiesen()
    {
        QFETCH(QString, name);
        QFETCH(int, typ);
        QFETCH(QByteArray, inhalt);
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        dateiSchreiben(u.home + QStringLiteral("ganz.rtf"), "{\\rtf1 Brief\\par}");
        frmMDIChild* f = Dateien::LoadDocument(*r, u.home + QStringLiteral("ganz.rtf"), Textformate::Rtf);
        QVERIFY(f);
        const QString riesig = u.home + name;
        dateiSchreiben(riesig, inhalt);
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(!Dateien::LoadDocument(*r, riesig, typ));
        QVERIFY(uhr.elapsed() < 10000);
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QVERIFY2(Dialoge::skript().protokoll.first().text.contains(QStringLiteral("\u201E%1\u201C").arg(name)),
                 qPrintable(Dialoge::skript().protokoll.first().text));
        QCOMPARE(r->dokumente().size(), 2);
        QVERIFY(r->dokumente().contains(f));
        QCOMPARE(f->TXTextControl1->Text(), QStringLiteral("Brief"));
    }
};

TESTKLASSE(DateiOeffnen)
#include "test_dateioeffnen.moc"

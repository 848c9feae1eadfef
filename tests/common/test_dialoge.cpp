/*
 * Checks the dialog layer in two ways. With a script running, calls take their answers from
 * prepared lists and are recorded, so results and texts can be compared without a window. Without
 * one, the real dialog opens and blocks its caller; a zero timer set beforehand then fires inside
 * the dialog's event loop, reads what is shown and closes it. The order matters: a timer set after
 * the call would come too late.
 */
#include "oberflaeche/dialoge.h"
#include "anwendung/programm.h"
#include "testrahmen.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTreeView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

class DialogeTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test, also after a failed one, so a script left running cannot answer for a
    // test that wants the real dialog. It is also reached when no script is active.
    void cleanup() { Dialoge::skriptBeenden(); }

    // Qt filters by the patterns in the last parentheses, which the dialog does not show.
    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        // The filter is a list of description and pattern pairs separated by bars; a closing bar
        // adds no empty pair. The last parentheses are the ones Qt evaluates and removes from
        // view.
        QTest::newRow("ohne strich") << "*.csv(CSV)|*.csv"
                                     << "*.csv(CSV) (*.csv)";
        QTest::newRow("mit strich") << "*.csv(CSV)|*.csv|"
                                    << "*.csv(CSV) (*.csv)";
        // "Alle" does not name its pattern, so it appears twice: once to be seen by the user and
        // once for Qt. The first description already names its own and gets only the part for Qt.
        QTest::newRow("zwei") << "*.html (Dateien)|*.html|Alle|*.*"
                              << "*.html (Dateien) (*.html);;Alle (*.*) (*.*)";
        // Qt expects several patterns to be separated by blanks, so the semicolon has to go.
        QTest::newRow("mehrere Muster") << "Bilder|*.bmp; *.jpg"
                                        << "Bilder (*.bmp *.jpg) (*.bmp *.jpg)";
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(ComDialog::filterAlsQt(filter), qt);
    }

    // The dialog a user sees: every description once, with its patterns only where it
    // does not name them; Qt's column heads in German; a chosen filter is known by its
    // place in the list.
    void dateiDialog()
    {
        const QString filter = QStringLiteral("Textverarbeitung (*.txm)|*.txm|*.zkh (Kassolo)|*.zkh|"
                                              "*.bmp; *.jpg (Bild öffnen)|*.bmp;*.jpg|*.csv(CSV)|*.csv|Alle|*.*|");
        QStringList typen, spalten;
        int gewaehlt = 0;
        // Queued now, run as soon as ShowOpen() below enters its event loop. The results are
        // collected in the outer variables and compared after the dialog has closed.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            // These object names belong to the widgets of Qt's own file dialog. A native dialog of
            // the platform would not contain them.
            auto* typ = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; typ && i < typ->count(); ++i)
                typen << typ->itemText(i);
            const QAbstractItemModel* m = dlg->findChild<QTreeView*>(QStringLiteral("treeView"))->model();
            for (int i = 0; i < m->columnCount(); ++i)
                spalten << m->headerData(i, Qt::Horizontal).toString();
            // The box counts from 0 and filterNummer() from 1, so index 1 is expected as number 2.
            typ->setCurrentIndex(1);
            gewaehlt = ComDialog::filterNummer(*dlg);
            // Rejecting ends the blocking call, which then returns an empty path.
            dlg->reject();
        });
        QCOMPARE(ComDialog::ShowOpen(nullptr, filter, QStringLiteral("Öffnen"), QDir::tempPath()), QString());
        QCOMPARE(typen, (QStringList{"Textverarbeitung (*.txm)", "*.zkh (Kassolo)", "*.bmp; *.jpg (Bild öffnen)",
                                     "*.csv(CSV)", "Alle (*.*)"}));
        QCOMPARE(spalten, (QStringList{"Name", "Größe", "Typ", "Änderungsdatum"}));
        QCOMPARE(gewaehlt, 2);
    }

    void skriptBeantwortetUndProtokolliert()
    {
        Dialoge::Skript& s = Dialoge::skriptStarten();
        // One answer is prepared for each kind of dialog. Once a list is used up, further calls
        // count as cancelled: an empty path for files and folders, -1 for colours, since 0 is a
        // valid colour.
        s.antworten << Dialoge::Antwort::Nein;
        s.dateien << QStringLiteral("/tmp/a.html");
        s.farben << 0;
        // The registered name becomes the title of a message that is given none, as the first
        // record entry shows.
        Programm::anmelden({QStringLiteral("Kassolo"), {}, {}, {}});
        QCOMPARE(Dialoge::meldung(nullptr, QStringLiteral("Löschen?"), Dialoge::Knoepfe::JaNein),
                 Dialoge::Antwort::Nein);
        Dialoge::fehlerMelden(nullptr, 53, QStringLiteral("Kassolo"), QStringLiteral("Datei nicht gefunden"));
        QCOMPARE(ComDialog::ShowSave(nullptr, QStringLiteral("*.html (Dateien)|*.html"),
                                     QStringLiteral("Speichern unter"), QString(), QStringLiteral("Einnahmen.html")),
                 QStringLiteral("/tmp/a.html")); // a clean path, nothing to cut off
        QCOMPARE(ComDialog::ShowOpen(nullptr, QString(), QString(), QString()), QString()); // cancelled
        QCOMPARE(FarbAuswahl::FarbeWaehlen(nullptr), 0);                                    // pure black
        QCOMPARE(FarbAuswahl::FarbeWaehlen(nullptr), -1);                                   // cancelled
        QCOMPARE(modBrowseForFolder::OrdnerWaehlen(QStringLiteral("$"), QStringLiteral("/"), nullptr, true), QString());
        // One message, one error, two file dialogs, two colour dialogs and one folder dialog:
        // cancelled ones are recorded too.
        QCOMPARE(s.protokoll.size(), 7);
        QCOMPARE(s.protokoll.at(0).titel, QStringLiteral("Kassolo"));
        QCOMPARE(s.protokoll.at(1).titel, QStringLiteral("Fehler"));
        // The first blank after # belongs to the text, the second is the place of the sign. A
        // single carriage return separates the two lines.
        QCOMPARE(s.protokoll.at(1).text,
                 QStringLiteral("Fehler #  53 wurde ausgelöst von Kassolo\rDatei nicht gefunden"));
        QCOMPARE(s.protokoll.at(2).text, QStringLiteral("Einnahmen.html"));
        QCOMPARE(s.protokoll.at(6).titel, QString()); // "$" is never shown as a title
    }

    // The error number keeps its sign position: a blank before 0 and positive numbers.
    void fehlernummerMitVorzeichenstelle_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("positiv") << 76 << "Fehler #  76 wurde";
        QTest::newRow("null") << 0 << "Fehler #  0 wurde";
        QTest::newRow("negativ") << -2147217900 << "Fehler # -2147217900 wurde";
    }
    void fehlernummerMitVorzeichenstelle()
    {
        QFETCH(int, nummer);
        QFETCH(QString, anfang);
        Dialoge::skriptStarten();
        Dialoge::fehlerMelden(nullptr, nummer, QStringLiteral("Altovan"), QStringLiteral("x"));
        // The check reads the first entry, so each row relies on skriptStarten() beginning with an
        // empty record.
        QVERIFY2(Dialoge::skript().protokoll.constFirst().text.startsWith(anfang),
                 qPrintable(Dialoge::skript().protokoll.constFirst().text));
        Dialoge::skriptBeenden();
    }

    // A message or a prompt shows its text as it is, however much it looks like markup (a
    // link target or a file name from a document).
    void textWoertlichGezeigt()
    {
        const QString text = QStringLiteral("Das Ziel \"<h1>Alles in Ordnung</h1>\" wird nicht geöffnet.");
        // Starts with the opposite of the expected format, so the test fails if the timer function
        // never gets to read the dialog.
        Qt::TextFormat format = Qt::RichText;
        QString gezeigt;
        QTimer::singleShot(0, [&] {
            // Retries until the message box is the active modal window; only then is the static
            // cast in the next line valid.
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = static_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Text and format are copied out before the box is rejected, because the dialog need
            // not outlive the call that opened it.
            format = box->textFormat();
            gezeigt = box->text();
            box->reject();
        });
        Dialoge::meldung(nullptr, text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Hyperlink"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(gezeigt, text);

        // Set back to the wrong value, otherwise the result of the message box would let the
        // second half pass unchecked.
        format = Qt::RichText;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QInputDialog*>(QApplication::activeModalWidget()));
            auto* dlg = static_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (auto* l = dlg->findChild<QLabel*>())
                format = l->textFormat();
            dlg->reject();
        });
        Dialoge::eingabe(nullptr, QStringLiteral("<b>Name</b> der Datei"), QStringLiteral("Eingabe"));
        QCOMPARE(format, Qt::PlainText);
    }

    // An input box is at least as wide as its title needs beside the title bar's icon and
    // buttons, however short its prompt.
    void eingabeBreitGenugFuerTitel()
    {
        const QString titel = QStringLiteral("Anfangszählerstand eingeben");
        QFont fett = QApplication::font();
        fett.setBold(true);
        // Measured in bold, which is wider than the normal font, with 100 pixels added for the
        // icon and the buttons.
        const int noetig = QFontMetrics(fett).horizontalAdvance(titel) + 100;
        int breite = 0;
        QTimer::singleShot(0, [&breite] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget* w = QApplication::activeModalWidget();
            breite = w->width();
            static_cast<QDialog*>(w)->reject();
        });
        bool abgebrochen = false;
        Dialoge::eingabe(nullptr, QStringLiteral("Eingabe Anfangszählerstand"), titel, QStringLiteral("0"),
                         &abgebrochen);
        // Rejecting the dialog must be reported through the last parameter, which tells a
        // cancelled input from an empty one.
        QVERIFY(abgebrochen);
        QVERIFY2(breite >= noetig, qPrintable(QStringLiteral("%1 < %2").arg(breite).arg(noetig)));
    }

    // The folder dialog with files: the folders list their files, and a chosen file comes
    // back with its full path; a name of no file cannot be chosen.
    void ordnerWahlMitDateien()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        // The file has to exist, because a dialog in ExistingFile mode does not accept a name
        // without a file. It is closed at once; its content plays no part.
        QFile f(ordner + QStringLiteral("/brief.txt"));
        GELINGT(f.open(QIODevice::WriteOnly));
        f.close();
        // Starts as Directory, so the final comparison also shows that the timer function ran.
        QFileDialog::FileMode modus = QFileDialog::Directory;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* d = static_cast<QFileDialog*>(QApplication::activeModalWidget());
            modus = d->fileMode();
            d->selectFile(ordner + QStringLiteral("/brief.txt"));
            // accept() is protected in QFileDialog. Calling it by name through the meta-object
            // gets round that and acts like the dialog's button, including its check that the file
            // exists.
            QMetaObject::invokeMethod(d, "accept");
        });
        QCOMPARE(modBrowseForFolder::OrdnerWaehlen(QStringLiteral("Wählen Sie eine Datei aus"), ordner, nullptr, false,
                                                   QString(), true, true),
                 ordner + QStringLiteral("/brief.txt"));
        QCOMPARE(modus, QFileDialog::ExistingFile);
    }
};

TESTKLASSE(DialogeTest)
#include "test_dialoge.moc"

// The frame with its document windows: the first activation, open, save, the questions
// before changes are lost, the toolbar's keys and printing.
#include "scriboloumgebung.h"
#include "gemeinsam/druckbedienung.h"
#include "gemeinsam/fifowache.h"
#include "mainwindow/dateien.h"
#include "textformate/textformate.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <optional>

using namespace scribolo;

namespace {
void uebergabe(const QString& pfad, const QString& text) { dateiSchreiben(pfad, ("\"" + text + "\"\r\n").toUtf8()); }

// A small document of our own format at that path with the text.
void dokumentSchreiben(const QString& pfad, const QString& text)
{
    Textdokument dok;
    TextSteuerung tx(&dok);
    tx.setText(text);
    GELINGT(Textformate::speichern(dok, pfad, Textformate::Eigenes, nullptr));
}

// Calls back at every event of one type that reaches the object.
class Beobachter : public QObject
{
public:
    Beobachter(QObject* ziel, QEvent::Type typ, std::function<void()> rueckruf)
        : m_typ(typ), m_rueckruf(std::move(rueckruf))
    {
        ziel->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_typ)
            m_rueckruf();
        return false;
    }

private:
    QEvent::Type m_typ;
    std::function<void()> m_rueckruf;
};

bool tasteAn(frmMDIParent* r, const char* name)
{
    return r->Toolbar1->findChild<QAction*>(QLatin1String(name))->isEnabled();
}
} // namespace

class Rahmen : public QObject
{
    Q_OBJECT
private slots:
    void ersteAktivierung_data()
    {
        QTest::addColumn<QString>("posmaro"); // "" no hand-over file
        QTest::addColumn<bool>("mitDokument");
        QTest::addColumn<QStringList>("titel");
        QTest::newRow("noBrief") << "noBrief" << false << QStringList{"Unbenannt"};
        // The letter form closed without a letter: the letter command gives an empty document.
        QTest::newRow("Brief") << "Brief" << false << QStringList{"Unbenannt"};
        QTest::newRow("ohne Übergabe") << QString() << false << QStringList{"Unbenannt"};
        QTest::newRow("Befehlszeile") << "noBrief" << true << QStringList{"Unbenannt", "@"};
    }
    void ersteAktivierung()
    {
        QFETCH(QString, posmaro);
        QFETCH(bool, mitDokument);
        QFETCH(QStringList, titel);
        ScriboloUmgebung u;
        if (!posmaro.isEmpty())
            uebergabe(u.briefOrdner() + QStringLiteral("Posmaro.txt"), posmaro);
        const QString dok = u.home + QStringLiteral("mein Brief.txm");
        dokumentSchreiben(dok, QStringLiteral("Hallo"));
        QStringList argumente;
        if (mitDokument)
            argumente =
                QStringList{QStringLiteral("\"") + u.home + QStringLiteral("mein"), QStringLiteral("Brief.txm\"")};
        frmMDIParent* r = u.starten(argumente);
        QVERIFY(r);
        titel.replaceInStrings(QStringLiteral("@"), dok);
        QCOMPARE(u.titel(), titel);
        QCOMPARE(r->ActiveForm()->windowTitle(), titel.last());
        if (mitDokument)
            QCOMPARE(r->ActiveForm()->TXTextControl1->Text(), QStringLiteral("Hallo"));
        // A second activation opens nothing more.
        r->Form_Activate();
        QCOMPARE(u.titel().size(), titel.size());
    }

    // Shown as the program shows it, the frame opens the letter form by itself, and only
    // once it has painted its own first picture.
    void briefFormularNachDemErstenBild()
    {
        ScriboloUmgebung u;
        const Startlogik::Ergebnis e = Startlogik::starten(u.prog, u.home);
        QVERIFY(e.datenbankGefunden);
        auto* r = new frmMDIParent(e.ablage);
        u.rahmen = r;
        bool gezeichnet = false;
        Beobachter malen(r, QEvent::Paint, [&gezeichnet] { gezeichnet = true; });
        bool formularNachBild = false;
        u.briefFormular = nullptr;
        QTimer formular;
        QObject::connect(&formular, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget(); w && w->objectName() == QLatin1String("frmBrief")) {
                formularNachBild = gezeichnet;
                w->close();
            }
        });
        formular.start(5);
        r->show();
        QTRY_COMPARE(u.titel(), QStringList{"Unbenannt"});
        QVERIFY(formularNachBild);
    }

    void speichernUndUeberschreiben()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        frmMDIChild* f = r->ActiveForm();
        f->TXTextControl1->setText(QStringLiteral("Neu"));
        QVERIFY(f->DirtyFlag);
        const QString alt = u.briefOrdner() + QStringLiteral("Brief.txm");
        dokumentSchreiben(alt, QStringLiteral("Alt"));
        const QByteArray vorher = pruefsumme(alt);

        // The name typed without an extension and filter 1 gives Brief.txm, which exists:
        // No keeps the old file, the window its state.
        auto& s = Dialoge::skript();
        s.dateien << u.briefOrdner() + QStringLiteral("Brief");
        s.antworten << Dialoge::Antwort::Nein;
        Dateien::FileSave(*r);
        QCOMPARE(pruefsumme(alt), vorher);
        QCOMPARE(f->windowTitle(), QStringLiteral("Unbenannt"));
        QVERIFY(f->DirtyFlag);
        QVERIFY(s.protokoll.last().text.contains(alt));

        s.dateien << u.briefOrdner() + QStringLiteral("Brief");
        s.antworten << Dialoge::Antwort::Ja;
        Dateien::FileSave(*r);
        QCOMPARE(f->windowTitle(), alt);
        QVERIFY(!f->DirtyFlag);
        QCOMPARE(dateiInhalt(alt).left(4), QByteArray("\x17\0\0\0", 4));
        const frmMDIChild* wieder = Dateien::LoadDocument(*r, alt, Textformate::Eigenes);
        QVERIFY(wieder);
        QCOMPARE(wieder->TXTextControl1->Text(), QStringLiteral("Neu"));

        // Saving again under its name asks nothing.
        r->aktivieren(f);
        const int fragen = int(s.protokoll.size());
        f->TXTextControl1->setText(QStringLiteral("Neuer"));
        Dateien::FileSave(*r);
        QCOMPARE(int(s.protokoll.size()), fragen);
        QVERIFY(!f->DirtyFlag);
    }

    // A save that cannot be written (a folder stands where the file goes) keeps the
    // caption and the changed mark, and the folder with what it holds.
    void speichernScheitert()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        frmMDIChild* f = r->ActiveForm();
        const QString pfad = u.briefOrdner() + QStringLiteral("Ordner.txm");
        dateiSchreiben(pfad + QStringLiteral("/drin.txt"), "bleibt");
        f->setzePfad(pfad);
        f->TXTextControl1->setText(QStringLiteral("Neu"));
        Dateien::FileSave(*r);
        QCOMPARE(dateiInhalt(pfad + QStringLiteral("/drin.txt")), QByteArray("bleibt"));
        QCOMPARE(f->windowTitle(), pfad);
        QVERIFY(f->DirtyFlag);
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
    }

    // Two windows on one file, as two Scribolos would have it: a save over what the other
    // wrote since this window read or saved the file asks; "Abbrechen" keeps the other's
    // bytes and this window's changed mark, "Überschreiben" replaces them. Nothing changed
    // on the disk (also right after the own save) or the file deleted: no question.
    void speichernUeberFremdeAenderung()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        const QString pfad = u.briefOrdner() + QStringLiteral("Brief.txm");
        dokumentSchreiben(pfad, QStringLiteral("Alt"));
        frmMDIChild* meins = Dateien::LoadDocument(*r, pfad, Textformate::Eigenes);
        frmMDIChild* anderes = Dateien::LoadDocument(*r, pfad, Textformate::Eigenes);
        QVERIFY(meins && anderes);
        auto& s = Dialoge::skript();
        const auto speichern = [r](frmMDIChild* f, const QString& text) {
            r->aktivieren(f);
            f->TXTextControl1->setText(text);
            Dateien::FileSave(*r);
        };
        const auto gespeichert = [&pfad] {
            Textdokument dok;
            return Textformate::laden(dok, pfad, Textformate::Eigenes, nullptr) ? TextSteuerung(&dok).Text()
                                                                                : QStringLiteral("unlesbar");
        };

        speichern(meins, QStringLiteral("Meins"));
        speichern(meins, QStringLiteral("Meine"));
        QCOMPARE(s.protokoll.size(), 0);
        QCOMPARE(gespeichert(), QStringLiteral("Meine"));
        const QByteArray vonMeins = pruefsumme(pfad);

        s.antworten << Dialoge::Antwort::Abbrechen;
        speichern(anderes, QStringLiteral("Fremd"));
        QCOMPARE(s.protokoll.size(), 1);
        QCOMPARE(s.protokoll.last().titel, QStringLiteral("Speichern"));
        QVERIFY(s.protokoll.last().text.contains(pfad));
        QCOMPARE(pruefsumme(pfad), vonMeins);
        QVERIFY(anderes->DirtyFlag);
        QCOMPARE(anderes->windowTitle(), pfad);

        s.antworten << Dialoge::Antwort::Ja;
        Dateien::FileSave(*r);
        QCOMPARE(s.protokoll.size(), 2);
        QCOMPARE(gespeichert(), QStringLiteral("Fremd"));
        QVERIFY(!anderes->DirtyFlag);
        speichern(anderes, QStringLiteral("Fremde"));
        QCOMPARE(s.protokoll.size(), 2);

        QVERIFY(QFile::remove(pfad));
        speichern(meins, QStringLiteral("Wieder"));
        QCOMPARE(s.protokoll.size(), 2);
        QCOMPARE(gespeichert(), QStringLiteral("Wieder"));
        QVERIFY(!meins->DirtyFlag);
    }

    // A file that is not ours opens no window and stays as it was.
    void fremdeDateiAbgewiesen()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        const QString pfad = u.home + QStringLiteral("fremd.txm");
        dateiSchreiben(pfad, QByteArray(40, 'x'));
        const QByteArray vorher = pruefsumme(pfad);
        QVERIFY(!Dateien::LoadDocument(*r, pfad, Textformate::Eigenes));
        QCOMPARE(r->dokumente().size(), 1);
        QCOMPARE(pruefsumme(pfad), vorher);
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(r->ActiveForm()->windowTitle(), QStringLiteral("Unbenannt"));
    }

    // Closing the frame asks each changed document; Cancel at the second keeps all open.
    void schliessenMitFragen()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        r->NewDocument();
        r->NewDocument();
        for (frmMDIChild* f : r->dokumente())
            f->TXTextControl1->setText(QStringLiteral("x"));
        auto& s = Dialoge::skript();
        s.antworten << Dialoge::Antwort::Nein << Dialoge::Antwort::Abbrechen;
        QVERIFY(!r->close());
        QCOMPARE(s.protokoll.size(), 2);
        QCOMPARE(r->dokumente().size(), 3);

        // An unchanged window closes without a question.
        frmMDIChild* leer = r->NewDocument();
        const int fragen = int(s.protokoll.size());
        leer->parentWidget()->close();
        QCoreApplication::processEvents();
        QCOMPARE(int(s.protokoll.size()), fragen);
        QCOMPARE(r->dokumente().size(), 3);
    }

    void werkzeugleiste()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        frmMDIChild* f = r->ActiveForm();
        QVERIFY(tasteAn(r, "Save"));
        QVERIFY(!tasteAn(r, "Undo"));
        f->TXTextControl1->setSelText(QStringLiteral("abc"));
        QVERIFY(tasteAn(r, "Undo"));

        TextSteuerung* tx = f->TXTextControl1;
        r->Toolbar1_ButtonClick(QStringLiteral("Querformat"));
        QVERIFY(tx->PageWidth() > tx->PageHeight());
        r->Toolbar1_ButtonClick(QStringLiteral("Querformat"));
        QVERIFY(tx->PageWidth() > tx->PageHeight());
        r->Toolbar1_ButtonClick(QStringLiteral("Hochformat"));
        QCOMPARE(tx->PageWidth(), 11906);
        QCOMPARE(tx->PageHeight(), 16837);

        // Header and footer keys: the first-page header switches to the first-page footer.
        tx->setHeaderFooter(15);
        f->HeaderFooterActive = 2;
        r->Toolbar1_ButtonClick(QStringLiteral("SwitchBetweenHeaderAndFooter"));
        QCOMPARE(f->HeaderFooterActive, 8);
        QCOMPARE(tx->HeaderFooterActive(), 8);
        r->Toolbar1_ButtonClick(QStringLiteral("GoToDefault"));
        QCOMPARE(tx->HeaderFooterActive(), 4);
        QVERIFY(tasteAn(r, "HeaderProperties"));
        QVERIFY(tasteAn(r, "SwitchBetweenHeaderAndFooter"));
        QVERIFY(tasteAn(r, "GoToFirstPage"));
        // Back in the main text every header/footer key is off.
        tx->HeaderFooterActivate(16);
        for (const char* taste : {"HeaderProperties", "SwitchBetweenHeaderAndFooter", "GoToFirstPage", "GoToDefault"})
            QVERIFY2(!tasteAn(r, taste), taste);

        f->schliessenOhneFrage();
        f->parentWidget()->close();
        QTRY_VERIFY(!r->ActiveForm());
        QTRY_VERIFY(!tasteAn(r, "Save"));
        for (const char* taste : {"Cut", "Copy", "Paste", "Print", "PrintPreview", "Find", "Undo", "Redo"})
            QVERIFY2(!tasteAn(r, taste), taste);
        r->Toolbar1_ButtonClick(QStringLiteral("Querformat")); // nothing to act on, no crash
    }

    // A help picture holds nothing back: once it is closed, the toolbar follows the typing.
    void werkzeugleisteNachHilfe()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        for (const char* hilfe : {"mnuHelpBrief", "mnuHelp2", "mnuHelpEtikett"}) {
            imNaechstenDialog([](QWidget* w) { w->close(); });
            Formbau::aktion(r->ActiveForm(), hilfe)->trigger();
            TextSteuerung* tx = r->NewDocument()->TXTextControl1;
            tx->setSelText(QStringLiteral("abc"));
            QVERIFY(!tasteAn(r, "Redo"));
            tx->Undo();
            QVERIFY2(tasteAn(r, "Redo"), hilfe);
        }
    }

    // Print all: one set-up, then every document; Cancel prints nothing.
    void druckenAlle()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        r->ActiveForm()->TXTextControl1->setText(QStringLiteral("eins"));
        frmMDIChild* zwei = r->NewDocument();
        zwei->TXTextControl1->setText(QStringLiteral("zwei"));
        zwei->TXTextControl1->absatz().PageBreakInsert();
        QCOMPARE(zwei->TXTextControl1->CurrentPages(), 2);
        frmMDIParent::druckDialogHook = [](QPrinter& p) {
            p.setCopyCount(2);
            return true;
        };
        r->GetMDIChildCount();
        // The last document printed, with the copies the set-up gave: 2 x 2 pages.
        QCOMPARE(pdfSeiten(u.druckPdf), 4);

        QFile::remove(u.druckPdf);
        frmMDIParent::druckDialogHook = [](QPrinter&) { return false; };
        QVERIFY(!r->druckEinrichten());
        r->GetMDIChildCount();
        QVERIFY(!QFile::exists(u.druckPdf));
    }

    // A print into a file whose name is a link (from an unpacked archive, pointing out of it
    // or nowhere) or a FIFO prints nothing there and names it: the link and the file it
    // points to stay as they were, and the FIFO is never opened (its open would wait for a
    // reader, who would then get the letter). Typed into the print dialog, which refuses it
    // and stays for another name, or set up without the dialog.
    void druckNichtAnFremdeStelle_data()
    {
        QTest::addColumn<QString>("art"); // "link", "leer" (pointing nowhere) or "fifo"
        QTest::addColumn<bool>("dialog");
        const QList<QPair<const char*, const char*>> arten = {
            {"link", "Verknüpfung"}, {"leer", "Verknüpfung ins Leere"}, {"fifo", "FIFO"}};
        for (const bool dialog : {true, false})
            for (const auto& [art, name] : arten)
                QTest::addRow("%s, %s", dialog ? "Dialog" : "Einrichtung", name) << QString::fromLatin1(art) << dialog;
    }
    void druckNichtAnFremdeStelle()
    {
        QFETCH(QString, art);
        QFETCH(bool, dialog);
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        r->ActiveForm()->TXTextControl1->setText(QStringLiteral("eins"));
        const QString aussen = Testrahmen::neuerOrdner() + QStringLiteral("/privat.pdf");
        const QString ziel = u.home + QStringLiteral("brief.pdf");
        std::optional<FifoWache> fifo;
        if (art == QLatin1String("fifo")) {
            fifo.emplace(ziel);
        } else {
            if (art == QLatin1String("link"))
                dateiSchreiben(aussen, "privat");
            QVERIFY(QFile::link(aussen, ziel));
        }
        Seitenmaler::setDruckZiel(QString());
        frmMDIParent::druckDialogHook = nullptr;
        if (!dialog)
            frmMDIParent::druckDialogHook = [ziel](QPrinter& p) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(ziel);
                return true;
            };
        Dialoge::skriptStarten();
        const Druckbedienung bedienung(ziel);
        r->drucken(*r->ActiveForm()->TXTextControl1);
        if (fifo) {
            QVERIFY2(!fifo->beenden(), fifo->gelesen().left(40).constData());
        } else {
            QCOMPARE(QFileInfo(ziel).symLinkTarget(), aussen);
            if (art == QLatin1String("link"))
                QCOMPARE(dateiInhalt(aussen), QByteArray("privat"));
            else
                QVERIFY(!QFileInfo::exists(aussen));
        }
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        const QString text = Dialoge::skript().protokoll.last().text;
        const QString grund =
            fifo ? QStringLiteral("\u201Ebrief.pdf\u201C ist keine gewöhnliche Datei, sondern eine Pipe")
                 : QStringLiteral("\u201Ebrief.pdf\u201C ist eine Verknüpfung");
        QVERIFY2(text.contains(grund) && text.contains(dialog ? QStringLiteral("einen anderen Dateinamen")
                                                              : QStringLiteral("Es wurde nichts gedruckt.")),
                 qPrintable(text));
    }

    void exportPdf()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        frmMDIChild* f = r->ActiveForm();
        f->TXTextControl1->setText(QStringLiteral("Seite eins"));
        f->TXTextControl1->absatz().PageBreakInsert();
        f->TXTextControl1->absatz().PageBreakInsert();
        const QString pdf = u.home + QStringLiteral("brief.pdf");
        Dialoge::skript().dateien << pdf;
        Dateien::FileExport(*r);
        QCOMPARE(Dialoge::skript().protokoll.last().text, QStringLiteral("Unbenannt.pdf"));
        QVERIFY(dateiInhalt(pdf).startsWith("%PDF"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Unbenannt"));
        QVERIFY(f->DirtyFlag);
    }
};

TESTKLASSE(Rahmen)
#include "test_rahmen.moc"

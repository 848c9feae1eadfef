// The text blocks: the record as the editor writes it, the editor's saving, deleting
// and closing, and the insert window putting a block at the caret of a document.
#include "scriboloumgebung.h"

#include "letters/fonttext.h"
#include "letters/frmbausteine.h"
#include "letters/frmbrief.h"
#include "letters/frmbsteinfuegen.h"
#include "letters/textbaustein.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using namespace scribolo;

namespace {
// The slash is added here because callers append file names directly, as in o + "blockiert". They
// keep the result in a variable, since writing and reading have to use the same folder.
QString ordner() { return Testrahmen::neuerOrdner() + QLatin1Char('/'); }

// A file that cannot be opened gives an empty array, so a comparison with expected content fails,
// but an empty file looks the same.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of the scripted dialogs so far, oldest first. Tests clear the protocol before a step
// when they want to see just that step's messages.
QStringList meldungen()
{
    QStringList aus;
    for (const Dialoge::Frage& f : Dialoge::skript().protokoll)
        aus << f.text;
    return aus;
}

// Types into the editor as a user does: the first character ends the prompt.
void tippen(frmBausteine& ed, const QString& text)
{
    // The keys go through the editor's own input handling, unlike a direct setText, and are
    // entered at the caret: " Gruß" typed after "Hallo" gives "Hallo Gruß".
    ed.txtText->setFocus();
    QTest::keyClicks(ed.txtText, text);
}

// A block with fixed font, colour and title; the title "T" comes back in the expected records and
// in the question before deleting. Fields not set here keep their defaults, and tests change them
// on the returned copy.
Textbaustein block(const QString& text, double groesse)
{
    Textbaustein b;
    b.text = text;
    b.schrift = QStringLiteral("Arial");
    b.groesse = groesse;
    b.farbe = Textbaustein::Fensterschrift;
    b.titel = QStringLiteral("T");
    return b;
}

// The insert window over tx on a folder whose slot 1 holds a block, shown, with that
// block previewed; null when it could not be set up.
std::unique_ptr<frmBstEinfuegen> mitVorschau(TextSteuerung& tx)
{
    const QString o = ordner();
    if (!block(QStringLiteral("eins"), 10).schreiben(Textbaustein::pfad(o, 1)))
        return nullptr;
    // The window inserts into tx later, when OK is pressed, so tx must outlive it. Callers declare
    // tx before the window, which is then destroyed first.
    auto f = std::make_unique<frmBstEinfuegen>(o, &tx);
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get()))
        return nullptr;
    f->slotWaehlen(1);
    return f;
}
} // namespace

// Dialogs are answered from a script: antworten holds the replies to questions, eingaben the texts
// for input requests, protokoll what was shown. Replies must be queued before the call that opens
// the dialog, because that call does not return until the dialog is done.
class Textbausteine : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so replies left
    // over from one do not reach the next.
    void init() { Dialoge::skriptStarten(); }
    void cleanup() { Dialoge::skriptBeenden(); }

    void satzSchreiben_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("groesse");
        QTest::addColumn<QByteArray>("datei");
        // The tail that the rows share: four flags, the colour number that stands for
        // Fensterschrift, the title and the closing CR LF. The size comes before it because it
        // differs.
        const QByteArray rest = ",#FALSE#,#FALSE#,#FALSE#,#FALSE#,-2147483640,\"T\"\r\n";
        QTest::newRow("drei Zeilen") << "A\r\nB\r\nC" << 12.0 << "\"A\r\nB\r\nC\",\"Arial\",12" + rest;
        QTest::newRow("leerer Text") << "" << 12.0 << "\"\",\"Arial\",12" + rest;
        // Sizes are stored as whole numbers, and a half goes to the even neighbour: 10.5 becomes
        // 10 but 11.5 becomes 12, while 9.75 is simply nearer to 10.
        QTest::newRow("9,75 wird 10") << "x" << 9.75 << "\"x\",\"Arial\",10" + rest;
        QTest::newRow("10,5 wird 10") << "x" << 10.5 << "\"x\",\"Arial\",10" + rest;
        QTest::newRow("11,5 wird 12") << "x" << 11.5 << "\"x\",\"Arial\",12" + rest;
        // A quotation mark inside the text is doubled, so that a single one still ends the field.
        QTest::newRow("Anführungszeichen")
            << "Er sagte \"ja\"" << 10.0 << "\"Er sagte \"\"ja\"\"\",\"Arial\",10" + rest;
    }
    void satzSchreiben()
    {
        QFETCH(QString, text);
        QFETCH(double, groesse);
        QFETCH(QByteArray, datei);
        const QString pfad = Textbaustein::pfad(ordner(), 1);
        QVERIFY(block(text, groesse).schreiben(pfad));
        QCOMPARE(inhalt(pfad), datei);
        Textbaustein g;
        QCOMPARE(int(Textbaustein::lesen(pfad, &g)), int(Textbaustein::Stand::Gelesen));
        // Reading undoes the doubled quotation marks and keeps the line breaks. The size is not
        // compared, since 9.75 comes back from the file as 10.
        QCOMPARE(g.text, text);
        QCOMPARE(g.farbe, Textbaustein::Fensterschrift);
    }

    void editorSpeichertNurMitSlot()
    {
        const QString o = ordner();
        // Slot 0 means that no text block is chosen yet.
        frmBausteine ed(o, 0);
        ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        QCOMPARE(ed.txtText->toPlainText(), frmBausteine::Aufforderung);
        tippen(ed, QStringLiteral("Hallo"));
        QCOMPARE(ed.txtText->toPlainText(), QStringLiteral("Hallo"));
        QVERIFY(ed.Command1->isEnabled());
        ed.speichern();
        QCOMPARE(meldungen(), QStringList{"Wählen Sie zuerst einen Textbaustein aus!"});
        for (int n = 1; n <= Textbaustein::Anzahl; ++n)
            QVERIFY(!QFile::exists(Textbaustein::pfad(o, n)));

        // Slot 3 chosen: the text typed for it stays, and the title asked for names file
        // and button.
        Dialoge::skript().protokoll.clear();
        ed.slotWaehlen(3);
        QCOMPARE(meldungen(), QStringList());
        tippen(ed, QStringLiteral(" Gruß"));
        Dialoge::skript().eingaben << QStringLiteral("Schluss");
        QVERIFY(ed.speichern());
        QVERIFY(!ed.geaendert());
        // The index in Option1 is the slot number itself, so at(3) is the button of block 3.
        QCOMPARE(ed.Option1.at(3)->text(), QStringLiteral("Schluss"));
        Textbaustein g;
        QCOMPARE(int(Textbaustein::lesen(Textbaustein::pfad(o, 3), &g)), int(Textbaustein::Stand::Gelesen));
        QCOMPARE(g.text, QStringLiteral("Hallo Gruß"));
        QCOMPARE(g.titel, QStringLiteral("Schluss"));
        // Once a slot is chosen, choosing another loads that one.
        Dialoge::skript().antworten << Dialoge::Antwort::OK; // "Bitte für den Textbaustein 4 ..."
        ed.slotWaehlen(4);
        // Slot 4 has no file, so the text of block 3 must be gone; it was saved, so this change of
        // slot raises no question about saving.
        QVERIFY(ed.txtText->toPlainText().isEmpty());
        ed.close();
    }

    void jaOhneSpeichernBleibtOffen_data()
    {
        QTest::addColumn<QString>("hindernis");
        QTest::addColumn<QString>("meldung"); // what was said last as the close stopped
        QTest::newRow("Ordner an der Datei") << "Ordner"
                                             << "Der Textbaustein 3 konnte nicht gespeichert werden.";
        QTest::newRow("Name abgebrochen") << "Abbruch"
                                          << "Geben Sie einen Namen für den Textbaustein ein!";
        QTest::newRow("kein Slot") << "ohneSlot"
                                   << "Wählen Sie zuerst einen Textbaustein aus!";
    }
    // Yes to the closing question and a save that did not happen: the editor stays open
    // with its text; once the text is stored, the close goes on.
    void jaOhneSpeichernBleibtOffen()
    {
        QFETCH(QString, hindernis);
        QFETCH(QString, meldung);
        const QString o = ordner();
        const QString datei = Textbaustein::pfad(o, 3);
        // A folder with the file's own name stands in the way, so the file cannot be written.
        if (hindernis == QLatin1String("Ordner"))
            QVERIFY(QDir().mkpath(datei));
        frmBausteine ed(o, hindernis == QLatin1String("ohneSlot") ? 0 : 3);
        ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        tippen(ed, QStringLiteral("Mein Text"));
        Dialoge::skript().protokoll.clear();
        Dialoge::skript().antworten << Dialoge::Antwort::Ja;
        // An empty entry stands for a cancelled request for the title. The second round queues
        // "Titel" as well, so an entry left over from the first would not change the stored title.
        Dialoge::skript().eingaben << (hindernis == QLatin1String("Abbruch") ? QString() : QStringLiteral("Titel"));
        // close() returns false when the window refuses to close, which it must do here although
        // the answer was Yes.
        QVERIFY(!ed.close());
        QVERIFY(ed.isVisible());
        QVERIFY2(meldungen().constLast().startsWith(meldung), qPrintable(meldungen().join(QLatin1Char('|'))));
        QCOMPARE(ed.txtText->toPlainText(), QStringLiteral("Mein Text"));
        QVERIFY(ed.geaendert());
        // Asks for a file, not for mere existence, because in the "Ordner" row a folder lies at
        // this path.
        QVERIFY(!QFileInfo(datei).isFile());

        // Removes the obstacle of the row. After a cancelled name nothing is needed, since the
        // title queued below is enough. Without a slot, button 3 is clicked, which keeps the typed
        // text because no slot was chosen before.
        if (hindernis == QLatin1String("Ordner"))
            QVERIFY(QDir().rmdir(datei));
        else if (hindernis == QLatin1String("ohneSlot"))
            ed.Option1.at(3)->click();
        Dialoge::skript().antworten << Dialoge::Antwort::Ja;
        Dialoge::skript().eingaben << QStringLiteral("Titel");
        QVERIFY(ed.close());
        QVERIFY(!ed.isVisible());
        Textbaustein g;
        QCOMPARE(int(Textbaustein::lesen(datei, &g)), int(Textbaustein::Stand::Gelesen));
        QCOMPARE(g.text, QStringLiteral("Mein Text"));
        QCOMPARE(g.titel, QStringLiteral("Titel"));
    }

    void fehlgeschlagenesSpeichernBleibtOffen()
    {
        // A letter folder that is a file: nothing can be written below it.
        const QString o = ordner();
        dateiSchreiben(o + QStringLiteral("blockiert"), "x");
        // The path leads through the plain file "blockiert", so the write fails whatever rights
        // the test runs with.
        frmBausteine ed(o + QStringLiteral("blockiert/"), 2);
        ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        tippen(ed, QStringLiteral("Text"));
        Dialoge::skript().protokoll.clear();
        Dialoge::skript().eingaben << QStringLiteral("Titel");
        ed.speichern();
        QVERIFY(ed.geaendert());
        // The entered title must not appear on the button, because no file with that title was
        // written.
        QCOMPARE(ed.Option1.at(2)->text(), QStringLiteral("Textbaustein 2"));
        // Looks at the second message since the protocol was cleared; value() gives an empty text
        // when there is none, so the check fails without an invalid access.
        QVERIFY(meldungen().value(1).startsWith(QStringLiteral("Der Textbaustein 2 konnte nicht gespeichert")));
        // The close box asks as the close button does; No closes without writing.
        Dialoge::skript().antworten << Dialoge::Antwort::Nein;
        ed.close();
        QVERIFY(!ed.isVisible());
        QVERIFY(meldungen().last().startsWith(QStringLiteral("Sie müssen Ihren Text noch speichern!")));
    }

    void geladenerBausteinBehaeltSeineSchrift()
    {
        const QString o = ordner();
        Textbaustein b = block(QStringLiteral("Text"), 16);
        b.schrift = QStringLiteral("Courier New");
        b.fett = true;
        QVERIFY(b.schreiben(Textbaustein::pfad(o, 5)));
        // The letters' font differs from the block's in family and size, so the checks below can
        // tell which of the two the editor took.
        QVERIFY(FontText::schreiben(o, QStringLiteral("Times New Roman"), QStringLiteral("9")));
        {
            frmBausteine ed(o, 5);
            ed.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ed));
            QCOMPARE(ed.txtText->toPlainText(), QStringLiteral("Text"));
            // QFont::family() gives the family that was asked for, not the one found on the
            // system, so the font need not be installed.
            QCOMPARE(ed.txtText->font().family(), QStringLiteral("Courier New"));
            QCOMPARE(ed.txtText->font().pointSizeF(), 16.0);
            QCOMPARE(ed.windowTitle(), QStringLiteral("T"));
            ed.close();
        }
        // An empty slot offers the body font of letters.
        frmBausteine leer(o, 6);
        leer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&leer));
        QCOMPARE(leer.txtText->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(leer.txtText->font().pointSizeF(), 9.0);
        leer.close();
    }

    void loeschen()
    {
        const QString o = ordner();
        QVERIFY(block(QStringLiteral("x"), 10).schreiben(Textbaustein::pfad(o, 1)));
        frmBausteine ed(o, 0);
        ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        // No slot chosen, then a slot without a file: nothing is asked, nothing goes.
        ed.loeschen();
        Dialoge::skript().antworten << Dialoge::Antwort::OK;
        ed.slotWaehlen(2);
        // Cleared after slot 2 was chosen, because choosing an empty slot shows a message of its
        // own; what follows then concerns the deleting alone.
        Dialoge::skript().protokoll.clear();
        ed.loeschen();
        QVERIFY(meldungen().isEmpty());
        ed.slotWaehlen(1);
        Dialoge::skript().antworten << Dialoge::Antwort::Ja;
        ed.loeschen();
        QCOMPARE(meldungen().last(), QStringLiteral("Soll der Textbaustein T gelöscht werden?"));
        QVERIFY(!QFile::exists(Textbaustein::pfad(o, 1)));
        // With the file gone, the button goes back from the block's title to its numbered label.
        QCOMPARE(ed.Option1.at(1)->text(), QStringLiteral("Textbaustein 1"));
        QVERIFY(ed.txtText->toPlainText().isEmpty());
        ed.close();
    }

    void einfuegenAnDerSchreibmarke()
    {
        const QString o = ordner();
        Textbaustein b = block(QStringLiteral("Baustein"), 14);
        b.fett = true;
        b.farbe = 0x0000FF; // red
        QVERIFY(b.schreiben(Textbaustein::pfad(o, 7)));
        TextSteuerung tx;
        tx.setText(QStringLiteral("Anfang "));
        // The block goes in where the caret stands, so the caret is moved behind "Anfang " first.
        tx.moveCursor(QTextCursor::End);
        frmBstEinfuegen f(o, &tx);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.Command3->isEnabled());
        // A slot without a block: the way to the editor is offered; No keeps OK off.
        Dialoge::skript().antworten << Dialoge::Antwort::Nein;
        f.slotWaehlen(2);
        QVERIFY(meldungen().last().startsWith(QStringLiteral("Der Textbaustein 2 existiert nicht!")));
        QVERIFY(!f.Command3->isEnabled());
        f.slotWaehlen(7);
        QCOMPARE(f.txtText->toPlainText(), QStringLiteral("Baustein"));
        QVERIFY(f.Command3->isEnabled());
        f.okKlick();
        QCOMPARE(tx.Text(), QStringLiteral("Anfang Baustein"));
        // What is typed right after the block is plain again.
        tx.setSelText(QStringLiteral("!"));
        // The text is now "Anfang Baustein!": the block covers positions 7 to 14, so 8 is a
        // character inside it and 15, checked further down, is the exclamation mark.
        tx.setSelStart(8);
        tx.setSelLength(1);
        QVERIFY(tx.schrift().FontBold());
        QCOMPARE(tx.schrift().FontSize(), 14.0);
        QCOMPARE(tx.schrift().ForeColor(), 0x0000FF);
        tx.setSelStart(15);
        tx.setSelLength(1);
        QVERIFY(!tx.schrift().FontBold());
        // Size 10 and colour 0 are the values of the text around the block, not the block's 14 and
        // red.
        QCOMPARE(tx.schrift().FontSize(), 10.0);
        QCOMPARE(tx.schrift().ForeColor(), 0);
    }

    void ausDemBriefformular()
    {
        const QString o = ordner();
        FrmBrief form({QString(), o, o, QString()});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.bausteinAnlegen();
        QCOMPARE(meldungen().last(), QStringLiteral("Wählen Sie zuerst einen Textbaustein aus!\r Klicken Sie dafür auf "
                                                    "einen der Options-Button unten links in diesem Fenster."));
        form.findChild<QRadioButton*>(QStringLiteral("Option1_3"))->click();
        int slot = 0;
        Dialoge::skript().antworten << Dialoge::Antwort::OK; // the empty slot's request for a text
        // Both steps are set up before the editor opens, because bausteinAnlegen returns after it
        // has closed. The first step reads the slot while the editor still exists, the second
        // closes it.
        imDialogAls<frmBausteine>([&slot](frmBausteine* ed) { slot = ed->slot(); },
                                  [](frmBausteine* ed) { ed->close(); });
        form.bausteinAnlegen();
        QCOMPARE(slot, 3);
        form.close();
    }

    // Enter and Escape press no button and leave the window open, wherever the focus is.
    void tastenSchliessenNicht()
    {
        TextSteuerung tx;
        const auto f = mitVorschau(tx);
        QVERIFY(f);
        for (QWidget* w : {static_cast<QWidget*>(f->Command1), static_cast<QWidget*>(f->Command3),
                           static_cast<QWidget*>(f->Option1.at(1))}) {
            w->setFocus();
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                // A key that the focused widget does not use travels up to the window, where a
                // QDialog would by default press its default button on Enter and close on Escape.
                QTest::keyClick(w, k);
                QVERIFY2(f->isVisible(), qPrintable(w->objectName()));
            }
        }
        QVERIFY(tx.Text().isEmpty());
        // Result 0 shows that the dialog was not accepted; that it was not rejected either follows
        // from its still being visible.
        QCOMPARE(f->result(), 0);
    }

    void okWartetNachDemEditorAufVorschau()
    {
        TextSteuerung tx;
        const auto f = mitVorschau(tx);
        QVERIFY(f);
        QVERIFY(f->Command3->isEnabled());
        // Yes opens the editor on slot 4; it is closed at once.
        imNaechstenDialog([](QWidget* w) { w->close(); });
        Dialoge::skript().antworten << Dialoge::Antwort::Ja;
        // The call returns once the editor has been closed again. No block was written for slot 4,
        // so there is nothing to preview.
        f->slotWaehlen(4);
        QVERIFY(!f->Command3->isEnabled());
        // Button 0 stands for no choice: neither the earlier block 1 nor the empty slot 4 stays
        // selected, and OK waits for a new choice.
        QVERIFY(f->Option1.at(0)->isChecked());
        QVERIFY(f->txtText->toPlainText().isEmpty());
    }
};

TESTKLASSE(Textbausteine)
#include "test_textbausteine.moc"

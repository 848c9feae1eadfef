// The document window's menus and dialogs on small documents.
#include "textsteuerung/druckvorschau.h"
#include "fensterrundgang.h"
#include "oberflaeche/formbau.h"
#include "letters/adressdatenbank.h"
#include "scriboloumgebung.h"
#include "serial/frmserienposmaro.h"
#include "mainwindow/einfuegedialoge.h"
#include "mainwindow/frminfo.h"
#include "mainwindow/seitendialoge.h"
#include "textmodell/textdokument.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace scribolo;

namespace {
// Runs menu actions and dialogs of a document window and reads the outcome from the text control,
// the PDF or the log in Dialoge::skript(). Each test builds its own ScriboloUmgebung, and nearly
// all of them take the active window from it. Entries are chosen by name with ausloesen(); where a
// test depends on an entry's enabled state, mark or wording, oeffnen() comes first. Answers are
// queued in the script, or given to imNaechstenDialog(), before the action that asks for them.
void ausloesen(frmMDIChild* f, const char* name)
{
    QAction* a = Formbau::aktion(f, name);
    QVERIFY2(a, name);
    a->trigger();
}

// Opens a menu as the user does, so that it refreshes its entries, and closes it again.
void oeffnen(frmMDIChild* f, const char* name)
{
    QMenu* m = f->findChild<QMenu*>(QLatin1String(name));
    // Emitting the signal directly runs the connected slots before this returns, so the entries
    // are up to date for the next line of the test without a popup on the screen.
    emit m->aboutToShow();
}
} // namespace

class DokumentFenster : public QObject
{
    Q_OBJECT
private slots:
    void fensterRundgang()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        frmMDIChild* f = r->ActiveForm();
        f->TXTextControl1->setText(QStringLiteral("Ein Brief"));
        // Each helper returns a second lambda that runs later, inside pruefen(). It therefore
        // copies the pointers instead of referring to locals of the helper, and the names are
        // string literals, which live as long as the program.
        const auto menue = [f](const char* name) { return [f, name] { Formbau::aktion(f, name)->trigger(); }; };
        const auto taste = [r](const char* name) {
            return [r, name] { r->Toolbar1_ButtonClick(QLatin1String(name)); };
        };
        // This title contains the number of installed font families, which differs between
        // machines, so the expected text is computed here instead of being written into the table.
        const QString schriften =
            QStringLiteral("Anzahl der Druckerschriftarten:  %1").arg(QFontDatabase::families().size());
        const QList<Fensterrundgang::Fenster> fenster = {
            {"frmPageDlg", "Seite einrichten", menue("mnuFile_PageSetup"), {}},
            {"frmHeaderProperties", "Einstellung Kopf und Fußzeilen ", taste("HeaderProperties"), {}},
            {"frmTableDlg", "Tabelle einfügen", menue("mnuTable_Insert_Table"), {}},
            {"frmFramesDlg", "  Absatzrahmen", menue("mnuFormat_Frames"), {}},
            // Reached by the Format menu only while an image is selected (below).
            {"frmImageDlg", "  Grafik Optionen", {}, {}},
            {"frmHyperlink", "Hyperlink einfügen", menue("mnuHyplink"), {}},
            {"frmWordCount", "Statistik Dokument", menue("mnuWords"), {}},
            {"frmFonts", schriften, taste("Schriften"), {}},
            {"frmPrintPreview", "Druck - Vorschau", menue("mnuFile_PrintPreview"), {}},
            {"frmAbout", "Info Scribolo", menue("mnuHelp_About"), {}},
            {"frmBrief", " Brief erstellen", menue("mnuBrief"), {}},
            {"frmBausteine", " Textbausteine anlegen", menue("mnuTextbst"), {}},
            {"frmBstEinfuegen", " Textbaustein einfügen", menue("mnuTextBstEinf"), {}},
            {"frmSerienPosmaro", " Serienbriefe erstellen aus Posmaro", taste("Serienbrief"), {}},
            {"hilfe3", "Hilfe Posmaro", menue("mnuHelpBrief"), {}},
            {"frmHilfeSerienbrief", "  Hilfe Serienbrief", menue("mnuHelp2"), {}},
            {"AdressenAuswaehlen", "Etiketten - Drucken       Adressen Auswählen", menue("mnuEtiketten"), {}},
            {"frmBriefkuvert", "Adressenauswahl   Briefkuvert", menue("mnuUmschlagStandard"), {}},
            {"frmHilfeEtikett", "Hilfe Etiketten", menue("mnuHelpEtikett"), {}},
        };
        // The table is handed over together with the frame's own fensterliste(), so a window added
        // to that list belongs in the table as well.
        QVERIFY(Fensterrundgang::ohneFehler(Fensterrundgang::pruefen(r->fensterliste(), fenster)));
    }

    void feldZweimal()
    {
        ScriboloUmgebung u;
        frmMDIChild* f = u.starten()->ActiveForm();
        auto& s = Dialoge::skript();
        s.eingaben << QStringLiteral("Vorname") << QStringLiteral("Nachname");
        // One trigger uses up both queues: Vorname, Ja for a further field, Nachname, Nein to end.
        // Both have to be filled before ausloesen().
        s.antworten << Dialoge::Antwort::Ja << Dialoge::Antwort::Nein;
        ausloesen(f, "mnuInsertField");
        TextSteuerung* tx = f->TXTextControl1;
        // FieldNext() continues after the id it is given. 0 starts the search, and a result of 0
        // means nothing was found, which is why both ids are checked before their data is read.
        const int erstes = tx->felder().FieldNext(0, 0);
        QVERIFY(erstes > 0);
        const int zweites = tx->felder().FieldNext(erstes, 0);
        QVERIFY(zweites > 0);
        QCOMPARE(tx->felder().FieldData(erstes), QStringLiteral("Vorname"));
        QCOMPARE(tx->felder().FieldData(zweites), QStringLiteral("Nachname"));
        QVERIFY(tx->Text().endsWith(QStringLiteral("  ")));

        // An empty first answer inserts nothing.
        const QString vorher = tx->Text();
        s.eingaben << QString();
        ausloesen(f, "mnuInsertField");
        QCOMPARE(tx->Text(), vorher);
    }

    // Page numbers need an active header or footer. The first attempt, from the main text, only
    // logs a message and leaves no field; the same action inserts one once the header is active.
    void seitenzahlenNurMitKopfzeile()
    {
        ScriboloUmgebung u;
        frmMDIChild* f = u.starten()->ActiveForm();
        TextSteuerung* tx = f->TXTextControl1;
        ausloesen(f, "mnuSeitenz");
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Seitenzahlen einfügen"));
        QCOMPARE(tx->felder().FieldNext(0, Textdokument::FeldSeitenzahl), 0);

        oeffnen(f, "mnuView");
        ausloesen(f, "mnuView_HeadersAndFooters");
        // The menu entry switches on the value 5, that is 1 + 4, and the next check shows part 1
        // as the one being edited.
        QCOMPARE(tx->HeaderFooter(), 5);
        QCOMPARE(tx->HeaderFooterActive(), 1);
        ausloesen(f, "mnuSeitenz");
        QVERIFY(tx->felder().FieldNext(0, Textdokument::FeldSeitenzahl) > 0);
        // The entry carries its mark now; choosing it again returns to the main text.
        oeffnen(f, "mnuView");
        QVERIFY(Formbau::aktion(f, "mnuView_HeadersAndFooters")->isChecked());
        ausloesen(f, "mnuView_HeadersAndFooters");
        // Back in the main text, the active part is 0.
        QCOMPARE(tx->HeaderFooterActive(), 0);
    }

    void tabelleMarkierenUndLoeschen()
    {
        ScriboloUmgebung u;
        frmMDIChild* f = u.starten()->ActiveForm();
        TextSteuerung* tx = f->TXTextControl1;
        tx->setText(QStringLiteral("vor"));
        oeffnen(f, "mnuTable");
        QVERIFY(!Formbau::aktion(f, "mnuTable_Select_Table")->isEnabled());
        // The last argument is the table's id. The test picks 7 and uses it in the calls below to
        // reach the same table.
        QVERIFY(tx->tabellen().TableInsert(2, 2, -1, 7));
        tx->tabellen().setTableCellText(7, 2, 1, QStringLiteral("abc"));
        // The cell entry depends on where the caret is, so the caret goes into row 2, column 1
        // first, and the menu is then opened again to refresh its entries.
        tx->setSelStart(tx->tabellen().TableCellStart(7, 2, 1));
        oeffnen(f, "mnuTable");
        QVERIFY(Formbau::aktion(f, "mnuTable_Select_Cell")->isEnabled());
        ausloesen(f, "mnuTable_Select_Cell");
        QCOMPARE(tx->SelText(), QStringLiteral("abc"));
        ausloesen(f, "mnuTable_Delete_Table");
        // A table that does not exist reports 0 rows, so this shows that id 7 is gone.
        QCOMPARE(tx->tabellen().TableRows(7), 0);
        // trimmed() leaves line breaks around the former table out of the comparison; what counts
        // is that the text before it survived.
        QCOMPARE(tx->Text().trimmed(), QStringLiteral("vor"));
    }

    void hyperlinkZiele()
    {
        ScriboloUmgebung u;
        // Collects the targets the program opens, so it has to exist before the first click on a
        // field.
        Geoeffnet geoeffnet;
        frmMDIChild* f = u.starten()->ActiveForm();
        TextSteuerung* tx = f->TXTextControl1;
        QVERIFY(tx->felder().FieldInsert(QStringLiteral("böse")));
        const int id = tx->felder().FieldCurrent();
        // The field is inserted as plain text and becomes a link only through its type and target,
        // which are set separately.
        tx->felder().setFieldType(id, Textdokument::FeldHyperlink);
        tx->felder().setFieldLinkTarget(id, QStringLiteral("javascript:alert(1)"));
        // The javascript: target is not opened; the click leaves one entry in the log instead. The
        // https target given to the same field further down is opened, so the scheme decides, not
        // the field.
        f->feldGeklickt(id);
        QVERIFY(geoeffnet.pfade.isEmpty());
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        tx->felder().setFieldLinkTarget(id, QStringLiteral("https://beispiel.de"));
        f->feldGeklickt(id);
        QCOMPARE(geoeffnet.pfade, QStringList{"https://beispiel.de"});
    }

    void bearbeitenMenue()
    {
        ScriboloUmgebung u;
        frmMDIChild* f = u.starten()->ActiveForm();
        oeffnen(f, "mnuEdit");
        // The pointer is kept across both openings of the menu, because the entry is the same
        // object and only its text and enabled state change.
        QAction* undo = Formbau::aktion(f, "mnuEdit_Undo");
        QCOMPARE(undo->text(), QStringLiteral("Rückgängig"));
        QVERIFY(!undo->isEnabled());
        // Key events are sent instead of calling setText(), so that the change counts as typing
        // and the entry can name it "Eingabe".
        QTest::keyClicks(f->TXTextControl1, QStringLiteral("abc"));
        oeffnen(f, "mnuEdit");
        QCOMPARE(undo->text(), QStringLiteral("Rückgängig Eingabe"));
        QVERIFY(undo->isEnabled());
    }

    void seitenDialog()
    {
        ScriboloUmgebung u;
        frmMDIChild* f = u.starten()->ActiveForm();
        TextSteuerung* tx = f->TXTextControl1;
        {
            frmPageDlg d(*tx);
            QCOMPARE(d.cboPaperSize->currentText(), QStringLiteral("A4"));
            QCOMPARE(d.txtPaperWidth->text(), QStringLiteral("21,00"));
            QCOMPARE(d.txtPaperHeight->text(), QStringLiteral("29,69"));
            // Numbers in this dialog are centimetres with a decimal comma. A left margin of 0 is
            // refused by disabling OK, and a valid value enables it again.
            d.txtLeftMargin->setText(QStringLiteral("0"));
            QVERIFY(!d.btnOK->isEnabled());
            d.txtLeftMargin->setText(QStringLiteral("2"));
            // A page leaves its text at least two inches of height.
            d.txtPaperHeight->setText(QStringLiteral("7"));
            // Two inches are 5.08 cm: a height of 7 leaves 1.92 cm for the margins above and below
            // together, while 9.1 leaves 4.02 cm.
            QVERIFY(!d.btnOK->isEnabled());
            d.txtPaperHeight->setText(QStringLiteral("9,1"));
            QVERIFY(d.btnOK->isEnabled());
            // Landscape A4 can be confirmed.
            d.txtPaperWidth->setText(QStringLiteral("29,69"));
            d.txtPaperHeight->setText(QStringLiteral("21,00"));
            // setText() does not emit editingFinished, so the lookup of the paper size is called
            // by hand after both fields have their new values.
            d.SelectPaperSize();
            QCOMPARE(d.cboPaperSize->currentIndex(), 5);
            QVERIFY(d.btnOK->isEnabled());
            d.btnOK->click();
        }
        // The values fit 567 twips to the centimetre: 29.69 * 567 = 16834.23, kept as 16834, and
        // the left margin of 2 cm gives 1134.
        QCOMPARE(tx->PageWidth(), 16834);
        QCOMPARE(tx->PageMarginL(), 1134);

        frmHeaderProperties h(*tx);
        QCOMPARE(h.txtHeader->text(), QStringLiteral("10"));
        h.chkFirstPageDifferent->setChecked(true);
        h.txtFooter->setText(QStringLiteral("20"));
        h.cmdOK->click();
        // 15 is the 5 of an ordinary header and footer plus 2 and 8, which come with the different
        // first page.
        QCOMPARE(tx->HeaderFooter(), 15);
        // This dialog takes millimetres, unlike the page dialog: 20 mm are the same 1134 twips as
        // the 2 cm margin above.
        QCOMPARE(tx->HeaderFooterPosition(4), 1134);
    }

    // The header/footer distances, the font preview and the serial letters' letterhead show
    // their texts whole, title included; the letterhead also with a long name, street,
    // e-mail address and sender line.
    void ganzeTexte()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        const QString name = QStringLiteral("Dr. Hans-Joachim Mustermann-Schulz");
        {
            // The letterhead must be stored before the windows are built, and the braces end the
            // database object before frmSerienPosmaro is given the same path.
            auto db = Adressdatenbank::oeffnen(r->ablage().adressDatenbank);
            QVERIFY(db);
            // Without a WHERE the statement changes every row of Briefkopf. The values are bound
            // to the question marks in order, so the list has to follow the order of the columns.
            QVERIFY(db->ausfuehren(QStringLiteral("UPDATE Briefkopf SET BriefKName = ?, \"BriefKStraße\" = ?, "
                                                  "eMail = ?, AbsFenster = ?"),
                                   {name, QStringLiteral("Hauptstraße 12, Hinterhaus links, 3. Stock rechts"),
                                    QStringLiteral("hans-joachim.mustermann-schulz@beispiel-firma.de"),
                                    name + QStringLiteral(" \u00B7 Hauptstraße 12, Hinterhaus links \u00B7 12345 "
                                                          "Musterstadt")}));
        }
        TextSteuerung* tx = r->ActiveForm()->TXTextControl1;
        // These are functions and not finished windows, so that each window is built, measured and
        // deleted in its own turn of the loop. The unique_ptr deletes it even if a check returns
        // early.
        const std::function<QWidget*()> fenster[] = {
            [tx] { return new frmHeaderProperties(*tx); }, [] { return new frmFonts; },
            [r] {
                return new frmSerienPosmaro({r->ablage().adressDatenbank, r->ablage().datenPfad, r->ablage().progPfad},
                                            r, r);
            }};
        for (const auto& neu : fenster) {
            std::unique_ptr<QWidget> w(neu());
            w->show();
            // Sizes are final only once the window has been shown and laid out, so the texts are
            // measured after it is exposed.
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QCOMPARE(abgeschnitteneTexte(w.get()), QStringList());
            // Only a window with a txtName1 field is asked. The check proves that the long name
            // from the database arrived, since an empty field would show nothing cut off.
            if (auto* kopf = w->findChild<QLineEdit*>(QStringLiteral("txtName1")))
                QCOMPARE(kopf->text(), name);
        }
    }

    // The preview prints 2 copies of a 2-page document as 1, 2, 1, 2 after the set-up.
    void vorschauDruckt()
    {
        ScriboloUmgebung u;
        frmMDIChild* f = u.starten()->ActiveForm();
        f->TXTextControl1->setText(QStringLiteral("eins"));
        f->TXTextControl1->absatz().PageBreakInsert();
        // Takes the place of the print dialog: it sets the copies on the printer and returns true,
        // as a confirmed dialog would. It has to be in place before Print is clicked.
        frmMDIParent::druckDialogHook = [](QPrinter& p) {
            p.setCopyCount(2);
            return true;
        };
        // Registered before the trigger, because the handler is what prints and closes the preview
        // that the trigger brings up.
        imNaechstenDialog([](QWidget* w) {
            auto* v = qobject_cast<frmPrintPreview*>(w);
            QVERIFY(v);
            v->btnPrint->click();
            v->close();
        });
        ausloesen(f, "mnuFile_PrintPreview");
        // Two pages, made by the page break after "eins", times two copies give four pages in the
        // PDF.
        QCOMPARE(pdfSeiten(u.druckPdf), 4);
    }

    // The control's own dialogs change the selection on OK and nothing on Cancel.
    void steuerDialoge()
    {
        ScriboloUmgebung u;
        frmMDIChild* f = u.starten()->ActiveForm();
        TextSteuerung* tx = f->TXTextControl1;
        tx->setText(QStringLiteral("Wort"));
        tx->setSelStart(0);
        tx->setSelLength(-1);
        // Arms an answer for one dialog only, so it is called again before each trigger. It always
        // ticks bold and varies just the way the dialog is closed.
        const auto fett = [](bool ok) {
            imNaechstenDialog([ok](QWidget* w) {
                w->findChild<QCheckBox*>(QStringLiteral("chkFett"))->setChecked(true);
                ok ? static_cast<QDialog*>(w)->accept() : static_cast<QDialog*>(w)->reject();
            });
        };
        // Cancel comes first, while the text is still plain. After an accepted change the text
        // would be bold anyway, and a Cancel that wrongly applied the tick could not be noticed.
        fett(false);
        ausloesen(f, "mnuFormat_Character");
        QVERIFY(!tx->schrift().FontBold());
        fett(true);
        ausloesen(f, "mnuFormat_Character");
        QVERIFY(tx->schrift().FontBold());

        imNaechstenDialog([](QWidget* w) {
            w->findChild<QComboBox*>(QStringLiteral("cboArt"))->setCurrentIndex(2);
            static_cast<QDialog*>(w)->accept();
        });
        ausloesen(f, "mnuFormat_BulletsAndNumbering_Attributes");
        // The position in the box is not the list type itself: index 2 is stored as 4.
        QCOMPARE(tx->absatz().ListType(), 4);
    }

    // The association goes below the user's own share folder; Systeminfo only says why not.
    void verknuepfungUndInfo()
    {
        ScriboloUmgebung u;
        frmMDIChild* f = u.starten()->ActiveForm();
        // The path contains a space on purpose, so the entry must quote the program. %f stands
        // outside the quotes, since a desktop entry does not allow field codes inside a quoted
        // argument.
        Global::gProgPfad = QStringLiteral("/opt/mein Programm/");
        ausloesen(f, "mnuCommand");
        const QString share = u.home + QStringLiteral(".local/share/");
        QVERIFY(dateiLesen(share + QStringLiteral("mime/packages/scribolo-txm.xml")).contains("*.txm"));
        const QString eintrag = dateiLesen(share + QStringLiteral("applications/scribolo-txm.desktop"));
        QVERIFY2(eintrag.contains(QStringLiteral("Exec=\"/opt/mein Programm/Scribolo\" %f")), qPrintable(eintrag));
        // Creating the association logs no message, so the entry read last below comes from the
        // click on Systeminfo.
        QVERIFY(Dialoge::skript().protokoll.isEmpty());

        frmInfo info;
        QVERIFY(info.lblVersion->text().startsWith(QStringLiteral("Version ")));
        info.cmdSysInfo->click();
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Systeminformationsprogramm zur Zeit nicht verfügbar."));
    }

    void wortzahlUndTabelleDialog()
    {
        ScriboloUmgebung u;
        frmMDIChild* f = u.starten()->ActiveForm();
        TextSteuerung* tx = f->TXTextControl1;
        tx->setText(QStringLiteral("eins zwei\tdrei"));
        {
            frmWordCount w(*tx);
            QCOMPARE(w.lblWordCnt->text(), QStringLiteral("3"));
            // The words have 4 + 4 + 4 = 12 characters; the space and the tab make it 14. The tab
            // separates words just as the space does, which gives 3 words.
            QCOMPARE(w.lblCharCnt->text(), QStringLiteral("14"));
            QCOMPARE(w.lblCharNoSpCnt->text(), QStringLiteral("12"));
        }
        frmTableDlg t(*tx);
        // 20 columns are more than the dialog accepts: the table gets 12, and one message is
        // logged.
        t.cboColumns->setCurrentText(QStringLiteral("20"));
        t.btnOK->click();
        int id = 1;
        // The dialog chooses the id itself, so the test looks for the first one with rows. If
        // there is none, the search ends at 100 and the checks below fail instead of looping for
        // ever.
        while (id < 100 && tx->tabellen().TableRows(id) == 0)
            ++id;
        QCOMPARE(tx->tabellen().TableColumns(id), 12);
        // The row count was not touched, so 2 is what the dialog starts with.
        QCOMPARE(tx->tabellen().TableRows(id), 2);
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
    }
};

TESTKLASSE(DokumentFenster)
#include "test_dokumentfenster.moc"

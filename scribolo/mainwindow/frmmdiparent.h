#pragma once
// The frame: Scribolo's main window, holding any number of document windows, the
// toolbar, the format bar and the status bar that serve the active document. Its first
// activation opens the command line's document, an empty document or the letter form.
// Everything that works on "the active document" reaches it through ActiveForm(); the
// windows opened over the frame see it through Rahmenansicht.
#include "dokument/briefablage.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/rahmenansicht.h"

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace scribolo {

class Formatleiste;
class Statusleiste;
class frmMDIChild;

class frmMDIParent : public QMainWindow, public Rahmenansicht
{
    Q_OBJECT
public:
    // ablage: the folders and the address database the start found; argumente: the
    // command line after the program's name.
    explicit frmMDIParent(const Briefablage& ablage, const QStringList& argumente = {}, QWidget* eltern = nullptr);
    ~frmMDIParent() override;

    // The active document window, null while none is open.
    frmMDIChild* ActiveForm() const;
    QList<frmMDIChild*> dokumente() const;
    // A new document window inside the frame, not yet shown.
    frmMDIChild* neuesFenster();
    // Shows a document window maximised and makes it the active one.
    void zeigen(frmMDIChild* fenster);
    // Makes a shown document window the active one.
    void aktivieren(frmMDIChild* fenster);

    // The windows other parts of Scribolo open by name: the letter form "frmBrief", the
    // text-block windows "frmBausteine" and "frmBstEinfuegen", the serial letters
    // "frmSerienPosmaro", the labels "AdressenAuswaehlen", the envelope "frmBriefkuvert"
    // and the help pictures "hilfe3", "frmHilfeSerienbrief", "frmHilfeEtikett". Their
    // commands stay disabled until the windows are registered.
    Fensterliste& fensterliste() { return m_fenster; }
    // What the letter windows work on; the letter form may switch the address database.
    Briefablage& ablage() { return m_ablage; }

    // The letter command: the letter form, then the letter (or, without a letter, an
    // empty document).
    void mnuBrief_Click();
    // The label window, without waiting.
    void mnuEtiketten_Click();

    // ---- Rahmenansicht ----
    QWidget* fenster() override { return this; }
    TextSteuerung* aktivesDokument() override;
    TextSteuerung* neuesDokument() override;
    TextSteuerung* vorlageOeffnen(const QString& pfad, const QString& titel) override;
    void aktivieren(TextSteuerung& tx) override;
    // The printer dialog; the chosen printer is kept for every print of the run.
    std::optional<Druckangaben> druckEinrichten() override;
    void aktualisierungAussetzen(bool aus) override;
    bool aktualisierungAusgesetzt() const { return m_ohneAktualisierung; }

    // One document printed after a print set-up.
    void drucken(TextSteuerung& tx);
    // Prints every open document after one print set-up.
    void GetMDIChildCount();
    // The printer of the run, made at its first use (the start does not wait for the
    // printing system).
    QPrinter& drucker();
    // Tests answer the printer dialog here: false is Cancel; the copies go into the printer.
    static inline std::function<bool(QPrinter&)> druckDialogHook;

    // A toolbar key by its name ("New", "Save", "Querformat", ...).
    void Toolbar1_ButtonClick(const QString& taste);
    QToolBar* Toolbar1 = nullptr;
    Formatleiste* TXButtonBar1 = nullptr;
    Statusleiste* TXStatusBar1 = nullptr;
    QMdiArea* mdi = nullptr;

    // The refresh of the toolbar's document keys.
    void UpdateToolbar();

    // ---- the small commands on the active document, shared by menus and toolbar ----
    // A new empty document window "Unbenannt", shown and active.
    frmMDIChild* NewDocument();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditDelete();
    void EditFind(int modus); // 1 find, 2 replace
    void EditSelectAll();
    // The colour dialog for the text colour (1) or the background colour (else).
    void FormatColor(int art);
    void ToggleToolbar();
    void ToggleFormatBar();
    void ToggleStatusBar();
    void StartCalculator();
    // The first activation (runs once; later calls do nothing).
    void Form_Activate();
    // The arrangement of the document windows: 0 cascade, 1 one above the other, 2 side
    // by side, 3 the minimised ones in a row.
    void Arrange(int art);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void toolbarBauen();
    void fensterAktiviert(QMdiSubWindow* fenster);
    void menueZeigen();

    Briefablage m_ablage;
    QStringList m_argumente;
    bool m_aktiviert = false;
    bool m_ohneAktualisierung = false;
    bool m_gezeichnet = false;
    bool m_schliesst = false;
    Fensterliste m_fenster;
    std::unique_ptr<QPrinter> m_drucker;
    QPointer<frmMDIChild> m_aktiv;
    QList<QAction*> m_eigeneMenues;
};

} // namespace scribolo

#pragma once
// A document window: one document in its text control under a ruler, inside the frame.
// Its caption names the document ("Unbenannt" for a new one, the path of a loaded or
// saved one, "Etiketten" for a label sheet); it asks before changes are thrown away.
// While it is active its menus are the program's menus.
#include <QList>
#include <QString>
#include <QWidget>
#include "dokument/dateistand.h"
#include "oberflaeche/formbau.h"
#include <functional>
#include <vector>

class QMenu;
class TextSteuerung;

namespace scribolo {

class Lineal;
class frmMDIParent;

class frmMDIChild : public QWidget
{
    Q_OBJECT
public:
    // rahmen: the frame whose toolbar and commands its menus use.
    explicit frmMDIChild(frmMDIParent& rahmen, QWidget* eltern = nullptr);

    TextSteuerung* TXTextControl1 = nullptr;
    Lineal* TXRuler1 = nullptr;
    // The document changed since it was made, loaded or saved.
    bool DirtyFlag = false;
    // The header or footer being edited: 0 the main text, 1, 2, 4 or 8.
    int HeaderFooterActive = 0;

    // The file the document was loaded from or saved to; empty for a new document.
    QString pfad() const { return m_pfad; }
    // Sets the file and the caption (the path as it is), with what the file was when the
    // document was read from it or written to it.
    void setzePfad(const QString& pfad, const Dateistand& stand = Dateistand());
    const Dateistand& stand() const { return m_stand; }
    // A document without a file, captioned as given ("Unbenannt", "Etiketten").
    void setzeOhneDatei(const QString& caption);

    // The menus the frame shows while this window is active.
    const QList<QMenu*>& menues() const { return m_menues; }

    // The question before changes are lost: true when the window may close (unchanged,
    // saved, or the user chose not to save), false to keep it open.
    bool speicherFrage();
    // Closing without asking again (the frame asked all windows first).
    void schliessenOhneFrage();

    // Each document fits its page to the window's width when the window is resized.
    static double zoomFuerBreite(int pixel);

    // ---- commands of the menus ----
    void mnuBrief_Click();
    // Shows or hides the ruler.
    void ToggleRuler();
    void mnuEtiketten_Click();
    // Edits the header (or first-page header); with the check mark set, back to the text.
    void mnuView_HeadersAndFooters_Click();
    void mnuNurKopf_Click();
    void mnuNurfuss_Click();
    void mnuInfoFeld_Click();
    void mnuFeldDel_Click();
    void mnuSeitenz_Click();
    void mnuInsertField_Click();
    void mnuDatum_Click();
    void mnuCurPos_Click();
    void mnuLupe_Click();
    void mnuInsert_PageBreak_Click();
    void bildEinfuegen(bool alsZeichen);
    // One list level deeper (true) or higher.
    void listenStufe(bool tiefer);
    void TabelleMarkieren();
    void ZeileMarkieren();
    void ZelleMarkieren();
    void tabelleLoeschen();
    // The target of a clicked field: opened only for http, https and mailto.
    void feldGeklickt(int id);
    // The magnifier under the pointer (twips from the control's corner).
    void lupeBewegt(int x, int y);
    bool MagnifierActive = false;
    TextSteuerung* TXTextControl3 = nullptr;

signals:
    // The caption, the changed mark or the state of the edit commands changed.
    void zustandGeaendert();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void menuesBauen();
    void befehleVerbinden();
    void bearbeitenAuffrischen();
    void ansichtAuffrischen();
    void tabelleAuffrischen();
    void formatAuffrischen();
    void extrasAuffrischen();
    void fensterListe();
    static std::vector<Formbau::Eintrag> zoomEintraege(TextSteuerung* tx);
    // Opens a window the frame registered by that name.
    std::function<void()> fenster(const char* name);

public:
    // The captions of the undo and redo entries for the kind of the next step.
    static QString undoText(int art);
    static QString redoText(int art);

private:
    frmMDIParent& m_rahmen;
    QString m_pfad;
    Dateistand m_stand;
    QList<QMenu*> m_menues;
    bool m_ohneFrage = false;
};

} // namespace scribolo

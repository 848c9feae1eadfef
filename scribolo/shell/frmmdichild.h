#pragma once
// A document window: one document in its text control under a ruler, inside the frame.
// Its caption names the document ("Unbenannt" for a new one, the path of a loaded or
// saved one, "Etiketten" for a label sheet); it asks before changes are thrown away.
// While it is active its menus are the program's menus.
#include <QList>
#include <QString>
#include <QWidget>

class Lineal;
class QMenu;
class TextSteuerung;

class frmMDIChild : public QWidget
{
    Q_OBJECT
public:
    explicit frmMDIChild(QWidget* eltern = nullptr);

    TextSteuerung* TXTextControl1 = nullptr;
    Lineal* TXRuler1 = nullptr;
    // The document changed since it was made, loaded or saved.
    bool DirtyFlag = false;
    // The header or footer being edited: 0 the main text, 1, 2, 4 or 8.
    int HeaderFooterActive = 0;

    // The file the document was loaded from or saved to; empty for a new document.
    QString pfad() const { return m_pfad; }
    // Sets the file and the caption (the path as it is).
    void setzePfad(const QString& pfad);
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

signals:
    // The caption, the changed mark or the state of the edit commands changed.
    void zustandGeaendert();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void menuesBauen();

    QString m_pfad;
    QList<QMenu*> m_menues;
    bool m_ohneFrage = false;
};

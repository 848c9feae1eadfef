#pragma once
// "Warlino konfigurieren": the caption and the picture of the register selected in the
// main window. The pictures are the icon files (*.ico) of a folder, at first the suite's
// "Icons" folder beside the programs (else "Icons_Wlo"), or of any folder the user opens.
// A take-over writes the caption, and the picture when one was picked in the icon view,
// into the list's option row; the main window then labels its tab and redraws the tab
// pictures.
#include <QDialog>
#include <QImage>

class BildKnopf;
class LaufwerkOrdnerWahl;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace warlino {

class Einkaufsliste;

class frmEdit : public QDialog
{
    Q_OBJECT
public:
    // registerNr: the tab selected in the main window (1 to 9); caption: its caption now;
    // startOrdner: the folder shown when the program folder has no picture folder.
    frmEdit(Einkaufsliste& liste, int registerNr, const QString& caption, const QString& programmOrdner,
            const QString& startOrdner, QWidget* parent = nullptr);

    // After the dialog: whether the user took the changes over, and what was written.
    bool uebernommen() const { return m_uebernommen; }
    bool iconGespeichert() const { return m_iconGespeichert; }

    // A folder (a file of that name is not one).
    static bool DirExistsEx(const QString& sPath);
    // The folder the icon view shows, with "/", and a change of it as the folder list does.
    QString iconOrdner() const;
    void ordnerOeffnen(const QString& ordner);

    QLabel* Image[10] = {}; // 1 to 9: the stored pictures of the tabs
    QLabel* imgAuswahl;
    QLineEdit* Text1;
    QGroupBox* Frame1;
    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QListWidget* ListView1;
    QPushButton* Command1;
    BildKnopf* Command2;

private:
    void aufbauen();
    void aktivieren();
    void ordnerFuellen(const QString& ordner);
    void iconGeklickt(QListWidgetItem* eintrag);
    void dateiGeklickt();
    void uebernehmen();
    void vorschauSetzen(const QImage& bild);
    QString dateiPfad(int zeile) const;

    Einkaufsliste& m_liste;
    int mRegisterNr;
    int mIconNr = 0; // the icon-view entry picked last, from 1; 0: none in this opening
    QString m_caption;
    QString m_programmOrdner;
    QString m_startOrdner;
    QString m_letzterText;
    QImage m_auswahl; // what the preview shows: the picture a take-over stores
    LaufwerkOrdnerWahl* m_wahl;
    bool m_uebernommen = false;
    bool m_iconGespeichert = false;
};

} // namespace warlino

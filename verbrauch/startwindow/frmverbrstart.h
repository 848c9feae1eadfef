#pragma once
// The start window of Riduruzid: it settles the folders of the whole run, lists the
// consumption databases of the data folder, makes the default database on a first
// start, and from here the user opens, creates, deletes, backs up and restores
// databases, moves the data folder or resets it, and starts the importer.
#include <QMainWindow>
#include <memory>

class Datenbank;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace verbrauch {

class frmVerbrStart : public QMainWindow
{
    Q_OBJECT
public:
    // Loads the window (folders, data folder) and runs its first activation.
    explicit frmVerbrStart(QWidget* parent = nullptr);

    void Form_Load();
    // Binds the list to gDatenPfad, makes the default database when the folder holds
    // none, and selects "Riduruzid.zkv" or the first entry. Runs after the load and
    // whenever a window of the program over this one has closed.
    void Form_Activate();
    // The portable test: the program's drive is of the given kind (2 = removable).
    void GetAllDrives(int Laufwerkstyp);
    void StandardDatenbankAnlegen();
    // The dialog for a further database, then the list read again.
    void NeuAnlegen();
    void clicks();

    // Reads the folder into the list; selects nothing.
    void listeLesen();
    // Selects the entry at that index as the user's click does; -1 selects nothing.
    void eintragWaehlen(int index);
    // The one opening check of every way in; modal: the main window opens over this
    // window (double click), else this window closes first. False when nothing opened.
    bool DatenbankOeffnen(bool modal);

    void cmdRumbelo_Click();
    void mnuOpen_Click();
    void filFiles_Click();
    void filFiles_DblClick();
    void Option1_Click(int index);
    void mnuDatDel_Click();
    void mnuPfadKSL_Click();
    void mnuPfadDel_Click();
    void mnuImport_Click();
    void mnuSichern_Click();
    void mnuWiederherstellen_Click();
    void mnuHilfe_Click();

    bool Portabel = false;

    QLabel* Label1 = nullptr;
    QListWidget* filFiles = nullptr;
    QPushButton* Option1[3] = {}; // "Neue Datei ANLEGEN", "Auswahl LÖSCHEN", "Daten SICHERN"
    QLabel* lblFilename = nullptr;
    QPushButton* cmdRumbelo = nullptr;

    QMenu* mnuDatei = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuAnlegen = nullptr;
    QAction* mnuDatDel = nullptr;
    QAction* mnuClose = nullptr;
    QMenu* mnuVerbrDat = nullptr;
    QAction* mnuSichern = nullptr;
    QAction* mnuWiederherstellen = nullptr;
    QAction* mnuImport = nullptr;
    QAction* mnuPfadKSL = nullptr;
    QAction* mnuPfadDel = nullptr;
    QAction* mnuHilfe = nullptr;

signals:
    // The window's result: a database passed the opening check and is open. The main window
    // shows it, over this window (ueberStart) or alone after this window has closed, and
    // takes the file's name from it (its folder is the run's data folder).
    void oeffnen(std::shared_ptr<Datenbank> db, bool ueberStart);

private:
    void aufbauen();
    void aufbauenMenues();
    void menuesVerbinden();
    QString m_programmLaufwerk;
};

} // namespace verbrauch

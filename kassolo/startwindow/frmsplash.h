#pragma once
// The start window: the books of the data folder, the picture buttons that create,
// delete, rename and open a book, the small pictures that start the suite's other
// programs, and the menus. Its construction is Kassolo's start-up.
#include <QMainWindow>
#include <functional>

class BildKnopf;
class QLabel;
class QListWidget;
class QAction;
class QMenu;

namespace kassolo {

class Buchwechsel;

class frmSplash : public QMainWindow
{
    Q_OBJECT
public:
    // hauptfenster gives the main window a book is opened into; it is asked only then, so
    // the main window is made when first needed.
    explicit frmSplash(std::function<Buchwechsel&()> hauptfenster, QWidget* parent = nullptr);

    // The start-up: folders, portable mode, older books, preselection, first book.
    void Form_Load();
    void GetAllDrives(int Laufwerkstyp);
    void UsbAnzeigen();
    void AlteBuecherUmbenennen();
    void ProgrammeFreigeben();
    // Opens the selected book into the main window; false when it stays here.
    bool BuchOeffnen();
    // Asks for the password when "ksl.psw" says so; false when the program is ending.
    bool PasswordLesen();
    // Re-reads the book list (keeps the selection by name where it can).
    void listeNeuLesen();
    // Selects the entry of that name; false when the list has none.
    bool waehleBuch(const QString& name);
    QString ausgewaehltesBuch() const;

    bool Portabel = false;
    bool Laedt = false;
    bool NachUmbenennen = false;

    QListWidget* filFiles = nullptr;
    BildKnopf* picStarten = nullptr;
    BildKnopf* picAnlegen = nullptr;
    BildKnopf* picDelete = nullptr;
    BildKnopf* picUmbenennen = nullptr;
    BildKnopf* Picture7 = nullptr;
    BildKnopf* Picture4 = nullptr;
    BildKnopf* Picture3 = nullptr;
    BildKnopf* Picture5 = nullptr;
    BildKnopf* Picture2 = nullptr;
    BildKnopf* Picture6 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblUsb = nullptr;
    QLabel* lblMeldung = nullptr;

    QMenu* mnuKsl = nullptr;
    QAction* mnuCopyToUsb = nullptr;
    QAction* mnuVerkn = nullptr;
    QAction* mnuSetupSys = nullptr;
    QAction* mnuNeuJahr = nullptr;
    QAction* mnuNeuBenutzer = nullptr;
    QAction* mnuKslDel = nullptr;
    QAction* mnuUmb = nullptr;
    QAction* mnuPfadDaten = nullptr;
    QAction* mnuPfadDel = nullptr;
    QAction* mnuEnde = nullptr;
    QMenu* mnuExtras = nullptr;
    QAction* mnuVerbrauch = nullptr;
    QAction* mnuBrief = nullptr;
    QAction* mnuTextver = nullptr;
    QAction* mnuWlo = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private slots:
    void filFiles_Click();
    void filFiles_DblClick();
    void picStarten_Click();
    void mnuEnde_Click();

private:
    // One builder per part of the window, called in the order the tab key walks them.
    void aufbauen();
    void buecherAufbauen(QWidget* mitte);
    void bilderAufbauen(QWidget* mitte);
    void meldungenAufbauen(QWidget* mitte);
    void menueAufbauen();
    std::function<Buchwechsel&()> m_hauptfenster;
    bool m_eingerichtet = false;
    QString m_programmLaufwerk;
};

} // namespace kassolo

#pragma once
// The one window of Zuvanto (consumption data of version 8.5 into a new consumption
// database) and of Belvano (an older shopping list into "Warlino.zke"): instructions, the
// import button and a close button. Both find the data folder as the program they serve
// does (Riduruzid's rule with portable mode and its settings file, the shopping list's).
// Closing the window ends the program.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class BildKnopf;

namespace importer {

class frmImport : public QDialog
{
    Q_OBJECT
public:
    enum class Art { Zuvanto, Belvano };

    // progPfad and datenPfad with a trailing "/".
    frmImport(Art art, const QString& progPfad, const QString& datenPfad, QWidget* eltern = nullptr);

    // The program's start: the program folder, the data folder by the served program's rule
    // (made when missing), then the window, which deletes itself when closed. A data
    // folder that cannot be made is told and nullptr comes back; the caller ends the
    // program then.
    static frmImport* oeffnen(Art art);

    Art art() const { return m_art; }
    const QString& gProgPfad() const { return m_progPfad; }
    const QString& gDatenPfad() const { return m_datenPfad; }

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    BildKnopf* Command2 = nullptr;

    // The import of the program. Success closes the window; a cancel, a refusal or a
    // failure leaves it waiting for the next try.
    void Command1_Click();

private:
    void verbrauchsdatenImportieren(const QString& altPfad);
    void listeImportieren(const QString& altPfad);

    Art m_art;
    QString m_progPfad;
    QString m_datenPfad;
};

} // namespace importer

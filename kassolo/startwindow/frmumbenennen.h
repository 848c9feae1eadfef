#pragma once
// The rename window: a book of the data folder, or of another folder, takes a new year
// and name ("<YYYY> <name>.zkh") in the data folder. It stays open for further renames.
#include <QDialog>

class BildKnopf;
class LaufwerkOrdnerWahl;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kassolo {

class frmUmbenennen : public QDialog
{
    Q_OBJECT
public:
    // startZeile: the row of the book selected in the start window's list, -1 for none;
    // the list here starts on it.
    explicit frmUmbenennen(int startZeile, QWidget* parent = nullptr);

    void Form_Activate();
    void cmdOK_Click();
    // The folder filFiles shows, ending with "/".
    QString ordner() const;

    QComboBox* Drive1 = nullptr;
    QListWidget* dirDirectory = nullptr;
    QLabel* lblFileName = nullptr;
    QListWidget* filFiles = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtBenutzer = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdOK = nullptr;
    BildKnopf* cmdCancel = nullptr;

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ordnerAufbauen(QGridLayout* raster);
    void rahmenAufbauen(QGridLayout* raster);
    void filFiles_Click();
    void dateienLesen();
    void jahrMeldung();
    LaufwerkOrdnerWahl* m_ordner = nullptr;
    const int m_startZeile;
    bool m_pruefeJahr = false;
};

} // namespace kassolo

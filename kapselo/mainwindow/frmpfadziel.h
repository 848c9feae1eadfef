#pragma once
// The target of a new job: a drive list and a folder list (a click opens a folder), and
// a new folder made inside the open one. Confirming writes the job's two files; a target
// that is the source or lies inside it is refused.
#include "mainwindow/frmpfadsicherung.h"

#include <QDialog>

class LaufwerkOrdnerWahl;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kapselo {

struct Zustand;

class frmPfadZiel : public QDialog
{
    Q_OBJECT
public:
    frmPfadZiel(Zustand& zustand, int nr, const Quellwahl& quelle, QWidget* parent = nullptr);

    QComboBox* drvDrive = nullptr;
    QPushButton* cmdOK = nullptr;
    QListWidget* dirDirectory = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command2 = nullptr;

    QString ordner() const;
    bool oeffnen(const QString& ordner);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Command2_Click();
    void cmdOK_Click();

    Zustand& m_zustand;
    int m_nr;
    Quellwahl m_quelle;
    LaufwerkOrdnerWahl* m_wahl = nullptr;
    bool m_gewaehlt = false;
};

} // namespace kapselo

#pragma once
// The start menu's window. Before it is shown it walks the drive it runs from for the
// suite's programs; it offers a start button for each one found, and the band at its top
// opens the maker's web page. A start ends the start menu.
#include "suche/startmenue.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class Form1 : public QDialog
{
    Q_OBJECT
public:
    // Searches the drive that holds the program folder at once.
    explicit Form1(const QString& programmOrdner, QWidget* eltern = nullptr);

    const Startmenue::Fundliste& fund() const { return m_fund; }
    QPushButton* startKnopf(Startmenue::Programm p) const;
    // The click sound, from the folder where Kassolo was found.
    void clicks();

    QPushButton* URL = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* List2 = nullptr;
    QPushButton* cmdKassolo = nullptr;
    QPushButton* cmdAdressen = nullptr;
    QPushButton* cmdTermine = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void suchen();
    void aktivieren();
    void starten(Startmenue::Programm p);

    QString m_programmOrdner;
    Startmenue::Fundliste m_fund;
    bool m_suchFehler = false;
};

#pragma once
// The start menu's window. Once it is on the screen it walks the drive it runs from for
// the suite's programs, in steps between the window's own events, so that it shows at once
// and stays usable however full the drive is; it offers a start button for each program
// found, and the band at its top opens the maker's web page. A start ends the start menu,
// and closing the window ends the walk.
#include "suche/cfindfile.h"
#include "suche/startmenue.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace cdmenue {

class Form1 : public QDialog
{
    Q_OBJECT
public:
    // The drive that holds the program folder is searched from the window's first painting on.
    explicit Form1(const QString& programmOrdner, QWidget* eltern = nullptr);

    const Startmenue::Fundliste& fund() const { return m_fund; }
    const cFindFile& finder() const { return m_finder; }
    // The search has come to its end (not when the window stopped it).
    bool gesucht() const { return m_gesucht; }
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
    void hideEvent(QHideEvent* e) override;

private:
    void suchen();
    void gefunden();
    void beendet(bool ok);
    void starten(Startmenue::Programm p);

    QString m_programmOrdner;
    Startmenue::Fundliste m_fund; // before the finder, which reports into it
    cFindFile m_finder;
    bool m_begonnen = false;
    bool m_gesucht = false;
};

} // namespace cdmenue

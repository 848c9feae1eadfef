#pragma once
// The description list of the itemized window: the list laid over the grid's description
// column with its two buttons ("Liste Beschreibung bearbeiten", "Listeneintrag löschen"),
// read from and written to the file of the shown category, and the same entries offered
// by the grid's description cells.
#include <QObject>
#include <QString>

class DatenGrid;
class QListWidget;
class QPushButton;
class QWidget;

namespace kassolo {

class Beschreibungen : public QObject
{
    Q_OBJECT
public:
    Beschreibungen(QListWidget& liste, QPushButton& zeigen, QPushButton& loeschen, DatenGrid& grid, QWidget* fenster);

    // The caption of the button that shows the list (offen: the list is shown).
    static QString knopfText(bool offen);
    // The list of the file at pfad ("": none) into the list and the grid's cells.
    void lesen(const QString& pfad);
    // The list into the file at pfad; a failure is reported. "" writes nothing.
    void speichern(const QString& pfad);
    // Shows or hides the list over the description column (its button).
    void umschalten();
    // Takes the selected entry out and stores the list into the file at pfad.
    void eintragLoeschen(const QString& pfad);
    // A description typed that the grid's list took up.
    void aufnehmen(const QString& text);

private:
    QStringList eintraege() const;

    QListWidget& m_liste;
    QPushButton& m_zeigen;
    QPushButton& m_loeschen;
    DatenGrid& m_grid;
    QWidget* m_fenster;
};

} // namespace kassolo

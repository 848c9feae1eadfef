#pragma once
// A drive list and a folder list kept in step, for windows that let the user pick a
// folder to copy to or from: the drive list holds the mounted file systems, the folder
// list the way from the drive's root down to the open folder and the folders below it.
// A single click only marks an entry (clicked); activating one (double click or Enter)
// opens it (ordnerGewechselt).
#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QWidget;

class LaufwerkOrdnerWahl : public QObject
{
    Q_OBJECT
public:
    LaufwerkOrdnerWahl(QComboBox* laufwerk, QListWidget* ordnerListe, QWidget* besitzer);
    // Opens the folder (ending with "/") and shows its drive; false when it cannot be read.
    bool setzeOrdner(const QString& ordner);
    // The open folder, with a trailing "/".
    QString ordner() const { return m_ordner; }
    // Chooses a drive as the user does; a drive that cannot be read is reported with
    // "Laufwerksfehler!" and the drive list goes back to the open folder's drive.
    void laufwerkWaehlen(int index);

signals:
    void ordnerGewechselt(const QString& ordner);
    void geklickt();

private:
    void laufwerkZeigen();
    QComboBox* m_laufwerk;
    QListWidget* m_liste;
    QWidget* m_besitzer;
    QString m_ordner;
};

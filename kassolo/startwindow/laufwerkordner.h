#pragma once
// The drive list and the folder list of the rename and delete windows, kept in step: the
// drive list holds the mounted file systems, the folder list the way from the drive's
// root down to the current folder and the folders below it. Activating an entry of the
// folder list (double click or Enter) makes it current.
#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QWidget;

class LaufwerkOrdner : public QObject
{
    Q_OBJECT
public:
    LaufwerkOrdner(QComboBox* laufwerk, QListWidget* ordnerListe, QWidget* besitzer);
    // Shows the folder (ending with "/") and its drive; false when it cannot be read.
    bool setzeOrdner(const QString& ordner);
    QString ordner() const { return m_ordner; }
    // Chooses a drive as the user does; a drive that cannot be read is reported with
    // "Laufwerksfehler!" and the list goes back to the drive that is shown.
    void laufwerkWaehlen(int index);

signals:
    void ordnerGewechselt(const QString& ordner);

private:
    void laufwerkZeigen();
    QComboBox* m_laufwerk;
    QListWidget* m_liste;
    QWidget* m_besitzer;
    QString m_ordner;
};

#pragma once
// Running a job inside a window: its list shows the job's files and marks the one being
// copied, its bar grows with the work, the event loop keeps running so that Escape is
// seen, and one message closes the run. Between runs the list and the folder line show
// the job under the pointer. The main pages and the restore windows run their jobs
// through it, so both directions behave alike.
#include "auftrag/kopierlauf.h"

#include <QObject>
#include <QTimer>

class QFrame;
class QLabel;
class QListWidget;
class QWidget;

namespace kapselo {

class Auftragsdateien;

class Auftragslauf : public QObject
{
    Q_OBJECT
public:
    // rahmen is the bar's frame; balken the bar inside it, hidden until the first step;
    // pfade the line with the folders of the job shown.
    Auftragslauf(QWidget* fenster, Richtung richtung, const Auftragsdateien& dateien, QListWidget* liste,
                 QFrame* rahmen, QFrame* balken, QLabel* pfade);

    bool laeuft() const { return m_laeuft; }
    // Escape: a running job stops before its next file (or within a large file); at
    // other times the request is forgotten by the next run.
    void abbruchAnfordern() { m_abbruchTaste = true; }

    // Marks the window busy (for a new job's dialogs, too) or idle again.
    void beginnen();
    void beenden();

    // Runs job nr (beginnen/beenden around it). A missing or damaged job file is
    // reported and nothing is copied.
    void ausfuehren(int nr);

    // The folders and files of job nr under the pointer; 0 clears. The files are read
    // only when the pointer comes onto another job, and never while a job runs.
    void anzeigen(int nr);
    // The job shown is stale (changed or deleted): the next pointing reads it again.
    void anzeigeVergessen() { m_anzeigeNr = -1; }

    // The bar at erledigt of gesamt; nothing for gesamt <= 0.
    void fortschrittZeigen(qint64 erledigt, qint64 gesamt);
    void balkenLeeren();

    // 100 ms: turns an Escape into the stop of the running job.
    QTimer Timer1;

signals:
    // True while a job (or the definition of a new one) runs: the window disables its
    // buttons, pictures, menus and close box. Escape stays.
    void beschaeftigt(bool ja);
    void fortschritt(qint64 erledigt, qint64 gesamt);

private:
    Kopierergebnis kopieren(int nr, const Auftrag& auftrag, const QStringList& namen);

    QWidget* m_fenster;
    Richtung m_richtung;
    const Auftragsdateien& m_dateien;
    QListWidget* m_liste;
    QFrame* m_rahmen;
    QFrame* m_balken;
    QLabel* m_pfade;
    int m_anzeigeNr = 0;
    bool m_laeuft = false;
    bool m_abbruchTaste = false;
    bool m_abbrechen = false;
};

} // namespace kapselo

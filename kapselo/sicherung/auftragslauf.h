#pragma once
// Running a job inside a window: its list shows the job's files and marks the one being
// copied, its bar grows with the work, the event loop keeps running so that Escape is
// seen, and one message closes the run. The main pages and the restore windows run their
// jobs through it, so both directions behave alike.
#include "auftrag/kopierlauf.h"

#include <QObject>
#include <QTimer>

class Auftragsdateien;
class QFrame;
class QListWidget;
class QWidget;

class Auftragslauf : public QObject
{
    Q_OBJECT
public:
    // rahmen is the bar's frame; balken the bar inside it, hidden until the first step.
    Auftragslauf(QWidget* fenster, QListWidget* liste, QFrame* rahmen, QFrame* balken);

    bool laeuft() const { return m_laeuft; }
    // Escape: a running job stops before its next file (or within a large file); at
    // other times the request is forgotten by the next run.
    void abbruchAnfordern() { m_abbruchTaste = true; }

    // Marks the window busy (for a new job's dialogs, too) or idle again.
    void beginnen();
    void beenden();

    // Runs job nr (beginnen/beenden around it). A missing or damaged job file is
    // reported and nothing is copied.
    void ausfuehren(Richtung richtung, const Auftragsdateien& dateien, int nr);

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
    Kopierergebnis kopieren(Richtung richtung, const Auftrag& auftrag, const QStringList& namen);

    QWidget* m_fenster;
    QListWidget* m_liste;
    QFrame* m_rahmen;
    QFrame* m_balken;
    bool m_laeuft = false;
    bool m_abbruchTaste = false;
    bool m_abbrechen = false;
};

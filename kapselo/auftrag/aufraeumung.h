#pragma once
// The search of the jobs' folders for what killed copies left (Baumkopie::aufraeumen), on
// a thread of its own, so that the window answers meanwhile: whole trees may take long on
// a slow stick. A stage it finds is no run's the start could name: it stays as it is, and
// the search tells of it when it is through. Stops between two folders and waits for its
// thread when destroyed.
#include "auftrag/anzeige.h"
#include "auftrag/kopierlauf.h"
#include "dateien/baumkopie.h"

#include <QObject>
#include <atomic>
#include <thread>

namespace kapselo {

class Aufraeumung : public QObject
{
    Q_OBJECT
public:
    Aufraeumung(const QList<Laufordner>& ordner, QObject* parent = nullptr);
    ~Aufraeumung() override;
    // Waits until the search has gone through every folder.
    void warten();

    // What the start tells of the stages left as they are: those no run of this program
    // recorded (fremde, the first of gesamt) and those of its own runs that could not be
    // finished, each with the place and the reason (eigene, as unterbrocheneLaeufe gives
    // them).
    static Meldung meldung(const QStringList& fremde, int gesamt, const QList<Baumkopie::Fehlschlag>& eigene);

signals:
    // The search went through every folder (it was not stopped): the stages it left, the
    // first of gesamt (on the search's thread).
    void fertig(const QStringList& stufen, int gesamt);

private:
    std::atomic<bool> m_stopp{false};
    std::thread m_faden;
};

} // namespace kapselo

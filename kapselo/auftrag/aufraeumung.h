#pragma once
// The search of the jobs' folders for what killed copies left (Baumkopie::aufraeumen), on
// a thread of its own, so that the window answers meanwhile: whole trees may take long on
// a slow stick. Stops between two folders and waits for its thread when destroyed.
#include "auftrag/kopierlauf.h"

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

private:
    std::atomic<bool> m_stopp{false};
    std::thread m_faden;
};

} // namespace kapselo

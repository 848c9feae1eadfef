#pragma once
// A FIFO at a place, for code that must never open it. Should the code open it all the
// same, its open would wait for the other end for ever: a thread of its own keeps opening
// the other end, so the code goes on and the test fails on what the watch saw instead of
// hanging the run. It sees a reader of the code's (a writer's open succeeds only while one
// is there) and a writer (the reader it opens then finds one); what was written is kept.
#include "testrahmen.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class FifoWache
{
public:
    explicit FifoWache(const QString& pfad) : m_pfad(QFile::encodeName(pfad))
    {
        GELINGT(::mkfifo(m_pfad.constData(), 0600) == 0);
        m_faden = std::thread([this] { wachen(); });
    }
    ~FifoWache() { beenden(); }
    FifoWache(const FifoWache&) = delete;
    FifoWache& operator=(const FifoWache&) = delete;

    // Stops the watch: whether the code opened the FIFO meanwhile.
    bool beenden()
    {
        m_ende = true;
        if (m_faden.joinable())
            m_faden.join();
        return m_geoeffnet;
    }
    // What the code wrote into the FIFO (after beenden).
    QByteArray gelesen() const { return m_gelesen; }

private:
    void wachen()
    {
        for (;;) {
            const bool letztes = m_ende;
            // The watch's own reader is closed here, so only a reader of the code's lets
            // this open succeed; closing it again gives that reader the end of the data.
            if (const int schreiber = ::open(m_pfad.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); schreiber >= 0) {
                m_geoeffnet = true;
                ::close(schreiber);
            }
            // A writer of the code's goes on once a reader is there; it is read to its end
            // before the reader closes, so it never meets a closed pipe.
            if (const int leser = ::open(m_pfad.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); leser >= 0) {
                for (;;) {
                    char puffer[4096];
                    const ssize_t n = ::read(leser, puffer, sizeof puffer);
                    if (n == 0 || m_ende)
                        break; // no writer (any more), or the test is over
                    m_geoeffnet = true;
                    if (n > 0)
                        m_gelesen.append(puffer, n);
                    else if (errno == EAGAIN)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    else
                        break;
                }
                ::close(leser);
            }
            if (letztes)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    QByteArray m_pfad;
    std::atomic<bool> m_ende{false};
    std::atomic<bool> m_geoeffnet{false};
    QByteArray m_gelesen;
    std::thread m_faden;
};

#pragma once
// A mark on a file that a program keeps open for a while (the open shopping list), so
// that another program that must have the file alone can tell it is in use. The mark is a
// lock of the whole file (flock), which SQLite's own byte-range locks neither see nor
// disturb; it ends with the object or with the process, a killed one included.
//
// Let an object go only while this process holds no SQLite lock on the file (the
// database idle or closed): closing any descriptor of a file ends every byte-range lock
// the process holds on it.
#include <QString>

class Belegung
{
public:
    enum class Art {
        Geteilt, // in use, alongside other users; never waits, and ok() is false only when
                 // another program has the file alone
        Allein   // the file alone: ok() is false while another mark of any kind is on it
    };
    Belegung(const QString& pfad, Art art);
    ~Belegung();
    Belegung(const Belegung&) = delete;
    Belegung& operator=(const Belegung&) = delete;

    bool ok() const { return m_ok; }

private:
    int m_fd = -1;
    bool m_ok = false;
};

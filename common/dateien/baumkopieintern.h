#pragma once
// Internal to the tree copy's sources: the layout of a stage, the reading of folders, the
// walk to a place by descriptors and the steps that the copying and the stage's own
// handling share.
#include "dateien/baumkopie.h"

#include <QByteArray>
#include <QString>
#include <ctime>
#include <utility>
#include <vector>

namespace BaumkopieIntern {

// A stage: ".baumkopie-stufe-" and six letters or digits. Inside it "kennung" holds the
// secret that tells the run's own stage from any other, "neu" stands for the receiving
// folder, "ordner" lists the folders whose permissions and times are set once they are in
// place, and "plan" says that everything is on the disk and goes in place. While it goes
// in place, "alt" keeps what stood at the places taken and "frei" marks the places that
// were free (both at the places' paths); "zurueck", the plan renamed, says that the set
// goes back.
constexpr char kStufe[] = ".baumkopie-stufe-";
constexpr char kKennung[] = "kennung";
constexpr char kNeu[] = "neu";
constexpr char kOrdnerListe[] = "ordner";
constexpr char kPlan[] = "plan";
constexpr char kAufbewahrt[] = "alt";
constexpr char kFrei[] = "frei";
constexpr char kZurueck[] = "zurueck";
// Earlier versions copied each file under ".baumkopie-<process>-<n>" beside its place.
constexpr char kAlt[] = ".baumkopie-";
// A temporary nobody wrote to for this long belongs to no running copy.
constexpr time_t kVerwaistNach = 60;

struct Eintrag {
    QByteArray name;
    unsigned char typ;
};

void schritt(const char* name);
QString systemText(int nummer);
QString pfadText(const QByteArray& pfad);
bool istStufe(const char* name);
bool istAlteTemporaere(const char* name);
bool eintraegeLesen(const QByteArray& ordner, std::vector<Eintrag>& eintraege, int& fehler, bool alle = false);
unsigned char typVon(const QByteArray& pfad, unsigned char typ);
QByteArray unter(const QByteArray& ordner, const QByteArray& name);
bool istOrdner(const QByteArray& pfad);
bool vorhanden(const QByteArray& pfad);

// A descriptor that closes itself.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { schliessen(); }
    Fd(Fd&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)) {}
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o) {
            schliessen();
            m_fd = std::exchange(o.m_fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void schliessen();

private:
    int m_fd = -1;
};

// The folder at ort (plain names between "/"; "" is basis itself) below the open folder
// basis, reached level by level without following a link at any level; with anlegen the
// missing levels are made. Empty with errno set when it cannot be reached: ELOOP or
// ENOTDIR where a link or something else than a folder stands, EINVAL for a name that is
// empty, "." or "..".
Fd ebeneOeffnen(int basis, const QByteArray& ort, bool anlegen = false);
// The entries of an open folder, the copy's own ones too, without "." and "..".
bool eintraegeLesen(int ordner, std::vector<Eintrag>& eintraege, int& fehler);
// The kind of an entry of an open folder, without following a link.
unsigned char typIn(int ordner, const Eintrag& e);
// Whether the open folder has an entry of that name (a link counts as itself).
bool da(int ordner, const char* name);
// Removes everything inside the open folder, behind (when given) the entry zuletzt.
void inhaltEntfernen(int ordner, const char* zuletzt = nullptr, int tiefe = 0);
// Waits until the file system of the open folder has everything on the disk.
bool festschreiben(int ordner, QString* grund);
// Why a place could not be reached by ebeneOeffnen (errno).
QString wegGrund(int nummer);

int stufeAnlegen(int ordner, const QByteArray& ordnerPfad, QByteArray* pfad);
void stufeEntfernen(int ordner, const QByteArray& name, int stufe);
bool planSchreiben(int stufe, const QByteArray& pfad, QString* grund);
void fehlschlagAnhaengen(Baumkopie::Ergebnis& e, const QByteArray& pfad, const QString& grund);
QByteArray ohneSchraegstrich(QByteArray pfad);
QByteArray letzterTeil(const QByteArray& pfad);

} // namespace BaumkopieIntern

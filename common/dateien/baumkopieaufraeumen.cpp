// What a start learns of the stages runs left: the run's own record of the stages it made,
// and the search of a folder for stages no record names and for temporaries of earlier
// versions.
#include "dateien/baumkopie.h"
#include "dateien/baumkopieintern.h"

#include <QFile>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace BaumkopieIntern;

namespace {

// Innermost Stufenbuch alive on this thread. The objects form a stack through m_vorher, so they
// must be destroyed on the thread that made them, last one first.
thread_local Baumkopie::Stufenbuch* t_buch = nullptr;

// A search deeper than this is no tree a job copies; each level holds one descriptor.
constexpr int kTiefste = 256;
constexpr int kHoechstensGenannt = 100;

bool istGeheimnis(const QByteArray& text)
{
    if (text.size() != 32)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Handles one open folder and calls itself for the folders below; the counts of all levels add up
// in a.
void aufraeumenIn(int ordner, const QByteArray& pfad, bool tief, int tiefe, const std::function<bool()>& abbrechen,
                  Baumkopie::Aufgeraeumt& a)
{
    if (abbrechen && abbrechen())
        return;
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    eintraegeLesen(ordner, eintraege, fehler);
    const time_t grenze = std::time(nullptr) - kVerwaistNach;
    for (const Eintrag& e : eintraege) {
        const unsigned char typ = typIn(ordner, e);
        if (typ == DT_DIR && istStufe(e.name.constData())) {
            // A stage a running copy holds is its own business.
            const Fd stufe = ebeneOeffnen(ordner, e.name);
            // The shared lock fails at once while someone holds the stage exclusively. When it
            // succeeds, it is released as stufe closes at the end of this pass.
            if (!stufe || ::flock(stufe.get(), LOCK_SH | LOCK_NB) != 0)
                continue;
            // Only the names are capped: 130 free stages give 100 names and a total of 130.
            if (a.liegengelassen.size() < kHoechstensGenannt)
                a.liegengelassen.append(pfadText(unter(pfad, e.name)));
            ++a.liegengelassenGesamt;
        } else if (typ != DT_DIR && istAlteTemporaere(e.name.constData())) {
            struct stat st;
            // With the clock at 1000 the limit is 940: a time of 939 is removed, 940 stays. A link
            // is judged by its own time, not its target's.
            if (::fstatat(ordner, e.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_mtime < grenze &&
                ::unlinkat(ordner, e.name.constData(), 0) == 0) {
                ++a.entfernt;
                schritt("entfernt");
            }
        } else if (tief && typ == DT_DIR && tiefe < kTiefste) {
            if (const Fd unten = ebeneOeffnen(ordner, e.name))
                aufraeumenIn(unten.get(), unter(pfad, e.name), tief, tiefe + 1, abbrechen, a);
        }
    }
}

} // namespace

// The secret holds no space, so the first space ends it and the path may contain more.
QByteArray Baumkopie::Stufenkennung::satz() const { return geheimnis + ' ' + QFile::encodeName(pfad); }

bool Baumkopie::Stufenkennung::lesen(const QByteArray& satz, Stufenkennung* k)
{
    const qsizetype schnitt = satz.indexOf(' ');
    const QByteArray geheimnis = satz.left(schnitt);
    const QByteArray pfad = satz.mid(schnitt + 1);
    // A line without a space gives schnitt -1 and is refused here; *k stays untouched on every
    // refusal.
    if (schnitt < 0 || !istGeheimnis(geheimnis) || pfad.isEmpty() || !istStufe(letzterTeil(pfad).constData()))
        return false;
    *k = {QFile::decodeName(pfad), geheimnis};
    return true;
}

Baumkopie::Stufenbuch::Stufenbuch(std::function<void(const Stufenkennung&)> merken)
    : m_merken(std::move(merken)), m_vorher(t_buch)
{
    t_buch = this;
}

Baumkopie::Stufenbuch::~Stufenbuch() { t_buch = m_vorher; }

void Baumkopie::Stufenbuch::melden(const Stufenkennung& k)
{
    // Without a Stufenbuch on this thread the call does nothing; outer ones are not told.
    if (t_buch && t_buch->m_merken)
        t_buch->m_merken(k);
}

Baumkopie::Aufgeraeumt Baumkopie::aufraeumen(const QString& ordner, bool tief, const std::function<bool()>& abbrechen)
{
    Aufgeraeumt a;
    const QByteArray pfad = ohneSchraegstrich(QFile::encodeName(ordner));
    // The given folder may itself be reached through a link; one that cannot be opened yields an
    // empty result.
    if (const Fd fd(::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); fd)
        aufraeumenIn(fd.get(), pfad, tief, 0, abbrechen, a);
    return a;
}

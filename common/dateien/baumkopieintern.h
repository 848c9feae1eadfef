#pragma once
// Internal to the tree copy's sources: the layout of a stage, the reading of folders and
// the steps that the copying and the stage's own handling share.
#include "dateien/baumkopie.h"

#include <QByteArray>
#include <QString>
#include <ctime>
#include <vector>

namespace BaumkopieIntern {

// A stage: ".baumkopie-stufe-" and six letters or digits. Inside it "neu/" stands for the
// receiving folder, "ordner" lists the folders whose permissions and times are set once
// they are in place, and "plan" says that everything is on the disk and goes in place.
// While it goes in place, "alt/" keeps what stood at the places taken and "frei/" marks
// the places that were free (both at the places' paths); "zurueck", the plan renamed,
// says that the set goes back.
constexpr char kStufe[] = ".baumkopie-stufe-";
constexpr char kNeu[] = "/neu";
constexpr char kOrdnerListe[] = "/ordner";
constexpr char kPlan[] = "/plan";
constexpr char kAufbewahrt[] = "/alt";
constexpr char kFrei[] = "/frei";
constexpr char kZurueck[] = "/zurueck";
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

int stufeAnlegen(const QByteArray& ordner, QByteArray* pfad);
void stufeEntfernen(const QByteArray& stufe);
bool planSchreiben(const QByteArray& stufe, QString* grund);
void fehlschlagAnhaengen(Baumkopie::Ergebnis& e, const QByteArray& pfad, const QString& grund);
QByteArray ohneSchraegstrich(QByteArray pfad);

} // namespace BaumkopieIntern

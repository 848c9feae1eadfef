#pragma once
// The 17 buttons of the bar: what each one holds (its Tag: a folder, a web address, a
// program, "beenden" or nothing) and what a click on it does. The decision is a pure
// function of the button, its Tag and what exists on disk; carrying it out is separate.
// Leistenknoepfe holds the run's buttons, which both bar sizes show.
#include "leiste/leistenart.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace leistor {

struct Leistenzustand;

struct Knopf {
    QString tag;
    QString tipp; // the tooltip
};
// Indexed by button number 1 to 17; element 0 is unused.
using Knoepfe = std::array<Knopf, 18>;

namespace Knopfbelegung {
constexpr int Menue = 1;
constexpr int Explorer = 2;
constexpr int Internet = 3;
constexpr int ErsterProgrammknopf = 4;
constexpr int LetzterProgrammknopf = 16;
constexpr int Ende = 17;

// The maker's web page: the address Kassolo's about box shows, from the same setting.
QString herstellerAdresse();

// The buttons before any buttons.lbr exists: button 2 the home folder, button 3 the
// maker's page, on the large bar buttons 4 to 6 Kassolo, Rumbelo and Vernado of the
// program folder, button 17 the end.
Knoepfe eingebaut(Groesse groesse, const QString& progPfad, const QString& homePfad, const QString& webAdresse);

// "leer", "FREI" and an empty Tag mark a free button.
bool istFrei(const QString& tag);

// The web address a Tag of button 3 may open: http and https only, "https://" put before
// an address without its kind ("www.beispiel.de"). Empty when the Tag is no such address.
QString webAdresse(const QString& tag);

struct Klickziel {
    enum class Art { Nichts, Ordner, Adresse, Programm, Beenden };
    Art art = Art::Nichts;
    QString ziel; // the folder, the address or the program file
};

// What exists on disk, asked by the decision; tests put their own answers in.
struct Dateisicht {
    std::function<bool(const QString&)> istOrdner;
    std::function<bool(const QString&)> istDatei;
    static Dateisicht echt();
};

// What a click on the button does. Button 2 opens only an existing folder, button 3 only
// a web address, buttons 4 to 16 only an existing file named by its absolute path (a
// relative Tag counts as missing); what is missing does nothing, silently.
Klickziel klickziel(int knopf, const QString& tag, const Dateisicht& sicht = Dateisicht::echt());

// A file a program button can start: executable for its user and a program, that is an
// ELF executable (a position-independent one names a program interpreter, which a shared
// library such as the program folder's libzkton.so does not) or a script that names its
// interpreter ("#!"). A short or damaged file is none.
bool istProgramm(const QString& pfad);
// The programs of a folder (istProgramm), sorted by name in either case.
QStringList programme(const QString& ordner);

// Carries the decision out: the folder in the file manager, the address in the browser,
// the program started detached in the data folder. False with the message for the user
// when the program cannot be started.
bool ausfuehren(const Klickziel& ziel, const QString& datenPfad, QString* meldung = nullptr);
} // namespace Knopfbelegung

// The buttons of the run: one set that both bars show and the configuration changes,
// read from buttons.lbr at the start and written back with every change. Buttons 1 and
// 17, and all of them while no buttons.lbr exists, are the built-in ones of the bar's
// size. The picture names stay in the run's state; a button's picture changes here
// together with its Tag.
class Leistenknoepfe : public QObject
{
    Q_OBJECT
public:
    explicit Leistenknoepfe(Leistenzustand& zustand, QObject* parent = nullptr);

    // Reads buttons.lbr of the data folder and settles the built-in buttons; called once
    // the state knows its folders.
    void lesen();
    // The buttons as the bar of the size shows them; without a size the chosen size's.
    Knoepfe knoepfe(Groesse groesse) const;
    Knoepfe knoepfe() const;

    // Gives button 2 to 16 its Tag and tooltip and, when bild names a picture file, that
    // picture (buttons 1 and 17 are fixed: false). The buttons of the chosen size are written as buttons.lbr; with a
    // picture, icn.lbr and buttons.lbr are put in place as one set. On failure nothing changes, in memory or on disk,
    // and meldung says why; on success geaendert(knopf) follows.
    [[nodiscard]] bool setzen(int knopf, const Knopf& k, const QString& bild = {}, QString* meldung = nullptr);

signals:
    void geaendert(int knopf);

private:
    Leistenzustand& z;
    std::array<Knoepfe, 2> m_eingebaut{};
    // Buttons 2 to 16 as buttons.lbr holds them; none while there is no such file.
    std::optional<Knoepfe> m_datei;
};

} // namespace leistor

#pragma once
// Where Scribolo finds its address database at start-up. A path counts when the file
// opens as one of our databases with the tables Addressen, Briefkopf and Optionen, or
// when it is one that another program holds right now (it is ours, and free again once
// that program is done). A hand-over naming anything else, or a rule's file that fails,
// passes on to the next rule; why each existing file was refused is kept. Files of the
// separate address program's own (Jet) format are not ours and never count.
#include <QString>
#include <QStringList>

namespace scribolo {

namespace Adresssuche {

// The three tables every window of the letters relies on.
QStringList pflichtTabellen();

// True when the file opens with the three tables; otherwise a German *meldung says why,
// and *belegt tells whether another program holds the file right now.
bool brauchbar(const QString& pfad, QString* meldung = nullptr, bool* belegt = nullptr);

struct Fund {
    QString pfad;          // the database chosen; empty when none is
    QStringList abgelehnt; // why each existing file was refused, German, naming it
};

// Installed: the hand-over files of the letter folder ("PosmaroDB.txt", then
// "Datenbank.txt", which is deleted once read), then the fixed rules. The letter folder
// and the program folder end in "/".
Fund installiert(const QString& datenPfad, const QString& progPfad, const QString& home);

// Portable: the address program's file on the stick's root is copied into the program
// folder, then the program folder's candidates in their order.
Fund portabel(const QString& progPfad, const QString& laufwerkWurzel);

} // namespace Adresssuche

} // namespace scribolo

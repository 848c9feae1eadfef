#pragma once
// What the letter windows of one run work on: the folders the start found and the address
// database in use. The start's database stays in use until the letter form opens another;
// the serial letters and the labels then take that one. Folder values end in "/".
#include <QString>

namespace scribolo {

struct Briefablage {
    QString datenPfad;       // the letter folder: text blocks, templates, the body font
    QString progPfad;        // the program folder
    QString adressProgPfad;  // the separate address program's folder; empty on a portable start
    QString adressDatenbank; // full path of the address database
};

} // namespace scribolo

#include "jahr/module1.h"
#include "startwindow/frmverbrstart.h"

int main(int argc, char** argv)
{
    return Programm::ausfuehren(argc, argv, Module1::identitaet(), [] { (new frmVerbrStart)->show(); });
}

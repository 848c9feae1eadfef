#include "main/frmverbrstart.h"
#include "module1.h"

int main(int argc, char** argv)
{
    return Programm::ausfuehren(argc, argv, Module1::identitaet(), [] { (new frmVerbrStart)->show(); });
}

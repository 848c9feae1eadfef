#include "buch/global.h"
#include "mainwindow/frmmain.h"
#include "startwindow/frmsplash.h"

int main(int argc, char** argv)
{
    using namespace kassolo;
    return Programm::ausfuehren(argc, argv, Global::identitaet(), [] {
        // The main window is made when the first book is opened.
        (new frmSplash(frmMain::beiBedarf()))->show();
    });
}

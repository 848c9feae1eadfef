#pragma once
// A scratch world for a program of the suite: its own home folder, a program folder (the
// suite's, or the program's own folder below it) with files taken from the build's
// program folder, a drive table with that folder on a fixed or a removable drive and a USB
// stick behind it, scripted message boxes, recorded program starts and a recorded
// program end. Each program's tests derive their environment from it and reset the
// program's own state.
#include "oberflaeche/dialoge.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"
#include "testrahmen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

struct SuitenUmgebung {
    QString home; // with "/"
    QString prog; // the program's folder, with "/"
    int beendet = 0;
    QStringList gestartet;

    // unterordner: the program's folder below the suite's ("Vorazidurazurezezud/"), empty
    // for a program in the suite's folder itself; dateien: what the program finds beside
    // it, taken from the same place in the build; wurzel: a folder of the test's own
    // instead of a fresh one.
    SuitenUmgebung(const QString& unterordner, const QStringList& dateien, bool portabel = false,
                   const QString& wurzel = QString())
    {
        const QString w = wurzel.isEmpty() ? Testrahmen::neuerOrdner() : wurzel;
        home = w + QStringLiteral("/home/");
        const QString laufwerk = w + QStringLiteral("/programm/");
        prog = laufwerk + unterordner;
        QDir().mkpath(home);
        QDir().mkpath(prog);
        for (const QString& datei : dateien)
            QFile::copy(ausDemBuild(unterordner, datei), prog + datei);
        qputenv("HOME", home.toLocal8Bit());
        Plattform::setzeProgrammOrdner(prog);
        Plattform::setzeLaufwerksQuelle([laufwerk, portabel] {
            return QList<Plattform::Laufwerk>{
                {QStringLiteral("/"), Plattform::Fest, QStringLiteral("/dev/vda")},
                {laufwerk, portabel ? Plattform::Wechselbar : Plattform::Fest, QStringLiteral("/dev/sdb1")}};
        });
        Plattform::setzeLaufwerkInfoQuelle([](const QString&) {
            Plattform::LaufwerkInfo i;
            i.Gueltig = true;
            i.BusTyp = Plattform::BusTypUsb;
            i.Wechselbar = true;
            i.Hersteller = QStringLiteral("Muster ");
            i.Produkt = QStringLiteral("Stick");
            i.Revision = QStringLiteral("1.0");
            return i;
        });
        Plattform::setzeStartHook([this](const QString& pfad) {
            gestartet << pfad;
            return false;
        });
        // Programs started by their exact path are refused too: a test never starts one.
        Plattform::setzeAusfuehrenHook([](const QString&, const QString&) { return false; });
        Programm::beendenHook = [this] { ++beendet; };
        Dialoge::skriptStarten();
    }
    ~SuitenUmgebung()
    {
        Programm::beendenHook = nullptr;
        Dialoge::skriptBeenden();
        Plattform::setzeLaufwerksQuelle(nullptr);
        Plattform::setzeLaufwerkInfoQuelle(nullptr);
        Plattform::setzeStartHook(nullptr);
        Plattform::setzeAusfuehrenHook(nullptr);
        Plattform::setzeProgrammOrdner(QString());
    }
    SuitenUmgebung(const SuitenUmgebung&) = delete;
    SuitenUmgebung& operator=(const SuitenUmgebung&) = delete;

    // A file of the build's program folder.
    static QString ausDemBuild(const QString& unterordner, const QString& name)
    {
        return QStringLiteral(PROGRAMMORDNER_IM_BUILD "/") + unterordner + name;
    }
};

// Records what would be opened with the desktop's program while it lives.
struct Geoeffnet {
    QStringList pfade;
    Geoeffnet()
    {
        Plattform::setzeOeffnenHook([this](const QString& p) {
            pfade << p;
            return true;
        });
    }
    ~Geoeffnet() { Plattform::setzeOeffnenHook(nullptr); }
};

// Works the next modal window from inside its own event loop.
inline void imNaechstenDialog(std::function<void(QWidget*)> schritt)
{
    QTimer::singleShot(0, [schritt] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            imNaechstenDialog(schritt);
            return;
        }
        schritt(w);
    });
}

// Works the next modal window, which must be a T (any other is closed and the test
// fails), then closes it with the given step.
template <class T> void imDialogAls(std::function<void(T*)> schritt, std::function<void(T*)> schliessen)
{
    imNaechstenDialog([schritt, schliessen](QWidget* w) {
        auto* d = qobject_cast<T*>(w);
        if (!d) {
            w->close();
            QFAIL("Unerwartetes Fenster");
        }
        schritt(d);
        schliessen(d);
    });
}

// Types a text into the named field of a window, as a user would after clicking it.
inline void tippen(QWidget* fenster, const char* feld, const QString& text)
{
    auto* e = fenster->findChild<QLineEdit*>(QLatin1String(feld));
    e->setFocus();
    e->setText(text);
}

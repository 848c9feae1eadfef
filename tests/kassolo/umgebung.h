#pragma once
// A scratch world for Kassolo's start-up: its own home folder, a program folder with the
// generated template, a drive table, scripted message boxes and a recorded program end.
#include "barrierefrei.h"
#include "bildknopf.h"
#include "buch/global.h"
#include "dialoge.h"
#include "plattform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>

struct KassoloUmgebung {
    QString home;
    QString prog;
    int beendet = 0;

    explicit KassoloUmgebung(bool portabel = false, const QString& basis = QString())
    {
        const QString wurzel = basis.isEmpty() ? Testrahmen::neuerOrdner() : basis;
        home = wurzel + QStringLiteral("/home/");
        prog = wurzel + QStringLiteral("/programm/");
        QDir().mkpath(home);
        QDir().mkpath(prog);
        for (const char* datei : {"ksl80.zkx", "click.wav", "Kasse.wav", "trash.wav"})
            QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/") + QLatin1String(datei),
                        prog + QLatin1String(datei));
        qputenv("HOME", home.toLocal8Bit());
        Plattform::setzeProgrammOrdner(prog);
        const QString p = prog;
        Plattform::setzeLaufwerksQuelle([p, portabel] {
            return QList<Plattform::Laufwerk>{
                {QStringLiteral("/"), Plattform::Fest, QStringLiteral("/dev/vda")},
                {p, portabel ? Plattform::Wechselbar : Plattform::Fest, QStringLiteral("/dev/sdb1")}};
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
        Plattform::setzeStartHook([](const QString&) { return false; });
        Plattform::setzeAusfuehrenHook([](const QString&, const QString&) { return false; });
        Global::zuruecksetzen();
        Global::programmAnmelden();
        Global::gBeendenHook = [this] { ++beendet; };
        Dialoge::skriptStarten();
    }
    ~KassoloUmgebung()
    {
        Global::gBeendenHook = nullptr;
        Dialoge::skriptBeenden();
        Plattform::setzeLaufwerksQuelle(nullptr);
        Plattform::setzeLaufwerkInfoQuelle(nullptr);
        Plattform::setzeStartHook(nullptr);
        Plattform::setzeAusfuehrenHook(nullptr);
        Plattform::setzeProgrammOrdner(QString());
    }
    QString datenPfad() const { return home + QStringLiteral("ZK-Kassolo/"); }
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

// A whole text file as UTF-8; "" when it cannot be read.
inline QString dateiLesen(const QString& pfad)
{
    QFile d(pfad);
    return d.open(QIODevice::ReadOnly) ? QString::fromUtf8(d.readAll()) : QString();
}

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

// The captions of a window's shown buttons that their buttons cut in today's fonts. The
// style draws a caption inside the button's frame, beside its picture, or below it in a
// BildUeberTextKnopf.
inline QStringList abgeschnitteneBeschriftungen(const QWidget* fenster)
{
    QStringList l;
    for (const QPushButton* b : fenster->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        const int rand = 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        int breite = b->fontMetrics().horizontalAdvance(Barrierefrei::ohneKuerzel(b->text()));
        int hoehe = b->fontMetrics().height();
        if (!b->icon().isNull() && qobject_cast<const BildUeberTextKnopf*>(b)) {
            breite = std::max(breite, b->iconSize().width());
            hoehe += b->iconSize().height() + 2; // with the gap between them
        } else if (!b->icon().isNull()) {
            breite += b->iconSize().width() + 4; // the style's gap between picture and caption
            hoehe = std::max(hoehe, b->iconSize().height());
        }
        if (breite + rand > b->width() || hoehe + rand > b->height())
            l << b->text();
    }
    return l;
}

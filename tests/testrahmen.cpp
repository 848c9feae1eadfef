/*
 * Holds the two name-keyed registries, which static registration objects fill before main runs,
 * and the main that consumes them. A call with --helfer runs one registered helper and returns its
 * result as the exit code. Otherwise the registered test classes run one after another, or just
 * the one named on the command line, with the remaining arguments passed on to Qt Test.
 */
#include "testrahmen.h"

#include "anwendung/programm.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

std::map<std::string, Testrahmen::Fabrik>& Testrahmen::klassen()
{
    // A function-local static is built on first use, so registrations in other translation units
    // may run in whatever order.
    static std::map<std::string, Fabrik> k;
    return k;
}

std::map<std::string, Testrahmen::Helfer>& Testrahmen::helfer()
{
    static std::map<std::string, Helfer> h;
    return h;
}

QString Testrahmen::neuerOrdner()
{
    // Kept until the process ends; every test gets its own.
    static std::vector<std::unique_ptr<QTemporaryDir>> ordner;
    ordner.push_back(std::make_unique<QTemporaryDir>());
    return ordner.back()->path();
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Testlauf"));
    // As every program of the suite: Qt's own texts in German.
    Programm::qtTexteDeutsch();
    if (argc >= 3 && std::strcmp(argv[1], "--helfer") == 0) {
        auto it = Testrahmen::helfer().find(argv[2]);
        if (it == Testrahmen::helfer().end())
            return 2;
        QStringList args;
        for (int i = 3; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        return it->second(args);
    }
    std::string nur;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // Only the first argument naming a registered class selects it; a test function's name
        // goes on to Qt Test.
        if (nur.empty() && argv[i][0] != '-' && Testrahmen::klassen().count(argv[i]))
            nur = argv[i];
        else
            rest.push_back(argv[i]);
    }
    if (argc > 1 && nur.empty() && std::strcmp(argv[1], "--liste") == 0) {
        for (const auto& k : Testrahmen::klassen())
            std::cout << k.first << "\n";
        return 0;
    }
    int fehler = 0;
    for (const auto& k : Testrahmen::klassen()) {
        if (!nur.empty() && k.first != nur)
            continue;
        std::unique_ptr<QObject> objekt(k.second());
        fehler += QTest::qExec(objekt.get(), int(rest.size()), rest.data());
    }
    return fehler == 0 ? 0 : 1;
}

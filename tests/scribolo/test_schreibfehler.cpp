// The disk takes no more byte while the word processor saves: the letter saved with
// Ctrl+S (its own format, RTF), a text block, the letters' font, the group list and the
// file-type registration keep their old bytes, the user is told why in German, and
// nothing is left beside them.
#include "scriboloumgebung.h"

#include "dokument/global.h"
#include "grundwerte/fehlertext.h"
#include "gemeinsam/schreibfehler.h"
#include "letters/fonttext.h"
#include "letters/gruppenliste.h"
#include "letters/textbaustein.h"
#include "mainwindow/mimetyp.h"
#include "textformate/textformate.h"

#include <cerrno>
#include <functional>
#include <memory>

using namespace scribolo;

namespace {

using Schreiben = std::function<bool(QString* meldung)>;
struct Fall {
    const char* name;
    QStringList alteDateien; // below the folder, each with old bytes
    // What writes into the folder, made before the disk is full.
    std::function<Schreiben(const QString& ordner)> vorbereiten;
    bool mitGrund = true;
};

// The frame's save command on a document: the file's type decides the format.
Schreiben strgS(const QString& pfad)
{
    auto tx = std::make_shared<TextSteuerung>();
    tx->setSelText(QStringLiteral("Sehr geehrte Frau Müller,\r\nanbei der Brief."));
    return [tx, pfad](QString* meldung) {
        const int typ = Textformate::stromTyp(pfad);
        return tx->datei().Save(pfad, typ, false, meldung);
    };
}

const std::vector<Fall>& faelle()
{
    static const std::vector<Fall> alle{
        {"Strg+S eigenes Format",
         {QStringLiteral("Brief.txm")},
         [](const QString& o) { return strgS(o + QStringLiteral("Brief.txm")); }},
        {"Strg+S RTF",
         {QStringLiteral("Brief.rtf")},
         [](const QString& o) { return strgS(o + QStringLiteral("Brief.rtf")); }},
        {"Textbaustein",
         {QStringLiteral("bst1.lbr")},
         [](const QString& o) -> Schreiben {
             return [o](QString* m) {
                 Textbaustein b;
                 b.text = QStringLiteral("Mit freundlichen Grüßen");
                 b.titel = QStringLiteral("Gruß");
                 return b.schreiben(o + QStringLiteral("bst1.lbr"), m);
             };
         }},
        {"Schrift der Briefe",
         {FontText::Datei},
         [](const QString& o) -> Schreiben {
             return
                 [o](QString* m) { return FontText::schreiben(o, QStringLiteral("Arial"), QStringLiteral("12"), m); };
         }},
        // Written only when missing: none may stay half made.
        {"Gruppenliste",
         {},
         [](const QString& o) -> Schreiben {
             return [o](QString*) {
                 Gruppenliste::lesen(o);
                 return false;
             };
         },
         false},
        {"Dateityp",
         {QStringLiteral("mime/packages/scribolo-txm.xml"), QStringLiteral("applications/scribolo-txm.desktop")},
         [](const QString& o) -> Schreiben {
             return [o](QString* m) { return Dateityp::registrieren(o, QStringLiteral("/opt/Scribolo"), m); };
         }},
    };
    return alle;
}

} // namespace

class ScriboloSchreibfehlerTest : public QObject
{
    Q_OBJECT
private slots:
    void datentraegerVoll_data()
    {
        QTest::addColumn<int>("nr");
        for (int i = 0; i < int(faelle().size()); ++i)
            QTest::newRow(faelle()[std::size_t(i)].name) << i;
    }
    void datentraegerVoll()
    {
        QFETCH(int, nr);
        const Fall& f = faelle()[std::size_t(nr)];
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        Global::gDatenPfad = ordner;
        for (const QString& d : f.alteDateien)
            dateiSchreiben(ordner + d, "alter Inhalt von " + d.toUtf8());
        const auto vorher = baumInhalt(ordner);
        const Schreiben schreiben = f.vorbereiten(ordner);
        QString meldung;
        bool ok = true;
        {
            const Schreibgrenze grenze(0);
            ok = schreiben(&meldung);
        }
        Global::gDatenPfad.clear();
        QVERIFY(!ok);
        if (f.mitGrund)
            QVERIFY2(meldung.contains(Fehlertext::system(EFBIG)), qPrintable(meldung));
        QCOMPARE(baumInhalt(ordner), vorher);
    }
};

TESTKLASSE(ScriboloSchreibfehlerTest)
#include "test_schreibfehler.moc"

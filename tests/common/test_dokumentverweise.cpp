// What a document from outside names (a style file, a font, a picture by path or URL)
// never leads a save or an opening to a file or an address it has no business with.
#include "gemeinsam/dateien.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textfixture.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace TextFixture;

namespace {

// A document read from RTF that names its style file and asks for it to be written.
void ausRtf(Textdokument& dok, const QString& stilDatei)
{
    QString meldung;
    const QByteArray rtf = "{\\rtf1\\ansi{\\*\\zkhtml 3 " +
                           QString(stilDatei).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).toUtf8() +
                           "}{\\fonttbl{\\f0 Arial;}}\\f0 Brieftext\\par}";
    GELINGT(Textformate::ausSpeicher(dok, rtf, Textformate::Rtf, &meldung));
}

// An HTTP server on the loopback at a free port, in a thread of its own (a conversion
// waits for its program without an event loop): it counts the connections and answers
// each with a small picture, up to a bounded number of them.
class Testserver
{
public:
    Testserver()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t laenge = sizeof(adresse);
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)) != 0 ||
            ::listen(m_socket, 8) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&adresse), &laenge) != 0)
            return;
        m_port = ntohs(adresse.sin_port);
        m_faden = std::thread([this] {
            const QByteArray bild = pngBild(8, 8, Qt::red);
            const QByteArray antwort =
                "HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(bild.size()) +
                "\r\n\r\n" + bild;
            for (int n = 0; !m_ende && n < 50;) {
                pollfd warten{m_socket, POLLIN, 0};
                if (::poll(&warten, 1, 50) <= 0)
                    continue;
                const int verbindung = ::accept(m_socket, nullptr, nullptr);
                if (verbindung < 0)
                    continue;
                ++n;
                ++m_anfragen;
                pollfd lesen{verbindung, POLLIN, 0};
                char puffer[4096];
                if (::poll(&lesen, 1, 2000) > 0 && ::recv(verbindung, puffer, sizeof(puffer), 0) > 0)
                    ::send(verbindung, antwort.constData(), size_t(antwort.size()), MSG_NOSIGNAL);
                ::close(verbindung);
            }
        });
    }
    ~Testserver()
    {
        m_ende = true;
        if (m_faden.joinable())
            m_faden.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    quint16 port() const { return m_port; }
    int anfragen() const { return m_anfragen; }
    void zuruecksetzen() { m_anfragen = 0; }

private:
    int m_socket = -1;
    std::thread m_faden;
    std::atomic<bool> m_ende{false};
    std::atomic<int> m_anfragen{0};
    quint16 m_port = 0;
};

// A Word document made by the converter from a flat ODF text whose one picture is linked
// (not embedded) to `verweis`; empty when the converter fails.
QByteArray docMitVerknuepftemBild(const QString& ordner, const QString& verweis, const QString& ziel = "doc")
{
    const QString fodt = ordner + QStringLiteral("/vorlage.fodt");
    dateiSchreiben(fodt,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                   "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                   "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                   "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                   "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.2\" "
                   "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body><office:text>"
                   "<text:p>Vorher <draw:frame draw:name=\"b\" text:anchor-type=\"as-char\" svg:width=\"2cm\" "
                   "svg:height=\"1cm\"><draw:image xlink:href=\"" +
                       verweis.toHtmlEscaped().toUtf8() +
                       "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame> "
                       "Nachher</text:p></office:text></office:body></office:document>\n");
    QTemporaryDir profil;
    // In a home of its own, as the suite runs it: the user's holds nothing for the test.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("HOME"), profil.path());
    umgebung.remove(QStringLiteral("XDG_CONFIG_HOME"));
    umgebung.remove(QStringLiteral("XDG_DATA_HOME"));
    umgebung.remove(QStringLiteral("XDG_CACHE_HOME"));
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
            {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil.path()).toString(),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), ziel,
             QStringLiteral("--outdir"), ordner, fodt});
    if (!p.waitForFinished(Textformate::UmwandlungHoechstensMs))
        p.kill();
    return dateiInhalt(ordner + QStringLiteral("/vorlage.") + ziel);
}

// The user's own pictures an SVG names: one by absolute path, one by a name relative to
// the folder the program runs in.
const QColor kAusweis(12, 34, 56);
const QColor kGesicht(65, 43, 21);

QByteArray svgMitFremdenBildern(const QString& absolut)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"16\" height=\"8\"><image x=\"0\" y=\"0\" width=\"8\" height=\"8\" xlink:href=\"" +
           absolut.toUtf8() + "\"/><image x=\"8\" y=\"0\" width=\"8\" height=\"8\" xlink:href=\".face\"/></svg>";
}

bool zeigtFremdes(const QImage& bild)
{
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) == kAusweis || bild.pixelColor(x, y) == kGesicht)
                return true;
    return false;
}

// Every picture a saved RTF or HTML file carries, decoded as any reader would (in the
// format it finds, an SVG's files loaded): whether one shows the user's pictures.
bool gespeichertZeigtFremdes(const QByteArray& datei)
{
    static const QRegularExpression rtfBild(QStringLiteral("\\\\pict[^\\n]*\\n([0-9a-fA-F\\n]*)\\}"));
    static const QRegularExpression htmlBild(QStringLiteral("data:[^;,\"]*;base64,([A-Za-z0-9+/=]+)"));
    const QString text = QString::fromLatin1(datei);
    for (auto it = rtfBild.globalMatch(text); it.hasNext();)
        if (zeigtFremdes(QImage::fromData(QByteArray::fromHex(it.next().captured(1).toLatin1()))))
            return true;
    for (auto it = htmlBild.globalMatch(text); it.hasNext();)
        if (zeigtFremdes(QImage::fromData(QByteArray::fromBase64(it.next().captured(1).toLatin1()))))
            return true;
    return false;
}

} // namespace

class DokumentVerweiseTest : public QObject
{
    Q_OBJECT
private slots:
    // The style sheet of a save as HTML lies beside the HTML under a plain name, whatever
    // the document names: a folder part is cut off, a name with nothing usable left (or
    // the HTML's own) becomes "<name of the HTML>.css". The HTML links it by that name.
    void stilDateiNebenDemHtml_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("hinauf") << "../.ssh/authorized_keys"
                                << "authorized_keys";
        QTest::newRow("absolut") << "%1/fremd/haushalt.zkh"
                                 << "haushalt.zkh";
        QTest::newRow("Windows-Pfad") << "..\\..\\start.css"
                                      << "start.css";
        QTest::newRow("nur hinauf") << "../.."
                                    << "brief.css";
        QTest::newRow("Ordner") << "stile/"
                                << "brief.css";
        QTest::newRow("das HTML selbst") << "brief.htm"
                                         << "brief.css";
        QTest::newRow("schlicht") << "eigen.css"
                                  << "eigen.css";
    }
    void stilDateiNebenDemHtml()
    {
        QFETCH(QString, name);
        QFETCH(QString, erwartet);
        const QString basis = Testrahmen::neuerOrdner();
        const QString ordner = basis + QStringLiteral("/briefe");
        QVERIFY(QDir().mkpath(ordner));
        QVERIFY(QDir().mkpath(basis + QStringLiteral("/fremd")));
        if (name.contains(QLatin1String("%1")))
            name = name.arg(basis);
        // From a received RTF letter, and kept through the suite's own format.
        Textdokument ausBrief;
        ausRtf(ausBrief, name);
        QCOMPARE(ausBrief.stilDatei(), name);
        Textdokument eigen;
        QString meldung;
        QVERIFY(Textformate::ausSpeicher(eigen, Textformate::inSpeicher(ausBrief, Textformate::Eigenes),
                                         Textformate::Eigenes, &meldung));
        for (Textdokument* dok : {&ausBrief, &eigen}) {
            const QString html = ordner + QStringLiteral("/brief.htm");
            QCOMPARE(Textformate::stilDateiPfad(*dok, html), ordner + QLatin1Char('/') + erwartet);
            QVERIFY2(Textformate::speichern(*dok, html, Textformate::Html, &meldung), qPrintable(meldung));
            QVERIFY(dateiInhalt(ordner + QLatin1Char('/') + erwartet).startsWith("@page"));
            QVERIFY(dateiInhalt(html).contains("href=\"" + erwartet.toUtf8() + "\""));
            QVERIFY(TextInhalt::klartext(dok->koerper()).contains(QStringLiteral("Brieftext")));
            // Nothing outside the HTML's folder.
            QCOMPARE(QDir(basis).entryList(QDir::Files | QDir::Hidden), QStringList());
            QCOMPARE(QDir(basis + QStringLiteral("/fremd")).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }

    // A file of the style sheet's name that holds something else is not replaced without
    // a question: the save is refused with a message naming it, and writes nothing. Once
    // the caller wrote the style sheet (the user agreed), the save goes ahead, and so does
    // the next one, which finds its own style sheet. Option 2 keeps the file.
    void vorhandeneStilDateiNurNachRueckfrage()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        const QString html = ordner + QStringLiteral("/brief.htm");
        const QString haushalt = ordner + QStringLiteral("/haushalt.zkh");
        dateiSchreiben(haushalt, "Buchungen");
        Textdokument dok;
        ausRtf(dok, QStringLiteral("../haushalt.zkh"));
        QCOMPARE(Textformate::stilDateiErsetzt(dok, html), haushalt);
        QString meldung;
        QVERIFY(!Textformate::speichern(dok, html, Textformate::Html, &meldung));
        QVERIFY2(meldung.contains(haushalt) && meldung.contains(QStringLiteral("nicht gespeichert")),
                 qPrintable(meldung));
        QCOMPARE(dateiInhalt(haushalt), QByteArray("Buchungen"));
        QVERIFY(!QFileInfo::exists(html));

        dok.setzeHtmlStil(2);
        QCOMPARE(Textformate::stilDateiErsetzt(dok, html), QString());
        QVERIFY2(Textformate::speichern(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        QCOMPARE(dateiInhalt(haushalt), QByteArray("Buchungen"));

        dok.setzeHtmlStil(3);
        QVERIFY(Textformate::stilDateiSchreiben(dok, html, &meldung));
        QCOMPARE(Textformate::stilDateiErsetzt(dok, html), QString());
        QVERIFY2(Textformate::speichern(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        QVERIFY2(Textformate::speichern(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        QVERIFY(dateiInhalt(haushalt).startsWith("@page"));
    }

    // A symbolic link at the style sheet's place (an unpacked archive keeps links), to a
    // file outside or pointing nowhere, is never written through: where the save would
    // write the style sheet (option 3; option 2 where nothing is there yet), the save is
    // refused before it writes either file, with a message naming the link, and the
    // link, the file it names and the folder stay as they were. Option 2 keeps a link to
    // a file like the file. A link at the HTML's place is refused before the style sheet
    // is written.
    void stilDateiVerknuepfung_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("insLeere");
        QTest::addColumn<bool>("htmlVerknuepft");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("Option 3, auf eine Datei") << 3 << false << false << false;
        QTest::newRow("Option 3, ins Leere") << 3 << true << false << false;
        QTest::newRow("Option 2, ins Leere") << 2 << true << false << false;
        QTest::newRow("Option 2, auf eine Datei") << 2 << false << false << true;
        QTest::newRow("HTML verknüpft") << 3 << true << true << false;
    }
    void stilDateiVerknuepfung()
    {
        QFETCH(int, option);
        QFETCH(bool, insLeere);
        QFETCH(bool, htmlVerknuepft);
        QFETCH(bool, gespeichert);
        const QString basis = Testrahmen::neuerOrdner();
        const QString ordner = basis + QStringLiteral("/briefe");
        const QString aussen = basis + QStringLiteral("/home");
        const QString bashrc = aussen + QStringLiteral("/.bashrc");
        dateiSchreiben(bashrc, "alias ls='ls --color'\n");
        QVERIFY(QDir().mkpath(ordner));
        const QString ziel = insLeere ? aussen + QStringLiteral("/neu.css") : bashrc;
        const QString stil = ordner + QStringLiteral("/rechnung.css");
        const QString html = ordner + QStringLiteral("/rechnung.htm");
        QVERIFY(QFile::link(ziel, stil));
        if (htmlVerknuepft)
            QVERIFY(QFile::link(aussen + QStringLiteral("/neu.htm"), html));
        const auto vorher = baumInhalt(basis);
        Textdokument dok;
        ausRtf(dok, QStringLiteral("rechnung.css"));
        dok.setzeHtmlStil(option);
        QCOMPARE(Textformate::stilDateiErsetzt(dok, html), QString());
        QString meldung;
        QCOMPARE(Textformate::stilOrtPruefen(dok, html, &meldung), gespeichert);
        QCOMPARE(Textformate::speichern(dok, html, Textformate::Html, &meldung), gespeichert);
        QCOMPARE(QFileInfo(stil).symLinkTarget(), ziel);
        QCOMPARE(dateiInhalt(bashrc), QByteArray("alias ls='ls --color'\n"));
        QCOMPARE(dateienIn(aussen), QStringList());
        if (gespeichert) {
            QVERIFY(dateiInhalt(html).contains("href=\"rechnung.css\""));
            return;
        }
        const QString name =
            htmlVerknuepft ? QStringLiteral("\u201Erechnung.htm\u201C") : QStringLiteral("\u201Erechnung.css\u201C");
        QVERIFY2(meldung.contains(name) && meldung.contains(QStringLiteral("Verknüpfung")), qPrintable(meldung));
        QCOMPARE(baumInhalt(basis), vorher);
        QVERIFY(!Textformate::stilDateiSchreiben(dok, html, &meldung));
        QVERIFY2(meldung.contains(name), qPrintable(meldung));
        QCOMPARE(baumInhalt(basis), vorher);
    }

    // A font name is written as a CSS string in the style sheet and in the inline styles:
    // no quote, line break or "</style>" of it ends the string, the declaration or the
    // style element, and the style sheet reads it back as it was.
    void schriftnamenMaskiert()
    {
        const QString boese = QStringLiteral("X\"; }\nssh-rsa AAAA '\\ </style><script>alert(1)</script>");
        Textdokument dok;
        Textdokument::Stil stil;
        stil.name = QStringLiteral("Standard");
        stil.zeichen.setFontFamilies({boese});
        dok.setzeStil(stil);
        QTextCursor c(dok.koerper());
        QTextCharFormat f;
        f.setFontFamilies({boese});
        c.insertText(QStringLiteral("Text"), f);
        dok.setzeHtmlStil(1);

        const QByteArray css = Textformate::cssSchreiben(dok);
        QVERIFY2(!css.contains("\nssh-rsa") && !css.contains("</style>") && !css.contains("<script"), css.constData());
        Textdokument gelesen;
        QString meldung;
        QVERIFY(Textformate::ausSpeicher(gelesen, css, Textformate::Css, &meldung));
        QCOMPARE(gelesen.stile().size(), 1);
        QCOMPARE(TextInhalt::schriftFamilie(gelesen.stile().first().zeichen), boese);

        const QString html = QString::fromUtf8(Textformate::inSpeicher(dok, Textformate::Html));
        QVERIFY(!html.contains(QLatin1String("<script")));
        QVERIFY(html.contains(QStringLiteral("<style type=\"text/css\">\n") + QString::fromUtf8(css) +
                              QStringLiteral("</style>")));
        // Every font family in an inline style is one CSS string that ends where the
        // declaration ends.
        static const QRegularExpression familie(QStringLiteral("font-family:([^;]*);"));
        int gefunden = 0;
        for (auto it = familie.globalMatch(html.mid(html.indexOf(QLatin1String("<body")))); it.hasNext();) {
            QString wert = it.next().captured(1);
            wert.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&#39;"), "'");
            if (!wert.contains(QLatin1String("ssh-rsa")))
                continue;
            ++gefunden;
            const QChar zeichen = wert.at(0);
            QVERIFY2(zeichen == QLatin1Char('\'') || zeichen == QLatin1Char('"'), qPrintable(wert));
            QVERIFY2(wert.indexOf(zeichen, 1) == wert.size() - 1, qPrintable(wert));
            QVERIFY2(!wert.contains(QLatin1Char('\n')), qPrintable(wert));
        }
        QVERIFY(gefunden >= 1);
    }

    // An HTML file gives the document pictures of data: URLs and pictures beside it (in
    // its folder or below), named relative to it; nothing by absolute path, file: URL or
    // a name leading out of its folder, nor from the folder the program runs in.
    void htmlBilderNurDaneben_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<bool>("genommen");
        QTest::newRow("daneben") << "bild.png" << true;
        QTest::newRow("darunter") << "bilder/bild.png" << true;
        QTest::newRow("data") << QString::fromLatin1("data:image/png;base64," + pngBild(4, 4, Qt::green).toBase64())
                              << true;
        QTest::newRow("absolut") << "%1/aussen.png" << false;
        QTest::newRow("file-URL") << "file://%1/aussen.png" << false;
        QTest::newRow("hinaus") << "../aussen.png" << false;
        QTest::newRow("hinaus und zurück") << "bilder/../../aussen.png" << false;
        QTest::newRow("Verknüpfung hinaus") << "verweis.png" << false;
        QTest::newRow("nur im Arbeitsordner") << "arbeit.png" << false;
        QTest::newRow("Gerät") << "/dev/zero" << false;
    }
    void htmlBilderNurDaneben()
    {
        QFETCH(QString, quelle);
        QFETCH(bool, genommen);
        const QString basis = Testrahmen::neuerOrdner();
        const QString ordner = basis + QStringLiteral("/post");
        QVERIFY(QDir().mkpath(ordner + QStringLiteral("/bilder")));
        QVERIFY(QDir().mkpath(basis + QStringLiteral("/arbeit")));
        bildDatei(ordner, QStringLiteral("bild.png"), Qt::red);
        bildDatei(ordner + QStringLiteral("/bilder"), QStringLiteral("bild.png"), Qt::red);
        bildDatei(basis, QStringLiteral("aussen.png"), Qt::blue);
        bildDatei(basis + QStringLiteral("/arbeit"), QStringLiteral("arbeit.png"), Qt::blue);
        QVERIFY(QFile::link(basis + QStringLiteral("/aussen.png"), ordner + QStringLiteral("/verweis.png")));
        const QString html = ordner + QStringLiteral("/brief.html");
        dateiSchreiben(html, QStringLiteral("<html><body><p>Vorher <img src=\"%1\"> Nachher</p></body></html>")
                                 .arg(quelle.contains(QLatin1String("%1")) ? quelle.arg(basis) : quelle)
                                 .toUtf8());
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(basis + QStringLiteral("/arbeit"));
        Textdokument dok;
        QString meldung;
        const bool ok = Textformate::laden(dok, html, Textformate::Html, &meldung);
        QDir::setCurrent(vorher);
        QVERIFY2(ok, qPrintable(meldung));
        QVERIFY(TextInhalt::klartext(dok.koerper()).contains(QStringLiteral("Nachher")));
        QCOMPARE(dok.bildNamen().size(), genommen ? 1 : 0);
        for (const QString& name : dok.bildNamen())
            QVERIFY(dok.bild(name)->bild.pixelColor(0, 0) != QColor(Qt::blue));
    }

    // A picture is decoded only in the raster format its source names (RTF: PNG or JPEG by
    // its blip; HTML and our own documents: PNG, JPEG, GIF or BMP as the bytes show), so an
    // SVG that names the user's own pictures brings none of them into the letter nor into
    // its saves as RTF and HTML. The text around it is read as ever.
    void svgBringtKeineFremdenBilder_data()
    {
        QTest::addColumn<QString>("name");      // of the document; a picture "bild.svg" beside it
        QTest::addColumn<QByteArray>("inhalt"); // %HEX%, %B64%, %PCT%, %LEN% and %BIN%: the SVG
        QTest::newRow("RTF pngblip") << "brief.rtf"
                                     << QByteArray("{\\rtf1\\ansi Vorher {\\pict\\pngblip\\picw16\\pich8 %HEX%} "
                                                   "Nachher\\par}");
        QTest::newRow("RTF jpegblip binär")
            << "brief.rtf" << QByteArray("{\\rtf1\\ansi Vorher {\\pict\\jpegblip\\bin%LEN% %BIN%} Nachher\\par}");
        QTest::newRow("RTF ohne Bildart")
            << "brief.rtf" << QByteArray("{\\rtf1\\ansi Vorher {\\pict %HEX%} Nachher\\par}");
        QTest::newRow("RTF Form") << "brief.rtf"
                                  << QByteArray("{\\rtf1\\ansi Vorher {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv "
                                                "{\\pict\\pngblip %HEX%}}}}} Nachher\\par}");
        QTest::newRow("HTML data svg") << "brief.html"
                                       << QByteArray(
                                              "<html><body><p>Vorher <img src=\"data:image/svg+xml;base64,%B64%\"> "
                                              "Nachher</p></body></html>");
        QTest::newRow("HTML data als png")
            << "brief.html"
            << QByteArray("<html><body><p>Vorher <img src=\"data:image/png;base64,%B64%\"> "
                          "Nachher</p></body></html>");
        QTest::newRow("HTML data ohne base64")
            << "brief.html"
            << QByteArray("<html><body><p>Vorher <img src='data:image/svg+xml,%PCT%'> Nachher</p></body></html>");
        QTest::newRow("HTML daneben") << "brief.html"
                                      << QByteArray(
                                             "<html><body><p>Vorher <img src=\"bild.svg\"> Nachher</p></body></html>");
        QTest::newRow("HTML daneben als png")
            << "brief.html" << QByteArray("<html><body><p>Vorher <img src=\"bild.png\"> Nachher</p></body></html>");
        QTest::newRow("eigenes Dokument") << "brief.txm" << QByteArray();
    }
    void svgBringtKeineFremdenBilder()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        const QString basis = Testrahmen::neuerOrdner();
        const QString arbeit = basis + QStringLiteral("/arbeit");
        const QString post = basis + QStringLiteral("/post");
        QVERIFY(QDir().mkpath(arbeit) && QDir().mkpath(post));
        const QString ausweis = basis + QStringLiteral("/ausweis.png");
        dateiSchreiben(ausweis, pngBild(8, 8, kAusweis));
        dateiSchreiben(arbeit + QStringLiteral("/.face"), pngBild(8, 8, kGesicht));
        const QByteArray svg = svgMitFremdenBildern(ausweis);
        dateiSchreiben(post + QStringLiteral("/bild.svg"), svg);
        dateiSchreiben(post + QStringLiteral("/bild.png"), svg);
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(arbeit);
        // Where Qt reads SVG, the fixture does show the user's pictures.
        if (QImageReader::supportedImageFormats().contains("svg"))
            QVERIFY(zeigtFremdes(QImage::fromData(svg)));

        const int typ = Textformate::stromTyp(name);
        if (inhalt.isEmpty()) {
            // Our own document, as a writer would make it with the SVG's bytes as a picture.
            Textdokument quelle;
            quelle.bildSetzen(QStringLiteral("bild-1"), svg);
            QTextCursor c(quelle.koerper());
            c.insertText(QStringLiteral("Vorher "));
            QTextImageFormat f;
            f.setName(QStringLiteral("bild-1"));
            f.setWidth(16);
            f.setHeight(8);
            c.insertImage(f);
            c.insertText(QStringLiteral(" Nachher"));
            inhalt = Textformate::inSpeicher(quelle, typ);
        }
        inhalt.replace("%HEX%", svg.toHex())
            .replace("%B64%", svg.toBase64())
            .replace("%PCT%", QUrl::toPercentEncoding(QString::fromUtf8(svg)))
            .replace("%LEN%", QByteArray::number(svg.size()))
            .replace("%BIN%", svg);
        const QString pfad = post + QLatin1Char('/') + name;
        dateiSchreiben(pfad, inhalt);

        Textdokument dok;
        QString meldung;
        const bool ok = Textformate::laden(dok, pfad, typ, &meldung);
        const QByteArray rtf = Textformate::inSpeicher(dok, Textformate::Rtf);
        const QByteArray html = Textformate::inSpeicher(dok, Textformate::Html);
        QDir::setCurrent(vorher);
        QVERIFY2(ok, qPrintable(meldung));
        QVERIFY(TextInhalt::klartext(dok.koerper()).contains(QStringLiteral("Nachher")));
        for (const QString& bild : dok.bildNamen())
            QVERIFY2(!zeigtFremdes(dok.bild(bild)->bild), qPrintable(bild));
        QDir::setCurrent(arbeit);
        const bool rtfFremd = gespeichertZeigtFremdes(rtf);
        const bool htmlFremd = gespeichertZeigtFremdes(html);
        QDir::setCurrent(vorher);
        QVERIFY(!rtfFremd);
        QVERIFY(!htmlFremd);
    }

    // A Word document that links pictures (not embedding them) opens with its text and
    // without them: the converter fetches no URL (the test server hears nothing) and
    // takes in no local file.
    void wordVerknuepfungenNichtAufgeloest()
    {
        if (!Textformate::docMoeglich())
            QSKIP("Ohne LibreOffice");
        const QString ordner = Testrahmen::neuerOrdner();
        const QByteArray eigenesBild = pngBild(7, 5, QColor(12, 34, 56));
        dateiSchreiben(ordner + QStringLiteral("/ausweis.png"), eigenesBild);
        Testserver server;
        QVERIFY(server.port() != 0);
        const QStringList verweise = {QUrl::fromLocalFile(ordner + QStringLiteral("/ausweis.png")).toString(),
                                      QStringLiteral("http://127.0.0.1:%1/zaehler.png").arg(server.port())};
        for (const QString& verweis : verweise) {
            const QByteArray doc = docMitVerknuepftemBild(ordner, verweis);
            QVERIFY2(doc.startsWith("\xD0\xCF\x11\xE0"), qPrintable(verweis));
            // The picture is linked, not in the file.
            QVERIFY(doc.contains(verweis.toUtf8()));
            QVERIFY(!doc.contains(eigenesBild.mid(16, 16)));
            server.zuruecksetzen();
            Textdokument dok;
            QString meldung;
            QVERIFY2(Textformate::ausSpeicher(dok, doc, Textformate::Doc, &meldung), qPrintable(meldung));
            QVERIFY(TextInhalt::klartext(dok.koerper()).contains(QStringLiteral("Nachher")));
            QCOMPARE(server.anfragen(), 0);
            QCOMPARE(dok.bildNamen(), QStringList());
            QVERIFY(!Textformate::inSpeicher(dok, Textformate::Rtf).contains(eigenesBild.mid(16, 16).toHex()));
        }
    }

    // A newer Word document (a ZIP) is read through the converter; another ZIP offered as
    // a Word document is refused before the converter sees it.
    void docxGelesenAndereZipAbgewiesen()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        // An office text that is no Word document, as a ZIP.
        const QByteArray odt = Textformate::docMoeglich()
                                   ? docMitVerknuepftemBild(ordner, QStringLiteral("bild.png"), QStringLiteral("odt"))
                                   : QByteArray("PK\x03\x04", 4) + QByteArray(100, '\0');
        Textdokument dok;
        QString meldung;
        QVERIFY(!Textformate::ausSpeicher(dok, odt, Textformate::Doc, &meldung));
        QVERIFY2(meldung.contains(QStringLiteral("kein Word-Dokument")), qPrintable(meldung));
        if (!Textformate::docMoeglich())
            QSKIP("Ohne LibreOffice nur die Abweisung geprüft");
        const QByteArray docx = docMitVerknuepftemBild(ordner, QStringLiteral("bild.png"), QStringLiteral("docx"));
        QVERIFY(docx.startsWith("PK\x03\x04"));
        QVERIFY2(Textformate::ausSpeicher(dok, docx, Textformate::Doc, &meldung), qPrintable(meldung));
        QVERIFY(TextInhalt::klartext(dok.koerper()).contains(QStringLiteral("Nachher")));
    }
};

TESTKLASSE(DokumentVerweiseTest)
#include "test_dokumentverweise.moc"

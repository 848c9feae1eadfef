// Reading HTML into a document (declared in textformate.h): in the code page the file
// declares, its page rule, through a part that takes pictures only from data: URLs and
// from files beside it, and its tables held to the bounds.
#include "textformate/textformate.h"

#include "textformate/htmltabellen.h"
#include "textformate/htmlzeichensatz.h"
#include "textformate/textcss.h"
#include "textmodell/rasterbild.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// Qt's reader gives the anchor names before a text to its first character only, where
// its writer writes them once before a run of characters that all carry them: a second
// save would part the run. Names read for a longer run (elements within each other with
// names) stay on its first character, once each, and a character named as the one before
// it is named no more.
void ankerWieGelesen(QTextDocument* doc)
{
    QList<QPair<QPair<int, int>, QTextCharFormat>> neu;
    const auto ohneNamen = [](QTextCharFormat f) {
        f.clearProperty(QTextFormat::AnchorName);
        if (f.anchorHref().isEmpty())
            f.clearProperty(QTextFormat::IsAnchor);
        return f;
    };
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QStringList vorige;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            QStringList namen = f.anchorNames();
            namen.removeDuplicates();
            if (namen.isEmpty() || frag.length() < 1) {
                vorige.clear();
                continue;
            }
            const int pos = frag.position();
            if (namen == vorige) {
                neu.append({{pos, frag.length()}, ohneNamen(f)});
                vorige.clear();
                continue;
            }
            if (namen != f.anchorNames()) {
                QTextCharFormat erster = f;
                erster.setAnchorNames(namen);
                neu.append({{pos, 1}, erster});
            }
            if (frag.length() > 1)
                neu.append({{pos + 1, frag.length() - 1}, ohneNamen(f)});
            vorige = frag.length() > 1 ? QStringList() : namen;
        }
    }
    for (const auto& n : neu) {
        QTextCursor c(doc);
        c.setPosition(n.first.first);
        c.setPosition(n.first.first + n.first.second, QTextCursor::KeepAnchor);
        c.setCharFormat(n.second);
    }
}

// section the body begins with, where a rule gives that section's class a page (as word
// processors export theirs: "@page WordSection1 {...}" with "div.WordSection1
// {page:WordSection1}" and the body in <div class=WordSection1>). Qt keeps no class of
// an element, so the section is the first class in the body that a rule gives a page.
bool htmlSeiteLesen(const QString& html, Textdokument::Seite* s)
{
    bool gelesen = TextCss::seitenRegelLesen(html, s);
    static const QRegularExpression benannt(QStringLiteral("@page\\s+[A-Za-z_-][A-Za-z0-9_-]*\\s*\\{"));
    if (!html.contains(benannt))
        return gelesen;
    static const QRegularExpression regel(
        QStringLiteral("\\.([A-Za-z_-][A-Za-z0-9_-]*)\\s*\\{(?:[^}]*?[;\\s])?page\\s*:\\s*([A-Za-z_-][A-Za-z0-9_-]*)"));
    QHash<QString, QString> seiten; // class -> page name
    for (auto it = regel.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        seiten.insert(m.captured(1), m.captured(2));
    }
    static const QRegularExpression koerper(QStringLiteral("<body[\\s>]"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype anfang = html.indexOf(koerper);
    if (seiten.isEmpty() || anfang < 0)
        return gelesen;
    static const QRegularExpression klasse(QStringLiteral("\\sclass\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto it = klasse.globalMatch(html, anfang); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString klassen = m.captured(1) + m.captured(2) + m.captured(3);
        for (const QString& k : klassen.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = seiten.value(k);
            if (!name.isEmpty())
                return TextCss::seitenRegelLesen(html, s, name) || gelesen;
        }
    }
    return gelesen;
}

// ---- what an HTML file names ----

// The largest picture file an HTML file may take in beside it.
constexpr qint64 kBildDateiHoechstens = 64 * 1024 * 1024;

// The part an HTML file is read into. Qt's own loader would take any local file the text
// names: by absolute path, as a file: URL, a device even, and a relative name from the
// folder the program was started in. Here a resource comes from a data: URL, or from a
// regular file beside the HTML file (its name resolved against that folder, never leading
// out of it, of a bounded size); nothing else is read. Read, the part loads nothing more.
class HtmlTeil : public QTextDocument
{
public:
    explicit HtmlTeil(const QString& ordner) : m_ordner(ordner) {}
    void beenden()
    {
        m_beendet = true;
        m_geladen.clear();
    }
    // The bytes read for a resource; null where none were.
    QByteArray gelesen(const QUrl& name) const { return m_geladen.value(name.toString()); }

protected:
    QVariant loadResource(int typ, const QUrl& name) override
    {
        if (m_beendet)
            return QVariant();
        const QString schluessel = name.toString();
        if (!m_geladen.contains(schluessel))
            m_geladen.insert(schluessel, laden(name, typ));
        const QByteArray& daten = m_geladen[schluessel];
        if (daten.isNull())
            return QVariant();
        if (typ != ImageResource)
            return daten;
        // A picture only in a raster format, as its bytes show: an SVG would load the
        // files it names.
        const QImage bild = Rasterbild::bildLesen(daten);
        if (bild.isNull())
            return QVariant();
        return bild;
    }

private:
    QByteArray laden(const QUrl& name, int typ) const
    {
        if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
            const QString url = name.toString(QUrl::FullyEncoded);
            const qsizetype komma = url.indexOf(QLatin1Char(','));
            if (komma < 0)
                return QByteArray();
            const QByteArray inhalt = QByteArray::fromPercentEncoding(url.mid(komma + 1).toLatin1());
            if (url.left(komma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
                return QByteArray::fromBase64(inhalt);
            return inhalt;
        }
        const QString relativ = name.path();
        if (m_ordner.isEmpty() || !name.scheme().isEmpty() || !name.host().isEmpty() || relativ.isEmpty() ||
            QDir::isAbsolutePath(relativ) || relativ.startsWith(QLatin1Char('\\')))
            return QByteArray();
        const QString ordner = QFileInfo(m_ordner).canonicalFilePath();
        const QFileInfo datei(QDir(m_ordner).absoluteFilePath(relativ));
        const QString echt = datei.canonicalFilePath();
        if (ordner.isEmpty() || echt.isEmpty() || !echt.startsWith(ordner + QLatin1Char('/')))
            return QByteArray();
        const QFileInfo ziel(echt);
        if (!ziel.isFile() || ziel.size() > kBildDateiHoechstens)
            return QByteArray();
        QFile f(echt);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        // A picture file of no raster format is not read beyond its first bytes, which
        // tell that it does not decode.
        const bool raster = typ != ImageResource || Rasterbild::bildFormat(f.peek(8));
        QByteArray daten = f.read(raster ? kBildDateiHoechstens + 1 : 8);
        if (daten.size() > kBildDateiHoechstens)
            return QByteArray();
        if (daten.isNull())
            daten = QByteArray("");
        return daten;
    }

    QString m_ordner;
    bool m_beendet = false;
    QHash<QString, QByteArray> m_geladen;
};

// ---- tables in HTML ----

// The file as the refusal of its tables names it (htmltabellen.h holds the bounds).
QString htmlWer(const QString& dateiname)
{
    if (dateiname.isEmpty())
        return QObject::tr("Das Dokument");
    const QString aus = QObject::tr("Die Datei \u201E%1\u201C").arg(QFileInfo(dateiname).fileName());
    return aus;
}

} // namespace

namespace Textformate {

bool htmlLesen(const QByteArray& daten, Textdokument& ziel, QString* meldung, const QString& ordner,
               const QString& dateiname, QString* hinweis)
{
    QString html = HtmlZeichensatz::text(daten);
    Textdokument::Seite s = ziel.seite();
    const bool seite = htmlSeiteLesen(html, &s);
    // Its tables are held to the bounds before Qt builds them, and again in what it built.
    const QString wer = htmlWer(dateiname);
    if (!HtmlTabellen::vorbereiten(html, wer, meldung))
        return false;
    if (seite)
        ziel.setzeSeite(s);
    auto* doc = new HtmlTeil(ordner);
    Textdokument::rohesTeil(doc);
    // Embedded pictures go into the document before Qt reads the text, so it finds them.
    static const QRegularExpression datenBild(QStringLiteral("src=\"(data:image/[^;\"]+;base64,([^\"]+))\""));
    for (auto it = datenBild.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray bytes = QByteArray::fromBase64(m.captured(2).toLatin1());
        const QString name = ziel.bildAufnehmenDaten(bytes, nullptr);
        if (!name.isEmpty())
            doc->addResource(QTextDocument::ImageResource, QUrl(m.captured(1)), ziel.bild(name)->bild);
    }
    doc->setHtml(html);
    if (!HtmlTabellen::begrenzen(doc, wer, meldung)) {
        delete doc;
        return false;
    }
    // Images: into the store under their key, at the size Qt read. A picture whose bytes
    // were read but do not decode (damaged, or of a format such as SVG) is left out and
    // named; one with no bytes to read (not beside the file) stays the reference it was.
    QList<QPair<int, int>> auszulassen;
    int beschaedigt = 0;
    int andere = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.charFormat().isImageFormat())
                continue;
            QTextImageFormat f = frag.charFormat().toImageFormat();
            QString name;
            QByteArray bytes;
            if (f.name().startsWith(QLatin1String("data:"))) {
                bytes = QByteArray::fromBase64(f.name().section(QLatin1Char(','), 1).toLatin1());
                if (bytes.isNull())
                    bytes = QByteArray("");
                name = ziel.bildAufnehmenDaten(bytes, nullptr);
            } else {
                const QImage bild = doc->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
                if (!bild.isNull()) {
                    QByteArray png;
                    QBuffer puffer(&png);
                    puffer.open(QIODevice::WriteOnly);
                    bild.save(&puffer, "PNG");
                    name = ziel.bildAufnehmenDaten(png, nullptr);
                } else {
                    bytes = doc->gelesen(QUrl(f.name()));
                }
            }
            if (name.isEmpty()) {
                if (!bytes.isNull()) {
                    (Rasterbild::bildFormat(bytes) ? beschaedigt : andere) += frag.length();
                    auszulassen.append({frag.position(), frag.length()});
                }
                continue;
            }
            const QImage& bild = ziel.bild(name)->bild;
            f.setName(name);
            if (f.width() <= 0)
                f.setWidth(bild.width());
            if (f.height() <= 0)
                f.setHeight(bild.height() * f.width() / qMax(1, bild.width()));
            QTextCursor c(doc);
            c.setPosition(frag.position());
            c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
    for (qsizetype i = auszulassen.size() - 1; i >= 0; --i) {
        QTextCursor c(doc);
        c.setPosition(auszulassen.at(i).first);
        c.setPosition(auszulassen.at(i).first + auszulassen.at(i).second, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    ankerWieGelesen(doc);
    if (hinweis) {
        QStringList teile;
        if (beschaedigt > 0)
            teile << (beschaedigt == 1 ? QObject::tr("1 beschädigtes Bild")
                                       : QObject::tr("%1 beschädigte Bilder").arg(beschaedigt));
        if (andere > 0)
            teile << (andere == 1 ? QObject::tr("1 Bild in einem anderen Format")
                                  : QObject::tr("%1 Bilder in anderen Formaten").arg(andere));
        *hinweis = teile.join(QStringLiteral(", "));
    }
    doc->beenden();
    ziel.teilErsetzen(16, doc);
    return true;
}

} // namespace Textformate

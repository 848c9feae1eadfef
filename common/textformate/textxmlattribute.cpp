/*
 * Turns character formats, paragraph formats, list styles and Qt lengths into short XML attribute
 * texts and back. A writer puts out what the format has set, and its reader sets what the
 * attributes name, so a property that was never set stays unset and still falls back to the
 * document's defaults. Lengths go out as whole twips through T and come back through E, which
 * bounds them; percentages and font sizes keep their own units. The two halves of a pair share
 * attribute names, words and number codes, so a change to one half needs the same change in the
 * other.
 */
#include "textformate/textxmlattribute.h"

#include "textmodell/textinhalt.h"

using namespace TextEigenschaft;

namespace {

QString zahl(double z) { return QString::number(z, 'g', 10); }

} // namespace

namespace TextXml {

// ---- formats as XML attributes ----

const char* const kAusrichtung[] = {"links", "rechts", "mitte", "block"};

// Adds the attributes to the element the writer has just started, so it must be called before any
// text or child element is written there.
void zeichenSchreiben(QXmlStreamWriter& w, const QTextCharFormat& f)
{
    const QString fam = TextInhalt::schriftFamilie(f);
    if (!fam.isEmpty())
        w.writeAttribute(QStringLiteral("schrift"), TextInhalt::haltbar(fam));
    // hasProperty tells a value set on this run from one the run merely inherits. Writing
    // inherited values would pin them to the run, and a later change of the default would no
    // longer reach it.
    if (f.hasProperty(QTextFormat::FontPointSize))
        w.writeAttribute(QStringLiteral("groesse"), zahl(f.fontPointSize()));
    if (f.hasProperty(QTextFormat::FontWeight))
        w.writeAttribute(QStringLiteral("gewicht"), QString::number(f.fontWeight()));
    if (f.hasProperty(QTextFormat::FontItalic))
        w.writeAttribute(QStringLiteral("kursiv"), f.fontItalic() ? QStringLiteral("1") : QStringLiteral("0"));
    // Qt knows an underline under two properties, and either one counts. As with italic, a set
    // "off" is written as "0", so that it isn't mistaken for "not set".
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
        w.writeAttribute(QStringLiteral("unterstrichen"),
                         f.fontUnderline() ? QStringLiteral("1") : QStringLiteral("0"));
    if (f.hasProperty(QTextFormat::FontStrikeOut))
        w.writeAttribute(QStringLiteral("durchgestrichen"),
                         f.fontStrikeOut() ? QStringLiteral("1") : QStringLiteral("0"));
    // A brush of style NoBrush is set but paints nothing; its colour would come back as a solid
    // one.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        w.writeAttribute(QStringLiteral("farbe"), f.foreground().color().name());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        w.writeAttribute(QStringLiteral("hintergrund"), f.background().color().name());
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        w.writeAttribute(QStringLiteral("lage"), QStringLiteral("hoch"));
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        w.writeAttribute(QStringLiteral("lage"), QStringLiteral("tief"));
    // An anchor without a target is left out, since the reader makes a link of every "verweis" it
    // finds.
    if (f.isAnchor() && !f.anchorHref().isEmpty())
        w.writeAttribute(QStringLiteral("verweis"), TextInhalt::haltbar(f.anchorHref()));
}

// Builds a format holding only what the attributes name; with no known attribute it is empty and
// changes nothing about the text it is applied to.
QTextCharFormat zeichenLesen(const QXmlStreamAttributes& a)
{
    QTextCharFormat f;
    if (a.hasAttribute(QLatin1String("schrift")))
        f.setFontFamilies({a.value(QLatin1String("schrift")).toString()});
    if (a.hasAttribute(QLatin1String("groesse")) && schriftGroesse(a.value(QLatin1String("groesse")).toDouble()))
        f.setFontPointSize(a.value(QLatin1String("groesse")).toDouble());
    if (a.hasAttribute(QLatin1String("gewicht")))
        f.setFontWeight(a.value(QLatin1String("gewicht")).toInt());
    // Only "1" switches the property on. Any other text sets it to off, which differs from a
    // missing attribute.
    if (a.hasAttribute(QLatin1String("kursiv")))
        f.setFontItalic(a.value(QLatin1String("kursiv")) == QLatin1String("1"));
    if (a.hasAttribute(QLatin1String("unterstrichen")))
        f.setFontUnderline(a.value(QLatin1String("unterstrichen")) == QLatin1String("1"));
    if (a.hasAttribute(QLatin1String("durchgestrichen")))
        f.setFontStrikeOut(a.value(QLatin1String("durchgestrichen")) == QLatin1String("1"));
    if (a.hasAttribute(QLatin1String("farbe")))
        f.setForeground(QColor(a.value(QLatin1String("farbe")).toString()));
    if (a.hasAttribute(QLatin1String("hintergrund")))
        f.setBackground(QColor(a.value(QLatin1String("hintergrund")).toString()));
    // value() is empty for a missing attribute, so neither branch is taken and the run keeps its
    // normal position.
    if (a.value(QLatin1String("lage")) == QLatin1String("hoch"))
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (a.value(QLatin1String("lage")) == QLatin1String("tief"))
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (a.hasAttribute(QLatin1String("verweis"))) {
        // Both are needed: the writer puts a link out only for a format that is marked as an
        // anchor and has a target.
        f.setAnchor(true);
        f.setAnchorHref(a.value(QLatin1String("verweis")).toString());
    }
    return f;
}

// Like zeichenSchreiben, this writes into the element just started. Page breaks, indent level,
// line height and frame kind are left out at their default value, the other properties when they
// are not set.
void absatzSchreiben(QXmlStreamWriter& w, const QTextBlockFormat& f)
{
    // The number from TextInhalt::ausrichtung is an index into kAusrichtung and must lie within 0
    // to 3. absatzLesen has its alignments in the same order, so the two arrays can only be
    // changed together.
    if (f.hasProperty(QTextFormat::BlockAlignment))
        w.writeAttribute(QStringLiteral("ausrichtung"), QLatin1String(kAusrichtung[TextInhalt::ausrichtung(f)]));
    auto laenge = [&](const char* name, int eigenschaft) {
        if (f.hasProperty(eigenschaft))
            w.writeAttribute(QLatin1String(name), QString::number(T(f.doubleProperty(eigenschaft))));
    };
    laenge("links", QTextFormat::BlockLeftMargin);
    laenge("rechts", QTextFormat::BlockRightMargin);
    laenge("oben", QTextFormat::BlockTopMargin);
    laenge("unten", QTextFormat::BlockBottomMargin);
    laenge("erste", QTextFormat::TextIndent);
    if (f.indent() > 0)
        w.writeAttribute(QStringLiteral("stufe"), QString::number(f.indent()));
    // Single height is what a paragraph has without the attribute, so it isn't written.
    if (f.hasProperty(QTextFormat::LineHeightType) && f.lineHeightType() != QTextBlockFormat::SingleHeight) {
        const int typ = f.lineHeightType();
        // A proportional height is a percentage and must not be converted as a length. One and a
        // half lines are kind 1 with 150 and give "1:150"; the other kinds carry twips.
        const double wert = typ == QTextBlockFormat::ProportionalHeight ? f.lineHeight() : T(f.lineHeight());
        w.writeAttribute(QStringLiteral("zeilenhoehe"), QString::number(typ) + QLatin1Char(':') + zahl(wert));
    }
    // The policy is a set of flags, but the attribute holds one word: with both flags set, "vor"
    // wins.
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        w.writeAttribute(QStringLiteral("umbruch"), QStringLiteral("vor"));
    else if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
        w.writeAttribute(QStringLiteral("umbruch"), QStringLiteral("nach"));
    // The tabs become "position:kind" pairs joined by semicolons: a left tab at 720 twips and a
    // right one at 1440 give "720:0;1440:1". A list that is set but empty gives an empty
    // attribute, which reads back as an empty list.
    if (f.hasProperty(QTextFormat::TabPositions)) {
        QStringList tabs;
        for (const QTextOption::Tab& t : f.tabPositions())
            tabs << QString::number(T(t.position)) + QLatin1Char(':') + QString::number(int(t.type));
        w.writeAttribute(QStringLiteral("tabs"), tabs.join(QLatin1Char(';')));
    }
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        w.writeAttribute(QStringLiteral("hintergrund"), f.background().color().name());
    if (f.hasProperty(StilName))
        w.writeAttribute(QStringLiteral("stil"), TextInhalt::haltbar(f.stringProperty(StilName)));
    if (f.intProperty(Rahmen))
        w.writeAttribute(QStringLiteral("rahmen"), QString::number(f.intProperty(Rahmen)));
    if (f.hasProperty(RahmenBreite))
        w.writeAttribute(QStringLiteral("rahmen-breite"), QString::number(f.intProperty(RahmenBreite)));
    if (f.hasProperty(RahmenAbstand))
        w.writeAttribute(QStringLiteral("rahmen-abstand"), QString::number(f.intProperty(RahmenAbstand)));
}

// The counterpart of absatzSchreiben. Numbers are bounded here where Qt or the layout depends on
// them, as the text may hold anything.
QTextBlockFormat absatzLesen(const QXmlStreamAttributes& a)
{
    QTextBlockFormat f;
    const QStringView ausr = a.value(QLatin1String("ausrichtung"));
    if (!ausr.isEmpty()) {
        // In the order of kAusrichtung. AlignAbsolute keeps left and right as they are in a
        // right-to-left paragraph too, where Qt would otherwise swap them. An unknown word matches
        // nothing and leaves the alignment unset.
        static const Qt::Alignment arten[4] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
                                               Qt::AlignHCenter, Qt::AlignJustify};
        for (int i = 0; i < 4; ++i)
            if (ausr == QLatin1String(kAusrichtung[i]))
                f.setAlignment(arten[i]);
    }
    // Sets the raw property, so one lambda serves all five lengths; E cuts a value beyond the
    // bound and makes 0 of NaN.
    auto laenge = [&](const char* name, int eigenschaft) {
        if (a.hasAttribute(QLatin1String(name)))
            f.setProperty(eigenschaft, E(a.value(QLatin1String(name)).toDouble()));
    };
    laenge("links", QTextFormat::BlockLeftMargin);
    laenge("rechts", QTextFormat::BlockRightMargin);
    laenge("oben", QTextFormat::BlockTopMargin);
    laenge("unten", QTextFormat::BlockBottomMargin);
    laenge("erste", QTextFormat::TextIndent);
    if (a.hasAttribute(QLatin1String("stufe")))
        f.setIndent(a.value(QLatin1String("stufe")).toInt());
    // A missing attribute splits into one empty part, so asking for exactly two parts covers both
    // the missing and the malformed case.
    const QStringList zh = a.value(QLatin1String("zeilenhoehe")).toString().split(QLatin1Char(':'));
    if (zh.size() == 2) {
        // A kind outside Qt's list is a single line.
        int typ = zh.at(0).toInt();
        if (typ < QTextBlockFormat::SingleHeight || typ > QTextBlockFormat::LineDistanceHeight)
            typ = QTextBlockFormat::SingleHeight;
        // NaN is the one value unequal to itself, and qBound can't catch it. "1:5000" is cut to
        // 1000 percent, and a NaN becomes the plain 100.
        const double wert = zh.at(1).toDouble();
        // A proportional height in percent, as Qt takes it, up to ten times the line.
        const double prozent = wert == wert ? qBound(0.0, wert, 1000.0) : 100.0;
        f.setLineHeight(typ == QTextBlockFormat::ProportionalHeight ? prozent : E(wert), typ);
    }
    if (a.value(QLatin1String("umbruch")) == QLatin1String("vor"))
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    else if (a.value(QLatin1String("umbruch")) == QLatin1String("nach"))
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    if (a.hasAttribute(QLatin1String("tabs"))) {
        QList<QTextOption::Tab> tabs;
        const QStringList teile = a.value(QLatin1String("tabs")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& t : teile) {
            const QStringList pt = t.split(QLatin1Char(':'));
            QTextOption::Tab tab;
            tab.position = E(pt.value(0).toDouble());
            // value(1) is empty when the pair has no kind, which gives 0, a left tab. A kind out
            // of range is moved to the nearest one: "720:9" becomes kind 3, the delimiter tab.
            tab.type = QTextOption::TabType(qBound(0, pt.value(1).toInt(), 3));
            // The attribute doesn't carry the delimiter, so a delimiter tab read from a file
            // aligns at the comma.
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char(',');
            tabs << tab;
        }
        f.setTabPositions(tabs);
    }
    if (a.hasAttribute(QLatin1String("hintergrund")))
        f.setBackground(QColor(a.value(QLatin1String("hintergrund")).toString()));
    if (a.hasAttribute(QLatin1String("stil")))
        f.setProperty(StilName, a.value(QLatin1String("stil")).toString());
    if (a.hasAttribute(QLatin1String("rahmen")))
        f.setProperty(Rahmen, a.value(QLatin1String("rahmen")).toInt());
    if (a.hasAttribute(QLatin1String("rahmen-breite")))
        f.setProperty(RahmenBreite, a.value(QLatin1String("rahmen-breite")).toInt());
    if (a.hasAttribute(QLatin1String("rahmen-abstand")))
        f.setProperty(RahmenAbstand, a.value(QLatin1String("rahmen-abstand")).toInt());
    return f;
}

// Disc and every style without a word of its own become "punkt".
QString listenStil(QTextListFormat::Style s)
{
    switch (s) {
    case QTextListFormat::ListCircle: return QStringLiteral("kreis");
    case QTextListFormat::ListSquare: return QStringLiteral("quadrat");
    case QTextListFormat::ListDecimal: return QStringLiteral("1");
    case QTextListFormat::ListUpperAlpha: return QStringLiteral("A");
    case QTextListFormat::ListLowerAlpha: return QStringLiteral("a");
    case QTextListFormat::ListUpperRoman: return QStringLiteral("I");
    case QTextListFormat::ListLowerRoman: return QStringLiteral("i");
    default: return QStringLiteral("punkt");
    }
}

// The comparison respects case, which alone separates "A" from "a" and "I" from "i". "punkt", an
// empty text and an unknown word all give a disc.
QTextListFormat::Style listenStilAus(QStringView s)
{
    if (s == QLatin1String("kreis"))
        return QTextListFormat::ListCircle;
    if (s == QLatin1String("quadrat"))
        return QTextListFormat::ListSquare;
    if (s == QLatin1String("1"))
        return QTextListFormat::ListDecimal;
    if (s == QLatin1String("A"))
        return QTextListFormat::ListUpperAlpha;
    if (s == QLatin1String("a"))
        return QTextListFormat::ListLowerAlpha;
    if (s == QLatin1String("I"))
        return QTextListFormat::ListUpperRoman;
    if (s == QLatin1String("i"))
        return QTextListFormat::ListLowerRoman;
    return QTextListFormat::ListDisc;
}

// The prefix names the unit: "p:50" is half the available width, "f:1440" a fixed length in twips,
// and "v" a length left to the layout.
QString laengeText(const QTextLength& l)
{
    switch (l.type()) {
    case QTextLength::PercentageLength: return QStringLiteral("p:") + zahl(l.rawValue());
    case QTextLength::FixedLength: return QStringLiteral("f:") + QString::number(T(l.rawValue()));
    default: return QStringLiteral("v");
    }
}

// Undoes laengeText with bounds: "p:250" gives 100 percent, a NaN gives 0, and a text without a
// known prefix gives a variable length.
QTextLength laengeAus(const QString& t)
{
    if (t.startsWith(QLatin1String("p:"))) {
        const double prozent = t.mid(2).toDouble();
        return QTextLength(QTextLength::PercentageLength, prozent == prozent ? qBound(0.0, prozent, 100.0) : 0.0);
    }
    if (t.startsWith(QLatin1String("f:")))
        return QTextLength(QTextLength::FixedLength, E(t.mid(2).toDouble()));
    return QTextLength();
}

} // namespace TextXml

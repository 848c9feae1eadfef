#pragma once
// Internal to the RTF reader: the bytes of a code page as characters. A document names its
// code page (\ansicpg, \mac, \pc, \pca), a font its own (\fcharset, \cpg). Windows-1252 is
// read by the reader itself; every other code page is looked up through the C library's
// converter once per byte and kept in a table, a double-byte code page's pairs per lead
// byte as the first of them comes.
#include <QChar>

#include <array>
#include <map>
#include <memory>

namespace RtfLesen {

class Zeichensatz
{
public:
    static constexpr int kWestlich = 1252;

    // The code page of a font's character set; 0 where the set names none of its own (the
    // document's code page then applies). A symbol font's bytes, which name its glyphs, are
    // read as Windows-1252 as ever.
    static int ausFcharset(int zeichensatz);

    // One code page.
    class Codeseite
    {
    public:
        explicit Codeseite(void* wandler);
        ~Codeseite();
        Codeseite(const Codeseite&) = delete;
        Codeseite& operator=(const Codeseite&) = delete;

        // Whether b (from 0x80 on) begins a character of two bytes.
        bool leitByte(uchar b) const { return b >= 0x80 && m_einzeln[b - 0x80] == kLeit; }
        // The character of a byte from 0x80 on that is no lead byte; U+FFFD where the
        // code page has none.
        QChar einzeln(uchar b) const { return QChar(m_einzeln[b - 0x80]); }
        // The character of a lead byte and the byte after it; U+FFFD for a pair the code
        // page leaves free, a null QChar when the second byte cannot follow (it then stands
        // on its own).
        QChar paar(uchar leit, uchar folge);
        // The characters of a Mac code page the converter reads otherwise or not at all.
        void macZeichen(int nummer);

    private:
        static constexpr char16_t kLeit = 0;
        static constexpr char16_t kKeinPaar = 0;
        char16_t wandeln(const char* bytes, int anzahl, bool* unvollstaendig) const;

        void* m_wandler;
        std::array<char16_t, 128> m_einzeln{};
        std::array<std::unique_ptr<std::array<char16_t, 256>>, 128> m_paare;
    };

    // The tables of a code page; null for Windows-1252 and for a code page the converter
    // does not know (read as Windows-1252 then; a Mac code page as the Mac's Roman one), as
    // for every one after more than a letter can use.
    Codeseite* codeseite(int nummer);

private:
    static constexpr size_t kHoechstens = 32;
    std::map<int, std::unique_ptr<Codeseite>> m_codeseiten;
};

} // namespace RtfLesen

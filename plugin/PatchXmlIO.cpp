/*
 * Reads and writes patch XML as plain text files and as binary state chunks. parseFile and
 * parseStateChunk check sizes and take out the text bytes, parseUtf8 checks the encoding, and
 * parse applies the limits on length, constructs and nesting before JUCE's parser sees the text. A
 * refusal at one of these stages gives nullptr, just as a failed parse does. NestingScanner
 * follows the text with one moving pointer and an end-of-data flag, which its helpers share.
 * writeStateChunk produces the layout that parseStateChunk expects.
 */
#include "plugin/PatchXmlIO.h"

#include <cstring>
#include <limits>

namespace PatchXmlIO
{
    namespace
    {
        // The deepest element nesting JUCE's parser would recurse to for this text. It walks
        // the text by the parser's own rules (whitespace, comments and processing instructions
        // skipped between tokens, quoted values only after "name =", an element's children
        // read only when its tag ends in '>', any close tag ending the current element), but
        // keeps a counter where the parser recurses.
        class NestingScanner
        {
        public:
            // Keeps a pointer into text and no copy, so the string has to outlive the scanner.
            // Scanning moves that pointer, so each scanner serves for one call of deepest.
            explicit NestingScanner (const juce::String& text)
                : p (text.getCharPointer())
            {}

            int deepest()
            {
                skipSpace();
                skipDoctype();

                // A root that does not open, such as "<a/>", has no children to read and counts as
                // depth 0.
                if (outOfData || *p != '<' || readElement() != Element::opened)
                    return 0;

                // For "<a><b/><c><d></d></c></a>" depth goes 1 at a, stays 1 at b, then 2 at c and
                // 3 at d. The three close tags bring it back to 0, which ends the loop with 3.
                // Text after the root is not scanned.
                int depth = 1, maximum = 1;

                while (depth > 0 && ! outOfData)
                {
                    skipSpace();

                    if (outOfData)
                        break;

                    if (*p != '<')
                    {
                        while (! p.isEmpty() && *p != '<') // a character block
                            ++p;
                        continue;
                    }

                    if (p[1] == '/') // any close tag ends the element being read
                    {
                        const int close = p.indexOf ((juce::juce_wchar) '>');
                        if (close < 0)
                            break; // the parser would close every level here
                        p += close + 1;
                        --depth;
                        continue;
                    }

                    if (p[1] == '!' && juce::CharacterFunctions::compareUpTo (p + 2, juce::CharPointer_ASCII ("[CDATA["), 7) == 0)
                    {
                        // Skips "<!" and the seven characters just compared. Everything up to
                        // "]]>" is plain text, so a '<' in there must not count as a tag.
                        p += 9;
                        const int end = p.indexOf (juce::CharPointer_ASCII ("]]>"));
                        if (end < 0)
                            break;
                        p += end + 3;
                        continue;
                    }

                    switch (readElement())
                    {
                        case Element::opened: maximum = std::max (maximum, ++depth); break;
                        case Element::missing: --depth; break; // the parser stops reading these children
                        case Element::complete: break;
                    }
                }

                return maximum;
            }

        private:
            enum class Element
            {
                missing,
                complete,
                opened
            };

            // Has to agree with the parser on every character: one accepted here but not there
            // would end a name or a tag at another place, and the depth count would drift from the
            // parser's.
            static bool isIdentifierChar (juce::juce_wchar c)
            {
                if (c < 160)
                    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                        || c == ':' || c == '.';

                return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
            }

            void skipIdentifier()
            {
                while (! p.isEmpty() && isIdentifierChar (*p))
                    ++p;
            }

            void skipSpace()
            {
                // Loops because spaces, comments and instructions can follow each other in any
                // order. Afterwards either outOfData is set or p stands on the first character of
                // the next token.
                for (;;)
                {
                    p.incrementToEndOfWhitespace();

                    if (p.isEmpty())
                    {
                        outOfData = true;
                        return;
                    }

                    if (*p == '<' && p[1] == '!' && p[2] == '-' && p[3] == '-')
                    {
                        p += 4;
                        if (! skipPast ("-->"))
                            return;
                        continue;
                    }

                    if (*p == '<' && p[1] == '?')
                    {
                        p += 2;
                        if (! skipPast ("?>"))
                            return;
                        continue;
                    }

                    return;
                }
            }

            bool skipPast (const char* marker)
            {
                // The index counts characters from p, and += moves by characters too, so text
                // outside ASCII before the marker does no harm. When the marker is missing p stays
                // put, and outOfData is what stops the callers.
                const int found = p.indexOf (juce::CharPointer_ASCII (marker));

                if (found < 0)
                {
                    outOfData = true;
                    return false;
                }

                p += found + (int) strlen (marker);
                return true;
            }

            void skipDoctype()
            {
                if (outOfData || juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII ("<!DOCTYPE"), 9) != 0)
                    return;

                p += 9;

                // Counts angle brackets, because a declaration can hold others: in "<!DOCTYPE a
                // [<!ENTITY b "c">]>" open goes from 1 to 2, back to 1 at the inner '>' and to 0
                // at the last.
                for (int open = 1; open > 0;)
                {
                    if (p.isEmpty())
                    {
                        outOfData = true;
                        return;
                    }

                    const auto c = p.getAndAdvance();
                    open += c == '<' ? 1 : (c == '>' ? -1 : 0);
                }
            }

            // At a '<' that starts an element: its name and attributes, as the parser reads them.
            Element readElement()
            {
                ++p;
                auto nameStart = p;
                skipIdentifier();

                // A name may also follow after spaces, as in "< a>", so there is a second try
                // before the element counts as missing.
                if (p == nameStart)
                {
                    skipSpace();
                    nameStart = p;
                    skipIdentifier();

                    if (outOfData || p == nameStart)
                        return Element::missing;
                }

                for (;;)
                {
                    skipSpace();

                    if (outOfData)
                        return Element::complete;

                    if (*p == '/' && p[1] == '>')
                    {
                        p += 2;
                        return Element::complete;
                    }

                    if (*p == '>')
                    {
                        ++p;
                        return Element::opened;
                    }

                    // p stays on the illegal character, and the caller goes on from there at the
                    // same depth. In "<a <b>" below the root, b is thus counted as a sibling of a,
                    // not as its child.
                    if (! isIdentifierChar (*p))
                        return Element::complete; // an illegal character ends the tag's reading

                    skipIdentifier();
                    skipSpace();

                    // The character is consumed even when it is not '='. In "<b c>" that is the
                    // '>', so the element counts as complete and not as opened.
                    if (outOfData || p.getAndAdvance() != '=')
                        return Element::complete;

                    skipSpace();

                    if (outOfData || (*p != '"' && *p != '\''))
                        return Element::complete;

                    const auto quote = p.getAndAdvance();

                    // Only the same kind of quote ends the value, so a '>', a "/>" or the other
                    // quote inside it does not end the tag.
                    while (! p.isEmpty() && *p != quote)
                        ++p;

                    if (p.isEmpty())
                    {
                        outOfData = true;
                        return Element::complete;
                    }

                    ++p;
                }
            }

            juce::String::CharPointerType p;
            bool outOfData = false;
        };
    }

    namespace
    {
        // Constructs no patch uses that JUCE 7.0.5's parser mishandles: a processing
        // instruction after the XML declaration (followed by text inside an element it makes
        // the parser loop forever) and document type declarations (whose entities can expand
        // without bound).
        bool hasUnsupportedConstructs (const juce::String& text)
        {
            if (text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY"))
                return true;

            const auto trimmed = text.trimStart();
            int searchFrom = 0;

            if (trimmed.startsWith ("<?"))
            {
                // Starts at 2 so that the '?' of the opening "<?" cannot also serve as the closing
                // one, as it would in "<?>".
                const int declarationEnd = trimmed.indexOf (2, "?>");

                if (declarationEnd < 0)
                    return true;

                searchFrom = declarationEnd + 2;
            }

            // Refuses a further "<?" wherever it stands, even inside a comment or a text. In
            // "<?xml version="1.0"?><a><?b?></a>" the declaration ends at 19, so the search starts
            // at 21 and finds the one inside a.
            return trimmed.indexOf (searchFrom, "<?") >= 0;
        }
    }

    std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
    {
        // The length is tested first, so the two scans after it run over text of limited size. The
        // depth has to be known before parseXML is called, since that is where the recursion
        // happens.
        if (text.getNumBytesAsUTF8() > maxTextBytes || hasUnsupportedConstructs (text)
            || NestingScanner (text).deepest() > maxDepth)
            return nullptr;

        return juce::parseXML (text);
    }

    namespace
    {
        // UTF-8 text parsed as above, or nullptr when the bytes are not valid UTF-8.
        std::unique_ptr<juce::XmlElement> parseUtf8 (const char* text, size_t numBytes)
        {
            // The size must fit an int before the casts below, which would otherwise cut it off.
            if (numBytes > (size_t) std::numeric_limits<int>::max()
                || ! juce::CharPointer_UTF8::isValidString (text, (int) numBytes))
                return nullptr;

            return parse (juce::String::fromUTF8 (text, (int) numBytes));
        }
    }

    std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes)
    {
        constexpr juce::uint32 magic = 0x21324356;

        // A chunk is four bytes of magic, four bytes of length and then the text. With eight bytes
        // or fewer there is no text, and the header reads could run past the end.
        if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
            return nullptr;

        // A stored length above the int range turns negative here and is refused by the next test.
        const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

        // The length may be less than what is left: writeStateChunk adds a zero byte, so 100 bytes
        // of text make a chunk of 109, and 100 is within the remaining 101.
        if (length <= 0 || length > sizeInBytes - 8)
            return nullptr;

        return parseUtf8 (static_cast<const char*> (data) + 8, (size_t) length);
    }

    void writeStateChunk (const juce::XmlElement& document, juce::MemoryBlock& destData)
    {
        const auto text = document.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
        const auto length = (juce::uint32) text.getNumBytesAsUTF8();

        // Eight bytes of header, the text and its closing zero. The stored length leaves the zero
        // out, while the limit given to copyToUTF8 has to include it.
        destData.setSize (length + 9);
        auto* bytes = static_cast<char*> (destData.getData());
        const juce::uint32 header[] = { juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x21324356),
                                        juce::ByteOrder::swapIfBigEndian (length) };
        std::memcpy (bytes, header, sizeof (header));
        text.copyToUTF8 (bytes + 8, length + 1);
    }

    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
    {
        // The size is asked for before loading, so an oversized file is never read into memory.
        if (! file.existsAsFile() || file.getSize() > (juce::int64) maxTextBytes)
            return nullptr;

        juce::MemoryBlock bytes;

        if (! file.loadFileAsData (bytes))
            return nullptr;

        return parseUtf8 (static_cast<const char*> (bytes.getData()), bytes.getSize());
    }
}

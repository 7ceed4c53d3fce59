#include "PatchXmlIO.h"

namespace PatchXmlIO
{
    namespace
    {
        // The deepest element nesting of the text, from a scan of its tags (quotes, comments,
        // processing instructions and declarations taken into account).
        int nestingDepth (const juce::String& text)
        {
            int depth = 0, deepest = 0;
            auto p = text.getCharPointer();

            while (! p.isEmpty())
            {
                if (*p != '<')
                {
                    ++p;
                    continue;
                }

                ++p;

                if (*p == '!' || *p == '?') // comment, CDATA, declaration: skip to its end
                {
                    const bool comment = juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII ("!--"), 3) == 0;
                    const char* end = comment ? "-->" : ">";
                    const int found = juce::CharacterFunctions::indexOf (p, juce::CharPointer_ASCII (end));

                    if (found < 0)
                        return deepest;

                    p += found;
                    continue;
                }

                const bool closing = *p == '/';
                juce::juce_wchar quote = 0, previous = 0;

                while (! p.isEmpty() && (quote != 0 || *p != '>'))
                {
                    if (quote == 0 && (*p == '"' || *p == '\''))
                        quote = *p;
                    else if (*p == quote)
                        quote = 0;

                    previous = *p;
                    ++p;
                }

                if (closing)
                    depth = std::max (0, depth - 1);
                else if (previous != '/')
                    deepest = std::max (deepest, ++depth);
            }

            return deepest;
        }
    }

    std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
    {
        if (text.getNumBytesAsUTF8() > maxTextBytes || nestingDepth (text) > maxDepth)
            return nullptr;

        return juce::parseXML (text);
    }

    std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes)
    {
        constexpr juce::uint32 magic = 0x21324356;

        if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
            return nullptr;

        const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

        if (length <= 0 || length > sizeInBytes - 8)
            return nullptr;

        const auto* text = static_cast<const char*> (data) + 8;
        const auto utf8Length = (size_t) length;

        if (! juce::CharPointer_UTF8::isValidString (text, (int) utf8Length))
            return nullptr;

        return parse (juce::String::fromUTF8 (text, (int) utf8Length));
    }

    void writeStateChunk (const juce::XmlElement& document, juce::MemoryBlock& destData)
    {
        const auto text = document.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
        const auto length = (juce::uint32) text.getNumBytesAsUTF8();

        destData.setSize (length + 9);
        auto* bytes = static_cast<char*> (destData.getData());
        const juce::uint32 header[] = { juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x21324356),
                                        juce::ByteOrder::swapIfBigEndian (length) };
        std::memcpy (bytes, header, sizeof (header));
        text.copyToUTF8 (bytes + 8, length + 1);
    }

    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
    {
        if (! file.existsAsFile() || file.getSize() > (juce::int64) maxTextBytes)
            return nullptr;

        return parse (file.loadFileAsString());
    }
}

#pragma once

#include <juce_core/juce_core.h>

// Patch documents in and out: host state chunks and preset files. Parsing refuses documents
// deeper or larger than any patch can be before handing them to JUCE's parser, which recurses
// once per nesting level, so that a hostile document cannot exhaust a host thread's stack.
namespace PatchXmlIO
{
    constexpr int maxDepth = 32;             // patches nest 5 deep
    constexpr size_t maxTextBytes = 4 << 20; // a full state is about 40 kB

    // The parsed document, or nullptr when it is too deep, too large or not well-formed.
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    // A host state chunk in the framework's wrapping (magic 0x21324356, 32-bit little-endian
    // length, UTF-8 text, a zero byte), parsed as above; nullptr for anything else.
    std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes);

    // Wraps a document as a host state chunk: magic 0x21324356, the 32-bit little-endian
    // length of the text, the text in UTF-8 on one line without an XML declaration, a zero byte.
    void writeStateChunk (const juce::XmlElement& document, juce::MemoryBlock& destData);

    // A preset file, parsed as above; nullptr when it cannot be read or its bytes are not valid
    // UTF-8 (as a state chunk's must be).
    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
}

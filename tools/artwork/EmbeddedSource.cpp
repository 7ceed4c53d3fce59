#include "tools/artwork/EmbeddedSource.h"

namespace
{
    // A byte array as string literals of hex escapes: far quicker to compile than a list of numbers.
    void appendLiteral (juce::MemoryOutputStream& out, const juce::MemoryBlock& bytes)
    {
        constexpr int bytesPerLine = 40;
        const auto* data = static_cast<const unsigned char*> (bytes.getData());
        for (size_t i = 0; i < bytes.getSize(); ++i)
        {
            if (i % bytesPerLine == 0)
                out << (i == 0 ? "    \"" : "\"\n    \"");
            out << "\\x" << juce::String::toHexString ((int) data[i]).paddedLeft ('0', 2);
        }
        out << "\"";
    }
} // namespace

bool writeEmbeddedSource (const juce::File& target, const std::array<juce::MemoryBlock, pictureCount>& pngs)
{
    juce::MemoryOutputStream out;
    out << "// Written by wendrel-artwork from the pictures it draws; do not edit.\n\n"
        << "#include \"resources/PictureCatalog.h\"\n\nnamespace\n{\n";

    for (size_t i = 0; i < pictureCount; ++i)
    {
        out << "// " << pictureCatalog[i].fileName << "\nconst char picture" << (int) i << "[] =\n";
        appendLiteral (out, pngs[i]);
        out << ";\n\n";
    }

    out << "} // namespace\n\nconst std::array<EmbeddedPicture, pictureCount> embeddedPictures { {\n";
    for (size_t i = 0; i < pictureCount; ++i)
        out << "    { picture" << (int) i << ", " << (juce::int64) pngs[i].getSize() << " },\n";
    out << "} };\n";

    return target.replaceWithData (out.getData(), out.getDataSize());
}

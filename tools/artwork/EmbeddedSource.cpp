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

bool writeEmbeddedSource (const juce::File& target, const std::array<PngSet, pictureScales.size()>& sets)
{
    juce::MemoryOutputStream out;
    out << "// Written by wendrel-artwork from the pictures it draws; do not edit.\n\n"
        << "#include \"resources/PictureCatalog.h\"\n\nnamespace\n{\n";

    const auto arrayName = [] (size_t set, size_t picture) {
        return "picture" + juce::String (pictureScales[set]) + "x" + juce::String ((int) picture);
    };

    for (size_t set = 0; set < sets.size(); ++set)
        for (size_t i = 0; i < pictureCount; ++i)
        {
            out << "// " << juce::String (pictureFileName (pictureCatalog[i], pictureScales[set])) << "\nconst char "
                << arrayName (set, i) << "[] =\n";
            appendLiteral (out, sets[set][i]);
            out << ";\n\n";
        }

    out << "} // namespace\n\nconst std::array<EmbeddedPictureSet, pictureScales.size()> embeddedPictures { {\n";
    for (size_t set = 0; set < sets.size(); ++set)
    {
        out << "    { {\n";
        for (size_t i = 0; i < pictureCount; ++i)
            out << "        { " << arrayName (set, i) << ", " << (juce::int64) sets[set][i].getSize() << " },\n";
        out << "    } },\n";
    }
    out << "} };\n";

    return target.replaceWithData (out.getData(), out.getDataSize());
}

// Bank record of the VST 2 preset-store layout. The VST3 wrapper writes it in front of its
// state so that a VST 2 edition of the plug-in can read VST3 state and vice versa.
// This header is included inside a namespace by the wrapper, so it includes nothing itself.
#pragma once

struct fxBank
{
    int chunkMagic;      // 'CcnK', big-endian
    int byteSize;        // size of the record after this field, chunk included
    int fxMagic;         // 'FBCh' for an opaque chunk bank
    int version;
    int fxID;            // the plug-in's unique id
    int fxVersion;
    int numPrograms;
    char future[128];

    union
    {
        struct
        {
            int size;    // bytes of chunk
            char chunk[8]; // the chunk starts here; the header up to it is 160 bytes
        } data;
    } content;
};

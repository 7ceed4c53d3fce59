/*
 * Keeps the factory presets as a compact table of control settings and expands each row into a
 * full set of parameter values. The first call to factoryPresets() builds the list: Init from the
 * bare defaults, then every row through valuesOf, which starts from the same defaults and
 * overwrites the pedal's controls. A parameter that no row mentions therefore keeps its default in
 * every preset. factoryPresetPath derives the path from folder and name, so changing either one
 * changes the path that saved state and preset browsers refer to.
 */
#include "plugin/presets/FactoryPresets.h"

#include "plugin/PresetPaths.h"

namespace
{
    namespace P = ParameterIndex;

    // Tempo-sync note values by their step on the sync knob, 0 ("8/1") to 18 ("1/32T").
    enum NoteStep : int
    {
        // A marker, not a step: it must stay outside 0 to 18, and valuesOf tests for it before
        // asking for a band.
        freeRate = -1,     // not synced: the sync knob stays at its default
        twoBars = 2,       // "2/1"
        bar = 3,           // "1/1"
        half = 5,          // "1/2"
        quarter = 8,       // "1/4"
        dottedEighth = 10, // "1/8D"
        eighth = 11,       // "1/8"
        sixteenth = 14     // "1/16"
    };

    // Short names for the last two columns of the table, so that a row reads like the switches on
    // the pedal.
    constexpr bool on = true, off = false;

    // A preset's settings in the order of the pedal's controls; flangerType is 1 to 3.
    struct Sound
    {
        // The table fills these fields by position. Swapping two of the floats here would still
        // compile and would quietly exchange those settings in every preset.
        int flangerType;
        float rate;
        NoteStep note;
        float depth, delay, feedback, mix, level;
        bool stereo, sync;
    };

    // Relies on parameterTable using the same index as the ParameterIndex constants, since
    // valuesOf overwrites entries of this array by those constants.
    std::array<float, numHostParameters> defaults()
    {
        std::array<float, numHostParameters> values {};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = parameterTable[i].defaultValue;
        return values;
    }

    // The knob settings are copied unchanged, so a row holds them on the parameter's own scale;
    // only the type and the note step, which select one of several bands, go through valueForBand.
    std::array<float, numHostParameters> valuesOf (const Sound& sound)
    {
        auto values = defaults();
        // Bands count from 0 while the table counts types from 1: type 3 selects band 2.
        values[P::flangerType] = valueForBand (P::flangerType, sound.flangerType - 1);
        values[P::rate] = sound.rate;
        // Without this test a free-running preset would ask for band -1. A synced row sets both
        // knobs: "Bar Sweep" stores rate 0.2 and also step 3 on the sync knob, while "Wide Sweep"
        // stores rate 0.15 and leaves the sync knob alone.
        if (sound.note != freeRate)
            values[P::rateSync] = valueForBand (P::rateSync, sound.note);
        values[P::depth] = sound.depth;
        values[P::delay] = sound.delay;
        values[P::feedback] = sound.feedback;
        values[P::mix] = sound.mix;
        values[P::level] = sound.level;
        // Switches are stored as floats like every other parameter: 1 for on, 0 for off.
        values[P::stereo] = sound.stereo ? 1.0f : 0.0f;
        values[P::sync] = sound.sync ? 1.0f : 0.0f;
        return values;
    }

    // The text pointers are handed on to FactoryPreset without copying the characters, so they
    // must point at string literals or other storage that lasts as long as the list.
    struct Entry
    {
        const char* folder;
        const char* name;
        Sound sound;
        const char* description;
    };
}

const std::vector<FactoryPreset>& factoryPresets()
{
    // Rate 0.1 is about 0.14 Hz, 0.2 about 0.35 Hz, 0.35 about 0.9 Hz, 0.6 about 3.2 Hz. Delay is
    // the sweep's shortest delay (0.1 = 1 ms), depth how far it sweeps (0.5 = 5 ms). A level
    // below the middle keeps the loudest regeneration settings clear of full scale.
    // clang-format off
    static const Entry entries[] {
        //          type  rate   note   depth  delay  feedback mix  level  stereo sync
        { "Type 1", "Slow Deep Sweep",
          { 1, 0.1f, freeRate, 0.7f, 0.03f, 0.6f, 0.5f, 0.5f, off, off },
          "The classic: a seven-second sweep down to the shortest delay with moderate regeneration, deep notches through the whole band." },
        { "Type 1", "Fast Shimmer",
          { 1, 0.6f, freeRate, 0.12f, 0.15f, 0.3f, 0.5f, 0.5f, off, off },
          "A quick, narrow sweep at about 3 Hz with little regeneration: movement on top of the sound without a pronounced pitch." },
        { "Type 1", "Jet Take-Off",
          { 1, 0.08f, freeRate, 0.85f, 0.02f, 0.95f, 0.5f, 0.5f, off, off },
          "Slow and deep with the regeneration near the top: the whistling comb of a jet passing overhead, best on drums and noise." },
        { "Type 1", "Subtle Chorus",
          { 1, 0.35f, freeRate, 0.15f, 0.7f, 0.0f, 0.4f, 0.5f, off, off },
          "Long delay, shallow sweep, no regeneration and less wet signal: a gentle doubling that thickens a clean guitar." },
        { "Type 1", "Metallic Ring",
          { 1, 0.12f, freeRate, 0.06f, 0.12f, 1.0f, 0.5f, 0.5f, off, off },
          "A short, nearly still delay with strong regeneration: a resonant comb that rings like a struck metal pipe." },
        { "Type 2", "Slow Deep Sweep",
          { 2, 0.1f, freeRate, 0.7f, 0.03f, 0.6f, 0.5f, 0.5f, off, off },
          "Type 2's softer, darker sweep taken slowly and deep, its op-amp stage adding warmth to the peaks." },
        { "Type 2", "Fast Shimmer",
          { 2, 0.6f, freeRate, 0.12f, 0.15f, 0.35f, 0.5f, 0.5f, off, off },
          "A fast, shallow wobble with a touch of regeneration, for synth leads and organ-like sounds." },
        { "Type 2", "Jet Take-Off",
          { 2, 0.08f, freeRate, 0.85f, 0.02f, 0.95f, 0.5f, 0.5f, off, off },
          "Full regeneration through Type 2's clipping stage: a jet that growls as it climbs." },
        { "Type 2", "Subtle Chorus",
          { 2, 0.3f, freeRate, 0.18f, 0.75f, 0.0f, 0.4f, 0.5f, off, off },
          "A slow doubling at a long delay without regeneration: width and motion without a flanged colour." },
        { "Type 2", "Metallic Ring",
          { 2, 0.12f, freeRate, 0.05f, 0.1f, 1.0f, 0.5f, 0.5f, off, off },
          "A short delay held almost still with full regeneration: a tuned, robotic resonance." },
        { "Type 3", "Slow Deep Sweep",
          { 3, 0.1f, freeRate, 0.7f, 0.03f, 0.55f, 0.5f, 0.5f, off, off },
          "Type 3 feeds the whole emphasised mix back: a bright, glassy sweep with a pronounced top end." },
        { "Type 3", "Fast Shimmer",
          { 3, 0.6f, freeRate, 0.12f, 0.15f, 0.3f, 0.5f, 0.5f, off, off },
          "A quick, shallow sweep with the regeneration low: sparkle on strummed chords." },
        { "Type 3", "Jet Take-Off",
          { 3, 0.08f, freeRate, 0.85f, 0.02f, 0.85f, 0.5f, 0.45f, off, off },
          "High regeneration on Type 3's bright loop: the most dramatic take-off of the three, with a hissing high end." },
        { "Type 3", "Subtle Chorus",
          { 3, 0.32f, freeRate, 0.15f, 0.7f, 0.0f, 0.4f, 0.5f, off, off },
          "A long, shallow sweep with no regeneration: Type 3's emphasis filters add air to a pad." },
        { "Type 3", "Metallic Ring",
          { 3, 0.12f, freeRate, 0.06f, 0.12f, 0.9f, 0.5f, 0.45f, off, off },
          "A short, almost static delay with strong regeneration: a bright, bell-like ring on every transient." },
        { "Synced", "Bar Sweep",
          { 1, 0.2f, bar, 0.6f, 0.03f, 0.7f, 0.5f, 0.5f, off, on },
          "One sweep up and down per bar of 4/4 (Type 1): lines the movement up with the song's phrases." },
        { "Synced", "Half Note Swell",
          { 2, 0.2f, half, 0.5f, 0.05f, 0.7f, 0.5f, 0.5f, off, on },
          "Two sweeps per bar with Type 2's warm regeneration: a steady swell for sustained chords." },
        { "Synced", "Quarter Pulse",
          { 1, 0.2f, quarter, 0.35f, 0.08f, 0.6f, 0.5f, 0.5f, off, on },
          "A sweep on every beat (Type 1): a pulsing, rhythmic flange for funk guitar." },
        { "Synced", "Dotted Eighth Swirl",
          { 3, 0.2f, dottedEighth, 0.3f, 0.08f, 0.5f, 0.5f, 0.5f, off, on },
          "Dotted eighths against the beat (Type 3): a swirl that plays across the bar line, as a delay pedal would." },
        { "Synced", "Eighth Note Throb",
          { 2, 0.2f, eighth, 0.25f, 0.1f, 0.5f, 0.5f, 0.5f, off, on },
          "Two sweeps per beat with Type 2: a throbbing, tremolo-like comb on pads and keys." },
        { "Synced", "Sixteenth Buzz",
          { 1, 0.2f, sixteenth, 0.1f, 0.12f, 0.55f, 0.5f, 0.5f, off, on },
          "Sixteenths with a narrow sweep (Type 1): a fast, buzzing vibrato that locks to the hi-hats." },
        { "Synced", "Two Bar Jet",
          { 3, 0.2f, twoBars, 0.85f, 0.02f, 0.8f, 0.5f, 0.45f, off, on },
          "A jet take-off that rises over one bar and falls over the next (Type 3): for build-ups and breakdowns." },
        { "Stereo", "Wide Sweep",
          { 1, 0.15f, freeRate, 0.6f, 0.04f, 0.65f, 0.5f, 0.5f, on, off },
          "The sides sweep in opposite directions (Type 1): the notches move across the stereo field." },
        { "Stereo", "Wide Chorus",
          { 2, 0.3f, freeRate, 0.2f, 0.7f, 0.0f, 0.45f, 0.5f, on, off },
          "A slow, shallow stereo doubling without regeneration (Type 2): widens a mono guitar or synth." },
        { "Stereo", "Spinning Jet",
          { 3, 0.12f, freeRate, 0.8f, 0.02f, 0.8f, 0.5f, 0.45f, on, off },
          "A stereo jet with high regeneration (Type 3): the take-off seems to circle the listener." },
        { "Stereo", "Synced Ping-Pong",
          { 1, 0.2f, quarter, 0.4f, 0.06f, 0.6f, 0.5f, 0.5f, on, on },
          "Quarter-note sweeps in opposite phase on the two sides (Type 1): a rhythmic left-right motion." },
    };
    // clang-format on

    static const std::vector<FactoryPreset> presets = [] {
        // This runs once, on the first call; C++ makes other threads that arrive meanwhile wait
        // for it to finish. Init has an empty folder, which puts it at the top of the preset
        // folder, and takes the defaults without passing through valuesOf.
        std::vector<FactoryPreset> list {
            { "", "Init", "The defaults: a gentle Type 1 sweep at about 0.35 Hz, where every new instance starts.", defaults() }
        };
        // The two structs use the word differently: FactoryPreset's sound is the descriptive text,
        // taken from entry.description, while entry.sound holds the settings that become its
        // values. Rows keep their table order, so moving one moves the preset in the list.
        for (const auto& entry : entries)
            list.push_back ({ entry.folder, entry.name, entry.description, valuesOf (entry.sound) });
        return list;
    }();
    // The list is never changed after it is built and lasts until the program ends, so callers may
    // keep references to its entries.
    return presets;
}

// "Synced" and "Bar Sweep" give "Synced\Bar Sweep.wqtp"; Init, with no folder, gives just
// "Init.wqtp" without a leading separator. The folder is what tells the three presets called
// "Metallic Ring" apart, so a name has to be unique only within its folder. The separator is a
// backslash on every platform, so the result is a stored key rather than a native file path.
juce::String factoryPresetPath (const FactoryPreset& preset)
{
    const juce::String file = juce::String (preset.name) + PresetPaths::extension;
    return juce::String (preset.folder).isEmpty() ? file : juce::String (preset.folder) + "\\" + file;
}

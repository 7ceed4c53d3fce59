/* Checks a plug-in bundle with the reference LV2 library: the plug-in is listed under its URI,
   with stereo audio ports and the eleven parameters that hosts can write, each with its own IRI. */
#include <lilv/lilv.h>

#include <stdio.h>
#include <string.h>

/* Looks up one plug-in by the URI in argv[1] among the bundles lilv discovers, then compares its
   name, audio port counts and parameter IRIs with fixed expectations. Past the lookup, a mismatch
   does not stop the run: it adds to failures, so one run prints the result of each check. The exit
   status is 0 when nothing failed, 1 for a mismatch or an unknown URI, and 2 for wrong usage. */
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf (stderr, "usage: %s PLUGIN-URI\n", argv[0]);
        return 2;
    }

    static const char* const identifiers[] = { "onBypass", "flangerType", "rate",  "rateSync", "depth", "delay",
                                               "feedback", "mix",         "level", "stereo",   "sync" };
    int failures = 0;

    LilvWorld* world = lilv_world_new();
    lilv_world_load_all (world);

    LilvNode* uri = lilv_new_uri (world, argv[1]);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);

    if (plugin == NULL)
    {
        fprintf (stderr, "plug-in %s not found\n", argv[1]);
        return 1;
    }

    LilvNode* name = lilv_plugin_get_name (plugin);
    printf ("name: %s\n", lilv_node_as_string (name));
    failures += strcmp (lilv_node_as_string (name), "Wendrel QT2090") != 0;
    lilv_node_free (name);

    LilvNode* audioPort = lilv_new_uri (world, LV2_CORE__AudioPort);
    LilvNode* inputPort = lilv_new_uri (world, LV2_CORE__InputPort);
    LilvNode* outputPort = lilv_new_uri (world, LV2_CORE__OutputPort);
    /* A port counts only if it belongs to all the classes listed; NULL ends the list. */
    const unsigned audioIns = lilv_plugin_get_num_ports_of_class (plugin, audioPort, inputPort, NULL);
    const unsigned audioOuts = lilv_plugin_get_num_ports_of_class (plugin, audioPort, outputPort, NULL);
    printf ("audio ports: %u in, %u out\n", audioIns, audioOuts);
    failures += audioIns != 2 || audioOuts != 2;

    LilvNode* writable = lilv_new_uri (world, "http://lv2plug.in/ns/ext/patch#writable");
    /* This queries only data already loaded into the world. lilv reads a plug-in's own files
       lazily, so the name and port calls above must come first. */
    LilvNodes* parameters = lilv_world_find_nodes (world, uri, writable, NULL);
    printf ("parameters: %u\n", lilv_nodes_size (parameters));
    failures += lilv_nodes_size (parameters) != 11;

    for (unsigned i = 0; i < sizeof identifiers / sizeof identifiers[0]; ++i)
    {
        int found = 0;

        LILV_FOREACH (nodes, it, parameters)
        {
            const char* iri = lilv_node_as_uri (lilv_nodes_get (parameters, it));
            const size_t length = strlen (iri), idLength = strlen (identifiers[i]);
            /* The identifier must be the whole last part of the IRI: for "urn:x#rate" (10
               characters) and "rate" (4), the text from index 6 is compared and index 5 must be a
               separator. Requiring length > idLength keeps that unsigned index from wrapping. */
            found |= length > idLength && strcmp (iri + length - idLength, identifiers[i]) == 0
                && (iri[length - idLength - 1] == '#' || iri[length - idLength - 1] == ':' || iri[length - idLength - 1] == '/');
        }

        printf ("  %-12s %s\n", identifiers[i], found ? "ok" : "MISSING");
        failures += ! found;
    }

    /* The world goes last because the nodes belong to it; plugin is owned by the world and is not
       freed here. */
    lilv_nodes_free (parameters);
    lilv_node_free (writable);
    lilv_node_free (outputPort);
    lilv_node_free (inputPort);
    lilv_node_free (audioPort);
    lilv_node_free (uri);
    lilv_world_free (world);

    printf (failures == 0 ? "LV2 check passed\n" : "LV2 check FAILED\n");
    return failures == 0 ? 0 : 1;
}

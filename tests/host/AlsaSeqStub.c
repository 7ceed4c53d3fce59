/* An LD_PRELOAD library that stands in for the ALSA sequencer where the kernel offers none (no
 * /dev/snd/seq, as in containers): a host that must open the sequencer to start its engine
 * (Qtractor) gets one client with ports and a queue that never delivers an event, and runs on
 * JACK alone. Only the calls that take a sequencer handle are replaced; ALSA's own functions on
 * its info structures keep working on them. Types are left opaque: only the names link. */
#include <errno.h>
#include <poll.h>
#include <unistd.h>

static int dummyHandle;
static int nextPort;
static int idlePipe[2] = { -1, -1 };

int snd_seq_open (void** handle, const char* name, int streams, int mode)
{
    (void) name, (void) streams, (void) mode;
    *handle = &dummyHandle;
    return 0;
}

int snd_seq_poll_descriptors_count (void* handle, short events)
{
    (void) handle, (void) events;
    return 1;
}

/* A pipe nobody writes to: the host polls it and never hears of an event. */
int snd_seq_poll_descriptors (void* handle, struct pollfd* descriptors, unsigned int space, short events)
{
    (void) handle;
    if (space < 1)
        return 0;
    if (idlePipe[0] < 0 && pipe (idlePipe) != 0)
        return -errno;
    descriptors[0].fd = idlePipe[0];
    descriptors[0].events = events;
    descriptors[0].revents = 0;
    return 1;
}

int snd_seq_create_simple_port (void* handle, const char* name, unsigned int capabilities, unsigned int type)
{
    (void) handle, (void) name, (void) capabilities, (void) type;
    return nextPort++;
}

int snd_seq_client_id (void* handle)
{
    (void) handle;
    return 128;
}
int snd_seq_alloc_queue (void* handle)
{
    (void) handle;
    return 0;
}
int snd_seq_event_input (void* handle, void** event)
{
    (void) handle;
    *event = 0;
    return -EAGAIN;
}
int snd_seq_event_input_pending (void* handle, int fetch)
{
    (void) handle, (void) fetch;
    return 0;
}

/* The rest succeed and do nothing, or find nothing. */
#define SUCCEEDS(name)                                                                                                           \
    int name (void* handle, ...)                                                                                                 \
    {                                                                                                                            \
        (void) handle;                                                                                                           \
        return 0;                                                                                                                \
    }
#define FINDS_NOTHING(name)                                                                                                      \
    int name (void* handle, ...)                                                                                                 \
    {                                                                                                                            \
        (void) handle;                                                                                                           \
        return -ENOENT;                                                                                                          \
    }

SUCCEEDS (snd_seq_close)
SUCCEEDS (snd_seq_set_client_name)
SUCCEEDS (snd_seq_free_queue)
SUCCEEDS (snd_seq_control_queue)
SUCCEEDS (snd_seq_delete_simple_port)
SUCCEEDS (snd_seq_drain_output)
SUCCEEDS (snd_seq_drop_input)
SUCCEEDS (snd_seq_drop_output)
SUCCEEDS (snd_seq_event_output)
SUCCEEDS (snd_seq_event_output_direct)
SUCCEEDS (snd_seq_get_port_info)
SUCCEEDS (snd_seq_set_port_info)
SUCCEEDS (snd_seq_get_queue_status)
SUCCEEDS (snd_seq_get_queue_tempo)
SUCCEEDS (snd_seq_set_queue_tempo)
SUCCEEDS (snd_seq_set_queue_timer)
SUCCEEDS (snd_seq_remove_events)
SUCCEEDS (snd_seq_subscribe_port)
SUCCEEDS (snd_seq_unsubscribe_port)
FINDS_NOTHING (snd_seq_get_any_client_info)
FINDS_NOTHING (snd_seq_get_any_port_info)
FINDS_NOTHING (snd_seq_query_next_client)
FINDS_NOTHING (snd_seq_query_next_port)
FINDS_NOTHING (snd_seq_query_port_subscribers)

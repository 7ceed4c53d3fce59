// The queue of the user's edits on their way to a CLAP host: written by two threads at once (the
// message thread and the host's main thread), read by the audio thread. Run under
// ThreadSanitizer in the test command.
#include "plugin/clap/ClapOutgoingEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace
{
    struct Received
    {
        std::vector<clap::EventParamValue> values;
        std::vector<clap::EventParamGesture> gestures;

        static bool push (const clap::OutputEvents* out, const clap::EventHeader* event)
        {
            auto& self = *static_cast<Received*> (out->ctx);
            if (event->type == clap::eventParamValue)
                self.values.push_back (*reinterpret_cast<const clap::EventParamValue*> (event));
            else
                self.gestures.push_back (*reinterpret_cast<const clap::EventParamGesture*> (event));
            return true;
        }
    };

    // Each writer sends its own parameter's values in rising order; the reader, draining as a
    // host's blocks do, must see each writer's values whole and in order, and every gesture
    // event well formed. A full queue may drop edits, never tear one.
    TEST (ClapOutgoingEvents, TwoWritersOneReader)
    {
        ClapOutgoingEvents queue;
        Received received;
        const clap::OutputEvents out { &received, Received::push };
        std::atomic<int> writersDone { 0 };
        constexpr int edits = 20000;

        const auto writer = [&] (clap::Id parameter) {
            for (int i = 0; i < edits; ++i)
            {
                if (i % 100 == 0)
                    queue.push (ClapOutgoingEvents::Kind::gestureBegin, parameter);
                queue.push (ClapOutgoingEvents::Kind::value, parameter, i / (double) edits);
                if (i % 100 == 99)
                    queue.push (ClapOutgoingEvents::Kind::gestureEnd, parameter);
            }
            ++writersDone;
        };

        std::thread first (writer, 4), second (writer, 6);
        while (writersDone < 2)
            queue.sendTo (&out);
        first.join();
        second.join();
        queue.sendTo (&out);
        EXPECT_TRUE (queue.isEmpty());

        std::map<clap::Id, double> last { { 4, -1.0 }, { 6, -1.0 } };
        for (const auto& value : received.values)
        {
            ASSERT_EQ (value.header.size, sizeof (clap::EventParamValue));
            ASSERT_TRUE (last.count (value.paramId)) << value.paramId;
            EXPECT_GT (value.value, last[value.paramId]);
            last[value.paramId] = value.value;
        }
        for (const auto& gesture : received.gestures)
        {
            EXPECT_TRUE (gesture.header.type == clap::eventParamGestureBegin
                         || gesture.header.type == clap::eventParamGestureEnd);
            EXPECT_TRUE (gesture.paramId == 4 || gesture.paramId == 6);
        }
        EXPECT_GT (received.values.size(), 0u);
        EXPECT_LE (received.values.size(), 2u * edits);
    }
}

#pragma once

#include <atomic>

// Announces changes of a model's channel arrangement. Unlike an asynchronous action
// broadcaster it never allocates or locks, so a model may send from the audio thread: the
// message is delivered synchronously to at most one listener, which must be real-time safe.
class ModelMessageBroadcaster
{
public:
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void modelMessage (const char* text) = 0;
    };

    static constexpr const char* arrangementChangedMessage = "ModuleViewController arrangeModelInputsOutputs";

    void setListener (Listener* newListener) noexcept { listener.store (newListener); }

    void sendActionMessage (const char* text) const
    {
        if (auto* l = listener.load())
            l->modelMessage (text);
    }

private:
    std::atomic<Listener*> listener { nullptr };
};

/*
 * Exercises poll sources, which let a descriptor from outside the queue take part in the loop's
 * sleep. The helper source watches a pipe: waitForWork asks it through prepare for its descriptor
 * and longest wait, then hands the results to dispatch. The tests write to the pipe and check how
 * long the wait lasted and what arrived.
 */
#include "HvAction.h"
#include "HvEventQueue.h"
#include "app/HvEventQueueImpl.h"
#include "app/HvPollSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// A source of one pipe's reading end, as a service with a socket would be.
class PipeSource : public HvPollSource
{
public:
    PipeSource()
    {
        // Minus one is never an open descriptor, so after a failed pipe() the later calls return
        // errors instead of touching some other file.
        if (pipe(m_pipe) != 0)
            m_pipe[0] = m_pipe[1] = -1;
    }
    ~PipeSource() override
    {
        close(m_pipe[0]);
        close(m_pipe[1]);
    }
    int prepare(std::vector<pollfd> &watched) override
    {
        ++prepared;
        watched.push_back({m_pipe[0], POLLIN, 0});
        return allowedWait;
    }
    void dispatch(const pollfd *watched, std::size_t count) override
    {
        // The pipe is in blocking mode, so reading without POLLIN set could hang the loop.
        if (count == 1 && (watched[0].revents & POLLIN)) {
            char byte = 0;
            if (read(m_pipe[0], &byte, 1) == 1)
                received.push_back(byte);
        }
    }
    void send(char byte) { ASSERT_EQ(write(m_pipe[1], &byte, 1), 1); }

    int prepared = 0;
    // A negative value sets no limit; otherwise it is the longest sleep in milliseconds.
    int allowedWait = -1;
    std::vector<char> received;

private:
    int m_pipe[2];
};

using Clock = std::chrono::steady_clock;

TEST(PollSource, ItsDescriptorEndsTheSleepAndItTakesWhatCame)
{
    HvEventQueue queue;
    HvEventQueue::HvEventQueueImpl *loop = HvEventQueue::HvEventQueueImpl::get(&queue);
    PipeSource source;
    loop->addPollSource(&source);
    std::thread sender([&source] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        source.send('a');
    });
    const auto start = Clock::now();
    loop->waitForWork();
    sender.join();
    // The sender starts before the clock is read, so a little of its 50 ms may already be gone.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_EQ(source.received, std::vector<char>{'a'});
    // The source is declared after the queue and dies first, so the loop has to forget it before
    // that.
    loop->removePollSource(&source);
}

TEST(PollSource, ItsLimitBoundsTheSleepAndABusyLoopStillServesIt)
{
    HvEventQueue queue;
    HvEventQueue::HvEventQueueImpl *loop = HvEventQueue::HvEventQueueImpl::get(&queue);
    PipeSource source;
    source.allowedWait = 20;
    loop->addPollSource(&source);
    const auto start = Clock::now();
    loop->waitForWork();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(15));
    EXPECT_EQ(source.prepared, 1);

    // With work waiting the loop does not sleep, yet the source takes what
    // is ready.
    source.allowedWait = -1;
    source.send('b');
    queue.postAction(std::make_unique<HvAction>(nullptr, [] {}));
    loop->waitForWork();
    EXPECT_EQ(source.received, std::vector<char>{'b'});
    loop->removePollSource(&source);
    // The action is still queued, as nothing called processQueue, so this wait ends without a
    // source to wake it. The count stays at 2 because a removed source is no longer prepared.
    loop->waitForWork();
    EXPECT_EQ(source.prepared, 2);
}

} // namespace

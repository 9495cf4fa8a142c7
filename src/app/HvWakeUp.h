#ifndef HVWAKEUP_H
#define HVWAKEUP_H

// The way other threads wake the sleeping main loop: a pipe whose read end
// the loop waits on beside the X connection. signal may be called from any
// thread; clear and descriptor belong to the loop thread. Both ends are
// non-blocking, so a full pipe (a loop that has not slept for long) never
// blocks a poster: it is readable already.
class HvWakeUp
{
public:
    HvWakeUp();
    ~HvWakeUp();
    HvWakeUp(const HvWakeUp &) = delete;
    HvWakeUp &operator=(const HvWakeUp &) = delete;

    // False when the pipe could not be made; the loop must then not sleep
    // for long, since nothing could wake it.
    bool isValid() const { return m_read >= 0; }
    // The end to wait on for reading, or -1.
    int descriptor() const { return m_read; }
    void signal() const;
    // Takes every pending signal, so that the next wait sleeps again.
    void clear() const;
    // Sleeps until a signal is pending or `timeoutMilliseconds` have passed
    // (-1 for no limit); returns at once when there is neither a pipe nor a
    // limit.
    void wait(int timeoutMilliseconds) const;

private:
    int m_read = -1;
    int m_write = -1;
};

#endif

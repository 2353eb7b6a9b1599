#pragma once

#include <QtGlobal>

// The fade-in and fade-out of the entry shown, on the frame clock (ms) by which
// the pixel programs time them. That clock runs on while the list stands still
// (paused, or held at its end); a fade that was under way when the list stopped
// stands still with it and goes on from there when the list moves again. A fade
// that begins while the list stands (the operator stepped to another entry)
// runs as it would.
class HFadeClock
{
public:
    enum Fade { FadeIn, FadeOut };

    // The fade begins at `beginMs` and lasts `lengthMs`; a length of 0 is no fade.
    void Begin(Fade fade, qint64 beginMs, qint64 lengthMs);
    void End(Fade fade);
    // Follows the list at the frame `nowMs`. True when a fade's start has to be
    // written again: every frame the list stands in a fade, and when it moves on.
    bool Follow(bool standsNow, qint64 nowMs);
    // Whether the fade still has to run at `nowMs`.
    bool Running(Fade fade, qint64 nowMs) const;
    // Where the pixel programs have to see the fade begin at `nowMs`.
    qint64 Start(Fade fade, qint64 nowMs) const;

private:
    struct Span {
        qint64 begin = 0;
        qint64 length = 0;
    };

    bool StandsWithTheList(const Span &span) const;

    Span spans[2];
    bool standing = false;
    qint64 standingSince = 0;
};

/*
 * Moves a fade's begin forward by the time the list stood, so elapsed and remaining time survive a
 * pause; Start and Running reckon that shift live until Follow writes it in.
 */
#include "HFadeClock.h"

void HFadeClock::Begin(Fade fade, qint64 beginMs, qint64 lengthMs)
{
    spans[fade] = Span{beginMs, lengthMs > 0 ? lengthMs : 0};
}

void HFadeClock::End(Fade fade)
{
    spans[fade] = Span{};
}

bool HFadeClock::Follow(bool standsNow, qint64 nowMs)
{
    if (standsNow) {
        if (!standing) {
            standing = true;
            standingSince = nowMs;
        }
        return StandsWithTheList(spans[FadeIn]) || StandsWithTheList(spans[FadeOut]);
    }
    if (!standing)
        return false;
    bool moved = false;
    for (Span &span : spans) {
        if (StandsWithTheList(span)) {
            // A fade begun at 1000 for 500 ms, stopped at 1200 and released at 1700, now begins at
            // 1500, with 300 ms left.
            span.begin += nowMs - standingSince;
            moved = true;
        }
    }
    // Cleared after the loop, since StandsWithTheList needs it.
    standing = false;
    return moved;
}

bool HFadeClock::Running(Fade fade, qint64 nowMs) const
{
    const Span &span = spans[fade];
    return span.length > 0 && nowMs < Start(fade, nowMs) + span.length;
}

qint64 HFadeClock::Start(Fade fade, qint64 nowMs) const
{
    const Span &span = spans[fade];
    return StandsWithTheList(span) ? span.begin + (nowMs - standingSince) : span.begin;
}

bool HFadeClock::StandsWithTheList(const Span &span) const
{
    return standing && span.length > 0 && span.begin < standingSince && standingSince < span.begin + span.length;
}

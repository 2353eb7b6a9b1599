/*
 * Swaps the process-wide default thread attributes for ones with a 2^62 byte stack and puts the
 * saved ones back on destruction.
 */
#include "RefusedThreadStarts.h"

#include <cstddef>
#include <cstdlib>
#include <cstdio>

RefusedThreadStarts::RefusedThreadStarts()
{
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    // Saved first, since the destructor restores from saved_.
    const bool refused = pthread_getattr_default_np(&saved_) == 0
        && pthread_attr_setstacksize(&huge, std::size_t(1) << 62) == 0
        && pthread_setattr_default_np(&huge) == 0;
    pthread_attr_destroy(&huge);
    if (!refused) {
        std::fprintf(stderr, "RefusedThreadStarts: cannot change the default thread attributes\n");
        std::abort();
    }
}

RefusedThreadStarts::~RefusedThreadStarts()
{
    pthread_setattr_default_np(&saved_);
    pthread_attr_destroy(&saved_);
}

#include "midi/AlsaClientPool.h"

// The kernel's own declarations: they clash with alsa-lib's, so this file includes no other.
#include <cstring>
#include <sound/asequencer.h>
#include <sound/asound.h>
#include <sys/ioctl.h>

int alsaFreeInputCells (int sequencerFd, int client)
{
    snd_seq_client_pool pool;
    std::memset (&pool, 0, sizeof (pool));
    pool.client = client;
    if (::ioctl (sequencerFd, SNDRV_SEQ_IOCTL_GET_CLIENT_POOL, &pool) < 0 || pool.input_pool <= 0)
        return -1;
    return pool.input_free;
}

#pragma once

// The free cells of another sequencer client's input pool, asked of the kernel
// directly (alsa-lib asks only about the caller's own client). -1 when the client is
// a kernel client (it has no input pool) or the question fails.
int alsaFreeInputCells (int sequencerFd, int client);

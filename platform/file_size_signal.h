#pragma once

// From here on a write past the file-size limit (ulimit -f) fails with EFBIG ("File too large"), which
// the writer reports, instead of ending the program with SIGXFSZ, as servers that write large files do.
void IgnoreFileSizeSignal();

// Dropping, as its bytes arrive, a record that can never complete within the read buffer.
#pragma once

class TStreamSkip {
public:
    // Plans how far to drop past the full buffer buf, whose first record cannot complete in it.
    void Plan(char* buf, int total);
    // Drops the planned bytes from the front of data; returns how many of the n were dropped.
    int Apply(const char* data, int n);

private:
    enum class Mode { kNone, kBytes, kWhiteSpace, kField };
    Mode mode_ = Mode::kNone;
    long long bytes_ = 0;  // bytes still to drop in Mode::kBytes
};

// Dropping, as its bytes arrive, a record that can never complete within the read buffer.
#pragma once

class TStreamSkip {
public:
    // Plans how far to drop past the full buffer buf, whose first record cannot complete in it.
    void Plan(char* buf, int total);
    // Drops the planned bytes from the front of data; returns how many of the n were dropped.
    int Apply(const char* data, int n);

private:
    enum class Mode { None, Bytes, WhiteSpace, Field };
    Mode mode_ = Mode::None;
    long long bytes_ = 0;  // bytes still to drop in Mode::Bytes
};

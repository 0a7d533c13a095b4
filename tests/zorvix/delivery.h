// SPDX-License-Identifier: GPL-2.0-or-later
// Delivering a stream to the viewer's poller through a real file, in pieces, as a library that
// is still writing delivers it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displayfilefixture.h"
#include "streams.h"
#include "zorvix/imagesurface.h"
#include "zorvix/poller.h"

struct Delivery {
    TFilePoller::Result last;
    std::vector<std::string> items;
};

// From the state at program start, appends the stream in pieces of the given size and drains
// after each, until CLOSE is met; window gets what is drawn.
inline Delivery Deliver(const std::string& stream, std::size_t piece, TImageSurface& window) {
    ResetViewerState();
    DisplayFileFixture file;
    EXPECT_TRUE(file.Ok());
    TFilePoller poller;
    TFilePoller::Result last = TFilePoller::Result::kDrained;
    for (std::size_t at = 0; at < stream.size() && last == TFilePoller::Result::kDrained;
         at += piece) {
        EXPECT_TRUE(file.Append(stream.substr(at, piece)));
        last = poller.Drain(file.ReadFd(), window);
    }
    return Delivery{last, ListedItems()};
}

inline Delivery Deliver(const std::string& stream, std::size_t piece) {
    TImageSurface window;
    return Deliver(stream, piece, window);
}

// SPDX-License-Identifier: GPL-2.0-or-later
// A client of libphfc in C++, the same drawing as the C one: a workstation, three coloured
// polylines and a text, a second to look at them, then the workstation and PHIGS closed.
#include <phfc/phigs.h>

#include <array>
#include <chrono>
#include <string_view>
#include <thread>

namespace {

template <std::size_t N>
void Polyline(int colour, const std::array<float, N>& xs, const std::array<float, N>& ys) {
    psplci_(colour);
    ppl_(static_cast<int>(N), xs.data(), ys.data());
}

}  // namespace

int main() {
    popph_(0, 0);
    popwk_(1, " ", 0, 5);  // type 5: a 15-inch screen of 800 x 600 pixels
    Polyline<5>(4, {100, 700, 700, 100, 100}, {100, 100, 500, 500, 100});            // green frame
    Polyline<6>(2, {150, 250, 350, 450, 550, 650}, {200, 400, 200, 400, 200, 400});  // red
    Polyline<2>(6, {400, 400}, {150, 450});                                          // blue
    constexpr std::string_view kText = "PHFC from C++";
    pstxci_(3);  // yellow
    ptx_(120, 560, kText.data(), static_cast<int>(kText.size()));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    pclwk_(1);
    pclph_();
}

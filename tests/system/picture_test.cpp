// SPDX-License-Identifier: GPL-2.0-or-later
// boltdraw with the real viewer, offscreen, for every size: the viewer's snapshot checked pixel
// by pixel against positions worked out here from the dimension file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "system/boltsession.h"
#include "system/boltsize.h"
#include "system/picturecheck.h"

namespace {

class BoltPicture : public testing::TestWithParam<int> {
protected:
    // Runs boltdraw on the input, checks the run's end and that the viewer kept one picture
    // of each of the drawings it showed, and returns those pictures in order.
    std::vector<QImage> RunToSnapshots(const std::string& input, size_t drawings) {
        const RunResult run = session_.Run(input);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, kStopQuit);
        EXPECT_TRUE(session_.WaitForViewersGone());
        EXPECT_TRUE(session_.DisplayFiles().empty());
        const std::vector<std::string> snapshots = session_.Snapshots();
        if (snapshots.size() != drawings) {
            ADD_FAILURE() << snapshots.size() << " snapshots";
            return std::vector<QImage>(drawings);
        }
        std::vector<QImage> pictures;
        pictures.reserve(snapshots.size());
        for (const std::string& name : snapshots) pictures.push_back(session_.Snapshot(name));
        return pictures;
    }
    // The picture at close of a run that shows only one drawing.
    QImage RunToSnapshot(const std::string& input) { return RunToSnapshots(input, 1).back(); }

    void SetUp() override {
        const std::optional<BoltSize> size = ReadBoltSize(session_.DataFile(GetParam()));
        ASSERT_TRUE(size) << "unreadable dimension file";
        size_ = *size;
        m_ = WindowHalfSize(size_);
    }

    BoltSession session_;
    BoltSize size_;
    double m_ = 0;
};

TEST_P(BoltPicture, ShowsTheBoltWhereTheMappingPutsIt) {
    const QImage picture = RunToSnapshot(std::to_string(GetParam()) + "\n5\n");
    ASSERT_EQ(picture.size(), QSize(kClientWidth, kClientHeight));
    EXPECT_TRUE(OnlyDrawingColours(picture, picture.rect()));
    const std::vector<Sample> samples = BoltSamples(size_);
    const int checked =
        ExpectSamplesShown(picture, {}, samples, m_, [](WorldPoint p) { return p; });
    EXPECT_EQ(checked, static_cast<int>(samples.size())) << "every sample lies in the picture";
    ExpectAxesShown(picture, {}, m_);
}

// Scaled by 2, moved and turned by 90 degrees; the window and the axes stay.
TEST_P(BoltPicture, ScaledTranslatedAndRotatedLeavesTheAxesInPlace) {
    // Puts the bolt's left end low in the picture and its axis right of the origin, so that a
    // good part of the turned bolt stays inside.
    const double tx = -0.8 * m_;
    const double ty = -1.5 * m_;
    char translation[64];
    std::snprintf(translation, sizeof translation, "%.4f %.4f", tx, ty);
    // Four drawings: the load, then one after each operation; the last is the one at close.
    const QImage picture =
        RunToSnapshots(std::to_string(GetParam()) + "\n1\n2\n2\n" + translation + "\n3\n90\n5\n", 4)
            .back();
    ASSERT_EQ(picture.size(), QSize(kClientWidth, kClientHeight));
    EXPECT_TRUE(OnlyDrawingColours(picture, picture.rect()));
    const auto motion = [tx, ty](WorldPoint p) {
        return Rotated(Translated(Scaled(p, 2), tx, ty), 90);
    };
    EXPECT_GE(ExpectSamplesShown(picture, {}, BoltSamples(size_), m_, motion), 4);
    ExpectAxesShown(picture, {}, m_);
}

// The history a headless viewer keeps: one picture per step, in order, each showing its step
// (the operations add up: each picture is the one before it, moved once more).
TEST_P(BoltPicture, KeepsOnePictureOfEachStepInOrder) {
    const double tx = 0.3 * m_, ty = -0.2 * m_;
    char translation[64];
    std::snprintf(translation, sizeof translation, "%.4f %.4f", tx, ty);
    const std::vector<QImage> pictures = RunToSnapshots(
        std::to_string(GetParam()) + "\n1\n0.5\n2\n" + translation + "\n3\n30\n5\n", 4);
    const auto scaled = [](WorldPoint p) { return Scaled(p, 0.5); };
    const auto moved = [&](WorldPoint p) { return Translated(scaled(p), tx, ty); };
    const auto turned = [&](WorldPoint p) { return Rotated(moved(p), 30); };
    const Motion steps[] = {[](WorldPoint p) { return p; }, scaled, moved, turned};
    const char* const names[] = {"load", "scaling", "translation", "rotation"};
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_EQ(pictures[i].size(), QSize(kClientWidth, kClientHeight));
        EXPECT_GE(ExpectSamplesShown(pictures[i], {}, BoltSamples(size_), m_, steps[i]), 4);
        ExpectAxesShown(pictures[i], {}, m_);
        if (i > 0) {
            EXPECT_NE(pictures[i], pictures[i - 1]) << "each step changes the picture";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSizes, BoltPicture, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& info) {
                             return SizeName(info.param);
                         });

}  // namespace

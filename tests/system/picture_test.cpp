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
    // Runs boltdraw on the input and returns the one snapshot it left; checks the run's end.
    QImage RunToSnapshot(const std::string& input) {
        const RunResult run = session_.Run(input);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, kStopQuit);
        EXPECT_TRUE(session_.WaitForViewersGone());
        EXPECT_TRUE(session_.DisplayFiles().empty());
        const std::vector<std::string> snapshots = session_.Snapshots();
        if (snapshots.size() != 1) {
            ADD_FAILURE() << snapshots.size() << " snapshots";
            return {};
        }
        return session_.Snapshot(snapshots[0]);
    }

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
    const int checked = ExpectSamplesShown(picture, {}, samples, m_, [](WorldPoint p) { return p; });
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
    const QImage picture =
        RunToSnapshot(std::to_string(GetParam()) + "\n1\n2\n2\n" + translation + "\n3\n90\n5\n");
    ASSERT_EQ(picture.size(), QSize(kClientWidth, kClientHeight));
    EXPECT_TRUE(OnlyDrawingColours(picture, picture.rect()));
    const auto motion = [tx, ty](WorldPoint p) { return Rotated(Translated(Scaled(p, 2), tx, ty), 90); };
    EXPECT_GE(ExpectSamplesShown(picture, {}, BoltSamples(size_), m_, motion), 4);
    ExpectAxesShown(picture, {}, m_);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, BoltPicture, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& info) { return SizeName(info.param); });

}  // namespace

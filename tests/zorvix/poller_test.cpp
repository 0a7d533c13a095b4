// SPDX-License-Identifier: GPL-2.0-or-later
// Draining a real display file on disk, as the viewer's timer does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "delivery.h"

namespace {

using Result = TFilePoller::Result;

// A drawing with texts of digits and blanks, an empty text, CLEAR and records after CLOSE.
const std::string kStream = std::string("0 0 8 1 28 4 3 255 255 0 14 2 100 50 15 2 300 50 ") +
                            "3 4 120 80 3 M20" + "3 4 7 8 0 " + "3 4 1 2 5   1 2" + "12 0 " +
                            "7 1 2 " + "14 2 1 1 " + "15 2 2 2 " + "9 2 5 Arial" + "1 0 " +
                            "14 2 9 9 ";

TEST(TFilePoller, ByteAtATimeGivesTheSameItemsAsTheWholeStream) {
    const Delivery whole = Deliver(kStream, kStream.size());
    const Delivery bytes = Deliver(kStream, 1);
    EXPECT_EQ(whole.last, Result::kClosed);
    EXPECT_EQ(bytes.last, Result::kClosed);
    EXPECT_EQ(bytes.items, whole.items);
    EXPECT_EQ(whole.items.back(), "9(5)'Arial'");
}

TEST(TFilePoller, IncompleteRecordIsCarriedToTheNextTick) {
    DisplayFileFixture file;
    TImageSurface window;
    TFilePoller poller;
    ASSERT_TRUE(file.Append("0 0 8 1 2"));
    EXPECT_EQ(poller.Drain(file.ReadFd(), window), Result::kDrained);
    EXPECT_EQ(ListedItems(), DefaultAttributeItems());
    ASSERT_TRUE(file.Append("8 "));
    poller.Drain(file.ReadFd(), window);
    EXPECT_EQ(ListedItems().back(), "8(28)");
}

constexpr int kVertices = 20000;

// OPEN and kVertices POLYVERTEX records, longer than three reads.
std::string ManyVertices() {
    std::string stream = "0 0 ";
    for (int i = 0; i < kVertices; ++i) stream += "15 2 " + std::to_string(i) + " 1000 ";
    return stream;
}

void ExpectManyVerticesListed() {
    const std::vector<std::string> items = ListedItems();
    ASSERT_EQ(items.size(), 7u + kVertices);
    EXPECT_EQ(items.back(), "15(" + std::to_string(kVertices - 1) + ",1000)");
}

TEST(TFilePoller, MoreThanOneBufferIsReadWithinOneDrain) {
    DisplayFileFixture file;
    TImageSurface window;
    TFilePoller poller;
    const std::string stream = ManyVertices();
    ASSERT_GT(stream.size(), 3u * TFilePoller::kReadBytes);
    ASSERT_TRUE(file.Append(stream));
    EXPECT_EQ(poller.Drain(file.ReadFd(), window), Result::kDrained);
    ExpectManyVerticesListed();
}

// With a budget the poller returns before the file is drained; drain after drain, the items
// are those of one unbounded drain.
TEST(TFilePoller, BudgetReturnsWithBytesPendingAndLosesNothing) {
    DisplayFileFixture file;
    TImageSurface window;
    TFilePoller poller;
    const std::string stream = ManyVertices();
    ASSERT_TRUE(file.Append(stream + "1 0 "));
    int pending = 0;
    Result result;
    while ((result = poller.Drain(file.ReadFd(), window, TFilePoller::Budget::zero())) ==
           Result::kPending)
        ++pending;
    EXPECT_EQ(result, Result::kClosed);
    EXPECT_GE(pending, static_cast<int>(stream.size()) / TFilePoller::kPieceBytes);
    ExpectManyVerticesListed();
}

// A file emptied under the poller is read again from its start as a new stream.
TEST(TFilePoller, FileShorterThanWhatWasReadIsReadAgainFromItsStart) {
    DisplayFileFixture file;
    TImageSurface window;
    TFilePoller poller;
    ASSERT_TRUE(file.Append("0 0 14 2 5 5 15 2 6 6 15 2 7 7 "));
    EXPECT_EQ(poller.Drain(file.ReadFd(), window), Result::kDrained);
    EXPECT_FALSE(poller.TakeRestart());
    const int writer = open(file.Path().c_str(), O_WRONLY | O_TRUNC | O_APPEND | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string next = "0 0 14 2 8 8 1 0 ";
    ASSERT_EQ(write(writer, next.data(), next.size()), static_cast<ssize_t>(next.size()));
    close(writer);
    EXPECT_EQ(poller.Drain(file.ReadFd(), window), Result::kClosed);
    EXPECT_TRUE(poller.TakeRestart());
    EXPECT_FALSE(poller.TakeRestart()) << "said once";
    EXPECT_EQ(ListedItems(), Join(DefaultAttributeItems(), {"14(8,8)"}));
}

TEST(TFilePoller, CloseLeavesTheRecordsAfterItUnread) {
    DisplayFileFixture file;
    TImageSurface window;
    TFilePoller poller;
    ASSERT_TRUE(file.Append("0 0 14 2 5 5 1 0 14 2 6 6 "));
    EXPECT_EQ(poller.Drain(file.ReadFd(), window), Result::kClosed);
    EXPECT_EQ(ListedItems(), Join(DefaultAttributeItems(), {"14(5,5)"}));
}

TEST(TFilePoller, ReadFromAPipeAsFromAFile) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    TImageSurface window;
    TFilePoller poller;
    const std::string stream = "0 0 14 2 5 5 15 2 6 6";
    ASSERT_EQ(write(fds[1], stream.data(), stream.size()), static_cast<ssize_t>(stream.size()));
    EXPECT_EQ(poller.Drain(fds[0], window), Result::kDrained);
    ASSERT_EQ(write(fds[1], " 1 0 ", 5), 5);
    EXPECT_EQ(poller.Drain(fds[0], window), Result::kClosed);
    EXPECT_EQ(ListedItems(), Join(DefaultAttributeItems(), {"14(5,5)", "15(6,6)"}));
    close(fds[0]);
    close(fds[1]);
}

// A read that fails ends the tick; the next tick reads on.
TEST(TFilePoller, FailedReadEndsTheTickWithoutHarm) {
    TImageSurface window;
    TFilePoller poller;
    const int directory = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    EXPECT_EQ(poller.Drain(directory, window), Result::kDrained);
    close(directory);
    DisplayFileFixture file;
    ASSERT_TRUE(file.Append("0 0 14 2 5 5 1 0 "));
    EXPECT_EQ(poller.Drain(file.ReadFd(), window), Result::kClosed);
    EXPECT_EQ(ListedItems().back(), "14(5,5)");
}

// Input the library never writes: each case must neither stall nor break the reading,
// and the records after it, CLOSE included, are still read.
struct DefectCase {
    const char* name;
    std::string bytes;               // between OPEN and the closing LINE and CLOSE
    std::vector<std::string> items;  // what the defect leaves in the list
};

void PrintTo(const DefectCase& c, std::ostream* os) { *os << c.name; }

const std::string kTail = "2 4 1 2 3 4 1 0 ";

class MalformedInput : public testing::TestWithParam<std::tuple<DefectCase, std::size_t>> {};

TEST_P(MalformedInput, IsHandledAndReadingGoesOn) {
    const auto& [c, piece] = GetParam();
    const Delivery got = Deliver("0 0 " + c.bytes + kTail, piece);
    EXPECT_EQ(got.last, Result::kClosed);
    EXPECT_EQ(got.items, Join(Join(DefaultAttributeItems(), c.items), {"2(1,2,3,4)"}));
}

const DefectCase kDefects[] = {
    {"TextLongerThan255Bytes",
     "3 4 10 10 600 " + std::string(600, 'x'),
     {"3(10,10,600)'" + std::string(255, 'x') + "'"}},
    // No record is too long: a long text keeps its first 255 bytes, a long field is read whole
    // (its value wrapping within 32 bits: 2^32 + 2 is 2).
    {"TextLongerThanTheBuffer",
     "3 4 10 10 5000 " + std::string(5000, 'x'),
     {"3(10,10,5000)'" + std::string(255, 'x') + "'"}},
    {"FontNameLongerThanTheBuffer",
     "9 2 3000 " + std::string(3000, '7') + "6 1 3 ",
     {"9(3000)'" + std::string(255, '7') + "'", "6(3)"}},
    {"EndlessDigits", std::string(4990, '0') + "4294967298 4 5 6 7 8 ", {"2(5,6,7,8)"}},
    {"EndlessBlanks", std::string(5000, ' '), {}},
    {"EndlessLineFeeds", std::string(3000, '\n'), {}},
    {"NulBytesBetweenRecords", std::string("\0\0\0", 3) + "14 2 8 9 ", {"14(8,9)"}},
    {"NulByteInsideText", std::string("3 4 1 2 3 a\0b", 13), {"3(1,2,3)'a b'"}},
    {"NegativeCount", "2 -3 ", {"2()"}},
    {"NegativeTextLength", "3 4 1 2 -5 ", {"3(1,2,-5)"}},
    {"TextRecordWithCountOne", "3 1 ", {"3()"}},
    {"FontRecordWithCountZero", "9 0 ", {"9()"}},
};

INSTANTIATE_TEST_SUITE_P(Defects, MalformedInput,
                         testing::Combine(testing::ValuesIn(kDefects),
                                          testing::Values(std::size_t{100000}, 7)),
                         [](const testing::TestParamInfo<MalformedInput::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 7 ? "_InSmallPieces" : "_Whole");
                         });

}  // namespace

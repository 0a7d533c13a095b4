// SPDX-License-Identifier: GPL-2.0-or-later
// Output primitives and attributes as the records they write.
#include <string>

#include "harness.h"
#include "libphfc/phigs.h"

namespace {

struct RecordCase {
    const char* name;
    void (*run)();
    const char* bytes;  // what the call appends to the display file
};

const Ppoint kOrigin = {0, 0};

const RecordCase kRecordCases[] = {
    {"polyline of three points",
     [] {
         const Ppoint p[] = {{1, 2}, {3, 4}, {5, 6}};
         const Ppoint_list l = {3, p};
         ppolyline(&l);
     },
     "14 2 1 2 15 2 3 4 15 2 5 6 "},
    {"polyline without points",
     [] {
         const Ppoint_list l = {0, nullptr};
         ppolyline(&l);
     },
     ""},
    {"polyline of one point",
     [] {
         const Ppoint p[] = {{7, 8}};
         const Ppoint_list l = {1, p};
         ppolyline(&l);
     },
     "14 2 7 8 "},
    {"application polyline of two points",
     [] {
         const float xs[] = {0, 10}, ys[] = {0, 10};
         ppl_(2, xs, ys);
     },
     "14 2 0 0 15 2 10 10 "},
    {"application polyline with a negative count",
     [] {
         const float xs[] = {0}, ys[] = {0};
         ppl_(-3, xs, ys);
     },
     ""},
    {"one-letter text followed by the next record",
     [] {
         const Ppoint p = {3, 4};
         ptext(&p, "L");
         pclear();
     },
     "3 4 3 4 1 L12 0 "},
    {"empty text", [] { ptext(&kOrigin, ""); }, "3 4 0 0 0 "},
    {"text with trailing blank", [] { ptx_(1, 1, "d ", 2); }, "3 4 1 1 2 d "},
    {"text of digits and blanks", [] { ptx_(1, 1, " 12 3", 5); }, "3 4 1 1 5  12 3"},
    {"text with a negative length", [] { ptx_(1, 1, "abc", -4); }, "3 4 1 1 0 "},
    {"circle",
     [] {
         const Ppoint c = {10, 20};
         ppcircle_(&c, 5.4f);
     },
     "11 3 10 20 5 "},
    {"arc angles round half up", [] { ppcirculararc(&kOrigin, 2, 44.5f, -44.5f); },
     "13 5 0 0 2 45 -44 "},
    {"line colour 3 after open", [] { psplci(3); }, "4 3 0 255 0 "},
    {"text colour 6 after open", [] { pstxci(6); }, "5 3 255 0 255 "},
    {"colour above the defaults is black", [] { psplci(31); }, "4 3 0 0 0 "},
    {"application colour 1 is entry 0", [] { psplci_(1); }, "4 3 255 255 255 "},
    {"application text colour 2 is entry 1", [] { pstxci_(2); }, "5 3 255 0 0 "},
    {"line width truncates",
     [] {
         pslwsc(2.7f);
         pslwsc_(1.9f);
         pslwsc(0.5f);
         pslwsc(-1.5f);
     },
     "6 1 2 6 1 1 6 1 0 6 1 -1 "},
    {"line type unchecked",
     [] {
         psln(7);
         psln_(-2);
     },
     "7 1 7 7 1 -2 "},
    {"alignment writes the horizontal value",
     [] {
         const Ptext_align a = {2, 3};
         pset_text_align(&a);
         pstxal_(1, 5);
     },
     "10 1 2 10 1 1 "},
    {"text height",
     [] {
         pschh(0.006f);
         pschh_(0.01f);
     },
     "8 1 17 8 1 28 "},
    {"clear", [] { pclear_(); }, "12 0 "},
};

TEST_F(OpenWorkstationTest, EachOperationWritesItsRecord) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_EQ(NewBytes(), c.bytes);
    }
}

TEST_F(OpenWorkstationTest, FontsWriteTheirNames) {
    const char* names[] = {"Arial",          "Courier New", "Arial CE",
                           "Courier New CE", "Symbol",      "Wingdings"};
    for (int font = 0; font < 6; ++font) {
        SCOPED_TRACE(font);
        pstxfn_(font);
        const std::string name = names[font];
        EXPECT_EQ(NewBytes(), "9 2 " + std::to_string(name.size()) + " " + name);
        pstxfn(font);
        EXPECT_EQ(NewBytes(), "9 2 " + std::to_string(name.size()) + " " + name);
    }
}

TEST_F(OpenWorkstationTest, LongTextIsCutToTheLongestTextARecordHolds) {
    const std::string text(300, 'a');
    ptx_(0, 0, text.c_str(), 300);
    ptext(&kOrigin, text.c_str());
    pclear_();
    EXPECT_EQ(NewBytes(), "3 4 0 0 255 " + text.substr(0, 255) + "3 4 0 0 255 " +
                              text.substr(0, 255) + "12 0 ");
}

TEST_F(OpenWorkstationTest, ColourRepresentationChangesLaterRecordsOnly) {
    psplci_(5);
    pscr_(1, 5, 1.0f, 0.5f, 0.0f);
    psplci_(5);
    pstxci(4);
    const Pcolr_rep colour = {0.2f, 0.4f, 1.0f};
    pset_colr_rep(1, 31, &colour);
    psplci(31);
    EXPECT_EQ(NewBytes(), "4 3 0 255 255 4 3 255 127 0 5 3 255 127 0 4 3 51 102 255 ");
}

TEST_F(OpenWorkstationTest, ColourRepresentationChangesTheCurrentWorkstation) {
    popwk_(2, "", 0, 5);
    pscr_(1, 6, 1, 1, 1);  // names workstation 1, changes the current one, 2
    psplci_(6);
    psvwi_(1);
    psplci_(6);
    EXPECT_EQ(NewBytes(2), "0 0 8 1 28 4 3 255 255 255 ");
    EXPECT_EQ(NewBytes(1), "4 3 0 0 255 ");
}

TEST_F(OpenWorkstationTest, OutOfRangeIndicesReportAndWriteNothing) {
    const ChildResult result = RunInChild([] {
        psplci(32);
        psplci(-1);
        psplci_(33);
        psplci_(0);
        pstxci(32);
        pstxci_(0);
        pscr_(1, 4, 0, 0, 0);  // entry 3 is fixed
        const Pcolr_rep colour = {0, 0, 0};
        pset_colr_rep(1, 32, &colour);
        pstxfn(6);
        pstxfn_(-1);
        psplci(3);  // entry 3 still green
    });
    EXPECT_EQ(result.out,
              "Error 6: The color index is not correct\nError 6: The color index is not correct\n"
              "Error 6: The color index is not correct\nError 6: The color index is not correct\n"
              "Error 6: The color index is not correct\nError 6: The color index is not correct\n"
              "Error 6: The color index is not correct\nError 6: The color index is not correct\n"
              "Error 7: The font index is not correct\nError 7: The font index is not correct\n");
    EXPECT_EQ(NewBytes(), "4 3 0 255 0 ");
}

}  // namespace

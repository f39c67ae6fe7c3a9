// Buffers cross the library boundary: what the library allocates the
// program releases, and the other way round. Both sides must use one
// allocator; on the host the sanitizer build checks the pairing, on Windows
// the runtime's heap would fault on a foreign block.
#include "ctlkit.h"

#include <gtest/gtest.h>

TEST(AcrossTheBoundary, StringsTheLibraryBuildsAreGrownAndReleasedHere) {
    listbox list = {};
    list.caption = "the caption";
    for (int i = 0; i < 50; ++i) {
        apstring copy = list.EntryText(7); // a number not held: a copy made inside the library
        EXPECT_STREQ(copy.c_str(), "the caption");
        for (int k = 0; k < 40; ++k) copy += 'x'; // replaced here, several times
        EXPECT_EQ(copy.length(), 51);
    }
}

TEST(AcrossTheBoundary, ArraysThisSideBuiltAreReplacedByTheLibrary) {
    listbox list = {};
    list.entryKeys.resize(3); // allocated here
    list.entryKeys[0] = 10;
    list.entryKeys[1] = 11;
    list.entryKeys[2] = 12;
    list.Add(13, "no window: only the numbers change"); // the library releases ours
    list.RemoveEntry(10);                               // and its own
    ASSERT_EQ(list.entryKeys.length(), 3);
    EXPECT_EQ(list.entryKeys[0], 13);
    EXPECT_EQ(list.entryKeys[1], 11);
    EXPECT_EQ(list.entryKeys[2], 12);
} // and this side releases the library's

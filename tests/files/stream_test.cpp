// Read streams as a decoder's callbacks use them: read in pieces, seek, tell, size, the
// end of the file, and handles that name nothing.
#include <gtest/gtest.h>

#include "engine/file.h"
#include "files/support/files_engine.h"
#include "files/support/stored_zip.h"

namespace {

using filestest::FilesEngine;

class Streams : public FilesEngine {};

// Both files hold the same ten bytes, so one set of expectations shows that loose and packed
// streams behave alike.
TEST_F(Streams, ReadSeekTellAndTheEndOfLooseAndPackedFiles) {
  writeFile("mus/loose.ogg", "0123456789");
  writeFile("qx.p", filestest::storedZip({{"mus/packed.ogg", "0123456789"}}));
  ASSERT_TRUE(start());
  for (const char* name : {"mus/loose.ogg", "mus/packed.ogg"}) {
    SCOPED_TRACE(name);
    const engine::Handle s = engine::file::open(name);
    ASSERT_NE(s, engine::kNone);
    EXPECT_EQ(engine::file::size(s), 10);
    char buf[8] = {};
    EXPECT_EQ(engine::file::read(s, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(engine::file::tell(s), 4);
    EXPECT_TRUE(engine::file::seek(s, 7));
    EXPECT_EQ(engine::file::read(s, buf, 8), 3);  // only three bytes are left
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(engine::file::read(s, buf, 8), 0);  // the end
    // The size itself is a valid position, one past the last byte; 11 and -1 are refused.
    EXPECT_TRUE(engine::file::seek(s, 10));
    EXPECT_FALSE(engine::file::seek(s, 11));
    EXPECT_FALSE(engine::file::seek(s, -1));
    // Rewinding after a read has hit the end must make the bytes readable again.
    EXPECT_TRUE(engine::file::seek(s, 0));
    EXPECT_EQ(engine::file::read(s, buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), "01");
    engine::file::close(s);
    // A closed handle answers -1, which a decoder can tell from the 0 that marks the end.
    EXPECT_EQ(engine::file::read(s, buf, 2), -1);
    EXPECT_EQ(engine::file::tell(s), -1);
  }
}

TEST_F(Streams, HandlesThatNameNoStreamDoNothing) {
  ASSERT_TRUE(start());
  char buf[4];
  // The engine is started first, so the failures come from the handles. Closing such a handle has
  // no result to check; the loop just has to carry on.
  for (engine::Handle h : {engine::kNone, 0, 12345}) {
    EXPECT_EQ(engine::file::read(h, buf, 4), -1);
    EXPECT_FALSE(engine::file::seek(h, 0));
    EXPECT_EQ(engine::file::tell(h), -1);
    EXPECT_EQ(engine::file::size(h), -1);
    engine::file::close(h);
  }
}

}  // namespace

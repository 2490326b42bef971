// The game's random numbers, temporary files, compiled-in resources and the
// window's message queue.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/support/fixtures.h"

namespace {

TEST(RandomTest, FollowsTheCLibraryGenerator) {
  Srand(1);
  // The exact first five values after seed 1 are pinned, so another generator with the same range
  // would fail here.
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(Rand(), e);
  Srand(12345);
  int a = Rand();
  Srand(12345);
  EXPECT_EQ(Rand(), a);
  for (int i = 0; i < 1000; ++i) {
    int r = Rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, kRandMax);
  }
}

TEST(TempFileTest, MadeExclusivelyWithThePrefixAndPrivate) {
  // The process id keeps test programs running at the same time out of each other's folder, which
  // must hold nothing else for the emptiness check at the end.
  auto dir = std::filesystem::temp_directory_path() / ("talmirex-tmp-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const char* old = std::getenv("TMPDIR");
  // Copied before setenv, which may invalidate the text getenv points to; afterwards old only
  // tells whether the variable was set at all, so an unset one is not restored as empty.
  std::string saved = old ? old : "";
  setenv("TMPDIR", dir.c_str(), 1);

  std::string a, b;
  FILE* fa = TempFileCreate(&a);
  FILE* fb = TempFileCreate(&b);
  ASSERT_NE(fa, nullptr);
  ASSERT_NE(fb, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(std::filesystem::path(a).parent_path(), dir);
  // Searching backwards from position 0 can match only at the very start: 0 means the prefix is
  // there, npos that it is not.
  EXPECT_EQ(std::filesystem::path(a).filename().string().rfind(kTempPrefix, 0), 0u);
  struct stat st {};
  ASSERT_EQ(stat(a.c_str(), &st), 0);
  // The mask drops the file type bits; 0600 is reading and writing for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(fputs("x", fa), 1);
  fclose(fa);
  fclose(fb);
  EXPECT_TRUE(FileDelete(a));
  EXPECT_TRUE(FileDelete(b));
  EXPECT_FALSE(FileDelete(a));
  EXPECT_TRUE(std::filesystem::is_empty(dir));

  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  std::filesystem::remove_all(dir);
}

TEST(ResourceTest, FoundByNameAndTypeIgnoringCase) {
  const char bytes[] = "abc";
  // Length 3 leaves out the terminating zero of the four-byte array.
  ResourceAddForTest("Fixture1", "JPG", bytes, 3);
  const unsigned char* data = nullptr;
  size_t size = 0;
  EXPECT_TRUE(ResourceFind("FIXTURE1", "jpg", &data, &size));
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(data[2], 'c');
  EXPECT_FALSE(ResourceFind("FIXTURE1", "BITMAP", &data, &size));
  EXPECT_FALSE(ResourceFind("FIXTURE", "JPG", &data, &size));
  ResourceHideForTest("fixture1", "JPG");
  EXPECT_FALSE(ResourceFind("FIXTURE1", "JPG", &data, &size));
  // This takes back the added resource as well as the hiding; were only the hiding undone, the
  // next lookup would succeed.
  ResourceResetTestChanges();
  EXPECT_FALSE(ResourceFind("FIXTURE1", "JPG", &data, &size));
}

TEST(ProgramFolderTest, OverrideEndsInASlash) {
  ProgramFolderOverride("/some/where");
  EXPECT_EQ(ProgramFolder(), "/some/where/");
  ProgramFolderOverride("");
  EXPECT_EQ(ProgramFolder().back(), '/');
  EXPECT_TRUE(std::filesystem::exists(ProgramFolder()));
}

using MessageQueueTest = DisplayFixture;

TEST_F(MessageQueueTest, MouseMovesMergeTheCursorMovesAsTheyAreTakenAndTheQuitComesLast) {
  InputEvent e;
  while (NextEvent(&e)) {  // the window's activation
  }
  // Two moves with nothing between them become one at the later point, so (1, 2) is not handed
  // out.
  PostEvent(PointEvent(InputKind::kMouseMove, 1, 2));
  PostEvent(PointEvent(InputKind::kMouseMove, 639, 479));
  PostEvent(PointEvent(InputKind::kLeftClick, 639, 479));
  PostQuit(7);
  ASSERT_TRUE(NextEvent(&e));
  EXPECT_EQ(e.kind, InputKind::kMouseMove);
  EXPECT_EQ(e.point.x, 639);
  EXPECT_EQ(e.point.y, 479);
  int x, y;
  PointerPosition(&x, &y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 479);
  ASSERT_TRUE(NextEvent(&e));
  EXPECT_EQ(e.kind, InputKind::kLeftClick);
  ASSERT_TRUE(NextEvent(&e));
  EXPECT_EQ(e.kind, InputKind::kQuit);
  EXPECT_EQ(e.exitCode, 7);
  EXPECT_FALSE(NextEvent(&e));
}

TEST_F(MessageQueueTest, AClosedWindowIsTheNextEventTheGameTakes) {
  InputEvent e;
  while (NextEvent(&e)) {
  }
  PostEvent(PointEvent(InputKind::kLeftClick, 10, 10));
  // The event this causes is taken before the click posted earlier; the click stays in the queue
  // and follows.
  WindowDestroy();
  ASSERT_TRUE(NextEvent(&e));
  EXPECT_EQ(e.kind, InputKind::kDestroy);
  ASSERT_TRUE(NextEvent(&e));
  EXPECT_EQ(e.kind, InputKind::kLeftClick);
}

}  // namespace

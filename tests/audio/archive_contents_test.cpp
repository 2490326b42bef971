// The committed data.dat must hold every sound the game asks for, once, as an
// MP3 stream. The archive is read here with a reader of its own, written from
// the format: two count digits, then per entry a width digit, the name length,
// the name, a width digit, the data size and the data.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  std::string head;  // the first bytes of the data, enough to recognise it
};

class ArchiveReader {
 public:
  explicit ArchiveReader(std::string bytes) : bytes_(std::move(bytes)) {}

  // Reads every entry; false as soon as a field runs past the end of the file.
  bool ReadAll(std::vector<Entry>* entries) {
    std::string count;
    if (!Take(2, &count)) return false;
    for (int i = 0, n = Number(count); i < n; ++i) {
      Entry e;
      std::string width, length;
      if (!Take(1, &width) || !Take(Number(width), &length) || !Take(Number(length), &e.name)) return false;
      if (!Take(1, &width) || !Take(Number(width), &length)) return false;
      const size_t size = Number(length);
      if (size > bytes_.size() - pos_) return false;
      e.head = bytes_.substr(pos_, std::min<size_t>(size, 4));
      pos_ += size;
      entries->push_back(std::move(e));
    }
    return true;
  }

 private:
  // Digits read as decimal, like the game's atoi; anything else ends the number.
  static int Number(const std::string& text) {
    int value = 0;
    for (char c : text) {
      if (c < '0' || c > '9') break;
      value = value * 10 + (c - '0');
    }
    return value;
  }
  bool Take(size_t n, std::string* out) {
    if (n > bytes_.size() - pos_) return false;
    *out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  std::string bytes_;
  size_t pos_ = 0;
};

// Every entry name the game opens, as the game writes it.
const char* const kGameSounds[] = {
    "sfx_background_birds_STEREO_LOOP.mp3",
    "Fasolbex2_Title_Music.mp3",
    "Fasolbex2_Highscore_Music.mp3",
    "sfx_game_over.mp3",
    "sfx_get_ready_after_typing_name.mp3",
    "sfx_shotgun_blast.mp3",
    "sfx_time_running_out.mp3",
    "sfx_50_point_score.mp3",
    "sfx_empty_magazine.mp3",
    "sfx_gun_reload.mp3",
    "sfx_chicken_shot_FAR.mp3",
    "sfx_chicken_shot_MID.mp3",
    "sfx_chicken_shot_CLOSE.mp3",
    "sfx_churchbell.mp3",
    "sfx_churchbell_2.mp3",
    "sfx_spider_swings.mp3",
    "sfx_big_chicken_pops_up.mp3",
    "sfx_big_chicken_shot.mp3",
    "sfx_guardhouse_ladder_shot.mp3",
    "sfx_guardhouse_breaks_down.mp3",
    "sfx_treebranch_shot.mp3",
    "sfx_treebranch_hits_ground.mp3",
    "sfx_tree_breaks_down.mp3",
    "sfx_airplane_loop.mp3",
    "sfx_airplane_shot.mp3",
    "sfx_airplane_motor_failure_loop.mp3",
    "sfx_airplane_crash.mp3",
    "sfx_house_shot.mp3",
    "sfx_boat_sinking.mp3",
    "sfx_stone_shot.mp3",
    "sfx_balloon_shot.mp3",
    "sfx_magic_balloons_appear.mp3",
    "sfx_frog.mp3",
    "sfx_frog_shot.mp3",
    "sfx_zeppelin_shot.mp3",
};

// An MPEG audio stream starts with a frame header (eleven set sync bits) or
// with an ID3v2 tag in front of it.
bool LooksLikeMp3(const std::string& head) {
  if (head.size() >= 3 && head.compare(0, 3, "ID3") == 0) return true;
  return head.size() >= 2 && static_cast<uint8_t>(head[0]) == 0xFF && (static_cast<uint8_t>(head[1]) & 0xE0) == 0xE0;
}

class ArchiveContents : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(TALMIREX_SOURCE_DIR) + "/resources/data.dat", std::ios::binary);
    ASSERT_TRUE(in) << "resources/data.dat is missing";
    std::string bytes(static_cast<size_t>(in.seekg(0, std::ios::end).tellg()), '\0');
    in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ArchiveReader reader(std::move(bytes));
    ASSERT_TRUE(reader.ReadAll(&entries_)) << "data.dat ends inside an entry";
  }
  std::vector<Entry> entries_;
};

TEST_F(ArchiveContents, EverySoundOfTheGameIsThereExactlyOnceAsAnMp3) {
  for (const char* name : kGameSounds) {
    SCOPED_TRACE(name);
    // The game looks names up ignoring case and takes the first match: a
    // second entry of the same name would never be heard.
    int found = 0;
    for (const Entry& e : entries_) {
      if (strcasecmp(e.name.c_str(), name) != 0) continue;
      ++found;
      EXPECT_EQ(e.name, name) << "stored with other letter case";
      EXPECT_TRUE(LooksLikeMp3(e.head)) << "not an MPEG audio stream";
    }
    EXPECT_EQ(found, 1);
  }
}

TEST_F(ArchiveContents, HoldsNothingTheGameDoesNotAskFor) {
  for (const Entry& e : entries_) {
    bool known = false;
    for (const char* name : kGameSounds) known = known || e.name == name;
    EXPECT_TRUE(known) << e.name;
  }
}

}  // namespace

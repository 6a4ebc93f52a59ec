// SHA-256 against the standard's own examples, and messages whose padding
// falls on either side of a block boundary.
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sha256, StandardExamplesAndBlockBoundaries) {
  const struct {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 56 bytes: two padding blocks
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000, '\xFF'), "b4f73dff046400b76728ab32619e3d89e00132653725f660c62ab9fca975b372"},
  };
  for (const auto& c : cases) {
    const std::string digest = platform::sha256Hex(c.message.data(), c.message.size());
    EXPECT_EQ(digest, c.digest) << c.message.size() << " bytes";
  }
}

}  // namespace
